/*
 * Drives the results grid as a user would, with keys, clicks and modal dialogs, and checks what
 * each commit leaves in the grid, the working table hstable6 and the entries table. The fixture
 * seeds event 1, and runScreen opens the screen, sets the pointers the key helpers rely on and
 * runs the test body as a script that ends by clicking CMDEXIT. Message boxes and dialogs are
 * announced before the action that raises them. Grid rows count from 0 and lanes from 1, so with
 * all eight lanes listed row 3 is lane 4. A direct SQL change to hstable6 needs a rebind before
 * the grid is used again.
 */
#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "platform/ui/basewindow.h"
#include "results/gridediting.h"
#include "results/save.h"
#include "results/typedentry.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "reference/eventcuts.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace ResultsCols;

// The results screen opened through the main window's command, with a timed final (event 1) of
// eight lanes: Ann in lane 4 (row 3), Bea in lane 5 (row 4), the other lanes empty.
class GridEditingTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        savesetup(meetState().SetupValues);
        registerResultsSave();
        addEvent({.number = 1});
        // The last argument is the lane. The returned number is the entry's eid, which the tests
        // later use to find the row in entries; it is not the athlete's ID.
        ann = seeded(addAthlete("Ann", "One", "12"), 1, 1, 4);
        bea = seeded(addAthlete("Bea", "Two", "12"), 1, 1, 5);
    }

    // The script runs while the screen is open, so g and screen can be used only inside it. Checks
    // on what leaving the screen saved belong after runScreen returns.
    void runScreen(const std::function<void(ENTERINGRESULTS*)>& script)
    {
        openResultsScreen([&](ENTERINGRESULTS* w) {
            screen = w;
            g = grid("TDBGrid1");
            script(screen);
            screen = nullptr;
        });
    }

    // A key to whatever has the focus in the screen (the grid or its cell editor).
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // While a cell is being edited the focus is on its editor, so the key has to go there to
        // end the edit. With no focus, or with the focus elsewhere on the screen, the grid gets
        // the key.
        QWidget* target = QApplication::focusWidget();
        // isAncestorOf is false for the grid itself, so a grid that holds the focus also takes
        // this branch and still receives the key.
        if (!target || !g->isAncestorOf(target))
            target = g;
        QTest::keyClick(target, Qt::Key(k), m);
        settle();
    }
    void typeText(const QString& text) { typeKeys(g, text); }
    // Goes to the row's Time cell, types, and presses Enter.
    void typeTime(int row, const QString& text, int finishKey = Qt::Key_Return)
    {
        // Focus comes before the cell is chosen because gaining it can itself move the cursor to
        // the first named row while FirstRowPending is set. Choosing the cell afterwards makes the
        // requested row stand.
        g->setFocus();
        settle();
        g->setCurrentCell(row, TimeCol);
        settle();
        typeText(text);
        // The finishing key goes through key(), so it reaches the cell editor that the typing
        // opened.
        key(finishKey);
    }
    QString cell(int row, int col) { return g->text(row, col); }
    // Reads one column of an entry as text. NULL comes back as '<null>', which lets a test tell a
    // value that was never saved from an empty one.
    QString entryField(int eid, const char* field)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text; only the eid
        // is bound.
        return value(QStringLiteral("SELECT COALESCE(%1, '<null>') FROM entries WHERE eid = ?")
                         .arg(QString::fromLatin1(field)),
                     {eid})
            .toString();
    }
    // Reads one column of the lane's row in hstable6, the table behind the grid. It takes the
    // lane, not the grid row, and binds it as text, the form in which the UPDATE statements here
    // also compare it.
    QString work(int lane, const char* field)
    {
        return value(QStringLiteral("SELECT COALESCE(%1, '<null>') FROM hstable6 WHERE lane = ?")
                         .arg(QString::fromLatin1(field)),
                     {QString::number(lane)})
            .toString();
    }

    // Set only while a script runs and null again afterwards.
    ENTERINGRESULTS* screen = nullptr;
    Grid* g = nullptr;
    // Entry ids (eid), filled by SetUp.
    int ann = 0;
    int bea = 0;
};

} // namespace

TEST(GridEditingRulesTest, EnterMovesDownAndTheDqListPreselectsTheRowsCode)
{
    // A watch count of -1 means averaging is off, and then raw digits move down. With averaging on
    // (0 or more) raw digits stay on the row, so that the next watch time can be typed. A blank
    // cell moves down at count 0 but not at count 1, where there is an average to place first. A
    // finished time or a code moves down at either count tried.
    struct Enter {
        const char* time;
        int watchCount;
        bool down;
    } const enters[] = {
        {" 1:02.34", 2, true}, {"DQ", 1, true},     {"SCR", 1, true},     {"10234", -1, true},
        {"      ", 0, true},   {"10234", 0, false}, {"      ", 1, false}, {"10241", 2, false},
    };
    for (const Enter& e : enters)
        EXPECT_EQ(enterMovesDown(QString::fromLatin1(e.time), e.watchCount), e.down)
            << e.time << " " << e.watchCount;

    const QStringList items{"NO DISQUALIFICATION", "2F  Delay of start", "B   Kick", "5F  Did not touch"};
    EXPECT_EQ(dqListIndexFor(items, "5F "), 3);
    EXPECT_EQ(dqListIndexFor(items, "B"), 2);
    EXPECT_EQ(dqListIndexFor(items, "   "), 0);
    EXPECT_EQ(dqListIndexFor(items, "9Z"), 0);
    // The two cases lie on either side of 600: 100 + 200 + 133 = 433 keeps the top at 100, while
    // 300 + 200 + 133 = 633 goes past it and the expected top is 300 - 200 = 100.
    EXPECT_EQ(dqListTop(100, 200, 600, 133), 100);
    EXPECT_EQ(dqListTop(300, 200, 600, 133), 100);
}

