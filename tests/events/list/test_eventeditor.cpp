/*
 * Drives the event editing form through its named controls and checks what lands in the events
 * table. A test first seeds rows with addEventRow or starts with none, then opens eventlist, sets
 * controls, and compares stored columns, control texts and message boxes. Message boxes are
 * announced with expectMsg ahead of the action that raises them, because the answer (OK, Yes or
 * No) has to be ready while that action is still running. Form state carries over between steps
 * within a test, so many expected values come from choices made several steps earlier and the
 * steps can't be reordered freely.
 */
#include "eventlisttest.h"

#include "events/ui/eventlist.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using EventEditorTest = EventListTest;

// Returns one event's stored fields as text, in the order of the SELECT list. The expected strings
// in the first test and its mid(3, 5) call count on that order, so a column added or moved here
// shifts them all. With several rows for one number, just the first one is read.
QStringList rowOf(Database& db, int event)
{
    Recordset rs = db.openRecordset(
        QStringLiteral(
            "SELECT eventsex, sx, Course, AgeGroup, Low, High, eventdist, strokename, ShortStroke, "
            "strokecode, "
            "strokecodeBW, IR, DESC, rounds, lanes, prelims, finals, Type, Score, fee, splitevent, MultiAge "
            "FROM events WHERE eventnum = ?"),
        {event});
    QStringList out;
    // No row gives an empty list, which a caller can tell apart from a row whose fields are blank.
    if (rs.eof())
        return out;
    for (int i = 0; i < rs.fieldCount(); ++i)
        out << rs.field(i).toString();
    return out;
}

// Puts a whole row on one line so that a failed comparison shows all fields at once. A field
// holding a single blank appears as "| |", which is how an event without split settings looks
// below.
QString joined(const QStringList& l)
{
    return l.join(QLatin1Char('|'));
}

// Shared ending of the questions asked by CmdAll1, CmdAll2, CmdAll3 and CmdAll5, appended right
// after their question mark. The fee, score and split questions have wording of their own and
// don't use it.
const QString kTail =
    QStringLiteral("\r\rThis will save your having to change each event individually.\r\r"
                   "This operation is NOT reversible except manually. You may want to make a "
                   "current BACKUP first.\r\r   ARE YOU SURE YOU WISH TO MAKE THIS CHANGE?");
} // namespace

