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

#include <QApplication>
#include <QFocusEvent>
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

// "Labels for Personal Best" chosen in the dialog the button opens, for a diving event: a label for
// the diver who scored above her seed score only, none for one below or equal, a DQ or an NS.
TEST_F(ScreenAwardLabelsTest, PersonalBestLabelsOfADivingEventGoToScoresAboveTheSeedScore)
{
    addEvent({.number = 3, .stroke = "DIVING", .distance = 1, .shortStroke = "Diving"});
    const struct {
        const char* first;
        const char* last;
        const char* score;
        int place;
        const char* seed;
    } divers[] = {{"Ann", "Ash", "220.00", 1, "200.00"}, {"Bea", "Bell", "200.00", 3, "230.00"},
                  {"Cat", "Cole", "210.00", 2, "210.00"}, {"Dee", "Dunn", ".96", 4, "180.00"},
                  {"Fay", "Ford", ".95", 5, "150.00"}};
    int lane = 0;
    for (const auto& d : divers)
        seeded(addAthlete(d.first, d.last, "12"), 3, 1, ++lane, false,
               {{"finaltime", d.score}, {"finalplace", d.place}, {"seedtime", d.seed}});
    openResultsScreen([&](ENTERINGRESULTS* w) {
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(find<QWidget>("comboevents"), &focus);
        choose("comboevents", w->state().EventLines.at(lineOf(w->state(), 3, "F")));
        ASSERT_EQ(w->state().EventNumber, 3);
        onModal("frmawardlabels", [&](QWidget*) {
            expectMsg(QString::fromLatin1(awardlabelmsg::DetailsTitle), awardlabelmsg::choiceDetails(8), vb::OK);
            click("optLables(8)");
            click("cmdok");
        });
        click("cmdAwardLabels");
        verifyPrompts();
        click("CMDEXIT");
    });
    EXPECT_EQ(m_now, QStringList{QStringLiteral("zarnawards.rpt")});
    QStringList labelled;
    Recordset rs = meetState().ReportDatabase->openRecordset(
        "SELECT NAMEE FROM hstable4 WHERE coalesce(PLACE, '') <> '9999' ORDER BY \"ORDER\"");
    for (; !rs.eof(); rs.moveNext())
        labelled << rs.field(0).toString();
    EXPECT_EQ(labelled, QStringList{QStringLiteral("ANN ASH")});
}
