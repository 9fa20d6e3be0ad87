/*
 * Runs the fetch and test commands of the timing consoles and the import of their race files. A
 * serial command refuses to start while `ScreenBusy` is set, holds it for the exchange, sends its
 * request on the shared timer port and waits for the reply. A fetch then parses the reply into
 * time strings by lane and passes them to `ProcessTimes`; the Colorado and Daktronics fetches pass
 * backup times on through a seam as well. `timerNumbers()`, the `TimerHeat` of the meet state and
 * the collector's `SerialBuffer` are shared between the commands, so a command sets them from its
 * own boxes before using them.
 */
#include "timing/timerconsoles.h"

#include "common/timerport.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialports.h"
#include "platform/val.h"
#include "results/resultsstate.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "timing/bestbet.h"
#include "timing/colorado.h"
#include "timing/daktronics.h"
#include "timing/processtimes.h"
#include "timing/racefiles.h"
#include "timing/timemachine.h"
#include "timing/timerreceive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>

#include <functional>
#include <optional>

TimerNumbers& timerNumbers()
{
    static TimerNumbers numbers;
    return numbers;
}

// The seams are function-local statics, so each one is constructed on first use, whatever order
// the program's other globals are initialised in.
Seam<void(ResultsScreenState&, const QStringList&)>& processBackupsSeam()
{
    static Seam<void(ResultsScreenState&, const QStringList&)> seam("processBackups");
    return seam;
}

Seam<void(ResultsScreenState&)>& backupGridSeam()
{
    static Seam<void(ResultsScreenState&)> seam("backupGrid");
    return seam;
}

Seam<void(ResultsScreenState&)>& refreshResultsGridSeam()
{
    static Seam<void(ResultsScreenState&)> seam("refreshResultsGrid", true);
    return seam;
}

namespace
{
const QString kEnterRaceHeat = QStringLiteral("Enter correct Race and Heat Numbers First");
const QString kMissingAthlete = QStringLiteral("Note a time came in for a missing athlete.");
const QString kPlaceAthlete = QStringLiteral("\r\rPlace athlete in the correct lane and re-import times.");

// Holds the screen's other commands off while a console exchange runs; cleared on every way out.
class ScreenHold
{
public:
    explicit ScreenHold(ResultsScreenState& s) : m_state(s) { m_state.ScreenBusy = true; }
    // Sets false outright instead of restoring an earlier value, so holds must not nest: the
    // commands take one only after finding `ScreenBusy` false.
    ~ScreenHold() { m_state.ScreenBusy = false; }
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;

private:
    ResultsScreenState& m_state;
};

TimerCollector& collector()
{
    return timerCollector();
}

// Attaches the collector again whenever the port object is not the one it already has, so received
// bytes reach `SerialBuffer` from the port in use. The result can be null, which callers test.
CommPort* timerPort()
{
    CommPort* p = serialPorts().timerPort;
    if (p && collector().port() != p)
        collector().attach(p);
    return p;
}

// Lets window events run until `done` or `ms` milliseconds passed; answers done().
bool waitWithEvents(int ms, const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    // `done` is tested before the clock, so a condition already met costs no wait, and it is asked
    // once more at the end, so a reply completed in the last turn still counts. Because window
    // events run here, the user can click other commands meanwhile; `ScreenBusy` is what turns
    // those away.
    while (!done() && clock.elapsed() <= ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Sleeps in short steps without running events, so no other command can cut in during the pause.
void waitWithoutEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QThread::msleep(2);
}

qint16 box(const QString& text)
{
    return static_cast<qint16>(ValInt(text));
}

// A trace or capture file in the meet folder: written whole; a failure is passed over.
void writeWhole(const QString& name, const QByteArray& bytes)
{
    // `QSaveFile` replaces the target only on `commit`, so a write that fails leaves an earlier
    // file of that name as it was.
    QSaveFile file(QDir(meetFolderPath()).filePath(name));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.commit();
    }
}

// An event number can have several rows; the order puts the one with a blank `sub` first. A
// database error gives 0, so a fetch goes on instead of ending in an exception.
double eventDistance(qint16 event)
{
    try {
        return Val(meetDatabase()
                       .scalar(QStringLiteral("SELECT EVENTDIST FROM events WHERE eventnum = ? ORDER BY "
                                              "ifnull(trim(sub), '') COLLATE NOCASE"),
                               {event})
                       .toString());
    } catch (const DbError&) {
        return 0;
    }
}

void missingAthleteNote(const ResultsScreenState& s, bool withPlace)
{
    if (s.MissingAthleteFlag)
        MsgBox(withPlace ? kMissingAthlete + kPlaceAthlete : kMissingAthlete);
}

// After a console's backups: the missing-athlete note first, then the backup times of a flagged heat.
void noteThenBackupGrid(ResultsScreenState& s, bool withPlace)
{
    missingAthleteNote(s, withPlace);
    if (s.ShowBackupsNow)
        backupGridSeam()(s);
}

// Sets the shared heat number before the import, so code that reads it during `ProcessTimes` sees
// the same heat as the argument.
void processTimes(ResultsScreenState& s, const QStringList& lanes, qint16 heat)
{
    meetState().TimerHeat = heat;
    ProcessTimes(s, lanes, heat);
}
} // namespace

