/*
 * Tests the timer setup from the stored options string up to the frmenterresults dialog. load
 * turns setup elements into a TimerSetupValues, ok checks such a value and saves it, and
 * assistance shows the help boxes for its timer and may clear its port. The dialog tests reach the
 * same steps through lists and buttons, with TimerSetupMode choosing between entering results (0)
 * and setting the timer only (1). The setup elements link all of this, so the dialog tests store
 * their options before opening the window.
 */
#include "common/printers.h"
#include "platform/db/database.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "support/testmeet.h"
#include "timing/timersetup.h"
#include "timing/ui/frmenterresults.h"
#include "timing/ui/timingwindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
class TimerSetupTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        // A fixed list makes the printer checks independent of the machine; index 1 is the
        // dot-matrix one. The call hands back the lister it replaces, which TearDown needs to
        // restore it.
        m_previousLister = installPrinterLister([] {
            return QList<InstalledPrinter>{{QStringLiteral("Office Laser"), QString(), QString()},
                                           {QStringLiteral("Back DMP PT1"), QString(), QString()}};
        });
    }
    void TearDown() override
    {
        installPrinterLister(m_previousLister);
        MeetTest::TearDown();
    }
    QString& options() { return meetState().SetupValues[SetupTimerOptions]; }

private:
    PrinterLister m_previousLister;
};
} // namespace

TEST_F(TimerSetupTest, StoredChoicesReadBackAndAreWrittenInTheirPositions)
{
    struct Case {
        const char* stored;
        int type;
        int port;
        int backup;
    };
    // Character 2 is the timer as one digit or letter: A is 10, E is 14, and F reads as 0, no
    // timer. Characters 3 and 4 are the port, padded on either side, so "5 " gives 5 and " 7"
    // gives 7. Characters 23 and 24 are the backup, where a stored 3 reads as 0. An empty string
    // gives 0 for all three.
    const Case cases[] = {
        {"0F12", 0, 12, 0},
        {"", 0, 0, 0},
        {"0A0 ", 10, 0, 0},
        {"0100", 1, 0, 0},
        {"0E5 ", 14, 5, 0},
        {"07 7                  3 ", 7, 7, 0},
        {"06 7                  2 ", 6, 7, 2},
    };
    for (const Case& c : cases) {
        options() = QString::fromLatin1(c.stored);
        TimerSetupValues v;
        timersetup::load(v);
        EXPECT_EQ(v.timerType, c.type) << c.stored;
        EXPECT_EQ(v.port, c.port) << c.stored;
        EXPECT_EQ(v.backup, c.backup) << c.stored;
    }

    // The alphabet makes a shifted or overwritten position show up. Timer 10 is written as A, port
    // 5 as "5 " and backup 1 as "1 " over the letters s and t; the leading 1 is kept.
    options() = QStringLiteral("1Z3 abcdefghijklmnopqrstuvwxyz");
    TimerSetupValues v;
    timersetup::load(v);
    v.timerType = 10; // Daktronic 2000
    v.port = 5;
    v.backup = 1;
    timersetup::setoptions(v);
    EXPECT_EQ(options(), QStringLiteral("1A5 abcdefghijklmnopqr1 uvwxyz"));
}

