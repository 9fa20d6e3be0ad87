/*
 * Builds a group box for each timing system the panel knows and shows the one the setup selects.
 * Most commands go through run(): the control texts are gathered into a TimerPanelValues, the
 * command changes that copy, and the copy is written back. runFile() also brings the event, race
 * and session boxes up to date from the shared state. SETTIMERFRAMES() chooses the frame and has
 * to run again when the timer setup changes. Controls are looked up by object name, so the names
 * given at creation act as keys.
 */
#include "timing/ui/timerpanel.h"

#include "platform/prompts.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "platform/val.h"
#include "results/resultsstate.h"
#include "results/startlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "timing/timerfileimports.h"
#include "timing/timerpanel.h"
#include "timing/ui/frmenterresults.h"
#include "timing/ui/frmgetdolphinfiles.h"
#include "timing/ui/frmwtsview.h"
#include "timing/ui/selectallonfocus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
QString timerOptions()
{
    // Read from the setup at each call, so a newly chosen timer counts the next time the frames or
    // heat boxes are set.
    return meetState().SetupValues.value(SetupTimerOptions);
}
} // namespace

TimerPanel::TimerPanel(ResultsScreenState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("TimerPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The frame names have to match those that timerpanel::frameFor returns, and the box names
    // those used in fromControls() and toControls(). A mismatch raises no error: the lookup finds
    // nothing and the control is passed over.
    QGroupBox* f = addFrame(QStringLiteral("frmColorado"), QStringLiteral("Colorado Timer"));
    addBox(f, QStringLiteral("txtRCol"), QStringLiteral("Race #"));
    addBox(f, QStringLiteral("txtHeatCol"), QStringLiteral("Heat #"));
    // The two buttons form a control array, cmdGetC 0 and 1. The index is also the last argument
    // of ColoradoGet, 0 for the race number and 1 for event and heat, and toControls() finds both
    // by these names to enable or disable them.
    QPushButton* getRace =
        addButton(f, ctl::arrayName(QStringLiteral("cmdGetC"), 0), QStringLiteral("Get Race #"));
    QPushButton* getHeat =
        addButton(f, ctl::arrayName(QStringLiteral("cmdGetC"), 1), QStringLiteral("&Get Event / Heat"));
    QPushButton* testC = addButton(f, QStringLiteral("cmdTestC"), QStringLiteral("Test / Choose Meet"));
    QPushButton* fileC = addButton(f, QStringLiteral("cmdColFileNumber"), QStringLiteral("FILE"));
    Label14 = ctl::label(f, QStringLiteral("Label14"), QStringLiteral("Last Race # Fetched:"));
    f->layout()->addWidget(Label14);
    // SETTIMERFRAMES() rewrites the caption of every button in this list. The event / heat button
    // stays out of it and so keeps its own caption and shortcut.
    m_getButtons << getRace;
    connect(getRace, &QPushButton::clicked, this,
            [this] { run([this](TimerPanelValues& v) { timercommands::ColoradoGet(m_state, v, 0); }); });
    connect(getHeat, &QPushButton::clicked, this,
            [this] { run([this](TimerPanelValues& v) { timercommands::ColoradoGet(m_state, v, 1); }); });
    connect(testC, &QPushButton::clicked, this, [this] {
        if (m_state.ScreenBusy)
            return;
        // The two step flags are joined so that one call does both, and this happens before the
        // details window opens.
        timercommands::screenFirstSteps(m_state,
                                        timercommands::EraseWatchesStep | timercommands::CloseInsertStep);
        WindowRegistry::open(QStringLiteral("frmdetails"), QStringLiteral("Colorado Details"));
    });
    connect(fileC, &QPushButton::clicked, this, [this] {
        if (!m_state.ScreenBusy)
            openFileNumber();
    });

    f = addFrame(QStringLiteral("frmdak6000"), QStringLiteral("Daktronic 6000/2000"));
    addBox(f, QStringLiteral("txtRaceDaktronic6000"), QStringLiteral("Race #"));
    addBox(f, QStringLiteral("txtHeatDaktronic6000"), QStringLiteral("Heat #"));
    QPushButton* getDak = addButton(f, QStringLiteral("cmdgetracedak"), QStringLiteral("Get &Race"));
    QPushButton* testDak =
        addButton(f, QStringLiteral("cmdtestDaktronic"), QStringLiteral("Test / Choose Meet"));
    QPushButton* fileDak = addButton(f, QStringLiteral("cmdDAKFile"), QStringLiteral("File"));
    Label24 = ctl::label(f, QStringLiteral("Label24"), QStringLiteral("Last Race # Fetched:"));
    f->layout()->addWidget(Label24);
    m_getButtons << getDak;
    connect(getDak, &QPushButton::clicked, this,
            [this] { run([this](TimerPanelValues& v) { timercommands::DaktronicsGetRace(m_state, v); }); });
    connect(testDak, &QPushButton::clicked, this, [this] {
        if (m_state.ScreenBusy)
            return;
        timercommands::screenFirstSteps(m_state,
                                        timercommands::EraseWatchesStep | timercommands::CloseInsertStep);
        WindowRegistry::open(QStringLiteral("frmdakdetails"), QStringLiteral("Daktronics Details"));
    });
    connect(fileDak, &QPushButton::clicked, this, &TimerPanel::openFileNumber);

    f = addFrame(QStringLiteral("frmDak"), QStringLiteral("Daktronics 1000"));
    addBox(f, QStringLiteral("txtDAKeventer"), QStringLiteral("From file named for Event:"));
    addBox(f, QStringLiteral("txtDAKheater"), QStringLiteral("From  file named for  Heat:"));
    addBox(f, QStringLiteral("txtDAKheat"), QStringLiteral("For Heat"));
    QPushButton* retrieve =
        addButton(f, QStringLiteral("cmdretrieveDAK"), QStringLiteral("Retrieve from File"));
    connect(retrieve, &QPushButton::clicked, this,
            [this] { run([this](TimerPanelValues& v) { timercommands::RetrieveFromFile(m_state, v); }); });

    f = addFrame(QStringLiteral("frmBestBet"), QStringLiteral("BestBET Timer"));
    // The index 1 is part of the object name; fromControls() and toControls() build the same name
    // with arrayName.
    addBox(f, ctl::arrayName(QStringLiteral("txtraceBB"), 1), QStringLiteral("Race #"));
    addBox(f, ctl::arrayName(QStringLiteral("txtHeatBB"), 1), QStringLiteral("Heat #"));
    QPushButton* getBB = addButton(f, QStringLiteral("cmdgetbbb"), QStringLiteral("Get Race"));
    QPushButton* testBB = addButton(f, QStringLiteral("cmdtestBBB"), QStringLiteral("Test"));
    m_getButtons << getBB;
    connect(getBB, &QPushButton::clicked, this,
            [this] { run([this](TimerPanelValues& v) { timercommands::BestBetGetRace(m_state, v); }); });
    // The test takes no values from the boxes, so it does not go through run().
    connect(testBB, &QPushButton::clicked, this, [this] { timercommands::BestBetTest(m_state); });

    f = addFrame(QStringLiteral("FrameTYM"), QStringLiteral("Take Your Mark"));
    addBox(f, QStringLiteral("TYMHeat"), QStringLiteral("Heat #"));

    f = addFrame(QStringLiteral("FrmIST"), QStringLiteral("IST Timer"));
    addBox(f, QStringLiteral("TXTISTHeat"), QStringLiteral("Place times in Heat #"));
    // Not connected here: addFileTimerControls() finds this button by name and connects it, as it
    // does the Get Race buttons of the Wireless and Dolphin frames.
    m_getButtons << addButton(f, QStringLiteral("CmdISTGETRACE"), QStringLiteral("Get  Race"));

    f = addFrame(QStringLiteral("FrmTM"), QStringLiteral("Time Machine"));
    addBox(f, QStringLiteral("TxtTMHeat"), QStringLiteral("Heat:"));
    QPushButton* getTM = addButton(f, QStringLiteral("CmdTMGet"), QStringLiteral("Get Times"));
    QPushButton* testTM = addButton(f, QStringLiteral("CmdTMTest"), QStringLiteral("Test"));
    connect(getTM, &QPushButton::clicked, this,
            [this] { run([this](TimerPanelValues& v) { timercommands::TimeMachineGet(m_state, v); }); });
    connect(testTM, &QPushButton::clicked, this,
            [this] { run([this](TimerPanelValues& v) { timercommands::TimeMachineTest(m_state, v); }); });

    f = addFrame(QStringLiteral("FrmWTS"), QStringLiteral("Wireless Timing"));
    addBox(f, QStringLiteral("TxtWTSHeat"), QStringLiteral("Times For Heat#"));
    m_getButtons << addButton(f, QStringLiteral("CmdWTSGetRace"), QStringLiteral("Get Race"));

    f = addFrame(QStringLiteral("FrmDolphin"), QStringLiteral("CTS Dolphin Timer"));
    addBox(f, QStringLiteral("TxtRaceDolphin"), QStringLiteral("Import Race #"));
    addBox(f, QStringLiteral("txtHeatDolphin"), QStringLiteral("Times For Heat #"));
    m_getButtons << addButton(f, QStringLiteral("CmdGetRaceDolphin"), QStringLiteral("Get Race"));

    // The order counts. The file controls must exist before toControls() looks for the Dolphin
    // check box, and all the frames must exist before SETTIMERFRAMES() hides them and shows one.
    addFileTimerControls();
    toControls(m_values);
    SETTIMERFRAMES();
}

QGroupBox* TimerPanel::addFrame(const QString& name, const QString& caption)
{
    QGroupBox* frame = ctl::frame(this, name, caption);
    // A layout built with the frame as its parent installs itself there; addBox() and addButton()
    // rely on finding it.
    new QVBoxLayout(frame);
    layout()->addWidget(frame);
    m_frames << frame;
    return frame;
}

QLineEdit* TimerPanel::addBox(QGroupBox* frame, const QString& name, const QString& caption)
{
    QLineEdit* box = ctl::textBox(frame, name);
    box->installEventFilter(new SelectAllOnFocus(box));
    auto* row = new QHBoxLayout;
    // The label gets the box's name with "Label" added, such as txtRColLabel, so a lookup by name
    // does not mix up the two.
    row->addWidget(ctl::label(frame, name + QStringLiteral("Label"), caption, box));
    row->addWidget(box);
    // addLayout belongs to QBoxLayout, not to the plain QLayout that layout() returns. The cast
    // holds because addFrame() gives each frame a QVBoxLayout, so only frames made there may be
    // passed in.
    static_cast<QVBoxLayout*>(frame->layout())->addLayout(row);
    m_boxes << box;
    return box;
}

QPushButton* TimerPanel::addButton(QGroupBox* frame, const QString& name, const QString& caption)
{
    QPushButton* b = ctl::button(frame, name, caption);
    frame->layout()->addWidget(b);
    return b;
}

template <typename F> void TimerPanel::run(F command)
{
    // The command works on a copy, and m_values changes only when toControls() takes the copy
    // over. Box text that changes while the command runs, for example from code run under a
    // message box, is overwritten at the end.
    TimerPanelValues v = fromControls();
    command(v);
    toControls(v);
}

template <typename F> void TimerPanel::runFile(F command)
{
    // The command has to finish first, since it may change the state that showScreenBoxes() then
    // displays.
    run(command);
    showScreenBoxes();
}

void TimerPanel::showScreenBoxes()
{
    // Read whole before any is set: each change reads the screen's controls back into the state.
    const QString override = m_state.Commands.TxtEvent;
    // Setting TxtEvent alone would already put the old text of TxtWTSRace back into the state, so
    // a race read after that would no longer be the new one.
    const QString race = m_state.Options.TxtWTSRace;
    const QString session = m_state.Options.Labelsession;
    // This class does not create these three controls itself; any that is not found under the
    // panel is skipped.
    if (auto* box = findChild<QLineEdit*>(QStringLiteral("TxtEvent")))
        box->setText(override);
    if (auto* box = findChild<QLineEdit*>(QStringLiteral("TxtWTSRace")))
        box->setText(race);
    if (auto* label = findChild<QLabel*>(QStringLiteral("Labelsession")))
        label->setText(session);
}

void TimerPanel::addFileTimerControls()
{
    using namespace timerfileimports;
    const auto frame = [this](const char* name) { return findChild<QGroupBox*>(QString::fromLatin1(name)); };
    // The import commands receive the view window as a function and need not know its class. The
    // click handlers each keep a copy of this lambda, so it captures nothing but the panel, which
    // outlives the connections.
    const auto viewer = [this](const ViewRequest& r, QStringList& times, QList<bool>& use) {
        return showView(r.round, r.event, r.heat, r.race, r.laneCount, r.kind, r.session, r.entryIds, times,
                        use);
    };

    // IST: the heat's file, the override help, the one timer-file folder chooser and the two writers.
    QGroupBox* f = frame("FrmIST");
    QPushButton* b = findChild<QPushButton*>(QStringLiteral("CmdISTGETRACE"));
    connect(b, &QPushButton::clicked, this,
            [this] { runFile([this](TimerPanelValues& v) { istGetRace(m_state, v); }); });
    b = addButton(f, QStringLiteral("CmdExplain"), QStringLiteral("?"));
    connect(b, &QPushButton::clicked, this, [] { istExplain(); });
    b = addButton(f, QStringLiteral("CmdSetISTPATH"), QStringLiteral("Set File Path"));
    connect(b, &QPushButton::clicked, this, [this] { setTimerFileFolder(m_state); });
    b = addButton(f, QStringLiteral("CmdUpdateISTStartList"), QStringLiteral("Save Start List"));
    connect(b, &QPushButton::clicked, this, [this] { startlists::saveIstStartList(m_state); });
    b = addButton(f, QStringLiteral("CmdSaveEventList"), QStringLiteral("Save Event List"));
    connect(b, &QPushButton::clicked, this, [this] { startlists::saveIstEventList(m_state); });

    // Wireless Timing.
    f = frame("FrmWTS");
    b = findChild<QPushButton*>(QStringLiteral("CmdWTSGetRace"));
    connect(b, &QPushButton::clicked, this, [this, viewer] {
        runFile([this, viewer](TimerPanelValues& v) { wtsGetRace(m_state, v, viewer); });
    });
    b = addButton(f, QStringLiteral("CmdView"), QStringLiteral("View File"));
    connect(b, &QPushButton::clicked, this, [this, viewer] {
        if (m_state.ScreenBusy)
            return;
        runFile([this, viewer](TimerPanelValues& v) {
            // These lists only give viewFile somewhere to put the lanes; this button does not read
            // them afterwards.
            QStringList times;
            QList<bool> use;
            viewFile(m_state, v, viewer, times, use);
        });
    });
    b = addButton(f, QStringLiteral("CmdHelp"), QStringLiteral("HELP"));
    connect(b, &QPushButton::clicked, this, [] { wtsHelp(); });
    b = addButton(f, QStringLiteral("CmdWTSPath"), QStringLiteral("Set File Path"));
    connect(b, &QPushButton::clicked, this, [this] { setTimerFileFolder(m_state); });

    // CTS Dolphin.
    f = frame("FrmDolphin");
    b = findChild<QPushButton*>(QStringLiteral("CmdGetRaceDolphin"));
    connect(b, &QPushButton::clicked, this, [this, viewer] {
        runFile([this, viewer](TimerPanelValues& v) { dolphinGetRace(m_state, v, viewer); });
    });
    auto* view = ctl::checkBox(f, QStringLiteral("ChkViewDolphin"), QStringLiteral("View prior to import"));
    f->layout()->addWidget(view);
    // The signal is clicked, not toggled, because toControls() sets the box with setChecked()
    // after every command. That emits toggled when the state changes, but not clicked, so the help
    // appears only when the user ticks the box.
    connect(view, &QCheckBox::clicked, this, [](bool on) {
        if (on)
            dolphinHelp();
    });
    b = addButton(f, QStringLiteral("CmdGetSession"), QStringLiteral("Get Session"));
    connect(b, &QPushButton::clicked, this, &TimerPanel::getSession);
    b = addButton(f, QStringLiteral("CmdStartDolphin"), QStringLiteral("Start Dolphin Program"));
    connect(b, &QPushButton::clicked, this, [] { startDolphinProgram(); });
    b = addButton(f, QStringLiteral("CmdSetPathDolphin"), QStringLiteral("Set File Path"));
    connect(b, &QPushButton::clicked, this, [this] { setTimerFileFolder(m_state); });
    b = addButton(f, QStringLiteral("CmdHelpDolphin"), QStringLiteral("HELP"));
    connect(b, &QPushButton::clicked, this, [] { dolphinHelp(); });
    // editingFinished comes on Enter or when the focus leaves the box, so a half-typed number does
    // not reach TimerRace with every key.
    if (auto* race = findChild<QLineEdit*>(QStringLiteral("TxtRaceDolphin")))
        connect(race, &QLineEdit::editingFinished, this, [race] {
            // The bounds keep the number within 16 bits: 40000 becomes 32767, where the cast alone
            // would turn it into -25536.
            timerNumbers().TimerRace = static_cast<qint16>(qBound(-32768, ValInt(race->text()), 32767));
        });

    // Take Your Mark.
    f = frame("FrameTYM");
    b = addButton(f, QStringLiteral("CmdSetPathTYM"), QStringLiteral("Set Path for Files"));
    connect(b, &QPushButton::clicked, this, [this] {
        if (!m_state.ScreenBusy)
            openTymImport(QString::number(m_state.EventNumber), QStringLiteral("SP"));
    });
    b = addButton(f, QStringLiteral("CmdTYMSave"), QStringLiteral("Save Event(s) for TYM"));
    connect(b, &QPushButton::clicked, this, &TimerPanel::saveForTym);
    b = addButton(f, QStringLiteral("CmdImportTYM"), QStringLiteral("Import Heat"));
    connect(b, &QPushButton::clicked, this, &TimerPanel::importTymHeat);
}

bool TimerPanel::showView(const QString& round, const QString& event, const QString& heat,
                          const QString& race, qint16 laneCount, qint16 kind, const QString& session,
                          const QList<qint64>& entryIds, QStringList& times, QList<bool>& use)
{
    // Loader() takes its arguments by non-const reference. The copies absorb whatever it changes
    // in them, so the caller gets back only times and use.
    QString r = round, e = event, h = heat, rc = race, sess = session;
    qint16 lanes = laneCount, k = kind;
    QList<qint64> ids = entryIds;
    bool none = false;
    WindowRegistry::get<FrmWTSView>()->Loader(r, e, h, rc, lanes, times, none, k, sess, use, ids);
    // A cancelled view still returns true; the caller sees the cancel as "X" in times[0]. False
    // means that a wireless file was missing or had no times.
    return !none;
}

void TimerPanel::getSession()
{
    // A folder made up only of blanks counts as not set, and the dialog is then not opened.
    if (meetState().SetupValues.value(SetupTimerFileFolder).trimmed().isEmpty()) {
        MsgBox(QString::fromLatin1(timerfileimports::SetPathFirst), vb::Critical + vb::OKOnly,
               QString::fromLatin1(timerfileimports::NoPathTitle));
        return;
    }
    auto* dialog = WindowRegistry::get<FrmGetDolphinFiles>();
    dialog->ensureLoaded();
    // The session is read from the combo box after the modal run, so the dialog is held over the
    // run and unloaded only once the text has been copied.
    dialog->holdForModal();
    runModal(dialog);
    dialog->releaseFromModal();
    // The first three characters of the entry are kept, so "123 abc" would give "123". With
    // nothing selected the session becomes empty and is stored as such.
    const QString session = dialog->ComboSessionDolphin->currentText().left(3);
    dialog->unloadWindow();
    // Stored in two places: m_values carries it into the next command, as fromControls() reads it
    // from no control, and the options feed the label that showScreenBoxes() sets.
    m_values.DolphinSession = session;
    m_state.Options.Labelsession = session;
    showScreenBoxes();
}

void TimerPanel::saveForTym()
{
    if (m_state.ScreenBusy)
        return;
    // Checked before anything changes, so a refusal leaves the last export choice and the screen
    // as they were.
    if (m_state.FinishOrder) {
        MsgBox(QStringLiteral("Must be in HEAT ORDER, NOT Finish order!"), vb::Information + vb::OKOnly,
               QStringLiteral("Reminder"));
        return;
    }
    // takeyourmark() gets whatever the choice holds once open() returns. Clearing it first keeps
    // an earlier export's choice from being used again when the window is closed without one.
    startlists::tymDialogs().exportChoice.clear();
    WindowRegistry::open(QStringLiteral("frmTYM"), QStringLiteral("Export for TAKE YOUR MARK"));
    startlists::takeyourmark(m_state, startlists::tymDialogs().exportChoice);
}

void TimerPanel::importTymHeat()
{
    runFile([this](TimerPanelValues& v) {
        // The window opener goes in as a callback, so tymImportHeat decides whether to call it and
        // with which event and round.
        timerfileimports::tymImportHeat(
            m_state, v, [this](const QString& event, const QString& round) { openTymImport(event, round); });
    });
}

void TimerPanel::openTymImport(const QString& event, const QString& mode)
{
    // open() has no arguments for these values, so they are left in the shared tymDialogs() before
    // the window opens. The mode is "SP" from the path button, or the round passed on by
    // tymImportHeat.
    startlists::tymDialogs().importEvent = event;
    startlists::tymDialogs().importMode = mode;
    WindowRegistry::open(QStringLiteral("frmTYMimport"), QStringLiteral("TYM Import"));
}

void TimerPanel::openFileNumber()
{
    // The capture-file dialog FrmTimerFile.FileNumber belongs to the timer uploads area.
    WindowRegistry::open(QStringLiteral("FrmTimerFile"), QStringLiteral("Timer capture file"));
}

void TimerPanel::SETTIMERFRAMES()
{
    // Switched off first and set again only in the last line, so both early returns leave timing
    // inactive with no frame shown.
    m_state.TimingActive = false;
    for (QGroupBox* f : m_frames)
        f->hide();
    // The choice carries the frame's object name, an optional title, the name of its get button
    // and whether timing is active. An empty frame name means there is nothing to show.
    const timerpanel::FrameChoice c = timerpanel::frameFor(timerOptions(), m_backupCaption);
    if (c.frame.isEmpty())
        return;
    auto* frame = findChild<QGroupBox*>(c.frame);
    if (!frame)
        return;
    if (!c.caption.isEmpty())
        frame->setTitle(c.caption);
    // Only the button named in the choice gets the Alt+R shortcut. The others in the list lose it,
    // so they do not compete for the same key.
    for (QPushButton* b : m_getButtons)
        b->setText(b->objectName() == c.getButton ? QStringLiteral("Get &Race") : QStringLiteral("Get Race"));
    if (c.frame == QLatin1String("FrmIST")) {
        // This is a reference into the setup, so the normalised text replaces the stored element
        // itself and not a copy.
        QString& element = meetState().SetupValues[SetupButtonOptions];
        element = timerpanel::normalisedButtonOptions(element);
        // The screen's "Average Buttons" box is kept hidden.
        if (auto* average = frame->findChild<QCheckBox*>(QStringLiteral("ChkISTAverage")))
            average->hide();
    }
    frame->show();
    // Only these two frames get their heat filled in here; setWhichTimer() calls SetTimerHeat()
    // again for whichever timer was chosen.
    if (c.frame == QLatin1String("FrmDolphin") || c.frame == QLatin1String("FrmWTS"))
        SetTimerHeat();
    m_state.TimingActive = c.timingActive;
}

void TimerPanel::SetTimerHeat()
{
    // The same read, change and write back as in run(), with the heat and event numbers coming
    // from the screen's state.
    TimerPanelValues v = fromControls();
    timerpanel::SetTimerHeat(v, timerOptions(), m_backupCaption, m_state.TimerHeatNum, m_state.EventNumber);
    toControls(v);
}

void TimerPanel::afterSave()
{
    // Reading the controls first keeps what the user has typed in the boxes that afterSave leaves
    // alone.
    TimerPanelValues v = fromControls();
    timerpanel::afterSave(v);
    toControls(v);
}

void TimerPanel::setWhichTimer()
{
    // A click while the screen is busy is dropped before the setup mode is touched.
    if (m_state.ScreenBusy)
        return;
    meetState().TimerSetupMode = 0;
    qint16 cancel = 0;
    WindowRegistry::get<frmenterresults>()->Loader(cancel);
    // Cancelled or not, the panel follows the setup as it now is; the heat boxes are filled once the
    // screen has refilled its event list and grid.
    SETTIMERFRAMES();
    // With a direct connection the receivers have finished when emit returns, which is what makes
    // the refilled list and grid ready for SetTimerHeat(). A queued connection would reverse that
    // order.
    emit timerChanged();
    SetTimerHeat();
}

void TimerPanel::automaticModeClicked(bool ticked)
{
    if (ticked)
        WindowRegistry::open(QStringLiteral("frmauto"), QStringLiteral("Automatic Mode"));
    else
        timerpanel::automaticModeOff();
}

TimerPanelValues TimerPanel::fromControls() const
{
    // Starting from m_values keeps the fields that no control supplies, such as DolphinSession and
    // cmdGetCEnabled; an empty object would lose them at every command.
    TimerPanelValues v = m_values;
    // A name that is not found gives an empty text, so a misspelt name shows up only as a box that
    // always seems blank.
    const auto text = [this](const QString& name) {
        const auto* box = findChild<QLineEdit*>(name);
        return box ? box->text() : QString();
    };
    v.txtRCol = text(QStringLiteral("txtRCol"));
    v.txtHeatCol = text(QStringLiteral("txtHeatCol"));
    v.txtRaceDaktronic6000 = text(QStringLiteral("txtRaceDaktronic6000"));
    v.txtHeatDaktronic6000 = text(QStringLiteral("txtHeatDaktronic6000"));
    v.txtDAKeventer = text(QStringLiteral("txtDAKeventer"));
    v.txtDAKheater = text(QStringLiteral("txtDAKheater"));
    v.txtDAKheat = text(QStringLiteral("txtDAKheat"));
    v.txtraceBB = text(ctl::arrayName(QStringLiteral("txtraceBB"), 1));
    v.txtHeatBB = text(ctl::arrayName(QStringLiteral("txtHeatBB"), 1));
    v.TxtTMHeat = text(QStringLiteral("TxtTMHeat"));
    v.TYMHeat = text(QStringLiteral("TYMHeat"));
    v.TXTISTHeat = text(QStringLiteral("TXTISTHeat"));
    v.TxtWTSHeat = text(QStringLiteral("TxtWTSHeat"));
    v.txtHeatDolphin = text(QStringLiteral("txtHeatDolphin"));
    v.TxtRaceDolphin = text(QStringLiteral("TxtRaceDolphin"));
    // Without the check box, the value already copied from m_values stands.
    if (const auto* view = findChild<QCheckBox*>(QStringLiteral("ChkViewDolphin")))
        v.ChkViewDolphin = view->isChecked();
    // The labels' texts are part of the values too, so a command that does not touch them gets
    // them written back unchanged.
    v.Label14 = Label14->text();
    v.Label24 = Label24->text();
    return v;
}

void TimerPanel::toControls(const TimerPanelValues& v)
{
    // Stored as a whole, so that fields without a control reach the next fromControls(). The
    // constructor passes m_values itself, which makes this a self-assignment with no effect.
    m_values = v;
    // A new box needs a line here and one in fromControls(). Without the first, a command's result
    // does not appear; without the second, the command does not see what was typed.
    const auto set = [this](const QString& name, const QString& value) {
        if (auto* box = findChild<QLineEdit*>(name))
            box->setText(value);
    };
    set(QStringLiteral("txtRCol"), v.txtRCol);
    set(QStringLiteral("txtHeatCol"), v.txtHeatCol);
    set(QStringLiteral("txtRaceDaktronic6000"), v.txtRaceDaktronic6000);
    set(QStringLiteral("txtHeatDaktronic6000"), v.txtHeatDaktronic6000);
    set(QStringLiteral("txtDAKeventer"), v.txtDAKeventer);
    set(QStringLiteral("txtDAKheater"), v.txtDAKheater);
    set(QStringLiteral("txtDAKheat"), v.txtDAKheat);
    set(ctl::arrayName(QStringLiteral("txtraceBB"), 1), v.txtraceBB);
    set(ctl::arrayName(QStringLiteral("txtHeatBB"), 1), v.txtHeatBB);
    set(QStringLiteral("TxtTMHeat"), v.TxtTMHeat);
    set(QStringLiteral("TYMHeat"), v.TYMHeat);
    set(QStringLiteral("TXTISTHeat"), v.TXTISTHeat);
    set(QStringLiteral("TxtWTSHeat"), v.TxtWTSHeat);
    set(QStringLiteral("txtHeatDolphin"), v.txtHeatDolphin);
    set(QStringLiteral("TxtRaceDolphin"), v.TxtRaceDolphin);
    if (auto* view = findChild<QCheckBox*>(QStringLiteral("ChkViewDolphin")))
        view->setChecked(v.ChkViewDolphin);
    Label14->setText(v.Label14);
    Label24->setText(v.Label24);
    // The enabled state goes one way: fromControls() does not read it from the buttons but carries
    // it along in m_values. Once a command clears it, both Colorado buttons stay disabled until a
    // later command sets it again.
    for (const QString& name :
         {ctl::arrayName(QStringLiteral("cmdGetC"), 0), ctl::arrayName(QStringLiteral("cmdGetC"), 1)})
        if (auto* b = findChild<QPushButton*>(name))
            b->setEnabled(v.cmdGetCEnabled);
}
