/*
 * Works the results screen with timers that exchange files or start a receiving program, and with
 * the backup times stored beside the entries. Each test stores a timer code, opens the screen and
 * uses the controls that belong to that timer. Files are written under the test's own folder
 * before the button that reads them is clicked, and expected messages and dialogs are queued
 * before the action that raises them. Since saving is replaced by a stub, the outcome is read from
 * the grid, the boxes and the files, and the database shows what was not yet saved.
 */
#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "platform/ui/grid.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/testpaths.h"
#include "timing/ui/timerpanel.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// The results screen on event 1 (a timed final): Ann in lane 1 and Bea in lane 2 of heat 1, Cy in
// lane 1 of heat 2; the timer-file folder "Timer".
class ScreenTimerFilesTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        addEvent({.number = 1});
        seeded(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 1, 1, 1);
        seeded(addAthlete(QStringLiteral("Bea"), QStringLiteral("Moss"), QStringLiteral("12")), 1, 1, 2);
        // Cy shares lane 1 with Ann in another heat, so code that matched rows by lane alone would
        // be caught.
        seeded(addAthlete(QStringLiteral("Cy"), QStringLiteral("Park"), QStringLiteral("12")), 1, 2, 1);
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Timer"))));
        // Changed in memory here; the savesetup call in useTimer, which the tests make before
        // opening the screen, stores it with the rest.
        setup(SetupTimerFileFolder) = path(QStringLiteral("Timer"));
        // Saving is not what these tests look at: the screen's saves succeed without writing.
        saveEventBody() = [](ResultsScreenState&, qint16& refused) {
            // The count and the outcome have to agree: no refused row together with Saved lets the
            // screen carry on as after a full save.
            refused = 0;
            return SaveOutcome::Saved;
        };
    }
    // Swaps the single character at index 1 of the timer options, the place of the timer code, and
    // stores the whole setup so that the next screen opens with it.
    void useTimer(const char* code)
    {
        setup(SetupTimerOptions).replace(1, 1, QString::fromLatin1(code));
        savesetup(meetState().SetupValues);
    }
    // Replaces the file's content. It is closed when f goes out of scope, so the bytes are on disk
    // before the screen reads them. A failed ASSERT_TRUE leaves this helper but not the test that
    // called it.
    void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives the trimmed time for a heat and lane. An empty text means the row exists without a
    // time, while "<no lane>" means there is no such row.
    static QString timeIn(Grid* g, int heat, int lane)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, ResultsCols::HeatCol).trimmed() == QString::number(heat) &&
                g->text(r, ResultsCols::LaneCol).trimmed() == QString::number(lane))
                return g->text(r, ResultsCols::TimeCol).trimmed();
        return QStringLiteral("<no lane>");
    }
};
} // namespace

TEST_F(ScreenTimerFilesTest, IstGetRaceFromTheFrameFillsTheGrid)
{
    useTimer("9");
    // A file as the timing software writes it: header, then one line per lane.
    write(path(QStringLiteral("Timer/A01-001-01F0930.gen")),
          QByteArrayLiteral("1;1;1\r\n;31.25\r\n;32.50;32.40\r\n"));
    openResultsScreen([&](ENTERINGRESULTS* w) {
        EXPECT_EQ(textOf(QStringLiteral("CmdISTGETRACE")), QStringLiteral("Get &Race"));
        EXPECT_EQ(textOf(QStringLiteral("TXTISTHeat")), QStringLiteral("1"));
        // The file's two lines leave the meet's other lanes without a line: the import names them.
        expectMsg(QStringLiteral("NOTE"),
                  QStringLiteral("Lanes 3 to 8: the file has no line for them. They were taken as blank."),
                  vb::OK);
        click(QStringLiteral("CmdISTGETRACE"));
        EXPECT_EQ(timeIn(w->TDBGrid1, 1, 1), QStringLiteral(":31.25"));
        // Lane 2's line holds two times, 32.50 and 32.40, and the first is the one that goes into
        // the grid.
        EXPECT_EQ(timeIn(w->TDBGrid1, 1, 2), QStringLiteral(":32.50"));
        // After an import the heat box moves on, here from 1 to 2, ready for the next race.
        EXPECT_EQ(textOf(QStringLiteral("TXTISTHeat")), QStringLiteral("2"));

        // The override help, and a wrong override that leaves the box for the director to mend.
        expectMsg(
            QStringLiteral("Reminder"),
            QStringLiteral("To OVERRIDE the normal Heat and Lane, type 23/4 to mean that you wish to import "
                           "\rEvent 23, Heat 4 into the designated heat ."),
            vb::OK);
        click(QStringLiteral("CmdExplain"));
        // A bare 5 has no slash and no heat, so it does not fit the event/heat form such as 23/4.
        type(QStringLiteral("TxtEvent"), QStringLiteral("5"));
        expectMsg(
            QStringLiteral("Aborted"),
            QStringLiteral("To OVERRIDE the normal Heat and Lane, type 23/4 to mean that you wish to import "
                           "\rEvent 23, Heat 4 into the designated heat ."),
            vb::OK);
        click(QStringLiteral("CmdISTGETRACE"));
        EXPECT_EQ(textOf(QStringLiteral("TxtEvent")), QStringLiteral("5"));

        // The override box selects its whole text on focus.
        w->TxtEvent->setFocus();
        // The focus change has to take effect before the selection can be read.
        settle();
        EXPECT_EQ(w->TxtEvent->selectedText(), QStringLiteral("5"));

        // A cancelled folder chooser keeps the folder.
        answerFolder(QString());
        click(QStringLiteral("CmdSetISTPATH"));
        EXPECT_EQ(setup(SetupTimerFileFolder), path(QStringLiteral("Timer")));
        click(QStringLiteral("CMDEXIT"));
    });
}

