#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The backup-times report: the pad, watch, button and Dolphin times of the chosen heats of one event,
// written into HSTABLE3 of the report database and printed through zarnbackuptimes (times across) or
// zarnbackuptimesvert (times down). The dialog FrmBackupTimes holds the choices; everything that
// reads or writes the meet lives here.

// The dialog's choices, one member per control.
struct BackupTimesChoices {
    QString event;     // comboevents: the chosen entry ("12" or, for "Finals", "12  A")
    QString heatStart; // TxtHeatStart
    QString heatEnd;   // TxtHeatEnd
    int round = 1;     // opttimedfinal: 1 "Prelims/Timed Finals", 2 "Finals"
    // OptInclude(1..3) "Watch Times", "Button Times", "Dolphin Times": 0 clear, 1 ticked, 2 mixed.
    std::array<int, 3> include{1, 1, 1};
    int columns = 2;       // optcolumn: 1 "Horizontal Times", 2 "Vertical Times"
    int order = 1;         // 1 OptOrder1 "Print in LANE Order", 2 OptOrder2 "Print in PLACE Order"
    bool printNow = false; // the print-without-preview flag
};

namespace backuptimes
{
inline constexpr const char* Caption = "Backup Times";
inline constexpr const char* Intro =
    "When running a meet with touch pads and backup buttons or a Dolphin Timer as backup or just using "
    "watch times, these choices can be useful in checking all the times for any particular event(s) or "
    "heat(s).  Just make the choices below and then either preview and then print or print directly.";
inline constexpr const char* Note = "Above times that do not exist will be ignored.";
inline constexpr const char* NeedEventAndHeats = "Need correct event and heats.";
inline constexpr const char* NoDataMessage = "No data matches these choices for event %1.";
inline constexpr const char* NoDataTitle = "Change the Choices";
inline constexpr const char* BarText = "Assembling Report   ";
inline constexpr const char* PrinterWhat = "The report printer";
// A failed step of a run: the step, then why. Nothing prints after it.
inline constexpr const char* RunFailed = "The backup times report cannot be printed: %1.\r%2";
inline constexpr const char* HorizontalTemplate = "zarnbackuptimes";
inline constexpr const char* VerticalTemplate = "zarnbackuptimesvert";
inline constexpr const char* DocumentName = "Backup Times";
} // namespace backuptimes

// Loading the dialog: the setup file is read again, element 59 made 20 characters long, and the
// boxes and options set from its positions 2 to 6; the round is always "Prelims/Timed Finals".
void loadBackupTimesChoices(BackupTimesChoices& v);
// E&xit: element 59 becomes positions 1 to 6 of the choices and 14 blanks; the setup file is saved.
void saveBackupTimesChoices(const BackupTimesChoices& v);

// The event list for a round: 1 one entry per distinct event number, 2 ("Finals") one entry per
// events row, the number padded to four and the sub letter ("12  A"). A failed read is logged and
// gives the entries read so far.
QStringList backupEventList(int round);

// The installed printers (the PDF entry last) and the one to select: the stored PRINTER1 of the first
// printers row, else the first printer; -1 when the list is empty.
struct BackupPrinterList {
    QStringList printers;
    int selected = -1;
};
BackupPrinterList loadBackupPrinters();
// Stores `listText` (trimmed) as PRINTER1 of the first printers row; without a row nothing is stored.
// A write another computer blocks is retried, then reported; false then.
bool storeBackupPrinter(const QString& listText);

// What dobar draws for done out of total: nothing when total is 0; else the whole percentage, the
// text "Assembling Report   " + the percentage ("###": nothing for 0) + "%".
struct BackupBar {
    bool draw = false;
    int percent = 0;
    QString text;
};
BackupBar backupBar(double done, double total);

// "#####.00": no leading zero, a minus for negative values (0.25 ".25", -0.4 "-.40", 0 ".00").
QString backupDifference(double value);

// What the run shows of itself while it works: the progress (done, total) and the end of it.
struct BackupReportHooks {
    std::function<void(int done, int total)> dobar;
    std::function<void()> hideBar;
};

enum class BackupRun {
    Filled,    // HSTABLE3 holds the run's rows (none is possible)
    Refused,   // the event or a heat box is missing; told
    Cancelled, // "Finals" of a timed final, answered Cancel
    Failed,    // a database step failed; told
};

// The run's rows: HSTABLE3 emptied, the choices checked, the entries of the round read and written
// one row each in one transaction. `title` receives the event's title.
BackupRun fillBackupTimes(const BackupTimesChoices& v, const BackupReportHooks& hooks, QString* title = nullptr);

// "&P r i n t/Preview" (and "Print &WITHOUT Preview" with v.printNow): the rows, the header row, then
// the preview (PrintReport, destination 0) or one copy straight to the main printer (LoadPrinter1).
BackupRun runBackupTimesReport(const BackupTimesChoices& v, const BackupReportHooks& hooks);
