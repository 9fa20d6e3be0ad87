/*
 * Works through the session window and its entry dialog as a user would: creating, editing,
 * filling, ordering and deleting sessions, with the tables read back along the way. The steps for
 * the dialog are handed to onModal before the button that opens it is clicked, since they run
 * during that click. Message boxes are announced with expectMsg ahead of the action that raises
 * them, and verifyPrompts settles them before the next stage. The tests share the three events
 * added by SetSequencesTest and create their own sessions.
 */
#include "sessiontest.h"

#include "events/ui/frmaddsequence.h"
#include "events/ui/frmsetsequences.h"
#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "platform/ui/grid.h"
#include "support/foreignlock.h"

#include <QLineEdit>

#include <functional>
#include <memory>

namespace
{

const QString kIncorrect = QStringLiteral("Incorrect time");

// Adds three events that offer four rounds, because only event 2 has prelims: 1 F, 2 P, 2 F and 3
// F in rows 0 to 3 of TDBGridEvents. The tests address rounds by these rows, so another event or a
// changed order here would shift them.
class SetSequencesTest : public SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        addEvent(1, QStringLiteral("GIRLS"), QStringLiteral("10&UN"), 50, QStringLiteral("FREE"),
                 QStringLiteral("F"));
        addEvent(2, QStringLiteral("BOYS"), QStringLiteral("11-12"), 100, QStringLiteral("BACK"),
                 QStringLiteral("P/F"));
        addEvent(3, QStringLiteral("MIXED"), QStringLiteral("OPEN"), 200, QStringLiteral("IM"),
                 QStringLiteral("F"));
    }

    // Fills the session dialog with valid entries (the caller types the times).
    void fillSession(const QString& name, const QString& day)
    {
        type(QStringLiteral("TxTSequenceName"), name);
        type(QStringLiteral("TxtDayofMeet"), day);
    }
    // The three values end up in the columns between, betweenevents and extraback. Typing into the
    // first box also leaves the box used before it, which sets off that box's own check.
    void fillIntervals()
    {
        type(QStringLiteral("TxtTimeBetween(0)"), QStringLiteral("20"));
        type(QStringLiteral("TxtTimeBetween(1)"), QStringLiteral("60"));
        type(QStringLiteral("TxtBack"), QStringLiteral("6"));
    }
    // Creates a valid session through the Create button.
    void createSession(const QString& name, const QString& start, const QString& warmup, bool pm)
    {
        // These steps are only registered here; they run while the click on CmdAdd below has the
        // dialog open.
        onModal(QStringLiteral("FrmAddSequence"), [=, this](QWidget*) {
            fillSession(name, QStringLiteral("1"));
            type(QStringLiteral("TxtStartTime"), start);
            if (pm)
                check(QStringLiteral("OptPM"));
            // The pm flag applies to the start time alone. The warm-up stays in the morning half,
            // so AFTERNOON is stored with 1245 and A.
            type(QStringLiteral("TxtWarmupTime"), warmup);
            fillIntervals();
            click(QStringLiteral("CmdOK"));
        });
        click(QStringLiteral("CmdAdd"));
    }
    QString eventsCell(int row, int col) { return grid(QStringLiteral("TDBGridEvents"))->text(row, col); }
};

