/*
 * Opens the export screen and the merge dialog by their registered names and works them with keys,
 * clicks and focus changes. A script registered with onModal runs while the window is shown and
 * has to hide or close it, or WindowRegistry::open would not return. The scripts check what the
 * boxes show, while the tests look at the written files, the contact in meet.ex1 and the setup
 * values mostly after the window is gone. The meet behind it all is the one ExportTest builds, so
 * expected names, dates and counts come from there.
 */
#include "exportfixture.h"

#include "exchange/ui/frmimportsdif.h"
#include "exchange/ui/frmsdif.h"
#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

// The export screen and the merge dialog headless, opened by name as the program opens them.
class FrmSdifTest : public ExportTest
{
protected:
    // strict() has to follow the base setup, which installs the lenient prompts that it takes off
    // again.
    void SetUp() override
    {
        ExportTest::SetUp();
        strict();
        registerExchangeWindows();
    }
    // The screen is opened by its menu name but found by its window name, so the two strings
    // differ. Prompts are verified after open returns, which also covers those raised while the
    // screen closes.
    void openScreen(std::function<void()> script)
    {
        onModal(QStringLiteral("frmSDIF"), [script](QWidget*) { script(); });
        EXPECT_TRUE(WindowRegistry::open(QStringLiteral("mnuexport"), QStringLiteral("Export")));
        verifyPrompts();
    }
    // Moves the focus in, then out, so that the code run on leaving a box takes effect. Each move
    // is settled before the next, or the box might never have had the focus it is meant to lose.
    void leave(const QString& from, const QString& to)
    {
        find<QLineEdit>(from)->setFocus();
        settle();
        find<QLineEdit>(to)->setFocus();
        settle();
    }
    QString ex1() { return value(QStringLiteral("SELECT ex1 FROM meet")).toString(); }
};

TEST_F(FrmSdifTest, TheScreenPresetsItsListsFromTheStoredContactAndTheMeet)
{
    // The contact is one fixed-width text: 8 characters of list choices, the name padded to 30 and
    // a phone of 12, which makes 50. START is set to NULL to reach the reset of the start boxes.
    exec(QStringLiteral("UPDATE meet SET COURSE = 'L', START = NULL, ex1 = ?"),
         {QStringLiteral("2 173 10") + QStringLiteral("Pat Coach").leftJustified(30) + QStringLiteral("312-555-0199")});
    ASSERT_EQ(ex1().size(), 50);
    openScreen([this] {
        EXPECT_EQ(window(QStringLiteral("frmSDIF"))->windowTitle(), QStringLiteral("SD3 (SDIF)  Information"));
        // The stored number counts from 0: a 2 selects the entry that begins with 3. The exit test
        // shows the other direction, where the entry beginning with 7 is stored as 6.
        EXPECT_EQ(textOf(QStringLiteral("Comboorg")), QStringLiteral("3 NCAA"));
        EXPECT_EQ(textOf(QStringLiteral("combolsc")), QStringLiteral("IL"));
        EXPECT_EQ(textOf(QStringLiteral("Combofiletype")), QStringLiteral("02 Meet Results")); // never restored
        EXPECT_EQ(textOf(QStringLiteral("Combomeettype")), QStringLiteral("A International"));
        EXPECT_EQ(textOf(QStringLiteral("Text(1)")), QStringLiteral("Spring Splash Invitational"));
        EXPECT_EQ(textOf(QStringLiteral("Text(7)")), QStringLiteral("Pat Coach"));
        EXPECT_EQ(textOf(QStringLiteral("Text(13)")), QStringLiteral("312-555-0199"));
        // Follows the course "L" set above; the fixture's own meet has "Y".
        EXPECT_EQ(textOf(QStringLiteral("lblCourse")), QStringLiteral("Long Course Meters"));
        // No start date: the start boxes are reset; the end date stays.
        EXPECT_EQ(textOf(QStringLiteral("Text1(1)")) + textOf(QStringLiteral("Text1(2)")) + textOf(QStringLiteral("Text1(3)")),
                  QStringLiteral("01012001"));
        EXPECT_EQ(textOf(QStringLiteral("Text1(4)")) + textOf(QStringLiteral("Text1(5)")) + textOf(QStringLiteral("Text1(6)")),
                  QStringLiteral("03172024"));
        EXPECT_EQ(textOf(QStringLiteral("combosplitlength")), QStringLiteral("50"));
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkIncludeSplits"))->isChecked());
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkallevents"))->isChecked());
        EXPECT_EQ(grid(QStringLiteral("TeamsGrid"))->text(0, 0), QStringLiteral("Springfield Sharks"));
        // The trailing blank is part of the cell's text.
        EXPECT_EQ(grid(QStringLiteral("TeamsGrid"))->text(0, 1), QStringLiteral("SPSH "));
        // Hiding ends the modal run without going through cmdexit, the button that stores the
        // contact.
        window(QStringLiteral("frmSDIF"))->hide();
    });
    // A contact shorter than 50 after trimming (a phone of 8) is not read back.
    exec(QStringLiteral("UPDATE meet SET ex1 = ?"), {QStringLiteral("2 173 10") + QStringLiteral("Pat Coach").leftJustified(30) + QStringLiteral("555-0199    ")});
    // The first script only hid the screen. Unloading it makes the next open build it again and
    // read the changed contact.
    WindowRegistry::unloadAll();
    openScreen([this] {
        // The text was 50 long with its padding, but trimming leaves 8 + 30 + 8 = 46. The whole
        // contact is then given up, list choices included, and the defaults appear.
        EXPECT_EQ(textOf(QStringLiteral("Comboorg")), QStringLiteral("1 USA Swimming"));
        EXPECT_EQ(textOf(QStringLiteral("Text(7)")), QStringLiteral("Meet Director"));
        EXPECT_EQ(textOf(QStringLiteral("Text(13)")), defaultContactPhone());
        window(QStringLiteral("frmSDIF"))->hide();
    });
}

