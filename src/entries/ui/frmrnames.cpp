/*
 * Runs the modal dialog in which the swimmers of one relay are picked, moved and cleared. relays
 * loads m_names, fills both grids and waits in runModal until leaveWith hides the window; then it
 * hands back the navigation choice, stores the legs and unloads. The grids display arrays that
 * belong to m_names, so a handler that edits the lists changes m_names first and calls showLists
 * afterwards. Grid rows count from 0 and the array rows from 1, hence the row + 1 wherever a grid
 * row is passed on.
 */
#include "entries/ui/frmrnames.h"

#include "entries/ui/frmnewcomp.h"
#include "entries/ui/relaylists.h"
#include "platform/ui/controls.h"
#include "platform/ui/dragcontroller.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
const QColor kGridBack(255, 249, 192);
const QColor kBlue(128, 128, 255);
// The legs grid's highlighted cell.
const GridStyle kLegCellStyle{Qt::white, QColor(255, 0, 0), false};
} // namespace

frmRnames::frmRnames()
{
    setObjectName(QStringLiteral("frmRnames"));
    setWindowTitle(QStringLiteral("Relay Swimmer Names"));
    // Lets the form's keyPress see Enter while one of its controls has the focus.
    setKeyPreview(true);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(right);

    left->addWidget(Label3 = ctl::label(this, QStringLiteral("Label3"), QString()));
    left->addWidget(Label4 = ctl::label(this, QStringLiteral("Label4"), QString()));
    left->addWidget(Label5 = ctl::label(this, QStringLiteral("Label5"), QString()));
    // The event description and team name are data; as plain text they are shown literally, where
    // Qt could otherwise take something like "<b>" for markup.
    for (QLabel* l : {Label3, Label4, Label5})
        l->setTextFormat(Qt::PlainText);
    left->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Relay Members in Order:")));
    RelayGrid = new Grid(this, QStringLiteral("RelayGrid"));
    // The grid gets the address of the array, so edits in m_names need only a rebind to appear,
    // and the array must outlive the binding (see the destructor).
    RelayGrid->setArray(&m_names.LegArray);
    RelayGrid->setMinimumWidth(twipsToPixels(4450) + 20);
    left->addWidget(RelayGrid, 1);
    left->addWidget(
        ctl::label(this, QStringLiteral("Label2"), QStringLiteral("DOUBLE CLICK to REMOVE name")));
    left->addWidget(ctl::label(this, QStringLiteral("Label6"),
                               QStringLiteral("Click and Drag to move athletes around on relay.")));
    auto* clears = new QHBoxLayout;
    clears->addWidget(
        CmdClearP = ctl::button(this, QStringLiteral("CmdClearP"), QStringLiteral("Clear &Prelim Names")));
    clears->addWidget(
        CmdClearF = ctl::button(this, QStringLiteral("CmdClearF"), QStringLiteral("Clear &Finals Names")));
    left->addLayout(clears);
    auto* moves = new QHBoxLayout;
    moves->addWidget(cmdPrevious =
                         ctl::button(this, QStringLiteral("cmdPrevious"), QStringLiteral("Pre&vious Relay")));
    moves->addWidget(cmdNext = ctl::button(this, QStringLiteral("cmdNext"), QStringLiteral("&Next Relay")));
    moves->addWidget(cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("E&xit")));
    left->addLayout(moves);

    right->addWidget(ctl::label(this, QStringLiteral("Label7"),
                                QStringLiteral("Click and Drag or Double Click to add name")));
    right->addWidget(ctl::label(this, QStringLiteral("Label8"),
                                QStringLiteral("Click on Column Title to Sort by NAME/AGE/SEX")));
    right->addWidget(
        ctl::label(this, QStringLiteral("Label9"), QStringLiteral("(Click AGE again to reverse)")));
    AthletesGrid = new Grid(this, QStringLiteral("AthletesGrid"));
    AthletesGrid->setArray(&m_names.AthArray);
    AthletesGrid->setMinimumWidth(twipsToPixels(3850) + 20);
    right->addWidget(AthletesGrid, 1);
    right->addWidget(ChkShowAll =
                         ctl::checkBox(this, QStringLiteral("ChkShowAll"), QStringLiteral("Show ALL")));
    right->addWidget(CmdAddNewName =
                         ctl::button(this, QStringLiteral("CmdAddNewName"),
                                     QStringLiteral("<----  &Add Athlete NOT already in the meet")));
    right->addWidget(ctl::label(this, QStringLiteral("Label10"),
                                QStringLiteral("OR...Type CODE number and press ENTER or TAB")));
    auto* code = new QHBoxLayout;
    code->addWidget(ctl::label(this, QStringLiteral("Label11"), QStringLiteral("Code:")));
    code->addWidget(Text1 = ctl::textBox(this, QStringLiteral("Text1")));
    right->addLayout(code);

    for (Grid* g : {RelayGrid, AthletesGrid}) {
        g->addStyle(QStringLiteral("back"), GridStyle{Qt::black, kGridBack, false});
        g->addStyle(QStringLiteral("blue"), GridStyle{Qt::black, kBlue, false});
    }
    RelayGrid->setRowStyleFunction([](int) { return QStringLiteral("back"); });
    // A row is blue when its mark column holds any text. The function receives the grid's row, so
    // grid row 0 looks at array row 1.
    AthletesGrid->setRowStyleFunction([this](int r) {
        return m_names.AthArray.value(r + 1, AthMarkColumn).toString().isEmpty() ? QStringLiteral("back")
                                                                                 : QStringLiteral("blue");
    });

    connect(cmdok, &QPushButton::clicked, this, [this] { leaveWith(0); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { leaveWith(2); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { leaveWith(1); });
    connect(CmdClearF, &QPushButton::clicked, this, [this] {
        m_names.clearRound(LegSide::Finals);
        showLists();
    });
    connect(CmdClearP, &QPushButton::clicked, this, [this] {
        m_names.clearRound(LegSide::Prelims);
        showLists();
    });
    connect(CmdAddNewName, &QPushButton::clicked, this, &frmRnames::CmdAddNewName_Click);
    connect(AthletesGrid, &Grid::headClick, this, [this](int c) {
        m_names.headingClicked(c);
        showLists();
    });
    connect(AthletesGrid, &Grid::dblClick, this, [this] {
        m_names.athleteDoubleClicked(AthletesGrid->row() + 1, resultsScreenView());
        showLists();
    });
    // The drag has two halves: m_names records which athlete is leaving the list, then
    // DragController starts the drag. The record must come first, because the drop later passes
    // only the target cell to m_names.
    connect(AthletesGrid, &Grid::dragCell, this, [this](int row, int col) {
        {
            const QScopedValueRollback showing(m_showing, m_showing + 1);
            AthletesGrid->setCurrentCell(row, col);
        }
        m_names.dragFromList(row + 1);
        DragController::instance().begin(AthletesGrid, row);
    });
    RelayGrid->setMarquee(Grid::Marquee::HighlightCell, kLegCellStyle);
    // A click shows the current cell by a border; a drag of a leg highlights it again.
    connect(RelayGrid, &Grid::click, this, [this] { RelayGrid->setMarquee(Grid::Marquee::SolidCellBorder); });
    connect(RelayGrid, &Grid::dragCell, this, [this](int row, int col) {
        // m_names can refuse the cell; then no drag starts, and the current cell and its marquee
        // stay as they are. The column goes over without an offset, unlike the row.
        if (!m_names.dragFromLegs(row + 1, col))
            return;
        RelayGrid->setCurrentCell(row, col);
        RelayGrid->setMarquee(Grid::Marquee::HighlightCell, kLegCellStyle);
        DragController::instance().begin(RelayGrid, row);
    });
    // The source widget and the dragged value are ignored, since the dragCell handlers have
    // already told m_names where the drag began.
    connect(RelayGrid, &Grid::dragDrop, this, [this](QWidget*, const QVariant&, int row) { legsDrop(row); });
    connect(RelayGrid, &Grid::dblClick, this, [this] {
        m_names.legDoubleClicked(RelayGrid->row() + 1, RelayGrid->col());
        showLists();
    });
    ChkShowAll->installEventFilter(this);
    Text1->installEventFilter(this);
    // The code is handled when the focus leaves the box, so Tab, Enter and a click on another
    // control can all end it by the same path.
    onLeaving(Text1, [this] { codeLeft(); });
}

// C++ destroys the members of this class before the QWidget base deletes its child widgets, so the
// grids are detached here while m_names still exists.
frmRnames::~frmRnames()
{
    // The grids show arrays of m_names, which goes before the grids do.
    RelayGrid->setSource(nullptr);
    AthletesGrid->setSource(nullptr);
}

void frmRnames::load()
{
    rightAlignForm();
}

// The filter only watches: both cases schedule work and still pass the event to the base class, so
// the box toggles and the text box takes the focus as usual.
bool frmRnames::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ChkShowAll && event->type() == QEvent::MouseButtonRelease) {
        // After the box has taken the click; keys change it without a refresh.
        QTimer::singleShot(0, this, [this] {
            m_names.showAllChanged(ChkShowAll->isChecked());
            showLists();
        });
    } else if (watched == Text1 && event->type() == QEvent::FocusIn) {
        // Deferred because a mouse press that brings the focus would afterwards set the caret and
        // drop the selection. With Text1 as context, the call is cancelled if the box is destroyed
        // first.
        QTimer::singleShot(0, Text1, [this] { Text1->selectAll(); });
    }
    return BaseWindow::eventFilter(watched, event);
}

