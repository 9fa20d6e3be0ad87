/*
 * Runs the award label dialog through the notifier's labelinfo request and checks the LabelInfo it
 * returns, the setup record and printers table it writes, and the output of its test and clear
 * buttons. A test prepares record positions and database rows, then calls ask, whose script clicks
 * and types while the dialog is up and must end by closing it. A message box has to be announced
 * with expectMsg before the action that raises it. setRecord counts positions from 1 and
 * record().mid from 0, so format position 21 is read back as mid(20, 1).
 */
#include "awardlabelstest.h"

#include "common/printers.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "results/awardlabeloptions.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>

// "Award Labels" driven headless through the run's request, as the director uses it.

namespace
{
using namespace awardlabelmsg;

// The helpers look widgets up by object name in the open dialog, so they are of use only inside a
// script passed to ask. The printer2 and count helpers read the database instead, and work before,
// during and after the dialog.
class AwardLabelDialogTest : public AwardLabelsTest
{
protected:
    // Asks the dialog for event `ev` as the run does; the script drives it and closes it.
    LabelInfo ask(const std::function<void()>& script, qint16 ev = 5, bool saving = false)
    {
        // Registered before the request is sent, because the request brings up the window the
        // script waits for. The callback holds script by reference, so it has to run before ask
        // returns.
        onModal(QStringLiteral("frmawardlabels"), [&](QWidget*) { script(); });
        LabelInfo info;
        info.ev = ev;
        // Starts at 1, so a 0 found afterwards was set during the request. Leaving through
        // cmdcancel gives 0; cmdok, cmdpreview and CmdPrintSaved leave 1.
        info.cflag = 1;
        notifier().labelinfo(info, saving);
        return info;
    }
    // A missing window or widget reads as false instead of dereferencing null; checked does the
    // same.
    bool enabled(const QString& name) { return findChild(name) && findChild(name)->isEnabled(); }
    bool checked(const QString& name)
    {
        // The cast to the common button base lets one helper serve both check boxes and option
        // buttons; a widget of another kind gives null and reads as unchecked.
        auto* b = qobject_cast<QAbstractButton*>(findChild(name));
        return b && b->isChecked();
    }
    QWidget* findChild(const QString& name)
    {
        QWidget* w = window(QStringLiteral("frmawardlabels"));
        return w ? w->findChild<QWidget*>(name) : nullptr;
    }
    QString printer2() { return value(QStringLiteral("SELECT PRINTER2 FROM printers")).toString(); }
    int count(const char* table)
    {
        return value(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
};

} // namespace

TEST_F(AwardLabelDialogTest, DymoFormatOpensWithRowOneAndBothBoxesOffAndAClickOnTheFormatSetsItAtOnce)
{
    setRecord(21, QStringLiteral("3"));
    // Row 7 is stored on purpose: with format 3 the box must show 1 and not the stored value.
    setRecord(4, QStringLiteral("7 "));
    ask([&] {
        EXPECT_EQ(textOf(QStringLiteral("txtrow")), QStringLiteral("1"));
        EXPECT_FALSE(enabled(QStringLiteral("txtrow")));
        EXPECT_FALSE(enabled(QStringLiteral("txtBlanks")));
        EXPECT_TRUE(checked(QStringLiteral("optlabel(3)")));
        EXPECT_EQ(findChild(QStringLiteral("optlabel(3)"))->styleSheet(), QStringLiteral("color: blue;"));
        // Format 3 is already the checked one, so this click changes no selection. It still has to
        // enable txtBlanks, which loading leaves off.
        click(QStringLiteral("optlabel(3)"));
        EXPECT_TRUE(enabled(QStringLiteral("txtBlanks")));
        EXPECT_FALSE(enabled(QStringLiteral("txtrow")));
        // Format 4 uses a start row and no blanks, so the two boxes swap their enabled state and
        // the blue mark moves with the choice.
        click(QStringLiteral("optlabel(4)"));
        EXPECT_EQ(record().mid(20, 1), QStringLiteral("4")); // in memory at once
        EXPECT_TRUE(enabled(QStringLiteral("txtrow")));
        EXPECT_FALSE(enabled(QStringLiteral("txtBlanks")));
        EXPECT_TRUE(findChild(QStringLiteral("optlabel(3)"))->styleSheet().isEmpty());
        EXPECT_EQ(findChild(QStringLiteral("optlabel(4)"))->styleSheet(), QStringLiteral("color: blue;"));
        click(QStringLiteral("cmdcancel"));
    });
}

// A range is accepted when it starts at 1 or above and does not end before it starts; equal ends
// are fine. Accepting 2 to 5 lifts the individual places from 3 to 5, whereas 3 to 3 leaves them
// at 3. A refused range changes nothing.
TEST_F(AwardLabelDialogTest, SpecificPlacesAreCheckedAndRaiseThePlacesForIndividuals)
{
    const struct {
        const char* from;
        const char* to;
        bool accepted;
        int places;
    } cases[] = {{"2", "5", true, 5}, {"0", "5", false, 3}, {"3", "3", true, 3}, {"4", "2", false, 3},
                 {"1", "", false, 3}};
    for (const auto& c : cases) {
        // Stored afresh for each case, since the accepted 2 to 5 raises the places to 5 and the
        // next case has to start from 3 again.
        setRecord(1, QStringLiteral("3  "));
        const LabelInfo info = ask([&] {
            EXPECT_FALSE(enabled(QStringLiteral("txtFROM")));
            check(QStringLiteral("chkplaces"));
            EXPECT_EQ(findChild(QStringLiteral("lblFROM"))->styleSheet(), QStringLiteral("color: blue;"));
            type(QStringLiteral("txtFROM"), QString::fromLatin1(c.from));
            type(QStringLiteral("txtTO"), QString::fromLatin1(c.to));
            if (!c.accepted)
                expectMsg(QString::fromLatin1(ReminderTitle), QString::fromLatin1(PlaceValues), vb::OK);
            click(QStringLiteral("cmdok"));
            if (!c.accepted) {
                // A refusal keeps the dialog open, so the script must cancel it; that cancel is
                // where the 0 in cflag comes from.
                EXPECT_TRUE(window(QStringLiteral("frmawardlabels"))->isVisible()) << c.from << c.to;
                click(QStringLiteral("cmdcancel"));
            }
        });
        EXPECT_EQ(info.cflag, c.accepted ? 1 : 0) << c.from << c.to;
        EXPECT_EQ(info.IndivPlaces, c.places) << c.from << c.to;
        if (c.accepted) {
            EXPECT_EQ(info.PrintPreview1, 1);
            EXPECT_EQ(info.Preview, 0);
            // Positions 14 to 20 hold the check mark and the two ends, each end padded to three
            // characters. For 2 to 5 they read "12  5  ".
            EXPECT_EQ(record().mid(13, 7), QStringLiteral("1") + QString::fromLatin1(c.from).leftJustified(3) +
                                               QString::fromLatin1(c.to).leftJustified(3));
        }
        verifyPrompts();
    }
}

TEST_F(AwardLabelDialogTest, AStartRowAbove10IsRefusedAndBecomesOne)
{
    // Format 1 keeps the row box enabled; format 3 would lock it and the typing below could not be
    // tested.
    setRecord(21, QStringLiteral("1"));
    const LabelInfo info = ask([&] {
        type(QStringLiteral("txtrow"), QStringLiteral("11"));
        expectMsg(QString(), QString::fromLatin1(RowTooHigh), vb::OK);
        // The check runs when the focus leaves the box, so Tab raises the message and not the
        // typing. The highest accepted row, 10, then passes the same way without one.
        press(QStringLiteral("txtrow"), Qt::Key_Tab);
        EXPECT_EQ(textOf(QStringLiteral("txtrow")), QStringLiteral("1"));
        type(QStringLiteral("txtrow"), QStringLiteral("10"));
        press(QStringLiteral("txtrow"), Qt::Key_Tab);
        click(QStringLiteral("cmdok"));
    });
    EXPECT_EQ(info.row, 10);
}

// Leaving without printing still saves: both ways out return cflag 0, yet the places, check boxes
// and printer must be in LabelInfo, in the record and in the database.
TEST_F(AwardLabelDialogTest, ExitAndTheCloseBoxStoreEveryChoiceAndTheLabelPrinter)
{
    for (const bool closeBox : {false, true}) {
        // Blanked on both passes so that the second, through the close box, cannot succeed on what
        // the first one stored.
        record() = QString();
        // A value that differs from the expected 0, so the check below proves that closing wrote
        // the index.
        setupValue(SetupLabelPrinterIndex) = QStringLiteral("9");
        const LabelInfo info = ask([&] {
            type(QStringLiteral("Text1(2)"), QStringLiteral("6"));
            type(QStringLiteral("txtRelays"), QStringLiteral("2"));
            check(QStringLiteral("ChkDQ"));
            check(QStringLiteral("ChkEXH"));
            // The click on a printer stores it at once.
            expectMsg(QString(), QString::fromLatin1(CheckFormat), vb::OK);
            choose(QStringLiteral("secondprinter"), QStringLiteral("Office Laser"));
            verifyPrompts();
            EXPECT_EQ(printer2(), QStringLiteral("Office Laser"));
            if (closeBox)
                window(QStringLiteral("frmawardlabels"))->close();
            else
                click(QStringLiteral("cmdcancel"));
        });
        EXPECT_EQ(info.cflag, 0);
        EXPECT_EQ(info.PRINTSAVED, 0);
        EXPECT_EQ(info.IndivPlaces, 6);
        EXPECT_EQ(info.RelayPlaces, 2);
        // A checked box is returned as -1 and an unchecked one as 0, so compare with these values
        // and not with 1.
        EXPECT_EQ(info.DQQ, -1);
        EXPECT_EQ(info.EXX, -1);
        EXPECT_EQ(info.pb, 0);
        EXPECT_EQ(printer2(), QStringLiteral("Office Laser"));
        EXPECT_EQ(setupValue(SetupLabelPrinterIndex), QStringLiteral("0"));
        EXPECT_EQ(directPrinterName(), QStringLiteral("Office Laser"));
        EXPECT_EQ(record().left(3), QStringLiteral("6  "));
        // Positions 24 to 26 are the relay places, padded to three, and five one-character flags
        // follow. The two 1s among them match the two boxes checked in the script.
        EXPECT_EQ(record().mid(23, 8), QStringLiteral("2  10100"));
        // On disk as well.
        QStringList onDisk;
        getsetup(onDisk);
        EXPECT_EQ(onDisk.value(SetupAwardLabelOptions), record());
        // A closed dialog may be gone altogether or merely hidden; both count as closed here.
        EXPECT_FALSE(window(QStringLiteral("frmawardlabels")) &&
                     window(QStringLiteral("frmawardlabels"))->isVisible());
    }
}

TEST_F(AwardLabelDialogTest, TheTeamListGivesTheChosenTeamsId)
{
    exec(QStringLiteral("DELETE FROM teams"));
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (417, 'Dolphins', 'DOL', 'PC')"));
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (23, 'Anchors', 'ANC', 'PC')"));
    // An entry in the team list is fixed-width text: name in 25 characters, id in 10, initials in
    // 5, then a space and the LSC. choose needs the exact text, so a change of these widths must
    // be made here too.
    const QString anchors = QStringLiteral("Anchors").leftJustified(25) + QStringLiteral("23").leftJustified(10) +
                            QStringLiteral("ANC").leftJustified(5) + QStringLiteral(" PC");
    for (const bool pickTeam : {false, true}) {
        const LabelInfo info = ask([&] {
            EXPECT_EQ(textOf(QStringLiteral("comboteams")), QString::fromLatin1(AllTeams));
            EXPECT_EQ(QString::fromLatin1(AllTeams).size(), 32);
            if (pickTeam)
                choose(QStringLiteral("comboteams"), anchors);
            click(QStringLiteral("cmdok"));
        });
        // Id 23 belongs to the team inserted second, so neither a list position nor the first
        // team's 417 can pass for it. Leaving the list on its opening entry gives 0.
        EXPECT_EQ(info.team1, pickTeam ? 23 : 0);
    }
}

// An unknown stored name falls back to the PDF printer, and closing with cmdok saves that name and
// its index 4 over the old one. A port name such as "HP on LPT2" is kept, and its port digit goes
// to record position 22.
TEST_F(AwardLabelDialogTest, AStoredPrinterThatIsNotInstalledGivesTheLastPrinterWrittenBackOnClose)
{
    exec(QStringLiteral("UPDATE printers SET PRINTER2 = 'Gone Printer'"));
    ask([&] {
        EXPECT_EQ(textOf(QStringLiteral("secondprinter")), QString::fromLatin1(PdfPrinterName));
        click(QStringLiteral("cmdok"));
    });
    EXPECT_EQ(printer2(), QString::fromLatin1(PdfPrinterName));
    EXPECT_EQ(setupValue(SetupLabelPrinterIndex), QStringLiteral("4"));

    exec(QStringLiteral("UPDATE printers SET PRINTER2 = 'HP on LPT2'"));
    ask([&] {
        EXPECT_EQ(textOf(QStringLiteral("secondprinter")), QStringLiteral("HP on LPT2"));
        click(QStringLiteral("cmdok"));
    });
    EXPECT_EQ(record().mid(21, 1), QStringLiteral("2"));
}

TEST_F(AwardLabelDialogTest, AnAMeetRemindsAndTurnsTheChoiceToFinishOrder)
{
    exec(QStringLiteral("DELETE FROM cuts1"));
    exec(QStringLiteral("INSERT INTO cuts1 (EVENT, TYPE) VALUES (1, '21')"));
    setRecord(23, QStringLiteral("4"));
    // Announced before ask, because the message comes up during loading; by the time the script
    // runs, choice 4 has already been replaced by 1.
    expectMsg(QString::fromLatin1(ReminderTitle), QString::fromLatin1(TopFinishers), vb::OK);
    ask([&] {
        EXPECT_TRUE(checked(QStringLiteral("optLables(1)")));
        click(QStringLiteral("cmdok"));
    });
    EXPECT_EQ(record().mid(22, 1), QStringLiteral("1"));

    // A novice hears where the choice is made as the window loads.
    meetState().NoviceUser = -1;
    setRecord(23, QStringLiteral("1"));
    expectMsg(QString::fromLatin1(ReminderTitle), QString::fromLatin1(NoviceCuts), vb::OK);
    ask([&] { click(QStringLiteral("cmdcancel")); });
}

TEST_F(AwardLabelDialogTest, DetailsFollowTheMouseNotTheKeyboardAndOnlyPersonalBestCountsNtSeeds)
{
    setRecord(23, QStringLiteral("3"));
    ask([&] {
        // The keyboard changes the choice without a word.
        press(QStringLiteral("optLables(4)"), Qt::Key_Space);
        EXPECT_TRUE(checked(QStringLiteral("optLables(4)")));
        // Confirms that the key press raised no prompt before the mouse click's details are
        // announced.
        verifyPrompts();
        expectMsg(QString::fromLatin1(DetailsTitle), choiceDetails(8), vb::OK);
        click(QStringLiteral("optLables(8)"));
        EXPECT_TRUE(enabled(QStringLiteral("ChkNTCounts")));
        check(QStringLiteral("ChkNTCounts"));
        click(QStringLiteral("optLables(1)")); // no details for 1 to 3
        // ChkNTCounts belongs to choice 8 alone: moving to another choice has to clear it as well
        // as disable it, or a hidden mark would stay behind.
        EXPECT_FALSE(enabled(QStringLiteral("ChkNTCounts")));
        EXPECT_FALSE(checked(QStringLiteral("ChkNTCounts")));
        expectMsg(QString::fromLatin1(ReminderTitle), QString::fromLatin1(PersonalBest), vb::OK);
        check(QStringLiteral("ChkPB"));
        check(QStringLiteral("ChkPB"), false); // unchecking says nothing
        click(QStringLiteral("cmdok"));
    });
    // Pins the wording and the doubled carriage returns that separate its lines; an edit to the
    // message text has to be repeated here.
    EXPECT_EQ(choiceDetails(5), QStringLiteral("This choice will divide each event into TWO SECTIONS for the\r\r"
                                               "purpose of awards. Each section will be made up of HALF of those\r\r"
                                               "who competed and were not disqualified.  Scoring is unaffected."));
}

// The division and league settings change together, so the passes cover both on and both off. Only
// the enabled state of choice 7 follows them; finish order is selected in both.
TEST_F(AwardLabelDialogTest, LoadingFollowsTheDivisionAndLeagueSettings)
{
    for (const bool divisions : {false, true}) {
        setOption(ScoringOption::MultipleDivisions, divisions ? QStringLiteral("2") : QStringLiteral("1"));
        setupValue(SetupLeagueLabels) = divisions ? QStringLiteral("Y") : QStringLiteral("N");
        record() = QString(); // position 23 blank: finish order wins over the league's choice
        ask([&] {
            EXPECT_EQ(enabled(QStringLiteral("optLables(7)")), divisions);
            EXPECT_TRUE(checked(QStringLiteral("optLables(1)")));
            EXPECT_FALSE(enabled(QStringLiteral("txtFROM")));
            // ask passes saving as false by default, and without saving there is nothing to print
            // from the queue, so the button stays off.
            EXPECT_FALSE(enabled(QStringLiteral("CmdPrintSaved")));
            click(QStringLiteral("cmdcancel"));
        });
    }
}

TEST_F(AwardLabelDialogTest, PreviewAndPrintSavedSetTheirFlagsAndPreviewMarksADotMatrixPrinter)
{
    exec(QStringLiteral("UPDATE printers SET PRINTER2 = 'Epson DMP ON LPT1'"));
    // One character is stored, and the value must come back 50 long: it is padded so that the four
    // characters from position 47 can be written.
    setupValue(SetupPrinterPorts) = QStringLiteral("1");
    LabelInfo info = ask([&] { click(QStringLiteral("cmdpreview")); });
    EXPECT_EQ(info.cflag, 1);
    EXPECT_EQ(info.PrintPreview1, 0);
    // Preview carries -1 for true while PrintPreview1 drops to 0; printing, as in the
    // CmdPrintSaved part, gives 0 and 1.
    EXPECT_EQ(info.Preview, -1);
    EXPECT_EQ(info.PRINTSAVED, 0);
    EXPECT_EQ(setupValue(SetupPrinterPorts).size(), 50);
    EXPECT_EQ(setupValue(SetupPrinterPorts).mid(46, 4), QStringLiteral("1PT1"));
    EXPECT_EQ(directPrinterName(), QString()); // a "DMP ON" name is no platform printer

    // Saving is passed as true here because CmdPrintSaved is disabled otherwise.
    info = ask([&] { click(QStringLiteral("CmdPrintSaved")); }, 5, true);
    EXPECT_EQ(info.cflag, 1);
    EXPECT_EQ(info.PrintPreview1, 1);
    EXPECT_EQ(info.Preview, 0);
    EXPECT_EQ(info.PRINTSAVED, -1);

    exec(QStringLiteral("UPDATE printers SET PRINTER2 = 'Label Writer'"));
    ask([&] { click(QStringLiteral("cmdpreview")); });
    // A printer without a "DMP ON" name must reset all four characters, so nothing of the earlier
    // "1PT1" remains.
    EXPECT_EQ(setupValue(SetupPrinterPorts).mid(46, 4), QStringLiteral("0   "));
}

TEST_F(AwardLabelDialogTest, KeysF1IsSwallowedAltRGoesToTheRowAndEnterMovesOn)
{
    // Alt+R can move to the row box only while it is enabled, which format 1 ensures.
    setRecord(21, QStringLiteral("1"));
    ask([&] {
        auto* start = find<QLineEdit>(QStringLiteral("Text1(0)"));
        start->setFocus();
        press(QStringLiteral("Text1(0)"), Qt::Key_Return);
        EXPECT_TRUE(find<QLineEdit>(QStringLiteral("Text1(1)"))->hasFocus());
        press(QStringLiteral("Text1(1)"), Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(find<QLineEdit>(QStringLiteral("txtrow"))->hasFocus());
        press(QStringLiteral("txtrow"), Qt::Key_F1);
        type(QStringLiteral("Text1(0)"), QStringLiteral("99999"));
        type(QStringLiteral("Text1(1)"), QStringLiteral("1a2"));
        click(QStringLiteral("cmdok"));
    });
    // Positions 8 to 13 hold the two Text1 boxes, three characters each. "99999" is cut to "999",
    // and "1a2" loses its letter and is padded to "12 ".
    EXPECT_EQ(setupValue(SetupAwardLabelOptions).mid(7, 6), QStringLiteral("99912 "));
}

// ---- test labels

TEST_F(AwardLabelDialogTest, ThePortTestWritesTheTestTextAfterTheDirectorsYes)
{
    const QString file = lptFile(QStringLiteral("LPT2"));
    exec(QStringLiteral("UPDATE printers SET PRINTER2 = 'HP on LPT2'"));
    ask([&] {
        expectMsg(QString::fromLatin1(ContinueTitle), QString::fromLatin1(PrinterReady), vb::No);
        click(QStringLiteral("CmdTest"));
        // Answering No must leave the port untouched, so the file does not even exist until the
        // second click is answered with Yes.
        EXPECT_FALSE(QFile::exists(file));
        expectMsg(QString::fromLatin1(ContinueTitle), QString::fromLatin1(PrinterReady), vb::Yes);
        click(QStringLiteral("CmdTest"));
        EXPECT_TRUE(window(QStringLiteral("frmawardlabels"))->isVisible());
        click(QStringLiteral("cmdcancel"));
    });
    EXPECT_EQ(readFile(file), QByteArray("\x0f"
                                         "THIS IS A TEST   THIS IS A TEST\r\n"
                                         "CENTER THIS PRINT ON A LABEL\r\n"
                                         "THIS IS A TEST   THIS IS A TEST\r\n"
                                         "CENTER THIS PRINT ON A LABEL\r\n"
                                         "THIS IS A TEST   THIS IS A TEST\r\n"
                                         "\r\n"));
    // Port output goes straight to the file; neither a direct document nor a report may be
    // produced beside it.
    EXPECT_TRUE(m_documents.isEmpty());
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(AwardLabelDialogTest, APortThatCannotBeWrittenAsksAndYesTriesAgain)
{
    {
        // The inner block matters: QSettings writes its pending values when it is destroyed, so
        // the entry is on disk before the dialog opens. The folder does not exist, which makes
        // opening the port fail.
        QSettings s(path(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Printing/LPT2"), path(QStringLiteral("no/such/folder/lpt2")));
    }
    exec(QStringLiteral("UPDATE printers SET PRINTER2 = 'HP on LPT2'"));
    ask([&] {
        expectMsg(QString::fromLatin1(ContinueTitle), QString::fromLatin1(PrinterReady), vb::Yes);
        // The first Yes retries and fails again, the No gives up. The ready question is not
        // repeated between tries.
        expectMsg(QString::fromLatin1(PrinterErrorTitle), QString::fromLatin1(PrinterError), vb::Yes);
        expectMsg(QString::fromLatin1(PrinterErrorTitle), QString::fromLatin1(PrinterError), vb::No);
        click(QStringLiteral("CmdTest"));
        click(QStringLiteral("cmdcancel"));
    });
}

TEST_F(AwardLabelDialogTest, TheContinuousTestPrintsOneLabelSizedPageOnTheCurrentPrinter)
{
    setDirectPrinter(QStringLiteral("Label Writer"));
    // Format 2 is the continuous label, whose test is drawn directly on the printer and not
    // through a report.
    setRecord(21, QStringLiteral("2"));
    ask([&] {
        click(QStringLiteral("CmdTest"));
        click(QStringLiteral("cmdcancel"));
    });
    ASSERT_EQ(m_pdfs.size(), 1);
    EXPECT_EQ(m_pdfPrinters[0], QStringLiteral("Label Writer"));
    const DirectDocument& doc = m_documents[0];
    EXPECT_EQ(doc.fontName, QStringLiteral("times new roman"));
    EXPECT_EQ(doc.fontSize, 9);
    ASSERT_EQ(doc.pages.size(), 1);
    // Asserted rather than expected, since the lines are indexed next. The first line holds one
    // space and the five text lines start at x 288.
    ASSERT_EQ(doc.pages[0].lines.size(), 6);
    EXPECT_EQ(doc.pages[0].lines[0].segments[0].text, QStringLiteral(" "));
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(doc.pages[0].lines[i].segments[0].x, 288);

    int pages = 0;
    const QSizeF size = pdfPageSize(m_pdfs[0], &pages);
    EXPECT_EQ(pages, 1);
    // The label is 5400 by 1453 twips; at 20 twips to the point that is 270 by 72.65 points.
    EXPECT_NEAR(size.width(), 5400 / 20.0, 0.5);
    EXPECT_NEAR(size.height(), 1453 / 20.0, 0.5);
    QStringList lines = pdfLines(m_pdfs[0]);
    for (QString& l : lines)
        l = l.trimmed();
    // The leading blank line is dropped, so only the five text lines are compared.
    lines.removeAll(QString());
    EXPECT_EQ(lines, (QStringList{QString::fromLatin1(TestLabel), QString::fromLatin1(CenterLabel),
                                  QString::fromLatin1(TestLabel), QString::fromLatin1(CenterLabel),
                                  QString::fromLatin1(TestLabel)}));
}

// Labels stand three to a row, so the rows above the start row need (row - 1) * 3 empty labels:
// row 10 takes 27, row 2 takes 3 and row 1 none. Format 3 has no start row and takes none either.
TEST_F(AwardLabelDialogTest, TheSheetTestFillsTheUsedRowsAndPrintsTheTestRowsOnTheStartRow)
{
    const struct {
        const char* format;
        const char* row;
        int fillers;
    } cases[] = {{"1", "10", 27}, {"1", "1", 0}, {"4", "2", 3}, {"3", "", 0}};
    Database& report = *meetState().ReportDatabase;
    for (const auto& c : cases) {
        report.execute(QStringLiteral("DELETE FROM hstable4"));
        // A leftover row that the test print has to remove; the total of fillers plus 3 at the end
        // of the pass would expose it.
        report.execute(QStringLiteral("INSERT INTO hstable4 (NAMEE, PLACE) VALUES ('OLD LABEL', '1')"));
        m_reports.clear();
        setRecord(21, QString::fromLatin1(c.format));
        // Padded to the full two characters so that "1" also overwrites the 0 left by the earlier
        // "10".
        setRecord(4, QString::fromLatin1(c.row).leftJustified(2));
        ask([&] {
            click(QStringLiteral("CmdTest"));
            click(QStringLiteral("cmdcancel"));
        });
        EXPECT_EQ(m_reports, QStringList{QStringLiteral("zarnawards.rpt")}) << c.row;
        EXPECT_EQ(m_destinations.value(0), 0);
        // The fields must hold a space and not NULL, because a comparison with NULL is not true in
        // SQL and the row would not be counted.
        EXPECT_EQ(report.scalar(QStringLiteral("SELECT count(*) FROM hstable4 WHERE PLACE = '9999' AND EVNUM = '0' "
                                               "AND NAMEE = ' ' AND TEAM = ' ' AND \"TIME\" = ' ' AND AGE = ' ' "
                                               "AND EVENT = ' '"))
                      .toInt(),
                  c.fillers)
            << c.row;
        EXPECT_EQ(report.scalar(QStringLiteral("SELECT count(*) FROM hstable4 WHERE EVENT = 'THIS IS A TEST LABEL' "
                                               "AND RELAY1 = 'CHECK FOR ALIGNMENT' AND TEAM = 'DESIGNED FOR 3 x 10' "
                                               "AND PLACE = '0' AND EVNUM = '0'"))
                      .toInt(),
                  3);
        EXPECT_EQ(report.scalar(QStringLiteral("SELECT count(*) FROM hstable4")).toInt(), c.fillers + 3);
    }

    // On the sheet the three test labels fill the tenth row after 27 empty labels.
    report.execute(QStringLiteral("DELETE FROM hstable4"));
    // The last case above used format 3, so the table is filled again for row 10 before the real
    // template is laid out from it.
    setRecord(21, QStringLiteral("1"));
    setRecord(4, QStringLiteral("10"));
    ask([&] {
        click(QStringLiteral("CmdTest"));
        click(QStringLiteral("cmdcancel"));
    });
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(loadReportTemplate(QStringLiteral("zarnawards.rpt"), t, error)) << error.toStdString();
    DatabaseRowSource source(meetState().ReportDatabase);
    const auto model = layoutReport(t, source, {}, error);
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    ASSERT_EQ(model->pages.size(), 1);
    QList<double> tops;
    for (const auto& item : model->pages[0].texts)
        if (item.text == QLatin1String("THIS IS A TEST LABEL"))
            tops << item.rect.top();
    ASSERT_EQ(tops.size(), 3);
    // Nine rows of 72 points lie above the tenth, giving 36 + 648 + 4 = 688 points from the top of
    // the page.
    for (const double top : tops)
        EXPECT_NEAR(top, 36 + 9 * 72 + 4, 1); // the tenth row of labels
    int texts = 0;
    for (const auto& item : model->pages[0].texts)
        texts += item.text.trimmed().isEmpty() ? 0 : 1;
    EXPECT_EQ(texts, 3 * 4); // event, place, team and relay line of each test label; the fillers are empty
}

// ---- clearing the saved labels

TEST_F(AwardLabelDialogTest, ClearingIsRefusedWhileNotSaving)
{
    exec(QStringLiteral("INSERT INTO labeltable (\"ORDER\", EVNUM) VALUES (1, '3')"));
    // With saving off, the button answers with a message and asks no question, so the one waiting
    // label survives.
    ask(
        [&] {
            expectMsg(QString(), QString::fromLatin1(NotSaving), vb::OK);
            click(QStringLiteral("CmdClearSaved"));
            click(QStringLiteral("cmdcancel"));
        },
        5, false);
    EXPECT_EQ(count("labeltable"), 1);
}

TEST_F(AwardLabelDialogTest, EachAnswerYesEmptiesItsTable)
{
    // The two questions are independent: a No to the first does not skip the second. A
    // confirmation follows only a Yes, so the announcements are made in the order question,
    // confirmation, question, confirmation.
    for (const int labels : {vb::Yes, vb::No})
        for (const int records : {vb::Yes, vb::No}) {
            exec(QStringLiteral("DELETE FROM labeltable"));
            exec(QStringLiteral("DELETE FROM printed"));
            for (int i = 1; i <= 3; ++i) {
                exec(QStringLiteral("INSERT INTO labeltable (\"ORDER\", EVNUM) VALUES (?, '3')"), {i});
                exec(QStringLiteral("INSERT INTO printed (EV, EVENT) VALUES (?, 'Girls 100 Free')"), {i});
            }
            ask(
                [&] {
                    expectMsg(QString::fromLatin1(ClearLabelsTitle), QString::fromLatin1(ClearLabels), labels);
                    if (labels == vb::Yes)
                        expectMsg(QString(), QString::fromLatin1(LabelsCleared), vb::OK);
                    expectMsg(QString::fromLatin1(ClearRecordsTitle), QString::fromLatin1(ClearRecords), records);
                    if (records == vb::Yes)
                        expectMsg(QString(), QString::fromLatin1(RecordsCleared), vb::OK);
                    click(QStringLiteral("CmdClearSaved"));
                    EXPECT_TRUE(window(QStringLiteral("frmawardlabels"))->isVisible());
                    click(QStringLiteral("cmdcancel"));
                },
                5, true);
            EXPECT_EQ(count("labeltable"), labels == vb::Yes ? 0 : 3);
            EXPECT_EQ(count("printed"), records == vb::Yes ? 0 : 3);
            verifyPrompts();
        }
}
