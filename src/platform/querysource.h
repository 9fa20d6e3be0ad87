#pragma once

#include "platform/db/recordset.h"
#include "platform/gridsource.h"

#include <QStringList>

#include <memory>

class Database;

// A bound grid: the rows of a query of the meet database. The whole result is read at open (and
// again on refresh()); an edited cell is written back to its base table's row through the database
// layer at once (the layer finds the row by its key), so another computer sees it. A refusal of the
// layer (too wide, wrong kind, not updatable) leaves the row as it was and is told by lastError().
class QuerySource final : public GridSource
{
public:
    // fields: the query's fields shown as the grid's columns, in order (empty: all, as the query
    // gives them). params are bound, never spliced.
    QuerySource(std::shared_ptr<Database> db, const QString& sql, const QVariantList& params = {},
                const QStringList& fields = {});

    int rowCount() const override;
    int columnCount() const override;
    QVariant value(int row, int col) const override;
    bool setValue(int row, int col, const QVariant& v) override;
    bool editable(int col) const override;
    QString lastError() const override { return m_error; }
    void refresh() override;

    // The recordset, positioned on grid row `row` (for reading fields the grid does not show).
    Recordset& recordsetAt(int row) const;
    Recordset& recordset() const { return m_rs; }

private:
    int fieldOf(int col) const;
    bool moveTo(int row) const;

    std::shared_ptr<Database> m_db;
    mutable Recordset m_rs;
    QList<int> m_fields;
    QString m_error;
};
