/*
 * Drives the main window's menu and checks what a pick leads to. A pick can be stopped by the
 * operator's level, by the startup flag or by a check of the meet's data before the command's
 * handler runs, and handlers swapped for counters tell which of these happened. Message boxes and
 * modal windows have their answers set up before the pick that raises them. Three tests follow the
 * ways out of the program and read the setup files back: a normal exit, an end by the system and a
 * save that must leave the program running.
 */
#include "mainwindowtest.h"

#include "app/menupermissions.h"
#include "app/ui/notices.h"
#include "platform/textfile.h"
#include "store/notallowed.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/seamanswer.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace
{
const char* const kNotAllowedTitle = "Not Allowed";
const char* const kNotAllowedText = "Network user without permission to use this feature.";
} // namespace

TEST(MenuPermissions, EachLevelMayRunItsCommandsOnly)
{
    // Levels 1, 2-3, 4-5 and 6-7, one column each.
    const struct {
        const char* command;
        bool l1, l23, l45, l67;
    } rows[] = {
        {"mnusetup", true, false, false, false},      {"mnuEvents", true, false, false, false},
        {"mnuentries", true, false, true, false},     {"MnuSeed", true, false, true, false},
        {"mnuHeatsheets", true, false, true, false},  {"mnurelayentries", true, true, true, true},
        {"summaryreports", true, true, true, true},   {"mnuEnterResults", true, true, false, false},
        {"CTSn", true, true, false, false},           {"mnuScore", true, false, false, true},
        {"mnuMeetResults", true, false, false, true}, {"MnuCheckList", true, true, true, true},
        {"mnuhelp", true, true, true, true},          {"mnuabout", true, true, true, true},
        {"mnuBackup", true, false, false, false},     {"menumultiuser", true, true, true, true},
        {"mnumaintain", true, false, false, false},   {"mnuExit", true, true, true, true},
    };
    // Levels sharing a column are tried one by one, so a rule that lets in 2 but not 3 fails with
    // the level named.
    for (const auto& r : rows) {
        const QString c = QString::fromLatin1(r.command);
        EXPECT_EQ(levelAllowed(c, 1), r.l1) << r.command;
        for (int level : {2, 3})
            EXPECT_EQ(levelAllowed(c, level), r.l23) << r.command << " level " << level;
        for (int level : {4, 5})
            EXPECT_EQ(levelAllowed(c, level), r.l45) << r.command << " level " << level;
        for (int level : {6, 7})
            EXPECT_EQ(levelAllowed(c, level), r.l67) << r.command << " level " << level;
    }
}

using MenuTest = MainWindowTest;

