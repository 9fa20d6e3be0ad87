/*
 * Drives the results screen through its backup-timer controls: the F8 switch between timer frames,
 * the paired show-backups boxes, the all-times button and the window that a flagged heat opens.
 * Each screen test prepares setup and entries first and then opens the screen with a script that
 * ends by clicking CMDEXIT, so a changed timer or option meets a newly opened screen. The database
 * serves as input and as evidence: rows are changed behind the open screen and read back once it
 * has acted. The last test checks the scrolling arithmetic alone, without a screen.
 */
#include "test_loadmeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/ui/grid.h"
#include "results/backupheat.h"
#include "results/backupswitch.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "timing/timerconsoles.h"
#include "timing/ui/timerpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{
// One empty field of eight characters. Put in front of three times of eight characters each, it
// makes the first of them start at index 8.
const QString kBlank8 = QString(8, QLatin1Char(' '));

// The results screen on event 12, a timed final of eight heats of eight lanes (64 rows).
class BackupSwitchTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        addEvent({.number = 12});
        // Heats and lanes count from 1, so the first names run from H1L1 to H8L8. Tests reach a
        // row by these numbers, eid[2][3] being heat 2, lane 3.
        for (int heat = 1; heat <= Heats; ++heat)
            for (int lane = 1; lane <= 8; ++lane)
                eid[heat][lane] = seeded(addAthlete(QStringLiteral("H%1L%2").arg(heat).arg(lane),
                                                    QStringLiteral("Swim"), QStringLiteral("12")),
                                         12, heat, lane);
        registerResultsSave();
    }
    // Timer type (character 2 of element 14) and backup timer (characters 23-24), stored.
    void useTimers(const char* primary, const char* backup)
    {
        // setup() gives a reference, so both replacements change the stored element itself before
        // savesetup writes the whole set. Positions in QString count from 0, hence 1 for character
        // 2 and 22 for characters 23-24. Each new text must be as long as the part it replaces, or
        // everything behind it would shift.
        QString& e = setup(SetupTimerOptions);
        e.replace(1, 1, QString::fromLatin1(primary));
        e.replace(22, 2, QString::fromLatin1(backup));
        savesetup(meetState().SetupValues);
    }
    // Lists the group boxes directly under Timers that are not hidden. findChildren searches the
    // whole tree, so the parent check is needed to leave nested boxes out. Two frames left showing
    // would be joined by a comma and match no single name, so comparing with one name also proves
    // that the other frames are hidden.
    QString shownFrame(ENTERINGRESULTS* w)
    {
        QStringList shown;
        for (QGroupBox* f : w->Timers->findChildren<QGroupBox*>())
            if (f->parentWidget() == w->Timers && !f->isHidden())
                shown << f->objectName();
        return shown.join(QLatin1Char(','));
    }
    // Searches from the top and gives the first row whose trimmed heat cell equals the number, or
    // -1 if there is none.
    static int firstRowOf(Grid* g, int heat)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, ResultsCols::HeatCol).trimmed() == QString::number(heat))
                return r;
        return -1;
    }

    static constexpr int Heats = 8;
    // One spare element in both dimensions lets heat and lane index directly; the elements at
    // index 0 stay zero.
    int eid[Heats + 1][9] = {};
};
} // namespace

