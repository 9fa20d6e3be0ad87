#pragma once

#include <QString>

#include <optional>

// Network operation: a further computer works on the main computer's meet as a network operator
// (levels 2 to 7). The meet tables are read and written in the main computer's database; the setup
// stays in this computer's data0 copy and the report scratch tables in its own local meet file
// (ReportDatabase, kept local by SETNetworkPaths). Everything runs on the user-interface thread.
//
// Nothing here writes into the main computer's folders: the remote setup file is only read, and
// every path back to local work (level 1, Cancel Network Connection, the failure path) points the
// setup at this computer's own folders before anything is saved.

// The windows these steps need are the notifier's requests (chooseNetworkLevel, exitProgram); what
// they change is announced (currentMeetChanged for the title and counts, networkConnectionChanged for
// the main window's Cancel Network Connection button).

// The meet database chosen on the main computer, split into its program folder and meet folder.
struct RemoteMeet {
    QString basePath;   // the main computer's program folder (the parent of the meet folder)
    QString meetFolder; // "data" and a number, as spelled in the path
};

// Checks a chosen path: longer than 15 characters, holding ".MDB" in any case, inside a folder named
// data<N> under some parent folder. Either separator is accepted. Nothing when refused.
std::optional<RemoteMeet> splitRemoteMeetPath(const QString& chosen);

// The "Network Management" command (menumultiuser): the level window, then local work (level 1) or
// the connection steps (levels 2-7). Runs also while start-up is busy.
void menumultiuser();

// The connection steps for the level already in NetworkUserLevel. True when connected.
bool connectToMainComputer();

// Back to this computer's own meet: level 1, local folders, the setup read and saved locally, the
// local meet database opened, MeetName and the title refreshed.
void RestoreLocalMeet();

// The "Cancel Network Connection" button.
void CmdCancelNetwork();

// "Network communication failed!": level 1, the setup pointed back at this computer's own folders,
// the remote handle released, then the main window's Exit.
void networkFailure();

// Captions and messages of network operation.
namespace network
{
inline constexpr const char* LocateTitle = "Locate Meet Data";
inline constexpr const char* FileFilter = "Data Base Files(*.mdb) (*.mdb);;All Files (*)";
inline constexpr const char* CancelledText = "Network connection cancelled.";
inline constexpr const char* CancelledTitle = "Cancelled";
inline constexpr const char* SuccessText = "You are now networked to the meet in ";
inline constexpr const char* SuccessTitle = "Success!";
inline constexpr const char* FailedText = "Network communication failed!  Fix the network and restart.";
inline constexpr const char* FailedTitle = "Re-try";
inline constexpr const char* Data0Folder = "data0";
QString locateText();
} // namespace network
