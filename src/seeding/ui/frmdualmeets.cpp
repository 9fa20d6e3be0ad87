/*
 * Lets the user give the teams of a dual meet their lanes, by double click or by dragging. The
 * grids show m_lanes and m_teams; each change is made in m_lanes by the functions of duallanes.h,
 * and GridLanes is then rebound to show it. A drag is remembered in m_drag from its start until
 * the drop reads it. Grid rows count from 0 while array rows begin at lowerBound(1), so each
 * handler converts before it touches an array. The lanes are handed to SaveDual only on OK; Cancel
 * just unloads the window.
 */
#include "seeding/ui/frmdualmeets.h"

#include "platform/ui/controls.h"
#include "platform/ui/dragcontroller.h"
#include "platform/ui/grid.h"
#include "seeding/duallanes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace m = dualmsg;

namespace
{

const QString kLaneStyle = QStringLiteral("lane");
const QString kTeamStyle = QStringLiteral("team");
const QString kDropStyle = QStringLiteral("drop");
const QColor kLightCyan(224, 255, 255);
const QColor kLightYellow(255, 255, 192);

QLabel* note(QWidget* parent, const char* name, const char* text, const QString& style)
{
    QLabel* l = ctl::label(parent, QString::fromLatin1(name), QString::fromLatin1(text));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

// Rows of a grid by its list's row count, plus two, as tall as the grid shows them.
int gridHeight(const Grid* g, int rows)
{
    return g->verticalHeader()->defaultSectionSize() * rows + 4;
}

} // namespace

frmDualMeets::frmDualMeets()
{
    setObjectName(QStringLiteral("frmDualMeets"));
    setWindowTitle(QString::fromLatin1(m::Caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const int width = twipsToPixels(9285) - 20;

    auto* layout = new QVBoxLayout(this);
    Label1 =
        note(this, "Label1", m::Label1, QStringLiteral("color: red; font-size: 12pt; font-style: italic;"));
    Label1->setAlignment(Qt::AlignHCenter);
    Label2 = note(this, "Label2", m::Label2, QStringLiteral("color: darkblue;"));
    Label3 = note(this, "Label3", m::Label3, QStringLiteral("color: blue;"));
    Label4 = note(this, "Label4", m::Label4, QStringLiteral("color: blue;"));
    for (QLabel* l : {Label1, Label2, Label3, Label4}) {
        l->setFixedWidth(width);
        layout->addWidget(l);
    }
    Command1 = ctl::button(this, QStringLiteral("Command1"), QString::fromLatin1(m::Terms));
    Command1->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    layout->addWidget(Command1, 0, Qt::AlignHCenter);

    auto* grids = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    GridTeams = new Grid(this, QStringLiteral("GridTeams"));
    GridLanes = new Grid(this, QStringLiteral("GridLanes"));
    Label6 = note(this, "Label6", m::Label6, QStringLiteral("color: red;"));
    Label5 = note(this, "Label5", m::Label5, QStringLiteral("color: red;"));
    left->addWidget(Label6);
    left->addWidget(GridTeams);
    left->addStretch();
    right->addWidget(Label5);
    right->addWidget(GridLanes);
    right->addStretch();
    grids->addLayout(left);
    grids->addStretch();
    grids->addLayout(right);
    layout->addLayout(grids);

    auto* buttons = new QHBoxLayout;
    CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QString::fromLatin1(m::CancelChanges));
    CmdOK = ctl::button(this, QStringLiteral("CmdOK"), QStringLiteral("&OK"));
    buttons->addStretch();
    buttons->addWidget(CmdCancel);
    buttons->addWidget(CmdOK);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The window takes its size from its contents, so the grid heights set in load() also decide
    // the height of the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Escape therefore leaves the window the same way as the Cancel button.
    setCancelButton(CmdCancel);

    GridLanes->addStyle(kLaneStyle, GridStyle{QColor(), kLightCyan, false});
    GridLanes->addStyle(kDropStyle, GridStyle{QColor(), kLightYellow, false});
    GridLanes->setRowStyleFunction([](int) { return kLaneStyle; });
    GridTeams->addStyle(kTeamStyle, GridStyle{QColor(), kLightYellow, false});
    GridTeams->setRowStyleFunction([](int) { return kTeamStyle; });

    connect(GridTeams, &Grid::dblClick, this, &frmDualMeets::GridTeams_DblClick);
    connect(GridLanes, &Grid::dblClick, this, &frmDualMeets::GridLanes_DblClick);
    connect(GridTeams, &Grid::dragCell, this, [this](int row, int) { GridTeams_DragCell(row); });
    connect(GridLanes, &Grid::dragCell, this, [this](int row, int) { GridLanes_DragCell(row); });
    // The dragged value is ignored here, because GridLanes_DragDrop takes the name and id from
    // m_drag.
    connect(GridLanes, &Grid::dragDrop, this,
            [this](QWidget* source, const QVariant&, int row) { GridLanes_DragDrop(source, row); });
    // Moves the drop colour along with the current cell; it has no effect until a first drop has
    // switched the marking on.
    connect(GridLanes, &Grid::rowColChange, this, [this] { markDropTarget(); });
    connect(Command1, &QPushButton::clicked, this, [] { explainDualTerms(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unloadWindow(vb::FormCode); });
    connect(CmdOK, &QPushButton::clicked, this, &frmDualMeets::CmdOK_Click);
}

void frmDualMeets::load()
{
    // The grids are filled first, as their heights depend on the row counts; the window can be
    // sized only after that, and centred only once its size is known.
    SetGridLanes();
    SetGridTeams();
    adjustSize();
    centerForm();
}

// The leading :: in the call below reaches the free function that fills the array; the bare name
// would find this member, which takes no arguments.
void frmDualMeets::SetGridLanes()
{
    ::SetGridLanes(m_lanes);
    GridLanes->setArray(&m_lanes);
    GridLanes->setColumns({GridColumn(QStringLiteral("LANE"), 700).withReadOnly(),
                           GridColumn(QStringLiteral("TEAM"), 2500).withReadOnly(),
                           GridColumn(QStringLiteral(" "), 100).withReadOnly().withHidden()});
    GridLanes->setFixedWidth(twipsToPixels(3500));
    // Every lane shows without scrolling.
    GridLanes->setFixedHeight(gridHeight(GridLanes, m_lanes.count(1) + 2));
}

void frmDualMeets::SetGridTeams()
{
    ::SetGridTeams(m_teams);
    GridTeams->setArray(&m_teams);
    GridTeams->setColumns({GridColumn(QStringLiteral("INITIALS"), 1000).withReadOnly(),
                           GridColumn(QStringLiteral("NAME"), 2500).withReadOnly(),
                           GridColumn(QStringLiteral(" "), 100).withReadOnly().withHidden()});
    GridTeams->setFixedWidth(twipsToPixels(3900));
    const int teams = m_teams.count(1);
    // Up to 12 teams show without scrolling: 10 teams get 12 rows. From 13 on the height stays at
    // 14 rows and the grid has to scroll.
    GridTeams->setFixedHeight(gridHeight(GridTeams, teams > 12 ? 14 : teams + 2));
}

void frmDualMeets::GridTeams_DblClick()
{
    const int r = GridTeams->row();
    // A negative row means that no row is current, for example in an empty grid.
    if (r < 0)
        return;
    // With a lower bound of 1, grid row 0 is array row 1.
    const int row = m_teams.lowerBound(1) + r;
    placeTeamInFreeLane(m_lanes, m_teams.value(row, DualTeamName).toString(), m_teams.value(row, DualTeamId));
    GridLanes->rebind();
}

void frmDualMeets::GridLanes_DblClick()
{
    const int r = GridLanes->row();
    if (r < 0)
        return;
    // Double-clicking a lane empties it, the counterpart of double-clicking a team, which looks
    // for a free lane.
    freeLane(m_lanes, m_lanes.lowerBound(1) + r);
    GridLanes->rebind();
}

void frmDualMeets::GridTeams_DragCell(int row)
{
    // The dragged row becomes the current one; max turns a column of -1, when no cell is current,
    // into 0.
    GridTeams->setCurrentCell(row, std::max(0, GridTeams->col()));
    const int r = m_teams.lowerBound(1) + row;
    // Lane row 0 with fromLanes false marks a drag from the team list, which has no lane to come
    // from.
    m_drag = DragStart{false, 0, m_teams.value(r, DualTeamName).toString(), m_teams.value(r, DualTeamId)};
    DragController::instance().begin(GridTeams, m_drag.id);
}

void frmDualMeets::GridLanes_DragCell(int row)
{
    GridLanes->setCurrentCell(row, std::max(0, GridLanes->col()));
    const int r = m_lanes.lowerBound(1) + row;
    // Here the array row is kept, not the grid row, because dropOnLane expects the starting lane
    // in that form. Name and id are copied now, so the drop need not read the starting row again.
    m_drag = DragStart{true, r, m_lanes.value(r, DualLaneTeam).toString(), m_lanes.value(r, DualLaneTeamId)};
    DragController::instance().begin(GridLanes, m_drag.id);
}

void frmDualMeets::GridLanes_DragDrop(QWidget* source, int row)
{
    // Drags from other widgets are ignored, as m_drag describes only drags begun in these two
    // grids.
    if (source != GridTeams && source != GridLanes)
        return;
    // The drop target is the lane row under the pointer, else the row the grid stands on.
    const int target = row >= 0 ? row : GridLanes->row();
    if (target < 0)
        return;
    GridLanes->setCurrentCell(target, std::max(0, GridLanes->col()));
    // The flag is set after the cell has moved, so on the first drop the row change signal marks
    // nothing; the direct call below does it. The flag then stays on, and later moves in the grid
    // carry the colour with them.
    m_dropStyleOn = true;
    markDropTarget();
    // Both conditions must hold before a starting lane is passed on; otherwise 0 tells dropOnLane
    // that the team came from the list. Dragging array row 2 onto grid row 4 passes start 2 and,
    // with a lower bound of 1, target 5.
    const int start = source == GridLanes && m_drag.fromLanes ? m_drag.laneRow : 0;
    dropOnLane(m_lanes, m_lanes.lowerBound(1) + target, m_drag.name, m_drag.id, start);
    GridLanes->rebind();
}

void frmDualMeets::markDropTarget()
{
    if (!m_dropStyleOn)
        return;
    // Clearing every cell first keeps a single one coloured, wherever the mark stood before.
    for (int r = 0; r < GridLanes->rowCount(); ++r)
        for (int c = 0; c < GridLanes->colCount(); ++c)
            GridLanes->setCellStyle(r, c, QString());
    if (GridLanes->row() >= 0)
        GridLanes->setCellStyle(GridLanes->row(), GridLanes->col(), kDropStyle);
}

void frmDualMeets::CmdOK_Click()
{
    // When SaveDual returns false the window stays open with the lanes as arranged, so the user
    // can correct them or cancel.
    if (!SaveDual(m_lanes))
        return;
    unloadWindow(vb::FormCode);
}
