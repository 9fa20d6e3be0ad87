/*
 * Checks the functions that work out event ranges, lane orders, sub age groups, seed courses and
 * lane counts from the meet's tables. Settings go in and some results come out through the shared
 * meetState(), which the tests set just before a call; other results come back in the variables
 * passed. GetEventRange reports a refusal as -1 in refused and leaves a message in prompts, so a
 * test that calls it several times must clear or count those messages.
 */
#include "meetdbtest.h"

#include "platform/db/database.h"
#include "store/eventranges.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

namespace
{

class EventRanges : public MeetDbTest
{
protected:
    // Numbers the events 1 to upTo without gaps, which makes upTo the highest number a range may
    // reach.
    void addEvents(int upTo)
    {
        for (int n = 1; n <= upTo; ++n)
            exec(QStringLiteral("INSERT INTO events (eventnum) VALUES (?)"), {n});
    }
};

TEST_F(EventRanges, LastEventIsTheHighestNumberOrZero)
{
    // Starts at 99 so that the 0 for an empty table must have been written by the call.
    qint16 last = 99;
    GetLastEvent(last);
    EXPECT_EQ(last, 0);
    // The highest number is neither first nor last in the insert, so 40 can only come from
    // comparing the numbers.
    exec(QStringLiteral("INSERT INTO events (eventnum) VALUES (12), (40), (7)"));
    GetLastEvent(last);
    EXPECT_EQ(last, 40);
}

TEST_F(EventRanges, NumberRangeFollowsParityAndRefusesWhatDoesNotFit)
{
    addEvents(40);
    // The want values are what the same variables hold after the call, since first and last are
    // adjusted in place. wantRefused is -1 for refused and 0 for accepted.
    struct Case {
        qint16 parity, first, last;
        qint16 wantFirst, wantLast, wantStep, wantRefused;
    };
    // With a parity both ends move inward to a fitting number and the step is 2: even 1..9 becomes
    // 2..8. Even 3..3 becomes 4..2, whose ends have crossed, so it is refused. Without a parity
    // the step is 1, and a range is refused when it starts below 1, ends above event 40 or runs
    // backwards. The adjusted numbers are handed back even on a refusal.
    const Case cases[] = {
        {ParityEven, 1, 9, 2, 8, 2, 0}, {ParityOdd, 2, 10, 3, 9, 2, 0},     {ParityEven, 3, 3, 4, 2, 2, -1},
        {0, 0, 5, 0, 5, 1, -1},         {0, 1, 41, 1, 41, 1, -1},           {0, 9, 5, 9, 5, 1, -1},
        {0, 1, 40, 1, 40, 1, 0},        {ParityOdd, 40, 40, 41, 39, 2, -1},
    };
    for (const Case& c : cases) {
        // The recorder keeps its messages from case to case, and the checks below expect one or
        // none.
        prompts->messages().clear();
        // Marker contents: a number range must not touch the list of rounds.
        QVector<qint16> order{0, 77};
        qint16 mode = RangeByNumbers, parity = c.parity, first = c.first, last = c.last, step = 0,
               refused = 5, sid = 0, count = 33;
        GetEventRange(order, mode, parity, first, last, step, refused, sid, count);
        EXPECT_EQ(first, c.wantFirst) << c.first << ".." << c.last << " parity " << c.parity;
        EXPECT_EQ(last, c.wantLast) << c.first << ".." << c.last;
        EXPECT_EQ(step, c.wantStep) << c.first << ".." << c.last;
        EXPECT_EQ(refused, c.wantRefused) << c.first << ".." << c.last;
        EXPECT_EQ(count, 33); // untouched in mode 0
        EXPECT_EQ(order, (QVector<qint16>{0, 77}));
        if (c.wantRefused) {
            // An ASSERT, because the lines after it index the first message.
            ASSERT_EQ(prompts->messages().size(), 1u);
            EXPECT_EQ(prompts->messages()[0].text, QString::fromLatin1(EventRangeMessage));
            EXPECT_EQ(prompts->messages()[0].title, QStringLiteral("Warning"));
            EXPECT_EQ(prompts->messages()[0].style, vb::Critical);
        } else {
            EXPECT_TRUE(prompts->messages().empty());
        }
    }
}

TEST_F(EventRanges, MeetWithoutEventsRefusesEveryNumberRange)
{
    QVector<qint16> order;
    // With no events the highest number is 0, so even the smallest range, 1 to 1, lies beyond it.
    qint16 mode = RangeByNumbers, parity = 0, first = 1, last = 1, step = 0, refused = 0, sid = 0, count = 0;
    GetEventRange(order, mode, parity, first, last, step, refused, sid, count);
    EXPECT_EQ(refused, -1);
}

TEST_F(EventRanges, OtherModesWorkNothingOut)
{
    addEvents(5);
    QVector<qint16> order;
    // Backwards numbers, 3 to 2, would be refused in number mode. Here only refused is written,
    // from 4 to 0, and the rest keep their markers.
    qint16 mode = 7, parity = 0, first = 3, last = 2, step = 9, refused = 4, sid = 0, count = 8;
    GetEventRange(order, mode, parity, first, last, step, refused, sid, count);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(step, 9);
    EXPECT_EQ(count, 8);
    EXPECT_TRUE(prompts->messages().empty());
}

TEST_F(EventRanges, LaneNumbersComeOutAscending)
{
    // The stored rows begin with the middle lanes (4, 5, 3, 6), so an ascending result shows that
    // the numbers were sorted.
    exec(QStringLiteral("INSERT INTO lanes (num, num1, num2, num3, num4, num5, num6, num7, num8) "
                        "VALUES (8, 4, 5, 3, 6, 2, 7, 1, 8)"));
    exec(
        QStringLiteral("INSERT INTO lanes (num, num1, num2, num3, num4, num5, num6, num7, num8, num9, num10) "
                       "VALUES (10, 4, 5, 3, 6, 2, 7, 1, 8, 0, 9)"));
    qint16 n = 8;
    GetLaneNumbers(n);
    // Lane numbers start at element 1 of LaneOrder, so element 0 is left out of the comparison.
    EXPECT_EQ(meetState().LaneOrder.mid(1, 8), (QVector<qint16>{1, 2, 3, 4, 5, 6, 7, 8}));
    n = 10;
    GetLaneNumbers(n);
    // Lane 0 is a real lane in the ten-lane row and must sort to the front, not be dropped as an
    // empty field.
    EXPECT_EQ(meetState().LaneOrder.mid(1, 10), (QVector<qint16>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const QVector<qint16> before = meetState().LaneOrder;
    n = 6; // no row: unchanged
    GetLaneNumbers(n);
    EXPECT_EQ(meetState().LaneOrder, before);
}

TEST_F(EventRanges, SubAgeGroupsOfASplitEvent)
{
    // Group A has the ages 0 to 0 and is not counted, which leaves B and C: a count of 2, with
    // 9-10 in slot 1 and 11-12 in slot 2.
    exec(QStringLiteral("INSERT INTO events (eventnum, sub, subLow, subhigh) VALUES "
                        "(5, 'B', '9', '10'), (5, 'A', '0', '0'), (5, 'C', '11', '12'), (6, '', '0', '0')"));
    // The caller sizes both lists; slot 0 is not used.
    QVector<qint16> low(31), high(31);
    qint16 ev = 5, count = -3;
    GetSubAgeGroups(low, high, ev, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(low[1], 9);
    EXPECT_EQ(high[1], 10);
    EXPECT_EQ(low[2], 11);
    EXPECT_EQ(high[2], 12);

    ev = 6; // one row: not split
    // Back to the marker -3, which must survive both calls below because neither is expected to
    // write a count.
    count = -3;
    GetSubAgeGroups(low, high, ev, count);
    EXPECT_EQ(count, -3);

    meetState().MeetTypeCode = 2; // not an age-group meet
    // The same event gave two groups before, so only the meet type can make the difference.
    ev = 5;
    GetSubAgeGroups(low, high, ev, count);
    EXPECT_EQ(count, -3);
}

TEST_F(EventRanges, SeedCoursesGetTheFirstCourseOfTheOrder)
{
    exec(QStringLiteral("INSERT INTO entries (seedcourse) VALUES ('M'), ('Y'), ('S'), ('L'), ('y'), (NULL)"));
    // With no course order there is nothing to choose from, so even the unknown code M must stay.
    meetState().MeetCourseOrder = QString();
    FixSeedCourses();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE seedcourse = 'M'")), 1);

    // L, S and Y are kept as they are. M, the lower-case y and NULL become L, the first letter of
    // the order. group_concat skips NULL, so six values in the result also show that the NULL was
    // filled.
    meetState().MeetCourseOrder = QStringLiteral("LSY");
    FixSeedCourses();
    const auto rs = db().scalar(QStringLiteral("SELECT group_concat(seedcourse, ',') FROM "
                                               "(SELECT seedcourse FROM entries ORDER BY EID)"));
    EXPECT_EQ(rs.toString(), QStringLiteral("L,Y,S,L,L,L"));
}

TEST_F(EventRanges, DefinedSequenceGivesItsRoundsInOrder)
{
    addEvents(10);
    // The ORDER values run against the event numbers, from 7 for event 1 down to 1 for event 7,
    // and the list must still come out as 1 to 7.
    for (int i = 1; i <= 7; ++i)
        exec(QStringLiteral("INSERT INTO allsequences (evnum, sequ, \"ORDER\") VALUES (?, 3, ?)"),
             {i, 8 - i});
    QVector<qint16> order;
    // first 5 and last 2 would be refused as a number range; in this mode they are overwritten
    // with 1 and the number of rounds.
    qint16 mode = RangeBySequence, parity = 0, first = 5, last = 2, step = 0, refused = 4, sid = 3, count = 0;
    GetEventRange(order, mode, parity, first, last, step, refused, sid, count);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(step, 1);
    // Rounds start at element 1, so seven rounds need at least eight elements.
    ASSERT_GE(order.size(), 8);
    EXPECT_EQ(order.mid(1, 7), (QVector<qint16>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(prompts->messages().empty());

    // An empty session: the session list's own message first, then this one.
    sid = 4;
    // The variables still hold the results of the first call, so count and last must be set back
    // to 0 here.
    GetEventRange(order, mode, parity, first, last, step, refused, sid, count);
    EXPECT_EQ(refused, -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(last, 0);
    ASSERT_EQ(prompts->messages().size(), 2u);
    EXPECT_EQ(prompts->messages()[1].text, QString::fromLatin1(NoSequenceMessage));
    EXPECT_EQ(prompts->messages()[1].style, vb::OKOnly);
}

TEST_F(EventRanges, LaneCountOutsideThreeToTwelveIsSetToSix)
{
    // Two meet rows, so that an update without a limit to the first row would show in B.
    exec(QStringLiteral("INSERT INTO meet (NAMEE, LANES) VALUES ('A', 13), ('B', 13)"));
    // The values just above and just below the accepted range.
    for (qint16 lanes : {qint16(13), qint16(2)}) {
        prompts->messages().clear();
        // Removes the twelve patterns written in the first round; otherwise a row for six lanes
        // would already be there and the second round would not test the writing.
        exec(QStringLiteral("DELETE FROM lanes"));
        meetState().LaneCount = lanes;
        CheckLanes();
        EXPECT_EQ(meetState().LaneCount, 6);
        EXPECT_EQ(scalar(QStringLiteral("SELECT LANES FROM meet WHERE NAMEE = 'A'")).toInt(), 6);
        EXPECT_EQ(scalar(QStringLiteral("SELECT LANES FROM meet WHERE NAMEE = 'B'")).toInt(),
                  13); // first row only
        ASSERT_EQ(prompts->messages().size(), 1u);
        EXPECT_EQ(prompts->messages()[0].text,
                  QStringLiteral(
                      "Incorrect number of lanes specified.\r\rReturn to MEET SETUP under FILE and specify "
                      "correct number of lanes.\r\rTemporarily set to SIX (6)  LANES."));
        EXPECT_EQ(prompts->messages()[0].title, QStringLiteral("Note:"));
        EXPECT_EQ(prompts->messages()[0].style, vb::Critical);
        // No row for six lanes: the standard patterns are written.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM lanes")), 12);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM lanes WHERE num = 6")), 1);
    }
}

TEST_F(EventRanges, LanePatternsRebuiltUnlessExactlyOneRowFitsTheCount)
{
    meetState().LaneCount = 8;
    // The value 99 marks this row as the test's own, so it can be told from a standard pattern.
    exec(QStringLiteral("INSERT INTO lanes (num, num1) VALUES (8, 99)"));
    CheckLanes();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM lanes")), 1); // one row: left alone
    // A second row for eight lanes makes the choice ambiguous, so the whole table is replaced and
    // both marked rows disappear.
    exec(QStringLiteral("INSERT INTO lanes (num, num1) VALUES (8, 98)"));
    CheckLanes();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM lanes")), 12);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM lanes WHERE num1 IN (98, 99)")), 0);
    // Eight lanes is an accepted count, so the rebuild is silent.
    EXPECT_TRUE(prompts->messages().empty());
}

} // namespace
