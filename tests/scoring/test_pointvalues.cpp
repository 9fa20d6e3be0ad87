/*
 * Checks the points dialog and the rule behind its standard tables. Opening the dialog completes
 * the table of the current division to 100 places, with division 0 standing for the meet as a
 * whole. Typed values and a chosen standard table are stored by OK, by doubling or by switching
 * division, and Cancel drops them. The tests therefore compare the grid and the points table
 * separately. Options, divisions and expected messages have to be set up before the dialog opens.
 */
#include "scoringtest.h"

#include "scoring/pointvalues.h"
#include "scoring/ui/frmpoints.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace
{

class PointValuesTest : public ScoringTest
{
protected:
    QStringList points(const char* field, int division, int places)
    {
        // A column name can't be bound as a parameter, so it is put into the text, while division
        // and place are bound. The result covers places 1 to the given number, in order.
        return column(QStringLiteral("SELECT %1 FROM points WHERE DIVISION = ? AND PLACE <= ? ORDER BY PLACE")
                          .arg(QLatin1String(field)),
                      {division, places});
    }
    void useDivisions(std::initializer_list<int> numbers)
    {
        // Switches multiple divisions on even when the list is empty, which gives a meet that uses
        // divisions but has none. Repeated numbers become several rows of one division.
        setOption(meetState().SetupValues, ScoringOption::MultipleDivisions, QStringLiteral("2"));
        for (int n : numbers)
            exec(QStringLiteral("INSERT INTO divisions (NUM, NAMEe, TEAM, TYPE) VALUES (?, 'Team', 1, '1')"),
                 {n});
    }
    void expectDivisionReminder()
    {
        // The reminder appears while the dialog opens, so this goes before open().
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(pointsmsg::MultipleDivisions), vb::OK);
    }
};

TEST_F(PointValuesTest, AnEmptyTableBecomesOneHundredZeroRowsOfTheMeetTable)
{
    open<frmpoints>();
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM points WHERE DIVISION = 0")).toInt(), 100);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM points WHERE INDIV <> '0' OR RELAY <> '0'")).toInt(),
              0);
    EXPECT_EQ(value(QStringLiteral("SELECT min(PLACE) || '-' || max(PLACE) FROM points")).toString(),
              "1-100");
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 100);
    EXPECT_EQ(textOf(QStringLiteral("ComboDivisions")), "NO DIVISIONS");
    // Without divisions the box shows a fixed text and can't be used.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("ComboDivisions"))->isEnabled());
}

TEST_F(PointValuesTest, AMissingPlaceOrAValueThatIsNoNumberIsCompletedWithoutTouchingTheRest)
{
    // Place 1 lacks a relay value, place 2 is missing and place 3 has a letter for individuals.
    // Each gap becomes 0, while the 9 and the 4 stay.
    exec(QStringLiteral(
        "INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (1, '9', '', 0), (3, 'x', '4', 0)"));
    open<frmpoints>();
    EXPECT_EQ(points("INDIV", 0, 4), QStringList({"9", "0", "0", "0"}));
    EXPECT_EQ(points("RELAY", 0, 4), QStringList({"0", "0", "4", "0"}));
    // 98 rows were added to the two that existed, on opening alone and without OK.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM points")).toInt(), 100);
}

