/*
 * Opens the backup times window over one seeded heat and checks what it shows, calculates, hands
 * back and stores. For this, runBackup registers a script for the modal window, calls backup() and
 * returns the two lists it was given. Results leave the window by two routes: the ticked backup
 * times go back in the lists, while the watch times go to the entries table, even when Escape
 * closes the window. Other tests call GetWatchTimes without a window, or follow the printed sheet
 * from its rows in the generic table to the text of a PDF.
 */
#include "test_loadmeet.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportpaint.h"
#include "platform/report/reporttemplate.h"
#include "platform/savefailure.h"
#include "platform/ui/grid.h"
#include "results/backupheat.h"
#include "results/ui/formbackup.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{

const QString Window = QStringLiteral("FormBackup");
const QString GridName = QStringLiteral("TDBbackupGrid");

// A timed-final heat 1 of event 1: lane 2 with watch 2 and three buttons, lane 3 with a pad time and
// no backup time, lane 4 scratched, lane 5 a pad time that its one button misses by 0.40.
class BackupWindowTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        addEvent(Event{});
        setTimer(QStringLiteral("1"));
        lane2 = seeded(addAthlete("Ann", "Lee", "12"), 1, 1, 2, false,
                       {{"finalwatch2", "45.30"},
                        {"finalbutton1", "45.10"},
                        {"finalbutton2", "45.25"},
                        {"finalbutton3", "45.20"},
                        {"finalpadtime", "45.12"}});
        lane3 = seeded(addAthlete("Bea", "Kim", "12"), 1, 1, 3, false, {{"finalpadtime", "46.00"}});
        // The scratched swimmer has a pad time as well, so an empty pad cell for lane 4 can only
        // come from the scratch.
        seeded(addAthlete("Cyd", "Day", "12"), 1, 1, 4, false, {{"scr", -1}, {"finalpadtime", "47.00"}});
        lane5 = seeded(addAthlete("Dee", "Fox", "12"), 1, 1, 5, false,
                       {{"finalbutton1", "48.40"}, {"finalpadtime", "48.00"}});
    }

    void setTimer(const QString& type) { setOption(TimerOption::PrimaryTimer, type); }

    // Runs backup() for heat 1 of event 1 with `script` on the open window; returns the arrays.
    struct Returned {
        QStringList lanes, times;
    };
    // The script must be registered before backup() is called, because it runs while that call is
    // still waiting for the window to close.
    Returned runBackup(const std::function<void(QWidget*)>& script, qint16 heat = 1)
    {
        onModal(Window, [&](QWidget* w) { script(w); });
        return runBackupDirectly(heat);
    }
    // Used alone where no window is expected. Slot n of both lists belongs to lane n, and the "x"
    // in every slot at the start shows afterwards which ones backup() left untouched.
    Returned runBackupDirectly(qint16 heat = 1)
    {
        qint16 event = 1, lanes = 8;
        QString round = QStringLiteral("F");
        Returned r{QStringList(21, QStringLiteral("x")), QStringList(21, QStringLiteral("x"))};
        form<FormBackup>()->backup(event, heat, round, lanes, r.lanes, r.times);
        settle();
        return r;
    }
    // Lanes count from 1 and grid rows from 0, so lane 2 is row 1. editCell, toggleCell and
    // setCurrentCell are given the row itself: a 2 there means lane 3.
    QString shown(int lane, int col) { return grid(GridName)->text(lane - 1, col); }
    // Joins the three stored watches with bars and spells out NULL, which keeps a column that was
    // never written apart from one in which the window stored a blank. The result is an empty
    // string if the entry does not exist.
    QString watches(int eid)
    {
        return column(QStringLiteral("SELECT coalesce(finalwatch1, '<null>') || '|' || coalesce(finalwatch2, "
                                     "'<null>') || '|' || coalesce(finalwatch3, '<null>') FROM entries WHERE eid = ?"),
                      {eid})
            .value(0);
    }
    // isVisibleTo asks whether the control would show if w did, so one inside a hidden frame
    // counts as hidden. A name that is not found counts as not visible too.
    bool visibleIn(QWidget* w, const char* name)
    {
        QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        return c && c->isVisibleTo(w);
    }

    int lane2 = 0, lane3 = 0, lane5 = 0;
};

} // namespace

