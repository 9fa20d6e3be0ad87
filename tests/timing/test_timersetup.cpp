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
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{
class TimerSetupTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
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
    EXPECT_EQ(meetState().SetupValues[SetupTimeConversion], QStringLiteral("10.05"));

    // A dot-matrix printer marks position 51 of element 8 and keeps its last three letters.
    v.convert = false;
    v.printer = 1;
    EXPECT_TRUE(timersetup::ok(v));
    EXPECT_EQ(meetState().SetupValues[SetupPrinterPorts].mid(50, 4), QStringLiteral("1PT1"));
    EXPECT_EQ(meetState().SetupValues[SetupResultsPrinterIndex], QStringLiteral("1"));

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
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM labeltable")).toInt(), 1);
    expectMsg(QStringLiteral("Clear Saved Labels"), QString::fromLatin1(timersetup::msg::ClearLabels),
              vb::Yes);
    EXPECT_TRUE(timersetup::ok(v));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM labeltable")).toInt(), 0);
}

TEST_F(TimerSetupTest, TheDialogInBothModes)
{
    registerTimingWindows();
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
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("cmdexit"))->isVisible());
        EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("chkconvert"))->isVisible());
        find<QComboBox>(QStringLiteral("Electrictimer"))->setCurrentIndex(9); // IST: no port to open
        click(QStringLiteral("cmdenter"));
    });
    qint16 cancel = 0;
    WindowRegistry::get<frmenterresults>()->Loader(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(options().mid(0, 4), QStringLiteral("097 "));
}
