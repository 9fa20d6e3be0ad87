#pragma once

#include <QString>

// The event editor's rules on one field at a time: key filters while typing and the checks when a
// box is left. Each shows its own message (through MsgBox) and tidies the text in place.

// Prelim lanes: 3..12 stays, as a plain number; otherwise the lanes message and "6".
void prelimLanesRule(QString& text);
// Final lanes: 3..12 stays, as a plain number; otherwise its message and the meet's lane count.
void finalLanesRule(QString& text, int laneCount);
// Fee: the amount with two decimals; above 99.99 its message and the box emptied.
void feeRule(QString& text);

// Number boxes take digits and Backspace; the splits box 2 to 4 and Backspace; the fee box digits,
// Backspace and one point (a second point is dropped and the box becomes "0.00"). A dropped key
// becomes 0.
void numberKey(int& keyAscii);
void splitsKey(int& keyAscii);
void feeKey(int& keyAscii, QString& text);

// Whether a rounds choice ("4=Prelim-Final/1 Heat in Finals" ...) swims prelims, so that its
// prelims seed order means something: codes above 3 and not 7.
bool roundsHavePrelims(const QString& rounds);

namespace eventlistmsg
{
inline constexpr const char* PrelimLanes =
    "Choose a number of lanes from 3 to 12.  Default is 6.\r\r"
    "If you are NOT running any preliminaries, this number will be ignored.";
inline constexpr const char* FinalLanes = "Choose a correct number of lanes from 3 to 12";
inline constexpr const char* FeeTooHigh = "Event entry fee must be less than $100.";
} // namespace eventlistmsg
