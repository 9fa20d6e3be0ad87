/*
 * Drives the insert panel outside the results screen, on a bare host widget. SetUp loads event 1
 * through getevent, with two athletes who are not entered in it, and builds the panel on that same
 * state. The test then follows one path in order: a refused opening, the list, two heading clicks,
 * two attempts to drag, and the close button. Each step depends on the sort order and row
 * positions left by the step before.
 */
#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "platform/ui/dragcontroller.h"
#include "platform/ui/grid.h"
#include "results/resultsload.h"
#include "results/ui/frminserter.h"
#include "store/meetstate.h"

#include <QHeaderView>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

// The insert panel as the screen holds it: the list shown, sorted by heading, dragged from.
class InsertPanelTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        addEvent({.number = 1, .ageGroup = QStringLiteral("9-10")});
        exec(QStringLiteral("UPDATE events SET LOW = '9', HIGH = '10' WHERE EVENTNUM = 1"));
        moss = addAthlete(QStringLiteral("Ann"), QStringLiteral("Moss"), QStringLiteral("10"),
                          QStringLiteral("F"), 1);
        addAthlete(QStringLiteral("Cat"), QStringLiteral("Kent"), QStringLiteral("9"), QStringLiteral("F"),
                   2);
        exec(QStringLiteral("UPDATE athletes SET IR = 'I'"));
        s = stateFor(1);
        s.InsertSortColumn = 3;
        s.InsertSortToggle = 0;
        // The event is loaded before the panel is built, so the panel starts on a filled state.
        ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
        host = std::make_unique<QWidget>();
        host->setObjectName(QStringLiteral("host"));
        panel = new FrmInserterPanel(s, host.get());
        panel->hide();
        show(host.get());
    }
    void TearDown() override
    {
        // The drag controller is shared by the whole process. An assertion that stops the test
        // mid-drag would otherwise leave a drag alive after its grid is deleted.
        DragController::instance().cancel();
        host.reset();
        ResultsMeetTest::TearDown();
    }
    QString cell(int row, int col)
    {
        return grid(QStringLiteral("TDBGrid2"))->gridModel()->index(row, col).data().toString();
    }

    // The panel keeps working on this object: setting FinishOrder here changes what the next
    // cmdInsert_Click does.
    ResultsScreenState s;
    std::unique_ptr<QWidget> host;
    FrmInserterPanel* panel = nullptr;
    int moss = 0;
};

TEST_F(InsertPanelTest, TheListShowsSortsJumpsAndStartsADragFromANameOnly)
{
    s.FinishOrder = true;
    expectMsg(QString(), QStringLiteral("Must be in Heat/Lane order to insert."), vb::OK);
    EXPECT_FALSE(panel->cmdInsert_Click());
    EXPECT_FALSE(panel->isVisible());
    s.FinishOrder = false;
    ASSERT_TRUE(panel->cmdInsert_Click());
    EXPECT_TRUE(panel->isVisible());
    Grid* list = grid(QStringLiteral("TDBGrid2"));
    ASSERT_EQ(list->gridModel()->rowCount(), 2);
    EXPECT_EQ(list->columnSpec(0).caption, "Last");
    EXPECT_TRUE(list->columnSpec(5).hidden);
    EXPECT_EQ(cell(0, 0), "KENT"); // Riverside before Lakeside
    // A heading click: "Last" ascending.
    emit list->headClick(0);
    EXPECT_EQ(cell(0, 0), "KENT");
    // The toggle was 0, so this click sorts ascending and sets it to 1; the next click on the same
    // heading sorts descending.
    EXPECT_EQ(s.InsertSortToggle, 1);
    emit list->headClick(0);
    EXPECT_EQ(cell(0, 0), "MOSS");
    // Only the name columns start a drag.
    expectMsg(QString(), QStringLiteral("Click on NAME to drag"), vb::OK);
    dragCell(QStringLiteral("TDBGrid2"), 0, 3);
    EXPECT_FALSE(DragController::instance().active());
    dragCell(QStringLiteral("TDBGrid2"), 0, 1);
    ASSERT_TRUE(DragController::instance().active());
    QString id;
    int row = -1;
    ASSERT_TRUE(insertDragPayload(DragController::instance().payload(), id, row));
    // The descending sort has put Moss in row 0, so the payload must carry that athlete's number,
    // not Kent's.
    EXPECT_EQ(id, QString::number(moss));
    EXPECT_EQ(row, 0);
    DragController::instance().cancel();
    // "Close Insert" asks the screen to hide the panel.
    QSignalSpy closing(panel, &FrmInserterPanel::closeRequested);
    click(QStringLiteral("CmdCloseInsert"));
    EXPECT_EQ(closing.count(), 1);
}