TEST_F(PointValuesTest, StandardTablesFollowTheRuleForEachNumberOfPlaces)
{
    // Up to ten places, the winner gets one more than the number of places and the rest count down
    // from one less: 6 gives 7, then 5 to 1. From twelve on, the winner gets four more, the rest
    // of the first half counts down from one more, and a gap of two stands on each side of the
    // first place of the second half: 12 gives 16, 13 to 9, 7, then 5 to 1. Numbers without a
    // table, such as 1 and 11, give an empty list.
    const std::pair<int, QVector<int>> cases[] = {
        {2, {3, 1}},
        {3, {4, 2, 1}},
        {6, {7, 5, 4, 3, 2, 1}},
        {10, {11, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {12, {16, 13, 12, 11, 10, 9, 7, 5, 4, 3, 2, 1}},
        {14, {18, 15, 14, 13, 12, 11, 10, 8, 6, 5, 4, 3, 2, 1}},
        {16, {20, 17, 16, 15, 14, 13, 12, 11, 9, 7, 6, 5, 4, 3, 2, 1}},
        {18, {22, 19, 18, 17, 16, 15, 14, 13, 12, 10, 8, 7, 6, 5, 4, 3, 2, 1}},
        {20, {24, 21, 20, 19, 18, 17, 16, 15, 14, 13, 11, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {1, {}},
        {11, {}},
    };
    for (const auto& [places, expected] : cases)
        EXPECT_EQ(standardPoints(places), expected) << places;
    // Every number from 2 to 10, then only the even ones up to 20.
    EXPECT_EQ(standardPlaceChoices(),
              QStringList({"2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "14", "16", "18", "20"}));
}

TEST_F(PointValuesTest, AStandardTableIsShownAndCancelLeavesThePointsAsStored)
{
    open<frmpoints>();
    // Changed behind the open dialog, so the stored 5 differs from both the 0 it loaded and the 7
    // it will show. Cancel writing either of them would be noticed.
    exec(QStringLiteral("UPDATE points SET INDIV = '5' WHERE PLACE = 1"));
    choose(QStringLiteral("ComboPlaces"), QStringLiteral("6"));
    Grid* g = grid(QStringLiteral("TDBGrid1"));
    // Both columns get the table, and place 7, the first beyond it, shows 0.
    const QStringList shown = {"7", "5", "4", "3", "2", "1", "0"};
    for (int r = 0; r < shown.size(); ++r) {
        EXPECT_EQ(g->text(r, 1), shown[r]) << r;
        EXPECT_EQ(g->text(r, 2), shown[r]) << r;
    }
    EXPECT_EQ(g->text(99, 1), "0");
    click(QStringLiteral("CmdCancel"));
    EXPECT_EQ(points("INDIV", 0, 2), QStringList({"5", "0"}));
}

TEST_F(PointValuesTest, DoublingStoresTheTypedValuesAndTwiceThemForRelays)
{
    open<frmpoints>();
    const QStringList typed = {"11", "9", "8"};
    for (int r = 0; r < typed.size(); ++r)
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), r, 1, typed[r]));
    // Doubling stores the typed column and the relay column at once, before OK: 11 becomes 22.
    click(QStringLiteral("cmddouble"));
    EXPECT_EQ(points("INDIV", 0, 4), QStringList({"11", "9", "8", "0"}));
    EXPECT_EQ(points("RELAY", 0, 4), QStringList({"22", "18", "16", "0"}));
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(0, 2), "22");
    click(QStringLiteral("cmdok"));
    // OK stores the doubled values as they are and doesn't double them again.
    EXPECT_EQ(points("RELAY", 0, 1), QStringList({"22"}));
}

TEST_F(PointValuesTest, ATypedValueKeepsThreeDigitsAndRefusesOtherKeys)
{
    open<frmpoints>();
    // The fourth digit is dropped. In the next cell the letter and the point are refused while the
    // digits around them stay, so "7a.5" becomes 75.
    ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 0, 1, QStringLiteral("1234")));
    ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 1, 2, QStringLiteral("7a.5")));
    Grid* g = grid(QStringLiteral("TDBGrid1"));
    EXPECT_EQ(g->text(0, 1), "123");
    EXPECT_EQ(g->text(1, 2), "75");
    click(QStringLiteral("cmdok"));
    EXPECT_EQ(points("INDIV", 0, 1), QStringList({"123"}));
    EXPECT_EQ(column(QStringLiteral("SELECT RELAY FROM points WHERE PLACE = 2")), QStringList({"75"}));
}

TEST_F(PointValuesTest, ClearingNeedsYes)
{
    exec(QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (1, '9', '18', 0)"));
    open<frmpoints>();
    expectMsg(QStringLiteral("SURE?"), QStringLiteral("Clear these scores?"), vb::No);
    click(QStringLiteral("CmdClear"));
    EXPECT_EQ(points("INDIV", 0, 1), QStringList({"9"}));
    expectMsg(QStringLiteral("SURE?"), QStringLiteral("Clear these scores?"), vb::Yes);
    click(QStringLiteral("CmdClear"));
    EXPECT_EQ(points("INDIV", 0, 1), QStringList({"0"}));
    EXPECT_EQ(points("RELAY", 0, 1), QStringList({"0"}));
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(0, 1), "0");
}

TEST_F(PointValuesTest, EachDivisionHasItsTableAndSwitchingSavesTheDivisionLeft)
{
    // Division 3 is given twice and out of order, to show that the list holds each division once
    // and sorted.
    useDivisions({3, 1, 3});
    expectDivisionReminder();
    open<frmpoints>();
    auto* list = find<QComboBox>(QStringLiteral("ComboDivisions"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "DIVISION 1 ");
    EXPECT_EQ(list->itemText(1), "DIVISION 3 ");
    // The first division in the list is the one opened, and its rows are created then. Those of
    // division 3 follow on the switch.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM points WHERE DIVISION = 1")).toInt(), 100);
    ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 0, 1, QStringLiteral("6")));
    // The trailing blank is part of the entry's text.
    choose(QStringLiteral("ComboDivisions"), QStringLiteral("DIVISION 3 "));
    EXPECT_EQ(points("INDIV", 1, 1), QStringList({"6"}));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM points WHERE DIVISION = 3")).toInt(), 100);
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(0, 1), "0");
    // With divisions in use, the table of the meet isn't created.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM points WHERE DIVISION = 0")).toInt(), 0);
}

TEST_F(PointValuesTest, WithoutDivisionsDoublingAndClearingLeaveEarlierDivisionTablesAlone)
{
    // A row left from a meet with divisions, while the option is now off. Doubling and clearing
    // work on division 0 and must not reach it.
    exec(QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (1, '5', '1', 3)"));
    open<frmpoints>();
    ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 0, 1, QStringLiteral("4")));
    click(QStringLiteral("cmddouble"));
    EXPECT_EQ(points("RELAY", 0, 1), QStringList({"8"}));
    expectMsg(QStringLiteral("SURE?"), QStringLiteral("Clear these scores?"), vb::Yes);
    click(QStringLiteral("CmdClear"));
    EXPECT_EQ(points("INDIV", 3, 1), QStringList({"5"}));
    EXPECT_EQ(points("RELAY", 3, 1), QStringList({"1"}));
}

TEST_F(PointValuesTest, MultipleDivisionsWithoutAnyDivisionEditTheMeetTable)
{
    useDivisions({});
    expectDivisionReminder();
    open<frmpoints>();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("ComboDivisions"))->isEnabled());
    // With no division to choose, the dialog falls back to division 0, though the box stays
    // enabled.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM points WHERE DIVISION = 0")).toInt(), 100);
}

} // namespace