TEST_F(GridEditingTest, TypedTimesAndCodesCommitThroughTheCheckAndEnterMovesOnOrBackToARefusedRow)
{
    // Digits are read from the right as hundredths, seconds and minutes: 12345 is 1:23.45, or 60 +
    // 23.45 = 83.45 seconds, and 1234567 is 23 * 60 + 45.67 = 1425.67. Codes get seconds above
    // 9999. The order matters: "ns" has to be the last accepted case, because the refused ones
    // after it are checked to leave "NS" in the cell.
    struct Case {
        const char* typed;
        const char* shown; // nullptr: refused
        const char* seconds;
        const char* box; // the refusal's box
    } const cases[] = {
        {"12345", " 1:23.45", "83.45", nullptr},     {"5912", "  :59.12", "59.12", nullptr},
        {"1234567", "23:45.67", "1425.67", nullptr}, {"d", "DQ", "9999.66", nullptr},
        {"scr", "SCR", "9999.77", nullptr},          {"ns", "NS", "9999.88", nullptr},
        {"999", nullptr, nullptr, "invalid"},        {"6000", nullptr, nullptr, "invalid"},
        {"1:2.3", nullptr, nullptr, "digits"},
    };
    runScreen([&](ENTERINGRESULTS*) {
        // Updated after each accepted case, so a refused case is compared with the latest accepted
        // value and not with the empty cell of the start.
        QString before = work(4, "time"); // what the cell held when the edit began
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // The box appears while typeTime is still running, so it has to be announced first.
            // verifyPrompts then confirms that it was shown.
            if (c.box)
                expectMsg("Reminder",
                          QString::fromLatin1(c.box) == "invalid" ? invalidTimeMessage()
                                                                  : badCharactersMessage(),
                          vb::OK);
            typeTime(3, QString::fromLatin1(c.typed));
            verifyPrompts();
            if (c.shown) {
                EXPECT_EQ(work(4, "time"), c.shown);
                EXPECT_EQ(work(4, "dectime"), c.seconds);
                EXPECT_EQ(g->row(), 4) << "Enter over a result moves down";
                before = work(4, "time");
            } else {
                EXPECT_EQ(work(4, "time"), before) << "the cell keeps what it held before the edit";
                EXPECT_EQ(work(4, "time"), "NS");
                EXPECT_EQ(g->row(), 3) << "back on the refused row";
            }
            EXPECT_EQ(g->col(), TimeCol);
        }
        // Every accepted time is kept as watch 1 of the round.
        EXPECT_EQ(entryField(ann, "finalwatch1"), "1425.67");

        // X brings back what the cell held when the edit began.
        typeTime(3, "10234");
        typeTime(3, "x");
        EXPECT_EQ(work(4, "time"), " 1:02.34");

        // Marks against a record of 62.34 and a cut of 65.00; an exhibition swim has none.
        screen->state().RecordTimes[1] = "62.34";
        screen->state().CutList[1] = cutEntry(QStringLiteral("JO"), QStringLiteral(" "), QStringLiteral("65.00"));
        // 62.34 equals the record and still earns "*", and it is inside the cut, hence "*c". 64.00
        // misses the record but is inside 65.00, so it gets "c" alone. 66.00 is outside both and
        // gets an empty mark.
        struct Mark {
            const char* typed;
            const char* mark;
        } const marks[] = {{"10234", "*c"}, {"10400", "c"}, {"10600", ""}};
        for (const Mark& m : marks) {
            typeTime(3, QString::fromLatin1(m.typed));
            EXPECT_EQ(work(4, "rec"), m.mark) << m.typed;
        }
        // Bea's 60.00 would beat both the record and the cut, so the single space found afterwards
        // is due to the exhibition flag alone.
        exec("UPDATE hstable6 SET exhib = -1 WHERE lane = '5'");
        g->gridModel()->rebind();
        typeTime(4, "10000");
        EXPECT_EQ(work(5, "rec"), " ");
        click("CMDEXIT");
    });
    // Ann's last typed time was 10600, and leaving the screen saved it to her entry in seconds.
    EXPECT_EQ(entryField(ann, "finaltime"), "66.00");
}