TEST_F(FrmSdifTest, DateBoxesTakeDigitsAndFillTheEndBoxes)
{
    openScreen([this] {
        // Emptied first, because the box holds 17 from the meet's end date and the copied day
        // would otherwise not be seen arriving.
        find<QLineEdit>(QStringLiteral("Text1(5)"))->clear();
        type(QStringLiteral("Text1(2)"), QStringLiteral("7"));
        // A letter must leave the digit already typed as it is.
        press(QStringLiteral("Text1(2)"), Qt::Key_A);
        EXPECT_EQ(textOf(QStringLiteral("Text1(2)")), QStringLiteral("7"));
        // The work happens on leaving: "7" is padded to "07" and the padded text goes to the end
        // day as well.
        leave(QStringLiteral("Text1(2)"), QStringLiteral("Text(1)"));
        EXPECT_EQ(textOf(QStringLiteral("Text1(2)")), QStringLiteral("07"));
        EXPECT_EQ(textOf(QStringLiteral("Text1(5)")), QStringLiteral("07"));
        // A year of two digits is not completed; leaving the box empties it.
        type(QStringLiteral("Text1(3)"), QStringLiteral("24"));
        leave(QStringLiteral("Text1(3)"), QStringLiteral("Text(1)"));
        EXPECT_EQ(textOf(QStringLiteral("Text1(3)")), QString());
        // A start number above 0 turns "Export ALL Events" off.
        type(QStringLiteral("TxtStart"), QStringLiteral("2"));
        leave(QStringLiteral("TxtStart"), QStringLiteral("Text(1)"));
        EXPECT_FALSE(find<QCheckBox>(QStringLiteral("chkallevents"))->isChecked());
        window(QStringLiteral("frmSDIF"))->hide();
    });
}