// There is no call to codeLeft here: moving the focus out of Text1 already triggers it through
// onLeaving, and a direct call would handle the same code twice.
void frmRnames::keyPress(int& keyAscii)
{
    // Enter moves on as Tab does (in the code box it ends the code).
    if (keyAscii == 13) {
        keyAscii = 0;
        focusNextChild();
    }
}

// Cancelling keeps the window loaded, so relays can still read NavChoice and store the legs once
// runModal returns; relays then unloads it. Other unload modes are not cancelled here.
void frmRnames::queryUnload(bool& cancel, int unloadMode)
{
    // The close box is Exit: the window hides and relays stores the legs shown.
    if (unloadMode == vb::FormControlMenu) {
        cancel = true;
        leaveWith(0);
    }
}

// Records the way out and ends the modal run by hiding, not unloading. The choice is set before
// hide so that it is in place when relays goes on to read it.
void frmRnames::leaveWith(qint16 choice)
{
    m_names.NavChoice = choice;
    hide();
}

void frmRnames::SetAthletesGrid()
{
    m_names.SetAthletesGrid();
    showLists();
}

// Also puts back the highlighted cell, because an earlier click may have switched the marquee to a
// plain border.
void frmRnames::SetRelayGrid()
{
    m_names.SetRelayGrid();
    RelayGrid->setMarquee(Grid::Marquee::HighlightCell, kLegCellStyle);
    showLists();
}

