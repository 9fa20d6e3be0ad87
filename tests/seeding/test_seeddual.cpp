// Dual-meet seeding by the lane-to-team table, heat reversal and odd/even seeding of two teams.

#include "test_seedmeet.h"

#include "seeding/seedingwork.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

namespace
{

namespace m = seedmsg;

// Turns the char literals of seedmsg and of the case tables into QString, so that their
// placeholders can be filled with arg and the results compared with what a run left.
QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// 6 lanes: Aqua (1) has lanes 1, 3 and 5, Bears (2) lanes 2, 4 and 6.
class SeedDualTest : public SeedMeetTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the dual rows below go into the database it
        // prepares.
        SeedMeetTest::SetUp();
        for (int lane = 1; lane <= 6; ++lane)
            exec(QStringLiteral("INSERT INTO dual (TEAMID, LANE) VALUES (?, ?)"),
                 {lane % 2 == 1 ? 1 : 2, lane});
    }

    // a1..a5 of Aqua and b1, b2 of Bears, fastest first, in event `event`.
    void worked(int event)
    {
        // The times run from 30.01 to 30.05, so a1 is the fastest. Each call overwrites aqua and
        // bears with the new entry ids; a test that seeds several events must copy them before the
        // next call.
        std::vector<Entry> a;
        for (int i = 1; i <= 5; ++i)
            a.push_back(
                {QStringLiteral("a%1").arg(i), QStringLiteral("Aqua"), 1, QStringLiteral("30.0%1").arg(i)});
        aqua = addEntries(event, a);
        // Bears swim faster than every Aqua swimmer: teams are not interleaved by time.
        bears = addEntries(event, {{"b1", "Bears", 2, "20.01"}, {"b2", "Bears", 2, "20.02"}});
    }
    std::vector<qint64> aqua;
    std::vector<qint64> bears;

    SeedRun dualRun(const QString& first, const QString& last)
    {
        // OptDual sends SEEDNOW down the dual-meet path, which reads the dual table and has
        // prompts of its own.
        SeedRun run = runFor(first, last);
        run.OptDual = true;
        return run;
    }
};

