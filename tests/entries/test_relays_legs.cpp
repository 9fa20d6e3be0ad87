/*
 * Places, moves and removes relay swimmers by double click, drag, Enter and typed code, and
 * compares the legs grid with the stored relaynames rows. The tests tell apart two moments of
 * saving: a placed swimmer waits in the grid until the row or the screen is left, while a drop or
 * a removal on the legs grid saves at once. Several tests keep two relays of one event side by
 * side to show that a save or a refusal concerns the right one. The last part covers a write that
 * fails midway and the colours shown during a drag.
 */
#include "test_relays.h"

#include "platform/db/database.h"
#include "store/meetstate.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{

class RelayLegsTest : public RelaysTest
{
protected:
    // A drop on the legs grid's row and column, as the mouse gives it.
    void dropOn(int row, int col)
    {
        grid(QStringLiteral("RelayGrid"))->dropOnRow(row, col);
        settle();
    }
    // Typing alone does not enter a code; the Return key does.
    void code(const QString& name, const QString& typed)
    {
        type(name, typed);
        press(name, Qt::Key_Return);
    }
    // Column 3 holds the letter of the relay the athlete is marked for in this event, and is empty
    // for a free athlete.
    QString mark(int athRow) { return grid(QStringLiteral("AthletesGrid"))->text(athRow, 3); }
};

// Follows one leg from grid to table: after the double click it is in the grid only, and selecting
// relay B's row writes it. Relay B's own leg is written by leaving the screen.
TEST_F(RelayLegsTest, ADoubleClickPlacesAPrelimsLegThatLeavingTheRowStores)
{
    const int a = addRelay(1, QStringLiteral("A"), 7);
    const int b = addRelay(1, QStringLiteral("B"), 7);
    openScreen([&] {
        // Row 2 is event 7; the two rows of event 5 take one line in this grid. The list then
        // holds the girls of 10 and under, Cara (10) and Dana (9).
        clickCell(QStringLiteral("EventsGrid"), 2, 0);
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 0), QStringList({"Cole, Cara", "Dunn, Dana"}));
        doubleClickCell(QStringLiteral("AthletesGrid"), 0, 0);
        EXPECT_EQ(legRows(), QStringList({"1 Cole, Cara|"}));
        EXPECT_EQ(mark(0), "A");
        EXPECT_EQ(legs(a, QStringLiteral("P")), QStringList());
        clickCell(QStringLiteral("EntriesGrid"), 1, 2);
        EXPECT_EQ(legs(a, QStringLiteral("P")), QStringList({"1:23"}));
        EXPECT_EQ(legRows(), QStringList());
        // Relay B: Cara is marked and is not placed; Enter on Dana places her.
        EXPECT_EQ(mark(0), "A");
        // Cara already swims for relay A, so the double click leaves relay B's legs empty.
        doubleClickCell(QStringLiteral("AthletesGrid"), 0, 0);
        EXPECT_EQ(legRows(), QStringList());
        clickCell(QStringLiteral("AthletesGrid"), 1, 0);
        press(QStringLiteral("AthletesGrid"), Qt::Key_Return);
        EXPECT_EQ(legRows(), QStringList({"1 Dunn, Dana|"}));
        exitScreen();
    });
    EXPECT_EQ(legs(a, QStringLiteral("P")), QStringList({"1:23"}));
    EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList());
    EXPECT_EQ(legs(b, QStringLiteral("P")), QStringList({"1:24"}));
    // The joined text reads event 7, team 1, letter A, round P, position 1.
    EXPECT_EQ(
        value(QStringLiteral("SELECT EVENT || TEAM || LETTER || ROUND || POSITION FROM relaynames WHERE "
                             "RELAYID = ?"),
              {a})
            .toString(),
        "71AP1");
    // The sync learns of a prelims swimmer.
    EXPECT_EQ(value(QStringLiteral("SELECT HASCHANGED FROM athletes WHERE ID = 23")).toInt(), -1);
}

