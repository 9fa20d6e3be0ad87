/*
 * Drives the results save over events that are split into sub age groups or sexes, and checks the
 * places, group numbers and points it leaves behind. Each test puts events, athletes, entries and
 * swims in place, calls show() to select the event, and then runs save(), so the setup order
 * matters. Afterwards fieldOf() reads a column back for a list of ids, and the expected strings
 * follow the order of that list. The tests share the inherited state and the global save and meet
 * state, which some of them also set or inspect directly.
 */
#include "test_savemeet.h"

#include "platform/db/database.h"
#include "results/save.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "support/seamanswer.h"

#include <gtest/gtest.h>

namespace
{

class PassSave : public SaveMeet
{
protected:
    // Event 1 split into sub age groups A 8-8, B 9-10 and C 11-12, each a timed final.
    void multiAge(const QString& sx, const QString& eventsex)
    {
        // The three ranges meet without gaps from 8 to 12, so an age of 7 lies below them all.
        // Tests use that age to see where a swimmer outside every range ends up.
        const char* groups[][3] = {{"A", "8", "8"}, {"B", "9", "10"}, {"C", "11", "12"}};
        for (const auto& g : groups) {
            Event e;
            e.sx = sx;
            e.eventsex = eventsex;
            e.multiage = QStringLiteral("YES");
            e.sub = QString::fromLatin1(g[0]);
            e.subLow = QString::fromLatin1(g[1]);
            e.subHigh = QString::fromLatin1(g[2]);
            addEvent(e);
        }
    }
    // Adds the athlete, an entry in event 1 and the swim under one id, so tests can name a swimmer
    // by a single number. Age and sex go into both the athlete and the swim row and must agree,
    // which passing them once here ensures.
    void swimmer(int eid, const QString& sex, int age, const QString& time, int club = 1)
    {
        addAthlete(eid, sex, age, club);
        addEntry(eid, 1);
        addSwim(eid, time, 1, eid,
                {{QStringLiteral("AGE"), QString::number(age)}, {QStringLiteral("SEX"), sex}});
    }
};

TEST_F(PassSave, EachSubAgeGroupIsPlacedFromOneAndAYoungerSwimmerWithTheLastGroup)
{
    multiAge(QStringLiteral("F"), QStringLiteral("GIRLS"));
    // Three point values are enough because the largest group, C with the 7-year-old, has three
    // swimmers.
    setPoints({QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("6")});
    swimmer(1, QStringLiteral("F"), 8, QStringLiteral("  :30.00"));
    swimmer(2, QStringLiteral("F"), 8, QStringLiteral("  :31.00"));
    swimmer(3, QStringLiteral("F"), 9, QStringLiteral("  :29.00"));
    swimmer(4, QStringLiteral("F"), 10, QStringLiteral("  :32.00"));
    swimmer(5, QStringLiteral("F"), 11, QStringLiteral("  :28.00"));
    swimmer(6, QStringLiteral("F"), 12, QStringLiteral("  :33.00"));
    swimmer(7, QStringLiteral("F"), 7, QStringLiteral("  :27.00"));
    show(1);
    ASSERT_EQ(state.SubGroupCount, 3);
    EXPECT_EQ(save(), 0);
    // Ids are listed by group and then by time, with 7 ahead of 5 and 6: the 7-year-old is placed
    // in group C, and :27.00 beats :28.00 and :33.00. Places therefore read as one run per group.
    const QVector<int> all{1, 2, 3, 4, 7, 5, 6};
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), all), QStringList({"1", "2", "1", "2", "1", "2", "3"}));
    EXPECT_EQ(fieldOf(QStringLiteral("MULTI"), all), QStringList({"1", "1", "2", "2", "3", "3", "3"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), all),
              QStringList({"10", "8", "10", "8", "10", "8", "6"}));
    // The group index is left on the last group handled, not reset after the save.
    EXPECT_EQ(resultsSaveState().SubGroupIndex, 3);
}

