// The results screen's cell editing: typed times and codes checked as they commit, the DQ code list,
// the grid's keys, the watch labels and the splits editor. The rules are the core's (typedentry,
// gridediting, splits); here they meet the grid's notifications.

#include "platform/prompts.h"
#include "platform/textrules.h"
#include "platform/ui/grid.h"
#include "platform/val.h"
#include "results/gridediting.h"
#include "results/resultsload.h"
#include "results/resultsround.h"
#include "results/splits.h"
#include "results/typedentry.h"
#include "results/ui/enteringresults.h"
#include "results/ui/frmsplitt.h"
#include "store/meetstate.h"
#include "store/timetext.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

namespace
{

using namespace ResultsCols;

constexpr int kDqListMarginTwips = 2000;
const QString kSixBlanks = QStringLiteral("      ");

bool diving()
{
    return currentEvent().CurDiving != 0;
}

// A row of the results grid as the commit check sees it. The column being committed reads and
// writes the value on its way into the cell; every other cell is the working row, written at once.
class GridRow final : public TypedEntryRow
{
public:
    GridRow(Grid* grid, int row, int committedCol = -1, QVariant* pending = nullptr)
        : m_grid(grid), m_row(row), m_col(committedCol), m_pending(pending)
    {
    }
    QString cell(int col) const override
    {
        if (m_pending && col == m_col)
            return m_pending->toString();
        return m_grid->text(m_row, col);
    }
    void setCell(int col, const QString& value) override
    {
        if (m_pending && col == m_col)
            *m_pending = value;
        else
            m_grid->setCellByCode(m_row, col, value);
    }

private:
    Grid* m_grid;
    int m_row;
    int m_col;
    QVariant* m_pending;
};

int lastRow(const Grid* g)
{
    return g->rowCount() - 1;
}

} // namespace

void ENTERINGRESULTS::wireEditing()
{
    connect(TDBGrid1, &Grid::beforeColEdit, this,
            [this](int, int col, int, bool&) { RememberTimeOnEdit(col); });
    connect(TDBGrid1, &Grid::beforeColUpdate, this,
            [this](int row, int col, const QVariant&, QVariant& value, bool& cancel) {
                const QScopedValueRollback step(m_gridStep, true);
                // A refused value is the grid's own refusal: the cell keeps what it held, and every
                // road that commits the cell (the window's access keys and closes, the commands) stops.
                cancel = !CheckTypedEntry(row, col, value);
            });
    connect(TDBGrid1, &Grid::afterColUpdate, this, [this](int row, int col) {
        const QScopedValueRollback step(m_gridStep, true);
        RecheckCommittedCell(row, col);
        // A check-box cell commits without an editor: its edit ends with the commit.
        if (!TDBGrid1->editing())
            ReturnToTimeColumn();
    });
    connect(TDBGrid1, &Grid::afterColEdit, this, [this](int, int) {
        const QScopedValueRollback step(m_gridStep, true);
        ReturnToTimeColumn();
    });
    connect(TDBGrid1, &Grid::postEvent, this, [this](int msgId) {
        const QScopedValueRollback step(m_gridStep, true);
        FinishKeyMove(msgId);
    });
    connect(TDBGrid1, &Grid::buttonClick, this, [this](int, int col) { ShowDqList(col); });
    connect(TDBGrid1, &Grid::dblClick, this, &ENTERINGRESULTS::ToggleDqWithPadTime);
    connect(TDBGrid1, &Grid::keyDown, this, &ENTERINGRESULTS::GridKeyDown);
    connect(TDBGrid1, &Grid::keyPress, this, &ENTERINGRESULTS::BlankDqKeystroke);
    connect(TDBGrid1, &Grid::rowColChange, this, &ENTERINGRESULTS::PadTimeOnCellMove);
    connect(Listdq, &QListWidget::itemClicked, this, [this] { ChooseDqCode(); });
    // Alt keys are the screen's access keys: one whose button is missing, hidden or disabled must not
    // reach the time being typed as a digit or a code letter.
    TDBGrid1->setAltKeysType(false);
    Listdq->resize(twipsToPixels(5000), twipsToPixels(3000));
    ChkAverageWatches->installEventFilter(this);
    // Averaging follows the mouse only: a key could not tick the box without switching it.
    ChkAverageWatches->setFocusPolicy(Qt::NoFocus);
    // The splits editor is this screen's own command.
    disconnect(cmdSplits, &QPushButton::clicked, this, nullptr);
    connect(cmdSplits, &QPushButton::clicked, this, &ENTERINGRESULTS::cmdSplits_Click);
}

