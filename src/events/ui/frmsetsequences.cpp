/*
 * Lets the user build sequences, which are ordered lists of event rounds, in three linked grids:
 * the rounds on offer, the sequences, and the rounds of the selected sequence. Selecting a row in
 * the sequence list sets m_selected, and SetGridSequence then rereads that sequence's rounds.
 * Edits go straight to storage through savedOrReported, after which the affected grid is filled
 * again from storage, so the arrays are only a view. An m_selected of 0 means that no sequence is
 * chosen. Leaving by Exit marks the events as changed before the window unloads.
 */
#include "events/ui/frmsetsequences.h"

#include "events/sequences.h"
#include "events/ui/frmaddsequence.h"
#include "events/ui/sessionwindows.h"
#include "platform/savefailure.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/val.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

// Columns of m_events, in the order of its setColumns list. EvSub is hidden but needed to identify
// a round, and as the last value it is also the array's upper bound.
enum EventsCol { EvNum, EvRound, EvText, EvSub };
// Columns of m_sequence. The order must match the setColumns list in SetGridSequence, and SqSub
// must stay last because it is used as the upper bound.
enum SeqCol { SqEv, SqPF, SqEvent, SqFmt, SqBreak, SqOrder, SqSequ, SqSub };
// Blank rows added below the data in the sequence list and the round list. The handlers therefore
// have to test for an empty first cell before treating a row as data.
constexpr int kEmptyRows = 10;
// Tag for the delayed refresh that sequenceBeforeUpdate posts; the postEvent handler ignores other
// numbers.
constexpr int kRefreshMsg = 1;

void paintColumns(Grid* g, int rows, const QList<int>& cols, const QString& style)
{
    for (int r = 0; r < rows; ++r)
        for (int c : cols)
            g->setCellStyle(r, c, style);
}

// Takes a row as the grid counts it, from 0, and adds the array's lower bound, so callers can pass
// Grid::row() directly.
QString cell(const GridArray& a, int row, int col)
{
    return a.value(a.lowerBound(1) + row, col).toString();
}

} // namespace

const QString& FrmSetSequences::helpText()
{
    // Built on the first call and kept until the program ends, which makes it valid to return a
    // reference.
    static const QString text = QStringLiteral(
        "A SEQUENCE is a list of your events in a particular order and with certain properties.\r\r"
        "Sequences can be used to specify the printing order of events for your heat sheets and results "
        "and can be used for the result processing order and meet time line generation.\r\r"
        "You may modify the FMT (format of heat sheets) the BREAK (breaks taken in the meet "
        "after this event has been completed) and the ORDER (the order of the events in a sequence).\r\r"
        "HEAT SHEETS show athletes broken up into their heats and lanes whereas PSYCH SHEETS simply "
        "list the athletes in their seed positions for the event. Use 'H' or 'P' for FORMAT."
        "Distance events may be listed here with FMT of P until they have been seeded and then the "
        "FMT can be changed to H when ready to see the seeded heats.\r\r"
        "The BREAK taken after an event must be specified in MINUTES. This might be for some "
        "pre-planned hold in the meet like an award ceremony of a warm-up period.\r\r"
        "You may CREATE as many sequences as you might need for your meet.\r\r"
        "The sequence specifications will over-ride choices made elsewhere, like the HEAT SHEET screen.");
    return text;
}

