/*
 * Builds the window where results are typed and passes its events to m_logic, which applies the
 * rules to the shared m_state. For most option controls, readControls first copies the widgets
 * into the state, then a rule runs, then showState writes the state back to the widgets. The
 * m_showing flag keeps that last step from being taken for the director's input. Controls must
 * exist before wire connects them, and load starts the logic after both. The registration function
 * at the end ties the window to commands opened by name and to the timing consoles.
 */
#include "results/ui/enteringresults.h"

#include "common/ui/frmhtml.h"
#include "entries/relays.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "results/eventresultspage.h"
#include "results/reportoptionrules.h"
#include "results/resultsgrid.h"
#include "results/resultskeys.h"
#include "results/resultsoptions.h"
#include "results/ui/frmbackuptimes.h"
#include "platform/val.h"
#include "results/ui/formbackup.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "timing/timerconsoles.h"
#include "results/backupgrid.h"
#include "results/backupswitch.h"
#include "results/processbackups.h"
#include "timing/timerfileimports.h"
#include "results/ui/frmauto.h"
#include "results/ui/frmtym.h"
#include "results/ui/typingwatch.h"
#include "results/awardlabelrun.h"
#include "timing/ui/selectallonfocus.h"
#include "timing/ui/timerpanel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace
{
constexpr const char* kCaption = "Enter Results";
constexpr const char* kEventNumberLabel =
    "To change events,type ALT-E or F9,  type event number and press TAB or ENTER:";
constexpr const char* kShowFormat = "INCLUDE on Report";
// The button carries this text once the frame has been opened and closed again. Until then it
// keeps kShowFormat, which differs in its capitals.
constexpr const char* kShowFormatClosed = "INCLUDE on REPORT";
constexpr const char* kHideFormat = "HIDE Report Formatting";
// %1 takes the reason of the failure when load gives up.
constexpr const char* kNotOpened = "Results entry could not be opened:\r%1";
constexpr const char* kProgress = "Saving, sorting, assigning points ...";

// Slot 0 is a filler, so that the index of a caption is the number of its box, 1 to 9.
const char* const kIncludeCaptions[10] = {"",
                                          "Heats/Lanes",
                                          "Seed Times",
                                          "Relay Athlete Names",
                                          "DQ's",
                                          "Scratches",
                                          "2 Column, Duplicate Columns",
                                          "Points Earned",
                                          "TWO Column  NOT Duplicates",
                                          "DQ Infractions"};
// The two-column layouts have no room for splits or for relay swimmers after the fourth.
constexpr const char* kTwoColumnsNote = "The two-column layouts print no splits and relay swimmers 1-4 only.";

// Latin-1 turns each byte into one character, so the literals passed here must stay within
// Latin-1. A character stored as two UTF-8 bytes would show as two characters.
QString S(const char* s)
{
    return QString::fromLatin1(s);
}

// Shift state of the key table: 1 Shift, 2 Ctrl, 4 Alt.
int shiftOf(Qt::KeyboardModifiers m)
{
    // The parts add up, so a comparison with one value means that modifier alone: Alt gives 4, but
    // Shift with Alt gives 1 + 4 = 5 and fails a test for 4.
    return ((m & Qt::ShiftModifier) ? 1 : 0) + ((m & Qt::ControlModifier) ? 2 : 0) +
           ((m & Qt::AltModifier) ? 4 : 0);
}

// Refills the box when its items differ from the wanted ones. showState runs after nearly every
// action, so an unchanged list is left standing together with its selection.
void setItems(QComboBox* box, const QStringList& items)
{
    QStringList now;
    for (int i = 0; i < box->count(); ++i)
        now << box->itemText(i);
    if (now != items)
        ctl::fillCombo(box, items);
}

QLineEdit* smallBox(QWidget* parent, const QString& name)
{
    QLineEdit* e = ctl::textBox(parent, name);
    e->setMaximumWidth(60);
    return e;
}

} // namespace

// The logic works on m_state and calls back into this window as its view. Those calls use the
// widgets without checking them, so none may arrive before buildControls has run.
ENTERINGRESULTS::ENTERINGRESULTS() : m_logic(m_state, *this)
{
    setObjectName(QStringLiteral("ENTERINGRESULTS"));
    setWindowTitle(S(kCaption));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The order matters: wire connects the widgets and searches for all check boxes by type, so a
    // box created after it would not report its changes to the state.
    buildControls();
    wire();
}

namespace
{
// The round switch and the width, as the relay swimmer names and New Athlete dialogs place by them.
class RelayDialogsView final : public ResultsScreenView
{
public:
    // The screen is borrowed, not owned. The view therefore has to be withdrawn before the window
    // goes, which withdrawRelayView does.
    explicit RelayDialogsView(const ENTERINGRESULTS* screen) : m_screen(screen) {}
    bool OptPF(int index) const override
    {
        // The round buttons use slots 1 and 2. Any other index answers false instead of reaching
        // past the buttons.
        return index >= 1 && index <= 2 && m_screen->OptPF[index] && m_screen->OptPF[index]->isChecked();
    }
    // The widget's width is in pixels and the callers of this view expect twips, so it is
    // converted here.
    int Width() const override { return pixelsToTwips(m_screen->width()); }

private:
    const ENTERINGRESULTS* m_screen;
};
} // namespace

ENTERINGRESULTS::~ENTERINGRESULTS()
{
    // Covers a window destroyed without passing through unload. After an unload the second call
    // finds m_relayView empty and changes nothing.
    withdrawRelayView();
}

void ENTERINGRESULTS::withdrawRelayView()
{
    // The installed view is cleared when it is still this window's own; a view that someone else
    // installed since then stays. This must come before the reset, or the installed pointer would
    // refer to a destroyed object.
    if (m_relayView && resultsScreenView() == m_relayView.get())
        installResultsScreenView(nullptr);
    m_relayView.reset();
}

void ENTERINGRESULTS::unload(bool&)
{
    withdrawRelayView();
}

namespace
{
// The right-hand panel scrolls up and down only: it is always as wide as its controls need, on
// whatever font, with room for the scroll bar.
class PanelScroll final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    // The horizontal scroll bar is switched off, so a panel narrower than its controls would cut
    // them off with no way to reach them. Making the content's width part of the minimum prevents
    // that.
    QSize minimumSizeHint() const override
    {
        const QSize base = QScrollArea::minimumSizeHint();
        // Before setWidget there is no content to measure.
        if (!widget())
            return base;
        // The bar's width counts even while it is hidden, so its appearance covers nothing. With
        // content of 250, a bar of 17 and a frame of 1 the width is 250 + 17 + 2 * 1 = 269.
        return QSize(widget()->sizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
                     base.height());
    }
    // Prefers the width that is also the minimum, so the layout gives spare width to the grid. The
    // height keeps the scroll area's usual preference.
    QSize sizeHint() const override
    {
        return QSize(minimumSizeHint().width(), QScrollArea::sizeHint().height());
    }
};
} // namespace

