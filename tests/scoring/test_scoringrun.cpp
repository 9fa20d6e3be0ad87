/*
 * Scores events and whole ranges of events in a meet built row by row, then compares the stored
 * places and points, report rows, files and prompts. Fixture helpers add teams, athletes, events
 * and results; place scores one event, while run goes through an event range and produces the
 * rankings and outputs. The first argument of run chooses teams, individuals or both, and the
 * second the passes by sex. The state, options, view and list of shown reports last for a whole
 * test, so a second run has to reset what it compares. Prompts and file answers are scripted
 * before the call that asks for them. The later fixtures cover scores projected from seeds and the
 * written page as a browser reads it.
 */
#include "scoringruntest.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/textfile.h"
#include "scoring/scoringrun.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/chromiumdom.h"
#include "support/foreignlock.h"
#include "support/scriptedprompts.h"
#include "timing/scoreboardreplies.h"
#include "timing/scoreboardrows.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace
{

// Tied swimmers split the sum of the places they fill. With 20, 17, 16, 15, 14, two thirds get (16
// + 15) / 2 = 15.5 and the next swimmer is 5th with 14; three seconds get (17 + 16 + 15) / 3 = 16.
// The disqualified swimmer gets 0 and the others do not move up, so nobody receives the 17.
TEST_F(ScoringRunTest, PlacePointsShareTiesStopAtTheFirstPlaceWithoutPointsAndNeverScoreAResultCode)
{
    struct Case {
        const char* name;
        QVector<int> places;
        QVector<const char*> times;
        QStringList points;
        QStringList scoreplaces;
    };
    // Points are compared as stored text: an unshared value stays as "20", while a shared one is
    // written with three decimals even when it is whole, as in "16.000".
    const QVector<Case> cases = {
        {"a tie for third", {1, 2, 3, 3, 5}, {"30.00", "31.00", "32.00", "32.00", "33.00"},
         {"20", "17", "15.500", "15.500", "14"}, {"1", "2", "3", "3", "5"}},
        {"three tied for second", {1, 2, 2, 2, 5}, {"30.00", "31.00", "31.00", "31.00", "33.00"},
         {"20", "16.000", "16.000", "16.000", "14"}, {"1", "2", "2", "2", "5"}},
        {"a tie among the last rows", {1, 2, 3, 4, 4}, {"30.00", "31.00", "32.00", "33.00", "33.00"},
         {"20", "17", "16", "14.500", "14.500"}, {"1", "2", "3", "4", "4"}},
        {"a disqualification with a listed place", {1, 2, 3, 4, 5}, {"30.00", "9999.66", "32.00", "33.00", "34.00"},
         {"20", "0", "16", "15", "14"}, {"1", "0", "3", "4", "5"}},
    };
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    for (int i = 1; i <= 5; ++i)
        athlete(i, "Swimmer", "F", 1);
    pointValues({20, 17, 16, 15, 14});
    int number = 1;
    for (const Case& c : cases) {
        // A fresh event number for each case keeps the rows of earlier cases out of pointsOf and
        // placesOf, while the teams, athletes and point values are shared.
        event(number);
        for (int i = 0; i < c.places.size(); ++i)
            result(i + 1, number, c.times[i], c.places[i]);
        place(number);
        EXPECT_EQ(pointsOf(number), c.points) << c.name;
        EXPECT_EQ(placesOf(number), c.scoreplaces) << c.name;
        ++number;
    }
}

// Running out of point values ends the points but not the places: swimmers 4 to 6 get 0 points and
// still hold score places 4, 5 and 6.
TEST_F(ScoringRunTest, TheWalkEndsAtTheFirstPlaceWorthNothingAndTwoTiedForTheLastValueShareIt)
{
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    for (int i = 1; i <= 6; ++i)
        athlete(i, "Swimmer", "F", 1);
    pointValues({10, 8, 6});
    event(1);
    for (int i = 1; i <= 6; ++i)
        result(i, 1, "30.00", i);
    // An earlier run's points beyond the stop are cleared, not left.
    exec(QStringLiteral("UPDATE entries SET FINALPOINTS = '5', scoreplace = 6 WHERE EVENT = 1"));
    place(1);
    EXPECT_EQ(pointsOf(1), QStringList({"10", "8", "6", "0", "0", "0"}));
    EXPECT_EQ(placesOf(1), QStringList({"1", "2", "3", "4", "5", "6"}));

    event(2);
    // The listed places are 1, 2, 3, 3. The tied pair fills places 3 and 4, worth 6 and nothing,
    // so each gets (6 + 0) / 2 = 3.
    for (int i = 1; i <= 4; ++i)
        result(i, 2, "30.00", i < 4 ? i : 3);
    place(2);
    EXPECT_EQ(pointsOf(2), QStringList({"10", "8", "3.000", "3.000"}));
}

// With two scorers allowed, Lakeview's third swimmer gets place 9999 and no points. Riverside's
// swimmer, listed 4th, becomes 3rd under restriction "2" and stays 4th under "3".
TEST_F(ScoringRunTest, RestrictedScoringLimitsEachTeamAndMovesOthersUpOrLeavesTheirPlaces)
{
    struct Case {
        const char* kind;
        QStringList places;
    };
    const QVector<Case> cases = {{"2", {"1", "2", "9999", "3"}}, {"3", {"1", "2", "9999", "4"}}};
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    addTeam(2, QStringLiteral("Riverside"), QStringLiteral("RIV"));
    athlete(1, "A1", "F", 1);
    athlete(2, "A2", "F", 1);
    athlete(3, "A3", "F", 1);
    athlete(4, "B1", "F", 2);
    pointValues({20, 17, 16, 15, 14});
    event(1);
    result(1, 1, "30.00", 1);
    result(2, 1, "31.00", 2);
    result(3, 1, "32.00", 3);
    result(4, 1, "33.00", 4);
    for (const Case& c : cases) {
        // Both cases score the same event, so the second also proves that a new run replaces the
        // places the first one stored.
        setOption(meetState().SetupValues, ScoringOption::ScorerRestriction, QString::fromLatin1(c.kind));
        setOption(meetState().SetupValues, ScoringOption::IndividualScorers, QStringLiteral("2"));
        place(1);
        EXPECT_EQ(placesOf(1), c.places) << c.kind;
        EXPECT_EQ(pointsOf(1).at(2), "0") << c.kind;
    }
}

TEST_F(ScoringRunTest, RestrictedScoringOfAMixedEventSharesPlacesOnlyWithinTheSexOfTheStep)
{
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    athlete(1, "Girl", "F", 1);
    athlete(2, "Boy", "M", 1);
    pointValues({20, 17});
    // The listed places 1 and 2 run across both sexes, as in one result list. The places scored
    // have to start again at 1 for the boy.
    event(1, "MIXED");
    // The last girl and the first boy swam the same time.
    result(1, 1, "30.00", 1);
    result(2, 1, "30.00", 2);
    setOption(meetState().SetupValues, ScoringOption::ScorerRestriction, QStringLiteral("2"));
    setOption(meetState().SetupValues, ScoringOption::IndividualScorers, QStringLiteral("5"));
    // The event is scored in one step per sex. A tie across the steps would give both swimmers (20
    // + 17) / 2 = 18.5 instead of 20, and the second step must leave the points of the first in
    // place.
    place(1, "F");
    place(1, "M");
    EXPECT_EQ(placesOf(1), QStringList({"1", "1"}));
    EXPECT_EQ(pointsOf(1), QStringList({"20", "20"}));
}

// The final heats of a swimming Finals round each place on their own: the A final's last and the
// B final's winner share no place for equal times; a timed final and a diving final still tie them.
TEST_F(ScoringRunTest, RestrictedScoringOfAFinalsRoundSharesPlacesOnlyWithinAFinalHeat)
{
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    addTeam(2, QStringLiteral("Riverside"), QStringLiteral("RIV"));
    athlete(1, "One", "F", 1);
    athlete(2, "Two", "F", 2);
    athlete(3, "Three", "F", 1);
    pointValues({20, 17, 16, 15});
    setOption(meetState().SetupValues, ScoringOption::ScorerRestriction, QStringLiteral("2"));
    setOption(meetState().SetupValues, ScoringOption::IndividualScorers, QStringLiteral("5"));
    struct Case {
        const char* name;
        const char* format;
        const char* stroke;
        QStringList results; // of athletes 1 to 3, placed 1 to 3 in heats 1, 1, 2
        QStringList places;
        QStringList points;
    };
    // The three cases have the same shape: the second and third results are equal and stand in
    // different heats. Kept apart they earn 17 and 16; tied they earn (17 + 16) / 2 = 16.5 each.
    // The format and the stroke decide which of the two applies.
    const Case cases[] = {
        {"a Finals round, heat 1 the A final",
         "5",
         "FREESTYLE",
         {"30.00", "31.00", "31.00"},
         {"1", "2", "3"},
         {"20", "17", "16"}},
        {"a timed final swum in two heats",
         "1",
         "FREESTYLE",
         {"30.00", "31.00", "31.00"},
         {"1", "2", "2"},
         {"20", "16.500", "16.500"}},
        {"a diving final, the heat its dive order",
         "5",
         "DIVING",
         {"300.00", "250.00", "250.00"},
         {"1", "2", "2"},
         {"20", "16.500", "16.500"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        event(++number, "GIRLS", "I", "Y", c.stroke);
        // DESC is quoted because it is an SQL keyword. It holds the format code that separates a
        // Finals round from a timed final in these cases.
        exec(QStringLiteral("UPDATE events SET \"DESC\" = ? WHERE eventnum = ?"),
             {QString::fromLatin1(c.format), number});
        for (int a = 1; a <= 3; ++a)
            result(a, number, qPrintable(c.results[a - 1]), a, a <= 2 ? 1 : 2);
        place(number);
        EXPECT_EQ(placesOf(number), c.places);
        EXPECT_EQ(pointsOf(number), c.points);
    }
}

TEST_F(ScoringRunTest, AnIncompleteEventIsLeftAsItWasForAnExperiencedUserAndAskedOfANovice)
{
    twoTeamsOneEvent();
    exec(QStringLiteral("UPDATE events SET completeres = 'N'"));
    // These values are ones that scoring would not give here, so finding the 7s afterwards proves
    // that the event was not touched.
    exec(QStringLiteral("UPDATE entries SET FINALPOINTS = '7', scoreplace = 9"));
    place(1);
    EXPECT_TRUE(state.EventIncomplete);
    EXPECT_EQ(pointsOf(1), QStringList({"7", "7", "7", "7"}));

    // The novice is asked, and the Cancel answer lets the scoring go ahead: the marker values are
    // replaced and EventIncomplete goes back to false.
    meetState().NoviceUser = -1;
    expectMsg(QString::fromLatin1(scoringmsg::IncompleteTitle), QString::fromLatin1(scoringmsg::Incomplete).arg(1),
              vb::Cancel);
    place(1);
    EXPECT_FALSE(state.EventIncomplete);
    EXPECT_EQ(pointsOf(1), QStringList({"20", "17", "16", "15"}));
}

// The meet's own table gives 20 for first place although division 3 has 99. PointsByPlace is
// indexed by place, so first place is at index 1. For a relay without point values the count drops
// to 0 and both flags are false, so nothing is left over from the individual event fetched before.
TEST_F(ScoringRunTest, PointValuesOfTheMeetsOwnTableWinOverADivisionsAndNoValuesAreAReminder)
{
    twoTeamsOneEvent();
    pointValues({99, 99}, 3);
    GetEventData(1);
    FETCHPOINTS(state);
    EXPECT_EQ(state.PointsByPlace.at(1), 20.0F);
    EXPECT_EQ(state.PointPlaceCount, 15);
    EXPECT_TRUE(state.IndivPointsSet);

    exec(QStringLiteral("UPDATE events SET IR = 'R'"));
    // FETCHPOINTS takes no event number, so the changed event has to be loaded again before the
    // points are fetched.
    GetEventData(1);
    expectMsg(QString::fromLatin1(scoringmsg::ReminderTitle), QString::fromLatin1(scoringmsg::NoPointValues), vb::OK);
    FETCHPOINTS(state);
    EXPECT_EQ(state.PointPlaceCount, 0);
    EXPECT_FALSE(state.IndivPointsSet);
    EXPECT_FALSE(state.RelayPointsSet);
}

// Lakeview has 20 + 16 = 36 and Riverside 17 + 15 = 32. The unattached swimmer's 14 is listed too,
// but with 9999 in place of a rank. The same ranking goes to three outputs: the report rows,
// teamscores and the preview.
TEST_F(ScoringRunTest, ATeamRunRanksTheTeamsWritesTeamScoresAndShowsTheReport)
{
    twoTeamsOneEvent();
    addTeam(3, QStringLiteral("Unattached"), QStringLiteral("UNAT"));
    athlete(5, "Solo", "F", 3);
    result(5, 1, "34.00", 5);
    // A leftover row shows whether a run replaces teamscores: the query below expects the three
    // new rows and nothing of the old one.
    exec(QStringLiteral("INSERT INTO teamscores (rank) VALUES ('old')"));
    run();
    EXPECT_EQ(report("TEAM"), QStringList({QStringLiteral("Lakeview").leftJustified(30),
                                           QStringLiteral("Riverside").leftJustified(30),
                                           QStringLiteral("Unattached").leftJustified(30)}));
    EXPECT_EQ(report("PLACE"), QStringList({"1", "2", "9999"}));
    EXPECT_EQ(report("POINTS"), QStringList({"36.000", "32.000", "14.000"}));
    EXPECT_EQ(report("RECORD1").value(0), "COMBINED TEAM SCORES ");
    EXPECT_EQ(shown, QStringList({"zarnscore1.rpt@0"}));
    // The widths are part of what is checked: the rank and the initials are padded to 5 characters
    // and the name to 25, while the score has one decimal. The report rows of the same run carry
    // three decimals and names padded to 30.
    EXPECT_EQ(column(QStringLiteral("SELECT rank || '|' || teamname || '|' || teaminitials || '|' || teamscore || "
                                    "'|' || gender || '|' || through || '|' || div FROM teamscores ORDER BY rowid")),
              QStringList({"1    |" + QStringLiteral("Lakeview").leftJustified(25) + "|LAKE |36.0|COMBINED|10|0",
                           "2    |" + QStringLiteral("Riverside").leftJustified(25) + "|RIV  |32.0|COMBINED|10|0",
                           "9999 |" + QStringLiteral("Unattached").leftJustified(25) + "|UNAT |14.0|COMBINED|10|0"}));
    EXPECT_EQ(view.hidden, 2); // after the loop and at the end
    EXPECT_EQ(view.endedElsewhere, 0);
}

// A mode text beginning with "1" marks a run started from results entry. It adds "As of event 1"
// to the titles, skips the report and ends through the other screen, which endedElsewhere counts.
TEST_F(ScoringRunTest, TeamScoresHoldTeamRowsOnlyAndARunFromResultsEntryShowsNoReport)
{
    twoTeamsOneEvent();
    meetState().CurrentTeamScoresMode = QStringLiteral("1B1  ");
    run(2, 1);
    // The team section is written before the individual one, so index 2 below is the first
    // swimmer. In an individual row TEAM holds the swimmer's name and NAMEE the team's name in
    // capitals.
    EXPECT_EQ(report("IR"), QStringList({"T", "T", "I", "I", "I", "I"}));
    EXPECT_EQ(report("RECORD1").value(0), "COMBINED TEAM SCORES   As of event 1");
    EXPECT_EQ(report("RECORD1").value(2), "COMBINED INDIVIDUAL SCORES   As of event 1");
    EXPECT_EQ(report("TEAM").value(2), QStringLiteral("SMITH, ANN").leftJustified(30));
    EXPECT_EQ(report("NAMEE").value(2), QStringLiteral("LAKEVIEW").leftJustified(30));
    EXPECT_EQ(column(QStringLiteral("SELECT teaminitials FROM teamscores ORDER BY rowid")),
              QStringList({"LAKE ", "RIV  "}));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(view.endedElsewhere, 1);
}

// Score type 7 makes three passes, and their order is the order of the sections. The mixed event
// has a winner for each sex, so the combined pass counts it twice: 10 + 10 + 10 + 10 = 40.
TEST_F(ScoringRunTest, TheGenderPassesFollowTheScoreTypeAndEachEventCountsForItsOwnSex)
{
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    athlete(1, "Girl", "F", 1);
    athlete(2, "Boy", "M", 1);
    pointValues({10, 5});
    event(1, "GIRLS");
    event(2, "BOYS");
    event(3, "MIXED");
    result(1, 1, "30.00", 1);
    result(2, 2, "30.00", 1);
    result(1, 3, "30.00", 1);
    result(2, 3, "31.00", 1); // a mixed event is placed per sex
    run(0, 7, 1, 3); // combined, male, female
    EXPECT_EQ(report("RECORD1"), QStringList({"COMBINED TEAM SCORES ", "MALE TEAM SCORES ", "FEMALE TEAM SCORES "}));
    // Combined: girls 10 + boys 10 + the mixed event for each sex (10 + 10); male 20; female 20.
    EXPECT_EQ(report("POINTS"), QStringList({"40.000", "20.000", "20.000"}));
    EXPECT_EQ(report("SEX"), QStringList({"", "M", "F"}));
    // A combined pass leaves the sex empty, not unknown.
    EXPECT_EQ(meetState()
                  .ReportDatabase
                  ->scalar(QStringLiteral(
                      "SELECT count(*) FROM hstable WHERE \"NEXT\" = 555 AND \"SEQUENCE\" = 1 AND SEX = ''"))
                  .toInt(),
              1);
    // In the mixed event each sex places on its own.
    EXPECT_EQ(pointsOf(3), QStringList({"10", "10"}));
}

// The start moves to the first event of the wanted kind. Even from 1 starts at 2 and scores three
// events, 3 x 8 = 24; odd from 2 starts at 3 and scores two, 2 x 8 = 16.
TEST_F(ScoringRunTest, EvenOrOddOnlyScoresEverySecondEventFromTheAdjustedStart)
{
    struct Case {
        int even, odd, start, end;
        QString expected;
    };
    const QVector<Case> cases = {{1, 0, 1, 6, QStringLiteral("24.000")},  // 2, 4, 6
                                 {0, 1, 2, 6, QStringLiteral("16.000")}}; // 3, 5
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    athlete(1, "Girl", "F", 1);
    pointValues({8});
    for (int e = 1; e <= 6; ++e) {
        event(e);
        result(1, e, "30.00", 1);
    }
    for (const Case& c : cases) {
        // Both flags are set on each turn, since options keeps its values from one run to the
        // next.
        options.ChkEvenOnly = c.even;
        options.ChkOddOnly = c.odd;
        run(0, 1, c.start, c.end);
        EXPECT_EQ(report("POINTS"), QStringList({c.expected})) << c.even;
    }
}

// The alert comes once, for event 2, while the count still takes in event 3. After Yes the run
// finishes with a second message that the scores are incomplete; after No there is no report and
// teamscores stays as it was.
TEST_F(ScoringRunTest, TheFirstEventWithoutResultsIsAskedOnceAndNoStopsTheRunWithoutOutputs)
{
    twoTeamsOneEvent();
    event(2);
    event(3);
    exec(QStringLiteral("INSERT INTO teamscores (rank) VALUES ('old')"));
    expectMsg(QString::fromLatin1(scoringmsg::AlertTitle), QString::fromLatin1(scoringmsg::NoResults).arg(2),
              vb::Yes);
    expectMsg(QString::fromLatin1(scoringmsg::ScoresIncompleteTitle), QString::fromLatin1(scoringmsg::ScoresIncomplete),
              vb::OK);
    run(0, 1, 1, 3);
    EXPECT_EQ(state.MissingResultsCount, 2);
    EXPECT_EQ(shown.size(), 1);
    verifyPrompts();

    shown.clear();
    // The first run has replaced the old row, so it is put back to show that the stopped run
    // writes nothing.
    exec(QStringLiteral("DELETE FROM teamscores"));
    exec(QStringLiteral("INSERT INTO teamscores (rank) VALUES ('old')"));
    expectMsg(QString::fromLatin1(scoringmsg::AlertTitle), QString::fromLatin1(scoringmsg::NoResults).arg(2),
              vb::No);
    run(0, 1, 1, 3);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT rank FROM teamscores")), QStringList({"old"}));
    // The counter has run on since the first run. The stopped run must hide the progress display
    // twice, like a completed one, so that it does not stay on the screen.
    EXPECT_EQ(view.hidden, 2 + 2);
}

// The mode is that of a results entry run, which would raise endedElsewhere to 1 at its end. It
// stays 0 because the check for teams returns before that step.
TEST_F(ScoringRunTest, WithoutTeamsTheRunSaysSoAndReturnsWithoutItsEndStep)
{
    event(1);
    expectMsg(QString(), QString::fromLatin1(scoringmsg::NoTeams), vb::OK);
    meetState().CurrentTeamScoresMode = QStringLiteral("1B1  ");
    run();
    EXPECT_EQ(view.endedElsewhere, 0);
    EXPECT_TRUE(shown.isEmpty());
}

// Ranks totals put straight into the state, without scoring an event. Baker's 30 is first, and the
// two 20s share second place. The cut at 2 would fall between them, so both stay and three rows
// remain; Dunn's 10 is dropped.
TEST_F(ScoringRunTest, RankingSharesPlacesForEqualTotalsAndTheCutKeepsTies)
{
    addTeam(1, QStringLiteral("Able"), QStringLiteral("A"));
    addTeam(2, QStringLiteral("Baker"), QStringLiteral("B"));
    addTeam(3, QStringLiteral("Carter"), QStringLiteral("C"));
    addTeam(4, QStringLiteral("Dunn"), QStringLiteral("D"));
    state.PassKind = 0;
    state.PassGender = 1;
    // A team entry is fixed-width text: 30 characters of name, 6 of initials and 10 of team
    // number. TeamTotals runs parallel to it by index, and TeamCount has to match the length of
    // both.
    state.TeamList = {QStringLiteral("Able").leftJustified(30) + QStringLiteral("A     ") + QStringLiteral("1").leftJustified(10),
                      QStringLiteral("Baker").leftJustified(30) + QStringLiteral("B     ") + QStringLiteral("2").leftJustified(10),
                      QStringLiteral("Carter").leftJustified(30) + QStringLiteral("C     ") + QStringLiteral("3").leftJustified(10),
                      QStringLiteral("Dunn").leftJustified(30) + QStringLiteral("D     ") + QStringLiteral("4").leftJustified(10)};
    state.TeamTotals = {20, 30, 20, 10};
    state.TeamCount = 4;
    meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
    options.combotop = 2;
    // The section is written first and ranked second: RankSections works on the rows that
    // WriteScoreSection put into hstable.
    WriteScoreSection(state, options, false);
    RankSections(state, options, 1, 1);
    EXPECT_EQ(report("TEAM").replaceInStrings(QStringLiteral(" "), QString()), QStringList({"Baker", "Able", "Carter"}));
    EXPECT_EQ(report("PLACE"), QStringList({"1", "2", "2"}));
    EXPECT_EQ(report("SEX"), QStringList({"M", "M", "M"}));
    EXPECT_EQ(report("division"), QStringList({"0", "0", "0"}));
    EXPECT_EQ(report("RECORD1").value(0), "MALE TEAM SCORES ");
}

// Names and headings are data, so markup characters in them must reach the page as entities. The
// report is not shown when a page is written, and the meet results screen is repainted once.
TEST_F(ScoringRunTest, TheScorePageIsEscapedSavedWholeAndReportedExceptForTheMeetResults)
{
    twoTeamsOneEvent();
    exec(QStringLiteral("UPDATE teams SET NAMEE = '<b>A & B</b>' WHERE TEAMID = 1"));
    meetState().MeetName = QStringLiteral("Spring \"Open\"");
    meetState().MeetHead1 = QString();
    meetState().MeetHead2 = QString();
    exec(QStringLiteral("UPDATE meet SET Course = 'L'"));
    const QString file = QDir(home()).filePath(QStringLiteral("Score.htm"));
    options.chkhtml = 1;
    answerSaveFile(file);
    expectMsg(QString::fromLatin1(scoringmsg::SavedTitle), QString::fromLatin1(scoringmsg::Saved) + file, vb::OK);
    run();
    const QStringList lines = readLines1252(file).value_or(QStringList());
    // The line numbers below depend on both headings being empty, because an empty heading writes
    // no line. One heading would move the course line from index 8 to 9.
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[2], "<TITLE>Spring &quot;Open&quot;</TITLE>");
    EXPECT_EQ(lines[4], "<BODY BGCOLOR=\"white\"TEXT=\"black\">");
    EXPECT_EQ(lines[8], "<P align=center FONT COLOR=blue>Long Course Meters");
    EXPECT_EQ(lines[12], "<TABLE align=center CELLSPACING=10>");
    EXPECT_EQ(lines[13], "<tr><td align=center colspan=4 BGCOLOR=lightskyblue>COMBINED TEAM SCORES </td></tr>");
    // Riverside has 9 characters, so 21 blanks fill the name to 30; the initials are filled to 6.
    // The padding of the report rows is carried into the page unchanged.
    EXPECT_EQ(lines[16], "<tr><td>2</td><td>RIV   </td><td>Riverside" + QString(21, QLatin1Char(' ')) +
                             "</td><td align=right>32.000</td></tr>");
    EXPECT_EQ(lines[17], "</table>");
    EXPECT_TRUE(readText1252(file)->contains(QStringLiteral("&lt;b&gt;A &amp; B&lt;/b&gt;")));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(view.meetResultsRepaints, 1);
}

// The file is asked for before the old report rows are deleted and before an event is scored.
// Cancelling therefore leaves the earlier row in hstable and the entries without points, and the
// progress display is hidden once instead of twice.
TEST_F(ScoringRunTest, ACancelledScorePageDialogEndsTheRunWithNothingDeletedOrScored)
{
    twoTeamsOneEvent();
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO hstable (\"NEXT\") VALUES (1)"));
    options.chkhtml = 1;
    // An empty file name is the dialog's answer for Cancel.
    answerSaveFile(QString());
    run();
    EXPECT_TRUE(state.SaveDialogCancelled);
    EXPECT_EQ(meetState().ReportDatabase->scalar(QStringLiteral("SELECT count(*) FROM hstable")).toInt(), 1);
    EXPECT_EQ(pointsOf(1), QStringList({"", "", "", ""}));
    EXPECT_EQ(view.hidden, 1);
}

TEST_F(ScoringRunTest, TheMeetResultsPageModeWritesIntoItsFileWithoutAskingOrSaying)
{
    twoTeamsOneEvent();
    const QString file = QDir(home()).filePath(QStringLiteral("Results.htm"));
    // With this mode the path comes from ScoreHtmlPath. No file answer or saved message is
    // scripted, because the page is written without either, and the run ends through the other
    // screen without a repaint.
    meetState().ScoreOutputMode = 1;
    meetState().ScoreHtmlPath = file;
    options.chkhtml = 1;
    run();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(view.endedElsewhere, 1);
    EXPECT_EQ(view.meetResultsRepaints, 0);
}

TEST_F(ScoringRunTest, AnIstTimerGetsTheScoreFileOfEveryRowByPlace)
{
    twoTeamsOneEvent();
    const QString folder = home();
    meetState().SetupValues[SetupTimerOptions] = QStringLiteral("19");
    // The folder is stored with a blank at each end, and the file must still be found under the
    // plain folder, so the setting has to be trimmed before use.
    meetState().SetupValues[SetupTimerFileFolder] = QStringLiteral(" ") + folder + QStringLiteral(" ");
    options.chkscoretype = {1, 1, 0, 0};
    run(0, 1);
    // After the head line each row holds the place, the initials and the total with three
    // decimals, separated by semicolons, in order of place.
    EXPECT_EQ(readLines1252(QDir(folder).filePath(QStringLiteral("scores.slx"))).value_or(QStringList()),
              QStringList({"10;S;M", "1;LAKE;36.000", "2;RIV;32.000"}));
}

// A failed save of one event ends the whole run. The message names the event, no report appears,
// teamscores keeps its old row and the entries hold no points.
TEST_F(ScoringRunTest, AWriteAnotherComputerHoldsStopsTheRunNamingTheEventWithNoOutputs)
{
    twoTeamsOneEvent();
    exec(QStringLiteral("INSERT INTO teamscores (rank) VALUES ('old')"));
    // The trigger makes each UPDATE of entries fail, while reads and the preparation of the run
    // still work, so the failure comes when the event's points are saved.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON entries BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    {
        // The message ends with the database's own error text, so it is recorded leniently and
        // compared by its beginning. The block ends the recording before the checks on the data.
        ScriptedPrompts told(ScriptedPrompts::Mode::Lenient);
        told.install();
        run();
        ASSERT_EQ(told.messages().size(), 1U);
        EXPECT_TRUE(told.messages()[0].text.startsWith(
            QStringLiteral("The places and points of event 1 could not be saved: ")));
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT rank FROM teamscores")), QStringList({"old"}));
    EXPECT_EQ(pointsOf(1), QStringList({"", "", "", ""}));
}

// A lock held elsewhere must be noticed before anything is written. The test compares every output
// a run could touch with its earlier content: the entries, teamscores and the timer's score file.
TEST_F(ScoringRunTest, AMeetFileAnotherComputerHoldsIsNamedAndNothingIsChanged)
{
    twoTeamsOneEvent();
    exec(QStringLiteral("INSERT INTO teamscores (rank) VALUES ('old')"));
    const QString folder = home();
    const QString file = QDir(folder).filePath(QStringLiteral("scores.slx"));
    meetState().SetupValues[SetupTimerOptions] = QStringLiteral("19");
    meetState().SetupValues[SetupTimerFileFolder] = folder;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("10;S;X\r\n1;OLD;1.000\r\n");
    }
    // The places and points are read before the lock is taken, so the later comparison does not
    // depend on what the fixture stores at the start.
    const QStringList entries =
        column(QStringLiteral("SELECT scoreplace || '|' || FINALPOINTS FROM entries"));
    // A short wait makes the run give up quickly on the locked file. The longer wait is set again
    // below, before the data is read back.
    meetState().MeetDatabase->setBusyTimeout(20);
    meetState().ReportDatabase->setBusyTimeout(20);
    {
        // The block limits the lock's life: it must be held during the run and released before the
        // queries that follow.
        ForeignLock lock(meetState().ReportDatabase->path());
        ASSERT_TRUE(lock.held());
        expectMsg(QString(), QString::fromLatin1(scoringmsg::NotStarted), vb::OK);
        run();
        verifyPrompts();
    }
    meetState().MeetDatabase->setBusyTimeout(5000);
    meetState().ReportDatabase->setBusyTimeout(5000);
    // The constant's full wording is checked here because it promises the user that nothing was
    // changed, which the lines after it prove.
    EXPECT_EQ(QString::fromLatin1(scoringmsg::NotStarted),
              "Scoring could not start: the meet file is in use on another computer. Nothing was changed.");
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT scoreplace || '|' || FINALPOINTS FROM entries")), entries);
    EXPECT_EQ(column(QStringLiteral("SELECT rank FROM teamscores")), QStringList({"old"}));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("10;S;X\r\n1;OLD;1.000\r\n"));
    // An early return must clear the running flag too, otherwise it would still be set when the
    // next run is asked for.
    EXPECT_FALSE(state.Running);
}