bool ENTERINGRESULTS::editingEvent(QObject* watched, QEvent* event)
{
    if (watched == TDBGrid1 && event->type() == QEvent::FocusIn)
        PrepareGridOnFocus();
    // Averaging follows the box on a release of the mouse button over it, once the box has taken
    // the click.
    if (watched == ChkAverageWatches && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        QTimer::singleShot(0, this, [this] { ChkAverageWatches_MouseUp(); });
    return false;
}

WatchLabels ENTERINGRESULTS::watchLabelsShown() const
{
    WatchLabels l;
    for (int i = 1; i <= 5; ++i) {
        l.caption[size_t(i - 1)] = watch[i]->text();
        l.visible[size_t(i - 1)] = !watch[i]->isHidden();
    }
    return l;
}

void ENTERINGRESULTS::showWatchLabels(const WatchLabels& labels)
{
    for (int i = 1; i <= 5; ++i) {
        watch[i]->setText(labels.caption[size_t(i - 1)]);
        watch[i]->setVisible(labels.visible[size_t(i - 1)]);
    }
}

// The time cell with its seconds and its record mark, as a typed time or code leaves them.
void ENTERINGRESULTS::setTimeCell(int row, const QString& text)
{
    ResultsScreenState& s = m_state;
    TDBGrid1->setCellByCode(row, TimeCol, text);
    TDBGrid1->setCellByCode(row, DecTimeCol, TimeToSeconds(text, diving()));
    s.EditText = text;
    CheckRecord(s, TDBGrid1->text(row, AgeCol));
    if (ValInt(TDBGrid1->text(row, ExhibCol)) == -1)
        s.RecordMark = QStringLiteral(" ");
    TDBGrid1->setCellByCode(row, RecCol, s.RecordMark);
}

// ---- one cell edit: begins, checked, committed, ends

void ENTERINGRESULTS::RememberTimeOnEdit(int colIndex)
{
    ResultsScreenState& s = m_state;
    s.ResultsPrinted = false;
    const int row = TDBGrid1->row();
    if (row < 0)
        return;
    s.SavedTimeText = TDBGrid1->text(row, TimeCol);
    // Only these cells are edited where they are; any other edit of a row edits its time.
    if (colIndex != ExhibCol && colIndex != ScrFinalCol && colIndex != DqCol && colIndex != JdPlaceCol)
        TDBGrid1->setCurrentCell(row, TimeCol);
}

bool ENTERINGRESULTS::CheckTypedEntry(int row, int colIndex, QVariant& newValue)
{
    WatchLabels labels = watchLabelsShown();
    GridRow r(TDBGrid1, row, colIndex, &newValue);
    bool taken = ::CheckTypedEntry(m_state, colIndex, r, labels);
    showWatchLabels(labels);
    // Codes come from the list only: whatever the keys left in the DQ cell is refused, and the code
    // it held stays.
    if (taken && colIndex == DqCol) {
        MsgBox(QString::fromLatin1(editmsg::NotValidDq));
        taken = false;
    }
    if (m_state.StayOnRow)
        m_refusedRow = row;
    return taken;
}

void ENTERINGRESULTS::RecheckCommittedCell(int row, int colIndex)
{
    ResultsScreenState& s = m_state;
    if (s.RoundOption == 2 || (colIndex == ExhibCol && TrimBlanks(TDBGrid1->text(row, NameCol)).isEmpty()))
        TDBGrid1->setCellByCode(row, ExhibCol, 0);
    if (ValInt(TDBGrid1->text(row, ExhibCol)) == -1) {
        s.RecordMark = QStringLiteral(" ");
    } else {
        s.EditText = TDBGrid1->text(row, TimeCol);
        CheckRecord(s, TDBGrid1->text(row, AgeCol));
    }
    TDBGrid1->setCellByCode(row, RecCol, s.RecordMark);
    m_logic.PositionOnGrid();
}

bool ENTERINGRESULTS::commitTypedCell()
{
    return commitGrids();
}

void ENTERINGRESULTS::holdTypedCell()
{
    m_heldCell = TDBGrid1->takeEdit();
    if (!m_heldCell.held())
        return;
    m_heldEntry = TDBGrid1->text(m_heldCell.row, EntryIdCol).trimmed();
    m_heldHeat = TDBGrid1->text(m_heldCell.row, HeatCol).trimmed();
    m_heldLane = TDBGrid1->text(m_heldCell.row, LaneCol).trimmed();
}

void ENTERINGRESULTS::resumeTypedCell()
{
    const Grid::HeldEdit held = std::exchange(m_heldCell, Grid::HeldEdit{});
    if (!held.held())
        return;
    // The rows may have been read again in another order: the swimmer's row, by its entry, else by
    // its heat and lane.
    int row = held.row < TDBGrid1->rowCount() ? held.row : -1;
    for (int r = 0; r < TDBGrid1->rowCount(); ++r) {
        const bool entry = ValInt(m_heldEntry) > 0 && TDBGrid1->text(r, EntryIdCol).trimmed() == m_heldEntry;
        const bool lane = ValInt(m_heldEntry) <= 0 && TDBGrid1->text(r, HeatCol).trimmed() == m_heldHeat &&
                          TDBGrid1->text(r, LaneCol).trimmed() == m_heldLane;
        if (entry || lane) {
            row = r;
            break;
        }
    }
    TDBGrid1->resumeEdit(held, row);
}

void ENTERINGRESULTS::ReturnToTimeColumn()
{
    const int col = TDBGrid1->col();
    if (TDBGrid1->row() >= 0 && col != DqCol && col != ExhibCol && col != JdPlaceCol)
        TDBGrid1->setCurrentCell(TDBGrid1->row(), TimeCol);
    TDBGrid1->postMsg(1);
}

void ENTERINGRESULTS::FinishKeyMove(int /*msgId*/)
{
    ResultsScreenState& s = m_state;
    const int row = TDBGrid1->row();
    if (s.AthleteCount == 0 || row < 0) {
        MoveDownPending = MoveUpPending = EnterAsDown = false;
        return;
    }
    s.EditText = TDBGrid1->text(row, TimeCol);
    if (s.StayOnRow && !s.AverageWatches) {
        // Back to the row whose value was refused, wherever the key took the cursor.
        const int back =
            m_refusedRow >= 0 && m_refusedRow <= lastRow(TDBGrid1) ? m_refusedRow : std::max(0, row - 1);
        TDBGrid1->setCurrentCell(back, std::max(0, TDBGrid1->col()));
    } else if (TrimBlanks(TDBGrid1->text(row, NameCol)).isEmpty() && TrimBlanks(s.EditText).isEmpty() &&
               s.AverageWatches && s.WatchCount > 0 && !diving()) {
        // Watch times left on a row without a swimmer are dropped.
        TDBGrid1->setCellByCode(row, TimeCol, QString());
        s.WatchCount = 0;
        s.WatchSum = 0.0F;
        m_logic.PositionOnGrid();
    } else if (MoveDownPending && EnterAsDown) {
        // Rows whose name is empty text are passed over; the last row is as far as it goes.
        int r = row;
        while (r < lastRow(TDBGrid1) && TDBGrid1->value(r, NameCol).toString().isEmpty())
            ++r;
        if (r != row)
            TDBGrid1->setCurrentCell(r, std::max(0, TDBGrid1->col()));
        TDBGrid1->viewport()->update();
        m_logic.PositionOnGrid();
        MoveDownPending = false;
    } else if (MoveUpPending) {
        MoveUpPending = false;
        m_logic.PositionOnGrid();
    } else if (MoveDownPending) {
        MoveDownPending = false;
        m_logic.PositionOnGrid();
    }
    EnterAsDown = MoveDownPending = MoveUpPending = false;
    s.StayOnRow = false;
    m_refusedRow = -1;
}

// ---- the DQ code list

void ENTERINGRESULTS::ShowDqList(int /*colIndex*/)
{
    if (TDBGrid1->col() == DqCol && TDBGrid1->row() >= 0) {
        const int row = TDBGrid1->row();
        const QPoint origin = TDBGrid1->viewport()->mapTo(this, QPoint(0, 0));
        const int right = origin.x() + TDBGrid1->columnViewportPosition(DqCol) + TDBGrid1->columnWidth(DqCol);
        const int rowTop = origin.y() + TDBGrid1->rowViewportPosition(row);
        Listdq->move(right - Listdq->width(),
                     dqListTop(rowTop, Listdq->height(), height(), twipsToPixels(kDqListMarginTwips)));
        QStringList items;
        for (int i = 0; i < Listdq->count(); ++i)
            items << Listdq->item(i)->text();
        Listdq->setCurrentRow(items.isEmpty() ? -1 : dqListIndexFor(items, TDBGrid1->text(row, DqCol)));
    }
    Listdq->show();
    Listdq->raise();
}

void ENTERINGRESULTS::ChooseDqCode()
{
    const QListWidgetItem* item = Listdq->currentItem();
    const int row = TDBGrid1->row();
    if (!item || row < 0)
        return;
    const QString text = item->text();
    if (!text.contains(QLatin1String(editmsg::NoDisqualification))) {
        TDBGrid1->setCellByCode(row, DqCol, TrimBlanks(text).left(3));
        Listdq->hide();
        // The seconds of a disqualification of this kind of event, as a typed "D" gives them.
        setTimeCell(row, QStringLiteral("DQ"));
    } else {
        TDBGrid1->setCellByCode(row, DqCol, QStringLiteral(" "));
        Listdq->hide();
    }
    TDBGrid1->setCurrentCell(row, TimeCol);
    TDBGrid1->setFocus(); // the list had it: the next keys are for the grid
}

// ---- double-click, keys, cell moves, focus

void ENTERINGRESULTS::ToggleDqWithPadTime()
{
    const int row = TDBGrid1->row();
    if (TDBGrid1->col() != TimeCol || row < 0)
        return;
    const QString toggled = toggledPadTime(ValInt(TDBGrid1->text(row, EntryIdCol)), m_state.RoundFlag,
                                           TDBGrid1->text(row, TimeCol), diving());
    if (toggled.isEmpty())
        return;
    // The seconds and the mark follow, so the save orders the swim by what the cell shows.
    setTimeCell(row, toggled);
}

void ENTERINGRESULTS::GridKeyDown(int& keyCode, Qt::KeyboardModifiers shift)
{
    ResultsScreenState& s = m_state;
    if (s.AthleteCount == 0)
        return;
    const bool arrow = keyCode == Qt::Key_Up || keyCode == Qt::Key_Down;
    if (arrow &&
        (shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == Qt::ControlModifier) {
        keyCode = 0; // the screen's own key handler has stepped the heat boxes
        return;
    }
    const int row = TDBGrid1->row();
    if (row < 0)
        return;
    const bool enter = keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter;
    s.EditText = TDBGrid1->shownText(row, TimeCol);

    if (enter && !TrimBlanks(TDBGrid1->text(row, NameCol)).isEmpty() && TrimBlanks(s.EditText).isEmpty() &&
        s.AverageWatches && s.WatchCount > 0 && !diving()) {
        TDBGrid1->dropEdit();
        GridRow current(TDBGrid1, row);
        placeWatchAverage(s, current);
        int next = row;
        if (!TrimBlanks(TDBGrid1->text(row, TimeCol)).isEmpty() && next < lastRow(TDBGrid1))
            ++next;
        const int col = TDBGrid1->col() == DqCol ? DqCol : TimeCol;
        while (next < lastRow(TDBGrid1) && TrimBlanks(TDBGrid1->text(next, NameCol)).isEmpty())
            ++next;
        TDBGrid1->setCurrentCell(next, col);
        m_logic.PositionOnGrid();
        keyCode = 0;
        return;
    }

    if (keyCode == Qt::Key_Down || enter) {
        MoveDownPending = true;
        MoveUpPending = false;
    } else if (keyCode == Qt::Key_Up) {
        MoveUpPending = true;
        MoveDownPending = false;
    } else if (keyCode == Qt::Key_Delete && TDBGrid1->col() == TimeCol) {
        // The time goes with its seconds and mark, so nothing of it is left to save.
        TDBGrid1->dropEdit();
        setTimeCell(row, QString());
    } else {
        MoveDownPending = MoveUpPending = false;
    }
    EnterAsDown = false;
    // Below the last row there is no row to move to: Enter itself commits the typed value there.
    if (enter && enterMovesDown(s.EditText, s.WatchCount) && row < lastRow(TDBGrid1)) {
        keyCode = Qt::Key_Down;
        EnterAsDown = true;
    }
}

void ENTERINGRESULTS::BlankDqKeystroke(int& keyAscii)
{
    // Codes come from the list only; Tab still leaves the cell and Escape still cancels the edit.
    if (TDBGrid1->col() == DqCol && keyAscii != 9 && keyAscii != 27)
        keyAscii = 32;
}

void ENTERINGRESULTS::PadTimeOnCellMove(int lastRow, int /*lastCol*/)
{
    ResultsScreenState& s = m_state;
    const int row = TDBGrid1->row();
    // Only the director's moves in the grid count, not the grid rebuilt by a load.
    QWidget* focus = QApplication::focusWidget();
    if (row < 0 || s.ScreenBusy || s.ListStepping || !(focus == TDBGrid1 || TDBGrid1->isAncestorOf(focus)))
        return;
    // Watch times belong to one swimmer.
    if (lastRow >= 0 && lastRow != row) {
        WatchLabels labels = watchLabelsShown();
        resetWatchesForRow(s, labels);
        showWatchLabels(labels);
    }
    const int col = TDBGrid1->col();
    if (col == DqCol || col == JdPlaceCol)
        return;
    if (TrimBlanks(TDBGrid1->text(row, TimeCol)).isEmpty()) {
        // Blanks ready for a time change no result.
        const bool changed = s.GridChanged;
        TDBGrid1->setCellByCode(row, TimeCol, kSixBlanks);
        s.GridChanged = changed;
    }
    if (!s.ResultsPrinted)
        m_logic.PositionOnGrid();
}

void ENTERINGRESULTS::PrepareGridOnFocus()
{
    ResultsScreenState& s = m_state;
    SetMarquee();
    if (TDBGrid1->isColumnHidden(JdPlaceCol) && TDBGrid1->col() != DqCol && TDBGrid1->row() >= 0)
        TDBGrid1->setCurrentCell(TDBGrid1->row(), TimeCol);
    if (!s.FirstRowPending)
        return;
    gotoFirstNamedRow();
    s.FirstRowPending = false;
    const int row = TDBGrid1->row();
    if (row >= 0 && TrimBlanks(TDBGrid1->text(row, TimeCol)).isEmpty()) {
        const bool changed = s.GridChanged;
        TDBGrid1->setCellByCode(row, TimeCol, kSixBlanks);
        s.GridChanged = changed;
    }
}

// ---- watch averaging

void ENTERINGRESULTS::ChkAverageWatches_MouseUp()
{
    const bool checked = ChkAverageWatches->isChecked();
    WatchLabels labels = watchLabelsShown();
    ToggleWatchAveraging(m_state, checked, labels);
    showWatchLabels(labels);
    if (!checked)
        TDBGrid1->setFocus();
}

// ---- splits

void ENTERINGRESULTS::cmdSplits_Click()
{
    ResultsScreenState& s = m_state;
    if (s.ScreenBusy)
        return;
    s.ResultsPrinted = false;
    EraseWatches();
    const int current = TDBGrid1->row();
    if (current < 0 || TDBGrid1->rowCount() == 0) {
        m_logic.PositionOnGrid();
        return;
    }
    SETROUND(s);
    const auto rowAt = [this](int r) {
        SplitsGridRow g;
        g.name = TDBGrid1->text(r, NameCol);
        g.age = TDBGrid1->text(r, AgeCol);
        g.sex = TDBGrid1->text(r, SexCol);
        g.team = TDBGrid1->text(r, TeamCol);
        g.time = TDBGrid1->text(r, TimeCol);
        g.athlete = ValInt(TDBGrid1->text(r, AthIdCol));
        return g;
    };
    const auto edit = [](SplitsShowing& sh) -> qint16 {
        qint16 choice = 1;
        form<FRMSPLITT>()->Loader(sh.athlete, sh.round, sh.event, sh.title, sh.resultTime, sh.totalSplit,
                                  choice);
        return choice;
    };
    const CurrentEvent& ev = currentEvent();
    const int shown = stepThroughSplits(TDBGrid1->rowCount(), current, rowAt, s.EventNumber, s.RoundFlag,
                                        ev.CurEventTitle, ev.CurEventIR == QLatin1String("R"), edit);
    if (shown < 0)
        return; // "Select athlete first.": the cursor stays where it was
    TDBGrid1->setCurrentCell(shown, std::max(0, TDBGrid1->col()));
    m_logic.PositionOnGrid();
}
