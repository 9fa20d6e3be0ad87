#pragma once

#include <QString>

// Times are text everywhere. The stored form is a seconds text with two decimals ("83.45"); the
// shown form is the 8-character time text (" 1:23.45", "   :23.45"); typed digits become a
// 10-character typed time text. Results that are not times are stored as codes:
//
//   text   swimming    diving
//   "NT"   "9999.55"   -
//   "DQ"   "9999.66"   ".96"
//   "SCR"  "9999.77"   ".97"
//   "NS"   "9999.88"   ".95"
//
// In a diving event the same fields hold a judges' score: the conversions take `diving` (the event's
// own kind, currentEvent().CurDiving for the event loaded last). None of them shows a message: a text
// that is not a time comes back blank or empty, and the caller decides.

namespace timecode
{
inline constexpr double NT = 9999.55;
inline constexpr double DQ = 9999.66;
inline constexpr double SCR = 9999.77;
inline constexpr double NS = 9999.88;
inline constexpr double DivingNS = 0.95;
inline constexpr double DivingDQ = 0.96;
inline constexpr double DivingSCR = 0.97;
} // namespace timecode

// A time text (or a code text) to the stored seconds text; " " (one blank) when it is not a time.
// The text is normalised in place as callers show it afterwards: a clock time "1:23:45 PM" becomes
// "13:23.45", a seconds-only "23.45" becomes "   :23.45", and a time with a point is right-aligned in
// 8 characters (a time of 100 minutes or more keeps all its characters).
QString TimeToSeconds(QString& text, bool diving);
// The same for a text the caller does not keep.
inline QString TimeToSeconds(const QString& text, bool diving)
{
    QString copy = text;
    return TimeToSeconds(copy, diving);
}

// A stored seconds text to the shown time text: at least 8 characters, right-aligned; the code text
// for a result code; in a diving event the score right-aligned in 8. Empty for an empty text and, in a
// swimming event, for anything under 10 seconds.
QString SecondsToTime(const QString& seconds, bool diving);
// The same for the value of a seconds text, already read.
QString SecondsValueToTime(double seconds, bool diving);

// The digits an operator typed (last two = hundredths) to the 10-character typed time text, or
// "     DQ   " when the text holds a "D", or the empty text when it is not a time.
QString DigitsToTime(const QString& typed, bool diving);

// A time text multiplied by a course conversion factor. The text comes back unchanged unless the
// factor is above 0, at most 10 and not 1, and the text holds a point.
QString FactorTime(const QString& time, float factor);

// The official time of a lane from up to three backup times (stored seconds texts; a time whose
// number is 0 is absent): two equal times of three win, three different times give the middle one,
// two times give their average cut to hundredths, a single time is taken as it is. The result is in
// the two-decimal pattern; with no time at all it is the third text (".00" for 0, "" stays "").
QString OfficialTime(const QString& a, const QString& b, const QString& c);