// The steps build on each other, so the expected lists carry over from one to the next. Columns 0
// and 1 of the legs grid stand for the prelims leg, 3 and 4 for the finals leg, and grid row 0 is
// position 1.
TEST_F(RelayLegsTest, DragsCopyMoveSwapReplaceAndDoubleClicksRemove)
{
    const int a = addRelay(1, QStringLiteral("A"), 7);
    addLeg(a, 7, 1, QStringLiteral("A"), QStringLiteral("P"), 1, 23);
    addLeg(a, 7, 1, QStringLiteral("A"), QStringLiteral("F"), 2, 24);
    openScreen([&] {
        clickCell(QStringLiteral("EventsGrid"), 2, 0);
        EXPECT_EQ(legRows(), QStringList({"1 Cole, Cara|", "2 |Dunn, Dana"}));
        // A prelims leg dragged onto an empty finals leg is copied; the drop saves.
        dragCell(QStringLiteral("RelayGrid"), 0, 1);
        dropOn(0, 3);
        EXPECT_EQ(legs(a, QStringLiteral("P")), QStringList({"1:23"}));
        EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:23", "2:24"}));
        // Two finals legs swap.
        dragCell(QStringLiteral("RelayGrid"), 1, 3);
        // Column 4 counts as the finals too. Dana (24) goes from position 2 to 1 and Cara (23)
        // takes the place she left.
        dropOn(0, 4);
        EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:24", "2:23"}));
        // A finals leg onto an empty finals leg moves.
        dragCell(QStringLiteral("RelayGrid"), 1, 3);
        grid(QStringLiteral("RelayGrid"))->setCurrentCell(5, 3);
        // Row 5 is position 6; the positions between stay empty and are not closed up.
        dropOnRow(QStringLiteral("RelayGrid"), 5);
        EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:24", "6:23"}));
        // An athlete of the list onto an occupied leg replaces its swimmer, whose mark goes.
        check(QStringLiteral("ChkShowAllAthletes"));
        // Column 4 holds the athlete's ID. With the box checked the list takes in Beth and Ed as
        // well, so Dana is now in row 3 and Cara in row 2.
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 4), QStringList({"21", "22", "23", "24", "25"}));
        EXPECT_EQ(mark(3), "A");
        dragCell(QStringLiteral("AthletesGrid"), 0, 0);
        dropOn(0, 3);
        EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:21", "6:23"}));
        EXPECT_EQ(mark(0), "A");
        EXPECT_EQ(mark(3), "");
        // A marked athlete is refused, even for this relay.
        expectMsg(QString(), QString::fromLatin1(relaymsg::TwoRelays), vb::OK);
        // Ann got her mark from the drop just before, so a second leg for her is refused and the
        // stored legs stay as they were.
        dragCell(QStringLiteral("AthletesGrid"), 0, 0);
        dropOn(2, 3);
        EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:21", "6:23"}));
        // A double click removes and saves; the mark goes even though Cara swims the prelims.
        doubleClickCell(QStringLiteral("RelayGrid"), 5, 3);
        EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:21"}));
        EXPECT_EQ(mark(2), "");
        doubleClickCell(QStringLiteral("RelayGrid"), 0, 0); // POS: the prelims leg
        EXPECT_EQ(legs(a, QStringLiteral("P")), QStringList());
        exitScreen();
    });
}

// Event 5 has no prelims, so a drop on that side brings the reminder and changes nothing, whether
// it comes from the athletes list or from a finals leg.
TEST_F(RelayLegsTest, ATimedFinalRefusesPrelimsDrops)
{
    const int a = addRelay(1, QStringLiteral("A"), 5);
    addLeg(a, 5, 1, QStringLiteral("A"), QStringLiteral("F"), 1, 22);
    openScreen([&] {
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(relaymsg::TimedFinal), vb::OK);
        dragCell(QStringLiteral("AthletesGrid"), 0, 0);
        dropOn(0, 1);
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(relaymsg::TimedFinal), vb::OK);
        dragCell(QStringLiteral("RelayGrid"), 0, 3);
        // The POS column counts as the prelims side, so this drop is refused like one on column 1.
        dropOn(2, 0);
        EXPECT_EQ(legRows(), QStringList({"1 |Baker, Beth K"}));
        // A double click fills the finals of a timed final.
        doubleClickCell(QStringLiteral("AthletesGrid"), 0, 0);
        EXPECT_EQ(legRows(), QStringList({"1 |Baker, Beth K", "2 |Adams, Ann"}));
        exitScreen();
    });
    EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:22", "2:21"}));
    EXPECT_EQ(legs(a, QStringLiteral("P")), QStringList());
}

