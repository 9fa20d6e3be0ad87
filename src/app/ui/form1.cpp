/*
 * Builds the main window and turns its menu items, buttons and shortcuts into commands. A click
 * reaches runCommand, which checks the start-up guard and the network level, then runs the
 * window's own handler from m_own or, failing one, callHandler, which opens the command by name
 * through WindowRegistry. Many own handlers first check that the meet holds what a screen needs
 * and then use callHandler themselves. The window is also the host that runStartup drives from
 * Form_Load, and it follows the notifier to keep title and counts current. The ways out meet in
 * unloadWindowsAndCloseDatabase, which sets the m_exited flag that later exit steps test.
 */
#include "app/ui/form1.h"

#include "app/commaentrystart.h"
#include "app/maincounts.h"
#include "app/menupermissions.h"
#include "app/ui/areawindows.h"
#include "app/ui/keychords.h"
#include "app/ui/notices.h"
#include "common/timerport.h"
#include "common/ui/formresize.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialports.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/controls.h"
#include "platform/ui/placement.h"
#include "store/combinedevents.h"
#include "store/databasecheck.h"
#include "store/eventlists.h"
#include "store/meetlist.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "timing/ui/scoreboardport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSessionManager>
#include <QUrl>
#include <QWindowStateChangeEvent>

namespace
{
// The QPointer turns null when the window is destroyed, so mainWindow() then returns null and not
// a dangling pointer.
QPointer<Form1>& currentMainWindow()
{
    static QPointer<Form1> w;
    return w;
}

// The order must match the values array in numentries: caption, number label and value are tied
// together only by their index, 0 to 5.
const char* const kCountCaptions[] = {"Athletes Missing Sync Data:", "Total Athletes:", "Athletes in events:",
                                      "Individual Entries:",         "Relay Entries:",  "Number of Teams:"};

const char* const kDatabaseNotOpened =
    "The meet database of %1 could not be opened.\r\r"
    "Choose another meet from the meet list, or restore a backup of this one.";
const char* const kDatabaseNotOpenedTitle = "Meet Database";
const char* const kHelpFile = "CorvalenHelp.chm";
const char* const kHelpMissing = "The help file %1 could not be opened.";
const char* const kNoHelpFile = "No help file is installed.";

const char* const kReminder = "Reminder";
const char* const kWarning = "Warning";
const char* const kCombinedImport =
    "This meet currently has some combined events.  Combining events should be the last thing done prior to "
    "seeding and producing Heats Sheets and other meet reports.\r\r"
    "In order to import more entries, separate all combined events, import the entries, seed the events and "
    "THEN combine the events in preparation for printing etc.";
const char* const kNoEntries = "No entries in this meet yet.";
const char* const kCutsFirst = "Cut Times must be entered first";
const char* const kEventListFirst = "You must have an event list entered first!";
const char* const kEventListFirstSeed = "You must have an event list first!";
const char* const kNoRelayEvents = "No Relay Events in this meet.";
const char* const kNoAthletes = "No Athletes entered yet!";
const char* const kNoTeams = "No Teams entered yet!";
const char* const kNoEventList = "No event list entered yet!";
const char* const kEnterEventsFirst = "Enter events first!";
const char* const kEventListMustBeFirst = "Event list must be entered first";
const char* const kAboutText = "Corvalen from Brellwick is the brand new way of running swimming meets.\r\r"
                               "Corvalen version:  %1.";
const char* const kEventsWarning = "You already have entries in your meet.\r\r"
                                   "Changing events at this point is NOT advised!\r\r"
                                   "If you change event 2 from the 50 FREE to the 100 FREE, for example,\r"
                                   "all athletes entered in event 2 will now be entered in the 100 FREE.\r\r"
                                   "There is no problem with changing the parameters associated with\r"
                                   "and event. You can change a timed final event to a prelim/final \r"
                                   "event, for example.";
const char* const kScoreboardReminder =
    "The Colorado Scoreboards can be populated using any one of 3 different methods.\r"
    "\r"
    "1. Files are created in Corvalen containing the swimmers in each heat for the whole meet\r"
    "  and are saved on a flash drive. This drive is then taken to the scoreboard computer and each heat\r"
    "  is sent to the scoreboard at the correct time. See the HEAT SHEET SCREEN for file creation.\r"
    "\r"
    "2. Display Link 3 is used on the scoreboard computer and connected to the Corvalen Computer\r"
    "   using a null modem cable between their com ports.  The scoreboard computer operator can then call\r"
    "   up any heat and present it on the scoreboard directly from the Corvalen computer.\r"
    "\r"
    "3. Display Link Plus is used on the scoreboard computer and connected to the Corvalen Computer\r"
    "   using a null modem cable between their com ports.  The scoreboard computer operator can then call\r"
    "   up any heat, result or team scores and present them on the scoreboard.\r"
    "\r"
    "   Be sure that you understand these three methods and that you know which version of Display Link "
    "software you own.";

// The meet list's progress on the progress box `pb`: blue bar on white, the caption centred, shown
// while the list runs and repainted at once for each slot.
class MeetListBar final : public MeetListProgressBox
{
public:
    explicit MeetListBar(ProgressStrip* bar) : m_bar(bar) {}
    void draw(int percent, const QString& caption) override
    {
        if (!m_bar)
            return;
        m_bar->setFormat(caption);
        m_bar->setPercent(percent);
        m_bar->show();
        // A plain update() would only queue the painting until the event loop runs again, and the
        // bar would stand still while the list is being read.
        m_bar->repaint();
    }
    void hide() override
    {
        if (m_bar)
            m_bar->hide();
    }

private:
    // Becomes null if the strip is deleted before this box; draw and hide then do nothing.
    QPointer<ProgressStrip> m_bar;
};

// Runs an action when any mouse button goes down on the watched control; the control's own
// press (and so its click) never happens.
class MouseDownAction final : public QObject
{
public:
    // The parent owns the filter. Giving the watched control itself as parent keeps the filter
    // alive exactly as long as the control.
    MouseDownAction(QObject* parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt reports the second press of a quick pair as a double click, not as a press. Without
        // that test it would get through to the control.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// A menu command refused: the reason with an OK button and the critical sign.
void refuse(const char* text, const char* title)
{
    MsgBox(QString::fromLatin1(text), vb::OKOnly + vb::Critical, QString::fromLatin1(title));
}

// True as soon as one event number is counted; a count left at 0 gives false.
bool eventNumbersEntered()
{
    qint16 count = 0;
    CountEventNumbers(count);
    return count > 0;
}
} // namespace

// Null before the window is constructed and after it is gone, so callers must test the result.
Form1* mainWindow()
{
    return currentMainWindow().data();
}

// For code that holds no window pointer; without a main window it does nothing.
void SetMainCaption()
{
    if (Form1* w = mainWindow())
        w->SetMainCaption();
}

Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QString::fromLatin1(InitialMainCaption));
    // From here on mainWindow() returns this window although its menu and labels do not exist yet,
    // so nothing called before buildBody has finished may use them through it.
    currentMainWindow() = this;
    KeyRouter::ensureInstalled();
    // Menu and body must exist before the rest of the constructor: the progress box takes pb, and
    // the connection to countryVersionChanged takes LblCountry as the pointer stands at that
    // moment.
    buildMenu();
    buildBody();
    resize(800, 560);
    m_meetListBox = std::make_unique<MeetListBar>(pb);
    installMeetListProgressBox(m_meetListBox.get());

