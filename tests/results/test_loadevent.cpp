/*
 * Tests getevent, which turns an event's entries into rows of the working table and fills the
 * screen state with counts, cuts, record times and captions. Most tests follow one path: add
 * events and athletes, build a state for an event and round, register any prompt expected, load,
 * then compare the rows and the state. Each load replaces the working table, unless it is refused,
 * so rows must be read again after every load. A few tests call the helpers entryName,
 * summaryCaption and CheckRecord directly.
 */
#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "results/resultsevents.h"
#include "results/resultsload.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

namespace
{

QString str(const QVariantMap& row, const char* field)
{
    // A missing field also gives an empty string. The tests compare exactly, because a single
    // space and an empty string are different results in these rows.
    return row.value(QString::fromLatin1(field)).toString();
}

using LoadEventTest = ResultsMeetTest;

} // namespace

TEST_F(LoadEventTest, ThreeHeatsOfEightLanesWithOneLaneEmptyGiveTwentyFourRowsWithABlankRowForTheGap)
{
    addEvent({.number = 1});
    int n = 0;
    for (int heat = 1; heat <= 3; ++heat) {
        for (int lane = 1; lane <= 8; ++lane) {
            if (heat == 2 && lane == 4)
                continue;
            // The counter rises with each athlete, so names run from Ann1 to Ann23 and the times
            // below from 50.11 to 50.33, with no two alike.
            const int a =
                addAthlete(QStringLiteral("Ann%1").arg(++n), QStringLiteral("Lee"), QStringLiteral("12"));
            seeded(a, 1, heat, lane, false, {{"finaltime", QStringLiteral("50.%1").arg(10 + n)}});
        }
    }
    // Scratched and bonus entries are never loaded, whatever their lanes.
    addEntry(addAthlete("Sam", "Scratch", "12"), 1, {{"finalheat", 2}, {"finallane", 4}, {"scr", -1}});
    // Both of these entries claim heat 2 lane 4, the lane left open above, so either one would
    // fill the gap if it were loaded.
    addEntry(addAthlete("Bo", "Bonus", "12"), 1, {{"finalheat", 2}, {"finallane", 4}, {"bonus", -1}});

    ResultsScreenState s = stateFor(1);
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    const std::vector<QVariantMap> rows = workRows();
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(s.AthleteCount, 23);
    EXPECT_EQ(s.HeatCount, 3);
    EXPECT_EQ(s.RoundLanes, 8);

    // Rows run heat by heat with eight lanes each, so the index is (2 - 1) * 8 + (4 - 1) = 11.
    const QVariantMap& gap = rows.at(11); // heat 2 lane 4
    EXPECT_EQ(str(gap, "heat"), "2");
    EXPECT_EQ(str(gap, "lane"), "4");
    EXPECT_EQ(str(gap, "namee"), " ");
    EXPECT_EQ(str(gap, "dq"), " ");
    EXPECT_EQ(str(gap, "time"), "");
    EXPECT_EQ(gap.value("id").toInt(), 0);
    EXPECT_EQ(gap.value("athid").toInt(), 0);
    EXPECT_EQ(gap.value("exhib").toInt(), 0);
    EXPECT_EQ(gap.value("scrfinal").toInt(), 0);

    const QVariantMap& first = rows.at(0);
    EXPECT_EQ(str(first, "namee"), "ANN1 LEE");
    // The display time is padded to eight characters, while dectime holds plain seconds.
    EXPECT_EQ(str(first, "time"), "  :50.11");
    EXPECT_EQ(str(first, "dectime"), "50.11");
    EXPECT_EQ(str(first, "seed"), " 1:05.00");
    EXPECT_EQ(str(first, "team"), "Lakeside");
    EXPECT_TRUE(s.Commands.WindowCaption.startsWith("Event # 1 "));
    EXPECT_TRUE(s.Commands.WindowCaption.endsWith(
        "  Number of Athletes: 23     Number of Heats: 3    F1 FOR HELP      F1 FOR HELP"));
}