// Creates the widgets and their layouts without connecting them. The object names are part of the
// behaviour: byName opens a window by the name of its button, and the timer panel's boxes are
// found by theirs, so renaming one changes what happens.
void ENTERINGRESULTS::buildControls()
{
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    QLabel* numberLabel = ctl::label(this, QStringLiteral("LabelEventNumber"), S(kEventNumberLabel));
    numberLabel->setWordWrap(true);
    numberLabel->setMaximumWidth(330);
    TxtEVentNum = smallBox(this, QStringLiteral("TxtEVentNum"));
    comboevents = ctl::comboBox(this, QStringLiteral("comboevents"));
    comboevents->setMinimumContentsLength(40);
    comboevents->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QGroupBox* round = ctl::frame(this, QStringLiteral("FrameRound"), QString());
    auto* roundLayout = new QHBoxLayout(round);
    // Slot 0 of OptPF stays unused. The index equals the round number that showState and
    // OptPF_MouseDown work with.
    OptPF[1] = ctl::option(round, QStringLiteral("OptPF"), 1, QStringLiteral("Prelims/Timed Final"));
    OptPF[2] = ctl::option(round, QStringLiteral("OptPF"), 2, QStringLiteral("Finals"));
    for (int i : {1, 2}) {
        // Without a focus policy a press on the round does not take the focus from the cell or box
        // in use, and the arrow keys cannot switch the round behind the logic's back.
        OptPF[i]->setFocusPolicy(Qt::NoFocus);
        roundLayout->addWidget(OptPF[i]);
    }
    top->addWidget(numberLabel);
    top->addWidget(TxtEVentNum);
    top->addWidget(comboevents, 1);
    top->addWidget(round);
    root->addLayout(top);

    auto* nav = new QHBoxLayout;
    cmdprev = ctl::button(this, QStringLiteral("cmdprev"), QStringLiteral("Pre&v. Event"));
    cmdnext = ctl::button(this, QStringLiteral("cmdnext"), QStringLiteral("&Next Event"));
    CmdHeatOrder = ctl::button(this, QStringLiteral("CmdHeatOrder"), QStringLiteral("&Heat Order"));
    CmdLaneOrder = ctl::button(this, QStringLiteral("CmdLaneOrder"), QStringLiteral("&Lane Order"));
    cmdfinish = ctl::button(this, QStringLiteral("cmdfinish"), QStringLiteral("&Finish Order"));
    CmdRefresh = ctl::button(this, QStringLiteral("CmdRefresh"), QStringLiteral("Refresh This Event"));
    CmdHeatSheet = ctl::button(this, QStringLiteral("CmdHeatSheet"), QStringLiteral("Heat Sheets"));
    for (QPushButton* b : {cmdprev, cmdnext, CmdHeatOrder, CmdLaneOrder, cmdfinish, CmdRefresh, CmdHeatSheet})
        nav->addWidget(b);
    nav->addStretch(1);
    root->addLayout(nav);
    // Hidden at first; showState shows it when the state's CmdRefreshVisible says so.
    CmdRefresh->hide();

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1"));
    TDBGrid1->setMinimumSize(300, 150);
    left->addWidget(TDBGrid1, 1);
    auto* watches = new QHBoxLayout;
    // The empty first entry lets watch[i] take places[i] for i from 1 to 5.
    const char* const places[6] = {"", "1ST", "2ND", "3RD", "4TH", "5TH"};
    for (int i = 1; i <= 5; ++i) {
        watch[i] = ctl::label(this, ctl::arrayName(QStringLiteral("watch"), i), S(places[i]));
        watch[i]->hide();
        watches->addWidget(watch[i]);
    }
    watches->addStretch(1);
    left->addLayout(watches);
    PB = ctl::progress(this, QStringLiteral("PB"));
    PB->setFormat(S(kProgress));
    PB->hide();
    left->addWidget(PB);
    Label25 =
        ctl::label(this, QStringLiteral("Label25"), QStringLiteral("Double-Click on DQ to toggle with Time"));
    Label25->hide();
    left->addWidget(Label25);
    body->addLayout(left, 1);

    // The list of disqualification codes opens over the grid (placed by the DQ column's button).
    Listdq = ctl::listBox(this, QStringLiteral("Listdq"));
    // The list belongs to the window but to no layout, so it takes no room from the grid and can
    // be put at any position.
    Listdq->hide();

    auto* scroll = new PanelScroll(this);
    scroll->setObjectName(QStringLiteral("PanelScroll"));
    // The panel follows the width of the scroll area. PanelScroll's minimum width makes it
    // workable to have no horizontal bar.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel"));
    auto* side = new QVBoxLayout(panel);
    side->setSpacing(4);
    cmdInsert = ctl::button(panel, QStringLiteral("cmdInsert"), S(loadmsg::InsertAthlete));
    CmdBrandNew = ctl::button(panel, QStringLiteral("CmdBrandNew"),
                              QStringLiteral("Insert Athlete(&2)  (not in meet yet)"));
    cmdREMOVE = ctl::button(panel, QStringLiteral("cmdREMOVE"), QStringLiteral("Re&Move Athlete"));
    cmdrelaynames = ctl::button(panel, QStringLiteral("cmdrelaynames"), QStringLiteral("Edit Rela&y Names"));
    cmdnewheat = ctl::button(panel, QStringLiteral("cmdnewheat"), QStringLiteral("Add New Hea&t"));
    cmdSplits = ctl::button(panel, QStringLiteral("cmdSplits"), QStringLiteral("Edit Spl&its"));
    cmdprint = ctl::button(panel, QStringLiteral("cmdprint"), QStringLiteral("&Print Results"));
    cmdpreview = ctl::button(panel, QStringLiteral("cmdpreview"), QStringLiteral("Previe&w Results"));
    cmdAwardLabels =
        ctl::button(panel, QStringLiteral("cmdAwardLabels"), QStringLiteral("Setup/Print  &Award Labels"));
    cmdscore = ctl::button(panel, QStringLiteral("cmdscore"), QStringLiteral("&Score"));
    CmdSync = ctl::button(panel, QStringLiteral("CmdSync"), QStringLiteral("SYNC NOW"));
    CmdExportMerge =
        ctl::button(panel, QStringLiteral("CmdExportMerge"), QStringLiteral("Export for Mer&ge"));
    CMDEXIT = ctl::button(panel, QStringLiteral("CMDEXIT"), QStringLiteral("E&xit"));
    for (QPushButton* b : {cmdInsert, CmdBrandNew, cmdREMOVE, cmdrelaynames, cmdnewheat, cmdSplits, cmdprint,
                           cmdpreview, cmdAwardLabels, cmdscore, CmdSync, CmdExportMerge, CMDEXIT})
        side->addWidget(b);

    FrmInserter = ctl::frame(panel, QStringLiteral("FrmInserter"), QStringLiteral("Insert"));
    auto* inserter = new QVBoxLayout(FrmInserter);
    ComboTeams = ctl::comboBox(FrmInserter, QStringLiteral("ComboTeams"));
    inserter->addWidget(ComboTeams);
    FrmInserter->hide();
    side->addWidget(FrmInserter);

    CmdShowFormat = ctl::button(panel, QStringLiteral("CmdShowFormat"), S(kShowFormat));
    side->addWidget(CmdShowFormat);
    Frame2 = ctl::frame(panel, QStringLiteral("Frame2"), QStringLiteral("Include on Report"));
    auto* f2 = new QVBoxLayout(Frame2);
    for (int i = 1; i <= 9; ++i) {
        // The number in the object name, the slot in the array and the caption share the index i,
        // and so do the state's chkinclude entries.
        chkinclude[i] =
            ctl::checkBox(Frame2, ctl::arrayName(QStringLiteral("chkinclude"), i), S(kIncludeCaptions[i]));
        f2->addWidget(chkinclude[i]);
    }
    LabelTwoColumns = ctl::label(Frame2, QStringLiteral("LabelTwoColumns"), S(kTwoColumnsNote));
    LabelTwoColumns->setWordWrap(true);
    f2->addWidget(LabelTwoColumns);
    chkrecords = ctl::checkBox(Frame2, QStringLiteral("chkrecords"), QStringLiteral("Records"));
    chkCuts = ctl::checkBox(Frame2, QStringLiteral("chkCuts"), QStringLiteral("Cuts"));
    ChkByHeat = ctl::checkBox(Frame2, QStringLiteral("ChkByHeat"), QStringLiteral("By Heat/Lane"));
    ChkByDiv = ctl::checkBox(Frame2, QStringLiteral("ChkByDiv"), QStringLiteral("By Div."));
    ChkCapital = ctl::checkBox(Frame2, QStringLiteral("ChkCapital"), QStringLiteral("Capitalize Names"));
    ChkHeatPlace = ctl::checkBox(Frame2, QStringLiteral("ChkHeatPlace"), QStringLiteral("By Heat/Place"));
    ChkWarning = ctl::checkBox(Frame2, QStringLiteral("ChkWarning"), QStringLiteral("Warning 1"));
    ChkWarning2 = ctl::checkBox(Frame2, QStringLiteral("ChkWarning2"), QStringLiteral("Warning 2"));
    for (QCheckBox* c :
         {chkrecords, chkCuts, ChkByHeat, ChkByDiv, ChkCapital, ChkHeatPlace, ChkWarning, ChkWarning2})
        f2->addWidget(c);
    QGroupBox* teamScores =
        ctl::frame(Frame2, QStringLiteral("FrameTeamScores"), QStringLiteral("Team Scores"));
    auto* ts = new QVBoxLayout(teamScores);
    const char* const scoreCaptions[3] = {"NO Current Team Scores", "Combined Scores",
                                          "Gender Specific Scores"};
    for (int i = 0; i < 3; ++i) {
        OptTeamScores[i] = ctl::option(teamScores, QStringLiteral("OptTeamScores"), i, S(scoreCaptions[i]));
        ts->addWidget(OptTeamScores[i]);
    }
    f2->addWidget(teamScores);
    Frame2->hide();
    side->addWidget(Frame2);

    ChkSaveLabels = ctl::checkBox(panel, QStringLiteral("ChkSaveLabels"),
                                  QStringLiteral("Save Award Labels (CTRL-ALT-A to Print)"));
    TxtNumLabels = ctl::textBox(panel, QStringLiteral("TxtNumLabels"));
    TxtNumLabels->setReadOnly(true);
    side->addWidget(ChkSaveLabels);
    side->addWidget(TxtNumLabels);
    auto* copies = new QHBoxLayout;
    combonumprint = ctl::comboBox(panel, QStringLiteral("combonumprint"));
    copies->addWidget(ctl::label(panel, QStringLiteral("LabelCopies"),
                                 QStringLiteral("Number of Printed Copies"), combonumprint));
    copies->addWidget(combonumprint);
    side->addLayout(copies);
    combosplits = ctl::comboBox(panel, QStringLiteral("combosplits"));
    side->addWidget(combosplits);
    auto* lanes = new QHBoxLayout;
    combolanes = ctl::comboBox(panel, QStringLiteral("combolanes"));
    lanes->addWidget(ctl::label(panel, QStringLiteral("LabelLanes"), QStringLiteral("Lanes"), combolanes));
    lanes->addWidget(combolanes);
    side->addLayout(lanes);
    ChkAverageWatches =
        ctl::checkBox(panel, QStringLiteral("ChkAverageWatches"), QStringLiteral("Average Watch Times"));
    ChkAuto = ctl::checkBox(panel, QStringLiteral("ChkAuto"), QStringLiteral("Automatic Mode"));
    cmdoptions = ctl::button(panel, QStringLiteral("cmdoptions"), QStringLiteral("Set which Timer"));
    CmdBackupTimes =
        ctl::button(panel, QStringLiteral("CmdBackupTimes"), QStringLiteral("View Backup Timer (F8)"));
    LabelBackupKey = ctl::label(panel, QStringLiteral("Label13"), QStringLiteral("F12   FOR  BACKUP TIMES"));
    // The list type is spelled out because the elements are check boxes, buttons and a label. The
    // compiler cannot deduce a common element type from them.
    for (QWidget* w : std::initializer_list<QWidget*>{ChkAverageWatches, ChkAuto, cmdoptions, CmdBackupTimes,
                                                      LabelBackupKey})
        side->addWidget(w);
    CmdBackupTimes->hide();
    // A label sends no click signal, so eventFilter watches for the mouse release on it.
    LabelBackupKey->installEventFilter(this);
    CmdViewAllTimes = ctl::button(panel, QStringLiteral("CmdViewAllTimes"),
                                  QStringLiteral("View/Print All &Backup/Watch Times"));
    side->addWidget(CmdViewAllTimes);

    // The timer panel: one frame per timing family, at most one shown. The screen's own controls of
    // those frames are placed in them. It stands right under the commands, so that its frame shows
    // without the column being scrolled on a screen of 768 lines; the options follow it.
    Timers = new TimerPanel(m_state, panel);
    // The options were added to the column before this point, so the panel is inserted by
    // position, right after the exit button, and pushes them down.
    side->insertWidget(side->indexOf(CMDEXIT) + 1, Timers);
    // The panel creates its frames itself, so they are looked up by object name. A name that does
    // not match gives a null pointer, and several frames are used right below without a check. The
    // names here and in the panel must change together.
    const auto frameOf = [this](const char* name) {
        return Timers->findChild<QGroupBox*>(QString::fromLatin1(name));
    };
    const auto boxOf = [this](const QString& name) { return Timers->findChild<QLineEdit*>(name); };
    FrmColorado = frameOf("frmColorado");
    FrmDaktronic = frameOf("frmdak6000");
    FrmBestBET = frameOf("frmBestBet");
    FrmIST = frameOf("FrmIST");
    FrmWTS = frameOf("FrmWTS");
    FrmDolphin = frameOf("FrmDolphin");
    // These pointers lead to boxes owned by the timer panel. The window keeps them for the
    // stepping keys and for carrying heat and event numbers into the state.
    txtRCol = boxOf(QStringLiteral("txtRCol"));
    txtHeatCol = boxOf(QStringLiteral("txtHeatCol"));
    txtRaceDaktronic6000 = boxOf(QStringLiteral("txtRaceDaktronic6000"));
    txtHeatDaktronic6000 = boxOf(QStringLiteral("txtHeatDaktronic6000"));
    txtDAKeventer = boxOf(QStringLiteral("txtDAKeventer"));
    txtraceBB[1] = boxOf(ctl::arrayName(QStringLiteral("txtraceBB"), 1));
    txtHeatBB[1] = boxOf(ctl::arrayName(QStringLiteral("txtHeatBB"), 1));
    TXTISTHeat = boxOf(QStringLiteral("TXTISTHeat"));

    ChkShowBackups = ctl::checkBox(FrmColorado, QStringLiteral("ChkShowBackups"),
                                   QStringLiteral("Show Backups if Time Flagged"));
    FrmColorado->layout()->addWidget(ChkShowBackups);
    ChkDAKShowBackups = ctl::checkBox(FrmDaktronic, QStringLiteral("ChkDAKShowBackups"),
                                      QStringLiteral("Show Backups if Time Flagged"));
    FrmDaktronic->layout()->addWidget(ChkDAKShowBackups);
    {
        // addLayout is not part of the plain QLayout, hence the cast. It is unchecked and relies
        // on the panel giving this frame a vertical box layout; the same holds for the two frames
        // that follow.
        auto* l = static_cast<QVBoxLayout*>(FrmIST->layout());
        auto* row = new QHBoxLayout;
        TxtEvent = smallBox(FrmIST, QStringLiteral("TxtEvent"));
        row->addWidget(ctl::label(FrmIST, QStringLiteral("LabelISTOverride"),
                                  QStringLiteral("Ev/Ht Override"), TxtEvent));
        row->addWidget(TxtEvent);
        l->addLayout(row);
        ChkISTButtons =
            ctl::checkBox(FrmIST, QStringLiteral("ChkISTButtons"), QStringLiteral("Buttons,NOT pads"));
        ChkISTAverage =
            ctl::checkBox(FrmIST, QStringLiteral("ChkISTAverage"), QStringLiteral("Average Buttons"));
        l->addWidget(ChkISTButtons);
        l->addWidget(ChkISTAverage);
    }
    {
        auto* l = static_cast<QVBoxLayout*>(FrmWTS->layout());
        auto* row = new QHBoxLayout;
        ComboButtons = ctl::comboBox(FrmWTS, QStringLiteral("ComboButtons"));
        TxtWTSRace = smallBox(FrmWTS, QStringLiteral("TxtWTSRace"));
        ChkViewAlways =
            ctl::checkBox(FrmWTS, QStringLiteral("ChkViewAlways"), QStringLiteral("View prior to import"));
        row->addWidget(ctl::label(FrmWTS, QStringLiteral("LabelButtons"),
                                  QStringLiteral("# Buttons per lane?"), ComboButtons));
        row->addWidget(ComboButtons);
        row->addWidget(
            ctl::label(FrmWTS, QStringLiteral("LabelWTSRace"), QStringLiteral("Import Race #"), TxtWTSRace));
        row->addWidget(TxtWTSRace);
        l->addLayout(row);
        l->addWidget(ChkViewAlways);
    }
    {
        auto* row = new QHBoxLayout;
        Labelsession = ctl::label(FrmDolphin, QStringLiteral("Labelsession"), QString());
        row->addWidget(
            ctl::label(FrmDolphin, QStringLiteral("LabelSessionCaption"), QStringLiteral("Session")));
        row->addWidget(Labelsession);
        static_cast<QVBoxLayout*>(FrmDolphin->layout())->addLayout(row);
    }
    side->addStretch(1);
    scroll->setWidget(panel);
    body->addWidget(scroll);
    root->addLayout(body, 1);

    // The lists of fixed items.
    QStringList numbers;
    // The items run from 0, so the index of the chosen line equals the number of copies.
    for (int i = 0; i <= 9; ++i)
        numbers << QString::number(i);
    ctl::fillCombo(combonumprint, numbers);
    ctl::fillCombo(combosplits, {QStringLiteral("No Splits"), QStringLiteral("Subtracted Splits"),
                                 QStringLiteral("Cumulative Splits"), QStringLiteral("BOTH Splits")});
    QStringList laneItems;
    // The first item is 4, so index and lane count differ: 8 lanes is index 4. That is why
    // showState looks the lane count up by its text.
    for (int i = 4; i <= 12; ++i)
        laneItems << QString::number(i);
    ctl::fillCombo(combolanes, laneItems);
    // Index 0 stands for one button, index 2 for three. The state stores the index, not the number
    // shown.
    ctl::fillCombo(ComboButtons, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});

    // The named styles of the grid's rows and cells.
    for (const ResultsStyle& st : resultsGridStyles()) {
        GridStyle style;
        style.back = QColor(st.r, st.g, st.b);
        TDBGrid1->addStyle(S(st.name), style);
    }
    // The function reads the state each time it is asked, so a change of order mode needs no new
    // function. An empty name means no special style.
    TDBGrid1->setRowStyleFunction([this](int row) -> QString {
        const ResultsScreenState& s = m_state;
        if (!s.GridRecords)
            return QString();
        const GridSource* src = TDBGrid1->source();
        return resultsRowStyle(s.FinishOrder, currentEvent().CurDiving != 0, s.LaneOrderMode,
                               src->value(row, ResultsCols::HeatCol), src->value(row, ResultsCols::LaneCol));
    });
    // Heat and lane cells are coloured apart from their row. For other columns the empty name
    // leaves the decision to the row style.
    TDBGrid1->setCellStyleFunction([this](int row, int col) -> QString {
        if (col != ResultsCols::HeatCol && col != ResultsCols::LaneCol)
            return QString();
        const GridSource* src = TDBGrid1->source();
        if (!src)
            return QString();
        return resultsCellStyle(src->value(row, ResultsCols::Text3Col),
                                src->value(row, ResultsCols::LaneCol));
    });
}

