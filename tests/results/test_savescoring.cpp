/*
 * Saves small meets and reads back the places, groups and points that the save wrote to the
 * entries. The helpers build one event with known times and cut lists, and the tests then switch
 * scoring options and save again on the same data. FINALPLACE and scoreplace are compared
 * separately, since a swimmer can hold a final place and still have no scoring place. The last
 * test calls a counting function directly on the entries that a save has filled.
 */
#include "test_savemeet.h"

#include "platform/db/database.h"
#include "results/save.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

namespace
{

class ScoringSave : public SaveMeet
{
protected:
    // A timed final of swimmers with these times in heat 1, lanes in order; swimmer i has entry i.
    void timedFinal(const QStringList& times, const QVector<int>& clubs = {})
    {
        addEvent({});
        for (int i = 1; i <= times.size(); ++i) {
            addAthlete(i, QStringLiteral("F"), 10, clubs.isEmpty() ? 1 : clubs[i - 1]);
            addEntry(i, 1, {{QStringLiteral("SEEDTIME"), QStringLiteral("%1.00").arg(60 + i)}});
            addSwim(i, times[i - 1], 1, i);
        }
        show(1);
    }
    // The meet's cut options and event 1's times in the lists ACUT (list 1) and BCUT (list 2); an
    // empty type leaves the meet without cut lists.
    void cutOptions(const QString& type, const QString& aCut = QString(), const QString& bCut = QString(),
                    const QString& basis = QStringLiteral("M"))
    {
        // Old rows go first, so a test can call this repeatedly to replace the cuts, or pass an
        // empty type just to remove them.
        exec(QStringLiteral("DELETE FROM cuts1"));
        if (type.isEmpty())
            return;
        const QString insert = QStringLiteral(
            "INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (1, ?, ?, ?, ?, '')");
        // A cut that is not given is stored as one blank, so both lists have a row for the event.
        exec(insert, {aCut.isEmpty() ? QStringLiteral(" ") : aCut, type, QStringLiteral("ACUT"), basis});
        exec(insert, {bCut.isEmpty() ? QStringLiteral(" ") : bCut, type, QStringLiteral("BCUT"), basis});
    }
    QVector<int> ids(int n)
    {
        QVector<int> out;
        for (int i = 1; i <= n; ++i)
            out << i;
        return out;
    }
};

TEST_F(ScoringSave, LastHeatOnlyPlacesThatHeatForScoringAndTheOthersAfterIt)
{
    setScoringOption(20, QStringLiteral("1"));
    addEvent({});
    // Heat 3 is the last heat and the slowest. Its two equal times tie for first, while the faster
    // swimmers of heats 1 and 2 get no scoring place and follow as 4 and 5, in time order.
    const char* times[] = {" 1:00.10", " 1:00.10", " 1:01.00", "  :55.00", "  :58.00"};
    const int heats[] = {3, 3, 3, 1, 2};
    for (int i = 1; i <= 5; ++i) {
        addAthlete(i, QStringLiteral("F"), 10);
        addEntry(i, 1);
        addSwim(i, QString::fromLatin1(times[i - 1]), heats[i - 1], i,
                {{QStringLiteral("JDPLACE"), i == 3 ? QStringLiteral("1") : QString()}});
    }
    show(1);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), ids(5)), QStringList({"1", "1", "1", "0", "0"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), ids(5)), QStringList({"1", "1", "1", "4", "5"}));
}

TEST_F(ScoringSave, RestrictedScoringLimitsTheScorersOfATeam)
{
    setScoringOption(6, QStringLiteral("2"));
    // At most two scorers a team. Swimmers 3 and 5 are the third and fourth of team 1, so they get
    // the marker 9999 and no points.
    setScoringOption(9, QStringLiteral("  2"));
    setPoints({QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("5")});
    timedFinal({QStringLiteral("  :25.00"), QStringLiteral("  :26.00"), QStringLiteral("  :27.00"),
                QStringLiteral("  :28.00"), QStringLiteral("  :29.00")},
               {1, 1, 1, 2, 1});
    EXPECT_EQ(save(), 0);
    // With option 6 at 2 the places close up: swimmer 4 was fourth, moves to third and earns 6
    // points.
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), ids(5)), QStringList({"1", "2", "9999", "3", "9999"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), ids(5)), QStringList({"10", "8", "0", "6", "0"}));

    // With 3 the excess swimmers are still marked, but nobody moves up and swimmer 4 keeps place
    // 4.
    setScoringOption(6, QStringLiteral("3"));
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), ids(5)), QStringList({"1", "2", "9999", "4", "9999"}));
}

TEST_F(ScoringSave, TimeStandardGroupsAndTheScoringGroup)
{
    setPoints({QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("6")});
    timedFinal({QStringLiteral("  :59.50"), QStringLiteral(" 1:00.00"), QStringLiteral(" 1:05.00"),
                QStringLiteral(" 1:10.00"), QStringLiteral(" 1:10.01")});

    // An A-B meet on meet times: the groups, and group B scores by its own places.
    cutOptions(QStringLiteral("312 4"), QStringLiteral("60.00"), QStringLiteral("70.00"));
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(fieldOf(QStringLiteral("ABC"), ids(5)), QStringList({"A", "A", "B", "B", "C"}));
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), {3, 4}), QStringList({"1", "2"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), ids(5)), QStringList({"0", "0", "10", "8", "0"}));

    // An A meet on seed times (61.00 ... 65.00 against 63.00).
    cutOptions(QStringLiteral("21  1"), QStringLiteral("63.00"), QString(), QStringLiteral("S"));
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(fieldOf(QStringLiteral("ABC"), ids(5)), QStringList({"A", "A", "A", "B", "B"}));

    // An incomplete round writes no groups and no points.
    exec(QStringLiteral("UPDATE entries SET ABC = 'x'"));
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET TIME = NULL WHERE ID = 5"));
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT ABC FROM entries")), QStringList({"x"}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT FINALPOINTS FROM entries")), QStringList({"0"}));
    EXPECT_EQ(value(QStringLiteral("SELECT CompleteRes FROM events")).toString(), "N");
}

