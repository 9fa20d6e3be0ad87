/*
 * Checks the actions around the event list: pairing, deleting, renumbering, combining and
 * separating, exporting, printing and leaving. A typical test inserts rows, opens a window, queues
 * the answers to the coming messages, clicks, and then reads the tables. The calls to expectMsg,
 * answerSaveFile and onModal come before the click that needs them, since the click doesn't return
 * until its dialogs are done. Some tests call renumberEvents or combineEvents directly, without a
 * window. RenumberTest adds a meet with one combined pair and rows in the tables that the
 * renumbering message counts.
 */
#include "eventlisttest.h"

#include "common/printreport.h"
#include "events/eventops.h"
#include "events/ui/eventlist.h"
#include "events/ui/eventwindows.h"
#include "events/ui/frmcombineevents.h"
#include "events/ui/frmrenumberevents.h"
#include "meet/ui/cataloguewindows.h"
#include "platform/db/database.h"
#include "platform/textfile.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
using EventActionsTest = EventListTest;
} // namespace

// A pair is stored on both rows: giving event 5 the partner 7 must also give 7 the partner 5, in
// the table and in the grid.
TEST_F(EventActionsTest, AlternatingEventsPairAndUnpair)
{
    for (int n : {5, 7, 9})
        addEventRow(n, QStringLiteral("GIRLS"), 1500, QStringLiteral("FREESTYLE"));
    open<eventlist>();
    auto alt = [this](int n) {
        return value(QStringLiteral("SELECT alternatingevents FROM events WHERE eventnum = ?"), {n})
            .toString();
    };
    ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 0, 17, QStringLiteral("7")));
    settle();
    EXPECT_EQ(alt(5), QStringLiteral("7"));
    EXPECT_EQ(alt(7), QStringLiteral("5"));
    EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(1, 17), QStringLiteral("5"));
    // a letter does not reach the cell
    ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 0, 17, QStringLiteral("x0")));
    settle();
    // The 0 ends the pair on both sides, so neither event keeps a partner.
    EXPECT_EQ(alt(5), QString());
    EXPECT_EQ(alt(7), QString());
}