// Answering Yes leads on to the start itself, which ends in the reminder because no DolphinProgram
// is set in this test. Both messages are queued in the order they appear.
TEST_F(ScreenTimerFilesTest, DolphinFrameStartProgramWithoutACommand)
{
    useTimer("D");
    openResultsScreen([&](ENTERINGRESULTS*) {
        expectMsg(QStringLiteral("Ready?"),
                  QStringLiteral(
                      "The BASE RECEIVING UNIT must be attached to your USB port before\rstarting the "
                      "Dolphin System.\r\rYou must FIRST set the correct PATH for the CTS Dolphin system "
                      "files.\r\r  READY TO START DOLPHIN?"),
                  vb::Yes);
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral(
                      "No Dolphin receiving program is set. Name it as DolphinProgram (a full path) in the "
                      "[Timing] section of corvalen.ini in the program folder."),
                  vb::OK);
        click(QStringLiteral("CmdStartDolphin"));
        verifyPrompts();
        click(QStringLiteral("CMDEXIT"));
    });
}

TEST_F(ScreenTimerFilesTest, TakeYourMarkDialogsFromTheFrame)
{
    useTimer("8");
    const QString tym = path(QStringLiteral("TYM"));
    ASSERT_TRUE(QDir().mkpath(tym));
    // Stored with the platform's separators, as the dialog's label shows it; the later comparison
    // with tym converts it back to forward slashes.
    setup(SetupTymFolder) = QDir::toNativeSeparators(tym);
    savesetup(meetState().SetupValues);
    openResultsScreen([&](ENTERINGRESULTS* w) {
        // "Save Event(s) for TYM": all events into the stored folder.
        onModal(QStringLiteral("frmTYM"), [this](QWidget*) {
            EXPECT_EQ(textOf(QStringLiteral("Label4")),
                      QDir::toNativeSeparators(path(QStringLiteral("TYM"))));
            check(QStringLiteral("OptEv(2)"));
            click(QStringLiteral("cmdok"));
        });
        expectMsg(QString(), QStringLiteral("Event files for Take Your Mark saved!"), vb::OK);
        click(QStringLiteral("CmdTYMSave"));
        verifyPrompts();
        // The event number is padded to three digits and followed by the round. The heat file
        // written further down adds the heat in two digits: EV001F, then EV001F01.
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("TYM/EV001F.QV"))));

        // "Set Path for Files" cancelled: the folder stays.
        onModal(QStringLiteral("frmTYMimport"), [this](QWidget*) {
            EXPECT_EQ(textOf(QStringLiteral("cmdOK")), QStringLiteral("Set Path"));
            click(QStringLiteral("cmdcancel"));
        });
        click(QStringLiteral("CmdSetPathTYM"));
        verifyPrompts();
        EXPECT_EQ(QDir::fromNativeSeparators(setup(SetupTymFolder)), tym);

        // "Import Heat" of heat 1 from the folder.
        write(path(QStringLiteral("TYM/EV001F01.tym")),
              QByteArrayLiteral("1\r\n1\r\n01 00:31.25\r\n02 00:32.50\r\n"));
        click(QStringLiteral("CmdImportTYM"));
        // The file's 00:31.25 appears as :31.25, as minutes of zero are not shown.
        EXPECT_EQ(timeIn(w->TDBGrid1, 1, 1), QStringLiteral(":31.25"));
        EXPECT_EQ(timeIn(w->TDBGrid1, 1, 2), QStringLiteral(":32.50"));
        EXPECT_EQ(textOf(QStringLiteral("TYMHeat")), QStringLiteral("2"));
        click(QStringLiteral("CMDEXIT"));
    });
}