TEST_F(SetSequencesTest, TimesAreCheckedOnLeavingTheBoxAndOnOkThenTwoSessionsAreStored)
{
    open<FrmSetSequences>();
    onModal(QStringLiteral("FrmAddSequence"), [this](QWidget*) {
        // An empty time box shows its input mask; the digits are typed without the colon and
        // stored without it.
        EXPECT_EQ(textOf(QStringLiteral("TxtStartTime")), QStringLiteral("__:__"));
        fillSession(QStringLiteral("  MORNING "), QStringLiteral("1"));
        type(QStringLiteral("TxtStartTime"), QStringLiteral("1300"));
        // Must be announced before the warm-up time is typed, because moving on to that box is
        // what triggers the check.
        expectMsg(QString(), kIncorrect, vb::OK); // leaving the start time
        type(QStringLiteral("TxtWarmupTime"), QStringLiteral("0715"));
        fillIntervals();
        expectMsg(QString(), kIncorrect, vb::OK); // OK checks the start time again
        click(QStringLiteral("CmdOK"));

        // The refused OK left the dialog open, so the correction goes into the same one. 1300
        // failed on its hour, 1260 fails on its minutes.
        type(QStringLiteral("TxtStartTime"), QStringLiteral("1260"));
        expectMsg(QString(), kIncorrect, vb::OK); // leaving it for OK
        expectMsg(QString(), kIncorrect, vb::OK); // OK's own check
        click(QStringLiteral("CmdOK"));

        type(QStringLiteral("TxtStartTime"), QStringLiteral("0830"));
        click(QStringLiteral("CmdOK"));
    });
    click(QStringLiteral("CmdAdd"));
    // A single row after three clicks on OK shows that the two refused ones stored nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sequences")).toInt(), 1);

    createSession(QStringLiteral("AFTERNOON"), QStringLiteral("0130"), QStringLiteral("1245"), true);

    // The blanks around MORNING are gone, the half of the day has its own column beside the four
    // digits, and maxind, which was never typed, is 0.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT sid, namee, day, start, ampm, \"between\", betweenevents, extraback, "
                            "maxind, haschanged, warmuptime, warmupap FROM sequences ORDER BY sid")),
        QStringList({QStringLiteral("1|MORNING|1|0830|A|20|60|6|0|-1|0715|A"),
                     QStringLiteral("2|AFTERNOON|1|0130|P|20|60|6|0|-1|1245|A")}));
    // If the largest dbid is negative, so is the other. Without any dbid the maximum would be
    // null, read as 0 here, and the check would fail.
    EXPECT_LT(scalar(QStringLiteral("SELECT MAX(dbid) FROM sequences")).toInt(), 0);
    // The list shows both, the first selected.
    Grid* list = grid(QStringLiteral("TDBGridList"));
    EXPECT_EQ(list->text(0, 3), QStringLiteral("0830 AM"));
    EXPECT_EQ(list->text(1, 1), QStringLiteral("AFTERNOON"));
    EXPECT_EQ(list->text(1, 10), QStringLiteral("1245 AM"));
    EXPECT_EQ(textOf(QStringLiteral("Label4")), QStringLiteral("SEQUENCE: MORNING"));
}

