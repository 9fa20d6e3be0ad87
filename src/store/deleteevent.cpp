/*
 * Deletes the rows that refer to an event number first and its events rows last, all inside one
 * transaction on the meet database. Each event row passes through AddDeletion before it is
 * deleted, and the counts notice goes out after the commit, so it tells of a change already
 * stored.
 */
#include "store/deleteevent.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/syncids.h"
#include "store/updsql.h"

#include <stdexcept>

using namespace updsql;

void DeleteEvent(qint16& eventNumber)
{
    Database& db = meetDatabase();
    const QVariantList number{QVariant(int(eventNumber))};
    Transaction txn(db);
    exec(db, QStringLiteral("DELETE FROM records WHERE event = ?"), number);
    exec(db, QStringLiteral("DELETE FROM messages WHERE event = ?"), number);
    exec(db, QStringLiteral("DELETE FROM cuts WHERE event = ?"), number);
    exec(db, QStringLiteral("DELETE FROM cuts1 WHERE event = ?"), number);
    exec(db, QStringLiteral("DELETE FROM allsequences WHERE evnum = ?"), number);
    exec(db, QStringLiteral("DELETE FROM sequence WHERE val(event) = ?"), number);
    // Every entry of the event goes, individual, relay or of any other kind.
    exec(db, QStringLiteral("DELETE FROM entries WHERE event = ?"), number);
    exec(db, QStringLiteral("DELETE FROM relaynames WHERE event = ?"), number);
    exec(db, QStringLiteral("DELETE FROM splits WHERE event = ?"), number);

    // Read into a list before the loop, so that deleting does not disturb the read; rowid singles
    // out one row where several share the number.
    const auto eventRows =
        rows(db, QStringLiteral("SELECT rowid, dbid FROM events WHERE eventnum = ? ORDER BY rowid"), number);
    for (const QVariantList& row : eventRows) {
        qint32 dbid = row.at(1).isNull() ? 0 : row.at(1).toInt();
        QString entity = QString::fromLatin1(DeletedEvent);
        // Leaving here skips the commit, so the deletes above are not kept.
        if (!AddDeletion(dbid, entity))
            throw std::runtime_error("DeleteEvent: the deletion could not be logged");
        exec(db, QStringLiteral("DELETE FROM events WHERE rowid = ?"), {row.at(0)});
    }
    txn.commit();
    notifier().announce(&Notifier::countsChanged);
}
