#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "platform/ui/grid.h"
#include "platform/ui/qtprompts.h"
#include "results/gridediting.h"
#include "results/resultsevents.h"
#include "results/resultsround.h"
#include "results/save.h"
#include "results/typedentry.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <utility>

// A value refused on the results screen, with the program's own message box over the screen shown
// application-modal: whatever road the director takes next, the box comes once, the cell keeps what it
// held before the edit, and nothing refused or emptied is ever stored.
namespace
{
using ResultsCols::DqCol;
using ResultsCols::TimeCol;

// The program's message boxes, each answered with its default button as soon as it shows; the texts
// they showed, in order.
class RealBoxes
{
public:
    RealBoxes() : m_scripted(installPrompts(&m_real))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            shown << box->text();
            QAbstractButton* answer = box->defaultButton();
            if (!answer && !box->buttons().isEmpty())
                answer = box->buttons().first();
            QTest::mouseClick(answer, Qt::LeftButton);
        });
        m_poll.start(10);
    }
    ~RealBoxes()
    {
        m_poll.stop();
        installPrompts(m_scripted);
    }
    QStringList take() { return std::exchange(shown, {}); }

    QStringList shown;

private:
    QtPrompts m_real;
    Prompts* m_scripted;
    QTimer m_poll;
};

enum class Over { OnlyTyped, Saved, NoTimes };
enum class Road {
    AltN,
    AltX,
    CloseBox,
    WindowManager,
    ExitByMouse,
    NextByMouse,
    RoundOption,
    EventList,
    F10,
    F12,
    BackupLabel
};

struct RoadCase {
    const char* name;
    Road road;
    bool stops; // a refused value keeps the screen on its event and row
};

const RoadCase kRoads[] = {
    {"Alt+N", Road::AltN, true},
    {"Alt+X", Road::AltX, true},
    {"close box", Road::CloseBox, true},
    {"window manager's close", Road::WindowManager, true},
    // The mouse takes the focus from the cell before the command: the box comes with the focus
    // change, and the command that still runs finds the cell as it was.
    {"Exit by mouse", Road::ExitByMouse, false},
    {"Next Event by mouse", Road::NextByMouse, false},
    {"the round option", Road::RoundOption, true},
    {"the event list", Road::EventList, false},
    {"F10", Road::F10, true},
    {"F12", Road::F12, true},
    // The label takes no focus: the screen commits the cell itself.
    {"the backup label", Road::BackupLabel, true},
};

// Event 1, a timed final: Bea in heat 1 lane 2, Cy in heat 2 lane 1. Event 2, prelims and finals:
// Dee and Eve in heat 1 lanes 1 and 2 of the prelims. Event 3 after them. The real save.
class ScreenRefusalTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        setup(SetupHtmlFolder) = pages.path();
        savesetup(meetState().SetupValues);
        registerResultsSave();
        addEvent({.number = 1});
        bea = seeded(addAthlete(QStringLiteral("Bea"), QStringLiteral("Moss"), QStringLiteral("12")), 1, 1, 2);
        cy = seeded(addAthlete(QStringLiteral("Cy"), QStringLiteral("Park"), QStringLiteral("12")), 1, 2, 1);
        addEvent({.number = 2, .format = QStringLiteral("5")});
        dee = seeded(addAthlete(QStringLiteral("Dee"), QStringLiteral("Ng"), QStringLiteral("12")), 2, 1, 1,
                     true);
        eve = seeded(addAthlete(QStringLiteral("Eve"), QStringLiteral("Ng"), QStringLiteral("12")), 2, 1, 2,
                     true);
        addEvent({.number = 3});
    }
    int rowOf(int heat, int lane)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, ResultsCols::HeatCol).trimmed() == QString::number(heat) &&
                g->text(r, ResultsCols::LaneCol).trimmed() == QString::number(lane))
                return r;
        return -1;
    }
    QString timeIn(int row) { return row < 0 ? QStringLiteral("<no row>") : g->text(row, TimeCol).trimmed(); }
    QString stored(int eid, bool prelims)
    {
        return value(QStringLiteral("SELECT ifnull(%1, '') FROM entries WHERE EID = ?")
                         .arg(prelims ? QStringLiteral("prelimtime") : QStringLiteral("finaltime")),
                     {eid})
            .toString()
            .trimmed();
    }
    void chooseLine(ENTERINGRESULTS* w, int event, const char* mark)
    {
        g = w->TDBGrid1;
        const int line = lineOf(w->state(), event, QString::fromLatin1(mark));
        ASSERT_GE(line, 0);
        choose(QStringLiteral("comboevents"), w->state().EventLines.at(line));
        ASSERT_EQ(w->state().EventNumber, event);
    }
    // The road taken with the cell `row` open. An accepted value's road may open a window: its script
    // closes it.
    void take(ENTERINGRESULTS* w, Road road, bool prelims, bool refused)
    {
        // An access key's button stays down for a moment before its command runs; a refused value
        // takes the key.
        switch (road) {
        case Road::AltN:
            keyToFocus(Qt::Key_N, Qt::AltModifier, refused ? QString() : QStringLiteral("cmdnext"));
            break;
        case Road::AltX:
            keyToFocus(Qt::Key_X, Qt::AltModifier, refused ? QString() : QStringLiteral("CMDEXIT"));
            break;
        case Road::CloseBox:
            w->close();
            break;
        case Road::WindowManager:
            w->windowHandle()->close();
            break;
        case Road::ExitByMouse:
            QTest::mouseClick(w->CMDEXIT, Qt::LeftButton);
            break;
        case Road::NextByMouse:
            QTest::mouseClick(w->cmdnext, Qt::LeftButton);
            break;
        case Road::RoundOption:
            // The option acts on the press, and takes no focus.
            QTest::mouseClick(w->OptPF[prelims ? 2 : 1], Qt::LeftButton);
            break;
        case Road::EventList: {
            // The click on the list takes the focus from the cell; the event chosen comes after.
            w->comboevents->setFocus(Qt::MouseFocusReason);
            settle();
            const int line = lineOf(w->state(), 3, QStringLiteral("F"));
            if (w->isVisible() && line >= 0)
                choose(QStringLiteral("comboevents"), w->state().EventLines.at(line));
            break;
        }
        case Road::F10:
            keyToFocus(Qt::Key_F10);
            break;
        case Road::F12:
            keyToFocus(Qt::Key_F12);
            break;
        case Road::BackupLabel:
            QTest::mouseClick(w->LabelBackupKey, Qt::LeftButton);
            break;
        }
        settle();
    }

    void everyRoad(bool prelims);

    QTemporaryDir pages;
    Grid* g = nullptr;
    int bea = 0, cy = 0, dee = 0, eve = 0;
};

} // namespace

