/*
 * Shows entries of many events in one grid, narrowed by team, sequence, individuals or relays and
 * sex. A changed choice goes through reload(), which first writes the rows with SaveGrid() and
 * then refills them with SetGrid(). m_shown holds the choices the rows belong to, so that a
 * refused save can put the controls back. FillingLists holds reloads off while code fills the
 * lists, and m_restoring while a refused choice is undone. The exit buttons and the close box run
 * the same exit steps, and m_leaving keeps the closing from repeating them.
 */
#include "entries/ui/frmeditentriesbyathlete.h"

#include "entries/ui/frmeditentries.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"
#include "store/sessionpick.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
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


const char* const kSequencesWindow = "FrmSetSequences";
} // namespace

// The defaults are ticked before any signal is connected, so building the window starts no
// reload().
frmEditEntriesbyAthlete::frmEditEntriesbyAthlete()
{
    setObjectName(QStringLiteral("frmEditEntriesbyAthlete"));
    setWindowTitle(L(scratchmsg::AthleteCaption));
    setKeyPreview(true);

    auto* top = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    auto* teamColumn = new QVBoxLayout;
    auto* teamRow = new QHBoxLayout;
    ComboTeam = ctl::comboBox(this, QStringLiteral("ComboTeam"));
    ComboTeam->setMinimumContentsLength(30);
    teamRow->addWidget(Label1 =
                           ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Team:"), ComboTeam));
    teamRow->addWidget(ComboTeam, 1);
    teamColumn->addLayout(teamRow);
    teamColumn->addWidget(LabelTeam = ctl::label(this, QStringLiteral("LabelTeam"), QString()));
    Frame2 = ctl::frame(this, QStringLiteral("Frame2"), QStringLiteral("User Defined Sequence"));
    auto* sequences = new QVBoxLayout(Frame2);
    ComboSequences = ctl::comboBox(Frame2, QStringLiteral("ComboSequences"));
    sequences->addWidget(Label2 = ctl::label(Frame2, QStringLiteral("Label2"),
                                             QStringLiteral("Choose Active Sequence:"), ComboSequences));
    sequences->addWidget(ComboSequences);
    sequences->addWidget(cmdsequence = ctl::button(
                             Frame2, QStringLiteral("cmdsequence"), QStringLiteral("&Enter/Edit Sequence"),
                             QStringLiteral("Define and save or load an event sequence")));
    teamColumn->addWidget(Frame2);
    choices->addLayout(teamColumn, 1);

    Frame3 = ctl::frame(this, QStringLiteral("Frame3"), QStringLiteral("Individuals or Relay"));
    auto* ir = new QVBoxLayout(Frame3);
    // The indexes 1 and 2 are the values Shown::ir takes, so reload() can tick OptIR[m_shown.ir]
    // directly; element 0 stays null.
    ir->addWidget(OptIR[1] = ctl::option(Frame3, QStringLiteral("OptIR"), 1, QStringLiteral("Individuals")));
    ir->addWidget(OptIR[2] = ctl::option(Frame3, QStringLiteral("OptIR"), 2, QStringLiteral("Relays")));
    OptIR[1]->setChecked(true);
    choices->addWidget(Frame3);
    Frame4 = ctl::frame(this, QStringLiteral("Frame4"), QStringLiteral("Gender"));
    auto* sex = new QVBoxLayout(Frame4);
    const char* sexes[] = {"Both", "Female", "Male"};
    for (int i = 0; i < 3; ++i)
        sex->addWidget(OptSex[i] = ctl::option(Frame4, QStringLiteral("OptSex"), i, L(sexes[i])));
    OptSex[0]->setChecked(true);
    choices->addWidget(Frame4);
    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Presentation Order"));
    auto* orders = new QVBoxLayout(Frame1);
    const char* captions[] = {"By Nam&e", "By Tea&m", "By &Age", "By &Time"};
    for (int i = 0; i < 4; ++i) {
        orders->addWidget(OptSort[i] = ctl::option(Frame1, QStringLiteral("OptSort"), i, L(captions[i])));
        // These buttons reload through eventFilter() on the mouse release, so a click on the order
        // already chosen reloads too.
        OptSort[i]->installEventFilter(this);
    }
    OptSort[0]->setChecked(true);
    choices->addWidget(Frame1);
    top->addLayout(choices);

    top->addWidget(Label9 = ctl::label(this, QStringLiteral("Label9"), L(scratchmsg::EntriesDesign)));
    TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1"));
    top->addWidget(TDBGrid1, 1);

    const scratchui::PadFooter footer =
        scratchui::addPadFooter(this, top, 3, scratchmsg::AthleteSearchNote, QStringLiteral("Scratch Pad By EVENT"));
    // The numbering starts at the 3 passed above, so notes[0] to notes[4] are Label3 to Label7.
    Label3 = footer.notes[0];
    Label4 = footer.notes[1];
    Label5 = footer.notes[2];
    Label6 = footer.notes[3];
    Label7 = footer.notes[4];
    Command1 = footer.terminology;
    Command2 = footer.otherPad;
    CmdExit = footer.exit;

    scratchui::wireGrid(TDBGrid1);
    // The search runs in any order here.
    connect(TDBGrid1, &Grid::keyPress, this,
            [this](int& keyAscii) { scratchui::letterKey(TDBGrid1, m_rows, true, keyAscii); });
    connect(ComboTeam, &QComboBox::currentIndexChanged, this, [this] {
        if (!FillingLists)
            reload();
    });
    // There is no FillingLists test here: sequenceChosen() must set the filter even while the list
    // is being filled, and holds back only the reload.
    connect(ComboSequences, &QComboBox::currentIndexChanged, this, [this] { sequenceChosen(); });
    for (QRadioButton* o : {OptIR[1], OptIR[2], OptSex[0], OptSex[1], OptSex[2]})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // One change toggles two buttons of a group, one off and one on; acting on the one
            // switched on gives a single reload.
            if (on)
                reload();
        });
    connect(cmdsequence, &QPushButton::clicked, this, [this] { editSequences(); });
    connect(Command1, &QPushButton::clicked, this, [] { showScratchPadHelp(); });
    // It does not open the pad by event: it leaves this one, back to the seeding screen.
    connect(Command2, &QPushButton::clicked, this, [this] { exitSteps(); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { exitSteps(); });
    resize(twipsToPixels(scratchGridWidthTwips(ScratchPad::ByAthlete)) + 40, 700);
}

