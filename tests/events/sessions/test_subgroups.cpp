/*
 * Drives the sub age group window of an event the way a user does and then checks what was stored.
 * Each test gives onModal a handler that types into TDBGrid1 and presses a button, opens the
 * window, and afterwards reads the events and deletions tables. The handler has to be given before
 * the opening call, because the calls that follow that call already check the saved result. Groups
 * must follow on from each other and fill the event's age range, and saving changes the rows
 * already there instead of replacing them. The last tests cover the text of a group and the range
 * that the event list passes to the window.
 */
#include "sessiontest.h"

#include "events/subgroups.h"
#include "events/ui/eventwindows.h"
#include "events/ui/frmmultievent.h"
#include "events/ui/sessionwindows.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"

namespace
{

class MultiEventTest : public SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // At 3 the saves in these tests bring no CHECK CAREFULLY message. The prelim test sets the
        // count to 0 to get that message, so a test that saves must know which value it starts
        // from.
        FrmMultiEvent::s_reminders = 3; // the save reminder is counted per program run
        // The final 41 becomes the dbid of event 5, which the first test follows through the
        // split. Event 6 is added without one, and as a P/F event it has the final heats column
        // that event 5 hides.
        addEvent(5, QStringLiteral("BOYS"), QStringLiteral("9&OV"), 50, QStringLiteral("FLY"),
                 QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("109"), QString(), 41);
        addEvent(6, QStringLiteral("GIRLS"), QStringLiteral("9&OV"), 50, QStringLiteral("FLY"),
                 QStringLiteral("P/F"), QStringLiteral("9"), QStringLiteral("109"));
    }

    // Row r of the grid takes the low age in column 2, the high age in column 3 and, if heats has
    // an entry for that row, the final heats in column 4. Rows past the end of the list keep what
    // they hold, so a caller that wants fewer groups than before has to type 0 and 0 into the
    // surplus row.
    void typeGroups(const QList<QPair<QString, QString>>& groups, const QStringList& heats = {})
    {
        for (int r = 0; r < groups.size(); ++r) {
            EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), r, 2, groups.at(r).first));
            EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), r, 3, groups.at(r).second));
            if (r < heats.size()) {
                EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), r, 4, heats.at(r)));
            }
        }
    }

    // The upper age goes in as 99 and must come back as 109, the upper age of the events opened
    // here, so the check fails if the call leaves its argument alone.
    void openEvent(qint16 ev)
    {
        qint16 lo = 9;
        qint16 hi = 99;
        OpenMultiEvent(ev, lo, hi);
        EXPECT_EQ(hi, 109);
    }

    // One string per row, fields joined by "|" in the order of the select. The column desc is
    // quoted because DESC is an SQL keyword. An event that isn't split gives a single row with an
    // empty sub.
    QStringList eventRows(int ev)
    {
        return rows(
            QStringLiteral("SELECT sub, sublow, subhigh, subagegroup, multiage, subfinalheats, \"desc\", "
                           "haschanged, low, high, eventsex FROM events WHERE eventnum = ? ORDER BY sub"),
            {ev});
    }
};

// Each low age is one above the high age before it, and the ends are 9 and 109, so the list passes
// the checks for gaps, overlaps and ends.
const QList<QPair<QString, QString>> kThreeGroups{{QStringLiteral("9"), QStringLiteral("10")},
                                                  {QStringLiteral("11"), QStringLiteral("12")},
                                                  {QStringLiteral("13"), QStringLiteral("109")}};

