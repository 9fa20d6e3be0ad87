/*
 * Plays a timing console against the timer port: bytes written to the far end are gathered by the
 * collector, and the tests look at the race files, messages and dialogs that result. Expected
 * prompts are queued before the bytes they answer go out, and the test then runs events until the
 * script is used up. A port whose rThreshold() is back at 1 is ready for the next pushed heat, so
 * tests wait for that before sending again. The collector, the meet state and the results screen
 * hooks are reached through global functions, so a test sets the parts it relies on itself.
 */
#include "common/timerport.h"
#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialdevices.h"
#include "platform/serial/serialports.h"
#include "results/resultsstate.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/consolepeer.h"
#include "support/testmeet.h"
#include "support/testpaths.h"
#include "timing/colorado.h"
#include "timing/daktronics.h"
#include "timing/pushedheats.h"
#include "timing/timerconsoles.h"
#include "timing/timerportfixture.h"
#include "timing/timerreceive.h"
#include "timing/ui/timingwindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace
{
// A heat as a Daktronic 1000 pushes it: event 5 heat 3, one "LAP" block.
const QByteArray kDaktronicHeat = QByteArray("EVENT   5  HEAT 3\r\n") + "LAP" + QByteArray(16, ' ') +
                                  "1  00:25.31  " + "2  01:05.10  " + "\r\n";

const QString kStored5and3 =
    QStringLiteral("Data Received from Timer and stored on disk\r\rEVENT # 5  HEAT # 3");

// The timer port of the main window over a pseudo-terminal, the console on its far end.
class ReceiveTest : public TimerPortTest
{
protected:
    void SetUp() override
    {
        TimerPortTest::SetUp();
        // A fatal assertion in the base SetUp() leaves only that function, so this one has to stop
        // itself before it uses a half-built fixture.
        if (HasFatalFailure())
            return;
        registerTimingWindows(); // the collector on the timer port, the existing-file dialog
        // Whole-buffer comparisons later on would fail if bytes from an earlier collection were
        // still here.
        timerCollector().SerialBuffer.clear();
        // The answer decides the round letter in race file names: 1 gives P, as in DKP00503.QV,
        // and 0 gives F, as in DKF00503.QV.
        meetState().PrelimAnswer = 1;
    }
    void TearDown() override
    {
        existingFileDialog() = nullptr;
        TimerPortTest::TearDown();
    }

    // Selects the timer type by its one-character code and opens the port for it. The assertion at
    // the end returns only from this helper, so a failed opening marks the test as failed but does
    // not stop the caller.
    void useTimer(const char* code)
    {
        // Codes 2 to 5 announce the active port when it opens, so the message must be queued
        // before OpenTimerPort(). Codes such as "1" and "A" open without a word, and a message
        // queued for them would stay unused.
        if (QByteArray("2345").contains(code))
            expectMsg(QStringLiteral("Port now active"),
                      QStringLiteral("Com Port 7 is now active.\rYou may send data at any time.\r\r"
                                     "No need to repeat this activation unless program is re-started."),
                      vb::OK);
        // Code "2" gives the four characters "027 ", whose 7 is the port number in the message
        // above.
        meetState().SetupValues[SetupTimerOptions] =
            QStringLiteral("0") + QLatin1String(code) + QStringLiteral("7 ");
        OpenTimerPort(m_port, 0);
        ASSERT_TRUE(m_port.portOpen());
    }

    // Hands over each byte in a write of its own, so a heat can reach the port in many small
    // pieces that the collector has to join.
    void sendByteByByte(const QByteArray& bytes)
    {
        for (const char c : bytes)
            ASSERT_TRUE(m_peer.write(QByteArray(1, c)));
    }

    // Runs events until `done` or five seconds passed.
    static bool runUntil(const std::function<bool()>& done, int ms = 5000)
    {
        // The time limit is looked at only between rounds of events. A modal dialog that runs its
        // own loop inside processEvents() can therefore hold this longer than `ms`.
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more after the loop, so a condition that came true in the very last round
        // still counts. Callers that ignore the result leave the verdict to the checks that
        // follow.
        return done();
    }
    // True once each queued prompt has been used, and at once when none is queued. It says nothing
    // about the port, so tests that send again wait for rThreshold() as well.
    bool scriptDone()
    {
        return runUntil([this] { return script().unused().isEmpty(); });
    }

    // The existing-file dialog, answered with one of its buttons; it names the heat that came in.
    void answerExisting(const QString& button)
    {
        // Only queues the answer, so it has to be called before the bytes that bring up the
        // dialog. The label check ties it to event 5 heat 3.
        onModal(QStringLiteral("frmnewname"), [this, button](QWidget*) {
            EXPECT_EQ(textOf(QStringLiteral("Label1")),
                      QStringLiteral("A file already exists for EVENT # 5 HEAT # 3"));
            click(button);
        });
    }

    QString raceFile(const QString& name) const { return QDir(meetFolderPath()).filePath(name); }
    // The race files in the meet folder (the meet's setup.qv apart).
    static QStringList raceFiles()
    {
        // QDir sorts by name unless told otherwise, which lets tests compare this with a list
        // written in heat order.
        return QDir(meetFolderPath()).entryList({QStringLiteral("*.QV")}, QDir::Files | QDir::CaseSensitive);
    }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, the same as an empty file. Comparing with
        // non-empty text therefore also proves that the file exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

};
} // namespace

