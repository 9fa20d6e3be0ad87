/*
 * Runs the results screen in a real window and checks what its report choices, print commands and
 * web page do to the boxes, the stored setup and the meet file. The fixture puts in one event with
 * two timed swimmers; each test works the screen inside the callback of openResultsScreen and
 * leaves it through CMDEXIT. Messages and dialogs are modal, so they are announced with expectMsg
 * or onModal before the click or key that raises them. Print handlers, the write fault and the
 * busy timeout outlast a screen, so a test that changes one puts it back.
 */
#include "test_loadmeet.h"

#include "common/printreport.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/db/database.h"
#include "platform/textfile.h"
#include "results/reportoptionrules.h"
#include "results/save.h"
#include "results/savescore.h"
#include "results/resultscontroller.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/foreignlock.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>

#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

// The "Include on Report" frame and the print commands of the results screen, through the window.

namespace
{
class ReportOptionsTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        registerResultsSave();
        setup(SetupScoringOptions) = QStringLiteral("      2  ");
        // Twenty characters, all "0", so that a choice made on the screen shows as a changed
        // character. The tests read the first twelve for the boxes and the last one, position 19,
        // for the team score choice.
        setup(SetupResultsEntryOptions) = QStringLiteral("00000000000000000000");
        savesetup(meetState().SetupValues);
        addEvent({.number = 1});
        // Two swimmers with stored final times and places give the screen something to print; the
        // web page test looks for "Ann One" in its output.
        seeded(addAthlete("Ann", "One", "12"), 1, 1, 4, false, {{"finaltime", "40.00"}, {"finalplace", 1}});
        seeded(addAthlete("Bea", "Two", "12"), 1, 1, 5, false, {{"finaltime", "41.00"}, {"finalplace", 2}});
    }

    bool checked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }
    bool enabled(const QString& name) { return find<QWidget>(name)->isEnabled(); }
    // Reads the setup into a list of its own instead of looking at meetState().SetupValues.
    // value() gives an empty string for an index outside the list, so a wrong index fails a
    // comparison and does not crash.
    QString stored(int e)
    {
        QStringList values(86);
        getsetup(values);
        return values.value(e);
    }
    // A space typed on a box changes it as the keyboard does.
    void spaceOn(const QString& name)
    {
        auto* b = find<QAbstractButton>(name);
        b->setFocus();
        // Qt toggles a focused button on Space without any mouse event. The tests rely on that
        // difference: the rules of the screen that hang on the mouse must stay silent here.
        QTest::keyClick(b, Qt::Key_Space);
        settle();
    }
};
} // namespace

TEST_F(ReportOptionsTest, OrderBoxesExcludeEachOtherWithTheirReminders)
{
    const QString reminder = QStringLiteral("Reminder");
    openResultsScreen([&](ENTERINGRESULTS* w) {
        click("CmdShowFormat");
        EXPECT_EQ(w->CmdShowFormat->text(), "HIDE Report Formatting");

        // The message comes up while click() is still running, so it has to be announced before
        // the click.
        expectMsg(reminder, "Shows results by heat in LANE ORDER.", vb::OK);
        click("ChkByHeat");
        EXPECT_TRUE(checked("ChkByHeat"));
        EXPECT_TRUE(checked("chkinclude(1)")) << "By Heat/Lane shows heats and lanes";

        expectMsg(reminder, "Shows results by heat in PLACE (TIME) ORDER.", vb::OK);
        click("ChkHeatPlace");
        EXPECT_TRUE(checked("ChkHeatPlace"));
        EXPECT_FALSE(checked("ChkByHeat"));

        // Set in code, not clicked, so the rule of the array does not run yet. The box is then set
        // when ChkByDiv is clicked, and that click has to clear it.
        w->chkinclude[7]->setChecked(true);
        expectMsg(reminder, "Shows results by the Divisions as set on the Scoring Screen", vb::OK);
        click("ChkByDiv");
        EXPECT_TRUE(checked("ChkByDiv"));
        EXPECT_FALSE(checked("ChkHeatPlace"));
        EXPECT_FALSE(checked("chkinclude(7)"));
        verifyPrompts();

        // Every later click on a box of the array clears "Points Earned" again while "By Div." stays.
        w->chkinclude[7]->setChecked(true);
        click("chkinclude(5)");
        EXPECT_FALSE(checked("chkinclude(7)"));
        // Three boxes stand now: chkinclude(1), chkinclude(5) and ChkByDiv, seen as "1" at
        // positions 0, 4 and 10. Box n of the array is at position n - 1, so the cleared
        // chkinclude(7) is the "0" at position 6. The boxes are stored while the screen is still
        // open, unlike the team score choice.
        EXPECT_EQ(stored(SetupResultsEntryOptions).left(12), "100010000010");

        // A click that clears an order box says nothing.
        click("ChkByDiv");
        EXPECT_FALSE(checked("ChkByDiv"));

        // The keyboard changes only the box.
        spaceOn("ChkByHeat");
        EXPECT_TRUE(checked("ChkByHeat"));
        verifyPrompts();

        click("CmdShowFormat");
        EXPECT_EQ(w->CmdShowFormat->text(), "INCLUDE on REPORT");
        spaceOn("CmdShowFormat");
        EXPECT_EQ(w->CmdShowFormat->text(), "INCLUDE on REPORT") << "no toggle from the keyboard";
        click("CMDEXIT");
    });
}

