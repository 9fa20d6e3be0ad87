/*
 * Tests how age groups are entered, stored and read back. The window tests work in the grid of
 * FrmAges, and one compares the agegroups table after OK; other tests fill tables with addGroup or
 * addEvent and call the loading functions directly. Those functions return lists through reference
 * arguments in which slot 0 is a filler, so the counts leave it out and checks on new keys start
 * at mid(1). Expected messages are queued before the step that shows them.
 */
#include "scoringtest.h"

#include "results/agebounds.h"
#include "scoring/agegroups.h"
#include "scoring/ui/frmages.h"
#include "store/meetstate.h"
#include "store/notifier.h"

#include <gtest/gtest.h>

namespace
{

class AgeGroupsTest : public ScoringTest
{
protected:
    QStringList stored()
    {
        return column(QStringLiteral(
            "SELECT ID || '|' || LOW || '|' || HI || '|' || IR FROM agegroups ORDER BY IR, ID"));
    }
    void addGroup(int id, const QString& low, const QString& high, const QString& ir)
    {
        exec(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (?, ?, ?, ?)"),
             {id, low, high, ir});
    }
    void expectInstructions()
    {
        expectMsg(QStringLiteral("Instructions:"), QString::fromLatin1(agesmsg::Instructions), vb::OK);
    }
};

TEST_F(AgeGroupsTest, OkStoresTheRowsWithAnUpperAgeInGridOrderAndNothingElse)
{
    addGroup(1, QStringLiteral("18+ "), QStringLiteral("999 "), QStringLiteral("R"));
    addGroup(1, QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("I"));
    expectInstructions();
    open<FrmAges>();
    Grid* g = grid(QStringLiteral("TDBGrid1"));
    ASSERT_EQ(g->rowCount(), 20);
    EXPECT_EQ(g->text(0, 1), "3");
    EXPECT_EQ(g->text(19, 0), "20");
    // Only rows with an upper age above zero survive, and they are renumbered without gaps. Row 2
    // has no upper age and row 3 has 0, so 11 to 109 from row 4 gets ID 3.
    const struct {
        int row;
        const char* low;
        const char* high;
    } typed[] = {{0, "0", "8"}, {1, "9", "10"}, {2, "12", ""}, {3, "5", "0"}, {4, "11", "109"}};
    for (const auto& t : typed) {
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), t.row, 1, QString::fromLatin1(t.low)));
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), t.row, 2, QString::fromLatin1(t.high)));
    }
    // The letter is dropped as the cell is edited, so 1x3 becomes 13. With no upper age, this row
    // is not stored either.
    ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 5, 1, QStringLiteral("1x3")));
    EXPECT_EQ(g->text(5, 1), "13");
    click(QStringLiteral("cmdok"));
    EXPECT_EQ(stored(), QStringList({"1|0|8|I", "2|9|10|I", "3|11|109|I"}));
}

TEST_F(AgeGroupsTest, TabMovesFromLowerToUpperAndOnToTheNextRow)
{
    expectInstructions();
    open<FrmAges>();
    Grid* g = grid(QStringLiteral("TDBGrid1"));
    g->setFocus();
    EXPECT_EQ(g->col(), 1);
    press(QStringLiteral("TDBGrid1"), Qt::Key_Tab);
    EXPECT_EQ(g->row(), 0);
    EXPECT_EQ(g->col(), 2);
    press(QStringLiteral("TDBGrid1"), Qt::Key_Tab);
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), 1);
}

TEST_F(AgeGroupsTest, LoadAgeGroupsGivesTheMastersBoundsInOrderOfTheLowerAge)
{
    // The arguments start with leftovers so the test can tell untouched from cleared. A first
    // argument of 0 leaves il and ic as they were, while -1 replaces them.
    QVector<qint16> il{7, 7}, ih{7}, rl{5, 5, 5}, rh{5};
    qint16 ic = 9, rc = 9;
    addGroup(1, QStringLiteral("25 "), QStringLiteral("29 "), QStringLiteral("I"));
    addGroup(2, QStringLiteral("18 "), QStringLiteral("24 "), QStringLiteral("I"));
    LoadAgeGroups(0, il, ih, rl, rh, ic, rc);
    EXPECT_EQ(il, QVector<qint16>({7, 7}));
    EXPECT_EQ(ic, 9);

    // A kind without rows comes back empty rather than as an earlier call left it.
    LoadAgeGroups(-1, il, ih, rl, rh, ic, rc);
    // Sorted by lower age, not by ID: group 2 (18 to 24) comes before group 1 (25 to 29). ic is 2
    // although il has three slots.
    EXPECT_EQ(il, QVector<qint16>({0, 18, 25}));
    EXPECT_EQ(ih, QVector<qint16>({0, 24, 29}));
    EXPECT_EQ(ic, 2);
    EXPECT_EQ(rl, QVector<qint16>({0}));
    EXPECT_EQ(rc, 0);

    addGroup(1, QStringLiteral("18+ "), QStringLiteral("999 "), QStringLiteral("R"));
    LoadAgeGroups(-1, il, ih, rl, rh, ic, rc);
    EXPECT_EQ(rl, QVector<qint16>({0, 18}));
    EXPECT_EQ(rh, QVector<qint16>({0, 999}));
    EXPECT_EQ(rc, 1);
}

