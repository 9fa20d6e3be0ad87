#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "platform/ui/grid.h"
#include "platform/ui/qtprompts.h"
#include "results/finalseed.h"
#include "results/resultsevents.h"
#include "results/save.h"
#include "results/typedentry.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

// A time typed in the results grid whose cell is still open when a command starts: the command
// reads it, whether the director reaches the command with the mouse, an access key or a key.
namespace
{
using ResultsCols::TimeCol;

// Event 1 (a timed final): Ann in lane 1 and Bea in lane 2 of heat 1, Cy in lane 1 of heat 2; the
// timer-file folder "Timer"; the real save.
class ScreenOpenCellTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        registerResultsSave();
        addEvent({.number = 1});
        seeded(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 1, 1, 1);
        bea =
            seeded(addAthlete(QStringLiteral("Bea"), QStringLiteral("Moss"), QStringLiteral("12")), 1, 1, 2);
        seeded(addAthlete(QStringLiteral("Cy"), QStringLiteral("Park"), QStringLiteral("12")), 1, 2, 1);
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Timer"))));
        setup(SetupTimerFileFolder) = path(QStringLiteral("Timer"));
    }
    void useTimer(const char* code)
    {
        setup(SetupTimerOptions).replace(1, 1, QString::fromLatin1(code));
        savesetup(meetState().SetupValues);
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(QStringLiteral("Timer/")) + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    int rowOf(int heat, int lane)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, ResultsCols::HeatCol).trimmed() == QString::number(heat) &&
                g->text(r, ResultsCols::LaneCol).trimmed() == QString::number(lane))
                return r;
        return -1;
    }
    QString timeIn(int heat, int lane)
    {
        const int r = rowOf(heat, lane);
        return r < 0 ? QStringLiteral("<no lane>") : g->text(r, TimeCol).trimmed();
    }
    void typeOpen(int heat, int lane, const QString& text)
    {
        ASSERT_TRUE(typeLeavingCellOpen(g, rowOf(heat, lane), TimeCol, text)) << "the cell is still open";
    }
    QString savedTime(int eid)
    {
        return value(QStringLiteral("SELECT ifnull(finaltime, '') FROM entries WHERE EID = ?"), {eid})
            .toString()
            .trimmed();
    }
    // The screen opened on event 1 (it opens on the event it was left on), no time stored but Bea's
    // `beaTime` when given.
    void openOnEventOneWithoutTimes(const std::function<void(ENTERINGRESULTS*)>& script,
                                    const QString& beaTime = QString())
    {
        exec(QStringLiteral("UPDATE entries SET finaltime = NULL"));
        if (!beaTime.isEmpty())
            exec(QStringLiteral("UPDATE entries SET finaltime = ? WHERE EID = ?"), {beaTime, bea});
        openResultsScreen([&](ENTERINGRESULTS* w) {
            g = w->TDBGrid1;
            choose(QStringLiteral("comboevents"),
                   w->state().EventLines.at(lineOf(w->state(), 1, QStringLiteral("F"))));
            ASSERT_EQ(w->state().EventNumber, 1);
            script(w);
        });
    }
    void expectOverwriteQuestion(int heat)
    {
        expectMsg(QStringLiteral("Overwrite Times?"),
                  QStringLiteral("Replace existing times in heat %1?").arg(heat), vb::No);
    }

    Grid* g = nullptr;
    int bea = 0;
};
} // namespace

