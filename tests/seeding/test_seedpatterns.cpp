/*
 * Drives the seeding pattern editor as a user would, typing into its grid and clicking its
 * buttons, and compares the lanes table with what should have been stored. Each test hands
 * runEditor a script that runs while the modal window is open and has to close it, by an accepted
 * OK or by the close box. The table is checked after the window is gone, which separates what OK
 * stores from what opening or reverting writes at once.
 */
#include "seedsetuptest.h"

#include "platform/ui/grid.h"
#include "store/eventranges.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

namespace
{

const QString kWindow = QStringLiteral("FrmSeedPatterns");
// Typed into a cell's editor, where its whole text is selected: the cell is emptied.
const char* const kClear = "\b";

} // namespace

class SeedPatternsTest : public SeedSetupTest
{
protected:
    // Opens the editor by name, as the seeding screen does, and runs `script` in it.
    void runEditor(const std::function<void()>& script)
    {
        // The script is registered before the window is opened, since open returns only once the
        // modal window has closed. A script that leaves the window open would therefore keep the
        // test waiting.
        onModal(kWindow, [&](QWidget*) { script(); });
        EXPECT_TRUE(WindowRegistry::open(kWindow, QStringLiteral("&View/Edit  Seeding Pattern")));
        verifyPrompts();
        EXPECT_EQ(WindowRegistry::find(kWindow), nullptr) << "the editor is unloaded";
    }
    // Types a row's positions from 1.
    void typeRow(int lanes, const QStringList& positions)
    {
        // Grid row 0 is the pattern for one lane and column 0 holds the lane count, hence lanes -
        // 1 and p + 1.
        for (int p = 0; p < positions.size(); ++p)
            EXPECT_TRUE(editCell(QStringLiteral("Seed"), lanes - 1, p + 1, positions.at(p)));
    }
    QStringList gridRow(int lanes)
    {
        QStringList out;
        for (int c = 0; c <= lanes; ++c)
            out << grid(QStringLiteral("Seed"))->text(lanes - 1, c);
        return out;
    }
};