namespace timercommands
{
// ---- Colorado

void ColoradoGet(ResultsScreenState& s, TimerPanelValues& panel, int index)
{
    // The waits below run window events, so a second click can arrive in the middle of an
    // exchange; it is dropped here.
    if (s.ScreenBusy)
        return;
    screenFirstSteps(s, EraseWatchesStep | HeatOrderStep | CloseInsertStep);
    ScreenHold hold(s);
    TimerNumbers& n = timerNumbers();
    TimerCollector& c = collector();
    const int expected = colorado::expectedValueCount(eventDistance(s.EventNumber), s.MeetPoolLength);
    s.ShowBackupsNow = false;
    panel.cmdGetCEnabled = false;
    // Enables the button again on every return path. Locals are destroyed in reverse order, so
    // this happens just before `hold` clears `ScreenBusy`.
    struct Enable {
        TimerPanelValues& p;
        ~Enable() { p.cmdGetCEnabled = true; }
    } enable{panel};

    CommPort* port = timerPort();
    if (!port || !port->portOpen())
        OpenTimerPort(1);
    // Read again after `OpenTimerPort`, so that a port object set up there is the one used and
    // attached to the collector.
    port = timerPort();

    n.TimerEvent = box(panel.txtRCol);
    qint16 heat = box(panel.txtHeatCol);
    c.SerialBuffer.clear();
    const bool heatOk = heat >= 1 && heat <= s.HeatCount;
    // Index 0 asks by race number and needs one of at least 1; index 1 asks by event and heat and
    // ignores the race box. The heat must be valid either way, because it is where the times go.
    if (!heatOk || (index == 0 && n.TimerEvent < 1)) {
        MsgBox(kEnterRaceHeat);
        return;
    }
    meetState().TimerHeat = heat;

    // Moves the race box on although nothing was fetched, so pressing again asks for the next
    // race: after a failure on race 12 the box shows 13. The text is built before the step and so
    // still names the race that was asked for.
    const auto failed = [&] {
        const QString what =
            index == 0
                ? QStringLiteral("RACE # %1 is not available.").arg(n.TimerEvent)
                : QStringLiteral("EVENT # %1,  HEAT # %2 is not available.").arg(s.EventNumber).arg(heat);
        MsgBox(QStringLiteral("Communications error with timer.\r\r\r") + what, vb::OKOnly + vb::Information,
               QStringLiteral("Operation Aborted"));
        if (n.TimerEvent > 0) {
            ++n.TimerEvent;
            panel.txtRCol = QString::number(n.TimerEvent);
        }
        ++n.TimerRace;
    };

    // The event-and-heat request carries the heat in one byte.
    if (index == 1 && heat > 255) {
        failed();
        return;
    }
    const QByteArray request =
        index == 0 ? colorado::raceRequest(n.TimerEvent) : colorado::eventHeatRequest(heat, s.EventNumber);
    c.prepareRequest();
    // Without an open port nothing is sent; the wait then runs out and the short buffer ends in
    // `failed()`.
    if (port && port->portOpen())
        port->output(request);
    // The retry delay is in seconds, so 3 waits up to 3000 ms. The wait ends early only when the
    // buffer has exactly the length of the frame; a timeout is not reported here, since the size
    // test and the parser below judge whatever arrived.
    waitWithEvents(meetState().TimerRetryDelay * 1000,
                   [&c] { return c.SerialFrameLength > 5 && c.SerialBuffer.size() == c.SerialFrameLength; });
    // A copy, because the message boxes below let events run and later bytes could change the
    // buffer between the checks and the import.
    const QByteArray reply = c.SerialBuffer;
    if (reply.size() <= 5) {
        failed();
        return;
    }
    // Written before the parse, so a reply that cannot be parsed is still on disk.
    writeWhole(index == 0 ? colorado::raceTraceName(n.TimerEvent)
                          : colorado::eventHeatTraceName(s.EventNumber, heat),
               colorado::traceText(reply));
    const auto race = colorado::parseRaceReply(reply);
    if (!race) {
        failed();
        return;
    }
    bool import = true;
    // Every reply is compared with what was asked: the event travels in one byte, so a request for
    // event 260 can bring back event 4's heat.
    if (race->event != s.EventNumber || race->heat != heat) {
        const QString text =
            QStringLiteral("CAREFUL!  You are on Event %1  Heat %2   BUT\r\r\ryou are about to import "
                           "data for Event %3 Heat %4 !\r\r\r     DO YOU WANT TO IMPORT THIS EVENT NOW?")
                .arg(s.EventNumber)
                .arg(heat)
                .arg(race->event)
                .arg(race->heat);
        import = MsgBox(text, vb::YesNo + vb::Exclamation + vb::DefaultButton2, QStringLiteral("Caution")) ==
                 vb::Yes;
    }
    // Cleared even when the user declines the import, so nothing from an earlier fetch lingers.
    s.TimesKept = false;
    s.SplitsRewritten.clear();
    if (import) {
        panel.Label14 = QStringLiteral("Last Race # Fetched: %1").arg(race->race);
        // A reply without values updates the label but hands on neither times nor backups.
        if (race->valueCount > 0) {
            // After an accepted mismatch the times still go to the heat asked for, not to the one
            // named in the reply.
            processTimes(s, colorado::primaryLanes(*race, expected), heat);
            processBackupsSeam()(s, colorado::backupLanes(*race, expected));
        }
        noteThenBackupGrid(s, true);
        if (s.HeatWritten) {
            const qint16 raceBox = box(panel.txtRCol);
            // With race 12 and heat 3 of 5 the boxes move to 13 and 4; at heat 5 of 5 the heat
            // stays, and a race box of 0 stays 0.
            if (raceBox > 0)
                panel.txtRCol = QString::number(raceBox + 1);
            n.TimerEvent = box(panel.txtRCol);
            ++n.TimerRace;
            if (heat < s.HeatCount)
                panel.txtHeatCol = QString::number(heat + 1);
        }
    }
    // Taken back from the boxes, so the shared numbers match what the screen shows whether or not
    // the heat moved on.
    n.TimerEvent = box(panel.txtRCol);
    meetState().TimerHeat = box(panel.txtHeatCol);
    refreshResultsGridSeam()(s);
}

// ---- Daktronics 6000 and 2000

namespace
{
// Carries one Daktronics command through its primary and backup passes. `ended` means that the
// whole command stops; a pass that gives nothing while `ended` is false is only skipped, and the
// loop in `DaktronicsGetRace` goes on.
struct DakFetch {
    ResultsScreenState& s;
    TimerPanelValues& panel;
    bool is2000 = false;
    int pass = 0;        // 0 primary, 1 backup
    int replyNumber = 0; // 2000 trace files
    bool ended = false;  // the command ended (message shown)