TEST_F(SetSequencesTest, MissingEntriesAreRefusedAndCancelStoresNothing)
{
    open<FrmSetSequences>();
    onModal(QStringLiteral("FrmAddSequence"), [this](QWidget*) {
        type(QStringLiteral("TxtStartTime"), QStringLiteral("0900"));
        type(QStringLiteral("TxtWarmupTime"), QStringLiteral("0800"));
        // Extra backstroke time goes up to 20. The 21 is refused on moving to the next box, which
        // is why the message is announced before that box is typed into, and the entry is cleared.
        type(QStringLiteral("TxtBack"), QStringLiteral("21"));
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Please re-enter extra backstroke time"),
                  vb::OK);
        // The letter is dropped and the digit kept, with no message.
        type(QStringLiteral("TxtTimeBetween(0)"), QStringLiteral("x5"));
        EXPECT_EQ(textOf(QStringLiteral("TxtBack")), QString());
        EXPECT_EQ(textOf(QStringLiteral("TxtTimeBetween(0)")), QStringLiteral("5"));
        type(QStringLiteral("TxtBack"), QStringLiteral("20"));
        // Blanks alone count as no name. The day and TxtTimeBetween(1) were not filled in either,
        // yet the name is the one entry reported.
        type(QStringLiteral("TxTSequenceName"), QStringLiteral("   "));
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Please enter a name for this sequence."),
                  vb::OK);
        click(QStringLiteral("CmdOK"));
        click(QStringLiteral("CmdCancel"));
    });
    click(QStringLiteral("CmdAdd"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sequences")).toInt(), 0);
    // The grid has 10 rows even without a session, so rowCount() is no count of sessions.
    EXPECT_EQ(grid(QStringLiteral("TDBGridList"))->rowCount(), 10);
}

TEST_F(SetSequencesTest, RoundsAreAddedByDoubleClickOncePerMeetAndPrelimsAndFinalsApart)
{
    open<FrmSetSequences>();
    // Without a session: the reminder.
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("Create a sequence into which events may then be added."), vb::OK);
    doubleClickCell(QStringLiteral("TDBGridEvents"), 0, 0);
    verifyPrompts();

    createSession(QStringLiteral("MORNING"), QStringLiteral("0830"), QStringLiteral("0730"), false);
    createSession(QStringLiteral("FINALS"), QStringLiteral("0600"), QStringLiteral("0500"), true);
    // Offered rounds: 1 F, 2 P, 2 F, 3 F.
    EXPECT_EQ(eventsCell(1, 0), QStringLiteral("2"));
    EXPECT_EQ(eventsCell(1, 1), QStringLiteral("P"));
    EXPECT_EQ(eventsCell(2, 1), QStringLiteral("F"));
    // The label pads the sex to six characters and the age group to five, each followed by a
    // blank, so that distances line up: BOYS takes three blanks, 11-12 takes one.
    EXPECT_EQ(eventsCell(1, 2), QStringLiteral("BOYS   11-12 100 BACK"));

    // The first session is still the selected one although FINALS was created last, so this round
    // goes to session 1.
    doubleClickCell(QStringLiteral("TDBGridEvents"), 1, 0); // 2 P into MORNING
    expectMsg(QStringLiteral("Not Permitted"),
              QStringLiteral("Cannot have Prelims and Finals of the same event in the same sequence.\r\r"
                             "Place Prelims in one sequence and Finals in another."),
              vb::OK);
    doubleClickCell(QStringLiteral("TDBGridEvents"), 2, 0);
    // Settling the messages after each refusal ties a missing one to the double-click that should
    // have raised it.
    verifyPrompts();

    clickCell(QStringLiteral("TDBGridList"), 1, 1); // FINALS
    EXPECT_EQ(textOf(QStringLiteral("Label4")), QStringLiteral("SEQUENCE: FINALS"));
    doubleClickCell(QStringLiteral("TDBGridEvents"), 2, 0); // 2 F into FINALS
    expectMsg(QStringLiteral("Not Permitted"),
              QStringLiteral(
                  "This event and round is already in sequence # 1.\r\rEvents can only be in ONE sequence."),
              vb::OK);
    // With FINALS selected, 2 P breaks both rules: session 2 holds 2 F, and the round is already
    // in session 1. The message shows that being placed already is checked first.
    doubleClickCell(QStringLiteral("TDBGridEvents"), 1, 0);
    verifyPrompts();

    // The order starts at 1 in each session, and a newly placed round gets format H and a break of
    // 0. The refused double-clicks left no rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT sequ, \"order\", evnum, pf, fmt, break, ev FROM allsequences "
                                  "ORDER BY sequ, \"order\"")),
              QStringList({QStringLiteral("1|1|2|P|H|0|BOYS   11-12 100 BACK"),
                           QStringLiteral("2|1|2|F|H|0|BOYS   11-12 100 BACK")}));
    EXPECT_EQ(grid(QStringLiteral("TDBGridSequence"))->text(0, 1), QStringLiteral("F"));
    // Placing a round marks its event as changed with -1, while event 1, not placed yet, keeps the
    // 0 from addEvent.
    EXPECT_EQ(scalar(QStringLiteral("SELECT haschanged FROM events WHERE eventnum = 2")).toInt(), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT haschanged FROM events WHERE eventnum = 1")).toInt(), 0);

    // ALL puts the remaining rounds into the selected session and skips the placed ones.
    click(QStringLiteral("CmdAllEvents"));
    // 2 F keeps order 1, then 1 F and 3 F follow in the order of the offer. 2 P is passed over
    // without a message because session 1 holds it.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT \"order\", evnum, pf FROM allsequences WHERE sequ = 2 ORDER BY \"order\"")),
              QStringList({QStringLiteral("1|2|F"), QStringLiteral("2|1|F"), QStringLiteral("3|3|F")}));
    // Exit marks every event changed.
    click(QStringLiteral("CmdExit"));
    // A null would escape this comparison, but addEvent writes 0, so an event left unmarked is
    // counted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE haschanged <> -1")).toInt(), 0);
}