void frmEditEntriesbyAthlete::load()
{
    const QScopedValueRollback filling(FillingLists, true);
    ctl::fillCombo(ComboTeam, scratchTeamLines());
    ComboTeam->setCurrentIndex(0);
    SequenceFilterId = 0;
    QStringList items;
    int selected = 0;
    FillSequenceCombo(items, selected);
    ctl::fillCombo(ComboSequences, items);
    // Choosing "NO SEQUENCE USED" makes the program's active sequence none.
    ComboSequences->setCurrentIndex(selected);
    // Called by hand because setCurrentIndex() signals nothing when the list already stands on
    // that line. FillingLists is still true, so this sets the filter without a reload.
    sequenceChosen();
    SetGrid();
    m_shown = current();
}

// Must be taken right after SetGrid(), while the controls still describe the rows in the grid. The
// sex is the index of its OptSex button: 0 both, 1 female, 2 male.
frmEditEntriesbyAthlete::Shown frmEditEntriesbyAthlete::current() const
{
    Shown s;
    s.team = ComboTeam->currentIndex();
    s.sequence = ComboSequences->currentIndex();
    s.sequenceId = SequenceFilterId;
    s.ir = OptIR[2]->isChecked() ? 2 : 1;
    s.sex = OptSex[1]->isChecked() ? 1 : (OptSex[2]->isChecked() ? 2 : 0);
    return s;
}

void frmEditEntriesbyAthlete::SetGrid()
{
    const QString order =
        scratchOrderText(ScratchPad::ByAthlete, scratchui::orderOf(OptSort), meetState().MeetTypeCode);
    // When no text comes back for the order, the one last used stays in force.
    if (!order.isEmpty())
        m_orderText = order;
    AthletePadChoice c;
    c.individuals = OptIR[1]->isChecked();
    c.teamIndex = ComboTeam->currentIndex();
    c.teamLine = ComboTeam->currentText();
    c.sex = OptSex[1]->isChecked() ? 1 : (OptSex[2]->isChecked() ? 2 : 0);
    c.sequenceId = SequenceFilterId;
    ctl::showStored(LabelTeam, scratchTeamLabel(c.teamLine));
    const ScratchFill fill = fillAthletePad(c);
    if (fill.filled && fill.count > 0)
        Label9->setText(scratchCountText(fill.count));
    // The grid owns the source, so m_rows has to be taken anew at every bind.
    m_rows = scratchui::bindGrid(TDBGrid1, ScratchPad::ByAthlete, m_orderText);
}