    CommPort* port() { return timerPort(); }

    // Moves the race box on after a failure (12 becomes 13), but leaves 0 alone, since 0 means
    // that the request goes by event and heat. Setting `ended` also keeps the backup pass from
    // starting.
    void errorStep()
    {
        MsgBox(QStringLiteral("Communications error with timer."), vb::OKOnly + vb::Information,
               QStringLiteral("Operation Aborted"));
        TimerNumbers& n = timerNumbers();
        if (n.TimerEvent > 0)
            panel.txtRaceDaktronic6000 = QString::number(n.TimerEvent + 1);
        n.TimerEvent = box(panel.txtRaceDaktronic6000);
        ended = true;
    }

    void trace(const QByteArray& reply)
    {
        ++replyNumber;
        writeWhole(daktronics::traceName(s.EventNumber, timerNumbers().DakRaceNumber, meetState().TimerHeat,
                                         replyNumber, pass),
                   reply + "\r\n");
    }

    // One exchange; the reply, or nothing when the command ended.
    std::optional<QByteArray> exchange(const QByteArray& code, const QByteArray& data, bool firstOfPass)
    {
        TimerCollector& c = collector();
        CommPort* p = port();
        // A closed port ends the command at once for the 2000. For the 6000 nothing is sent, and
        // the wait and the validity check below decide.
        if (!p || !p->portOpen()) {
            if (is2000) {
                errorStep();
                return std::nullopt;
            }
        } else {
            if (is2000 || code != "900")
                p->setRThreshold(1);
            // Emptied before sending, so bytes left over from the previous exchange are not taken
            // for this reply.
            p->setInBufferCount(0);
            p->setOutBufferCount(0);
            p->output(daktronics::frame(code, data));
        }
        c.SerialBuffer.clear();
        waitWithEvents(TimerCollector::waitMs(5000),
                       [&c] { return c.SerialBuffer.contains(daktronics::ETB); });
        if (!is2000)
            acknowledgementStep();
        if (ended)
            return std::nullopt;
        const QByteArray reply = c.SerialBuffer;
        // Both trace calls come before the error return, so an invalid frame is traced too.
        if (is2000 && firstOfPass)
            trace(reply);
        const bool valid = daktronics::frameValid(reply);
        if (is2000 && !firstOfPass)
            trace(reply);
        // Timeouts end here as well: the wait above does not report them, and whatever was
        // received by then is judged as a frame.
        if (!valid) {
            errorStep();
            return std::nullopt;
        }
        return reply;
    }

