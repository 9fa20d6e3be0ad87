#pragma once

#include <QVariant>

#include <vector>

// The in-memory two-dimensional array behind an unbound grid: dimension 1 is the rows, dimension 2
// the columns, each with its own lower and upper bound. Plain data, so logic fills it without a
// window; a Grid shows it (call Grid::rebind() after changing its shape).
class GridArray
{
public:
    GridArray() = default;
    GridArray(int rowLower, int rowUpper, int colLower, int colUpper)
    {
        redim(rowLower, rowUpper, colLower, colUpper);
    }

    // No rows and no columns (upper bounds one below the lower bounds, which become 0).
    void clear();
    // New bounds on both dimensions; the values whose indices are in both the old and the new
    // bounds are kept, new cells are empty. An upper bound below its lower bound leaves that
    // dimension empty.
    void redim(int rowLower, int rowUpper, int colLower, int colUpper);

    int lowerBound(int dim) const { return dim == 1 ? m_rowLower : m_colLower; }
    int upperBound(int dim) const { return dim == 1 ? m_rowLower + m_rows - 1 : m_colLower + m_cols - 1; }
    int count(int dim) const { return dim == 1 ? m_rows : m_cols; }

    bool contains(int row, int col) const;
    // The value at (row, col) in the array's own indices; empty outside the bounds.
    QVariant value(int row, int col) const;
    // Sets it; returns false (and changes nothing) outside the bounds.
    bool setValue(int row, int col, const QVariant& v);

    // Inserts count empty rows before row `at` (at == upperBound(1) + 1 appends); removes count rows
    // from `at`. The upper bound of rows moves with them.
    void insertRows(int at, int count = 1);
    void deleteRows(int at, int count = 1);

private:
    int m_rowLower = 0;
    int m_colLower = 0;
    int m_rows = 0;
    int m_cols = 0;
    std::vector<QVariant> m_cells; // row-major
};
