#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Read-only lists of the meet database (MeetDatabase) for screens, reports and files. Arrays follow
// the system's convention: the callee sizes them, element 0 stays empty, elements start at 1. A list
// that comes back empty leaves the caller's array empty too (only element 0), never with lines of an
// earlier call. Database errors propagate as DbError unless a procedure says otherwise.

// Description of one event (its first row, sub groups included). abbreviate: text = abbreviated
// description, line = column line; otherwise text = column line, line = full description. found is
// true when the event exists; otherwise false and neither text changes.
void GetEventName(qint16 eventNumber, bool abbreviate, QString& text, bool& found, QString& line);

// One event list line per events row, ordered by event number and sub code (see eventListLine).
// selection 2: main rows only (sub code empty or "A"); 1: every row, a sub group with its own age
// group; anything else: every row with agegroup.
void FillEventList(QStringList& lines, bool distanceOnly, qint16 selection);

// The 65-column event line of each main row at the index of its event number (upper bound = the
// highest number; numbers without an event hold one blank). titles 1: the printable title instead.
// count = the number of main rows read. Rows with a negative event number are left out.
void LoadEventLines(QStringList& lines, qint16& count, qint16 titles);

// The number of distinct event numbers; 0 on any database error.
void CountEventNumbers(qint16& count);

// One 43-column team line per team, in name order; count = number of teams.
void LoadTeamList(QStringList& lines, qint16& count);

// The message of a session without event rounds.
inline constexpr const char* EventSequenceNotFoundMessage =
    "Event Sequence not found.  Create an Event sequence first.";

// The ORDER values of the session's allsequences rows, ascending; failed is false when delivered.
// A session without rows shows the message above (OK, no title of its own), sets failed true,
// count 0 and leaves positions empty.
void GetSequenceOrder(qint16& count, QVector<qint16>& positions, qint16 sessionId, bool& failed);