// A screen whose progress repaint lets the director press Score again.
class PressAgainView : public HeadlessScoringView
{
public:
    std::function<void()> again;
    void dobar(int done, int total) override
    {
        HeadlessScoringView::dobar(done, total);
        if (again) {
            // The callback is moved out and cleared before it is called. A progress repaint from
            // within it then finds nothing to call, so the press happens once and cannot recurse,
            // and the function being executed stays alive in once.
            auto once = std::move(again);
            again = nullptr;
            once();
        }
    }
};

// A press during a repaint must return at once, without progress steps, a second report or more
// hiding than one run causes. The range has ten events, so the outer run's progress goes from 10%
// to 100%.
TEST_F(ScoringRunTest, NoSecondRunStartsWhileOneRuns)
{
    twoTeamsOneEvent();
    PressAgainView screen;
    // Starting at -1 separates a callback that was not called from one whose run did nothing,
    // which sets 0.
    int inner = -1;
    screen.again = [&] {
        const int before = int(screen.progress.size());
        qint16 s = 1, e = 10, seq = 1, ti = 0, st = 1, html = 0, age = 0;
        QString name;
        SCORETHEM(state, options, screen, s, e, seq, ti, st, html, age, name);
        inner = int(screen.progress.size()) - before;
    };
    options.txtstartnum = QStringLiteral("1");
    options.txtendnum = QStringLiteral("10");
    qint16 s = 1, e = 10, seq = 1, ti = 0, st = 1, html = 0, age = 0;
    QString name;
    SCORETHEM(state, options, screen, s, e, seq, ti, st, html, age, name);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(screen.hidden, 2);
    EXPECT_EQ(screen.progress.value(0), "10%");
    EXPECT_EQ(screen.progress.value(9), "100%");
    EXPECT_EQ(shown, QStringList({"zarnscore1.rpt@0"}));
}