TEST_F(MenuTest, ARefusedLevelGetsNotAllowedAndNothingElse)
{
    start();
    int seeds = 0;
    int setups = 0;
    int entries = 0;
    // These counters stand in for the real screens, so a rise means the pick got past its checks.
    countHandler(QStringLiteral("MnuSeed"), &seeds);
    countHandler(QStringLiteral("mnusetup"), &setups);
    countHandler(QStringLiteral("mnuentries"), &entries);
    meetState().NetworkUserLevel = 2;
    expectMsg(QString::fromLatin1(kNotAllowedTitle), QString::fromLatin1(kNotAllowedText), vb::OK);
    pick(QStringLiteral("MnuSeed"));
    meetState().NetworkUserLevel = 5;
    expectMsg(QString::fromLatin1(kNotAllowedTitle), QString::fromLatin1(kNotAllowedText), vb::OK);
    pick(QStringLiteral("mnusetup"));
    expectMsg(QString::fromLatin1(kNotAllowedTitle), QString::fromLatin1(kNotAllowedText), vb::OK);
    pick(QStringLiteral("mnuEvents"));
    // Level 5 may open Athlete Entries: the command's own data check answers instead.
    expectMsg(QStringLiteral("Warning"), QStringLiteral("You must have an event list entered first!"),
              vb::OK);
    pick(QStringLiteral("mnuentries"));
    // and Help, from its own program folder: a plain message while no help file is installed.
    expectMsg(QString(), QStringLiteral("No help file is installed."), vb::OK);
    pick(QStringLiteral("mnuhelp"));
    EXPECT_TRUE(helpOpened.isEmpty());
    QFile help(path(QStringLiteral("CorvalenHelp.chm")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    pick(QStringLiteral("mnuhelp"));
    EXPECT_EQ(helpOpened, QStringList{path(QStringLiteral("CorvalenHelp.chm"))});
    // Entries stays at 0 although level 5 may run it, since the missing event list stops the
    // command before its handler.
    EXPECT_EQ(seeds + setups + entries, 0);
}

// "S&core" shows the Scoring screen modally with no range end proposed; a refused level is told so.
TEST_F(MenuTest, ScoreShowsTheScoringScreenForTheLevelsAllowed)
{
    start();
    // A leftover value must not carry over: the menu command has to clear it to 0, and the range
    // end must come up blank.
    meetState().ScoreFromResultsEvent = 7;
    bool shown = false;
    onModal(QStringLiteral("frmscoring"), [&](QWidget*) {
        // Set from inside the modal handler, because pick() returns only after cmdexit has closed
        // the screen.
        shown = true;
        EXPECT_EQ(textOf(QStringLiteral("txtendnum")), QString());
        click(QStringLiteral("cmdexit"));
    });
    pick(QStringLiteral("mnuScore"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(meetState().ScoreFromResultsEvent, 0);
    meetState().NetworkUserLevel = 2;
    expectMsg(QString::fromLatin1(kNotAllowedTitle), QString::fromLatin1(kNotAllowedText), vb::OK);
    pick(QStringLiteral("mnuScore"));
    meetState().NetworkUserLevel = 0;
}

TEST_F(MenuTest, GuardedCommandsIgnoreClicksWhileStartupRuns)
{
    start();
    int setups = 0;
    int network = 0;
    countHandler(QStringLiteral("mnusetup"), &setups);
    countHandler(QStringLiteral("menumultiuser"), &network);
    // While the flag is set, setup, About, Exit and the close box do nothing and raise no message.
    // The network menu and the check list are let through, so network ends at 1 and setups stays
    // 0.
    meetState().StartupBusy = true;
    pick(QStringLiteral("mnusetup"));
    pick(QStringLiteral("mnuabout"));
    pick(QStringLiteral("mnuExit"));
    m_window->close();
    EXPECT_TRUE(m_window->isVisible());
    pick(QStringLiteral("menumultiuser"));
    onModal(QStringLiteral("frmCheckList"), [this](QWidget*) { click(QStringLiteral("Command1")); });
    pick(QStringLiteral("MnuCheckList"));
    EXPECT_EQ(setups, 0);
    EXPECT_EQ(network, 1);
    EXPECT_EQ(ended, 0);

    meetState().StartupBusy = false;
    pick(QStringLiteral("mnusetup"));
    EXPECT_EQ(setups, 1);
}

TEST_F(MenuTest, AnItemWithoutItsScreenSaysSoAndTheDataChecksComeFirst)
{
    start();
    // Without a handler the pick falls through to a message naming the item, here Events.
    replaceHandler(QStringLiteral("mnuEvents"), nullptr);
    expectMsg(QString(), QStringLiteral("Events is not available yet."), vb::OK);
    pick(QStringLiteral("mnuEvents"));
    expectMsg(QStringLiteral("Warning"), QStringLiteral("You must have an event list first!"), vb::OK);
    pick(QStringLiteral("MnuSeed"));
    expectMsg(QStringLiteral("Warning"), QStringLiteral("No event list entered yet!"), vb::OK);
    pick(QStringLiteral("mnuEnterResults"));
    // A pick turned away by the data check is not counted as an opening, so it does not use up one
    // of the set-up offers.
    EXPECT_EQ(meetState().ResultsEntryOpenCount, 0);
    expectMsg(QString(), QStringLiteral("No entries in this meet yet."), vb::OK);
    pick(QStringLiteral("mnuexport"));
    expectMsg(QString(),
              QStringLiteral("Corvalen from Brellwick is the brand new way of running swimming meets.\r\r"
                             "Corvalen version:  1.2105."),
              vb::OK);
    pick(QStringLiteral("mnuabout"));

    // Events, athletes but no teams.
    db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, IR, FEE) VALUES (1, 'I', '0')"));
    // With an event and an athlete in place, seeding gets as far as the team check. The only event
    // is individual, so relay entries find nothing to work on.
    db().execute(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, IR) VALUES (1, 'A', 'B', 'I')"));
    expectMsg(QStringLiteral("Warning"), QStringLiteral("No Teams entered yet!"), vb::OK);
    pick(QStringLiteral("MnuSeed"));
    expectMsg(QString(), QStringLiteral("No Relay Events in this meet."), vb::OK);
    pick(QStringLiteral("mnurelayentries"));
}

TEST_F(MenuTest, EnterResultsOpensItsSetUpTheFirstTwoTimes)
{
    start();
    db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, IR, FEE) VALUES (1, 'I', '0')"));
    int setups = 0;
    bool cancel = false;
    // The answer reads cancel by reference, so the test can change it between picks. True means
    // the director cancelled and the results screen must not open.
    const ScopedAnswer setup(notifier().enterResultsSetup, [&] {
        ++setups;
        return cancel;
    });
    int screens = 0;
    countHandler(QStringLiteral("mnuEnterResults"), &screens);
    cancel = true;
    pick(QStringLiteral("mnuEnterResults"));
    cancel = false;
    pick(QStringLiteral("mnuEnterResults"));
    pick(QStringLiteral("mnuEnterResults"));
    // Pick one asks and is cancelled, pick two asks and opens, pick three opens without asking: 2
    // set-ups and 2 screens. The opening count reaches 3, because the cancelled pick counts as
    // well.
    EXPECT_EQ(setups, 2);
    EXPECT_EQ(screens, 2);
    EXPECT_EQ(meetState().ResultsEntryOpenCount, 3);
}

TEST_F(MenuTest, TheMenuHasItsCaptionsShortcutsAndHiddenItems)
{
    Form1* w = makeWindow();
    // Captions are compared with their access keys and double spaces. An empty shortcut string
    // makes an empty QKeySequence, which is what an action without a shortcut returns.
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool visible;
        bool enabled;
    } items[] = {
        {"mnuNewMeet", "Start New Meet", "Ctrl+N", true, true},
        {"MnuCheckList", "Pre Meet Check List", "Ctrl+C", true, true},
        {"mnuSelectMeet", "Select  An Existing Meet", "Ctrl+M", true, true},
        {"mnusetup", "Edit Meet Setup", "Ctrl+S", true, true},
        {"mnuexport0", "EXPORT", "", false, true},
        {"mnucomma", "Export Comma Delimited Data FORMAT A", "", false, false},
        {"mnuc", "Export Comma Delimited Data FORMAT B", "", false, false},
        {"mnumerge", "Merge Data From This Meet", "Ctrl+G", true, true},
        {"mnuBackup", "BACKUP  Current Meet", "Ctrl+B", true, true},
        {"MnuRestore", "RESTORE  a Meet Backup", "Ctrl+R", true, true},
        {"mnucombine", "Combine Meets", "F9", false, false},
        {"mnuOT", "Validate Entries Against Orvin Team Manager", "", false, false},
        {"mnuSync", "Sync Now to Halvorsite", "Ctrl+Y", true, true},
        {"mnuupdate", "Upgrade Corvalen", "", false, true},
        {"mnuExit", "E&xit", "Ctrl+X", true, true},
        {"MnuSeed", "&Seed", "", true, true},
        {"MnuTimerx", "Setup Electronic Timer", "", false, true},
        {"mnu2000", "To DAKTRONIC 2000 TIMER", "", true, true},
        {"mnuabout", "About", "", true, true},
    };
    for (const auto& i : items) {
        QAction* a = w->menuItem(QString::fromLatin1(i.name));
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(i.caption)) << i.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(i.shortcut))) << i.name;
        EXPECT_EQ(a->isVisible(), i.visible) << i.name;
        // A hidden item is never enabled in the toolkit either, so only the shown ones tell.
        if (i.visible) {
            EXPECT_EQ(a->isEnabled(), i.enabled) << i.name;
        }
    }
    // The timer menu starts, as shown, with the older Display Link.
    auto* timer = w->findChild<QMenu*>(QStringLiteral("mnuInterface"));
    ASSERT_NE(timer, nullptr);
    QStringList shown;
    // Hidden actions are passed over, so value(0) below is the first item a user sees, or an empty
    // string if none is shown.
    for (QAction* a : timer->actions())
        if (a->isVisible())
            shown << a->text();
    EXPECT_EQ(shown.value(0), QStringLiteral("Colorado Display Link 3 (older)"));
    QStringList bar;
    for (QAction* a : w->menuBar()->actions())
        bar << a->text();
    // The whole bar is compared in order, so an added, moved or renamed menu fails here, as does a
    // changed access key.
    EXPECT_EQ(
        bar, (QStringList{QStringLiteral("&File"), QStringLiteral("&Events"),
                          QStringLiteral("&Athlete  Entries"), QStringLiteral("Rela&y Entries"),
                          QStringLiteral("Meet  Re&ports"), QStringLiteral("&Seed"),
                          QStringLiteral("&Heat Sheets"), QStringLiteral("Electronic &Timer"),
                          QStringLiteral("Enter &Results"), QStringLiteral("S&core"),
                          QStringLiteral("&Meet Results"), QStringLiteral("Help"), QStringLiteral("About")}));
}