void ENTERINGRESULTS::byName(QPushButton* b)
{
    // Name and caption are read at the click, not now, so a button whose text has changed since
    // passes on its current text.
    connect(b, &QPushButton::clicked, this, [b] { WindowRegistry::open(b->objectName(), b->text()); });
}

// Connects each control to the logic. Rules hang on signals that only the director's action sends
// (clicked, activated), while the signals that also fire when the program sets a value (toggled,
// currentIndexChanged, textChanged) are guarded by m_showing.
void ENTERINGRESULTS::wire()
{
    setKeyPreview(true);
    for (int i : {1, 2})
        OptPF[i]->installEventFilter(this);
    comboevents->installEventFilter(this);
    // The drop-down list lives in a popup window of its own. Its Show event, seen in eventFilter,
    // is how the opening of the list is noticed.
    comboevents->view()->window()->installEventFilter(this);
    TxtEVentNum->installEventFilter(this);
    TDBGrid1->installEventFilter(this);

    connect(comboevents, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Filling the box from the state also moves its index; without the test that would count
        // as choosing an event.
        if (!m_showing)
            m_logic.chooseLine(index);
    });
    onLeaving(TxtEVentNum, [this] { m_logic.TxtEVentNum_LostFocus(TxtEVentNum->text()); });
    connect(cmdnext, &QPushButton::clicked, this, [this] { m_logic.cmdnext_Click(); });
    connect(cmdprev, &QPushButton::clicked, this, [this] { m_logic.cmdprev_Click(); });
    connect(CmdHeatOrder, &QPushButton::clicked, this, [this] { m_logic.CmdHeatOrder_Click(); });
    connect(CmdLaneOrder, &QPushButton::clicked, this, [this] { m_logic.CmdLaneOrder_Click(); });
    connect(cmdfinish, &QPushButton::clicked, this, [this] { m_logic.cmdfinish_Click(); });
    connect(CmdHeatSheet, &QPushButton::clicked, this, [this] { m_logic.CmdHeatSheet_Click(); });
    connect(CMDEXIT, &QPushButton::clicked, this, &ENTERINGRESULTS::CMDEXIT_Click);
    connect(CmdExportMerge, &QPushButton::clicked, this, [this] { m_logic.CmdExportMerge_Click(); });
    wireReportOptions();
    onLeaving(combosplits, [this] {
        // The rule works on the state, so the new choice has to be copied there before it runs.
        readControls();
        m_logic.combosplits_LostFocus();
    });
    // activated is sent for a choice by the user, even of the line already chosen, and not for
    // setCurrentIndex. showState can therefore set the box without running the rule.
    connect(combonumprint, &QComboBox::activated, this,
            [this](int index) { m_logic.combonumprint_Click(index); });
    connect(ComboButtons, &QComboBox::activated, this,
            [this](int index) { m_logic.ComboButtons_Changed(index); });
    // The override and race boxes select their whole text on focus, as the timer panel's boxes do.
    for (QLineEdit* e : {TxtEvent, TxtWTSRace})
        e->installEventFilter(new SelectAllOnFocus(e));
    connect(ChkISTAverage, &QCheckBox::clicked, this, [](bool on) { timerfileimports::istAverageReleased(on); });
    connect(ChkViewAlways, &QCheckBox::clicked, this, [](bool on) {
        if (on)
            timerfileimports::wtsHelp();
    });
    // Qt sends toggled before clicked, so the tick has already reached the state through the
    // connection below when this rule runs. showState then shows what the rule changed, such as
    // whether averaging is enabled.
    connect(ChkISTButtons, &QCheckBox::clicked, this, [this](bool on) {
        m_logic.ChkISTButtons_MouseUp(on);
        showState();
    });
    // What the director changes in an option control reaches the state at once, so that a reload,
    // which shows the state, keeps it.
    auto changed = [this] {
        if (!m_showing)
            readControls();
    };
    // Finds the boxes at any depth, including those inside the timer panel. A box that
    // readControls does not read merely causes an extra, harmless copy.
    for (QCheckBox* c : findChildren<QCheckBox*>())
        connect(c, &QCheckBox::toggled, this, changed);
    // A switch is reported by the button that goes off as well as by the one that goes on.
    // readControls looks at all three, so the last report leaves the right choice in the state.
    for (QRadioButton* r : OptTeamScores)
        connect(r, &QRadioButton::toggled, this, changed);
    // The boxes for copies and lanes are left out because readControls does not read them.
    for (QComboBox* c : {combosplits, ComboButtons})
        connect(c, &QComboBox::currentIndexChanged, this, changed);
    // The timer panel's IST heat and Daktronics event boxes too: what SetTimerHeat or the director
    // put there stands when the screen is shown again.
    for (QLineEdit* e : {TxtWTSRace, TxtEvent, TXTISTHeat, txtDAKeventer})
        connect(e, &QLineEdit::textChanged, this, changed);
    for (QPushButton* b : {cmdSplits, cmdprint, cmdAwardLabels, cmdscore, CmdSync, CmdBackupTimes})
        byName(b);
    // Award labels: a click on the button is never an automatic run; "Save Award Labels" acts on the
    // director's own release.
    cmdAwardLabels->installEventFilter(this);
    // Same order as for the report options: the tick goes into the state, the rule acts on the
    // state, and the result is shown.
    onMouseRelease(ChkSaveLabels, [this] {
        readControls();
        ChkSaveLabels_MouseUp(m_state);
        showState();
    });
    wireInserting();
    connect(cmdoptions, &QPushButton::clicked, this, [this] {
        // Changing the timer while a command is running would alter its setup halfway, so the
        // click is ignored.
        if (m_state.ScreenBusy)
            return;
        hideInserter();
        Timers->setWhichTimer();
    });
    connect(Timers, &TimerPanel::timerChanged, this, [this] { m_logic.timerSetupChanged(); });
    connect(ChkAuto, &QCheckBox::clicked, this,
            [this](bool ticked) { Timers->automaticModeClicked(ticked); });
    connect(CmdViewAllTimes, &QPushButton::clicked, this, &ENTERINGRESULTS::CmdViewAllTimes_Click);
    wireEditing();
}

