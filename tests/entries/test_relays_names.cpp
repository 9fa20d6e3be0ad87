/*
 * Works the dialog that places swimmers on the legs of one relay, for prelims and finals, and
 * checks what it stores and what it answers its caller. runRelays opens it for a team, event,
 * letter and entry id, runs the script inside and returns the answer. Two readings are compared:
 * legRows() gives the grid as "leg prelims|finals" with names, legs() the stored rows of one round
 * as "leg:athlete id". A placement stays in the grid until some action stores it, so the moment at
 * which legs() is read matters as much as its value.
 */
#include "test_relays.h"

#include "entries/ui/frmrnames.h"
#include "platform/db/database.h"
#include "store/meetstate.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace
{

class RelayNamesTest : public RelaysTest
{
protected:
    // Enters a code as a user would, closing with Return. The box is empty afterwards whether the
    // code was found or not, so calls can follow one another without clearing it.
    void code(const QString& typed)
    {
        type(QStringLiteral("Text1"), typed);
        press(QStringLiteral("Text1"), Qt::Key_Return);
    }
};

TEST_F(RelayNamesTest, TheDialogShowsItsRelayBesideTheResultsScreenAndPlacesByItsRound)
{
    const int a = addRelay(1, QStringLiteral("A"), 7);
    const RelaysTest::NamesResult r = runRelays(1, 7, QStringLiteral("A"), a, [&] {
        QWidget* w = window(QStringLiteral("frmRnames"));
        EXPECT_EQ(w->windowTitle(), "Relay Swimmer Names");
        EXPECT_EQ(textOf(QStringLiteral("Label4")), "Aqua A");
        EXPECT_EQ(textOf(QStringLiteral("Label5")), "HEAT: 2  LANE: 4");
        // Over the right end of the results-entry screen: its width less the dialog's, less 200 twips.
        EXPECT_EQ(w->pos().x(), 15000 / 15 - w->width() - 200 / 15);
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 0), QStringList({"Cole, Cara", "Dunn, Dana"}));
        EXPECT_EQ(legRows(), QStringList());
        // The round of the results screen picks the column. finals is not yet set, so Cara goes to
        // prelims; once it is, Dana goes to finals. Both land on leg 1, because each round fills
        // its own first free leg.
        doubleClickCell(QStringLiteral("AthletesGrid"), 0, 0);
        m_results.finals = true;
        doubleClickCell(QStringLiteral("AthletesGrid"), 1, 0);
        doubleClickCell(QStringLiteral("AthletesGrid"), 1, 0); // already there: nothing more
        EXPECT_EQ(legRows(), QStringList({"1 Cole, Cara|Dunn, Dana"}));
        // The letter is shown for a swimmer placed in either round: Cara is only in prelims, Dana
        // only in finals.
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 3), QStringList({"A", "A"}));
        // Nothing is stored before the dialog is left.
        EXPECT_EQ(legs(a, QStringLiteral("P")), QStringList());
        click(QStringLiteral("cmdok"));
    });
    // cmdok answers 0, as the close box does, while Previous answers 1 and Next 2. For 0,
    // nextNamedRow gives -1 and the caller's walk ends.
    EXPECT_EQ(r.prevNext, 0);
    EXPECT_EQ(r.fl, 1);
    EXPECT_EQ(legs(a, QStringLiteral("P")), QStringList({"1:23"}));
    EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:24"}));
    // The dialog touches no athlete row.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE HASCHANGED = -1")).toInt(), 0);
}

