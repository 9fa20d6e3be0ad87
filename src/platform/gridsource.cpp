/*
 * Shifts the grid's zero-based positions by the array's lower bounds; with a null array the grid
 * is empty, reads give an empty value and writes are refused.
 */
#include "platform/gridsource.h"

#include "platform/gridarray.h"

int ArraySource::rowCount() const
{
    return m_array ? m_array->count(1) : 0;
}

int ArraySource::columnCount() const
{
    return m_array ? m_array->count(2) : 0;
}

QVariant ArraySource::value(int row, int col) const
{
    return m_array ? m_array->value(m_array->lowerBound(1) + row, m_array->lowerBound(2) + col) : QVariant();
}

bool ArraySource::setValue(int row, int col, const QVariant& v)
{
    return m_array && m_array->setValue(m_array->lowerBound(1) + row, m_array->lowerBound(2) + col, v);
}
