/*
 * Builds the relay entries window and passes what the user does in it to m_screen, which holds the
 * arrays the grids show. A handler turns the grid's zero-based row into the array's one-based row,
 * calls m_screen, then redraws the grids concerned through the show methods. While those methods
 * set a current cell, m_showing is above zero, and the move handlers for events and entries do no
 * work on the data. load() fills the arrays once; if it fails, showEnterRelays() unloads the
 * window instead of running it.
 */
#include "entries/ui/enterrelays.h"

#include "entries/ui/frmchteam.h"
#include "entries/ui/frmnewcomp.h"
#include "entries/ui/relaylists.h"
#include "platform/ui/controls.h"
#include "platform/ui/dragcontroller.h"
#include "platform/ui/grid.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Takes each byte as one Latin-1 character, so the texts passed here must not be UTF-8 with
// characters beyond ASCII.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

const QColor kGridBack(255, 249, 192);
const QColor kHighlight(192, 255, 192);
const QColor kRed(255, 192, 192);
const QColor kBlue(128, 128, 255);
const QColor kSubColumn(255, 0, 0);
const QColor kLightRed(255, 128, 128);
const QColor kYellow(255, 255, 0);
const QColor kLightYellow(255, 255, 192);
// The legs grid's current cell: white, pale yellow while a drag is on its way to it.
const GridStyle kWhiteStyle{Qt::black, Qt::white, false};
const GridStyle kYellowStyle{Qt::black, kLightYellow, false};

// Registers the names that the row style functions and showEntries() refer to. Each of the five
// grids gets the same set, so a new style name has to be added here before a grid can use it.
void addStyles(Grid* g)
{
    g->addStyle(QStringLiteral("back"), GridStyle{Qt::black, kGridBack, false});
    g->addStyle(QStringLiteral("highlight"), GridStyle{Qt::black, kHighlight, false});
    g->addStyle(QStringLiteral("red"), GridStyle{Qt::black, kRed, false});
    g->addStyle(QStringLiteral("blue"), GridStyle{Qt::black, kBlue, false});
    g->addStyle(QStringLiteral("sub"), GridStyle{Qt::black, kSubColumn, false});
    g->addStyle(QStringLiteral("lightred"), GridStyle{Qt::black, kLightRed, false});
    g->addStyle(QStringLiteral("yellow"), GridStyle{Qt::black, kYellow, false});
}

QLabel* note(QWidget* parent, const QString& name, const char* caption)
{
    QLabel* l = ctl::label(parent, name, S(caption));
    l->setWordWrap(true);
    return l;
}
} // namespace

// Only the controls are made here. The arrays the grids point to are filled later, by load().
EnterRelays::EnterRelays()
{
    setObjectName(QStringLiteral("EnterRelays"));
    setWindowTitle(S(relaymsg::ScreenCaption));
    setKeyPreview(true);
    buildControls();
}

EnterRelays::~EnterRelays()
{
    // The grids show arrays of m_screen, which goes before the grids do.
    for (Grid* g : {EventsGrid, TeamsGrid, EntriesGrid, AthletesGrid, RelayGrid})
        g->setSource(nullptr);
}