TEST_F(RelayNamesTest, ATimedFinalTakesFinalsLegsAndRefusesPrelimsDrops)
{
    const int a = addRelay(1, QStringLiteral("A"), 5);
    runRelays(1, 5, QStringLiteral("A"), a, [&] {
        // The finals flag is not set in this test, yet the double click goes to the finals column:
        // for a timed final the event decides, not the results screen.
        doubleClickCell(QStringLiteral("AthletesGrid"), 1, 0);
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(relaymsg::TimedFinal), vb::OK);
        // Grid rows count from 0 and legs from 1, so row 2 is leg 3. Column 0 is on the prelims
        // side and brings the refusal; the same row at column 3 is accepted.
        dragCell(QStringLiteral("AthletesGrid"), 0, 0);
        grid(QStringLiteral("RelayGrid"))->dropOnRow(2, 0);
        settle();
        dragCell(QStringLiteral("AthletesGrid"), 0, 0);
        grid(QStringLiteral("RelayGrid"))->dropOnRow(2, 3);
        settle();
        // Leg 2 stays open: a drop lands on the row it is aimed at, while a double click takes a
        // free leg by itself.
        EXPECT_EQ(legRows(), QStringList({"1 |Baker, Beth K", "3 |Adams, Ann"}));
        // Within the legs: a move onto a blank row, then a swap. A click shows the current leg by a
        // border, a drag of a leg highlights it in red again.
        Grid* legsGrid = grid(QStringLiteral("RelayGrid"));
        EXPECT_EQ(legsGrid->marquee(), Grid::Marquee::HighlightCell);
        clickCell(QStringLiteral("RelayGrid"), 2, 3);
        EXPECT_EQ(legsGrid->marquee(), Grid::Marquee::SolidCellBorder);
        dragCell(QStringLiteral("RelayGrid"), 2, 3);
        EXPECT_EQ(legsGrid->marquee(), Grid::Marquee::HighlightCell);
        EXPECT_EQ(legsGrid->marqueeColours().back, QColor(255, 0, 0));
        grid(QStringLiteral("RelayGrid"))->dropOnRow(1, 3);
        settle();
        EXPECT_EQ(legRows(), QStringList({"1 |Baker, Beth K", "2 |Adams, Ann"}));
        // Adams has moved from leg 3 to the blank leg 2 and is now dropped on Baker's leg 1. Baker
        // gets leg 2 in exchange, so a drop on a taken leg loses nobody.
        dragCell(QStringLiteral("RelayGrid"), 1, 3);
        grid(QStringLiteral("RelayGrid"))->dropOnRow(0, 3);
        settle();
        EXPECT_EQ(legRows(), QStringList({"1 |Adams, Ann", "2 |Baker, Beth K"}));
        // A double click removes.
        doubleClickCell(QStringLiteral("RelayGrid"), 1, 3);
        EXPECT_EQ(legRows(), QStringList({"1 |Adams, Ann"}));
        click(QStringLiteral("cmdNext"));
    });
    EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:21"}));
}

TEST_F(RelayNamesTest, NextAndPreviousWalkTheNamedRowsAndEveryWayOutStoresTheLegs)
{
    struct Case {
        int row;
        qint16 prevNext;
        int next;
    };
    // A single space counts as blank, like the empty text. From row 0, Next skips row 1 and gives
    // 2; from row 2 it finds just the space and gives -1. Previous gives 0 from row 2 and -1 from
    // row 0.
    const QStringList names{"Aqua A", "", "Aqua B", " "};
    for (const Case c : {Case{0, 2, 2}, Case{2, 2, -1}, Case{2, 1, 0}, Case{0, 1, -1}, Case{0, 0, -1}})
        EXPECT_EQ(nextNamedRow(names, c.row, c.prevNext), c.next) << c.row << " " << c.prevNext;

    // The results screen's loop: Next from the first relay, Next from the last ends it.
    const int a = addRelay(1, QStringLiteral("A"), 5);
    const int b = addRelay(1, QStringLiteral("B"), 5);
    // The zeros pair with the blank names and are not passed to runRelays, because nextNamedRow
    // skips those rows.
    const int eids[] = {a, 0, b, 0};
    int row = 0;
    int shown = 0;
    while (row >= 0) {
        const RelaysTest::NamesResult r = runRelays(1, 5, names.at(row).right(1), eids[row], [&] {
            // Counted up before use, so the first pass picks athlete row 0 (id 21) and the second
            // row 1 (id 22). Different swimmers show that each pass stored its legs under its own
            // relay.
            ++shown;
            doubleClickCell(QStringLiteral("AthletesGrid"), shown - 1, 0);
            click(QStringLiteral("cmdNext"));
        });
        EXPECT_EQ(r.prevNext, 2);
        row = nextNamedRow(names, row, r.prevNext);
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:21"}));
    EXPECT_EQ(legs(b, QStringLiteral("F")), QStringList({"1:22"}));

    // Previous, and the close box: both store the legs; the close box answers 0.
    EXPECT_EQ(runRelays(1, 5, QStringLiteral("A"), a,
                        [&] {
                            doubleClickCell(QStringLiteral("RelayGrid"), 0, 3);
                            click(QStringLiteral("cmdPrevious"));
                        })
                  .prevNext,
              1);
    // Leaving with an empty grid is stored as well: the leg written by the loop above is gone.
    EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList());
    const RelaysTest::NamesResult closed = runRelays(1, 5, QStringLiteral("A"), a, [&] {
        doubleClickCell(QStringLiteral("AthletesGrid"), 0, 0);
        window(QStringLiteral("frmRnames"))->close();
        settle();
    });
    EXPECT_EQ(closed.prevNext, 0);
    EXPECT_EQ(closed.fl, 1);
    EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:21"}));
}

