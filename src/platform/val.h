#pragma once

#include <QString>

#include <cstdint>

// The one numeric-value-of-a-text rule of the system, used by C++ code and (registered as the SQL
// function `val`) by statements alike: blanks, tabs, CR and LF anywhere are skipped; then an optional
// sign, digits and at most one decimal point are read up to the first other character. A text
// without a leading number is 0. The decimal point is "." whatever the locale.
double Val(const QString& text);

// Whole-number conversion of the system: halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Values outside the 32-bit range are clamped.
std::int32_t RoundHalfEven(double value);

// Val, then RoundHalfEven: the rule where a whole number is needed (counts, option positions).
std::int32_t ValInt(const QString& text);