TEST_F(PassSave, AMixedMultiAgeEventPlacesEachSexOfEachGroupAndMakesOneLabelsStep)
{
    multiAge(QStringLiteral("X"), QStringLiteral("MIXED"));
    swimmer(1, QStringLiteral("F"), 8, QStringLiteral("  :30.00"));
    swimmer(2, QStringLiteral("M"), 8, QStringLiteral("  :31.00"));
    swimmer(3, QStringLiteral("F"), 9, QStringLiteral("  :29.00"));
    swimmer(4, QStringLiteral("M"), 10, QStringLiteral("  :32.00"));
    swimmer(5, QStringLiteral("F"), 12, QStringLiteral("  :28.00"));
    swimmer(6, QStringLiteral("M"), 11, QStringLiteral("  :33.00"));
    // This boy of 7 joins the boys of group C, where :34.00 is second to swimmer 6 with :33.00.
    // The girl of that group keeps her own first place, so sexes are not ranked together.
    swimmer(7, QStringLiteral("M"), 7, QStringLiteral("  :34.00"));
    show(1);
    state.Options.ChkSaveLabels = true;
    int labels = 0;
    // Replaces the label service with a counter, so the test can tell one call per save from one
    // call per group and sex. It also checks that the automatic mode is on during the call; the
    // mode must be off again once save() returns.
    ScopedAnswer<void(ResultsScreenState&)> award(saveServices().awardLabels, [&](ResultsScreenState& s) {
        EXPECT_TRUE(s.AutoLabelMode);
        ++labels;
    });
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1, 2, 3, 4, 5, 6, 7}),
              QStringList({"1", "1", "1", "1", "1", "1", "2"}));
    EXPECT_EQ(fieldOf(QStringLiteral("MULTI"), {1, 2, 3, 4, 5, 6, 7}),
              QStringList({"1", "1", "2", "2", "3", "3", "3"}));
    EXPECT_EQ(labels, 1);
    EXPECT_FALSE(state.AutoLabelMode);

    // An event whose labels were produced gets none again.
    exec(QStringLiteral("INSERT INTO printed (ev) VALUES (1)"));
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(labels, 1);
}

TEST_F(PassSave, TheRelayTeamsOfAMixedMultiAgeRelayAreSavedAndPlacedInTheGirlsPassOfTheirGroup)
{
    // Two sub groups of a mixed relay, two relays each with typed times. A relay team of sex "X" is
    // saved and placed as a girls' relay of the same group would be.
    for (const char* sex : {"F", "X"}) {
        SCOPED_TRACE(sex);
        // Both rounds reuse event 1 and ids 1 to 4, so rows from the first sex must be gone before
        // the second is built.
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM athletes"));
        clearWorkRows();
        const char* groups[][3] = {{"A", "9", "10"}, {"B", "11", "12"}};
        for (const auto& g : groups) {
            Event e;
            e.sx = QStringLiteral("X");
            e.eventsex = QStringLiteral("MIXED");
            e.ir = QStringLiteral("R");
            e.stroke = QStringLiteral("FREE RELAY");
            e.distance = 200;
            e.multiage = QStringLiteral("YES");
            e.sub = QString::fromLatin1(g[0]);
            e.subLow = QString::fromLatin1(g[1]);
            e.subHigh = QString::fromLatin1(g[2]);
            addEvent(e);
        }
        setPoints({QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("6")});
        const struct {
            int eid;
            const char* letter;
            const char* time;
            int club;
        } relays[] = {{1, "A", " 2:30.00", 1},
                      {2, "A", " 2:31.00", 2},
                      {3, "B", " 2:20.00", 1},
                      {4, "B", " 2:21.00", 2}};
        // For a relay the AGE field of the swim row carries the group letter. All the athletes are
        // given age 10, which would fit only group A, yet relays 3 and 4 are expected in group 2,
        // so the letter decides.
        for (const auto& r : relays) {
            addAthlete(r.eid, QString::fromLatin1(sex), 10, r.club);
            addEntry(r.eid, 1);
            addSwim(r.eid, QString::fromLatin1(r.time), 1, r.eid,
                    {{QStringLiteral("AGE"), QString::fromLatin1(r.letter)},
                     {QStringLiteral("SEX"), QString::fromLatin1(sex)}});
        }
        show(1);
        ASSERT_EQ(state.SubGroupCount, 2);
        EXPECT_EQ(save(), 0);
        const QVector<int> all{1, 2, 3, 4};
        // Typed times are stored as seconds: 2:30.00 becomes 2 * 60 + 30 = 150.00.
        EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), all),
                  QStringList({"150.00", "151.00", "140.00", "141.00"}));
        EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), all), QStringList({"1", "2", "1", "2"}));
        EXPECT_EQ(fieldOf(QStringLiteral("MULTI"), all), QStringList({"1", "1", "2", "2"}));
        EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), all), QStringList({"1", "2", "1", "2"}));
        EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), all), QStringList({"10", "8", "10", "8"}));
    }
}

