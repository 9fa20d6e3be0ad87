#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "platform/ui/grid.h"
#include "results/save.h"
#include "results/typedentry.h"
#include "results/ui/enteringresults.h"
#include "results/ui/formbackup.h"
#include "store/setupelements.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

// The results screen keeps its own commit on the roads every window shares (an access key, the close
// box, the window manager's close): a time typed there is committed once and a refused one is told
// once, as before.
namespace
{
using ResultsCols::TimeCol;

// Event 1 (a timed final): Ann in lane 1 and Bea in lane 2 of heat 1; event 2 without entries.
class ScreenLeavingTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        registerResultsSave();
        addEvent({.number = 1});
        addEvent({.number = 2});
        seeded(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 1, 1, 1);
        bea =
            seeded(addAthlete(QStringLiteral("Bea"), QStringLiteral("Moss"), QStringLiteral("12")), 1, 1, 2);
    }
    int rowOfLane(Grid* g, int lane)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, ResultsCols::LaneCol).trimmed() == QString::number(lane))
                return r;
        return -1;
    }

    int bea = 0;
};
} // namespace

TEST_F(ScreenLeavingTest, ATimeLeftOpenIsCommittedOnceWhateverRoadLeavesTheScreen)
{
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
        {"Alt+N, refused", NextEvent, "3q50", ""},
        {"close box, refused", CloseBox, "3q50", ""},
        {"window manager's close, refused", WindowManager, "3q50", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE entries SET finaltime = NULL"));
        openResultsScreen([&](ENTERINGRESULTS* w) {
            Grid* g = w->TDBGrid1;
            // The screen opens on the event it was left on.
            choose(QStringLiteral("comboevents"),
                   w->state().EventLines.at(lineOf(w->state(), 1, QStringLiteral("F"))));
            ASSERT_EQ(w->state().EventNumber, 1);
            ASSERT_TRUE(typeLeavingCellOpen(g, rowOfLane(g, 2), TimeCol, QString::fromLatin1(c.typed)));
            if (QLatin1String(c.typed).contains(QLatin1Char('q')))
                expectMsg(QStringLiteral("Reminder"), badCharactersMessage(), vb::OK);
            if (c.road == NextEvent) {
                keyToFocus(Qt::Key_N, Qt::AltModifier, QStringLiteral("cmdnext"));
                verifyPrompts();
                EXPECT_EQ(w->state().EventNumber, 2);
                w->close();
            } else if (c.road == CloseBox) {
                w->close();
            } else {
                w->windowHandle()->close();
            }
            settle();
            verifyPrompts();
        });
        EXPECT_EQ(value(QStringLiteral("SELECT ifnull(finaltime, '') FROM entries WHERE EID = ?"), {bea})
                      .toString()
                      .trimmed(),
                  QString::fromLatin1(c.saved));
    }
}

namespace
{
// The backup-times window of heat 1 of event 1: Bea in lane 3 with a pad time and no backup time.
class BackupLeavingTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        addEvent(Event{});
        setOption(TimerOption::PrimaryTimer, QStringLiteral("1"));
        bea = seeded(addAthlete("Bea", "Kim", "12"), 1, 1, 3, false, {{"finalpadtime", "46.00"}});
    }
    int bea = 0;
};
} // namespace

// The window's watch time typed and left open, then the window left: what it stores and hands back
// is what it stores when the mouse takes the focus from the cell first.
TEST_F(BackupLeavingTest, AWatchTimeLeftOpenIsStoredWhateverRoadLeavesTheWindow)
{
    enum Road { Button, CloseBox, WindowManager };
    const struct {
        const char* name;
        Road road;
        const char* button;
        Qt::Key key;
    } roads[] = {
        {"close box", CloseBox, nullptr, Qt::Key_unknown},
        {"window manager's close", WindowManager, nullptr, Qt::Key_unknown},
        {"Alt+U", Button, "CmDUSE", Qt::Key_U},
        {"Alt+I", Button, "CmdNOTUSE", Qt::Key_I},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const auto leave = [&](bool mouse) {
            exec(QStringLiteral(
                "UPDATE entries SET finalwatch1 = NULL, finalwatch2 = NULL, finalwatch3 = NULL"));
            onModal(QStringLiteral("FormBackup"), [&](QWidget* w) {
                Grid* g = grid(QStringLiteral("TDBbackupGrid"));
                ASSERT_TRUE(typeLeavingCellOpen(g, 2, 1, QStringLiteral("4610")));
                if (road.road == Button) {
                    auto* b = find<QPushButton>(QString::fromLatin1(road.button));
                    if (mouse)
                        QTest::mouseClick(b, Qt::LeftButton);
                    else
                        keyToFocus(road.key, Qt::AltModifier, QString::fromLatin1(road.button));
                } else {
                    if (mouse)
                        g->setFocus();
                    if (road.road == CloseBox)
                        w->close();
                    else
                        w->windowHandle()->close();
                }
                settle();
            });
            qint16 event = 1, heat = 1, lanes = 8;
            QString round = QStringLiteral("F");
            QStringList returnedLanes(21, QStringLiteral("x")), returnedTimes(21, QStringLiteral("x"));
            form<FormBackup>()->backup(event, heat, round, lanes, returnedLanes, returnedTimes);
            settle();
            return value(QStringLiteral("SELECT coalesce(finalwatch1, '<null>') FROM entries WHERE EID = ?"),
                         {bea})
                       .toString() +
                   QLatin1Char(' ') + returnedLanes.join(QLatin1Char(',')) + QLatin1Char(' ') +
                   returnedTimes.join(QLatin1Char(','));
        };
        const QString byMouse = leave(true);
        EXPECT_TRUE(byMouse.startsWith(QLatin1String("46.10 "))) << byMouse.toStdString();
        EXPECT_EQ(leave(false), byMouse);
    }
}