// Takes one heat number through all the answers of the existing-file dialog in turn. Each step
// relies on the file the step before left, so their order matters.
TEST_F(ReceiveTest, ADaktronic1000HeatIsStoredWholeAndASecondSendingAsksFirst)
{
    useTimer("2");
    expectMsg(QString(), kStored5and3, vb::OK);
    sendByteByByte(kDaktronicHeat);
    ASSERT_TRUE(scriptDone());
    const QString file = raceFile(QStringLiteral("DKP00503.QV"));
    // The name holds the round, the event in three digits and the heat in two: P, 005, 03. The
    // file gets a line end of its own after the one the heat already ends with.
    EXPECT_EQ(contents(file), kDaktronicHeat + "\r\n");
    EXPECT_EQ(m_port.rThreshold(), 1) << "re-armed for the next heat";

    // Sent again: the existing-file dialog; Don't Save keeps the first file and tells nothing.
    QByteArray changed = kDaktronicHeat;
    // The new time is as long as the old one, so the block keeps its layout and only the contents
    // tell the two sendings apart.
    changed.replace("00:25.31", "00:26.00");
    answerExisting(QStringLiteral("cmdnosave"));
    sendByteByByte(changed);
    ASSERT_TRUE(scriptDone());
    // Don't Save brings no closing message, so the script is used up as soon as the button is
    // clicked. Waiting for the port lets the collection finish before the file is checked and the
    // next heat is sent.
    runUntil([this] { return m_port.rThreshold() == 1; });
    EXPECT_EQ(contents(file), kDaktronicHeat + "\r\n");

    // Overwrite replaces it.
    answerExisting(QStringLiteral("cmdoverwrite"));
    expectMsg(QString(), kStored5and3, vb::OK);
    sendByteByByte(changed);
    ASSERT_TRUE(scriptDone());
    EXPECT_EQ(contents(file), changed + "\r\n");

    // Rename stores it under the typed event and heat and leaves the first file alone.
    QByteArray third = kDaktronicHeat;
    third.replace("00:25.31", "00:27.77");
    onModal(QStringLiteral("frmnewname"), [this](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("Label1")),
                  QStringLiteral("A file already exists for EVENT # 5 HEAT # 3"));
        // Text3 takes the event and Text4 the heat, so 6 and 1 lead to DKP00601.QV.
        type(QStringLiteral("Text3"), QStringLiteral("6"));
        type(QStringLiteral("Text4"), QStringLiteral("1"));
        click(QStringLiteral("cmdnewname"));
    });
    expectMsg(QString(), QStringLiteral("Data Received from Timer and stored on disk\r\rEVENT # 6  HEAT # 1"),
              vb::OK);
    sendByteByByte(third);
    ASSERT_TRUE(scriptDone());
    EXPECT_EQ(contents(raceFile(QStringLiteral("DKP00601.QV"))), third + "\r\n");
    EXPECT_EQ(contents(file), changed + "\r\n");
    EXPECT_EQ(QDir(meetFolderPath()).entryList({QStringLiteral("DK*.QV")}),
              (QStringList{QStringLiteral("DKP00503.QV"), QStringLiteral("DKP00601.QV")}));
}

// A failed write must give one message with the not-saved title, leave no file behind and keep the
// heat's bytes in the collector.
TEST_F(ReceiveTest, AHeatThatCannotBeWrittenIsNotReportedStoredAndStaysInTheBuffer)
{
    useTimer("2");
    meetState().MeetFolder = QStringLiteral("gone"); // the meet folder is not there to write into
    // The lenient script records messages for later inspection, which allows a check of only the
    // start of the text. The fixture's own script has to step aside, as one script at a time
    // answers the prompts.
    script().uninstall();
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    lenient.install();
    m_peer.write(kDaktronicHeat);
    ASSERT_TRUE(runUntil([&] { return !lenient.messages().empty(); }));
    // Exactly one message may have come, and the fatal check also guards the [0] lookups below.
    ASSERT_EQ(lenient.messages().size(), 1u);
    EXPECT_EQ(lenient.messages()[0].title, QString::fromLatin1(NotSavedTitle));
    EXPECT_TRUE(lenient.messages()[0].text.startsWith(
        QStringLiteral("The heat from the timer (EVENT # 5  HEAT # 3) was not saved.")));
    EXPECT_FALSE(lenient.messages()[0].text.contains(QStringLiteral("stored on disk")));
    EXPECT_FALSE(QFile::exists(raceFile(QStringLiteral("DKP00503.QV"))));
    EXPECT_EQ(timerCollector().SerialBuffer, kDaktronicHeat);
    lenient.uninstall();
    // The fixture's script goes back in before `lenient` is destroyed at the end of the test, so
    // no prompt is sent to an object that is gone.
    script().install();
}

