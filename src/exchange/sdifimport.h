#pragma once

#include "exchange/sdifreader.h"
#include "store/notifier.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The SDIF import run of the import screen (frmimportsdif): file checks, the course check, team
// blocks, event matching and the preview rows, with their reports. The screen's controls come in
// as SdifImportSettings; the run never sees a widget.

namespace sdifimportmsg {
inline constexpr const char* NoFile = "First select a file to import by clicking on it";
inline constexpr const char* NoFileTitle = "Select a file:";
inline constexpr const char* NoEvents = "The event list has not yet been entered for your meet.";
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* NotSd3 = "This is NOT a standard SD3 (SDIF) file and cannot be imported or viewed.";
inline constexpr const char* Terminated = "Process terminated:";
inline constexpr const char* CannotOpen = "This file cannot be opened: ";
inline constexpr const char* AbortTitle = "Abort?";
inline constexpr const char* Anyway = " anyway?";
inline constexpr const char* VerbImport = "Import";
inline constexpr const char* VerbPreview = "Preview ";
inline constexpr const char* Improper = "Improper file format";
inline constexpr const char* Corrupted = "File is corrupted, check the format.";
inline constexpr const char* NoteTitle = "NOTE!";
inline constexpr const char* NoEvent1 = "Entry into non existant event # ";
inline constexpr const char* NoEvent2 = "Name: ";
inline constexpr const char* NoEvent3 = "WILL NOT BE IMPORTED.";
inline constexpr const char* SeedReminder =
    "If you are importing RESULTS from another meet and wish to re-create that meet in Corvalen, you must now "
    "SEED all events. Then bring up each event as if entering results and cycle through each event using "
    "ALT-N (or NEXT) so that athletes are then in finish order.";
inline constexpr const char* WaitCaption = "Carefully Processing Meet Data, Please wait a moment ...";
inline constexpr const char* PreviewTemplate = "zarnsdif1";
inline constexpr const char* NotImportedTemplate = "zarncomma";
inline constexpr const char* MissingRegTemplate = "zarnusa";
inline constexpr const char* ProblemsTemplate = "zarnsdifproblems";
inline constexpr const char* NotPrinted = "The import listing";
} // namespace sdifimportmsg

// What the screen hands the run.
struct SdifImportSettings {
    QString folder;           // the folder list's path
    QString file;             // the chosen file's name; empty when none is chosen
    int option = 1;           // OptImport: 1 entries, 2 results made seed times, 3 roster only
    bool convert = false;     // "Convert imported times"
    float factor = 0;         // the conversion factor
    bool previewMode = false; // Pre&view Data
};

// Counters of an import run, in the order the totals dialog shows them.
struct SdifImportCounts {
    qint32 athletes = 0;
    qint32 entries = 0;
    qint32 relays = 0;
    qint32 relayNames = 0;
    qint32 teams = 0;
};

// The totals dialog (FrmImportTotal) after an import, answered by the window layer.
Seam<void(const SdifImportCounts& counts)>& importTotals();

// What the run shows while it works: the wait label and the progress bar (the screen's dobar).
struct SdifRunView {
    std::function<void(bool shown, const QString& caption)> waitLabel;
    std::function<void(double done, double total, const QString& caption)> progress;
    std::function<void()> hideProgress;
};

// The run (importer). Returns true when it reached its end; false when it was refused or stopped.
bool importer(const SdifImportSettings& s, const SdifRunView& view = {});

// Completed runs (either mode) since the program started.
qint32& ImportRunCount();

// The text of the course check of a B1 line: the warning for the meet's course letter and column 150
// of the file, or the empty text when they agree (or either is not one the check knows).
QString sdifCourseWarning(const QString& meetCourse, const QString& fileCourse);

// Event matching.
struct SdifEventQuery {
    QString strokeCode; // one character
    QString distance;   // 4 characters as read
    QString sexCode;    // "F", "M" or "X"
    QString ageCode;    // 4 characters: low age the first two, high age the last two
    int number = 0;     // 0 when the record has none
    QString letter;     // sub-event letter or empty
};
struct SdifEventMatch {
    QString strokeName; // empty for a code the table does not know
    QString title;      // "Event # 12A 09 10  100 FREESTYLE": always the record's own number
    int number = 0;     // the record's number, else the event found, else 0
};
QString sdifStrokeName(const QString& code);
// eventLines as LoadEventLines gives them (index = event number, a blank for a gap). The search
// looks at every event number up to the highest.
SdifEventMatch matchSdifEvent(const SdifEventQuery& q, const QStringList& eventLines);

// The event fields of a D0 (relay false) or E0 (relay true).
SdifEventQuery sdifEventQuery(const SdifRecord& r, bool relay);

// Preview rows (hstable).
struct SdifPreviewRow {
    QString kind; // "I" or "R"
    QString team, message1, namee, age, record1, record2, record3, record4, record5, cut1, sex, lane, message2;
    QStringList splits; // up to 6
    QStringList relays; // up to 8
    int eventNumber = 0;
};
// Rows of one block in file order: swimmers, then relays. noEvent is asked for a swimmer whose event
// is above lastEvent; it returns false to stop (the swimmer gets no row). Returns false when stopped.
bool sdifPreviewRows(const SdifTeamBlock& block, const QStringList& eventLines, int lastEvent,
                     const std::function<bool(int number, const QString& name)>& noEvent,
                     std::vector<SdifPreviewRow>& rows);
// The joined split fields of a G0 line (8 columns each from column 64 while they hold a point).
QString sdifSplitText(const SdifRecord& g0);
// "06152010" -> "06/15/2010"; anything but 8 characters as it stands.
QString sdifPreviewDate(const QString& mmddyyyy);
// School year as the preview shows it: "FR" "9 ", "SO" "10", "JR" "11", "SR" "12" (any case).
QString sdifSchoolYear(const QString& code);

// A row of the missing-registration report (78 characters).
struct SdifMissingReg {
    QString first, last, age, team, teamCode, reg;
};

// The import into the meet of a read file (team, swimmer, entry and relay matching), in one
// transaction, with the totals and the not-imported listing at its end (exchange/sdifimportmeet.cpp).
// False when a question stopped it or the write failed: the meet is then unchanged.
bool importSdifIntoMeet(const SdifFile& file, const SdifImportSettings& s, const QStringList& eventLines,
                        int lastEvent, const SdifRunView& view, SdifImportCounts& counts,
                        std::vector<SdifMissingReg>& missing, qint32& noDobCount,
                        std::vector<SdifProblem>& problems);

// The duplicate heat-and-lane check (frmimportsdif.CheckDuplicates): only in a meet entered by heat
// and lane.
void CheckDuplicates();
namespace sdifdupmsg {
inline constexpr const char* Title = "Note";
inline constexpr const char* Head = "At least TWO athletes have the SAME heat and lane.  They are:";
inline constexpr const char* And = "AND ";
inline constexpr const char* Both = "Both are assigned to Event ";
inline constexpr const char* Heat = "  Heat: ";
inline constexpr const char* Lane = "  Lane: ";
inline constexpr const char* Edit = "Edit these in ENTRIES to emove this conflict.";
inline constexpr const char* None = "No athletes in the same heat and lane in the same event.";
inline constexpr const char* NoneTitle = "None Found";
} // namespace sdifdupmsg

// "Y" shows the import screen's "&Print Grid"; "N" from start-up, and nothing changes it.
QString& GridPrintSwitch();