// Starts the logic, then installs the relay view, and settles the size last. A failure at the
// start leaves the window unloadable but marked, and the command that opened it does the
// unloading.
void ENTERINGRESULTS::load()
{
    try {
        m_logic.startUp();
    } catch (const std::exception& e) {
        MsgBox(S(kNotOpened).arg(failureReason(e)), vb::OKOnly + vb::Exclamation, QString());
        // Startup may have got as far as announcing the screen. Both marks are taken back, so no
        // one calls hooks into a screen that did not open or counts it as open.
        resultsScreenHooks() = ResultsScreenHooks{};
        meetState().ResultsEntryOpen = false;
        // Tells queryUnload to skip the exit steps and mnuEnterResults to unload the window
        // instead of showing it.
        m_loadFailed = true;
        return;
    }
    m_relayView = std::make_unique<RelayDialogsView>(this);
    installResultsScreenView(m_relayView.get());
    // Restored from maximised it keeps a size that shows the grid's Name to Time beside the panel.
    resize(QSize(1280, 800 - 60).boundedTo(screen() ? screen()->availableGeometry().size() : QSize(1280, 740)));
    // Centred on that size; maximised, it takes the screen's area when shown (BaseWindow).
    centerForm();
    // The sizes are recorded at the normal size, after the resize and before the window is
    // maximised. They are the base that resizeEvent scales from, and m_sized keeps it from scaling
    // before they exist.
    m_resize.SaveSizes(this);
    m_sized = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    resumeNext([&] { m_logic.afterShown(); });
}

void ENTERINGRESULTS::queryUnload(bool& cancel, int unloadMode)
{
    // An unload from code has already dealt with the exit steps or must do without them. After a
    // failed start there is nothing to store.
    if (unloadMode != vb::FormControlMenu || m_loadFailed)
        return;
    // The close box: the exit steps, unless a command is running (the screen would be left half
    // stored, still counted as open).
    if (m_state.ScreenBusy) {
        cancel = true;
        return;
    }
    // The logic answers false when the director has to stay, for which the close is cancelled. The
    // position and size go along in twips.
    cancel = !m_logic.CMDEXIT_Click(pixelsToTwips(x()), pixelsToTwips(y()), pixelsToTwips(width()),
                                    pixelsToTwips(height()));
}

void ENTERINGRESULTS::CMDEXIT_Click()
{
    if (m_logic.CMDEXIT_Click(pixelsToTwips(x()), pixelsToTwips(y()), pixelsToTwips(width()),
                              pixelsToTwips(height())))
        unloadWindow(vb::FormCode);
}

