/*
 * Hands out negative sync ids by reading the lowest one stored and going one below it, and logs
 * deleted rows for the sync. No counter is kept: the rows themselves are the record, so an id
 * counts as taken only once its row is written. That is why WithNewDbid and AssignDbids read and
 * write inside one transaction, while NewDbid merely looks. AddDeletion stands apart and retries
 * its own insert.
 */
#include "store/syncids.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "store/updsql.h"

#include <QThread>

using namespace updsql;

namespace
{

// The tables whose rows carry a sync id; a name outside this list never reaches SQL text.
const QStringList& syncedTables()
{
    static const QStringList names{QStringLiteral("events"),    QStringLiteral("entries"),
                                   QStringLiteral("teams"),     QStringLiteral("athletes"),
                                   QStringLiteral("sequences"), QStringLiteral("meet")};
    return names;
}

bool isResultPool(const QString& table)
{
    const QString upper = table.toUpper();
    return upper == QLatin1String(PrelimResultPool) || upper == QLatin1String(FinalResultPool);
}

qint32 nextBelow(const QVariant& smallest)
{
    // MIN over no rows is null, so the first id is -1; a smallest id of -7 gives -8.
    return smallest.isNull() ? -1 : smallest.toInt() - 1;
}

qint32 nextDbid(Database& db, const QString& table)
{
    if (isResultPool(table)) {
        // Both result columns feed one minimum: with -3 among the prelims and -5 among the finals,
        // either pool name gives -6.
        return nextBelow(
            scalar(db, QStringLiteral("SELECT MIN(v) FROM ("
                                      "SELECT prelimresultdbid AS v FROM entries WHERE prelimresultdbid < 0 "
                                      "UNION ALL "
                                      "SELECT finalresultdbid FROM entries WHERE finalresultdbid < 0)")));
    }
    // The SQL gets the list's own spelling, not the caller's text, since a table name cannot be
    // bound as a parameter.
    QString name;
    for (const QString& t : syncedTables()) {
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            name = t;
    }
    if (name.isEmpty())
        throw std::invalid_argument("NewDbid: not a synced table");
    return nextBelow(scalar(db, QStringLiteral("SELECT MIN(dbid) FROM %1 WHERE dbid < 0").arg(name)));
}

// Gives each row of table without a sync id (0 or null) the next id below n, in stored order.
void sweep(Database& db, const QString& table)
{
    qint32 n = nextDbid(db, table);
    const auto missing = rows(
        db, QStringLiteral("SELECT rowid FROM %1 WHERE dbid IS NULL OR dbid = 0 ORDER BY rowid").arg(table));
    for (const QVariantList& row : missing) {
        // Lowered before use, so the first row gets one below what nextDbid returned: with a
        // smallest id of -4, n starts at -5 and the rows get -6, -7 and so on.
        --n;
        exec(db, QStringLiteral("UPDATE %1 SET dbid = ? WHERE rowid = ?").arg(table),
             {QVariant(n), row.at(0)});
    }
}

const QStringList& acceptedEntities()
{
    static const QStringList names{
        QString::fromLatin1(DeletedSession),         QString::fromLatin1(DeletedEvent),
        QString::fromLatin1(DeletedSwimmer),         QString::fromLatin1(DeletedTeam),
        QString::fromLatin1(DeletedIndividualEntry), QString::fromLatin1(DeletedRelayEntry)};
    return names;
}

constexpr int DeletionWriteAttempts = 40; // with the waits below: about two seconds beyond busy time-outs
constexpr unsigned long DeletionRetryWaitMs = 50;

} // namespace

void NewDbid(QString& table, qint32& id)
{
    // Reserves nothing: two calls with no row stored in between return the same id.
    id = nextDbid(meetDatabase(), table);
}

void WithNewDbid(const QString& table, const std::function<void(qint32)>& store)
{
    Database& db = meetDatabase();
    Transaction txn(db);
    // The callback has to write its row before it returns, and an exception from it skips the
    // commit.
    store(nextDbid(db, table));
    txn.commit();
}

void AssignDbids()
{
    Database& db = meetDatabase();
    Transaction txn(db);
    // Touches only the meet row with the lowest rowid; any other negative id there is also set
    // back to -1, and a positive one is kept.
    exec(db, QStringLiteral("UPDATE meet SET dbid = -1 WHERE rowid = (SELECT MIN(rowid) FROM meet) "
                            "AND (dbid IS NULL OR dbid <= 0)"));
    sweep(db, QStringLiteral("events"));
    exec(db, QStringLiteral("UPDATE events SET strokecodeBW = 'Me' WHERE strokecodeBW = 'Mr'"));
    sweep(db, QStringLiteral("teams"));
    sweep(db, QStringLiteral("entries"));
    txn.commit();
}

bool AddDeletion(qint32& id, QString& entity)
{
    if (id == 0 || !acceptedEntities().contains(entity))
        return true;
    Database& db = meetDatabase();
    for (int attempt = 0; attempt < DeletionWriteAttempts; ++attempt) {
        try {
            exec(db, QStringLiteral("INSERT INTO deletions (DID, Entity, OK) VALUES (?, ?, 'Y')"),
                 {QVariant(id), QVariant(entity)});
            return true;
        } catch (const DbError& e) {
            // Another computer holding the lock is worth waiting for; nothing else is.
            if (!e.isBusy())
                break;
            // Blocks the calling thread between attempts.
            QThread::msleep(DeletionRetryWaitMs);
        }
    }
    // Reached both when the attempts run out and at once after an error other than busy.
    MsgBox(QString::fromLatin1(DeletionNotLoggedMessage), vb::Critical,
           QString::fromLatin1(DeletionNotLoggedTitle));
    return false;
}
