#include "scoredmeet.h"

#include <gtest/gtest.h>

namespace
{

TEST_F(ScoredMeetTest, ACombinedTeamRunPlacesEveryEntryAndRanksTheTeams)
{
    run(0, 1);
    struct Case {
        int event;
        QStringList points;
        QStringList places;
    };
    // In entry order; the DQs keep place 0 whatever their listed place, the exhibition swim scores
    // nothing, and the walk stops at E3's place 7 (worth nothing).
    const QVector<Case> cases = {
        {1, {"7", "4.500", "4.500", "3", "2", "0", "0"}, {"1", "2", "2", "4", "5", "0", "0"}},
        {2, {"7", "5", "4"}, {"1", "2", "3"}},
        {3, {"7", "5", "3.500", "3.500", "2", "1", "0"}, {"1", "2", "3", "3", "5", "6", "7"}},
        {4, {"7", "4.000", "4.000", "4.000", "2"}, {"1", "2", "2", "2", "5"}},
        {5, {"14", "10", "8", "0"}, {"1", "2", "3", "0"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pointsOf(c.event), c.points) << "E" << c.event;
        EXPECT_EQ(placesOf(c.event), c.places) << "E" << c.event;
    }
    EXPECT_EQ(report("RECORD1").value(0), "COMBINED TEAM SCORES ");
    EXPECT_EQ(report("NAMEE"), QStringList({"RIVS  ", "LAKE  ", "UNAT  "}));
    EXPECT_EQ(report("POINTS"), QStringList({"64.000", "45.000", "3.000"}));
    EXPECT_EQ(report("PLACE"), QStringList({"1", "2", "9999"}));
}

TEST_F(ScoredMeetTest, ACombinedIndividualRunTotalsEachSwimmerAndRelaysAddNothing)
{
    run(1, 1);
    EXPECT_EQ(report("RECORD1").value(0), "COMBINED INDIVIDUAL SCORES ");
    EXPECT_EQ(report("POINTS"),
              QStringList({"7.000", "7.000", "7.000", "7.000", "5.000", "5.000", "4.500", "4.500", "4.000", "4.000",
                           "4.000", "4.000", "3.500", "3.500", "3.000", "2.000", "2.000", "2.000", "1.000"}));
    EXPECT_EQ(report("PLACE"), QStringList({"1", "1", "1", "1", "5", "5", "7", "7", "9", "9", "9", "9", "13", "13",
                                            "15", "16", "16", "16", "19"}));
    EXPECT_EQ(report("IR"), QStringList(19, QStringLiteral("I")));
}

} // namespace
