#pragma once

#include <QDate>
#include <QString>

// Trims a first and a last name and gives them the system's capitalisation: first letter in upper
// case, the rest in lower case, with the rules for double names, apostrophes, initials, the prefixes
// Van, Mc and Mac, and the generation suffixes I to VII (kept as typed). Both are replaced.
void ProperName(QString& first, QString& last);

// Age in whole years on ageDate ("12"); negative or 0 for a birth date after it; empty when either
// date is missing (invalid).
QString GetAge(const QDate& birthDate, const QDate& ageDate);

// The year of a date typed with two digits (0 to 99): the one of the hundred years from 80 years
// before today's year to 19 after it, so that the window slides with the calendar (in 2026: 46 is
// 1946, 45 is 2045). Every reader of a typed two-digit year widens it here.
int widenTwoDigitYear(int twoDigits, const QDate& today = QDate::currentDate());
// The year of a birth date written with two digits: a birth date is never later than today, so the
// one of the hundred years that end this year (in 2026: 26 is 2026, 27 is 1927).
int widenBirthYear(int twoDigits, const QDate& today = QDate::currentDate());
// A stored birth date text read in the order given: "MM/DD/YYYY" or "DD/MM/YYYY", or the same with
// a two-digit year (older meet files), widened as a birth year. Invalid when it is no date.
QDate readBirthDate(const QString& text, bool dayFirst);

// Checks an eight-digit date typed in the order of meetState().DateFormat ("mm/dd/yyyy" month first,
// anything else day first). An accepted date gets its slashes ("01312005" -> "01/31/2005") and the
// flag -1. A refused one shows its message and sets the flag 0: the format message for a wrong length,
// anything but digits, a month, day or year out of range or a day its month does not have (the text
// stays as typed); the year message for a year after the meet's (the text keeps its slashes).
// meetStart is the `start` of the meet row; without one the year is not checked.
void CheckDate(QString& text, qint16& flag, const QDate& meetStart);

inline constexpr const char* ImproperDateFormatMessage = "Improper date format, please correct first.";
inline constexpr const char* ImproperDateMessage = "Improper date , please correct first.";