    MSComm1 = new CommPort(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));
    MSComm2 = new CommPort(this);
    MSComm2->setObjectName(QStringLiteral("MSComm2"));
    // Other code reaches the two ports through serialPorts(). The destructor withdraws them again,
    // because the ports are children of this window.
    serialPorts().timerPort = MSComm1;
    serialPorts().scoreboardPort = MSComm2;
    armScoreboardPort(MSComm2);
    // The setup values are read when the saver is called, not now, so later changes to them are
    // saved too.
    setTimerPortSetupSaver([] { savesetup(meetState().SetupValues); });

    // What the logic announces, the main window shows.
    Notifier* n = &notifier();
    // Another meet changes both the title and the figures, while countsChanged below refreshes the
    // figures only.
    connect(n, &Notifier::currentMeetChanged, this, [this] {
        SetMainCaption();
        numentries();
    });
    connect(n, &Notifier::countsChanged, this, &Form1::numentries);
    connect(n, &Notifier::syncSwitched, this, &Form1::setSyncSwitchCaption);
    connect(n, &Notifier::meetListBusy, this, [this](bool busy) {
        Label4->setVisible(busy);
        // Lets Label4 appear or vanish while the list is read on this same thread. User input is
        // held back, so a click cannot start another command in the middle of the list.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    connect(n, &Notifier::networkConnectionChanged, this, [this](bool connected) {
        CmdCancelNetwork->setVisible(connected);
        update();
    });
    connect(n, &Notifier::countryVersionChanged, LblCountry, &QLabel::setText);

    // The two actions are held as replaceable callables; the code that uses them tests for an
    // empty one first.
    m_endProgram = [] { QCoreApplication::quit(); };
    m_openHelp = [](const QString& file) {
        // A missing file gives false before the desktop service is asked at all.
        return QFileInfo(file).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };

    // The session manager asks to save before a logout that the user may still cancel: the setup is
    // saved and the meet stays open. Only the real end of the program closes it.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { saveForSessionManager(); });
        // This also fires after the ordinary exit command, which ends in quit(); m_exited is set
        // by then and the handler returns without saving a second time.
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { saveAndCloseForSystemEnd(); });
    }
}

Form1::~Form1()
{
    // The ports die with this window, so the shared pointers must not outlast it. The comparison
    // leaves them alone if they have since been set to other ports.
    if (serialPorts().timerPort == MSComm1)
        serialPorts().timerPort = nullptr;
    if (serialPorts().scoreboardPort == MSComm2)
        serialPorts().scoreboardPort = nullptr;
    setTimerPortSetupSaver(nullptr);
    // The box belongs to m_meetListBox and is destroyed with it, so it is taken out of use first,
    // unless another box has replaced it.
    if (meetListProgressBox() == m_meetListBox.get())
        installMeetListProgressBox(nullptr);
}

// Creates the action, ties it to runCommand and files it in m_actions for lookup by name. A null
// menu puts the item straight on the menu bar.
QAction* Form1::addItem(QMenu* menu, const char* name, const char* caption, const char* shortcut, bool shown,
                        bool enabled)
{
    // "MnuSeed(1)" gives the command "MnuSeed" and is filed under both "mnuseed" and "mnuseed(1)".
    // A name without a bracket is its own command and is filed once.
    const QString objectName = QString::fromLatin1(name);
    // A control array element ("MnuSeed(1)") runs the command of its array.
    const QString command = objectName.section(QLatin1Char('('), 0, 0);
    auto* a = new QAction(QString::fromLatin1(caption), this);
    a->setObjectName(objectName);
    if (shortcut)
        a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    a->setVisible(shown);
    a->setEnabled(enabled);
    // The command name is captured by copy. A shortcut triggers the action as a click does, so
    // both meet the same checks in runCommand.
    connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
    if (menu)
        menu->addAction(a);
    else
        menuBar()->addAction(a);
    // Keys are lower case. Two items whose names differ only in case would share a key, and the
    // later one would replace the earlier.
    m_actions.insert(command.toLower(), a);
    if (command != objectName)
        m_actions.insert(objectName.toLower(), a);
    return a;
}