TEST_F(TimerSetupTest, OkChecksThePortThePrinterAndTheFactor)
{
    TimerSetupValues v;
    timersetup::load(v);
    v.timerType = 1; // Colorado without a port
    v.port = 0;
    expectMsg(QString(), QStringLiteral("Select correct com port"), vb::OK);
    EXPECT_FALSE(timersetup::ok(v));

    v.timerType = 3; // Omega may go without one
    EXPECT_TRUE(timersetup::ok(v));
    EXPECT_EQ(v.cancel, 0);

    // Timer 0 passes with port 0 as well, so in the loop only the factor decides the result.
    v.timerType = 0;
    v.convert = true;
    const std::pair<const char*, bool> factors[] = {
        {"12", false}, {"0.1", true}, {"10", true}, {"0.05", false}};
    for (const auto& [factor, accepted] : factors) {
        v.factor = QLatin1String(factor);
        if (!accepted)
            expectMsg(QStringLiteral("Reminder"), QStringLiteral("Enter correct conversion factor."), vb::OK);
        EXPECT_EQ(timersetup::ok(v), accepted) << factor;
    }
    // The element is a 1 for conversion switched on, then the factor's text, so 1 and 0.05 give
    // 10.05. It holds the last factor tried, because ok writes it even when it returns false.
    EXPECT_EQ(meetState().SetupValues[SetupTimeConversion], QStringLiteral("10.05"));

    // A dot-matrix printer marks position 51 of element 8 and keeps its last three letters.
    v.convert = false;
    v.printer = 1;
    EXPECT_TRUE(timersetup::ok(v));
    EXPECT_EQ(meetState().SetupValues[SetupPrinterPorts].mid(50, 4), QStringLiteral("1PT1"));
    EXPECT_EQ(meetState().SetupValues[SetupResultsPrinterIndex], QStringLiteral("1"));

    // -1 means that no printer is chosen, which is refused until the mode is set to 1 below.
    v.printer = -1;
    expectMsg(QStringLiteral("Warning"), QStringLiteral("Choose a PRINTER before entering results"), vb::OK);
    EXPECT_FALSE(timersetup::ok(v));
    v.mode = 1; // timer only: no printer needed
    EXPECT_TRUE(timersetup::ok(v));
}

TEST_F(TimerSetupTest, SavedAwardLabelsMayBeClearedOnOk)
{
    Database& db = meetDatabase();
    if (!db.tableExists(QStringLiteral("labeltable")))
        db.execute(QStringLiteral("CREATE TABLE labeltable (EVNUM TEXT)"));
    db.execute(QStringLiteral("INSERT INTO labeltable (EVNUM) VALUES ('1')"));
    TimerSetupValues v;
    timersetup::load(v);
    v.timerType = 0;
    v.printer = 0;
    expectMsg(QStringLiteral("Clear Saved Labels"), QString::fromLatin1(timersetup::msg::ClearLabels),
              vb::No);
    EXPECT_TRUE(timersetup::ok(v));
    // Answering No keeps the label but does not stop the setup, as ok still returns true. Since
    // the row is still there, the next ok asks again.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM labeltable")).toInt(), 1);
    expectMsg(QStringLiteral("Clear Saved Labels"), QString::fromLatin1(timersetup::msg::ClearLabels),
              vb::Yes);
    EXPECT_TRUE(timersetup::ok(v));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM labeltable")).toInt(), 0);
}

TEST_F(TimerSetupTest, TheDialogInBothModes)
{
    registerTimingWindows();
    // Code F shows as NONE in the timer list, while port 7 is still read and shown.
    options() = QStringLiteral("0F7 ");
    meetState().TimerSetupMode = 0;
    onModal(QStringLiteral("frmenterresults"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Entering Meet results"));
        EXPECT_EQ(find<QComboBox>(QStringLiteral("Electrictimer"))->currentText(), QStringLiteral("NONE"));
        EXPECT_EQ(find<QComboBox>(QStringLiteral("portnum"))->currentText(), QStringLiteral("7"));
        click(QStringLiteral("cmdexit"));
    });
    EXPECT_TRUE(notifier().enterResultsSetup()) << "Exit cancels the results screen";

    meetState().TimerSetupMode = 1;
    onModal(QStringLiteral("frmenterresults"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Set Timer and Scoreboard"));
        // Visibility can only be checked while the dialog is on screen, hence inside the handler.
        // Timer-only mode hides both the Exit button and the conversion box.
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("cmdexit"))->isVisible());
        EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("chkconvert"))->isVisible());
        // List index and timer type are the same number, so index 9 is stored as code 9. Port 7
        // remains from 0F7, which gives "097 ".
        find<QComboBox>(QStringLiteral("Electrictimer"))->setCurrentIndex(9); // IST: no port to open
        click(QStringLiteral("cmdenter"));
    });
    qint16 cancel = 0;
    WindowRegistry::get<frmenterresults>()->Loader(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(options().mid(0, 4), QStringLiteral("097 "));
}