TEST_F(BackupWindowTest, TheHeatShowsWatchesAndButtonsAndUseReturnsTheTickedBackups)
{
    const Returned r = runBackup([this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("ADJUSTMENTS FOR HEAT 1   (ESCape cancels)"));
        Grid* g = grid(GridName);
        ASSERT_EQ(g->rowCount(), 5); // lanes 1 to 5, the last lane of a swimmer
        // Watch 2 takes the second slot and buttons 1 and 3 fill the slots without a watch: 45.10,
        // 45.30, 45.20. The middle value, 45.20, is the official backup time, and less the pad's
        // 45.12 it leaves the 0.08 of column 6. Button 2, 45.25, is not shown because its slot has
        // a watch.
        EXPECT_EQ(shown(2, 1), QStringLiteral("  :45.10"));
        EXPECT_EQ(shown(2, 2), QStringLiteral("  :45.30"));
        EXPECT_EQ(shown(2, 3), QStringLiteral("  :45.20"));
        EXPECT_EQ(shown(2, 4), QStringLiteral("  :45.20"));
        EXPECT_EQ(shown(2, 5), QStringLiteral("  :45.12"));
        EXPECT_EQ(shown(2, 6), QStringLiteral("0.08"));
        EXPECT_EQ(shown(2, 7), QStringLiteral("  :45.20"));
        EXPECT_EQ(shown(1, 0), QStringLiteral("1")); // a lane without a swimmer: its number alone
        EXPECT_EQ(shown(1, 5), QString());
        EXPECT_EQ(shown(4, 5), QString()); // scratched
        EXPECT_EQ(shown(3, 5), QStringLiteral("  :46.00"));
        EXPECT_EQ(shown(3, 4), QString());
        // lane 5: its one button 0.40 slower than the pad, RED and GREEN
        EXPECT_EQ(shown(5, 6), QStringLiteral("0.40"));
        // Model row 4 is lane 5: red on the button in column 1, green on the official time in
        // column 4.
        EXPECT_EQ(g->model()->data(g->model()->index(4, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
        EXPECT_EQ(g->model()->data(g->model()->index(4, 4), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
        // Lane 5's 0.40 is left out of both figures; with it the total would be 0.48 and the
        // average 0.24. Lane 3 has no backup time and so no difference.
        EXPECT_EQ(textOf(QStringLiteral("Label1")), QStringLiteral("Total of Differences = 0.08"));
        EXPECT_EQ(textOf(QStringLiteral("Label2")), QStringLiteral("Average of Differences = 0.08"));
        toggleCell(GridName, 1, 8); // lane 2: a backup time
        toggleCell(GridName, 2, 8); // lane 3: no backup time
        click(QStringLiteral("CmDUSE"));
    });
    // The lanes list is written for the five rows of the grid, so slots 0 and 6 keep their "x". A
    // lane in use holds its own number and the others "0", lane 3 among them, since its tick has
    // no backup time behind it. In the times list only the slot of lane 2 is written.
    EXPECT_EQ(r.lanes.mid(0, 7), (QStringList{"x", "0", "2", "0", "0", "0", "x"}));
    EXPECT_EQ(r.times.mid(0, 6), (QStringList{"x", "x", "  :45.20", "x", "x", "x"}));
    // Only the slot that was a watch is stored as a watch; the button times stay buttons.
    EXPECT_EQ(watches(lane2), QStringLiteral("<null>|45.30|<null>"));
    // Slot 1 showed a button and is not stored, so its column stays NULL; the empty slots 2 and 3
    // are stored as blanks.
    EXPECT_EQ(watches(lane5), QStringLiteral("<null>| | "));
}

TEST_F(BackupWindowTest, EscapeAndTheCloseBoxStoreTheWatchesAndReturnNothing)
{
    // The second round starts from what the first one stored, so lane 3 already has its 46.10 when
    // the same digits are typed again.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Esc");
        const Returned r = runBackup([this, closeBox](QWidget* w) {
            EXPECT_TRUE(editCell(GridName, 2, 1, QStringLiteral("4610")));
            // This tick would return lane 2's 45.20 if CmDUSE were clicked; leaving by Escape or
            // the close box has to drop it.
            toggleCell(GridName, 1, 8);
            if (closeBox)
                w->close();
            else
                press(GridName, Qt::Key_Escape);
        });
        EXPECT_EQ(r.lanes, QStringList(21, QStringLiteral("x")));
        EXPECT_EQ(r.times, QStringList(21, QStringLiteral("x")));
        EXPECT_EQ(watches(lane2), QStringLiteral("<null>|45.30|<null>"));
        // The stored form has neither the padding nor the colon of the cell: "  :46.10" becomes
        // "46.10".
        EXPECT_EQ(watches(lane3), QStringLiteral("46.10| | "));
        EXPECT_EQ(WindowRegistry::find(Window), nullptr);
    }
}

TEST_F(BackupWindowTest, TypedTimesAreCheckedAndCalculatedAtOnce)
{
    // Digits are read from the right: two for hundredths, two for seconds, the rest for minutes,
    // so 12345 is 1:23.45. 1000 passes as 10.00. Refused with the message are 0959, which is under
    // ten seconds, 6000, which has sixty in the seconds place, and 12.34 for its point. The three
    // digits 123 are dropped without one.
    const struct {
        const char* typed;
        bool message;
        const char* cell;
    } cases[] = {
        {"12345", false, " 1:23.45"}, {"2345", false, "  :23.45"},  {"1000", false, "  :10.00"},
        {"1234567", false, "23:45.67"}, {"0959", true, ""},         {"6000", true, ""},
        {"12.34", true, ""},            {"123", false, ""},
    };
    runBackup([&](QWidget*) {
        // All cases go into the same cell in turn, so a refused entry has to empty it and not
        // leave the time before: 0959 follows 23:45.67.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            if (c.message)
                expectMsg(QStringLiteral("Reminder"),
                          QStringLiteral("Invalid time\n\nAll times must be entered WITHOUT punctuation and with "
                                         "the\nlast digit being the HUNDREDTHS digit.\n\nTimes must be more than "
                                         "10.00 seconds"),
                          vb::OK);
            EXPECT_TRUE(editCell(GridName, 2, 2, QString::fromLatin1(c.typed)));
            verifyPrompts();
            EXPECT_EQ(shown(3, 2), QString::fromLatin1(c.cell));
            // Enter has calculated: the official time is the typed one.
            EXPECT_EQ(shown(3, 4), QString::fromLatin1(c.cell));
        }
        click(QStringLiteral("CmdNOTUSE"));
    });
}

TEST_F(BackupWindowTest, ATimeTypedInViewOneSurvivesTheFailedHeatViewAndBack)
{
    runBackup([this](QWidget* w) {
        // Lane 3 had a pad time of 46.00 and no backup; 46.32 gives it a difference of 0.32.
        EXPECT_TRUE(editCell(GridName, 2, 1, QStringLiteral("4632")));
        check(QStringLiteral("OptView(3)"));
        EXPECT_EQ(grid(GridName)->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("WATCH1"));
        EXPECT_EQ(grid(GridName)->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("OFFL W"));
        EXPECT_EQ(shown(3, 1), QStringLiteral("  :46.32"));
        // every lane with both times ticked, the pad plus the average of all differences
        EXPECT_EQ(textOf(QStringLiteral("Label2")), QStringLiteral("Average of Differences = 0.26")); // (8 + 32 + 40) / 3
        EXPECT_EQ(shown(3, 7), QStringLiteral("  :46.26"));
        // -1 is the ticked value. The script never toggled this row, so the view has set the tick.
        EXPECT_EQ(grid(GridName)->value(2, 8).toInt(), -1);
        EXPECT_TRUE(visibleIn(w, "Label10"));
        EXPECT_FALSE(visibleIn(w, "Frame2"));
        EXPECT_EQ(textOf(QStringLiteral("Label5")).left(15), QStringLiteral("A FAILED HEAT i"));
        // On the way back the headings and the visible controls have to change again while the
        // typed time stays in its slot.
        check(QStringLiteral("OptView(1)"));
        EXPECT_EQ(shown(3, 1), QStringLiteral("  :46.32"));
        EXPECT_EQ(grid(GridName)->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("B 1"));
        EXPECT_EQ(textOf(QStringLiteral("Label5")).left(15), QStringLiteral("A FAILED HEAT i"));
        // The failed-heat box keeps it too.
        check(QStringLiteral("ChkFailedHeat"));
        EXPECT_EQ(shown(3, 1), QStringLiteral("  :46.32"));
        EXPECT_FALSE(visibleIn(w, "Label6"));
        EXPECT_TRUE(visibleIn(w, "Label4"));
        click(QStringLiteral("CmdNOTUSE"));
    });
    // Leaving the failed-heat view stored it already; the button slots stayed buttons.
    EXPECT_EQ(watches(lane3).left(5), QStringLiteral("46.32"));
    EXPECT_EQ(watches(lane2), QStringLiteral("<null>|45.30|<null>"));
}

// The timer type is read anew for each window, so it is set before backup() is called. Type 3
// takes away the colours, the frame and the labels and disables the failed-heat choice. Type 6 has
// the frame, three of the labels and the choice, but not Label10, which appears in the failed-heat
// view.
TEST_F(BackupWindowTest, ATimerWithoutBackupsShowsNoColoursAndNoFailedHeatView)
{
    setTimer(QStringLiteral("3"));
    runBackup([this](QWidget* w) {
        Grid* g = grid(GridName);
        // This is lane 5's button cell, which is red under timer type 1.
        const QVariant back = g->model()->data(g->model()->index(4, 1), Qt::BackgroundRole);
        EXPECT_NE(back.value<QColor>(), QColor(255, 0, 0));
        EXPECT_FALSE(w->findChild<QRadioButton*>(QStringLiteral("OptView(3)"))->isEnabled());
        for (const char* hidden : {"Frame2", "Label3", "Label4", "Label10", "Label13"})
            EXPECT_FALSE(visibleIn(w, hidden)) << hidden;
        click(QStringLiteral("CmdNOTUSE"));
    });
    setTimer(QStringLiteral("6"));
    runBackup([this](QWidget* w) {
        for (const char* shownLabel : {"Frame2", "Label3", "Label4", "Label13"})
            EXPECT_TRUE(visibleIn(w, shownLabel)) << shownLabel;
        EXPECT_FALSE(visibleIn(w, "Label10"));
        EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("OptView(3)"))->isEnabled());
        click(QStringLiteral("CmdNOTUSE"));
    });
}

