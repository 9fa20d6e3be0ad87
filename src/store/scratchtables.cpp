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
    db.execute(QStringLiteral("CREATE TEMP TABLE") + definition.mid(create.size()));
}
