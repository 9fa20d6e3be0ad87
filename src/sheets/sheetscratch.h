#pragma once

#include "platform/db/statement.h"
#include "sheets/sheetbuilders.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class Database;

// What the other sheets share: one prepared INSERT of the named fields of a scratch table (a fixed
// set of tables, never a name from outside), texts cut to their fields; the range step run again;
// the progress strip; one transaction per document with its failure told.
class ScratchWriter
{
public:
    // Throws DbError when the table is not a scratch table or lacks a field.
    ScratchWriter(Database& report, const QString& table, const QStringList& fields);

    void clear();
    // A new row with every field Null.
    void begin();
    void set(const QString& field, const QVariant& value);
    // Stores the row; returns its rowid.
    qint64 write();
    // NEWPAGE "Y" on a row written earlier (the field named `field`).
    void markNewPage(qint64 row, const QString& field = QStringLiteral("NEWPAGE"));
    qint64 lastRow() const { return m_lastRow; }
    qint32 written() const { return m_written; }

private:
    Database& m_db;
    QString m_table;
    QHash<QString, int> m_index; // upper-case field name
    QVector<int> m_widths;
    QVariantList m_values;
    Statement m_insert;
    qint64 m_lastRow = 0;
    qint32 m_written = 0;
};

namespace sheetwork
{
// Runs the range step again as the documents do; false (the flag cleared) when it refused.
bool rangeReady(const HeatSheetOptions& o, HeatSheetBuilder& s);
// Hides the progress strip.
void hideBar(const SheetContext& context);
// The numbers IN (...) of a bound filter: "?, ?, ?".
QString marks(int count);
// Runs `build` inside one transaction of the report database and commits; a database failure is
// told ("The document was not built." and the reason) and false returned.
bool buildRows(const SheetContext& context, const std::function<void(Database& report)>& build);
// Team name and id of a team list entry (name in 1-50, id in 51-60).
QString teamNameOf(const QString& entry);
} // namespace sheetwork