// Going from column 3 to column 4 jumps to column 1 of the next row, and from the last row, 4, to
// row 0. The column being left decides this, not the arrival in column 4: coming from column 2 the
// cursor stays in row 1, column 4. In each pair of calls the first only places the cursor.
TEST_F(BackupWindowTest, LeavingTheThirdTimeMovesOnToTheNextLane)
{
    runBackup([this](QWidget*) {
        Grid* g = grid(GridName);
        g->setCurrentCell(2, 3);
        g->setCurrentCell(2, 4);
        EXPECT_EQ(g->row(), 3);
        EXPECT_EQ(g->col(), 1);
        g->setCurrentCell(4, 3);
        g->setCurrentCell(4, 4);
        EXPECT_EQ(g->row(), 0);
        EXPECT_EQ(g->col(), 1);
        g->setCurrentCell(1, 2);
        g->setCurrentCell(1, 4);
        EXPECT_EQ(g->row(), 1);
        EXPECT_EQ(g->col(), 4);
        click(QStringLiteral("CmdNOTUSE"));
    });
}

TEST_F(BackupWindowTest, AHeatWithoutASwimmerOpensNoWindow)
{
    // Lane 4 is scratched already and this turns the others into bonus entries, so nobody in the
    // heat counts as a swimmer.
    exec(QStringLiteral("UPDATE entries SET Bonus = -1 WHERE finalheat = 1 AND coalesce(scr, 0) <> -1"));
    expectMsg(QString(),
              QStringLiteral("Heat 1 has no swimmer in this round (scratched and bonus entries left out): there are "
                             "no backup times to show."),
              vb::OK);
    const Returned r = runBackupDirectly();
    // Here the lists come back with 21 empty slots, whereas after Escape they keep their "x".
    EXPECT_EQ(r.lanes, QStringList(21));
    EXPECT_EQ(r.times, QStringList(21));
    EXPECT_EQ(WindowRegistry::find(Window), nullptr);
}