// Cara swims the finals for relay A and is then tried for relay B by drag and by code on the
// screen, and by double click, drag and code in the dialog. The legs of both relays must come out
// unchanged by the refused attempts.
TEST_F(RelayLegsTest, AnAthleteSwimsOneRelayOfAnEventOnEveryPath)
{
    const int a = addRelay(1, QStringLiteral("A"), 7);
    const int b = addRelay(1, QStringLiteral("B"), 7);
    addLeg(a, 7, 1, QStringLiteral("A"), QStringLiteral("F"), 1, 23);
    // Without an age Ann is still listed for the 10 and under event, which gives the code tests
    // below a row that must not be taken for the athlete typed.
    exec(QStringLiteral("UPDATE athletes SET AGE = '' WHERE ID = 21"));
    openScreen([&] {
        clickCell(QStringLiteral("EventsGrid"), 2, 0);
        clickCell(QStringLiteral("EntriesGrid"), 1, 2);
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 4), QStringList({"21", "23", "24"}));
        expectMsg(QString(), QString::fromLatin1(relaymsg::TwoRelays), vb::OK);
        dragCell(QStringLiteral("AthletesGrid"), 1, 0);
        dropOn(0, 3);
        expectMsg(QString(), QString::fromLatin1(relaymsg::TwoRelays), vb::OK);
        code(QStringLiteral("txtCode"), QStringLiteral("23"));
        // A refused code is cleared from the box, unlike the code of an athlete without an age
        // further down.
        EXPECT_EQ(textOf(QStringLiteral("txtCode")), "");
        EXPECT_EQ(legRows(), QStringList());
        // The code tests the athlete it finds, not the list's current row (Ann, without an age).
        clickCell(QStringLiteral("AthletesGrid"), 0, 0);
        code(QStringLiteral("txtCode"), QStringLiteral("24"));
        // The code fills the finals although event 7 has prelims; a double click in this list
        // would fill the prelims.
        EXPECT_EQ(legRows(), QStringList({"1 |Dunn, Dana"}));
        EXPECT_EQ(mark(2), "B");
        // Codes that name nobody empty the box.
        code(QStringLiteral("txtCode"), QStringLiteral("0"));
        EXPECT_EQ(textOf(QStringLiteral("txtCode")), "");
        code(QStringLiteral("txtCode"), QStringLiteral("99"));
        EXPECT_EQ(textOf(QStringLiteral("txtCode")), "");
        // An athlete without an age keeps the code in the box.
        code(QStringLiteral("txtCode"), QStringLiteral("21"));
        EXPECT_EQ(textOf(QStringLiteral("txtCode")), "21");
        exitScreen();
    });
    EXPECT_EQ(legs(b, QStringLiteral("F")), QStringList({"1:24"}));

    // The swimmer names dialog refuses Cara for relay B on every path.
    const RelaysTest::NamesResult r = runRelays(1, 7, QStringLiteral("B"), b, [this] {
        // The dialog's list shows the marks from the stored legs: Ann free, Cara in A, Dana in B.
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 3), QStringList({"", "A", "B"}));
        expectMsg(QString(), QString::fromLatin1(relaymsg::TwoRelays), vb::OK);
        doubleClickCell(QStringLiteral("AthletesGrid"), 1, 0);
        expectMsg(QString(), QString::fromLatin1(relaymsg::TwoRelays), vb::OK);
        dragCell(QStringLiteral("AthletesGrid"), 1, 0);
        dropOn(2, 3);
        expectMsg(QString(), QString::fromLatin1(relaymsg::TwoRelays), vb::OK);
        code(QStringLiteral("Text1"), QStringLiteral("23"));
        EXPECT_EQ(legRows(), QStringList({"1 |Dunn, Dana"}));
        click(QStringLiteral("cmdok"));
    });
    EXPECT_EQ(r.prevNext, 0);
    EXPECT_EQ(legs(b, QStringLiteral("F")), QStringList({"1:24"}));
    EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:23"}));
}