// Adds six events in one session, starting from an empty table. Whatever an event doesn't set is
// inherited from the one before: the fee of 3.00 typed for event 1 is still stored with event 5,
// and the lanes typed for event 2 shape events 3 to 5.
TEST_F(EventEditorTest, SixEventsOfDifferentKindsAreStoredFieldByField)
{
    open<eventlist>();
    EXPECT_EQ(textOf(QStringLiteral("Label6")), QStringLiteral("ACTIVE EVENT IS EV# 1"));
    EXPECT_EQ(textOf(QStringLiteral("Label12")), QStringLiteral("Events in Meet 0"));

    // 1: girls 8&UN 25 free, timed final, with a split setting
    choose(QStringLiteral("Combo1(0)"), QStringLiteral("GIRLS"));
    // This choice supplies three columns: the label 8&UN, Low 0 and High 8.
    click(QStringLiteral("optage(2)"));
    click(QStringLiteral("optdist(1)"));
    click(QStringLiteral("optstroke(1)"));
    // The two split boxes are stored together as splits/minimum, here 3/10.
    type(QStringLiteral("TxtNumSplits"), QStringLiteral("3"));
    type(QStringLiteral("TxtMintoSplit"), QStringLiteral("10"));
    type(QStringLiteral("txtfee"), QStringLiteral("3"));
    click(QStringLiteral("cmdAdd"));
    // No lanes were typed, so the 8 is the form's own starting value. A timed final stores one
    // lane count and "-" for the prelims seeding.
    EXPECT_EQ(
        joined(rowOf(*meetState().MeetDatabase, 1)),
        QStringLiteral("GIRLS|F|Y|8&UN|0|8|25|FREESTYLE|FREE|A|Fr|I|1|F|8|-|S->F|STANDARD|YES|3.00|3/10|NO"));
    // the next number with the other gender
    EXPECT_EQ(textOf(QStringLiteral("txtevnum")), QStringLiteral("2"));
    // After an add the gender flips to its counterpart: GIRLS to BOYS here, WOMENS to MENS after
    // event 4. MIXED has none and stays.
    EXPECT_EQ(textOf(QStringLiteral("Combo1(0)")), QStringLiteral("BOYS"));
    EXPECT_EQ(textOf(QStringLiteral("cmdAdd")), QStringLiteral("&ADD/CHANGE Active Event #2"));

    // 2: boys 10&UN 50 back, prelims and finals 8/6
    click(QStringLiteral("optage(4)"));
    click(QStringLiteral("optdist(2)"));
    click(QStringLiteral("optstroke(2)"));
    choose(QStringLiteral("Combo1(6)"), QStringLiteral("4=Prelim-Final/1 Heat in Finals"));
    choose(QStringLiteral("Combo1(7)"), QStringLiteral("FAST to SLOW Seeding F->S"));
    type(QStringLiteral("TxtPrelimLanes"), QStringLiteral("8"));
    type(QStringLiteral("TxtFinalLanes"), QStringLiteral("6"));
    // The minimum box still holds 10, but with no number of splits the event is stored with a
    // blank split setting. Command4 treats the same pair differently and refuses it, as the split
    // test shows.
    type(QStringLiteral("TxtNumSplits"), QString());
    click(QStringLiteral("cmdAdd"));
    // With prelims, lanes are stored as prelims/finals, so 8 and 6 become 8/6, rounds becomes P/F
    // and the prelims column takes the chosen F->S order.
    EXPECT_EQ(
        joined(rowOf(*meetState().MeetDatabase, 2)),
        QStringLiteral(
            "BOYS|M|Y|10&UN|0|10|50|BACKSTROKE|BACK|B|Ba|I|4|P/F|8/6|F->S|S->F|STANDARD|YES|3.00| |NO"));

    // 3: MIXED cannot swim prelims: stored as a timed final with the final lanes
    choose(QStringLiteral("Combo1(0)"), QStringLiteral("MIXED"));
    // Deliberately asks for a format that MIXED doesn't allow, to make cmdAdd correct it. The lane
    // boxes still hold 8 and 6 from event 2, and just the 6 is stored.
    choose(QStringLiteral("Combo1(6)"), QStringLiteral("5=Prelim-Final/2 Heat in Finals"));
    click(QStringLiteral("optage(17)"));
    click(QStringLiteral("optdist(3)"));
    click(QStringLiteral("optstroke(3)"));
    type(QStringLiteral("TxtMintoSplit"), QString());
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("MIXED gender events may only be Timed Final events."), vb::OK);
    click(QStringLiteral("cmdAdd"));
    EXPECT_EQ(joined(rowOf(*meetState().MeetDatabase, 3)),
              QStringLiteral(
                  "MIXED|X|Y|OPEN|0|109|100|BREASTSTROKE|BREAST|C|Br|I|1|F|6|-|S->F|STANDARD|YES|3.00| |NO"));
    // The correction shows in the form as well as in the row, so the next event starts from a
    // timed final.
    EXPECT_EQ(textOf(QStringLiteral("Combo1(6)")), QStringLiteral("1=Timed Final Event"));
    EXPECT_EQ(textOf(QStringLiteral("Combo1(0)")), QStringLiteral("MIXED"));

    // 4: medley relay chosen as individual becomes a relay; women's; not scored
    choose(QStringLiteral("Combo1(0)"), QStringLiteral("WOMENS"));
    click(QStringLiteral("optage(18)"));
    click(QStringLiteral("optdist(4)"));
    click(QStringLiteral("OptIndiv(1)"));
    click(QStringLiteral("optstroke(6)"));
    click(QStringLiteral("OptIndiv(1)")); // the rule keeps Relay
    // Toggles scoring off. Event 5 doesn't touch the box and is therefore stored with NO too, just
    // as it keeps TIME TRIAL and SENIOR.
    click(QStringLiteral("ChkScore"));
    choose(QStringLiteral("Combo1(1)"), QStringLiteral("TIME TRIAL Event"));
    click(QStringLiteral("cmdAdd"));
    EXPECT_EQ(
        joined(rowOf(*meetState().MeetDatabase, 4)),
        QStringLiteral(
            "WOMENS|F|Y|SENIOR|0|109|200|MEDLEY RELAY|MED.REL.|E|Me|R|1|F|6|-|S->F|TIME TRIAL|NO|3.00| |NO"));
    EXPECT_EQ(textOf(QStringLiteral("Combo1(0)")), QStringLiteral("MENS"));

    // 5: 3M diving relay
    click(QStringLiteral("optstroke(8)"));
    click(QStringLiteral("OptIndiv(2)"));
    click(QStringLiteral("optdist(1)"));
    // Format 7 has "Finals" in its name but is still a timed final: rounds stays F, lanes stays 6
    // and prelims stays "-".
    choose(QStringLiteral("Combo1(6)"), QStringLiteral("7=Timed Final/ALL in Finals"));
    click(QStringLiteral("cmdAdd"));
    EXPECT_EQ(joined(rowOf(*meetState().MeetDatabase, 5)),
              QStringLiteral("MENS|M|Y|SENIOR|0|109|25|3M DIVING RELAY|3M Div REL|B| |R|7|F|6|-|S->F|TIME "
                             "TRIAL|NO|3.00| |NO"));

    // 6: OTHER ages 11 and 109, OTHER distance 75
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("ENTER a LOW age and HIGH age in the two boxes like 11-15 for example.\r\r"
                             "For 17&OV use a LOW age of 17 and a HIGH age of 109\r\r"
                             "For 16&UN use a LOW age of 0 and a HIGH age of 16 for example."),
              vb::OK);
    click(QStringLiteral("optage(19)"));
    type(QStringLiteral("TxtLo"), QStringLiteral("11"));
    type(QStringLiteral("TxtHi"), QStringLiteral("109"));
    click(QStringLiteral("optdist(11)"));
    type(QStringLiteral("txtdist"), QStringLiteral("75"));
    click(QStringLiteral("OptIndiv(1)"));
    click(QStringLiteral("optstroke(4)"));
    click(QStringLiteral("cmdAdd"));
    const QStringList six = rowOf(*meetState().MeetDatabase, 6);
    // Stops here if the row is absent, so the failure reads as a missing event and not as a wrong
    // age group.
    ASSERT_FALSE(six.isEmpty());
    // Skips the first three columns and takes AgeGroup, Low, High, eventdist and strokename. A
    // high age of 109 produces the "&OV" label, so 11 and 109 become 11&OV.
    EXPECT_EQ(six.mid(3, 5).join(QLatin1Char('|')), QStringLiteral("11&OV|11|109|75|BUTTERFLY"));
    EXPECT_EQ(textOf(QStringLiteral("Label12")), QStringLiteral("Events in Meet 6"));
    // Added rows must carry a negative dbid and the changed flag -1. The distinct count that
    // follows proves that no two of them share an id.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM events WHERE dbid < 0 AND haschanged = -1")).toInt(),
              6);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT dbid) FROM events")).toInt(), 6);
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 6);
}