TEST_F(SetSequencesTest, RoundsAreReorderedFormattedAndRemoved)
{
    open<FrmSetSequences>();
    createSession(QStringLiteral("MORNING"), QStringLiteral("0830"), QStringLiteral("0730"), false);
    // Row 2 is left out because 2 F may not join 2 P in the same session.
    for (int r : {0, 1, 3})
        doubleClickCell(QStringLiteral("TDBGridEvents"), r, 0); // 1 F, 2 P, 3 F
    // Joins event number and round into texts such as 2P, so each step below compares the whole
    // order at once.
    const QString order =
        QStringLiteral("SELECT evnum || pf FROM allsequences WHERE sequ = 1 ORDER BY \"order\"");
    EXPECT_EQ(rows(order), QStringList({QStringLiteral("1F"), QStringLiteral("2P"), QStringLiteral("3F")}));

    // ORDER 1 typed on the third round: the others move down by one.
    ASSERT_TRUE(editCell(QStringLiteral("TDBGridSequence"), 2, 5, QStringLiteral("1")));
    // 3 F goes from 3 to 1, which pushes 1 F from 1 to 2 and 2 P from 2 to 3.
    EXPECT_EQ(rows(order), QStringList({QStringLiteral("3F"), QStringLiteral("1F"), QStringLiteral("2P")}));
    // ORDER 3 typed on the first: the others move up.
    ASSERT_TRUE(editCell(QStringLiteral("TDBGridSequence"), 0, 5, QStringLiteral("3")));
    // 3 F goes from 1 to 3, and 1 F and 2 P fall back to 1 and 2.
    EXPECT_EQ(rows(order), QStringList({QStringLiteral("1F"), QStringLiteral("2P"), QStringLiteral("3F")}));
    // Above the number of rounds: refused.
    ASSERT_TRUE(editCell(QStringLiteral("TDBGridSequence"), 0, 5, QStringLiteral("4")));
    // editCell returns true for a refused value as well, so what was kept shows only in the table
    // and in the cell.
    EXPECT_EQ(rows(order), QStringList({QStringLiteral("1F"), QStringLiteral("2P"), QStringLiteral("3F")}));
    // The refused 4 does not stay in the cell; it shows the stored order again.
    EXPECT_EQ(grid(QStringLiteral("TDBGridSequence"))->text(0, 5), QStringLiteral("1"));

    // FMT typed in lower case arrives in upper case; anything but H or P is refused. BREAK up to 999.
    ASSERT_TRUE(editCell(QStringLiteral("TDBGridSequence"), 1, 3, QStringLiteral("p")));
    ASSERT_TRUE(editCell(QStringLiteral("TDBGridSequence"), 2, 3, QStringLiteral("X")));
    ASSERT_TRUE(editCell(QStringLiteral("TDBGridSequence"), 1, 4, QStringLiteral("15")));
    // One above the limit: the cell returns to 0 and the stored break stays as it was.
    ASSERT_TRUE(editCell(QStringLiteral("TDBGridSequence"), 2, 4, QStringLiteral("1000")));
    EXPECT_EQ(rows(QStringLiteral("SELECT fmt, break FROM allsequences WHERE sequ = 1 ORDER BY \"order\"")),
              QStringList({QStringLiteral("H|0"), QStringLiteral("P|15"), QStringLiteral("H|0")}));
    EXPECT_EQ(grid(QStringLiteral("TDBGridSequence"))->text(2, 4), QStringLiteral("0"));

    // Removal after confirmation; the rest is numbered again.
    expectMsg(QStringLiteral("SURE?"), QStringLiteral("Delete this event# 2 round: P from this sequence?"),
              vb::No);
    doubleClickCell(QStringLiteral("TDBGridSequence"), 1, 0);
    // Answering No leaves all three rounds in place, so the same row can be double-clicked again.
    EXPECT_EQ(rows(order).size(), 3);
    expectMsg(QStringLiteral("SURE?"), QStringLiteral("Delete this event# 2 round: P from this sequence?"),
              vb::Yes);
    doubleClickCell(QStringLiteral("TDBGridSequence"), 1, 0);
    // Order and event number are joined here: 11 is event 1 at place 1, and 23 is event 3 at place
    // 2, moved up from 3.
    EXPECT_EQ(rows(QStringLiteral("SELECT \"order\" || evnum FROM allsequences ORDER BY \"order\"")),
              QStringList({QStringLiteral("11"), QStringLiteral("23")}));
    // An empty row does nothing.
    doubleClickCell(QStringLiteral("TDBGridSequence"), 4, 0);
}