// Separators are filed in m_actions like items, so they too can be found by name; their names must
// not clash with those of items.
void Form1::addSeparator(QMenu* menu, const char* name, bool shown)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    a->setVisible(shown);
    m_actions.insert(a->objectName().toLower(), a);
}

// The two flags at the end of an addItem call are shown and enabled, both true when left out. A
// hidden item is still created and filed, so it can be found by name.
void Form1::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // A submenu is not made by addItem, so its menu action has to be filed by hand to be found by
    // name.
    m_actions.insert(QStringLiteral("mnufile"), file->menuAction());
    addItem(file, "mnuNewMeet", "Start New Meet", "Ctrl+N");
    addItem(file, "MnuCheckList", "Pre Meet Check List", "Ctrl+C");
    addItem(file, "mnuSelectMeet", "Select  An Existing Meet", "Ctrl+M");
    addItem(file, "mnusetup", "Edit Meet Setup", "Ctrl+S");
    addSeparator(file, "sep33");
    addItem(file, "mnudeleteentries", "Clone this Meet For a New Meet with Same Events");
    addItem(file, "mnudeletmeet", "Delete This Meet");
    addSeparator(file, "mnu150");
    addItem(file, "mnuimport0", "IMPORT/PREVIEW SD3 MEET ENTRIES");
    addSeparator(file, "mnu121");
    addItem(file, "mnuexport0", "EXPORT", nullptr, false);
    addItem(file, "mnuexport", "Export SD3 Meet Results/Entries/SWIMS");
    addItem(file, "mnucomma", "Export Comma Delimited Data FORMAT A", nullptr, false, false);
    addItem(file, "mnub", "Export Comma Delimited Athlete Data for EXCEL");
    addItem(file, "mnuc", "Export Comma Delimited Data FORMAT B", nullptr, false, false);
    addSeparator(file, "blabk11");
    addItem(file, "mnumerge", "Merge Data From This Meet", "Ctrl+G");
    addSeparator(file, "sep11");
    addItem(file, "mnuBackup", "BACKUP  Current Meet", "Ctrl+B");
    addItem(file, "MnuRestore", "RESTORE  a Meet Backup", "Ctrl+R");
    addSeparator(file, "sep5", false);
    addItem(file, "mnucombine", "Combine Meets", "F9", false, false);
    addItem(file, "mnuOT", "Validate Entries Against Orvin Team Manager", nullptr, false, false);
    addSeparator(file, "blank121");
    addItem(file, "menumultiuser", "Network Management");
    addSeparator(file, "blank123");
    addItem(file, "mnucredentials", "Sync Credentials with Brellwick");
    addItem(file, "mnuSync", "Sync Now to Halvorsite", "Ctrl+Y");
    addItem(file, "CheckIn", "Manage Check-Ins with Pelmor");
    addItem(file, "mnureesync", "Re-Sync ALL data on next Sync");
    addItem(file, "mnuReSync", "Re-Sync Meet Results");
    addItem(file, "mnuViewsyncerror", "View Syncing Errors");
    addSeparator(file, "blankk124");
    addItem(file, "mnuupdate", "Upgrade Corvalen", nullptr, false);
    addItem(file, "mnu3a", "Read Upgrade Notes");
    addSeparator(file, "sep9");
    addItem(file, "mnumaintain", "Maintain Data Base");
    addSeparator(file, "sep8");
    addItem(file, "mnuExit", "E&xit", "Ctrl+X");

    addItem(nullptr, "mnuEvents", "&Events");
    addItem(nullptr, "mnuentries", "&Athlete  Entries");
    addItem(nullptr, "mnurelayentries", "Rela&y Entries");
    addItem(nullptr, "summaryreports", "Meet  Re&ports");
    addItem(nullptr, "MnuSeed(1)", "&Seed");
    addItem(nullptr, "mnuHeatsheets", "&Heat Sheets");

    QMenu* timer = bar->addMenu(QStringLiteral("Electronic &Timer"));
    timer->setObjectName(QStringLiteral("mnuInterface"));
    m_actions.insert(QStringLiteral("mnuinterface"), timer->menuAction());
    addItem(timer, "MnuTimerx", "Setup Electronic Timer", nullptr, false);
    addSeparator(timer, "b22", false);
    addItem(timer, "MnuDisplayLink", "Colorado Display Link 3 (older)");
    addSeparator(timer, "b23");
    addItem(timer, "CTSn", "Colorado Display Link PLUS (newer)");
    addSeparator(timer, "b24");
    QMenu* upload = timer->addMenu(QStringLiteral("Upload Events to Timer"));
    upload->setObjectName(QStringLiteral("MnuTimer(11)"));
    // Filed under the array's name only, unlike an item made by addItem, which would also be filed
    // with its index.
    m_actions.insert(QStringLiteral("mnutimer"), upload->menuAction());
    addItem(upload, "mnucolorado", "To COLORADO TIMER");
    addItem(upload, "mnudakevents", "To DAKTRONIC 6000 TIMER");
    addItem(upload, "mnu2000", "To DAKTRONIC 2000 TIMER");

    addItem(nullptr, "mnuEnterResults", "Enter &Results");
    addItem(nullptr, "mnuScore", "S&core");
    addItem(nullptr, "mnuMeetResults", "&Meet Results");
    addItem(nullptr, "mnuhelp", "Help");
    addItem(nullptr, "mnuabout", "About");

    // Fills the table that runCommand consults before the registry. A name in it hides the
    // registry's command of the same name, so such a handler must open its screen with
    // callHandler; going through runCommand would call the handler again without end.
    auto own = [this](const char* name, void (Form1::*f)()) {
        m_own.insert(QString::fromLatin1(name).toLower(), [this, f] { (this->*f)(); });
    };
    own("MnuCheckList", &Form1::checkList);
    own("mnusetup", &Form1::editMeetSetup);
    own("mnuimport0", &Form1::importEntries);
    own("mnuexport", &Form1::exportMeet);
    own("mnucombine", &Form1::combineMeets);
    own("mnuOT", &Form1::validateEntries);
    own("mnuentries", &Form1::athleteEntries);
    own("mnurelayentries", &Form1::relayEntries);
    own("summaryreports", &Form1::meetReports);
    own("MnuSeed", &Form1::seed);
    own("mnuHeatsheets", &Form1::heatSheets);
    own("MnuDisplayLink", &Form1::displayLink3);
    own("CTSn", &Form1::displayLinkPlus);
    own("mnuEnterResults", &Form1::enterResults);
    own("mnuScore", &Form1::score);
    own("mnuMeetResults", &Form1::meetResults);
    own("mnuhelp", &Form1::help);
    own("mnuabout", &Form1::about);
    own("CmdInfo", &Form1::info);
    own("mnumaintain", &Form1::maintain);
    own("mnuExit", &Form1::mnuExit_Click);
    own("mnuSync", &Form1::SYNCNOW);
}

