/*
 * Drives the grid through a real window with keys, clicks and drags, then checks three things: the
 * bound data, the text the grid shows and the order of its notifications. The fixture binds a
 * small array to the grid, and handlers connected in each test write to a log or change the
 * outcome through their reference arguments. Grid rows count from 0 and array rows from 1, so an
 * edit in grid row 2 is looked up in array row 3. Some tests replace the array with a query or
 * with a source that refuses values.
 */
#include "testwindows.h"

#include "platform/db/database.h"
#include "platform/querysource.h"
#include "support/windowtest.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

const QStringList kNames = {QStringLiteral("Avery"), QStringLiteral("Blake"), QStringLiteral("Casey"),
                            QStringLiteral("Devon"), QStringLiteral("Emery"), QStringLiteral("Finley")};

// Rows 1..6 of the array (grid rows 0..5): name, time, selected (-1/0).
class GridTest : public WindowTest
{
protected:
    // The base set-up must run first, since the window is opened on top of it.
    void SetUp() override
    {
        WindowTest::SetUp();
        w = open<FrmGrid>();
        // Rows run from 1 to 6 and columns from 0 to 2. The rows must exist before the loop fills
        // them.
        w->data.redim(1, kNames.size(), 0, 2);
        for (int i = 0; i < kNames.size(); ++i) {
            w->data.setValue(i + 1, 0, kNames[i]);
            // Puts the grid row into the time, so grid row 2 holds 1:02.00, the stored value
            // several tests expect to find unchanged.
            w->data.setValue(i + 1, 1, QStringLiteral("1:0%1.00").arg(i));
            w->data.setValue(i + 1, 2, 0);
        }
        // The grid works on the window's own array, so tests can read w->data to see what an edit
        // really stored.
        w->Grd->setArray(&w->data);
        w->Grd->setColumns({GridColumn(QStringLiteral("Name"), 2400),
                            GridColumn(QStringLiteral("Time"), 1200, Qt::AlignRight),
                            GridColumn(QStringLiteral("Sel"), 600, Qt::AlignCenter).withCheckBox()});
    }

    QStringList names() const
    {
        QStringList out;
        // Takes the bounds from the array because a test may have deleted and inserted rows.
        for (int r = w->data.lowerBound(1); r <= w->data.upperBound(1); ++r)
            out.append(w->data.value(r, 0).toString());
        return out;
    }

    FrmGrid* w = nullptr;
    // The cell helpers are given the grid by this name, not by pointer.
    const QString grd = QStringLiteral("GrdSwimmers");
};

} // namespace

TEST_F(GridTest, CancelInBeforeUpdateKeepsTheOldValue)
{
    QStringList seen;
    // The new value and the cancel flag are references, so the handler decides here whether the
    // edit is stored. A blank text is cancelled.
    QObject::connect(w->Grd, &Grid::beforeColUpdate, w,
                     [&](int row, int col, const QVariant& oldValue, QVariant& newValue, bool& cancel) {
                         seen.append(QStringLiteral("%1,%2 %3->%4")
                                         .arg(row)
                                         .arg(col)
                                         .arg(oldValue.toString(), newValue.toString()));
                         cancel = newValue.toString().trimmed().isEmpty();
                     });
    int after = 0;
    QObject::connect(w->Grd, &Grid::afterColUpdate, w, [&] { ++after; });

    // The helper reports that the cell could be edited, not that the value was taken: it returns
    // true here although the handler cancels.
    ASSERT_TRUE(editCell(grd, 1, 0, QStringLiteral(" ")));
    EXPECT_EQ(w->data.value(2, 0).toString(), QStringLiteral("Blake"));
    EXPECT_EQ(w->Grd->text(1, 0), QStringLiteral("Blake"));
    // A cancelled edit must not announce an update.
    EXPECT_EQ(after, 0);

    ASSERT_TRUE(editCell(grd, 1, 0, QStringLiteral("Blair")));
    EXPECT_EQ(w->data.value(2, 0).toString(), QStringLiteral("Blair"));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1,0 Blake-> "), QStringLiteral("1,0 Blake->Blair")}));
}