TEST_F(MultiEventTest, AnEventIsSplitIntoThreeGroupsAndSavedAgainInPlace)
{
    onModal(QStringLiteral("FrmMultiEvent"), [this](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("Label1")), QStringLiteral("# 5 BOYS 9&OV 50 FLY"));
        EXPECT_EQ(textOf(QStringLiteral("Label10")), QStringLiteral("START WITH 9 and END with 109"));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(0, 2), QStringLiteral("9"));
        // Event 5 has finals only, so there is no final heats column to fill in; event 6 shows it.
        EXPECT_TRUE(grid(QStringLiteral("TDBGrid1"))->isColumnHidden(4));
        typeGroups(kThreeGroups);
        click(QStringLiteral("CmdOK"));
    });
    openEvent(5);
    // Every row keeps the event's whole range 9 and 109 beside its own sublow and subhigh. An
    // upper age of 109 is written as open ended, hence 13&OV.
    EXPECT_EQ(eventRows(5), QStringList({QStringLiteral("A|9|10|9-10|YES|0|1|-1|9|109|BOYS"),
                                         QStringLiteral("B|11|12|11-12|YES|0|1|-1|9|109|BOYS"),
                                         QStringLiteral("C|13|109|13&OV|YES|0|1|-1|9|109|BOYS")}));
    // The original row is group A and keeps its sync id; the added rows get provisional ones.
    EXPECT_EQ(scalar(QStringLiteral("SELECT dbid FROM events WHERE eventnum = 5 AND sub = 'A'")).toInt(), 41);
    // Row id and sync id are taken as a pair before the next save, so a change in either one shows
    // in the later comparison.
    const QStringList ids =
        rows(QStringLiteral("SELECT rowid || ':' || dbid FROM events WHERE eventnum = 5 ORDER BY sub"));
    EXPECT_LT(scalar(QStringLiteral("SELECT dbid FROM events WHERE eventnum = 5 AND sub = 'C'")).toInt(), 0);

    // Saving the same number of groups again changes the rows in place: same rows, same ids, no deletions.
    onModal(QStringLiteral("FrmMultiEvent"), [this](QWidget*) {
        // The window opens with the groups saved before: row 2 is the third group, 13 to 109.
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(2, 3), QStringLiteral("109"));
        typeGroups({{QStringLiteral("9"), QStringLiteral("11")},
                    {QStringLiteral("12"), QStringLiteral("12")},
                    {QStringLiteral("13"), QStringLiteral("109")}});
        click(QStringLiteral("CmdOK"));
    });
    openEvent(5);
    EXPECT_EQ(rows(QStringLiteral("SELECT rowid || ':' || dbid FROM events WHERE eventnum = 5 ORDER BY sub")),
              ids);
    // A group of a single year is accepted and written with both ends, 12-12.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT subagegroup FROM events WHERE eventnum = 5 AND sub = 'B'")).toString(),
        QStringLiteral("12-12"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM deletions")).toInt(), 0);

    // Two groups: the third row goes, and its id is logged.
    const int third =
        scalar(QStringLiteral("SELECT dbid FROM events WHERE eventnum = 5 AND sub = 'C'")).toInt();
    // Typing 0 and 0 empties the third row, so two groups are left and C is removed. The id of C
    // had to be read before this save, as its row is gone afterwards.
    onModal(QStringLiteral("FrmMultiEvent"), [this](QWidget*) {
        typeGroups({{QStringLiteral("9"), QStringLiteral("12")},
                    {QStringLiteral("13"), QStringLiteral("109")},
                    {QStringLiteral("0"), QStringLiteral("0")}});
        click(QStringLiteral("CmdOK"));
    });
    openEvent(5);
    EXPECT_EQ(rows(QStringLiteral("SELECT sub || subagegroup FROM events WHERE eventnum = 5 ORDER BY sub")),
              QStringList({QStringLiteral("A9-12"), QStringLiteral("B13&OV")}));
    // The removal is logged although the id is still a provisional, negative one.
    EXPECT_EQ(rows(QStringLiteral("SELECT did, entity FROM deletions")),
              QStringList({QStringLiteral("%1|Event").arg(third)}));
}

