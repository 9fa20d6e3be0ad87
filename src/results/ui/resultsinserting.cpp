// The results screen's inserting side: lane moves by dragging on the grid, the insert panel and its
// drops, the athlete new to the meet, the right-click athlete changes and the row commands (remove,
// new heat, clear times, relay names). The work is results/lanemoves.h, insertlist.h,
// editcommands.h and changedata.h; here are the controls and their wiring.

#include "entries/ui/frmnewcomp.h"
#include "entries/ui/frmrnames.h"
#include "platform/prompts.h"
#include "platform/ui/dragcontroller.h"
#include "platform/ui/grid.h"
#include "platform/val.h"
#include "results/editcommands.h"
#include "results/lanemoves.h"
#include "results/resultsround.h"
#include "results/ui/enteringresults.h"
#include "results/ui/frmchangedata.h"
#include "results/ui/frminserter.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
using namespace ResultsCols;

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

qint16 number(const QString& text)
{
    return qint16(RoundHalfEven(Val(text)));
}

// A pointer moving over the grid with no button held (after a drag that ended elsewhere).
class PointerWatch final : public QObject
{
public:
    PointerWatch(QObject* parent, std::function<void()> onFree) : QObject(parent), m_onFree(std::move(onFree))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton)
            m_onFree();
        return false;
    }

private:
    std::function<void()> m_onFree;
};
// Runs `then` on each event of one type (the event goes on as usual).
class EventWatch final : public QObject
{
public:
    EventWatch(QObject* parent, QEvent::Type type, std::function<void()> then)
        : QObject(parent), m_type(type), m_then(std::move(then))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == m_type)
            m_then();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_then;
};
} // namespace

void ENTERINGRESULTS::wireInserting()
{
    Inserter = new FrmInserterPanel(m_state, FrmInserter);
    FrmInserter->layout()->addWidget(Inserter);
    // The panel stands over the right side of the screen, in front of the other controls, and covers
    // them: the buttons beneath must not show through its rows.
    FrmInserter->setParent(this);
    FrmInserter->setAutoFillBackground(true);
    FrmInserter->hide();

    // "Clear Times This Event" stands below "Add New Heat".
    QWidget* side = cmdnewheat->parentWidget();
    cmdcleartimes = new QPushButton(QStringLiteral("Clear Times This Event"), side);
    cmdcleartimes->setObjectName(QStringLiteral("cmdcleartimes"));
    if (auto* l = qobject_cast<QVBoxLayout*>(side->layout()))
        l->insertWidget(l->indexOf(cmdnewheat) + 1, cmdcleartimes);

    connect(cmdInsert, &QPushButton::clicked, this, &ENTERINGRESULTS::cmdInsert_Click);
    connect(CmdBrandNew, &QPushButton::clicked, this, &ENTERINGRESULTS::CmdBrandNew_Click);
    connect(cmdREMOVE, &QPushButton::clicked, this, &ENTERINGRESULTS::cmdREMOVE_Click);
    connect(cmdnewheat, &QPushButton::clicked, this, &ENTERINGRESULTS::cmdnewheat_Click);
    connect(cmdcleartimes, &QPushButton::clicked, this, &ENTERINGRESULTS::cmdcleartimes_Click);
    connect(cmdrelaynames, &QPushButton::clicked, this, &ENTERINGRESULTS::cmdrelaynames_Click);
    connect(Inserter, &FrmInserterPanel::closeRequested, this, &ENTERINGRESULTS::CmdCloseInsert_Click);
    connect(ComboTeams, &QComboBox::activated, this, [this](int index) {
        if (!m_showing && index >= 0)
            Inserter->ComboTeams_Click(ComboTeams->itemText(index));
    });
    connect(TDBGrid1, &Grid::dragCell, this, &ENTERINGRESULTS::gridDragCell);
    connect(TDBGrid1, &Grid::dragOver, this, &ENTERINGRESULTS::gridDragOver);
    connect(TDBGrid1, &Grid::dragDrop, this, &ENTERINGRESULTS::gridDragDrop);
    connect(TDBGrid1, &Grid::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                gridMouseDownInserting(button, pos);
            });
    // The screen's own resizing scales every control; the panel keeps its place at the right.
    installEventFilter(new EventWatch(this, QEvent::Resize,
                                      [this] { QTimer::singleShot(0, this, [this] { placeInserter(); }); }));
    // A pointer report with no button held reaches the grid after a drag that ended elsewhere.
    TDBGrid1->viewport()->setMouseTracking(true);
    TDBGrid1->viewport()->installEventFilter(new PointerWatch(this, [this] {
        if (m_dragKind == dragkind::None)
            return;
        ResetDragDrop();
        m_dragKind = dragkind::None;
        const int col = TDBGrid1->col();
        QWidget* focus = QApplication::focusWidget();
        const bool editing = focus && focus != TDBGrid1 && TDBGrid1->isAncestorOf(focus);
        if (!editing && col != DqCol && col != JdPlaceCol && TDBGrid1->rowCount() > 0)
            TDBGrid1->setCurrentCell(std::max(0, TDBGrid1->row()), TimeCol);
    }));
}