    // The 6000 answers with its acknowledgement and then the data frame.
    void acknowledgementStep()
    {
        // Leaves only the data frame in `SerialBuffer` for `exchange` to check. It waits for the
        // data if only the acknowledgement has come, cuts the acknowledgement off and looks at
        // what remains.
        TimerCollector& c = collector();
        CommPort* p = port();
        const auto isAck = [](const QByteArray& b) {
            return daktronics::code(b) == "900" && daktronics::status(b) == "00";
        };
        // The receive handler may have taken both frames already.
        if (!(isAck(c.SerialBuffer) && c.SerialBuffer.size() > 19)) {
            const QByteArray before = c.SerialBuffer;
            // New data can show in two places: still waiting in the port, or already moved into
            // the buffer by the receive handler.
            const bool more = waitWithEvents(TimerCollector::waitMs(800), [&] {
                return (p && p->inBufferCount() > 0) || c.SerialBuffer != before;
            });
            if (!more) {
                c.SerialBuffer.clear();
            } else {
                // The condition is never true, so this is a plain pause with events running, which
                // gives the data frame time to arrive before the port is drained below.
                waitWithEvents(TimerCollector::waitMs(500), [] { return false; });
                if (p && p->portOpen()) {
                    while (p->inBufferCount() > 0) {
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                        c.SerialBuffer += p->input();
                    }
                }
            }
        }
        // Cuts off the 19 bytes of the acknowledgement: a buffer of 60 bytes leaves a frame of 41.
        if (daktronics::status(c.SerialBuffer) == "00" && c.SerialBuffer.size() > 19)
            c.SerialBuffer = c.SerialBuffer.mid(19);
        // Still "900" here means no data followed. A good status leaves an empty reply for
        // `exchange` to judge; any other status ends the command, without moving the race box as
        // `errorStep` does.
        if (daktronics::code(c.SerialBuffer) == "900") {
            if (daktronics::status(c.SerialBuffer) == "00") {
                c.SerialBuffer.clear();
            } else {
                MsgBox(
                    QStringLiteral("A communication error occured.\r\rRe Test the timer interface and use a "
                                   "correct RACE number and the correct MEET."),
                    vb::OKOnly + vb::Exclamation, QStringLiteral("Sorry"));
                ended = true;
            }
        }
    }

    QByteArray consoleFile() const
    {
        // Padded to 22 so that the cut has its full width even for short options: 10 characters
        // from position 12 for the 2000, 8 for the 6000.
        const QString options = meetState().SetupValues.value(14).leftJustified(22, QLatin1Char(' '));
        return options.mid(12, is2000 ? 10 : 8).toLatin1();
    }

    void appendCapture(const QByteArray& bytes, bool newRecord)
    {
        const qint16 number = timerNumbers().CaptureFileNumber;
        // Captures are kept only for the 6000 and only while the file number is below 11.
        if (is2000 || number >= 11)
            return;
        // `ReadWrite` does not truncate, so earlier records stay and the block below can step back
        // into them.
        QFile file(QDir(meetFolderPath()).filePath(QStringLiteral("DAK%1.ZARN").arg(number)));
        if (!file.open(QIODevice::ReadWrite))
            return;
        if (newRecord) {
            file.seek(file.size());
            file.write(daktronics::captureHead(timerNumbers().TimerEvent, s.EventNumber,
                                               box(panel.txtHeatDaktronic6000)));
            file.write(bytes);
        } else {
            // The file ends with three bytes of 127, which a continuation block overwrites: at 200
            // bytes, writing starts at 197 with three bytes of 126, then the block, three more of
            // 126 and the closing three of 127. The lower bound of 0 covers a file shorter than
            // that ending.
            file.seek(qMax<qint64>(0, file.size() - 3));
            file.write(QByteArray(3, char(126)));
            file.write(bytes);
            file.write(QByteArray(3, char(126)));
        }
        file.write(QByteArray(3, char(127)));
    }