TEST_F(GridEditingTest, WatchTimesAreShownStoredAndAveragedOnEnterAndBelongToOneRow)
{
    runScreen([&](ENTERINGRESULTS* w) {
        // Switching averaging on shows an explanation, so the box is announced before the click.
        expectMsg("Averaging Watch Times", averagingExplanation(), vb::OK);
        click("ChkAverageWatches");
        verifyPrompts();
        EXPECT_TRUE(w->state().AverageWatches);
        EXPECT_EQ(option(TimerOption::AverageWatch), "1");

        // With averaging on, each number becomes the next watch time of the row (62.34, 62.41,
        // 62.50) and the Time cell itself stays blank until Enter is pressed on it.
        for (const char* t : {"10234", "10241", "10250"})
            typeTime(3, QString::fromLatin1(t));
        EXPECT_EQ(g->row(), 3) << "a watch time keeps the row";
        EXPECT_EQ(work(4, "time"), "      ");
        EXPECT_TRUE(find<QLabel>("watch(3)")->isVisible());
        EXPECT_EQ(textOf("watch(1)"), "#1   1:02.34");
        EXPECT_EQ(textOf("watch(3)"), "#3   1:02.50");
        EXPECT_EQ(entryField(ann, "finalwatch2"), "62.41");
        EXPECT_EQ(entryField(ann, "finalwatch3"), "62.50");

        // Enter on the empty cell places the average and goes on to the next named row.
        key(Qt::Key_Return);
        // The mean is 187.25 / 3 = 62.4167, which gives 62.41 when cut to hundredths. The middle
        // watch is also 62.41, so this case does not tell a mean from a median.
        EXPECT_EQ(work(4, "time"), " 1:02.41");
        EXPECT_EQ(work(4, "dectime"), "62.41");
        EXPECT_EQ(g->row(), 4);
        EXPECT_EQ(w->state().WatchCount, 0);

        // A watch time typed for Bea does not count towards Ann's.
        typeTime(4, "3000");
        EXPECT_EQ(w->state().WatchCount, 1);
        key(Qt::Key_Up);
        EXPECT_EQ(g->row(), 3);
        EXPECT_EQ(w->state().WatchCount, 0);
        EXPECT_FALSE(find<QLabel>("watch(1)")->isVisible());

        // Enter with no watch time yet over an empty cell moves down like the arrow.
        g->setCurrentCell(0, TimeCol);
        key(Qt::Key_Return);
        EXPECT_EQ(g->row(), 1);

        // Switched off: the labels go and the choice is kept for the setup.
        typeTime(3, "3005");
        click("ChkAverageWatches");
        EXPECT_FALSE(w->state().AverageWatches);
        EXPECT_EQ(w->state().WatchCount, -1);
        EXPECT_FALSE(find<QLabel>("watch(1)")->isVisible());
        EXPECT_EQ(option(TimerOption::AverageWatch), "0");
        click("CMDEXIT");
    });
}

TEST_F(GridEditingTest, DqCodesComeFromTheListOnlyAndTheListOpensByTheCell)
{
    // With just these two codes in the table the list has three lines, the first being "NO
    // DISQUALIFICATION". The line numbers used below depend on that.
    exec("DELETE FROM dq");
    exec("INSERT INTO dq (description, code, infraction) VALUES ('FREESTYLE', '2F', 'Delay of start'), "
         "('FREESTYLE', '5F', 'Did not touch')");
    runScreen([&](ENTERINGRESULTS* w) {
        auto* list = find<QListWidget>("Listdq");
        typeTime(3, "10234");

        // A typed code is never taken: the cell keeps what it held.
        const QString dqBefore = work(4, "dq");
        expectMsg(QString(), "NOT a valid DQ CODE!", vb::OK);
        g->setFocus();
        g->setCurrentCell(3, DqCol);
        typeText("5F");
        // Down ends the edit here in place of Enter; the typed code is refused on this way out
        // too.
        key(Qt::Key_Down);
        verifyPrompts();
        EXPECT_EQ(work(4, "dq"), dqBefore);

        // Chosen from the list: the code, "DQ" and its seconds; the mark goes.
        exec("UPDATE hstable6 SET rec = '*' WHERE lane = '4'");
        g->gridModel()->rebind();
        pressCellButton("TDBGrid1", 3, DqCol);
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentRow(), 0);
        // The cell's corner is converted from viewport to window coordinates, because the list is
        // positioned in the window. Two pixels of slack allow for borders.
        const QRect cellRect = g->visualRect(g->gridModel()->index(3, DqCol));
        const QPoint cellRight = g->viewport()->mapTo(w, cellRect.topRight());
        EXPECT_NEAR(list->geometry().right(), cellRight.x(), 2) << "right edge at the cell's";
        EXPECT_NEAR(list->y(), cellRight.y(), 2) << "hangs down from the row";
        choose("Listdq", list->item(2)->text());
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(work(4, "dq"), "5F ");
        EXPECT_EQ(work(4, "time"), "DQ");
        EXPECT_EQ(work(4, "dectime"), "9999.66");
        EXPECT_EQ(work(4, "rec"), "");
        EXPECT_EQ(g->col(), TimeCol);

        // A time typed over a row with a code stays "DQ".
        typeTime(3, "10500");
        EXPECT_EQ(work(4, "time"), "DQ");

        // Reopened, the list shows the row's code; a list too tall to hang down sits above the row.
        list->resize(list->width(), w->height());
        pressCellButton("TDBGrid1", 3, DqCol);
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_LE(list->geometry().bottom(), cellRight.y());
        // Choosing no disqualification stores a single space as the code and does not touch the
        // time, so "DQ" remains until a new time is typed.
        choose("Listdq", "NO DISQUALIFICATION");
        EXPECT_EQ(work(4, "dq"), " ");
        EXPECT_EQ(work(4, "time"), "DQ") << "the time stays until one is typed";
        click("CMDEXIT");
    });
}