// Lays the window out in three columns, then adds styles, then connects signals. The connections
// come last because their handlers use controls from all three columns, which must exist by then.
// The arrays are handed over by address, so the grids follow m_screen without a copy of their own
// and need a rebind after a refill.
void EnterRelays::buildControls()
{
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(middle);
    top->addLayout(right);

    left->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Select Event:")));
    EventsGrid = new Grid(this, QStringLiteral("EventsGrid"));
    // The two columns set in showEvents() take 400 + 3000 = 3400 twips, which leaves 300 twips and
    // 20 pixels of the fixed width over.
    EventsGrid->setFixedWidth(twipsToPixels(3700) + 20);
    EventsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    EventsGrid->setArray(&m_screen.EventArray);
    left->addWidget(EventsGrid, 1);
    left->addWidget(ctl::label(this, QStringLiteral("Label2"), S(relaymsg::SelectTeam)));
    TeamsGrid = new Grid(this, QStringLiteral("TeamsGrid"));
    TeamsGrid->setFixedWidth(twipsToPixels(3000) + 20);
    TeamsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TeamsGrid->setArray(&m_screen.TeamArray);
    left->addWidget(TeamsGrid, 1);
    auto* add = new QHBoxLayout;
    add->addWidget(cmdAddEntry =
                       ctl::button(this, QStringLiteral("cmdAddEntry"), QStringLiteral("&Add To Event")));
    add->addWidget(ctl::label(this, QStringLiteral("Label3"), QStringLiteral("-------------------->>>")));
    left->addLayout(add);
    left->addWidget(cmdAddNewTeam = ctl::button(this, QStringLiteral("cmdAddNewTeam"),
                                                QStringLiteral("Add a NEW TEAM to Meet")));
    left->addWidget(CmdAddNew = ctl::button(this, QStringLiteral("CmdAddNew"),
                                            QStringLiteral("Add a NEW ATHLETE to Meet")));
    left->addWidget(
        Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&Terminology Used Here")));
    left->addWidget(cmdExit = ctl::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit")));

    middle->addWidget(ctl::label(this, QStringLiteral("Label4"),
                                 QStringLiteral("Choose an EVENT then choose TEAM above:")));
    EntriesGrid = new Grid(this, QStringLiteral("EntriesGrid"));
    EntriesGrid->setSource(std::make_unique<RelayEntriesSource>(m_screen));
    middle->addWidget(EntriesGrid, 2);
    auto* underEntries = new QHBoxLayout;
    FrameSort = ctl::frame(this, QStringLiteral("FrameSort"), QStringLiteral("Sort Entries"));
    auto* sorts = new QHBoxLayout(FrameSort);
    // The array index is the option's own number: 2 sorts by name, 1 by time. Element 0 stays
    // null, so a loop over the array must start at 1.
    sorts->addWidget(optSortEntries[2] = ctl::option(FrameSort, QStringLiteral("optSortEntries"), 2,
                                                     QStringLiteral("By Name")));
    sorts->addWidget(optSortEntries[1] = ctl::option(FrameSort, QStringLiteral("optSortEntries"), 1,
                                                     QStringLiteral("By Time")));
    // By name is the starting order. Checking the option in code starts no sort, because
    // sortReleased() follows a mouse release only.
    optSortEntries[2]->setChecked(true);
    underEntries->addWidget(FrameSort);
    auto* deleting = new QVBoxLayout;
    deleting->addWidget(cmdDeleteEntry = ctl::button(this, QStringLiteral("cmdDeleteEntry"),
                                                     QStringLiteral("&Delete Entry")));
    deleting->addWidget(
        ctl::label(this, QStringLiteral("Label5"), QStringLiteral("Crse=Seed Course (Y,S,L)")));
    underEntries->addLayout(deleting);
    middle->addLayout(underEntries);
    // one above the other: side by side they made the window wider than a 1280 screen
    auto* legsHead = new QVBoxLayout;
    legsHead->setSpacing(0);
    legsHead->addWidget(ctl::label(this, QStringLiteral("Label6"),
                                   QStringLiteral("Individual names for the chosen relay team:")));
    legsHead->addWidget(
        ctl::label(this, QStringLiteral("Label7"), QStringLiteral("(Double Click to Remove)")));
    middle->addLayout(legsHead);
    RelayGrid = new Grid(this, QStringLiteral("RelayGrid"));
    RelayGrid->setFixedWidth(twipsToPixels(4450) + 20);
    RelayGrid->setArray(&m_screen.LegArray);
    middle->addWidget(RelayGrid, 1);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(note(this, QStringLiteral("Label8"), "Click&&Drag Athletes"));
    arrows->addWidget(note(this, QStringLiteral("Label9"), "onto this team, OR"));
    arrows->addWidget(ctl::label(this, QStringLiteral("Label10"), QStringLiteral("-------------------->>>")));
    middle->addLayout(arrows);

    right->addWidget(note(this, QStringLiteral("Label11"), "Double click on athlete:"));
    right->addWidget(ctl::label(this, QStringLiteral("Label12"), QStringLiteral("OR")));
    right->addWidget(note(this, QStringLiteral("Label13"),
                          "Double-Click on athlete or Click-Drag onto relay at lower right."));
    right->addWidget(note(this, QStringLiteral("Label14"), "Click on column title to sort by NAME/AGE/SEX"));
    right->addWidget(note(this, QStringLiteral("Label15"), "(Click AGE again to reverse)"));
    AthletesGrid = new Grid(this, QStringLiteral("AthletesGrid"));
    AthletesGrid->setFixedWidth(twipsToPixels(3850) + 20);
    AthletesGrid->setArray(&m_screen.AthArray);
    right->addWidget(AthletesGrid, 1);
    right->addWidget(ChkShowAllAthletes = ctl::checkBox(this, QStringLiteral("ChkShowAllAthletes"),
                                                        QStringLiteral("Show ALL")));
    right->addWidget(
        note(this, QStringLiteral("Label16"),
             "Touch first letter of last name to jump to that group.        Touch ENTER on a name "
             "to add to relay."));
    right->addWidget(ctl::label(this, QStringLiteral("Label17"), QStringLiteral("OR")));
    right->addWidget(note(this, QStringLiteral("Label18"), "Enter CODE in box below"));
    right->addWidget(note(this, QStringLiteral("Label19"), "and press ENTER or TAB:"));
    auto* code = new QHBoxLayout;
    code->addWidget(ctl::label(this, QStringLiteral("Label20"), QStringLiteral("-------------------->>>")));
    code->addWidget(txtCode = ctl::textBox(this, QStringLiteral("txtCode")));
    right->addLayout(code);

    for (Grid* g : {EventsGrid, TeamsGrid, EntriesGrid, AthletesGrid, RelayGrid})
        addStyles(g);
    // The colour depends on the current row at the time of painting, so a move has to repaint the
    // whole viewport, or the row just left would keep its highlight. eventsMoved() does this for
    // events, and the rowColChange connection for teams.
    EventsGrid->setRowStyleFunction([this](int r) {
        return r == EventsGrid->row() ? QStringLiteral("highlight") : QStringLiteral("back");
    });
    TeamsGrid->setRowStyleFunction(
        [this](int r) { return r == TeamsGrid->row() ? QStringLiteral("red") : QStringLiteral("back"); });
    AthletesGrid->setRowStyleFunction([this](int r) {
        // Grid row 0 is array row 1. An athlete with anything in the mark column is blue, the
        // others have the plain background.
        return m_screen.AthArray.value(r + 1, AthMarkColumn).toString().isEmpty() ? QStringLiteral("back")
                                                                                  : QStringLiteral("blue");
    });
    RelayGrid->setRowStyleFunction([](int) { return QStringLiteral("back"); });
    EntriesGrid->setMarquee(Grid::Marquee::HighlightRow, GridStyle{Qt::black, kLightYellow, false});
    RelayGrid->setMarquee(Grid::Marquee::HighlightCell, kWhiteStyle);

    connect(EventsGrid, &Grid::rowColChange, this, [this](int lastRow, int) { eventsMoved(lastRow); });
    // Choosing a team changes no data: cmdAddEntry_Click() reads the current team row when the
    // team is added.
    connect(TeamsGrid, &Grid::rowColChange, this, [this] { TeamsGrid->viewport()->update(); });
    connect(TeamsGrid, &Grid::dblClick, this, &EnterRelays::cmdAddEntry_Click);
    connect(EntriesGrid, &Grid::rowColChange, this, [this](int lastRow, int) { entriesMoved(lastRow); });
    connect(EntriesGrid, &Grid::afterColUpdate, this, [this] { EntriesGrid->viewport()->update(); });
    connect(AthletesGrid, &Grid::headClick, this, [this](int c) {
        m_screen.athletesHeadingClicked(c);
        showRelay();
    });
    connect(AthletesGrid, &Grid::dragCell, this, [this](int row, int col) {
        // m_screen notes which athlete is dragged before the drag starts, since legsDrop() gets
        // only the target row. The inner block ends the m_showing guard before begin(), so the
        // drag itself does not run with the move handlers switched off.
        m_screen.dragFromList(row + 1);
        {
            const QScopedValueRollback showing(m_showing, m_showing + 1);
            AthletesGrid->setCurrentCell(row, col);
        }
        RelayGrid->setMarquee(Grid::Marquee::HighlightCell, kYellowStyle);
        DragController::instance().begin(AthletesGrid, row);
    });
    connect(AthletesGrid, &Grid::dblClick, this, &EnterRelays::athletesDoubleClick);
    connect(RelayGrid, &Grid::dragCell, this, [this](int row, int col) {
        // m_screen decides whether this leg cell can be dragged. On a refusal neither the current
        // cell nor the marquee changes, and no drag begins.
        if (!m_screen.dragFromLegs(row + 1, col))
            return;
        RelayGrid->setCurrentCell(row, col);
        RelayGrid->setMarquee(Grid::Marquee::HighlightCell, kYellowStyle);
        DragController::instance().begin(RelayGrid, row);
    });
    // The source widget and the dragged value are ignored: m_screen already knows them from
    // dragFromList() or dragFromLegs().
    connect(RelayGrid, &Grid::dragDrop, this, [this](QWidget*, const QVariant&, int row) { legsDrop(row); });
    connect(RelayGrid, &Grid::dblClick, this, &EnterRelays::legsDoubleClick);
    connect(cmdAddEntry, &QPushButton::clicked, this, &EnterRelays::cmdAddEntry_Click);
    connect(cmdDeleteEntry, &QPushButton::clicked, this, &EnterRelays::cmdDeleteEntry_Click);
    connect(CmdAddNew, &QPushButton::clicked, this, &EnterRelays::CmdAddNew_Click);
    connect(cmdAddNewTeam, &QPushButton::clicked, this, &EnterRelays::cmdAddNewTeam_Click);
    connect(Command1, &QPushButton::clicked, this, &EnterRelays::Command1_Click);
    connect(cmdExit, &QPushButton::clicked, this, &EnterRelays::cmdExit_Click);
    // The sort and "Show ALL" act on the release of a mouse button only, not on keys.
    for (QWidget* w : {static_cast<QWidget*>(optSortEntries[1]), static_cast<QWidget*>(optSortEntries[2]),
                       static_cast<QWidget*>(ChkShowAllAthletes)})
        w->installEventFilter(this);
    txtCode->installEventFilter(this);
    // The code is taken when the box loses the focus, so Tab, a click elsewhere and Enter (through
    // keyPress) all end up in codeLeft().
    onLeaving(txtCode, [this] { codeLeft(); });
}

// Watches the events without consuming them: the base class decides the result, so the buttons and
// the code box still handle each event themselves.
bool EnterRelays::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // After the button has taken the click: the handlers read its new state.
        if (watched == optSortEntries[1] || watched == optSortEntries[2])
            QTimer::singleShot(0, this, &EnterRelays::sortReleased);
        else if (watched == ChkShowAllAthletes)
            QTimer::singleShot(0, this, &EnterRelays::showAllReleased);
    } else if (watched == txtCode && event->type() == QEvent::FocusIn) {
        // The filter runs before the line edit handles the event, and a mouse press that gave the
        // focus would then place the cursor and drop the selection. Selecting from a zero timer
        // comes after both. With txtCode as context, the call is dropped if the box is gone.
        QTimer::singleShot(0, txtCode, [this] { txtCode->selectAll(); });
    }
    return BaseWindow::eventFilter(watched, event);
}