TEST_F(GridTest, ACheckBoxColumnStoresMinusOneAndZero)
{
    // The toggle stores -1 for checked, not 1, and the model translates it to Qt::Checked for the
    // view.
    toggleCell(grd, 3, 2);
    EXPECT_EQ(w->data.value(4, 2), QVariant(-1));
    EXPECT_EQ(w->Grd->gridModel()->index(3, 2).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // A plain click on the check cell toggles it as well, here back to 0.
    clickCell(grd, 3, 2);
    EXPECT_EQ(w->data.value(4, 2), QVariant(0));
    // The check column is not a text editor.
    EXPECT_FALSE(editCell(grd, 3, 2, QStringLiteral("x")));
}

TEST_F(GridTest, ARowDraggedFromRowTwoDropsOnRowFive)
{
    // The grid only reports that a cell is being dragged. The handler has to begin the drag itself
    // and gives the row as its payload.
    QObject::connect(w->Grd, &Grid::dragCell, w,
                     [this](int row, int) { DragController::instance().begin(w->Grd, row); });
    QObject::connect(w->Grd, &Grid::dragDrop, w, [this](QWidget* source, const QVariant& payload, int row) {
        // ASSERT_EQ returns from the enclosing function without a value, which works here because
        // the lambda returns nothing.
        ASSERT_EQ(source, w->Grd);
        // The payload is a grid row and the array counts from 1: grid row 2 is array row 3, Casey.
        const int from = payload.toInt() + 1;
        const QVariant name = w->data.value(from, 0);
        // The row is deleted before the new one is inserted, so row + 1 is the final position.
        // Dropping on grid row 5 leaves five rows after the deletion and inserts at array row 6,
        // which makes Casey last.
        w->data.deleteRows(from);
        w->data.insertRows(row + 1);
        w->data.setValue(row + 1, 0, name);
        // The array was changed directly, so the grid has to be told to read its rows again.
        w->Grd->rebind();
    });

    dragCell(grd, 2, 0);
    dropOnRow(grd, 5);
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("Avery"), QStringLiteral("Blake"), QStringLiteral("Devon"),
                           QStringLiteral("Emery"), QStringLiteral("Finley"), QStringLiteral("Casey")}));
    EXPECT_FALSE(DragController::instance().active());
}

TEST_F(GridTest, APostedMessageArrivesAfterTheHandler)
{
    QStringList log;
    QObject::connect(w->Grd, &Grid::click, w, [&] {
        log.append(QStringLiteral("click begins"));
        // The message is posted between the two log entries. Were it delivered at once, it would
        // stand between them in the log.
        w->Grd->postMsg(7);
        log.append(QStringLiteral("click ends"));
    });
    QObject::connect(w->Grd, &Grid::postEvent, w,
                     [&](int msg) { log.append(QStringLiteral("message %1").arg(msg)); });

    clickCell(grd, 0, 0);
    EXPECT_EQ(log, (QStringList{QStringLiteral("click begins"), QStringLiteral("click ends"),
                                QStringLiteral("message 7")}));
}