TEST_F(GridEditingTest, KeysDeleteEnterAsDownAndOneHeatStepPerPress)
{
    runScreen([&](ENTERINGRESULTS* w) {
        // A time is entered first so that Delete has both a text and its seconds to clear.
        typeTime(3, "10234");
        // Delete in the Time column empties the time and its seconds.
        g->setCurrentCell(3, TimeCol);
        key(Qt::Key_Delete);
        EXPECT_EQ(work(4, "time"), "");
        EXPECT_EQ(work(4, "dectime").trimmed(), "");

        // Enter over a finished time or a code moves down without an edit.
        for (const char* shown : {" 1:05.00", "DQ", "SCR"}) {
            // The value is written straight to the table, so no edit is open when Enter is pressed
            // and the cursor's move depends only on what the cell shows.
            exec("UPDATE hstable6 SET time = ? WHERE lane = '4'", {QString::fromLatin1(shown)});
            g->gridModel()->rebind();
            g->setCurrentCell(3, TimeCol);
            key(Qt::Key_Return);
            EXPECT_EQ(g->row(), 4) << shown;
        }

        // Ctrl+Up and Ctrl+Down step the heat boxes once per press and leave the cursor.
        w->txtHeatCol->setText("");
        w->txtHeatDaktronic6000->setText("1");
        w->txtHeatBB[1]->setText("3");
        g->setCurrentCell(4, TimeCol);
        key(Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(w->txtHeatCol->text(), "1");
        EXPECT_EQ(w->txtHeatDaktronic6000->text(), "2");
        EXPECT_EQ(w->txtHeatBB[1]->text(), "4");
        // Two steps down show the lower limit of 1: the boxes go 1, 1, 1 and 2, 1, 1 and 4, 3, 2.
        key(Qt::Key_Down, Qt::ControlModifier);
        key(Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(w->txtHeatCol->text(), "1");
        EXPECT_EQ(w->txtHeatDaktronic6000->text(), "1");
        EXPECT_EQ(w->txtHeatBB[1]->text(), "2");
        EXPECT_EQ(g->row(), 4);
        click("CMDEXIT");
    });
}

TEST_F(GridEditingTest, DoubleClickSwapsDqWithTheConsolesPadTimeAndItsSecondsWhenFlagged)
{
    // With fdq "Y" the first double-click replaces DQ with the pad time 62.50, shown as 1:02.50,
    // and the second brings DQ back. With "N" both leave DQ and its seconds in place.
    struct Case {
        const char* fdq;
        const char* afterFirst;
        const char* seconds;
    } const cases[] = {{"Y", " 1:02.50", "62.50"}, {"N", "DQ", "9999.66"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fdq);
        // The pad time and the flag are stored in the entry before the screen is opened, and again
        // for each case, since each case opens the screen anew.
        exec("UPDATE entries SET finalpadtime = '62.50', fdq = ? WHERE eid = ?",
             {QString::fromLatin1(c.fdq), ann});
        runScreen([&](ENTERINGRESULTS*) {
            typeTime(3, "d");
            doubleClickCell("TDBGrid1", 3, TimeCol);
            // Escape gives up any cell edit the double-click may have started, so that the table
            // is read with no edit pending.
            key(Qt::Key_Escape);
            EXPECT_EQ(work(4, "time"), c.afterFirst);
            EXPECT_EQ(work(4, "dectime"), c.seconds);
            QTest::qWait(QApplication::doubleClickInterval() + 50); // a new double-click, not a third click
            doubleClickCell("TDBGrid1", 3, TimeCol);
            key(Qt::Key_Escape);
            EXPECT_EQ(work(4, "time"), "DQ");
            EXPECT_EQ(work(4, "dectime"), "9999.66");
            // In the DQ column nothing changes.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            doubleClickCell("TDBGrid1", 3, DqCol);
            key(Qt::Key_Escape);
            EXPECT_EQ(work(4, "time"), "DQ");
            click("CMDEXIT");
        });
    }
}

TEST_F(GridEditingTest, TheFocusGoesToTheFirstNamedRowReadyForATime)
{
    runScreen([&](ENTERINGRESULTS* w) {
        // The focus is taken away first because setFocus on a widget that already has it gives no
        // focus event. The cursor is parked on row 0 in the Name column so that both the row and
        // the column have to change.
        g->clearFocus();
        w->state().FirstRowPending = true;
        g->setCurrentCell(0, NameCol);
        g->setFocus();
        settle();
        EXPECT_EQ(g->row(), 3);
        EXPECT_EQ(g->col(), TimeCol);
        EXPECT_EQ(work(4, "time"), "      ");
        EXPECT_FALSE(w->state().FirstRowPending);
        click("CMDEXIT");
    });
}

TEST_F(GridEditingTest, EditSplitsStepsThroughTheNamedRowsAndLeavesTheGridOnTheLast)
{
    runScreen([&](ENTERINGRESULTS*) {
        typeTime(3, "10234");
        QStringList titles;
        // Runs once for each split dialog: it notes whose dialog it is and then presses Next.
        const auto nextAthlete = [&](QWidget*) {
            titles << textOf("lblTitle");
            click("cmdNext");
        };
        // Registered twice because two dialogs are expected, one for each named row. The titles
        // gathered show the order, Ann and then Bea.
        onModal("FRMSPLITT", nextAthlete);
        onModal("FRMSPLITT", nextAthlete);
        g->setCurrentCell(3, TimeCol);
        click("cmdSplits");
        EXPECT_EQ(titles, (QStringList{"ANN ONE 12 F", "BEA TWO 12 F"}));
        EXPECT_EQ(g->row(), 4) << "Next past the last named row stays on it";
        // Stepping past Ann leaves her with one split, number 1, holding the time typed for her in
        // the grid.
        EXPECT_EQ(
            column(
                "SELECT splitnum || '=' || time FROM splits WHERE athlete = (SELECT athleteid FROM entries "
                "WHERE eid = ?) ORDER BY splitnum",
                {ann}),
            QStringList{"1=1:02.34"});

        expectMsg(QString(), "Select athlete first.", vb::OK);
        // Row 0 has no athlete, so the command shows its message and leaves the cursor where it
        // is.
        g->setCurrentCell(0, TimeCol);
        click("cmdSplits");
        EXPECT_EQ(g->row(), 0);
        click("CMDEXIT");
    });
}

TEST_F(GridEditingTest, PlusCodeInAnEmptyLaneGivesTheAthleteAnEntryAndKeepsTheRowForATime)
{
    // Cy exists as an athlete but is not seeded, so the entry in lane 1 can come only from the
    // typed code.
    const int cy = addAthlete("Cy", "Three", "11");
    runScreen([&](ENTERINGRESULTS*) {
        typeTime(0, "+" + QString::number(cy));
        EXPECT_EQ(g->row(), 0) << "the cursor stays for the athlete's time";
        EXPECT_EQ(work(1, "namee"), "CY THREE");
        EXPECT_EQ(work(1, "seed"), "NT");
        // The working row's id is the eid of the entry just created, and it leads to the stored
        // row. That row should hold Cy's athlete ID, heat 1, lane 1 and haschanged -1.
        const QString eid = work(1, "id");
        EXPECT_EQ(value("SELECT athleteid || '/' || finalheat || '/' || finallane || '/' || haschanged FROM "
                        "entries WHERE eid = ?",
                        {eid})
                      .toString(),
                  QStringLiteral("%1/1/1/-1").arg(cy));
        typeTime(0, "3100");
        EXPECT_EQ(work(1, "time"), "  :31.00");
        EXPECT_EQ(entryField(eid.toInt(), "finalwatch1"), "31.00");

        // The same code in a second lane is refused because Cy now has an entry in the event. The
        // cursor stays on row 1 and lane 2 keeps its empty name.
        expectMsg(QString(), QStringLiteral("Code %1 already in this event").arg(cy), vb::OK);
        typeTime(1, "+" + QString::number(cy));
        EXPECT_EQ(g->row(), 1);
        EXPECT_EQ(work(2, "namee"), "");

        // Enter after a typed time passes over rows whose name is empty text (an empty lane's blank
        // name counts as one).
        typeTime(0, "3200");
        EXPECT_EQ(g->row(), 2);
        typeTime(2, "3300");
        EXPECT_EQ(work(3, "time"), "");
        EXPECT_EQ(g->row(), 3);
        click("CMDEXIT");
    });
}

TEST_F(GridEditingTest, TheExhibitionBoxBlanksTheMarkAndAnEmptyLaneCannotSwimExhibition)
{
    runScreen([&](ENTERINGRESULTS* w) {
        // Typed 60.00 beats this record of 62.34, so the row has a mark for the exhibition box to
        // remove.
        w->state().RecordTimes[1] = "62.34";
        typeTime(3, "10000");
        EXPECT_EQ(work(4, "rec"), "*");
        clickCell("TDBGrid1", 3, ExhibCol);
        EXPECT_EQ(work(4, "exhib"), "-1");
        EXPECT_EQ(work(4, "rec"), " ");
        // Clearing the box works the mark out again from the time still in the row; nothing has to
        // be retyped. A ticked box is stored as -1 and a cleared one as 0.
        clickCell("TDBGrid1", 3, ExhibCol);
        EXPECT_EQ(work(4, "exhib"), "0");
        EXPECT_EQ(work(4, "rec"), "*");
        // Lane 1 has no athlete, so the click leaves its flag at 0.
        clickCell("TDBGrid1", 0, ExhibCol);
        EXPECT_EQ(work(1, "exhib"), "0");
        click("CMDEXIT");
    });
}

TEST_F(GridEditingTest, InFinalsEveryCommitClearsTheExhibitionMark)
{
    // Both swimmers already have a preliminary time, a final heat and lane and an exhibition flag
    // of -1, so the final can be chosen as a round of its own.
    addEvent({.number = 5, .format = "5"});
    const int lanes[] = {3, 6};
    const int swimmers[] = {addAthlete("Di", "Four", "12"), addAthlete("Eve", "Five", "12")};
    for (int i = 0; i < 2; ++i)
        seeded(swimmers[i], 5, 1, lanes[i], true,
               {{"prelimtime", "42.00"}, {"finalheat", 1}, {"finallane", lanes[i]}, {"exhibition", -1}});
    runScreen([&](ENTERINGRESULTS* w) {
        choose("comboevents", w->state().EventLines.at(lineOf(w->state(), 5, "F")));
        ASSERT_EQ(w->state().RoundFlag, "F");
        // The flag is set in the working rows after the event has loaded, so that the commit
        // surely has one to clear. The name check that follows makes certain row 2 is Di in lane 3
        // before anything is typed.
        exec("UPDATE hstable6 SET exhib = -1");
        g->gridModel()->rebind();
        ASSERT_EQ(g->text(2, NameCol).trimmed(), "DI FOUR");
        typeTime(2, "4100");
        EXPECT_EQ(work(3, "time"), "  :41.00");
        EXPECT_EQ(work(3, "exhib"), "0");
        click("CMDEXIT");
    });
}

TEST_F(GridEditingTest, EnterOnTheLastRowCommitsTheTypedTimeAtOnceLikeEveryOtherRow)
{
    // Lane 8 gets an athlete so that the last row can take a time.
    seeded(addAthlete("Cy", "Three", "12"), 1, 1, 8);
    runScreen([&](ENTERINGRESULTS* w) {
        // From row 3 Enter moves to row 4. From row 7 there is no row below, so the cursor stays,
        // and the commit cannot rely on a change of row to happen.
        struct Case {
            int row;
            int lane;
            int rowAfter;
        } const cases[] = {{3, 4, 4}, {7, 8, 7}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.lane);
            typeTime(c.row, "10500");
            EXPECT_FALSE(g->editing());
            EXPECT_EQ(work(c.lane, "time"), " 1:05.00");
            EXPECT_EQ(work(c.lane, "dectime"), "65.00");
            EXPECT_EQ(g->row(), c.rowAfter);
            EXPECT_TRUE(w->state().GridChanged);
        }
        click("CMDEXIT");
    });
    EXPECT_EQ(value("SELECT finaltime FROM entries WHERE finallane = 8").toString(), "65.00");
}

TEST_F(GridEditingTest, DivingScoresOfAHundredAndMoreKeepEveryDigitAndPlaceHighestFirst)
{
    // The stroke name is what makes this a diving event, where typed numbers are scores and not
    // times.
    addEvent({.number = 9, .stroke = "1M DIVING"});
    const int cal = seeded(addAthlete("Cal", "High", "12"), 9, 1, 1);
    const int dot = seeded(addAthlete("Dot", "Low", "12"), 9, 1, 2);
    const int eli = seeded(addAthlete("Eli", "Top", "12"), 9, 1, 3);
    runScreen([&](ENTERINGRESULTS* w) {
        choose("comboevents", w->state().EventLines.at(lineOf(w->state(), 9, "F")));
        ASSERT_EQ(w->state().EventNumber, 9);
        // Finds the diver's row by name, since a diving event does not list empty lanes and a row
        // number no longer follows from the lane. It gives -1 when the name is not on the screen.
        const auto rowOf = [&](const QString& name) {
            for (int r = 0; r < g->rowCount(); ++r)
                if (g->text(r, NameCol).trimmed() == name)
                    return r;
            return -1;
        };
        // Without a point the last two digits are decimals: 9500 is 95.00 and 100000 is 1000.00,
        // not 10 minutes. A typed point is accepted as it is. Both sides are trimmed before they
        // are compared, so the padding shown here is not tested.
        struct Case {
            const char* diver;
            const char* typed;
            const char* shown;
        } const cases[] = {{"CAL HIGH", "181.55", " 181.55"},
                           {"DOT LOW", "9500", "  95.00"},
                           {"ELI TOP", "100000", "1000.00"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            const int row = rowOf(QString::fromLatin1(c.diver));
            ASSERT_GE(row, 0);
            typeTime(row, QString::fromLatin1(c.typed));
            EXPECT_EQ(g->text(row, TimeCol).trimmed(), QString::fromLatin1(c.shown).trimmed());
        }
        click("CMDEXIT");
    });
    EXPECT_EQ(entryField(cal, "finaltime"), "181.55");
    EXPECT_EQ(entryField(dot, "finaltime"), "95.00");
    EXPECT_EQ(entryField(eli, "finaltime"), "1000.00");
    // Compared as text, "95.00" would come before "181.55" and "1000.00" would come last. The
    // expected places hold only if scores are compared as numbers, highest first.
    EXPECT_EQ(entryField(eli, "finalplace"), "1");
    EXPECT_EQ(entryField(cal, "finalplace"), "2");
    EXPECT_EQ(entryField(dot, "finalplace"), "3") << "a 95.00 places below a 181.55";
}

// A score saved in one sitting (loaded again from the meet) and the same score typed in the next are
// one tie: places 1, 1, 3 and the points of the first two places shared.
TEST_F(GridEditingTest, ADivingScoreSavedInOneSittingTiesTheSameScoreTypedInTheNext)
{
    // The points table is replaced so that the shared points can be worked out: two divers tied
    // for first split places 1 and 2, (20 + 17) / 2 = 18.5, stored as "18.500". Third place keeps
    // its plain "16".
    exec("DELETE FROM points");
    for (const auto& [place, points] : {std::pair{1, "20"}, {2, "17"}, {3, "16"}})
        exec("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (?, ?, ?, 0)",
             {place, QString::fromLatin1(points), QString::fromLatin1(points)});
    addEvent({.number = 9, .stroke = "1M DIVING"});
    const int a = seeded(addAthlete("Ada", "First", "12"), 9, 1, 1);
    const int b = seeded(addAthlete("Bo", "Second", "12"), 9, 1, 2);
    const int c = seeded(addAthlete("Cy", "Third", "12"), 9, 1, 3);
    runScreen([&](ENTERINGRESULTS* w) {
        const auto rowOf = [&](const QString& name) {
            for (int r = 0; r < g->rowCount(); ++r)
                if (g->text(r, NameCol).trimmed() == name)
                    return r;
            return -1;
        };
        const auto chooseEvent = [&](int event) {
            choose("comboevents", w->state().EventLines.at(lineOf(w->state(), event, "F")));
            ASSERT_EQ(w->state().EventNumber, event);
        };
        chooseEvent(9);
        typeTime(rowOf(QStringLiteral("ADA FIRST")), QStringLiteral("181.55"));
        // Leaving the event saves it; choosing it again loads the saved score.
        chooseEvent(1);
        chooseEvent(9);
        // The row is looked up again because the event has been loaded anew since the score was
        // typed.
        const int ada = rowOf(QStringLiteral("ADA FIRST"));
        ASSERT_GE(ada, 0);
        EXPECT_EQ(g->text(ada, TimeCol), QStringLiteral("  181.55"));
        typeTime(rowOf(QStringLiteral("BO SECOND")), QStringLiteral("181.55"));
        // Compared without trimming: a loaded score and a freshly typed one must have exactly the
        // same text, padding included.
        EXPECT_EQ(g->text(rowOf(QStringLiteral("BO SECOND")), TimeCol), g->text(ada, TimeCol));
        typeTime(rowOf(QStringLiteral("CY THIRD")), QStringLiteral("9500"));
        click("CMDEXIT");
    });
    EXPECT_EQ(entryField(a, "finalplace"), "1");
    EXPECT_EQ(entryField(b, "finalplace"), "1");
    EXPECT_EQ(entryField(c, "finalplace"), "3");
    EXPECT_EQ(entryField(a, "finalpoints"), "18.500");
    EXPECT_EQ(entryField(b, "finalpoints"), "18.500");
    EXPECT_EQ(entryField(c, "finalpoints"), "16");
}

namespace
{
// Times typed for Ann and Bea, then a command that loads the event again.
class ReloadTest : public GridEditingTest
{
protected:
    void SetUp() override
    {
        GridEditingTest::SetUp();
        // The athlete's ID, as opposed to ann, which is the ID of her entry. The name and birth
        // date belong to the athlete, the times to the entry.
        annId = value("SELECT athleteid FROM entries WHERE eid = ?", {ann}).toInt();
        // Make Changes needs a date of birth.
        exec("UPDATE athletes SET IR = 'I', BIRTHDATE = '03/15/2014', DOB = ? WHERE ID = ?",
             {QDateTime(QDate(2014, 3, 15), QTime(0, 0)), annId});
    }
    // Types 83.45 seconds for Ann and 85.00 for Bea and leaves them unsaved, with GridChanged set.
    // That is the state each reload starts from.
    void typeBoth()
    {
        typeTime(3, "12345");
        typeTime(4, "12500");
        ASSERT_TRUE(screen->state().GridChanged);
    }
    // Finds a row by its lane number, since Lane Order and other reloads may arrange the rows
    // differently. It gives -1 if the lane is not listed.
    int rowOfLane(int lane)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, LaneCol).trimmed().toInt() == lane)
                return r;
        return -1;
    }
    QString shown(int lane, int col) { return g->text(rowOfLane(lane), col).trimmed(); }
    // The right click on Ann's row; the dialog renames her and closes with `button`; `after` scripts
    // what follows the dialog.
    void changeAnn(const QString& button, const std::function<void()>& after = {})
    {
        // The right click opens a modal dialog that keeps control until it is closed, so the
        // handler has to be registered before the mouse press. The same holds for whatever `after`
        // announces.
        onModal("frmchangedata", [&, button](QWidget*) {
            type("Text1(0)", "Anne");
            click(button);
        });
        if (after)
            after();
        // The point lies two pixels below the top of Ann's row, which is looked up by lane so that
        // the press finds her in whatever order the rows stand.
        QTest::mousePress(g->viewport(), Qt::RightButton, Qt::NoModifier,
                          QPoint(5, g->rowViewportPosition(rowOfLane(4)) + 2));
        settle();
    }
    int annId = 0;
};
} // namespace

