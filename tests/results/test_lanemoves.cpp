/*
 * Tests dragging swimmers and times between lanes on the opened results screen. Athletes are
 * seeded first, then a script run inside the screen drags cells and compares three places: the
 * grid text, the working table hstable6 and the entries table. The steps of a script build on each
 * other, so each starts from the lanes the last one left. The scroll rule for a drag near the edge
 * is checked apart from the screen, by calling dragOverScroll with a table of cases.
 */
#include "test_lanemoves.h"

#include "platform/db/database.h"
#include "platform/ui/dragcontroller.h"
#include "results/lanemoves.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace
{
using namespace ResultsCols;

class LaneMovesTest : public InsertingScreenTest
{
protected:
    void TearDown() override
    {
        // A failed assertion can return from a script with a drag still active; ending it here
        // keeps it from reaching the next test through the shared controller.
        DragController::instance().cancel();
        InsertingScreenTest::TearDown();
    }
    // Writes working-table cells of heat/lane and shows them.
    void setWork(int heat, int lane, const QString& assignments)
    {
        // The assignments go into the SQL as text, so they must be valid SET clauses; heat and
        // lane are bound. Comparing through val() matches the stored text by its number.
        meetState().ReportDatabase->execute(
            QStringLiteral("UPDATE hstable6 SET %1 WHERE val(heat) = ? AND val(lane) = ?").arg(assignments),
            {heat, lane});
        // Needs an open screen, because the pointer is null outside runScreen. Without this call
        // the grid would not be told of the change made straight in the table.
        screen->logic().Link();
    }
    QVariant work(int heat, int lane, const QString& field)
    {
        // Reads the working table rather than the grid, which lets a test check columns such as id
        // and scrfinal that it does not read from the grid.
        return meetState().ReportDatabase->scalar(
            QStringLiteral("SELECT %1 FROM hstable6 WHERE val(heat) = ? AND val(lane) = ?").arg(field),
            {heat, lane});
    }
};

// A timed final: the lane moves write the final heat and lane (with the prelims option selected) and
// keep the prelim ones; a swimmer's own marks travel with the swimmer.
TEST_F(LaneMovesTest, SwimmersAndTimesMoveBetweenLanes)
{
    addEvent({.number = 1});
    // The prelim heat 3 and lane 7 differ from the final heat 1 and lane 4, so a move that wrote
    // the wrong pair of columns would show up.
    const int ann = seeded(addAthlete("Ann", "One", "12"), 1, 1, 4, false,
                           {{"finaltime", "40.00"}, {"prelimheat", 3}, {"prelimlane", 7}});
    const int bea = seeded(addAthlete("Bea", "Two", "12"), 1, 1, 5, false, {{"finaltime", "41.00"}});
    runScreen([&](ENTERINGRESULTS*) {
        const QString annName = at(1, 4, NameCol);
        const QString beaName = at(1, 5, NameCol);
        ASSERT_FALSE(annName.isEmpty());

        // The steps run in sequence. Ann goes from lane 4 to the empty lane 2, then is dropped on
        // Bea in lane 5, which swaps them (Ann 5, Bea 2); the drop on her own lane changes
        // nothing. They start from the Name, Seed and Team cells in turn, and all three move the
        // swimmer.
        struct Step {
            const char* what;
            int fromLane;
            int col;
            int toLane;
            // Expected afterwards: the names in lanes 2, 4, 5, the entries' final lanes.
            const char* lane2;
            const char* lane4;
            const char* lane5;
            int annLane;
            int beaLane;
        } steps[] = {
            {"to an empty lane", 4, NameCol, 2, "A", "", "B", 2, 5},
            {"onto an occupied lane", 2, SeedCol, 5, "B", "", "A", 5, 2},
            {"onto its own lane", 5, TeamCol, 5, "B", "", "A", 5, 2},
        };
        for (const Step& st : steps) {
            drag(1, st.fromLane, st.col, 1, st.toLane);
            auto who = [&](const char* code) {
                // Maps the short codes of the table to the names as the grid shows them; an empty
                // code stands for an empty lane.
                return QString::fromLatin1(code) == "A"   ? annName
                       : QString::fromLatin1(code) == "B" ? beaName
                                                          : "";
            };
            EXPECT_EQ(at(1, 2, NameCol), who(st.lane2)) << st.what;
            EXPECT_EQ(at(1, 4, NameCol), who(st.lane4)) << st.what;
            EXPECT_EQ(at(1, 5, NameCol), who(st.lane5)) << st.what;
            EXPECT_EQ(entry(ann, "finallane").toInt(), st.annLane) << st.what;
            EXPECT_EQ(entry(bea, "finallane").toInt(), st.beaLane) << st.what;
            EXPECT_EQ(entry(ann, "finalheat").toInt(), 1) << st.what;
            EXPECT_EQ(entry(ann, "prelimheat").toInt(), 3) << st.what;
            EXPECT_EQ(entry(ann, "prelimlane").toInt(), 7) << st.what;
        }
        // The emptied lane holds no ids.
        EXPECT_EQ(work(1, 4, "id").toInt(), 0);
        EXPECT_EQ(work(1, 4, "athid").toInt(), 0);
        // The last drop was on lane 5, so the cursor must rest on that row, moved to the Time
        // column although the drag began in the Team column.
        EXPECT_EQ(results()->row(), rowOf(1, 5));
        EXPECT_EQ(results()->col(), TimeCol);

        // A time drag: the two rows swap their times; the entries keep theirs until the save.
        const QString annTime = at(1, 5, TimeCol);
        // Ann is now in lane 5 and Bea in lane 2, so the two times are read from there, before the
        // drag changes them.
        const QString beaTime = at(1, 2, TimeCol);
        ASSERT_FALSE(annTime.isEmpty());
        drag(1, 5, TimeCol, 1, 2);
        EXPECT_EQ(at(1, 2, TimeCol), annTime);
        EXPECT_EQ(at(1, 5, TimeCol), beaTime);
        // The name stays in its lane, which tells a time drag from a swimmer drag.
        EXPECT_EQ(at(1, 2, NameCol), beaName);
        EXPECT_EQ(entry(ann, "finaltime").toString(), "40.00");

        // A DQ code and a finals-scratch mark go with the swimmer.
        setWork(1, 5, QStringLiteral("dq = 'DQ', scrfinal = -1"));
        // The time swap left Ann in lane 5, so the marks just written there are hers and must turn
        // up in lane 7.
        drag(1, 5, NameCol, 1, 7);
        EXPECT_EQ(work(1, 7, "dq").toString(), "DQ");
        EXPECT_EQ(work(1, 7, "scrfinal").toInt(), -1);
        // Checks that the code has left lane 5, without fixing which blank value takes its place.
        EXPECT_NE(work(1, 5, "dq").toString(), "DQ");
        EXPECT_EQ(work(1, 5, "scrfinal").toInt(), 0);
        EXPECT_EQ(entry(ann, "finallane").toInt(), 7);

        // Cells that start no drag.
        expectMsg(QString(), QStringLiteral("Click on NAME to drag"), vb::OK);
        dragCell(QStringLiteral("TDBGrid1"), rowOf(1, 7), HeatCol);
        EXPECT_FALSE(DragController::instance().active());
        // The expected message is registered again, once for each attempt that prompts.
        expectMsg(QString(), QStringLiteral("Click on NAME to drag"), vb::OK);
        dragCell(QStringLiteral("TDBGrid1"), rowOf(1, 3), NameCol); // an empty lane
        EXPECT_FALSE(DragController::instance().active());
        // No message is registered for this cell or for the finish order below: the drag just does
        // not start.
        dragCell(QStringLiteral("TDBGrid1"), rowOf(1, 7), JdPlaceCol);
        EXPECT_FALSE(DragController::instance().active());
        click(QStringLiteral("cmdfinish"));
        // Row 0 is addressed directly here, since after the cmdfinish click the test no longer
        // looks rows up by lane.
        dragCell(QStringLiteral("TDBGrid1"), 0, NameCol);
        EXPECT_FALSE(DragController::instance().active());
        click(QStringLiteral("CMDEXIT"));
    });
}

// Finals of an event with prelims: the final heat and lane follow the drop, the prelim ones stay.
TEST_F(LaneMovesTest, AFinalsSwimmerKeepsThePrelimHeatAndLane)
{
    addEvent({.number = 5, .format = "5"});
    // Cy swam the prelims in heat 1 lane 4 and is placed in heat 1 lane 3 of the final. After the
    // drop on lane 6 the final lane must be 6 while the prelim lane is still 4.
    const int cy = seeded(addAthlete("Cy", "Three", "12"), 5, 1, 4, true,
                          {{"prelimtime", "42.00"}, {"finalheat", 1}, {"finallane", 3}});
    runScreen([&](ENTERINGRESULTS* w) {
        choose(QStringLiteral("comboevents"), w->state().EventLines.at(1));
        // Picking the second line of the event list must have switched to finals; otherwise lane 3
        // would be looked up in the prelims, where Cy is in lane 4.
        ASSERT_EQ(w->state().RoundOption, 2);
        ASSERT_FALSE(at(1, 3, NameCol).isEmpty());
        drag(1, 3, NameCol, 1, 6);
        EXPECT_FALSE(at(1, 6, NameCol).isEmpty());
        EXPECT_EQ(entry(cy, "finalheat").toInt(), 1);
        EXPECT_EQ(entry(cy, "finallane").toInt(), 6);
        EXPECT_EQ(entry(cy, "prelimheat").toInt(), 1);
        EXPECT_EQ(entry(cy, "prelimlane").toInt(), 4);
        click(QStringLiteral("CMDEXIT"));
    });
}

// The drag over the grid keeps the row under the pointer current; near the lower edge a swimmer
// drag scrolls six rows once per row entered.
TEST_F(LaneMovesTest, TheDragOverFollowsThePointer)
{
    addEvent({.number = 1});
    seeded(addAthlete("Ann", "One", "12"), 1, 1, 4);
    runScreen([&](ENTERINGRESULTS*) {
        Grid* g = results();
        dragCell(QStringLiteral("TDBGrid1"), rowOf(1, 4), NameCol);
        ASSERT_TRUE(DragController::instance().active());
        const int target = rowOf(1, 6);
        // The point is taken from the row's position in the viewport, two pixels below its top
        // edge, so it falls inside the target row whatever the row height.
        DragController::instance().moveOver(g, QPoint(5, g->rowViewportPosition(target) + 2));
        EXPECT_EQ(g->row(), target);
        EXPECT_EQ(g->marquee(), Grid::Marquee::HighlightRow);
        // A null widget means the pointer is over no drop target, and the grid must remove its row
        // highlight.
        DragController::instance().moveOver(nullptr, QPoint());
        EXPECT_EQ(g->marquee(), Grid::Marquee::None);
        DragController::instance().drop(g, QPoint(5, g->rowViewportPosition(target) + 2));
        EXPECT_FALSE(at(1, 6, NameCol).isEmpty());
        EXPECT_EQ(g->marquee(), Grid::Marquee::HighlightCell);

        // A drag let go elsewhere: the next pointer move over the grid with no button held restores the
        // highlight and the Time column.
        dragCell(QStringLiteral("TDBGrid1"), rowOf(1, 6), NameCol);
        DragController::instance().drop(find<QWidget>(QStringLiteral("cmdnext")), QPoint(1, 1));
        // The button takes the drop, so the grid hears nothing of it and still shows the row
        // highlight set during the drag.
        EXPECT_EQ(g->marquee(), Grid::Marquee::HighlightRow);
        // Both button arguments are NoButton, which is how the grid can tell that the drag is
        // over. The event goes to the viewport, where a scroll area receives its mouse events, and
        // sendEvent returns after it has been handled.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), g->viewport()->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &move);
        EXPECT_EQ(g->marquee(), Grid::Marquee::HighlightCell);
        EXPECT_EQ(g->col(), TimeCol);
        click(QStringLiteral("CMDEXIT"));
    });

    // The latch remembers the row that last scrolled. With latch 0, row 10 scrolls by 6 and sets
    // it to 10; row 10 again gives 0. Moving to row 11 first clears the latch to 0 without
    // scrolling, and the next move there scrolls by 6 and sets it to 11. Above the rows the step
    // is -6. With 9 visible rows, or a drag of another kind, nothing scrolls and the latch stays
    // 0.
    struct Case {
        const char* what;
        int kind;
        int visible;
        int overRow;
        bool below;
        bool above;
        int latchIn;
        int scroll;
        int latchOut;
    } cases[] = {
        {"down near the edge", dragkind::Swimmer, 12, 10, true, false, 0, 6, 10},
        {"the same row again", dragkind::Swimmer, 12, 10, true, false, 10, 0, 10},
        {"the next row in the zone", dragkind::Swimmer, 12, 11, true, false, 10, 0, 0},
        {"then again", dragkind::Swimmer, 12, 11, true, false, 0, 6, 11},
        {"up above the rows", dragkind::Swimmer, 12, -1, false, true, 0, -6, -1},
        {"a time drag never scrolls", dragkind::Time, 12, 10, true, false, 0, 0, 0},
        {"a list drag never scrolls", dragkind::FromList, 12, 10, true, false, 0, 0, 0},
        {"fewer than ten rows", dragkind::Swimmer, 9, 8, true, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The latch is passed by reference and changed by the call, so a copy is used and compared
        // afterwards.
        int latch = c.latchIn;
        EXPECT_EQ(dragOverScroll(c.kind, c.visible, c.overRow, c.below, c.above, latch), c.scroll) << c.what;
        EXPECT_EQ(latch, c.latchOut) << c.what;
    }
}

} // namespace
