/*
 * Fills an already entered meet with finals, prelim times, splits and messages by walking the
 * events and, within each, its entries in seed order. A swim's position in that order decides its
 * place, heat and lane, and its seed time gives the final time from which the splits are cut. The
 * statements are prepared once and reused, and everything is written inside one transaction.
 */
#include "support/synthresults.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/val.h"

#include <QtGlobal>

namespace
{

// Seconds as typed on the splits editor: ":35.00", "1:10.00".
QString typed(double seconds)
{
    // Rounding to whole hundredths before splitting lets the carry reach the minutes: 59.999
    // becomes 6000 and prints as "1:00.00", not ":60.00".
    const int hundredths = static_cast<int>(seconds * 100 + 0.5);
    const int minutes = hundredths / 6000;
    const QString rest = QStringLiteral("%1.%2")
                             .arg((hundredths / 100) % 60, 2, 10, QLatin1Char('0'))
                             .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    return (minutes > 0 ? QString::number(minutes) : QString()) + QLatin1Char(':') + rest;
}

} // namespace

namespace bench
{

void writeSynthResults(Database& db)
{
    Transaction tx(db);
    // A multi-age event has a row per sub age group; taking only the blank or 'A' row keeps its
    // entries from being handled twice.
    Recordset events = db.openRecordset(QStringLiteral(
        "SELECT DISTINCT EVENTNUM, DESC, EVENTDIST FROM events WHERE trim(coalesce(SUB, '')) IN ('', 'A') "
        "ORDER BY EVENTNUM"));
    Statement result = db.prepare(QStringLiteral(
        "UPDATE entries SET FINALTIME = ?, FINALPLACE = ?, FINALHEAT = ?, FINALLANE = ?, PRELIMTIME = ?, "
        "PRELIMPLACE = ? WHERE EID = ?"));
    Statement split = db.prepare(
        QStringLiteral("INSERT INTO splits (ATHLETE, EVENT, ROUND, SPLITNUM, TIME) VALUES (?, ?, 'F', ?, ?)"));
    Statement message = db.prepare(QStringLiteral(
        "INSERT INTO messages (EVENT, MESSAGE1, MESSAGE2, MESSAGE3) VALUES (?, 'Warm-up in lanes 1-4', "
        "'Awards after the session', '')"));
    int swim = 0;
    for (; !events.eof(); events.moveNext()) {
        const int event = events.field(0).toInt();
        const bool prelims = Val(events.field(1).isNull() ? QString() : events.field(1).toString()) > 3;
        // A 200 gives 4 splits; a distance under 50 still gets one, and long events stop at 16.
        const int laps = qBound(1, events.field(2).toInt() / 50, 16);
        Recordset entries = db.openRecordset(
            QStringLiteral("SELECT EID, ATHLETEID, SEEDTIME FROM entries WHERE EVENT = ? AND val(ifnull(scr, 0)) <> -1 "
                           "AND val(ifnull(bonus, 0)) <> -1 ORDER BY val(SEEDTIME), EID"),
            {event});
        const int n = entries.recordCount();
        const int heats = (n + 7) / 8;
        for (int i = 0; !entries.eof(); entries.moveNext(), ++i) {
            const double seed = Val(entries.field(2).isNull() ? QString() : entries.field(2).toString());
            const double time = seed > 0 && seed < 9999 ? seed : 60.0 + i;
            // Heats count down, so the first eight in seed order swim last: with 17 entries, i = 0
            // lands in heat 3 and i = 16 in heat 1, lane 1.
            result.execute({QString::number(time, 'f', 2), i + 1, heats - i / 8, i % 8 + 1,
                            prelims ? QVariant(QString::number(time + 1, 'f', 2)) : QVariant(),
                            prelims ? QVariant(i + 1) : QVariant(), entries.field(0)});
            // The counter runs on across events, so the alternation does not restart with each
            // one.
            if (swim++ % 2 == 0)
                for (int k = 1; k <= laps; ++k)
                    split.execute({entries.field(1), event, k, typed(time * k / laps)});
        }
        message.execute({event});
    }
    db.execute(QStringLiteral("UPDATE relaynames SET ROUND = 'F' WHERE ROUND IS NULL"));
    tx.commit();
}

} // namespace bench
