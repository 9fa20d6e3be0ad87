#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

class Database;
class Statement;

// The rows of one heat-sheet document in its scratch table of the report database: one pending
// row built field by field and stored, and the few earlier rows that the builder goes back to (the
// first row of a block, the last row), reached by their rowid. The caller holds the transaction.
class SheetRows
{
public:
    // The scratch tables the builder may fill: a fixed set, never a name from outside.
    static bool isScratchTable(const QString& table);

    // Opens the table (isScratchTable must hold). Throws DbError.
    SheetRows(Database& report, const QString& table);
    ~SheetRows();
    SheetRows(const SheetRows&) = delete;
    SheetRows& operator=(const SheetRows&) = delete;

    const QString& table() const { return m_table; }
    Database& database() const { return m_db; }

    // Deletes every row.
    void clear();

    // A new pending row, every field Null.
    void addNew();
    bool pending() const { return m_pending; }
    // Sets a field of the pending row; a text longer than its field is cut to the field's width.
    void set(const QString& field, const QVariant& value);
    QVariant get(const QString& field) const;
    // Stores the pending row; returns its rowid.
    qint64 update();

    bool hasRows() const { return m_lastRow > 0 || m_count > 0; }
    qint64 lastRow() const { return m_lastRow; }
    // NEXT or NEWPAGE of an earlier row.
    void setNext(qint64 row, qint32 next);
    void setNewPage(qint64 row);

private:
    int column(const QString& field) const;

    Database& m_db;
    QString m_table;
    QVector<QString> m_fields;
    mutable QHash<QString, int> m_columns; // as callers spell the names
    QVector<int> m_widths;                 // 0: not a text field
    QVector<QVariant> m_values;
    std::unique_ptr<Statement> m_insert;
    bool m_pending = false;
    qint64 m_lastRow = 0;
    qint64 m_count = 0;
};
