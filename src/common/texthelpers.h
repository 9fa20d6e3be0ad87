#pragma once

#include <QString>

// Shared text helpers of the system: event titles, age groups, pool and course codes, texts for
// export files, and the event limit message.

// A fixed-width event line (sex 1-8, low age 10-11, high age 13-14, distance 16-19, stroke 21-40,
// course letter 48, age class 49; "DIVING" anywhere marks a diving event) as a printable title:
// "GIRLS 9-10  100YD FREESTYLE". A line with a negative age is only stripped of trailing blanks.
QString EventLineTitle(const QString& eventLine);

// Puts a sub age group ("9-10", "15&OV", "8&UN") into an event heading in place of its second word:
// "GIRLS 9-12 100 FREE" with (0, 8) gives "GIRLS 8&UN 100 FREE". A high age of 109 means and over.
// Both ages 0 or one negative give the empty text; a heading without a blank gets the age group
// after it.
QString AgeGroupText(qint16 lowAge, qint16 highAge, const QString& heading);

// Any pool-size text as one of "25 YARDS", "25 METERS", "50 METERS" ("1", "2", "3" in that order).
QString PoolSizeText(const QString& poolSize);

// A course code of an entry file as "Y", "S" or "L" ("1" S, "2" Y, "3" L); anything else becomes the
// first letter of the meet's course order, or "Y".
QString CourseLetter(const QString& course);

// Doubles the apostrophes of a text. For texts written between apostrophes in generated files;
// statements of our own take bound parameters and never need it.
QString SqlQuote(const QString& text);

// Replaces the characters that export files must not carry: '"' -> "'", '<' and '>' -> blank,
// '&', '/' and '\' -> '-'.
QString CleanText(const QString& text);
// A name to suggest for a file: CleanText, and the other characters a Windows file name may not
// hold (":", "*", "?", "|") made hyphens, as "/" is.
QString FileNameText(const QString& text);

// Warns that an athlete has more entries than the meet's event limit; nothing for a limit of 0 or less.
void EventLimitMessage(const QString& limit);
void EventLimitMessage(int limit);

inline constexpr const char* EventLimitTitle = "Event Limit Exceeded";
inline constexpr const char* EventLimitText1 = "Exceeded the maximum allowed events of ";
inline constexpr const char* EventLimitText2 = "Edit this athlete to be within the event limit.";