TEST_F(LoadEventTest, PrelimsLoadTheFinalsScratchMarkAndFinalsOnlyTheSeededFinalists)
{
    addEvent({.number = 3, .format = QStringLiteral("5")});
    const int a = addAthlete("Ada", "Quick", "12");
    const int b = addAthlete("Bea", "Slow", "12");
    seeded(a, 3, 1, 4, true, {{"prelimtime", "61.00"}, {"finalheat", 1}, {"finallane", 4}});
    // Bea has no final heat or lane, just the mark that she scratched from the final.
    seeded(b, 3, 1, 5, true, {{"prelimtime", "62.00"}, {"finalscr", "Y"}});

    ResultsScreenState prelims = stateFor(3, "P");
    ASSERT_EQ(getevent(prelims), LoadOutcome::Loaded);
    std::vector<QVariantMap> rows = workRows();
    ASSERT_EQ(rows.size(), 8u);
    // One heat of eight lanes, so lane 4 is index 3 and lane 5 is index 4.
    EXPECT_EQ(str(rows.at(3), "namee"), "ADA QUICK");
    EXPECT_EQ(rows.at(3).value("scrfinal").toInt(), 0);
    EXPECT_EQ(str(rows.at(4), "namee"), "BEA SLOW");
    // The entry's finalscr "Y" appears in the working table as -1; an entry without it gives 0.
    EXPECT_EQ(rows.at(4).value("scrfinal").toInt(), -1);
    EXPECT_EQ(prelims.RoundFlag, "P");

    ResultsScreenState finals = stateFor(3, "F");
    ASSERT_EQ(getevent(finals), LoadOutcome::Loaded);
    // The finals load has replaced the prelims rows, so the earlier copy is out of date.
    rows = workRows();
    ASSERT_EQ(finals.AthleteCount, 1);
    EXPECT_EQ(str(rows.at(3), "namee"), "ADA QUICK");
    // The seed shown in finals is built from prelimtime: 61.00 seconds becomes 1:01.00.
    EXPECT_EQ(str(rows.at(3), "seed"), " 1:01.00"); // the prelims time
    EXPECT_EQ(finals.RoundFlag, "F");
    // The round is also kept in the shared meet state, not just in the screen state.
    EXPECT_EQ(meetState().CurRound, "F");
}