    // One pass; its lane strings, or nothing when the command ended or the pass fetched nothing.
    std::optional<QStringList> runPass()
    {
        OpenTimerPort(1);
        daktronics::Lanes lanes = daktronics::emptyLanes();
        const qint16 raceBox = box(panel.txtRaceDaktronic6000);
        const qint16 heatBox = box(panel.txtHeatDaktronic6000);
        if (raceBox < 0 || heatBox <= 0 || heatBox > s.HeatCount) {
            MsgBox(QStringLiteral("Enter correct RACE number and HEAT for which these times are to apply."),
                   vb::OKOnly + vb::Critical, QStringLiteral("Reminder"));
            return std::nullopt;
        }
        BusyPointer busy;
        replyNumber = 0;
        TimerNumbers& n = timerNumbers();
        n.DakRaceNumber = raceBox;
        meetState().TimerHeat = heatBox;
        // Race 0 asks by event and heat. The codes are 201 (primary) and 203 (backup) by race, and
        // 202 and 204 by event and heat.
        const bool byRace = n.DakRaceNumber != 0;
        const QByteArray code = byRace ? (pass == 0 ? "201" : "203") : (pass == 0 ? "202" : "204");
        const QByteArray data =
            byRace
                ? daktronics::raceData(consoleFile(), n.DakRaceNumber)
                : (is2000
                       ? daktronics::heatData2000(consoleFile(), s.EventNumber, panel.txtHeatDaktronic6000,
                                                  s.RoundFlag)
                       : daktronics::heatData6000(consoleFile(), s.EventNumber, panel.txtHeatDaktronic6000));
        int blocks = 1;
        for (int restart = 0; restart < 5; ++restart) {
            // Each restart begins with empty lanes, so blocks of an abandoned run do not mix with
            // the new ones.
            lanes = daktronics::emptyLanes();
            auto first = exchange(code, data, true);
            if (!first)
                return std::nullopt;
            if (is2000) {
                if (pass == 0 && daktronics::code(*first) == "900" && daktronics::status(*first) == "05") {
                    MsgBox(QStringLiteral("No Such Data"));
                    ended = true;
                    return std::nullopt;
                }
                const int event = daktronics::event2000(*first);
                const int heat = daktronics::heat2000(*first);
                // A difference in either number asks the user, with No as the default button.
                // Declining sets `ended`, so the remaining work of the command is dropped too, not
                // just this pass.
                if (event != s.EventNumber || heat != heatBox) {
                    const QString text =
                        QStringLiteral(
                            "You requested data for Event: %1  Heat: %2.\r\rData coming in is for Event: "
                            "%3  Heat: %4.\r\r\r            IMPORT THESE TIMES ANYWAY?")
                            .arg(s.EventNumber)
                            .arg(panel.txtHeatDaktronic6000)
                            .arg(event)
                            .arg(heat);
                    if (MsgBox(text, vb::YesNo + vb::Critical + vb::DefaultButton2,
                               QStringLiteral("Incorrect Data?")) != vb::Yes) {
                        ended = true;
                        return std::nullopt;
                    }
                }
                panel.Label24 = QStringLiteral("Last Race # Fetched: %1").arg(daktronics::race2000(*first));
            } else {
                appendCapture(*first, true);
            }
            const int f = ValInt(QString::fromLatin1(daktronics::blockNumber(*first)));
            const int l = ValInt(QString::fromLatin1(daktronics::lastBlockNumber(*first)));
            blocks = daktronics::blockCount(f, l);
            parse(*first, true, lanes);
            QByteArray latest = *first;
            bool restartPass = false;
            // Bounded by the announced block count.
            for (int guard = 0; daktronics::moreBlocks(latest) && guard < 1000; ++guard) {
                // Code "900" with data "00" is the acknowledgement, sent here to the console to
                // get the next block.
                auto next = exchange("900", "00", false);
                if (!next)
                    return std::nullopt;
                const int nextCode = ValInt(QString::fromLatin1(daktronics::code(*next)));
                // These replies abandon the run and repeat the first request. For the 6000 it is
                // code 171; for the primary pass of the 2000 it is any code outside 101 to 166, so
                // 166 is parsed and 167 restarts.
                if ((!is2000 && daktronics::code(*next) == "171") ||
                    (is2000 && pass == 0 && (nextCode < 101 || nextCode > 166))) {
                    restartPass = true;
                    break;
                }
                // A block that repeats the first block's number is parsed as a first block again.
                parse(*next, daktronics::blockNumber(*next) == daktronics::blockNumber(*first), lanes);
                if (!is2000)
                    appendCapture(*next, false);
                latest = *next;
            }
            if (!restartPass)
                break;
        }
        // Eight characters are expected per block, and eight more for the 2000: 3 blocks give 24
        // for the 6000 and 32 for the 2000. A different length only warns; the times are used all
        // the same. It is measured before the finishing step changes the lanes.
        const int expectedLength = is2000 ? 8 * blocks + 8 : 8 * blocks;
        if (pass == 0 && daktronics::longestLane(lanes) != expectedLength)
            MsgBox(QStringLiteral("These times may not be correct. Edit if necessary."),
                   vb::OKOnly + vb::Exclamation, QStringLiteral("Check times"));
        if (is2000)
            daktronics::finish2000(lanes);
        else
            daktronics::finish6000(lanes);
        return lanes;
    }