bool frmEditEntriesbyAthlete::SaveGrid()
{
    return saveScratchPad(ScratchPad::ByAthlete, 0);
}

void frmEditEntriesbyAthlete::reload()
{
    // Ticking the options during the restore below signals back into this method; the flag ends
    // that second pass at once.
    if (m_restoring)
        return;
    if (SaveGrid()) {
        SetGrid();
        m_shown = current();
        return;
    }
    // The rows shown were not written: they stay, and so do the choices they belong to.
    const QScopedValueRollback restoring(m_restoring, true);
    const QScopedValueRollback filling(FillingLists, true);
    ComboTeam->setCurrentIndex(m_shown.team);
    ComboSequences->setCurrentIndex(m_shown.sequence);
    // sequenceChosen() returns at once while m_restoring is set, so the filter id and the active
    // sequence are put back by hand.
    SequenceFilterId = m_shown.sequenceId;
    setActiveSequence(SequenceFilterId);
    OptIR[m_shown.ir]->setChecked(true);
    OptSex[m_shown.sex]->setChecked(true);
}

void frmEditEntriesbyAthlete::sequenceChosen()
{
    if (m_restoring)
        return;
    const int i = ComboSequences->currentIndex();
    if (i == 0)
        SequenceFilterId = 0;
    else if (i > 0)
        SequenceFilterId = SequenceItemId(ComboSequences->itemText(i));
    if (i >= 0)
        setActiveSequence(SequenceFilterId);
    if (!FillingLists)
        reload();
}

void frmEditEntriesbyAthlete::editSequences()
{
    if (!WindowRegistry::open(QString::fromLatin1(kSequencesWindow), cmdsequence->text()))
        return;
    if (BaseWindow* w = WindowRegistry::find(QString::fromLatin1(kSequencesWindow)))
        w->unloadWindow();
    // The list afresh, keeping the sequence chosen while it still exists.
    const qint32 before = SequenceFilterId;
    {
        const QScopedValueRollback filling(FillingLists, true);
        QStringList items;
        int selected = 0;
        FillSequenceCombo(items, selected);
        qint16 sid = qint16(before);
        SelectSequence(sid, items, selected);
        ctl::fillCombo(ComboSequences, items);
        ComboSequences->setCurrentIndex(selected);
        sequenceChosen();
    }
    if (SequenceFilterId != before)
        reload();
    else
        m_shown.sequence = ComboSequences->currentIndex();
}

void frmEditEntriesbyAthlete::exitSteps()
{
    if (!scratchPadExit(ScratchPad::ByAthlete, 0))
        return;
    // Set before the unload, so that queryUnload() does not run the exit steps a second time.
    m_leaving = true;
    unloadWindow();
}

void frmEditEntriesbyAthlete::queryUnload(bool& cancel, int unloadMode)
{
    if (unloadMode != vb::FormControlMenu || m_leaving)
        return;
    // A refused exit cancels the close, so the window stays open with its rows.
    if (scratchPadExit(ScratchPad::ByAthlete, 0))
        m_leaving = true;
    else
        cancel = true;
}

void frmEditEntriesbyAthlete::keyPress(int& keyAscii)
{
    // ENTER (13) is passed on as a tab character (9).
    if (keyAscii == 13)
        keyAscii = 9;
}

bool frmEditEntriesbyAthlete::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the release before the button does, and the button takes its new state only
    // afterwards. The reload is therefore queued: run at once, SetGrid() would still read the old
    // order.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (QRadioButton* o : OptSort)
            if (watched == o)
                QMetaObject::invokeMethod(
                    this, [this] { reload(); }, Qt::QueuedConnection);
    }
    return BaseWindow::eventFilter(watched, event);
}