// Both relays are letter A of the same team and event and differ in age, 72 and 100. A save that
// picked its rows by team, event and letter would also hit the other relay's legs; the relay's own
// entry has to decide.
TEST_F(RelayLegsTest, AMastersSaveTouchesOnlyItsOwnRelay)
{
    meetState().MastersMeet = -1;
    meetState().MeetTypeCode = 3;
    exec(QStringLiteral("UPDATE events SET EVENTSEX = 'MIXED', SX = 'X' WHERE EVENTNUM = 5"));
    const int young = addRelay(1, QStringLiteral("A"), 5, QStringLiteral("F"), 0, QStringLiteral("72"));
    const int old = addRelay(1, QStringLiteral("A"), 5, QStringLiteral("F"), 0, QStringLiteral("100"));
    addLeg(young, 5, 1, QStringLiteral("A"), QStringLiteral("F"), 1, 21);
    addLeg(old, 5, 1, QStringLiteral("A"), QStringLiteral("F"), 1, 22);
    addLeg(old, 5, 1, QStringLiteral("A"), QStringLiteral("F"), 2, 23);
    openScreen([&] {
        EXPECT_EQ(legRows(), QStringList({"1 |Adams, Ann"}));
        // Dana goes to position 2, the first free finals leg. Removing Ann from position 1 then
        // saves, and Dana keeps her position: "2:24".
        code(QStringLiteral("txtCode"), QStringLiteral("24"));
        doubleClickCell(QStringLiteral("RelayGrid"), 0, 3);
        EXPECT_EQ(legs(young, QStringLiteral("F")), QStringList({"2:24"}));
        clickCell(QStringLiteral("EntriesGrid"), 1, 2);
        EXPECT_EQ(legRows(), QStringList({"1 |Baker, Beth K", "2 |Cole, Cara"}));
        exitScreen();
    });
    EXPECT_EQ(legs(old, QStringLiteral("F")), QStringList({"1:22", "2:23"}));
    // 72FF9 starts with the relay's age, 72, and ends with Dana's own, 9; the two columns between
    // both hold F.
    EXPECT_EQ(value(QStringLiteral("SELECT AGEE || GENDER || SEX || AGE FROM relaynames WHERE RELAYID = ?"),
                    {young})
                  .toString(),
              "72FF9");
}

// Same team, event and letter again, this time told apart by sub-event. The screen and the dialog
// must each show and save the legs of the chosen sub-event and leave Beth's leg in B alone.
TEST_F(RelayLegsTest, AMultiAgeSaveTouchesOnlyItsOwnSubEvent)
{
    exec(QStringLiteral("UPDATE events SET MULTIAGE = 'YES', SUB = 'A' WHERE EVENTNUM = 5 AND LOW = '11'"));
    exec(QStringLiteral("UPDATE events SET MULTIAGE = 'YES', SUB = 'B' WHERE EVENTNUM = 5 AND LOW = '13'"));
    const int subA = addRelay(1, QStringLiteral("A"), 5);
    const int subB = addRelay(1, QStringLiteral("A"), 5);
    exec(QStringLiteral("UPDATE entries SET SUBB = 'A' WHERE EID = ?"), {subA});
    exec(QStringLiteral("UPDATE entries SET SUBB = 'B' WHERE EID = ?"), {subB});
    addLeg(subA, 5, 1, QStringLiteral("A"), QStringLiteral("F"), 1, 21, QStringLiteral("A"));
    addLeg(subB, 5, 1, QStringLiteral("A"), QStringLiteral("F"), 1, 22, QStringLiteral("B"));
    // The screen.
    openScreen([&] {
        EXPECT_EQ(legRows(), QStringList({"1 |Adams, Ann"}));
        clickCell(QStringLiteral("EntriesGrid"), 1, 2);
        EXPECT_EQ(legRows(), QStringList({"1 |Baker, Beth K"}));
        exitScreen();
    });
    // The dialog.
    runRelays(1, 5, QStringLiteral("A"), subA, [this] {
        EXPECT_EQ(legRows(), QStringList({"1 |Adams, Ann"}));
        // Leaves the dialog by its next button, so the save on that way out is tested and not just
        // the one of cmdok.
        click(QStringLiteral("cmdNext"));
    });
    EXPECT_EQ(legs(subA, QStringLiteral("F")), QStringList({"1:21"}));
    EXPECT_EQ(legs(subB, QStringLiteral("F")), QStringList({"1:22"}));
    // The legs keep their sub-event through the rewrite: A for the first relay, B for the second.
    EXPECT_EQ(
        value(QStringLiteral("SELECT group_concat(SUB) FROM (SELECT SUB FROM relaynames ORDER BY RELAYID)"))
            .toString(),
        "A,B");
}