void Form1::buildBody()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    setCentralWidget(body);
    // Placed by hand, so that the resizer can scale them in proportion.
    const int left = 40;
    // The running top edge of the next row. The name line stands at 30 and the counts start at 74,
    // 28 apart, so the last is at 74 + 5 * 28 = 214. The buttons then follow at 74 + 6 * 28 + 20 =
    // 262.
    int top = 30;
    // Plain text without an access key: a meet named "A & B" shows one ampersand.
    LabelName = new QLabel(QString::fromLatin1(InitialMeetLine), body);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    LabelName->setTextFormat(Qt::PlainText);
    LabelName->setGeometry(left, top, 700, 24);
    top += 44;
    for (int i = 0; i < 6; ++i) {
        auto* caption = ctl::label(body, ctl::arrayName(QStringLiteral("LabelCaption"), i),
                                   QString::fromLatin1(kCountCaptions[i]));
        // Plain text keeps Qt from reading markup into what the label shows.
        caption->setTextFormat(Qt::PlainText);
        caption->setGeometry(left, top + i * 28, 220, 22);
        auto* number = ctl::label(body, ctl::arrayName(QStringLiteral("LabeNumbers"), i),
                                  QString::fromLatin1(InitialCount));
        number->setTextFormat(Qt::PlainText);
        number->setGeometry(left + 230, top + i * 28, 100, 22);
        // Appended in loop order, so m_counts[i] belongs to kCountCaptions[i]; numentries relies
        // on that.
        m_counts.append(number);
    }
    top += 6 * 28 + 20;
    // Only a starting caption: setSyncSwitchCaption replaces it with the one that fits the switch.
    CmdSync = ctl::button(body, QStringLiteral("CmdSync"),
                          QStringLiteral("     Syncing is ON.     Turn Syncing OFF"));
    CmdSync->setGeometry(left, top, 300, 30);
    CmdInfo = ctl::button(body, QStringLiteral("CmdInfo"), QStringLiteral("News, Information, Reminders"));
    CmdInfo->setGeometry(left + 320, top, 300, 30);
    top += 40;
    CmdBackup = ctl::button(body, QStringLiteral("CmdBackup"), QStringLiteral("&Backup Current Meet"));
    CmdBackup->setGeometry(left, top, 300, 30);
    Command1 = ctl::button(body, QStringLiteral("Command1"), QStringLiteral("Check For Latest Free Upgrade"));
    Command1->setGeometry(left + 320, top, 300, 30);
    top += 40;
    CmdCancelNetwork =
        ctl::button(body, QStringLiteral("CmdCancelNetwork"), QStringLiteral("Cancel Network Connection"));
    CmdCancelNetwork->setGeometry(left, top, 300, 30);

    Label4 =
        ctl::label(body, QStringLiteral("Label4"), QStringLiteral("Checking available meets. One moment..."));
    Label4->setGeometry(left + 320, top, 300, 30);
    Label4->setVisible(false);

    top += 40;
    // Which web service the sync uses; the maintenance chords switch it.
    LblCountry = ctl::label(body, QStringLiteral("LblCountry"), QStringLiteral("USA Version"));
    LblCountry->setGeometry(left, top, 200, 22);

    top += 32;
    pb = ctl::progress(body, QStringLiteral("pb"));
    pb->setGeometry(left, top, 620, 22);
    QPalette colours = pb->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::Text, Qt::blue);
    colours.setColor(QPalette::Highlight, Qt::blue);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    pb->setPalette(colours);
    pb->setVisible(false);

    // Buttons go through runCommand too, so the start-up guard and the network level apply to them
    // as they do to the menu.
    connect(CmdSync, &QPushButton::clicked, this, [this] { runCommand(QStringLiteral("CmdSync")); });
    connect(CmdInfo, &QPushButton::clicked, this, [this] { runCommand(QStringLiteral("CmdInfo")); });
    connect(CmdBackup, &QPushButton::clicked, this, [this] { runCommand(QStringLiteral("CmdBackup")); });
    // This button acts on any mouse button going down, and has no click of its own.
    Command1->installEventFilter(
        new MouseDownAction(Command1, [this] { runCommand(QStringLiteral("Command1")); }));
    connect(CmdCancelNetwork, &QPushButton::clicked, this,
            [this] { runCommand(QStringLiteral("CmdCancelNetwork")); });
}

