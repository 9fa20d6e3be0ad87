#include "app/ui/areawindows.h"
#include "entries/relays.h"
#include "entries/scratchpad.h"
#include "events/ui/frmeventsequ.h"
#include "events/ui/frmmultievent.h"
#include "events/ui/sessionwindows.h"
#include "platform/db/database.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "results/ui/frmsplitt.h"
#include "seeding/seedpatterns.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/recordingprompts.h"
#include "support/testmeet.h"
#include "support/testpaths.h"
#include "timing/ui/frmwtsview.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

// A value still being typed in a window's grid when the director leaves by the close box, the window
// manager's close or an access key: the window stores what it stores when the mouse takes the focus
// from the cell first (a click on the same button, or on the grid before the close).
namespace
{

// How the director leaves: a button by its access key (or, for the comparison, by the mouse), or the
// window's close (the close box through QWidget::close, the window manager's through the platform).
struct Road {
    const char* name;
    const char* button; // nullptr: a close
    Qt::Key key = Qt::Key_unknown;
    bool windowManager = false;
    bool saves = false; // what the road stores differs from what was stored before
};

struct WindowCase {
    const char* window;
    std::function<void()> reset; // the stored rows the window opens on
    const char* grid;
    int row;
    int col;
    const char* typed;
    const char* stored; // the rows the window writes
    std::vector<Road> roads;
    // Cells committed before the one left open, so that the window's save accepts the rows.
    std::vector<std::pair<std::pair<int, int>, const char*>> typedBefore = {};
    // Opens the window as the program does when it is run modally by its loader; otherwise it is
    // opened from the registry.
    std::function<void()> loader = {};
    // For a window that hands its rows back to its caller instead (stored is nullptr): what it handed.
    std::function<QString()> handedBack = {};
};

class OpenCellTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        registerAreaWindows();
    }
    void leaveCell(QWidget* shown, const WindowCase& w, const Road& road, bool mouse);
    QString wtsTimes; // the times the timer view handed back
    QString dump(const QString& sql)
    {
        QStringList rows;
        Recordset rs = meetDatabase().openRecordset(sql);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << rs.field(i).toString().trimmed();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char(' '));
    }
};

const Road kCloseBox{"close box", nullptr};
const Road kWindowManager{"window manager's close", nullptr, Qt::Key_unknown, true};
// The closes of a window whose close box saves.
const Road kCloseBoxSaves{"close box", nullptr, Qt::Key_unknown, false, true};
const Road kWindowManagerSaves{"window manager's close", nullptr, Qt::Key_unknown, true, true};

void OpenCellTest::leaveCell(QWidget* shown, const WindowCase& w, const Road& road, bool mouse)
{
    // Taken before the road acts: a road may delete the window.
    const QPointer<QWidget> still(shown);
    const QString gridName = QString::fromLatin1(w.grid);
    for (const auto& [cell, text] : w.typedBefore)
        EXPECT_TRUE(editCell(gridName, cell.first, cell.second, QString::fromLatin1(text)));
    Grid* g = grid(gridName);
    shown->activateWindow();
    g->setFocus();
    g->setCurrentCell(w.row, w.col);
    settle();
    QTest::keyClick(g, Qt::Key_F2);
    for (const char* c = w.typed; *c; ++c)
        QTest::keyClick(QApplication::focusWidget(), *c);
    EXPECT_TRUE(g->editing()) << "the cell is open, " << g->rowCount() << " rows";
    QPointer<QPushButton> button;
    if (road.button)
        button = find<QPushButton>(QString::fromLatin1(road.button));
    if (button && mouse) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (button) {
        QTest::keyClick(shown, road.key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button || !button->isDown(); }, 5000));
    } else {
        if (mouse)
            g->setFocus();
        EXPECT_EQ(g->editing(), !mouse);
        if (road.windowManager)
            shown->windowHandle()->close();
        else
            shown->close();
    }
    settle();
    // A road that keeps the window (a move to the next event) ends its run here, saving nothing more.
    if (still && still->isVisible())
        still->hide();
}

void exec(const char* sql)
{
    meetDatabase().execute(QString::fromLatin1(sql));
}