TEST_F(ReceiveTest, RejectedPushedDataIsToldOrDroppedByFamily)
{
    useTimer("2");
    expectMsg(QString(), QStringLiteral("Error in data file, re transmit!"), vb::OK);
    // Only the case of the block mark changes. The header still names event 5 heat 3, so the
    // refusal rests on the missing "LAP" alone.
    m_peer.write(QByteArray(kDaktronicHeat).replace("LAP", "lap"));
    ASSERT_TRUE(scriptDone());

    // Omega text whose fourth character is "4": nothing stored, nothing said, the port re-armed.
    useTimer("3");
    m_peer.write("OSM4      0072 \n1      00:31.25\n");
    runUntil([this] { return !timerCollector().SerialBuffer.isEmpty() && m_port.rThreshold() == 1; });
    EXPECT_EQ(m_port.rThreshold(), 1);
    EXPECT_TRUE(QDir(meetFolderPath()).entryList({QStringLiteral("OM*.QV")}).isEmpty());
}

// Here the collector waits for an answer to a request instead of a pushed heat, so it has to know
// when a frame is complete although the frame arrives in pieces of 15 and 25 bytes.
TEST_F(ReceiveTest, AColoradoFrameInTwoPartsIsCollectedWhole)
{
    useTimer("1");
    // Readies the collector for an answer and has to come before the first byte arrives.
    timerCollector().prepareRequest();
    QByteArray frame = colorado::frame(QByteArray(36, 'x'));
    // The frame adds 4 bytes to its 36 of data, and the 40 is what the buffer and the frame length
    // are checked against below.
    ASSERT_EQ(frame.size(), 40);
    m_peer.write(frame.left(15));
    m_peer.write(frame.mid(15));
    ASSERT_TRUE(runUntil([] { return timerCollector().SerialBuffer.size() == 40; }));
    EXPECT_EQ(timerCollector().SerialBuffer, frame);
    EXPECT_EQ(timerCollector().SerialFrameLength, 40);
    // A finished request leaves the port at 0, unlike the pushed heats, after which it returns to
    // 1.
    EXPECT_EQ(m_port.rThreshold(), 0);
}

TEST_F(ReceiveTest, ADaktronic2000LineupRequestIsAnswered)
{
    Database& db = meetDatabase();
    // Clears the tables first so that the fixed ids below cannot clash with rows already there and
    // no other entry can turn up in the lineup.
    for (const char* table : {"teams", "athletes", "entries"})
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    db.execute(
        QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Aqua Club', 'aqcde')"));
    db.execute(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, CLUB) VALUES (1, 'Zoe', 'Abbott', 1), "
                              "(2, 'Ann', 'Lee', 1)"));
    // Event 7 heat 2 has Zoe in lane 3 and Ann in lane 5. The third entry is in heat 1 lane 1 and
    // must not show up in the answer for heat 2.
    db.execute(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, FINALHEAT, FINALLANE) VALUES "
                              "(1, 1, 7, 2, 3), (2, 2, 7, 2, 5), (3, 2, 7, 1, 1)"));
    useTimer("A");
    m_peer.write(daktronics::frame("171", "007 02F1"));
    const QByteArray answer = m_peer.read(418, 5000);
    ASSERT_EQ(answer.size(), 418); // 234 + 5 lane slots + EOT, check, ETB
    EXPECT_TRUE(daktronics::frameValid(answer));
    // A lane slot is 36 bytes and the lanes begin at 234, so lane 3 starts at 234 + 2 * 36 = 306.
    // The name is cut to an initial and surname padded to 15 characters, and the club's initials
    // come out in capitals.
    EXPECT_EQ(answer.mid(306, 22), QByteArray("Z.ABBOTT       AQCDE 3"));
    // Lanes 1 and 2 are blank, which also shows that the heat 1 entry in lane 1 was left out.
    EXPECT_EQ(answer.mid(234, 72), QByteArray(72, ' '));
    runUntil([this] { return m_port.rThreshold() == 1; });
    // After a lineup request the collector's buffer holds the answer that was sent, not the
    // request.
    EXPECT_EQ(timerCollector().SerialBuffer, answer);
}