void Form1::Form_Load()
{
    if (m_loaded)
        return;
    // Set before the work begins, so a second call made while start-up is still running returns at
    // once instead of starting it again.
    m_loaded = true;
    // Must precede runStartup: start-up raises requests and opens windows by name, and
    // databaseNotOpened looks up the meet list's command in the registry.
    registerAreasOnce();
    runStartup(*this);
}

void Form1::registerAreasOnce()
{
    // One flag for the whole process, not for each window: a second Form1 finds the areas
    // registered and does not repeat it.
    static bool registered = false;
    if (!registered) {
        registered = true;
        registerAreaWindows();
    }
}

// ---- start-up host

void Form1::setArguments(const QStringList& arguments)
{
    // The flag is read in showMainWindow, so the arguments have to be given before start-up shows
    // the window.
    m_openMaximized = arguments.contains(QLatin1String(MaximizedArgument));
}

void Form1::showMainWindow()
{
    CmdCancelNetwork->setVisible(false);
    // Every menu item in view: a menu bar cut short hides items behind its extension button.
    const int needed = menuBar()->sizeHint().width();
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    const int available = where ? where->availableGeometry().width() : needed;
    // Room for the window's own frame.
    constexpr int frameAllowance = 16;
    // Its own size, which a restore from the maximised state goes back to, has that room too, as far
    // as the screen has it.
    resize(std::min(std::max(width(), needed), available), height());
    // With a menu 1100 wide and 1280 available, the window starting at 800 becomes 1100 wide, and
    // 1100 + 16 still fits, so it opens at normal size. A menu of 1270 needs 1286 with the frame
    // and opens maximised.
    if (m_openMaximized || needed + frameAllowance > available) {
        // Without a window manager nothing acts on the maximised state: the window takes the screen's
        // area itself, so its menu bar is not cut at its starting size.
        showMaximized();
        m_screenFill.fill(this);
        return;
    }
    show();
}

void Form1::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // The type is tested first, which makes the cast on the next line valid. The window is centred
    // only when m_screenFill says that this change calls for it.
    if (e->type() == QEvent::WindowStateChange &&
        m_screenFill.stateChanged(this, static_cast<QWindowStateChangeEvent*>(e)))
        CenterForm(this);
}

void Form1::setSyncSwitchCaption(bool syncOn)
{
    CmdSync->setText(QString::fromLatin1(syncOn ? SyncOnCaption : SyncOffCaption));
}

void Form1::saveSizes()
{
    // The sizes of this moment become the base for later scaling, and a repeated call starts from
    // a new base. Until the first call resizeEvent scales nothing.
    m_resize = std::make_unique<FormResize>();
    m_resize->SaveSizes(this);
}

void Form1::databaseNotOpened()
{
    const QString folder = meetState().MeetFolder;
    MsgBox(QString::fromLatin1(kDatabaseNotOpened).arg(folder), vb::OKOnly + vb::Exclamation,
           QString::fromLatin1(kDatabaseNotOpenedTitle));
    // Takes the command straight from the registry, without the checks of runCommand. If it is not
    // registered, the message is all that happens.
    if (const WindowRegistry::Command selectMeet = WindowRegistry::command(QStringLiteral("mnuSelectMeet")))
        selectMeet();
}

void Form1::waitingForDatabase(bool waiting)
{
    if (waiting)
        showProgress(QString::fromLatin1(WaitingForLockText));
    else
        closeProgress();
}

// ---- counts and title

void Form1::numentries()
{
    BusyPointer busy;
    MainCounts c;
    QString meetLine;
    // When the counts cannot be read, the labels keep their last figures. An empty meet line
    // likewise leaves the name that is already shown.
    if (readCurrentMeetCounts(c, meetLine)) {
        if (!meetLine.isEmpty())
            ctl::showStored(LabelName, meetLine);
        // Same order as kCountCaptions; a value inserted here needs its caption at the same place
        // there.
        const int values[] = {c.missingSyncData,   c.athletes,     c.athletesInEvents,
                              c.individualEntries, c.relayEntries, c.teams};
        for (int i = 0; i < 6; ++i)
            m_counts[i]->setText(QString::number(values[i]));
    }
    update();
}

void Form1::setcaption(QStringList& values)
{
    (void)values;
    SetMainCaption();
}

void Form1::SetMainCaption()
{
    setWindowTitle(mainCaptionText());
}

// ---- commands

