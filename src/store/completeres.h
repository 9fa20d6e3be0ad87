#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

class Database;

// events.completeres: "Y" once every entry of an event's scoring round (the timed final, or the final
// of a prelims-and-finals event) has a result - a time, a DQ or a scratch - else "N". The scoring run
// scores only events marked "Y". The results screen's save marks the event from the rows it saves;
// a merge or an import that writes results marks every event it wrote them into from the stored
// entries, by the same rule.

// A named row of a round and its result as shown.
struct NamedResult {
    QString name;
    QString time;
};
// MissingTime: a named row without a result, or no entries loaded at all.
bool checkentries(const QVector<NamedResult>& rows, int athleteCount);

// Writes the event's completeres (on its first events row, the one the scoring run reads).
void writeCompleteRes(Database& db, int event, bool missingTime);

// The rows of the event's scoring round as the results screen loads them from the stored entries:
// no scratched or bonus entry; in a final only the finalists (a final heat and, swimming, a lane) of
// a sub event; each row's result as the screen shows it. Reads the event into currentEvent() and
// puts back the one it held.
QVector<NamedResult> scoringRoundRows(Database& db, int event);

// Marks each event of `events` as a save of its scoring round would (checkentries over
// scoringRoundRows). Runs inside the caller's transaction; database errors propagate.
void markCompleteResults(Database& db, const QSet<int>& events);

// As markCompleteResults, after a merge: `written` holds, by event, the entries whose scoring round
// the merge wrote a result into. Where another entry of that round holds a result the merge did not
// write - heats swum on two computers, each placed apart - the event is marked "N"; those events
// are returned in order.
QList<int> markCompleteResults(Database& db, const QSet<int>& events, const QHash<int, QSet<qint64>>& written);

// After a merge or an import: `written` holds, by event, the entries whose prelims result the reading
// wrote. The prelims/finals events among them whose prelims round also holds a result it did not
// write (heats swum on two computers, each placed apart), in order; their prelims are then placed
// over all their heats.
QList<int> prelimsPlacedApart(Database& db, const QHash<int, QSet<qint64>>& written);
