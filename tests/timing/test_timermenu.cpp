/*
 * Picks the timer menu items through WindowRegistry and checks the boxes, dialogs and timer
 * options they leave behind. Both tests start from an empty events table, so the refusals for a
 * missing event list come first and items are tried again after addEvent. Expected boxes and
 * dialog handlers are queued before each pick, because they are answered while the pick is still
 * running.
 */
#include "app/menupermissions.h"
#include "platform/db/database.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/testmeet.h"
#include "timing/ui/timingwindows.h"

#include <gtest/gtest.h>

namespace
{
const QString kExplanation = QStringLiteral(
    "Corvalen communicates with a large group of timers that\rpermit you to import the times and splits at "
    "the "
    "click of a button.\r\rThe Colorado Timer and the Daktronics 6000 and 2000 also send the\rbackup button "
    "times so "
    "that you may correct any invalid times easily.\r\rThese two timers also permit you to figure all the "
    "times for "
    "a failed\rheat (timer did not start at the beginning of the race) from the watch times.\r\rCorvalen "
    "also "
    "communicates with Colorado and Daktronics\rScoreboards so that the names of the athletes in each heat "
    "are "
    "automatically\rdelivered to the scoreboard software which then displays them on the scoreboard.\r\rWhen "
    "scoreboard interfaces are used, data is automatically requested and sent\rby Corvalen without operator "
    "intervention.");

class TimerMenuTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        registerTimingWindows();
        meetDatabase().execute(QStringLiteral("DELETE FROM events"));
    }
    void TearDown() override
    {
        // A test below registers a lambda here that refers to its own local counter. Removing it
        // keeps a later test from calling it once that counter is gone.
        WindowRegistry::setCommand(QStringLiteral("frmdakdetails"), nullptr);
        MeetTest::TearDown();
    }
    void addEvent()
    {
        meetDatabase().execute(
            QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, SUB, EVENTDIST, STROKENAME) VALUES (1, "
                           "'Girls', '', 50, 'Freestyle')"));
    }
    static void pick(const char* item) { WindowRegistry::open(QLatin1String(item), QString()); }
};
} // namespace

TEST_F(TimerMenuTest, SetupElectronicTimerExplainsThenNeedsAnEventList)
{
    EXPECT_FALSE(levelAllowed(QStringLiteral("MnuTimerx"), 5));
    EXPECT_TRUE(levelAllowed(QStringLiteral("MnuTimerx"), 3));
    expectMsg(QStringLiteral("Timers/Scoreboard"), kExplanation, vb::OK);
    expectMsg(QStringLiteral("Warning"), QStringLiteral("No event list entered yet!"), vb::OK);
    pick("MnuTimerx");
    // A refused pick leaves the mode at 0; it becomes 1 only on the later pick that opens the
    // dialog.
    EXPECT_EQ(meetState().TimerSetupMode, 0);

    addEvent();
    expectMsg(QStringLiteral("Timers/Scoreboard"), kExplanation, vb::OK);
    onModal(QStringLiteral("frmenterresults"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Set Timer and Scoreboard"));
        click(QStringLiteral("cmdenter"));
    });
    pick("MnuTimerx");
    EXPECT_EQ(meetState().TimerSetupMode, 1);
}

TEST_F(TimerMenuTest, DaktronicsUploadsSetTheTimerTypeOnlyWhenTheirDialogOpens)
{
    QString& options = meetState().SetupValues[SetupTimerOptions];
    options = QStringLiteral("017 ");
    expectMsg(QStringLiteral("Warning"), QStringLiteral("You must have an event list entered first!"),
              vb::OK);
    pick("mnu2000");
    expectMsg(QStringLiteral("Warning"), QStringLiteral("You must have an event list entered first!"),
              vb::OK);
    pick("mnucolorado");
    EXPECT_EQ(options, QStringLiteral("017 "));

    addEvent();
    // The console's dialog opens for the type just set and saved.
    onModal(QStringLiteral("frmdakdetails"), [&](QWidget* w) {
        // Only the timer code changes, so 017 becomes 0A7 and port 7 stays. Checking inside the
        // handler shows that the code is set before OK is clicked.
        EXPECT_EQ(options.left(4), QStringLiteral("0A7 "));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Daktronic 2000"));
        click(QStringLiteral("cmdok"));
    });
    pick("mnu2000");
    // Back to code 1, as the 0A7 left by the last pick would hide a missing write in the next.
    options = QStringLiteral("017 ");

    int opened = 0;
    // With a command registered under its name, opening the window runs the lambda and shows no
    // dialog, so no modal handler is needed.
    WindowRegistry::setCommand(QStringLiteral("frmdakdetails"), [&opened] { ++opened; });
    pick("mnu2000");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(options, QStringLiteral("0A7 "));
    pick("mnudakevents");
    EXPECT_EQ(options, QStringLiteral("067 "));
}
