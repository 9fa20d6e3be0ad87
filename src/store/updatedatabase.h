#pragma once

#include <QDate>
#include <QString>

// Brings the current meet's database (the meet folder named by the setup file) up to the tables,
// fields and data conventions the rest of the system expects, then compacts it. Main computer
// (NetworkUserLevel 1) only; elsewhere it returns at once. Asks nothing: a change the database
// refuses is skipped. Every step that is still needed runs on every pass, decided by looking at the
// schema, so a second pass changes nothing. FullSchemaUpdate is accepted from the callers but no
// longer changes what runs.
//
// Dates stored as text are read in the day and month order of the meet being updated (its setup
// element 79, read at the start of the pass), whatever DateFormat still holds. A meet date whose text
// reads as no date is kept as that text, and one message names it after the pass; a birth date that
// reads as no date leaves the date of birth as it was.
void UpdateDatabase();

// The title and text of the message after a pass that kept meet dates as text; %1 is each kept
// text in double quotes, one to a line.
inline constexpr const char* UnreadMeetDatesTitle = "Meet Dates";
inline constexpr const char* UnreadMeetDatesText =
    "These meet dates could not be read as dates and were kept as they were:\r%1\r\r"
    "Enter the meet's dates again in the meet setup.";

// A date in a stored text: day, month and year separated by "/" in the order of dateFormat
// ("mm/dd/yyyy" or "dd/mm/yyyy"; month first when empty), with a four-digit year or a two-digit one
// (00-29 in this century, 30-99 in the last, as the meet setup's date boxes type them), a time of
// day allowed after it; or an ISO date. Invalid QDate when it reads as none.
QDate ReadDateText(const QString& text, const QString& dateFormat);