TEST_F(SeedDualTest, EachTeamFillsItsOwnLanesHeatAfterHeatInPatternOrder)
{
    addFinal(1);
    worked(1);
    // No entry has a final heat yet, so the prelim heat alone makes the run ask about reseeding.
    // It also gives the 0:0 check below something to prove: a dual run fills the finals round and
    // clears the prelims.
    exec(QStringLiteral("UPDATE entries SET PRELIMHEAT = 3, PRELIMLANE = 3"));
    SeedRun run = dualRun(QStringLiteral("1"), QStringLiteral("1"));
    expectMsg(L(m::CollapseTitle), L(m::DualCollapse), vb::No);
    expectMsg(L(m::ReseedTitle), L(m::Reseed).arg(1), vb::Yes);
    expectMsg(QString(), L(m::DualComplete), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    // The pattern 3 4 2 5 1 6 cut down to Aqua's lanes is 3 5 1, so a4 opens heat 2 in lane 3.
    // Bears' share is 4 2 6, and two swimmers need only heat 1.
    EXPECT_EQ(finals(aqua), QStringLiteral("1:3 1:5 1:1 2:3 2:5"));
    EXPECT_EQ(finals(bears), QStringLiteral("1:4 1:2"));
    EXPECT_EQ(prelims(aqua), QStringLiteral("0:0 0:0 0:0 0:0 0:0"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE HASCHANGED = -1")).toInt(), 7);
}

TEST_F(SeedDualTest, SlowToFastFinalsAreReversedWhateverTheFormat)
{
    addFinal(1, QString(), QStringLiteral("S->F"));
    worked(1);
    // The second call of worked replaces both id lists, so those of event 1 are kept here.
    const std::vector<qint64> aquaTimed = aqua;
    const std::vector<qint64> bearsTimed = bears;
    // An ordinary run seeds the prelims round of format 4. A dual run fills the finals round for
    // it too, and it is the finals order that decides the reversal, as the prelims order stays
    // F->S.
    Event prelimsAndFinals;
    prelimsAndFinals.number = 2;
    prelimsAndFinals.desc = QStringLiteral("4");
    prelimsAndFinals.finals = QStringLiteral("S->F");
    addEvent(prelimsAndFinals);
    worked(2);
    SeedRun run = dualRun(QStringLiteral("1"), QStringLiteral("2"));
    expectMsg(L(m::CollapseTitle), L(m::DualCollapse), vb::No);
    expectMsg(QString(), L(m::DualComplete), vb::OK);
    SEEDNOW(run);
    for (const auto& [a, b] : {std::pair{aquaTimed, bearsTimed}, std::pair{aqua, bears}}) {
        // With two heats, heat h becomes 3 - h, so a4 and a5 go from heat 2 to heat 1. Bears fill
        // one heat only, yet it becomes heat 2: the count is that of the event, not of the team.
        EXPECT_EQ(finals(a), QStringLiteral("2:3 2:5 2:1 1:3 1:5"));
        EXPECT_EQ(finals(b), QStringLiteral("2:4 2:2"));
    }
}

TEST_F(SeedDualTest, OnlyThePoolsLanesAreSeededAndTooFewOfThemAbortWithNothingWritten)
{
    struct Case {
        const char* what;
        const char* pattern; // the 6-lane pattern; nullptr: the standard one
        const char* dual;    // lane:team (1 Aqua, 2 Bears)
        const char* aqua;    // a1..a5 afterwards; nullptr: the run is aborted
        const char* bears;
    };
    // What decides is whether each lane named by the pattern has a row, not how many rows there
    // are. In the second case Aqua's lanes are 3 5 1 7, so a4 still fits into heat 1 and a5 opens
    // heat 2. The third case has no row for lane 7, and the fourth none for lanes 5 and 6 although
    // it has eight rows.
    const Case cases[] = {
        {"rows left for lanes 7 and 8 by an 8-lane set-up are passed over", nullptr,
         "1:1 2:2 3:1 4:2 5:1 6:2 7:1 8:2", "1:3 1:5 1:1 2:3 2:5", "1:4 1:2"},
        {"a pattern that names lane 7 makes lane 7 a lane of the pool", "3 4 2 5 1 7",
         "1:1 2:2 3:1 4:2 5:1 7:1", "1:3 1:5 1:1 1:7 2:3", "1:4 1:2"},
        {"lane 6 is not one of the pool's lanes when the pattern names 7 instead", "3 4 2 5 1 7",
         "1:1 2:2 3:1 4:2 5:1 6:2", nullptr, nullptr},
        {"eight rows, four of them for lanes the pool does not have", nullptr,
         "1:1 2:2 3:1 4:2 7:1 8:2 9:1 10:2", nullptr, nullptr},
    };
    // Each case seeds an event of its own, so entries placed by an earlier case neither raise the
    // reseed question nor get into the counts.
    int number = 0;
    for (const Case& c : cases) {
        ++number;
        exec(QStringLiteral("DELETE FROM dual"));
        // A pair such as 7:1 names the lane before the team, while the insert binds the team
        // first; hence section 1 comes before section 0.
        for (const QString& pair : L(c.dual).split(QLatin1Char(' ')))
            exec(QStringLiteral("INSERT INTO dual (TEAMID, LANE) VALUES (?, ?)"),
                 {pair.section(QLatin1Char(':'), 1).toInt(), pair.section(QLatin1Char(':'), 0, 0).toInt()});
        const QStringList pattern = L(c.pattern ? c.pattern : "3 4 2 5 1 6").split(QLatin1Char(' '));
        // The row is written for each case, standard pattern included, because a pattern set by
        // one case would otherwise carry over to the next.
        exec(QStringLiteral("UPDATE lanes SET NUM1 = ?, NUM2 = ?, NUM3 = ?, NUM4 = ?, NUM5 = ?, NUM6 = ? "
                            "WHERE NUM = 6"),
             {pattern[0], pattern[1], pattern[2], pattern[3], pattern[4], pattern[5]});
        addFinal(number);
        worked(number);
        const QString n = QString::number(number);
        SeedRun run = dualRun(n, n);
        if (c.aqua) {
            expectMsg(L(m::CollapseTitle), L(m::DualCollapse), vb::No);
            expectMsg(QString(), L(m::DualComplete), vb::OK);
        } else {
            // An aborted run shows this message alone; the collapse question is not expected.
            expectMsg(L(m::DualAbortedTitle), L(m::DualAborted), vb::OK);
        }
        SEEDNOW(run);
        verifyPrompts();
        if (c.aqua) {
            EXPECT_EQ(finals(aqua), L(c.aqua)) << c.what;
            EXPECT_EQ(finals(bears), L(c.bears)) << c.what;
        } else {
            // Zero here means that no entry of the event was marked as changed and none was given
            // a heat.
            EXPECT_EQ(
                value(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT = ? AND (HASCHANGED = -1 OR "
                                     "FINALHEAT > 0)"),
                      {number})
                    .toInt(),
                0)
                << c.what;
        }
    }
}

TEST_F(SeedDualTest, ATeamWithoutLanesAndEntriesWithoutATeamKeepWhatTheyHad)
{
    addFinal(1);
    worked(1);
    // Both swimmers are faster than anyone in the two teams and already hold lane 6 of heats 3 and
    // 2. These final heats are what makes the run ask about reseeding, since the entries of worked
    // start at heat 0.
    const qint64 cats = addEntries(1, {{"c1", "Cats", 3, "10.00", "Y", 0, 0, 0, 3, 6}}).front();
    const qint64 none = addEntries(1, {{"n1", "Nobody", 0, "10.00", "Y", 0, 0, 0, 2, 6}}).front();
    SeedRun run = dualRun(QStringLiteral("1"), QStringLiteral("1"));
    expectMsg(L(m::CollapseTitle), L(m::DualCollapse), vb::No);
    expectMsg(L(m::ReseedTitle), L(m::Reseed).arg(1), vb::Yes);
    expectMsg(QString(), L(m::DualComplete), vb::OK);
    SEEDNOW(run);
    // Teams 3 and 0 have no row in dual, so their entries keep heat and lane, and their faster
    // times do not push Bears out of lanes 4 and 2.
    EXPECT_EQ(finals({cats, none}), QStringLiteral("3:6 2:6"));
    EXPECT_EQ(intField(cats, QStringLiteral("HASCHANGED")), 0);
    EXPECT_EQ(finals(bears), QStringLiteral("1:4 1:2"));
}

TEST_F(SeedDualTest, ALaneWithoutATeamAbortsBeforeAnyQuestion)
{
    // Nobody would need lane 6, as b1 and b2 fit into lanes 4 and 2. The run is refused all the
    // same, because the check is on the table and not on the entries.
    exec(QStringLiteral("DELETE FROM dual WHERE LANE = 6"));
    addFinal(1);
    worked(1);
    SeedRun run = dualRun(QStringLiteral("1"), QStringLiteral("1"));
    expectMsg(L(m::DualAbortedTitle), L(m::DualAborted), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(*) FROM entries WHERE HASCHANGED = -1 OR FINALHEAT > 0")).toInt(),
        0);
}

TEST_F(SeedDualTest, ReseedingIsAskedForTwoSeededEventsAtMostAndANoStopsTheRun)
{
    for (int n = 1; n <= 4; ++n) {
        addFinal(n);
        // Heat 9 and lane 9 lie outside anything this run hands out, so an old place cannot be
        // mistaken for a new one.
        addEntries(n, {{QStringLiteral("x%1").arg(n), "Aqua", 1, "30.00", "Y", 0, 0, 0, 9, 9}});
    }
    SeedRun run = dualRun(QStringLiteral("1"), QStringLiteral("4"));
    expectMsg(L(m::CollapseTitle), L(m::DualCollapse), vb::No);
    // Events 3 and 4 hold old heats as well, but after two questions they are reseeded without a
    // further one.
    expectMsg(L(m::ReseedTitle), L(m::Reseed).arg(1), vb::Yes);
    expectMsg(L(m::ReseedTitle), L(m::Reseed).arg(2), vb::Yes);
    expectMsg(QString(), L(m::DualComplete), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    // A lone Aqua swimmer gets heat 1, lane 3, which makes one match in each of the four events.
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(*) FROM entries WHERE FINALHEAT = 1 AND FINALLANE = 3")).toInt(),
        4);

    // Clearing the marks and putting heat 9 back lets the last check tell an untouched entry from
    // one written by the second run.
    exec(QStringLiteral("UPDATE entries SET HASCHANGED = 0, FINALHEAT = 9"));
    SeedRun again = dualRun(QStringLiteral("1"), QStringLiteral("4"));
    bool hidden = false;
    // The flag turns true only through a call with false, so the test fails if a stopped run
    // leaves the progress display on show.
    again.showProgress = [&](bool shown) { hidden = !shown; };
    expectMsg(L(m::CollapseTitle), L(m::DualCollapse), vb::No);
    // No to event 1 ends the whole run: neither a question for event 2 nor the completion message
    // is expected, and all four events stay as they were.
    expectMsg(L(m::ReseedTitle), L(m::Reseed).arg(1), vb::No);
    SEEDNOW(again);
    verifyPrompts();
    EXPECT_TRUE(hidden);
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(*) FROM entries WHERE HASCHANGED = -1 OR FINALHEAT <> 9")).toInt(),
        0);
}

TEST_F(SeedDualTest, CollapsingGivesTheLastHeatCompanyAndLogsTheMove)
{
    addFinal(1);
    worked(1);
    SeedRun run = dualRun(QStringLiteral("1"), QStringLiteral("1"));
    // Yes brings two follow-up questions. With No to both, the move out of heat 1 into heat 2 goes
    // ahead.
    expectMsg(L(m::CollapseTitle), L(m::DualCollapse), vb::Yes);
    expectMsg(L(m::DualPreserveFirstTitle), L(m::PreserveFirst), vb::No);
    expectMsg(L(m::DualPreserveLastTitle), L(m::PreserveLast), vb::No);
    expectMsg(L(m::ReminderTitle), L(m::LogReminder), vb::OK);
    expectMsg(QString(), L(m::DualComplete), vb::OK);
    expectMsg(L(m::ChangesSavedTitle), L(m::ChangesSaved).arg(meetFolder() + QStringLiteral("/moved1.txt")),
              vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    // Heat 2 held a4 and a5 only: the slowest of heat 1 (a3, lane 1) joins them.
    EXPECT_EQ(finals(aqua), QStringLiteral("1:3 1:5 2:4 2:3 2:5"));
    // The heats of five and two become four and three. The moved a3 gets lane 4, the first free
    // lane of heat 2 in the full pattern 3 4 2 5 1 6, although the dual table gives that lane to
    // Bears.
    EXPECT_EQ(finals(bears), QStringLiteral("1:4 1:2"));
}

TEST_F(SeedDualTest, ReversalMirrorsTheHeatsOfTheSeededRoundAndLeavesScratchedEntriesAlone)
{
    addFinal(1);
    const std::vector<qint64> eids = addEntries(1, {{"h1", "Heat", 1, "30.00", "Y", 0, 0, 0, 1, 3},
                                                    {"h2", "Heat", 1, "30.00", "Y", 0, 0, 0, 2, 3},
                                                    {"h4", "Heat", 1, "30.00", "Y", 0, 0, 0, 4, 3},
                                                    {"sc", "Ratched", 1, "30.00", "Y", -1, 0, 0, 3, 3},
                                                    {"bo", "Nus", 1, "30.00", "Y", 0, -1, 0, 2, 5},
                                                    {"no", "Heat", 1, "30.00", "Y", 0, 0, 0, 0, 4}});
    SeedRun run;
    // ReverseTheHeats is called directly, without SEEDNOW and its prompts. The event has to be
    // loaded into the run beforehand and committed afterwards, because finals and intField read
    // the database.
    loadSeedEvent(run, 1);
    GetEventData(1);
    ReverseTheHeats(run);
    commitSeedEvent(run);
    // The highest heat is 4, so heat h becomes 5 - h while lanes stay: 1 goes to 4, 2 to 3 and 4
    // to 1. Heat 0 means not placed and must not turn into 5. The scratched entry and the one with
    // bonus -1 keep heats 3 and 2.
    EXPECT_EQ(finals(eids), QStringLiteral("4:3 3:3 1:3 3:3 2:5 0:4"));
    EXPECT_EQ(run.SeedHeats, 4);
    QStringList marked;
    for (qint64 eid : eids)
        marked << QString::number(intField(eid, QStringLiteral("HASCHANGED")));
    EXPECT_EQ(marked.join(QLatin1Char(' ')), QStringLiteral("-1 -1 -1 0 0 0"));
}

// Odd/even seeding, on patterns 1 to n in order.
class SeedOddEvenTest : public SeedMeetTest
{
protected:
    void straightPatterns()
    {
        // Both %1 marks are replaced by p, so the row for 7 lanes becomes 1 to 7 and the row for 8
        // lanes 1 to 8.
        for (int n : {7, 8}) {
            QString set = QStringLiteral("UPDATE lanes SET NUM1 = 1");
            for (int p = 2; p <= n; ++p)
                set += QStringLiteral(", NUM%1 = %1").arg(p);
            exec(set + QStringLiteral(" WHERE NUM = ?"), {n});
        }
    }
    std::vector<qint64> team(int event, int team, int n)
    {
        // Padding to two digits keeps the times in order beyond nine swimmers: the tenth of team 1
        // gets 31.10, after 31.09.
        std::vector<Entry> entries;
        for (int i = 1; i <= n; ++i)
            entries.push_back({QStringLiteral("t%1n%2").arg(team).arg(i), QStringLiteral("Odd"), team,
                               QStringLiteral("3%1.%2").arg(team).arg(i, 2, 10, QLatin1Char('0'))});
        return addEntries(event, entries);
    }
    void oddEven(int lanes, OddEvenTeams teams)
    {
        // ODDEVEN is called without SEEDNOW, so the event range, lane count and pattern are filled
        // in by hand first.
        SeedRun run;
        run.SeedFirstEvent = run.SeedLastEvent = 1;
        run.SeedLanes = static_cast<qint16>(lanes);
        readLanePattern(run, lanes);
        expectMsg(QString(), L(m::DualComplete), vb::OK);
        ODDEVEN(run, teams);
        verifyPrompts();
    }
};

TEST_F(SeedOddEvenTest, TwoTeamsTakeTheOddAndTheEvenLanesWithTheHighestOddLaneInTurn)
{
    straightPatterns();
    struct Case {
        const char* what;
        int lanes;
        int countA;
        int countB;
        qint64 topLane;
        const char* teamA;
        const char* teamB;
    };
    // Heats are filled from the highest number down, so a team's fastest swim in the last heat.
    // With 7 lanes, lane 7 changes hands from heat to heat, starting with topLane: in the second
    // case team 1 has it in heat 2 and team 2 in heat 1. In the last case team 1 places 4, 3, 4
    // and 1 swimmers in heats 5 to 2, since lane 7 of heat 4 is team 2's turn and stays empty.
    const Case cases[] = {
        {"8 lanes, 5 and 3: two heats, heat 2 first", 8, 5, 3, 2, "2:1 2:3 2:5 2:7 1:1", "2:2 2:4 2:6"},
        {"7 lanes, 7 and 7, the odd team on top", 7, 7, 7, 1, "2:1 2:3 2:5 2:7 1:1 1:3 1:5",
         "2:2 2:4 2:6 1:2 1:4 1:6 1:7"},
        {"7 lanes, 3 and 3, NEITHER: the first highest lane stays empty", 7, 3, 3, 0, "2:1 2:3 2:5",
         "2:2 2:4 2:6"},
        {"7 lanes, 12 and none: heats 5 to 2", 7, 12, 0, 1, "5:1 5:3 5:5 5:7 4:1 4:3 4:5 3:1 3:3 3:5 3:7 2:1",
         ""},
    };
    for (const Case& c : cases) {
        // Entries and events are both emptied so that event 1 can be added afresh for the next
        // case.
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        addFinal(1);
        const std::vector<qint64> a = team(1, 1, c.countA);
        const std::vector<qint64> b = team(1, 2, c.countB);
        const qint64 other = addEntries(1, {{"c1", "Cats", 3, "10.00", "Y", 0, 0, 0, 4, 4}}).front();
        oddEven(c.lanes, OddEvenTeams{1, 2, c.topLane});
        EXPECT_EQ(finals(a), QString::fromLatin1(c.teamA)) << c.what;
        EXPECT_EQ(finals(b), QString::fromLatin1(c.teamB)) << c.what;
        EXPECT_EQ(finals({other}), QStringLiteral("4:4")) << c.what << ": a third team keeps its place";
    }
}

TEST_F(SeedOddEvenTest, DiversLoseTheirHeatsAndLanes)
{
    Event diving;
    diving.stroke = QStringLiteral("DIVING");
    addEvent(diving);
    const std::vector<qint64> eids = addEntries(1, {{"d1", "Diver", 1, "300", "Y", 0, 0, 0, 2, 3}});
    // Both rounds start with a place, so the 0:0 results show that each was cleared. The straight
    // patterns are not needed, as divers get no lanes.
    exec(QStringLiteral("UPDATE entries SET PRELIMHEAT = 1, PRELIMLANE = 4"));
    oddEven(6, OddEvenTeams{1, 2, 2});
    EXPECT_EQ(finals(eids), QStringLiteral("0:0"));
    EXPECT_EQ(prelims(eids), QStringLiteral("0:0"));
}

} // namespace