TEST_F(LoadEventTest, NamesFollowTheRuleForRelaysNicknamesAndLength)
{
    // A relay name keeps its case. Other names are trimmed and put in capitals, and the nickname
    // replaces the first name if it is preferred and not blank, so " " still gives BOB. Names stop
    // at 30 characters: the first long one is 11 + 1 + 18 = 30 and fits, the second is 11 + 1 + 20
    // = 32 and loses its last two letters.
    struct Case {
        const char* first;
        const char* last;
        const char* nick;
        const char* team;
        bool relay;
        bool prefer;
        const char* name;
    } cases[] = {
        {"A", "Lakeside", "", "Lakeside", true, false, "A Lakeside"},
        {" bob ", "smith", "Rob", "Lakeside", false, true, "ROB SMITH"},
        {" bob ", "smith", "Rob", "Lakeside", false, false, "BOB SMITH"},
        {"Bob", "Smith", " ", "Lakeside", false, true, "BOB SMITH"},
        {"Maximiliana", "Featherstonehaughs", "", "X", false, false, "MAXIMILIANA FEATHERSTONEHAUGHS"},
        {"Maximiliano", "Featherstonehaughsss", "", "X", false, false, "MAXIMILIANO FEATHERSTONEHAUGHS"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entryName(c.first, c.last, c.nick, c.team, c.relay, c.prefer), QString::fromLatin1(c.name))
            << c.first << " " << c.last;

    addEvent({.number = 4, .stroke = QStringLiteral("FREESTYLE RELAY"), .ir = QStringLiteral("R")});
    const int relay = addAthlete("A", "Lakeside", "", "F", 1);
    // The relay has no age of its own; the age column shows the entry's subb, "11-12".
    seeded(relay, 4, 1, 3, false, {{"subb", "11-12"}});
    ResultsScreenState s = stateFor(4);
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    const std::vector<QVariantMap> rows = workRows();
    EXPECT_EQ(str(rows.at(2), "namee"), "A Lakeside");
    EXPECT_EQ(str(rows.at(2), "age"), "11-12");
    // For a relay event the insert caption changes, CmdBrandNew is disabled and cmdrelaynames is
    // enabled.
    EXPECT_EQ(s.Commands.cmdInsert, "Insert(&1) A RELAY");
    EXPECT_FALSE(s.Commands.CmdBrandNewEnabled);
    EXPECT_TRUE(s.Commands.cmdrelaynamesEnabled);
}

TEST_F(LoadEventTest, RecordAndCutMarksAndTheExhibitionBlank)
{
    addEvent({.number = 5});
    exec("INSERT INTO records (event, time) VALUES (5, ' 1:05.00')");
    // Text that is no time still takes a place in the record list, but as an empty string, and it
    // marks nobody.
    exec("INSERT INTO records (event, time) VALUES (5, 'none')");
    const int a = addAthlete("Ann", "Fast", "12");
    const int b = addAthlete("Bea", "Even", "12");
    const int c = addAthlete("Cy", "Slow", "12");
    const int d = addAthlete("Di", "Guest", "12");
    const int e = addAthlete("Ed", "Cut", "12");
    // The record is 65.00 and the cut 68.50. So 64.00 and 65.00 earn both marks, 68.00 just the
    // cut and 70.00 neither; the exhibition swim of 60.00 gets none although it is the fastest.
    seeded(a, 5, 1, 1, false, {{"finaltime", "64.00"}});
    seeded(b, 5, 1, 2, false, {{"finaltime", "65.00"}});
    seeded(c, 5, 1, 3, false, {{"finaltime", "70.00"}});
    seeded(d, 5, 1, 4, false, {{"finaltime", "60.00"}, {"exhibition", -1}});
    seeded(e, 5, 1, 5, false, {{"finaltime", "68.00"}});

    // Cuts come from the meet's cut lists when "Cuts" is checked.
    exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (5, '68.50', '1', 'STATE', 'S', '')");
    // A blank cut is not counted, which is why CutCount is 1 with two rows stored.
    exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (5, ' ', '1', 'JO', 'S', '')");
    ResultsScreenState s = stateFor(5);
    s.Options.chkCuts = true;
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    EXPECT_EQ(s.CutCount, 1);
    // The lists are read from index 1. A line is the name padded to ten characters, one character
    // for the sub event, then the cut, here 68.50 shown as 1:08.50.
    EXPECT_EQ(s.CutList.at(1), "STATE      1:08.50 ");
    const std::vector<QVariantMap> rows = workRows();
    EXPECT_EQ(str(rows.at(0), "rec"), "*c");
    EXPECT_EQ(str(rows.at(1), "rec"), "*c"); // a tie with the record counts
    EXPECT_EQ(str(rows.at(2), "rec"), "");
    // An exhibition swim gets a single space, unlike the empty string of a swim that earned no
    // mark.
    EXPECT_EQ(str(rows.at(3), "rec"), " ");
    EXPECT_EQ(str(rows.at(4), "rec"), "c");
    EXPECT_EQ(s.RecordTimes.at(1), "65.00");
    EXPECT_EQ(s.RecordTimes.at(2), "");

    // A fresh state without chkCuts: the same swim of 64.00 keeps the record mark and loses the
    // "c".
    ResultsScreenState noCuts = stateFor(5);
    ASSERT_EQ(getevent(noCuts), LoadOutcome::Loaded);
    EXPECT_EQ(str(workRows().at(0), "rec"), "*");
}

TEST_F(LoadEventTest, MoreThanTenRecordRowsKeepTheFirstTen)
{
    addEvent({.number = 5});
    // Twelve records from 1:10.00 to 1:21.00, two more than are kept.
    for (int i = 0; i < 12; ++i)
        exec("INSERT INTO records (event, time) VALUES (5, ?)", {QStringLiteral("1:%1.00").arg(10 + i)});
    ResultsScreenState s = stateFor(5);
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    // Records fill places 1 to 10, so the size is 11. Place 10 holds 1:19.00 as 79.00, and 1:20.00
    // and 1:21.00 are dropped.
    ASSERT_EQ(s.RecordTimes.size(), 11);
    EXPECT_EQ(s.RecordTimes.at(1), "70.00");
    EXPECT_EQ(s.RecordTimes.at(10), "79.00");
}

TEST_F(LoadEventTest, AnEventWithoutEntriesShowsOneHeatOfEmptyLanes)
{
    // The number of blank rows must come from this value, so it is set to something other than
    // eight.
    meetState().LaneCount = 6;
    addEvent({.number = 6});
    addEvent({.number = 7, .stroke = QStringLiteral("1M DIVING")});

    ResultsScreenState swim = stateFor(6);
    // Set on purpose: loading an event without entries must put it back to false, as checked
    // below.
    swim.FinishOrder = true;
    ASSERT_EQ(getevent(swim), LoadOutcome::Loaded);
    std::vector<QVariantMap> rows = workRows();
    ASSERT_EQ(rows.size(), 6u);
    QStringList lanes;
    for (const QVariantMap& r : rows) {
        EXPECT_EQ(str(r, "heat"), "1");
        EXPECT_EQ(str(r, "namee"), " ");
        EXPECT_EQ(str(r, "seed"), " ");
        EXPECT_EQ(str(r, "dectime"), " ");
        lanes << str(r, "lane");
    }
    EXPECT_EQ(lanes.join(','), "1,2,3,4,5,6");
    // The blank lanes count as one heat but not as athletes.
    EXPECT_EQ(swim.AthleteCount, 0);
    EXPECT_EQ(swim.HeatCount, 1);
    EXPECT_FALSE(swim.FinishOrder);
    EXPECT_TRUE(swim.Commands.WindowCaption.contains("Number of Athletes: 0     Number of Heats: 1"));

    ResultsScreenState dive = stateFor(7);
    ASSERT_EQ(getevent(dive), LoadOutcome::Loaded);
    rows = workRows();
    ASSERT_EQ(rows.size(), 6u);
    for (const QVariantMap& r : rows) {
        // Diving gets as many blank rows as there are lanes, but with heat and lane 0, since
        // divers are not placed in lanes.
        EXPECT_EQ(str(r, "heat"), "0");
        EXPECT_EQ(str(r, "lane"), "0");
    }
    EXPECT_FALSE(dive.Commands.WindowCaption.contains("Heats"));
    EXPECT_EQ(dive.Commands.CmdHeatOrder, "Seed Order");
    EXPECT_FALSE(dive.Commands.CmdLaneOrderEnabled);
}

TEST_F(LoadEventTest, UnseededEntriesAreLeftOutWithOneReseedMessageThenTheDuplicateWarning)
{
    addEvent({.number = 8, .format = QStringLiteral("4")});
    const int a = addAthlete("Ann", "One", "12");
    const int b = addAthlete("Bea", "Two", "12");
    seeded(a, 8, 1, 1, true);
    seeded(b, 8, 1, 2, true);
    const int u1 = addAthlete("Una", "Seeded", "12");
    const int u2 = addAthlete("Vic", "Seeded", "12");
    // A lane alone does not count as seeded: heat 0 leaves the entry out.
    addEntry(u1, 8, {{"prelimheat", 0}, {"prelimlane", 3}});
    addEntry(u2, 8, {{"prelimheat", 0}, {"prelimlane", 4}});
    addEntry(u2, 8, {{"prelimheat", 0}, {"prelimlane", 5}}); // entered twice
    // Entries with a heat stand before and after the unseeded ones, so this also shows that the
    // load goes on past those it skips.
    seeded(addAthlete("Cy", "Three", "12"), 8, 2, 1, true);

    // Three entries lack a heat, yet one message is expected, and it names the first of them. The
    // duplicate warning for Vic comes after it, in the order registered here.
    expectMsg(
        "RE-SEED!",
        "Please seed event 8 first.\r\rSome athletes have NOT been assigned a heat/lane yet.\r\rExit and "
        "choose SEED on the main screen.\r\rOffending Athlete: UNA SEEDED",
        vb::OK);
    expectMsg(
        "WARNING",
        "Athlete: VIC SEEDED\r\rhas somehow been entered twice in the same event.\r\rGo the the ENTRIES "
        "screen and double check the entry info.",
        vb::OK);
    ResultsScreenState s = stateFor(8, "P");
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    // Checks that both prompts have appeared before the rows are looked at.
    verifyPrompts();
    QStringList names;
    for (const QVariantMap& r : workRows()) {
        // Empty lanes carry a single space as name, so this keeps just the swimmers.
        if (str(r, "namee") != " ")
            names << str(r, "namee");
    }
    EXPECT_EQ(names.join(','), "ANN ONE,BEA TWO,CY THREE");
}

TEST_F(LoadEventTest, ALastEntryWithoutAHeatRefusesTheLoadAndLeavesTheWorkingTable)
{
    addEvent({.number = 1});
    seeded(addAthlete("Ann", "One", "12"), 1, 1, 1);
    addEvent({.number = 9}); // entered, never seeded
    addEntry(addAthlete("Bea", "Two", "12"), 9, {{"seedtime", "98.00"}});
    // Zed is entered last and has the slowest seed time; the message names Zed, not Bea.
    addEntry(addAthlete("Zed", "Nohat", "12"), 9, {{"seedtime", "99.00"}});

    ResultsScreenState s = stateFor(1);
    // Event 1 is loaded first so that the working table has known rows for the refused load to
    // leave alone.
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    expectMsg(
        "RE-SEED!",
        "Please seed event 9 first.\r\rSome athletes have NOT been assigned a heat/lane yet.\r\rExit and "
        "choose SEED on the main screen.\r\rOffending Athlete: ZED NOHAT",
        vb::OK);
    s.EventNumber = 9;
    EXPECT_EQ(getevent(s), LoadOutcome::Refused);
    // The count goes back to 0 even though the rows of event 1 are still in the table.
    EXPECT_EQ(s.AthleteCount, 0);
    EXPECT_EQ(str(workRows().at(0), "namee"), "ANN ONE");
}

TEST_F(LoadEventTest, FinalsOfAMultiAgeEventLoadTheSubEventOfTheListLine)
{
    Event e{.number = 10, .format = QStringLiteral("4"), .multiAge = QStringLiteral("YES")};
    // Each sub event is its own event row with the same number, so one object is changed and added
    // twice.
    e.sub = "A", e.subAgeGroup = "9-10", e.subLow = "9", e.subHigh = "10";
    addEvent(e);
    e.sub = "B", e.subAgeGroup = "11-12", e.subLow = "11", e.subHigh = "12";
    addEvent(e);
    const int young = addAthlete("Yan", "Young", "10");
    const int old = addAthlete("Ola", "Older", "12");
    // Both swimmers have final heat 1 and lane 4, so heat and lane cannot tell them apart; the
    // multi value, 1 or 2, has to.
    seeded(young, 10, 1, 1, true,
           {{"prelimtime", "70.00"}, {"finalheat", 1}, {"finallane", 4}, {"multi", 1}});
    seeded(old, 10, 1, 2, true, {{"prelimtime", "71.00"}, {"finalheat", 1}, {"finallane", 4}, {"multi", 2}});

    ResultsScreenState s;
    SetEvents(s);
    // The index must be set as well as the number: sub events A and B share event number 10, and
    // the list line decides which one is loaded.
    s.EventIndex = s.EventLines.size() - 1; // the finals line of sub event B
    s.EventNumber = 10;
    s.RoundOption = 2;
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    EXPECT_EQ(meetState().CurSubEvent, 2);
    QStringList names;
    for (const QVariantMap& r : workRows()) {
        if (str(r, "namee") != " ")
            names << str(r, "namee");
    }
    EXPECT_EQ(names.join(','), "OLA OLDER");
}

TEST_F(LoadEventTest, AnEntryOlderThanEverySubGroupIsWrittenIntoTheHighestSubEvent)
{
    Event e{.number = 11, .multiAge = QStringLiteral("YES")};
    e.sub = "A", e.subAgeGroup = "9-10", e.subLow = "9", e.subHigh = "10";
    addEvent(e);
    e.sub = "B", e.subAgeGroup = "11-12", e.subLow = "11", e.subHigh = "12";
    addEvent(e);
    // Tia is 13, above the highest limit of 12, and is given neither multi nor subb here. The load
    // must write 2 and "B" into her entry.
    const int teen = seeded(addAthlete("Tia", "Teen", "13"), 11, 1, 1);
    const int ten = seeded(addAthlete("Ten", "Ten", "10"), 11, 1, 2, false, {{"multi", 1}, {"subb", "A"}});

    ResultsScreenState s = stateFor(11);
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    EXPECT_EQ(value("SELECT multi FROM entries WHERE eid = ?", {teen}).toInt(), 2);
    EXPECT_EQ(value("SELECT subb FROM entries WHERE eid = ?", {teen}).toString(), "B");
    // An entry that already fits its group keeps its value.
    EXPECT_EQ(value("SELECT multi FROM entries WHERE eid = ?", {ten}).toInt(), 1);
    EXPECT_EQ(s.SubGroupCount, 2);
}

TEST_F(LoadEventTest, AddNewHeatAppendsAHeatOfEmptyLanesOrTenDivingSpaces)
{
    addEvent({.number = 12});
    seeded(addAthlete("Ann", "One", "12"), 12, 1, 4);
    ResultsScreenState s = stateFor(12);
    // Asks the load to add one more heat after those that hold entries.
    s.AddHeatPending = true;
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    EXPECT_EQ(s.HeatCount, 2);
    std::vector<QVariantMap> rows = workRows();
    // Heat 1 is filled up to eight rows and the added heat has eight more, so its first lane is at
    // index 8.
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(str(rows.at(8), "heat"), "2");
    EXPECT_EQ(str(rows.at(8), "lane"), "1");
    // Rows of an added heat have an empty dq, where a gap inside a seeded heat has a single space.
    EXPECT_EQ(str(rows.at(8), "dq"), "");
    EXPECT_EQ(str(rows.at(15), "lane"), "8");

    addEvent({.number = 13, .stroke = QStringLiteral("DIVING")});
    seeded(addAthlete("Dee", "Diver", "12"), 13, 1, 1);
    ResultsScreenState dive = stateFor(13);
    dive.AddHeatPending = true;
    ASSERT_EQ(getevent(dive), LoadOutcome::Loaded);
    rows = workRows();
    // One diver plus ten added spaces; unlike a swimming heat, the diver's own heat is not filled
    // up with blank lanes.
    ASSERT_EQ(rows.size(), 11u);
    QStringList lanes;
    for (const QVariantMap& r : rows) {
        if (str(r, "namee") == " ") {
            lanes << str(r, "lane");
            EXPECT_EQ(str(r, "heat"), "0");
            EXPECT_EQ(str(r, "sex"), " ");
        }
    }
    // The spaces are numbered from 10000 to 10009, far above the lane of the one diver, 1.
    EXPECT_EQ(lanes.first(), "10000");
    EXPECT_EQ(lanes.last(), "10009");
    EXPECT_EQ(lanes.size(), 10);
}

TEST_F(LoadEventTest, TheSummaryCaptionNamesTheEventAndItsCounts)
{
    EXPECT_EQ(summaryCaption(7, "Girls 11-12 100 Free", 23, 3, false),
              "Event # 7 Girls 11-12 100 Free  Number of Athletes: 23     Number of Heats: 3    F1 FOR HELP"
              "      F1 FOR HELP");
    // The last argument marks diving, which leaves out the number of heats even though 1 is
    // passed.
    EXPECT_EQ(summaryCaption(2, "Boys 1M Diving", 9, 1, true),
              "Event # 2 Boys 1M Diving  Number of Athletes: 9      F1 FOR HELP      F1 FOR HELP");
}

TEST_F(LoadEventTest, FinalsOfATimedFinalAreRefusedWithTheirMessage)
{
    addEvent({.number = 14});
    ResultsScreenState s = stateFor(14);
    // Asks for finals of an event added with the default format, which has none.
    s.RoundOption = 2;
    expectMsg(QString(), "No Final for this event", vb::OK);
    EXPECT_EQ(getevent(s), LoadOutcome::Refused);
    // The refusal also sets the option back to 1, so the state does not stay on a round that does
    // not exist.
    EXPECT_EQ(s.RoundOption, 1);
}

// A diving cut is a score: it is listed as "200.00", and a score at or above it carries the mark, a
// lower score or a code never, in the loaded rows and for a score typed; a multi-age event's sub
// group cut the same. A swimming event's cut marks a time at or under it, as before.
TEST_F(LoadEventTest, ADivingCutMarksTheScoresAtOrAboveIt)
{
    // All three cases use a cut of 200.00. In diving it is a score, so 250.10 and 200.00 are
    // marked and 150.00 is not. In swimming it is seconds, listed as 3:20.00, so 190.00 and 200.00
    // are marked and 210.00 is not.
    const struct {
        const char* what;
        bool multiAge;
        const char* stroke;
        QStringList results;
        const char* cutLine;
        QStringList marks;
        // A trailing "c" is no part of the typed text; it says that a mark is expected and is cut
        // off before the check.
        QStringList typed; // typed text -> "mark"
    } cases[] = {
        {"diving",
         false,
         "1 METER DIVING",
         {"250.10", "200.00", "150.00", ".96", ".95"},
         "JO         200.00 ",
         {"c", "c", "", "", ""},
         {"250.10c", "200.00c", "150.00", "DQ", "NS"}},
        {"multi-age diving, the sub group's cut",
         true,
         "1 METER DIVING",
         {"250.10", "200.00", "150.00", ".96", ".95"},
         "JO        A200.00 ",
         {"c", "c", "", "", ""},
         {"250.10c", "200.00c", "150.00"}},
        {"swimming",
         false,
         "FREESTYLE",
         {"190.00", "200.00", "210.00", "9999.66", "9999.55"},
         "JO         3:20.00 ",
         {"c", "c", "", "", ""},
         {"3:10.00c", "3:20.00c", "3:30.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses event 5 again, so the events, entries and cuts of the case before must
        // go first.
        exec("DELETE FROM events");
        exec("DELETE FROM entries");
        exec("DELETE FROM cuts1");
        if (c.multiAge) {
            addEvent({.number = 5,
                      .stroke = QString::fromLatin1(c.stroke),
                      .multiAge = QStringLiteral("YES"),
                      .sub = QStringLiteral("A"),
                      .subAgeGroup = QStringLiteral("9-10"),
                      .subLow = QStringLiteral("9"),
                      .subHigh = QStringLiteral("10")});
            addEvent({.number = 5,
                      .stroke = QString::fromLatin1(c.stroke),
                      .multiAge = QStringLiteral("YES"),
                      .sub = QStringLiteral("B"),
                      .subAgeGroup = QStringLiteral("11-12"),
                      .subLow = QStringLiteral("11"),
                      .subHigh = QStringLiteral("12")});
            exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (5, '200.00', '1', "
                 "'JO', 'S', 'A')");
            // Group B's lower cut would also mark the 150.00, so its empty mark shows that group
            // A's cut was used.
            exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (5, '100.00', '1', "
                 "'JO', 'S', 'B')");
        } else {
            addEvent({.number = 5, .stroke = QString::fromLatin1(c.stroke)});
            exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (5, '200.00', '1', "
                 "'JO', 'S', '')");
        }
        int lane = 0;
        for (const QString& r : c.results) {
            ++lane;
            // Lanes rise with the results, so the loaded rows come back in the same order as the
            // expected marks. In the multi-age case multi 1 ties the entry to sub event A.
            seeded(addAthlete(QStringLiteral("Di%1").arg(lane), "Ver", "10"), 5, 1, lane, false,
                   {{"finaltime", r}, {"multi", c.multiAge ? 1 : 0}});
        }
        ResultsScreenState s = stateFor(5);
        s.Options.chkCuts = true;
        ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
        // A multi-age event keeps its cuts in a list for each sub event letter, other events in
        // the single CutList.
        const QVector<QString>& cuts = c.multiAge ? s.SubCutLists.value(QStringLiteral("A")) : s.CutList;
        // Stops here if the list is too short, since reading index 1 below would then be out of
        // range.
        ASSERT_GE(cuts.size(), 2);
        EXPECT_EQ(cuts.at(1), QString::fromLatin1(c.cutLine));
        QStringList marks;
        for (const QVariantMap& row : workRows()) {
            // Blank lanes have id 0 and would add empty marks; skipping them leaves the five
            // results.
            if (row.value("id").toInt() > 0)
                marks << row.value("rec").toString().trimmed();
        }
        EXPECT_EQ(marks, c.marks);
        for (const QString& typed : c.typed) {
            const bool marked = typed.endsWith(QLatin1Char('c'));
            s.EditText = marked ? typed.chopped(1) : typed;
            // The "10" passed equals the athletes' age and lies in group A's range of 9 to 10.
            CheckRecord(s, QStringLiteral("10"));
            // The same state serves all typed values, so a value without a mark must also clear
            // the "c" set by the one before, as 150.00 does after 200.00.
            EXPECT_EQ(s.RecordMark, marked ? QStringLiteral("c") : QString()) << typed.toStdString();
        }
    }
}