TEST_F(BackupSwitchTest, F8SwitchesBetweenThePrimaryAndTheBackupTimersFrame)
{
    struct Case {
        const char* primary;
        const char* backup;
        const char* primaryFrame;
        const char* backupFrame; // shown after the first F8
        const char* heatBox;     // the primary frame's heat box
        const char* typed;       // typed into it before the first F8
        const char* afterTwice;  // what it holds after the second
    } cases[] = {
        // Colorado keeps its box whatever heat the Dolphin frame used meanwhile.
        {"1", "01", "frmColorado", "FrmDolphin", "txtHeatCol", "3", "3"},
        // Another primary timer takes the screen's current timer heat (the event's first heat).
        {"9", "02", "FrmIST", "FrmWTS", "TXTISTHeat", "5", "1"},
        // No backup timer: only the caption changes.
        {"1", "00", "frmColorado", "frmColorado", "txtHeatCol", "4", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backupFrame);
        useTimers(c.primary, c.backup);
        openResultsScreen([&](ENTERINGRESULTS* w) {
            // The button shows just when a backup timer is set, but F8 does not depend on it: in
            // the "00" case the key still flips the caption.
            EXPECT_EQ(w->CmdBackupTimes->isVisible(), QLatin1String(c.backup) != QLatin1String("00"));
            EXPECT_EQ(shownFrame(w), QString::fromLatin1(c.primaryFrame));
            type(QString::fromLatin1(c.heatBox), QString::fromLatin1(c.typed));

            // While the screen changes events F8 does nothing.
            w->state().ListStepping = true;
            press(QStringLiteral("TDBGrid1"), Qt::Key_F8);
            // The caption names the view that the next press leads to, so it offers the backup
            // timer while the primary frame is up.
            EXPECT_EQ(w->CmdBackupTimes->text(), QStringLiteral("View Backup Timer (F8)"));
            w->state().ListStepping = false;

            press(QStringLiteral("TDBGrid1"), Qt::Key_F8);
            EXPECT_EQ(w->CmdBackupTimes->text(), QStringLiteral("View Primary Timer (F8)"));
            EXPECT_EQ(shownFrame(w), QString::fromLatin1(c.backupFrame));
            // The Dolphin frame starts with heat 1, not with the 3 typed into the Colorado frame,
            // and takes the focus to its race box. The 6 typed here must not travel back: the
            // Colorado box is expected to hold 3 again.
            if (QLatin1String(c.backupFrame) == QLatin1String("FrmDolphin")) {
                EXPECT_EQ(textOf(QStringLiteral("txtHeatDolphin")), QStringLiteral("1"));
                EXPECT_EQ(QApplication::focusWidget(), w->Timers->findChild<QLineEdit*>("TxtRaceDolphin"));
                type(QStringLiteral("txtHeatDolphin"), QStringLiteral("6"));
            }
            // There are two ways back: a click where the button shows, and Shift+F8 where it is
            // hidden, which also shows that the modifier does not stop the switch.
            if (w->CmdBackupTimes->isVisible())
                click(QStringLiteral("CmdBackupTimes"));
            else
                press(QStringLiteral("TDBGrid1"), Qt::Key_F8, Qt::ShiftModifier);
            EXPECT_EQ(w->CmdBackupTimes->text(), QStringLiteral("View Backup Timer (F8)"));
            EXPECT_EQ(shownFrame(w), QString::fromLatin1(c.primaryFrame));
            EXPECT_EQ(w->Timers->findChild<QLineEdit*>(QString::fromLatin1(c.heatBox))->text(),
                      QString::fromLatin1(c.afterTwice));
            click(QStringLiteral("CMDEXIT"));
        });
    }
}

