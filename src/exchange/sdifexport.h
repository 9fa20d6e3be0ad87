#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The SD3 (SDIF) export: the settings of the export screen, its load and exit steps, the run
// ExportNow and the merge export. The screen (exchange/ui/frmsdif) and the merge dialog
// (exchange/ui/frmgetexportdata) fill the settings and call these; tests fill them too.

// One row of the export screen's team grid.
struct SdifTeamRow {
    QString name;     // teams.namee as stored
    QString initials; // cut or padded to 5
    QString lsc;      // cut or padded to 2
    qint32 id = 0;
};

// What the run reads from the export screen. A list's text is its chosen item ("" when none) and
// its index the item's position (-1 when none).
struct SdifExportSettings {
    int orgIndex = 0;
    QString org;
    int lscIndex = 0;
    QString lsc;
    int fileTypeIndex = 1;
    QString fileType;
    int meetTypeIndex = 0;
    QString meetType;
    QString meetName;  // Text(1)
    QString hostName;  // Text(7)
    QString phone;     // Text(13)
    QString startMonth, startDay, startYear; // Text1(1..3)
    QString endMonth, endDay, endYear;       // Text1(4..6)
    bool allEvents = true;                   // chkallevents
    QStringList sequenceItems;               // ComboSequences
    int sequenceIndex = 0;
    QString txtStart, txtEnd;                // TxtStart, TxtEnd
    bool oneTeam = false;                    // chkoneteam
    QString alternateInitials;               // TXTTeamName (shown with one team, not exported)
    QVector<SdifTeamRow> teams;              // TeamsGrid
    int currentTeam = 0;                     // the grid's current row
    bool includeSplits = true;               // chkIncludeSplits
    QString splitLength = QStringLiteral("50"); // combosplitlength
    QString meetCourseLetter = QStringLiteral("Y");
    QString courseLabel;                     // lblCourse

    QString sequenceText() const;
    qint16 sequenceId() const;
};

namespace sdiflists
{
extern const char* const Organizations[9];
extern const char* const Lscs[59];
extern const char* const FileTypes[6];
extern const char* const MeetTypes[13];
extern const char* const SplitLengths[3];
} // namespace sdiflists

namespace sdifmsg
{
inline constexpr const char* Caption = "SD3 (SDIF)  Information";
inline constexpr const char* EnterPhone = "Enter correct PHONE first.";
inline constexpr const char* NonStandardTitle = "NON STANDARD SD3 DATA";
inline constexpr const char* NonStandard =
    "Data is INCOMPLETE so your SD3 file will not be acceptable to other programs expecting a standard SD3 "
    "(SDIF) file.\r\rAll items on previous screen ending with an  =  must have entries.\r\rContinue anyway?";
inline constexpr const char* BadRange = "Fill in correct starting and ending event numbers.";
inline constexpr const char* BadRangeTitle = "Reminder...";
inline constexpr const char* NotResultsTitle = "NOT MEET RESULTS";
inline constexpr const char* NotResults =
    "You are NOT exporting meet results according to the file type choice you have made.\r\rSince this is "
    "NOT designated as Meet Results, teams will not be able to import this file.  You need to change the "
    "choice on the previous screen to export meet results.\r\rContinue as is?";
inline constexpr const char* OverwriteTitle = "Overwrite?";
inline constexpr const char* Overwrite = "Overwrite existing file: ";
inline constexpr const char* WarningTitle = "Warning";
inline constexpr const char* BadEndDate =
    "The MEET END DATE is not correct. Edit this date on the previous screen in order to produce a standard "
    "SD3 (SDIF) file.\r\rDo you wish to continue despite this incorrect date?";
inline constexpr const char* DataError = "Data Error, Aborting export. ";
inline constexpr const char* HaltedTitle = "Operation Halted:";
inline constexpr const char* DiskFull = "Disk Full!";
inline constexpr const char* DiskProblem = "Disk or File Name problem!";
inline constexpr const char* DiskAdvice = "Use a different disk or simpler file name.";
inline constexpr const char* RegTitle = "Data Error";
inline constexpr const char* RegInvalid = "Invalid USS number on: ";
inline constexpr const char* RegTail =
    ".\r\rThis will produce an improper SD3 (SDIF) file that may not be importable into other software.\r\r"
    "Would you prefer to IGNORE this error and all other similar errors?";
inline constexpr const char* Cancelled = "Export cancelled!";
inline constexpr const char* CancelledTitle = "Cancelled";
inline constexpr const char* NoSequenceEvents = "no events in this sequence.";
inline constexpr const char* SplitLengthTitle = "Reminder";
inline constexpr const char* SplitLength =
    "You MUST specify the length for which splits are taken on the Export screen.\r\rFor example every 25 or "
    "every 50 yards or meters.";
inline constexpr const char* ReportTitle = "Export data";
inline constexpr const char* NoviceTitle = "Reminder";
inline constexpr const char* Novice = "All information ending with an  =  must be filled out in order to create a "
                                      "STANDARD SD3 FILE.\rIf any of this information is missing, it will NOT "
                                      "import into other software.";
inline constexpr const char* OneTeamTitle = "Note...";
inline constexpr const char* OneTeam = "Exports only the team highlighted if this box is checked";
// The merge dialog.
inline constexpr const char* MergeCaption = "Export Data";
inline constexpr const char* MergeTitle = "Reminder";
inline constexpr const char* MergeNumbers = "Enter correct numbers.";
inline constexpr const char* MergeEven = "Enter EVEN numbers.";
inline constexpr const char* MergeOdd = "Enter ODD numbers.";
inline constexpr const char* VerifyTitle = "Verify";
} // namespace sdifmsg

// The default contact phone for a phone box left (nearly) empty: DefaultContactPhone of the
// [Export] section of corvalen.ini in the program folder, else "111-111-1111".
QString defaultContactPhone();

// The screen's load steps (its lists, presets, the meet row, ex1, the team grid, the defaults).
// novice: the reminder is due (an SD3 export by a novice user, not the merge dialog's load).
void loadSdifScreen(SdifExportSettings& s, bool novice);

// The exit steps: false (after "Enter correct PHONE first.") when the phone is blank; otherwise
// ex1 and setup element 12 are stored. A database failure is reported and gives false.
bool storeSdifContact(const SdifExportSettings& s);

// The rules of the screen's boxes.
bool sdifDateKey(int keyAscii);                     // digits and backspace
bool sdifDateLeft(QString& text, bool yearBox);     // false (beep) when it changed the text
QString sdifMonthOrDay(const QString& text);        // two digits with a leading zero

// What a run did.
struct SdifExportOutcome {
    bool written = false;
    QString path;
    QString zipPath; // empty when no ZIP copy was made
    int swimmers = 0;
    int entries = 0;
    int relays = 0;
};

// The progress bar: position, total and the name shown.
using SdifProgress = std::function<void(int used, int max, const QString& name)>;

// One export run. `s` may be changed: a placeholder phone becomes "222-222-2222", the alternate
// initials are emptied after a completed run.
SdifExportOutcome ExportNow(SdifExportSettings& s, const QString& St, const QString& En, qint16 step,
                            bool ExternalCall, const SdifProgress& progress = {});

// The merge dialog's OK: the checks ("Enter correct numbers." ...), the question, then a merge run
// on settings loaded by the screen's own load rules. option: 0 all, 1 even, 2 odd. False when the
// dialog stays open.
bool mergeExportAsked(const QString& start, const QString& end, int option);

// For tests: the day the run takes as today (invalid = the system clock). Returns the one replaced.
QDate setSdifExportToday(const QDate& day);