TEST_F(ReportOptionsTest, ColumnLayoutsExcludeEachOtherTheSeedHeatColumnsAndTeamScores)
{
    openResultsScreen([&](ENTERINGRESULTS* w) {
        click("CmdShowFormat");
        w->chkinclude[1]->setChecked(true);
        w->chkinclude[2]->setChecked(true);
        w->OptTeamScores[1]->setChecked(true);
        // One click has to undo the three choices set above: box 1 is cleared, boxes 1 and 2 are
        // disabled, and the team scores fall back to choice 0.
        click("chkinclude(6)");
        EXPECT_TRUE(checked("chkinclude(6)"));
        EXPECT_FALSE(checked("chkinclude(1)"));
        EXPECT_FALSE(enabled("chkinclude(1)"));
        EXPECT_FALSE(enabled("chkinclude(2)"));
        EXPECT_TRUE(checked("OptTeamScores(0)"));

        // The second layout takes the place of the first, so boxes 1 and 2 must stay disabled
        // across the change.
        click("chkinclude(8)");
        EXPECT_TRUE(checked("chkinclude(8)"));
        EXPECT_FALSE(checked("chkinclude(6)"));
        // Another box of the array keeps the two disabled.
        click("chkinclude(4)");
        EXPECT_FALSE(enabled("chkinclude(2)"));

        // This second click on box 8 clears it. With neither layout left, boxes 1 and 2 can be
        // used again, but what they held before is not brought back.
        click("chkinclude(8)");
        EXPECT_TRUE(enabled("chkinclude(1)"));
        EXPECT_TRUE(enabled("chkinclude(2)"));
        EXPECT_FALSE(checked("chkinclude(1)")) << "they stay clear";

        // The keyboard runs no rule: both layouts may stand, the print then takes the snaking one.
        click("chkinclude(6)");
        spaceOn("chkinclude(8)");
        EXPECT_TRUE(checked("chkinclude(6)"));
        EXPECT_TRUE(checked("chkinclude(8)"));
        click("CMDEXIT");
    });
}

