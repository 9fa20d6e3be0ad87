#include "platform/keptreportrows.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"

namespace
{

// What the connection has done so far: its count of changed rows and its temporary schema's version.
// Both only grow, so an unchanged pair means no write and no new definition since.
struct Stamp {
    const void* handle = nullptr;
    qlonglong changes = -1;
    qlonglong tempSchema = -1;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(Database& db)
{
    Stamp s;
    s.handle = db.connection() ? db.connection()->rawHandle() : nullptr;
    s.changes = db.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    s.tempSchema = db.scalar(QStringLiteral("PRAGMA temp.schema_version")).toLongLong();
    return s;
}

struct Kept {
    std::weak_ptr<db::Connection> connection;
    QString table;
    Stamp stamp;
    std::shared_ptr<const KeptReportRows> rows;
};

Kept& kept()
{
    static Kept k;
    return k;
}

} // namespace

void keepReportRows(Database& db, const QString& table, std::shared_ptr<const KeptReportRows> rows)
{
    Kept& k = kept();
    k = Kept{};
    if (!rows || !db.isOpen() || !db.connection())
        return;
    k.connection = db.connection();
    k.table = table;
    k.stamp = stampOf(db);
    k.rows = std::move(rows);
}

std::shared_ptr<const KeptReportRows> keptReportRows(Database& db, const QString& table)
{
    Kept& k = kept();
    if (!k.rows || table.compare(k.table, Qt::CaseInsensitive) != 0 || !db.isOpen())
        return nullptr;
    const std::shared_ptr<db::Connection> conn = k.connection.lock();
    if (!conn || conn != db.connection())
        return nullptr;
    try {
        if (stampOf(db) == k.stamp)
            return k.rows;
    } catch (const DbError&) {
    }
    k = Kept{};
    return nullptr;
}

void forgetReportRows()
{
    kept() = Kept{};
}