void EnterRelays::load()
{
    centerForm();
    // The result is kept for showEnterRelays(), which asks opened() before it runs the window. On
    // failure the grids are left unfilled.
    m_opened = m_screen.load();
    if (!m_opened)
        return;
    SetEventGrid();
    SetEntriesGrid();
    SetTeamGrid();
    SetAthletesGrid();
    SetRelayGrid();
}

// ---- the public procedures

void EnterRelays::SetEventGrid()
{
    m_screen.SetEventGrid();
    showEvents();
}

void EnterRelays::SetEntriesGrid()
{
    m_screen.SetEntriesGrid();
    showEntries();
}

void EnterRelays::SetTeamGrid()
{
    m_screen.SetTeamGrid();
    showTeams();
}

void EnterRelays::SetAthletesGrid()
{
    m_screen.SetAthletesGrid();
    showAthletes();
}

void EnterRelays::SetRelayGrid()
{
    // The athletes are shown again along with the legs, as showRelay() does, so that the two lists
    // are drawn from the same state of m_screen.
    m_screen.SetRelayGrid();
    showAthletes();
    showLegs();
}

void EnterRelays::saverelaynames()
{
    m_screen.saverelaynames();
}

// The leading :: calls the free function on the leg array; without it the name would mean this
// method. Only the legs are redrawn afterwards.
void EnterRelays::CheckDuplicates()
{
    ::CheckDuplicates(m_screen.LegArray);
    showLegs();
}

