/*
 * Runs TavrinCombineMeets on small made-up meets and checks who qualifies, in which place, and
 * what the user is told. A test puts swimmers into the source meets a and b, adjusts a CombineRun,
 * runs it under a RecordingPrompts and compares the current meet's entries with a short list of
 * name and place. Tests that run more than once empty the current meet's entries in between, since
 * places left by one run would otherwise mix with the next.
 */
#include "../combinetest.h"

#include "combine/stavrinrun.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/recordingprompts.h"

namespace
{

// Only converts the text; the callers do the splitting at blanks, so a swimmer's name in an
// expected list must not contain one.
QString splitList(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

class TavrinRunTest : public TwoSourcesTest
{
protected:
    void SetUp() override
    {
        TwoSourcesTest::SetUp();
        ta = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
        tb = addTeam(*b, QStringLiteral("Beta"), QStringLiteral("BET"));
    }

    // Every swimmer gets the same seed time and no prelim time, so in a run ranked by finals only
    // the final time tells them apart.
    void swim(Database& db, qint64 team, const QString& name, const QString& final, const QVariant& reg = QVariant())
    {
        addEntry(db, addAthlete(db, name, QStringLiteral("Swim"), team, QStringLiteral("F"), reg), 1,
                 QStringLiteral("30.00"), QVariant(), final);
    }

    // Finals of meet A: 50.00 .. 54.00; of meet B: 60.00 .. 63.00.
    void quotaCase()
    {
        // All of meet A is faster than all of meet B. A place list with B60 ahead of A53 therefore
        // proves that automatic qualifiers go before faster at-large swimmers.
        for (int k = 0; k < 5; ++k)
            swim(*a, ta, QStringLiteral("A%1").arg(50 + k), QStringLiteral("%1.00").arg(50 + k));
        for (int k = 0; k < 4; ++k)
            swim(*b, tb, QStringLiteral("B%1").arg(60 + k), QStringLiteral("%1.00").arg(60 + k));
    }

    qint64 ta = 0;
    qint64 tb = 0;
};

TEST_F(TavrinRunTest, AutomaticQualifiersOfEveryMeetComeFirstThenTheAtLargeUpToTheQuotaAndTiesForTheLastPlace)
{
    quotaCase();
    {
        RecordingPrompts prompts;
        // Three automatic places per meet take A50 to A52 and B60 to B62. The two at-large places
        // go to the fastest of the rest, A53 and A54, so B63 is left out.
        CombineRun run = finalsRun(3, 2);
        ASSERT_TRUE(TavrinCombineMeets(run));
        EXPECT_EQ(placesOf(1), splitList("A50|1 A51|2 A52|3 B60|4 B61|5 B62|6 A53|7 A54|8").split(QLatin1Char(' ')));
        EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Operation Complete|Event 1 is completed.")});
    }
    // a second 54.00 of meet A ties the last place: it comes along with the notice and the same place
    meetDatabase().execute(QStringLiteral("DELETE FROM entries"));
    // The quota is still 3 + 3 + 2 = 8, but A54 and A54b share 54.00 at place 8, so nine swimmers
    // are expected.
    swim(*a, ta, QStringLiteral("A54b"), QStringLiteral("54.00"));
    RecordingPrompts prompts;
    CombineRun run = finalsRun(3, 2);
    ASSERT_TRUE(TavrinCombineMeets(run));
    EXPECT_EQ(placesOf(1),
              splitList("A50|1 A51|2 A52|3 B60|4 B61|5 B62|6 A53|7 A54|8 A54b|8").split(QLatin1Char(' ')));
    ASSERT_GE(prompts.messages.size(), 2);
    // The tie notice must be the first message and the completion the last; the size check above
    // allows others between them.
    EXPECT_EQ(prompts.messages.front(), QStringLiteral("Note|Tie for last place at 54.00 in event 1 ."));
    EXPECT_EQ(prompts.messages.back(), QStringLiteral("Operation Complete|Event 1 is completed."));
}

TEST_F(TavrinRunTest, TheAlternatesWidenTheQuotaAndTheRegistrationTextsChooseWhoMayQualify)
{
    struct Case {
        const char* what;
        const char* include;
        const char* orInclude;
        int alternates;
        const char* places;
    };
    // Each row is judged against a quota of 2. With abc alone, R2 and R4 qualify, which shows that
    // the text may stand anywhere, in either case, and beside an apostrophe. With abc or xyz three
    // swimmers match, and the quota keeps the faster two, R1 and R2.
    const Case cases[] = {
        {"no texts, no alternates", "", "", 0, "R1|1 R2|2"},
        {"two alternates (other range off: not counted)", "", "", 2, "R1|1 R2|2"},
        {"first text only: the second left empty lets nobody else in", "abc", "", 0, "R2|1 R4|2"},
        {"either text", "abc", "xyz", 0, "R1|1 R2|2"},
        {"second text alone is not a filter", "", "xyz", 0, "R1|1 R2|2"},
    };
    swim(*a, ta, QStringLiteral("R1"), QStringLiteral("50.00"), QStringLiteral("xyz-1"));
    swim(*a, ta, QStringLiteral("R2"), QStringLiteral("51.00"), QStringLiteral("qqABCqq"));
    // R3 has no registration text, so neither text can match it; it is faster than R4 and would
    // take second place if the filter let it through.
    swim(*a, ta, QStringLiteral("R3"), QStringLiteral("52.00"), QVariant());
    swim(*a, ta, QStringLiteral("R4"), QStringLiteral("53.00"), QStringLiteral("it's abc"));
    for (const Case& c : cases) {
        meetDatabase().execute(QStringLiteral("DELETE FROM entries"));
        RecordingPrompts prompts;
        CombineRun run = finalsRun(0, 2, {QStringLiteral("DATA2")});
        run.variant.include = QString::fromLatin1(c.include);
        run.variant.orInclude = QString::fromLatin1(c.orInclude);
        run.variant.alternates = c.alternates;
        ASSERT_TRUE(TavrinCombineMeets(run)) << c.what;
        EXPECT_EQ(placesOf(1), splitList(c.places).split(QLatin1Char(' '))) << c.what;
    }
}

TEST_F(TavrinRunTest, OtherRangeTakesOnlyTheSwimmersSlowerThanTheClassicsMeetsSlowestRealSeed)
{
    // the classics meet (data3): seeds up to 58.00 and an NT, which is no real seed
    b->execute(QStringLiteral("DELETE FROM entries"));
    // The seed also serves as the last name, which tells the three classics swimmers apart.
    for (const char* seed : {"55.00", "58.00", "9999.55"})
        addEntry(*b, addAthlete(*b, QStringLiteral("C"), QString::fromLatin1(seed), tb), 1, QString::fromLatin1(seed),
                 QVariant(), QVariant());
    for (const char* final : {"57.00", "58.00", "59.00"})
        swim(*a, ta, QStringLiteral("S%1").arg(QString::fromLatin1(final).left(2)), QString::fromLatin1(final));
    RecordingPrompts prompts;
    // The quota is wider than the three candidates, so anyone missing from the result was dropped
    // by the comparison with 58.00. S58 equals that time and is dropped too: only strictly slower
    // swimmers stay.
    CombineRun run = finalsRun(0, 5, {QStringLiteral("DATA2")});
    run.fromRange = true;
    run.startPlace = QStringLiteral("3");
    run.variant.alternates = 1;
    ASSERT_TRUE(TavrinCombineMeets(run));
    EXPECT_EQ(placesOf(1), QStringList{QStringLiteral("S59|1")});

    // an event without real seeds in the classics meet drops nothing
    b->execute(QStringLiteral("UPDATE entries SET SEEDTIME = '9999.55'"));
    meetDatabase().execute(QStringLiteral("DELETE FROM entries"));
    // The same run is repeated with its range settings unchanged; only the seeds in the classics
    // meet differ, so they alone explain why S57 and S58 now qualify.
    ASSERT_TRUE(TavrinCombineMeets(run));
    EXPECT_EQ(placesOf(1), splitList("S57|1 S58|2 S59|3").split(QLatin1Char(' ')));
}

TEST_F(TavrinRunTest, AClassicsNumberThatNamesNoMeetOfTheProgramIsRefusedBeforeAnythingIsWritten)
{
    // One swimmer who would qualify is needed, or an empty result would not show that the run was
    // refused.
    swim(*a, ta, QStringLiteral("S1"), QStringLiteral("50.00"));
    // Covers empty, zero, trailing and leading characters, a path, and numbers for which the
    // program has no meet.
    for (const char* number : {"", "0", "1\\x", "../data3", "12", "x3", "1000"}) {
        RecordingPrompts prompts;
        CombineRun run = finalsRun(0, 5, {QStringLiteral("DATA2")});
        run.fromRange = true;
        run.startPlace = QString::fromLatin1(number);
        EXPECT_FALSE(TavrinCombineMeets(run)) << number;
        EXPECT_EQ(prompts.messages,
                  QStringList{QStringLiteral("Reminder|Please enter the NUMBER of the CLASSICS MEET before proceeding.")})
            << number;
        EXPECT_TRUE(placesOf(1).isEmpty()) << number;
    }
    // Blanks around a valid number are ignored, and the folder name comes back in capitals.
    EXPECT_EQ(classicsMeetFolder(QStringLiteral(" 3 ")), QStringLiteral("DATA3"));
}

TEST_F(TavrinRunTest, FinalistsOfAPrelimsAndFinalsEventAreMarkedByTheFormatBeforeTheWalk)
{
    // addEvent stored format 1 in DESC, so the format is changed in the current meet alone; the
    // source meets keep theirs.
    meetDatabase().execute(QStringLiteral("UPDATE events SET DESC = '6' WHERE EVENTNUM = 1"));
    for (int k = 0; k < 10; ++k)
        swim(*a, ta, QStringLiteral("A%1").arg(k + 10), QStringLiteral("%1.00").arg(50 + k));
    // The half seconds interleave the two meets, 50.00, 50.50, 51.00 and so on, so no two of the
    // 20 finals tie.
    for (int k = 0; k < 10; ++k)
        swim(*b, tb, QStringLiteral("B%1").arg(k + 10), QStringLiteral("%1.50").arg(50 + k));
    RecordingPrompts prompts;
    // One automatic place per meet leaves 18 swimmers for 30 at-large places, so all 20 get in and
    // the 18 finalists are not a result of the quota.
    CombineRun run = finalsRun(1, 30);
    ASSERT_TRUE(TavrinCombineMeets(run));
    // format 6 with 6 lanes: 18 finalists, whatever the gathering marked
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM HSTABLE WHERE \"SEQUENCE\" = 0")).toInt(), 18);
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM HSTABLE")).toInt(), 20);
}