void ENTERINGRESULTS::ResetDragDrop()
{
    SetMarquee();
    Inserter->TDBGrid2->setMarquee(Grid::Marquee::Platform);
}

// ---- the insert panel

void ENTERINGRESULTS::cmdInsert_Click()
{
    if (m_state.ScreenBusy)
        return;
    EraseWatches();
    if (!Inserter->cmdInsert_Click())
        return;
    FrmInserter->show();
    placeInserter();
}

void ENTERINGRESULTS::placeInserter()
{
    if (FrmInserter->isHidden())
        return;
    // Sizes in twips: the list 4600 wide (3600 for teams), the panel 800 wider, 1000 shorter than the
    // screen, 300 from its right edge and 100 from its top.
    const int listTwips = Inserter->list().relay ? 3600 : 4600;
    Inserter->TDBGrid2->setFixedWidth(twipsToPixels(listTwips));
    const int panelWidth = twipsToPixels(listTwips + 800);
    const int panelHeight = std::max(height() - twipsToPixels(1000), twipsToPixels(2000));
    FrmInserter->setGeometry(width() - panelWidth - twipsToPixels(300), twipsToPixels(100), panelWidth,
                             panelHeight);
    FrmInserter->raise();
}

void ENTERINGRESULTS::CmdCloseInsert_Click()
{
    FrmInserter->hide();
    m_logic.PositionOnGrid();
}

// ---- dragging on the results grid

void ENTERINGRESULTS::gridDragCell(int row, int col)
{
    if (m_state.FinishOrder || col < PlaceCol + 1)
        return;
    EraseWatches();
    TDBGrid1->setCurrentCell(row, col);
    const int kind = gridDragStart(m_state, row, col);
    if (kind != dragkind::None) {
        m_dragKind = kind;
        m_dragRow = row;
        m_scrollLatch = 0;
        TDBGrid1->setMarquee(Grid::Marquee::HighlightRow);
        QVariantMap payload;
        payload.insert(QStringLiteral("kind"), kind);
        payload.insert(QStringLiteral("row"), row);
        DragController::instance().begin(TDBGrid1, payload);
    }
    TDBGrid1->viewport()->update();
    TDBGrid1->setCurrentCell(row, col);
}

void ENTERINGRESULTS::gridDragOver(const QPoint& pos, int state)
{
    if (state == 0) {
        TDBGrid1->setMarquee(Grid::Marquee::HighlightRow);
        return;
    }
    if (state == 1) {
        TDBGrid1->setMarquee(Grid::Marquee::None);
        return;
    }
    if (state != 2)
        return;
    const int overRow = TDBGrid1->rowAt(pos.y());
    if (overRow >= 0)
        TDBGrid1->setCurrentCell(overRow, std::max(0, TDBGrid1->col()));
    const int displayRow = overRow >= 0 ? overRow - TDBGrid1->topRow() : -1;
    const int rowHeight = std::max(1, TDBGrid1->verticalHeader()->defaultSectionSize());
    const int visible = TDBGrid1->visibleRowCount();
    const int kind = DragController::instance().payload().toMap().value(QStringLiteral("kind")).toInt();
    const int scroll = dragOverScroll(kind, visible, displayRow, pos.y() > (visible - 2) * rowHeight,
                                      pos.y() < 0, m_scrollLatch);
    if (scroll != 0)
        TDBGrid1->scrollRows(scroll);
}