TEST_F(MenuTest, ExitSavesTheSyncSwitchClosesTheDatabaseAndEnds)
{
    Form1* w = start();
    // SyncOn is a field of its own and not part of SetupValues, so it outlives the reload and is
    // written as 1, while the name in the file stays YOUR MEET.
    meetState().SyncOn = true;
    // Changes only in memory are dropped: the setup is reloaded before it is saved.
    meetState().SetupValues[SetupMeetName] = QStringLiteral("UNSAVED");
    ASSERT_EQ(w->menuItem(QStringLiteral("mnuExit"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    // Opens a second window so that the exit has something to unload.
    form<frmSplash5>()->Message(QStringLiteral("Syncing...."));
    w->close(); // the close box runs the exit command
    settle();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(meetState().MeetDatabase);
    const QStringList root = readLines1252(path(QStringLiteral("setup.qv"))).value_or(QStringList());
    // An unreadable file gives an empty list, and this check stops the test before at() goes out
    // of range.
    ASSERT_GE(root.size(), 86);
    EXPECT_EQ(root.at(SetupSyncOn), QStringLiteral("1"));
    EXPECT_EQ(root.at(SetupMeetName), QStringLiteral("YOUR MEET"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmSplash5")), nullptr); // other windows unloaded
}

TEST_F(MenuTest, AnEndByTheSystemStillSavesAndCloses)
{
    Form1* w = start();
    meetState().SyncOn = true;
    meetState().NetworkUserLevel = 3;
    w->saveAndCloseForSystemEnd();
    EXPECT_FALSE(meetState().MeetDatabase);
    EXPECT_EQ(meetState().NetworkUserLevel, 1);
    // This reads the copy in the meet's own folder data1, where the exit test reads the one in the
    // program folder. The sync switch has to reach both.
    const QStringList meetCopy =
        readLines1252(meetSetupPath(QStringLiteral("data1"))).value_or(QStringList());
    ASSERT_GE(meetCopy.size(), 86);
    EXPECT_EQ(meetCopy.at(SetupSyncOn), QStringLiteral("1"));
    // Unlike mnuExit, this path saves and closes but does not itself ask the program to end.
    EXPECT_EQ(ended, 0);
}

// The session manager's save request comes before a logout that the user may still cancel: the
// setup files get what the exit would write, and the program goes on exactly as it was, its meet
// open, its windows loaded, a network operator still connected. The real end then closes.
TEST_F(MenuTest, TheSessionManagersSaveKeepsTheMeetOpenAndTheProgramAsItWas)
{
    Form1* w = start();
    MeetState& s = meetState();
    s.SyncOn = true;
    s.NetworkUserLevel = 3;
    s.ReportFolder = home();
    // Sets up an operator working on another base folder with data3 in memory, so that the save
    // can be seen to leave both alone.
    const QString remoteBase = path(QStringLiteral("main"));
    s.BasePath = remoteBase;
    s.SetupValues[SetupMeetFolder] = QStringLiteral("data3");
    form<frmSplash5>()->Message(QStringLiteral("Syncing...."));

    w->saveForSessionManager();
    const QStringList root = readLines1252(path(QStringLiteral("setup.qv"))).value_or(QStringList());
    ASSERT_GE(root.size(), 86);
    EXPECT_EQ(root.at(SetupSyncOn), QStringLiteral("1"));
    // The file holds data1 although memory says data3, so what is written is not simply the values
    // in memory, which the checks below find unchanged.
    EXPECT_EQ(root.at(SetupMeetFolder), QStringLiteral("data1"));
    ASSERT_TRUE(s.MeetDatabase);
    EXPECT_TRUE(s.MeetDatabase->isOpen());
    EXPECT_EQ(s.NetworkUserLevel, 3);
    EXPECT_EQ(s.BasePath, remoteBase);
    EXPECT_EQ(s.SetupValues.value(SetupMeetFolder), QStringLiteral("data3"));
    EXPECT_NE(WindowRegistry::find(QStringLiteral("frmSplash5")), nullptr);
    EXPECT_FALSE(w->isExited());

    // Having saved once does not stop the real end from closing the database and marking the
    // window as exited.
    w->saveAndCloseForSystemEnd();
    EXPECT_FALSE(s.MeetDatabase);
    EXPECT_TRUE(w->isExited());
}

TEST_F(MenuTest, TheResultsBegunWarningCanSendTheDirectorToEnterResults)
{
    start();
    Database& d = db();
    d.execute(QStringLiteral("INSERT INTO events (EVENTNUM, IR, FEE) VALUES (1, 'I', '0')"));
    // An entry with a final place and time makes the meet count as having results.
    d.execute(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, FINALPLACE, FINALTIME) "
                             "VALUES (1, 1, 1, 'I', 1, '31.20')"));
    QString answer = QStringLiteral("Y");
    QStringList modes;
    // The first argument works both ways: it arrives holding the mode, recorded here, and leaves
    // holding the answer. dontShow stays false so that the warning can come again.
    const ScopedAnswer warning(notifier().entriesWarning, [&](QString& a, bool& dontShow, qint16) {
        modes << a;
        a = answer;
        dontShow = false;
    });
    const ScopedAnswer setup(notifier().enterResultsSetup, [] { return false; });
    int entries = 0;
    int results = 0;
    countHandler(QStringLiteral("mnuentries"), &entries);
    countHandler(QStringLiteral("mnuEnterResults"), &results);
    // Y sends the pick to Enter Results in place of the entries screen. The set-up answer above
    // returns false, so nothing is cancelled and the results handler runs.
    pick(QStringLiteral("mnuentries"));
    EXPECT_EQ(results, 1);
    EXPECT_EQ(entries, 0);
    // With N the pick goes on to the entries screen. The warning count is then 2, one for each
    // showing.
    answer = QStringLiteral("N");
    pick(QStringLiteral("mnuentries"));
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(modes, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(meetState().EntriesWarningCount, 2);
    // Ten showings end the warning for this run.
    meetState().EntriesWarningCount = 10;
    // At 10 the warning is skipped, so modes stays at 2 and the pick goes straight to the entries
    // handler, raising entries to 2.
    pick(QStringLiteral("mnuentries"));
    EXPECT_EQ(modes.size(), 2);
    EXPECT_EQ(entries, 2);
}

TEST_F(MenuTest, DisplayLink3RemindsOfTheScoreboardMethodsFirst)
{
    const QString reminder = QStringLiteral(
        "The Colorado Scoreboards can be populated using any one of 3 different methods.\r\r1. Files are "
        "created in Corvalen containing the swimmers in each heat for the whole meet\r  and are saved on a "
        "flash drive. This drive is then taken to the scoreboard computer and each heat\r  is sent to the "
        "scoreboard at the correct time. See the HEAT SHEET SCREEN for file creation.\r\r2. Display Link 3 "
        "is used on the scoreboard computer and connected to the Corvalen Computer\r   using a null modem "
        "cable between their com ports.  The scoreboard computer operator can then call\r   up any heat and "
        "present it on the scoreboard directly from the Corvalen computer.\r\r3. Display Link Plus is used "
        "on "
        "the scoreboard computer and connected to the Corvalen Computer\r   using a null modem cable between "
        "their com ports.  The scoreboard computer operator can then call\r   up any heat, result or team "
        "scores and present them on the scoreboard.\r\r   Be sure that you understand these three methods "
        "and "
        "that you know which version of Display Link software you own.");
    start();
    int links = 0;
    countHandler(QStringLiteral("MnuDisplayLink"), &links);
    // The reminder only informs: after OK the handler still runs, once.
    expectMsg(QStringLiteral("Reminder"), reminder, vb::OK);
    pick(QStringLiteral("MnuDisplayLink"));
    EXPECT_EQ(links, 1);

    // A level without the timing commands gets the refusal only.
    meetState().NetworkUserLevel = 5;
    // The level is checked before the reminder; otherwise a second Reminder box would come up
    // here.
    expectMsg(QString::fromLatin1(kNotAllowedTitle), QString::fromLatin1(kNotAllowedText), vb::OK);
    pick(QStringLiteral("MnuDisplayLink"));
    EXPECT_EQ(links, 1);
}
