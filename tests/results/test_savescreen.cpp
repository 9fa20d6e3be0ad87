#include "test_savemeet.h"

#include "app/ui/areawindows.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "results/save.h"
#include "results/savescore.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "support/foreignlock.h"
#include "support/seamanswer.h"
#include "timing/timerconsoles.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{

// The save as the results-entry screen runs it: the screen loads the round, the director's results
// are in its working rows, and a command that leaves the event saves it through the screen's seam.
class ScreenSave : public SaveMeet
{
protected:
    void SetUp() override
    {
        SaveMeet::SetUp();
        registerAreaWindows();
        for (int number : {1, 2})
            addEvent({.number = number});
        for (int id = 1; id <= 3; ++id) {
            addAthlete(id, QStringLiteral("F"), 10);
            addEntry(id, id <= 2 ? 1 : 2,
                     {{QStringLiteral("FINALHEAT"), 1}, {QStringLiteral("FINALLANE"), id}});
        }
    }
    void TearDown() override
    {
        // The areas' wiring answers the save's award-label step; the tests that follow in this
        // program save without it.
        saveServices().awardLabels.answer(nullptr);
        SaveMeet::TearDown();
    }
    // The director's results in the working rows of the loaded round, by entry.
    void typed(int eid, const QString& time)
    {
        meetState().ReportDatabase->execute(
            QStringLiteral("UPDATE hstable6 SET TIME = ?, DECTIME = ? WHERE ID = ?"),
            {time, time.trimmed().mid(1), eid});
        // As the grid marks a stored cell.
        if (resultsScreenHooks().state)
            resultsScreenHooks().state->GridChanged = true;
    }
};

TEST_F(ScreenSave, NextEventSavesTheRoundOnTheScreen)
{
    auto* screen = open<ENTERINGRESULTS>();
    ASSERT_EQ(screen->logic().state().EventNumber, 1);
    typed(1, QStringLiteral("  :31.00"));
    typed(2, QStringLiteral("  :30.00"));
    click(QStringLiteral("cmdnext"));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {2, 1}), QStringList({"1", "2"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {2, 1}), QStringList({"30.00", "31.00"}));
    EXPECT_EQ(value(QStringLiteral("SELECT CompleteRes FROM events WHERE EVENTNUM = 1")).toString(), "Y");
    EXPECT_EQ(screen->logic().state().EventNumber, 2);
}

TEST_F(ScreenSave, ASavedEventHidesTheProgressAndSetsTheColoradoBoxesForTheNextHeat)
{
    auto* screen = open<ENTERINGRESULTS>();
    typed(1, QStringLiteral("  :31.00"));
    struct Case {
        qint16 lastRace;
        const char* race; // the race box after the save
    } cases[] = {{9, "9"}, {0, "4"}};
    for (const Case& c : cases) {
        timerNumbers().TimerEvent = c.lastRace;
        screen->txtRCol->setText(QStringLiteral("4"));
        screen->txtHeatCol->setText(QStringLiteral("3"));
        screen->logic().state().GridChanged = true;
        ASSERT_EQ(screen->logic().saveevent(), SaveOutcome::Saved) << c.lastRace;
        EXPECT_TRUE(screen->PB->isHidden()) << "the progress bar went away after the save";
        EXPECT_EQ(screen->txtHeatCol->text(), QStringLiteral("1")) << c.lastRace;
        EXPECT_EQ(screen->txtRCol->text(), QString::fromLatin1(c.race)) << c.lastRace;
    }

    // A refused save (no permission) reaches none of that: the boxes stay as the director left them.
    timerNumbers().TimerEvent = 9;
    screen->txtHeatCol->setText(QStringLiteral("3"));
    meetState().NetworkUserLevel = 6;
    expectMsg(QStringLiteral("Not Allowed"),
              QStringLiteral("Network user without permission to use this feature."), vb::OK);
    EXPECT_EQ(screen->logic().saveevent(), SaveOutcome::Refused);
    EXPECT_EQ(screen->txtHeatCol->text(), QStringLiteral("3"));
    EXPECT_TRUE(screen->PB->isHidden());
    meetState().NetworkUserLevel = 0;
    timerNumbers() = TimerNumbers{};
}

