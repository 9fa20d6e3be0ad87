#include "store/scratchtables.h"

#include "platform/db/database.h"

void useTemporaryScratchTable(Database& db, const QString& table)
{
    const QString exists = QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ? "
                                          "COLLATE NOCASE");
    if (!db.scalar(exists.arg(QStringLiteral("temp")), {table}).isNull())
        return;
    const QString definition = db.scalar(exists.arg(QStringLiteral("main")), {table}).toString();
    const QLatin1String create("CREATE TABLE");
    if (!definition.startsWith(create, Qt::CaseInsensitive))
        return;
    // The temporary database's pages stay in memory up to 64 MB (a whole meet's results rows) instead
    // of spilling into its file at the default 2 MB; the meet file's own cache is left as it is.
    db.execute(QStringLiteral("PRAGMA temp.cache_size = -65536"));
    db.execute(QStringLiteral("CREATE TEMP TABLE") + definition.mid(create.size()));
}
