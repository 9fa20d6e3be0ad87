#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class Database;

// The rows of a report table as their writer stored them, kept in memory while a report is laid out
// from them, so that the layout need not read back what was just written. The table itself holds
// the same rows for every other reader.
struct KeptReportRows {
    QStringList fields; // every field of the table, in stored order, named as created
    // Each row's values that are not Null, by field position, positions ascending; rows in stored order.
    std::vector<std::vector<std::pair<int, QVariant>>> rows;
};

// Keeps `rows` as the contents of `table` (a temporary table of the connection of `db`, which no
// other connection can change) until forgotten or replaced. They stand only while the connection
// makes no change at all: any insert, update, delete or schema change of the connection after this
// call sets them aside, and the table is read again.
void keepReportRows(Database& db, const QString& table, std::shared_ptr<const KeptReportRows> rows);

// The kept rows of `table` on the connection of `db`, when they still stand; otherwise null.
std::shared_ptr<const KeptReportRows> keptReportRows(Database& db, const QString& table);

// Lets the kept rows go.
void forgetReportRows();

// Keeps rows for the life of the object: a report is shown from them, then they go.
class KeptReportRowsScope
{
public:
    KeptReportRowsScope(Database& db, const QString& table, std::shared_ptr<const KeptReportRows> rows)
    {
        keepReportRows(db, table, std::move(rows));
    }
    ~KeptReportRowsScope() { forgetReportRows(); }
    KeptReportRowsScope(const KeptReportRowsScope&) = delete;
    KeptReportRowsScope& operator=(const KeptReportRowsScope&) = delete;
};