TEST_F(TimerSetupTest, TimerAssistanceShowsTheBoxesOfTheChosenTimer)
{
    const QString opening = QStringLiteral("Timer assistance is for the timer chosen above.");
    const QString settings = QStringLiteral(
        "Be sure that the Timing Console is correctly configured for your meet.\r\rSettings that can make a "
        "difference are:\r1. Are there touch pads at both ends of the pool?\r2. Are touch pads the primary "
        "time or are buttons primary?\r3. Are you using 1 Button or 3 Buttons for a primary time?");
    const QString help = QStringLiteral("Please consult the HELP SCREENS under Electronic Timing.");
    const QString timeMachine =
        QStringLiteral("Com Port 4  is now active.\r\rYou MUST set the Time Machine RS232 port for:\r   9600 "
                       "BAUD,NO Parity, "
                       "8 Bit word, 2 Stop bits.\r\rClick TEST on next screen to verify communications.");
    // The folder box for type 12 ends with this path, so it is built from the base path and the
    // same data1 that is stored in SetupMeetFolder below, with the platform's separators.
    const QString folder =
        QDir::toNativeSeparators(QDir(meetState().BasePath).filePath(QStringLiteral("data1")));
    struct Case {
        int type;
        QStringList titles;                    // after the opening box
        QList<std::pair<int, QString>> quoted; // box index (from 0, after the opening box), its text
        QString ending;                        // how the last box's text ends, when quoted there
        // Types 0 and 8 override this with 0, because assistance clears their port; the other rows
        // keep the 4 they start with.
        int port = 4;                          // the port list afterwards
    };
    const QString r = QStringLiteral("Reminders");
    const QString one = QStringLiteral("Reminder");
    // Types 0 and 8 get the opening box alone. A quoted index does not count that box, so index 3
    // for type 10 is compared with shown[4].
    const Case cases[] = {
        {0, {}, {}, {}, 0},
        {8, {}, {}, {}, 0},
        {1, {r, one, one}, {}, {}},
        {6, {r}, {}, {}},
        {7, {r}, {}, {}},
        {10, {r, one, one, one}, {{3, settings}}, {}},
        {9, {r}, {}, {}},
        {12,
         {r},
         {},
         QStringLiteral(" The best path to use is that used for this meet which is:  ") + folder + "."},
        {11, {QStringLiteral("Choose Correct COM Port")}, {{0, timeMachine}}, {}},
        {2, {QString()}, {{0, help}}, {}},
        {3, {QString()}, {{0, help}}, {}},
        {4, {QString()}, {{0, help}}, {}},
        {5, {QString()}, {{0, help}}, {}},
        {13, {QString()}, {{0, help}}, {}},
        {14, {QString()}, {{0, help}}, {}},
    };
    options() = QStringLiteral("014 ");
    meetState().SetupValues[SetupMeetFolder] = QStringLiteral("data1");
    // The lenient prompts record boxes without an expectMsg for each, so the loop can compare
    // whole sequences. The fixture's own script steps aside meanwhile and is installed again after
    // the loop.
    script().uninstall();
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    lenient.install();
    std::map<int, std::vector<QString>> seen; // the boxes after the opening one, by type
    for (const Case& c : cases) {
        lenient.messages().clear();
        TimerSetupValues v;
        v.timerType = c.type;
        v.port = 4;
        timersetup::assistance(v);
        const auto& shown = lenient.messages();
        // This check is fatal because the indexed reads below would run past the end of a shorter
        // list.
        ASSERT_EQ(shown.size(), c.titles.size() + 1) << c.type;
        EXPECT_EQ(shown[0].text, opening);
        EXPECT_EQ(shown[0].title, QString());
        for (int i = 0; i < c.titles.size(); ++i) {
            EXPECT_EQ(shown[i + 1].title, c.titles[i]) << c.type << " box " << i;
            EXPECT_FALSE(shown[i + 1].text.isEmpty());
        }
        for (const auto& [index, text] : c.quoted)
            EXPECT_EQ(shown[index + 1].text, text) << c.type;
        if (!c.ending.isEmpty()) {
            EXPECT_TRUE(shown.back().text.endsWith(c.ending)) << qPrintable(shown.back().text);
        }
        EXPECT_EQ(v.port, c.port) << c.type;
        for (std::size_t i = 1; i < shown.size(); ++i)
            seen[c.type].push_back(shown[i].text);
    }
    lenient.uninstall();
    script().install();

    // Daktronic 6000 and BestBET share their box; the Daktronic 2000 shows it, then Colorado's
    // backup-comparison and failed-heat boxes.
    EXPECT_EQ(seen[6], seen[7]);
    ASSERT_EQ(seen[10].size(), 4u);
    EXPECT_EQ(seen[10][0], seen[6][0]);
    EXPECT_EQ(seen[10][1], seen[1][1]);
    EXPECT_EQ(seen[10][2], seen[1][2]);
    // Colorado's first box differs from the shared one, so the equalities above cannot be met by a
    // single text used everywhere.
    EXPECT_NE(seen[1][0], seen[6][0]);
}

