#pragma once

#include <QString>
#include <QStringList>

// The keyboard commands of the results-entry screen that need no window: the F1 reminder boxes, the
// timer polling settings of Ctrl+F2, the race and heat box steps of the arrow chords and the web page
// name of F10.

namespace keysmsg
{
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* PollPrompt = "Enter DELAY in Seconds then COMMA then Number of Tries";
} // namespace keysmsg

// The texts of the F1 boxes to show, in order: boxes 1-3 when the meet has an event with finals, box
// 4 for a numbered timer type (1-9), box 10 for the Colorado ("1" or "A"), the others always.
QStringList f1Boxes(bool meetHasFinals, const QString& timerType);
// Whether the meet has an event with prelims and finals (format 4 to 6).
bool meetHasFinalsEvents();

// Ctrl+F2's answer to the delay and the number of tries: both 3 unless the answer holds a comma with
// whole numbers (rounded, halves to even) from 1 to 32767 on either side.
void pollSettingsFrom(const QString& answer, qint16& delay, qint16& tries);

// The text of a race or heat box after an arrow chord: up adds one, down takes one off a number above
// one; an empty box counts as 0. A box at the top of the 16-bit range stays.
QString stepBox(const QString& text, bool up);

// F10's proposed page name: "ev<N>p.htm" for the prelims of an event with finals, else "ev<N>f.htm";
// a sub group's own final (a multi-age event) carries its sub letter before ".htm" ("ev2fA.htm").
QString htmlPageName(int eventNumber, bool prelimsOfFinalsEvent, const QString& subLetter = QString());
