/*
 * Answers a table view's questions about cells by joining three things: the source's values, the
 * column definitions and the named styles. Values are read from the source on each request and
 * never cached here, so a change made behind the model shows only after a signal or a rebind.
 * Edits take the opposite path through setData, where hooks can veto or alter a value before the
 * source stores it. Without a source the table is empty, while columns and styles stay in place
 * for the next one.
 */
#include "platform/ui/gridmodel.h"

#include <QFont>

namespace
{
// Packs a position into one hash key, the row in the high 32 bits and the column in the low ones:
// row 2, column 3 gives 2 * 4294967296 + 3 = 8589934595. The unsigned cast keeps a negative column
// from spreading its sign bits over the row.
qint64 cellKey(int row, int col)
{
    return (qint64(row) << 32) | quint32(col);
}
} // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

GridModel::~GridModel() = default;

void GridModel::setSource(std::unique_ptr<GridSource> source)
{
    beginResetModel();
    // The old source is destroyed here, inside the reset, so pointers obtained from source()
    // before this call no longer hold.
    m_source = std::move(source);
    endResetModel();
}

void GridModel::rebind()
{
    beginResetModel();
    // The refresh may change the row and column counts, so it has to run between the begin and end
    // of the reset.
    if (m_source)
        m_source->refresh();
    endResetModel();
}

// A column without a definition gets the shared default, so a source may have more columns than
// were defined. The reference lasts only until the column vector is changed.
const GridColumn& GridModel::column(int c) const
{
    static const GridColumn plain;
    return c >= 0 && size_t(c) < m_columns.size() ? m_columns[size_t(c)] : plain;
}

// Also serves as the full repaint after a style change. The guards avoid announcing a range that
// ends at -1 when the table is empty.
void GridModel::columnsChanged()
{
    if (columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

// The name is kept even for a row that does not exist yet; only the repaint needs a valid row.
// Styles belong to positions, so they do not follow a row that moves in the source.
void GridModel::setRowStyle(int row, const QString& name)
{
    if (name.isEmpty())
        m_rowStyles.remove(row);
    else
        m_rowStyles.insert(row, name);
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::setCellStyle(int row, int col, const QString& name)
{
    if (name.isEmpty())
        m_cellStyles.remove(cellKey(row, col));
    else
        m_cellStyles.insert(cellKey(row, col), name);
    if (row >= 0 && row < rowCount() && col >= 0 && col < columnCount())
        emit dataChanged(index(row, col), index(row, col));
}

void GridModel::setRowStyleFunction(std::function<QString(int)> f)
{
    m_rowStyleFunction = std::move(f);
    columnsChanged();
}

void GridModel::setCellStyleFunction(std::function<QString(int, int)> f)
{
    m_cellStyleFunction = std::move(f);
    columnsChanged();
}

// Drops the assignments but keeps the style definitions, so their names can be assigned again.
void GridModel::clearStyles()
{
    m_rowStyles.clear();
    m_cellStyles.clear();
    m_rowStyleFunction = nullptr;
    m_cellStyleFunction = nullptr;
    columnsChanged();
}

// The first match wins: cell style, cell function, row style, row function. A name that is found
// but not defined ends the search with no style instead of falling through to the next level.
const GridStyle* GridModel::styleFor(int row, int col) const
{
    auto named = [this](const QString& name) -> const GridStyle* {
        const auto it = m_styles.constFind(name);
        return it == m_styles.constEnd() ? nullptr : &it.value();
    };
    const auto cell = m_cellStyles.constFind(cellKey(row, col));
    if (cell != m_cellStyles.constEnd())
        return named(cell.value());
    if (m_cellStyleFunction) {
        const QString name = m_cellStyleFunction(row, col);
        if (!name.isEmpty())
            return named(name);
    }
    const auto rowIt = m_rowStyles.constFind(row);
    if (rowIt != m_rowStyles.constEnd())
        return named(rowIt.value());
    if (m_rowStyleFunction)
        return named(m_rowStyleFunction(row));
    return nullptr;
}

// Text counts as checked when it is "true" in any case or a nonzero number: " True " and "-1" are
// checked, "0" and "abc" are not.
bool GridModel::isChecked(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0;
    }
    return v.toDouble() != 0;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_source ? 0 : m_source->rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_source ? 0 : m_source->columnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_source)
        return QVariant();
    const GridColumn& c = column(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (c.checkBox)
            return QVariant();
        return m_source->value(index.row(), index.column());
    case Qt::EditRole:
        return m_source->value(index.row(), index.column());
    case Qt::CheckStateRole:
        if (!c.checkBox)
            return QVariant();
        return isChecked(m_source->value(index.row(), index.column())) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // Cells are centred vertically unless the column says otherwise.
        return QVariant::fromValue(c.alignment & Qt::AlignVertical_Mask ? c.alignment
                                                                        : c.alignment | Qt::AlignVCenter);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole: {
        const GridStyle* s = styleFor(index.row(), index.column());
        if (role == Qt::FontRole) {
            if (!c.bold && !(s && s->bold))
                return QVariant();
            // Only the weight is set, so the view's own font can supply family and size.
            QFont f;
            f.setBold(true);
            return f;
        }
        // A style that sets only a text colour still lets the column's background through.
        if (role == Qt::BackgroundRole && !(s && s->back.isValid()))
            return c.back.isValid() ? QVariant(c.back) : QVariant();
        if (!s)
            return QVariant();
        const QColor& colour = role == Qt::ForegroundRole ? s->fore : s->back;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return QVariant();
    }
}

// Returns true without calling a hook or the source when the text is unchanged, as with 5 and "5".
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_source)
        return false;
    const GridColumn& c = column(index.column());
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    QVariant newValue;
    // A full check is stored as -1 and any other state as 0.
    if (role == Qt::CheckStateRole && c.checkBox)
        newValue = value.toInt() == Qt::Checked ? -1 : 0;
    else if (role == Qt::EditRole && !c.checkBox)
        newValue = value;
    else
        return false;

    const int row = index.row();
    const int col = index.column();
    const QVariant oldValue = m_source->value(row, col);
    // Compared as text, as the director sees it: an editor gives text even for a number cell.
    if (oldValue.toString() == newValue.toString())
        return true;
    // The hook receives newValue by reference, so what is stored below may differ from what was
    // typed.
    if (beforeUpdate && !beforeUpdate(row, col, oldValue, newValue)) {
        // Refused: the cell shows its old value again.
        emit dataChanged(index, index);
        return false;
    }
    if (!m_source->setValue(row, col, newValue)) {
        emit dataChanged(index, index);
        if (updateFailed)
            updateFailed(row, col, m_source->lastError());
        return false;
    }
    emit dataChanged(index, index);
    if (afterUpdate)
        afterUpdate(row, col);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return column(section).caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (role == Qt::BackgroundRole && column(section).back.isValid())
            return column(section).back;
        return QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Check box columns are made checkable but not editable, so they toggle without a text editor.
// setData tests these same flags, which makes a read-only column refuse writes through the model
// too.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& c = column(index.column());
    if (c.readOnly || !m_source || !m_source->editable(index.column()))
        return f;
    return c.checkBox ? f | Qt::ItemIsUserCheckable : f | Qt::ItemIsEditable;
}
