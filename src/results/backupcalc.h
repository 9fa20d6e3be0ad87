#pragma once

#include <QString>
#include <QVector>

#include <array>

class GridArray;

// The backup calculation of one heat: each lane's official backup time from up to three backup
// times (watch or button), its difference from the pad time, and the backup time proposed for it.
// Pure code over the window's grid values; no database, no window.

// The columns of the backup grid (array columns; rows are lanes from 1).
namespace backupcol
{
inline constexpr int Lane = 0;
inline constexpr int Time1 = 1; // "B 1" / "WATCH1"
inline constexpr int Time2 = 2;
inline constexpr int Time3 = 3;
inline constexpr int Official = 4; // "OFFICIAL B" / "OFFL W"
inline constexpr int Prime = 5;    // the pad time, or "NONE"
inline constexpr int Delta = 6;
inline constexpr int Backup = 7;
inline constexpr int Use = 8;     // -1 ticked, 0 not
inline constexpr int Colour1 = 9; // colour codes of columns 1 to 4 in columns 9 to 12
inline constexpr int Last = 12;
inline constexpr int Count = 13;
} // namespace backupcol

// The views of the window (the index of the chosen view option).
inline constexpr int BackupViewTimes = 1;
inline constexpr int BackupViewFailedHeat = 3;

// Colour codes of columns 9 to 12 and the grid styles they name.
namespace backupcolour
{
inline constexpr const char* None = "0";
inline constexpr const char* Red = "1";    // a time more than 0.30 s from the pad, or no pad time
inline constexpr const char* Blue = "2";   // official more than 0.30 s faster than the pad
inline constexpr const char* Green = "3";  // official more than 0.30 s slower than the pad
inline constexpr const char* Yellow = "4"; // two times, one within 0.30 s, official farther
} // namespace backupcolour
// "RED", "BLUE", "GREEN", "YELLOW" for codes 1 to 4; empty for any other code.
QString backupStyleName(const QString& code);

// The captions under the grid.
struct BackupTotals {
    QString total;   // "Total of Differences = 0.55"
    QString average; // "Average of Differences = 0.18"
};
inline constexpr const char* TotalCaption = "Total of Differences = ";
inline constexpr const char* AverageCaption = "Average of Differences = ";

// The live calculation over the grid's rows 1 to lastLane: official time, DELTA, BACKUP, the
// colour codes (view 1) and, in the failed-heat view, every lane with both times ticked for use with
// the pad time plus the average difference. Returns the two captions.
// A lane whose working time is a result code (DQ, SCR, NS: `codeLanes[lane]`) is counted in neither
// view's total and average, and gets no proposal and no tick: a disqualified swim is never timed.
BackupTotals calculateBackups(GridArray& grid, int lastLane, int viewMode, bool diving,
                              const std::array<bool, 21>& codeLanes = {});

// The same calculation on rows laid out as the report table `generic`: line[2..4] the three backup
// times, line[5] official, line[6] pad, line[7] difference, line[8] proposed backup, line[9..11] the
// per-time marks, line[12..14] the case marks, id the use flag. label2 keeps its caption when no
// difference was counted.
struct BackupSheetRow {
    std::array<QString, 15> line; // line[k] is LINEk; 0 and 1 unused here
    int id = 0;
};
void calculateSheetRows(QVector<BackupSheetRow>& rows, int viewMode, bool diving, QString& label1,
                        QString& label2);

// A typed backup time: digits only, the last two the hundredths.
struct TypedBackupTime {
    enum Outcome { Accepted, Refused, Emptied };
    Outcome outcome = Emptied;
    QString text; // the 8-character time when accepted, else empty
};
TypedBackupTime typeBackupTime(const QString& typed);

inline constexpr const char* InvalidTimeTitle = "Reminder";
inline constexpr const char* InvalidTimeMessage =
    "Invalid time\r\rAll times must be entered WITHOUT punctuation and with the\rlast digit being the "
    "HUNDREDTHS digit.\r\rTimes must be more than 10.00 seconds";

// Leaving the third time of a lane moves on to the first time of the next lane (after the last lane,
// of lane 1). lastLane/lastCol the cell left, currentLane the lane now current; returns false when
// the move is not this rule's, else sets lane and col.
bool backupMoveOn(int lastLane, int lastCol, int currentLane, int gridLaneCount, int& lane, int& col);