// The stored legs must survive a save that breaks off partway, and the grid must keep the unsaved
// ones so that a later save can write them.
TEST_F(RelayLegsTest, AFailedWritePartWayKeepsTheStoredLegs)
{
    const int a = addRelay(1, QStringLiteral("A"), 7);
    addLeg(a, 7, 1, QStringLiteral("A"), QStringLiteral("P"), 1, 23);
    addLeg(a, 7, 1, QStringLiteral("A"), QStringLiteral("F"), 1, 23);
    // The trigger lets position 1 through and aborts at position 2, so the failure comes after
    // part of the legs could already have been written.
    exec(QStringLiteral("CREATE TRIGGER relaynames_hold BEFORE INSERT ON relaynames WHEN NEW.POSITION = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'held by another computer'); END"));
    openScreen([&] {
        clickCell(QStringLiteral("EventsGrid"), 2, 0);
        // Puts Dana into prelims position 2. A double click on the list does not save, so the
        // trigger is first met by the drop below.
        doubleClickCell(QStringLiteral("AthletesGrid"), 1, 0);
        expectMsg(QStringLiteral("Re-Try"), QString::fromLatin1(relaymsg::ReTry), vb::OK);
        dragCell(QStringLiteral("RelayGrid"), 1, 1);
        dropOn(1, 3);
        // Both rounds still hold Cara alone: neither Dana's new legs nor a half-written set has
        // replaced the old rows.
        EXPECT_EQ(legs(a, QStringLiteral("P")), QStringList({"1:23"}));
        EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:23"}));
        // The grid still shows every leg, and the next save writes them all.
        EXPECT_EQ(legRows(), QStringList({"1 Cole, Cara|Cole, Cara", "2 Dunn, Dana|Dunn, Dana"}));
        // Must go before the screen is left, because leaving is the save that is expected to
        // succeed.
        exec(QStringLiteral("DROP TRIGGER relaynames_hold"));
        exitScreen();
    });
    EXPECT_EQ(legs(a, QStringLiteral("P")), QStringList({"1:23", "2:24"}));
    EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:23", "2:24"}));
}

} // namespace

// The entries grid highlights its whole current row in pale yellow, while the legs grid keeps its
// current cell white until a drag is under way.
TEST_F(RelayLegsTest, TheCurrentRowAndLegAreShownInTheScreensColours)
{
    addRelay(1, QStringLiteral("A"), 7);
    openScreen([&] {
        clickCell(QStringLiteral("EventsGrid"), 2, 0);
        Grid* entries = grid(QStringLiteral("EntriesGrid"));
        Grid* legsGrid = grid(QStringLiteral("RelayGrid"));
        EXPECT_EQ(entries->marquee(), Grid::Marquee::HighlightRow);
        EXPECT_EQ(entries->marqueeColours().back, QColor(255, 255, 192));
        EXPECT_EQ(legsGrid->marqueeColours().back, QColor(Qt::white));
        // A drag on its way to the legs shows their current cell pale yellow, a drop white again.
        dragCell(QStringLiteral("AthletesGrid"), 0, 0);
        // Checked between the drag and the drop, the one moment at which the legs grid has this
        // colour.
        EXPECT_EQ(legsGrid->marqueeColours().back, QColor(255, 255, 192));
        dropOn(0, 1);
        EXPECT_EQ(legsGrid->marqueeColours().back, QColor(Qt::white));
        exitScreen();
    });
}
