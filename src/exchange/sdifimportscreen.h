#pragma once

#include "store/notifier.h"

#include <QString>
#include <QStringList>

// The logic of the import screen (frmimportsdif) that is not the run: its stored settings, the
// conversion factor box, the option reminders, the progress bar's text, the file list's patterns
// and the unzip.

namespace sdifscreenmsg {
inline constexpr const char* Caption = "Import ";
inline constexpr const char* Converting = "You have TIME CONVERTING activated!";
inline constexpr const char* HeatLaneTitle = "REMINDER";
inline constexpr const char* HeatLane =
    "PLEASE NOTE SPECIAL INSTRUCTIONS HERE CAREFULLY!\r\r"
    "If you are importing entries for your meet in HEAT/LANE mode from\r"
    "Orvin Team Manager, then use the SD3 file format when importing.\r\r\r"
    "If you are importing from OTHER software, use the HY3 format when importing.\r\r"
    "Simply ask the entering team to send you the correct file format as described here.";
inline constexpr const char* ConvertQuestion =
    "You may convert times as you enter them.\r\r"
    "You specify the multiplier by which to multiply each time.\r\r"
    "You might use 1.1 to convert yard times to meters or\r\r"
    "you might use .9 to convert meters to yards.\r\r"
    "DO YOU WISH TO CONVERT TIMES?";
inline constexpr const char* ConvertTitle = "Convert?";
inline constexpr const char* EnterFactor = "Enter your conversion factor in the box";
inline constexpr const char* BadFactor = "Enter correct conversion factor";
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* Option2a =
    "Importing meet RESULTS from another meet. This choice will make the times achieved in a previous meet into a "
    "seed time for this meet. After importing, SEED the meet to create the necessary Corvalen files.";
inline constexpr const char* Option2b = "DO NOT use this choice if you are importing MEET ENTRIES.";
inline constexpr const char* Option3 =
    "Making this choice will import ONLY NAMES of athletes with no event/time information.";
inline constexpr const char* Option4 =
    "With this option ON, you can import data from an HY3 file\rthat uses entries specified by Heat and Lane.";
inline constexpr const char* ReadyTitle = "Ready for Importing";
inline constexpr const char* Ready = "You may now Import the file.";
inline constexpr const char* UnzipFailed =
    "Error unzipping this file. If another program is using this file then close that program. Be sure it has a "
    ".ZIP extension and perhaps change its name and re-try.";
inline constexpr const char* ReplaceTitle = "Replace?";
inline constexpr const char* Replace1 = "These files exist already in that folder:";
inline constexpr const char* Replace2 = "Replace them?";
inline constexpr const char* DriveTitle = "Disk Error";
inline constexpr const char* Drive = "Drive not available ...";
inline constexpr const char* Hy3ContinueTitle = "Continue?";
inline constexpr const char* Hy3Import = "You are importing using HEAT/LANE assignments rather than TIMES.";
inline constexpr const char* Hy3Preview = "You are previewing using HEAT/LANE assignments rather than TIMES.";
inline constexpr const char* Hy3Continue = "Continue?";
inline constexpr const char* UnzipWhere = "Unzip to Where?";
} // namespace sdifscreenmsg

// The file list's patterns; merge files (*.CVF) are the merge's own.
inline constexpr const char* SdifImportPattern = "*.zip;*.HYV;*.SD3;*.CL2;*.HY3";
// True for a name the file list shows: the patterns without regard to case, and names without an
// extension (a file saved under its proposed name, "Spring Splash I-RES").
bool importFileShown(const QString& fileName);

// The stored settings of the screen: element 35 ("1" or "0" and the factor text) and element 55.
struct SdifScreenSettings {
    bool convert = false;   // element 35's first character above 0
    QString factorText;     // element 35 from its second character
    QString folder;         // element 55, trimmed
};
SdifScreenSettings loadSdifScreenSettings();
// "&Exit": element 35 = "1"/"0" + factor text, element 55 = folder; then the setup is saved.
void storeSdifScreenSettings(bool convert, const QString& factorText, const QString& folder);

// The factor box on losing the focus: its numeric value, and the text written back ("1.10" -> "1.1",
// "abc" -> "0").
float factorValue(const QString& text);
QString factorShown(float factor);
// "&Import" refuses a ticked conversion with a factor not above 0 or above 5.
bool factorAccepted(bool convert, float factor);

// The option reminders (mouse release only); none for options 1, 5 and 6.
void optionReminder(int option);

// The progress bar: the whole percentage and the text printed on it.
int progressPercent(double done, double total);
QString progressText(double done, double total, const QString& caption);

// Unzips the archive into `folder` with the checked extraction (root-level files only, sizes capped,
// links and unsafe names refused), asking before it replaces files of the same names. True when the
// files were extracted; a refusal or failure has been told.
bool unzipImportArchive(const QString& archive, const QString& folder);

// The unzip chooser of the comma-delimited files ("Unzip to Where?", kind 1): the path comes in as
// the archive's path and goes back as the chosen folder (with a trailing separator), or empty after
// Cancel. Answered by the window that owns it.
Seam<void(QString& path, qint16 kind)>& unziplocation();