TEST_F(ScoringSave, AResultCodeNeverScoresUnderAnyScoringRule)
{
    // Six point values for six swimmers, so places 4 to 6 would earn 5, 4 and 3 if a code were
    // scored. The zeros therefore come from the result code and not from a short table.
    setPoints({QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("5"),
               QStringLiteral("4"), QStringLiteral("3")});
    timedFinal({QStringLiteral("  :25.00"), QStringLiteral("  :26.00"), QStringLiteral("  :27.00"),
                QStringLiteral("DQ"), QStringLiteral("DQ"), QStringLiteral("NS")});
    struct Case {
        const char* name;
        const char* restriction;
        bool groupB;
    };
    // The group B case has to stay last, because the checks after the loop read what its save left
    // behind.
    const Case cases[] = {
        {"places", " ", false},
        {"restricted, move up", "2", false},
        {"restricted, no change", "3", false},
        {"A meet, group B by meet time", " ", true},
    };
    // A limit above the number of swimmers, so the restricted rules run without shutting anyone
    // out.
    setScoringOption(9, QStringLiteral("  9"));
    for (const Case& c : cases) {
        setScoringOption(6, QString::fromLatin1(c.restriction));
        // The cut of 25.50 leaves swimmer 1 in group A and puts 2 and 3 in B. The other cases pass
        // an empty type, which clears the cuts.
        cutOptions(c.groupB ? QStringLiteral("21  2") : QString(), QStringLiteral("25.50"));
        EXPECT_EQ(save(), 0) << c.name;
        EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {4, 5, 6}), QStringList({"4", "5", "6"})) << c.name;
        EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), {4, 5, 6}), QStringList({"0", "0", "0"})) << c.name;
        EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), {4, 5, 6}), QStringList({"0", "0", "0"})) << c.name;
    }
    // The swimmers of group B are placed there from 1.
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), {2, 3}), QStringList({"1", "2"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), {2, 3}), QStringList({"10", "8"}));
}

TEST_F(ScoringSave, PowerPointsFromTheBaseTime)
{
    setScoringOption(27, QStringLiteral("1"));
    setPoints({QStringLiteral("10")});
    // Points are 1000 times the cube of base over time. Against 25.00, a swim of 50.00 gives 1000
    // * 0.5^3 = 125, and 24.00 gives 1130.28, stored as 1130. The place table's 10 is not used.
    exec(QStringLiteral("INSERT INTO PowerPoints (yr, course, gender, distance, stroke, base, ir) "
                        "VALUES ('2024', 'Y', 'F', '50', 'FREE', '25.00', 'I')"));
    timedFinal({QStringLiteral("  :25.00"), QStringLiteral("  :50.00"), QStringLiteral("  :24.00"),
                QStringLiteral("DQ")});
    // An entry without a final time gets "0"; a scratched one keeps its points.
    addAthlete(5, QStringLiteral("F"), 10);
    addEntry(5, 1, {{QStringLiteral("FINALPOINTS"), QStringLiteral("old")}});
    addAthlete(6, QStringLiteral("F"), 10);
    addEntry(6, 1, {{QStringLiteral("scr"), -1}, {QStringLiteral("FINALPOINTS"), QStringLiteral("kept")}});
    // timedFinal showed the event before these two entries existed, so it is shown again ahead of
    // the save.
    show(1);
    EXPECT_EQ(save(), 0);
    EXPECT_TRUE(resultsSaveState().PowerPointsOn);
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), ids(6)),
              QStringList({"1000", "125", "1130", "0", "0", "kept"}));
}

TEST_F(ScoringSave, BrindlevueCountsTheTimedEntrantsOfTheFirstTwoTeams)
{
    timedFinal({QStringLiteral("  :25.00"), QStringLiteral("  :26.00"), QStringLiteral("  :27.00"),
                QStringLiteral("  :28.00"), QStringLiteral("  :29.00")},
               {1, 1, 1, 2, 2});
    EXPECT_EQ(save(), 0);
    // The ids choose the two teams and the counts start at zero. Team 1 has three timed entrants
    // and team 2 has two, so restricted becomes the smaller number, 2.
    QVector<TeamCount> teams{{1, 0}, {2, 0}};
    qint16 restricted = 0;
    bool unopposed = false;
    Brindlevue(1, teams, restricted, unopposed);
    EXPECT_EQ(restricted, 2);
    EXPECT_FALSE(unopposed);
    // The counts add up to zero again after the call, so the same vector can be passed a second
    // time.
    EXPECT_EQ(teams[0].count + teams[1].count, 0);

    // Scratch codes and entries without a time are not counted: team 2 has none left.
    exec(QStringLiteral("UPDATE entries SET FINALTIME = '9999.77' WHERE EID = 4"));
    exec(QStringLiteral("UPDATE entries SET FINALTIME = ' ' WHERE EID = 5"));
    Brindlevue(1, teams, restricted, unopposed);
    // With no timed entrant left in team 2 the result is 1 rather than 0, and unopposed is what
    // tells this case apart.
    EXPECT_EQ(restricted, 1);
    EXPECT_TRUE(unopposed);
}

} // namespace