// A total below one has no leading zero. Zero done out of four gives a bare "%", and a total of
// zero gives an empty text, which avoids dividing by it.
TEST(ScoringTexts, TotalsProgressAndTitleSuffix)
{
    EXPECT_EQ(scoreNumberText(12.5, 3), "12.500");
    EXPECT_EQ(scoreNumberText(0.5, 3), ".500");
    EXPECT_EQ(scoreNumberText(301.25, 2), "301.25");
    EXPECT_EQ(scoreProgressText(1, 4), "25%");
    EXPECT_EQ(scoreProgressText(0, 4), "%");
    EXPECT_EQ(scoreProgressText(3, 0), "");
}

// The chosen heat keeps its places in the whole event. Heat 1 holds places 5 and 6, so it earns 14
// and 0 and not 20 and 17. With both boxes set the first heat counts, and with format "4" the
// boxes change nothing.
TEST_F(ScoringRunTest, OneHeatScoresOnlyOnPlainTimedFinalsAndTheFirstHeatBoxWins)
{
    struct Case {
        const char* name;
        int first, last;
        const char* format;
        QStringList points;
    };
    // Heat 3 swam fastest (places 1, 2), then heat 2 (3, 4), then heat 1 (5, 6).
    const QVector<Case> cases = {
        {"last heat", 0, 1, "1", {"20", "17", "0", "0", "0", "0"}},
        {"first heat", 1, 0, "1", {"0", "0", "0", "0", "14", "0"}},
        {"both boxes", 1, 1, "1", {"0", "0", "0", "0", "14", "0"}},
        {"no box", 0, 0, "1", {"20", "17", "16", "15", "14", "0"}},
        {"last heat of a prelim-final event", 0, 1, "4", {"20", "17", "16", "15", "14", "0"}},
    };
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    for (int i = 1; i <= 6; ++i)
        athlete(i, "Swimmer", "F", 1);
    pointValues({20, 17, 16, 15, 14});
    event(1);
    const char* times[] = {"30.00", "31.00", "32.00", "33.00", "34.00", "35.00"};
    for (int i = 1; i <= 6; ++i)
        result(i, 1, times[i - 1], i, 3 - (i - 1) / 2);
    for (const Case& c : cases) {
        exec(QStringLiteral("UPDATE events SET \"DESC\" = ?"), {QString::fromLatin1(c.format)});
        options.ChkHeat1 = c.first;
        options.chkLastHeat = c.last;
        place(1);
        EXPECT_EQ(pointsOf(1), c.points) << c.name;
    }
}