TEST_F(ScreenOpenCellTest, AFileTimerGetRaceAsksBeforeReplacingATimeStillBeingTyped)
{
    struct Case {
        const char* timer;
        const char* button;
        const char* file;
        QByteArray bytes;
    } const cases[] = {
        // A line for each of the meet's eight lanes (a shorter file adds its note).
        {"9", "CmdISTGETRACE", "A01-001-01F0930.gen",
         QByteArrayLiteral("1;1;1\r\n;31.25\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n")},
        {"C", "CmdWTSGetRace", "F001010001.WTS", QByteArrayLiteral("1;B1;31.25\r\n")},
    };
    setup(SetupWtsOptions) = QStringLiteral("1   ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        useTimer(c.timer);
        write(QString::fromLatin1(c.file), c.bytes);
        openResultsScreen([&](ENTERINGRESULTS* w) {
            g = w->TDBGrid1;
            const QString button = QString::fromLatin1(c.button);
            EXPECT_EQ(textOf(button), QStringLiteral("Get &Race"));
            if (QLatin1String(c.timer) == QLatin1String("C"))
                type(QStringLiteral("TxtWTSRace"), QStringLiteral("1"));

            // By its access key: the typed time is in the heat, so the question comes and No keeps it.
            typeOpen(1, 2, QStringLiteral("3050"));
            expectOverwriteQuestion(1);
            keyToFocus(Qt::Key_R, Qt::AltModifier, button);
            verifyPrompts();
            EXPECT_EQ(timeIn(1, 2), QStringLiteral(":30.50"));
            EXPECT_EQ(timeIn(1, 1), QString()) << "nothing of the file was written";

            // With the mouse, as before.
            typeOpen(1, 2, QStringLiteral("3060"));
            expectOverwriteQuestion(1);
            click(button);
            verifyPrompts();
            EXPECT_EQ(timeIn(1, 2), QStringLiteral(":30.60"));
            EXPECT_EQ(timeIn(1, 1), QString());
            click(QStringLiteral("CMDEXIT"));
        });
        EXPECT_EQ(savedTime(bea), QStringLiteral("30.60"));
        exec(QStringLiteral("UPDATE entries SET finaltime = NULL"));
    }
}