TEST_F(BackupWindowTest, AWatchTimeThatCannotBeStoredIsToldAndTheWindowStays)
{
    const Returned r = runBackup([this](QWidget* w) {
        EXPECT_TRUE(editCell(GridName, 2, 1, QStringLiteral("4610")));
        toggleCell(GridName, 1, 8);
        // query_only makes SQLite refuse writes on this connection, which forces a failed save
        // without harming the data. It is lifted while the window is still open, so the second
        // CmDUSE works on the same entries.
        meetState().MeetDatabase->execute(QStringLiteral("PRAGMA query_only = 1"));
        expectMsg(QStringLiteral("Not Saved"),
                  QStringLiteral("The set of watch times of heat 1 was not saved.\n\n") +
                      QString::fromLatin1(ReadOnlyReason),
                  vb::OK);
        click(QStringLiteral("CmDUSE"));
        verifyPrompts();
        // A failed save must neither close the window nor lose the typed time, since the user may
        // try again.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(shown(3, 1), QStringLiteral("  :46.10"));
        meetState().MeetDatabase->execute(QStringLiteral("PRAGMA query_only = 0"));
        click(QStringLiteral("CmDUSE"));
    });
    // The tick made before the failure still counts once the save succeeds.
    EXPECT_EQ(r.lanes.value(2), QStringLiteral("2"));
    EXPECT_EQ(watches(lane3).left(5), QStringLiteral("46.10"));
}