void frmRnames::saverelaynames()
{
    m_names.saverelaynames();
}

// Brings both grids into line with m_names after a change. The column order of the legs grid
// carries meaning: prelim names are column 1 and final names column 3, and handlers pass the
// grid's column to m_names without an offset. Inserting or moving a column here would change which
// side a double click or a drop refers to.
void frmRnames::showLists()
{
    const QScopedValueRollback showing(m_showing, m_showing + 1);
    const Qt::Alignment centre = Qt::AlignCenter;
    showRelayAthletesList(AthletesGrid);
    RelayGrid->setColumns({GridColumn(QStringLiteral("POS"), 400, centre).withReadOnly(),
                           GridColumn(QStringLiteral("Prelim Names"), 1700).withReadOnly(),
                           GridColumn(QStringLiteral(" "), 200).withReadOnly(),
                           GridColumn(QStringLiteral("Final Names"), 1700).withReadOnly(),
                           GridColumn(QStringLiteral(" "), 200).withReadOnly(),
                           GridColumn(QStringLiteral(" "), 1000).withReadOnly().withHidden(),
                           GridColumn(QStringLiteral(" "), 1000).withReadOnly().withHidden()});
    RelayGrid->rebind();
    RelayGrid->viewport()->update();
}

// relayDropCell settles the target, including drops below the rows, before m_names applies it. A
// drop on grid row 2 reaches m_names as row 3.
void frmRnames::legsDrop(int row)
{
    const RelayDropCell cell = relayDropCell(RelayGrid, row);
    m_names.drop(cell.row + 1, cell.column);
    showLists();
}