TEST_F(EventActionsTest, DeleteAsksThreeTimesWhenTheEventHasEntries)
{
    addEventRow(1, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    addEventRow(2, QStringLiteral("BOYS"), 50, QStringLiteral("FREESTYLE"));
    // Event 2 has an entry, which brings the extra question about entries, and a record. Event 1
    // has neither, so both tables must be empty once event 2 is gone.
    addEntry(2, 11);
    exec(QStringLiteral("INSERT INTO records (event, namee) VALUES (2, 'Pool')"));
    open<eventlist>();
    type(QStringLiteral("txtevnum"), QStringLiteral("2"));
    const QString entries =
        QStringLiteral("There are already entries in this event.\r\rThese entries will all be lost by "
                       "deleting this event.\r\r\r    DO YOU WISH TO CONTINUE?");
    const QString first = QStringLiteral("Remove Event #2 from the event list?\r\rALL messages, cuts, time "
                                         "standards, records, meet entries and sequence "
                                         "members using this event also?\r\r IF THIS IS A MULTI-AGE EVENT "
                                         "THEN ALL SUB EVENTS WILL BE DELETED!\r\r  "
                                         "Continue with deletion?");
    const QString second = QStringLiteral("Remove Event #2 from the event list?\r\r\rAre you ABSOLUTELY SURE "
                                          "you wish to remove all data associated with "
                                          "this event?\r\r IF THIS IS A MULTI-AGE EVENT THEN ALL SUB EVENTS "
                                          "WILL BE DELETED!\r\r  Continue with deletion?");
    // The answers are used up in this order. No to the last question must stop the deletion
    // although two were answered Yes, so both events are still there afterwards.
    expectMsg(QStringLiteral("WARNING"), entries, vb::Yes);
    expectMsg(QStringLiteral("Warning"), first, vb::Yes);
    expectMsg(QStringLiteral("Warning"), second, vb::No);
    click(QStringLiteral("cmdDelete"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM events")).toInt(), 2);
    expectMsg(QStringLiteral("WARNING"), entries, vb::Yes);
    expectMsg(QStringLiteral("Warning"), first, vb::Yes);
    expectMsg(QStringLiteral("Warning"), second, vb::Yes);
    find<QLineEdit>(QStringLiteral("txtevnum"))->setText(QStringLiteral("2"));
    click(QStringLiteral("cmdDelete"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM events")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM entries")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM records")).toInt(), 0);
    EXPECT_EQ(textOf(QStringLiteral("Label12")), QStringLiteral("Events in Meet 1"));
}

// Starts with events 1 to 4, where 1 has been combined into 3, and with rows in the other tables
// that carry an event number. There are few enough rows for the counts in the closing message to
// be traced by hand.
class RenumberTest : public EventListTest
{
protected:
    void SetUp() override
    {
        EventListTest::SetUp();
        for (int n = 1; n <= 4; ++n)
            addEventRow(n, n % 2 ? QStringLiteral("GIRLS") : QStringLiteral("BOYS"), 50,
                        QStringLiteral("FREESTYLE"));
        addEntry(1, 11);
        addEntry(3, 12);
        exec(QStringLiteral("INSERT INTO records (event, namee) VALUES (2, 'Pool')"));
        exec(QStringLiteral("INSERT INTO cuts (event, Type, name) VALUES (3, '1', 'A')"));
        // 1 was combined into 3
        exec(QStringLiteral("UPDATE events SET combinedwith = '3' WHERE eventnum = 1"));
        // CEvent keeps the sex the event had before it became MIXED.
        exec(QStringLiteral("UPDATE events SET CEvent = 'GIRLS', eventsex = 'MIXED' WHERE eventnum = 3"));
        // Athlete 11 moves to event 3 with 1 noted as the origin, and athlete 12, who was in 3
        // from the start, gets 3. Both end in event 3, and combineevent tells where each belongs.
        exec(QStringLiteral("UPDATE entries SET combineevent = '1', event = 3 WHERE event = 1"));
        exec(QStringLiteral("UPDATE entries SET combineevent = '3' WHERE athleteid = 12"));
        exec(QStringLiteral("INSERT INTO printed (EV, EVENT) VALUES (2, 'x')"));
        // Event numbers are text in this column and in sequence, there with leading zeros, so a
        // renumbering has to match 3 with '3' and 2 with '002'.
        exec(QStringLiteral("INSERT INTO labeltable (EVNUM, EVENT) VALUES ('3', 'x')"));
        exec(QStringLiteral("INSERT INTO deletedentries (athleteid, event) VALUES (99, 1)"));
        exec(QStringLiteral("INSERT INTO sequence (event, namee) VALUES ('002', 'old')"));
    }

    // Only queues what is to happen; the caller clicks CmdReNumber afterwards. Messages of the
    // inner window, such as CONFIRM, are queued by the caller in between, because the Ready?
    // question comes first and the queue is answered in order.
    void renumber(const QString& amount, const QString& start, const QString& end)
    {
        form<eventlist>();
        expectMsg(QStringLiteral("Ready?"),
                  QString::fromLatin1(
                      "You already have entries in your meet so renumbering events will change all the\r"
                      "affected events in which athletes have been entered.\r\r"
                      "All RECORDS, CUTS, TIME STANDARDS, and EVENT MESSAGES will also be renumbered.\r\r\r"
                      "   Ready to proceed?"),
                  vb::Yes);
        // The handler runs after this method has returned, so the three texts are captured by
        // value; references would point to strings that no longer exist.
        onModal(QStringLiteral("FrmReNumberEvents"), [=, this](QWidget*) {
            type(QStringLiteral("TxtAdjustment"), amount);
            type(QStringLiteral("TxtStart"), start);
            type(QStringLiteral("TxtEnd"), end);
            click(QStringLiteral("CmdAdjust"));
            // A successful run may have closed the window already. After a refusal it is still
            // open, and Cancel ends it so that the click on CmdReNumber can return.
            if (window(QStringLiteral("FrmReNumberEvents")) &&
                window(QStringLiteral("FrmReNumberEvents"))->isVisible())
                click(QStringLiteral("CmdCancel"));
        });
    }
};

// Events 1, 2 and 3 become 11, 12 and 13, while 4 lies outside the range and stays.
TEST_F(RenumberTest, AddingTenMovesEveryTableAndLink)
{
    open<eventlist>();
    renumber(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("3"));
    expectMsg(QStringLiteral("CONFIRM"),
              QStringLiteral("Ready to re-number events 1 - 3 by  ADDING  10 to each event number?"),
              vb::Yes);
    // The counts follow from SetUp: three events, two entries that both sit in event 3, one row in
    // each of the other tables, then one combinedwith link and two combineevent links.
    expectMsg(QStringLiteral("Renumbered"),
              QStringLiteral(
                  "Events 1 - 3 are now 11 - 13.\r\rRows moved: 3 events.eventnum, 1 cuts.event, 1 "
                  "records.event, 2 entries.event, 1 sequence.event, 1 deletedentries.EVENT, 1 printed.EV, 1 "
                  "labeltable.EVNUM, 1 events.combinedwith, 2 entries.combineevent."),
              vb::OK);
    click(QStringLiteral("CmdReNumber"));
    EXPECT_EQ(
        value(QStringLiteral(
                  "SELECT group_concat(eventnum, ',') FROM (SELECT eventnum FROM events ORDER BY eventnum)"))
            .toString(),
        QStringLiteral("4,11,12,13"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM events WHERE haschanged = -1 AND eventnum > 10")).toInt(),
        3);
    // Event 1 pointed to 3, so as event 11 it has to point to 13. CEvent holds a sex, not a
    // number, and stays.
    EXPECT_EQ(value(QStringLiteral("SELECT combinedwith FROM events WHERE eventnum = 11")).toString(),
              QStringLiteral("13"));
    EXPECT_EQ(value(QStringLiteral("SELECT CEvent FROM events WHERE eventnum = 13")).toString(),
              QStringLiteral("GIRLS"));
    // Athlete 11 is listed first: now in event 13 and coming from 11, formerly 3 and 1. Athlete 12
    // belongs to 13 itself.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT group_concat(event || ':' || combineevent, ',') FROM (SELECT * FROM entries "
                        "ORDER BY athleteid)"))
                  .toString(),
              QStringLiteral("13:11,13:13"));
    EXPECT_EQ(value(QStringLiteral("SELECT event FROM records")).toInt(), 12);
    EXPECT_EQ(value(QStringLiteral("SELECT event FROM cuts")).toInt(), 13);
    EXPECT_EQ(value(QStringLiteral("SELECT event FROM sequence")).toString(), QStringLiteral("12"));
    EXPECT_EQ(value(QStringLiteral("SELECT EV FROM printed")).toInt(), 12);
    EXPECT_EQ(value(QStringLiteral("SELECT EVNUM FROM labeltable")).toString(), QStringLiteral("13"));
    EXPECT_EQ(value(QStringLiteral("SELECT event FROM deletedentries")).toInt(), 11);
}

TEST_F(RenumberTest, ACollisionIsRefusedAndTheDatabaseStaysByteIdentical)
{
    // 2 + 10 gives 12, which this event holds from outside the moved range.
    addEventRow(12, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    open<eventlist>();
    // Taken after the list has opened, so that nothing the opening may write counts as a change.
    // Comparing the file's bytes catches writes that a look at a few tables would miss.
    const QByteArray before = databaseBytes();
    renumber(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("3"));
    expectMsg(QStringLiteral("CONFIRM"),
              QStringLiteral("Ready to re-number events 1 - 3 by  ADDING  10 to each event number?"),
              vb::Yes);
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("This adjustment will overlap existing numbers which is not permitted.\r\r"
                             "(Event number 12 is already used in events.)"),
              vb::OK);
    click(QStringLiteral("CmdReNumber"));
    EXPECT_EQ(databaseBytes(), before);

    // the bounds of the amounts
    const RenumberResult none = renumberEvents(40, 50, 1, true);
    // No event lies between 40 and 50, which has an outcome of its own and is not a collision.
    EXPECT_EQ(none.outcome, RenumberResult::NoEvents);
    // Moving 2 and 3 down by 1 gives 1 and 2. Number 2 is being vacated, but 1 still belongs to
    // event 1, which isn't in the range.
    const RenumberResult down = renumberEvents(2, 3, 1, false);
    EXPECT_EQ(down.outcome, RenumberResult::Collision);
    EXPECT_EQ(databaseBytes(), before);
}

// Event 1 goes into event 2, which then holds the swimmers of both, and is later taken out again.
TEST_F(EventActionsTest, TwoTimedFinalEventsAreCombinedAndSeparated)
{
    addEventRow(1, QStringLiteral("BOYS"), 100, QStringLiteral("FREESTYLE"));
    addEventRow(2, QStringLiteral("GIRLS"), 100, QStringLiteral("FREESTYLE"));
    addEntry(1, 11);
    addEntry(1, 12);
    addEntry(2, 13);
    // The label for event 2 has to follow its change of sex in both directions.
    exec(QStringLiteral("INSERT INTO allsequences (evnum, PF, Ev) VALUES (2, 'F', 'GIRLS 9-10 100 FREE')"));
    // Loader sets these. They start at -1 so that a value left untouched would show.
    qint16 combined = -1, first = -1, second = -1;
    onModal(QStringLiteral("frmcombineevents"), [this](QWidget*) {
        type(QStringLiteral("TxtFrom"), QStringLiteral("1"));
        // An event that doesn't exist is refused and the window stays open, so the same visit can
        // go on with a valid number.
        type(QStringLiteral("TxtTo"), QStringLiteral("9"));
        expectMsg(QStringLiteral("Aborted"), QStringLiteral("No such event 9."), vb::OK);
        click(QStringLiteral("CmdCombine"));
        type(QStringLiteral("TxtTo"), QStringLiteral("2"));
        expectMsg(QStringLiteral("COMBINE NOW?"),
                  QStringLiteral("Ready to combine\r\rBOYS 9-10 100Y FREE with GIRLS 9-10 100Y FREE?"),
                  vb::Yes);
        expectMsg(
            QStringLiteral("Success"),
            QStringLiteral("Events 1 and 2 have been combined into event 2.\r\rSwimmers in event 1 have been "
                           "removed from that event.\r\rEvent 2 will now be seeded.\r\rAfter results are "
                           "processed, this event will be split back into the original two events."),
            vb::OK);
        click(QStringLiteral("CmdCombine"));
    });
    form<frmcombineevents>()->Loader(combined, first, second);
    EXPECT_EQ(combined, 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM entries WHERE event = 2")).toInt(), 3);
    // The event turns MIXED with sx X, and CEvent remembers GIRLS, which is what the event is
    // again after separating.
    EXPECT_EQ(
        value(QStringLiteral("SELECT eventsex || sx || CEvent FROM events WHERE eventnum = 2")).toString(),
        QStringLiteral("MIXEDXGIRLS"));
    EXPECT_EQ(value(QStringLiteral("SELECT combinedwith FROM events WHERE eventnum = 1")).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("SELECT Ev FROM allsequences")).toString(),
              QStringLiteral("MIXED 9-10 100 FREE"));

    onModal(QStringLiteral("frmcombineevents"), [this](QWidget*) {
        type(QStringLiteral("Text1"), QStringLiteral("2"));
        type(QStringLiteral("Text2"), QStringLiteral("1"));
        expectMsg(
            QStringLiteral("Separate?"),
            QStringLiteral(
                "Normally events are automatically separated when their results have been entered.\r\r"
                "Use this current option to separate events combined in error.\r\rAfter separation both "
                "of these events MUST be re-seeded.\r\r  Ready to continue with this separation?"),
            vb::Yes);
        expectMsg(QStringLiteral("Seed Now"), QStringLiteral("Events 2 and 1 have been separated."), vb::OK);
        click(QStringLiteral("CmdSeparate"));
    });
    // combined comes in as 2 from the first round, so 0 afterwards shows that separating resets
    // it. first and second name the separated events in the order they were typed.
    form<frmcombineevents>()->Loader(combined, first, second);
    EXPECT_EQ(combined, 0);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM entries WHERE event = 1")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT eventsex || sx FROM events WHERE eventnum = 2")).toString(),
              QStringLiteral("GIRLSF"));
    EXPECT_EQ(value(QStringLiteral("SELECT Ev FROM allsequences")).toString(),
              QStringLiteral("GIRLS 9-10 100 FREE"));
}