// Ticking a box brings up the note, clearing it brings none. verifyPrompts runs after each click
// and not once at the end, which ties a message to the click that caused it.
TEST_F(BackupSwitchTest, TheShowBackupsBoxesTellWhatTheyDoAndTheDaktronicsOneLeads)
{
    useTimers("1", "00");
    openResultsScreen([&](ENTERINGRESULTS* w) {
        expectMsg(QString(), QString::fromLatin1(backupswitch::ShowBackupsNote), vb::OK);
        click(QStringLiteral("ChkShowBackups"));
        verifyPrompts();
        EXPECT_TRUE(w->ChkShowBackups->isChecked());
        click(QStringLiteral("ChkShowBackups")); // cleared: no message
        verifyPrompts();
        EXPECT_FALSE(w->ChkShowBackups->isChecked());
        click(QStringLiteral("CMDEXIT"));
    });

    useTimers("6", "00");
    openResultsScreen([&](ENTERINGRESULTS* w) {
        expectMsg(QString(), QString::fromLatin1(backupswitch::ShowBackupsNote), vb::OK);
        // One click here must also move ChkShowBackups and the option in the screen's state, in
        // both directions.
        click(QStringLiteral("ChkDAKShowBackups"));
        verifyPrompts();
        EXPECT_TRUE(w->ChkShowBackups->isChecked()) << "ticked with its Daktronics twin";
        EXPECT_TRUE(w->state().Options.ChkShowBackups);
        click(QStringLiteral("ChkDAKShowBackups"));
        verifyPrompts();
        EXPECT_FALSE(w->ChkShowBackups->isChecked()) << "cleared silently";
        expectMsg(QString(), QString::fromLatin1(backupswitch::ShowBackupsNote), vb::OK);
        // Ticked once more so that the screen closes with the option on; the stored value checked
        // after the script would otherwise be that of a cleared box.
        click(QStringLiteral("ChkDAKShowBackups"));
        verifyPrompts();
        click(QStringLiteral("CMDEXIT"));
    });
    EXPECT_EQ(setup(SetupResultsEntryOptions).mid(13, 1), QStringLiteral("1"))
        << "stored as the screen closes";
}

// The order under test is save, reload, dialog. The results of the first two are checked inside
// the dialog's script, because that is the moment by which they must be complete.
TEST_F(BackupSwitchTest, ViewAllTimesSavesAnUnchangedEventReloadsItAndOpensTheReportDialog)
{
    openResultsScreen([&](ENTERINGRESULTS* w) {
        ASSERT_FALSE(w->state().GridChanged);
        // A time another computer stored since the load, not yet placed, and a name changed behind
        // the screen's back: the save writes the round as stored (placing the time), the reload
        // shows the name.
        exec(QStringLiteral("UPDATE entries SET FINALTIME = '65.22' WHERE EID = ?"), {eid[2][3]});
        exec(QStringLiteral("UPDATE athletes SET FIRST = 'Renamed' WHERE FIRST = 'H1L1'"));
        // Shown by hand, so that finding it hidden later is the work of the button.
        w->watch[1]->show();
        // Without this flag a dialog that never opened would go unnoticed, as the checks in its
        // script would simply not run.
        bool opened = false;
        onModal(QStringLiteral("FrmBackupTimes"), [&](QWidget*) {
            opened = true;
            EXPECT_FALSE(w->state().ScreenBusy);
            EXPECT_TRUE(w->watch[1]->isHidden()) << "the place labels are hidden";
            EXPECT_EQ(
                value(QStringLiteral("SELECT finaltime FROM entries WHERE EID = ?"), {eid[2][3]}).toString(),
                QStringLiteral("65.22"))
                << "saved before the dialog opens";
            // Heat 2, lane 3 holds the one time this test stores in the event, so it takes place
            // 1.
            EXPECT_EQ(
                value(QStringLiteral("SELECT FINALPLACE FROM entries WHERE EID = ?"), {eid[2][3]}).toInt(), 1)
                << "placed by the save";
            EXPECT_TRUE(grid(QStringLiteral("TDBGrid1"))
                            ->text(0, ResultsCols::NameCol)
                            .contains(QStringLiteral("Renamed"), Qt::CaseInsensitive))
                << "the event reloaded: "
                << grid(QStringLiteral("TDBGrid1"))->text(0, ResultsCols::NameCol).toStdString();
            click(QStringLiteral("CmdExit"));
        });
        click(QStringLiteral("CmdViewAllTimes"));
        verifyPrompts();
        EXPECT_TRUE(opened);
        // The ampersand marks the shortcut letter in Qt and is part of what text() returns.
        EXPECT_EQ(w->CmdViewAllTimes->text(), QStringLiteral("View/Print All &Backup/Watch Times"));
        EXPECT_EQ(w->state().EventNumber, 12);
        click(QStringLiteral("CMDEXIT"));
    });
}

