/*
 * Runs the fetch and test commands of the timing consoles over a pseudo-terminal and checks what
 * they leave in the databases, the panel boxes, the setup values and the meet folder. A test
 * selects console and port through the timer options, queues requests and replies on a scripted
 * console, fills the race and heat boxes, queues the expected prompts and then calls the command,
 * which works on the shared `state` and `panel`. The scripted console is polled by a timer on the
 * same thread, so it answers only while the command lets the event loop run. Seams and hooks
 * outlive a test, so the tests that replace them put them back.
 */
#include "common/timerport.h"
#include "platform/db/database.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialdevices.h"
#include "platform/serial/serialports.h"
#include "platform/ui/basewindow.h"
#include "results/processbackups.h"
#include "results/resultscontroller.h"
#include "results/resultsstate.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/testmeet.h"
#include "timing/bestbet.h"
#include "timing/colorado.h"
#include "timing/daktronics.h"
#include "timing/scriptedconsole.h"
#include "timing/timerportfixture.h"
#include "timing/ui/timingwindows.h"

#include "timing/timemachine.h"
#include "timing/timerconsoles.h"
#include "timing/timerreceive.h"
#include "timing/ui/frmenterresults.h"
#include "support/testpaths.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QThread>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

namespace
{
// EXPECT is used because ASSERT cannot return from a function with a result; when the file is
// missing the test is marked failed and goes on with empty bytes.
QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(CORVALEN_FIXTURES "/timing/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Event 12 (100 in a 25 pool, four heats) on the results screen in finals, heat 2 with Ann in lane
// 1 and Bea in lane 2; the timer port over a pseudo-terminal with a console on its far end.
class ConsoleTest : public TimerPortTest
{
protected:
    void SetUp() override
    {
        TimerPortTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would run on a half-built meet.
        if (HasFatalFailure())
            return;
        attachCollector();
        // These numbers are shared by the whole process; a test that checks TimerRace after one
        // fetch needs them to start from their defaults.
        timerNumbers() = TimerNumbers{};

        Database& db = meetDatabase();
        // Table names cannot be bound as query values, so they are put into the text.
        for (const char* table : {"entries", "splits", "events"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        db.execute(QStringLiteral("INSERT INTO events (EVENTNUM, EVENTDIST, SUB) VALUES (12, 100, '')"));
        // Entry 101 is athlete 1 and entry 102 athlete 2, matching the ID and ATHID columns of the
        // heat sheet below; later checks look up entries by the first number and splits by the
        // second.
        db.execute(
            QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT) VALUES (101, 1, 12), (102, 2, 12)"));
        Database& report = *meetState().ReportDatabase;
        report.execute(QStringLiteral("DELETE FROM hstable6"));
        // Heat and lane are stored as text. Cat in heat 3 has no entry behind her row (both ids
        // 0); she only gives the next heat a line.
        report.execute(
            QStringLiteral("INSERT INTO hstable6 (HEAT, LANE, NAMEE, ID, ATHID, TIME) VALUES "
                           "('2', '1', 'Ann Lee', 101, 1, ''), ('2', '2', 'Bea Moss', 102, 2, ''), "
                           "('3', '1', 'Cat Dunn', 0, 0, '')"));
        state.EventNumber = 12;
        // The upper limit for the heat boxes: tests type 5 or 9 to have a heat refused.
        state.HeatCount = 4;
        state.RoundLanes = 6;
        state.MeetPoolLength = 25;
        state.RoundFlag = QStringLiteral("F");
    }

    // The first two characters name the console, the next two hold the port: "017 " is the
    // Colorado on port 7. For the Daktronics 6000 the race file name follows from position 12.
    void useTimer(const QString& options) { meetState().SetupValues[SetupTimerOptions] = options; }

    // Heat and lane are bound as text, as the rows hold them.
    QString shown(int heat, int lane)
    {
        return meetState()
            .ReportDatabase
            ->scalar(QStringLiteral("SELECT TIME FROM hstable6 WHERE HEAT = ? AND LANE = ?"),
                     {QString::number(heat), QString::number(lane)})
            .toString();
    }
    // The column name goes into the SQL unbound, so pass only literal names. A NULL field reads
    // back as an empty string, which some tests use to show that nothing was stored.
    QString entry(int eid, const char* field)
    {
        return meetDatabase()
            .scalar(QStringLiteral("SELECT %1 FROM entries WHERE EID = ?").arg(QLatin1String(field)), {eid})
            .toString();
    }
    int splitCount(int athlete)
    {
        return meetDatabase()
            .scalar(QStringLiteral("SELECT count(*) FROM splits WHERE EVENT = 12 AND ATHLETE = ?"), {athlete})
            .toInt();
    }
    QString meetFile(const QString& name) const { return QDir(meetFolderPath()).filePath(name); }

    // The commands read and change both objects. Each test gets a fresh fixture, so boxes moved on
    // by one test do not reach the next.
    ResultsScreenState state;
    TimerPanelValues panel;
};
} // namespace

TEST_F(ConsoleTest, AColoradoRaceFetchFillsTheHeatAndMovesTheBoxesOn)
{
    useTimer(QStringLiteral("017 "));
    ScriptedConsole console(m_peer);
    console.expect(colorado::raceRequest(7), fixture(QStringLiteral("colorado_race7.bin")));
    panel.txtRCol = QStringLiteral("7");
    panel.txtHeatCol = QStringLiteral("2");
    timercommands::ColoradoGet(state, panel, 0);
    EXPECT_TRUE(console.done());
    // The busy flag has to be cleared at the end, since a command started while it is set does
    // nothing.
    EXPECT_FALSE(state.ScreenBusy);
    EXPECT_TRUE(state.HeatWritten);
    // The reply's 61.25 seconds is stored as plain seconds but shown as minutes and seconds,
    // right-aligned to eight characters.
    EXPECT_EQ(shown(2, 1), QStringLiteral(" 1:01.25"));
    EXPECT_EQ(shown(2, 2), QStringLiteral("DQ"));
    EXPECT_EQ(entry(101, "finalpadtime"), QStringLiteral("61.25"));
    EXPECT_EQ(entry(102, "FDQ"), QStringLiteral("Y"));
    EXPECT_EQ(entry(102, "finalpadtime"), QStringLiteral("60.50"));
    EXPECT_EQ(splitCount(1), 2);
    EXPECT_EQ(panel.Label14, QStringLiteral("Last Race # Fetched: 7"));
    EXPECT_EQ(panel.txtRCol, QStringLiteral("8"));
    EXPECT_EQ(panel.txtHeatCol, QStringLiteral("3"));
    // The fetch also leaves a trace file in the meet folder, with the race number padded to three
    // places in its name.
    QFile trace(meetFile(QStringLiteral("CTS  7.txt")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(trace.readAll().count('\n'), 101);
}

TEST_F(ConsoleTest, AColoradoReplyForAnotherHeatAsksFirstAndASilentConsoleAborts)
{
    useTimer(QStringLiteral("017 "));
    ScriptedConsole console(m_peer);
    // The reply names heat 2 while the boxes ask for heat 3, which brings up the caution.
    console.expect(colorado::raceRequest(7), fixture(QStringLiteral("colorado_race7.bin")));
    panel.txtRCol = QStringLiteral("7");
    panel.txtHeatCol = QStringLiteral("3");
    expectMsg(
        QStringLiteral("Caution"),
        QStringLiteral("CAREFUL!  You are on Event 12  Heat 3   BUT\r\r\ryou are about to import data for "
                       "Event 12 Heat 2 !\r\r\r     DO YOU WANT TO IMPORT THIS EVENT NOW?"),
        vb::No);
    // No leaves everything as it was: heat 2 gets no time and neither box moves, so the operator
    // can correct the heat and fetch again.
    timercommands::ColoradoGet(state, panel, 0);
    EXPECT_EQ(shown(2, 1), QString());
    EXPECT_EQ(panel.txtRCol, QStringLiteral("7"));
    EXPECT_EQ(panel.txtHeatCol, QStringLiteral("3"));

    // Nobody answers: after the delay the fetch is abandoned and the race box moves on.
    expectMsg(QStringLiteral("Operation Aborted"),
              QStringLiteral("Communications error with timer.\r\r\rRACE # 7 is not available."), vb::OK);
    // The console's single step was used up by the first fetch, so the same request for race 7 now
    // meets silence.
    timercommands::ColoradoGet(state, panel, 0);
    EXPECT_EQ(panel.txtRCol, QStringLiteral("8"));
    EXPECT_EQ(timerNumbers().TimerRace, 1);
    EXPECT_FALSE(state.ScreenBusy);

    // Bad numbers are refused before anything is sent.
    panel.txtHeatCol = QStringLiteral("5");
    // The event has four heats, so heat 5 is out of range.
    expectMsg(QString(), QStringLiteral("Enter correct Race and Heat Numbers First"), vb::OK);
    timercommands::ColoradoGet(state, panel, 1);
}

// The race is fetched in two exchanges, message 201 and then 203, each naming the file and the
// race on four digits ("CURRFILE0007"). The console answers both with an acknowledgement frame
// followed by a data block.
TEST_F(ConsoleTest, ADaktronics6000FetchAcknowledgesAndTakesTheDataFrame)
{
    useTimer(QStringLiteral("067         CURRFILE"));
    ScriptedConsole console(m_peer);
    const QByteArray ack = daktronics::frame("900", "00");
    const QByteArray block = fixture(QStringLiteral("dak6000_block.bin"));
    console.expect(daktronics::frame("201", "CURRFILE0007"), ack + block);
    console.expect(daktronics::frame("203", "CURRFILE0007"), ack + block);
    panel.txtRaceDaktronic6000 = QStringLiteral("7");
    panel.txtHeatDaktronic6000 = QStringLiteral("2");
    timercommands::DaktronicsGetRace(state, panel);
    EXPECT_TRUE(console.done());
    EXPECT_EQ(shown(2, 1), QStringLiteral("  :30.12"));
    EXPECT_EQ(shown(2, 2), QStringLiteral(" 1:05.10"));
    EXPECT_EQ(panel.txtRaceDaktronic6000, QStringLiteral("8"));
    EXPECT_EQ(panel.txtHeatDaktronic6000, QStringLiteral("3"));
    // The raw data is kept in the meet folder: a header with race, event and heat, then the block
    // and three characters of 127. The block appears twice because both exchanges returned the
    // same one.
    QFile capture(meetFile(QStringLiteral("DAK0.ZARN")));
    ASSERT_TRUE(capture.open(QIODevice::ReadOnly));
    const QByteArray captured = capture.readAll();
    EXPECT_TRUE(captured.startsWith("R7   E12  H2   " + block + QByteArray(3, char(127))));
    EXPECT_EQ(captured.count(block), 2);
}

namespace
{
// A Colorado race reply of event 12, heat 2, race 7 in the fixed layout of a 100 in a 25 pool: per
// lane its status and six values in thousandths (split, final, three buttons, spare).
QByteArray coloradoRace(const QVector<QPair<quint8, QVector<quint32>>>& lanes)
{
    // The header takes 47 bytes: event at 0, heat at 1, race at 4 and the number of lanes at 14.
    // Each lane then adds 25 bytes, its status and six four-byte values, so two lanes make 97
    // bytes before framing.
    QByteArray data(47, '\0');
    data[0] = char(12);
    data[1] = char(2);
    data[4] = char(7);
    data[14] = char(lanes.size());
    data[15] = char(6);
    for (const auto& [status, values] : lanes) {
        data += char(status);
        // Values go out low byte first: 30500 (0x7724), which is 30.50 seconds, becomes 24 77 00
        // 00.
        for (const quint32 v : values)
            for (int b = 0; b < 4; ++b)
                data += char((v >> (8 * b)) & 0xFF);
    }
    return colorado::frame(data);
}

// A Daktronics 6000 data block `number` of blocks up to `last`: one record per lane, six lanes (the
// lanes not given hold no time).
QByteArray dakBlock(int number, int last, QList<QByteArray> lanes)
{
    // The block needs a record for each of the six lanes, so missing ones are filled with a zero
    // time, which stands for no time.
    while (lanes.size() < 6)
        lanes << QByteArray("00:00.00");
    // The data opens with the number of the last block, which tells the reader whether more
    // follow: block 101 of 101 ends the exchange, block 101 of 104 has three to come. With a
    // three-digit number the lane records start after 20 characters.
    QByteArray data = QByteArray::number(last) + QByteArray(17, 'X');
    for (const QByteArray& time : lanes)
        data += time + ' ';
    return daktronics::frame(QByteArray::number(number), data);
}

// The heat's entries in the finals line-up, as the backup check reads them; Ann typed 29.99 and
// has not saved it.
void typedTimeInLaneOne()
{
    // Subtracting 100 puts entry 101 in lane 1 and 102 in lane 2. Clearing the pad and button
    // fields keeps one case's stored times from satisfying the next case's checks.
    meetDatabase().execute(
        QStringLiteral("UPDATE entries SET FINALHEAT = 2, FINALLANE = EID - 100, finalpadtime = NULL, "
                       "finalbutton1 = NULL"));
    // A time already on the screen makes the next fetch ask before overwriting. The mark in text3
    // starts at N so that a test can see it turn to Y.
    meetState().ReportDatabase->execute(QStringLiteral(
        "UPDATE hstable6 SET TIME = '  :29.99', DECTIME = '29.99', text3 = 'N' WHERE ID = 101"));
}
} // namespace

// Lane 1 comes in with button times but no usable pad time while a typed 29.99 is on the screen.
// Whatever the answer, the buttons are stored and the lane is marked; the answer decides only
// whether the typed time gives way to one worked out from the buttons.
TEST_F(ConsoleTest, ButtonsNeverReplaceTheTimesTheDirectorKeptOnTheColoradoAndDaktronicsRoads)
{
    // The results area's answer: the buttons stored and checked against the pads.
    const auto previous = processBackupsSeam().answer([](ResultsScreenState& s, const QStringList& lanes) {
        ProcessBackups(s, lanes, meetState().TimerHeat);
    });
    const QByteArray ack = daktronics::frame("900", "00");
    // Between blocks the console waits for the program's own acknowledgement, the same frame as
    // its own, and that is what releases the next block.
    const QByteArray next = daktronics::frame("900", "00");
    struct Case {
        const char* name;
        const char* timer;
        int answer;
        const char* shown;
        const char* button1;
    } const cases[] = {
        {"Colorado, No keeps the typed time", "017 ", vb::No, "  :29.99", "28.00"},
        {"Colorado, Yes times the lane from its buttons", "017 ", vb::Yes, "  :25.61", "25.60"},
        {"Daktronics, No keeps the typed time", "067         CURRFILE", vb::No, "  :29.99", "28.00"},
        // The 6000 gives a lane without a time "SCR": a pad holding a code is timed from the buttons.
        {"Daktronics, Yes times the SCR lane from its buttons", "067         CURRFILE", vb::Yes, "  :25.61",
         "25.60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useTimer(QString::fromLatin1(c.timer));
        typedTimeInLaneOne();
        const bool yes = c.answer == vb::Yes;
        // With Yes the buttons are 25.60 and 25.62, whose average of 25.61 is the time expected on
        // the screen. With No they are 28.00 and 28.02, and the typed 29.99 stays.
        const quint32 b1 = yes ? 25600 : 28000;
        const quint32 b2 = yes ? 25620 : 28020;
        ScriptedConsole console(m_peer);
        const bool colorado = QByteArray(c.timer).startsWith("01");
        if (colorado) {
            // Lane 1: buttons and no pad; lane 2: pad and buttons that agree.
            console.expect(
                colorado::raceRequest(7),
                coloradoRace({{49, {0, 0, b1, b2, 0, 0}}, {49, {15000, 30500, 30490, 30510, 30500, 0}}}));
        } else {
            // The first exchange is a single block in which lane 1 has no time.
            console.expect(daktronics::frame("201", "CURRFILE0007"),
                           ack + dakBlock(101, 101, {"00:00.00", "00:30.50"}));
            // Turns thousandths into the console's layout: 25600 gives "25.60" and so "00:25.60".
            // This works only from 10 seconds up to just under a minute, since the minutes are
            // fixed at 00.
            const auto button = [](quint32 v) {
                return QByteArray("00:") + QByteArray::number(v / 1000.0, 'f', 2);
            };
            // The second exchange has four blocks. The buttons are in blocks 102 to 104; the 25.59
            // in block 101 is not a button, and the stored first button of 25.60 shows that the
            // two are kept apart.
            console.expect(daktronics::frame("203", "CURRFILE0007"),
                           ack + dakBlock(101, 104, {"00:25.59", "00:30.50"}));
            console.expect(next, ack + dakBlock(102, 104, {button(b1), "00:30.49"}));
            console.expect(next, ack + dakBlock(103, 104, {button(b2), "00:30.51"}));
            console.expect(next, ack + dakBlock(104, 104, {"00:00.00", "00:30.50"}));
        }
        // The question comes up because lane 1 already holds the typed time.
        expectMsg(QStringLiteral("Overwrite Times?"), QStringLiteral("Replace existing times in heat 2?"),
                  c.answer);
        if (colorado) {
            panel.txtRCol = QStringLiteral("7");
            panel.txtHeatCol = QStringLiteral("2");
            timercommands::ColoradoGet(state, panel, 0);
        } else {
            panel.txtRaceDaktronic6000 = QStringLiteral("7");
            panel.txtHeatDaktronic6000 = QStringLiteral("2");
            timercommands::DaktronicsGetRace(state, panel);
        }
        verifyPrompts();
        EXPECT_TRUE(console.done());
        EXPECT_EQ(shown(2, 1), QString::fromLatin1(c.shown));
        EXPECT_EQ(meetState()
                      .ReportDatabase->scalar(QStringLiteral("SELECT text3 FROM hstable6 WHERE ID = 101"))
                      .toString(),
                  QStringLiteral("Y"))
            << "the lane is marked";
        // Checked for both answers: refusing the overwrite protects the time on the screen but
        // does not throw the button times away.
        EXPECT_EQ(entry(101, "finalbutton1").trimmed(), QString::fromLatin1(c.button1));
    }
    processBackupsSeam().answer(previous);
}

// A time worked out from buttons goes on the screen but must not touch the stored splits. The
// buttons average 1:05.53, while split 2 keeps its earlier 1:05.43 and no third split appears.
TEST_F(ConsoleTest, ADaktronicsLaneTimedFromItsButtonsAddsNoSplitToTheSplitsItHadBefore)
{
    const auto previous = processBackupsSeam().answer([](ResultsScreenState& s, const QStringList& lanes) {
        ProcessBackups(s, lanes, meetState().TimerHeat);
    });
    useTimer(QStringLiteral("067         CURRFILE"));
    // The backup check finds the swimmers by finals heat and lane, so the entries need their
    // places. No time is on the screen, so no overwrite question is expected.
    meetDatabase().execute(QStringLiteral("UPDATE entries SET FINALHEAT = 2, FINALLANE = EID - 100"));
    // Ann's splits from an earlier race of the heat (or the splits editor).
    meetDatabase().execute(QStringLiteral("INSERT INTO splits (EVENT, ATHLETE, ROUND, SPLITNUM, TIME) VALUES "
                                          "(12, 1, 'F', 1, '  :29.87'), (12, 1, 'F', 2, ' 1:05.43')"));
    // Lane 1's pad gave nothing (the 6000 reports it "SCR", no splits); its buttons 1:05.50 and 1:05.56.
    const QByteArray ack = daktronics::frame("900", "00");
    const QByteArray next = daktronics::frame("900", "00");
    ScriptedConsole console(m_peer);
    console.expect(daktronics::frame("201", "CURRFILE0007"),
                   ack + dakBlock(101, 101, {"00:00.00", "00:30.50"}));
    // The 1:05.50 in block 101 is not one of the buttons; those are 1:05.50 in block 102 and
    // 1:05.56 in block 103, and block 104 has none for this lane.
    console.expect(daktronics::frame("203", "CURRFILE0007"),
                   ack + dakBlock(101, 104, {"01:05.50", "00:30.50"}));
    console.expect(next, ack + dakBlock(102, 104, {"01:05.50", "00:30.49"}));
    console.expect(next, ack + dakBlock(103, 104, {"01:05.56", "00:30.51"}));
    console.expect(next, ack + dakBlock(104, 104, {"00:00.00", "00:30.50"}));
    panel.txtRaceDaktronic6000 = QStringLiteral("7");
    panel.txtHeatDaktronic6000 = QStringLiteral("2");
    timercommands::DaktronicsGetRace(state, panel);
    EXPECT_TRUE(console.done());
    EXPECT_EQ(shown(2, 1), QStringLiteral(" 1:05.53"));
    // Joining the rows into one string catches an added, a lost and a changed split in a single
    // comparison.
    EXPECT_EQ(
        meetDatabase()
            .scalar(QStringLiteral("SELECT group_concat(SPLITNUM || '=' || trim(TIME), ' ') FROM splits "
                                   "WHERE EVENT = 12 AND ATHLETE = 1"))
            .toString(),
        QStringLiteral("1=:29.87 2=1:05.43"))
        << "kept for the save to close";
    processBackupsSeam().answer(previous);
}

TEST_F(ConsoleTest, AColoradoNoSwimLaneShowsNs)
{
    useTimer(QStringLiteral("017 "));
    ScriptedConsole console(m_peer);
    // Lane 2: the no-swim status, every value 0.
    console.expect(colorado::raceRequest(7),
                   coloradoRace({{49, {15000, 30500, 30490, 30510, 30500, 0}}, {48, {0, 0, 0, 0, 0, 0}}}));
    panel.txtRCol = QStringLiteral("7");
    panel.txtHeatCol = QStringLiteral("2");
    timercommands::ColoradoGet(state, panel, 0);
    EXPECT_TRUE(console.done());
    EXPECT_EQ(shown(2, 1), QStringLiteral("  :30.50"));
    // The lane gets a code in place of a time, padded to the same eight characters, and a decimal
    // time of 9999.88 instead of the 0 the console sent, which would read as a very fast swim.
    EXPECT_EQ(shown(2, 2), QStringLiteral("    NS  "));
    EXPECT_EQ(meetState()
                  .ReportDatabase
                  ->scalar(QStringLiteral("SELECT DECTIME FROM hstable6 WHERE HEAT = '2' AND LANE = '2'"))
                  .toString(),
              QStringLiteral("9999.88"));
    EXPECT_EQ(splitCount(2), 0);
}

// Checks the order of three steps in one fetch: the backups are processed and ask for the backup
// grid, then the note about the empty lane is shown, and only then does the grid open.
TEST_F(ConsoleTest, TheMissingAthleteNoteComesBeforeTheBackupTimesOfAFlaggedHeat)
{
    useTimer(QStringLiteral("017 "));
    typedTimeInLaneOne();
    // Lane 3 has no swimmer: its time makes the note.
    meetState().ReportDatabase->execute(QStringLiteral(
        "INSERT INTO hstable6 (HEAT, LANE, NAMEE, ID, ATHID, TIME) VALUES ('2', '3', ' ', 0, 0, '')"));
    QStringList steps;
    // Stands in for the real backup check and raises the flag that asks for the grid, so the test
    // does not depend on times that happen to be flagged.
    const auto previousBackups = processBackupsSeam().answer([&](ResultsScreenState& s, const QStringList&) {
        steps << QStringLiteral("ProcessBackups");
        s.ShowBackupsNow = true; // a lane was flagged with "Show Backups if Time Flagged" ticked
    });
    const auto previousGrid = backupGridSeam().answer([&](ResultsScreenState&) {
        // The grid step looks in the list of messages shown so far, so the recorded text itself
        // tells whether the note came first.
        steps << (script().shown().join(QLatin1Char('\n')).contains(QLatin1String("missing athlete"))
                      ? QStringLiteral("BACKUPGRID after the note")
                      : QStringLiteral("BACKUPGRID before the note"));
    });
    ScriptedConsole console(m_peer);
    // Lane 3's 31.00 has no swimmer to go to. Lane 1 still holds the typed 29.99, so the overwrite
    // question comes up before the note.
    console.expect(colorado::raceRequest(7), coloradoRace({{49, {15000, 30000, 30010, 30020, 0, 0}},
                                                           {49, {15000, 30500, 30490, 30510, 30500, 0}},
                                                           {49, {15000, 31000, 31010, 31020, 0, 0}}}));
    expectMsg(QStringLiteral("Overwrite Times?"), QStringLiteral("Replace existing times in heat 2?"),
              vb::Yes);
    expectMsg(
        QString(),
        QStringLiteral("Note a time came in for a missing athlete.\r\rPlace athlete in the correct lane and "
                       "re-import times."),
        vb::OK);
    panel.txtRCol = QStringLiteral("7");
    panel.txtHeatCol = QStringLiteral("2");
    timercommands::ColoradoGet(state, panel, 0);
    verifyPrompts();
    EXPECT_EQ(steps, QStringList({"ProcessBackups", "BACKUPGRID after the note"}));
    processBackupsSeam().answer(previousBackups);
    backupGridSeam().answer(previousGrid);
}

TEST_F(ConsoleTest, ATimeMachineThatAnswersOnlyTheThirdRequest)
{
    useTimer(QStringLiteral("0B7 "));
    ScriptedConsole console(m_peer);
    const QByteArray request = timemachine::request(12, QStringLiteral("2"), "00");
    // An empty reply uses up a step and sends nothing, so the first two requests time out and the
    // program has to ask again.
    console.expect(request, QByteArray());
    console.expect(request, QByteArray());
    // The heading "01202" is event 012, heat 02; each line after it gives a lane and its time.
    console.expect(request, QByteArray("START OF RETRANSMIT 01202\r\n\x16"
                                       "01 00:31.25\r\n\x16"
                                       "02 01:02.00\r\n"
                                       "END OF RETRANSMIT\r\n"));
    panel.TxtTMHeat = QStringLiteral("2");
    timercommands::TimeMachineGet(state, panel);
    EXPECT_TRUE(console.done());
    // done() shows that three requests came; counting them in the full record also shows that
    // there was no fourth.
    EXPECT_EQ(console.received().count(request), 3);
    EXPECT_EQ(shown(2, 1), QStringLiteral("  :31.25"));
    EXPECT_EQ(shown(2, 2), QStringLiteral(" 1:02.00"));
    EXPECT_EQ(panel.TxtTMHeat, QStringLiteral("3"));
}

TEST_F(ConsoleTest, ABestBetReplyWithADiscrepancy)
{
    useTimer(QStringLiteral("077 "));
    ScriptedConsole console(m_peer);
    // The times start after 26 characters, the race and heat plus 19 blanks, eight characters to a
    // lane. 0065.43 is in seconds and is shown as 1:05.43; 8888.88 marks a lane whose times
    // disagree, so lane 2 gets the message and eight blanks instead of a time.
    console.expect("SR7", QByteArray("R007H02") + QByteArray(19, ' ') + "0065.43 " + "8888.88 " + "0000.00 ");
    panel.txtraceBB = QStringLiteral("7");
    panel.txtHeatBB = QStringLiteral("2");
    expectMsg(QStringLiteral("Timing Error"), QStringLiteral("Discrepency in time for lane 2."), vb::OK);
    timercommands::BestBetGetRace(state, panel);
    EXPECT_EQ(shown(2, 1), QStringLiteral(" 1:05.43"));
    EXPECT_EQ(shown(2, 2), QStringLiteral("        "));

    // A race the request cannot carry is refused.
    panel.txtraceBB = QStringLiteral("1234");
    expectMsg(QString(), QStringLiteral("Enter correct Race and Heat Numbers First"), vb::OK);
    timercommands::BestBetGetRace(state, panel);
}

TEST_F(ConsoleTest, RetrieveFromFileReadsTheRaceFileOfTheBoxes)
{
    useTimer(QStringLiteral("027 "));
    // The name is built from the boxes, event on three digits and heat on two, so event 12, heat 2
    // looks for DKF01202.QV. The sample is copied under that name.
    QFile::copy(QStringLiteral(CORVALEN_FIXTURES "/timing/DKF00503.QV"),
                meetFile(QStringLiteral("DKF01202.QV")));
    panel.txtDAKeventer = QStringLiteral("12");
    panel.txtDAKheater = QStringLiteral("2");
    panel.txtDAKheat = QStringLiteral("2");
    timercommands::RetrieveFromFile(state, panel);
    EXPECT_EQ(shown(2, 1), QStringLiteral(" 1:05.10"));
    EXPECT_EQ(shown(2, 2), QStringLiteral("  :59.87"));
    // Both heat boxes go up together, so the second call below looks for heat 3, for which no file
    // was copied.
    EXPECT_EQ(panel.txtDAKheat, QStringLiteral("3"));
    EXPECT_EQ(panel.txtDAKheater, QStringLiteral("3"));

    // No such file: told, and the boxes stay.
    expectMsg(QStringLiteral("No File"), QStringLiteral("There is NO such file to be retrieved"), vb::OK);
    timercommands::RetrieveFromFile(state, panel);
    EXPECT_EQ(panel.txtDAKheat, QStringLiteral("3"));
}

TEST_F(ConsoleTest, TheColoradoLinkTestShowsVersionAndMeetDateAsItOpens)
{
    registerTimingWindows();
    useTimer(QStringLiteral("017 "));
    ScriptedConsole console(m_peer);
    // The length is given because a QByteArray made from the text alone would stop at the zero and
    // lose it.
    QByteArray badVersion = colorado::frame(QByteArray("V2.1\0", 5));
    // Flipping one bit of the frame's last byte spoils its check. The reply must be refused and
    // the version asked for again, which is why the console has a second version step.
    badVersion[badVersion.size() - 1] = char(badVersion.at(badVersion.size() - 1) ^ 1);
    console.expect(colorado::versionRequest(), badVersion);
    console.expect(colorado::versionRequest(), colorado::frame(QByteArray("V2.1\0", 5)));
    // The byte numbers in the notes count from one and include the frame's two length bytes, so
    // index 7 here is byte 10. Month 6, day 15 and year 9 with hour 8 and minute 5 are shown as
    // 6/15/09, time:08:05.
    QByteArray date(13, '\0');
    date[0] = 'T';
    date[7] = 5;  // byte 10: minute
    date[8] = 8;  // byte 11: hour
    date[10] = 6; // byte 13
    date[11] = 15;
    date[12] = 9;
    console.expect(colorado::dateRequest(), colorado::frame(date));
    // The callback is set before the window opens because the open call returns only after the
    // dialog has closed.
    onModal(QStringLiteral("frmdetails"), [this](QWidget*) {
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("Text1"))->text(),
                  QStringLiteral("  Colorado version V2.1"));
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("Text2"))->text(),
                  QStringLiteral(" Meet on: 6/15/09, time:08:05"));
        click(QStringLiteral("cmdok"));
    });
    WindowRegistry::open(QStringLiteral("frmdetails"), QStringLiteral("Colorado Details"));
    EXPECT_TRUE(console.done());
}

TEST_F(ConsoleTest, AColoradoPortChoiceIsStoredAndSelectedInTheTimerSetUp)
{
    registerTimingWindows();
    // Filled up to 30 characters so that the test can see the port change in place: "017 0"
    // becomes "014 0" and the fields behind it keep their positions.
    useTimer(QStringLiteral("017 ").leftJustified(30, QLatin1Char('0')));
    ScriptedConsole console(m_peer);
    console.expect(colorado::versionRequest(), colorado::frame(QByteArray("V2.1\0", 5)));
    // The window asks for the date as it loads, so it needs a reply, but this test does not check
    // the text made from it.
    console.expect(colorado::dateRequest(), colorado::frame(QByteArray(13, 'T')));
    onModal(QStringLiteral("frmdetails"), [this](QWidget*) {
        // The stored port is chosen as the window loads; the set-up dialog, loaded hidden, shows it.
        EXPECT_EQ(textOf(QStringLiteral("comboport")), QStringLiteral("7"));
        auto* setup = static_cast<frmenterresults*>(WindowRegistry::find(QStringLiteral("frmenterresults")));
        ASSERT_NE(setup, nullptr);
        EXPECT_FALSE(setup->isVisible());
        EXPECT_EQ(setup->portnum->currentText(), QStringLiteral("7"));

        choose(QStringLiteral("comboport"), QStringLiteral("4"));
        // The choice takes effect at once in three places: the set-up dialog, the stored options
        // and the port number used for the next opening. The open port itself is left alone until
        // the list loses focus.
        EXPECT_EQ(setup->portnum->currentText(), QStringLiteral("4"));
        EXPECT_EQ(meetState().SetupValues[SetupTimerOptions].mid(0, 5), QStringLiteral("014 0"));
        EXPECT_EQ(serialPorts().TimerPort, 4);
        EXPECT_TRUE(m_port.portOpen()) << "the choice does not reopen the port";
        // Leaving the list opens the port chosen: no console answers on port 4.
        expectMsg(QString(), QStringLiteral("Error opening port:  COM4, set the correct number and re-try."),
                  vb::OK);
        // Failing to open the port brings two messages in this order; the second sends the user
        // back to the port list.
        expectMsg(QString(), QStringLiteral("Select correct com port"), vb::OK);
        click(QStringLiteral("cmdok"));
    });
    WindowRegistry::open(QStringLiteral("frmdetails"), QStringLiteral("Colorado Details"));
    EXPECT_TRUE(console.done());

    // Saved in the setup file; the set-up dialog still holds the choice when it is shown.
    QStringList stored = meetState().SetupValues;
    getsetup(stored);
    EXPECT_EQ(stored.value(SetupTimerOptions).mid(2, 2), QStringLiteral("4 "));
    meetState().TimerSetupMode = 0;
    onModal(QStringLiteral("frmenterresults"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Entering Meet results"));
        EXPECT_EQ(find<QComboBox>(QStringLiteral("portnum"))->currentText(), QStringLiteral("4"));
        EXPECT_TRUE(find<QPushButton>(QStringLiteral("cmdexit"))->isVisible());
        find<QComboBox>(QStringLiteral("Electrictimer"))->setCurrentIndex(0); // nothing to open on Exit
        click(QStringLiteral("cmdexit"));
    });
    // Loader shows the dialog itself, so the callback above runs inside this call, and it reports
    // through the argument, which comes back as -1.
    qint16 cancel = 0;
    WindowRegistry::get<frmenterresults>()->Loader(cancel);
    EXPECT_EQ(cancel, -1);
}

TEST_F(ConsoleTest, AColoradoEventAboveTwoFiftyFiveIsNeverImportedWithoutAQuestion)
{
    useTimer(QStringLiteral("017 "));
    // The request has one byte for the event, so 260 goes out as 260 - 256 = 4. A reply for event
    // 4 therefore looks right to the console, and only the comparison with the full number shows
    // that it is another event.
    state.EventNumber = 260;
    // The request carries the event's low byte: the console answers with its event 4.
    const QByteArray race7 = fixture(QStringLiteral("colorado_race7.bin"));
    // Takes off the two length bytes and the two closing bytes, so that the changed data can be
    // framed again with a correct length and check; otherwise the reply would be refused before
    // its event is looked at.
    QByteArray data = race7.mid(2, race7.size() - 4);
    data[0] = char(4);
    const QByteArray event4 = colorado::frame(data);
    const QString caution =
        QStringLiteral("CAREFUL!  You are on Event 260  Heat 2   BUT\r\r\ryou are about to import data for "
                       "Event 4 Heat 2 !\r\r\r     DO YOU WANT TO IMPORT THIS EVENT NOW?");
    panel.txtHeatCol = QStringLiteral("2");
    {
        // The inner block ends the first console before the second starts. Two consoles polling
        // the same peer would take each other's bytes.
        ScriptedConsole console(m_peer);
        console.expect(colorado::eventHeatRequest(2, 260), event4);
        expectMsg(QStringLiteral("Caution"), caution, vb::No);
        // A last argument of 1 fetches by event and heat instead of by race number, so only the
        // heat box is needed.
        timercommands::ColoradoGet(state, panel, 1);
        EXPECT_TRUE(console.done());
        EXPECT_EQ(shown(2, 1), QString());
        EXPECT_EQ(entry(101, "finalpadtime"), QString());
        EXPECT_EQ(panel.txtHeatCol, QStringLiteral("2"));
    }
    // Yes imports it as fetched, into the heat asked for.
    ScriptedConsole console(m_peer);
    console.expect(colorado::eventHeatRequest(2, 260), event4);
    expectMsg(QStringLiteral("Caution"), caution, vb::Yes);
    timercommands::ColoradoGet(state, panel, 1);
    EXPECT_TRUE(console.done());
    // The times go to heat 2 of the event on the screen, not to event 4. The earlier No stored
    // nothing, so no overwrite question comes first.
    EXPECT_EQ(shown(2, 1), QStringLiteral(" 1:01.25"));
    EXPECT_EQ(panel.txtHeatCol, QStringLiteral("3"));
}

TEST_F(ConsoleTest, ASlowColoradoReplyArrivesWholeOnceCtrlF2RaisesTheWait)
{
    useTimer(QStringLiteral("017 "));
    panel.txtRCol = QStringLiteral("7");
    panel.txtHeatCol = QStringLiteral("2");
    HeadlessResultsView view;
    ResultsController logic(state, view);
    // A console that needs about 1.6 s for its reply, as a long reply at the line's real speed.
    const QByteArray reply = fixture(QStringLiteral("colorado_race7.bin"));
    // Sets the wait through the Ctrl+F2 prompt, then fetches while a thread trickles out the
    // reply. The input is seconds and tries: "1,3" gives up while bytes are still coming, "4,3"
    // waits long enough for the whole reply.
    const auto fetch = [&](const char* poll, bool fails) {
        expectInput(QString(), QStringLiteral("Enter DELAY in Seconds then COMMA then Number of Tries"),
                    QString::fromLatin1(poll));
        logic.CtrlF2PollSettings();
        if (fails)
            expectMsg(QStringLiteral("Operation Aborted"),
                      QStringLiteral("Communications error with timer.\r\r\rRACE # 7 is not available."),
                      vb::OK);
        // The reply is sent from a thread because ColoradoGet holds the test's own thread until it
        // ends. The scripted console would not do here, as it writes a reply in one piece.
        std::thread console([this, &reply] {
            QThread::msleep(200); // the request is out
            for (qsizetype at = 0; at < reply.size(); at += 8) {
                m_peer.write(reply.mid(at, 8));
                QThread::msleep(110);
            }
        });
        timercommands::ColoradoGet(state, panel, 0);
        // Joined before the lambda returns, since destroying a running std::thread ends the
        // program. It also ensures that the late bytes of a failed fetch are all written before
        // the next one starts.
        console.join();
    };

    fetch("1,3", true);
    EXPECT_EQ(meetState().TimerRetryDelay, 1);
    EXPECT_EQ(shown(2, 1), QString());

    // The failed fetch moved the race box on to 8, so it is set back to ask for the same race.
    panel.txtRCol = QStringLiteral("7");
    fetch("4,3", false);
    EXPECT_EQ(meetState().TimerRetryDelay, 4);
    EXPECT_TRUE(state.HeatWritten);
    EXPECT_EQ(shown(2, 1), QStringLiteral(" 1:01.25"));
    EXPECT_EQ(panel.txtRCol, QStringLiteral("8"));
}

TEST_F(ConsoleTest, TheConsoleCommandsRunTheScreensFirstSteps)
{
    // The open screen's hooks, recording; its Heat Order click leaves the finish order.
    QStringList steps;
    ResultsScreenHooks& hooks = resultsScreenHooks();
    // The hooks are shared by the process and hold references to this test's variables. The guard
    // clears them however the test ends, and as it is declared after `steps` it does so before
    // that list is destroyed.
    const auto closed = qScopeGuard([] { resultsScreenHooks() = ResultsScreenHooks{}; });
    hooks.state = &state;
    hooks.EraseWatches = [&] { steps << QStringLiteral("EraseWatches"); };
    hooks.CloseInsert = [&] { steps << QStringLiteral("CloseInsert"); };
    hooks.CmdHeatOrder = [&] {
        EXPECT_FALSE(state.ScreenBusy) << "the click runs before the command holds the screen";
        steps << QStringLiteral("HeatOrder");
        // Imitates the effect of the real click, so that the loop below can tell from the flag
        // whether a command left the finish order.
        state.FinishOrder = false;
    };
    struct Case {
        const char* what;
        const char* timer;
        std::function<void()> run;
        const char* title; // the message that ends the command
        const char* text;
        QStringList steps;
    };
    const QStringList all{QStringLiteral("EraseWatches"), QStringLiteral("HeatOrder"),
                          QStringLiteral("CloseInsert")};
    // Each case is set up to fail early, through refused boxes, a missing file or a silent
    // console, because only the steps before that point matter. The lists differ on purpose: the
    // BestBET commands only erase the watches, and the file command does not close the insert.
    const Case cases[] = {
        {"Colorado Get Race", "017 ", [&] { timercommands::ColoradoGet(state, panel, 0); }, "",
         "Enter correct Race and Heat Numbers First", all},
        {"Daktronics Get Race", "067         CURRFILE",
         [&] { timercommands::DaktronicsGetRace(state, panel); }, "",
         "Enter correct Race and Heat Numbers First", all},
        {"Retrieve from File",
         "027 ",
         [&] { timercommands::RetrieveFromFile(state, panel); },
         "No File",
         "There is NO such file to be retrieved",
         {QStringLiteral("EraseWatches"), QStringLiteral("HeatOrder")}},
        {"BestBET Get Race",
         "077 ",
         [&] { timercommands::BestBetGetRace(state, panel); },
         "",
         "Enter correct Race and Heat Numbers First",
         {QStringLiteral("EraseWatches")}},
        {"BestBET Test",
         "077 ",
         [&] { timercommands::BestBetTest(state); },
         "Try Again",
         "Communications Error. Check settings and retry.",
         {QStringLiteral("EraseWatches")}},
        {"Time Machine Test",
         "0B7 ",
         [&] { timercommands::TimeMachineTest(state, panel); },
         "Failed",
         "NO Response. Check cable connections and COM port setup.",
         {QStringLiteral("EraseWatches"), QStringLiteral("CloseInsert")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useTimer(QString::fromLatin1(c.timer));
        panel = TimerPanelValues{};
        // Race 0 is refused, and so is heat 9, since the event has four heats; event 99 has no
        // file in the meet folder.
        panel.txtRCol = QStringLiteral("0"); // the race and heat boxes refused
        panel.txtHeatCol = QStringLiteral("9");
        panel.txtHeatDaktronic6000 = QStringLiteral("9");
        panel.txtHeatBB = QStringLiteral("9");
        panel.txtDAKeventer = QStringLiteral("99");
        steps.clear();
        // Set again for each case, because an earlier Heat Order step will have cleared it.
        state.FinishOrder = true;
        expectMsg(QString::fromLatin1(c.title), QString::fromLatin1(c.text), vb::OK);
        c.run();
        // The whole list is compared, so a step that is missing, extra or out of order fails the
        // case.
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(state.FinishOrder, !c.steps.contains(QStringLiteral("HeatOrder")));
        // The screen must be released after a refusal or a silent console as well; a flag left set
        // would make the next command do nothing, as the last check shows.
        EXPECT_FALSE(state.ScreenBusy);
    }
    // A busy screen runs none of them.
    steps.clear();
    state.ScreenBusy = true;
    timercommands::ColoradoGet(state, panel, 0);
    EXPECT_TRUE(steps.isEmpty());
    state.ScreenBusy = false;
}
