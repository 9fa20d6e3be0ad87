/*
 * Undoes a combination of two events, and answers whether one exists, from the stored rows of the
 * meet database. The undo makes two passes inside one transaction: first the entries, by the
 * origin event each carries in CombineEvent, then the event rows, whose saved sex word in cevent
 * also repairs the session lines. The two questions change nothing and answer -1 or 0 through
 * their last argument.
 */
#include "store/combinedevents.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/updsql.h"

using namespace updsql;

void SeparateEvents(qint16& a, qint16& b, qint16& separated)
{
    separated = 0;
    Database& db = meetDatabase();
    const QVariantList pair{QVariant(int(a)), QVariant(int(b))};
    Transaction txn(db);

    const auto moved = rows(db,
                            QStringLiteral("SELECT rowid, CombineEvent FROM entries WHERE event IN (?, ?) "
                                           "AND val(CombineEvent) > 0 ORDER BY rowid"),
                            pair);
    // CombineEvent holds the number of the event the entry came from. With a = 5 and b = 6, an
    // entry stored under 5 with CombineEvent 6 goes back to 6. The blank written with it reads as
    // 0, so a second run does not move it again.
    for (const QVariantList& row : moved) {
        separated = 1;
        exec(db,
             QStringLiteral(
                 "UPDATE entries SET event = ?, CombineEvent = ' ', haschanged = -1 WHERE rowid = ?"),
             {QVariant(ValInt(text(row.at(1)))), row.at(0)});
    }

    const auto marked =
        rows(db,
             QStringLiteral("SELECT rowid, eventnum, cevent FROM events WHERE eventnum IN (?, ?) "
                            "AND (length(trim(ifnull(cevent, ''))) > 2 OR val(combinedwith) > 0) "
                            "ORDER BY rowid"),
             pair);
    for (const QVariantList& row : marked) {
        const QString word = text(row.at(2)).trimmed();
        if (word.size() > 3) {
            exec(db, QStringLiteral("UPDATE events SET eventsex = ?, sx = ? WHERE rowid = ?"),
                 {QVariant(word), QVariant(SexCodeOfWord(word)), row.at(0)});
        }
        // The sex word was copied into word above, so clearing cevent here does not take it from
        // the session lines below.
        exec(db,
             QStringLiteral(
                 "UPDATE events SET cevent = ' ', combinedwith = '0', haschanged = -1 WHERE rowid = ?"),
             {row.at(0)});
        if (word.size() > 2) {
            // Every round of the event in every session gets its sex word back.
            const auto lines =
                rows(db, QStringLiteral("SELECT rowid, ev FROM allsequences WHERE evnum = ? ORDER BY rowid"),
                     {row.at(1)});
            for (const QVariantList& line : lines) {
                const QString old = text(line.at(1));
                const QString restored = SessionLineWithSex(old, word);
                if (restored != old) {
                    exec(db, QStringLiteral("UPDATE allsequences SET ev = ? WHERE rowid = ?"),
                         {QVariant(restored), line.at(0)});
                }
            }
        }
    }
    txn.commit();
}

void IsCombined(qint16& eventNumber, qint16& result)
{
    // Separated events carry combinedwith '0', which the second half of the query would match, so
    // event 0 is answered before it.
    if (eventNumber == 0) {
        result = -1;
        return;
    }
    // With combinedwith 6 on event 5, asking for 5 matches the first half and asking for 6 the
    // second.
    const QVariant found =
        scalar(meetDatabase(),
               QStringLiteral("SELECT 1 FROM events WHERE (eventnum = ? AND val(combinedwith) > 0) "
                              "OR val(combinedwith) = ? LIMIT 1"),
               {QVariant(int(eventNumber)), QVariant(int(eventNumber))});
    result = found.isNull() ? 0 : -1;
}

void AnyCombined(qint16& result)
{
    const QVariant found =
        scalar(meetDatabase(), QStringLiteral("SELECT 1 FROM events WHERE val(combinedwith) > 0 LIMIT 1"));
    result = found.isNull() ? 0 : -1;
}