// These heats carry no numbers, so the program proposes them from TimeTechNext. The proposals run
// 0/0, then 0/1, then 2/2 after the rename to 2/1, then 2/3, and each step depends on the one
// before.
TEST_F(ReceiveTest, ATimeTechHeatIsConfirmedAndTheNextHeatIsProposed)
{
    useTimer("5");
    // With nothing remembered, the first proposal is event 0 heat 0.
    timerCollector().TimeTechNext.clear();
    const QByteArray heat = QByteArray(1, char(160)) + "HDR" + QByteArray(1, char(161)) + "xx002531";
    expectMsg(QStringLiteral("Check Event/Heat"), QStringLiteral("Importing times for EVENT # 0   HEAT # 0?"),
              vb::Yes);
    expectMsg(QString(), QStringLiteral("Data Received from Timer and stored on disk\r\rEVENT # 0  HEAT # 0"),
              vb::OK);
    m_peer.write(heat);
    ASSERT_TRUE(scriptDone());
    EXPECT_EQ(contents(raceFile(QStringLiteral("TTP00000.QV"))), heat + "\r\n");
    runUntil([this] { return m_port.rThreshold() == 1; });

    // No to the proposal: the existing-file dialog chooses; Rename takes the typed event and heat.
    expectMsg(QStringLiteral("Check Event/Heat"), QStringLiteral("Importing times for EVENT # 0   HEAT # 1?"),
              vb::No);
    // Answering No opens this dialog even though no file is in the way: TTP00001.QV does not
    // exist, as the last checks show.
    onModal(QStringLiteral("frmnewname"), [this](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("Label1")),
                  QStringLiteral("A file already exists for EVENT # 0 HEAT # 1"));
        type(QStringLiteral("Text3"), QStringLiteral("2"));
        type(QStringLiteral("Text4"), QStringLiteral("1"));
        click(QStringLiteral("cmdnewname"));
    });
    expectMsg(QString(), QStringLiteral("Data Received from Timer and stored on disk\r\rEVENT # 2  HEAT # 1"),
              vb::OK);
    m_peer.write(heat);
    ASSERT_TRUE(scriptDone());
    EXPECT_EQ(contents(raceFile(QStringLiteral("TTP00201.QV"))), heat + "\r\n");
    runUntil([this] { return m_port.rThreshold() == 1; });

    // The next heat of that event is proposed; Overwrite keeps the proposal.
    expectMsg(QStringLiteral("Check Event/Heat"), QStringLiteral("Importing times for EVENT # 2   HEAT # 2?"),
              vb::No);
    onModal(QStringLiteral("frmnewname"), [this](QWidget*) { click(QStringLiteral("cmdoverwrite")); });
    expectMsg(QString(), QStringLiteral("Data Received from Timer and stored on disk\r\rEVENT # 2  HEAT # 2"),
              vb::OK);
    m_peer.write(heat);
    ASSERT_TRUE(scriptDone());
    EXPECT_EQ(contents(raceFile(QStringLiteral("TTP00202.QV"))), heat + "\r\n");
    runUntil([this] { return m_port.rThreshold() == 1; });

    // Don't Save writes nothing, even where a file would be in the way.
    expectMsg(QStringLiteral("Check Event/Heat"), QStringLiteral("Importing times for EVENT # 2   HEAT # 3?"),
              vb::No);
    onModal(QStringLiteral("frmnewname"), [this](QWidget*) {
        type(QStringLiteral("Text3"), QStringLiteral("2"));
        type(QStringLiteral("Text4"), QStringLiteral("1"));
        // Queued inside the handler because the click on the next button raises it: 2 and 1 name
        // the file stored earlier. Answering No leaves the dialog open, which is why Don't Save
        // can still be clicked after it.
        expectMsg(
            QStringLiteral("File already exists"),
            QStringLiteral("A File for event 2 and heat 1 already exists\r\r   DO YOU WISH TO OVERWRITE IT?"),
            vb::No);
        click(QStringLiteral("cmdnewname"));
        click(QStringLiteral("cmdnosave"));
    });
    m_peer.write(heat);
    ASSERT_TRUE(scriptDone());
    runUntil([this] { return m_port.rThreshold() == 1; });
    EXPECT_FALSE(QFile::exists(raceFile(QStringLiteral("TTP00203.QV"))));
    EXPECT_FALSE(QFile::exists(raceFile(QStringLiteral("TTP00001.QV"))));
    EXPECT_EQ(contents(raceFile(QStringLiteral("TTP00201.QV"))), heat + "\r\n");
}