// Closes the screen on request of the logic, without exit steps. The hooks and the open mark go at
// once, the window itself a moment later.
void ENTERINGRESULTS::closeScreen()
{
    resultsScreenHooks() = ResultsScreenHooks{};
    meetState().ResultsEntryOpen = false;
    m_loadFailed = true; // no exit steps
    // The caller may still be running inside this window's own objects, so the unload waits for
    // the event loop. If the window is destroyed earlier, the timer is dropped with it.
    QTimer::singleShot(0, this, [this] { unloadWindow(vb::FormCode); });
}

// ---- ResultsView

void ENTERINGRESULTS::showState()
{
    // Marks the signals sent from here on as the program's own. The earlier value comes back on
    // every way out, also when the calls are nested.
    const QScopedValueRollback showing(m_showing, true);
    const ResultsScreenState& s = m_state;
    const ResultsOptions& o = s.Options;
    const ResultsCommands& c = s.Commands;
    {
        const QSignalBlocker block(comboevents);
        setItems(comboevents, s.EventLines);
        comboevents->setCurrentIndex(s.EventIndex);
    }
    // A number being typed is not overwritten by a refresh that happens meanwhile.
    if (!TxtEVentNum->hasFocus())
        TxtEVentNum->setText(s.TxtEVentNum);
    // A RoundOption other than 2 shows as the first round, so one of the two buttons is on
    // whatever the state holds.
    OptPF[s.RoundOption == 2 ? 2 : 1]->setChecked(true);
    // An empty caption in the state means no change, so the title set by the constructor stays.
    if (!c.WindowCaption.isEmpty())
        setWindowTitle(c.WindowCaption);

    for (int i = 1; i <= 9; ++i) {
        chkinclude[i]->setChecked(o.chkinclude[i]);
        chkinclude[i]->setEnabled(o.chkincludeEnabled[i]);
    }
    chkinclude[2]->setText(o.chkinclude2Caption);
    chkrecords->setChecked(o.chkrecords);
    chkCuts->setChecked(o.chkCuts);
    ChkByHeat->setChecked(o.ChkByHeat);
    ChkByHeat->setEnabled(o.ChkByHeatEnabled);
    ChkByDiv->setChecked(o.ChkByDiv);
    ChkByDiv->setEnabled(o.ChkByDivEnabled);
    ChkCapital->setChecked(o.ChkCapital);
    ChkHeatPlace->setChecked(o.ChkHeatPlace);
    ChkShowBackups->setChecked(o.ChkShowBackups);
    ChkDAKShowBackups->setChecked(o.ChkDAKShowBackups);
    ChkViewAlways->setChecked(o.ChkViewAlways);
    ChkWarning->setChecked(o.ChkWarning);
    ChkWarning2->setChecked(o.ChkWarning2);
    // With -1, meaning no choice, the buttons keep their present setting. Buttons that exclude
    // each other do not let the chosen one be switched off by itself.
    if (o.OptTeamScores >= 0 && o.OptTeamScores <= 2)
        OptTeamScores[o.OptTeamScores]->setChecked(true);
    ChkSaveLabels->setChecked(o.ChkSaveLabels);
    TxtNumLabels->setText(o.TxtNumLabels);
    TxtNumLabels->setVisible(o.TxtNumLabelsVisible);
    ChkAuto->setChecked(o.ChkAuto);
    ChkAverageWatches->setChecked(o.ChkAverageWatches);
    ChkISTButtons->setChecked(o.ChkISTButtons);
    ChkISTAverage->setChecked(o.ChkISTAverage);
    ChkISTAverage->setEnabled(o.ChkISTAverageEnabled);
    {
        // These boxes are set without sending signals at all, whoever listens to them.
        const QSignalBlocker b1(combosplits), b2(combonumprint), b3(combolanes), b4(ComboButtons),
            b5(ComboTeams);
        combosplits->setCurrentIndex(o.combosplits);
        combonumprint->setCurrentIndex(o.combonumprint);
        // A lane count outside 4 to 12 is not found; the index is then -1 and the box shows no
        // choice.
        combolanes->setCurrentIndex(combolanes->findText(o.combolanes));
        ComboButtons->setCurrentIndex(o.ComboButtons);
        // Without teams the list is left as it is.
        if (s.TeamCount > 0) {
            QStringList teams{QStringLiteral("ALL TEAMS") + QString(25, QLatin1Char(' '))};
            // Slot 0 of TeamLines is skipped because the box has its own first line for all teams.
            // Line i of the box therefore belongs to TeamLines[i]. Long lines are cut to 35
            // characters.
            for (int i = 1; i < s.TeamLines.size(); ++i)
                teams << s.TeamLines.at(i).left(35);
            setItems(ComboTeams, teams);
            // When no line is chosen after the fill, all teams is the choice.
            if (ComboTeams->currentIndex() < 0)
                ComboTeams->setCurrentIndex(0);
        }
    }
    TxtWTSRace->setText(o.TxtWTSRace);
    Labelsession->setText(o.Labelsession);
    CmdBackupTimes->setVisible(o.CmdBackupTimesVisible);
    CmdBackupTimes->setText(o.CmdBackupTimesCaption);

    CmdHeatOrder->setText(c.CmdHeatOrder);
    CmdLaneOrder->setEnabled(c.CmdLaneOrderEnabled);
    cmdInsert->setText(c.cmdInsert);
    cmdInsert->setEnabled(c.cmdInsertEnabled);
    CmdBrandNew->setEnabled(c.CmdBrandNewEnabled);
    cmdREMOVE->setEnabled(c.cmdREMOVEEnabled);
    cmdrelaynames->setEnabled(c.cmdrelaynamesEnabled);
    cmdnewheat->setText(c.cmdnewheat);
    CmdRefresh->setVisible(c.CmdRefreshVisible);
    TXTISTHeat->setText(c.TXTISTHeat);
    TxtEvent->setText(c.TxtEvent);
    txtDAKeventer->setText(c.txtDAKeventer);

    Listdq->clear();
    Listdq->addItems(s.Listdq);
    // The row is set after the new items are in, since clearing the list also drops its current
    // row.
    Listdq->setCurrentRow(s.ListdqIndex);
}

// The reverse of showState for what the director can change. Captions, visibility and enabled
// marks are not read, as the rules decide them and a copy from the widgets would add nothing.
void ENTERINGRESULTS::readControls()
{
    ResultsOptions& o = m_state.Options;
    for (int i = 1; i <= 9; ++i)
        o.chkinclude[i] = chkinclude[i]->isChecked();
    o.chkrecords = chkrecords->isChecked();
    o.chkCuts = chkCuts->isChecked();
    o.ChkByHeat = ChkByHeat->isChecked();
    o.ChkByDiv = ChkByDiv->isChecked();
    o.ChkCapital = ChkCapital->isChecked();
    o.ChkHeatPlace = ChkHeatPlace->isChecked();
    o.ChkShowBackups = ChkShowBackups->isChecked();
    o.ChkDAKShowBackups = ChkDAKShowBackups->isChecked();
    o.ChkViewAlways = ChkViewAlways->isChecked();
    o.ChkWarning = ChkWarning->isChecked();
    o.ChkWarning2 = ChkWarning2->isChecked();
    // Stays -1 when none of the three buttons is on, the value for which showState leaves them
    // alone.
    o.OptTeamScores = -1;
    for (int i = 0; i < 3; ++i) {
        if (OptTeamScores[i]->isChecked())
            o.OptTeamScores = i;
    }
    o.ChkSaveLabels = ChkSaveLabels->isChecked();
    o.ChkAuto = ChkAuto->isChecked();
    o.ChkAverageWatches = ChkAverageWatches->isChecked();
    o.ChkISTButtons = ChkISTButtons->isChecked();
    o.ChkISTAverage = ChkISTAverage->isChecked();
    // A box without a choice reports -1. It is stored as 0, the first line, so the state holds a
    // usable index.
    o.combosplits = std::max(0, combosplits->currentIndex());
    o.ComboButtons = std::max(0, ComboButtons->currentIndex());
    o.TxtWTSRace = TxtWTSRace->text();
    // The label is read too, so a text put into it directly survives the next showState.
    o.Labelsession = Labelsession->text();
    // These three texts are kept with the commands, not the options. showState takes them from the
    // same place.
    m_state.Commands.TxtEvent = TxtEvent->text();
    m_state.Commands.TXTISTHeat = TXTISTHeat->text();
    m_state.Commands.txtDAKeventer = txtDAKeventer->text();
}

