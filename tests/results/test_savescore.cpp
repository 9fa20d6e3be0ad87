/*
 * Tests that Score starts a team scoring run for the shown event, or declines to, and that the
 * score and sync buttons save before they go on. The fixture puts a recorder in place of the
 * scoreRun service, so a run leaves just a count, a range and a type for the tests to read. Each
 * test sets points and options, shows an event, then calls Score or a button handler. The mode
 * string and the save state live outside the fixture and are reached through accessor functions.
 */
#include "test_savemeet.h"

#include "platform/db/database.h"
#include "results/save.h"
#include "results/savescore.h"
#include "store/meetstate.h"
#include "support/seamanswer.h"

#include <gtest/gtest.h>

namespace
{

class ScoreAfterSave : public SaveMeet
{
protected:
    void SetUp() override
    {
        SaveMeet::SetUp();
        runs = 0;
        lastType = -1;
        // Installed after the base SetUp and held by pointer, so that TearDown can remove it
        // before the base fixture is taken down. The callback writes to this fixture's members.
        run = std::make_unique<ScopedAnswer<void(const QString&, const QString&, int)>>(
            saveServices().scoreRun, [this](const QString& start, const QString& end, int type) {
                ++runs;
                lastRange = start + QLatin1Char('-') + end;
                lastType = type;
            });
    }
    void TearDown() override
    {
        run.reset();
        SaveMeet::TearDown();
    }
    // Adds the event and shows it at once, because Score takes the event from the screen state and
    // not as an argument.
    void event(int number, const QString& sx, const QString& eventsex,
               const QString& ir = QStringLiteral("I"))
    {
        Event e;
        e.number = number;
        e.sx = sx;
        e.eventsex = eventsex;
        e.ir = ir;
        addEvent(e);
        show(number);
    }

    std::unique_ptr<ScopedAnswer<void(const QString&, const QString&, int)>> run;
    int runs = 0;
    int lastType = -1;
    QString lastRange;
};

// One row of the mode table: choice goes into OptTeamScores, mode is the string expected
// afterwards, and type is the expected third argument of the run.
struct ModeCase {
    const char* name;
    int choice;
    const char* sx;
    const char* eventsex;
    const char* mode;
    int type;
};

TEST_F(ScoreAfterSave, ScoreStartsARunWithTheTeamScoresModeOfTheEvent)
{
    setPoints({QStringLiteral("10"), QStringLiteral("8")});
    // The event number is padded to three characters, so event 7 gives "7  " after the letter. B
    // goes with type 0, M with 1 and F with 2; a mixed event falls back to B even when scoring by
    // gender.
    const ModeCase cases[] = {
        {"combined", 1, "F", "GIRLS", "1B7  ", 0},
        {"gender, girls", 2, "F", "GIRLS", "1F7  ", 2},
        {"gender, boys", 2, "M", "BOYS", "1M7  ", 1},
        {"gender, mixed", 2, "X", "MIXED", "1B7  ", 0},
    };
    for (const ModeCase& c : cases) {
        // Every row reuses number 7, so the event of the row before has to go first.
        exec(QStringLiteral("DELETE FROM events"));
        event(7, QString::fromLatin1(c.sx), QString::fromLatin1(c.eventsex));
        state.Options.OptTeamScores = c.choice;
        runs = 0;
        Score(state);
        EXPECT_EQ(CurrentTeamScoresMode(), QString::fromLatin1(c.mode)) << c.name;
        EXPECT_EQ(runs, 1) << c.name;
        EXPECT_EQ(lastRange, "1-7") << c.name;
        EXPECT_EQ(lastType, c.type) << c.name;
    }
}

TEST_F(ScoreAfterSave, ScoreComputesNothingWithoutTeamScoresOrWithPowerPoints)
{
    setPoints({QStringLiteral("10")});
    event(12, QStringLiteral("F"), QStringLiteral("GIRLS"));
    // A leftover value, so that the empty string expected below proves Score cleared it.
    CurrentTeamScoresMode() = QStringLiteral("1B12 ");
    state.Options.OptTeamScores = 0;
    Score(state);
    EXPECT_EQ(CurrentTeamScoresMode(), "");
    state.Options.OptTeamScores = 1;
    resultsSaveState().PowerPointsOn = true;
    Score(state);
    EXPECT_EQ(runs, 0);
}

TEST_F(ScoreAfterSave, ARelayWithoutRelayPointsIsTold)
{
    // Individual points exist and the relay column is zero, so the message depends on the event
    // being a relay.
    exec(QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (1, '10', '0', 0)"));
    event(3, QStringLiteral("F"), QStringLiteral("GIRLS"), QStringLiteral("R"));
    state.Options.OptTeamScores = 1;
    expectMsg(QString(), QString::fromLatin1(scoremsg::NoPointValues), vb::OK);
    Score(state);
    EXPECT_EQ(runs, 0);
}

TEST_F(ScoreAfterSave, TheScoreAndSyncButtonsSaveFirstWhateverTheSaveCameTo)
{
    setScoringOption(7, QStringLiteral("1"));
    event(5, QStringLiteral("F"), QStringLiteral("GIRLS"));
    addAthlete(1, QStringLiteral("F"), 10);
    addEntry(1, 5);
    addSwim(1, QStringLiteral("  :30.00"), 1, 1);
    state.AthleteCount = 1;
    state.Options.ChkByDiv = true;
    int reloads = 0;
    resultsScreenHooks().reload = [&] { ++reloads; };

    int shown = 0;
    ScopedAnswer<void()> screen(saveServices().scoringScreen, [&] {
        // The event number must already be set when the screen opens, not just after the handler
        // returns.
        ++shown;
        EXPECT_EQ(meetState().ScoreFromResultsEvent, 5);
    });
    cmdscore_Click(state);
    EXPECT_EQ(shown, 1);
    // A final place in the entry shows that the save ran before scoring.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1}), QStringList({"1"}));
    EXPECT_EQ(meetState().ScoreFromResultsEvent, 5);
    EXPECT_FALSE(state.Options.ChkByDiv);
    EXPECT_FALSE(state.Options.ChkByDivEnabled);
    EXPECT_EQ(reloads, 1);

    // A refused save (a network level without permission) still leads to the sync.
    int syncs = 0;
    ScopedAnswer<void()> sync(saveServices().syncNow, [&] { ++syncs; });
    meetState().NetworkUserLevel = 6;
    expectMsg(QStringLiteral("Not Allowed"),
              QStringLiteral("Network user without permission to use this feature."), vb::OK);
    CmdSync_Click(state);
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(state.SaveRefused, 0);
    EXPECT_EQ(reloads, 2);

    // Nothing while the screen changes its own controls.
    state.ScreenBusy = true;
    CmdSync_Click(state);
    cmdscore_Click(state);
    EXPECT_EQ(syncs, 1);
    // The hook captures the local counter by reference and would outlive it if left set.
    resultsScreenHooks().reload = nullptr;
}

} // namespace