TEST_F(SetSequencesTest, ASyncedSessionKeepsItsIdAndItsDay)
{
    // haschanged starts at 0 so that the -1 expected at the end can come only from the edit. The
    // dbid of 17 is what has to survive it.
    db().execute(
        QStringLiteral("INSERT INTO sequences (sid, namee, day, start, ampm, \"between\", betweenevents, "
                       "extraback, dbid, maxind, maxrel, maxcomb, warmuptime, warmupap, haschanged) "
                       "VALUES (4, 'MORNING', 2, '0830', 'A', 30, 60, 6, 17, 3, 1, 4, '0715', 'A', 0)"));
    open<FrmSetSequences>();
    expectMsg(
        QStringLiteral("Reminder"),
        QStringLiteral("Syncing requires that the DAY for this sequence is NOT available for editing.\r"
                       "If you need to change the DAY, please delete this sequence and recreate another for "
                       "this DAY."),
        vb::OK);
    onModal(QStringLiteral("FrmAddSequence"), [this](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("TxTSequenceName")), QStringLiteral("MORNING"));
        // The stored 0830 is shown through the mask with its colon.
        EXPECT_EQ(textOf(QStringLiteral("TxtStartTime")), QStringLiteral("08:30"));
        EXPECT_EQ(textOf(QStringLiteral("TxtMaxComb")), QStringLiteral("4"));
        EXPECT_TRUE(find<QLineEdit>(QStringLiteral("TxtDayofMeet"))->isReadOnly());
        type(QStringLiteral("TxTSequenceName"), QStringLiteral("EARLY"));
        check(QStringLiteral("OptWUPM"));
        click(QStringLiteral("CmdOK"));
    });
    click(QStringLiteral("CmdEdit"));
    // Name, warm-up half and change mark are new, while sid 4, day 2 and dbid 17 are as inserted.
    // One row means that the edit updated the session and did not add another.
    EXPECT_EQ(rows(QStringLiteral("SELECT sid, namee, day, dbid, haschanged, warmupap FROM sequences")),
              QStringList({QStringLiteral("4|EARLY|2|17|-1|P")}));
}

TEST_F(SetSequencesTest, AWriteTheDatabaseRefusesIsReportedAndTheDialogKeepsWhatWasTyped)
{
    // Each case pairs a way to make the database refuse writes with the step that undoes it, and
    // names the reason the message must give.
    struct Case {
        const char* name;
        std::function<void()> refuse; // makes the meet database refuse writes
        std::function<void()> allow;
        const char* reason;
    };
    // Declared outside the lambdas because one call takes the lock and a later one releases it; in
    // between, the lock has to stay alive.
    std::unique_ptr<ForeignLock> other;
    const Case cases[] = {
        {"another computer writing",
         [&] {
             // A write to a locked SQLite database is retried until the busy timeout runs out, so
             // a short one keeps the refusal quick.
             db().setBusyTimeout(100);
             other = std::make_unique<ForeignLock>(db().path());
             // The assertion leaves only this lambda: without the lock the test is marked failed,
             // but the dialog steps carry on.
             ASSERT_TRUE(other->held());
         },
         [&] { other.reset(); }, LockedReason},
        // A write-protected file (root writes to any file, so the engine is told to refuse).
        {"read-only file", [&] { db().execute(QStringLiteral("PRAGMA query_only = 1")); },
         [&] { db().execute(QStringLiteral("PRAGMA query_only = 0")); }, ReadOnlyReason},
    };
    open<FrmSetSequences>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the session the previous case stored, so the single row expected at the end
        // belongs to this case.
        db().execute(QStringLiteral("DELETE FROM sequences"));
        onModal(QStringLiteral("FrmAddSequence"), [&, this](QWidget*) {
            fillSession(QStringLiteral("MORNING"), QStringLiteral("1"));
            type(QStringLiteral("TxtStartTime"), QStringLiteral("0830"));
            type(QStringLiteral("TxtWarmupTime"), QStringLiteral("0715"));
            fillIntervals();
            // Writes are refused only once the dialog is open and filled in, so the save is the
            // step that meets the refusal.
            c.refuse();
            expectMsg(QStringLiteral("Not Saved"),
                      QStringLiteral("The session was not saved.\n\n") + QString::fromLatin1(c.reason),
                      vb::OK);
            click(QStringLiteral("CmdOK"));
            // The message must have come before writes are allowed again, or the second OK could
            // hide that the first one reported nothing.
            verifyPrompts();
            // Still open, with what was typed; once the database takes writes again, OK stores it.
            EXPECT_TRUE(window(QStringLiteral("FrmAddSequence"))->isVisible());
            EXPECT_EQ(textOf(QStringLiteral("TxTSequenceName")), QStringLiteral("MORNING"));
            c.allow();
            click(QStringLiteral("CmdOK"));
        });
        click(QStringLiteral("CmdAdd"));
        // Exactly one row shows that the refused attempt left nothing behind and the second OK
        // stored the session once.
        EXPECT_EQ(rows(QStringLiteral("SELECT namee, start FROM sequences")),
                  QStringList{QStringLiteral("MORNING|0830")});
    }
}