// Every reload of the event on the screen saves the typed times first; a cancelled Change Data
// reloads nothing, and its times stay typed until the next save.
TEST_F(ReloadTest, TypedTimesSurviveEveryReloadOfTheEvent)
{
    // Lane Order and an accepted change reload the event, so the times must be in entries by then.
    // A cancelled change reloads nothing, and entries stays NULL until the screen is left.
    struct Case {
        const char* path;
        std::function<void()> run;
        bool reloaded;
        const char* name; // Ann's name on the screen afterwards
    } const cases[] = {
        {"Lane Order", [this] { click("CmdLaneOrder"); }, true, "ANN ONE"},
        {"Make Changes", [this] { changeAnn("cmdOK"); }, true, "ANNE ONE"},
        {"Cancel Changes", [this] { changeAnn("cmdcancel"); }, false, "ANN ONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The case before saved its times and may have renamed Ann. Both are put back so that
        // '<null>' really means not saved in this case.
        exec("UPDATE entries SET finaltime = NULL");
        exec("UPDATE athletes SET FIRST = 'Ann' WHERE ID = ?", {annId});
        runScreen([&](ENTERINGRESULTS* w) {
            typeBoth();
            c.run();
            EXPECT_EQ(shown(4, NameCol), c.name);
            EXPECT_EQ(shown(4, TimeCol), "1:23.45");
            EXPECT_EQ(shown(5, TimeCol), "1:25.00");
            EXPECT_EQ(w->state().LaneOrderMode, QString::fromLatin1(c.path) == "Lane Order");
            // Saved on the way, or still waiting for the next save.
            EXPECT_EQ(w->state().GridChanged, !c.reloaded);
            EXPECT_EQ(entryField(ann, "finaltime"), c.reloaded ? "83.45" : "<null>");
            EXPECT_EQ(entryField(bea, "finaltime"), c.reloaded ? "85.00" : "<null>");
            click("CMDEXIT");
        });
        // After leaving the screen the times are in entries in all three cases, the cancelled one
        // included.
        EXPECT_EQ(entryField(ann, "finaltime"), "83.45");
        EXPECT_EQ(entryField(bea, "finaltime"), "85.00");
    }
}

// A reload whose save did not happen (the meet file not written, or the save declined) reloads
// nothing: the typed times, the order and the event stay as they were.
TEST_F(ReloadTest, AReloadWhoseSaveDidNotHappenLeavesTheRowsAndTheEvent)
{
    // Two ways of not saving are crossed with two ways of asking for a reload. A failed save
    // brings a message; a refused one brings none.
    struct Case {
        SaveOutcome outcome;
        const char* path;
    } const cases[] = {{SaveOutcome::Failed, "CmdLaneOrder"},
                       {SaveOutcome::Refused, "CmdLaneOrder"},
                       {SaveOutcome::Failed, "cmdOK"},
                       {SaveOutcome::Refused, "cmdOK"}};
    const QString notSaved = QStringLiteral(
        "Event 1 was not saved, so it stays on the screen with its results. Try again once the meet file can "
        "be written.");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.outcome == SaveOutcome::Failed ? " failed" : " refused"));
        exec("UPDATE athletes SET FIRST = 'Ann' WHERE ID = ?", {annId});
        int saves = 0;
        // Takes the place of the real save, so nothing is written and the outcome is chosen by the
        // case. The counter shows whether the reload asked for a save at all.
        saveEventBody() = [&](ResultsScreenState&, qint16& refused) {
            ++saves;
            refused = -1;
            return c.outcome;
        };
        const bool failed = c.outcome == SaveOutcome::Failed;
        runScreen([&](ENTERINGRESULTS* w) {
            typeBoth();
            // Passed to changeAnn as `after`, so the message is announced after the dialog's
            // handler and before the right click starts both.
            const auto told = [&] {
                if (failed)
                    expectMsg("Not Saved", notSaved, vb::OK);
            };
            if (QString::fromLatin1(c.path) == "cmdOK") {
                changeAnn("cmdOK", told);
            } else {
                told();
                click(c.path);
            }
            verifyPrompts();
            // Checked before the screen is left, because leaving may ask for a save again.
            EXPECT_EQ(saves, 1);
            EXPECT_FALSE(w->state().LaneOrderMode);
            EXPECT_TRUE(w->state().GridChanged);
            EXPECT_EQ(w->state().EventNumber, 1);
            EXPECT_EQ(textOf("TxtEVentNum"), "1");
            // The dialog was accepted with "Anne", but the grid still shows the old name because
            // its rows were not loaded again.
            EXPECT_EQ(shown(4, NameCol), "ANN ONE");
            EXPECT_EQ(shown(4, TimeCol), "1:23.45");
            EXPECT_EQ(shown(5, TimeCol), "1:25.00");
            EXPECT_EQ(work(4, "time"), " 1:23.45");
            // Leaving also runs into the failed save, and Yes is the answer that lets the screen
            // close. No question is expected after a refused save.
            if (failed)
                expectMsg("Not Saved", "Event 1 was not saved.\r\rLeave results entry without saving it?",
                          vb::Yes);
            click("CMDEXIT");
        });
        // The replacement refers to variables of this loop turn, so it has to be removed before
        // they go out of scope and before another test saves.
        saveEventBody() = nullptr;
    }
}

