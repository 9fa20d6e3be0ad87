/*
 * Drives the time standards window through clicks, typed cells and modal dialogs, then checks the
 * grid together with the rows left in the cuts table. Events have to exist before addStandard
 * runs, since it copies one cuts row from each events row, and the window is opened afterwards. An
 * expected message or dialog handler is queued before the click that raises it. In the grid the
 * standards start at column 3 in name order, and grid row 0 is the first event. Times are typed as
 * digits, shown as minutes and seconds, and stored as seconds in text.
 */
#include "referencetest.h"

#include "common/printreport.h"
#include "events/eventops.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "reference/timestandards.h"
#include "reference/ui/frmtimestandard.h"
#include "store/meetstate.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace
{
using TimeStandardsTest = ReferenceTest;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

const QString kGrid = QStringLiteral("TDBGrid1");

// Standards as the add dialog writes them: one row per event row.
void addStandard(ReferenceTest& t, const char* name, const char* type)
{
    // COALESCE turns a null sub into an empty one, and the single blank in CUT stands for no time
    // yet. Events 1, 2, 3A and 3B give four rows; an event added later gets none from this call.
    meetState().MeetDatabase->execute(
        QStringLiteral("INSERT INTO cuts (event, Sub, CUT, name, TYPE) SELECT eventnum, COALESCE(sub, ''), ' ', ?, ? "
                       "FROM events ORDER BY eventnum, sub"),
        {S(name), S(type)});
}
} // namespace

// BBB is added first and takes the preselected type, AAA comes second with type 3. The last dialog
// then meets both refusals: first a type in use, then a name in use.
TEST_F(TimeStandardsTest, AddingOrdersTheColumnsByNameAndRefusesAUsedTypeOrName)
{
    addFourEventRows();
    open<frmtimestandard>();
    // The handler must be in place before cmdAdd is clicked, because the dialog is filled in and
    // closed while that click is still running.
    onModal(QStringLiteral("FrmAddACut"), [this](QWidget*) {
        type(QStringLiteral("TxtName"), QStringLiteral("bbb"));
        expectMsg(QStringLiteral("Added"), S(standardsmsg::Added).arg(QStringLiteral("BBB")), vb::OK);
        click(QStringLiteral("CmdOK"));
    });
    click(QStringLiteral("cmdAdd"));
    verifyPrompts();
    onModal(QStringLiteral("FrmAddACut"), [this](QWidget*) {
        type(QStringLiteral("TxtName"), QStringLiteral("AAA"));
        // The index of the option is what lands in TYPE: option 3 gives the "3" at the end of the
        // rows checked below.
        check(QStringLiteral("OptStandardType(3)"));
        expectMsg(QStringLiteral("Added"), S(standardsmsg::Added).arg(QStringLiteral("AAA")), vb::OK);
        click(QStringLiteral("CmdOK"));
    });
    click(QStringLiteral("cmdAdd"));
    verifyPrompts();
    // AAA was added last but sorts first, so it takes column 3 and pushes BBB to 4. Column 5 stays
    // hidden as there is no third standard.
    Grid* g = grid(kGrid);
    EXPECT_EQ(g->columnSpec(3).caption, QStringLiteral("AAA"));
    EXPECT_EQ(g->columnSpec(4).caption, QStringLiteral("BBB"));
    EXPECT_TRUE(g->columnSpec(5).hidden);
    // Each string joins the fields with a bar: "3|A| |AAA|3" is event 3, sub A, a blank time, the
    // name and the type. Event 3 has two rows, one for each sub event.
    EXPECT_EQ(rows(QStringLiteral("SELECT event, Sub, CUT, name, TYPE FROM cuts WHERE name = 'AAA' ORDER BY event, Sub")),
              QStringList({"1|| |AAA|3", "2|| |AAA|3", "3|A| |AAA|3", "3|B| |AAA|3"}));

    // A second "<= SCY" is refused and the dialog stays; a used name in other letters closes it.
    onModal(QStringLiteral("FrmAddACut"), [this](QWidget*) {
        // No option is picked here, so the dialog offers its preselected "<= SCY", which BBB
        // already holds.
        type(QStringLiteral("TxtName"), QStringLiteral("CCC"));
        expectMsg(QStringLiteral("Reminder"), S(standardsmsg::TypeInUse).arg(QStringLiteral("<= SCY")), vb::OK);
        click(QStringLiteral("CmdOK"));
        verifyPrompts();
        ASSERT_NE(window(QStringLiteral("FrmAddACut")), nullptr);
        // The field turns letters to capitals as they are typed but keeps the blanks; the
        // comparison ignores them, so " AAA " still meets the stored AAA.
        type(QStringLiteral("TxtName"), QStringLiteral(" aaa "));
        EXPECT_EQ(textOf(QStringLiteral("TxtName")), QStringLiteral(" AAA "));
        // Type 5 is free, which leaves the name as the one reason to refuse.
        check(QStringLiteral("OptStandardType(5)"));
        expectMsg(QStringLiteral("Reminder"), S(standardsmsg::NameInUse).arg(QStringLiteral("AAA")), vb::OK);
        click(QStringLiteral("CmdOK"));
    });
    click(QStringLiteral("cmdAdd"));
    // Neither refused attempt wrote rows: AAA and BBB are the two names left.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT name) FROM cuts")).toInt(), 2);
}

