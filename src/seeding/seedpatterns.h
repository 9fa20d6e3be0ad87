#pragma once

#include <QString>

class GridArray;

// The seeding patterns editor (FrmSeedPatterns) as plain values and commands. The twelve patterns of
// the table `lanes` are held in a GridArray of rows 1..12 and columns 0..12: row k is the k-th row of
// `lanes` by NUM, column 0 its NUM and column p its lane for seed position p (empty where null).

inline constexpr int SeedPatternRows = 12;

// SetGrid's table work: nulls the positions above each row's own lane count (one transaction), then
// fills `patterns` by position. A failure is told; the array then holds what could be read.
bool loadSeedPatterns(GridArray& patterns);

// The editing rule: in the row for n lanes only positions 1 to n may change.
bool seedPatternCellEditable(int row, int col);

// OK: checks rows 1..12, positions 1..n, row by row (blank, the same lane twice, a lane outside
// 1..12), then rewrites the twelve rows of `lanes` in one transaction. False when refused (a message
// was shown; the table is unchanged).
bool saveSeedPatterns(const GridArray& patterns);

// "Revert to Standard Patterns": the standard patterns written at once, without asking. False when
// the database refused (told; the table keeps its rows).
bool revertSeedPatterns();

namespace seedpatternmsg
{
inline constexpr const char* Caption = "Seeding Patterns";
inline constexpr const char* Label1 =
    "You may use any valid seeding pattern for your meet. For example, for 6 lanes, the standard is "
    "3,4,2,5,1,6 lane order.  Changing the pattern here will affect how your events are seed in your meet.";
inline constexpr const char* Label9 =
    "For example, using 6 lanes this means that the fastest is placed in lane 3, next fastest in lane 4, "
    "next in lane 2 etc. If an event is a Prelim/Final event then circular seeding will automatically be "
    "used for the last three heats..";
inline constexpr const char* NoBlanks = "No blank entries permitted!";
inline constexpr const char* SameLanes = "Two lanes the same in one row.";
inline constexpr const char* LaneRange = "Lanes must be numbered 1 to 12.";
inline constexpr const char* ReadFailed = "The seeding patterns could not be read.\r%1";
inline constexpr const char* SaveFailed = "The seeding patterns could not be saved; nothing was changed.\r%1";
inline constexpr const char* RevertFailed =
    "The standard patterns could not be written; nothing was changed.\r%1";
} // namespace seedpatternmsg