// Checks that a click on the results screen during a collection is held off, so the arriving heat
// and the file being retrieved cannot end up in each other's place. The same click works once the
// heat is stored.
TEST_F(ReceiveTest, ARaceFileRetrievedWhileAHeatIsCollectedMixesWithNothing)
{
    // The results screen on event 5 in finals, heat 3 waiting for its race file DKF00503.QV.
    meetState().PrelimAnswer = 0;
    ResultsScreenState screen;
    screen.EventNumber = 5;
    screen.RoundOption = 2;
    screen.RoundFlag = QStringLiteral("F");
    screen.HeatCount = 4;
    resultsScreenHooks().state = &screen;
    // Clears the hooks on each way out, a failed assertion included. It is declared after
    // `screen`, so it runs before `screen` is destroyed and the hooks never point at a dead
    // object.
    const auto closed = qScopeGuard([] { resultsScreenHooks() = ResultsScreenHooks{}; });
    Database& report = *meetState().ReportDatabase;
    // Replaces the whole table with two lanes of one heat, both with an empty time, so a time that
    // appears later can only come from a retrieve.
    const auto heatRows = [&report](int heat) {
        report.execute(QStringLiteral("DELETE FROM hstable6"));
        report.execute(QStringLiteral("INSERT INTO hstable6 (HEAT, LANE, NAMEE, ID, ATHID, TIME) VALUES "
                                      "(?, '1', 'Ann Lee', 0, 0, ''), (?, '2', 'Bea Moss', 0, 0, '')"),
                       {QString::number(heat), QString::number(heat)});
    };
    // Looks up by lane alone, which is enough because heatRows() leaves a single heat in the
    // table.
    const auto shown = [&report](int lane) {
        return report
            .scalar(QStringLiteral("SELECT TIME FROM hstable6 WHERE LANE = ?"), {QString::number(lane)})
            .toString();
    };
    heatRows(3);
    const QString earlier = raceFile(QStringLiteral("DKF00503.QV"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVALEN_FIXTURES "/timing/DKF00503.QV"), earlier));
    const QByteArray earlierText = contents(earlier);
    TimerPanelValues panel;
    panel.txtDAKeventer = QStringLiteral("5");
    panel.txtDAKheater = QStringLiteral("3");
    panel.txtDAKheat = QStringLiteral("3");

    // Event 7 heat 1 is pushed in two parts; the director clicks "Retrieve from File" between them.
    useTimer("2");
    const QByteArray header("EVENT   7  HEAT 1\r\n");
    const QByteArray laps =
        QByteArray("LAP") + QByteArray(16, ' ') + "1  00:31.00  " + "2  00:32.50  " + "\r\n";
    expectMsg(QString(), QStringLiteral("Data Received from Timer and stored on disk\r\rEVENT # 7  HEAT # 1"),
              vb::OK);
    bool retrieved = false;
    // Both timers are set before the header is written and fire only if the collection lets events
    // run. The click comes at 100 ms and the laps at 150 ms, so the click falls inside the heat.
    // The laps must arrive before the collector takes the pause for the end of the heat.
    QTimer::singleShot(100, [&] {
        EXPECT_TRUE(screen.ScreenBusy) << "held off while the heat is collected";
        timercommands::RetrieveFromFile(screen, panel);
        retrieved = true;
    });
    QTimer::singleShot(150, [&] { m_peer.write(laps); });
    m_peer.write(header);
    ASSERT_TRUE(scriptDone());
    runUntil([this] { return m_port.rThreshold() == 1; });
    // Proves that the click really ran; without it the empty time below would prove nothing.
    EXPECT_TRUE(retrieved);
    EXPECT_FALSE(screen.ScreenBusy);
    EXPECT_EQ(contents(raceFile(QStringLiteral("DKF00701.QV"))), header + laps + "\r\n");
    EXPECT_EQ(contents(earlier), earlierText);
    EXPECT_EQ(timerCollector().SerialBuffer, header + laps);
    EXPECT_EQ(shown(1), QString()) << "the held-off click read nothing";
    // A held-off click leaves the panel where it was, so the same heat can be asked for again.
    EXPECT_EQ(panel.txtDAKheat, QStringLiteral("3"));

    // Clicked again: each heat lands in its own event.
    timercommands::RetrieveFromFile(screen, panel);
    // Leading zeros give way to blanks on the screen: one minute reads " 1:05.10", and a time
    // under a minute keeps only the colon, as in "  :59.87".
    EXPECT_EQ(shown(1), QStringLiteral(" 1:05.10"));
    EXPECT_EQ(shown(2), QStringLiteral("  :59.87"));

    // The screen, the table rows and the panel all have to move to event 7 heat 1 together before
    // its file is retrieved.
    screen.EventNumber = 7;
    heatRows(1);
    panel.txtDAKeventer = QStringLiteral("7");
    panel.txtDAKheater = QStringLiteral("1");
    panel.txtDAKheat = QStringLiteral("1");
    timercommands::RetrieveFromFile(screen, panel);
    EXPECT_EQ(shown(1), QStringLiteral("  :31.00"));
    EXPECT_EQ(shown(2), QStringLiteral("  :32.50"));
}

namespace
{
using pushedheats::Lane;
using racefiles::Family;

// Heat 1 of event 1: Ann 1:05.43 in lane 1, Bea 1:06.00 in lane 2; heat 2: Dee 1:10.00 and Eve
// 1:11.00; heat 3 as heat 1. Two laps each.
const QList<Lane> kHeat1 = {{1, {"00:31.20", "01:05.43"}}, {2, {"00:32.00", "01:06.00"}}};
const QList<Lane> kHeat2 = {{1, {"00:35.00", "01:10.00"}}, {2, {"00:36.00", "01:11.00"}}};

// The numbers stand unpadded here, unlike in the file name: event 1 heat 90 reads "EVENT # 1  HEAT
// # 90" but is stored under 00190.
QString storedMessage(int event, int heat)
{
    return QStringLiteral("Data Received from Timer and stored on disk\r\rEVENT # %1  HEAT # %2")
        .arg(event)
        .arg(heat);
}
} // namespace