    void parse(const QByteArray& block, bool firstBlock, daktronics::Lanes& lanes)
    {
        if (is2000)
            daktronics::parse2000(block, pass == 0, firstBlock, lanes);
        else
            daktronics::parse6000(block, lanes);
    }
};
} // namespace

void DaktronicsGetRace(ResultsScreenState& s, TimerPanelValues& panel)
{
    if (s.ScreenBusy)
        return;
    screenFirstSteps(s, EraseWatchesStep | HeatOrderStep | CloseInsertStep);
    ScreenHold hold(s);
    // A reference, so the default file name put in below stays in the shared setup values, where
    // `consoleFile` reads it. Padding to 22 first makes sure that positions 12 to 21 exist for the
    // replacement.
    QString& options = meetState().SetupValues[14];
    if (options.leftJustified(20, QLatin1Char(' ')).mid(12, 8).trimmed().isEmpty()) {
        options = options.leftJustified(22, QLatin1Char(' '));
        options.replace(12, 10, QStringLiteral("CURRFILE  "));
    }
    TimerNumbers& n = timerNumbers();
    n.TimerEvent = box(panel.txtRaceDaktronic6000);
    const qint16 heat = box(panel.txtHeatDaktronic6000);
    // Unlike the Colorado race request, race 0 is accepted here and selects the request by event
    // and heat.
    if (n.TimerEvent < 0 || heat < 1 || heat > s.HeatCount) {
        MsgBox(kEnterRaceHeat);
        return;
    }
    meetState().TimerHeat = heat;
    // The second character of the options picks the protocol: '6' for the 6000, 'A' for the 2000.
    // Any other type ends the command without a message.
    const QChar type = options.size() >= 2 ? options.at(1) : QChar();
    if (type != QLatin1Char('6') && type != QLatin1Char('A'))
        return;
    DakFetch fetch{s, panel};
    fetch.is2000 = type == QLatin1Char('A');
    // Reset first, so the boxes move on below only if this command wrote the heat.
    s.HeatWritten = false;
    s.TimesKept = false;
    s.SplitsRewritten.clear();
    s.ShowBackupsNow = false;
    for (int pass = 0; pass < 2; ++pass) {
        fetch.pass = pass;
        const auto lanes = fetch.runPass();
        // Tested before the lanes, because `runPass` gives nothing both when the command is over
        // and when only this pass has no result.
        if (fetch.ended)
            return;
        if (!lanes)
            continue;
        if (pass == 0)
            processTimes(s, *lanes, heat);
        else
            processBackupsSeam()(s, *lanes);
    }
    noteThenBackupGrid(s, false);
    if (s.HeatWritten) {
        if (n.TimerEvent > 0)
            panel.txtRaceDaktronic6000 = QString::number(n.TimerEvent + 1);
        if (heat < s.HeatCount)
            panel.txtHeatDaktronic6000 = QString::number(heat + 1);
    }
    n.TimerEvent = box(panel.txtRaceDaktronic6000);
    meetState().TimerHeat = box(panel.txtHeatDaktronic6000);
    refreshResultsGridSeam()(s);
}

// ---- BestBET

namespace
{
// Closes and reopens the port because another console's settings may be in force on it. Timer port
// number 0 falls back to port 1. `port` is filled in even when the port would not open, so the
// callers test `portOpen` themselves.
bool bestBetPort(CommPort*& port)
{
    port = timerPort();
    if (!port)
        return false;
    if (port->portOpen())
        port->setPortOpen(false);
    port->setCommPort(serialPorts().TimerPort > 0 ? serialPorts().TimerPort : 1);
    port->setSettings(QStringLiteral("19200,N,8,1"));
    port->setInputLen(1);
    if (!port->portOpen())
        port->setPortOpen(true);
    return port->portOpen();
}

// Waits for the first character (letting events run), then reads until the line is quiet.
QByteArray bestBetRead(CommPort* port, int firstMs, int quietMs)
{
    if (!port || !port->portOpen())
        return QByteArray();
    if (!waitWithEvents(TimerCollector::waitMs(firstMs), [port] { return port->inBufferCount() > 0; }))
        return QByteArray();
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    // The clock starts at the first character and is not restarted by later ones. Reading goes on
    // for the whole quiet time and then stops at the first moment the input buffer is empty. It
    // sleeps only when a read brought nothing, so a steady stream is not slowed.
    for (;;) {
        const QByteArray got = port->input();
        reply += got;
        if (clock.elapsed() > TimerCollector::waitMs(quietMs) && port->inBufferCount() == 0)
            break;
        if (got.isEmpty())
            QThread::msleep(2);
    }
    return reply;
}
} // namespace

void BestBetGetRace(ResultsScreenState& s, TimerPanelValues& panel)
{
    if (s.ScreenBusy)
        return;
    screenFirstSteps(s, EraseWatchesStep);
    ScreenHold hold(s);
    TimerCollector& c = collector();
    CommPort* port = nullptr;
    bestBetPort(port);
    TimerNumbers& n = timerNumbers();
    n.TimerEvent = box(panel.txtraceBB);
    const qint16 heat = box(panel.txtHeatBB);
    if (port && port->portOpen()) {
        port->setInBufferCount(0);
        port->setOutBufferCount(0);
    }
    // The request carries at most three race digits, or two of the event.
    if (n.TimerEvent < 0 || heat < 1 || heat > s.HeatCount || n.TimerEvent > 999 ||
        (n.TimerEvent == 0 && s.EventNumber > 99)) {
        MsgBox(kEnterRaceHeat);
        return;
    }
    meetState().TimerHeat = heat;
    // Race 0 switches to the request by event and heat, as with the Daktronics consoles.
    const QByteArray request = n.TimerEvent > 0 ? bestbet::raceRequest(n.TimerEvent)
                                                : bestbet::eventHeatRequest(s.EventNumber, heat);
    if (port && port->portOpen())
        port->output(request);
    QByteArray reply;
    {
        BusyPointer busy;
        reply = bestBetRead(port, 1000, 500);
    }
    c.SerialBuffer = reply;
    if (bestbet::replyUsable(reply)) {
        const bestbet::RaceLanes lanes = bestbet::parseReply(reply);
        // A discrepancy is only reported, lane by lane; the heat is imported afterwards all the
        // same.
        for (const int lane : lanes.discrepancies)
            MsgBox(QStringLiteral("Discrepency in time for lane %1.").arg(lane), vb::OKOnly + vb::Information,
                   QStringLiteral("Timing Error"));
        processTimes(s, lanes.lanes, heat);
    } else if (bestbet::replyHasNoData(reply)) {
        MsgBox(QStringLiteral("Race # %1 has no data.\rTry another race number.").arg(panel.txtraceBB),
               vb::OKOnly + vb::Information, QStringLiteral("No Data"));
    } else {
        // Closed after a bad transmission; the next BestBET command opens it afresh through
        // `bestBetPort`.
        if (port)
            port->setPortOpen(false);
        MsgBox(QStringLiteral("Transmission error from timer..."), vb::OKOnly + vb::Information,
               QStringLiteral("Problem"));
    }
    refreshResultsGridSeam()(s);
}

void BestBetTest(ResultsScreenState& s)
{
    if (s.ScreenBusy)
        return;
    screenFirstSteps(s, EraseWatchesStep);
    ScreenHold hold(s);
    TimerCollector& c = collector();
    CommPort* port = nullptr;
    bestBetPort(port);
    QByteArray reply;
    {
        BusyPointer busy;
        if (port && port->portOpen()) {
            port->setInBufferCount(0);
            port->setOutBufferCount(0);
            port->output(bestbet::testRequest());
        }
        reply = bestBetRead(port, 500, 300);
    }
    c.SerialBuffer = reply;
    // More than 8 characters count as an answer, whatever they say; the user sees the trimmed
    // text.
    if (reply.size() > 8) {
        MsgBox(QStringLiteral("Communications Tested for: ") + QString::fromLatin1(reply.trimmed()),
               vb::OKOnly + vb::Information, QStringLiteral("Good Communications"));
    } else {
        MsgBox(QStringLiteral("Communications Error. Check settings and retry."),
               vb::OKOnly + vb::Information, QStringLiteral("Try Again"));
        c.SerialBuffer.clear();
    }
    if (port)
        port->setPortOpen(false);
}

// ---- Time Machine

namespace
{
// Sends one character at a time with a pause after each. The pause runs no events, so the request
// cannot be interrupted halfway by another command.
void sendSlowly(CommPort* port, const QByteArray& request)
{
    if (!port || !port->portOpen())
        return;
    for (const char ch : request) {
        port->output(QByteArray(1, ch));
        waitWithoutEvents(TimerCollector::waitMs(10));
    }
}
} // namespace

void TimeMachineGet(ResultsScreenState& s, TimerPanelValues& panel)
{
    QStringList lanes(21);
    // A diving event is passed over without a message.
    if (s.ScreenBusy || currentEvent().CurDiving != 0)
        return;
    ScreenHold hold(s);
    if (box(panel.TxtTMHeat) <= 0) {
        MsgBox(QStringLiteral("Enter the HEAT number being requested.\r\r"), vb::OKOnly + vb::Critical,
               QStringLiteral("Reminder"));
        return;
    }
    OpenTimerPort(1);
    CommPort* port = timerPort();
    TimerCollector& c = collector();
    // Event 5 with heat "3" gives ENQ, "005", "03", CR LF.
    const QByteArray request = timemachine::request(s.EventNumber, panel.TxtTMHeat, "00");
    c.SerialBuffer.clear();
    if (port && port->portOpen()) {
        port->setInBufferCount(0);
        port->setOutBufferCount(0);
    }
    sendSlowly(port, request);
    const auto complete = [&c] { return timemachine::replyComplete(c.SerialBuffer); };
    waitWithEvents(TimerCollector::waitMs(1000), complete);
    // Up to six repeats follow the first request, now sent in one piece, and they stop as soon as
    // the closing line has been received.
    for (int repeat = 0; !complete() && repeat < 6; ++repeat) {
        if (port && port->portOpen()) {
            port->setInBufferCount(0);
            port->setOutBufferCount(0);
            port->output(request);
        }
        waitWithEvents(TimerCollector::waitMs(1000), complete);
        // The condition is never true, so this is a fixed pause with events running before the
        // loop looks at the reply again.
        waitWithEvents(TimerCollector::waitMs(400), [] { return false; });
    }
    const QString noData =
        QStringLiteral("No data for event %1 Heat %2.").arg(s.EventNumber).arg(panel.TxtTMHeat);
    // Less strict than `replyComplete`: after the last try, a reply of at least 43 characters with
    // the closing words is accepted even if its CR LF is missing.
    if (!timemachine::replyUsable(c.SerialBuffer)) {
        MsgBox(noData, vb::OKOnly + vb::Critical, QStringLiteral("No Data"));
        refreshResultsGridSeam()(s);
        return;
    }
    const timemachine::Lanes parsed = timemachine::parseReply(c.SerialBuffer, s.RoundLanes);
    const qint16 heat = box(panel.TxtTMHeat);
    meetState().TimerHeat = heat;
    // Without this test a reply with no lane records would be imported with every lane of the
    // round marked "SCR".
    if (parsed.found == 0) {
        MsgBox(noData, vb::OKOnly + vb::Critical, QStringLiteral("No Data"));
        refreshResultsGridSeam()(s);
        return;
    }
    processTimes(s, parsed.lanes, heat);
    missingAthleteNote(s, true);
    if (box(panel.TxtTMHeat) > 0 && heat < s.HeatCount)
        panel.TxtTMHeat = QString::number(box(panel.TxtTMHeat) + 1);
    refreshResultsGridSeam()(s);
}

void TimeMachineTest(ResultsScreenState& s, TimerPanelValues& panel)
{
    if (s.ScreenBusy)
        return;
    screenFirstSteps(s, EraseWatchesStep | CloseInsertStep);
    ScreenHold hold(s);
    OpenTimerPort(1);
    CommPort* port = timerPort();
    TimerCollector& c = collector();
    c.SerialBuffer.clear();
    if (port && port->portOpen()) {
        port->setOutBufferCount(0);
        port->setInBufferCount(0);
    }
    sendSlowly(port, timemachine::request(s.EventNumber, panel.TxtTMHeat, "01"));
    if (waitWithEvents(TimerCollector::waitMs(1000),
                       [&c] { return timemachine::testAnswered(c.SerialBuffer); }))
        MsgBox(QStringLiteral("Communications with Time Machine is established."),
               vb::OKOnly + vb::Exclamation, QStringLiteral("Success"));
    else
        MsgBox(QStringLiteral("NO Response. Check cable connections and COM port setup."),
               vb::OKOnly + vb::Critical, QStringLiteral("Failed"));
}

// ---- Race files of the pushed consoles

void RetrieveFromFile(ResultsScreenState& s, TimerPanelValues& panel)
{
    if (s.ScreenBusy)
        return;
    screenFirstSteps(s, EraseWatchesStep | HeatOrderStep);
    const QString options = meetState().SetupValues.value(14);
    // The second character of the options names the console type. Without a matching family
    // nothing is read and only the grid is refreshed.
    const auto family = racefiles::familyOfType(options.mid(1, 1));
    bool read = false;
    if (family) {
        // Only the prelims of an event with finals are filed under "P".
        const bool prelims = s.RoundOption == 1 && isPrelimFinalFormat(currentEvent().CurEventFormat);
        const QString path = QDir(meetFolderPath())
                                 .filePath(racefiles::fileName(*family, prelims, box(panel.txtDAKeventer),
                                                               box(panel.txtDAKheater)));
        QFile file(path);
        if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
            MsgBox(QStringLiteral("There is NO such file to be retrieved"), vb::OKOnly + vb::Exclamation,
                   QStringLiteral("No File"));
        } else {
            // The file's own text is parsed: SerialBuffer only reports it.
            const QByteArray text = file.readAll();
            collector().SerialBuffer = text;
            // An Omega text must have '3' or '5' as its fourth character, otherwise the command
            // ends without a message. The size is tested first so that `at(3)` stays inside the
            // text.
            if (*family == racefiles::Family::Omega &&
                (text.size() < 4 || (text.at(3) != '3' && text.at(3) != '5')))
                return;
            bool ok = true;
            const racefiles::Lanes lanes = racefiles::parse(*family, text, ok);
            if (!ok) {
                // Nothing is handed on: an empty list would blank the heat's times.
                MsgBox(QStringLiteral("Error in File"));
            } else {
                processTimes(s, lanes, box(panel.txtDAKheater));
                missingAthleteNote(s, true);
                read = true;
            }
        }
    }
    // The boxes move on only after a file was read.
    if (read && box(panel.txtDAKheat) < s.HeatCount) {
        panel.txtDAKheat = QString::number(box(panel.txtDAKheat) + 1);
        panel.txtDAKheater = QString::number(box(panel.txtDAKheater) + 1);
    }
    refreshResultsGridSeam()(s);
}

void screenFirstSteps(ResultsScreenState& s, int steps)
{
    const ResultsScreenHooks& hooks = resultsScreenHooks();
    // Only the open screen's own state gets its steps (tests drive the commands without a screen).
    const auto open = [&hooks, &s] { return hooks.state == &s; };
    if (!open())
        return;
    if ((steps & EraseWatchesStep) && hooks.EraseWatches)
        hooks.EraseWatches();
    if ((steps & HeatOrderStep) && s.FinishOrder && hooks.CmdHeatOrder)
        hooks.CmdHeatOrder();
    if ((steps & CloseInsertStep) && open() && hooks.CloseInsert)
        hooks.CloseInsert();
}
} // namespace timercommands