void ScreenRefusalTest::everyRoad(bool prelims)
{
    const struct {
        const char* name;
        Over over;
    } overs[] = {
        {"a time only typed", Over::OnlyTyped},
        {"a time already saved", Over::Saved},
        {"an event without times", Over::NoTimes},
    };
    {
        int refusal = 0;
        for (const auto& o : overs) {
            for (const RoadCase& road : kRoads) {
                if (road.road == Road::RoundOption && !prelims)
                    continue; // a timed final has no other round
                // The refused value: a letter and a comma in turn.
                const char* const refusedValue = ++refusal % 2 ? "3q50" : "31,50";
                for (const char* typed : {"3050", refusedValue}) {
                    SCOPED_TRACE(std::string(prelims ? "prelims, " : "timed final, ") + o.name + ", " +
                                 road.name + ", " + typed);
                    const bool refused = QLatin1String(typed) != QLatin1String("3050");
                    const int eid = prelims ? eve : bea;
                    exec(QStringLiteral("UPDATE entries SET finaltime = NULL, prelimtime = NULL"));
                    // Every prelim swim needs its result before the round moves on: Dee's stands.
                    if (prelims)
                        exec(QStringLiteral("UPDATE entries SET prelimtime = '30.20' WHERE EID = ?"), {dee});
                    if (o.over == Over::Saved) {
                        exec(QStringLiteral("UPDATE entries SET %1 = '30.10' WHERE EID = ?")
                                 .arg(prelims ? QStringLiteral("prelimtime") : QStringLiteral("finaltime")),
                             {eid});
                        if (!prelims)
                            exec(QStringLiteral("UPDATE entries SET finaltime = '30.20' WHERE EID = ?"), {cy});
                    }
                    const QString storedBefore = o.over == Over::Saved ? QStringLiteral("30.10") : QString();
                    // What the director had in the cell before this edit.
                    const QString keeps = o.over == Over::Saved      ? QStringLiteral("30.10")
                                          : o.over == Over::OnlyTyped ? QStringLiteral("31.00")
                                                                      : QString();
                    const QString shownBefore = keeps.isEmpty() ? QString() : QLatin1Char(':') + keeps;
                    openResultsScreen([&](ENTERINGRESULTS* w) {
                        chooseLine(w, prelims ? 2 : 1, prelims ? "P" : "F");
                        const int line = w->state().EventIndex;
                        const int round = w->state().RoundOption;
                        const int row = rowOf(1, 2);
                        ASSERT_GE(row, 0);
                        if (o.over == Over::OnlyTyped) {
                            ASSERT_TRUE(typeLeavingCellOpen(g, row, TimeCol, QStringLiteral("3100")));
                            typeKeys(g, QStringLiteral("\r"));
                        }
                        ASSERT_EQ(timeIn(row), shownBefore);
                        RealBoxes boxes;
                        ASSERT_TRUE(typeLeavingCellOpen(g, row, TimeCol, QString::fromLatin1(typed)));
                        if (!refused && (road.road == Road::F12 || road.road == Road::BackupLabel))
                            onModal(QStringLiteral("FormBackup"),
                                    [this](QWidget*) { click(QStringLiteral("CmdNOTUSE")); });
                        if (!refused && road.road == Road::F10)
                            onModal(QStringLiteral("FrmHTML"),
                                    [this](QWidget*) { click(QStringLiteral("CmdCancel")); });
                        take(w, road.road, prelims, refused);
                        const QStringList shown = boxes.take();
                        if (refused) {
                            QStringList told{promptText(badCharactersMessage())};
                            // Next Event goes on to its own rule: the prelim swim left without a result.
                            if (prelims && keeps.isEmpty() && road.road == Road::NextByMouse)
                                told << QString::fromLatin1(roundmsg::PrelimsIncomplete);
                            EXPECT_EQ(shown, told) << "the message once";
                            if (road.stops) {
                                EXPECT_TRUE(w->isVisible()) << "the screen stays";
                                EXPECT_EQ(w->state().EventIndex, line);
                                EXPECT_EQ(w->state().RoundOption, round);
                                EXPECT_EQ(g->row(), row) << "on the refused row";
                                EXPECT_EQ(stored(eid, prelims), storedBefore) << "nothing is written";
                            } else {
                                EXPECT_TRUE(stored(eid, prelims) == storedBefore || stored(eid, prelims) == keeps)
                                    << stored(eid, prelims).toStdString();
                            }
                            if (w->isVisible() && w->state().EventIndex == line) {
                                EXPECT_FALSE(g->editing());
                                EXPECT_EQ(timeIn(row), shownBefore) << "the time the cell held before";
                            }
                        } else {
                            EXPECT_FALSE(shown.contains(promptText(badCharactersMessage())));
                            if (road.road != Road::F12 && road.road != Road::BackupLabel) {
                                EXPECT_EQ(stored(eid, prelims), QStringLiteral("30.50")) << "stored";
                            }
                            verifyPrompts();
                            const bool closes = road.road == Road::AltX || road.road == Road::CloseBox ||
                                                road.road == Road::WindowManager ||
                                                road.road == Road::ExitByMouse;
                            const bool moves = road.road == Road::AltN || road.road == Road::NextByMouse ||
                                               road.road == Road::EventList || road.road == Road::RoundOption;
                            if (closes) {
                                EXPECT_FALSE(w->isVisible()) << "the road goes on";
                            }
                            if (moves) {
                                EXPECT_TRUE(w->state().EventIndex != line || w->state().RoundOption != round)
                                    << "the road goes on";
                            }
                        }
                        // Then Exit by mouse with nothing retyped.
                        if (w->isVisible())
                            click(QStringLiteral("CMDEXIT"));
                        boxes.take();
                    });
                    verifyPrompts();
                    EXPECT_EQ(stored(eid, prelims), refused ? keeps : QStringLiteral("30.50"))
                        << "never the refused value, never a blank over the earlier time";
                }
            }
        }
    }
}

