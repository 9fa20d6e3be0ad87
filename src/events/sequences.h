#pragma once

#include <QString>
#include <QVector>

// Sessions of the current meet (MeetDatabase): the `sequences` rows, and the event rounds placed
// in them (`allsequences`). A session whose Day is 999 is deleted: it is never listed, and its row
// stays in the table so that its id is never given again.

inline constexpr qint16 DeletedSessionDay = 999;
inline constexpr qint16 MaxRoundBreak = 999;

// One `sequences` row as the session windows show and pass it.
struct SessionRow {
    qint16 sid = 0;
    QString namee;
    qint16 day = 0;
    QString start; // hhmm of a 12-hour clock
    QString ampm;  // "A" or "P"
    qint16 between = 0;
    qint16 betweenEvents = 0;
    qint16 extraBack = 0;
    qint32 dbid = 0;
    qint16 maxInd = 0;
    qint16 maxRel = 0;
    qint16 maxComb = 0;
    QString warmupTime; // hhmm, or empty when the row has none
    QString warmupAp;
    bool hasWarmupTime = false;
};

// The live sessions in ascending sid.
QVector<SessionRow> LiveSessions();
// The live session sid; false when there is none.
bool ReadLiveSession(qint16 sid, SessionRow& row);

// Whether an hhmm time of a 12-hour clock is valid: four characters (outer blanks not counted),
// hours 1 to 12, minutes 0 to 59.
bool SessionTimeValid(const QString& hhmm);
// The stored form of a time box value: its number with leading zeros to four digits, cut to four.
QString SessionTimeText(const QString& hhmm);

// Stores a session. sid 0 adds one, numbered above every session of the table (deleted ones
// included, so an id is never shared); another sid changes the live session of that number and
// stores nothing when there is none. A session keeps the sync id it has: only a row without one
// (0) gets a provisional id, so a session the web service knows is never sent as a new one. The
// row is marked changed. Returns the sid stored, 0 when nothing was stored.
qint16 SaveSession(qint16 sid, const SessionRow& values);

// Deletes a live session: logs its sync id for the next sync, sets its Day to 999, marks the other
// live sessions changed, marks the events of its rounds changed and deletes its rounds. False when
// no live session has that number (nothing changes then).
bool DeleteSession(qint16 sid);

// An event round as the events list of the session editor offers it.
struct OfferedRound {
    qint16 evnum = 0;
    QString pf;   // "P" or "F"
    QString text; // the round text (also stored in allsequences.Ev)
    QString sub;  // the list sub: an events Sub, or a single blank for a split timed-final event
};

// The round text: sex cut/padded to 6, blank, age group cut/padded to 5, blank, distance, blank,
// the trimmed short stroke.
QString RoundText(const QString& eventsex, const QString& ageGroup, const QVariant& dist,
                  const QString& shortStroke);

// Every round of the meet's events, in event order, P before F.
QVector<OfferedRound> OfferedRounds();

// One allsequences row.
struct SessionRound {
    qint16 evnum = 0;
    QString pf;
    QString ev;
    QString fmt;
    qint16 brk = 0;
    qint16 order = 0;
    qint16 sequ = 0;
    QString sub;
};

// The rounds of a session in ascending Order.
QVector<SessionRound> SessionRounds(qint16 sid);

// The session holding this round (same event, round and sub; subs compared without outer blanks),
// 0 when none does.
qint16 SessionHoldingRound(qint16 evnum, const QString& pf, const QString& sub);
// Whether session sid holds the other round (P for F, F for P) of this event with the same sub.
bool SessionHoldsOtherRound(qint16 sid, qint16 evnum, const QString& pf, const QString& sub);

// Adds a round at the end of session sid, FMT "H", Break 0, and marks the event's rows changed.
// A timed-final event's round is stored with an empty Sub.
void InsertRound(qint16 sid, const OfferedRound& round);

// Whether session sid holds a round of this event number and round (sub not compared).
bool SessionHasRound(qint16 sid, qint16 evnum, const QString& pf);
// Removes the first such round, numbers the session's rounds 1, 2, 3 ... again and marks the
// event's rows changed.
void RemoveRound(qint16 sid, qint16 evnum, const QString& pf);

// FMT and Break of the round of session sid with this event number and Order.
void SetRoundFormat(qint16 sid, qint16 evnum, qint16 order, const QString& fmt);
void SetRoundBreak(qint16 sid, qint16 evnum, qint16 order, qint16 minutes);
// Moves the round at oldOrder to newOrder; the rounds between shift by one.
void MoveRound(qint16 sid, qint16 oldOrder, qint16 newOrder);

// Marks every events row changed (the sync sends every event with its session).
void MarkAllEventsChanged();