// ---- showing the arrays

void EnterRelays::showEvents()
{
    // Setting the current cell below fires rowColChange, and eventsMoved() would treat it as the
    // user's choice. A counter rather than a flag lets guards nest: 0 becomes 1, an inner guard
    // makes it 2, and each restores the earlier value at the end of its scope, on early returns
    // too.
    const QScopedValueRollback showing(m_showing, m_showing + 1);
    EventsGrid->setColumns({GridColumn(QStringLiteral("Ev#"), 400, Qt::AlignCenter).withReadOnly(),
                            GridColumn(QStringLiteral("Event"), 3000).withReadOnly()});
    EventsGrid->rebind();
    // An empty list has no row 0 to make current.
    if (EventsGrid->rowCount() > 0)
        EventsGrid->setCurrentCell(0, 0);
}

void EnterRelays::showTeams()
{
    const QScopedValueRollback showing(m_showing, m_showing + 1);
    TeamsGrid->setColumns({GridColumn(QStringLiteral("Available Teams"), 3000).withReadOnly(),
                           GridColumn(QStringLiteral(" x"), 1000).withReadOnly().withHidden()});
    TeamsGrid->rebind();
    if (TeamsGrid->rowCount() > 0)
        TeamsGrid->setCurrentCell(0, 0);
    TeamsGrid->viewport()->update();
}