// The two-column layouts carry no splits and four relay swimmers: the print choices say so beside them.
TEST_F(ReportOptionsTest, TheChoicesSayTheTwoColumnLayoutsCarryNoSplits)
{
    openResultsScreen([&](ENTERINGRESULTS* w) {
        // isVisible() is true only if the parents of the label are shown too, so the frame has to
        // be opened before the note is checked.
        click("CmdShowFormat");
        QLabel* note = w->findChild<QLabel*>(QStringLiteral("LabelTwoColumns"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(w->Frame2->isAncestorOf(note));
        EXPECT_EQ(note->text(), "The two-column layouts print no splits and relay swimmers 1-4 only.");
        click("CMDEXIT");
    });
}

TEST_F(ReportOptionsTest, TeamScoreChoicesTellWhatIsMissing)
{
    // With no rows in points, both the individual and the relay message are due, in the order in
    // which they are announced below. Choice 0 needs no points and must stay silent.
    exec("DELETE FROM points");
    const QString title = QString::fromLatin1(screenmsg::CannotScoreTitle);
    openResultsScreen([&](ENTERINGRESULTS*) {
        click("CmdShowFormat");
        click("OptTeamScores(0)");
        verifyPrompts();
        expectMsg(title, QString::fromLatin1(screenmsg::NoIndividualPoints), vb::OK);
        expectMsg(title, QString::fromLatin1(screenmsg::NoRelayPoints), vb::OK);
        click("OptTeamScores(1)");
        verifyPrompts();
        // One row with both kinds of points is enough to end the two messages. It is added while
        // the screen is open, so the table has to be looked at again on the next click.
        exec("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (1, '10', '20', 0)");
        expectMsg("Reminder",
                  "Will show male running scores for male events and \rfemale running scores for female events.",
                  vb::OK);
        click("OptTeamScores(2)");
        verifyPrompts();
        spaceOn("OptTeamScores(1)");
        verifyPrompts();
        EXPECT_EQ(stored(SetupResultsEntryOptions).mid(19), "0") << "the choice is stored when the screen closes";
        click("CMDEXIT");
    });
    // The twentieth character is now "1", for OptTeamScores(1). That choice was made with the
    // keyboard, so a change without a click is stored as well.
    EXPECT_EQ(stored(SetupResultsEntryOptions).mid(19), "1");
}

TEST_F(ReportOptionsTest, PrintAndPreviewFromTheScreen)
{
    QStringList shown;
    // The installer hands back the handler it replaces, which is kept for the end of the test. The
    // new one notes the file name and the copies as one string: zarnevresults1.rpt in 1 copy
    // becomes "zarnevresults1.rpt1".
    ReportPreviewHandler oldPreview = installReportPreview(
        [&](const QString& path, qint16, qint16 copies) { shown << path.section(QLatin1Char('/'), -1) + QString::number(copies); });
    ReportPrinter oldPrinter = installReportPrinter(
        [&](const QString& path, qint16, qint16 copies, const QString&, const QString&) {
            shown << QStringLiteral("printed ") + path.section(QLatin1Char('/'), -1) + QString::number(copies);
        });
    openResultsScreen([&](ENTERINGRESULTS* w) {
        EXPECT_EQ(w->cmdpreview->text(), "Previe&w Results");
        click("cmdpreview");
        EXPECT_EQ(CurrentTeamScoresMode(), "0B");
        click("cmdprint");
        EXPECT_EQ(w->state().PrintToPrinter, 1);
        click("CMDEXIT");
    });
    installReportPreview(oldPreview);
    installReportPrinter(oldPrinter);
    EXPECT_EQ(shown, (QStringList{"zarnevresults1.rpt1", "printed zarnevresults1.rpt1"}));
}

TEST_F(ReportOptionsTest, F10WritesTheEventsPageAndNothingElse)
{
    QTemporaryDir pages;
    // The page goes to a temporary folder that QTemporaryDir removes at the end of the test. The
    // folder is saved in the setup before the screen opens.
    setup(SetupHtmlFolder) = pages.path();
    savesetup(meetState().SetupValues);
    int printed = 0;
    ReportPreviewHandler oldPreview = installReportPreview([&](const QString&, qint16, qint16) { ++printed; });
    ReportPrinter oldPrinter =
        installReportPrinter([&](const QString&, qint16, qint16, const QString&, const QString&) { ++printed; });
    const QString page = pages.filePath(QStringLiteral("ev1f.htm"));
    openResultsScreen([&](ENTERINGRESULTS* w) {
        // The dialog blocks inside press(), so its handler must be in place before the key is
        // sent.
        onModal("FrmHTML", [&](QWidget*) {
            EXPECT_EQ(textOf("txtfilename"), "ev1f.htm");
            click("backup");
        });
        press("TDBGrid1", Qt::Key_F10);
        ASSERT_TRUE(QFile::exists(page));
        EXPECT_EQ(w->state().HtmlFileName, "") << "the reload after the page empties the name";
        const std::optional<QStringList> lines = readLines1252(page);
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(lines->value(0), "<html>");
        EXPECT_TRUE(lines->join(QLatin1Char('\n')).contains(QStringLiteral("Ann One"))) << lines->join(QLatin1Char('\n')).toStdString();

        // An existing page is replaced; a name without ".htm" is used as typed.
        QFile::resize(page, 0);
        // The page was cut to 0 bytes just before, so a size above 0 afterwards proves that it was
        // written again and not merely left there.
        onModal("FrmHTML", [&](QWidget*) { click("backup"); });
        press("TDBGrid1", Qt::Key_F10);
        EXPECT_GT(QFileInfo(page).size(), 0);
        onModal("FrmHTML", [&](QWidget*) {
            type("txtfilename", "results");
            click("backup");
        });
        press("TDBGrid1", Qt::Key_F10);
        EXPECT_TRUE(QFile::exists(pages.filePath(QStringLiteral("results"))));

        // Cancel writes nothing.
        QFile::remove(page);
        onModal("FrmHTML", [&](QWidget*) { click("CmdCancel"); });
        press("TDBGrid1", Qt::Key_F10);
        EXPECT_FALSE(QFile::exists(page));

        // A page that cannot be written (the disk full): the message with the path, no file, the screen
        // usable.
        const TextWriteFault oldFault = setTextWriteFault(
            [](const QString& path) { return path.contains(QLatin1String("ev1f")); });
        onModal("FrmHTML", [&](QWidget*) { click("backup"); });
        expectMsg("HTML Results",
                  "The web page " + QDir::toNativeSeparators(page) +
                      " could not be written: the file could not be written (no rights to the folder, or the disk "
                      "is full).",
                  vb::OK);
        press("TDBGrid1", Qt::Key_F10);
        // The fault is lifted before the checks and before the screen closes, so that it cannot
        // reach a later write.
        setTextWriteFault(oldFault);
        EXPECT_FALSE(QFile::exists(page));
        EXPECT_FALSE(w->state().ScreenBusy);
        click("CMDEXIT");
    });
    installReportPreview(oldPreview);
    installReportPrinter(oldPrinter);
    EXPECT_EQ(printed, 0) << "the page road prints nothing";
}

TEST_F(ReportOptionsTest, CopiesZeroPrintsNothingAndABusyMeetFileIsTold)
{
    int printed = 0;
    ReportPrinter oldPrinter =
        installReportPrinter([&](const QString&, qint16, qint16, const QString&, const QString&) { ++printed; });
    openResultsScreen([&](ENTERINGRESULTS* w) {
        // The choice goes into the meet row at once, while the screen is open. Zero is a valid
        // number of copies: the print command runs and sets ResultsPrinted, but the printer
        // handler is not called.
        choose("combonumprint", "0");
        EXPECT_EQ(value("SELECT copies FROM meet").toInt(), 0);
        EXPECT_EQ(w->state().PrintCopies, 0);
        click("cmdprint");
        EXPECT_EQ(printed, 0);
        EXPECT_TRUE(w->state().ResultsPrinted);

        // Another computer holds the meet row past the retries: told, the screen goes on.
        meetState().MeetDatabase->setBusyTimeout(50);
        {
            // The lock lasts to the end of this block, so the choice of 2 copies is made while the
            // file is held. The timeout of 50 ms set above keeps the wait for it short.
            ForeignLock lock(meetState().MeetDatabase->path());
            ASSERT_TRUE(lock.held());
            expectMsg("Not Saved",
                      "The number of printed copies was not saved.\r\r" + QString::fromLatin1(LockedReason),
                      vb::OK);
            choose("combonumprint", "2");
        }
        meetState().MeetDatabase->setBusyTimeout(5000);
        // The screen goes on with 2 copies although the meet row could not be written.
        EXPECT_EQ(w->state().PrintCopies, 2);
        click("CMDEXIT");
    });
    installReportPrinter(oldPrinter);
}