void Form1::runCommand(const QString& name)
{
    MeetState& s = meetState();
    // A guarded command is dropped silently while start-up runs, whereas a network level that does
    // not allow it is answered with a message. The start-up test comes first, so no refusal box
    // appears during start-up.
    const CommandRule rule = commandRule(name);
    if (rule.guarded && s.StartupBusy)
        return;
    if (!levelAllowed(name, s.NetworkUserLevel)) {
        NotAllowed();
        return;
    }
    // Looked up in lower case, as the table was filled, so the case of the name does not matter
    // here.
    const auto own = m_own.constFind(name.toLower());
    if (own != m_own.constEnd())
        (*own)();
    else
        callHandler(name);
}

// Opens a command by name without checking start-up or network level; whoever needs those checks
// goes through runCommand.
void Form1::callHandler(const QString& name)
{
    // The caption comes from the menu item, else from a button of that name, else it is the name
    // itself. "frmcut", which has neither, is opened with the caption "frmcut".
    QString caption = name;
    if (QAction* a = menuItem(name))
        caption = a->text();
    else if (auto* b = findChild<QPushButton*>(name))
        caption = b->text();
    WindowRegistry::open(name, caption);
}

void Form1::bringToFront()
{
    raise();
    activateWindow();
}

bool Form1::hasEventLines()
{
    QStringList lines;
    qint16 count = 0;
    // A failed read is skipped and leaves the count at 0 unless it was already set, so a meet
    // whose events cannot be read is treated as one without events.
    resumeNext([&] { LoadEventLines(lines, count, 0); });
    return count > 0;
}

bool Form1::resultsBegunWarning(const QString& mode)
{
    MeetState& s = meetState();
    // True means that the caller may go on. No warning is shown while the meet has no results, or
    // once ten have been shown.
    if (!meetholds::results() || s.EntriesWarningCount >= 10)
        return true;
    // One variable carries both ways: the caller's mode goes in ("1" from the entry screens, "2"
    // from seeding) and the director's answer comes back. If nothing changes it, it is not "Y" and
    // the caller goes on.
    QString answer = mode;
    bool dontShow = false;
    notifier().entriesWarning(answer, dontShow, s.EntriesWarningCount);
    // Counted after the call, so the first warning is given the number 0. Ticking "don't show"
    // jumps to 10, which the test at the top takes as the end of the warnings.
    ++s.EntriesWarningCount;
    if (dontShow)
        s.EntriesWarningCount = 10;
    if (answer == QLatin1String("Y")) {
        runCommand(QStringLiteral("mnuEnterResults"));
        // Results entry was opened instead, so the caller must not open its own screen as well.
        return false;
    }
    return true;
}

void Form1::checkList()
{
    NoticeWindow::showNotice(form<frmCheckList>());
}

void Form1::info()
{
    NoticeWindow::showNotice(form<FormInfo>());
}

void Form1::editMeetSetup()
{
    callHandler(QStringLiteral("mnusetup"));
}

// The leading :: in the body selects the free function; without it the method would call itself
// endlessly.
void Form1::ImportWarning()
{
    ::ImportWarning();
}

void Form1::importEntries()
{
    qint16 combined = 0;
    // A failed check leaves 0, which counts as no combined events, and the import goes ahead.
    resumeNext([&] { AnyCombined(combined); });
    if (combined != 0) {
        MsgBox(QString::fromLatin1(kCombinedImport), vb::OKOnly, QString::fromLatin1(kReminder));
        return;
    }
    OpenImportScreen();
}

// Does not look for combined events; importEntries does that before it comes here.
void Form1::OpenImportScreen()
{
    ImportWarning();
    callHandler(QStringLiteral("mnuimport0"));
    // A failure here is skipped, so the counts are still refreshed after the import.
    resumeNext([] { notifier().clearDivisions(); });
    numentries();
}

void Form1::exportMeet()
{
    if (!meetholds::entries()) {
        MsgBox(QString::fromLatin1(kNoEntries), vb::OKOnly, QString());
        return;
    }
    // The repair comes before the export screen so that the export sees its result. If it fails,
    // the export opens all the same.
    resumeNext([] { repair(); });
    callHandler(QStringLiteral("mnuexport"));
}

void Form1::combineMeets()
{
    callHandler(QStringLiteral("mnucombine"));
    numentries();
}

void Form1::validateEntries()
{
    if (!meetholds::cutTimes())
        MsgBox(QString::fromLatin1(kCutsFirst), vb::OKOnly, QString());
}

void Form1::athleteEntries()
{
    resumeNext([] { SETNetworkPaths(); });
    // False means the director went to results entry instead. This comes before the check for
    // events, so an attempt that is then refused still uses up one warning.
    if (!resultsBegunWarning(QStringLiteral("1")))
        return;
    if (!hasEventLines()) {
        bringToFront();
        refuse(kEventListFirst, kWarning);
        return;
    }
    callHandler(QStringLiteral("mnuentries"));
    numentries();
}

void Form1::relayEntries()
{
    // Checked before the results warning, so a meet without relay events does not use up one of
    // the ten warnings.
    if (!meetholds::relayEvents()) {
        MsgBox(QString::fromLatin1(kNoRelayEvents), vb::OKOnly, QString());
        return;
    }
    if (!resultsBegunWarning(QStringLiteral("1")))
        return;
    callHandler(QStringLiteral("mnurelayentries"));
}

void Form1::meetReports()
{
    if (!hasEventLines()) {
        bringToFront();
        refuse(kEventListFirst, kWarning);
        return;
    }
    callHandler(QStringLiteral("summaryreports"));
}