TEST_F(ScreenTimerFilesTest, F12PutsTheTickedBackupIntoTheHeatsRow)
{
    useTimer("1");
    // The lowest EID is Ann's, who was seeded first, and the one after it is Bea's. The four times
    // differ so that the result tells which of them was used.
    exec(QStringLiteral(
        "UPDATE entries SET finalbutton1 = '31.10', finalbutton2 = '31.25', finalbutton3 = '31.20', "
        "finalpadtime = '31.12' WHERE EID = (SELECT min(EID) FROM entries)"));
    // Bea's fields are made NULL so that the later query can show what opening the backup dialog
    // does to them.
    exec(QStringLiteral(
        "UPDATE entries SET finalbutton1 = NULL, finalpadtime = NULL WHERE EID = (SELECT min(EID) + 1 "
        "FROM entries)"));
    openResultsScreen([&](ENTERINGRESULTS* w) {
        const auto rowOf = [w](int heat, int lane) {
            for (int r = 0; r < w->TDBGrid1->rowCount(); ++r)
                if (w->TDBGrid1->text(r, ResultsCols::HeatCol).trimmed() == QString::number(heat) &&
                    w->TDBGrid1->text(r, ResultsCols::LaneCol).trimmed() == QString::number(lane))
                    return r;
            return -1;
        };
        // The current cell decides which heat the backup dialog is opened for.
        w->TDBGrid1->setCurrentCell(rowOf(1, 1), ResultsCols::TimeCol);
        onModal(QStringLiteral("FormBackup"), [this](QWidget*) {
            toggleCell(QStringLiteral("TDBbackupGrid"), 0, 8); // lane 1: its backup time
            click(QStringLiteral("CmDUSE"));
        });
        press(QStringLiteral("TDBGrid1"), Qt::Key_F12);
        verifyPrompts();
        // 31.20 is the middle one of the three button times 31.10, 31.20 and 31.25. The pad time
        // 31.12 or an average, about 31.18, would give another text.
        EXPECT_EQ(timeIn(w->TDBGrid1, 1, 1), QStringLiteral(":31.20"));
        EXPECT_EQ(timeIn(w->TDBGrid1, 2, 1), QString()) << "another heat's lane 1";
        EXPECT_EQ(value(QStringLiteral(
                            "SELECT ifnull(finaltime, '') FROM entries WHERE EID = (SELECT min(EID) FROM "
                            "entries)"))
                      .toString()
                      .trimmed(),
                  QString())
            << "the entry takes it when the event is saved";
        // In SQL a NULL joined with || makes the whole result NULL, so getting "|" proves that
        // both fields now hold empty texts.
        EXPECT_EQ(value(QStringLiteral(
                            "SELECT finalbutton1 || '|' || finalpadtime FROM entries WHERE EID = (SELECT "
                            "min(EID) + 1 FROM entries)"))
                      .toString(),
                  QStringLiteral("|"))
            << "the heat's Null fields are empty texts";

        // "F12   FOR  BACKUP TIMES" with IGNORE: nothing changes.
        w->TDBGrid1->setCurrentCell(rowOf(1, 2), ResultsCols::TimeCol);
        onModal(QStringLiteral("FormBackup"), [this](QWidget*) { click(QStringLiteral("CmdNOTUSE")); });
        QTest::mouseClick(w->LabelBackupKey, Qt::LeftButton);
        settle();
        verifyPrompts();
        // Lane 1 keeps the time from the first round of the dialog, and lane 2, the current row
        // this time, stays blank.
        EXPECT_EQ(timeIn(w->TDBGrid1, 1, 1), QStringLiteral(":31.20"));
        EXPECT_EQ(timeIn(w->TDBGrid1, 1, 2), QString());
        // The label is reached in code as LabelBackupKey, but a lookup by object name has to use
        // Label13.
        EXPECT_EQ(w->LabelBackupKey->objectName(), QStringLiteral("Label13"));
        click(QStringLiteral("CMDEXIT"));
    });
}
