#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The rows a report reads: one table, its field names and its rows in stored order. Values are
// what the database layer gives (text, whole numbers, doubles, null); the engine prints them as text.
// A row may be shorter than `fields`: the fields past its end are null.
struct ReportTable {
    QStringList fields;
    QVector<QVariantList> rows;

    // Position of a field, found without regard to case; -1 when the table has none of that name.
    int fieldIndex(const QString& name) const;
};

// Where the engine reads its tables from. The engine asks for whole tables and sorts them itself,
// so a source needs no SQL of its own and tests can hand in rows built in memory.
class ReportRowSource
{
public:
    virtual ~ReportRowSource() = default;
    // Fills `out` with every row of `table`; false with `error` set when the table cannot be read.
    virtual bool readTable(const QString& table, ReportTable& out, QString& error) = 0;
    // The same rows with at least the named fields (any case) that the table has; a source may leave
    // the others out. The engine asks for the fields its template reads. Reads the whole table here.
    virtual bool readFields(const QString& table, const QStringList& fields, ReportTable& out, QString& error)
    {
        Q_UNUSED(fields);
        return readTable(table, out, error);
    }
};

// Tables held in memory; names matched without regard to case.
class MemoryRowSource final : public ReportRowSource
{
public:
    // Adds or replaces a table.
    void setTable(const QString& name, const ReportTable& table);
    // Convenience: fields, then rows of texts or numbers.
    void setTable(const QString& name, const QStringList& fields, const QVector<QVariantList>& rows);
    bool readTable(const QString& table, ReportTable& out, QString& error) override;

private:
    QHash<QString, ReportTable> m_tables; // keyed by lower-case name
};