// Girls' 100 free events 1 to 4, and nothing of the reference lists.
void fourEvents()
{
    for (const char* table : {"events", "cuts1", "cuts", "records"})
        meetDatabase().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    for (int n = 1; n <= 4; ++n)
        meetDatabase().execute(
            QStringLiteral(
                "INSERT INTO events (eventnum, eventsex, sx, eventdist, strokename, strokecode, IR, "
                "AgeGroup, Low, High, DESC, rounds, lanes, fee, MultiAge, Sub, Course) VALUES (?, "
                "'GIRLS', 'F', 100, 'FREESTYLE', 'A', 'I', '9-10', '9', '10', '1', 'F', '8', '3.00', "
                "'NO', '', 'Y')"),
            {n});
    meetState().NoviceUser = 0;
}

// Events 12 and 13 (girls 11-12), Ann Lee of the Sharks entered in both.
void annInTwoEvents()
{
    for (const char* table : {"teams", "athletes", "entries", "events"})
        meetDatabase().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    exec("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (1, 'Sharks', 'SHK', 'AD')");
    exec("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, SCHOOLYR, CLUB, IR) VALUES (1, 'Ann', 'Lee', "
         "'F', '11', '6', 1, 'I')");
    exec("INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, AGEGROUP, EVENTDIST, STROKENAME, "
         "SHORTSTROKE, SUB, \"DESC\", LANES) VALUES (12, 'Girls', 'F', 'I', '11', '12', '11-12', 100, "
         "'Freestyle', 'Free', '', '1', '6'), (13, 'Girls', 'F', 'I', '11', '12', '11-12', 50, "
         "'Freestyle', 'Free', '', '1', '6')");
    exec("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, SCR, EXHIBITION, OVC, "
         "BONUS, PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, HASCHANGED) VALUES (101, 1, 12, 'I', "
         "'65.50', 'Y', 0, 0, 0, 0, 1, 1, 1, 1, 0), (102, 1, 13, 'I', '35.50', 'Y', 0, 0, 0, 0, 1, 1, 1, "
         "1, 0)");
}

} // namespace