TEST_F(BackupWindowTest, GetWatchTimesPrefersWatchesAndFillsEmptySlotsWithButtons)
{
    exec(QStringLiteral("UPDATE entries SET finalwatch1 = '5.00', finalwatch3 = '9999.55' WHERE eid = ?"), {lane2});
    // No window is needed: GetWatchTimes takes event, heat and round from the state and leaves its
    // result in WatchLines.
    BackupWindowState s;
    s.event = 1;
    s.heat = 1;
    s.round = QStringLiteral("F");
    GetWatchTimes(s);
    // Line n belongs to lane n + 1. Each filled line has five characters for the lane and three
    // fields of ten, 35 in all.
    ASSERT_EQ(s.WatchLines.size(), 12);
    const QString line = s.WatchLines.at(1);
    EXPECT_EQ(line.size(), 35);
    EXPECT_EQ(line.left(5), QStringLiteral("2    "));
    EXPECT_EQ(line.mid(5, 10), QStringLiteral("  :45.10  ")); // the watch under 10 s is blank: button 1
    EXPECT_EQ(line.mid(15, 10), QStringLiteral("  :45.30  ")); // watch 2
    EXPECT_EQ(line.mid(25, 10).trimmed(), QStringLiteral("NT"));  // a code keeps its slot from button 3
    EXPECT_EQ(s.WatchLines.at(3).left(5), QStringLiteral("4    ")); // scratched entries are read too
    // Lane 1 has no entry: its line exists but is blank, without even the lane number.
    EXPECT_EQ(s.WatchLines.at(0).trimmed(), QString());
}

TEST_F(BackupWindowTest, TheSheetListsTheLanesOnPaper)
{
    exec(QStringLiteral("UPDATE meet SET NAMEE = 'Spring Open'"));
    meetState().ReportFolder = home();
    std::optional<ReportPageModel> model;
    QString printed;
    // Replaces the preview and lays the report out while the print click is still being handled,
    // from the rows that click has written.
    ReportPreviewHandler old = installReportPreview([&](const QString& path, qint16 destination, qint16 copies) {
        printed = path;
        EXPECT_EQ(destination, 0);
        EXPECT_EQ(copies, 1);
        ReportTemplate t;
        QString error;
        ASSERT_TRUE(loadReportTemplate(QStringLiteral("zarnbackup"), t, error)) << error.toStdString();
        DatabaseRowSource source(meetState().ReportDatabase);
        model = layoutReport(t, source, {}, error);
        ASSERT_TRUE(model.has_value()) << error.toStdString();
    });
    runBackup([this](QWidget*) {
        click(QStringLiteral("CmdPrint"));
        click(QStringLiteral("CmdNOTUSE"));
    });
    // Put back before the checks, because a failing ASSERT leaves the test at once and this
    // handler refers to its local variables.
    installReportPreview(old);
    EXPECT_EQ(printed, home() + QStringLiteral("/zarnbackup.rpt"));
    // coalesce is needed because joining with NULL makes the whole SQL string NULL. In lane 5 the
    // last time, 48.32, is the backup's 48.40 less the average difference of 0.08.
    EXPECT_EQ(column(QStringLiteral("SELECT LINE1 || '|' || coalesce(LINE18, '') || '|' || coalesce(LINE5, '') || '|' || "
                                    "coalesce(LINE8, '') || '|' || LINE11 || '|' || LINE13 FROM generic ORDER BY val(LINE1)")),
              (QStringList{"1||||1   Heat 1|N", "2|  :45.10|  :45.20|  :45.20|1   Heat 1|N", "3||| |1   Heat 1|N",
                           "4||||1   Heat 1|N", "5|  :48.40|  :48.40|  :48.32|1   Heat 1|N"}));
    // An ASSERT inside the handler ends only the handler, so the model is checked again before it
    // is used.
    ASSERT_TRUE(model.has_value());
    const QString pdf = home() + QStringLiteral("/backup.pdf");
    QString error;
    ASSERT_TRUE(writeReportPdf(*model, pdf, error)) << error.toStdString();
    QProcess p;
    // pdftotext is a separate program that must be on the path. -layout keeps the columns in place
    // and "-" sends the text to standard output. waitForFinished gives false if the program cannot
    // start or takes more than 30 seconds.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // The PDF's text may join "ff" into one ligature.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB00), QStringLiteral("ff"));
    for (const char* s : {"Spring Open", "Backup Times", "Heat 1", "OFFICIAL B", ":45.10", ":45.30",
                          ":48.40", ":48.32", "Total of Differences = 0.08", "Average of Differences = 0.08"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
}