// This window asks before it checks the target, so a Yes for an event 5 that doesn't exist must
// still leave the entry in event 1.
TEST_F(EventActionsTest, FormCombineEventsRefusesAMissingTarget)
{
    addEventRow(1, QStringLiteral("BOYS"), 100, QStringLiteral("FREESTYLE"));
    addEntry(1, 11);
    open<FormCombineEvents>();
    type(QStringLiteral("Text2(1)"), QStringLiteral("1"));
    type(QStringLiteral("Text3(1)"), QStringLiteral("5"));
    expectMsg(QStringLiteral("COMBINE?"),
              QStringLiteral(
                  " Ready to take athletes FROM event 1 TO event 5?\r\rThis operation is NOT reversible."),
              vb::Yes);
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("Event 5 is not an event of this meet.  Choose correct event numbers."), vb::OK);
    click(QStringLiteral("CmdCombine(1)"));
    EXPECT_EQ(value(QStringLiteral("SELECT event FROM entries")).toInt(), 1);
}

TEST_F(EventActionsTest, TheStructureFileFollowsTheLayout)
{
    addEventRow(1, QStringLiteral("GIRLS"), 25, QStringLiteral("FREESTYLE"));
    addEventRow(2, QStringLiteral("MIXED"), 200, QStringLiteral("FREESTYLE"), QStringLiteral("5"));
    addEventRow(3, QStringLiteral("BOYS"), 1, QStringLiteral("1M DIVING"));
    exec(QStringLiteral("UPDATE events SET Low = '0', High = '8' WHERE eventnum = 1"));
    // Event 3 is diving, so its cut is a score: 245.5 must come out as 245.50, while 65.23 for
    // event 2 is a time and comes out as 1:05.23. Both are plain numbers in the table.
    exec(QStringLiteral("INSERT INTO cuts (event, Type, cut) VALUES (2, '1', '65.23'), (2, '3', '45.5'), "
                        "(3, '2', '245.5')"));
    open<eventlist>();
    const QString chosen = path(QStringLiteral("meet.txt"));
    expectMsg(QStringLiteral("Ready?"), QStringLiteral("Ready to export your event list?"), vb::Yes);
    answerSaveFile(chosen);
    // The extension picked in the dialog is replaced: meet.txt is saved as meet.ev3.
    const QString written = path(QStringLiteral("meet.ev3"));
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("Event File, ") + QDir::toNativeSeparators(written) +
                  QStringLiteral(
                      " has been saved.\r\rThis is the file required by Brellwick if you are preparing to "
                      "publish a meet."),
              vb::OK);
    // The export has to tell scores from times by the event it is writing; otherwise this leftover
    // flag could turn event 2's time into a score.
    currentEvent().CurDiving = 1; // whatever another screen loaded last
    click(QStringLiteral("cmdexport"));
    const auto lines = readLines1252(written);
    ASSERT_TRUE(lines);
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    // The header takes its dates, surcharges and limits from the meet row; %1 stands in three
    // places, and one arg() call fills in today's date at each. In the event lines, P/F gives P;2
    // and F gives F;1, while GIRLS, MIXED and BOYS become G, X and B. Event 1's ages 0 to 8 come
    // from the update above.
    const QStringList expected = {
        QStringLiteral(
            "Spring Open;Hosted by Lakeside;03/05/2013;01/02/2014;12/31/2012;YSL;5.00;;12.50;Created by "
            "Corvalen;;1.2105;%1;A; ;0;%1;0;6;4;2;0;A;%1; ; ")
            .arg(today),
        QStringLiteral("1;;F;1;I;G;0;8;25;A;;;;N;3.00; ; ; ; ; ; ;1;1;1;09:00AM;Y;6;4;2; ;"),
        QStringLiteral("2;;P;2;I;X;9;10;200;A;;;;N;3.00;;;;45.50;;1:05.23;1;2;1;09:00AM;Y;6;4;2; ;"),
        QStringLiteral("3;;F;1;I;B;9;10;1;A;;;;N;3.00;;;;;245.50;;1;3;1;09:00AM;Y;6;4;2; ;"),
    };
    EXPECT_EQ(*lines, expected);

    // a ";" in a text field is refused before anything is written
    exec(QStringLiteral("UPDATE meet SET NAMEE = 'Spring; Open'"));
    // Removes the file of the first export, so the last check can tell that the second one wrote
    // nothing.
    QFile::remove(written);
    expectMsg(QStringLiteral("Ready?"), QStringLiteral("Ready to export your event list?"), vb::Yes);
    answerSaveFile(chosen);
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral(
                  "The event file cannot be written: the meet name holds a \";\" or a line break, which the "
                  "file cannot carry.\r\rChange it and export again."),
              vb::OK);
    click(QStringLiteral("cmdexport"));
    EXPECT_FALSE(QFile::exists(written));
}