void EnterRelays::showEntries()
{
    const QScopedValueRollback showing(m_showing, m_showing + 1);
    const MeetState& s = meetState();
    // This setting swaps what can be typed: with it on, HT and LN are editable and TIME is
    // read-only; with it off, the reverse. The current cell therefore goes to EXH in the first
    // case and to TIME in the second.
    const bool heatLane = s.HeatLaneEntry != 0;
    const bool masters = s.MastersMeet != 0;
    const bool multiAge = currentEvent().CurMultiAge != 0;
    const Qt::Alignment centre = Qt::AlignCenter;
    // The position of a column is its meaning: EntryTimeColumn, EntryExhColumn and the colour
    // table below count on this order. Columns that do not apply to the meet are therefore hidden,
    // not left out.
    std::vector<GridColumn> columns = {
        GridColumn(QStringLiteral("TEAM"), 2000).withReadOnly(),
        GridColumn(QStringLiteral(" "), 300).withReadOnly(),
        // Seed times up to "99:59.99" and "NT" are shown whole in any desktop font.
        GridColumn(QStringLiteral("TIME"), 800, Qt::AlignRight)
            .withReadOnly(heatLane)
            .withWidest({QStringLiteral("99:59.99"), QStringLiteral("NT")}),
        GridColumn(QStringLiteral("SUB"), 400, centre).withHidden(!multiAge),
        GridColumn(QStringLiteral("EXH"), 400, centre).withCheckBox(),
        GridColumn(QStringLiteral("HT"), 300).withReadOnly(!heatLane),
        GridColumn(QStringLiteral("LN"), 300).withReadOnly(!heatLane),
        GridColumn(QStringLiteral(" "), 300).withReadOnly().withHidden(),
        GridColumn(QStringLiteral(" "), 300).withReadOnly().withHidden(),
        GridColumn(QStringLiteral("Age"), 600).withReadOnly().withHidden(!masters),
        GridColumn(QStringLiteral("Sex"), 500).withReadOnly().withHidden(!masters),
        GridColumn(QStringLiteral("Crse"), 500, centre),
    };
    EntriesGrid->setColumns(columns);
    EntriesGrid->rebind();
    // Colours belong to the columns.
    const char* const backs[] = {"back", "back",     "back",     "sub",      "back",     "back",
                                 "back", "lightred", "lightred", "lightred", "lightred", "yellow"};
    // Styles are set cell by cell, so old ones are cleared and all rows painted again after each
    // rebind. The colour table and the bound 12 must grow together with the column list.
    EntriesGrid->clearStyles();
    for (int r = 0; r < EntriesGrid->rowCount(); ++r)
        for (int c = 0; c < 12; ++c)
            EntriesGrid->setCellStyle(r, c, S(backs[c]));
    // Multi-age wins when both settings are on: the width is then 5500 twips, not 6000.
    const int width = multiAge ? 5500 : masters ? 6000 : 5000;
    EntriesGrid->setMinimumWidth(twipsToPixels(width) + 20);
    // EntryRow counts from one and 0 means no current entry, in which case no cell is chosen here.
    // EntryRow 3 makes grid row 2 current.
    if (m_screen.EntryRow > 0)
        EntriesGrid->setCurrentCell(m_screen.EntryRow - 1, heatLane ? EntryExhColumn : EntryTimeColumn);
}