// Rebuilds the grid for an event: source, columns, then the settings that the state has on top of
// the layout. Needed when the columns change; for new rows alone bindGrid is enough.
void ENTERINGRESULTS::layoutGrid(const ResultsGridLayout& layout)
{
    const float scale = meetState().GridScaleX;
    const ResultsStyle colour = resultsColumnColour(layout.menColours);
    std::vector<GridColumn> columns;
    for (const ResultsGridColumnLayout& c : layout.columns) {
        const Qt::Alignment align = c.align == ResultsGridColumnLayout::Right    ? Qt::AlignRight
                                    : c.align == ResultsGridColumnLayout::Centre ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft;
        // Only columns marked as scaled follow the grid's scale: 1200 twips at 1.25 become 1500,
        // while an unscaled column stays at 1200.
        const int width = c.scaled ? static_cast<int>(std::lround(c.shownTwips * scale)) : c.shownTwips;
        columns.push_back(GridColumn(c.caption, width, align)
                              .withReadOnly(c.readOnly)
                              .withHidden(c.hidden)
                              .withCheckBox(c.checkBox)
                              .withButton(c.button)
                              .withField(c.field)
                              .withBold(c.bold)
                              .withWidest(c.widest)
                              .withBack(c.coloured ? QColor(colour.r, colour.g, colour.b) : QColor()));
    }
    TDBGrid1->setSource(resultsGridSource(m_state));
    TDBGrid1->setColumns(columns);
    // Must follow setColumns, which brings the layout's own caption and hidden marks. Set earlier,
    // the state's values would be replaced.
    TDBGrid1->setCaption(ResultsCols::TimeCol, m_state.Commands.TimeColumnCaption);
    TDBGrid1->setHidden(ResultsCols::HeatCol, !m_state.Commands.HeatLaneColumnsVisible);
    TDBGrid1->setHidden(ResultsCols::LaneCol, !m_state.Commands.HeatLaneColumnsVisible);
    // row() can be below 0 when no row is current, and the first row is taken then. Someone
    // working in the DQ column is not moved to the time.
    if (TDBGrid1->rowCount() > 0 && TDBGrid1->col() != ResultsCols::DqCol)
        TDBGrid1->setCurrentCell(std::max(0, TDBGrid1->row()), ResultsCols::TimeCol);
    SetMarquee();
}

void ENTERINGRESULTS::SetMarquee()
{
    // The current cell stands out as an open white box on the coloured rows, ready for a time.
    TDBGrid1->setMarquee(Grid::Marquee::HighlightCell,
                         GridStyle{QColor(Qt::black), QColor(Qt::white), false});
}

// Gives the grid a fresh source on the state and leaves columns, captions and widths as layoutGrid
// set them.
void ENTERINGRESULTS::bindGrid()
{
    TDBGrid1->setSource(resultsGridSource(m_state));
}

void ENTERINGRESULTS::positionOnGrid()
{
    // The grid's own cell editor keeps the focus while its value commits. A control of the screen
    // that took the focus from the grid keeps it through the grid's own steps: a button pressed
    // and not yet released would let go, and its click would be lost.
    QWidget* focus = QApplication::focusWidget();
    const bool elsewhereOnScreen = focus && focus->window() == this && !TDBGrid1->isAncestorOf(focus);
    // The grid takes the focus unless it or its cell editor has it already, or a control of this
    // window took it while a grid step is under way. Focus in another window, or nowhere, does not
    // hold it back.
    if (!TDBGrid1->isAncestorOf(focus) && !(m_gridStep && elsewhereOnScreen))
        TDBGrid1->setFocus();
    // In finish order, and in the DQ column, the current cell stays where it is. Otherwise the
    // Time column is made current, ready for typing.
    if (m_state.FinishOrder || TDBGrid1->col() == ResultsCols::DqCol || TDBGrid1->rowCount() == 0)
        return;
    TDBGrid1->setCurrentCell(std::max(0, TDBGrid1->row()), ResultsCols::TimeCol);
}

// Goes to the Time column in any case, unlike positionOnGrid, which leaves the DQ column and
// finish order alone. The focus is not touched.
void ENTERINGRESULTS::timeColumnCurrent()
{
    if (TDBGrid1->rowCount() > 0)
        TDBGrid1->setCurrentCell(std::max(0, TDBGrid1->row()), ResultsCols::TimeCol);
}

// Hides the labels and nothing more. The count and the sum of the watch times are not reset here.
void ENTERINGRESULTS::EraseWatches()
{
    for (int i = 1; i <= 5; ++i)
        watch[i]->hide();
}

// Hides the frame but leaves the caption of the insert button as it is; CloseInsert deals with
// both.
void ENTERINGRESULTS::hideInserter()
{
    FrmInserter->hide();
}

void ENTERINGRESULTS::CloseInsert()
{
    // The caption tells whether the button would now close the insert steps. If it does not
    // contain CLOSE, in capitals or not, nothing is open and nothing is changed.
    if (!cmdInsert->text().toUpper().contains(QLatin1String("CLOSE")))
        return;
    cmdInsert->setText(S(loadmsg::InsertAthlete));
    FrmInserter->hide();
}

void ENTERINGRESULTS::hideReportFrame()
{
    // isHidden asks whether the frame itself was hidden. isVisible would also say no while the
    // whole window is not yet on screen. Closing goes through the button's own step so that its
    // caption follows.
    if (!Frame2->isHidden())
        CmdShowFormat_MouseUp();
}

void ENTERINGRESULTS::CmdShowFormat_MouseUp()
{
    if (!Frame2->isHidden()) {
        Frame2->hide();
        CmdShowFormat->setText(S(kShowFormatClosed));
    } else {
        Frame2->show();
        CmdShowFormat->setText(S(kHideFormat));
    }
}

void ENTERINGRESULTS::chkinclude_MouseUp(int index)
{
    readControls();
    m_logic.chkinclude_MouseUp(index);
    showState();
}

void ENTERINGRESULTS::wireReportOptions()
{
    // A box changes on the release of the mouse (or on the keyboard); its rule runs only when the
    // change came from the mouse released over it, as the release tells the filter first.
    const auto onRelease = [this](QAbstractButton* b, std::function<void()> rule) {
        b->installEventFilter(this);
        connect(b, &QAbstractButton::clicked, this, [this, b, rule] {
            if (m_released != b)
                return;
            // Used up by this click, so that a later click without a release of its own does not
            // run the rule again.
            m_released = nullptr;
            // The rules take their input from the state, hence the copy before and the display
            // after.
            readControls();
            rule();
            showState();
        });
    };
    onRelease(CmdShowFormat, [this] { CmdShowFormat_MouseUp(); });
    // The box number is captured by value, since i has moved on by the time of the click.
    for (int i = 1; i <= 9; ++i)
        onRelease(chkinclude[i], [this, i] { m_logic.chkinclude_MouseUp(i); });
    onRelease(ChkByDiv, [this] { ChkByDiv_MouseUp(m_state.Options); });
    onRelease(ChkByHeat, [this] { ChkByHeat_MouseUp(m_state.Options); });
    onRelease(ChkHeatPlace, [this] { ChkHeatPlace_MouseUp(m_state.Options); });
    onRelease(ChkShowBackups, [this] { backupswitch::ChkShowBackups_MouseUp(m_state.Options); });
    onRelease(ChkDAKShowBackups, [this] { backupswitch::ChkDAKShowBackups_MouseUp(m_state.Options); });
    onRelease(ChkWarning, [this] { ChkWarning_MouseUp(m_state.Options.ChkWarning); });
    onRelease(ChkWarning2, [this] { ChkWarning2_MouseUp(m_state.Options.ChkWarning2); });
    for (int i = 0; i < 3; ++i)
        onRelease(OptTeamScores[i], [i] { OptTeamScores_MouseUp(i); });
    // The print starts with the printer as its destination when the mouse goes down on it.
    cmdprint->installEventFilter(this);
    connect(cmdpreview, &QPushButton::clicked, this, &ENTERINGRESULTS::cmdpreview_Click);
}

// Watches without consuming: it notes the printer choice and the button last released, and lets
// the event go on. If it returned true, the button would not see the release and no click would
// follow.
bool ENTERINGRESULTS::reportOptionEvent(QObject* watched, QEvent* event)
{
    if (watched == cmdprint && event->type() == QEvent::MouseButtonPress)
        m_state.PrintToPrinter = 1;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button)
        return false;
    // A release outside the button is noted as well, but brings no click. The next press or key on
    // a watched button clears the note.
    if (event->type() == QEvent::MouseButtonRelease)
        m_released = button;
    else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        m_released = nullptr;
    return false;
}

// Hands the report the few things it needs from this window as functions, so the report does not
// depend on the window class. They hold a bare pointer to the window and must not be kept beyond
// its life.
EventResultsScreen ENTERINGRESULTS::printSteps()
{
    EventResultsScreen steps;
    steps.commit = [this] { return commitTypedCell(); };
    steps.save = [this] { return m_logic.saveevent(); };
    // The print saved what needed saving; the reload loads the event again without a second save.
    steps.reload = [this] { m_logic.reloadAfterSave(SaveOutcome::Saved); };
    steps.EraseWatches = [this] { EraseWatches(); };
    steps.CloseInsert = [this] { CloseInsert(); };
    steps.hideInserter = [this] { hideInserter(); };
    steps.next = [this] { m_logic.cmdnext_Click(); };
    steps.open = [](const QString& name, const QString& caption) { WindowRegistry::open(name, caption); };
    return steps;
}