TEST_F(ScreenOpenCellTest, ARoundOptionClickedWithTheMouseSavesTheTimeStillBeingTyped)
{
    // Event 3 (prelims and finals): Ann and Bea in heat 1, lanes 1 and 2, of the prelims and of the
    // final seeded from them.
    addEvent({.number = 3, .format = QStringLiteral("4")});
    const int ann =
        value(QStringLiteral("SELECT athleteid FROM entries WHERE event = 1 AND finallane = 1 AND "
                             "finalheat = 1"))
            .toInt();
    const int beaAthlete =
        value(QStringLiteral("SELECT athleteid FROM entries WHERE EID = ?"), {bea}).toInt();
    struct Case {
        const char* what;
        int event;
        const char* line; // the list's line chosen: the round the time is typed in
        const char* typed;
        bool enterFirst; // the control: the cell committed with Enter before the click
        int clicked;     // OptPF(1) "Prelims/Timed Final" or OptPF(2) "Finals"
        const char* field;
        const char* saved;
        int roundAfter;
    };
    const Case cases[] = {
        {"Finals in a prelims/finals event", 3, "P", "3050", false, 2, "prelimtime", "30.50", 2},
        {"Prelims/Timed Final in a timed final", 1, "", "3050", false, 1, "finaltime", "30.50", 1},
        {"Prelims/Timed Final in the finals", 3, "F", "3050", false, 1, "finaltime", "30.50", 1},
        {"a refused value, then Finals", 3, "P", "3q50", false, 2, "prelimtime", "31.00", 1},
        // An X gives the cell its stored time back: nothing is refused.
        {"X over the stored time, then Finals", 3, "P", "3x50", false, 2, "prelimtime", "31.00", 2},
        {"control: Enter, then Finals", 3, "P", "3050", true, 2, "prelimtime", "30.50", 2},
        {"control: Enter, then Prelims/Timed Final", 1, "", "3050", true, 1, "finaltime", "30.50", 1},
        {"control: Enter in the finals, then Prelims/Timed Final", 3, "F", "3050", true, 1, "finaltime",
         "30.50", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM entries WHERE event = 3"));
        exec(QStringLiteral("UPDATE entries SET finaltime = NULL"));
        // Bea's prelim time 31.00 stands; Ann's too, or the finals could not be chosen.
        seeded(ann, 3, 1, 1, true, {{"finalheat", 1}, {"finallane", 1}, {"prelimtime", "32.00"}});
        const int swim =
            seeded(beaAthlete, 3, 1, 2, true, {{"finalheat", 1}, {"finallane", 2}, {"prelimtime", "31.00"}});
        const int eid = c.event == 3 ? swim : bea;
        const bool refused = QLatin1String(c.typed).contains(QLatin1Char('q'));
        openResultsScreen([&](ENTERINGRESULTS* w) {
            g = w->TDBGrid1;
            ResultsScreenState& st = w->state();
            int line = 0;
            while (eventOfLine(st.EventLines.at(line)) != c.event ||
                   !roundMarkOf(st.EventLines.at(line)).startsWith(QLatin1String(c.line)))
                ++line;
            choose(QStringLiteral("comboevents"), st.EventLines.at(line));
            EXPECT_EQ(st.EventNumber, c.event);
            typeOpen(1, 2, QString::fromLatin1(c.typed));
            if (c.enterFirst)
                typeKeys(g, QStringLiteral("\r"));
            if (refused)
                expectMsg(QStringLiteral("Reminder"), badCharactersMessage(), vb::OK);
            click(QStringLiteral("OptPF(%1)").arg(c.clicked));
            verifyPrompts();
            EXPECT_EQ(st.RoundOption, c.roundAfter);
            EXPECT_TRUE(w->OptPF[c.roundAfter]->isChecked());
            EXPECT_EQ(
                value(
                    QStringLiteral("SELECT %1 FROM entries WHERE EID = ?").arg(QString::fromLatin1(c.field)),
                    {eid})
                    .toString(),
                QString::fromLatin1(c.saved));
            if (refused) {
                EXPECT_EQ(timeIn(1, 2), QStringLiteral(":31.00")) << "the time the cell held before the edit";
                EXPECT_EQ(g->row(), rowOf(1, 2)) << "the cursor on its row";
            } else if (c.roundAfter == 2) {
                // Back on the prelims, the time shows.
                click(QStringLiteral("OptPF(1)"));
                EXPECT_EQ(timeIn(1, 2), QString::fromLatin1(c.saved).prepend(QLatin1Char(':')));
            } else if (c.event == 3) {
                // The final has a result now: leaving with the prelims on the screen asks.
                expectMsg(QString(), finalseedmsg::seedAgainQuestion(3), vb::No);
            }
            w->close();
        });
        verifyPrompts();
    }
}

TEST_F(ScreenOpenCellTest, NextEventF12AndTheCloseBoxSaveTheTimeStillBeingTyped)
{
    addEvent({.number = 2});
    openResultsScreen([&](ENTERINGRESULTS* w) {
        g = w->TDBGrid1;
        // "&Next Event" by its access key saves the event before it moves on.
        typeOpen(1, 2, QStringLiteral("3050"));
        keyToFocus(Qt::Key_N, Qt::AltModifier, QStringLiteral("cmdnext"));
        EXPECT_EQ(savedTime(bea), QStringLiteral("30.50"));
        click(QStringLiteral("cmdprev"));
        ASSERT_EQ(w->state().EventNumber, 1);
        EXPECT_EQ(timeIn(1, 2), QStringLiteral(":30.50"));

        // F12 saves an event not saved since it was chosen from the list, then shows the backups.
        w->comboevents->setFocus();
        settle();
        typeOpen(1, 2, QStringLiteral("3110"));
        onModal(QStringLiteral("FormBackup"), [this](QWidget*) { click(QStringLiteral("CmdNOTUSE")); });
        keyToFocus(Qt::Key_F12);
        verifyPrompts();
        EXPECT_EQ(savedTime(bea), QStringLiteral("31.10"));
        EXPECT_EQ(timeIn(1, 2), QStringLiteral(":31.10"));

        // The close box saves what is being typed as it leaves.
        typeOpen(1, 2, QStringLiteral("3120"));
        w->close();
        settle();
    });
    EXPECT_EQ(savedTime(bea), QStringLiteral("31.20"));
}

TEST_F(ScreenOpenCellTest, AnAltKeyNoEnabledButtonTakesTypesNothingIntoTheTimeBeingTyped)
{
    // Event 2 (prelims and finals): Dee and Eve swam heat 1 of the prelims and are in heat 1 lanes 1
    // and 2 of the finals; event 3 after it.
    addEvent({.number = 2, .format = QStringLiteral("5")});
    const auto finalist = [&](const char* first, int lane, const char* prelimTime) {
        return seeded(addAthlete(QString::fromLatin1(first), QStringLiteral("Ng"), QStringLiteral("12")), 2,
                      1, lane, true,
                      {{QStringLiteral("prelimtime"), QString::fromLatin1(prelimTime)},
                       {QStringLiteral("finalheat"), 1},
                       {QStringLiteral("finallane"), lane}});
    };
    finalist("Dee", 1, "31.00");
    const int eve = finalist("Eve", 2, "32.00");
    addEvent({.number = 3});
    struct Case {
        const char* name;
        bool finals;                 // event 2's Finals round, else event 1 (an individual timed final)
        Qt::Key key;                 // pressed with Alt, the time `3050` open in lane 2
        Qt::KeyboardModifiers extra; // with Alt
        const char* shown;           // the editor afterwards ("" when the key closed it)
        const char* saved;           // the swim's time once the screen is left
    } const cases[] = {
        {"Alt+Y: Edit Relay Names is disabled in an individual event", false, Qt::Key_Y, {}, "3050", "30.50"},
        {"Alt+Q: no button", false, Qt::Key_Q, {}, "3050", "30.50"},
        {"Alt+R: no timer frame shows Get Race", false, Qt::Key_R, {}, "3050", "30.50"},
        {"Alt+Shift+D", false, Qt::Key_D, Qt::ShiftModifier, "3050", "30.50"},
        {"Alt+D in the Finals round", true, Qt::Key_D, {}, "3050", "30.50"},
        {"Alt+3 in the Finals round", true, Qt::Key_3, {}, "3050", "30.50"},
        {"Alt+0 in the Finals round", true, Qt::Key_0, {}, "3050", "30.50"},
        {"Alt+1: Insert Athlete(1) is disabled in the Finals round", true, Qt::Key_1, {}, "3050", "30.50"},
        {"Alt+2: Insert Athlete(2) is disabled in the Finals round", true, Qt::Key_2, {}, "3050", "30.50"},
        // AltGr comes as Ctrl+Alt from Windows: a layout's character, typed as ever (digits on AltGr
        // as some layouts have them).
        {"AltGr+0 types its digit", true, Qt::Key_0, Qt::ControlModifier, "30500", "185.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int eid = c.finals ? eve : bea;
        openResultsScreen([&](ENTERINGRESULTS* w) {
            g = w->TDBGrid1;
            choose(QStringLiteral("comboevents"),
                   w->state().EventLines.at(lineOf(w->state(), c.finals ? 2 : 1, QStringLiteral("F"))));
            ASSERT_EQ(w->state().EventNumber, c.finals ? 2 : 1);
            ASSERT_EQ(w->state().RoundFlag, QStringLiteral("F"));
            typeOpen(1, 2, QStringLiteral("3050"));
            keyToFocus(c.key, Qt::AltModifier | c.extra);
            verifyPrompts();
            EXPECT_TRUE(g->editing());
            EXPECT_EQ(g->shownText(rowOf(1, 2), TimeCol), QString::fromLatin1(c.shown));
            click(QStringLiteral("CMDEXIT"));
        });
        EXPECT_EQ(savedTime(eid), QString::fromLatin1(c.saved));
        exec(QStringLiteral("UPDATE entries SET finaltime = NULL"));
    }

    // An enabled button's access key acts as before: Next Event saves the time and moves on.
    openResultsScreen([&](ENTERINGRESULTS* w) {
        g = w->TDBGrid1;
        choose(QStringLiteral("comboevents"),
               w->state().EventLines.at(lineOf(w->state(), 2, QStringLiteral("F"))));
        typeOpen(1, 2, QStringLiteral("3050"));
        keyToFocus(Qt::Key_N, Qt::AltModifier, QStringLiteral("cmdnext"));
        EXPECT_EQ(savedTime(eve), QStringLiteral("30.50"));
        EXPECT_EQ(w->state().EventNumber, 3);

        // Alt+E, the screen's own key: the time is committed and the focus goes to the event box, and
        // no "e" reaches the box or the cell.
        choose(QStringLiteral("comboevents"),
               w->state().EventLines.at(lineOf(w->state(), 1, QStringLiteral("F"))));
        typeOpen(1, 2, QStringLiteral("3060"));
        keyToFocus(Qt::Key_E, Qt::AltModifier);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), w->TxtEVentNum);
        EXPECT_EQ(textOf(QStringLiteral("TxtEVentNum")), QStringLiteral("1"));
        EXPECT_FALSE(g->editing());
        EXPECT_EQ(timeIn(1, 2), QStringLiteral(":30.60"));
        // F9 goes the same way.
        typeOpen(1, 2, QStringLiteral("3055"));
        keyToFocus(Qt::Key_F9);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), w->TxtEVentNum);
        EXPECT_FALSE(g->editing());
        EXPECT_EQ(timeIn(1, 2), QStringLiteral(":30.55"));
        click(QStringLiteral("CMDEXIT"));
    });
    EXPECT_EQ(savedTime(bea), QStringLiteral("30.55"));
}

