/*
 * Holds the cells in one vector, row after row, and finds a cell by subtracting the lower bounds
 * from its indices. Every change of shape keeps the vector's size equal to rows times columns,
 * which the offset arithmetic relies on.
 */
#include "platform/gridarray.h"

#include <algorithm>

void GridArray::clear()
{
    m_rowLower = m_colLower = m_rows = m_cols = 0;
    m_cells.clear();
}

void GridArray::redim(int rowLower, int rowUpper, int colLower, int colUpper)
{
    const int rows = std::max(0, rowUpper - rowLower + 1);
    const int cols = std::max(0, colUpper - colLower + 1);
    // Filled aside, because contains() and value() need the old bounds until the copy is done.
    // Going from rows 0..2 to 1..4 makes four rows: old rows 1 and 2 become the first two, the
    // others stay empty.
    std::vector<QVariant> cells(size_t(rows) * size_t(cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (contains(rowLower + r, colLower + c))
                cells[size_t(r) * cols + c] = value(rowLower + r, colLower + c);
    m_rowLower = rowLower;
    m_colLower = colLower;
    m_rows = rows;
    m_cols = cols;
    m_cells = std::move(cells);
}

bool GridArray::contains(int row, int col) const
{
    return row >= m_rowLower && row < m_rowLower + m_rows && col >= m_colLower && col < m_colLower + m_cols;
}

QVariant GridArray::value(int row, int col) const
{
    if (!contains(row, col))
        return QVariant();
    // With both lower bounds 1 and three columns, cell (2, 3) is at 1 * 3 + 2 = 5.
    return m_cells[size_t(row - m_rowLower) * m_cols + (col - m_colLower)];
}

bool GridArray::setValue(int row, int col, const QVariant& v)
{
    if (!contains(row, col))
        return false;
    m_cells[size_t(row - m_rowLower) * m_cols + (col - m_colLower)] = v;
    return true;
}

void GridArray::insertRows(int at, int count)
{
    if (count <= 0 || at < m_rowLower || at > m_rowLower + m_rows)
        return;
    const auto pos = m_cells.begin() + ptrdiff_t(at - m_rowLower) * m_cols;
    m_cells.insert(pos, size_t(count) * m_cols, QVariant());
    m_rows += count;
}

void GridArray::deleteRows(int at, int count)
{
    if (count <= 0 || at < m_rowLower || at >= m_rowLower + m_rows)
        return;
    // Stops at the last row, so the erase stays inside the vector: with rows 0..4, deleting 10
    // from row 3 removes 2.
    count = std::min(count, m_rowLower + m_rows - at);
    const auto from = m_cells.begin() + ptrdiff_t(at - m_rowLower) * m_cols;
    m_cells.erase(from, from + ptrdiff_t(count) * m_cols);
    m_rows -= count;
}