// The shared course of printing and preview. The options are read first so the report follows what
// is on screen, and shown afterwards because the report works on the state and may change it.
// While another command runs the request is dropped.
void ENTERINGRESULTS::runReport(PrintEnd (*report)(ResultsScreenState&, const EventResultsOptions&,
                                                     const EventResultsScreen&))
{
    if (m_state.ScreenBusy)
        return;
    readControls();
    report(m_state, eventResultsOptions(m_state.Options), printSteps());
    showState();
}

void ENTERINGRESULTS::printResults()
{
    runReport(EventResultsPrint);
}

void ENTERINGRESULTS::cmdpreview_Click()
{
    runReport(previewEventResults);
}

// The timers' backup button takes the caption the options give it, else the screen's own.
void ENTERINGRESULTS::setBackupButtonCaption()
{
    const QString caption = m_state.Options.CmdBackupTimesCaption;
    Timers->setBackupButtonCaption(caption.isEmpty() ? CmdBackupTimes->text() : caption);
}

void ENTERINGRESULTS::SETTIMERFRAMES()
{
    // The caption goes to the panel before the frames are set, here and in SetTimerHeat.
    setBackupButtonCaption();
    Timers->SETTIMERFRAMES();
    // The hint on double-clicking a DQ shows with the consoles that fetch DQ flags, and then stays.
    static const QString withDq = QStringLiteral("16A9E");
    const QString type = setupValue(SetupTimerOptions).mid(1, 1);
    // The size test is needed because contains answers true for an empty text. Without it, a setup
    // element shorter than two characters would show the hint.
    if (type.size() == 1 && withDq.contains(type))
        Label25->show();
}

void ENTERINGRESULTS::SetTimerHeat()
{
    setBackupButtonCaption();
    Timers->SetTimerHeat();
    // Copied by hand because the textChanged route does nothing while m_showing is set. Otherwise
    // the next showState could put the old heat and event back into the boxes.
    m_state.Commands.TXTISTHeat = TXTISTHeat->text();
    m_state.Commands.txtDAKeventer = txtDAKeventer->text();
}

void ENTERINGRESULTS::openByName(const QString& name, const QString& caption)
{
    WindowRegistry::open(name, caption);
}

QString ENTERINGRESULTS::htmlPageDialog(const QString& proposal)
{
    FrmHTML dialog(this);
    // The dialog works on a copy of the proposal, and whatever the copy holds after save is the
    // answer.
    QString name = proposal;
    dialog.save(name);
    return name;
}

void ENTERINGRESULTS::showF1Reminder()
{
    WindowRegistry::open(QStringLiteral("FrmResultsReminder"), QStringLiteral("Reminder about F1"));
}

void ENTERINGRESULTS::dobar(int done, int total)
{
    // An empty pass shows no bar, and the test also keeps the division below from dividing by 0.
    if (total <= 0)
        return;
    PB->show();
    // Whole percent, cut down: 3 of 8 rows gives 300 / 8 = 37.
    PB->setPercent(100 * done / total);
    // Lets the bar repaint during the save. User input is held back, since a click or key handled
    // here could start another command in the middle of it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The bar goes in either case, but the timer panel's follow-up runs only after a pass that was
// completed.
void ENTERINGRESULTS::saveFinished(bool passCompleted)
{
    PB->hide();
    if (passCompleted)
        Timers->afterSave();
}

// ---- keys, focus, sizes

void ENTERINGRESULTS::keyDown(int& keyCode, Qt::KeyboardModifiers modifiers)
{
    const int shift = shiftOf(modifiers);
    // F9 counts with any modifier, E with Alt alone.
    if (keyCode == Qt::Key_F9 || (keyCode == Qt::Key_E && shift == 4)) {
        // The open cell commits first: a refused value keeps the director in its cell.
        keyCode = 0;
        if (commitTypedCell()) {
            // Selected here: the box may hold the focus already, so that no focus-in selects it.
            TxtEVentNum->setFocus();
            TxtEVentNum->selectAll();
        }
        return;
    }
    // Alt steps the race boxes and Ctrl the heat boxes. Both together give 2 + 4 = 6 and match
    // neither, so that press goes on to the logic.
    if ((keyCode == Qt::Key_Up || keyCode == Qt::Key_Down) && (shift == 4 || shift == 2)) {
        const bool up = keyCode == Qt::Key_Up;
        const std::array<QLineEdit*, 3> race{txtRCol, txtRaceDaktronic6000, txtraceBB[1]};
        const std::array<QLineEdit*, 3> heat{txtHeatCol, txtHeatDaktronic6000, txtHeatBB[1]};
        const std::array<QLineEdit*, 3>& boxes = shift == 4 ? race : heat;
        // The boxes of all three consoles step together, whichever frame is shown.
        for (QLineEdit* box : boxes)
            box->setText(stepBox(box->text(), up));
        // One step per press: the grid does not see the chord.
        keyCode = 0;
        return;
    }
    // Other keys go to the logic's key table. A key it has used is set to 0 so that it has no
    // second effect in the focused control.
    if (m_logic.keyCommand(keyCode, shift))
        keyCode = 0;
}

void ENTERINGRESULTS::gotoFirstNamedRow()
{
    // Cleared before the search, so the request is finished even if no row has a name.
    m_state.FirstRowPending = false;
    for (int r = 0; r < TDBGrid1->rowCount(); ++r) {
        if (!TDBGrid1->text(r, ResultsCols::NameCol).trimmed().isEmpty()) {
            // The column is kept; without a current column the first one is taken.
            TDBGrid1->setCurrentCell(r, std::max(0, TDBGrid1->col()));
            return;
        }
    }
}

// Shows the backup times of the current row's heat in a dialog and places the chosen ones in the
// working table. The grid is then bound again and the earlier cell made current.
void ENTERINGRESULTS::BACKUPGRID()
{
    const int row = TDBGrid1->row();
    // Without a current row there is no heat to show.
    if (row < 0 || row >= TDBGrid1->rowCount())
        return;
    qint16 heat = static_cast<qint16>(ValInt(TDBGrid1->text(row, ResultsCols::HeatCol)));
    // Results of this event that are not yet saved are saved first. The mark of a refused save is
    // then cleared, so the steps below go on either way.
    if (m_state.SavedEvent != m_state.EventNumber) {
        if (resultsScreenHooks().saveevent)
            resultsScreenHooks().saveevent();
        m_state.SaveRefused = 0;
    }
    EraseWatches();
    backupgrid::emptyNullFields(m_state, heat);
    // Both lists start with 21 empty entries, so indexes 0 to 20 exist before the dialog puts
    // anything there.
    QStringList lanes(21), times(21);
    // Copies are handed over, so a change the dialog makes to its arguments does not reach the
    // state.
    qint16 event = m_state.EventNumber;
    qint16 laneCount = m_state.RoundLanes;
    QString round = m_state.RoundFlag;
    form<FormBackup>()->backup(event, heat, round, laneCount, lanes, times, m_state.WorkTableName);
    backupgrid::placeBackups(m_state, heat, lanes, times);
    // The rebind keeps the current row (the heat shown).
    const int col = TDBGrid1->col();
    if (resultsScreenHooks().Link)
        resultsScreenHooks().Link();
    // The rebound grid may have fewer rows than before, and then the earlier row is not set again.
    if (row < TDBGrid1->rowCount())
        TDBGrid1->setCurrentCell(row, col >= 0 ? col : ResultsCols::TimeCol);
    positionOnGrid();
}

// Supplies the switch with what it needs from the timer panel as functions. The switch leaves the
// new caption in the state, from where it is put on the button.
void ENTERINGRESULTS::CmdBackupTimes_Click()
{
    backupswitch::BackupSwitchPanel panel;
    panel.coloradoHeat = [this] { return txtHeatCol->text(); };
    panel.focusDolphinRace = [this] {
        if (auto* race = Timers->findChild<QLineEdit*>(QStringLiteral("TxtRaceDolphin")))
            race->setFocus();
    };
    backupswitch::CmdBackupTimes_Click(m_state, *this, panel);
    CmdBackupTimes->setText(m_state.Options.CmdBackupTimesCaption);
}

void ENTERINGRESULTS::CmdViewAllTimes_Click()
{
    backupswitch::CmdViewAllTimes_Click(m_state, m_logic, *this,
                                        [](qint16& event) { form<FrmBackupTimes>()->Loader(event); });
}

void ENTERINGRESULTS::showBackupHeat(qint16 heat)
{
    int first = -1;
    // The loop ends at the first row of the heat, as the condition on first stops it after a
    // match.
    for (int r = 0; r < TDBGrid1->rowCount() && first < 0; ++r)
        if (ValInt(TDBGrid1->text(r, ResultsCols::HeatCol)) == heat)
            first = r;
    // A heat without rows in this event leaves the view and the current cell as they are.
    if (first < 0)
        return;
    const int col = TDBGrid1->col();
    TDBGrid1->setCurrentCell(first, col >= 0 ? col : ResultsCols::TimeCol);
    // By the time column: the view does not scroll to a cell of a hidden column.
    const int top = backupswitch::backupHeatTopRow(first, meetState().LaneCount);
    TDBGrid1->scrollTo(TDBGrid1->model()->index(top, ResultsCols::TimeCol), QAbstractItemView::PositionAtTop);
}

// One filter serves the award button, the backup label, the round options, the event list, the
// number box and the report options. The order counts: an event consumed higher up does not reach
// the editing and report steps below.
bool ENTERINGRESULTS::eventFilter(QObject* watched, QEvent* event)
{
    // Focus counts as well as the press, so the button is also prepared when it is reached with
    // the keyboard.
    if (watched == cmdAwardLabels && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        cmdAwardLabels_Pressed(m_state);
    if (watched == LabelBackupKey && event->type() == QEvent::MouseButtonRelease) {
        // The label takes no focus: the cell being typed in is committed as a focus change would.
        if (commitTypedCell())
            BACKUPGRID();
        return true;
    }
    for (int i : {1, 2}) {
        if (watched != OptPF[i])
            continue;
        // The round options act on the mouse press alone; their state is the screen's.
        if (event->type() == QEvent::MouseButtonPress) {
            // The button does not change by itself, because the press is consumed. showState sets
            // it from the state, so a change of round that the logic does not make leaves the old
            // button on.
            m_logic.OptPF_MouseDown(i);
            showState();
            return true;
        }
        // Consumed too: Qt treats a double click as another press by default, and that would reach
        // the button without going through the logic.
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)
            return true;
    }
    if (watched == comboevents && event->type() == QEvent::FocusIn)
        m_logic.comboevents_GotFocus();
    // Catches the list opening by mouse and by keyboard alike.
    if (watched == comboevents->view()->window() && event->type() == QEvent::Show)
        m_logic.comboevents_DropDown();
    if (watched == TxtEVentNum) {
        if (event->type() == QEvent::FocusIn) {
            hideInserter();
            // Delayed because the filter runs before the box handles its own event. A mouse press
            // would place the cursor afterwards and undo a selection made here.
            QTimer::singleShot(0, TxtEVentNum, [this] { TxtEVentNum->selectAll(); });
        } else if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Moving the focus is what enters the number: leaving the box runs
                // TxtEVentNum_LostFocus. The key is consumed so that it does nothing further.
                TDBGrid1->setFocus();
                return true;
            }
        }
    }
    // The editing steps come before the report options, so a release they consume is not noted in
    // m_released.
    if (editingEvent(watched, event))
        return true;
    if (reportOptionEvent(watched, event))
        return true;
    return BaseWindow::eventFilter(watched, event);
}