// Over a time only typed, a time already saved and an event without times, each road with an accepted
// value and a refused one: the accepted one is stored and the road goes on; the refused one gives its
// message once, leaves the cell as it was before the edit, keeps the screen on its event and row on
// the key and close roads, and writes nothing; Exit afterwards stores the earlier time, not a blank.
TEST_F(ScreenRefusalTest, InATimedFinalARefusedTimeStopsEveryRoadOnceAndNeverStoresABlank)
{
    everyRoad(false);
}

TEST_F(ScreenRefusalTest, InThePrelimsARefusedTimeStopsEveryRoadOnceAndNeverStoresABlank)
{
    everyRoad(true);
}

// The DQ column takes codes from its list only: a code typed over a stored one is refused through the
// grid's refusal, and the access key that would leave stops with it.
TEST_F(ScreenRefusalTest, AnInvalidCodeOverAStoredDqCodeKeepsTheCodeAndTheScreen)
{
    exec(QStringLiteral("UPDATE entries SET finaltime = '9999.66', dq = '2F ' WHERE EID = ?"), {bea});
    openResultsScreen([&](ENTERINGRESULTS* w) {
        chooseLine(w, 1, "F");
        const int row = rowOf(1, 2);
        ASSERT_EQ(g->text(row, DqCol).trimmed(), QStringLiteral("2F"));
        RealBoxes boxes;
        ASSERT_TRUE(typeLeavingCellOpen(g, row, DqCol, QStringLiteral("5F")));
        keyToFocus(Qt::Key_X, Qt::AltModifier);
        EXPECT_EQ(boxes.take(), QStringList{QString::fromLatin1(editmsg::NotValidDq)});
        EXPECT_TRUE(w->isVisible()) << "the screen stays";
        EXPECT_FALSE(g->editing());
        EXPECT_EQ(g->text(row, DqCol).trimmed(), QStringLiteral("2F"));
        EXPECT_EQ(value(QStringLiteral("SELECT dq FROM entries WHERE EID = ?"), {bea}).toString().trimmed(),
                  QStringLiteral("2F"));
        click(QStringLiteral("CMDEXIT"));
        EXPECT_TRUE(boxes.take().isEmpty());
    });
    EXPECT_EQ(value(QStringLiteral("SELECT dq FROM entries WHERE EID = ?"), {bea}).toString().trimmed(),
              QStringLiteral("2F"));
}