TEST_F(TavrinRunTest, ALockedSourceStopsTheRunWithTheNetworkErrorAndKeepsTheEventsBefore)
{
    oneSwimmerPerEvent(*a, ta, 3);
    // The fixture gives up its own handles before the lock helper asks for exclusive hold of the
    // data2 file.
    a.reset();
    b.reset();
    RecordingPrompts prompts;
    CombineRun run = runOf(1, 3, {QStringLiteral("DATA2")});
    // One place is enough, as each event of the source has a single swimmer.
    run.atLargeTotal = 1;
    EXPECT_FALSE(runWithSourceLockedAt(run, QStringLiteral("data2"), 3, TavrinCombineMeets));
    // Events 1 and 2 were finished before the lock was taken and keep their entry; event 3 must
    // have none, not a partial result.
    for (int event = 1; event <= 3; ++event)
        EXPECT_EQ(placesOf(event).size(), event <= 2 ? 1 : 0) << event;
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.front().startsWith(QStringLiteral("|Unexpected network error ")))
        << prompts.messages.front().toStdString();
    EXPECT_TRUE(prompts.messages.front().contains(
        QStringLiteral("Event 3 was not combined; the events before it are in the meet.")));
    // The failed run must leave the program set on the current meet, not on the source it was
    // reading.
    EXPECT_EQ(setupValue(SetupMeetFolder), QStringLiteral("data1"));
}