void ENTERINGRESULTS::gridDragDrop(QWidget* source, const QVariant& payload, int row)
{
    const int target = row >= 0 ? row : TDBGrid1->row();
    const int kind = payload.toMap().value(QStringLiteral("kind")).toInt();
    if (target < 0 || target >= TDBGrid1->rowCount()) {
        ResetDragDrop();
        return;
    }
    if (source == TDBGrid1 && kind == dragkind::Time) {
        const int from = payload.toMap().value(QStringLiteral("row")).toInt();
        if (exchangeTimes(m_state, from, target))
            showGridRows(from);
    } else if (source == TDBGrid1 && kind == dragkind::Swimmer) {
        const int from = payload.toMap().value(QStringLiteral("row")).toInt();
        if (exchangeSwimmers(m_state, from, target))
            showGridRows(target);
    } else if (source == Inserter->TDBGrid2 && kind == dragkind::FromList) {
        dropFromList(payload, target);
    }
    m_dragKind = dragkind::None;
    ResetDragDrop();
}

void ENTERINGRESULTS::showGridRows(int currentRow)
{
    TDBGrid1->rebind();
    if (currentRow >= 0 && currentRow < TDBGrid1->rowCount())
        TDBGrid1->setCurrentCell(currentRow, TimeCol);
}

void ENTERINGRESULTS::dropFromList(const QVariant& payload, int row)
{
    QString id;
    int listRow = -1;
    if (!insertDragPayload(payload, id, listRow))
        return;
    const ResultsRowCells target = resultsRowCells(m_state, row);
    const InsertPlaced placed = currentEvent().CurEventIR == QLatin1String("I")
                                    ? dropIndividual(m_state, target, id)
                                    : dropRelay(m_state, target, id);
    if (!placed.placed)
        return;
    m_logic.Link();
    showGridRows(row);
    if (!Inserter->afterDrop())
        cmdInsert_Click();
}

// ---- the athlete new to the meet

void ENTERINGRESULTS::CmdBrandNew_Click()
{
    if (m_state.ScreenBusy)
        return;
    EraseWatches();
    int row = TDBGrid1->row();
    if (row < 0 || row >= TDBGrid1->rowCount() || !TDBGrid1->text(row, NameCol).trimmed().isEmpty()) {
        MsgBox(S(lanemsg::EmptyLaneFirst));
        return;
    }
    QString again = QStringLiteral("N");
    do {
        QVariant event = m_state.EventNumber;
        qint32 athleteId = 0;
        qint32 entryId = 0;
        again = QStringLiteral("N");
        qint16 heat = number(TDBGrid1->text(row, HeatCol));
        qint16 lane = number(TDBGrid1->text(row, LaneCol));
        QString round = m_state.RoundFlag;
        NewAthleteInLane a;
        QString sex = currentEvent().CurEventSex;
        qint16 mode = 1;
        qint32 teamId = 0;
        QString grade;
        newswim(event, athleteId, entryId, again, heat, lane, round, a.name, a.age, sex, a.team, a.seed, mode,
                teamId, grade);
        if (athleteId > 0) {
            a.athleteId = athleteId;
            a.entryId = entryId;
            a.sex = sex;
            placeNewAthlete(m_state, row, a);
            showGridRows(row);
        }
        if (again == QLatin1String("Y")) {
            // No empty lane follows: the loop ends.
            const int next = nextEmptyRow(m_state, row);
            if (next < 0)
                break;
            row = next;
            TDBGrid1->setCurrentCell(row, TimeCol);
        }
    } while (again != QLatin1String("N"));
    m_logic.PositionOnGrid();
}

// ---- athlete changes on a right click

