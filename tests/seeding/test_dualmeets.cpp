/*
 * Checks the window that gives each lane a team for dual meets, working its two grids as a user
 * would and reading the dual table afterwards. Teams go from the team grid to the lane grid by
 * double click or drag, and the changes stay in the grid until OK writes them. OK first demands a
 * team in all six lanes, then replaces the stored rows as a unit; the other ways out write
 * nothing. A script must therefore end either with full lanes and OK or by leaving without saving.
 */
#include "seedsetuptest.h"

#include "platform/ui/grid.h"

#include <gtest/gtest.h>

namespace
{

const QString kWindow = QStringLiteral("frmDualMeets");
const QString kTeams = QStringLiteral("GridTeams");
const QString kLanes = QStringLiteral("GridLanes");

// Only the first number varies; the two sixes are fixed because the test meet has 6 lanes.
QString unfilled(int filled)
{
    return QStringLiteral(" %1 lanes have been assigned.\r\rYou have specified that you will use 6 in your "
                          "meet.\r\rPlease include teams for 6 lanes.")
        .arg(filled);
}

class DualMeetsTest : public SeedSetupTest
{
protected:
    // Opens the window by name, as the seeding screen does, and runs `script` in it.
    void runWindow(const std::function<void()>& script)
    {
        // The script is queued first, since the open call comes back only after the window has
        // closed.
        onModal(kWindow, [&](QWidget*) { script(); });
        EXPECT_TRUE(WindowRegistry::open(kWindow, QStringLiteral("Seed Dual, Double Dual etc")));
        verifyPrompts();
        EXPECT_EQ(WindowRegistry::find(kWindow), nullptr) << "the window is unloaded";
    }
    void storeDual(const std::vector<std::pair<int, int>>& teamLanes)
    {
        for (const auto& [team, lane] : teamLanes)
            exec(QStringLiteral("INSERT INTO dual (TEAMID, LANE) VALUES (?, ?)"), {team, lane});
    }
    // Both rows count from 0, so dragTeam(1, 3) puts Bears in the fourth lane listed, which is
    // lane 4 only while the pattern's lanes start at 1.
    void dragTeam(int teamRow, int laneRow)
    {
        dragCell(kTeams, teamRow, 1);
        dropOnRow(kLanes, laneRow);
    }
    void dragLane(int from, int to)
    {
        dragCell(kLanes, from, 1);
        dropOnRow(kLanes, to);
    }
    // A free lane reads as an empty text or as a single space, depending on how it became free.
    // Checks for free lanes trim the text unless they mean to tell the two apart.
    QStringList laneTeams() { return column(kLanes, 1); }
};

const QStringList kSixLanes{"1", "2", "3", "4", "5", "6"};

TEST_F(DualMeetsTest, AnEmptyTableOpensWithFreeLanesAndOkRefusesUntilEveryLaneHoldsATeam)
{
    runWindow([&] {
        EXPECT_EQ(column(kTeams, 0), (QStringList{"AQA", "BRS", "CTS"})) << "no UNAT, by name";
        EXPECT_EQ(column(kTeams, 1), (QStringList{"Aqua", "Bears", "Cats"}));
        EXPECT_TRUE(grid(kTeams)->isColumnHidden(2));
        EXPECT_TRUE(grid(kLanes)->isColumnHidden(2));
        EXPECT_EQ(grid(kLanes)->columnSpec(0).caption, QStringLiteral("LANE"));
        EXPECT_EQ(grid(kLanes)->columnSpec(1).caption, QStringLiteral("TEAM"));
        EXPECT_EQ(column(kLanes, 0), kSixLanes);
        EXPECT_EQ(laneTeams().join(QString()).trimmed(), QString());

        expectMsg(QStringLiteral("Reminder"), unfilled(0), vb::OK);
        click(QStringLiteral("CmdOK"));
        // Cats goes into one lane, and the next refusal reports 1 while the table is still empty:
        // the count comes from the grid.
        doubleClickCell(kTeams, 2, 1);
        expectMsg(QStringLiteral("Reminder"), unfilled(1), vb::OK);
        click(QStringLiteral("CmdOK"));
        verifyPrompts();
        EXPECT_TRUE(window(kWindow) && window(kWindow)->isVisible()) << "the window stays open";
        EXPECT_TRUE(dualRows().isEmpty());
        click(QStringLiteral("CmdCancel"));
    });
}

TEST_F(DualMeetsTest, TeamsPlacedByDoubleClickAndDragAreSavedOneRowPerLaneInLaneOrder)
{
    runWindow([&] {
        // The double click finds rows 0, 2 and 4 free in turn, because each drag has just filled
        // the row after the last one. The final drop lands on row 5, which is where the colour
        // check looks.
        for (int lane = 0; lane < 6; lane += 2) {
            doubleClickCell(kTeams, 0, 1); // Aqua into the first free lane
            dragTeam(1, lane + 1);         // Bears onto the lane after it
        }
        EXPECT_EQ(laneTeams(), (QStringList{"Aqua", "Bears", "Aqua", "Bears", "Aqua", "Bears"}));
        // The drop target is marked.
        Grid* lanes = grid(kLanes);
        EXPECT_EQ(lanes->row(), 5);
        EXPECT_EQ(lanes->gridModel()->data(lanes->gridModel()->index(5, lanes->col()), Qt::BackgroundRole),
                  QVariant(QColor(255, 255, 192)));
        EXPECT_EQ(lanes->gridModel()->data(lanes->gridModel()->index(0, 0), Qt::BackgroundRole),
                  QVariant(QColor(224, 255, 255)));

        doubleClickCell(kTeams, 2, 1); // every lane is taken: nothing changes
        dragTeam(2, 2);                // a dropped team replaces the lane's team
        EXPECT_EQ(laneTeams(), (QStringList{"Aqua", "Bears", "Cats", "Bears", "Aqua", "Bears"}));
        EXPECT_EQ(column(kTeams, 1), (QStringList{"Aqua", "Bears", "Cats"}));
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_EQ(dualRows(), (QStringList{"1:1", "2:2", "3:3", "2:4", "1:5", "2:6"}));
}

TEST_F(DualMeetsTest, StoredTeamsFillThePatternsLanesInOrderAndAGoneTeamIsPassedOver)
{
    // The 6-lane pattern uses lanes 2 to 7 of an 8-lane pool.
    exec(QStringLiteral(
        "UPDATE lanes SET NUM1 = 4, NUM2 = 5, NUM3 = 3, NUM4 = 6, NUM5 = 2, NUM6 = 7 WHERE NUM = 6"));
    // The rows go in out of order, so Aqua comes first only if they are read by LANE. The stored
    // lanes 1 to 6 are not kept: the team of lane 1 goes to lane 2, that of lane 2 to lane 3, and
    // so on up to lane 7.
    storeDual({{2, 2}, {1, 1}, {2, 4}, {1, 3}, {2, 6}, {1, 5}});
    runWindow([&] {
        // The pattern seeds in the order 4, 5, 3, 6, 2, 7, but the grid lists its lanes in
        // ascending order.
        EXPECT_EQ(column(kLanes, 0), (QStringList{"2", "3", "4", "5", "6", "7"}));
        EXPECT_EQ(laneTeams(), (QStringList{"Aqua", "Bears", "Aqua", "Bears", "Aqua", "Bears"}));
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_EQ(dualRows(), (QStringList{"1:2", "2:3", "1:4", "2:5", "1:6", "2:7"}));

    // Without Aqua only the Bears rows of lanes 3, 5 and 7 count, and they close up into lanes 2,
    // 3 and 4 instead of leaving gaps. Cats moves up to row 1 of the team grid, hence the row in
    // the double clicks below.
    exec(QStringLiteral("DELETE FROM teams WHERE TeamID = 1"));
    runWindow([&] {
        EXPECT_EQ(laneTeams().mid(0, 3), (QStringList{"Bears", "Bears", "Bears"}));
        EXPECT_EQ(laneTeams().mid(3).join(QString()).trimmed(), QString());
        expectMsg(QStringLiteral("Reminder"), unfilled(3), vb::OK);
        click(QStringLiteral("CmdOK"));
        for (int k = 0; k < 3; ++k)
            doubleClickCell(kTeams, 1, 1); // Cats
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_EQ(dualRows(), (QStringList{"2:2", "2:3", "2:4", "3:5", "3:6", "3:7"}));
}

TEST_F(DualMeetsTest, ALaneMovesByDragFreesByDoubleClickAndDroppedOnItselfStaysAsItWas)
{
    storeDual({{1, 1}, {2, 2}, {1, 3}, {2, 4}, {1, 5}, {2, 6}});
    runWindow([&] {
        // A move overwrites the target and leaves a single space in the source; the two teams are
        // not swapped.
        dragLane(0, 1); // Aqua moves from lane 1 onto Bears in lane 2
        EXPECT_EQ(laneTeams().mid(0, 2), (QStringList{" ", "Aqua"}));
        // Source and target are the same row here, so blanking the source after the copy would
        // lose the team.
        dragLane(2, 2); // onto its own row
        EXPECT_EQ(laneTeams().at(2), QStringLiteral("Aqua"));
        dragLane(0, 3); // a free lane moved onto lane 4 frees it too
        EXPECT_EQ(laneTeams().at(3).trimmed(), QString());
        // A double click leaves an empty text where the moves left a space, so both kinds of free
        // lane now stand in the grid.
        doubleClickCell(kLanes, 4, 1);
        EXPECT_EQ(laneTeams(), (QStringList{" ", "Aqua", "Aqua", " ", "", "Bears"}));
        // Bears leaves row 5 for row 0, so rows 3, 4 and 5 are free, holding a space, an empty
        // text and a space. The three double clicks must treat both kinds as free to fill them.
        dragLane(5, 0);
        doubleClickCell(kTeams, 1, 1);
        doubleClickCell(kTeams, 1, 1);
        doubleClickCell(kTeams, 1, 1);
        EXPECT_EQ(laneTeams(), (QStringList{"Bears", "Aqua", "Aqua", "Bears", "Bears", "Bears"}));
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_EQ(dualRows(), (QStringList{"2:1", "1:2", "1:3", "2:4", "2:5", "2:6"}));
}

TEST_F(DualMeetsTest, CancelEscapeAndTheCloseBoxLeaveTheTableAsItWas)
{
    const std::vector<std::pair<int, int>> stored{{1, 1}, {2, 2}, {1, 3}, {2, 4}, {1, 5}, {2, 6}};
    const QStringList before{"1:1", "2:2", "1:3", "2:4", "1:5", "2:6"};
    storeDual(stored);
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"Cancel", [&] { click(QStringLiteral("CmdCancel")); }},
        {"Escape", [&] { press(kLanes, Qt::Key_Escape); }},
        {"close box", [&] { closeBox(kWindow); }},
    };
    // The table is not refilled between rounds, so each round also starts from what the one before
    // left behind.
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        runWindow([&] {
            EXPECT_EQ(textOf(QStringLiteral("CmdCancel")), QStringLiteral("&Cancel Changes"));
            doubleClickCell(kLanes, 0, 1);
            dragTeam(2, 1);
            dragLane(3, 4);
            leave();
        });
        EXPECT_EQ(dualRows(), before);
    }
}

TEST_F(DualMeetsTest, AFailedRewriteKeepsTheStoredLanesAndTheWindow)
{
    storeDual({{1, 1}, {2, 2}, {1, 3}, {2, 4}, {1, 5}, {2, 6}});
    // The refusal comes at lane 4, when the rows of lanes 1 to 3 are already in. In SQLite, ABORT
    // undoes only the failing statement, so the old rows survive only if the whole rewrite is
    // rolled back.
    exec(QStringLiteral("CREATE TRIGGER dual_refuse BEFORE INSERT ON dual WHEN NEW.LANE = 4 "
                        "BEGIN SELECT RAISE(ABORT, 'dual is locked'); END"));
    runWindow([&] {
        dragLane(0, 5);
        // The move has just emptied lane 1; Cats fills it again, so OK gets past its six-lane
        // check and reaches the save.
        dragTeam(2, 0);
        expectMsg(
            QString(),
            QStringLiteral("The lane assignments could not be saved; nothing was changed.\rdual is locked"),
            vb::OK);
        click(QStringLiteral("CmdOK"));
        verifyPrompts();
        EXPECT_TRUE(window(kWindow) && window(kWindow)->isVisible());
        click(QStringLiteral("CmdCancel"));
    });
    EXPECT_EQ(dualRows(), (QStringList{"1:1", "2:2", "1:3", "2:4", "1:5", "2:6"}));
}

TEST_F(DualMeetsTest, TheTerminologyButtonExplainsDualMeets)
{
    runWindow([&] {
        expectMsg(
            QStringLiteral("Reminder"),
            QStringLiteral(
                "A dual meet consists of two teams competing against each other.\r\r"
                "Often, one team is assigned the even lanes and the other team is given the odd lanes.\r"
                "If this were the case you would drag one of the teams from the left into the three\r"
                "odd numbered lanes on the right and drag the other team into the three even lanes\r"
                "if you are using a 6 lane pool.\r\r"
                "If three teams are meeting in a 6 lane pool, then you could run a triple dual meet\r"
                "whereby each team is scored against the other two, in each case ignoring the third "
                "team.\r"
                "This way you would have scores for team A vs B, A vs C and B vs C as if you had run\r"
                "three distinct dual meets. Doing this requires choosing MULTI DIVISION scoring on the "
                "scoring page."),
            vb::OK);
        // The explanation leaves the window open, so the script still has to cancel.
        click(QStringLiteral("Command1"));
        click(QStringLiteral("CmdCancel"));
    });
}

} // namespace
