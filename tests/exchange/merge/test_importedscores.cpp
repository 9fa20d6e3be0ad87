#include "mergefixture.h"

#include "scoring/scoringrun.h"
#include "scoring/scoringscreen.h"
#include "store/meetstate.h"

// An SD3 results file imported: the events whose results it brings count in the team scores as if
// saved on the results screen.

namespace
{
QString S(const char* t)
{
    return QString::fromLatin1(t);
}

TEST_F(MergeTest, ImportedSd3ResultsAreScoredWhereEverySwimmerHasOne)
{
    exec(S("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', 1, '7', '14', 0)"));
    exec(S("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', 2, '5', '10', 0)"));
    // A results file as a meet's results export writes it: event 1 swum by both girls (one
    // scratched), event 2 by one boy of two, the relay of event 3 swum.
    const QString file = writeFile(
        {sdifRecord("B1", {{12, S("Summer Invitational")}, {122, S("07012024")}, {130, S("07022024")}}),
         c1(S("Marlins"), S("MAR")),
         d0(S("Lee, Ann"), S("   1"), {{116, S("   30.10")}, {129, S(" 1")}, {131, S(" 4")}, {136, S("  1")}}),
         d0(S("Kim, Bea"), S("   1"), {{56, S("06202012")}, {64, S("12")}, {116, S("SCR     ")}, {129, S(" 1")},
                                     {131, S(" 5")}}),
         d0(S("Ray, Cal"), S("   2"), {{56, S("01022012")}, {64, S("12")}, {66, S("M")}, {67, S("M")},
                                     {116, S("   29.00")}, {129, S(" 1")}, {131, S(" 3")}, {136, S("  1")}}),
         d0(S("Orr, Don"), S("   2"), {{56, S("03032012")}, {64, S("12")}, {66, S("M")}, {67, S("M")},
                                     {116, S("        ")}, {124, S(" ")}, {129, S(" 1")}, {131, S(" 4")}}),
         e0(S("A"), S("   3"), {{86, S(" 1")}, {88, S(" 3")}, {93, S("  1")}}),
         f0(S("Lee, Ann"), S("1")), f0(S("Kim, Bea"), S("2"), {{66, S("06202012")}})});
    importQuietly(file);
    EXPECT_EQ(rows(S("SELECT EVENTNUM, ifnull(CompleteRes, '') FROM events ORDER BY EVENTNUM")),
              (QStringList{S("1|Y"), S("2|N"), S("3|Y"), S("4|")}));

    meetState().NoviceUser = 1;
    expectMsg(S(scoringmsg::IncompleteTitle), S(scoringmsg::Incomplete).arg(2), vb::OK);
    HeadlessScoringView view;
    automaticScoringRun(S("1"), S("3"), 0, view);
    verifyPrompts();
    meetState().NoviceUser = 0;
    EXPECT_EQ(rows(S("SELECT trim(a.LAST), e.EVENT, ifnull(e.scoreplace, 0), ifnull(e.FINALPOINTS, '') FROM entries e "
                     "JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.RI = 'I' ORDER BY e.EID")),
              (QStringList{S("Lee|1|1|7"), S("Kim|1|0|0"), S("Ray|2|1|0"), S("Orr|2|0|0")}))
        << "event 2, left incomplete, is pointed as the save points an incomplete round";
    // The relay keeps the place its record carries, and scores by it.
    EXPECT_EQ(rows(S("SELECT e.EVENT, e.FINALPLACE, ifnull(e.scoreplace, 0), ifnull(e.FINALPOINTS, '') FROM entries e "
                     "WHERE e.RI = 'R'")),
              (QStringList{S("3|1|1|14")}));
    EXPECT_EQ(rows(S("SELECT trim(teaminitials), teamscore FROM teamscores")), (QStringList{S("MAR|21.0")}));
}

} // namespace