void ENTERINGRESULTS::gridMouseDownInserting(Qt::MouseButton button, const QPoint& pos)
{
    if (button != Qt::RightButton || m_state.ScreenBusy)
        return;
    const int row = TDBGrid1->rowAt(pos.y());
    const qint32 athleteId =
        row >= 0 && row < TDBGrid1->rowCount() ? RoundHalfEven(Val(TDBGrid1->text(row, AthIdCol))) : 0;
    if (athleteId <= 0) {
        // The relay refusal comes first; an empty row opens nothing.
        changeDataOnRightClick(0, m_state.EventNumber, QString(), m_state.RoundOption == 2);
        return;
    }
    TDBGrid1->setCurrentCell(row, std::max(0, TDBGrid1->col()));
    SETROUND(m_state);
    const qint16 heat = number(TDBGrid1->text(row, HeatCol));
    const qint16 lane = number(TDBGrid1->text(row, LaneCol));
    if (!changeDataOnRightClick(athleteId, m_state.EventNumber, TDBGrid1->text(row, SeedCol),
                                m_state.RoundOption == 2))
        return;
    reloadOnto(currentEvent().CurDiving != 0 ? qint16(0) : heat, lane);
}

void ENTERINGRESULTS::reloadOnto(qint16 heat, qint16 lane)
{
    m_logic.comboevents_Click();
    landOn(heat, lane);
}

void ENTERINGRESULTS::landOn(qint16 heat, qint16 lane)
{
    if (heat == 0)
        return;
    int found = -1;
    for (int r = 0; r < TDBGrid1->rowCount(); ++r) {
        if (number(TDBGrid1->text(r, HeatCol)) == heat - 1 && heat > 1 && found < 0) {
            TDBGrid1->scrollTo(TDBGrid1->model()->index(r, 0), QAbstractItemView::PositionAtTop);
            found = -2;
        }
        if (number(TDBGrid1->text(r, HeatCol)) == heat && number(TDBGrid1->text(r, LaneCol)) == lane) {
            found = r;
            break;
        }
    }
    if (found >= 0)
        TDBGrid1->setCurrentCell(found, TimeCol);
}

// ---- the row commands

void ENTERINGRESULTS::cmdREMOVE_Click()
{
    if (m_state.ScreenBusy)
        return;
    EraseWatches();
    const GridLanding landing =
        RemoveAthlete(m_state, resultsRowCells(m_state, TDBGrid1->row()), resultsScreenHooks());
    // The grid shows the working rows as the removal left them, also when the reload kept them.
    m_logic.Link();
    SetMarquee();
    landOn(landing.heat, landing.lane);
    m_logic.PositionOnGrid();
}

void ENTERINGRESULTS::cmdnewheat_Click()
{
    if (m_state.ScreenBusy)
        return;
    EraseWatches();
    const GridLanding landing = AddNewHeat(m_state, resultsScreenHooks());
    landOn(landing.heat, landing.lane);
    SetTimerHeat();
}

void ENTERINGRESULTS::cmdcleartimes_Click()
{
    if (m_state.ScreenBusy)
        return;
    EraseWatches();
    if (ClearEventTimes(m_state)) {
        const int row = TDBGrid1->row();
        m_logic.Link();
        showGridRows(std::max(0, row));
    }
    m_logic.PositionOnGrid();
    SetTimerHeat();
}

void ENTERINGRESULTS::cmdrelaynames_Click()
{
    if (m_state.ScreenBusy)
        return;
    EraseWatches();
    SETROUND(m_state);
    QVector<ResultsRowCells> rows;
    for (int r = 0; r < TDBGrid1->rowCount(); ++r)
        rows << resultsRowCells(m_state, r);
    const int at = EditRelayNames(m_state, rows, TDBGrid1->row(), [this](const RelayNamesCall& c) {
        qint32 team = c.teamId;
        qint16 event = m_state.EventNumber;
        QString letter = c.letter;
        QString sex = c.sex;
        QString title = m_state.EventTitle;
        QVariant teamName = c.teamName;
        qint32 entryId = c.entryId;
        QString round = c.round;
        qint16 choice = 1;
        QString age = c.mastersAge;
        QString mastersSex = c.mastersSex;
        qint16 heat = c.heat;
        qint16 lane = c.lane;
        qint32 found = c.foundEntryId;
        qint16 changed = 0;
        relays(team, event, letter, sex, title, teamName, entryId, round, choice, age, mastersSex, heat, lane,
               found, changed);
        return choice;
    });
    if (at >= 0 && at < TDBGrid1->rowCount())
        TDBGrid1->setCurrentCell(at, std::max(0, TDBGrid1->col()));
    m_logic.PositionOnGrid();
}
