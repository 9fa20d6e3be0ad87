/*
 * Shows the scratch pad of entries by event, and holds in scratchui the footer, grid and
 * letter-search helpers, which get their pad, rows and texts as arguments. A change of event, team
 * or order goes to choiceChanged, which saves the shown rows and only then lets SetGrid bind new
 * ones. PadEventNumber, m_shownEvent and m_shownTeam describe what the grid shows, and lag behind
 * the lists until SetGrid has run. The buttons leave through exitSteps and the window's close box
 * through queryUnload; both ask scratchPadExit first.
 */
#include "entries/ui/frmeditentries.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace
{
QString L(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

namespace scratchui
{
QLabel* note(QWidget* parent, const char* name, const char* text)
{
    QLabel* l = ctl::label(parent, QString::fromLatin1(name), QString::fromLatin1(text));
    l->setWordWrap(true);
    return l;
}

// Adds the five notes and three buttons below a pad's grid. The notes are numbered from firstNote,
// so 4 gives Label4 to Label8; the first three stand on the left, the last two on the right. No
// button is connected here: the caller does that with the returned pointers.
PadFooter addPadFooter(QWidget* owner, QVBoxLayout* top, int firstNote, const char* searchNote,
                       const QString& otherPadCaption)
{
    PadFooter f{};
    const char* const texts[5] = {scratchmsg::SeedNote, scratchmsg::BonusClickNote, scratchmsg::BonusNote, searchNote,
                                  scratchmsg::ScratchNote};
    auto* notes = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "Label" + QByteArray::number(firstNote + i);
        f.notes[i] = note(owner, name.constData(), texts[i]);
        (i < 3 ? left : right)->addWidget(f.notes[i]);
    }
    notes->addLayout(left, 1);
    notes->addLayout(right, 1);
    top->addLayout(notes);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        f.terminology = ctl::button(owner, QStringLiteral("Command1"), QStringLiteral("Terminology Used Here")));
    buttons->addStretch();
    buttons->addWidget(f.otherPad = ctl::button(owner, QStringLiteral("Command2"), otherPadCaption));
    buttons->addWidget(f.exit = ctl::button(owner, QStringLiteral("CmdExit"), QStringLiteral("E&xit")));
    top->addLayout(buttons);
    return f;
}

// The grid takes ownership of the new row source, and the returned pointer merely borrows it. Each
// new binding brings a new source, so the caller has to replace its stored pointer every time.
ScratchPadSource* bindGrid(Grid* grid, ScratchPad pad, const QString& orderText, qint16 padEvent, bool diving)
{
    auto rows = std::make_unique<ScratchPadSource>(pad, orderText, padEvent, diving);
    // Taken before the move, which leaves rows empty.
    ScratchPadSource* shown = rows.get();
    grid->setSource(std::move(rows));
    std::vector<GridColumn> columns;
    for (const ScratchColumnSpec& s : scratchColumns(pad)) {
        GridColumn c(QString::fromLatin1(s.caption), s.widthTwips, s.alignment);
        c.withReadOnly(!s.editable).withCheckBox(s.checkBox).withHidden(s.hidden);
        columns.push_back(c);
    }
    grid->setColumns(columns);
    // Fixed sections keep the user from resizing columns, so the widths set above continue to fit
    // the minimum width set below.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setMinimumWidth(twipsToPixels(scratchGridWidthTwips(pad)));
    return shown;
}

void wireGrid(Grid* grid)
{
    grid->setStyleSheet(QStringLiteral("QTableView { background: #FFFF80; }"));
    // A failure with an empty message shows no box.
    QObject::connect(grid, &Grid::updateFailed, grid, [](int, int, const QString& message) {
        if (!message.isEmpty())
            MsgBox(message, vb::Exclamation);
    });
    // Repaints the whole visible grid, so that other cells whose content depends on the edited one
    // are drawn anew too.
    QObject::connect(grid, &Grid::afterColUpdate, grid, [grid] { grid->viewport()->update(); });
}

// Handles a key typed on the grid. A letter in the name column, with search on and rows present,
// jumps to the row the search finds and scrolls it to the top. Otherwise a printable character on
// a read-only column is dropped by setting it to 0, while codes below 32, such as Enter (13), pass
// through.
void letterKey(Grid* grid, const ScratchPadSource* rows, bool search, int& keyAscii)
{
    const bool letter = (keyAscii >= 'A' && keyAscii <= 'Z') || (keyAscii >= 'a' && keyAscii <= 'z');
    if (!letter || !search || !rows || grid->col() != ScrName || grid->rowCount() == 0) {
        // A character typed on a cell that takes no input moves no row (no search by the view).
        if (keyAscii >= 32 && grid->col() >= 0 && grid->columnSpec(grid->col()).readOnly)
            keyAscii = 0;
        return;
    }
    // The search gets the current row as well as the letter, so its result can depend on where the
    // cursor stands. The key is then set to 0 so that it is not handled a second time as input.
    const int row = scratchLetterSearch(
        rows->rowCount(), [rows](int r) { return rows->name(r); }, grid->row(), QChar(keyAscii));
    keyAscii = 0;
    grid->setCurrentCell(row, ScrName);
    grid->scrollTo(grid->gridModel()->index(row, ScrName), QAbstractItemView::PositionAtTop);
}

// The position of the checked button is cast straight to ScratchOrder, so the buttons must stand
// in the order of the enum's values. The parameter accepts only an array of exactly four, and null
// entries are skipped.
ScratchOrder orderOf(QRadioButton* const (&options)[4])
{
    for (int i = 0; i < 4; ++i)
        if (options[i] && options[i]->isChecked())
            return ScratchOrder(i);
    return ScratchOrder::None;
}

} // namespace scratchui