// One cell edit as a checking screen sees it: the edit redirected to another cell of the row, the
// editor's text while it is open, the end of the edit raised once after the commit, cells written by
// code without notifications.
TEST_F(GridTest, AnEditEndsOnceAfterItsCommitAndCanBeSentToAnotherCellOfTheRow)
{
    QStringList log;
    QObject::connect(w->Grd, &Grid::beforeColEdit, w, [&](int row, int col, int, bool&) {
        log << QStringLiteral("begin %1,%2").arg(row).arg(col);
        // Moving the current cell from inside the notification sends the edit to column 1. That
        // raises the notification again for the new cell, where the column is no longer 0, so it
        // stops there.
        if (col == 0)
            w->Grd->setCurrentCell(row, 1);
    });
    QObject::connect(w->Grd, &Grid::beforeColUpdate, w,
                     [&](int row, int col, const QVariant&, QVariant& v, bool&) {
                         log << QStringLiteral("check %1,%2 %3").arg(row).arg(col).arg(v.toString());
                         // A check that moves the focus while the editor commits ends the edit only once.
                         w->Grd->setFocus();
                     });
    QObject::connect(w->Grd, &Grid::afterColUpdate, w,
                     [&](int row, int col) { log << QStringLiteral("after %1,%2").arg(row).arg(col); });
    QObject::connect(w->Grd, &Grid::afterColEdit, w,
                     [&](int row, int col) { log << QStringLiteral("end %1,%2").arg(row).arg(col); });

    w->Grd->setFocus();
    w->Grd->setCurrentCell(2, 0);
    // This key both opens the editor and becomes its first character.
    QTest::keyClick(w->Grd, Qt::Key_5);
    ASSERT_TRUE(w->Grd->editing());
    // Once the cell is open the focus is in the editor, so the following keys go there and not to
    // the grid.
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClicks(editor, QStringLiteral("9"));
    // shownText follows the open editor, while text still gives the stored value until the commit.
    EXPECT_EQ(w->Grd->shownText(2, 1), QStringLiteral("59"));
    EXPECT_EQ(w->Grd->text(2, 1), QStringLiteral("1:02.00"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets pending events run before the log is read, so a second end raised late would be caught.
    settle();
    EXPECT_EQ(w->data.value(3, 1).toString(), QStringLiteral("59"));
    EXPECT_EQ(w->data.value(3, 0).toString(), QStringLiteral("Casey"));
    // Column 0 is begun but has neither a check nor an end, because its edit was sent on to column
    // 1 before it opened.
    EXPECT_EQ(log, (QStringList{QStringLiteral("begin 2,0"), QStringLiteral("begin 2,1"),
                                QStringLiteral("check 2,1 59"), QStringLiteral("after 2,1"),
                                QStringLiteral("end 2,1")}));

    // Written by code, dropped without a commit: nothing raised.
    log.clear();
    // Writes straight to array row 5 and raises neither the check nor the update notification.
    EXPECT_TRUE(w->Grd->setCellByCode(4, 1, QStringLiteral("2:00.00")));
    EXPECT_EQ(w->data.value(5, 1).toString(), QStringLiteral("2:00.00"));
    w->Grd->setCurrentCell(4, 1);
    QTest::keyClick(w->Grd, Qt::Key_7);
    // Throws the typed 7 away. The only entry left in the log is the begin raised when the key
    // opened the cell.
    w->Grd->dropEdit();
    settle();
    EXPECT_FALSE(w->Grd->editing());
    EXPECT_EQ(w->data.value(5, 1).toString(), QStringLiteral("2:00.00"));
    EXPECT_EQ(log, QStringList{QStringLiteral("begin 4,1")});
}

// A grid whose Alt keys are only access keys: an Alt key types nothing into the open cell, while
// AltGr's characters (Ctrl+Alt from Windows) and plain keys are typed. Other grids type Alt keys.
TEST_F(GridTest, AnAltKeyTypesNothingIntoACellOfAGridWhoseAltKeysAreAccessKeys)
{
    struct Key {
        char character;
        Qt::KeyboardModifiers modifiers;
    } const keys[] = {
        {'d', Qt::AltModifier}, {'D', Qt::AltModifier | Qt::ShiftModifier},
        {'3', Qt::AltModifier}, {'@', Qt::AltModifier | Qt::ControlModifier},
        {'4', Qt::NoModifier},
    };
    for (const bool typesAltKeys : {false, true}) {
        SCOPED_TRACE(typesAltKeys ? "a grid that types Alt keys" : "Alt keys are access keys");
        // Set before the cell is opened, so the editor is already under the setting when the keys
        // arrive.
        w->Grd->setAltKeysType(typesAltKeys);
        w->Grd->setFocus();
        w->Grd->setCurrentCell(2, 1);
        QTest::keyClick(w->Grd, Qt::Key_5);
        ASSERT_TRUE(w->Grd->editing());
        QWidget* editor = QApplication::focusWidget();
        for (const Key& k : keys)
            QTest::keyClick(editor, k.character, k.modifiers);
        // The 5 that opened the cell comes first. With access keys only AltGr's @ and the plain 4
        // follow it; otherwise d, D and 3 are typed too.
        EXPECT_EQ(w->Grd->shownText(2, 1), typesAltKeys ? QStringLiteral("5dD3@4") : QStringLiteral("5@4"));
        // Dropped without a commit, so the second round starts again from the stored time.
        w->Grd->dropEdit();
        settle();
    }
}

// An edit taken out as it stands and opened again once the rows were bound afresh: on the row it is
// given, with its text, cursor and selection; nothing is committed and no edit or cell move raised.
TEST_F(GridTest, AHeldEditOpensAgainAsItStoodAfterARebind)
{
    QStringList log;
    QObject::connect(w->Grd, &Grid::beforeColEdit, w,
                     [&](int, int, int, bool&) { log << QStringLiteral("begin"); });
    QObject::connect(w->Grd, &Grid::beforeColUpdate, w,
                     [&](int row, int, const QVariant&, QVariant& v, bool&) {
                         log << QStringLiteral("check %1 %2").arg(row).arg(v.toString());
                     });
    QObject::connect(w->Grd, &Grid::afterColEdit, w,
                     [&](int row, int) { log << QStringLiteral("end %1").arg(row); });
    QObject::connect(w->Grd, &Grid::rowColChange, w, [&](int, int) { log << QStringLiteral("move"); });

    w->Grd->setFocus();
    w->Grd->setCurrentCell(2, 1);
    // The first digit goes to the grid, which opens the editor. The others go to the editor that
    // now has the focus.
    QTest::keyClicks(w->Grd, QStringLiteral("5"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("90"));
    // The last digit selected from its end: the cursor stands at the selection's start.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
    log.clear();

    // Closes the editor and hands its state to the caller. The stored value stays as it was.
    const Grid::HeldEdit held = w->Grd->takeEdit();
    EXPECT_FALSE(w->Grd->editing());
    w->Grd->setArray(&w->data);
    // Moves away from the edited cell, so resumeEdit has to bring the current cell back by itself.
    w->Grd->setCurrentCell(0, 0);
    // Cleared after the move above, so that entries found later can only come from resuming the
    // edit.
    log.clear();
    // The edit was taken from row 2 and goes on in row 3, as when its record has moved to another
    // row. The column comes from the held edit.
    ASSERT_TRUE(w->Grd->resumeEdit(held, 3));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && w->Grd->editing());
    EXPECT_EQ(w->Grd->row(), 3);
    EXPECT_EQ(w->Grd->col(), 1);
    EXPECT_EQ(editor->text(), QStringLiteral("590"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("0"));
    // Position 2 lies before the selected 0. A selection rebuilt from left to right would leave
    // the cursor at 3.
    EXPECT_EQ(editor->cursorPosition(), 2);
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1String(", ")).toStdString();
    EXPECT_EQ(w->data.value(3, 1).toString(), QStringLiteral("1:02.00"));

    // The next key goes on with it.
    QTest::keyClicks(editor, QStringLiteral("1"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    // The commit goes to array row 4, the row given on resuming, and the check is also raised for
    // grid row 3.
    EXPECT_EQ(w->data.value(4, 1).toString(), QStringLiteral("591"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("check 3 591"), QStringLiteral("end 3")}));
    // A held edit that was not filled by takeEdit is refused.
    EXPECT_FALSE(w->Grd->resumeEdit(Grid::HeldEdit{}, 3)) << "nothing held";
}

// A grid over a query: edits go back to the table's row; a refused one keeps the stored value and
// the director is told.
TEST_F(GridTest, AQueryGridWritesEditsBackToTheirRows)
{
    auto db = Database::create(path(QStringLiteral("data1.mdb")));
    db->createTable({QStringLiteral("ATHLETES"),
                     {FieldDef::counter(QStringLiteral("ATHLETE")),
                      FieldDef::text(QStringLiteral("LAST"), 20), FieldDef::text(QStringLiteral("TEAM"), 5)},
                     {}});
    // The counter numbers the rows in the order they are inserted, so Avery is 1, Blake 2 and
    // Casey 3. The queries below rely on these numbers.
    for (const char* row : {"Avery|SEA", "Blake|PDX", "Casey|SEA"}) {
        const QStringList parts = QString::fromLatin1(row).split(QLatin1Char('|'));
        db->execute(QStringLiteral("INSERT INTO ATHLETES (LAST, TEAM) VALUES (?, ?)"), {parts[0], parts[1]});
    }
    // The grid takes ownership of the source. The last list names the fields to show, so grid
    // column 0 is LAST, while ATHLETE is selected but not shown.
    w->Grd->setSource(std::make_unique<QuerySource>(
        db,
        QStringLiteral("SELECT ATHLETE, LAST, TEAM, LAST || '/' || TEAM AS LABEL FROM ATHLETES WHERE TEAM = "
                       "? ORDER BY LAST DESC"),
        QVariantList{QStringLiteral("SEA")},
        QStringList{QStringLiteral("LAST"), QStringLiteral("TEAM"), QStringLiteral("LABEL")}));
    ASSERT_EQ(w->Grd->rowCount(), 2);
    // Of the two SEA rows the descending order puts Casey first, so grid row 0 is athlete 3 and
    // grid row 1 is athlete 1.
    EXPECT_EQ(w->Grd->text(0, 0), QStringLiteral("Casey"));

    ASSERT_TRUE(editCell(grd, 0, 0, QStringLiteral("Cassidy")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LAST FROM ATHLETES WHERE ATHLETE = 3")).toString(),
              QStringLiteral("Cassidy"));
    EXPECT_EQ(w->Grd->text(0, 0), QStringLiteral("Cassidy"));

    // The expected message must be announced before the edit that brings it up.
    expectMsg(QString(),
              QStringLiteral(
                  "The field 'ATHLETES.TEAM' is too small to accept the amount of data you attempted to add "
                  "(7 characters, at most 5)."),
              vb::OK);
    // SEATTLE has 7 characters and TEAM holds 5. The helper returns true because the cell did
    // open; the refusal shows only in the message and the unchanged value.
    ASSERT_TRUE(editCell(grd, 1, 1, QStringLiteral("SEATTLE")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT TEAM FROM ATHLETES WHERE ATHLETE = 1")).toString(),
              QStringLiteral("SEA"));
    EXPECT_EQ(w->Grd->text(1, 1), QStringLiteral("SEA"));

    EXPECT_FALSE(editCell(grd, 0, 2, QStringLiteral("x"))); // an expression column is read-only
}

TEST_F(GridTest, ColumnSettingsAndStylesReachTheView)
{
    Grid* g = w->Grd;
    g->setReadOnly(1, true);
    g->setButton(0, true);
    // A style gives the text colour, the background and bold, in that order. An invalid QColor, as
    // in the next style, means that it sets none.
    g->addStyle(QStringLiteral("Scratched"), {QColor(Qt::red), QColor(Qt::yellow), true});
    g->addStyle(QStringLiteral("Fast"), {QColor(Qt::blue), QColor(), false});
    g->setRowStyle(2, QStringLiteral("Scratched"));
    g->setCellStyle(2, 1, QStringLiteral("Fast"));

    // Column widths are given in units of which 15 make a pixel, so 2400 becomes 160.
    EXPECT_EQ(g->columnWidth(0), 2400 / 15);
    EXPECT_EQ(g->gridModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Time"));
    // The column was given only a horizontal alignment, and the model adds the vertical centring.
    EXPECT_EQ(g->gridModel()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    const QModelIndex name2 = g->gridModel()->index(2, 0);
    EXPECT_EQ(name2.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(name2.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_TRUE(name2.data(Qt::FontRole).value<QFont>().bold());
    const QModelIndex time2 = g->gridModel()->index(2, 1); // the cell's style wins over the row's
    EXPECT_EQ(time2.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // The cell's style replaces the row's as a whole: it has no background, and the row's yellow
    // does not come through.
    EXPECT_FALSE(time2.data(Qt::BackgroundRole).isValid());

    EXPECT_FALSE(editCell(grd, 0, 1, QStringLiteral("0:59.00"))); // read-only
    EXPECT_EQ(w->data.value(1, 1).toString(), QStringLiteral("1:00.00"));

    // The setting is passed on to the view, which is where it is read back.
    g->setHidden(1, true);
    EXPECT_TRUE(g->isColumnHidden(1));

    QList<int> pressed;
    QObject::connect(g, &Grid::buttonClick, w, [&](int row, int col) { pressed << row << col; });
    pressCellButton(grd, 4, 0);
    EXPECT_EQ(pressed, (QList<int>{4, 0}));
}

TEST_F(GridTest, AColumnColourShowsWhereNoStyleGivesOneAndABoldColumnStaysBold)
{
    Grid* g = w->Grd;
    g->setColumns({GridColumn(QStringLiteral("Name"), 2400).withBack(QColor(Qt::cyan)),
                   GridColumn(QStringLiteral("Time"), 1200).withBack(QColor(Qt::cyan)).withBold(),
                   GridColumn(QStringLiteral("Sel"), 600).withCheckBox()});
    // This style has a background but no text colour and no bold, and the next has only a text
    // colour. Each leaves something for the column to supply.
    g->addStyle(QStringLiteral("Heat"), {QColor(), QColor(Qt::yellow), false});
    g->addStyle(QStringLiteral("Ink"), {QColor(Qt::blue), QColor(), false});
    g->setRowStyle(1, QStringLiteral("Heat"));
    g->setCellStyle(3, 0, QStringLiteral("Ink"));

    const GridModel* m = g->gridModel();
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
    EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow)); // the row's
    EXPECT_EQ(m->index(3, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));   // no back
    EXPECT_FALSE(m->index(0, 2).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
    EXPECT_FALSE(m->headerData(2, Qt::Horizontal, Qt::BackgroundRole).isValid());
    // Row 1 has a style that is not bold, which must not take away the column's bold.
    for (int row : {0, 1})
        EXPECT_TRUE(m->index(row, 1).data(Qt::FontRole).value<QFont>().bold()) << row;
    // With neither a bold style nor a bold column there is no font value, and the view keeps its
    // own font.
    EXPECT_FALSE(m->index(1, 0).data(Qt::FontRole).isValid());
}

TEST_F(GridTest, TheMouseDragsACellOntoARow)
{
    Grid* g = w->Grd;
    // Unlike the earlier drag test, this one sends real mouse events to the viewport, so the grid
    // itself has to recognise the drag.
    QObject::connect(g, &Grid::dragCell, w, [g](int row, int) { DragController::instance().begin(g, row); });
    QList<int> drops;
    QObject::connect(g, &Grid::dragDrop, w,
                     [&](QWidget*, const QVariant& payload, int row) { drops << payload.toInt() << row; });
    // visualRect is in viewport coordinates, which is why the mouse events below are sent to the
    // viewport and not to the grid.
    const QPoint from = g->visualRect(g->gridModel()->index(1, 0)).center();
    const QPoint to = g->visualRect(g->gridModel()->index(4, 0)).center();
    QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // Three pixels are less than Qt's default drag distance of 10, so this move still counts as
    // part of a click. The next, of 20, goes past it.
    QTest::mouseMove(g->viewport(), from + QPoint(0, 3));
    QTest::mouseMove(g->viewport(), from + QPoint(0, 20));
    QTest::mouseMove(g->viewport(), to);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    // The drag carries the row where the button was pressed, not the one under the mouse when the
    // drag was recognised.
    EXPECT_EQ(drops, (QList<int>{1, 4}));
}

// The marquee is drawn by the grid itself: the highlighted row or cell in its colours, or a border
// round the current cell with no highlight.
TEST_F(GridTest, TheMarqueeShowsTheCurrentRowOrCellInItsColours)
{
    // The pixels are read from the drawn viewport, so the window is shown and laid out first.
    w->show();
    w->Grd->setCurrentCell(2, 0);
    const QColor lightYellow(255, 255, 192);
    auto pixelIn = [&](int row, int col) {
        const QRect r = w->Grd->visualRect(w->Grd->model()->index(row, col));
        // Takes a point just inside the cell's corner, where the background shows and not the
        // text, which is centred vertically.
        return w->Grd->viewport()->grab().toImage().pixelColor(r.topLeft() + QPoint(3, 2));
    };

    w->Grd->setMarquee(Grid::Marquee::HighlightRow, GridStyle{Qt::black, lightYellow, false});
    EXPECT_EQ(w->Grd->marquee(), Grid::Marquee::HighlightRow);
    EXPECT_EQ(pixelIn(2, 0), lightYellow);
    EXPECT_EQ(pixelIn(2, 1), lightYellow);
    // Another row must not have the colour, or a grid painted yellow throughout would pass.
    EXPECT_NE(pixelIn(3, 1), lightYellow);

    w->Grd->setMarquee(Grid::Marquee::HighlightCell, GridStyle{Qt::white, Qt::red, false});
    EXPECT_EQ(pixelIn(2, 0), QColor(Qt::red));
    EXPECT_NE(pixelIn(2, 1), QColor(Qt::red));
    // The marquee follows the current cell without being set again, and the cell it left loses the
    // colour.
    w->Grd->setCurrentCell(4, 1);
    EXPECT_EQ(pixelIn(4, 1), QColor(Qt::red));
    EXPECT_NE(pixelIn(2, 0), QColor(Qt::red));

    w->Grd->setMarquee(Grid::Marquee::SolidCellBorder);
    EXPECT_NE(pixelIn(4, 1), QColor(Qt::red));
    // The system's selection colour must be gone too, since a border marquee leaves the cell's
    // background alone.
    EXPECT_NE(pixelIn(4, 1), w->Grd->palette().color(QPalette::Highlight));
}

namespace
{
// The array's rows, refusing a time that holds an "x" as a query refuses a value too wide.
class RefusingSource final : public GridSource
{
public:
    explicit RefusingSource(GridArray* array) : m_rows(array) {}
    int rowCount() const override { return m_rows.rowCount(); }
    int columnCount() const override { return m_rows.columnCount(); }
    QVariant value(int row, int col) const override { return m_rows.value(row, col); }
    // A refusal returns before the rows are touched, so the old value needs no restoring. Other
    // values are passed on to the array.
    bool setValue(int row, int col, const QVariant& v) override
    {
        if (v.toString().contains(QLatin1Char('x')))
            return false;
        return m_rows.setValue(row, col, v);
    }
    // The grid passes this text on in updateFailed, where the test below finds it after "refused:
    // ".
    QString lastError() const override { return QStringLiteral("not a time"); }

private:
    ArraySource m_rows;
};
} // namespace

// The window's one commit of an open cell: what the editor's loss of the focus does, and false when
// the grid's check or its source refused the value, which leaves the cell as it was.
TEST_F(GridTest, CommittingTheOpenCellRunsItsChecksAndTellsARefusal)
{
    // The source is set first and the columns after it. It still works on w->data, so stored
    // values can be checked there.
    w->Grd->setSource(std::make_unique<RefusingSource>(&w->data));
    w->Grd->setColumns({GridColumn(QStringLiteral("Name"), 2400), GridColumn(QStringLiteral("Time"), 1200)});
    QStringList log;
    QObject::connect(w->Grd, &Grid::beforeColUpdate, w,
                     [&](int, int, const QVariant&, QVariant& v, bool& cancel) {
                         log << QStringLiteral("check ") + v.toString();
                         // Cancelling here stops the value before it reaches the source, so "0"
                         // logs no refusal.
                         cancel = v.toString() == QLatin1String("0");
                     });
    QObject::connect(w->Grd, &Grid::afterColUpdate, w, [&] { log << QStringLiteral("after"); });
    QObject::connect(w->Grd, &Grid::afterColEdit, w, [&] { log << QStringLiteral("end"); });
    QObject::connect(w->Grd, &Grid::updateFailed, w,
                     [&](int, int, const QString& message) { log << QStringLiteral("refused: ") + message; });
    // One case for each outcome: stored, cancelled by the check, and refused by the source. The
    // end of the edit is logged in all three, the update only when the value was stored.
    const struct {
        const char* typed;
        bool taken;
        const char* stored;
        QStringList log;
    } cases[] = {
        {"59", true, "59", {"check 59", "after", "end"}},
        {"0", false, "1:02.00", {"check 0", "end"}},
        {"5x", false, "1:02.00", {"check 5x", "refused: not a time", "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        log.clear();
        w->data.setValue(3, 1, QStringLiteral("1:02.00"));
        // The time was put back directly in the array, so the grid has to read it again before the
        // next edit.
        w->Grd->rebind();
        w->Grd->setFocus();
        w->Grd->setCurrentCell(2, 1);
        // The first character opens the cell and the rest goes to the editor. For "0" nothing is
        // left, and the second call types no keys.
        QTest::keyClicks(w->Grd, QString::fromLatin1(c.typed).left(1));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed).mid(1));
        ASSERT_TRUE(w->Grd->editing());
        EXPECT_EQ(w->Grd->commitEdit(), c.taken);
        // The cell closes even when the value was refused; the editor does not stay open for
        // another try.
        EXPECT_FALSE(w->Grd->editing());
        EXPECT_EQ(w->data.value(3, 1).toString(), QString::fromLatin1(c.stored));
        EXPECT_EQ(w->Grd->text(2, 1), QString::fromLatin1(c.stored));
        EXPECT_EQ(log, c.log);
    }
    log.clear();
    // With nothing open the commit counts as a success and raises nothing, so a caller need not
    // ask first whether a cell is being edited.
    EXPECT_TRUE(w->Grd->commitEdit()) << "no open cell";
    EXPECT_TRUE(log.isEmpty());
}
