/*
 * Drives the two masters dialogs through their own widgets and compares the rows left in the
 * database with what was shown or clicked. The age group tests open a form that fills two lists
 * from agegroups, or from the defaults of the pool length when there are no rows, and writes both
 * lists back on leaving. The separation tests tick cells in an event grid and read the Separate
 * column afterwards. In both, an expected message has to be announced before the action that
 * raises it, and the data has to be in place before the form opens.
 */
#include "scoringtest.h"

#include "scoring/agegroups.h"
#include "scoring/separation.h"
#include "scoring/ui/frmmastersages.h"
#include "scoring/ui/frmmasterspreference.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

class MastersAgesTest : public ScoringTest
{
protected:
    void openAges()
    {
        // Opening the form raises this message, so it is announced first.
        expectMsg(QStringLiteral("Instructions for MASTERS MEETS"),
                  QString::fromLatin1(mastersmsg::Instructions), vb::OK);
        open<frmmastersages>();
    }
    QStringList listRows(const char* name)
    {
        QStringList out;
        // A list that isn't found gives an empty result, so the comparison in the test fails
        // instead of a null pointer being used.
        auto* list = find<QListWidget>(QString::fromLatin1(name));
        for (int i = 0; list && i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // These buttons act on the mouse press.
    void pressButton(const char* name)
    {
        QTest::mousePress(find<QPushButton>(QString::fromLatin1(name)), Qt::LeftButton);
        settle();
    }
    QStringList stored(const char* ir)
    {
        // The bars keep the trailing blank of LOW and HI visible: a stored group 18 to 24 reads
        // "1|18 |24 ".
        return column(
            QStringLiteral("SELECT ID || '|' || LOW || '|' || HI FROM agegroups WHERE IR = ? ORDER BY ID"),
            {QString::fromLatin1(ir)});
    }
};

TEST_F(MastersAgesTest, AnEmptyTableShowsTheDefaultsOfThePoolAndOkStoresThem)
{
    // A row is the low bound padded to ten characters and the high bound padded to six. Only the
    // relay groups and the caption differ between the pools.
    const struct {
        const char* pool;
        const char* caption;
        const char* firstRelay;
        const char* lastRelay;
        const char* storedRelay;
    } cases[] = {
        {"25 YARDS", "Default for 25 yards", "18+       999   ", "85+       999   ", "1|18+ |999 "},
        {"50 METERS", "Default for 50 meters", "76         99   ", "320       359   ", "1|76 |99 "},
    };
    for (const auto& c : cases) {
        // OK stored the groups of the previous pass. Without this the second pass would show the
        // yards rows instead of the defaults for meters.
        exec(QStringLiteral("DELETE FROM agegroups"));
        setPoolLength(QString::fromLatin1(c.pool));
        openAges();
        EXPECT_EQ(textOf(QStringLiteral("cmddefault")), c.caption);
        const QStringList individual = listRows("List1");
        // Sixteen rows fit 18-24, fourteen five-year groups from 25-29 to 90-94, and 95-999. The
        // assert also guards the first() and last() calls below against an empty list.
        ASSERT_EQ(individual.size(), 16);
        EXPECT_EQ(individual.first(), "18        24    ");
        EXPECT_EQ(individual[1], "25        29    ");
        EXPECT_EQ(individual.last(), "95        999   ");
        const QStringList relay = listRows("List2");
        ASSERT_EQ(relay.size(), 8);
        EXPECT_EQ(relay.first(), c.firstRelay);
        EXPECT_EQ(relay.last(), c.lastRelay);
        // The boxes start with the bounds of the first individual row.
        EXPECT_EQ(textOf(QStringLiteral("Text1(1)")), "18");
        EXPECT_EQ(textOf(QStringLiteral("Text1(2)")), "24");
        click(QStringLiteral("cmdok"));
        EXPECT_EQ(stored("I").size(), 16);
        EXPECT_EQ(stored("I").first(), "1|18 |24 ");
        EXPECT_EQ(stored("R").size(), 8);
        EXPECT_EQ(stored("R").first(), c.storedRelay);
    }
}

TEST_F(MastersAgesTest, EscapeStoresTheListsAsBuiltAndReplacesEveryEarlierRow)
{
    // Only individual rows exist, so List1 comes from the table while List2 still gets its eight
    // defaults.
    exec(QStringLiteral(
        "INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (1, '0', '8', 'I'), (2, '9', '10', 'I')"));
    openAges();
    EXPECT_EQ(listRows("List1"), QStringList({"0         8     ", "9         10    "}));
    EXPECT_EQ(listRows("List2").size(), 8);

    // Add/Insert with one box empty does nothing; with a row selected it inserts above it.
    type(QStringLiteral("Text1(1)"), QStringLiteral("30"));
    type(QStringLiteral("Text1(2)"), QString());
    pressButton("cmdaddI");
    EXPECT_EQ(listRows("List1").size(), 2);
    // The box takes six characters, so the seventh digit is dropped.
    type(QStringLiteral("Text1(2)"), QStringLiteral("1234567"));
    EXPECT_EQ(textOf(QStringLiteral("Text1(2)")), "123456");
    // Row 1 is 9-10, so the new group lands between the two existing ones.
    find<QListWidget>(QStringLiteral("List1"))->setCurrentRow(1);
    pressButton("cmdaddI");
    EXPECT_EQ(listRows("List1"), QStringList({"0         8     ", "30        123456", "9         10    "}));

    // Removing the last row selects the new last row.
    find<QListWidget>(QStringLiteral("List1"))->setCurrentRow(2);
    pressButton("cmdremoveI");
    EXPECT_EQ(find<QListWidget>(QStringLiteral("List1"))->currentRow(), 1);
    EXPECT_EQ(textOf(QStringLiteral("Text1(1)")), "30");

    press(QStringLiteral("List1"), Qt::Key_Escape);
    // IDs follow the list position: 30 takes ID 2, which belonged to the removed 9-10. The
    // untouched relay defaults are stored as well.
    EXPECT_EQ(stored("I"), QStringList({"1|0 |8 ", "2|30 |123456 "}));
    EXPECT_EQ(stored("R").size(), 8);
}

class SeparationTest : public ScoringTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before add() can write events.
        ScoringTest::SetUp();
        add(1, "MIXED", "BOTH");
        add(2, "WOMEN", "GENDER");
        add(3, "MIXED", nullptr);
    }
    void add(int number, const char* sex, const char* separate)
    {
        Event e;
        e.number = number;
        e.sex = QString::fromLatin1(sex);
        e.agegroup = QStringLiteral("18-99");
        e.distance = 50;
        e.shortStroke = QStringLiteral("Free");
        // A null pointer becomes a null string, which separate() reads back as "-".
        e.separate = separate ? QString::fromLatin1(separate) : QString();
        addEvent(e);
    }
    QStringList separate()
    {
        return column(QStringLiteral("SELECT ifnull(Separate, '-') FROM events ORDER BY eventnum"));
    }
    // One character per tick column in the order age, gender, both. "x.x" means age and both are
    // ticked. The loop relies on the column constants being consecutive.
    QString ticks(int row)
    {
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        QString out;
        for (int c = SepByAge; c <= SepByBoth; ++c)
            out += g->value(row, c).toInt() != 0 ? QLatin1Char('x') : QLatin1Char('.');
        return out;
    }
};