// All four refusals happen in one opening of the window: a refused OK leaves it open, and the next
// set of groups is typed over the last.
TEST_F(MultiEventTest, RefusedGroupsShowTheirMessageAndWriteNothing)
{
    const QString range = QStringLiteral("Age groups must not overlap, there must be no gaps.\r\r"
                                         "The age range for this event if from age 9 to 109.");
    const QString ends =
        QStringLiteral("The age range for this event is from age 9 to 109.\r\r"
                       "The fist age group must start with 9 and the last must end with 109.");
    onModal(QStringLiteral("FrmMultiEvent"), [&, this](QWidget*) {
        typeGroups(
            {{QStringLiteral("9"), QStringLiteral("10")}, {QStringLiteral("12"), QStringLiteral("109")}});
        expectMsg(QStringLiteral("Reminder"), range, vb::OK); // a gap
        click(QStringLiteral("CmdOK"));
        typeGroups(
            {{QStringLiteral("9"), QStringLiteral("10")}, {QStringLiteral("10"), QStringLiteral("109")}});
        expectMsg(QStringLiteral("Reminder"), range, vb::OK); // an overlap
        click(QStringLiteral("CmdOK"));
        typeGroups(
            {{QStringLiteral("9"), QStringLiteral("10")}, {QStringLiteral("11"), QStringLiteral("50")}});
        // 9-10 and 11-50 join without a gap, but the last group stops at 50 instead of 109, so the
        // message about the two ends comes instead of the one about gaps.
        expectMsg(QStringLiteral("Reminder"), ends, vb::OK);
        click(QStringLiteral("CmdOK"));
        typeGroups(
            {{QStringLiteral("9"), QStringLiteral("109")}, {QStringLiteral("0"), QStringLiteral("0")}});
        // One group over the whole range doesn't count as a split. Answering Yes to entering again
        // keeps the window open for the steps below.
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral("Sub events are either non-existant or are improperly "
                                 "specified.\r\r   Re-enter sub events?"),
                  vb::Yes);
        click(QStringLiteral("CmdOK"));
        // Letters are dropped as they are typed.
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), 1, 2, QStringLiteral("a1b")));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(1, 2), QStringLiteral("1"));
        // Leaves without a successful OK, so the event must still be its single plain row.
        window(QStringLiteral("FrmMultiEvent"))->hide();
    });
    openEvent(5);
    EXPECT_EQ(eventRows(5), QStringList({QStringLiteral("||||NO||1|0|9|109|BOYS")}));
}

TEST_F(MultiEventTest, PrelimFinalGroupsCarryTheirFinalHeats)
{
    onModal(QStringLiteral("FrmMultiEvent"), [this](QWidget*) {
        EXPECT_FALSE(grid(QStringLiteral("TDBGrid1"))->isColumnHidden(4));
        // The 4 for the second group is outside 1 to 3. It is emptied on entry, and the empty cell
        // then makes OK refuse until a 2 is typed.
        typeGroups(kThreeGroups, {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("3")});
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(1, 4), QString()); // 4 is emptied
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("The FINAL HEATS must be 1, 2 or 3"), vb::OK);
        click(QStringLiteral("CmdOK"));
        EXPECT_TRUE(editCell(QStringLiteral("TDBGrid1"), 1, 4, QStringLiteral("2")));
        FrmMultiEvent::s_reminders = 0;
        expectMsg(
            QStringLiteral("CHECK CAREFULLY"),
            QStringLiteral("VERY CAREFULLY check the characteristics of each sub event you have created and "
                           "edit as needed."),
            vb::OK);
        click(QStringLiteral("CmdOK"));
    });
    openEvent(6);
    // For these groups desc comes out three above the final heats: 1 gives 4, 2 gives 5 and 3
    // gives 6.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT sub, subagegroup, subfinalheats, \"desc\" FROM events WHERE eventnum = 6 "
                            "ORDER BY sub")),
        QStringList(
            {QStringLiteral("A|9-10|1|4"), QStringLiteral("B|11-12|2|5"), QStringLiteral("C|13&OV|3|6")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE eventnum = 6 AND dbid >= 0")).toInt(),
              0);
    EXPECT_EQ(FrmMultiEvent::s_reminders, 1);
}