TEST_F(TimerSetupTest, TimerAssistanceFollowsTheTimerChosenInTheDialog)
{
    registerTimingWindows();
    options() = QStringLiteral("0B3 ");
    meetState().TimerSetupMode = 1;
    onModal(QStringLiteral("frmenterresults"), [this](QWidget*) {
        // The stored timer is B, type 11, whose help would add a COM port box. Only the opening
        // box is expected here and the port turns to NONE, so the button follows the list and puts
        // the changed port back into the dialog.
        find<QComboBox>(QStringLiteral("Electrictimer"))->setCurrentIndex(8); // Take Your Mark
        expectMsg(QString(), QStringLiteral("Timer assistance is for the timer chosen above."), vb::OK);
        click(QStringLiteral("CmdTimerHelp"));
        EXPECT_EQ(find<QComboBox>(QStringLiteral("portnum"))->currentText(), QStringLiteral("NONE"));
        find<QComboBox>(QStringLiteral("Electrictimer"))->setCurrentIndex(2); // Daktronic 1000
        expectMsg(QString(), QStringLiteral("Timer assistance is for the timer chosen above."), vb::OK);
        expectMsg(QString(), QStringLiteral("Please consult the HELP SCREENS under Electronic Timing."),
                  vb::OK);
        click(QStringLiteral("CmdTimerHelp"));
        find<QComboBox>(QStringLiteral("Electrictimer"))->setCurrentIndex(9); // IST: no port to open
        click(QStringLiteral("cmdenter"));
    });
    WindowRegistry::open(QStringLiteral("frmenterresults"), QStringLiteral("Set Timer and Scoreboard"));
}

TEST_F(TimerSetupTest, LeavingTakeYourMarkClearsThePortAndEnterRunsOk)
{
    registerTimingWindows();
    options() = QStringLiteral("023 ");
    meetState().TimerSetupMode = 1;
    onModal(QStringLiteral("frmenterresults"), [this](QWidget* w) {
        auto* timer = find<QComboBox>(QStringLiteral("Electrictimer"));
        auto* port = find<QComboBox>(QStringLiteral("portnum"));
        // The port is cleared when focus leaves the timer list, so the list must really hold focus
        // first. That takes an active window and a settled event queue.
        w->activateWindow();
        timer->setFocus();
        settle();
        timer->setCurrentIndex(8); // Take Your Mark, chosen with the keyboard
        // Choosing the timer does not touch the port yet; moving focus to the port list does.
        EXPECT_EQ(port->currentText(), QStringLiteral("3"));
        port->setFocus();
        settle();
        EXPECT_EQ(port->currentText(), QStringLiteral("NONE"));
        expectMsg(
            QStringLiteral("Reminder"),
            QStringLiteral("On the ENTER RESULTS Screen, click SAVE EVENT(s) for TYM\rto save current event "
                           "or ALL events for Take Your Mark.\r\rClick SET PATH to specify the location of "
                           "TYM Files."),
            vb::OK);
        // Return in the port list does the work of the enter button: ok runs, shows the reminder
        // queued above, and the choice is saved.
        press(QStringLiteral("portnum"), Qt::Key_Return);
    });
    WindowRegistry::open(QStringLiteral("frmenterresults"), QStringLiteral("Set Timer and Scoreboard"));
    // Code 8 and the cleared port, written as "0 ", replace the 2 and 3 of the stored "023 ".
    EXPECT_EQ(options().mid(0, 4), QStringLiteral("080 "));
}