TEST_F(SeparationTest, TicksAreStoredAsWordsAndARowWithoutATickKeepsItsValue)
{
    open<FrmMastersPreference>();
    Grid* g = grid(QStringLiteral("TDBGrid1"));
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->text(0, SepEvent), "MIXED 18-99 50 Free");
    EXPECT_EQ(ticks(0), "..x");
    EXPECT_EQ(ticks(1), ".x.");
    // Ticking age leaves the existing tick for both in place, while clearing both on the next
    // toggle takes the age tick with it.
    toggleCell(QStringLiteral("TDBGrid1"), 0, SepByAge);
    EXPECT_EQ(ticks(0), "x.x");
    toggleCell(QStringLiteral("TDBGrid1"), 0, SepByBoth);
    EXPECT_EQ(ticks(0), "...");
    toggleCell(QStringLiteral("TDBGrid1"), 2, SepByGender);
    click(QStringLiteral("CmdOK"));
    // The first row ended without a tick, so its stored BOTH stays. The third had no value and
    // takes GENDER.
    EXPECT_EQ(separate(), QStringList({"BOTH", "GENDER", "GENDER"}));
}

TEST_F(SeparationTest, GenderOnAnEventThatIsNotMixedIsTakenBackWithTheReminder)
{
    open<FrmMastersPreference>();
    expectMsg(QStringLiteral("Reminder"), QStringLiteral("Only MIXED events may be separated by GENDER"),
              vb::OK);
    // Both includes gender, so a WOMEN event refuses it too, and the gender tick it started with
    // is gone afterwards.
    toggleCell(QStringLiteral("TDBGrid1"), 1, SepByBoth);
    EXPECT_EQ(ticks(1), "...");
}

TEST_F(SeparationTest, TheAllButtonsAskAndGenderOrBothChangeOnlyMixedEvents)
{
    open<FrmMastersPreference>();
    expectMsg(QStringLiteral("Ready?"), QString::fromLatin1(separationmsg::AllByGender), vb::No);
    click(QStringLiteral("CmdByGender"));
    EXPECT_EQ(ticks(0), "..x");
    expectMsg(QStringLiteral("Ready?"), QString::fromLatin1(separationmsg::AllByGender), vb::Yes);
    click(QStringLiteral("CmdByGender"));
    EXPECT_EQ(ticks(0), ".x.");
    // This row already showed gender from its stored value. The mixed rows around it are the ones
    // that change.
    EXPECT_EQ(ticks(1), ".x.");
    EXPECT_EQ(ticks(2), ".x.");
    expectMsg(QStringLiteral("Ready?"), QString::fromLatin1(separationmsg::AllByAge), vb::Yes);
    click(QStringLiteral("CmdByage"));
    // Separation by age applies to events that aren't mixed as well, and replaces the gender tick.
    EXPECT_EQ(ticks(1), "x..");

    // The close box discards.
    window(QStringLiteral("FrmMastersPreference"))->close();
    settle();
    // The All buttons changed the grid only, so closing leaves the values from SetUp.
    EXPECT_EQ(separate(), QStringList({"BOTH", "GENDER", "-"}));
}

} // namespace