// Tab goes from box to box as they read, typing nothing; the boxes still take digits only.
TEST_F(FrmSdifTest, TabMovesThroughTheMergeDialogInTheOrderItsBoxesRead)
{
    // focusWidget is null when nothing has the focus, so a placeholder name turns that into a
    // readable mismatch.
    const auto focused = [] {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("<none>");
    };
    onModal(QStringLiteral("FrmGetExportData"), [&](QWidget* w) {
        auto* start = find<QLineEdit>(QStringLiteral("TxtStart"));
        // The window must be active for its boxes to take the keyboard focus, and the keys below
        // go to the focused widget.
        w->activateWindow();
        start->setFocus();
        settle();
        // Keys go to whatever has the focus, not to a named box, so the test follows the same path
        // as a person at the keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focused(), QStringLiteral("TxtEnd"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_6);
        // The letter is refused in the second box too. The two texts checked next also show that
        // Tab itself typed nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        EXPECT_EQ(textOf(QStringLiteral("TxtStart")), QStringLiteral("5"));
        EXPECT_EQ(textOf(QStringLiteral("TxtEnd")), QStringLiteral("6"));
        QStringList order;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << focused();
        }
        // The options are one stop, at the one chosen.
        EXPECT_EQ(order, (QStringList{QStringLiteral("Option1(0)"), QStringLiteral("CmdOK"),
                                      QStringLiteral("CmdCancel")}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focused(), QStringLiteral("TxtStart")) << "round to the first box";
        // Qt reports Shift+Tab as Key_Backtab, with Shift still among the modifiers.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), QStringLiteral("CmdCancel"));
        EXPECT_EQ(textOf(QStringLiteral("TxtStart")), QStringLiteral("5"));
        click(QStringLiteral("CmdCancel"));
    });
    EXPECT_TRUE(WindowRegistry::open(QStringLiteral("FrmGetExportData"), QStringLiteral("Export for Merge")));
    verifyPrompts();

    // The export screen's date boxes let Tab go on too.
    openScreen([&] {
        auto* month = find<QLineEdit>(QStringLiteral("Text1(1)"));
        window(QStringLiteral("frmSDIF"))->activateWindow();
        month->setFocus();
        settle();
        const QString before = month->text();
        QTest::keyClick(month, Qt::Key_Tab);
        // Only asks that the focus has moved on; which box comes next is left open.
        EXPECT_NE(QApplication::focusWidget(), month);
        EXPECT_EQ(month->text(), before);
        window(QStringLiteral("frmSDIF"))->hide();
    });
}

TEST_F(FrmSdifTest, ExitWithABlankPhoneIsRefusedAndOtherwiseStoresTheContact)
{
    const QString before = ex1();
    // Filled beforehand so that the empty value at the end shows that leaving the screen clears
    // it.
    setupValue(SetupActiveSequenceId) = QStringLiteral("5");
    openScreen([this, before] {
        // Two blanks count as no phone. The refusal must leave the screen open and the stored
        // contact untouched, which the next checks confirm.
        type(QStringLiteral("Text(13)"), QStringLiteral("  "));
        expectMsg(QString(), QStringLiteral("Enter correct PHONE first."), vb::OK);
        click(QStringLiteral("cmdexit"));
        EXPECT_TRUE(window(QStringLiteral("frmSDIF"))->isVisible());
        EXPECT_EQ(ex1(), before);
        // Corrects the phone in the same session, so the second click on cmdexit goes through and
        // closes the screen.
        type(QStringLiteral("Text(13)"), QStringLiteral("312-555-0199"));
        type(QStringLiteral("Text(7)"), QStringLiteral("Pat Coach"));
        choose(QStringLiteral("Comboorg"), QStringLiteral("7 YMCA"));
        click(QStringLiteral("cmdexit"));
    });
    // Four numbers of two characters each, then "Pat Coach" padded to 30, then the phone: 8 + 30 +
    // 12 = 50, the length that is read back on the next open.
    EXPECT_EQ(ex1(), QStringLiteral("6 0 1 0 Pat Coach                     312-555-0199"));
    EXPECT_EQ(setupValue(SetupActiveSequenceId), QString());
}

TEST_F(FrmSdifTest, TheCloseBoxWithABlankPhoneClosesWithoutStoring)
{
    const QString before = ex1();
    // The same message appears as with cmdexit, but here it does not hold the screen open: it
    // closes and the contact stays as it was.
    openScreen([this] {
        type(QStringLiteral("Text(13)"), QString());
        expectMsg(QString(), QStringLiteral("Enter correct PHONE first."), vb::OK);
        window(QStringLiteral("frmSDIF"))->close();
    });
    EXPECT_EQ(ex1(), before);
    // The screen is unloaded, not merely hidden.
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmSDIF")), nullptr);
}