// Heats that the console sends in one burst, with no pause between them: each becomes its own race
// file, with its own message, its own existing-file question and its own acceptance rule.
TEST_F(ReceiveTest, HeatsSentInOneBurstAreEachStoredUnderTheirOwnHeat)
{
    // Each kind changes the burst, the prompts and the files expected together. OneHeatTwoBlocks
    // sends heat 1 alone, whose two laps must stay in one file with one message.
    enum class Kind { TwoHeats, ThreeHeats, SecondExists, SecondRefused, Prelims, OneHeatTwoBlocks };
    struct Case {
        const char* what;
        Kind kind;
    } const cases[] = {
        {"heats 1 and 2", Kind::TwoHeats},
        {"heats 1, 2 and 3", Kind::ThreeHeats},
        {"heat 2's file already in the folder", Kind::SecondExists},
        {"heat 2 refused by the acceptance rule", Kind::SecondRefused},
        {"heats 1 and 2 in the prelims", Kind::Prelims},
        {"one heat in two blocks", Kind::OneHeatTwoBlocks},
    };
    // The screen's two heats, to retrieve each file into.
    ResultsScreenState screen;
    screen.EventNumber = 1;
    screen.RoundOption = 2;
    screen.RoundFlag = QStringLiteral("F");
    screen.HeatCount = 2;
    Database& report = *meetState().ReportDatabase;
    const auto time = [&report](int heat, int lane) {
        return report
            .scalar(QStringLiteral("SELECT TIME FROM hstable6 WHERE HEAT = ? AND LANE = ?"),
                    {QString::number(heat), QString::number(lane)})
            .toString();
    };
    for (const auto& [family, code] : {std::pair{Family::Daktronic1000, "2"}, std::pair{Family::Omega, "3"},
                                       std::pair{Family::Kyrotech, "4"}}) {
        // The port is opened once for a family and its cases share it, so each case must leave the
        // collection finished before the next begins.
        useTimer(code);
        const QString prefix = racefiles::prefix(family);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pushedheats::nameOf(family)) + ", " + c.what);
            // A race file left by the last case would bring up the existing-file question, for
            // which no answer is queued.
            for (const QString& old : raceFiles())
                ASSERT_TRUE(QFile::remove(raceFile(old)));
            meetState().PrelimAnswer = c.kind == Kind::Prelims ? 1 : 0;
            const QString round = c.kind == Kind::Prelims ? QStringLiteral("P") : QStringLiteral("F");
            // Builds names for event 1 only and for heats of one digit: heat 2 in the finals gives
            // F00102.QV after the family's prefix.
            const auto name = [&](int heat) {
                return prefix + round + QStringLiteral("0010%1.QV").arg(heat);
            };
            QList<QByteArray> heats = {pushedheats::heatOf(family, 1, 1, kHeat1)};
            if (c.kind != Kind::OneHeatTwoBlocks)
                heats << pushedheats::heatOf(family, 1, 2, kHeat2);
            if (c.kind == Kind::ThreeHeats)
                heats << pushedheats::heatOf(family, 1, 3, kHeat1);
            // Each family refuses for its own reason: a block mark in the wrong case, a "4" as
            // fourth character, or a record that is too short. Heat 1 stays valid and must be
            // stored all the same.
            if (c.kind == Kind::SecondRefused) {
                if (family == Family::Daktronic1000)
                    heats[1].replace("LAP", "lap");
                else if (family == Family::Omega)
                    heats[1] = pushedheats::omega(1, 2, kHeat2, '4');
                else
                    heats[1] = "KYRO  00102\r"; // 12 characters: too short
            }
            const QByteArray earlier("earlier heat 2\r\n");
            if (c.kind == Kind::SecondExists) {
                // `f` is flushed and closed when this block ends, before the burst is sent. The
                // text differs from any heat, so the later check shows that Overwrite replaced it.
                QFile f(raceFile(name(2)));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(earlier);
            }
            // The messages, in the heats' order.
            expectMsg(QString(), storedMessage(1, 1), vb::OK);
            // Queued between the two stored messages, because the question about heat 2 comes only
            // after heat 1 has been reported.
            if (c.kind == Kind::SecondExists) {
                onModal(QStringLiteral("frmnewname"), [this](QWidget*) {
                    EXPECT_EQ(textOf(QStringLiteral("Label1")),
                              QStringLiteral("A file already exists for EVENT # 1 HEAT # 2"));
                    click(QStringLiteral("cmdoverwrite"));
                });
            }
            // A refused Daktronic heat is reported while the other two families drop theirs
            // silently, so nothing is queued for them.
            if (c.kind == Kind::SecondRefused) {
                if (family == Family::Daktronic1000)
                    expectMsg(QString(), QStringLiteral("Error in data file, re transmit!"), vb::OK);
            } else if (c.kind != Kind::OneHeatTwoBlocks) {
                expectMsg(QString(), storedMessage(1, 2), vb::OK);
            }
            if (c.kind == Kind::ThreeHeats)
                expectMsg(QString(), storedMessage(1, 3), vb::OK);
            QByteArray burst;
            for (const QByteArray& h : heats)
                burst += h;
            // A collection stays in the buffer after its heats are stored. Emptying it makes the
            // comparison with `burst` below speak for this case alone.
            timerCollector().SerialBuffer.clear();
            ASSERT_TRUE(m_peer.write(burst));
            ASSERT_TRUE(scriptDone());
            runUntil([this] { return m_port.rThreshold() == 1; });
            verifyPrompts();

            // Each heat's file holds that heat as it came, and only that heat.
            QStringList expectedFiles;
            for (int i = 0; i < heats.size(); ++i) {
                // `i` counts from 0 and heats from 1, so index 1 is heat 2, the refused one, for
                // which no file may appear.
                if (c.kind == Kind::SecondRefused && i == 1)
                    continue;
                expectedFiles << name(i + 1);
                EXPECT_EQ(contents(raceFile(name(i + 1))), heats.at(i) + "\r\n") << name(i + 1).toStdString();
            }
            EXPECT_EQ(raceFiles(), expectedFiles);
            EXPECT_EQ(timerCollector().SerialBuffer, burst) << "the collection as it came";
            // The screen above is set to the finals, so prelim files are not retrieved into it.
            if (c.kind == Kind::Prelims)
                continue;

            // Each retrieve shows its own heat.
            report.execute(QStringLiteral("DELETE FROM hstable6"));
            report.execute(QStringLiteral("INSERT INTO hstable6 (HEAT, LANE, NAMEE, ID, ATHID, TIME) VALUES "
                                          "('1', '1', 'Ann Lee', 0, 0, ''), "
                                          "('1', '2', 'Bea Moss', 0, 0, ''), ('2', '1', 'Dee Hart', 0, 0, "
                                          "''), ('2', '2', 'Eve Cole', 0, 0, '')"));
            TimerPanelValues panel;
            panel.txtDAKeventer = QStringLiteral("1");
            panel.txtDAKheater = QStringLiteral("1");
            panel.txtDAKheat = QStringLiteral("1");
            // A successful retrieve moves the panel on to the next heat. The second call further
            // down therefore asks for heat 2 without any change to the panel.
            timercommands::RetrieveFromFile(screen, panel);
            // Several Omega laps are kept in the form of a typed split, as the other families' are.
            const QString ann = QStringLiteral(" 1:05.43");
            // The last of Ann's two laps, 01:05.43, is her time; the 00:31.20 before it is a
            // split.
            EXPECT_EQ(time(1, 1), ann);
            if (c.kind == Kind::OneHeatTwoBlocks)
                continue;
            if (c.kind == Kind::SecondRefused) {
                // Heat 2 was refused and has no file, so the panel's next step must end in this
                // message and not in another heat's times.
                expectMsg(QStringLiteral("No File"), QStringLiteral("There is NO such file to be retrieved"),
                          vb::OK);
                timercommands::RetrieveFromFile(screen, panel);
                verifyPrompts();
                continue;
            }
            timercommands::RetrieveFromFile(screen, panel);
            EXPECT_EQ(time(2, 1), QStringLiteral(" 1:10.00"));
            EXPECT_EQ(time(1, 1), ann) << "heat 1 as it was";
        }
    }
}

