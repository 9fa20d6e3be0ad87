/*
 * Prepares entries and screen state for code that needs seeded rounds: heats and lanes for one
 * event by seed time, or for the whole table in entry order, an event enlarged to a wanted size,
 * and an event selected on the results screen. The helpers work directly on the database or on the
 * state passed in and open no transaction of their own.
 */
#include "support/synthrounds.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "results/resultsevents.h"
#include "results/resultsstate.h"

namespace bench
{

HeatsOfEight::HeatsOfEight(Database& db)
    : m_db(db),
      m_finals(db.prepare(QStringLiteral("UPDATE entries SET FINALHEAT = ?, FINALLANE = ? WHERE EID = ?"))),
      m_prelims(db.prepare(QStringLiteral("UPDATE entries SET PRELIMHEAT = ?, PRELIMLANE = ? WHERE EID = ?")))
{
}

void HeatsOfEight::seed(int event, bool prelims)
{
    // Lanes in order of speed within a heat: the first of each eight gets lane 4, the next lane 5,
    // then outwards to 8.
    static const int pattern[] = {4, 5, 3, 6, 2, 7, 1, 8};
    Recordset entries = m_db.openRecordset(
        QStringLiteral("SELECT EID FROM entries WHERE EVENT = ? AND val(scr) <> -1 AND val(bonus) <> -1 "
                       "ORDER BY val(SEEDTIME)"),
        {event});
    const int n = entries.recordCount();
    const int heats = (n + 7) / 8;
    for (int i = 0; !entries.eof(); entries.moveNext(), ++i)
        (prelims ? m_prelims : m_finals).execute({heats - i / 8, pattern[i % 8], entries.field(0)});
}

// Numbers the entries of each event from 0 by eid and derives heat and lane from that: with 8
// lanes, n = 9 gives heat 2, lane 2. Prelims and finals get the same values, on every row of the
// table. `lanes` must not be zero, and `alsoSet` is pasted in as SQL, so it has to be a valid
// assignment list.
void seedInEntryOrder(Database& db, int lanes, const QString& alsoSet)
{
    QString sql = QStringLiteral(
        "WITH r AS (SELECT eid, row_number() OVER (PARTITION BY event ORDER BY eid) - 1 AS n FROM "
        "entries) UPDATE entries SET prelimheat = (SELECT n / ?1 + 1 FROM r WHERE r.eid = "
        "entries.eid), prelimlane = (SELECT n % ?1 + 1 FROM r WHERE r.eid = entries.eid), finalheat "
        "= (SELECT n / ?1 + 1 FROM r WHERE r.eid = entries.eid), finallane = (SELECT n % ?1 + 1 FROM "
        "r WHERE r.eid = entries.eid)");
    if (!alsoSet.isEmpty())
        sql += QStringLiteral(", ") + alsoSet;
    db.execute(sql, {lanes});
}

int growLargestEvent(Database& db, int entries)
{
    Recordset big = db.openRecordset(
        QStringLiteral("SELECT event, count(*) AS c FROM entries GROUP BY event ORDER BY c DESC LIMIT 1"));
    const int event = big.field(0).toInt();
    const int missing = entries - big.field(1).toInt();
    // Athletes already in the event are passed over, so the event can stay below `entries` when
    // too few others remain.
    if (missing > 0)
        db.execute(
            QStringLiteral("INSERT INTO entries (athleteid, event, seedtime, scr, bonus) SELECT id, ?1, "
                           "'70.00', 0, 0 FROM athletes WHERE ir = 'I' AND id NOT IN (SELECT athleteid "
                           "FROM entries WHERE event = ?1) LIMIT ?2"),
            {event, missing});
    return event;
}

void chooseEvent(ResultsScreenState& s, int event)
{
    SetEvents(s);
    for (int i = 0; i < s.EventLines.size(); ++i)
        if (eventOfLine(s.EventLines.at(i)) == event) {
            s.EventIndex = i;
            break;
        }
    // Set even when no line matches, in which case EventIndex keeps the value it had after
    // SetEvents.
    s.EventNumber = static_cast<qint16>(event);
}

} // namespace bench