TEST_F(SeedPatternsTest, OkWithoutChangesRewritesTheStandardRowsAndAChangedRowIsStoredForSeeding)
{
    runEditor([&] {
        Grid* g = grid(QStringLiteral("Seed"));
        // One column for the lane count and twelve for positions; the twelve rows are the pools of
        // 1 to 12 lanes.
        ASSERT_EQ(g->colCount(), 13);
        ASSERT_EQ(g->rowCount(), 12);
        EXPECT_EQ(g->columnSpec(0).caption, QStringLiteral("#Lanes"));
        EXPECT_TRUE(g->columnSpec(0).readOnly);
        EXPECT_EQ(g->columnSpec(12).caption, QStringLiteral("12"));
        EXPECT_EQ(g->gridModel()->data(g->gridModel()->index(3, 0), Qt::BackgroundRole).value<QColor>(),
                  QColor(255, 255, 0));
        EXPECT_EQ(gridRow(6).join(QLatin1Char(',')), QStringLiteral("6,3,4,2,5,1,6"));
        EXPECT_EQ(textOf(QStringLiteral("Label1")).left(40),
                  QStringLiteral("You may use any valid seeding pattern fo"));
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_EQ(patternRows(), standardPatternRows());

    runEditor([&] {
        // A 6-lane row may name lanes above 6, such as 7 and 8 here; the limit is 12.
        typeRow(6, {"4", "5", "2", "7", "1", "8"});
        click(QStringLiteral("CmdOK"));
    });
    QStringList expected = standardPatternRows();
    // Index 5 is the row for 6 lanes. The six positions it does not use are stored as nulls and
    // show as empty fields.
    expected[5] = QStringLiteral("6,4,5,2,7,1,8,,,,,,");
    EXPECT_EQ(patternRows(), expected);
    qint16 six = 6;
    GetLaneNumbers(six);
    // LaneOrder is used from index 1 and holds the lanes of the pattern in rising order, not in
    // seeding order.
    EXPECT_EQ(meetState().LaneOrder.mid(1, 6), (QVector<qint16>{1, 2, 4, 5, 7, 8}));
}

TEST_F(SeedPatternsTest, OkRefusesAFaultyRowWithItsMessageAndLeavesTheTableAsItWas)
{
    struct Case {
        const char* what;
        std::vector<std::tuple<int, int, const char*>> edits; // lanes, position, text
        const char* message;
    };
    const char* same = "Two lanes the same in one row.";
    const char* blank = "No blank entries permitted!";
    const char* range = "Lanes must be numbered 1 to 12.";
    // Rows are checked from the top and positions from the left, whatever the order of typing.
    // Values are compared as numbers, so 05 equals 5, and text without leading digits counts as
    // out of range. In the last case position 1 is compared with the whole row before position 2
    // is looked at, so the duplicate in position 5 is reported ahead of the blank.
    const Case cases[] = {
        {"a lane twice", {{6, 6, "3"}}, same},
        {"05 and 5", {{6, 1, "05"}}, same},
        {"a cleared position", {{6, 3, kClear}}, blank},
        {"a cleared last position", {{6, 6, kClear}}, blank},
        {"spaces only", {{9, 2, "  "}}, blank},
        {"lane 0", {{3, 2, "0"}}, range},
        {"no leading digits", {{3, 2, "ab"}}, range},
        {"lane 13", {{12, 12, "13"}}, range},
        {"the earlier row is reported first", {{8, 1, kClear}, {2, 1, "13"}}, range},
        {"the blank before a later duplicate", {{5, 1, kClear}, {5, 4, "2"}}, blank},
        {"a duplicate before a later blank", {{5, 5, "3"}, {5, 2, kClear}}, same},
    };
    const QStringList before = patternRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runEditor([&] {
            for (const auto& [lanes, position, text] : c.edits)
                EXPECT_TRUE(editCell(QStringLiteral("Seed"), lanes - 1, position, QString::fromLatin1(text)));
            expectMsg(QString(), QString::fromLatin1(c.message), vb::OK);
            click(QStringLiteral("CmdOK"));
            // Checked while the window is still open, so the message must come from the OK click
            // and not from closing.
            verifyPrompts();
            EXPECT_TRUE(window(kWindow) && window(kWindow)->isVisible()) << "the window stays open";
            closeBox(kWindow);
        });
        // A refused row stores nothing, so each case starts from the same table.
        EXPECT_EQ(patternRows(), before);
    }
}

TEST_F(SeedPatternsTest, ARowTakesChangesInItsOwnLanesOnlyAndTheCloseBoxSavesNothing)
{
    runEditor([&] {
        // Row index 3 is the 4-lane pattern, so position 5 lies outside it. The typing itself
        // succeeds, but the cell stays empty; position 4 takes its value.
        EXPECT_TRUE(editCell(QStringLiteral("Seed"), 3, 5, QStringLiteral("5")));
        EXPECT_EQ(grid(QStringLiteral("Seed"))->text(3, 5), QString());
        EXPECT_TRUE(editCell(QStringLiteral("Seed"), 3, 4, QStringLiteral("6")));
        EXPECT_EQ(grid(QStringLiteral("Seed"))->text(3, 4), QStringLiteral("6"));
        closeBox(kWindow);
    });
    EXPECT_EQ(patternRows(), standardPatternRows());
}

TEST_F(SeedPatternsTest, OpeningNullsPositionsAboveTheRowsLaneCountEvenWithoutOk)
{
    // Positions 7 and 12 mean nothing in a 6-lane row. Opening the editor removes them from the
    // table itself, which is why the standard rows are found although OK was never clicked.
    exec(QStringLiteral("UPDATE lanes SET NUM7 = 9, NUM12 = 2 WHERE NUM = 6"));
    runEditor([&] {
        EXPECT_EQ(gridRow(6).join(QLatin1Char(',')), QStringLiteral("6,3,4,2,5,1,6"));
        EXPECT_EQ(grid(QStringLiteral("Seed"))->text(5, 7), QString());
        closeBox(kWindow);
    });
    EXPECT_EQ(patternRows(), standardPatternRows());
}

TEST_F(SeedPatternsTest, RevertWritesTheStandardPatternsAtOnceAndTheyStayAfterTheCloseBox)
{
    exec(QStringLiteral(
        "UPDATE lanes SET NUM1 = 4, NUM2 = 5, NUM3 = 2, NUM4 = 7, NUM5 = 1, NUM6 = 8 WHERE NUM = 6"));
    runEditor([&] {
        EXPECT_EQ(gridRow(6).join(QLatin1Char(',')), QStringLiteral("6,4,5,2,7,1,8"));
        // This edit is not saved, and reverting drops it: the 3-lane row shows 2,3,1 again. The
        // close box does not undo the revert, as that is already in the table.
        EXPECT_TRUE(editCell(QStringLiteral("Seed"), 2, 1, QStringLiteral("3")));
        click(QStringLiteral("cmdStandard"));
        EXPECT_EQ(gridRow(6).join(QLatin1Char(',')), QStringLiteral("6,3,4,2,5,1,6"));
        EXPECT_EQ(gridRow(3).join(QLatin1Char(',')), QStringLiteral("3,2,3,1"));
        closeBox(kWindow);
    });
    EXPECT_EQ(patternRows(), standardPatternRows());
}

TEST_F(SeedPatternsTest, AFailedRewriteKeepsTheOldRowsAndTheWindow)
{
    // The trigger makes the insert for 7 lanes fail, so the rewrite breaks off partway. All the
    // old rows must survive, including the 6-lane row changed in the grid, and the trigger's own
    // text ends the message.
    exec(QStringLiteral("CREATE TRIGGER lanes_refuse BEFORE INSERT ON lanes WHEN NEW.NUM = 7 "
                        "BEGIN SELECT RAISE(ABORT, 'lanes are locked'); END"));
    runEditor([&] {
        typeRow(6, {"4", "5", "2", "7", "1", "8"});
        expectMsg(
            QString(),
            QStringLiteral("The seeding patterns could not be saved; nothing was changed.\rlanes are locked"),
            vb::OK);
        click(QStringLiteral("CmdOK"));
        verifyPrompts();
        EXPECT_TRUE(window(kWindow) && window(kWindow)->isVisible());
        closeBox(kWindow);
    });
    EXPECT_EQ(patternRows(), standardPatternRows());
}