// A diving event with a cut of 200.00 in the meet's cut lists, "Cuts" checked: a score typed at or
// above the cut gets its mark, a lower score or a code none.
TEST_F(GridEditingTest, ATypedDivingScoreIsMarkedAtOrAboveTheCut)
{
    // The fixture made event 1 a timed event. Its stroke, the cut and the option are all changed
    // before the screen opens, since it reads them on loading.
    exec("UPDATE events SET STROKENAME = '1M DIVING' WHERE EVENTNUM = 1");
    exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (1, '200.00', '1', 'JO', 'S', "
         "'')");
    setup(SetupResultsEntryOptions) = QStringLiteral("00000000100000000000"); // "Cuts"
    savesetup(meetState().SetupValues);
    runScreen([&](ENTERINGRESULTS* w) {
        // These two checks make sure that the option and the cut list were loaded; otherwise the
        // cases expecting no mark would pass for the wrong reason.
        ASSERT_TRUE(w->state().Options.chkCuts);
        ASSERT_EQ(w->state().CutList.value(1), QStringLiteral("JO         200.00 "));
        // The comparison runs the other way from a timed event: 250.10 and exactly 200.00 earn
        // "c", and 150.00 does not. A code earns none, whatever number may stand behind it.
        struct Mark {
            const char* typed;
            const char* mark;
        } const marks[] = {{"25010", "c"}, {"20000", "c"}, {"15000", ""}, {"d", ""}, {"n", ""}};
        // A diving event lists its divers only: Ann on the first row.
        for (const Mark& m : marks) {
            // The grid row and the lane differ here: Ann is typed on row 0 but is still read from
            // lane 4.
            typeTime(0, QString::fromLatin1(m.typed));
            EXPECT_EQ(work(4, "rec").trimmed(), m.mark) << m.typed;
        }
        click("CMDEXIT");
    });
}