TEST_F(EventActionsTest, PrintingFillsTheListAndShowsTheTemplate)
{
    open<eventlist>();
    expectMsg(QStringLiteral("Enter Events"), QStringLiteral("No events yet."), vb::OK);
    click(QStringLiteral("cmdprint"));
    verifyPrompts();

    addEventRow(1, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    addEventRow(2, QStringLiteral("BOYS"), 50, QStringLiteral("FREESTYLE"), QStringLiteral("5"));
    QStringList shown;
    // The handler keeps a reference to the local list, so the previous one has to be put back
    // before the test ends.
    const ReportPreviewHandler previous = installReportPreview(
        [&shown](const QString& path, qint16, qint16) { shown << QFileInfo(path).fileName(); });
    click(QStringLiteral("cmdprint"));
    installReportPreview(previous);
    EXPECT_EQ(shown, QStringList{QStringLiteral("zarnevents1.rpt")});
    Database& report = *meetState().ReportDatabase;
    // Event 1 has rounds F and is listed as T; event 2, with desc 5 and so P/F, is listed as P.
    // ORDER is quoted because it is an SQL keyword.
    EXPECT_EQ(
        report
            .scalar(QStringLiteral("SELECT group_concat(EVENT || ':' || ROUND || ':' || LANE, ',') FROM "
                                   "(SELECT * FROM hstable6 ORDER BY \"ORDER\")"))
            .toString(),
        QStringLiteral("1:T:8,2:P:8"));
    EXPECT_EQ(report.scalar(QStringLiteral("SELECT COUNT(*) FROM generic")).toInt(), 1);
}

TEST_F(EventActionsTest, TheMenuOpensTheListAndLeavingGivesProvisionalIds)
{
    addEventRow(1, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    addEventRow(2, QStringLiteral("BOYS"), 50, QStringLiteral("FREESTYLE"));
    exec(QStringLiteral("UPDATE events SET dbid = 15 WHERE eventnum = 2"));
    // 0 counts as no id yet, while 15 is kept as it is.
    exec(QStringLiteral("UPDATE events SET dbid = 0 WHERE eventnum = 1"));
    registerEventWindows();
    ASSERT_TRUE(WindowRegistry::command(QStringLiteral("mnuEvents")));
    WindowRegistry::command(QStringLiteral("mnuEvents"))();
    ASSERT_NE(window(QStringLiteral("eventlist")), nullptr);
    EXPECT_TRUE(window(QStringLiteral("eventlist"))->isVisible());
    // Escape leaves the list. The window has to be gone from the registry before the ids are read,
    // as they are given out on leaving.
    press(QStringLiteral("txtevnum"), Qt::Key_Escape);
    settle();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("eventlist")), nullptr);
    // NewDbid answers -1; the rows take the ids below it
    EXPECT_EQ(value(QStringLiteral("SELECT dbid FROM events WHERE eventnum = 1")).toInt(), -2);
    EXPECT_EQ(value(QStringLiteral("SELECT dbid FROM events WHERE eventnum = 2")).toInt(), 15);
}