TEST_F(RelayNamesTest, TheClearButtonsClearOnlyThisRelaysRound)
{
    const int a = addRelay(1, QStringLiteral("A"), 7);
    const int b = addRelay(1, QStringLiteral("B"), 7);
    addLeg(a, 7, 1, QStringLiteral("A"), QStringLiteral("P"), 1, 23);
    addLeg(a, 7, 1, QStringLiteral("A"), QStringLiteral("F"), 1, 23);
    addLeg(a, 7, 1, QStringLiteral("A"), QStringLiteral("F"), 2, 24);
    // This leg is given the same event, team, "A" and round as the first relay's finals leg. The
    // entry id sets it apart, so a clear that went by the other values would take it too.
    addLeg(b, 7, 1, QStringLiteral("A"), QStringLiteral("F"), 1, 21);
    const RelaysTest::NamesResult r = runRelays(1, 7, QStringLiteral("A"), a, [&] {
        EXPECT_EQ(legRows(), QStringList({"1 Cole, Cara|Cole, Cara", "2 |Dunn, Dana"}));
        // A clear reaches the database at once, before the dialog is left. The prelims leg stays,
        // and leg 2, which had a swimmer in finals alone, drops out of legRows().
        click(QStringLiteral("CmdClearF"));
        EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList());
        EXPECT_EQ(legRows(), QStringList({"1 Cole, Cara|"}));
        click(QStringLiteral("CmdClearP"));
        EXPECT_EQ(legs(a, QStringLiteral("P")), QStringList());
        EXPECT_EQ(legRows(), QStringList());
        click(QStringLiteral("cmdok"));
    });
    EXPECT_EQ(r.fl, 0);
    EXPECT_EQ(legs(b, QStringLiteral("F")), QStringList({"1:21"}));
}

