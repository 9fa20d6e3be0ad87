#include "test_loadmeet.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/awardlabeloptions.h"
#include "results/awardlabelrun.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "results/ui/frmawardlabels.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/seamanswer.h"

#include <QLineEdit>

// Award labels from the results screen: "Setup/Print  &Award Labels" and "Save Award Labels (CTRL-ALT-A
// to Print)", pressed as the director presses them.

namespace
{

class ScreenAwardLabelsTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        // The save's award-label step goes back to what it was after the test.
        m_previousLabels = saveServices().awardLabels.answer(nullptr);
        registerAwardLabelWindows();
        registerResultsSave();
        m_old = installReportPrinter(
            [this](const QString& path, qint16, qint16, const QString&, const QString&) { m_now << path; });
        QString record(40, QLatin1Char(' '));
        record.replace(0, 3, QStringLiteral("3  "));
        record[20] = QLatin1Char('1');
        record[22] = QLatin1Char('1');
        setup(SetupAwardLabelOptions) = record;
        savesetup(meetState().SetupValues);
        exec("DELETE FROM labeltable");
        exec("DELETE FROM printed");
        addEvent({.number = 1});
        addEvent({.number = 2});
        seeded(addAthlete("Ann", "One", "12"), 1, 1, 4, false, {{"finaltime", "40.00"}, {"finalplace", 1}});
        seeded(addAthlete("Bea", "Two", "12"), 1, 1, 5, false, {{"finaltime", "41.00"}, {"finalplace", 2}});
    }
    void TearDown() override
    {
        installReportPrinter(m_old);
        saveServices().awardLabels.answer(m_previousLabels);
        ResultsMeetTest::TearDown();
    }
    int count(const QString& sql) { return meetState().MeetDatabase->scalar(sql).toInt(); }

    QStringList m_now;

private:
    ReportPrinter m_old;
    Seam<void(ResultsScreenState&)>::Answer m_previousLabels;
};

} // namespace

TEST_F(ScreenAwardLabelsTest, TheButtonMakesAndPrintsTheLabelsOfTheEventShown)
{
    int asked = 0;
    ScopedAnswer<void(LabelInfo&, bool)> dialog(notifier().labelinfo, [&](LabelInfo& info, bool) {
        ++asked;
        info.IndivPlaces = 3;
        info.cflag = 1;
        info.PrintPreview1 = 1;
    });
    openResultsScreen([&](ENTERINGRESULTS* w) {
        // Left over from an automatic run: the press on the button clears it, so the dialog shows.
        w->state().AutoPrintRunning = true;
        setup(SetupAutoPrintOptions) = QStringLiteral("1   1 3  3         ");
        click("cmdAwardLabels");
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(w->state().ScreenBusy);
        EXPECT_EQ(setup(SetupAutoPrintOptions).mid(4, 1), "1"); // back after the dialog
        click("CMDEXIT");
    });
    EXPECT_EQ(m_now, QStringList{QStringLiteral("zarnawards.rpt")});
    EXPECT_EQ(meetState().ReportDatabase->scalar("SELECT count(*) FROM hstable4").toInt(), 2);
}

TEST_F(ScreenAwardLabelsTest, SavingLabelsRemindsRunsTheDialogAndCollectsWithEverySave)
{
    setup(SetupAutoPrintOptions) = QStringLiteral("1   1               ");
    savesetup(meetState().SetupValues);
    int asked = 0;
    ScopedAnswer<void(LabelInfo&, bool saving)> dialog(notifier().labelinfo, [&](LabelInfo& info, bool saving) {
        ++asked;
        EXPECT_TRUE(saving);
        info.cflag = 0; // "E&xit"
    });
    openResultsScreen([&](ENTERINGRESULTS* w) {
        expectMsg("Reminder", awardrunmsg::saveLabelsReminder(), vb::OK);
        click("ChkSaveLabels");
        verifyPrompts();
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(find<QLineEdit>("TxtNumLabels")->isVisibleTo(w));
        EXPECT_EQ(setup(SetupAutoPrintOptions).left(1), "0");
        EXPECT_TRUE(m_now.isEmpty());

        // A save of the event collects its labels into the queue and counts them.
        ASSERT_TRUE(resultsScreenHooks().saveevent);
        EXPECT_EQ(resultsScreenHooks().saveevent(), SaveOutcome::Saved);
        EXPECT_EQ(count("SELECT count(*) FROM labeltable WHERE EVNUM = '1'"), 2);
        EXPECT_EQ(w->state().Options.TxtNumLabels, "2 Labels Saved");
        resultsScreenHooks().saveevent();
        EXPECT_EQ(count("SELECT count(*) FROM labeltable"), 2);

        // Unchecking hides the count and keeps the labels; nothing is asked.
        click("ChkSaveLabels");
        EXPECT_FALSE(find<QLineEdit>("TxtNumLabels")->isVisibleTo(w));
        click("CMDEXIT");
    });
    EXPECT_EQ(count("SELECT count(*) FROM labeltable"), 2);
    EXPECT_TRUE(m_now.isEmpty());
}