TEST_F(EventActionsTest, TheMultiAgeQuestionNamesTheEventThatOpens)
{
    addEventRow(2, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    addEventRow(3, QStringLiteral("BOYS"), 50, QStringLiteral("FREESTYLE"));
    open<eventlist>();
    clickCell(QStringLiteral("TDBGrid1"), 0, 0); // event 2 picked in the grid
    // The grid has event 2 picked but the box says 3. The box wins, both in the question and in
    // the window that opens.
    find<QLineEdit>(QStringLiteral("txtevnum"))->setText(QStringLiteral("3"));
    expectMsg(
        QStringLiteral("Reminder"),
        QStringLiteral("To create or edit a Multi Age event, first create an event on the master list.\r"
                       "Then click on that event and click on Create or Edit Multi Age Event.\r"
                       "You will then be modifying this event into a Multi Age event.\r\r"
                       "Ready to enter or edit event 3 as a Multi Age Event?"),
        vb::Yes);
    QStringList opened;
    // Label1 starts with the number, and its first two words, # 3, are enough to tell which event
    // was opened. Hiding the window ends the dialog, so that the click on CmdMulti returns.
    onModal(QStringLiteral("FrmMultiEvent"), [&, this](QWidget* w) {
        opened << textOf(QStringLiteral("Label1")).section(QLatin1Char(' '), 0, 1);
        w->hide();
    });
    click(QStringLiteral("CmdMulti"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("# 3")});
}

TEST_F(RenumberTest, WrongNumbersAreRefusedAndSubtractingMovesDown)
{
    // Without entries the Ready? question about renumbering doesn't come, so none is queued.
    exec(QStringLiteral("DELETE FROM entries"));
    open<eventlist>();
    onModal(QStringLiteral("FrmReNumberEvents"), [this](QWidget*) {
        struct Case {
            const char* amount;
            const char* start;
            const char* end;
        } refused[] = {{"", "1", "3"}, {"1", "0", "3"}, {"1", "3", "2"}, {"997", "1", "3"}};
        // Refused are an empty amount, a start of 0, a range that runs from 3 back to 2, and 997,
        // which would take event 3 to 1000. The window stays open after each refusal, so one visit
        // covers the four.
        for (const Case& c : refused) {
            type(QStringLiteral("TxtAdjustment"), QString::fromLatin1(c.amount));
            type(QStringLiteral("TxtStart"), QString::fromLatin1(c.start));
            type(QStringLiteral("TxtEnd"), QString::fromLatin1(c.end));
            expectMsg(QStringLiteral("Reminder"), QStringLiteral("Enter correct numbers first."), vb::OK);
            click(QStringLiteral("CmdAdjust"));
        }
        // letters never reach the boxes
        type(QStringLiteral("TxtAdjustment"), QStringLiteral("x1"));
        EXPECT_EQ(textOf(QStringLiteral("TxtAdjustment")), QStringLiteral("1"));
        click(QStringLiteral("Option1(2)"));
        // Option1(2) has switched to subtracting, so event 4 would become 3, a number that is
        // taken.
        type(QStringLiteral("TxtStart"), QStringLiteral("4"));
        type(QStringLiteral("TxtEnd"), QStringLiteral("4"));
        expectMsg(
            QStringLiteral("CONFIRM"),
            QStringLiteral("Ready to re-number events 4 - 4 by  SUBTRACTING  1 from each event number?"),
            vb::Yes);
        expectMsg(
            QStringLiteral("Reminder"),
            QStringLiteral("This adjustment will cause duplicate even numbers which is not permitted.\r\r"
                           "(Event number 3 is already used in events.)"),
            vb::OK);
        click(QStringLiteral("CmdAdjust"));
        click(QStringLiteral("CmdCancel"));
    });
    click(QStringLiteral("CmdReNumber"));
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(eventnum) FROM events")).toInt(), 4);
}

// A novice leaving the list is told to proofread and then shown the backup reminder, which leaving
// waits for; the list closes after it.
TEST_F(EventActionsTest, ANoviceLeavingIsRemindedToProofreadAndToBackUp)
{
    registerCatalogueWindows();
    meetState().NoviceUser = -1;
    open<eventlist>();
    expectMsg(QString(),
              QStringLiteral(
                  "Once you have entered athletes into events, the events should not be deleted or "
                  "edited.\r\rPrint the event list and PROOFREAD CAREFULLY before entering any athletes."),
              vb::OK);
    // Runs second, after the message above. Its button has to be clicked, because leaving waits
    // for this window.
    onModal(QStringLiteral("FrmBackupReminder"), [this](QWidget*) { click(QStringLiteral("Command1")); });
    click(QStringLiteral("cmdexit"));
    verifyPrompts();
    settle();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("eventlist")), nullptr);
}