// The diving save writes each diver's dive order into the heat (the divers of one seeded heat stand
// in heats 1 to 5): the heat options leave a diving event whole and apply to swimming as before.
TEST_F(ScoringRunTest, TheHeatOptionsScoreEveryDiverAndOnlyTheChosenHeatOfASwimmingEvent)
{
    addTeam(1, QStringLiteral("North Glen"), QStringLiteral("NG"));
    addTeam(2, QStringLiteral("South Fork"), QStringLiteral("SF"));
    pointValues({6, 4, 3, 2, 1});
    event(1, "GIRLS", "I", "Y", "DIVING");
    const struct {
        const char* last;
        int team;
        const char* score;
        int place, diveOrder;
        bool exhibition;
    } divers[] = {{"Stein", 2, "228.90", 2, 1, false},
                  {"Jones", 1, "231.45", 1, 2, false},
                  {"Kerr", 1, "201.30", 3, 3, false},
                  {"Stroud", 2, "198.75", 4, 4, false},
                  {"Sharp", 1, "240.10", 0, 5, true}};
    int id = 0;
    for (const auto& d : divers) {
        athlete(++id, d.last, "F", d.team);
        // The dive order goes in where a swimmer's heat would go, which is what makes the heat
        // options matter for this event.
        result(id, 1, d.score, d.place, d.diveOrder);
        exec(QStringLiteral("UPDATE entries SET FINALLANE = 0, EXHIBITION = ? WHERE ATHLETEID = ?"),
             {d.exhibition ? -1 : 0, id});
    }
    // A swimming event of two heats beside it: heat 2 swam faster.
    event(2);
    const struct {
        const char* time;
        int heat;
    } swims[] = {{"30.00", 2}, {"31.00", 2}, {"32.00", 1}, {"33.00", 1}};
    int saved = 0;
    // The athlete numbers run on from the divers, so nobody is in both events. The places 1 to 4
    // are given in order of time, with the faster heat 2 first.
    for (const auto& w : swims) {
        ++id;
        athlete(id, "Swimmer", "F", 1 + id % 2);
        result(id, 2, w.time, ++saved, w.heat);
    }
    const struct {
        const char* what;
        int first, last;
        QStringList swimming;
    } cases[] = {
        {"no heat option", 0, 0, {"6", "4", "3", "2"}},
        {"Score FIRST HEAT Only", 1, 0, {"0", "0", "3", "2"}},
        {"Score LAST HEAT Only", 0, 1, {"6", "4", "0", "0"}},
    };
    for (const auto& c : cases) {
        options.ChkHeat1 = c.first;
        options.chkLastHeat = c.last;
        place(1);
        // In stored order: Stein 2nd, Jones 1st, Kerr 3rd, Stroud 4th, Sharp an exhibition.
        EXPECT_EQ(pointsOf(1), QStringList({"4", "6", "3", "2", "0"})) << c.what;
        EXPECT_EQ(placesOf(1), QStringList({"2", "1", "3", "4", "0"})) << c.what;
        place(2);
        EXPECT_EQ(pointsOf(2), c.swimming) << c.what;
    }
}

// A diving score of 0.50 earns nothing although second place is worth 17. With power points the
// place does not matter: the time against the base time gives the points, and a code or a missing
// time gives 0.
TEST_F(ScoringRunTest, DivingScoresAboveOneCountAndPowerPointsComeFromTheBaseTime)
{
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    for (int i = 1; i <= 4; ++i)
        athlete(i, "Swimmer", "F", 1);
    pointValues({20, 17, 16, 15, 14});
    event(1, "GIRLS", "I", "Y", "DIVING");
    result(1, 1, "245.50", 1);
    result(2, 1, "0.50", 2);
    place(1);
    EXPECT_EQ(pointsOf(1), QStringList({"20", "0"}));

    event(2);
    result(1, 2, "55.00", 1);
    result(2, 2, "9999.66", 2);
    result(3, 2, "", 3);
    result(4, 2, "56.00", 4);
    exec(QStringLiteral("UPDATE entries SET EXHIBITION = -1 WHERE EVENT = 2 AND ATHLETEID = 4"));
    exec(QStringLiteral("UPDATE events SET sx = 'F' WHERE eventnum = 2")); // the sex code the key reads
    // The row has to fit the event in course, sex, distance, stroke and kind, since the base time
    // is looked up by them.
    exec(QStringLiteral("INSERT INTO PowerPoints (yr, course, gender, distance, stroke, base, ir) VALUES "
                        "('2024', 'Y', 'F', '100', 'FREE', '50.00', 'I')"));
    setOption(meetState().SetupValues, ScoringOption::PowerPoints, QStringLiteral("1"));
    place(2);
    // (50 / 55)^3 x 1000 = 751.3; (50 / 56)^3 x 1000 = 711.7 for the exhibition swim.
    EXPECT_EQ(pointsOf(2), QStringList({"751", "0", "0", "711"}));
}

