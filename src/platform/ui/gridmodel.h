#pragma once

#include "platform/gridsource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// How a grid shows one column: GridColumn("Time", 1200, Qt::AlignRight).withReadOnly().
struct GridColumn {
    GridColumn() = default;
    GridColumn(const QString& caption, int widthTwips = 0, Qt::Alignment alignment = Qt::AlignLeft)
        : caption(caption), widthTwips(widthTwips), alignment(alignment)
    {
    }
    GridColumn& withReadOnly(bool on = true)
    {
        readOnly = on;
        return *this;
    }
    GridColumn& withHidden(bool on = true)
    {
        hidden = on;
        return *this;
    }
    GridColumn& withCheckBox(bool on = true)
    {
        checkBox = on;
        return *this;
    }
    GridColumn& withButton(bool on = true)
    {
        button = on;
        return *this;
    }
    GridColumn& withField(const QString& field)
    {
        dataField = field;
        return *this;
    }
    GridColumn& withBack(const QColor& colour)
    {
        back = colour;
        return *this;
    }
    GridColumn& withBold(bool on = true)
    {
        bold = on;
        return *this;
    }
    // The widest texts the column shows (a time "99:59.99", a code): never narrower than they need.
    GridColumn& withWidest(const QStringList& texts)
    {
        widest = texts;
        return *this;
    }
    // Never narrower than its widest text in the grid's font, as the cells change too.
    GridColumn& withFitText(bool on = true)
    {
        fitText = on;
        return *this;
    }

    QString caption;
    int widthTwips = 0; // 0: the grid's default width
    Qt::Alignment alignment = Qt::AlignLeft;
    bool readOnly = false;
    bool hidden = false;
    bool checkBox = false; // shows -1 / 0 as a check box and stores -1 / 0
    bool button = false;   // a small button at the cell's right edge (Grid::buttonClick)
    QString dataField;     // a query source's field (empty: the query's column of the same position)
    QColor back;           // the heading's colour, and the cells' where no style gives one (invalid: none)
    bool bold = false;     // the cells' text in bold, whatever the style
    QStringList widest;    // texts shown whole in the grid's font, bold or not
    bool fitText = false;  // widened to the column's widest text (Grid::textWidth)
};

// A named look for rows or cells. An invalid colour leaves the grid's own.
struct GridStyle {
    QColor fore;
    QColor back;
    bool bold = false;
};

// The one model behind every Grid: one source, the column definitions and the styles. Edits go
// through the hooks, so a window can refuse or change a value before it is stored.
class GridModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    void setSource(std::unique_ptr<GridSource> source);
    GridSource* source() const { return m_source.get(); }
    // Re-reads the source (its shape may have changed).
    void rebind();

    std::vector<GridColumn>& columns() { return m_columns; }
    const GridColumn& column(int c) const;
    void columnsChanged();

    void addStyle(const QString& name, const GridStyle& style) { m_styles.insert(name, style); }
    void setRowStyle(int row, const QString& name);
    void setCellStyle(int row, int col, const QString& name);
    void setRowStyleFunction(std::function<QString(int row)> f);
    // A style asked for each painted cell; an empty name leaves the cell to its row's style.
    void setCellStyleFunction(std::function<QString(int row, int col)> f);
    void clearStyles();

    // Called with the old and the proposed new value; returning false refuses the edit.
    std::function<bool(int row, int col, const QVariant& oldValue, QVariant& newValue)> beforeUpdate;
    std::function<void(int row, int col)> afterUpdate;
    std::function<void(int row, int col, const QString& message)> updateFailed;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A -1/0 (or True/False) value read as a check.
    static bool isChecked(const QVariant& v);

private:
    const GridStyle* styleFor(int row, int col) const;

    std::unique_ptr<GridSource> m_source;
    std::vector<GridColumn> m_columns;
    QHash<QString, GridStyle> m_styles;
    QHash<int, QString> m_rowStyles;
    QHash<qint64, QString> m_cellStyles;
    std::function<QString(int)> m_rowStyleFunction;
    std::function<QString(int, int)> m_cellStyleFunction;
};