TEST_F(FrmSdifTest, ExportDataWritesTheFileAndReports)
{
    // The ZIP named in the report below has the same folder and base name, with only the extension
    // changed.
    const QString file = path(QStringLiteral("Spring-RES.SD3"));
    openScreen([this, file] {
        type(QStringLiteral("Text(7)"), QStringLiteral("Pat Coach"));
        type(QStringLiteral("Text(13)"), QStringLiteral("111-111-1111"));
        // Ticking the box raises this note at once, so it must be expected before the click.
        expectMsg(QStringLiteral("Note..."), QStringLiteral("Exports only the team highlighted if this box is checked"),
                  vb::OK);
        click(QStringLiteral("chkoneteam"));
        EXPECT_TRUE(find<QLineEdit>(QStringLiteral("TXTTeamName"))->isVisible());
        type(QStringLiteral("TXTTeamName"), QStringLiteral("XX"));
        // The answer to the save dialog and the report are both prepared here, because cmdexport
        // runs through the two before it returns. The counts are Amy, her one entry and relay A;
        // the other three legs are not counted as swimmers.
        answerSaveFile(file);
        expectMsg(QStringLiteral("Export data"),
                  QStringLiteral("You just exported SD3 (SDIF) data to file: ") + file +
                      QStringLiteral("\r\r and a ZIP version: ") + path(QStringLiteral("Spring-RES.ZIP")) +
                      QStringLiteral("\r\rNumber of swimmers: 1\r\rNumber of entries: 1\r\rNumber of relays: 1\r\r\r"
                                     "IF YOU ARE EMAILING THIS FILE, SENDING THE .ZIP VERSION IS RECOMMENDED."),
                  vb::OK);
        click(QStringLiteral("cmdexport"));
        // The export changes the boxes too: this phone replaces the one typed above, and the team
        // name is emptied.
        EXPECT_EQ(textOf(QStringLiteral("Text(13)")), QStringLiteral("222-222-2222"));
        EXPECT_EQ(textOf(QStringLiteral("TXTTeamName")), QString());
        click(QStringLiteral("cmdexit"));
    });
    EXPECT_TRUE(QFileInfo::exists(file));
    // cmdexit stores what the box holds at that moment, so the contact ends with the replaced
    // phone and not the typed one.
    EXPECT_TRUE(ex1().endsWith(QLatin1String("222-222-2222")));
}