TEST_F(ScoringRunTest, RestrictedScoringKeepsJudgesPlacesSharesEqualResultsAndScoresOnlyTheFirstOfOneTeam)
{
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    addTeam(2, QStringLiteral("Riverside"), QStringLiteral("RIV"));
    for (int i = 1; i <= 3; ++i)
        athlete(i, "Lake", "F", 1);
    for (int i = 4; i <= 6; ++i)
        athlete(i, "River", "F", 2);
    pointValues({20, 17, 16, 15, 14, 13});
    setOption(meetState().SetupValues, ScoringOption::ScorerRestriction, QStringLiteral("2"));
    setOption(meetState().SetupValues, ScoringOption::IndividualScorers, QStringLiteral("5"));

    // Equal results share the first place of their run: 3, 3, 3, then 6.
    event(1);
    result(1, 1, "30.00", 1);
    result(4, 1, "31.00", 2);
    result(2, 1, "32.00", 3);
    result(5, 1, "32.00", 4);
    result(3, 1, "32.00", 5);
    result(6, 1, "33.00", 6);
    place(1);
    // The lists follow the order in which the results were added, which is athletes 1, 4, 2, 5, 3,
    // 6. The three at 32.00 fill places 3 to 5 and get (16 + 15 + 14) / 3 = 15 each; the next is
    // 6th with 13.
    EXPECT_EQ(placesOf(1), QStringList({"1", "2", "3", "3", "3", "6"}));
    EXPECT_EQ(pointsOf(1), QStringList({"20", "17", "15.000", "15.000", "15.000", "13"}));

    // A disqualified swimmer within the limit takes no scorer slot and keeps score place 0, as
    // without the restriction; a judges' place is kept.
    event(2);
    result(1, 2, "9999.66", 1);
    result(4, 2, "31.00", 2);
    result(2, 2, "32.00", 3);
    exec(QStringLiteral("UPDATE entries SET finaljdplace = 1 WHERE EVENT = 2 AND ATHLETEID = 4"));
    place(2);
    // The disqualified swimmer gives up the listed first place, so the judges' place 1 goes to
    // athlete 4 and the last swimmer moves up from 3 to 2.
    EXPECT_EQ(placesOf(2), QStringList({"0", "1", "2"}));

    // A blank limit scores nobody; only the first of a single team scores when asked.
    event(3);
    result(1, 3, "30.00", 1);
    result(2, 3, "31.00", 2);
    result(3, 3, "32.00", 3);
    setOption(meetState().SetupValues, ScoringOption::IndividualScorers, QStringLiteral("   "));
    place(3);
    EXPECT_EQ(placesOf(3), QStringList({"9999", "9999", "9999"}));
    setOption(meetState().SetupValues, ScoringOption::IndividualScorers, QStringLiteral("5"));
    setOption(meetState().SetupValues, ScoringOption::OnlyFirstWhenOneTeam, QStringLiteral("1"));
    place(3);
    // The same event is scored again with the limit back at 5, so the 9999 of the other two comes
    // from the one-team option and not from the limit.
    EXPECT_EQ(placesOf(3), QStringList({"1", "9999", "9999"}));
    EXPECT_EQ(pointsOf(3), QStringList({"20", "0", "0"}));
}

// Event 2 is stored as two rows with one number. Counting the event whole for each row would
// double its points; the expected team total of 20 + 10 + 10 = 40 shows that each winner is added
// once.
TEST_F(ScoringRunTest, ARelayCountsInTeamPassesOnlyAndAMultiAgeEventAddsEachSubEventOnce)
{
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    athlete(1, "Relay", "F", 1, "A", "R");
    athlete(2, "Young", "F", 1);
    athlete(3, "Older", "F", 1);
    pointValues({10, 8});
    pointValues({20}, 0, "RELAY");
    event(1, "GIRLS", "R");
    result(1, 1, "120.00", 1);
    // Event 2 has sub events A (8 & under) and B (9-10); each places on its own.
    Event young;
    young.number = 2;
    young.sub = QStringLiteral("A");
    addEvent(young);
    // The copy keeps number 2 and the other settings, so the two sub events differ in their letter
    // alone.
    Event older = young;
    older.sub = QStringLiteral("B");
    addEvent(older);
    exec(QStringLiteral("UPDATE events SET multiage = 'YES', completeres = 'Y', score = 'YES', \"DESC\" = '1' "
                        "WHERE eventnum = 2"));
    result(2, 2, "40.00", 1);
    result(3, 2, "35.00", 1);
    // MULTI ties an entry to its sub event: 1 goes with A and 2 with B. Without it the two
    // winners, both listed first, could not be told apart as separate placings.
    exec(QStringLiteral("UPDATE entries SET MULTI = 1 WHERE ATHLETEID = 2"));
    exec(QStringLiteral("UPDATE entries SET MULTI = 2 WHERE ATHLETEID = 3"));
    run(2, 1, 1, 2);
    // Teams: the relay 20 and both sub events' winners 10 + 10; individuals: the two winners only.
    EXPECT_EQ(report("POINTS"), QStringList({"40.000", "10.000", "10.000"}));
    EXPECT_EQ(report("IR"), QStringList({"T", "I", "I"}));
    EXPECT_EQ(pointsOf(2), QStringList({"10", "10"}));
}

// Score type 6 makes the female pass before the male one. Event 3 has no results and is still
// counted as missing, but a results entry run asks nothing about it.
TEST_F(ScoringRunTest, FemaleFirstForScoreTypeSixAndNoAlertForARunFromResultsEntry)
{
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    athlete(1, "Girl", "F", 1);
    athlete(2, "Boy", "M", 1);
    pointValues({10});
    event(1, "GIRLS");
    event(2, "BOYS");
    event(3, "GIRLS");
    result(1, 1, "30.00", 1);
    result(2, 2, "30.00", 1);
    meetState().CurrentTeamScoresMode = QStringLiteral("1B3  ");
    run(0, 6, 1, 3); // female, then male; event 3 has no results and nobody is asked
    EXPECT_EQ(report("RECORD1"), QStringList({"FEMALE TEAM SCORES   As of event 3", "MALE TEAM SCORES   As of event 3"}));
    EXPECT_EQ(report("SEX"), QStringList({"F", "M"}));
    EXPECT_EQ(state.MissingResultsCount, 1);
}

// One swimmer is complete, one lacks event 5, and one has a code in event 3. The ranking must hold
// the first alone, since a total from fewer valid swims would not compare with the others.
TEST_F(ScoringRunTest, ThePentathlonCountsAthletesInEveryEventOfTheRangeWithoutACode)
{
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    athlete(1, "Five", "F", 1);
    athlete(2, "Four", "F", 1);
    athlete(3, "Coded", "F", 1);
    pointValues({10, 8, 6});
    for (int e = 1; e <= 5; ++e) {
        event(e);
        result(1, e, "30.00", 1);
        if (e <= 4)
            result(2, e, "31.00", 2);
        result(3, e, e == 3 ? "9999.66" : "32.00", 3);
    }
    options.chkscoretype = {0, 0, 0, 1};
    // The range has to hold as many events as this count, and the swimmer must have a result in
    // each of them.
    state.PentathlonEventCount = 5;
    run(1, 1, 1, 5);
    // Five times 30.00; the athlete in four events is passed over, a code anywhere gives no row.
    EXPECT_EQ(report("TEAM").replaceInStrings(QStringLiteral(" "), QString()), QStringList({"FIVE,ANN"}));
}

// Writes the scores with the scoring code and reads them back with the scoreboard's own reader, so
// the two must agree on columns and widths. The four totals cover the forms a score can take.
TEST_F(ScoringRunTest, TeamScoresAreWrittenAsTheScoreboardReadsThem)
{
    struct Team {
        int id;
        const char* name;
        const char* initials;
        float total;
    };
    const Team teams[] = {{1, "Able", "ABLE", 312.456F},
                          {2, "Baker", "BAKER", 1234.6F},
                          {3, "Carter", "CART", 0.4F},
                          {4, "Unattached", "UNAT", 50.0F}};
    state.TeamList.clear();
    state.TeamTotals.clear();
    for (const Team& t : teams) {
        addTeam(t.id, QString::fromLatin1(t.name), QString::fromLatin1(t.initials));
        state.TeamList << QString::fromLatin1(t.name).leftJustified(30) + QString::fromLatin1(t.initials).leftJustified(6) +
                              QString::number(t.id).leftJustified(10);
        state.TeamTotals << t.total;
    }
    state.TeamCount = 4;
    state.PassKind = 0;
    state.PassGender = 0;
    state.RangeEnd = 12;
    meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
    WriteScoreSection(state, options, false);
    RankSections(state, options, 1, 1);
    SaveTeamScores(state, options);
    QStringList seen;
    for (const ScoreboardTeamScore& t : readTeamScores('7'))
        seen << t.rank + QLatin1Char('|') + t.teamInitials + QLatin1Char('|') + t.teamScore + QLatin1Char('|') +
                    t.through;
    // A score is fitted into five characters: 312.456 becomes 312.5, 1234.6 is rounded to "1235."
    // and 0.4 loses its zero. The unattached 50.0 comes last, behind .4, because its rank is 9999.
    EXPECT_EQ(seen, QStringList({"1    |BAKER|1235.|12", "2    |ABLE |312.5|12", "3    |CART |.4|12",
                                 "9999 |UNAT |50.0|12"}));
}

// The exact bytes matter here, with CRLF after each line. The file has narrower fields than the
// report: place 9999 is written as 999, and names are cut to 8 characters, so Riverside becomes
// RIVERSID.
TEST_F(ScoringRunTest, TheIstScoreFileIsWrittenByteForByteAndARunWithoutRowsLeavesTheEarlierOne)
{
    twoTeamsOneEvent();
    addTeam(3, QStringLiteral("Unattached"), QStringLiteral("UNAT"));
    athlete(5, "Solo", "F", 3);
    result(5, 1, "34.00", 5);
    exec(QStringLiteral("UPDATE teams SET NAMEE = 'LAKEVIEW SWIM CLUB' WHERE TEAMID = 1"));
    const QString folder = home();
    const QString file = QDir(folder).filePath(QStringLiteral("scores.slx"));
    meetState().SetupValues[SetupTimerOptions] = QStringLiteral("19");
    meetState().SetupValues[SetupTimerFileFolder] = QStringLiteral(" ") + folder + QStringLiteral(" ");
    options.chkscoretype = {1, 1, 0, 0};
    run(0, 1);
    // The file is opened anew on each call, so the three comparisons see what the latest run left
    // on the disk. A file that cannot be opened reads as empty bytes.
    const auto bytes = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(bytes(), QByteArray("10;S;M\r\n1;LAKE;36.000\r\n2;RIV;32.000\r\n999;UNAT;14.000\r\n"));
    run(1, 1);
    EXPECT_TRUE(bytes().startsWith("10;S;M\r\n1;LAKEVIEW;20.000\r\n2;RIVERSID;17.000\r\n"));
    const QByteArray earlier = bytes();
    expectMsg(QString(), QString::fromLatin1(scoringmsg::NoScoringData), vb::OK);
    // A run that finds nothing to score reports it and must not empty the file, so the result of
    // the individual run stays.
    run(0, 1, 20, 30); // no event in the range: no rows
    EXPECT_EQ(bytes(), earlier);
}

