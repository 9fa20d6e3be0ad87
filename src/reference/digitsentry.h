#pragma once

#include <QString>

// The digits-only time entry of the reference-data grids (cut lists, time standards): the director
// types digits only, the last two being hundredths.

namespace digitsentry
{
inline constexpr const char* InvalidTime = "Invalid time, please re-enter, digits only, last digit is Hundredths";
}

// The typed text as the 8-character time "mm:ss.hh" with leading zeros blanked ("10530" gives
// " 1:05.30", "5999" "  :59.99"; digits beyond six on the left are dropped). Empty for an empty or
// blank text. `refused` is set when the text holds anything but digits, is under ten seconds or has
// a tens-of-seconds digit above 5; the result is then empty.
QString digitsOnlyTime(const QString& typed, bool& refused);

// The same rule as a cell check: a refused text shows InvalidTime (OK button, no icon, the program's
// title) and gives the empty text.
QString checkDigitsOnlyTime(const QString& typed);