void EnterRelays::showAthletes()
{
    const QScopedValueRollback showing(m_showing, m_showing + 1);
    showRelayAthletesList(AthletesGrid);
}

void EnterRelays::showLegs()
{
    const QScopedValueRollback showing(m_showing, m_showing + 1);
    const Qt::Alignment centre = Qt::AlignCenter;
    RelayGrid->setColumns({GridColumn(QStringLiteral("POS"), 400, centre).withReadOnly(),
                           GridColumn(QStringLiteral("Prelim Names"), 1700).withReadOnly(),
                           GridColumn(QStringLiteral(" "), 200, centre).withReadOnly(),
                           GridColumn(QStringLiteral("Final Names"), 1700).withReadOnly(),
                           GridColumn(QStringLiteral(" "), 200).withReadOnly(),
                           GridColumn(QStringLiteral(" "), 1000).withReadOnly().withHidden(),
                           GridColumn(QStringLiteral(" "), 1000).withReadOnly().withHidden()});
    // The columns are set and bound before widthForColumns() is asked, so that the width is
    // measured on the new columns.
    RelayGrid->rebind();
    // The four legs with both rounds' names whole, whatever the desktop's font: as wide as the
    // shown columns (and the scroll bar of the alternates below them), as tall as four rows.
    RelayGrid->setFixedWidth(std::max(twipsToPixels(4450) + 20, RelayGrid->widthForColumns()));
    RelayGrid->setMinimumHeight(RelayGrid->horizontalHeader()->sizeHint().height() +
                                4 * RelayGrid->verticalHeader()->defaultSectionSize() +
                                2 * RelayGrid->frameWidth());
    RelayGrid->viewport()->update();
}

void EnterRelays::showRelay()
{
    showAthletes();
    showLegs();
}

// ---- moves of the lists

void EnterRelays::eventsMoved(int lastRow)
{
    // Done even while the program is showing the list, because the highlight follows the current
    // row whoever moved it.
    EventsGrid->viewport()->update();
    if (m_showing > 0)
        return;
    // Called for a move within the same row too, whereas the row change below needs a different
    // row.
    m_screen.eventCellLeaving();
    const int row = EventsGrid->row();
    // A lastRow below zero means there was no row before, so nothing counts as left. A move from
    // row 2 to row 4 passes both checks and reports array row 5.
    if (row < 0 || row == lastRow || lastRow < 0)
        return;
    m_screen.eventRowChanged(row + 1);
    showEntries();
    showTeams();
    showRelay();
}

void EnterRelays::entriesMoved(int lastRow)
{
    if (m_showing > 0)
        return;
    const int row = EntriesGrid->row();
    // Only the column changed, so the relay is still the same one: its names are saved and nothing
    // is redrawn. Unlike in eventsMoved(), a move from no row goes on to entryRowChanged(); with
    // no current row at all that gets 0.
    if (row == lastRow && lastRow >= 0) {
        m_screen.saverelaynames();
        return;
    }
    m_screen.entryRowChanged(row + 1);
    showRelay();
    EntriesGrid->viewport()->update();
}

// ---- commands

void EnterRelays::cmdAddEntry_Click()
{
    bool refreshed = false;
    // addEntry() reports two things: refreshed says whether the lists must be redrawn, and the
    // result is the one-based row to go to, with 0 or less for none.
    const int row = m_screen.addEntry(TeamsGrid->row() + 1, refreshed);
    if (!refreshed)
        return;
    showEntries();
    showRelay();
    if (row > 0) {
        // showEntries() has dropped its own guard by now, so this move needs another, or
        // entriesMoved() would handle it as a change of entry by the user.
        const QScopedValueRollback showing(m_showing, m_showing + 1);
        EntriesGrid->setCurrentCell(row - 1,
                                    meetState().HeatLaneEntry != 0 ? EntryExhColumn : EntryTimeColumn);
    }
    EntriesGrid->setFocus();
}