// The labels replace the score report, and teamscores is not rewritten. The printer named in
// PRINTER2 chooses the label layout: the second run shows a different report after that row is
// changed.
TEST_F(ScoringRunTest, HighPointLabelsPrintOnTheirOwnAndLeaveTeamScoresAsTheyWere)
{
    twoTeamsOneEvent();
    exec(QStringLiteral("INSERT INTO teamscores (rank) VALUES ('old')"));
    options.ChkHighPoint = 1;
    run(1, 1);
    EXPECT_EQ(shown, QStringList({"zarnhplabels.rpt@0"}));
    exec(QStringLiteral("DELETE FROM printers"));
    exec(QStringLiteral("INSERT INTO printers (PRINTER2) VALUES ('Dymo LabelWriter 450')"));
    shown.clear();
    run(1, 1);
    EXPECT_EQ(shown, QStringList({"zarnhplabelsdymo.rpt@100"}));
    EXPECT_EQ(column(QStringLiteral("SELECT rank FROM teamscores")), QStringList({"old"}));
}

// The first four letters decide, in any case. Text after them does not matter, while a shorter
// text or one with a letter in front does not count.
TEST(ScoringTexts, AnUnattachedTeamIsOneWhoseInitialsBeginWithUnat)
{
    const struct {
        const char* initials;
        bool unattached;
    } cases[] = {{"UNAT", true}, {"Unat", true}, {"unatt", true}, {"UNA", false}, {"XUNAT", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsUnattached(QString::fromLatin1(c.initials)), c.unattached) << c.initials;
}

// Each case puts its totals into the state and ranks them. Three teams at 40 share place 2 and the
// next is 5th. The unattached team with 45 leaves place 2 to the team with 40. A cut at 3 keeps
// both teams at 30.
TEST_F(ScoringRunTest, RankingsAsATableOfTotals)
{
    struct Case {
        const char* name;
        QVector<float> totals;
        QStringList initials;
        int top;
        int pentathlon;
        QStringList places;
        QStringList points;
    };
    const QVector<Case> cases = {
        {"equal totals share", {50, 40, 40, 40, 30}, {"A", "B", "C", "D", "E"}, 0, 0,
         {"1", "2", "2", "2", "5"}, {"50.000", "40.000", "40.000", "40.000", "30.000"}},
        {"an unattached team takes no place", {50, 45, 40}, {"A", "Unat", "C"}, 0, 0, {"1", "9999", "2"},
         {"50.000", "45.000", "40.000"}},
        {"the cut keeps ties", {50, 40, 30, 30, 20}, {"A", "B", "C", "D", "E"}, 3, 0, {"1", "2", "3", "3"},
         {"50.000", "40.000", "30.000", "30.000"}},
        {"pentathlon totals rise and show as times", {301.25, 299.5}, {"A", "B"}, 0, 1, {"2", "1"},
         {"5:01.25", "4:59.50"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        state.TeamList.clear();
        state.TeamTotals.clear();
        for (int i = 0; i < c.totals.size(); ++i) {
            state.TeamList << QStringLiteral("Team %1").arg(i + 1).leftJustified(30) +
                                  QString::fromLatin1(c.initials[i].toLatin1()).leftJustified(6) +
                                  QString::number(100 * n + i).leftJustified(10);
            state.TeamTotals << c.totals[i];
        }
        state.TeamCount = int(c.totals.size());
        state.PassKind = 0;
        state.PassGender = 0;
        // A new set of options removes the cut and the pentathlon choice of the case before.
        options = ScoringScreenOptions{};
        options.combotop = c.top;
        options.chkscoretype[3] = c.pentathlon;
        meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
        // Each case must begin as the first section of an empty hstable, so the counter is reset
        // along with the rows.
        state.SectionCount = 0;
        WriteScoreSection(state, options, false);
        RankSections(state, options, 1, 1);
        QStringList places, points;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT PLACE, POINTS FROM hstable WHERE \"NEXT\" = 555 ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            places << rs.field(0).toString();
            points << rs.field(1).toString().trimmed();
        }
        EXPECT_EQ(places, c.places) << c.name;
        EXPECT_EQ(points, c.points) << c.name;
    }
}

// A total is divided by the team's swimmers: 25 / 2 = 12.5 and 20 / 2 = 10. Places are dense here,
// 1, 1, 2, unlike the 1, 1, 3 of ordinary totals. A team under the minimum shows "<2 Sw" in place
// of a quotient and ranks last.
TEST_F(ScoringRunTest, QualityScoringDividesByTheTeamsSwimmersAndPlacesDensely)
{
    // Teams A and B: two swimmers 12.5 each; C: two swimmers 10; D: one swimmer, below the minimum.
    const char* names[] = {"Able", "Baker", "Carter", "Dunn"};
    const float totals[] = {25, 25, 20, 9};
    state.TeamList.clear();
    state.TeamTotals.clear();
    pointValues({10});
    event(1);
    int athleteId = 0;
    for (int t = 1; t <= 4; ++t) {
        addTeam(t, QString::fromLatin1(names[t - 1]), QString::fromLatin1(names[t - 1]).left(1));
        state.TeamList << QString::fromLatin1(names[t - 1]).leftJustified(30) +
                              QString::fromLatin1(names[t - 1]).left(1).leftJustified(6) + QString::number(t).leftJustified(10);
        state.TeamTotals << totals[t - 1];
        // Dunn gets one athlete and the others two. The swimmers have to have results, not just
        // totals in the state, because the division rests on counting them.
        for (int i = 0; i < (t == 4 ? 1 : 2); ++i) {
            ++athleteId;
            athlete(athleteId, "Swimmer", "F", t);
            result(athleteId, 1, "30.00", athleteId);
        }
    }
    state.TeamCount = 4;
    state.PassKind = 0;
    state.PassGender = 0;
    state.QualityDivisor = 0;
    state.QualityMinTeamSize = 2;
    options.ChkQualityPoints = 1;
    meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
    WriteScoreSection(state, options, false);
    RankSections(state, options, 1, 1);
    QStringList rows;
    Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
        "SELECT NAMEE, cut1, cut2, cut3, PLACE FROM hstable WHERE \"NEXT\" = 555 ORDER BY val(PLACE), NAMEE"));
    for (; !rs.eof(); rs.moveNext())
        rows << QStringList({rs.field(0).toString().trimmed(), rs.field(1).toString(), rs.field(2).toString(),
                             rs.field(3).toString(), rs.field(4).toString()})
                    .join(QLatin1Char('|'));
    EXPECT_EQ(rows, QStringList({"A|2|2|12.500|1", "B|2|2|12.500|1", "C|2|2|10.000|2", "D|1|1|<2 Sw|3"}));

    state.QualityMinTeamSize = 5;
    meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
    WriteScoreSection(state, options, false);
    // The text is there without a call to RankSections, so it is the writing of the section that
    // applies the minimum.
    EXPECT_EQ(meetState().ReportDatabase->scalar(QStringLiteral("SELECT cut3 FROM hstable LIMIT 1")).toString(),
              "<5 Sw");
}

// The first character of the mode decides about the suffix: "1B12 " adds event 12 and "0B12 " adds
// nothing. A division with a stored text shows that text, and one without a row falls back to its
// number.
TEST_F(ScoringRunTest, SectionTitlesCarryTheEventOfAResultsEntryRunAndTheDivision)
{
    struct Case {
        const char* mode;
        int division;
        const char* title;
    };
    const QVector<Case> cases = {
        {"1B12 ", 0, "MALE TEAM SCORES   As of event 12"},
        {"0B12 ", 0, "MALE TEAM SCORES "}, // after an event's results were printed
        {"     ", 2, "MALE TEAM SCORES         Senior Boys"},
        {"     ", 3, "MALE TEAM SCORES   DIVISION 3"},
    };
    addTeam(1, QStringLiteral("Able"), QStringLiteral("A"));
    // A row exists for division 2 and none for division 3, which is what separates the last two
    // cases.
    exec(QStringLiteral("INSERT INTO divisions (NUM, NAMEe, TEAM, TEXT1, TYPE) VALUES (2, 'Able', 1, 'Senior Boys', '1')"));
    state.TeamList = {QStringLiteral("Able").leftJustified(30) + QStringLiteral("A     ") + QStringLiteral("1").leftJustified(10)};
    state.TeamTotals = {10};
    state.TeamCount = 1;
    state.PassKind = 0;
    state.PassGender = 1;
    for (const Case& c : cases) {
        meetState().CurrentTeamScoresMode = QString::fromLatin1(c.mode);
        state.CurScoreDivision = qint16(c.division);
        meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
        WriteScoreSection(state, options, false);
        EXPECT_EQ(report("RECORD1"), QStringList({QString::fromLatin1(c.title)})) << c.mode << c.division;
    }
}

TEST_F(ScoringRunTest, AMixedEventIsWalkedToTheEndAndMastersAgeGroupsEachStartAtPlaceOne)
{
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    for (int i = 1; i <= 4; ++i)
        athlete(i, "Swimmer", "F", 1);
    pointValues({10, 0, 6});
    // Place 2 is worth nothing: an ordinary event stops there, a mixed one goes on.
    event(1);
    event(2, "MIXED");
    for (int e = 1; e <= 2; ++e)
        for (int i = 1; i <= 3; ++i)
            result(i, e, "30.00", i);
    place(1);
    place(2);
    EXPECT_EQ(pointsOf(1), QStringList({"10", "0", "0"}));
    EXPECT_EQ(pointsOf(2), QStringList({"10", "0", "6"}));

    // Masters: places within each age group (the text's positions 8 to 13).
    meetState().MastersMeet = -1;
    event(3);
    // The age group takes the first 7 characters and the place the 6 after it, so the width of
    // these texts must not change.
    const char* masters[] = {"25-29  1     ", "25-29  2     ", "30-34  1     ", "30-34  2     "};
    for (int i = 1; i <= 4; ++i) {
        result(i, 3, "30.00", i);
        exec(QStringLiteral("UPDATE entries SET mastersplace = ? WHERE EVENT = 3 AND ATHLETEID = ?"),
             {QString::fromLatin1(masters[i - 1]), i});
    }
    place(3);
    // The swimmers are listed 1 to 4 in the event, yet the third gets 10 points as first of the
    // 30-34 group. Second place is worth nothing in both groups.
    EXPECT_EQ(pointsOf(3), QStringList({"10", "0", "10", "0"}));
    EXPECT_EQ(placesOf(3), QStringList({"1", "2", "1", "2"}));
}