// F9 and Alt+E put the focus in the event box with its number selected, so that the event typed
// next replaces it: also after a refused time's real message box, after which no fresh focus-in
// comes to the box.
TEST_F(ScreenOpenCellTest, F9AndAltESelectTheEventNumberAlsoAfterARefusedTimesMessageBox)
{
    enum class Before { RefusedTime, OpenCell, InTheBox };
    struct Case {
        const char* what;
        Before before;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } const cases[] = {
        {"F9 after 3q50", Before::RefusedTime, Qt::Key_F9, Qt::NoModifier},
        {"Alt+E after 3q50", Before::RefusedTime, Qt::Key_E, Qt::AltModifier},
        {"F9 in a clean state", Before::OpenCell, Qt::Key_F9, Qt::NoModifier},
        {"F9 with the focus in the box, its text not selected", Before::InTheBox, Qt::Key_F9, Qt::NoModifier},
        {"Alt+E with the focus in the box, its text not selected", Before::InTheBox, Qt::Key_E,
         Qt::AltModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openResultsScreen([&](ENTERINGRESULTS* w) {
            g = w->TDBGrid1;
            if (c.before == Before::RefusedTime) {
                // The program's own message box, its OK clicked; the desktop gives the screen its
                // focus back.
                QtPrompts real;
                Prompts* scripted = installPrompts(&real);
                QString told;
                QTimer poll;
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!box || !box->isVisible())
                        return;
                    told = box->text();
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                });
                poll.start(20);
                typeOpen(1, 2, QStringLiteral("3q50"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                settle();
                poll.stop();
                installPrompts(scripted);
                EXPECT_TRUE(told.startsWith(QLatin1String("Only use digits"))) << told.toStdString();
                w->activateWindow();
                settle();
                ASSERT_TRUE(QApplication::focusWidget());
            } else if (c.before == Before::OpenCell) {
                typeOpen(1, 2, QStringLiteral("3050"));
            } else {
                // No fresh focus-in comes to a box that holds the focus already.
                w->activateWindow();
                w->TxtEVentNum->setFocus();
                settle();
                QTest::keyClick(w->TxtEVentNum, Qt::Key_End);
                ASSERT_FALSE(w->TxtEVentNum->hasSelectedText());
            }
            keyToFocus(c.key, c.modifiers);
            ASSERT_EQ(QApplication::focusWidget(), w->TxtEVentNum);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3050"));
            EXPECT_EQ(w->TxtEVentNum->text(), QStringLiteral("3050"));
            click(QStringLiteral("CMDEXIT"));
        });
        verifyPrompts();
    }
}