// The combine window's backup button runs the meet backup itself (its Save dialog first); the
// window stays open.
TEST_F(EventActionsTest, TheCombineWindowsBackupButtonRunsTheMeetBackup)
{
    registerCatalogueWindows();
    qint16 combined = -1, first = -1, second = -1;
    onModal(QStringLiteral("frmcombineevents"), [this](QWidget* w) {
        answerSaveFile(QString()); // the director cancels the Save dialog
        click(QStringLiteral("CmdBackup"));
        // The log of shown dialogs proves that the button reached the Save dialog; on failure the
        // whole log is printed.
        EXPECT_TRUE(script().shown().contains(QStringLiteral("save-file chooser [Backup this Meet]")))
            << script().shown().join(QLatin1Char('\n')).toStdString();
        verifyPrompts();
        EXPECT_TRUE(w->isVisible());
        // Closes the window so that Loader can return; leaving without combining sets combined to
        // 0 instead of the -1 it came with.
        click(QStringLiteral("CmdCancel"));
    });
    form<frmcombineevents>()->Loader(combined, first, second);
    EXPECT_EQ(combined, 0);
}

TEST_F(EventActionsTest, RenumberingLooksOnlyAtTheNumbersRowsMoveToAndLeavesRowsOfDeletedEvents)
{
    for (int n : {1, 2, 3, 4, 5, 6, 9})
        addEventRow(n, QStringLiteral("GIRLS"), 50, QStringLiteral("FREESTYLE"));
    // Bookkeeping of events 5 and 6, and rows left behind by events 7, 8 and 10, deleted long ago.
    exec(QStringLiteral("INSERT INTO printed (EV, EVENT) VALUES (5, 'x'), (8, 'y')"));
    exec(QStringLiteral("INSERT INTO labeltable (EVNUM, EVENT) VALUES ('7', 'x'), ('6', 'y')"));
    exec(QStringLiteral("INSERT INTO deletedentries (athleteid, event) VALUES (98, 6), (99, 10)"));
    auto numbers = [this](const char* sql) { return value(QString::fromLatin1(sql)).toString(); };

    // 5 and 6 move to 7 and 8: nothing holds those; 9 is no target
    const RenumberResult moved = renumberEvents(5, 8, 2, true);
    // 9 would be the target of an event 7, which doesn't exist at this point, so event 9 isn't in
    // the way.
    EXPECT_EQ(moved.outcome, RenumberResult::Done);
    EXPECT_EQ(
        numbers("SELECT group_concat(eventnum, ',') FROM (SELECT eventnum FROM events ORDER BY eventnum)"),
        QStringLiteral("1,2,3,4,7,8,9"));
    // Row x goes from 5 to 7. Row y keeps 8 although 8 lies in the range, since there was no event
    // 8 to move.
    EXPECT_EQ(numbers("SELECT group_concat(EV, ',') FROM (SELECT EV FROM printed ORDER BY EVENT)"),
              QStringLiteral("7,8"));
    EXPECT_EQ(numbers("SELECT group_concat(EVNUM, ',') FROM (SELECT EVNUM FROM labeltable ORDER BY EVENT)"),
              QStringLiteral("7,8"));
    EXPECT_EQ(
        numbers("SELECT group_concat(event, ',') FROM (SELECT event FROM deletedentries ORDER BY athleteid)"),
        QStringLiteral("8,10"));

    // a number an event still holds is refused, and nothing moves
    const RenumberResult refused = renumberEvents(1, 2, 6, true);
    EXPECT_EQ(refused.outcome, RenumberResult::Collision);
    // 1 + 6 gives 7 and 2 + 6 gives 8, and both are taken; the lower one is reported.
    EXPECT_EQ(refused.collisionNumber, 7);
    EXPECT_EQ(refused.collisionTable, QStringLiteral("events"));
    EXPECT_EQ(
        numbers("SELECT group_concat(eventnum, ',') FROM (SELECT eventnum FROM events ORDER BY eventnum)"),
        QStringLiteral("1,2,3,4,7,8,9"));
}