// The file is compared as raw bytes, which includes the CRLF line ends and the padding inside the
// cells. Any change to the page's markup means changing the text below with it.
TEST_F(ScoringRunTest, TheScorePageOfTwoSectionsIsWrittenLineForLine)
{
    twoTeamsOneEvent();
    meetState().MeetName = QStringLiteral("Spring Open");
    meetState().MeetHead1 = QStringLiteral("Hosted by Lakeview");
    meetState().MeetHead2 = QString();
    // The dates are stored as year-month-day and must appear as month/day/year. End is quoted
    // because it is an SQL keyword.
    exec(QStringLiteral("UPDATE meet SET Course = 'Y', start = '2026-03-07', \"End\" = '2026-03-08'"));
    const QString file = QDir(home()).filePath(QStringLiteral("Score.htm"));
    options.chkhtml = 1;
    answerSaveFile(file);
    expectMsg(QString::fromLatin1(scoringmsg::SavedTitle), QString::fromLatin1(scoringmsg::Saved) + file, vb::OK);
    run(2, 1);
    // The head lines (no line for an empty second heading), the course, the two sections, and no
    // closing body tags.
    const char* golden =
        "<HTML>\r\n"
        "<HEAD>\r\n"
        "<TITLE>Spring Open</TITLE>\r\n"
        "</HEAD>\r\n"
        "<BODY BGCOLOR=\"white\"TEXT=\"black\">\r\n"
        "<P ALIGN=center>\r\n"
        "<A NAME=\"top\"></A><BIG><BIG><B><FONT COLOR=blue>Spring Open</FONT></B></BIG></BIG>\r\n"
        "<P ALIGN=center><BIG><B><FONT COLOR=blue>Hosted by Lakeview</FONT></B></BIG>\r\n"
        "<P align=center><FONT COLOR=blue>03/07/2026 - 03/08/2026\r\n"
        "<P align=center FONT COLOR=blue>Short Course Yards\r\n"
        "<P ALIGN=center>\r\n"
        "<FONT COLOR=red><B><BIG><BIG>Meet Scores</BIG></BIG></B></FONT>\r\n"
        "<HR>\r\n"
        "<TABLE align=center CELLSPACING=10>\r\n"
        "<tr><td align=center colspan=4 BGCOLOR=lightskyblue>COMBINED TEAM SCORES </td></tr>\r\n"
        "<tr><td BGCOLOR=yellow>Place</td><td align=center BGCOLOR=yellow>Team</td><td align=center BGCOLOR=yellow>Name</td><td BGCOLOR=yellow align=right>Points</td></tr>\r\n"
        "<tr><td>1</td><td>LAKE  </td><td>Lakeview                      </td><td align=right>36.000</td></tr>\r\n"
        "<tr><td>2</td><td>RIV   </td><td>Riverside                     </td><td align=right>32.000</td></tr>\r\n"
        "<tr><td align=center colspan=4 BGCOLOR=lightskyblue>COMBINED INDIVIDUAL SCORES </td></tr>\r\n"
        "<tr><td BGCOLOR=yellow>Place</td><td align=center BGCOLOR=yellow>Team</td><td align=center BGCOLOR=yellow>Name</td><td BGCOLOR=yellow align=right>Points</td></tr>\r\n"
        "<tr><td>1</td><td>LAKEVIEW                      </td><td>SMITH, ANN                    </td><td align=right>20.000</td></tr>\r\n"
        "<tr><td>2</td><td>RIVERSIDE                     </td><td>JONES, ANN                    </td><td align=right>17.000</td></tr>\r\n"
        "<tr><td>3</td><td>LAKEVIEW                      </td><td>BROWN, ANN                    </td><td align=right>16.000</td></tr>\r\n"
        "<tr><td>4</td><td>RIVERSIDE                     </td><td>GREEN, ANN                    </td><td align=right>15.000</td></tr>\r\n"
        "</table>\r\n";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(golden));
}

TEST_F(ScoringRunTest, AnAMeetScoresItsAGroupInTimeOrderWithSharedPlaces)
{
    addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    for (int i = 1; i <= 4; ++i)
        athlete(i, "Swimmer", "F", 1);
    pointValues({20, 17, 16, 15});
    event(1);
    // An 'A' meet (type 2) scoring only its 'A' swims (position 5 "1") by list 1.
    exec(QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (1, '35', '21  1', "
                        "'A TIMES', 'S', '')"));
    const char* times[] = {"31.00", "30.00", "30.00", "29.00"};
    const char* groups[] = {"A", "A", "A", "B"};
    for (int i = 1; i <= 4; ++i) {
        // The listed places run 4, 3, 2, 1, so they cannot explain the result. The B swimmer is
        // fastest but scores nothing; the two A swims at 30.00 share first place with (20 + 17) /
        // 2 = 18.5, and 31.00 is 3rd with 16.
        result(i, 1, times[i - 1], 5 - i);
        exec(QStringLiteral("UPDATE entries SET abc = ? WHERE ATHLETEID = ?"), {QString::fromLatin1(groups[i - 1]), i});
    }
    place(1);
    EXPECT_EQ(placesOf(1), QStringList({"3", "1", "1", "0"}));
    EXPECT_EQ(pointsOf(1), QStringList({"16", "18.500", "18.500", "0"}));
}

// Projected scores: teams A-D, each entry seeded in event 1 unless said otherwise.
class SeedScoresTest : public ScoringRunTest
{
protected:
    void SetUp() override
    {
        ScoringRunTest::SetUp();
        const char* names[] = {"Able", "Baker", "Carter", "Dunn"};
        for (int t = 1; t <= 4; ++t)
            addTeam(t, QString::fromLatin1(names[t - 1]), QString::fromLatin1(names[t - 1]).left(1));
        pointValues({10, 8, 6, 5});
        // This option turns run from results to seeds, so the tests of this fixture add entries
        // with seed times and no results.
        options.opttype = 1;
    }
    // An entry of a new athlete of team 1-4 in the event with the seed text.
    void seed(int team, const char* seedTime, int event = 1)
    {
        // A new athlete number is taken for each entry. The counter is not reset when a test
        // deletes its entries, because the athletes stay in the table and their numbers must not
        // repeat.
        ++athletes;
        athlete(athletes, "Swimmer", "F", team);
        exec(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, EXHIBITION, scr, Bonus) VALUES "
                            "(?, ?, ?, 0, 0, 0)"),
             {athletes, event, QString::fromLatin1(seedTime)});
    }
    // The rows written: initials, points, place.
    QStringList rows()
    {
        QStringList out;
        // The order is by place as a number and then by team name, which makes the list stable for
        // teams that share a place.
        Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
            "SELECT NAMEE, POINTS, PLACE, RECORD2 FROM hstable WHERE \"NEXT\" = 555 ORDER BY val(PLACE), TEAM"));
        for (; !rs.eof(); rs.moveNext()) {
            // The note is checked on each row read, so a projection cannot pass as a score from
            // results.
            EXPECT_EQ(rs.field(3).toString(), "Scoring Based on Seed Positions");
            out << rs.field(0).toString().trimmed() + QLatin1Char('|') + rs.field(1).toString() + QLatin1Char('|') +
                       rs.field(2).toString();
        }
        return out;
    }
    int athletes = 0;
};

// In the middle tie two teams share (8 + 6) / 2 = 7 and the next is 4th with 5; at the end they
// share (6 + 5) / 2 = 5.5. Seeds tie by their text, so 65.3 and 65.30 are placed 1st and 2nd.
TEST_F(SeedScoresTest, EntriesArePlacedInSeedOrderAndEqualSeedTextsShareThePoints)
{
    struct Case {
        const char* name;
        QVector<std::pair<int, const char*>> seeds;
        QStringList rows;
    };
    const QVector<Case> cases = {
        {"a tie in the middle", {{1, "60.10"}, {2, "61.00"}, {3, "61.00"}, {4, "62.50"}},
         {"A|10.000|1", "B|7.000|2", "C|7.000|2", "D|5.000|4"}},
        {"an open tie at the end", {{1, "60.10"}, {2, "61.00"}, {3, "62.50"}, {4, "62.50"}},
         {"A|10.000|1", "B|8.000|2", "C|5.500|3", "D|5.500|3"}},
        {"texts are compared", {{1, "65.3"}, {2, "65.30"}}, {"A|10.000|1", "B|8.000|2"}},
        {"no seed is left out", {{1, ""}, {2, "0"}, {3, "61.00"}, {4, "9999.55"}}, {"C|10.000|1"}},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM entries"));
        event(1);
        for (const auto& [team, time] : c.seeds)
            seed(team, time);
        shown.clear();
        run(0, 1, 1, 1);
        EXPECT_EQ(rows(), c.rows) << c.name;
        EXPECT_EQ(shown, QStringList({"zarnscore1.rpt@0"})) << c.name;
        // Event 1 is created again at the start of the next case, so its row is removed here to
        // leave just one.
        exec(QStringLiteral("DELETE FROM events"));
    }
}

