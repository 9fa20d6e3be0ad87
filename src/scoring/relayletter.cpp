/*
 * Gathers the choices for one relay event and converts between an age group's bounds and its list
 * text. relayLetterChoices fills either the masters age groups or the sub groups, not both, since
 * the second query needs a meet that is not a masters one. relayAgeOfItem recovers the lower age
 * from what relayAgeItem built.
 */
#include "scoring/relayletter.h"

#include "platform/db/database.h"
#include "scoring/agegroups.h"
#include "scoring/scoringdb.h"
#include "store/combinedevents.h"
#include "store/meetstate.h"

QString relayAgeItem(const QString& low, const QString& high, bool metres)
{
    // In metres, 100 and 119 give "100   -119"; the fixed width lets relayAgeOfItem cut the age
    // out again.
    return metres ? fitText(low, 6) + QLatin1Char('-') + high : low;
}

QString relayAgeOfItem(const QString& item)
{
    return item.left(6).trimmed();
}

RelayLetterChoices relayLetterChoices(qint16 eventNumber, bool multiAge)
{
    RelayLetterChoices c;
    c.masters = meetState().MastersMeet != 0;
    try {
        // A copy, so whatever IsCombined does to its argument, the queries and titles below keep
        // the event asked for.
        qint16 ev = eventNumber;
        qint16 combined = 0;
        IsCombined(ev, combined);
        c.combined = combined != 0;
        Database& db = meetDatabase();
        if (c.masters) {
            const bool metres = meetPoolLength().contains(QLatin1String("METER"));
            Recordset rs = db.openRecordset(QStringLiteral(
                "SELECT LOW, HI FROM agegroups WHERE agegroups.ir = 'R' ORDER BY agegroups.id, rowid"));
            for (; !rs.eof(); rs.moveNext())
                c.ageItems << relayAgeItem(rs.field(0).toString(), rs.field(1).toString(), metres);
        }
        if (multiAge && !c.masters) {
            Recordset rs =
                db.openRecordset(QStringLiteral("SELECT events.sub, events.subagegroup FROM events "
                                                "WHERE events.eventnum = ? ORDER BY sub, rowid"),
                                 {eventNumber});
            QStringList items;
            for (; !rs.eof(); rs.moveNext()) {
                const QString sub = rs.field(0).toString().remove(QLatin1Char(' '));
                items << QStringLiteral("EV# %1 %2    %3")
                             .arg(eventNumber)
                             .arg(rs.field(1).toString().trimmed(),
                                  sub.isEmpty() ? QStringLiteral(" ") : sub.left(1));
            }
            // A single sub group leaves nothing to choose, so the list stays empty.
            if (items.size() >= 2)
                c.subItems = items;
        }
    } catch (const std::exception& e) {
        // A failure is only logged; the caller gets whatever was filled in before it.
        logScoringFailure("GetLetter", e);
    }
    return c;
}
