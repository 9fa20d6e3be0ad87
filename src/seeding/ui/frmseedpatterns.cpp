/*
 * Builds a fixed-size window around one grid in which the seeding patterns are edited. SetGrid()
 * loads the patterns into m_patterns and binds the grid to that array, which CmdOK_Click() later
 * hands over to be saved. Reverting runs SetGrid() again, so the grid then shows the patterns as
 * loaded afresh.
 */
#include "seeding/ui/frmseedpatterns.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "seeding/seedpatterns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace m = seedpatternmsg;

namespace
{
const QString kLaneCountStyle = QStringLiteral("laneCount");
} // namespace

FrmSeedPatterns::FrmSeedPatterns()
{
    setObjectName(QStringLiteral("FrmSeedPatterns"));
    setWindowTitle(QString::fromLatin1(m::Caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const int width = twipsToPixels(6090) - 20;

    auto* layout = new QVBoxLayout(this);
    for (auto [label, name, text] :
         {std::tuple{&Label1, "Label1", m::Label1}, {&Label9, "Label9", m::Label9}}) {
        *label = ctl::label(this, QString::fromLatin1(name), QString::fromLatin1(text));
        (*label)->setWordWrap(true);
        (*label)->setTextFormat(Qt::PlainText);
        (*label)->setFixedWidth(width);
        layout->addWidget(*label);
    }

    Seed = new Grid(this, QStringLiteral("Seed"));
    Seed->setFixedSize(twipsToPixels(5770), twipsToPixels(3010));
    Seed->addStyle(kLaneCountStyle, GridStyle{QColor(), QColor(255, 255, 0), false});
    layout->addWidget(Seed);

    auto* buttons = new QHBoxLayout;
    CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK"));
    cmdStandard =
        ctl::button(this, QStringLiteral("cmdStandard"), QStringLiteral("Revert to Standard Patterns"));
    buttons->addWidget(CmdOK);
    buttons->addStretch();
    buttons->addWidget(cmdStandard);
    layout->addLayout(buttons);
    // The window takes its size from the layout and cannot be resized, so the fixed label and grid
    // widths above decide how wide it gets.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The row for n lanes takes changes in its positions 1 to n only; the cell keeps its value.
    connect(Seed, &Grid::beforeColUpdate, this,
            [](int row, int col, const QVariant&, QVariant&, bool& cancel) {
                // Grid rows count from 0 and the check counts from 1, hence row + 1. The column
                // needs no shift because column 0 holds the lane count: the cell at row 5, column
                // 7 is asked about as (6, 7).
                if (!seedPatternCellEditable(row + 1, col))
                    cancel = true;
            });
    connect(CmdOK, &QPushButton::clicked, this, &FrmSeedPatterns::CmdOK_Click);
    connect(cmdStandard, &QPushButton::clicked, this, &FrmSeedPatterns::cmdStandard_Click);
}

void FrmSeedPatterns::load()
{
    SetGrid();
    adjustSize();
    centerForm();
}

void FrmSeedPatterns::SetGrid()
{
    loadSeedPatterns(m_patterns);
    std::vector<GridColumn> columns{GridColumn(QStringLiteral("#Lanes"), 800).withReadOnly()};
    for (int p = 1; p <= SeedPatternRows; ++p)
        columns.push_back(GridColumn(QString::number(p), 400));
    // The grid is handed a pointer, so the array is a member and not a local that would be gone
    // when this method returns.
    Seed->setArray(&m_patterns);
    Seed->setColumns(columns);
    for (int r = 0; r < Seed->rowCount(); ++r)
        Seed->setCellStyle(r, 0, kLaneCountStyle);
    Seed->rebind();
}

void FrmSeedPatterns::CmdOK_Click()
{
    // A failed save leaves the window open, with the edits still in m_patterns.
    if (!saveSeedPatterns(m_patterns))
        return;
    unloadWindow(vb::FormCode);
}

void FrmSeedPatterns::cmdStandard_Click()
{
    revertSeedPatterns();
    SetGrid();
}