// The last time of a round typed and Return pressed; the director's click on "Next Event" comes at
// once. An X display can deliver the press before the step the Return left queued, and the release
// after it: that step must not take the focus from the button the press has given it, or the click
// is lost. The editor may be open on the empty row after the last swimmer, or a time typed there.
TEST_F(ScreenOpenCellTest, OneClickOnNextEventAfterTheLastTimeMovesOnWithTheTimeSaved)
{
    addEvent({.number = 2});
    const int cy = value(QStringLiteral("SELECT EID FROM entries WHERE EVENT = 1 AND FINALHEAT = 2")).toInt();
    enum class After { Nothing, EditorOpen, TimeTyped };
    const struct {
        const char* name;
        After after;
        bool queued; // the press comes before the Return's queued step has run
    } cases[] = {
        {"the click at once", After::Nothing, true},
        {"the editor opened on the empty row, the click at once", After::EditorOpen, true},
        {"a time typed on the empty row, the click at once", After::TimeTyped, true},
        {"the editor opened on the empty row, the click later", After::EditorOpen, false},
        {"a time typed on the empty row, the click later", After::TimeTyped, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openOnEventOneWithoutTimes([&](ENTERINGRESULTS* w) {
            typeOpen(2, 1, QStringLiteral("3200"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (c.after == After::EditorOpen)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            else if (c.after == After::TimeTyped)
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3300"));
            if (!c.queued)
                settle();
            if (c.after != After::Nothing) {
                ASSERT_TRUE(g->editing());
                ASSERT_TRUE(g->text(g->row(), ResultsCols::NameCol).trimmed().isEmpty());
            }
            auto* next = find<QPushButton>(QStringLiteral("cmdnext"));
            ASSERT_TRUE(next);
            QTest::mousePress(next, Qt::LeftButton);
            EXPECT_TRUE(next->isDown());
            settle();
            EXPECT_TRUE(next->isDown()) << "the button let go before the release";
            QTest::mouseRelease(next, Qt::LeftButton);
            settle();
            EXPECT_EQ(w->state().EventNumber, 2);
            EXPECT_EQ(savedTime(cy), QStringLiteral("32.00"));
            // The command itself still gives the grid the focus, for the next event's times.
            EXPECT_EQ(QApplication::focusWidget(), g);
            click(QStringLiteral("CMDEXIT"));
        });
    }
}

// A click in the event box while a time is being typed: the time is committed and the box keeps
// the focus the click gave it, so the number typed next goes to the box and Return loads that
// event, on a swimmer's row, on an empty row, and with no cell open.
TEST_F(ScreenOpenCellTest, AClickInTheEventBoxCommitsTheTimeBeingTypedAndKeepsTheFocus)
{
    addEvent({.number = 2});
    const struct {
        const char* name;
        int heat, lane;
        const char* typed;
        const char* shown; // Bea's time in the grid
        const char* saved;
    } cases[] = {
        {"a swimmer's row", 1, 2, "3050", ":30.50", "30.50"},
        {"an empty row", 1, 3, "3050", "", ""},
        {"no cell open", 1, 2, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openOnEventOneWithoutTimes([&](ENTERINGRESULTS* w) {
            if (*c.typed)
                typeOpen(c.heat, c.lane, QString::fromLatin1(c.typed));
            QTest::mouseClick(w->TxtEVentNum, Qt::LeftButton);
            settle();
            EXPECT_FALSE(g->editing());
            EXPECT_EQ(QApplication::focusWidget(), w->TxtEVentNum);
            EXPECT_EQ(timeIn(1, 2), QString::fromLatin1(c.shown));
            QTest::keyClick(w->TxtEVentNum, Qt::Key_End);
            QTest::keyClick(w->TxtEVentNum, Qt::Key_Backspace);
            QTest::keyClicks(w->TxtEVentNum, QStringLiteral("2"));
            keyToFocus(Qt::Key_Return);
            EXPECT_EQ(w->state().EventNumber, 2);
            EXPECT_EQ(savedTime(bea), QString::fromLatin1(c.saved));
            click(QStringLiteral("CMDEXIT"));
        });
    }
}

// The screen keeps its own commit on the roads every window shares: a time left open is committed once
// on an access key, the close box and the window manager's close; a refused one is told once, the
// screen stays on its event with the stored time kept, and nothing is written.
TEST_F(ScreenOpenCellTest, ATimeLeftOpenIsCommittedOnceWhateverRoadLeavesTheScreen)
{
    addEvent({.number = 2});
    enum Road { NextEvent, CloseBox, WindowManager };
    const struct {
        const char* name;
        Road road;
        const char* typed;
        const char* saved;
    } cases[] = {
        {"Alt+N", NextEvent, "3050", "30.50"},
        {"close box", CloseBox, "3050", "30.50"},
        {"window manager's close", WindowManager, "3050", "30.50"},
        {"Alt+N, refused", NextEvent, "3q50", "30.10"},
        {"close box, refused", CloseBox, "3q50", "30.10"},
        {"window manager's close, refused", WindowManager, "3q50", "30.10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool refused = QLatin1String(c.typed).contains(QLatin1Char('q'));
        openOnEventOneWithoutTimes([&](ENTERINGRESULTS* w) {
            if (refused) {
                ASSERT_EQ(timeIn(1, 2), QStringLiteral(":30.10"));
            }
            typeOpen(1, 2, QString::fromLatin1(c.typed));
            if (refused)
                expectMsg(QStringLiteral("Reminder"), badCharactersMessage(), vb::OK);
            if (c.road == NextEvent) {
                keyToFocus(Qt::Key_N, Qt::AltModifier, refused ? QString() : QStringLiteral("cmdnext"));
                verifyPrompts();
                EXPECT_EQ(w->state().EventNumber, refused ? 1 : 2);
                if (!refused)
                    w->close();
            } else if (c.road == CloseBox) {
                w->close();
            } else {
                w->windowHandle()->close();
            }
            settle();
            verifyPrompts();
            if (refused) {
                EXPECT_TRUE(w->isVisible()) << "the screen stays";
                EXPECT_EQ(w->state().EventNumber, 1);
                EXPECT_EQ(timeIn(1, 2), QStringLiteral(":30.10"));
                EXPECT_EQ(g->row(), rowOf(1, 2));
                EXPECT_EQ(savedTime(bea), QStringLiteral("30.10")) << "nothing was written";
                click(QStringLiteral("CMDEXIT"));
            }
        }, refused ? QStringLiteral("30.10") : QString());
        EXPECT_EQ(savedTime(bea), QString::fromLatin1(c.saved));
    }
}
