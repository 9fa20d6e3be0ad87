#pragma once

#include <QString>
#include <QVariant>

class GridArray;

// Where a Grid's rows come from. Rows and columns are the grid's own positions, from 0.
//
// A source is core code: an area's logic may provide its own, so that a value the director types
// into a cell is checked and stored by one function of the area (setValue), and the grid only
// shows what the source holds. The grid calls setValue only for a value that differs from the one
// shown, after its beforeColUpdate handlers let it through.
class GridSource
{
public:
    virtual ~GridSource() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QVariant value(int row, int col) const = 0;
    // Stores a value the director entered; false when it was refused (lastError() says why).
    virtual bool setValue(int row, int col, const QVariant& v) = 0;
    // Whether the column can be written at all (a query's expression column cannot).
    virtual bool editable(int col) const { return true; }
    virtual QString lastError() const { return QString(); }
    // Reads the rows again (a query re-runs; an array has nothing to do).
    virtual void refresh() {}
};

// An unbound grid: grid row r, column c is array cell (lowerBound(1) + r, lowerBound(2) + c).
// The array is not owned and must outlive the source.
class ArraySource final : public GridSource
{
public:
    explicit ArraySource(GridArray* array) : m_array(array) {}
    GridArray* array() const { return m_array; }

    int rowCount() const override;
    int columnCount() const override;
    QVariant value(int row, int col) const override;
    bool setValue(int row, int col, const QVariant& v) override;

private:
    GridArray* m_array;
};