void EnterRelays::cmdDeleteEntry_Click()
{
    if (!m_screen.deleteEntry())
        return;
    showEntries();
    showRelay();
}

void EnterRelays::sortReleased()
{
    // Asking one option is enough: radio buttons in the same frame exclude each other, so false
    // means by time.
    m_screen.sortEntries(optSortEntries[2]->isChecked());
    showEntries();
    showRelay();
}

void EnterRelays::showAllReleased()
{
    m_screen.showAllChanged(ChkShowAllAthletes->isChecked());
    showRelay();
}

// Runs for a double click and for Enter in keyPress(). With no current athlete m_screen gets row
// 0. Afterwards the first column is made current again, without leaving the row.
void EnterRelays::athletesDoubleClick()
{
    m_screen.athleteDoubleClicked(AthletesGrid->row() + 1);
    showRelay();
    if (AthletesGrid->row() >= 0) {
        const QScopedValueRollback showing(m_showing, m_showing + 1);
        AthletesGrid->setCurrentCell(AthletesGrid->row(), 0);
    }
}

void EnterRelays::legsDrop(int row)
{
    // The target cell is worked out by relayDropCell() from the grid and the drop row, not taken
    // from the grid's current cell. Its row is moved up by one for the array, its column is passed
    // on as it is.
    const RelayDropCell cell = relayDropCell(RelayGrid, row);
    m_screen.drop(cell.row + 1, cell.column);
    RelayGrid->setMarquee(Grid::Marquee::HighlightCell, kWhiteStyle);
    showRelay();
}

void EnterRelays::legsDoubleClick()
{
    m_screen.legDoubleClicked(RelayGrid->row() + 1, RelayGrid->col());
    showRelay();
}

// m_screen judges the code and the outcome decides what happens to the box: emptied, emptied with
// the cursor put back for another try, or left as it is. The athletes and legs are redrawn in each
// case.
void EnterRelays::codeLeft()
{
    switch (m_screen.codeEntered(txtCode->text())) {
    case RelayEntriesScreen::CodeOutcome::Emptied:
        txtCode->clear();
        break;
    case RelayEntriesScreen::CodeOutcome::EmptiedRefocus:
        txtCode->clear();
        refocus(txtCode);
        break;
    case RelayEntriesScreen::CodeOutcome::Ignored:
    case RelayEntriesScreen::CodeOutcome::Kept:
        break;
    }
    showRelay();
}

// Remembers the receiver of a wanted key for keyPress(), which gets only the character. The method
// is const, hence the mutable m_keyFor.
bool EnterRelays::wantsKeysOf(const QWidget* receiver) const
{
    const bool wants = BaseWindow::wantsKeysOf(receiver);
    if (wants)
        m_keyFor = receiver;
    return wants;
}

// Setting keyAscii to 0 uses the key up here; any other value goes on to the control. Enter is
// dealt with first, then keys for the entries grid, and last the letters that jump in the athletes
// list.
void EnterRelays::keyPress(int& keyAscii)
{
    // The control the key is for: the relay entries grid (or its cell editor) takes every key.
    const QWidget* focus = m_keyFor ? m_keyFor : QApplication::focusWidget();
    // While a cell is edited the key is for the editor, a child of the grid, so comparing with the
    // grid alone would miss it.
    const bool inEntries = focus && (focus == EntriesGrid || EntriesGrid->isAncestorOf(focus));
    if (keyAscii == 13) {
        if (inEntries)
            return;
        if (focus == txtCode) {
            // Enter ends the code as Tab does.
            keyAscii = 0;
            // Moving the focus on is what takes the code, through the leaving handler of txtCode;
            // calling codeLeft() here as well would enter it twice.
            focusNextChild();
            return;
        }
        // Enter with the focus anywhere else adds the current athlete, as a double click does.
        athletesDoubleClick();
        return;
    }
    // Typing in the entries grid becomes upper case: "nt" typed as a seed time arrives as "NT".
    const QChar typed = QChar(keyAscii).toUpper();
    if (inEntries) {
        keyAscii = typed.unicode();
        return;
    }
    // Digits and other characters pass unchanged, so a numeric code can be typed in txtCode.
    // Letters are taken for the jump even there.
    if (typed < QLatin1Char('A') || typed > QLatin1Char('Z'))
        return;
    keyAscii = 0;
    // The result is a one-based row, 0 or less when there is none to jump to. The list gets the
    // focus in both cases.
    const int row = letterJumpRow(m_screen.AthArray, typed);
    if (row > 0) {
        const QScopedValueRollback showing(m_showing, m_showing + 1);
        AthletesGrid->setCurrentCell(row - 1, 0);
        AthletesGrid->scrollTo(AthletesGrid->model()->index(row - 1, 0), QAbstractItemView::PositionAtTop);
    }
    AthletesGrid->setFocus();
}

