/*
 * Works the division setup window with mouse and keyboard and checks the rows it leaves in the
 * divisions table. A group is made active with its Option1 button, and teams clicked in the list
 * then join that group. The table is written when the window closes, so the tests close it before
 * reading rows. Messages are announced with expectMsg before the action that raises them.
 */
#include "scoringtest.h"

#include "scoring/divisions.h"
#include "scoring/ui/frmdivisions.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

class DivisionsTest : public ScoringTest
{
protected:
    // The five letters of LAKES are one more than the stored SHORT column keeps, which shows the
    // cut to LAKE.
    void SetUp() override
    {
        ScoringTest::SetUp();
        addTeam(11, QStringLiteral("Lakeside"), QStringLiteral("LAKES"));
        addTeam(12, QStringLiteral("Northview"), QStringLiteral("NV"));
        addTeam(13, QStringLiteral("Bayside"), QStringLiteral("BAY"));
    }
    // Matches by prefix because the item text may go on after the name. A miss records a failure
    // and returns null.
    QListWidgetItem* team(const QString& name)
    {
        auto* list = find<QListWidget>(QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(name))
                return list->item(i);
        ADD_FAILURE() << "no team " << name.toStdString();
        return nullptr;
    }
    // The director's double-click on a team of the list.
    void doubleClickTeam(const QString& name)
    {
        auto* list = find<QListWidget>(QStringLiteral("List1"));
        QListWidgetItem* item = team(name);
        list->setCurrentItem(item);
        const QPoint at = list->visualItemRect(item).center();
        // A real double-click starts with a plain click, so both are sent. They go to the
        // viewport, whose coordinates visualItemRect uses.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }
    void rightClickTeam(const QString& name)
    {
        auto* list = find<QListWidget>(QStringLiteral("List1"));
        list->setCurrentItem(team(name));
        // The press lands in the list's top corner, not on the named row; the team is picked by
        // making it current beforehand.
        QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        settle();
    }
    QStringList rows()
    {
        // In SQL, joining with NULL gives NULL, so a row with an unset column would not match the
        // expected text.
        return column(
            QStringLiteral("SELECT NUM || '|' || NAMEe || '|' || SHORT || '|' || TEAM || '|' || TEXT1 || "
                           "'|' || TYPE FROM divisions ORDER BY rowid"));
    }
};

TEST_F(DivisionsTest, GroupsAreStoredWithTheirMembersNameAndMethodAndReopenAsStored)
{
    open<frmdivisions>();
    EXPECT_EQ(find<QListWidget>(QStringLiteral("List1"))->count(), 3);
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("Option1(1)"))->isChecked());
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("OptDivType(1)"))->isChecked());
    EXPECT_EQ(textOf(QStringLiteral("Text1(3)")), "0");
    type(QStringLiteral("Text2(1)"), QStringLiteral("  Big teams "));
    doubleClickTeam(QStringLiteral("Lakeside"));
    check(QStringLiteral("Option1(3)"));
    rightClickTeam(QStringLiteral("Northview"));
    EXPECT_EQ(textOf(QStringLiteral("Text1(1)")), "1");
    EXPECT_EQ(textOf(QStringLiteral("Text1(3)")), "1");
    // The method belongs to the whole setup: Lakeside was added while method 1 was selected, yet
    // both rows are stored with 2.
    check(QStringLiteral("OptDivType(2)"));
    click(QStringLiteral("cmdexit"));
    // The name is padded to 25 characters and SHORT to 4, while the group name loses its outer
    // blanks. Group 2 has no teams and leaves no row.
    EXPECT_EQ(rows(), QStringList({"1|Lakeside                 |LAKE|11|Big teams|2",
                                   "3|Northview                |NV  |12||2"}));

    // Opening and closing by the close box stores the same method again.
    open<frmdivisions>();
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("OptDivType(2)"))->isChecked());
    EXPECT_EQ(textOf(QStringLiteral("Text2(1)")), "Big teams");
    window(QStringLiteral("frmdivisions"))->close();
    settle();
    EXPECT_EQ(rows(), QStringList({"1|Lakeside                 |LAKE|11|Big teams|2",
                                   "3|Northview                |NV  |12||2"}));
}

TEST_F(DivisionsTest, AddingWithoutAnActiveGroupWarnsAndEmptyingAGroupAsksFirst)
{
    auto* w = open<frmdivisions>();
    // Qt does not let the checked button of an auto-exclusive group be unchecked directly, so
    // exclusivity goes first. That leaves no group active.
    w->Option1[1]->setAutoExclusive(false);
    w->Option1[1]->setChecked(false);
    expectMsg(QStringLiteral("Warning"), QString::fromLatin1(divisionsmsg::NoActiveGroup), vb::OK);
    doubleClickTeam(QStringLiteral("Bayside"));
    rightClickTeam(QStringLiteral("Bayside"));
    expectMsg(QStringLiteral("Select Group"), QStringLiteral("Select an ACTIVE group first"), vb::OK);
    click(QStringLiteral("cmdclear"));
    verifyPrompts();

    check(QStringLiteral("Option1(2)"));
    type(QStringLiteral("Text2(2)"), QStringLiteral("Small"));
    doubleClickTeam(QStringLiteral("Bayside"));
    // The same team may be added twice; the group's count goes to 2.
    doubleClickTeam(QStringLiteral("Bayside"));
    EXPECT_EQ(textOf(QStringLiteral("Text1(2)")), "2");
    expectMsg(QStringLiteral("Warning"), QStringLiteral("Clear all entries from GROUP #2"), vb::No);
    click(QStringLiteral("cmdclear"));
    EXPECT_EQ(textOf(QStringLiteral("Text1(2)")), "2");
    // Yes empties the group but keeps its name, so the next team added is stored under Small
    // again.
    expectMsg(QStringLiteral("Warning"), QStringLiteral("Clear all entries from GROUP #2"), vb::Yes);
    click(QStringLiteral("cmdclear"));
    EXPECT_EQ(textOf(QStringLiteral("Text1(2)")), "0");
    EXPECT_EQ(textOf(QStringLiteral("Text2(2)")), "Small");
    // One row at the end shows that the two cleared entries are not written.
    doubleClickTeam(QStringLiteral("Bayside"));
    click(QStringLiteral("cmdexit"));
    EXPECT_EQ(rows(), QStringList({"2|Bayside                  |BAY |13|Small|1"}));
}

TEST_F(DivisionsTest, F1ShowsTheBriefHelp)
{
    open<frmdivisions>();
    expectMsg(QStringLiteral("Brief Help..."), QString::fromLatin1(divisionsmsg::Help), vb::OK);
    press(QStringLiteral("List1"), Qt::Key_F1);
}

TEST_F(DivisionsTest, ClearingDivisionsRemindsOnceAndNotAtAllOnAnEmptyTable)
{
    exec(QStringLiteral(
        "INSERT INTO divisions (NUM, NAMEe, TEAM) VALUES (1, 'Lakeside', 11), (2, 'Bayside', 13)"));
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(divisionsmsg::Cleared), vb::OK);
    ClearDivisions();
    verifyPrompts();
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM divisions")).toInt(), 0);
    // No message is announced for this second call, as the table is already empty.
    ClearDivisions();
}

} // namespace