TEST_F(PassSave, RestrictedScoringCountsTheScorersOfEachSubAgeGroupOnItsOwn)
{
    multiAge(QStringLiteral("F"), QStringLiteral("GIRLS"));
    // Move up, one individual scorer per team.
    setScoringOption(6, QStringLiteral("2"));
    setScoringOption(9, QStringLiteral("  1"));
    setPoints({QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("6")});
    swimmer(1, QStringLiteral("F"), 8, QStringLiteral("  :30.00"), 1);
    swimmer(2, QStringLiteral("F"), 8, QStringLiteral("  :31.00"), 1);
    swimmer(3, QStringLiteral("F"), 8, QStringLiteral("  :32.00"), 2);
    swimmer(4, QStringLiteral("F"), 9, QStringLiteral("  :29.00"), 1);
    swimmer(5, QStringLiteral("F"), 10, QStringLiteral("  :33.00"), 2);
    show(1);
    EXPECT_EQ(save(), 0);
    // Team 1 used its scorer in group A and has one again in group B.
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), {1, 2, 3, 4, 5}),
              QStringList({"1", "9999", "2", "1", "2"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), {1, 2, 3, 4, 5}),
              QStringList({"10", "0", "8", "10", "8"}));
}

TEST_F(PassSave, TheFinalsRoundOfASubEventIsPlacedHeatByHeat)
{
    multiAge(QStringLiteral("F"), QStringLiteral("GIRLS"));
    exec(QStringLiteral("UPDATE events SET DESC = '5'"));
    // Swimmers 1 to 8 get :21.00 to :28.00 in heat 1, and swimmer 9 gets :20.00 alone in heat 2.
    // The fastest time is thus in the later heat, which tells placing by heat from placing by
    // time.
    for (int id = 1; id <= 9; ++id) {
        addAthlete(id, QStringLiteral("F"), 9);
        addEntry(id, 1, {{QStringLiteral("MULTI"), 2}, {QStringLiteral("FINALHEAT"), id <= 8 ? 1 : 2}});
        addSwim(id, QStringLiteral("  :%1.00").arg(id == 9 ? 20 : 20 + id), id <= 8 ? 1 : 2, id);
    }
    show(1, 2);
    // The event list's line names sub event B in character 51.
    state.EventLines = {QString(50, QLatin1Char(' ')) + QStringLiteral("B")};
    state.EventIndex = 0;
    meetState().CurSubEvent = 2;
    EXPECT_EQ(save(), 0);
    // Fast to slow: heat 1 is placed 1-8 before the faster time of heat 2.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1, 8, 9}), QStringList({"1", "8", "9"}));
    EXPECT_EQ(resultsSaveState().SubGroupIndex, 2);
    // A swimmer of heat 1 scratched from the final stays at the end of that heat's band.
    meetState().ReportDatabase->execute(
        QStringLiteral("UPDATE hstable6 SET SCRFINAL = -1, TIME = 'SCR', DECTIME = '9999.77' WHERE ID = 3"));
    EXPECT_EQ(save(), 0);
    // With swimmer 3 out, 4 moves up to third and 8 to seventh, while 3 takes eighth. Swimmer 9
    // stays ninth because heat 1 still fills eight places.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1, 3, 4, 8, 9}), QStringList({"1", "8", "3", "7", "9"}));
}

TEST_F(PassSave, TheDivingFinalOfASubEventIsOneOrderByScore)
{
    multiAge(QStringLiteral("F"), QStringLiteral("GIRLS"));
    exec(QStringLiteral("UPDATE events SET DESC = '4', STROKENAME = 'DIVING'"));
    // Ten divers of sub event B in dive order (the best dives last); the 8th and 9th best score alike.
    const char* scores[] = {"150.00", "160.00", "170.00", "175.00", "175.00",
                            "180.00", "190.00", "200.00", "210.00", "220.00"};
    // Each diver has a heat number of their own, so placing by heat would put diver 1 first.
    // Scores rise with the id, and the expected order is the reverse.
    for (int id = 1; id <= 10; ++id) {
        addAthlete(id, QStringLiteral("F"), 9);
        addEntry(id, 1, {{QStringLiteral("MULTI"), 2}, {QStringLiteral("FINALHEAT"), id}});
        addSwim(id, QString::fromLatin1(scores[id - 1]), id, 0,
                {{QStringLiteral("DECTIME"), QString::fromLatin1(scores[id - 1])}});
    }
    show(1, 2);
    // The expectations below hold only for diving, where a higher score is better, so the test
    // stops here if the event was not recognised as such.
    ASSERT_NE(currentEvent().CurDiving, 0);
    state.EventLines = {QString(50, QLatin1Char(' ')) + QStringLiteral("B")};
    state.EventIndex = 0;
    meetState().CurSubEvent = 2;
    EXPECT_EQ(save(), 0);
    // Divers 5 and 4 both have 175.00 and share place 6; place 7 is skipped and diver 3 with
    // 170.00 is eighth.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}),
              QStringList({"1", "2", "3", "4", "5", "6", "6", "8", "9", "10"}));
}

} // namespace
