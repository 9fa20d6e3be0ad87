#pragma once

#include <QString>
#include <QStringList>

// What the results grid's cell handlers decide without a widget: the disqualification code list,
// Enter turned into Down, the console's pad time swapped with "DQ".

namespace editmsg
{
inline constexpr const char* NotValidDq = "NOT a valid DQ CODE!";
inline constexpr const char* NoDisqualification = "NO DISQUAL";
} // namespace editmsg

// The code of a Listdq item: its first three characters once trimmed.
QString dqCodeOf(const QString& item);
// The item to preselect for a DQ cell: the first whose code is the cell's trimmed text, else 0
// ("NO DISQUALIFICATION").
int dqListIndexFor(const QStringList& items, const QString& dqCell);
// The list's top: hanging down from the row when it fits above the screen's bottom margin (2000
// twips), else sitting above the row. All values in one unit.
int dqListTop(int rowTop, int listHeight, int screenHeight, int margin);

// Enter over the Time cell moves down like the Down key: over a finished time or result code, while
// averaging is off (watchCount below 0), or on an empty cell before any watch time.
bool enterMovesDown(const QString& timeText, int watchCount);

// The double-click toggle of the Time cell: "DQ" becomes the pad time the console delivered for the
// round, a time becomes "DQ", when the console marked the lane disqualified ("Y") and the pad time
// is above 0 and below 9999. Empty when nothing changes (no such entry, another round letter, no
// usable pad time, another text, an entry that cannot be read).
QString toggledPadTime(qint32 entryId, const QString& roundFlag, const QString& timeCell, bool diving);