// Covers the edit path of cmdAdd: an existing number updates its row in place, which the unchanged
// count of 2 confirms. Numbers that can't be used must leave the table alone.
TEST_F(EventEditorTest, ChangingAnEventRewritesItsRowAndTheNumberIsChecked)
{
    addEventRow(1, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    addEventRow(2, QStringLiteral("BOYS"), 50, QStringLiteral("FREESTYLE"));
    open<eventlist>();
    clickCell(QStringLiteral("TDBGrid1"), 0, 0);
    EXPECT_EQ(textOf(QStringLiteral("txtevnum")), QStringLiteral("1"));
    EXPECT_EQ(textOf(QStringLiteral("Combo1(0)")), QStringLiteral("GIRLS"));
    EXPECT_EQ(textOf(QStringLiteral("TxtFinalLanes")), QStringLiteral("8"));
    click(QStringLiteral("optdist(3)"));
    click(QStringLiteral("cmdAdd"));
    EXPECT_EQ(value(QStringLiteral("SELECT eventdist FROM events WHERE eventnum = 1")).toInt(), 100);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM events")).toInt(), 2);
    // event 2 exists: the number stays
    EXPECT_EQ(textOf(QStringLiteral("txtevnum")), QStringLiteral("1"));

    // Zero, an empty box and numbers from 1000 upward all lead to the same message.
    struct Case {
        const char* number;
        const char* message;
    } cases[] = {{"0", "Select an event number for this event."},
                 {"", "Select an event number for this event."},
                 {"1000", "Select an event number for this event."},
                 {"999999", "Select an event number for this event."}};
    for (const Case& c : cases) {
        auto* box = find<QLineEdit>(QStringLiteral("txtevnum"));
        // Setting the text and calling CmdAdd2 directly goes around key handling and the button,
        // so the check inside CmdAdd2 itself is what gets tested.
        box->setText(QString::fromLatin1(c.number));
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(c.message), vb::OK);
        form<eventlist>()->CmdAdd2();
        // Checked once per case, so a message that fails to appear is tied to the number that
        // caused it.
        verifyPrompts();
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM events")).toInt(), 2);
}

// Saves against a sub group that has no row. The form must report it instead of silently updating
// nothing and moving on.
TEST_F(EventEditorTest, AChangeWhoseRowIsMissingIsReportedAndNotAdvanced)
{
    addEventRow(1, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    addEventRow(1, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"), QStringLiteral("1"),
                QStringLiteral("B"));
    // Event 1 now has the lines A and B, so the C selected below matches neither.
    exec(QStringLiteral("UPDATE events SET Sub = 'A' WHERE Sub = ''"));
    eventlist* w = open<eventlist>();
    check(QStringLiteral("optage(2)")); // the loaded line A has no sub age group of its own
    // The selection is set by hand because a click in the grid could only pick a line that exists.
    w->SelectedEventNumber = 1;
    w->SelectedSub = QStringLiteral("C");
    find<QLineEdit>(QStringLiteral("txtevnum"))->setText(QStringLiteral("1"));
    expectMsg(
        QStringLiteral("Reminder"),
        QStringLiteral("Sub events of a Multi Age Event CANNOT be FULLY editited.\r\r"
                       "The GENDER, DISTANCE, STROKE and AGE GROUP cannot be changed here.\r\r"
                       "To clear sub events, click VIEW Multiage and clear the list.\r\r"
                       "Then edit the event to what is needed.  Then create the SUB Events for that event."),
        vb::OK);
    // The second prompt of the same CmdAdd2 call: the notice about sub events doesn't end the
    // save, and the missing row is found after it.
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("Event # 1 has no row with the sub group \"C\" to change.\r\r"
                             "Nothing was saved. Pick the event's line in the grid and try again."),
              vb::OK);
    w->CmdAdd2();
    // Event 2 is free here, so a save counted as successful would have advanced the number to 2.
    EXPECT_EQ(textOf(QStringLiteral("txtevnum")), QStringLiteral("1"));
}

// Runs the buttons that write one setting to all events. Event 1 is a timed final and event 2 has
// format 5 with prelims, so a setting that depends on the format shows up differently in the two
// rows.
TEST_F(EventEditorTest, AllButtonsWriteEveryEvent)
{
    addEventRow(1, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    addEventRow(2, QStringLiteral("BOYS"), 50, QStringLiteral("FREESTYLE"), QStringLiteral("5"));
    open<eventlist>();
    type(QStringLiteral("TxtPrelimLanes"), QStringLiteral("8"));
    type(QStringLiteral("TxtFinalLanes"), QStringLiteral("6"));
    expectMsg(
        QStringLiteral("Change ALL events NOW?"),
        QStringLiteral("Change all events to: \r\r        PRELIMS LANES (if held): 8  FINALS LANES: 6?") +
            kTail,
        vb::Yes);
    click(QStringLiteral("CmdAll5"));
    // Values are read in event order: the timed final gets the final lanes alone, 6, while the
    // event with prelims gets 8/6.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT group_concat(lanes, ',') FROM (SELECT lanes FROM events ORDER BY eventnum)"))
                  .toString(),
              QStringLiteral("6,8/6"));

    // The typed 4.5 is brought to two decimals both in the question and in the stored text, which
    // is why the query compares with '4.50'.
    type(QStringLiteral("txtfee"), QStringLiteral("4.5"));
    expectMsg(QStringLiteral("Change ALL events NOW?"),
              QStringLiteral(
                  "It can save time to set the FEE for all events to be the same if fees were not correctly "
                  "entered originally or if most are the same and a few need to be changed manually.\r\r"
                  "   CHANGE ENTRY FEE FOR ALL EVENTS TO: $4.50?"),
              vb::Yes);
    click(QStringLiteral("Command3"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM events WHERE fee = '4.50' AND haschanged = -1")).toInt(),
        2);

    check(QStringLiteral("ChkScore"), false); // the loaded event 1 is not scored
    const QString notScored =
        QStringLiteral("Change all events to NOT SCORED?\r\rThis will save your having to change "
                       "each event individually.\r\r   ARE YOU SURE YOU WISH TO MAKE THIS CHANGE?");
    // The same question is answered No first and Yes second. The count of 0 in between proves that
    // No writes nothing.
    expectMsg(QStringLiteral("Change ALL events NOW?"), notScored, vb::No);
    click(QStringLiteral("Command1"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM events WHERE Score = 'NO'")).toInt(), 0);
    expectMsg(QStringLiteral("Change ALL events NOW?"), notScored, vb::Yes);
    click(QStringLiteral("Command1"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM events WHERE Score = 'NO'")).toInt(), 2);

    choose(QStringLiteral("Combo1(6)"), QStringLiteral("5=Prelim-Final/2 Heat in Finals"));
    expectMsg(QStringLiteral("Change ALL events NOW?"),
              QStringLiteral("Change all events to: \r\r        5=Prelim-Final/2 Heat in Finals?") + kTail,
              vb::Yes);
    click(QStringLiteral("CmdAll1"));
    // Changing the format also rewrites the columns that depend on it. Event 1 had lanes 6 and
    // rounds F-style storage until now; it gains the prelim lanes 8 still standing in the box,
    // giving 8/6.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT COUNT(*) FROM events WHERE DESC = '5' AND prelims = 'S->F' AND lanes = '8/6' "
                        "AND rounds = 'P/F'"))
                  .toInt(),
              2);
}

// Tests the split settings for all events. Command4 wants both boxes filled with a workable pair,
// or both empty to clear the setting.
TEST_F(EventEditorTest, SplitValuesAreAcceptedAndRefused)
{
    addEventRow(1, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    addEventRow(2, QStringLiteral("BOYS"), 50, QStringLiteral("FREESTYLE"), QStringLiteral("5"));
    open<eventlist>();
    // A minimum of 4 is refused for 3 splits while 30 is accepted, and a minimum without splits is
    // refused. The empty pair has to come last, since it must erase the 3/30 stored by the case
    // before it.
    struct Case {
        const char* splits;
        const char* minimum;
        bool accepted;
    } cases[] = {{"3", "4", false}, {"", "10", false}, {"3", "30", true}, {"", "", true}};
    for (const Case& c : cases) {
        type(QStringLiteral("TxtNumSplits"), QString::fromLatin1(c.splits));
        type(QStringLiteral("TxtMintoSplit"), QString::fromLatin1(c.minimum));
        if (c.accepted) {
            expectMsg(
                QStringLiteral("Change ALL events NOW?"),
                QStringLiteral(
                    "Set ALL TIMED FINAL and NON multi events to: \r\rNumber of splits in each event: ") +
                    QString::fromLatin1(c.splits) +
                    QStringLiteral("\rMinimum number in event in order to split: ") +
                    QString::fromLatin1(c.minimum) +
                    QStringLiteral("\r\r     Change ALL event to these specifications now?"),
                vb::Yes);
        } else {
            expectMsg(QString(), QStringLiteral("Values entered are not valid, please re-enter"), vb::OK);
        }
        click(QStringLiteral("Command4"));
        verifyPrompts();
        // The first character is zero for an empty string, so the clearing case skips this check
        // and is verified after the loop.
        if (c.accepted && *c.splits) {
            EXPECT_EQ(value(QStringLiteral("SELECT splitevent FROM events WHERE eventnum = 1")).toString(),
                      QStringLiteral("3/30"));
        }
    }
    EXPECT_EQ(value(QStringLiteral("SELECT splitevent FROM events WHERE eventnum = 1")).toString(),
              QStringLiteral(" "));
    // Event 2 has prelims, so Command4 passes it over. NULL rather than a blank shows that its row
    // was never written, not even by the clearing case.
    EXPECT_TRUE(value(QStringLiteral("SELECT splitevent FROM events WHERE eventnum = 2")).isNull());
    // typing 1 or 5 into the splits box does nothing
    type(QStringLiteral("TxtNumSplits"), QStringLiteral("15"));
    EXPECT_EQ(textOf(QStringLiteral("TxtNumSplits")), QString());
    click(QStringLiteral("Command5"));
    click(QStringLiteral("CmdOK6"));
    EXPECT_EQ(value(QStringLiteral("SELECT SplitData FROM meet")).toString(), QStringLiteral("MX"));
}

// Checks two stages of input handling: keys filtered while typing, and values normalized or
// replaced when the focus leaves a box.
TEST_F(EventEditorTest, BoxesTakeTheirKeysAndTidyOnLeaving)
{
    open<eventlist>();
    // Gives the box the focus and then takes it away, which is what sets off the tidy-up. A hidden
    // widget can't take the focus, so cmdAdd stands in when TxtLo isn't showing. settle() lets the
    // focus change be handled before the caller looks at the result.
    auto leave = [this](const char* box) {
        find<QLineEdit>(QString::fromLatin1(box))->setFocus();
        settle();
        find<QLineEdit>(QStringLiteral("TxtLo"))->isVisible()
            ? find<QLineEdit>(QStringLiteral("TxtLo"))->setFocus()
            : find<QWidget>(QStringLiteral("cmdAdd"))->setFocus();
        settle();
    };
    type(QStringLiteral("txtevnum"), QStringLiteral("1a-2"));
    EXPECT_EQ(textOf(QStringLiteral("txtevnum")), QStringLiteral("12"));
    type(QStringLiteral("TxtPrelimLanes"), QStringLiteral("08"));
    leave("TxtPrelimLanes");
    EXPECT_EQ(textOf(QStringLiteral("TxtPrelimLanes")), QStringLiteral("8"));
    // 13 lies just above the range of 3 to 12, so the value falls back to 6. The finals box falls
    // back to 8 instead.
    type(QStringLiteral("TxtPrelimLanes"), QStringLiteral("13"));
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("Choose a number of lanes from 3 to 12.  Default is 6.\r\r"
                             "If you are NOT running any preliminaries, this number will be ignored."),
              vb::OK);
    leave("TxtPrelimLanes");
    EXPECT_EQ(textOf(QStringLiteral("TxtPrelimLanes")), QStringLiteral("6"));
    type(QStringLiteral("TxtFinalLanes"), QString());
    expectMsg(QStringLiteral("Reminder"), QStringLiteral("Choose a correct number of lanes from 3 to 12"),
              vb::OK);
    leave("TxtFinalLanes");
    EXPECT_EQ(textOf(QStringLiteral("TxtFinalLanes")), QStringLiteral("8"));
    type(QStringLiteral("txtfee"), QStringLiteral("12.5"));
    leave("txtfee");
    EXPECT_EQ(textOf(QStringLiteral("txtfee")), QStringLiteral("12.50"));
    // 100 is the first amount refused, and the box is emptied rather than reset to an earlier fee.
    type(QStringLiteral("txtfee"), QStringLiteral("100"));
    expectMsg(QStringLiteral("Reminder"), QStringLiteral("Event entry fee must be less than $100."), vb::OK);
    leave("txtfee");
    EXPECT_EQ(textOf(QStringLiteral("txtfee")), QString());
    // the prelims seed order follows the rounds format
    choose(QStringLiteral("Combo1(6)"), QStringLiteral("4=Prelim-Final/1 Heat in Finals"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("CmdAll2"))->isEnabled());
    choose(QStringLiteral("Combo1(6)"), QStringLiteral("7=Timed Final/ALL in Finals"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("CmdAll2"))->isEnabled());
}

// These buttons must answer to right and middle clicks too, which a QPushButton doesn't report
// through clicked(), so the test sends raw mouse events.
TEST_F(EventEditorTest, TheRoundsPrelimsAndTypeAllButtonsActOnAnyMouseButtonAndNeverOnKeys)
{
    addEventRow(1, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    open<eventlist>();
    // leaving the number box loads its event: leave it before choosing
    find<QWidget>(QStringLiteral("Combo1(6)"))->setFocus();
    settle();
    choose(QStringLiteral("Combo1(6)"), QStringLiteral("4=Prelim-Final/1 Heat in Finals"));
    const struct {
        const char* button;
        Qt::MouseButton mouse;
        const char* question;
    } cases[] = {
        {"CmdAll1", Qt::RightButton, "4=Prelim-Final/1 Heat in Finals?"},
        {"CmdAll2", Qt::MiddleButton, "SLOW to FAST Seeding S->F for PRELIMS?"},
        {"CmdAll3", Qt::LeftButton, "STANDARD Event?"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.button);
        // No message is expected yet, so a question raised by either key would show up as a
        // failure before the mouse is tried.
        press(name, Qt::Key_Space);
        press(name, Qt::Key_Return);
        verifyPrompts(); // the keys ask nothing
        expectMsg(QStringLiteral("Change ALL events NOW?"),
                  QStringLiteral("Change all events to: \r\r        ") + QString::fromLatin1(c.question) +
                      kTail,
                  vb::No);
        auto* b = find<QPushButton>(name);
        ASSERT_NE(b, nullptr);
        QTest::mousePress(b, c.mouse, Qt::NoModifier, b->rect().center());
        QTest::mouseRelease(b, c.mouse, Qt::NoModifier, b->rect().center());
        settle();
        verifyPrompts();
    }
    // All questions were answered No, so the row must still be as seeded. COALESCE is needed
    // because joining a NULL with || makes the whole result NULL in SQL.
    EXPECT_EQ(
        value(QStringLiteral(
                  "SELECT DESC || '|' || COALESCE(prelims, '') || '|' || COALESCE(Type, '') FROM events"))
            .toString(),
        QStringLiteral("1||"));
}

// Opens on existing events and saves without touching a control. The first event must be fully
// loaded into the form, or the save would overwrite its row with whatever the controls happened to
// show.
TEST_F(EventEditorTest, OpeningShowsTheFirstEventSoAConfirmedChangeKeepsItAsStored)
{
    addEventRow(1, QStringLiteral("BOYS"), 100, QStringLiteral("BACKSTROKE"));
    addEventRow(2, QStringLiteral("GIRLS"), 100, QStringLiteral("BACKSTROKE"));
    // One query serves for the snapshot before opening and for the comparison after saving, so
    // both read the same fields in the same form.
    const QString fields = QStringLiteral(
        "SELECT eventsex || '|' || AgeGroup || '|' || eventdist || '|' || strokename || '|' || IR || '|' || "
        "DESC || '|' || rounds || '|' || lanes || '|' || fee FROM events WHERE eventnum = 1");
    const QString stored = value(fields).toString();
    // Set before the form opens. With this setting, a change to an existing event asks for
    // confirmation first, a question the other edit tests don't meet.
    meetState().NoviceUser = 1;
    open<eventlist>();
    EXPECT_EQ(textOf(QStringLiteral("Label6")), QStringLiteral("ACTIVE EVENT IS EV# 1"));
    EXPECT_EQ(textOf(QStringLiteral("Combo1(0)")), QStringLiteral("BOYS"));
    // Buttons 5, 3 and 2 of the three groups stand for 9-10, 100 and BACKSTROKE, the values of the
    // seeded row.
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optage(5)"))->isChecked());
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optdist(3)"))->isChecked());
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optstroke(2)"))->isChecked());
    expectMsg(QStringLiteral("EDIT EVENT?"),
              QStringLiteral("Ready to make these changes to event # 1?\r\r"
                             "If you intended to add a new event, specify the new event number first."
                             "\r\r    MAKE THIS CHANGE?"),
              vb::Yes);
    click(QStringLiteral("cmdAdd"));
    EXPECT_EQ(value(fields).toString(), stored);
    // Pins the snapshot to real values. The comparison above would also hold if both reads had
    // come back empty.
    EXPECT_EQ(stored, QStringLiteral("BOYS|9-10|100|BACKSTROKE|I|1|F|8|3.00"));
}