TEST_F(OpenCellTest, EveryWindowThatSavesItsGridStoresTheCellBeingTypedWhateverRoadLeavesIt)
{
    const WindowCase cases[] = {
        // Its Alt+O is also the access key of the "15&OV" in its text, which takes the focus instead:
        // the close, which stores nothing, is its road without the mouse.
        {"FrmAges",
         [] { exec("DELETE FROM agegroups"); },
         "TDBGrid1",
         0,
         2,
         "12",
         "SELECT ID, LOW, HI FROM agegroups ORDER BY ID",
         {kCloseBox, kWindowManager}},
        {"frmpoints",
         [] { exec("DELETE FROM points"); },
         "TDBGrid1",
         0,
         1,
         "25",
         "SELECT PLACE, INDIV, RELAY FROM points WHERE PLACE <= 2 ORDER BY PLACE",
         {kCloseBox,
          kWindowManager,
          {"Alt+O", "cmdok", Qt::Key_O, false, true},
          {"Alt+C", "CmdCancel", Qt::Key_C, false, false}}},
        {"FormPointValues",
         [] { exec("DELETE FROM points"); },
         "TDBGrid1",
         0,
         1,
         "25",
         "SELECT PLACE, INDIV, RELAY FROM points WHERE PLACE <= 2 ORDER BY PLACE",
         {kCloseBoxSaves, kWindowManagerSaves}},
        {"frmcut",
         [] {
             fourEvents();
             exec("INSERT INTO cuts1 (EVENT, SUB, CUT, Name, TYPE, SeedOrMeet) SELECT eventnum, '', ' ', "
                  "'JO', "
                  "'1', 'M' FROM events");
         },
         "TDBGrid1",
         0,
         2,
         "10530",
         "SELECT EVENT, CUT FROM cuts1 WHERE Name = 'JO' ORDER BY EVENT",
         {kCloseBoxSaves, kWindowManagerSaves, {"Alt+X", "cmdexit", Qt::Key_X, false, true}}},
        {"frmtimestandard",
         [] {
             fourEvents();
             exec("INSERT INTO cuts (event, Sub, CUT, name, TYPE) SELECT eventnum, '', ' ', 'JO', '1' FROM "
                  "events");
         },
         "TDBGrid1",
         0,
         3,
         "12345",
         "SELECT event, CUT FROM cuts WHERE name = 'JO' ORDER BY event",
         {kCloseBoxSaves, kWindowManagerSaves, {"Alt+X", "cmdexit", Qt::Key_X, false, true}}},
        {"Records",
         [] {
             fourEvents();
             exec("INSERT INTO records (event, sub, first, last, team, time, date, mm, dd, low, high, namee) "
                  "SELECT eventnum, '', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'STATE' FROM events");
         },
         "TDBGrid1",
         0,
         3,
         "Eve",
         "SELECT event, first FROM records ORDER BY event",
         {kCloseBoxSaves, kWindowManagerSaves, {"Alt+X", "reccancel", Qt::Key_X, false, true}}},
        // The pattern of a one-lane pool, put in lane 5.
        {"FrmSeedPatterns",
         [] { revertSeedPatterns(); },
         "Seed",
         0,
         1,
         "5",
         "SELECT * FROM lanes ORDER BY 1",
         {kCloseBox, kWindowManager, {"Alt+O", "CmdOK", Qt::Key_O, false, true}}},
        // Event 5, boys 9 and over, split into 9-10 and 11-109.
        {"FrmMultiEvent",
         [] {
             exec("DELETE FROM events");
             exec("INSERT INTO events (eventnum, eventsex, agegroup, eventdist, shortstroke, strokename, ir, "
                  "rounds, "
                  "low, high, sub, multiage, \"desc\", dbid, haschanged) VALUES (5, 'BOYS', '9&OV', 50, "
                  "'FLY', "
                  "'FLY', 'I', 'F', '9', '109', '', 'NO', '1', 41, 0)");
             FrmMultiEvent::s_reminders = 3;
         },
         "TDBGrid1",
         1,
         3,
         "109",
         "SELECT sub, low, high FROM events WHERE eventnum = 5 ORDER BY sub",
         {kCloseBox, kWindowManager, {"Alt+O", "CmdOK", Qt::Key_O, false, true}},
         {{{0, 3}, "10"}, {{1, 2}, "11"}},
         [] {
             qint16 event = 5;
             qint16 low = 9;
             qint16 high = 99;
             OpenMultiEvent(event, low, high);
         }},
        // Events 12 and 13, Ann entered in both; the pad of event 12 first.
        {"FrmEditEntries",
         annInTwoEvents,
         "TDBGrid1",
         0,
         ScrTime,
         "4525",
         "SELECT EID, SEEDTIME FROM entries ORDER BY EID",
         {kCloseBoxSaves,
          kWindowManagerSaves,
          {"Alt+X", "CmdExit", Qt::Key_X, false, true},
          {"Alt+N", "CmdNext", Qt::Key_N, false, true}},
         {},
         [] { WindowRegistry::open(QStringLiteral("FrmEditEntries"), QStringLiteral("Scratch Pad")); }},
        // Events 5, 7 and 9: event 5 alternates with 7.
        {"eventlist",
         [] {
             exec("DELETE FROM events");
             for (int n : {5, 7, 9})
                 meetDatabase().execute(
                     QStringLiteral(
                         "INSERT INTO events (eventnum, eventsex, sx, eventdist, strokename, strokecode, "
                         "IR, AgeGroup, Low, High, DESC, rounds, lanes, fee, MultiAge, Sub, Course, "
                         "dbid) VALUES (?, 'GIRLS', 'F', 1500, 'FREESTYLE', 'A', 'I', '9-10', '9', "
                         "'10', '1', 'F', '8', '3.00', 'NO', '', 'Y', -1)"),
                     {n});
             MeetState& s = meetState();
             s.NoviceUser = 0;
             s.MastersMeet = 0;
         },
         "TDBGrid1",
         0,
         17,
         "7",
         "SELECT eventnum, alternatingevents FROM events ORDER BY eventnum",
         {kCloseBoxSaves, kWindowManagerSaves, {"Alt+X", "cmdexit", Qt::Key_X, false, true}}},
        // Aqua's relay A in event 5, its seed time typed.
        {"EnterRelays",
         [] {
             for (const char* table : {"teams", "athletes", "entries", "events", "relaynames"})
                 meetDatabase().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
             relayScreenMemory() = RelayScreenMemory();
             MeetState& s = meetState();
             s.MeetTypeCode = 1;
             s.MastersMeet = 0;
             s.HeatLaneEntry = 0;
             exec("INSERT INTO teams (TEAMID, NAMEE, INITIALS, DBID) VALUES (1, 'Aqua', 'AQ', 0)");
             exec("INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, STROKENAME, "
                  "\"DESC\", SUB) "
                  "VALUES (5, 'GIRLS', 'F', 'R', '11', '12', 200, 'Freestyle Relay', '2', '')");
             exec("INSERT INTO athletes (ID, FIRST, LAST, SEX, CLUB, IR) VALUES (30, 'A', 'Aqua', 'F', 1, "
                  "'R')");
             exec("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, EXHIBITION, DBID) "
                  "VALUES "
                  "(40, 30, 5, 'R', '9999.55', 'Y', 0, 0)");
         },
         "EntriesGrid",
         0,
         2,
         "12345",
         "SELECT EID, SEEDTIME FROM entries ORDER BY EID",
         {kCloseBoxSaves, kWindowManagerSaves, {"Alt+X", "cmdExit", Qt::Key_X, false, true}},
         {},
         [] { WindowRegistry::open(QStringLiteral("mnurelayentries"), QStringLiteral("Relay Entries")); }},
        // Ann's entries; the first is event 12.
        {"frmEditEntriesbyAthlete",
         annInTwoEvents,
         "TDBGrid1",
         0,
         ScrTime,
         "4525",
         "SELECT EID, SEEDTIME FROM entries ORDER BY EID",
         {kCloseBoxSaves, kWindowManagerSaves, {"Alt+X", "CmdExit", Qt::Key_X, false, true}},
         {},
         [] {
             WindowRegistry::open(QStringLiteral("frmEditEntriesbyAthlete"), QStringLiteral("Scratch Pad"));
         }},
        // Sequence SPRINTS: events 4, 7 and 2, then event 9 typed in its fourth place.
        {"frmeventsequ",
         [] {
             exec("DELETE FROM sequence");
             exec("INSERT INTO sequence (number, event, namee) VALUES ('1', '4', 'SPRINTS'), ('2', '7', "
                  "'SPRINTS'), "
                  "('3', '2', 'SPRINTS')");
         },
         "TDBGrid1",
         3,
         1,
         "9",
         "SELECT number, event FROM sequence WHERE namee = 'SPRINTS' ORDER BY CAST(number AS INTEGER)",
         {kCloseBox, kWindowManager, {"Alt+X", "cmdexit", Qt::Key_X, false, true}},
         {},
         [] {
             QString name;
             qint16 events = 10;
             form<frmeventsequ>()->sequences(name, events);
         }},
        // Athlete 7's splits of event 1 (a 2:01.35 swim of 4 splits), the second typed.
        {"FRMSPLITT",
         [] { exec("DELETE FROM splits"); },
         "TDBGrid1",
         1,
         1,
         "10100",
         "SELECT splitnum, time FROM splits WHERE event = 1 AND athlete = 7 ORDER BY splitnum",
         {kCloseBoxSaves,
          kWindowManagerSaves,
          {"Alt+X", "cmdOK", Qt::Key_X, false, true},
          {"Alt+N", "cmdNext", Qt::Key_N, false, true}},
         {},
         [] {
             qint32 athlete = 7;
             QString round = QStringLiteral("F");
             qint16 event = 1;
             QString title = QStringLiteral("Ann Lee");
             QString result = QStringLiteral("2:01.35");
             qint16 total = 4;
             qint16 choice = -1;
             form<FRMSPLITT>()->Loader(athlete, round, event, title, result, total, choice);
         }},
        // Session MORNING holding events 1 to 3; a break typed after the first.
        {"FrmSetSequences",
         [] {
             for (const char* table : {"events", "sequences", "allsequences"})
                 meetDatabase().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
             for (int n = 1; n <= 3; ++n) {
                 meetDatabase().execute(
                     QStringLiteral(
                         "INSERT INTO events (eventnum, eventsex, agegroup, eventdist, shortstroke, "
                         "strokename, ir, rounds, low, high, sub, multiage, \"desc\", dbid, haschanged) "
                         "VALUES (?, 'GIRLS', '10&UN', 50, 'FREE', 'FREE', 'I', 'F', '0', '10', '', "
                         "'NO', '1', 0, 0)"),
                     {n});
                 meetDatabase().execute(
                     QStringLiteral("INSERT INTO allsequences (sequ, \"order\", evnum, pf, fmt, "
                                    "break) VALUES (1, ?, ?, 'F', 'H', 0)"),
                     {n, n});
             }
             exec("INSERT INTO sequences (sid, namee, day, start, ampm, \"between\", betweenevents, "
                  "extraback, dbid, "
                  "maxind, maxrel, maxcomb, warmuptime, warmupap, haschanged) VALUES (1, 'MORNING', 1, "
                  "'0830', 'A', "
                  "30, 60, 6, 0, 3, 1, 4, '0715', 'A', 0)");
         },
         "TDBGridSequence",
         0,
         4,
         "15",
         "SELECT \"order\", evnum, fmt, break FROM allsequences WHERE sequ = 1 ORDER BY \"order\"",
         {kCloseBoxSaves, kWindowManagerSaves, {"Alt+X", "CmdExit", Qt::Key_X, false, true}}},
        // A wireless timing file of event 12 heat 3 (lanes 1 and 2); lane 1's first button typed.
        {"FrmWTSView",
         [this] {
             // Lane 1's average as the file stands, which the caller keeps when the view is cancelled.
             wtsTimes = QStringLiteral("  :30.12");
             QDir().mkpath(path(QStringLiteral("Timer")));
             setupValue(SetupTimerFileFolder) = path(QStringLiteral("Timer"));
             QFile::remove(path(QStringLiteral("Timer/P0120300A1.WTS")));
             QFile::copy(QStringLiteral(CORVALEN_FIXTURES "/timing/P0120300A1.WTS"),
                         path(QStringLiteral("Timer/P0120300A1.WTS")));
         },
         "Grid1",
         0,
         1,
         "3020",
         nullptr,
         {kCloseBoxSaves,
          kWindowManagerSaves,
          {"Alt+O", "CmdOK", Qt::Key_O, false, true},
          {"Alt+C", "CmdCancel", Qt::Key_C, false, false}},
         {},
         [this] {
             QString round = QStringLiteral("P");
             QString event = QStringLiteral("12");
             QString heat = QStringLiteral("3");
             QString race;
             qint16 laneCount = 10;
             qint16 kind = 1;
             QString session = QStringLiteral("1");
             QList<qint64> entryIds;
             QStringList times(13, QStringLiteral("old"));
             QList<bool> use(13, true);
             bool none = false;
             form<FrmWTSView>()->Loader(round, event, heat, race, laneCount, times, none, kind, session, use,
                                        entryIds);
             wtsTimes = times.at(0) == QLatin1String("X") ? QStringLiteral("  :30.12") : times.at(1);
         },
         [this] { return wtsTimes; }},
    };
    for (const WindowCase& w : cases) {
        for (const Road& road : w.roads) {
            SCOPED_TRACE(std::string(w.window) + ", " + road.name);
            // mouse: the focus leaves the cell first, as a click does; otherwise the cell stays open.
            const auto leave = [&](bool mouse) {
                RecordingPrompts prompts;
                w.reset();
                // as the window opened them
                QString before;
                const QString name = QString::fromLatin1(w.window);
                const auto onScreen = [&](QWidget* shown) {
                    before = w.stored ? dump(QString::fromLatin1(w.stored)) : w.handedBack();
                    leaveCell(shown, w, road, mouse);
                };
                if (w.loader) {
                    onModal(name, onScreen);
                    w.loader();
                } else if (BaseWindow* shown = open(name)) {
                    onScreen(shown);
                }
                settle();
                const QString after = w.stored ? dump(QString::fromLatin1(w.stored)) : w.handedBack();
                EXPECT_EQ(after != before, road.saves) << after.toStdString();
                WindowRegistry::unloadAll();
                settle();
                return after;
            };
            const QString byMouse = leave(true);
            EXPECT_EQ(leave(false), byMouse);
        }
    }
}