// Three calls have to follow each other: the first takes the lane lines and sets ShowBackupsNow,
// the second opens the window, the third puts the grid on the heat. The cursor starts in heat 1,
// so a window for heat 6 cannot come from the cursor's row.
TEST_F(BackupSwitchTest, AConsolesFlaggedHeatComesIntoViewAndItsBackupsOpen)
{
    useTimers("1", "00");
    // Thirteen zeros put the 1 at index 13, the show-backups option, so the box is already ticked
    // when the screen opens.
    setup(SetupResultsEntryOptions) = QString(13, QLatin1Char('0')) + QStringLiteral("1");
    savesetup(meetState().SetupValues);
    exec(QStringLiteral("UPDATE entries SET finalpadtime = '25.23' WHERE EID = ?"), {eid[6][2]});
    openResultsScreen([&](ENTERINGRESULTS* w) {
        ASSERT_TRUE(w->ChkShowBackups->isChecked());
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        g->setCurrentCell(firstRowOf(g, 1), ResultsCols::TimeCol);
        // Heat 6, lane 2: buttons 0.38 s from the pad, so the lane is flagged.
        QStringList lanes(13);
        // The list is indexed by lane and the other lanes stay empty. The middle button, 25.61,
        // less the pad time 25.23 gives the 0.38.
        lanes[2] = kBlank8 + QStringLiteral("   25.60   25.61   25.62");
        // The lines name no heat, so the heat they belong to is set here.
        meetState().TimerHeat = 6;
        QString title;
        int heatShown = 0;
        onModal(QStringLiteral("FormBackup"), [&](QWidget* backup) {
            title = backup->windowTitle();
            heatShown = g->text(g->row(), ResultsCols::HeatCol).trimmed().toInt();
            click(QStringLiteral("CmdNOTUSE"));
        });
        processBackupsSeam()(w->state(), lanes);
        EXPECT_TRUE(w->state().ShowBackupsNow);
        // Only the window's script fills the title, so an empty one means that the window has not
        // opened yet.
        EXPECT_TRUE(title.isEmpty()) << "the view waits for the console's notes";
        backupGridSeam()(w->state());
        verifyPrompts();
        EXPECT_EQ(title, backupCaption(6)) << "the backups of the flagged heat, not of the cursor's";
        EXPECT_EQ(heatShown, 6);
        // The console's refresh: the heat's first row current, the meet's eight lanes of rows above it.
        refreshResultsGridSeam()(w->state());
        settle();
        const int first = firstRowOf(g, 6);
        EXPECT_EQ(g->row(), first);
        // One check ties the grid to the helper, the next to plain arithmetic: with eight rows to
        // a heat, heat 6 starts at row 40 and row 32 is on top.
        EXPECT_EQ(g->topRow(), backupswitch::backupHeatTopRow(first, 8));
        EXPECT_EQ(g->topRow(), first - 8);
        // Lane 2 lies one row below the heat's first and carries the flag.
        EXPECT_EQ(g->text(first + 1, ResultsCols::Text3Col).trimmed(), QStringLiteral("Y"));
        click(QStringLiteral("CMDEXIT"));
    });
}

// The result is the first row less the lanes, held at 0 from below: 40 with 8 lanes gives 32, and
// 5 with 8 gives 0 instead of -3. With no lanes the heat itself is on top, so 3 stays 3.
TEST(BackupHeatTopRow, AtMostTheLanesAboveTheHeatNeverBeforeTheFirstRow)
{
    struct Case {
        int first, lanes, top;
    } cases[] = {{0, 8, 0}, {5, 8, 0}, {8, 8, 0}, {40, 8, 32}, {40, 10, 30}, {3, 0, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(backupswitch::backupHeatTopRow(c.first, c.lanes), c.top) << c.first << " " << c.lanes;
}