// TimeTech heats carry no event or heat: a burst is cut at each heat's leading character 160, and each
// heat is confirmed on its own.
TEST_F(ReceiveTest, TimeTechHeatsSentInOneBurstAreEachConfirmed)
{
    useTimer("5");
    meetState().PrelimAnswer = 0;
    // Event and heat are each three characters wide, so this proposes event 1 heat 1. Two stored
    // heats later it reads "  1  3".
    timerCollector().TimeTechNext = QStringLiteral("  1  1");
    const QByteArray first = pushedheats::timeTech(kHeat1);
    const QByteArray second = pushedheats::timeTech(kHeat2);
    // The question and the stored message for heat 1 both come before the question for heat 2,
    // though the bytes of both heats are sent together.
    expectMsg(QStringLiteral("Check Event/Heat"), QStringLiteral("Importing times for EVENT # 1   HEAT # 1?"),
              vb::Yes);
    expectMsg(QString(), storedMessage(1, 1), vb::OK);
    expectMsg(QStringLiteral("Check Event/Heat"), QStringLiteral("Importing times for EVENT # 1   HEAT # 2?"),
              vb::Yes);
    expectMsg(QString(), storedMessage(1, 2), vb::OK);
    ASSERT_TRUE(m_peer.write(first + second));
    ASSERT_TRUE(scriptDone());
    EXPECT_EQ(contents(raceFile(QStringLiteral("TTF00101.QV"))), first + "\r\n");
    EXPECT_EQ(contents(raceFile(QStringLiteral("TTF00102.QV"))), second + "\r\n");
    EXPECT_EQ(timerCollector().TimeTechNext, QStringLiteral("  1  3"));
}

