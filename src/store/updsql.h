#pragma once

#include "store/schema.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <span>
#include <vector>

class Database;

// The few database operations the data access layer needs, over the database layer: bound
// statements, whole results, schema inspection and changes, and a write transaction.
namespace updsql
{

using Params = QVariantList;

void exec(Database& db, const QString& sql, const Params& params = {});
// First column of the first row; a null QVariant when there is no row.
QVariant scalar(Database& db, const QString& sql, const Params& params = {});
// Every row, each a list of its columns in select order.
std::vector<QVariantList> rows(Database& db, const QString& sql, const Params& params = {});

// Schema inspection; names compare without regard to case.
struct Column {
    QString name;
    JetType type =
        JetType::Text; // Memo reads as Text of width 0; Byte as Integer; Single, Currency as Double
    int width = 0;     // Text only
    bool isText = false;
};
bool tableExists(Database& db, const QString& table);
std::vector<Column> columns(Database& db, const QString& table); // empty when the table is missing
bool hasColumn(Database& db, const QString& table, const QString& field);
bool indexExists(Database& db, const QString& table, const QString& index);

// Schema changes. Each returns false when the database refuses it.
// Every Text field allows the empty string but the one named refusesEmpty.
bool createTable(Database& db, const QString& name, std::span<const SchemaField> fields,
                 const char* refusesEmpty = nullptr);
bool addField(Database& db, const QString& table, const SchemaField& field);
bool dropField(Database& db, const QString& table, const QString& field);
bool dropIndex(Database& db, const QString& table, const QString& index);
bool dropTable(Database& db, const QString& table);

// A text value of a result column: null reads as empty text.
inline QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace updsql