// MIXED replaces a leading sex word when more text follows, is put in front of a label that is
// only the sex word, and leaves labels without one, or already mixed, alone. Two blanks after
// GIRLS stay two.
TEST_F(EventActionsTest, CombiningMarksTheSessionLabelMixedAndKeepsTheRestAsItStands)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"BOYS", "MIXED BOYS"},
        {"GIRLS  11-12 100 FREE", "MIXED  11-12 100 FREE"},
        {"WOMENS 50 FLY", "MIXED 50 FLY"},
        {"MIXED BOYS", "MIXED BOYS"},
        {"11-12 100 FREE", "11-12 100 FREE"},
    };
    for (const auto& c : cases) {
        // Each case starts with fresh events 1 and 2, or the rows of the one before would still be
        // there. Table names can't be bound as parameters, so they are joined into the SQL.
        for (const char* table : {"events", "entries", "allsequences"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        addEventRow(1, QStringLiteral("BOYS"), 100, QStringLiteral("FREESTYLE"));
        addEventRow(2, QStringLiteral("GIRLS"), 100, QStringLiteral("FREESTYLE"));
        addEntry(1, 11);
        addEntry(2, 12);
        exec(QStringLiteral("INSERT INTO allsequences (evnum, PF, Ev) VALUES (2, 'F', ?)"),
             {QString::fromLatin1(c.before)});
        combineEvents(1, 2);
        EXPECT_EQ(value(QStringLiteral("SELECT Ev FROM allsequences")).toString(),
                  QString::fromLatin1(c.after))
            << c.before;
    }
}