TEST_F(FrmSdifTest, ExportForMergeOpensTheDialogByNameAndRunsTheMerge)
{
    // The folder is stored with a closing separator here.
    setupValue(SetupMergeFolder) = home() + QStringLiteral("/");
    const QString file = path(QStringLiteral("MERGEev1-2.CVF"));
    onModal(QStringLiteral("FrmGetExportData"), [this, file](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Export Data"));
        // 12 to 5 runs backwards and is refused. The dialog stays open, so the same script can
        // enter 1 to 2 and press OK again.
        type(QStringLiteral("TxtStart"), QStringLiteral("12"));
        type(QStringLiteral("TxtEnd"), QStringLiteral("5"));
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Enter correct numbers."), vb::OK);
        click(QStringLiteral("CmdOK"));
        type(QStringLiteral("TxtStart"), QStringLiteral("1"));
        type(QStringLiteral("TxtEnd"), QStringLiteral("2"));
        // Both answers wait for the second OK: first the file name, then the closing message.
        // Events 1 and 2 hold Amy's swim and relay A, hence 1 and 1.
        answerSaveFile(file);
        expectMsg(QString(), QStringLiteral("Saved 1 Swimmers and 1 relays."), vb::OK);
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_TRUE(WindowRegistry::open(QStringLiteral("FrmGetExportData"), QStringLiteral("Export for Merge")));
    verifyPrompts();
    // The script's own checks cannot see the file on disk, so it is looked for once the dialog has
    // gone.
    EXPECT_TRUE(QFileInfo::exists(file));
    // Cancelling the save dialog still closes the dialog.
    onModal(QStringLiteral("FrmGetExportData"), [this](QWidget*) {
        type(QStringLiteral("TxtStart"), QStringLiteral("1"));
        type(QStringLiteral("TxtEnd"), QStringLiteral("2"));
        // No message is expected in this run, so a saved or failed report would count as an error
        // under the strict prompts.
        answerSaveFile(QString());
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_TRUE(WindowRegistry::open(QStringLiteral("FrmGetExportData"), QStringLiteral("Export for Merge")));
    verifyPrompts();
    // Unloaded as well as closed, though nothing was saved.
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("FrmGetExportData")), nullptr);
}

TEST_F(FrmSdifTest, TheSuggestedNameIsWrittenAsAnSd3FileThatTheImportScreenLists)
{
    const QString folder = path(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The proposed file name lies in this folder, so it must exist and be stored before the screen
    // exports.
    setupValue(SetupBackupFolder) = folder;
    // The meet name is cut to 15 characters: "Spring Splash Invitational" gives "Spring Splash I",
    // followed by "-RES.SD3".
    const QString file = folder + QStringLiteral("/Spring Splash I-RES.SD3");
    openScreen([this, file, folder] {
        type(QStringLiteral("Text(7)"), QStringLiteral("Pat Coach"));
        // Takes the name the dialog proposes instead of supplying one, so the proposal itself is
        // under test.
        acceptSaveFile();
        expectMsg(QStringLiteral("Export data"),
                  QStringLiteral("You just exported SD3 (SDIF) data to file: ") + file +
                      QStringLiteral("\r\r and a ZIP version: ") + folder +
                      QStringLiteral("/Spring Splash I-RES.ZIP\r\rNumber of swimmers: 1\r\rNumber of entries: 1\r\r"
                                     "Number of relays: 1\r\r\rIF YOU ARE EMAILING THIS FILE, SENDING THE .ZIP "
                                     "VERSION IS RECOMMENDED."),
                  vb::OK);
        click(QStringLiteral("cmdexport"));
        click(QStringLiteral("cmdexit"));
    });
    EXPECT_TRUE(QFileInfo::exists(file));
    // The import screen opened on that folder lists the file (and the archive beside it).
    setupValue(SetupTimeConversion) = QString();
    // Set before the import screen opens, because its file list is filled from this folder.
    setupValue(SetupSdifImportFolder) = folder;
    registerSdifImportWindows();
    open<frmimportsdif>();
    const QListWidget* files = find<QListWidget>(QStringLiteral("File1"));
    ASSERT_NE(files, nullptr);
    QStringList listed;
    for (int i = 0; i < files->count(); ++i)
        listed << files->item(i)->text();
    // Compares the whole list, so a further file left in the folder would fail the test as well.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Spring Splash I-RES.SD3"), QStringLiteral("Spring Splash I-RES.ZIP")}));
}

TEST_F(FrmSdifTest, TheTeamGridShowsItsThreeColumnsAndTheCurrentRowInLightCyan)
{
    // A second team is needed to have a row that is not the current one.
    addTeam(QStringLiteral("Aurora"), QStringLiteral("AURAQ"), QStringLiteral("PN"));
    openScreen([this] {
        Grid* g = grid(QStringLiteral("TeamsGrid"));
        ASSERT_NE(g, nullptr);
        // Lets the layout finish; widths and scroll bars measured earlier might not be the final
        // ones.
        settle();
        // Name, Initials and LSC whole: each column at least as wide as its heading, all inside the
        // grid, no horizontal scroll bar.
        for (int c = 0; c < 3; ++c) {
            // sectionSizeHint is the width the heading needs, so a narrower column would cut its
            // text.
            EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c)) << c;
            // Position plus width is the column's right edge, measured in the viewport.
            EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width()) << c;
        }
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
        // 4500 twips are 300 pixels at 96 dots per inch, at 15 twips to the pixel.
        EXPECT_GE(g->width(), twipsToPixels(4500));
        // The current cell is drawn in its row's light cyan, the other row in light yellow.
        ASSERT_EQ(g->row(), 0);
        // The colours below depend on which cell is current, so the test stops if it is not the
        // first.
        ASSERT_EQ(g->col(), 0);
        // Reads the colour from the painted picture, because an item's brush would not show what
        // is drawn for the current cell.
        const QImage shown = g->viewport()->grab().toImage();
        const auto colourAt = [&](int row) {
            const QRect cell = g->visualRect(g->model()->index(row, 0));
            // Three pixels in from the top right corner keeps the sample inside the cell and off
            // its border lines.
            return QColor(shown.pixel(cell.right() - 3, cell.top() + 3)).name();
        };
        EXPECT_EQ(colourAt(0), QStringLiteral("#e0ffff"));
        EXPECT_EQ(colourAt(1), QStringLiteral("#ffffc0"));
        window(QStringLiteral("frmSDIF"))->hide();
    });
}