// Covers the way of a time from typed digits through the display form to stored seconds and back
// again after reopening.
TEST_F(TimeStandardsTest, TypedDigitsBecomeTimesExitStoresSecondsAndMarksEveryEvent)
{
    addFourEventRows();
    addStandard(*this, "JO", "1");
    // Cleared first, so that the four marks counted at the end can come from the window alone.
    exec(QStringLiteral("UPDATE events SET HASCHANGED = 0"));
    open<frmtimestandard>();
    // The last two digits are hundredths, the two before them seconds, and up to two more are
    // minutes. "1234567" therefore loses its leading 1 and reads 23:45.67. "999" is too short, and
    // "6000" would mean 60 seconds.
    struct Case {
        const char* typed;
        const char* shown; // nullptr: refused with "Invalid time"
    } cases[] = {{"12345", " 1:23.45"}, {"1000", "  :10.00"}, {"10000", " 1:00.00"}, {"1234567", "23:45.67"},
                 {"5999", "  :59.99"},  {"999", nullptr},      {"6000", nullptr},     {"0", nullptr},
                 {"NT", nullptr},       {"12a45", nullptr}};
    for (const Case& c : cases) {
        // A message is queued for the refused entries alone; the accepted ones must pass without a
        // prompt.
        if (!c.shown)
            expectMsg(QString(), S(standardsmsg::InvalidTime), vb::OK);
        // All cases go into the same cell of event 2. The last one, "12a45", is refused and leaves
        // the cell empty, which is why event 2 is stored with a blank time further down.
        ASSERT_TRUE(editCell(kGrid, 1, 3, S(c.typed)));
        verifyPrompts();
        EXPECT_EQ(grid(kGrid)->text(1, 3), c.shown ? S(c.shown) : QString()) << c.typed;
    }
    // 1:23.45 is 60 + 23.45 seconds, so event 1 is stored as 83.45.
    ASSERT_TRUE(editCell(kGrid, 0, 3, QStringLiteral("12345")));
    // Enter moved down to the same standard's cell of the next row.
    EXPECT_EQ(grid(kGrid)->row(), 1);
    EXPECT_EQ(grid(kGrid)->col(), 3);
    click(QStringLiteral("cmdexit"));
    EXPECT_EQ(window(QStringLiteral("frmtimestandard")), nullptr);
    EXPECT_EQ(rows(QStringLiteral("SELECT event, Sub, CUT, name, TYPE FROM cuts ORDER BY event, Sub")),
              QStringList({"1||83.45|JO|1", "2|| |JO|1", "3|A| |JO|1", "3|B| |JO|1"}));
    // Four marks although a time was stored for event 1 alone: exit marks all events rows, and -1
    // is the stored true value.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM events WHERE HASCHANGED = -1")).toInt(), 4);

    // Reopened, the stored time shows in its display form.
    open<frmtimestandard>();
    EXPECT_EQ(grid(kGrid)->text(0, 3), QStringLiteral(" 1:23.45"));
}