TEST_F(AgeGroupsTest, AgeBoundsReadTheLeadingNumber)
{
    // Leading blanks are skipped and reading stops at the first other non-digit, so 18+ gives 18
    // while x5, with no number in front, gives 0.
    const std::pair<const char*, int> cases[] = {{"11", 11}, {"11 ", 11}, {"18+ ", 18},
                                                 {"", 0},    {"x5", 0},   {" 7", 7}};
    for (const auto& [text, bound] : cases)
        EXPECT_EQ(ageBound(QString::fromLatin1(text)), bound) << text;
}

TEST_F(AgeGroupsTest, EventAgeGroupsAreGatheredWithTheirEventNumbers)
{
    auto ev = [](int n, const char* sx, const char* low, const char* high, const char* title) {
        Event e;
        e.number = n;
        e.sx = QString::fromLatin1(sx);
        e.low = QString::fromLatin1(low);
        e.high = QString::fromLatin1(high);
        e.agegroup = QString::fromLatin1(title);
        return e;
    };
    addEvent(ev(3, "F", "11", "12", "11-12"));
    addEvent(ev(1, "F", "0", "10", "10&UN"));
    addEvent(ev(2, "M", "0", "10", "10&UN"));
    addEvent(ev(4, "F", "0", "10", "10&UN"));
    qint16 count = 0;
    QStringList keys, lists;
    GetScoringAgeGroups(count, keys, lists);
    ASSERT_EQ(count, 3);
    // A key is the sex, the lower and upper age in five columns each and the title in fifteen.
    // Events 1 and 4 share one key, so their numbers share one list, each padded to three columns.
    EXPECT_EQ(keys.mid(1), QStringList({"F0    10   10&UN          ", "M0    10   10&UN          ",
                                        "F11   12   11-12          "}));
    EXPECT_EQ(lists.mid(1), QStringList({"1  4  ", "2  ", "3  "}));
}

TEST_F(AgeGroupsTest, MixedEventsJoinABlankSexGroupAndSplitEventsJoinTheirSubGroups)
{
    MeetState& s = meetState();
    s.MeetTypeCode = 2;
    Event open;
    open.number = 5;
    open.sx = QString();
    open.low = QStringLiteral("13");
    open.high = QStringLiteral("14");
    open.agegroup = QStringLiteral("13-14");
    addEvent(open);
    Event mixed = open;
    mixed.number = 6;
    mixed.sx = QStringLiteral("X");
    addEvent(mixed);
    for (const char* sub : {"A", "B"}) {
        Event split;
        split.number = 1000;
        split.low = QStringLiteral("9");
        split.high = QStringLiteral("12");
        split.agegroup = QStringLiteral("9-12");
        split.sub = QString::fromLatin1(sub);
        split.subLow = *sub == 'A' ? QStringLiteral("9") : QStringLiteral("11");
        split.subHigh = *sub == 'A' ? QStringLiteral("10") : QStringLiteral("12");
        split.subAgeGroup = *sub == 'A' ? QStringLiteral("9-10") : QStringLiteral("11-12");
        addEvent(split);
    }
    qint16 count = 0;
    QStringList keys, lists;
    GetScoringAgeGroups(count, keys, lists);
    ASSERT_EQ(count, 3);
    // The mixed event 6 falls under the blank-sex key of event 5. The split event appears only
    // under its sub ages, not as 9-12, and its number 1000 fills the three list columns as 100.
    EXPECT_EQ(keys.mid(1), QStringList({" 13   14   13-14          ", "F9    10   9-10           ",
                                        "F11   12   11-12          "}));
    EXPECT_EQ(lists.mid(1), QStringList({"5  6  ", "100", "100"}));
}

TEST_F(AgeGroupsTest, WithoutEventsTheCallersValuesStay)
{
    qint16 count = 4;
    QStringList keys{"a"}, lists{"b"};
    GetScoringAgeGroups(count, keys, lists);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(keys, QStringList({"a"}));
}

TEST_F(AgeGroupsTest, TheSplitMeetReminderIsShownWhenAsked)
{
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(agesmsg::SplitReminder), vb::OK);
    notifier().splitMeetReminder();
}

} // namespace