TEST_F(MultiEventTest, GroupsAreCopiedFromAnotherEventAndClearedAgain)
{
    WriteSubGroups(5, {{9, 10, 0}, {11, 12, 0}, {13, 109, 0}}, false);
    addEvent(7, QStringLiteral("MEN"), QStringLiteral("9&OV"), 100, QStringLiteral("FREE"),
             QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("109"));
    onModal(QStringLiteral("FrmMultiEvent"), [this](QWidget*) {
        // No groups are typed here. The number 5 brings in the ages of event 5, while sex and
        // distance stay those of event 7, MEN and 100.
        type(QStringLiteral("TxtNUM"), QStringLiteral("5"));
        click(QStringLiteral("CmdOK"));
    });
    openEvent(7);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT sub || ' ' || subagegroup || ' ' || eventsex || eventdist FROM events "
                            "WHERE eventnum = 7 ORDER BY sub")),
        QStringList({QStringLiteral("A 9-10 MEN100"), QStringLiteral("B 11-12 MEN100"),
                     QStringLiteral("C 13&OV MEN100")}));

    // "Clear This List and Exit": a plain event again, the removed rows logged.
    onModal(QStringLiteral("FrmMultiEvent"), [this](QWidget*) {
        expectMsg(QStringLiteral("Erase?"), QStringLiteral("Clear all of the Sub Age Groups?"), vb::Yes);
        click(QStringLiteral("Command1"));
    });
    openEvent(7);
    EXPECT_EQ(rows(QStringLiteral("SELECT sub, multiage, subagegroup FROM events WHERE eventnum = 7")),
              QStringList({QStringLiteral("|NO|")}));
    // Three rows shrink to one plain row, so two deletions are logged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM deletions WHERE entity = 'Event'")).toInt(), 2);
}

TEST(SubAgeGroupText, ReadsLikeTheEventList)
{
    EXPECT_EQ(SubAgeGroupText(QStringLiteral("0"), QStringLiteral("8")), QStringLiteral("8&UN"));
    EXPECT_EQ(SubAgeGroupText(QStringLiteral("15"), QStringLiteral("109")), QStringLiteral("15&OV"));
    EXPECT_EQ(SubAgeGroupText(QStringLiteral(" 11"), QStringLiteral("12 ")), QStringLiteral("11-12"));
    // Both special ends apply here, and the low age of 0 wins over the high age of 109: the text
    // is 109&UN, not 0&OV.
    EXPECT_EQ(SubAgeGroupText(QStringLiteral("0"), QStringLiteral("109")), QStringLiteral("109&UN"));
}

} // namespace

namespace
{

// The event list reaches the window with the range of the event's groups.
TEST_F(MultiEventTest, TheEventListOpensTheWindowWithTheEventsRange)
{
    registerSessionWindows();
    // Event 6 was added with ages 9 to 109 but its groups span 11 to 14, so the label shows which
    // range is passed on. Event 5 has no groups and gives its own 9 to 109.
    WriteSubGroups(6, {{11, 12, 1}, {13, 14, 2}}, true);
    const struct {
        qint16 event;
        QString range;
    } cases[] = {{5, QStringLiteral("START WITH 9 and END with 109")},
                 {6, QStringLiteral("START WITH 11 and END with 14")}};
    for (const auto& c : cases) {
        // The handler holds c by reference, so it has to run within the same pass of the loop.
        onModal(QStringLiteral("FrmMultiEvent"), [&, this](QWidget* w) {
            EXPECT_EQ(textOf(QStringLiteral("Label10")), c.range);
            w->hide();
        });
        OpenMultiEventFor(c.event);
        settle();
    }
    onModal(QStringLiteral("FrmSetSequences"), [this](QWidget*) { click(QStringLiteral("CmdExit")); });
    OpenSetSequences();
}

} // namespace