TEST_F(RelayNamesTest, ShowAllAHeadingClickAndTheCodeBoxKeepWhatIsPlaced)
{
    const int a = addRelay(1, QStringLiteral("A"), 5);
    exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, MI, SEX, AGE, CLUB, IR) VALUES "
                        "(31, 'Max', 'Moss', NULL, 'M', '15', 2, 'I')"));
    const RelaysTest::NamesResult r = runRelays(1, 5, QStringLiteral("A"), a, [&] {
        doubleClickCell(QStringLiteral("AthletesGrid"), 0, 0);
        check(QStringLiteral("ChkShowAll"));
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 4), QStringList({"21", "22", "23", "24", "25"}));
        // Read with the dialog still open: ticking the box has already stored the leg that was
        // only placed before.
        EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:21"}));
        // Emits the grid's signal directly instead of clicking the heading. The new order puts 22
        // above 21, and row numbers used later in this test refer to it.
        emit grid(QStringLiteral("AthletesGrid"))->headClick(1);
        settle();
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 4), QStringList({"22", "21", "23", "24", "25"}));
        EXPECT_EQ(legRows(), QStringList({"1 |Adams, Ann"}));
        // A code of another team and sex is placed on the finals; an unknown one is told.
        code(QStringLiteral("31"));
        EXPECT_EQ(legRows(), QStringList({"1 |Adams, Ann", "2 |Moss,Max"}));
        EXPECT_EQ(textOf(QStringLiteral("Text1")), "");
        expectMsg(QString(), QStringLiteral("No such code number: 77"), vb::OK);
        code(QStringLiteral("77"));
        EXPECT_EQ(textOf(QStringLiteral("Text1")), "");
        // A code placed on a blank row above the athlete's leg keeps only the earlier leg.
        doubleClickCell(QStringLiteral("RelayGrid"), 0, 3);
        // Adams has just left leg 1 and Moss still stands on leg 2. The code goes to the free leg
        // 1 and the leg below is emptied, so Moss does not hold two legs of the round.
        code(QStringLiteral("31"));
        EXPECT_EQ(legRows(), QStringList({"1 |Moss,Max"}));
        // Row 1 is Adams, id 21, since the heading click put 22 first. Leg 1 is taken by Moss, so
        // this fills leg 2.
        doubleClickCell(QStringLiteral("AthletesGrid"), 1, 0);
        click(QStringLiteral("cmdok"));
    });
    EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:31", "2:21"}));
    EXPECT_EQ(r.fl, 1);
}

TEST_F(RelayNamesTest, GetcodeKeepsWhatStandsBetweenTheBracketAndTheLastCharacter)
{
    // Needs no open dialog: the result is left in the object's CodeText and CodeValue. The second
    // text has no bracket, and CodeValue becomes 0 instead of keeping the 21 from the first call.
    RelaySwimmerNames n;
    n.getcode(QStringLiteral("Adams, Ann (21)"));
    EXPECT_EQ(n.CodeText, "21");
    EXPECT_EQ(n.CodeValue, 21);
    n.getcode(QStringLiteral("no bracket"));
    EXPECT_EQ(n.CodeValue, 0);
}

TEST_F(RelayNamesTest, ANewAthleteIsAddedForTheRelaysTeamWithoutAnEntry)
{
    const int a = addRelay(1, QStringLiteral("A"), 5);
    runRelays(1, 5, QStringLiteral("A"), a, [&] {
        // Placed but not yet stored, so that the check after the new-athlete dialog can tell that
        // CmdAddNewName stored it.
        doubleClickCell(QStringLiteral("AthletesGrid"), 0, 0);
        onModal(QStringLiteral("frmnewcomp"), [this](QWidget*) {
            EXPECT_EQ(textOf(QStringLiteral("lblHeatLane")), "In HEAT: 0   LANE: 0");
            // The trailing space in the prefix keeps a longer team name that merely begins with
            // Aqua from passing.
            EXPECT_TRUE(textOf(QStringLiteral("comboTeams")).startsWith(QLatin1String("Aqua ")));
            type(QStringLiteral("Text1(0)"), QStringLiteral("Amy"));
            type(QStringLiteral("Text1(1)"), QStringLiteral("Abbot"));
            type(QStringLiteral("Text1(3)"), QStringLiteral("12"));
            click(QStringLiteral("cmdOK"));
        });
        click(QStringLiteral("CmdAddNewName"));
        // The legs were stored before, and the new athlete is offered.
        EXPECT_EQ(legs(a, QStringLiteral("F")), QStringList({"1:21"}));
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 0).first(), "Abbot, Amy");
        click(QStringLiteral("cmdok"));
    });
    // Neither the team nor the sex was typed, so both must have come from the relay.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM athletes WHERE LAST = 'Abbot' AND CLUB = 1 AND SEX = 'F'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE RI = 'I'")), 0);
}

} // namespace