// When codeEntered returns true, the box is emptied and gets the focus back, ready for another
// code; when false, the text stays and the focus goes where the user sent it. The lists are
// redrawn either way.
void frmRnames::codeLeft()
{
    if (m_names.codeEntered(Text1->text())) {
        Text1->clear();
        refocus(Text1);
    }
    showLists();
}

// Stores the legs, then opens the new athlete dialog again for as long as it answers "Y". The
// locals start afresh on each pass, so nothing from one athlete carries over to the next; only
// again is declared outside, because the loop condition cannot see variables of the loop body.
void frmRnames::CmdAddNewName_Click()
{
    m_names.saverelaynames();
    QString again;
    do {
        QVariant event = m_names.RelayEvent;
        qint32 athlete = 0;
        qint32 entry = 0;
        qint16 heat = 0;
        qint16 lane = 0;
        QString round = m_names.LegRound;
        QString name, age, team, time, grade;
        qint16 mode = 1;
        qint32 teamId = m_names.RelayTeamId;
        newswim(event, athlete, entry, again, heat, lane, round, name, age, m_names.RelaySex, team, time,
                mode, teamId, grade);
        // athlete starts at 0, so a pass that brings back no athlete id skips the rebuild.
        // Otherwise both lists are rebuilt at once, and the newcomer can be picked before the loop
        // ends.
        if (athlete > 0) {
            m_names.SetAthletesGrid();
            m_names.SetRelayGrid();
            showLists();
        }
    } while (again == QLatin1String("Y"));
}

// The entry id is EIDD when it is above 0, else ID: with EIDD 812 and ID 640 the legs of entry 812
// are used, with EIDD 0 those of 640. HHH and LLL serve only the heading and are not passed to
// m_names. PrevNext and FL are written only after the dialog has closed.
void frmRnames::relays(qint32& Teamnum, qint16& evvv, QString& Letter, QString& SEX, QString& descrip,
                       QVariant& Team, qint32& ID, QString& ROUND, qint16& PrevNext, QString& Mastersage,
                       QString& masterssex, qint16& HHH, qint16& LLL, qint32& EIDD, qint16& FL)
{
    (void)ROUND;
    // The entry looked up is the key of the legs shown and stored.
    m_names.start(Teamnum, evvv, Letter, SEX, EIDD > 0 ? EIDD : ID, Mastersage, masterssex);
    ctl::showStored(Label3, descrip);
    ctl::showStored(Label4, Team.toString() + QLatin1Char(' ') + Letter);
    Label5->setText(QStringLiteral("HEAT: %1  LANE: %2").arg(HHH).arg(LLL));
    // start must have run before these two, as they build their lists for the relay it sets. The
    // labels are filled before adjustSize so that the width allows for their text.
    m_names.SetAthletesGrid();
    m_names.SetRelayGrid();
    showLists();
    adjustSize();
    rightAlignForm();
    // Without a results screen the position from rightAlignForm stands. With one, the dialog sits
    // 200 twips in from the right end of the view: a view of 1000 pixels, a dialog of 700 and a
    // gap of 13 give x = 287. A view too narrow for that gives 0, never a negative x.
    if (const ResultsScreenView* view = resultsScreenView())
        move(qMax(0, twipsToPixels(view->Width()) - width() - twipsToPixels(200)), pos().y());

    // Blocks until the window is hidden or closed; the lines below run once for every way out.
    runModal(this);

    PrevNext = m_names.NavChoice;
    // The one store that serves Exit, Previous, Next and the close box alike, which is why none of
    // their handlers saves.
    m_names.saverelaynames();
    FL = m_names.LegsChanged;
    // The window may already have been unloaded while it was modal, so it is unloaded only if it
    // is still loaded.
    if (isLoaded())
        unloadWindow();
}

void relays(qint32& Teamnum, qint16& evvv, QString& Letter, QString& SEX, QString& descrip, QVariant& Team,
            qint32& ID, QString& ROUND, qint16& PrevNext, QString& Mastersage, QString& masterssex,
            qint16& HHH, qint16& LLL, qint32& EIDD, qint16& FL)
{
    form<frmRnames>()->relays(Teamnum, evvv, Letter, SEX, descrip, Team, ID, ROUND, PrevNext, Mastersage,
                              masterssex, HHH, LLL, EIDD, FL);
}