// A port that sends without a pause: the collection ends at its bound with the screen's events
// running all along, nothing of it is stored, and the director is told once however long it goes
// on. Once the line has been quiet, the next heat is collected and stored as usual.
TEST_F(ReceiveTest, APortThatSendsWithoutEndIsToldOnceAndHoldsNothing)
{
    // The program's own waits (a quiet line 0.2 s, the bound 10 s), so that a feed held back by a busy
    // machine never looks like a line gone quiet.
    TimerCollector::setWaitPercent(100);
    const QString withoutEnd =
        QStringLiteral("The timer port sends without a pause: nothing of it was stored.\r\r"
                       "Check the cable and the timer type.");
    for (const auto& [family, code] : {std::pair{Family::Omega, "3"}, std::pair{Family::Kyrotech, "4"},
                                       std::pair{Family::Daktronic1000, "2"}}) {
        SCOPED_TRACE(pushedheats::nameOf(family));
        for (const QString& old : raceFiles())
            ASSERT_TRUE(QFile::remove(raceFile(old)));
        meetState().PrelimAnswer = 0;
        useTimer(code);
        verifyPrompts();
        expectMsg(QString(), withoutEnd, vb::OK);
        // A heat, then its lane lines over and over, a line every 5 ms for 10.5 s.
        const QByteArray line = family == Family::Kyrotech ? QByteArray("0101003120\r")
                                : family == Family::Omega  ? QByteArray("1      00:31.20\n")
                                                           : QByteArray("1  00:31.20  ");
        std::atomic<bool> feeding{true};
        // The feed needs its own thread because this one is busy running events. It uses locals by
        // reference, so it has to be joined before the loop body ends. A fatal assertion before
        // join() would destroy a thread still joinable, which ends the whole test program.
        std::thread feed([&] {
            m_peer.write(pushedheats::heatOf(family, 1, 1, kHeat1));
            QElapsedTimer t;
            t.start();
            // Half a second longer than the 10 s bound, so the collection ends at its bound while
            // bytes still come in.
            while (t.elapsed() < 10500) {
                if (!m_peer.write(line))
                    break;
                QThread::msleep(5);
            }
            feeding = false;
        });
        // The screen's events meanwhile: a tick every 20 ms, counted while the port sends. A
        // collection that runs no events lets none through until the port falls quiet.
        std::atomic<int> ticksWhileFeeding{0};
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            // Ticks that arrive after the feed has stopped do not count, since even a collection
            // that blocks the screen would let those through.
            if (feeding)
                ++ticksWhileFeeding;
        });
        tick.start(20);
        runUntil([&] { return !feeding; }, 20000);
        feed.join();
        // The port is armed again only after the line has gone quiet, so this wait begins once the
        // feed has been joined.
        runUntil([this] { return m_port.rThreshold() == 1 && script().unused().isEmpty(); });
        tick.stop();
        // 10.5 s at 20 ms leaves room for about 525 ticks. Asking for only 10 lets a slow machine
        // pass while a blocked event loop still fails.
        EXPECT_GE(ticksWhileFeeding.load(), 10) << "the screen's events ran while the port sent";
        verifyPrompts();
        EXPECT_EQ(raceFiles(), QStringList()) << "nothing of it stored";

        // The line quiet again (past the 0.2 s the collection waits for): the next heat as usual.
        QTest::qWait(400);
        expectMsg(QString(), storedMessage(1, 2), vb::OK);
        ASSERT_TRUE(m_peer.write(pushedheats::heatOf(family, 1, 2, kHeat2)));
        ASSERT_TRUE(scriptDone());
        // Only heat 2 is there: heat 1, which led the endless feed, was thrown away with it.
        EXPECT_EQ(raceFiles(), QStringList{racefiles::prefix(family) + QStringLiteral("F00102.QV")});
    }
}

// The refused parts of one collection are told in one box, where the first of them stood.
TEST_F(ReceiveTest, TheRefusedPartsOfOneCollectionAreToldInOneBox)
{
    useTimer("2");
    meetState().PrelimAnswer = 0;
    QByteArray burst = pushedheats::daktronic(1, 1, kHeat1);
    // Adds 79 headers with no block behind them, heats 2 to 80, with the heat number two
    // characters wide as in " 2" and "10".
    for (int heat = 2; heat <= 80; ++heat)
        burst += "EVENT   1  HEAT" + QByteArray::number(heat).rightJustified(2, ' ') + "\r\n"; // no LAP block
    burst += pushedheats::daktronic(1, 90, kHeat2);
    expectMsg(QString(), storedMessage(1, 1), vb::OK);
    // One box stands for all 79 refusals and comes between the two stored heats, where heat 2
    // stood in the burst.
    expectMsg(QString(), QStringLiteral("Error in data file, re transmit!"), vb::OK);
    expectMsg(QString(), storedMessage(1, 90), vb::OK);
    ASSERT_TRUE(m_peer.write(burst));
    ASSERT_TRUE(scriptDone());
    runUntil([this] { return m_port.rThreshold() == 1; });
    // Leaves time for a second box to appear, so that verifyPrompts() does not run before a late
    // repeat could show.
    QTest::qWait(200);
    verifyPrompts();
    EXPECT_EQ(raceFiles(), (QStringList{QStringLiteral("DKF00101.QV"), QStringLiteral("DKF00190.QV")}));
}