// Two edge cases in one pass: text still in an open cell editor when the window is left, and a
// cell whose event has no cuts row to update.
TEST_F(TimeStandardsTest, TheLastTypedCellSurvivesExitAndAnEventWithoutARowTakesTheStandard)
{
    addEvent(1);
    addEvent(2);
    // The standard has no row for event 2 (as a sync may leave it).
    exec(QStringLiteral("INSERT INTO cuts (event, Sub, CUT, name, TYPE) VALUES (1, '', ' ', 'JO', '5')"));
    open<frmtimestandard>();
    Grid* g = grid(kGrid);
    g->setFocus();
    // Row 1 is event 2, the one without a row for JO; column 3 is JO.
    g->setCurrentCell(1, 3);
    QTest::keyClick(g, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    // The viewport can hold hidden editors as well, so the visible one is looked up.
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    // No Enter follows, so the digits are still in the editor when cmdexit is clicked and exit
    // itself has to take them over.
    QTest::keyClicks(editor, QStringLiteral("3456"));
    click(QStringLiteral("cmdexit"));
    // The row made for event 2 gets name JO and type 5 from the standard, and 3456 is stored as
    // 34.56. Event 1 keeps its blank.
    EXPECT_EQ(rows(QStringLiteral("SELECT event, CUT, name, TYPE FROM cuts ORDER BY event")),
              QStringList({"1| |JO|5", "2|34.56|JO|5"}));
}

TEST_F(TimeStandardsTest, WithoutStandardsTheGridIsNarrowAndTheCommandsSayWhatIsMissing)
{
    addEvent(1);
    open<frmtimestandard>();
    Grid* g = grid(kGrid);
    // The narrow width belongs to a meet without standards, where column 3 is hidden too.
    EXPECT_EQ(g->width(), twipsToPixels(3800));
    EXPECT_EQ(g->columnSpec(0).caption, QStringLiteral("EV#"));
    EXPECT_TRUE(g->columnSpec(3).hidden);
    expectMsg(QStringLiteral("Reminder"), S(standardsmsg::NoCuts), vb::OK);
    click(QStringLiteral("CmdPrint"));
    verifyPrompts();

    // Written behind the open window's back, so the window is closed and opened again to read the
    // new standard.
    addStandard(*this, "JO", "1");
    click(QStringLiteral("cmdexit"));
    open<frmtimestandard>();
    // No cell has been clicked since opening, so Rename has no standard to work on.
    expectMsg(QStringLiteral("Reminder"), S(standardsmsg::ClickBeforeEdit), vb::OK);
    click(QStringLiteral("cmdRename"));
    // Column 0 holds the event numbers and names no standard, so Delete asks for a column first.
    clickCell(kGrid, 0, 0);
    expectMsg(QStringLiteral("Note"), S(standardsmsg::ClickColumnFirst), vb::OK);
    click(QStringLiteral("cmdDelete"));
    verifyPrompts();

    // A click in column 3 selects JO; the answer Yes then removes its rows and hides the column.
    clickCell(kGrid, 0, 3);
    expectMsg(QStringLiteral("Confirm Deletion"), S(standardsmsg::ConfirmDeletion).arg(QStringLiteral("JO")), vb::Yes);
    click(QStringLiteral("cmdDelete"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM cuts")).toInt(), 0);
    EXPECT_TRUE(grid(kGrid)->columnSpec(3).hidden);
}

// A standard of type 0 opens with ChkTimeStandard checked. The first dialog has to leave it at 0,
// the second gives it a real type.
TEST_F(TimeStandardsTest, EditingKeepsADisplayStandardAndRefusesAnotherStandardsNameOrType)
{
    addEvent(1);
    addStandard(*this, "JO", "0");
    addStandard(*this, "STATE", "2");
    open<frmtimestandard>();
    clickCell(kGrid, 0, 3); // JO
    expectMsg(QStringLiteral("Ready?"), S(standardsmsg::Ready).arg(QStringLiteral("JO")), vb::Yes);
    onModal(QStringLiteral("FrmEditCut"), [this](QWidget* w) {
        auto* dialog = static_cast<FrmEditCut*>(w);
        EXPECT_TRUE(dialog->ChkTimeStandard->isChecked());
        // Option 1 is preselected even though the stored type is 0, so the checkbox and not the
        // option decides what is kept.
        EXPECT_TRUE(dialog->OptStandardType[1]->isChecked());
        EXPECT_EQ(textOf(QStringLiteral("LblCurrentName")), QStringLiteral("JO"));
        // Lower case "state" counts as the stored STATE.
        type(QStringLiteral("TxtNewName"), QStringLiteral("state"));
        expectMsg(QStringLiteral("Reminder"), S(standardsmsg::NameInUse).arg(QStringLiteral("STATE")), vb::OK);
        click(QStringLiteral("CmdEdit"));
        verifyPrompts();
        // An empty new name means the old name stays. With the checkbox untouched, JO comes out
        // unchanged as "JO|0".
        type(QStringLiteral("TxtNewName"), QString());
        click(QStringLiteral("CmdEdit"));
    });
    click(QStringLiteral("cmdRename"));
    verifyPrompts();
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT name, TYPE FROM cuts ORDER BY name")),
              QStringList({"JO|0", "STATE|2"}));

    clickCell(kGrid, 0, 3);
    expectMsg(QStringLiteral("Ready?"), S(standardsmsg::Ready).arg(QStringLiteral("JO")), vb::Yes);
    onModal(QStringLiteral("FrmEditCut"), [this](QWidget*) {
        // Unchecked, the dialog goes by the option: type 2 belongs to STATE and is refused, type 4
        // is free and is stored.
        check(QStringLiteral("ChkTimeStandard"), false);
        check(QStringLiteral("OptStandardType(2)"));
        expectMsg(QStringLiteral("Reminder"), S(standardsmsg::TypeInUse).arg(QStringLiteral(">  SCY")), vb::OK);
        click(QStringLiteral("CmdEdit"));
        verifyPrompts();
        check(QStringLiteral("OptStandardType(4)"));
        type(QStringLiteral("TxtNewName"), QString());
        click(QStringLiteral("CmdEdit"));
    });
    click(QStringLiteral("cmdRename"));
    // DISTINCT yields one line per standard only while its rows agree on the type, so this also
    // shows that no row was left behind.
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT name, TYPE FROM cuts ORDER BY name")),
              QStringList({"JO|4", "STATE|2"}));
}

// Six standards are stored, one more than the report prints.
TEST_F(TimeStandardsTest, PrintingListsTheFirstFiveStandardsOfAnEvent)
{
    addEvent(1);
    const char* names[] = {"A1", "B2", "C3", "D4", "E5", "F6"};
    // Types run from 1 to 6 so that no two standards share one. The temporary byte array lives
    // until the call ends, which keeps the pointer valid.
    for (int i = 0; i < 6; ++i)
        addStandard(*this, names[i], QByteArray::number(i + 1).constData());
    exec(QStringLiteral("UPDATE cuts SET CUT = '83.45' WHERE name = 'A1'"));
    open<frmtimestandard>();
    QStringList shown;
    QString printed;
    // The handler takes the place of the preview and holds references to the two locals, so the
    // previous one is put back right after the print.
    const ReportPreviewHandler previous =
        installReportPreview([&shown, &printed](const QString& path, qint16, qint16) {
            shown << QFileInfo(path).fileName();
            // Read while the handler runs, when hstable holds the print rows; afterwards the
            // window fills its work rows again.
            printed = meetState()
                          .ReportDatabase
                          ->scalar(QStringLiteral("SELECT \"ORDER\" || '|' || EVENT || '|' || cut1 || '|' || RELAY1 || "
                                                  "'|' || cut5 || '|' || RELAY5 || '|' || COALESCE(cut6, '~') FROM hstable"))
                          .toString();
        });
    click(QStringLiteral("CmdPrint"));
    installReportPreview(previous);
    EXPECT_EQ(shown, QStringList({"zarncuts.rpt"}));
    // A1 comes with its 83.45 seconds as 1:23.45, E5 with a blank time. The "~" shows that cut6 is
    // null, so F6 was left out.
    EXPECT_EQ(printed, QStringLiteral("1|GIRLS 9-10 50 FREE|A1| 1:23.45|E5| |~"));
    // The screen rebuilt its work rows after the print.
    EXPECT_EQ(grid(kGrid)->text(0, 3), QStringLiteral(" 1:23.45"));
}

// Standards are numbered by name without regard to letter case, also in a meet file whose cuts
// table compares names by their bytes (as a file made elsewhere may): "ag" is standard 1, "JO" 2.
TEST_F(TimeStandardsTest, StandardsAreNumberedByNameWithoutRegardToCase)
{
    exec(QStringLiteral("DROP TABLE cuts"));
    exec(QStringLiteral("CREATE TABLE cuts (EVENT SMALLINT, CUT TEXT, TYPE TEXT, Name TEXT, Sub TEXT)"));
    addEvent(1);
    // Added in this order on purpose: by insertion as well as by bytes ("J" is 74, "a" is 97) JO
    // would come first, so column 3 can show "ag" only if case is ignored.
    addStandard(*this, "JO", "3");
    addStandard(*this, "ag", "1");
    exec(QStringLiteral("UPDATE cuts SET CUT = '30.00' WHERE name = 'ag'"));
    open<frmtimestandard>();
    Grid* g = grid(kGrid);
    EXPECT_EQ(g->columnSpec(3).caption, QStringLiteral("ag"));
    EXPECT_EQ(g->columnSpec(4).caption, QStringLiteral("JO"));
    EXPECT_EQ(g->text(0, 3), QStringLiteral("  :30.00"));
    QString printed;
    const ReportPreviewHandler previous = installReportPreview([&printed](const QString&, qint16, qint16) {
        printed = meetState()
                      .ReportDatabase->scalar(QStringLiteral("SELECT cut1 || '|' || cut2 FROM hstable"))
                      .toString();
    });
    click(QStringLiteral("CmdPrint"));
    installReportPreview(previous);
    // The report numbers the standards the same way as the grid columns.
    EXPECT_EQ(printed, QStringLiteral("ag|JO"));
    addEvent(2);
    AddStandardRowsForNewEvent(2);
    // Ordering by rowid shows the sequence in which the rows were written for the new event, again
    // "ag" before "JO".
    EXPECT_EQ(rows(QStringLiteral("SELECT name, TYPE FROM cuts WHERE event = 2 ORDER BY rowid")),
              QStringList({"ag|1", "JO|3"}));
}

// The two standards differ in type, so copying one type to both rows would show. The time of the
// new event starts as a blank.
TEST_F(TimeStandardsTest, ANewEventGetsEachStandardsOwnType)
{
    addEvent(1);
    addStandard(*this, "JO", "3");
    addStandard(*this, "STATE", "0");
    addEvent(2);
    AddStandardRowsForNewEvent(2);
    EXPECT_EQ(rows(QStringLiteral("SELECT name, CUT, TYPE FROM cuts WHERE event = 2 ORDER BY name")),
              QStringList({"JO| |3", "STATE| |0"}));
}

TEST_F(TimeStandardsTest, HelpShowsForANoviceOnOpeningAndOnF1AndNeverForAnExperiencedUser)
{
    addEvent(1);
    // Set before the window opens, because the first help message comes with the opening.
    meetState().NoviceUser = -1;
    expectMsg(QStringLiteral("Reminder"), S(standardsmsg::Help), vb::OK);
    open<frmtimestandard>();
    verifyPrompts();
    expectMsg(QStringLiteral("Reminder"), S(standardsmsg::Help), vb::OK);
    press(kGrid, Qt::Key_F1);
    verifyPrompts();
    click(QStringLiteral("cmdexit"));
    // No message is queued from here on: neither opening nor F1 may bring the help up.
    meetState().NoviceUser = 0;
    open<frmtimestandard>();
    press(kGrid, Qt::Key_F1);
}