TEST_F(SetSequencesTest, NewSessionIdsStayAboveDeletedOnesAndADeletionIsLogged)
{
    // Session 3 has day 999, the mark that deletion sets further down, and its id still counts:
    // the next session gets 4, not 3. Only session 2 has a dbid other than 0, which decides what
    // the log receives.
    for (int sid : {1, 2, 3}) {
        db().execute(QStringLiteral("INSERT INTO sequences (sid, namee, day, dbid) VALUES (?, ?, ?, ?)"),
                     {sid, QStringLiteral("S%1").arg(sid), sid == 3 ? 999 : 1, sid == 2 ? -5 : 0});
    }
    db().execute(
        QStringLiteral("INSERT INTO allsequences (sequ, \"order\", evnum, pf) VALUES (2, 1, 3, 'F')"));
    open<FrmSetSequences>();
    createSession(QStringLiteral("NEXT"), QStringLiteral("0900"), QStringLiteral("0800"), false);
    EXPECT_EQ(scalar(QStringLiteral("SELECT sid FROM sequences WHERE namee = 'NEXT'")).toInt(), 4);

    clickCell(QStringLiteral("TDBGridList"), 1, 0); // session 2
    expectMsg(QStringLiteral("Delete?"),
              QStringLiteral("Ready to delete sequence # 2?\r\rThis can only be re-entered manually."),
              vb::Yes);
    click(QStringLiteral("CmdDelete"));
    // The row stays in the table with day 999 and so keeps its id taken.
    EXPECT_EQ(scalar(QStringLiteral("SELECT day FROM sequences WHERE sid = 2")).toInt(), 999);
    // The log holds the dbid, -5, and not the session number 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT did, entity FROM deletions")),
              QStringList({QStringLiteral("-5|Session")}));
    // Deleting the session also removes its round, and event 3, which that round belonged to, is
    // marked changed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM allsequences")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT haschanged FROM events WHERE eventnum = 3")).toInt(), -1);
    // Sessions with day 999 are not listed, so NEXT, with id 4, stands directly below session 1.
    EXPECT_EQ(grid(QStringLiteral("TDBGridList"))->text(1, 1), QStringLiteral("NEXT"));

    // A session without a sync id logs nothing.
    clickCell(QStringLiteral("TDBGridList"), 0, 0);
    expectMsg(QStringLiteral("Delete?"),
              QStringLiteral("Ready to delete sequence # 1?\r\rThis can only be re-entered manually."),
              vb::Yes);
    click(QStringLiteral("CmdDelete"));
    // The one entry is still that of session 2, since session 1 has a dbid of 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM deletions")).toInt(), 1);
    createSession(QStringLiteral("LAST"), QStringLiteral("0900"), QStringLiteral("0800"), false);
    // Sessions 1 to 3 are all marked deleted by now, yet the new id follows the highest one given,
    // 4.
    EXPECT_EQ(scalar(QStringLiteral("SELECT sid FROM sequences WHERE namee = 'LAST'")).toInt(), 5);
}

} // namespace
