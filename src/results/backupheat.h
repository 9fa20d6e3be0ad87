#pragma once

#include "platform/gridarray.h"
#include "results/backupcalc.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The backup times window of one heat: its state, the reading and storing of watch times, the grid
// it shows and the sheet it prints. The window (results/ui/formbackup) holds only the controls.

struct BackupWindowState {
    qint16 event = 0;
    qint16 heat = 0;
    QString round; // "F" finals and timed finals, else prelims
    qint16 laneCount = 0;
    bool diving = false;

    int ViewMode = BackupViewTimes;
    bool FailedHeatOn = false;
    bool FailedHeatAllowed = true;
    bool BackupsIgnored = false;
    bool LegendShown = true; // the colour legend, hidden while the failed-heat box is ticked

    // The results screen's working table of the round (empty when none) and the lanes whose working
    // time there is a result code (DQ, SCR, NS), read when the grid is built.
    QString workTable;
    std::array<bool, 21> CodeLanes{};

    int GridLaneCount = 0;
    // Lanes 1 to 12 at 0 to 11: the lane in 5 characters, then three slots of 10.
    QStringList WatchLines;
    // The button time each slot of lanes 1 to 12 was filled with; empty where the slot shows the
    // watch field. A slot still showing its button time is no watch time.
    std::array<std::array<QString, 3>, 13> ButtonShown{};
    // Rows 1 to GridLaneCount (row = lane), columns 0 to 12 (backupcol).
    GridArray GridData;
    BackupTotals totals;
};

inline constexpr int WatchLineCount = 12;

// "ADJUSTMENTS FOR HEAT 3   (ESCape cancels)".
QString backupCaption(qint16 heat);
// The timer types that allow the cell colours and the failed-heat view.
bool backupTimerAllowsColours(const QString& timerType);

// Presets the state for a heat as the window opens and builds its grid. False (after telling the
// director) when no entry of the round is left in the heat or its times cannot be read.
bool openBackupHeat(BackupWindowState& s, qint16 event, qint16 heat, const QString& round, qint16 laneCount,
                    const QString& workTable = QString());

// Reads the three slots of every lane: the watch times, a button time where a slot has no watch
// time. Throws DbError.
void GetWatchTimes(BackupWindowState& s);
// Writes the slots of the grid back as watch times (one transaction, retried while another computer
// holds the file). A slot still showing the button time it was filled with leaves its watch field
// as it was; entries whose lane has no grid row are passed over. Throws DbError.
void storeWatchTimes(const BackupWindowState& s);
// storeWatchTimes, a failure told ("The watch times of heat N were not stored" and why); false then.
bool SaveWatchTimes(BackupWindowState& s);

// Rebuilds the grid from the stored times, then calculates. keepShownTimes keeps the three time
// columns as the grid holds them (typed or corrected times survive a change of view). False, with
// no rows, when the heat has no entry of the round left, or (told) when it cannot be read.
bool SetGrid(BackupWindowState& s, bool keepShownTimes);
void Calculate1(BackupWindowState& s);

// The lanes ticked for use whose BACKUP holds a time: laneArray(lane) = the lane, timeArray(lane)
// the backup time; "0" in laneArray for every other row. The arrays grow to 21 elements.
void fillBackupArrays(const BackupWindowState& s, QStringList& laneArray, QStringList& timeArray);

// How the grid shows its columns in the current view.
struct BackupColumnSpec {
    QString caption;
    int widthTwips = 0;
    bool editable = false;
    bool checkBox = false;
    bool hidden = false;
};
std::vector<BackupColumnSpec> backupColumns(const BackupWindowState& s);

// Which explanations show above the grid: A (no colours, view 1), B (failed-heat view), C (view 1
// with colours).
struct BackupLayout {
    char layoutCase = 'A';
    bool frame2 = false;
    bool label3 = false;
    bool label4 = false;
    bool label10 = false;
    bool label13 = false;
    int gridTopTwips = 540;
};
BackupLayout backupLayout(const BackupWindowState& s);

// The sheet: one `generic` row per lane of the grid, then the preview of zarnbackup. A failure to
// fill the table is told.
void fillBackupSheet(const BackupWindowState& s); // throws DbError
void printBackupSheet(const BackupWindowState& s);
inline constexpr const char* BackupSheetTemplate = "zarnbackup.rpt";

namespace backupmsg
{
inline constexpr const char* Caption = "VIEW TIMES,  ADD WATCH TIMES,  CALCULATE FAILED HEAT";
inline constexpr const char* NoEntries =
    "Heat %1 has no swimmer in this round (scratched and bonus entries left out): there are no backup "
    "times to show.";
inline constexpr const char* NotRead = "The backup times of heat %1 could not be read.";
inline constexpr const char* NotStored = "The set of watch times of heat %1"; // "... was not saved."
inline constexpr const char* SheetFailed = "The backup times sheet cannot be printed:\r%1";
inline constexpr const char* TerminologyTitle = "Reminder";
inline constexpr const char* Terminology =
    "The Prime (touch pad time) is considered official unless an acceptable backup is to replace it.\r"
    "This screen shows all the collected electronic times, touch pad time and button times.\r"
    "Watch times may be entered for each lane and they will contribute to the calculation of a BACKUP "
    "time.\r"
    "The operator then chooses, via the check boxes, whether of not to use a backup time to replace the "
    "pad time for the official results.";
inline constexpr const char* FailedHeatDefinition =
    "A FAILED HEAT is one in which the automatic timing did not properly start but was manually started "
    "late. In this case, the PAD times show the correct order of finish but the absolute times are not "
    "correct.";
inline constexpr const char* RuleText =
    "Lanes in which the Official Button time differs from the Primary Time by more then  0.3 sec may be "
    "adjusted according to the rules:  Add the differences in the non-malfuntioning lanes,divide by the "
    "number of differences to get an Average Difference.  Add the average difference to the valid backup "
    "time for the malfunctioning lane to get the adjusted time.";
inline constexpr const char* RuleTextAtLoad =
    " Lanes in which the Official Button time differs from the Primary Time by more then  0.3 sec  may be "
    "adjusted according to the rules:  \"Add the differences in the non-malfuntioning lanes,divide by the "
    "number of differences to get an Average Difference.  Add the average difference to the valid backup "
    "time for the malfunctioning lane to get the adjusted time.\"";
inline constexpr const char* FailedHeatRule =
    "Enter the times for the watches for each lane. This sheet will calculate the OFFICIAL WATCH time and "
    "then calculate all the differences between the official watch time and the pad times for each lane. "
    "It then averages these differences and adds this average to the pad time to produce the adjusted "
    "times for each lane. To enter JUST the OFFICIAL watch time type into WATCH 1.";
} // namespace backupmsg
