// The placing of a seeding run: timed finals straight, prelims circle-seeded, the short-heat
// repairs, reversal, and the order the entries are placed in (course keys, names, bonus and
// exhibition entries). Every expectation is worked by hand on the pattern of its lane count
// (6 lanes: 3,4,2,5,1,6; 4 lanes: 2,3,1,4; 3 lanes: 2,3,1; 8 lanes: 4,5,3,6,2,7,1,8).

#include "test_seedmeet.h"

#include "store/meetstate.h"

#include <gtest/gtest.h>

namespace
{

using SeedPlacingTest = SeedMeetTest;

struct PlacingCase {
    const char* what;
    const char* lanes; // the event's lanes ("" for the pool's 6)
    int entries;
    const char* order;    // the round's seeding order
    const char* expected; // heat:lane of entries 1..n, fastest first
};

TEST_F(SeedPlacingTest, TimedFinalsAreSeededStraightWithTheShortLastHeatRepaired)
{
    const PlacingCase cases[] = {
        {"12 on 6 lanes: two full heats", "", 12, "F->S", "1:3 1:4 1:2 1:5 1:1 1:6 2:3 2:4 2:2 2:5 2:1 2:6"},
        {"13 on 6 lanes: heats of 6, 4 and 3", "", 13, "F->S",
         "1:3 1:4 1:2 1:5 1:1 1:6 2:3 2:4 2:2 2:5 3:3 3:4 3:2"},
        {"14 on 6 lanes: heats of 6, 5 and 3", "", 14, "F->S",
         "1:3 1:4 1:2 1:5 1:1 1:6 2:3 2:4 2:2 2:5 2:1 3:3 3:4 3:2"},
        {"3 on 6 lanes: one heat, no repair", "", 3, "F->S", "1:3 1:4 1:2"},
        {"9 on 4 lanes: heats of 4, 3 and 2", "4", 9, "F->S", "1:2 1:3 1:1 1:4 2:2 2:3 2:1 3:2 3:3"},
        {"9 on 8 lanes: heats of 6 and 3", "8", 9, "F->S", "1:4 1:5 1:3 1:6 1:2 1:7 2:4 2:5 2:3"},
        {"13 on 6 lanes slow to fast: the heat of 3 swims first", "", 13, "S->F",
         "3:3 3:4 3:2 3:5 3:1 3:6 2:3 2:4 2:2 2:5 1:3 1:4 1:2"},
    };
    int number = 0;
    for (const PlacingCase& c : cases) {
        ++number;
        addFinal(number, QString::fromLatin1(c.lanes), QString::fromLatin1(c.order));
        const std::vector<qint64> eids = addTimed(number, c.entries);
        seed(number, number);
        EXPECT_EQ(finals(eids), QString::fromLatin1(c.expected)) << c.what;
        EXPECT_EQ(prelims(eids), QStringList(c.entries, QStringLiteral("0:0")).join(QLatin1Char(' ')))
            << c.what;
    }
}

TEST_F(SeedPlacingTest, PrelimsAreCircleSeededInTheFastestHeatsAndTheFinalsRoundIsCleared)
{
    const PlacingCase cases[] = {
        {"5 on 6 lanes: one heat", "", 5, "F->S", "1:3 1:4 1:2 1:5 1:1"},
        {"10 on 6 lanes: two heats of 5", "", 10, "F->S", "1:3 2:3 1:4 2:4 1:2 2:2 1:5 2:5 1:1 2:1"},
        {"14 on 6 lanes: heats of 5, 5 and 4, no repair", "", 14, "F->S",
         "1:3 2:3 3:3 1:4 2:4 3:4 1:2 2:2 3:2 1:5 2:5 3:5 1:1 2:1"},
        {"20 on 6 lanes: the 18th to 20th in heat 4", "", 20, "F->S",
         "1:3 2:3 3:3 1:4 2:4 3:4 1:2 2:2 3:2 1:5 2:5 3:5 1:1 2:1 3:1 1:6 2:6 4:3 4:4 4:2"},
        {"24 on 6 lanes: heat 4 straight", "", 24, "F->S",
         "1:3 2:3 3:3 1:4 2:4 3:4 1:2 2:2 3:2 1:5 2:5 3:5 1:1 2:1 3:1 1:6 2:6 3:6 4:3 4:4 4:2 4:5 4:1 4:6"},
        {"10 on 3 lanes: heats of 3, 2, 2 and 3", "3/6", 10, "F->S",
         "1:2 2:2 3:2 1:3 2:3 3:3 1:1 4:2 4:3 4:1"},
        {"14 on 6 lanes slow to fast: the circle heats swim last", "", 14, "S->F",
         "3:3 2:3 1:3 3:4 2:4 1:4 3:2 2:2 1:2 3:5 2:5 1:5 3:1 2:1"},
    };
    int number = 0;
    for (const PlacingCase& c : cases) {
        ++number;
        Event e;
        e.number = number;
        e.desc = QStringLiteral("4");
        e.lanes = QString::fromLatin1(c.lanes);
        e.prelims = QString::fromLatin1(c.order);
        addEvent(e);
        std::vector<qint64> eids = addTimed(number, c.entries);
        // An earlier final heat is taken away.
        exec(QStringLiteral("UPDATE entries SET FINALHEAT = 2, FINALLANE = 5 WHERE EVENT = ?"), {number});
        seed(number, number);
        EXPECT_EQ(prelims(eids), QString::fromLatin1(c.expected)) << c.what;
        EXPECT_EQ(finals(eids), QStringList(c.entries, QStringLiteral("0:0")).join(QLatin1Char(' ')))
            << c.what;
    }
}

// One event of nine placed entries, a scratched one and a bonus entry that may not swim, in a meet
// of course order "YSL".
class SeedOrderTest : public SeedMeetTest
{
protected:
    void SetUp() override
    {
        SeedMeetTest::SetUp();
        addFinal(1);
        const std::vector<Entry> entries = {
            {"Ann", "Yard", 1, "30.00", "Y"},
            {"Bea", "Short", 1, "25.00", "S"},
            {"Cat", "Long", 1, "20.00", "L"},
            {"Dee", "Exhib", 1, "31.00", "Y", 0, 0, -1},
            {"Eve", "Notime", 1, "9999.55", "Y"},
            {"Fay", "Scratched", 1, "19.00", "Y", -1, 0, 0, 4, 2},
            {"Gil", "Bonus", 1, "33.00", "Y", 0, -2},
            {"Hal", "Benched", 1, "18.00", "Y", 0, -1, 0, 3, 6},
            {"Ivy", "Metres", 1, "29.00", "M"},
            {"Jo", "Empty", 1, "", "Y"},
            {"Kay", "Exhibnt", 1, "9999.55", "S", 0, 0, -1},
        };
        eids = addEntries(1, entries);
    }
    std::vector<qint64> eids;

