#pragma once

#include "sheets/sheetbuilders.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The other sheets and lists of the heat sheet screen, each a builder of the screen's table: it
// empties its scratch table, writes its rows in one transaction, fills the header row and previews
// its template. They read SheetChoices and the builder state, never a widget.

// Timer lane sheets: one block of rows per lane and event ("Lane Sheets").
void PRINTLANESHEETS(const SheetChoices& choices, SheetContext& context);
// Relay name sheets: four swimmer lines (or more) per relay of each team ("Relay Name Sheets").
void RELAYSHEETS(const SheetChoices& choices, SheetContext& context);
// Entry totals per team ("Entries per Team").
void ENTRIESPERTEAM(const SheetChoices& choices, SheetContext& context);
// One team's swims and relay legs by swimmer ("SINGLE Team Heat Sheets", "By Swimmer").
void PRINTBYATHLETE(const SheetChoices& choices, SheetContext& context);
// The estimated clock times of a sequence's rounds or heats ("Meet Duration").
void TIMEFORMEET(const SheetChoices& choices, SheetContext& context);
// Swimmers per team and sequence with the start and warm-up times ("Warmup Totals").
void WARMUPLISTS(const SheetChoices& choices, SheetContext& context);

namespace othersheetmsg
{
inline constexpr const char* NoTeams = "No teams entered yet";
inline constexpr const char* NoData =
    "No data for the specified sequence. Double check the sequence definitions first.";
inline constexpr const char* NoDataTitle = "No Data";
inline constexpr const char* NoEvents =
    "Unable to locate event list.  Please double check that you have events defined.";
inline constexpr const char* NoEventsTitle = "Event List?";
inline constexpr const char* TimedFinal = "Event %1 %2 is a timed final event.";
inline constexpr const char* NoFinals = "There are no FINALS for this event.";
inline constexpr const char* NotBuilt = "The document was not built.";
inline constexpr const char* FormatMissing = "Format is not available yet.";
inline constexpr const char* Underline = "____________________";
} // namespace othersheetmsg

// ---- the texts of the sheets, from plain values (no database)

// NAMEE of a lane sheet: "First Last" cut to 30, "F. Last" past 17 characters; upper case when
// `capital`. The first name is the nickname when `preferred` and the nickname is not blank.
QString laneSheetName(const QString& first, const QString& last, const QString& nickname, bool preferred,
                      bool capital);
// TIME of a lane sheet from a stored seconds text: 8 characters, a leading ":" turned into a blank;
// eight blanks for a Null time.
QString laneSheetTime(const QVariant& seconds);
// A relay swimmer of a lane sheet: "LAST,FIRST" padded and cut to 15, " " sex, " " age.
QString laneSheetRelay(const QString& first, const QString& last, const QString& nickname, const QString& sex,
                       const QString& age, bool preferred);
// relay2 of a relay name sheet: the stroke of a line by position for a medley relay, "FREESTYLE" for
// a free relay, empty otherwise.
QString relaySheetStroke(const QString& eventText, int position);
// "8:30AM" from "0830" and "A"; empty when either is Null.
QString warmupClock(const QVariant& time, const QVariant& ampm);

// ---- the clock of the meet time line, as pure functions

namespace timeline
{

// The seconds of an entry without a usable time, by the event's distance.
qint32 defaultDuration(qint32 distance);

// Whole seconds of a stored time text (65.43 -> 65; empty -> 0).
qint32 wholeSeconds(const QString& time);

// A stored seed or prelim time is usable: not empty and below the codes (9999 and above).
bool usableTime(const QString& time);

struct Clock {
    qint32 hour = 0;    // the start hour as read
    qint32 minutes = 0; // the start minutes
    bool valid = false;
};
// "0930" or "09:30" (the first colon removed).
Clock readStart(const QString& start);
// The clock text of elapsed seconds `counter` since the full start hour: "9:05:07", "12:40:00", "1:02:30".
QString clockText(const Clock& c, qint32 counter);
// The start text of a sequence: the hour as read, ":", the minutes in two digits, ":00".
QString startText(const Clock& c);

// One entry of a round: its heat and its time in whole seconds (already the default where it had no
// usable time).
struct Entry {
    qint32 heat = 0;
    qint32 seconds = 0;
};

// One round of a sequence as the time line walks it.
struct Round {
    QString title;
    bool back = false;       // a backstroke event
    qint32 heats = 0;        // the heats of the round (the Type option's count)
    qint32 defaultSeconds = 0;
    qint32 gap = 0;          // after the round: Break x 60, else betweenevents
    QVector<Entry> entries;  // in heat order
};

struct Session {
    QString start;
    qint32 between = 0;
    qint32 extraback = 0;
    QVector<Round> rounds;
};

// A row of the time line.
struct Row {
    QString message1; // the round title (by heat: the round's first heat only)
    qint32 message2 = 0;
    QString record1, record2;
    qint32 record3 = 0;
    qint32 record6 = 0;
};

// The rows of one session, by event (one per round with entries) or by heat. Each round starts
// with no open heat; counters are 32-bit.
QVector<Row> sessionRows(const Session& session, bool byEvent);

} // namespace timeline