TEST_F(SeedScoresTest, TheMovesUpLimitSkipsATeamsExtraEntriesAndZeroPlacesNobody)
{
    event(1);
    seed(1, "60.00");
    seed(1, "61.00");
    seed(2, "61.00");
    seed(3, "62.00");
    // With a limit of one entry for a team, Able's 61.00 is passed over and uses up no place.
    // Baker moves up to 2nd and gets the full 8 points, and Carter gets 6 for 3rd.
    options.optrestricted = 2;
    options.txtindiv = QStringLiteral("1");
    run(0, 1, 1, 1);
    // The second Able entry is skipped; Baker's equal seed starts no tie with it.
    EXPECT_EQ(rows(), QStringList({"A|10.000|1", "B|8.000|2", "C|6.000|3"}));

    options.txtindiv = QStringLiteral("0");
    expectMsg(QString(), QString::fromLatin1(scoringmsg::NoDataFits), vb::OK);
    run(0, 1, 1, 1);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(SeedScoresTest, DivingSeedsRankHighestFirstAndTotalsAcrossEventsShareTheirPlaces)
{
    event(1, "GIRLS", "I", "Y", "DIVING");
    seed(1, "310.5");
    seed(2, "295.0");
    // Third place is worth 6 points, but a diving seed of 10 does not score, so Carter has no row.
    seed(3, "10");
    run(0, 1, 1, 1);
    EXPECT_EQ(rows(), QStringList({"A|10.000|1", "B|8.000|2"}));

    // Equal totals share their place (1, 1, 3). The last scorer of one event and the first of the
    // next have equal seeds: no tie across events.
    exec(QStringLiteral("DELETE FROM entries"));
    for (int e = 2; e <= 4; ++e)
        event(e);
    seed(1, "60.00", 2); // A 10
    seed(2, "61.00", 2); // B 8
    seed(3, "62.00", 2); // C 6
    seed(2, "62.00", 3); // B 10
    seed(1, "63.00", 3); // A 8
    seed(3, "64.00", 3); // C 6
    seed(1, "60.00", 4); // A 9 and B 9, tied
    seed(2, "60.00", 4);
    seed(3, "64.50", 4); // C 6
    // Able and Baker both reach 27, as 10 + 8 + 9 and 8 + 10 + 9, where 9 is (10 + 8) / 2 from the
    // tie in event 4. Carter has 3 x 6 = 18 and is 3rd because two teams share first place.
    run(0, 1, 2, 4);
    EXPECT_EQ(rows(), QStringList({"A|27.000|1", "B|27.000|1", "C|18.000|3"}));
}

// A scratched entry does not score, so the first run finds no data that fits. The second run has
// no teams either and must name that instead, which shows that the teams are checked first.
TEST_F(SeedScoresTest, WithoutTeamsOrScoresTheDirectorIsTold)
{
    event(1);
    seed(1, "60.00");
    exec(QStringLiteral("UPDATE entries SET scr = -1"));
    expectMsg(QString(), QString::fromLatin1(scoringmsg::NoDataFits), vb::OK);
    run(0, 1, 1, 1);
    EXPECT_TRUE(shown.isEmpty());
    exec(QStringLiteral("DELETE FROM teams"));
    expectMsg(QString(), QString::fromLatin1(scoringmsg::NoTeams), vb::OK);
    run(0, 1, 1, 1);
}

// The score page as a browser reads it: headless Chromium's DOM of the written page.
class ScorePageInBrowserTest : public ScoringRunTest
{
protected:
    // Every element name of the DOM, in lower case.
    static QSet<QString> elementNames(const QString& dom)
    {
        QSet<QString> names;
        // A tag has to have a letter right after the bracket, so closing tags are not matched, and
        // text escaped as &lt; is not taken for an element.
        static const QRegularExpression tag(QStringLiteral("<([A-Za-z][A-Za-z0-9]*)"));
        for (auto it = tag.globalMatch(dom); it.hasNext();)
            names.insert(it.next().captured(1).toLower());
        return names;
    }
    // The rows of the DOM's tables, each as its cells' texts joined by "|".
    static QStringList tableRows(const QString& dom)
    {
        // Both patterns stop at the first closing tag and let the dot match line breaks, since a
        // row may run over several lines. They fit tables that have no other table inside a cell.
        static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                             QRegularExpression::DotMatchesEverythingOption);
        QStringList rows;
        for (auto r = row.globalMatch(dom); r.hasNext();) {
            QStringList cells;
            const QString inner = r.next().captured(1);
            for (auto c = cell.globalMatch(inner); c.hasNext();) {
                QString text = c.next().captured(1);
                // The ampersand is turned back last. Done first, a text "&amp;lt;" would become
                // "&lt;" and then "<", and the test would see a bracket that the page does not
                // show.
                text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                    .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                    .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                    .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
                    .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
                cells << text.trimmed();
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

// Markup is placed in every kind of name the page prints: the meet, its heading, teams, initials
// and athletes. The page is then parsed by a browser, which shows whether any of it turned into an
// element.
TEST_F(ScorePageInBrowserTest, NamesFromTheDataStayTextAndTheTablesHoldTheRunsRows)
{
    // Team and athlete names are 20 characters wide, so the script tag there is a short one.
    const QString script = QStringLiteral("<script>alert(1)</script>");
    const QString shortScript = QStringLiteral("<script>x()</script>");
    addTeam(1, QStringLiteral("A & B"), QStringLiteral("<u>"));
    addTeam(2, shortScript, QStringLiteral("RIV"));
    athlete(1, "<script>x()</script>", "F", 1, "A & B");
    athlete(2, "A & B", "F", 2, "<i>x</i>");
    athlete(3, "Brown", "F", 1);
    event(1);
    result(1, 1, "30.10", 1);
    result(2, 1, "31.00", 2);
    result(3, 1, "32.00", 3);
    pointValues({20, 17, 16});
    meetState().MeetName = script;
    meetState().MeetHead1 = QStringLiteral("A & B");
    meetState().MeetHead2 = QString();
    const QString file = QDir(home()).filePath(QStringLiteral("Score.htm"));
    options.chkhtml = 1;
    answerSaveFile(file);
    expectMsg(QString::fromLatin1(scoringmsg::SavedTitle), QString::fromLatin1(scoringmsg::Saved) + file, vb::OK);
    run(2, 1);
    verifyPrompts();

    // The run, the saved file and the prompts have been checked by now, so a machine without the
    // browser still covers that part of the test.
    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    QString why;
    bool missing = false;
    const QString dom = chromiumDom(file, why, missing);
    ASSERT_FALSE(dom.isEmpty()) << why.toStdString();
    // No element came from the data: only the page's own tags (and those the parser adds).
    const QSet<QString> own = {QStringLiteral("html"),  QStringLiteral("head"),  QStringLiteral("title"),
                               QStringLiteral("body"),  QStringLiteral("p"),     QStringLiteral("a"),
                               QStringLiteral("big"),   QStringLiteral("b"),     QStringLiteral("font"),
                               QStringLiteral("hr"),    QStringLiteral("table"), QStringLiteral("tbody"),
                               QStringLiteral("tr"),    QStringLiteral("td")};
    const QSet<QString> found = elementNames(dom);
    // An empty set of names would pass the loop below, so the table is looked for first.
    EXPECT_TRUE(found.contains(QStringLiteral("table")));
    for (const QString& name : found)
        EXPECT_TRUE(own.contains(name)) << "element <" << name.toStdString() << "> came from the data";
    // The names are text.
    EXPECT_TRUE(dom.contains(QStringLiteral("<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>")));
    EXPECT_TRUE(dom.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;</font>")));
    EXPECT_TRUE(dom.contains(QStringLiteral("A &amp; B</font>")));
    // The cells must give back the names as entered, apart from those that the scores print in
    // capitals. The first team has 20 + 16 = 36 from its two swimmers.
    EXPECT_EQ(tableRows(dom), QStringList({
                                  "COMBINED TEAM SCORES",
                                  "Place|Team|Name|Points",
                                  "1|<U>|A & B|36.000",
                                  "2|RIV|" + shortScript + "|17.000",
                                  "COMBINED INDIVIDUAL SCORES",
                                  "Place|Team|Name|Points",
                                  "1|A & B|<SCRIPT>X()</SCRIPT>, A & B|20.000",
                                  "2|" + shortScript.toUpper() + "|A & B, <I>X</I>|17.000",
                                  "3|A & B|BROWN, ANN|16.000",
                              }));
}

} // namespace

// By session, each event the session scores is projected once, whichever of its rows name it; a
// session naming only an event's prelims projects nothing of it. Numeric order as before.
TEST_F(SeedScoresTest, ASessionProjectsEachEventItScoresOnce)
{
    // Event 3 does not exist, so the range from 1 to 4 also has a gap to step over. Event 1 gives
    // Able 10 and Baker 8, event 2 Carter 10 and Dunn 8, and event 4 Able another 10.
    for (int ev : {1, 2, 4})
        event(ev);
    seed(1, "60.00", 1);
    seed(2, "61.00", 1);
    seed(3, "60.00", 2);
    seed(4, "61.00", 2);
    seed(1, "60.00", 4);
    struct Case {
        const char* name;
        const char* rows; // (order, evnum, pf, sub)
        QStringList expected;
    };
    // Counting event 2 for both its rounds would give Carter 20 instead of 10. The second case
    // leaves out event 4 as well, although the range passed to run covers it, because the session
    // does not name it.
    const QVector<Case> cases = {
        {"both rounds of event 2",
         "(1, 1, 'F', ''), (2, 2, 'P', ''), (3, 2, 'F', ''), (4, 4, 'F', '')",
         {"A|20.000|1", "C|10.000|2", "B|8.000|3", "D|8.000|3"}},
        {"event 2's prelims only", "(1, 1, 'F', ''), (2, 2, 'P', '')", {"A|10.000|1", "B|8.000|2"}},
        {"two sub-event rows of event 1", "(1, 1, 'F', 'A'), (2, 1, 'F', 'B')", {"A|10.000|1", "B|8.000|2"}},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM allsequences"));
        // Each opening bracket gets the session number put behind it, so "(1, 1, 'F', '')" becomes
        // "(7, 1, 1, 'F', '')". The row texts must have no other brackets.
        exec(QStringLiteral("INSERT INTO allsequences (SEQU, \"ORDER\", EVNUM, PF, SUB) VALUES ") +
             QString::fromLatin1(c.rows).replace(QLatin1String("("), QLatin1String("(7, ")));
        options.optsequence = 2;
        // The choice is fixed-width text with the session's name in the first 40 characters and
        // its number after them. The number has to match the 7 put into the rows.
        options.ComboSequences = QStringLiteral("Finals").leftJustified(40) + QStringLiteral("7    ");
        run(0, 1, 1, 4);
        EXPECT_EQ(rows(), c.expected) << c.name;
    }
    // Back to the event range, the same entries give the totals of the first case, so both ways of
    // choosing events agree.
    options.optsequence = 1;
    options.ComboSequences.clear();
    run(0, 1, 1, 4);
    EXPECT_EQ(rows(), QStringList({"A|20.000|1", "C|10.000|2", "B|8.000|3", "D|8.000|3"}));
}
