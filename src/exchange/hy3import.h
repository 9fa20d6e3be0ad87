#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The two HY3 readers of the import screen: by time (meets entered by time) and by heat and lane
// (meets entered by heat and lane). Import plans the whole file first, asking every question while
// nothing is written, then writes teams, athletes, entries, relays and legs in one transaction, so a
// refusal or a failure leaves the meet unchanged. Preview lists the file in the report scratch table
// `hstable` and shows it through zarnsdif1 without touching the meet's tables.

// What the import screen holds for a run, and what outlives a run while the screen is open.
struct Hy3ScreenState {
    // Set by the screen before a run.
    QString folder;          // Dir1's path
    QString fileName;        // File1's file name; empty = none chosen
    qint16 previewFlag = 0;  // -1 preview, 0 import
    bool convert = false;    // ChkConvert
    float factor = 1.0F;     // the conversion factor as the screen took it
    // Kept while the screen is open (the SDIF importer shares them).
    QString lastTeamName;
    qint32 runCounter = 0;
    // What the run shows on the screen.
    QString label4Caption;
    bool label4Visible = false;
    bool pbVisible = true;
    // Lines the run passed over or refused ("Line n: ..."), for the screen's problems list.
    QStringList problems;
    // Sounds the beep (the summary's two beeps); counted when unset.
    std::function<void()> beep;
    int beeps = 0;
};

struct Hy3Counts {
    qint32 athletes = 0;
    qint32 entries = 0;
    qint32 relays = 0;
    qint32 relayNames = 0;
    qint32 teams = 0;
};

namespace hy3msg
{
inline constexpr const char* SelectFile = "First select a file to import by clicking on it";
inline constexpr const char* SelectFileTitle = "Select a file:";
inline constexpr const char* NoEvents = "You do not have the event list entered for your meet yet.";
inline constexpr const char* NoEventsByTime =
    "You must be using the identical event list to that used in the program that created the entries.";
inline constexpr const char* NoEventsHeatLane = "You must be using the identical event list to that used in the "
                                                "Team manager program that created the entries.";
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* NotHy3 = "This is NOT a standard HY3 file and cannot be imported or viewed.";
inline constexpr const char* NotHy3Title = "Process terminated:";
inline constexpr const char* Improper = "Improper file format";
inline constexpr const char* Finished = "Finished";
inline constexpr const char* Busy = "Carefully Processing Meet Data, Please wait a moment ...";
inline constexpr const char* Progress = "Carefully Processing Meet Entries:  Number of Athletes ";
inline constexpr const char* ReminderByTime =
    "If you are importing a COMPLETE MEET, then DO NOT RESEED as the complete\r"
    "meet will already have the heat and lanes assignments.";
inline constexpr const char* ReminderHeatLane =
    "If you are importing RESULTS from another meet and wish to re-create that meet in Corvalen, you must "
    "now SEED all events. Then bring up each event as if entering results and cycle through each event "
    "using ALT-N (or NEXT) so that athletes are then in finish order.";
inline constexpr const char* Warning = "Warning";
inline constexpr const char* IncorrectEvent = "INCORRECT EVENT";
inline constexpr const char* Factor = "Enter correct conversion factor";
inline constexpr const char* ContinueTitle = "Continue?";
inline constexpr const char* HeatLaneImport = "You are importing using HEAT/LANE assignments rather than TIMES.";
inline constexpr const char* HeatLanePreview = "You are previewing using HEAT/LANE assignments rather than TIMES.";
inline constexpr const char* NotSaved = "The HY3 import was not saved. Nothing of the file was written.";
} // namespace hy3msg

// "Entries for this team: <name> already exit!" ... "Add more entries for this team?"
QString hy3TeamQuestion(const QString& teamName);
// The wrong-gender question of an entry.
QString hy3WrongGender(const QString& first, const QString& last, const QString& eventText);
// "No such event <n>."
QString hy3NoSuchEvent(qint32 event);
// The "Finished" text: verb "Imported   " or "Previewed   ", each count left-aligned in 8.
QString hy3Summary(const QString& verb, const Hy3Counts& counts);

// The readers: true when the run reached its end (summary shown), false when it stopped early.
bool IMPORTHY3BYTIME(Hy3ScreenState& screen);
bool ImportHY3HEATLANE(Hy3ScreenState& screen);
// The counts of the last run of either reader.
const Hy3Counts& lastHy3Counts();

// The import screen's buttons with option 6 chosen: "&Import" checks the factor when converting,
// "Pre&view Data" that a file is chosen; a meet entered by heat and lane asks "Continue?" first.
// Each sets the preview flag and runs the reader; false when nothing ran or the run stopped early.
bool hy3ImportClicked(Hy3ScreenState& screen);
bool hy3PreviewClicked(Hy3ScreenState& screen);

// The screen's state while the import screen is open (null otherwise): the commands
// IMPORTHY3BYTIME and ImportHY3HEATLANE run on it.
struct Hy3ScreenHooks {
    Hy3ScreenState* state = nullptr;
};
Hy3ScreenHooks& hy3ScreenHooks();