void Form1::seed()
{
    // The requirements are checked one after another and the first one missing is the one named.
    // The results warning comes last, so a refused seeding does not count as a warning shown.
    if (!meetholds::events()) {
        bringToFront();
        refuse(kEventListFirstSeed, kWarning);
        return;
    }
    if (!meetholds::athletes()) {
        refuse(kNoAthletes, kWarning);
        return;
    }
    if (!meetholds::teams()) {
        refuse(kNoTeams, kWarning);
        return;
    }
    if (!resultsBegunWarning(QStringLiteral("2")))
        return;
    callHandler(QStringLiteral("MnuSeed"));
}

void Form1::heatSheets()
{
    if (!meetholds::athletes()) {
        refuse(kNoAthletes, kWarning);
        return;
    }
    callHandler(QStringLiteral("mnuHeatsheets"));
}

void Form1::SCOREBOARD()
{
    MsgBox(QString::fromLatin1(kScoreboardReminder), vb::OKOnly + vb::Information,
           QString::fromLatin1(kReminder));
}

void Form1::displayLink3()
{
    // The explanation of the three methods appears each time, before either display link screen
    // opens.
    SCOREBOARD();
    callHandler(QStringLiteral("MnuDisplayLink"));
}

void Form1::displayLinkPlus()
{
    SCOREBOARD();
    callHandler(QStringLiteral("CTSn"));
}

void Form1::enterResults()
{
    MeetState& s = meetState();
    if (!hasEventLines()) {
        refuse(kNoEventList, kWarning);
        return;
    }
    // Counted only once an event list exists. While the count is 1 or 2 the timer set-up is
    // offered first; from 3 on results entry opens directly.
    ++s.ResultsEntryOpenCount;
    if (s.ResultsEntryOpenCount <= 2) {
        s.TimerSetupMode = 0;
        // A true answer ends the command here: results entry is not opened by this call and the
        // counts are not refreshed.
        if (notifier().enterResultsSetup())
            return;
    }
    callHandler(QStringLiteral("mnuEnterResults"));
    numentries();
}

void Form1::score()
{
    // Cleared before the screen opens, so an event left there by earlier scoring does not carry
    // over when scoring starts from the menu.
    meetState().ScoreFromResultsEvent = 0;
    callHandler(QStringLiteral("mnuScore"));
}

void Form1::meetResults()
{
    if (!meetholds::athletes()) {
        refuse(kNoAthletes, kWarning);
        return;
    }
    if (!hasEventLines()) {
        refuse(kNoEventList, kWarning);
        return;
    }
    callHandler(QStringLiteral("mnuMeetResults"));
}

void Form1::help()
{
    const MeetState& s = meetState();
    // Level 1 looks in BasePath, the other levels in ProgramFolder.
    const QString folder = s.NetworkUserLevel == 1 ? s.BasePath : s.ProgramFolder;
    const QString file = resolveCaseBlind(folder, QString::fromLatin1(kHelpFile));
    // The program ships no help file yet: say so rather than report a failed open.
    if (!QFileInfo(file).isFile()) {
        MsgBox(QString::fromLatin1(kNoHelpFile), vb::OKOnly + vb::Information, QString());
        return;
    }
    // The file exists at this point, so this message covers a file that could not be opened, or no
    // opener being set.
    if (!m_openHelp || !m_openHelp(file))
        MsgBox(QString::fromLatin1(kHelpMissing).arg(file), vb::OKOnly + vb::Exclamation, QString());
}

void Form1::about()
{
    MsgBox(QString::fromLatin1(kAboutText).arg(QString::fromLatin1(ProgramVersion)), vb::OKOnly, QString());
}

void Form1::maintain()
{
    maintainDatabase();
}

void Form1::SYNCNOW()
{
    // The sync's command makes its own checks, the switch first.
    callHandler(QStringLiteral("mnuSync"));
}

// The shared pattern of the editors below: the caller works out whether the meet is ready, and a
// refusal takes the place of the screen. It uses callHandler, so no network level is checked here.
void Form1::openOrRefuse(bool ready, const char* handler, const char* refusal)
{
    if (ready)
        callHandler(QString::fromLatin1(handler));
    else
        refuse(refusal, kReminder);
}

void Form1::OpenCutTimesEditor()
{
    // Counting event numbers is enough for this editor and the event messages; the records editor
    // asks for event lines instead.
    openOrRefuse(eventNumbersEntered(), "frmcut", kEnterEventsFirst);
}

void Form1::OpenEventMessages()
{
    openOrRefuse(eventNumbersEntered(), "sponsors", kEventListMustBeFirst);
}

void Form1::OpenRecordsEditor()
{
    openOrRefuse(hasEventLines(), "Records", kEventListMustBeFirst);
}

void Form1::OpenEventsEditor()
{
    const MeetState& s = meetState();
    // Only a warning, for user type "1" when the meet has entries: the editor opens afterwards
    // whatever is pressed.
    if (meetholds::entries() && s.SetupValues.value(SetupUserType) == QLatin1String("1"))
        MsgBox(QString::fromLatin1(kEventsWarning), vb::OKOnly + vb::Exclamation, QStringLiteral("WARNING"));
    // The age groups window is opened before the event list in a masters meet.
    if (s.MastersMeet != 0)
        WindowRegistry::open(QStringLiteral("frmmastersages"), QStringLiteral("Age Groups:"));
    callHandler(QStringLiteral("eventlist"));
    // Runs after the editor so that it covers the changes made there; its failure is skipped.
    resumeNext([] { repair(); });
}

// ---- exit

