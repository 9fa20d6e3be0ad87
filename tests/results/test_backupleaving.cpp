#include "test_loadmeet.h"

#include "platform/ui/grid.h"
#include "results/ui/formbackup.h"
#include "store/setupelements.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

// The results screen's backup-times window, left by the roads every window shares (an access key, the
// close box, the window manager's close) while a watch time is still being typed.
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