void EnterRelays::CmdAddNew_Click()
{
    // The names of the current relay are saved before the dialog and the refills below, which load
    // the legs again.
    m_screen.saverelaynames();
    QString sex = currentEvent().CurEventSex;
    // The event of the current row is used, or RelayEvent when the list has no current row.
    QVariant event =
        qint16(EventsGrid->row() >= 0 ? m_screen.eventOfRow(EventsGrid->row() + 1) : m_screen.RelayEvent);
    QString again;
    // newswim() asks for another round by leaving "Y" in again, which is why that variable lives
    // outside the loop. The athlete's own values start empty each time, and the team is read anew
    // from the current entry, 0 if there is none.
    do {
        const int row = EntriesGrid->row();
        qint32 teamId =
            row >= 0 ? RoundHalfEven(Val(m_screen.EntryArray.value(row + 1, EntryTeamIdColumn).toString()))
                     : 0;
        qint32 athlete = 0;
        qint32 entry = 0;
        qint16 heat = 0;
        qint16 lane = 0;
        QString round = m_screen.LegRound;
        QString name, age, team, time, grade;
        qint16 mode = 2;
        newswim(event, athlete, entry, again, heat, lane, round, name, age, sex, team, time, mode, teamId,
                grade);
        // The ID stays 0 unless newswim() fills it in. Both arrays are refilled on m_screen
        // directly and shown once at the end; this window's own Set methods would redraw after
        // each.
        if (athlete > 0) {
            m_screen.SetAthletesGrid();
            m_screen.SetRelayGrid();
            showRelay();
        }
    } while (again == QLatin1String("Y"));
}

void EnterRelays::cmdAddNewTeam_Click()
{
    // No is the default button, so a stray Enter adds nothing. Any answer but Yes ends here.
    if (MsgBox(S(relaymsg::AddTeamAsk), vb::YesNo + vb::Question + vb::DefaultButton2,
               S(relaymsg::AddTeamTitle)) != vb::Yes)
        return;
    QString name;
    QString initials;
    qint32 number = 0;
    qint16 mode = 2;
    teamdata(name, initials, number, mode);
    // The teams are read again whatever the dialog did, and showTeams() goes back to the first
    // row.
    SetTeamGrid();
}

void EnterRelays::Command1_Click()
{
    MsgBox(S(relaymsg::Terminology), vb::OKOnly, S(relaymsg::TerminologyTitle));
}

void EnterRelays::cmdExit_Click()
{
    // A false result from leave() keeps the window open. m_left is set before unloading so that
    // queryUnload() does not call leave() a second time.
    if (!m_screen.leave())
        return;
    m_left = true;
    unloadWindow();
}

void EnterRelays::queryUnload(bool& cancel, int unloadMode)
{
    (void)cancel;
    // The close box leaves as Exit does, and closes whatever the heat-and-lane check found.
    if (unloadMode == vb::FormControlMenu && m_opened && !m_left) {
        // The result of leave() is not looked at and cancel stays untouched, so this way out
        // cannot be stopped here. A screen whose load failed, or that cmdExit_Click() has already
        // left, skips the call.
        m_left = true;
        m_screen.leave();
    }
}

void showEnterRelays()
{
    // opened() is meaningful only once load() has run. If the load failed, the window is unloaded
    // and the modal loop is not entered.
    EnterRelays* w = form<EnterRelays>();
    if (!w->opened()) {
        w->unloadWindow();
        return;
    }
    runModal(w);
}