void ENTERINGRESULTS::resizeEvent(QResizeEvent* e)
{
    BaseWindow::resizeEvent(e);
    // Resizes that arrive before load has recorded the base sizes are passed over, as there is
    // nothing to scale from.
    if (!m_sized)
        return;
    CloseInsert();
    resumeNext([&] { m_resize.ResizeControls(this); });
    const float scale = meetState().GridScaleX;
    // value(0) gives 0 for an empty list, so this waits until the base widths are known. Columns 0
    // to 12 are then set, which needs 13 entries in the list.
    if (m_state.ColumnBaseWidths.value(0) > 0 && TDBGrid1->colCount() > 12) {
        // Each width comes from its base and not from the present width, so rounding does not
        // build up over many resizes. A base of 1000 at scale 1.5 gives 1500 however often the
        // window changed before.
        for (int c = 0; c <= 12; ++c)
            TDBGrid1->setWidthTwips(c, static_cast<int>(std::lround(m_state.ColumnBaseWidths.at(c) * scale)));
    }
    // At least one pixel, so the row height passed on is not 0.
    const int rowTwips = pixelsToTwips(std::max(1, TDBGrid1->verticalHeader()->defaultSectionSize()));
    m_state.GridRowCount = gridRowsThatFit(pixelsToTwips(TDBGrid1->y()), rowTwips, pixelsToTwips(height()));
}

// ---- registration

void registerResultsWindows()
{
    // A console's heat never shows its message while the director types a time.
    installTypingWatch();
    // Times a console brought into the open screen's heat show at once.
    // The screen open on `state`, if any.
    const auto screenOf = [](const ResultsScreenState& state) -> ENTERINGRESULTS* {
        auto* w = qobject_cast<ENTERINGRESULTS*>(WindowRegistry::find(QStringLiteral("ENTERINGRESULTS")));
        // The states are compared by address. A state that does not belong to the open window
        // gives null, and the callers then leave the view alone.
        return w && &w->state() == &state ? w : nullptr;
    };
    refreshResultsGridSeam().answer([screenOf](ResultsScreenState& state) {
        const ResultsScreenHooks& h = resultsScreenHooks();
        // Rebinds when the hooks belong to this very state, so times for another state do not
        // disturb the open screen.
        if (h.state == &state && h.Link)
            h.Link();
        // A heat whose backups were stored comes into view once the grid shows its times.
        if (ENTERINGRESULTS* w = screenOf(state); w && state.HeatInView > 0)
            w->showBackupHeat(std::exchange(state.HeatInView, qint16(0)));
    });
    // The consoles' backup buttons: stored and checked; then, once the console has shown its notes,
    // the backup times view of that heat when a lane was flagged.
    processBackupsSeam().answer([](ResultsScreenState& state, const QStringList& lanes) {
        // The heat is the one the timer stands on when the call comes, not the one current in the
        // grid.
        ProcessBackups(state, lanes, meetState().TimerHeat);
    });
    backupGridSeam().answer([screenOf](ResultsScreenState& state) {
        if (!state.ShowBackupsNow)
            return;
        if (ENTERINGRESULTS* w = screenOf(state)) {
            // The scrolling has to come first: it makes a row of the flagged heat current, and
            // BACKUPGRID takes its heat from the current row.
            w->showBackupHeat(state.HeatInView);
            w->BACKUPGRID();
        }
    });
    // F8 and "View Backup Timer (F8)".
    WindowRegistry::setCommand(QString::fromLatin1(resultsseam::BackupTimes), [] {
        // The window is looked up at each call, as it may have been closed or opened anew since
        // registration. With no results screen open the command does nothing.
        if (auto* w = qobject_cast<ENTERINGRESULTS*>(WindowRegistry::find(QStringLiteral("ENTERINGRESULTS"))))
            w->CmdBackupTimes_Click();
    });
    WindowRegistry::setCommand(QString::fromLatin1(resultsseam::BackupGrid), [] {
        if (auto* w = qobject_cast<ENTERINGRESULTS*>(WindowRegistry::find(QStringLiteral("ENTERINGRESULTS"))))
            w->BACKUPGRID();
    });
    WindowRegistry::registerFactory(QStringLiteral("ENTERINGRESULTS"), [] { return new ENTERINGRESULTS; });
    // "&Print Results" and F10's print: the event results of the open screen.
    WindowRegistry::setCommand(QString::fromLatin1(resultsseam::Print), [] {
        if (auto* screen =
                qobject_cast<ENTERINGRESULTS*>(WindowRegistry::find(QStringLiteral("ENTERINGRESULTS"))))
            screen->printResults();
    });
    // The F10 print's web page, on the rows the print left in the report table.
    WindowRegistry::setCommand(QString::fromLatin1(resultsseam::PrintHtml), [] {
        if (auto* screen =
                qobject_cast<ENTERINGRESULTS*>(WindowRegistry::find(QStringLiteral("ENTERINGRESULTS"))))
            PRINTHTML(screen->state());
    });
    // The results screen's "View/Print All &Backup/Watch Times" opens it by name.
    registerBackupTimesWindow();
    WindowRegistry::registerFactory(QStringLiteral("FormBackup"), [] { return new FormBackup; });
    // The Take Your Mark folder dialogs, opened by name from the timer panel.
    registerTymWindows();
    // "Automatic Parameters", opened by name when "Automatic Mode" is ticked.
    registerAutoPrintWindow();
    WindowRegistry::setCommand(QStringLiteral("mnuEnterResults"), [] {
        ENTERINGRESULTS* w = form<ENTERINGRESULTS>();
        // form has created and loaded the window at this point, and load has already shown the
        // reason for a failure. The window is unloaded instead of shown, so the next attempt
        // starts with a new one.
        if (w->loadFailed()) {
            w->unloadWindow(vb::FormCode);
            return;
        }
        runModal(w);
    });
}