FrmEditEntries::FrmEditEntries()
{
    setObjectName(QStringLiteral("FrmEditEntries"));
    setWindowTitle(L(scratchmsg::EventCaption));
    setKeyPreview(true);

    auto* top = new QVBoxLayout(this);
    auto* eventRow = new QHBoxLayout;
    ComboEvents = ctl::comboBox(this, QStringLiteral("ComboEvents"));
    ComboEvents->setMinimumContentsLength(50);
    eventRow->addWidget(
        Label1 = ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Event:"), ComboEvents));
    eventRow->addWidget(ComboEvents, 1);
    eventRow->addWidget(CmdNext =
                            ctl::button(this, QStringLiteral("CmdNext"), QStringLiteral("&Next Event")));
    eventRow->addWidget(
        CmdPrevious = ctl::button(this, QStringLiteral("CmdPrevious"), QStringLiteral("Pre&vious Event")));
    top->addLayout(eventRow);
    top->addWidget(Label2 = scratchui::note(this, "Label2", scratchmsg::EventNote));

    auto* teamRow = new QHBoxLayout;
    ComboTeam = ctl::comboBox(this, QStringLiteral("ComboTeam"));
    ComboTeam->setMinimumContentsLength(35);
    teamRow->addWidget(Label3 =
                           ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Team:"), ComboTeam));
    teamRow->addWidget(ComboTeam, 1);
    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Presentation Order"));
    auto* orders = new QHBoxLayout(Frame1);
    // The captions' positions matter: orderOf turns index 0 to 3 into the order, and index 0, By
    // Name, also switches the letter search on.
    const char* captions[] = {"By Nam&e", "By Tea&m", "By &Age", "By &Time"};
    for (int i = 0; i < 4; ++i) {
        orders->addWidget(OptSort[i] = ctl::option(Frame1, QStringLiteral("OptSort"), i, L(captions[i])));
        OptSort[i]->installEventFilter(this);
    }
    OptSort[0]->setChecked(true);
    teamRow->addWidget(Frame1);
    top->addLayout(teamRow);

    auto* labels = new QHBoxLayout;
    labels->addWidget(LabelEvent = ctl::label(this, QStringLiteral("LabelEvent"), QString()), 1);
    labels->addWidget(Label9 = ctl::label(this, QStringLiteral("Label9"), L(scratchmsg::EntriesDesign)));
    top->addLayout(labels);

    TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1"));
    top->addWidget(TDBGrid1, 1);

    const scratchui::PadFooter footer =
        scratchui::addPadFooter(this, top, 4, scratchmsg::EventSearchNote, QStringLiteral("Scratch Pad by ATHLETE"));
    Label4 = footer.notes[0];
    Label5 = footer.notes[1];
    Label6 = footer.notes[2];
    Label7 = footer.notes[3];
    Label8 = footer.notes[4];
    Command1 = footer.terminology;
    Command2 = footer.otherPad;
    CmdExit = footer.exit;

    scratchui::wireGrid(TDBGrid1);
    // m_rows is read at each key press, so the search uses the source bound last.
    connect(TDBGrid1, &Grid::keyPress, this, [this](int& keyAscii) {
        scratchui::letterKey(TDBGrid1, m_rows, OptSort[0]->isChecked(), keyAscii);
    });
    connect(ComboEvents, &QComboBox::currentIndexChanged, this, [this] { choiceChanged(); });
    connect(ComboTeam, &QComboBox::currentIndexChanged, this, [this] { choiceChanged(); });
    // The two buttons merely move the event list; saving and reloading follow from its
    // currentIndexChanged signal.
    connect(CmdNext, &QPushButton::clicked, this, [this] { stepEvent(1); });
    connect(CmdPrevious, &QPushButton::clicked, this, [this] { stepEvent(-1); });
    connect(Command1, &QPushButton::clicked, this, [] { showScratchPadHelp(); });
    // Neither opens the other pad: both leave this one, back to the seeding screen.
    connect(Command2, &QPushButton::clicked, this, [this] { exitSteps(); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { exitSteps(); });
    resize(twipsToPixels(scratchGridWidthTwips(ScratchPad::ByEvent)) + 40, 680);
}

void FrmEditEntries::load()
{
    // Filling the lists changes their index and so raises choiceChanged, which returns at once
    // while this flag is set. SetGrid is then called directly, once, when both lists are ready.
    const QScopedValueRollback filling(FillingLists, true);
    ctl::fillCombo(ComboEvents, scratchEventLines());
    if (ComboEvents->count() > 0)
        ComboEvents->setCurrentIndex(0);
    ctl::fillCombo(ComboTeam, scratchTeamLines());
    ComboTeam->setCurrentIndex(0);
    SetGrid();
}

// Rebinds the grid to the present choice. An empty order text keeps the previous one, and a fill
// that reports nothing filled keeps the previous event number, diving flag and shown indexes.
// Since PadEventNumber is overwritten here, SaveGrid has to run before it.
void FrmEditEntries::SetGrid()
{
    const QString order =
        scratchOrderText(ScratchPad::ByEvent, scratchui::orderOf(OptSort), meetState().MeetTypeCode);
    if (!order.isEmpty())
        m_orderText = order;
    EventPadChoice c;
    c.eventLine = ComboEvents->currentText();
    c.teamIndex = ComboTeam->currentIndex();
    c.teamLine = ComboTeam->currentText();
    const ScratchFill fill = fillEventPad(c);
    if (fill.filled) {
        PadEventNumber = fill.eventNumber;
        m_diving = fill.diving;
        ctl::showStored(LabelEvent, fill.labelEvent);
        if (fill.count > 0)
            Label9->setText(scratchCountText(fill.count));
        m_shownEvent = ComboEvents->currentIndex();
        m_shownTeam = ComboTeam->currentIndex();
    }
    m_rows = scratchui::bindGrid(TDBGrid1, ScratchPad::ByEvent, m_orderText, PadEventNumber, m_diving);
}

// Saves under PadEventNumber, the event of the rows shown, and not under the line now chosen in
// the list, which may already be the next event.
bool FrmEditEntries::SaveGrid()
{
    return saveScratchPad(ScratchPad::ByEvent, PadEventNumber);
}

void FrmEditEntries::choiceChanged()
{
    if (FillingLists || m_restoring)
        return;
    if (SaveGrid()) {
        SetGrid();
        return;
    }
    // The rows shown were not written: they stay, and so does the choice they belong to.
    const QScopedValueRollback restoring(m_restoring, true);
    // Both calls can raise choiceChanged again; m_restoring makes it return, so the failed save is
    // not tried again from here.
    ComboEvents->setCurrentIndex(m_shownEvent);
    ComboTeam->setCurrentIndex(m_shownTeam);
}

void FrmEditEntries::stepEvent(int step)
{
    // With 10 events, a step of 1 from index 9 gives 10 and is ignored. The test of the current
    // index is needed too: with no event chosen, -1 + 1 = 0 would pass the range test.
    const int i = ComboEvents->currentIndex() + step;
    if (ComboEvents->currentIndex() >= 0 && i >= 0 && i < ComboEvents->count())
        ComboEvents->setCurrentIndex(i);
}

void FrmEditEntries::exitSteps()
{
    if (!scratchPadExit(ScratchPad::ByEvent, PadEventNumber))
        return;
    // Set before unloading, so that queryUnload does not run scratchPadExit a second time.
    m_leaving = true;
    unloadWindow();
}

// Steps in only when the user closes the window by its own close box. If scratchPadExit refuses,
// the close is cancelled and the pad stays open.
void FrmEditEntries::queryUnload(bool& cancel, int unloadMode)
{
    if (unloadMode != vb::FormControlMenu || m_leaving)
        return;
    if (scratchPadExit(ScratchPad::ByEvent, PadEventNumber))
        m_leaving = true;
    else
        cancel = true;
}

void FrmEditEntries::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // F9, then the event number typed into the list, jumps to that event.
    if (keyCode == Qt::Key_F9) {
        keyCode = 0;
        ComboEvents->setFocus();
    }
}

void FrmEditEntries::keyPress(int& keyAscii)
{
    // Enter (13) is turned into Tab (9).
    if (keyAscii == 13)
        keyAscii = 9;
}

bool FrmEditEntries::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse release over an order option saves and reloads, also over the option already chosen;
    // after the release has chosen it.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The filter sees the release before the button does, so the call is queued and orderOf
        // then reads the new option. The event still goes on to the base class.
        for (QRadioButton* o : OptSort)
            if (watched == o)
                QMetaObject::invokeMethod(
                    this, [this] { choiceChanged(); }, Qt::QueuedConnection);
    }
    return BaseWindow::eventFilter(watched, event);
}