void Form1::saveExitSetup(QStringList& values)
{
    MeetState& s = meetState();
    // getsetup fills the list first. The changes below must come after it, or they would be
    // overwritten before they are saved.
    getsetup(values);
    values[SetupSyncOn] = s.SyncOn ? QStringLiteral("1") : QStringLiteral("0");
    // Only for a level above 1: the setup gets the folder of the meet now in use, and BasePath
    // moves to ReportFolder before savesetup runs.
    if (s.NetworkUserLevel > 1) {
        values[SetupMeetFolder] = s.MeetFolder;
        s.BasePath = s.ReportFolder;
    }
    // Changes the shared state, not just the list. At the real end that is final;
    // saveForSessionManager has to put it back.
    s.NetworkUserLevel = 1;
    savesetup(values);
}

void Form1::saveSetupAndClose()
{
    MeetState& s = meetState();
    // Passes the live list, so the setup in memory is refreshed along with the files. This comes
    // before the database is closed.
    saveExitSetup(s.SetupValues);
    unloadWindowsAndCloseDatabase();
}

void Form1::unloadWindowsAndCloseDatabase()
{
    // Every failure is skipped: the program is ending.
    QList<BaseWindow*> windows = WindowRegistry::loaded();
    // The window loaded last is unloaded first, so one opened from another goes before it.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // Unloading one window may delete another in the copied list. The QPointer is then null
        // when its turn comes, and it is passed over.
        QPointer<BaseWindow> w = *it;
        resumeNext([&] {
            if (w)
                w->unloadWindow(vb::FormCode);
        });
    }
    // After the windows, since their unloading may still need the database.
    resumeNext([] { closeMeetHandles(); });
    m_exited = true;
}

void Form1::mnuExit_Click()
{
    // Ignored while start-up is running, and after an earlier exit, so the setup is not saved
    // twice.
    if (meetState().StartupBusy || m_exited)
        return;
    saveSetupAndClose();
    {
        // close() comes back into closeEvent, which accepts at once when this flag or m_exited is
        // set. The flag returns to its old value at the end of the block.
        const QScopedValueRollback closing(m_closing, true);
        close();
    }
    // Called outright, since closing this window need not by itself end the program.
    if (m_endProgram)
        m_endProgram();
}

void Form1::saveAndCloseForSystemEnd()
{
    // Only once, and only after start-up has put a meet in place.
    if (m_exited || !m_loaded)
        return;
    saveSetupAndClose();
}

void Form1::saveForSessionManager()
{
    if (m_exited || !m_loaded)
        return;
    // The files get the setup that the exit would write; the program goes on as it was: the same
    // network level and folders, the setup in memory untouched, the meet open.
    MeetState& s = meetState();
    // Both values return when the method is left, even by an exception. At level 2, saveExitSetup
    // sets the level to 1 and BasePath to ReportFolder, and on return the level is 2 again and
    // BasePath is as before.
    const QScopedValueRollback level(s.NetworkUserLevel);
    const QScopedValueRollback base(s.BasePath);
    // A copy, because saveExitSetup overwrites the list it is given.
    QStringList values = s.SetupValues;
    saveExitSetup(values);
}

void Form1::closeEvent(QCloseEvent* e)
{
    // This is the inner close made by mnuExit_Click or endProgram, or a close after the exit has
    // run. Starting the exit command again here would be wrong, so the event is just accepted.
    if (m_closing || m_exited) {
        e->accept();
        return;
    }
    // The director's close box runs the exit command; during start-up it does nothing.
    runCommand(QStringLiteral("mnuExit"));
    // Tells whether the exit really ran. If runCommand or the handler turned it down, the flag is
    // still false and the window stays open.
    if (m_exited)
        e->accept();
    else
        e->ignore();
}

void Form1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // Null until saveSizes has run, so the resizing done while the window is built and first shown
    // does not move the controls.
    if (m_resize)
        resumeNext([this] { m_resize->ResizeControls(this); });
}

// ---- keys

bool Form1::wantsKeysOf(const QWidget* receiver) const
{
    (void)receiver;
    // Claims keys whichever widget they are meant for, so the chords do not depend on the focus.
    return true;
}

void Form1::routeKeyDown(int& keyCode, Qt::KeyboardModifiers shift)
{
    // A key code of 0 tells the caller that the key was used up, the same sign that
    // runMainKeyChord reads.
    if (handleMainKeyChord(keyCode, shift))
        keyCode = 0;
}

// ---- upgrade host

void Form1::saveSetup()
{
    savesetup(meetState().SetupValues);
}

void Form1::showProgress(const QString& text)
{
    // The upgrade and the wait for the database lock share this one notice window, so a new text
    // replaces the previous one.
    form<frmSplash5>()->Message(text);
}

void Form1::closeProgress()
{
    if (BaseWindow* w = WindowRegistry::find(QStringLiteral("frmSplash5")))
        w->unloadWindow();
}

void Form1::letEventsRun()
{
    // Unlike the pause for the meet list, this lets user input through, so clicks can start
    // commands in the middle of the caller's work.
    QCoreApplication::processEvents();
}

void Form1::closeDatabaseAndWindows()
{
    // The hand-over to the upgrade program closes without the exit command: the setup is not saved
    // here (the download saved it before fetching; the manual path leaves it as it is).
    unloadWindowsAndCloseDatabase();
}

void Form1::endProgram()
{
    {
        // With the flag set, closeEvent accepts without running the exit command, which would save
        // the setup.
        const QScopedValueRollback closing(m_closing, true);
        close();
    }
    if (m_endProgram)
        m_endProgram();
}