    QString keys()
    {
        QStringList out;
        for (qint64 eid : eids)
            out << QString::number(intField(eid, QStringLiteral("CourseOrder")));
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(SeedOrderTest, CourseKeysOrderTheEntriesAndEveryEntryIsMarkedChanged)
{
    seed(1, 1);
    //                  Ann Bea Cat Dee Eve Fay Gil Hal Ivy Jo Kay
    EXPECT_EQ(keys(), QStringLiteral("1 2 3 1 10 1 1 1 1 1 10"));
    // Jo (no time: 0), Ivy, Ann, Dee, Gil, Bea fill heat 1; Cat, then Kay and Eve (by name) heat 2.
    EXPECT_EQ(finals(eids), QStringLiteral("1:2 1:6 2:3 1:5 2:2 0:0 1:1 0:0 1:4 1:3 2:4"));
    EXPECT_EQ(field(eids[8], QStringLiteral("SEEDCOURSE")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM entries WHERE HASCHANGED = -1")).toInt(), 11);
}

TEST_F(SeedOrderTest, BonusSwimmersAndExhibitionSwimsGoAfterTheOthersWhenAsked)
{
    SeedRun run = runFor(QStringLiteral("1"), QStringLiteral("1"));
    run.ChkBonus = true;
    run.ChkExh = true;
    expectMsg(QString(), completion(QStringLiteral("1"), QStringLiteral("1")), vb::OK);
    SEEDNOW(run);
    //                  Ann Bea Cat Dee Eve Fay Gil Hal Ivy Jo Kay
    EXPECT_EQ(keys(), QStringLiteral("1 2 3 7 10 1 5 1 1 1 10"));
    // Jo, Ivy, Ann, Bea, Cat, Gil fill heat 1; Dee, then Kay and Eve heat 2.
    EXPECT_EQ(finals(eids), QStringLiteral("1:2 1:5 1:1 2:3 2:2 0:0 1:6 0:0 1:4 1:3 2:4"));
}

TEST_F(SeedPlacingTest, EqualTimesArePlacedByLastThenFirstNameWithoutRegardToCase)
{
    addFinal(1);
    const std::vector<qint64> eids = addEntries(1, {{"Zed", "smith"}, {"Bob", "Adams"}, {"amy", "adams"}});
    seed(1, 1);
    EXPECT_EQ(finals(eids), QStringLiteral("1:2 1:4 1:3"));
}

TEST_F(SeedPlacingTest, ACourseLetterOutsideTheOrderIsRewrittenAndAMissingCourseGoesFirst)
{
    meetState().MeetCourseOrder = QStringLiteral("YS");
    addFinal(1);
    const std::vector<qint64> eids = addEntries(1, {{"A", "Yard", 1, "20.00", "Y"},
                                                    {"B", "Short", 1, "19.00", "S"},
                                                    {"C", "Long", 1, "30.00", "L"},
                                                    {"D", "Odd", 1, "21.00", "x"}});
    seed(1, 1);
    // L is no course of this meet: key 0, so the slowest time swims in the fastest lane.
    EXPECT_EQ(intField(eids[2], QStringLiteral("CourseOrder")), 0);
    EXPECT_EQ(field(eids[3], QStringLiteral("SEEDCOURSE")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(finals(eids), QStringLiteral("1:4 1:5 1:3 1:2"));
}

} // namespace