// Another computer corrects the prelims after this screen loaded them; nothing is typed here. The
// round switch to Finals, Next Event and Exit each save the prelims as stored, asking nothing, and the
// final is seeded from the corrected times; on the main computer (level 1) as on a network user's.
TEST_F(ScreenSave, ARoundNobodyChangedHereIsSavedAsStoredByEveryRoadWithoutAQuestion)
{
    enum class Road { Finals, NextEvent, Exit };
    const std::pair<Road, const char*> roads[] = {
        {Road::Finals, "Finals"}, {Road::NextEvent, "Next Event"}, {Road::Exit, "Exit"}};
    exec(QStringLiteral("UPDATE events SET DESC = '4' WHERE EVENTNUM = 1"));
    // A network user keeps a copy of the setup in data0.
    ASSERT_TRUE(QDir(meetState().ProgramFolder).mkpath(QStringLiteral("data0")));
    for (qint16 level : {2, 1}) {
        for (const auto& [road, name] : roads) {
            SCOPED_TRACE(std::string(name) + ", level " + std::to_string(level));
            meetState().NetworkUserLevel = level;
            meetState().LastResultsEvent = 1;
            exec(QStringLiteral("UPDATE entries SET PRELIMHEAT = 1, PRELIMLANE = EID, PRELIMTIME = "
                                "printf('%.2f', 29 + EID), PRELIMPLACE = EID, FINALHEAT = 0, FINALLANE = 0 "
                                "WHERE EVENT = 1"));
            auto* screen = open<ENTERINGRESULTS>();
            ResultsScreenState& s = screen->logic().state();
            ASSERT_EQ(s.EventNumber, 1);
            ASSERT_EQ(s.RoundOption, 1);
            {
                ForeignLock other(meetState().MeetDatabase->path());
                ASSERT_TRUE(other.held());
                ASSERT_TRUE(other.execute("UPDATE entries SET PRELIMTIME = '29.00' WHERE EID = 2"));
                other.commit();
            }
            switch (road) {
            case Road::Finals:
                click(QStringLiteral("OptPF(2)"));
                EXPECT_EQ(s.RoundOption, 2);
                break;
            case Road::NextEvent:
                click(QStringLiteral("cmdnext"));
                break;
            case Road::Exit:
                break;
            }
            click(QStringLiteral("CMDEXIT"));
            verifyPrompts();
            EXPECT_EQ(fieldOf(QStringLiteral("PRELIMTIME"), {1, 2}), QStringList({"30.00", "29.00"}))
                << "the correction stays";
            EXPECT_EQ(fieldOf(QStringLiteral("PRELIMPLACE"), {1, 2}), QStringList({"2", "1"}));
            EXPECT_EQ(fieldOf(QStringLiteral("FINALLANE"), {1, 2}), QStringList({"5", "4"}))
                << "the final seeded from the corrected prelims";
        }
    }
    meetState().NetworkUserLevel = 0;
}

// "&Score" saves the event and shows the Scoring screen proposing the range up to it.
TEST_F(ScreenSave, TheScoreButtonShowsTheScoringScreenUpToItsEvent)
{
    auto* screen = open<ENTERINGRESULTS>();
    ASSERT_EQ(screen->logic().state().EventNumber, 1);
    typed(1, QStringLiteral("  :31.00"));
    bool shown = false;
    onModal(QStringLiteral("frmscoring"), [&](QWidget*) {
        shown = true;
        EXPECT_EQ(textOf(QStringLiteral("txtstartnum")), QStringLiteral("1"));
        EXPECT_EQ(textOf(QStringLiteral("txtendnum")), QStringLiteral("1"));
        click(QStringLiteral("cmdexit"));
    });
    click(QStringLiteral("cmdscore"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {1}), QStringList({"31.00"}));
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmscoring")), nullptr);
}

TEST_F(ScreenSave, ScoreAndSyncTidyTheScreenAroundTheirSave)
{
    auto* screen = open<ENTERINGRESULTS>();
    ResultsScreenState& s = screen->logic().state();
    int syncs = 0;
    ScopedAnswer<void()> sync(saveServices().syncNow, [&] { ++syncs; });
    // The place labels shown, the finish order on, the insert panel open.
    const auto untidy = [&] {
        typed(1, QStringLiteral("  :31.00"));
        screen->watch[1]->show();
        s.FinishOrder = true;
        screen->cmdInsert->setText(QStringLiteral("CLOSE Insert"));
        screen->FrmInserter->show();
    };

    int shown = 0;
    ScopedAnswer<void()> scoring(saveServices().scoringScreen, [&] { ++shown; });
    untidy();
    click(QStringLiteral("cmdscore"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {1}), QStringList({"31.00"}));
    EXPECT_TRUE(screen->watch[1]->isHidden());
    EXPECT_FALSE(s.FinishOrder);
    EXPECT_TRUE(screen->FrmInserter->isHidden());
    EXPECT_FALSE(screen->cmdInsert->text().contains(QStringLiteral("CLOSE")));

    untidy();
    typed(1, QStringLiteral("  :29.50"));
    click(QStringLiteral("CmdSync"));
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {1}), QStringList({"29.50"}));
    EXPECT_TRUE(screen->watch[1]->isHidden());
    EXPECT_TRUE(screen->FrmInserter->isHidden());
    EXPECT_EQ(s.EventNumber, 1);
}

} // namespace