FrmSetSequences::FrmSetSequences()
{
    setObjectName(QStringLiteral("FrmSetSequences"));
    setWindowTitle(QString::fromLatin1(kCaption));
    resize(1100, 700);

    auto* top = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout;
    top->addLayout(grids, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Event List:"), this));
    left->addWidget(new QLabel(QStringLiteral("(Double-Click an event to ADD to this Sequence)"), this));
    left->addWidget(TDBGridEvents = new Grid(this, QStringLiteral("TDBGridEvents")), 1);
    left->addWidget(CmdAllEvents = ctl::button(this, QStringLiteral("CmdAllEvents"),
                                               QStringLiteral("ALL Events or All Remaining ------------>")));
    grids->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Current Sequences:"), this));
    right->addWidget(new QLabel(QStringLiteral("(Select a Sequence here)"), this));
    right->addWidget(TDBGridList = new Grid(this, QStringLiteral("TDBGridList")), 1);
    right->addWidget(new QLabel(QStringLiteral("Events in Selected Sequence:"), this));
    right->addWidget(Label4 = ctl::label(this, QStringLiteral("Label4"), QString()));
    right->addWidget(
        new QLabel(QStringLiteral("(Double-Click an event to REMOVE from this Sequence)"), this));
    right->addWidget(new QLabel(
        QStringLiteral("(BREAK=Minutes after this event.  FMT: H=Heat sheet or P=Psych Sheet.)"), this));
    right->addWidget(TDBGridSequence = new Grid(this, QStringLiteral("TDBGridSequence")), 2);
    grids->addLayout(right, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdAdd =
                           ctl::button(this, QStringLiteral("CmdAdd"), QStringLiteral("&Create a Sequence")));
    buttons->addWidget(
        CmdEdit = ctl::button(this, QStringLiteral("CmdEdit"), QStringLiteral("&Edit this Sequence")));
    buttons->addWidget(new QLabel(QStringLiteral("Click EDIT to modify elected sequence"), this));
    buttons->addWidget(
        CmdDelete = ctl::button(this, QStringLiteral("CmdDelete"), QStringLiteral("&Delete a Sequence")));
    buttons->addWidget(
        CmdHelp = ctl::button(this, QStringLiteral("CmdHelp"), QStringLiteral("&Terminology Used Here")));
    buttons->addWidget(CmdExit = ctl::button(this, QStringLiteral("CmdExit"), QStringLiteral("E&xit")));
    top->addLayout(buttons);

    // Style names are registered once here, and the fill methods then paint cells by these names.
    // A name changed here has to change in the matching paintColumns calls too.
    TDBGridEvents->addStyle(QStringLiteral("list"), GridStyle{QColor(), QColor(128, 255, 128), false});
    TDBGridList->addStyle(QStringLiteral("fixed"), GridStyle{QColor(), QColor(224, 255, 255), false});
    TDBGridList->addStyle(QStringLiteral("open"), GridStyle{QColor(), QColor(255, 255, 255), false});
    TDBGridSequence->addStyle(QStringLiteral("fixed"), GridStyle{QColor(), QColor(255, 255, 192), false});
    TDBGridSequence->addStyle(QStringLiteral("open"), GridStyle{QColor(), QColor(0, 255, 255), false});

    connect(TDBGridEvents, &Grid::dblClick, this, &FrmSetSequences::eventsDblClick);
    connect(TDBGridSequence, &Grid::dblClick, this, &FrmSetSequences::sequenceDblClick);
    // Moving sideways within a row must not reload the rounds, hence the comparison with the
    // previous row.
    connect(TDBGridList, &Grid::rowColChange, this, [this](int lastRow, int) {
        if (TDBGridList->row() != lastRow)
            selectSessionRow(TDBGridList->row());
    });
    connect(TDBGridSequence, &Grid::beforeColUpdate, this, &FrmSetSequences::sequenceBeforeUpdate);
    // Second half of an edit: the rounds are read again after the cell update is over, and the
    // cursor returns to the edited cell. The row test covers a list that has become shorter in the
    // meantime.
    connect(TDBGridSequence, &Grid::postEvent, this, [this](int msg) {
        if (msg != kRefreshMsg)
            return;
        SetGridSequence();
        if (m_savedRow < TDBGridSequence->rowCount())
            TDBGridSequence->setCurrentCell(m_savedRow, m_savedCol);
    });
    connect(CmdAllEvents, &QPushButton::clicked, this, &FrmSetSequences::allEventsClick);
    connect(CmdAdd, &QPushButton::clicked, this, &FrmSetSequences::addClick);
    connect(CmdEdit, &QPushButton::clicked, this, &FrmSetSequences::editClick);
    connect(CmdDelete, &QPushButton::clicked, this, &FrmSetSequences::deleteClick);
    connect(CmdHelp, &QPushButton::clicked, this,
            [] { MsgBox(helpText(), vb::Information, QString::fromLatin1(kHelpTitle)); });
    connect(CmdExit, &QPushButton::clicked, this, &FrmSetSequences::exitClick);
}

void FrmSetSequences::load()
{
    setKeyPreview(true);
    SetTDBGridEvents();
    // Also selects the first sequence and loads its rounds, so all three grids are filled after
    // this call.
    SetTDBGRIDlist();
}

void FrmSetSequences::keyPress(int& keyAscii)
{
    // Lower-case letters become capitals as they are typed: 'h' (104) less 32 is 'H' (72). The FMT
    // column accepts only capital H or P, so a typed "h" works because of this.
    if (keyAscii >= 'a' && keyAscii <= 'z')
        keyAscii -= 'a' - 'A';
}

// Called on load only, not after a round is placed or removed. Placed rounds stay in the list,
// which is why the add handlers ask SessionHoldingRound first.
void FrmSetSequences::SetTDBGridEvents()
{
    const QVector<OfferedRound> rounds = OfferedRounds();
    m_events.clear();
    // With nothing on offer the upper bound is -1, giving an array without rows, and the loops
    // over it do not run.
    m_events.redim(0, static_cast<int>(rounds.size()) - 1, 0, EvSub);
    for (int r = 0; r < rounds.size(); ++r) {
        const OfferedRound& o = rounds.at(r);
        m_events.setValue(r, EvNum, o.evnum);
        m_events.setValue(r, EvRound, o.pf);
        m_events.setValue(r, EvText, o.text);
        m_events.setValue(r, EvSub, o.sub);
    }
    TDBGridEvents->setArray(&m_events);
    TDBGridEvents->setColumns({GridColumn(QStringLiteral("Ev#"), 600).withReadOnly(),
                               GridColumn(QStringLiteral("RND"), 500).withReadOnly(),
                               GridColumn(QStringLiteral("Event"), 3000).withReadOnly(),
                               GridColumn(QString()).withReadOnly().withHidden()});
    TDBGridEvents->clearStyles();
    paintColumns(TDBGridEvents, TDBGridEvents->rowCount(), {EvNum, EvRound, EvText}, QStringLiteral("list"));
    TDBGridEvents->rebind();
}

// Called on load and after adding, editing or deleting a sequence. It ends by selecting the first
// row, so the earlier selection is not kept.
void FrmSetSequences::SetTDBGRIDlist()
{
    const QVector<SessionRow> sessions = LiveSessions();
    m_list.clear();
    // Columns 0 to 10, one for each of the eleven texts below.
    m_list.redim(0, static_cast<int>(sessions.size()) + kEmptyRows - 1, 0, 10);
    const QString sec = QStringLiteral(" Sec");
    for (int r = 0; r < sessions.size(); ++r) {
        const SessionRow& s = sessions.at(r);
        // Same order as the captions further down. selectSessionRow reads the number from column 0
        // and the name from column 1, so those two must not move. Times are put together from
        // parts: start "9:00" with ampm "A" shows as "9:00 AM".
        const QStringList values{
            QString::number(s.sid),
            s.namee,
            QString::number(s.day),
            s.start + QLatin1Char(' ') + s.ampm + QLatin1Char('M'),
            QString::number(s.betweenEvents) + sec,
            QString::number(s.between) + sec,
            QString::number(s.extraBack) + sec,
            QString::number(s.maxInd),
            QString::number(s.maxRel),
            QString::number(s.maxComb),
            s.hasWarmupTime ? s.warmupTime + QLatin1Char(' ') + s.warmupAp + QLatin1Char('M') : QString()};
        for (int c = 0; c < values.size(); ++c)
            m_list.setValue(r, c, values.at(c));
    }
    TDBGridList->setArray(&m_list);
    std::vector<GridColumn> cols;
    const char* captions[] = {"SEQU#",    "NAME",       "DAY",        "START TIME",  "BTWN EVS",   "BTWN HTS",
                              "EX. BACK", "Max Ind Ev", "Max Rel Ev", "Max Comb Ev", "WarmUp Time"};
    // The first seven columns are read-only, the same split that the two paintColumns calls below
    // use for "fixed" and "open".
    for (int c = 0; c < 11; ++c)
        cols.push_back(GridColumn(QString::fromLatin1(captions[c]), c == 1 ? 1800 : 900).withReadOnly(c < 7));
    TDBGridList->setColumns(cols);
    TDBGridList->clearStyles();
    paintColumns(TDBGridList, TDBGridList->rowCount(), {0, 1, 2, 3, 4, 5, 6}, QStringLiteral("fixed"));
    paintColumns(TDBGridList, TDBGridList->rowCount(), {7, 8, 9, 10}, QStringLiteral("open"));
    TDBGridList->rebind();
    // Keeps the cursor move from triggering rowColChange, so the rounds are loaded once, by the
    // direct call below. That call is also needed when the cursor was already on row 0 and nothing
    // would have been signalled.
    const QSignalBlocker block(TDBGridList->selectionModel());
    TDBGridList->setCurrentCell(0, 0);
    selectSessionRow(0);
}

void FrmSetSequences::selectSessionRow(int row)
{
    // A blank row gives 0, the value that the add, edit and delete handlers test for. The label
    // and the round list are then empty of data as well.
    m_selected = static_cast<qint16>(Val(cell(m_list, row, 0)));
    Label4->setText(QStringLiteral("SEQUENCE: ") + cell(m_list, row, 1));
    SetGridSequence();
}

// Rereads the rounds of m_selected from storage. The handlers call it after a change whether or
// not the save worked, so the grid shows what is really stored.
void FrmSetSequences::SetGridSequence()
{
    const QVector<SessionRound> rounds = SessionRounds(m_selected);
    // Kept for the ORDER column, where it is the highest position that can be typed.
    m_roundCount = static_cast<int>(rounds.size());
    m_sequence.clear();
    // 12 rounds give an upper bound of 12 + 10 - 1 = 21, that is 22 rows, the last 10 of them
    // blank.
    m_sequence.redim(0, m_roundCount + kEmptyRows - 1, 0, SqSub);
    for (int r = 0; r < rounds.size(); ++r) {
        const SessionRound& s = rounds.at(r);
        m_sequence.setValue(r, SqEv, s.evnum);
        m_sequence.setValue(r, SqPF, s.pf);
        m_sequence.setValue(r, SqEvent, s.ev);
        m_sequence.setValue(r, SqFmt, s.fmt);
        m_sequence.setValue(r, SqBreak, s.brk);
        m_sequence.setValue(r, SqOrder, s.order);
        m_sequence.setValue(r, SqSequ, s.sequ);
        m_sequence.setValue(r, SqSub, s.sub);
    }
    // Queued events run here, so another handler of this window may be entered before the grid is
    // bound again. It finds m_sequence and m_roundCount already up to date, so keep this call
    // below the filling loop.
    QCoreApplication::processEvents();
    TDBGridSequence->setArray(&m_sequence);
    // Only FMT, BREAK and ORDER can be edited, and sequenceBeforeUpdate has one branch for each of
    // them. Making another column editable needs a branch there too.
    TDBGridSequence->setColumns(
        {GridColumn(QStringLiteral("EV#"), 600).withReadOnly(),
         GridColumn(QStringLiteral("P/F"), 500).withReadOnly(),
         GridColumn(QStringLiteral("EVENT"), 3000).withReadOnly(), GridColumn(QStringLiteral("FMT"), 600),
         GridColumn(QStringLiteral("BREAK"), 700), GridColumn(QStringLiteral("ORDER"), 700),
         GridColumn(QStringLiteral("#")).withReadOnly().withHidden(),
         GridColumn(QStringLiteral("Sub")).withReadOnly().withHidden()});
    TDBGridSequence->clearStyles();
    paintColumns(TDBGridSequence, TDBGridSequence->rowCount(), {SqEv, SqPF, SqEvent},
                 QStringLiteral("fixed"));
    paintColumns(TDBGridSequence, TDBGridSequence->rowCount(), {SqFmt, SqBreak, SqOrder},
                 QStringLiteral("open"));
    TDBGridSequence->rebind();
}

QString FrmSetSequences::changeText() const
{
    return QString::fromLatin1(kChangeNotSaved);
}

// Adds the double-clicked round to the selected sequence after three refusals in turn: the round
// is already in a sequence, the selected sequence holds the event's other round, or no sequence is
// selected.
void FrmSetSequences::eventsDblClick()
{
    const int row = TDBGridEvents->row();
    if (row < 0 || cell(m_events, row, EvNum).trimmed().isEmpty())
        return;
    OfferedRound round;
    round.evnum = static_cast<qint16>(Val(cell(m_events, row, EvNum)));
    round.pf = cell(m_events, row, EvRound);
    round.text = cell(m_events, row, EvText);
    round.sub = cell(m_events, row, EvSub);
    // holder is the number of the sequence that has this round, or 0 when none has it. It is not
    // limited to the selected sequence, because a round may stand in only one, and the message
    // names the holder.
    if (const qint16 holder = SessionHoldingRound(round.evnum, round.pf, round.sub)) {
        MsgBox(QString::fromLatin1(kAlreadyPlaced) + QString::number(holder) + QStringLiteral(".\r\r") +
                   QString::fromLatin1(kOneSequence),
               vb::Information, QString::fromLatin1(kNotPermitted));
        return;
    }
    if (SessionHoldsOtherRound(m_selected, round.evnum, round.pf, round.sub)) {
        MsgBox(QString::fromLatin1(kPrelimsAndFinals), vb::Information, QString::fromLatin1(kNotPermitted));
        return;
    }
    if (m_selected == 0) {
        MsgBox(QString::fromLatin1(kCreateFirst), vb::OKOnly, QString::fromLatin1(kReminder));
        return;
    }
    savedOrReported(changeText(), [&] { InsertRound(m_selected, round); });
    SetGridSequence();
}

// Adds the rounds on offer that no sequence holds yet to the selected sequence, in list order.
// Rounds already placed are passed over without a message.
void FrmSetSequences::allEventsClick()
{
    // A row of -1, when the grid has no current cell, is treated as the first row.
    const int row = std::max(TDBGridList->row(), 0);
    if (cell(m_list, row, 0).trimmed().isEmpty()) {
        MsgBox(QString::fromLatin1(kCreateForAll), vb::OKOnly);
        return;
    }
    // Ends at the upper bound or at the first row without a positive event number. An empty list
    // has the upper bound -1 and adds nothing.
    for (int r = 0; r <= m_events.upperBound(1) && Val(cell(m_events, r, EvNum)) > 0; ++r) {
        OfferedRound round;
        round.evnum = static_cast<qint16>(Val(cell(m_events, r, EvNum)));
        round.pf = cell(m_events, r, EvRound);
        round.text = cell(m_events, r, EvText);
        round.sub = cell(m_events, r, EvSub);
        // A failed save ends the loop, so one problem is not reported again for each remaining
        // round. The rounds added before it are still shown by the refresh below.
        if (SessionHoldingRound(round.evnum, round.pf, round.sub) == 0 &&
            !savedOrReported(changeText(), [&] { InsertRound(m_selected, round); }))
            break;
    }
    SetGridSequence();
}

void FrmSetSequences::sequenceDblClick()
{
    const int row = TDBGridSequence->row();
    if (row < 0 || cell(m_sequence, row, SqEv).trimmed().isEmpty())
        return;
    const auto evnum = static_cast<qint16>(Val(cell(m_sequence, row, SqEv)));
    const QString pf = cell(m_sequence, row, SqPF);
    // Asks storage again, because the grid is only a copy and the round may be gone by now; in
    // that case no question is asked.
    if (!SessionHasRound(m_selected, evnum, pf))
        return;
    const QString question =
        QStringLiteral("Delete this event# %1 round: %2 from this sequence?").arg(evnum).arg(pf);
    // No is the default button, so pressing Enter straight after the double-click removes nothing.
    if (MsgBox(question, vb::YesNo + vb::Question + vb::DefaultButton2, QString::fromLatin1(kSure)) !=
        vb::Yes)
        return;
    savedOrReported(changeText(), [&] { RemoveRound(m_selected, evnum, pf); });
    SetGridSequence();
}

// Checks and stores one edited cell before the grid accepts it. Setting cancel keeps the old
// value, and that happens for invalid input as well as for a failed save.
void FrmSetSequences::sequenceBeforeUpdate(int row, int col, const QVariant& oldValue, QVariant& newValue,
                                           bool& cancel)
{
    m_savedRow = row;
    m_savedCol = col;
    // Posted instead of called, since SetGridSequence would refill the array while the grid is
    // still in the middle of this update. It is posted before the checks, so refused edits are
    // followed by a reread too, and a moved round shows up at its new place.
    TDBGridSequence->postMsg(kRefreshMsg);
    const QString ev = cell(m_sequence, row, SqEv).trimmed();
    // An empty row holds no round: nothing typed there is stored.
    if (ev.isEmpty()) {
        cancel = true;
        return;
    }
    const auto evnum = static_cast<qint16>(Val(ev));
    // Event number and order together tell the storage calls which round is meant, so the order is
    // taken from the row as loaded, not from the typed value.
    const auto order = static_cast<qint16>(Val(cell(m_sequence, row, SqOrder)));
    const QString typed = newValue.toString().trimmed();
    if (col == SqFmt) {
        if (typed != QLatin1String("H") && typed != QLatin1String("P")) {
            cancel = true;
            return;
        }
        // Hands the trimmed text back to the grid, so " H" is shown as the same "H" that is
        // stored.
        newValue = typed;
        cancel = !savedOrReported(changeText(), [&] { SetRoundFormat(m_selected, evnum, order, typed); });
    } else if (col == SqBreak) {
        // Whole minutes from 0 to 999; anything else keeps the old value.
        bool ok = false;
        const int minutes = typed.toInt(&ok);
        // ok is what separates a typed 0, which is valid, from empty text or "5.5", for which
        // toInt also returns 0.
        if (!ok || minutes < 0 || minutes > MaxRoundBreak) {
            cancel = true;
            return;
        }
        cancel = !savedOrReported(
            changeText(), [&] { SetRoundBreak(m_selected, evnum, order, static_cast<qint16>(minutes)); });
    } else if (col == SqOrder) {
        const auto newOrder = static_cast<qint16>(Val(typed));
        const auto oldOrder = static_cast<qint16>(Val(oldValue.toString()));
        // With 12 rounds, 13 is refused: a round cannot be moved past the end of the list into the
        // blank rows.
        if (newOrder > m_roundCount) {
            cancel = true;
            return;
        }
        cancel = !savedOrReported(changeText(), [&] { MoveRound(m_selected, oldOrder, newOrder); });
    }
}

// Opens the sequence window with starting values for a new entry: number 0, database id -1, "A"
// for the half of the day and 6 for extraBack. The list is read again afterwards, whatever the
// user did there.
void FrmSetSequences::addClick()
{
    m_dbid = -1;
    qint16 sid = 0;
    QString name;
    qint16 day = 0;
    QString start;
    QString ampm = QStringLiteral("A");
    qint16 between = 0;
    qint16 betweenEvents = 0;
    qint16 extraBack = 6;
    qint16 maxInd = 0;
    qint16 maxRel = 0;
    qint16 maxComb = 0;
    QString warmup;
    QString warmupAp;
    form<FrmAddSequence>()->Loader(sid, name, day, start, ampm, between, betweenEvents, extraBack, m_dbid,
                                   maxInd, maxRel, maxComb, warmup, warmupAp);
    SetTDBGRIDlist();
}

void FrmSetSequences::editClick()
{
    SessionRow s;
    qint16 sid = 0;
    // If no sequence is selected or it can no longer be read, sid stays 0, the same number
    // addClick passes for a new sequence.
    if (m_selected != 0 && ReadLiveSession(m_selected, s)) {
        sid = m_selected;
        // A sequence without a warm-up time is passed on with five blanks instead of whatever the
        // row holds.
        if (!s.hasWarmupTime)
            s.warmupTime = QStringLiteral("     ");
    }
    m_dbid = s.dbid;
    form<FrmAddSequence>()->Loader(sid, s.namee, s.day, s.start, s.ampm, s.between, s.betweenEvents,
                                   s.extraBack, m_dbid, s.maxInd, s.maxRel, s.maxComb, s.warmupTime,
                                   s.warmupAp);
    SetTDBGRIDlist();
}

void FrmSetSequences::deleteClick()
{
    // A blank row is selected, so there is nothing to delete and no question is asked.
    if (m_selected == 0)
        return;
    if (MsgBox(QString::fromLatin1(kDeleteQuestion).arg(m_selected),
               vb::YesNo + vb::Question + vb::DefaultButton2, QString::fromLatin1(kDeleteTitle)) != vb::Yes)
        return;
    savedOrReported(changeText(), [&] { DeleteSession(m_selected); });
    // Rereads the list even when the deletion failed, and moves the selection to the first
    // sequence, so m_selected does not keep a deleted number.
    SetTDBGRIDlist();
}

void FrmSetSequences::exitClick()
{
    // The window stays open when the events could not be marked for the next sync.
    if (savedOrReported(changeText(), [] { MarkAllEventsChanged(); }))
        unloadWindow();
}

// Shows the window modally and makes sure it is unloaded afterwards, whichever way it was closed.
void OpenSetSequences()
{
    FrmSetSequences* w = form<FrmSetSequences>();
    runModal(w);
    // exitClick may already have unloaded the window, so w must not be used until the registry
    // confirms it. Only the pointer values are compared; a window closed in another way is still
    // registered and gets unloaded here.
    if (WindowRegistry::find(QStringLiteral("FrmSetSequences")) == w)
        w->unloadWindow();
}
