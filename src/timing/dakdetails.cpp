/*
 * Tests the link to a Daktronics 6000 or 2000 console, lists its meet files and uploads events to
 * it. Commands enter through command, which stores the port number, makes sure that the port is
 * open and then picks the action by index and the upload by console type. Requests mostly go
 * through exchange, where the timer collector gathers the reply; the 6000 upload reads the port
 * itself. Both ways keep window events running while they wait, so the waiting flag in the values
 * keeps a second command out. The console type, port and meet file share one text in the setup,
 * the timer options, at fixed positions.
 */
#include "timing/dakdetails.h"

#include "common/timerport.h"
#include "platform/prompts.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialports.h"
#include "platform/val.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/sessionpick.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "timing/daktronics.h"
#include "timing/timerreceive.h"
#include "timing/uploadevents.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace dakdetails
{
namespace
{
const QString kSelectPort = QStringLiteral("Select correct com port");
const QString kSelectEvents = QStringLiteral("Select correct events.");
const QString kSent = QStringLiteral("Events sent to timer ....");
const QString kNotReady = QStringLiteral("Timer not ready to receive events ....");
const QString kTransmissionError = QStringLiteral("Error in transmission ....");

// Hands the current timer port to the collector if it holds another one, so that exchange collects
// from the port it writes to. Null when there is no timer port.
CommPort* port()
{
    CommPort* p = serialPorts().timerPort;
    if (p && timerCollector().port() != p)
        timerCollector().attach(p);
    return p;
}

bool portOpen()
{
    CommPort* p = port();
    return p && p->portOpen();
}

// A reference into the meet's setup: a change made through it counts at once in memory, but is
// kept on disk only after savesetup.
QString& timerOptions()
{
    return meetState().SetupValues[SetupTimerOptions];
}

void linkError(DakDetailsValues& v)
{
    v.Text1 = QStringLiteral(" Transmission Error From Timer");
    v.Text2 = QStringLiteral(" Check for correct com port");
    v.Text1Visible = v.Text2Visible = true;
}

void hideStatus(DakDetailsValues& v)
{
    v.Text1Visible = v.Text2Visible = false;
}

// Tests the condition before the clock, so a condition already met returns without waiting. It
// does not say whether it ended by success or by time; the caller has to look at the data again.
// Window events run in between, so other handlers can be entered during the wait.
void waitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    const int limit = TimerCollector::waitMs(milliseconds);
    while (!done() && clock.elapsed() <= limit)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One request; the receive handler collects the reply (up to its ETB) into SerialBuffer.
QByteArray exchange(const QByteArray& frame)
{
    TimerCollector& c = timerCollector();
    c.prepareRequest();
    if (CommPort* p = port(); p && p->portOpen())
        p->output(frame);
    // Ends on the first ETB anywhere in the buffer, or when the time is up. A timeout returns the
    // partial or empty buffer, which is why callers pass it to DakReplyValid.
    waitFor([&c] { return c.SerialBuffer.contains(daktronics::ETB); }, 5000);
    return c.SerialBuffer;
}

// The current timer type's console-file positions: 13-20 on the 6000, 13-22 on the 2000.
int fileWidth(QChar type)
{
    return type == QLatin1Char('A') ? 10 : 8;
}

// The names fill the whole width of their field, 10 or 8 characters, so writing one into the
// options does not shift what follows.
QString defaultFile(QChar type)
{
    return type == QLatin1Char('A') ? QStringLiteral("CURRFILE  ") : QStringLiteral("CURRFILE");
}

void linkTest(DakDetailsValues& v)
{
    hideStatus(v);
    BusyPointer busy;
    const QByteArray reply = exchange(daktronics::testRequest());
    // The 40 characters read from offset 13 end at byte 53, so a reply of 56 bytes holds them
    // together with its closing bytes.
    if (daktronics::DakReplyValid(reply) && reply.size() >= 56) {
        v.Text1 = QStringLiteral("  Daktronics Communications Verified ");
        // Positions 14-53, never past the EOT.
        const QByteArray data = reply.left(reply.indexOf(daktronics::EOT));
        v.Text2 = QStringLiteral("  ") + QString::fromLatin1(data.mid(13, 40)).trimmed();
        v.Text1Visible = v.Text2Visible = true;
    } else {
        linkError(v);
    }
}

void meetList(DakDetailsValues& v)
{
    QByteArray reply;
    {
        BusyPointer busy;
        // Up to four requests, until a reply has more than 19 bytes. The buffers are emptied
        // before each one, so that leftovers of an earlier try are not taken for the new reply.
        for (int tries = 0; tries < 4; ++tries) {
            hideStatus(v);
            uploadchoice::refresh(v);
            if (CommPort* p = port()) {
                // A threshold of 1 has the port raise its receive event from the first byte on;
                // with 0 the collector would not be told of the reply.
                p->setRThreshold(1);
                Pause();
                p->setInBufferCount(0);
                Pause();
                p->setOutBufferCount(0);
                Pause();
                p->setHandshaking(0);
                Pause();
            }
            reply = exchange(daktronics::meetListRequest());
            if (reply.size() > 19)
                break;
        }
    }
    // The retry loop looked at length alone; here the last reply also has to pass the frame check.
    const bool valid = daktronics::DakReplyValid(reply) && reply.size() >= 25;
    if (valid && (v.type == QLatin1Char('6') || v.type == QLatin1Char('A'))) {
        const int width = fileWidth(v.type);
        // Offset 12 is position 13 of the options, where meetLeft stores the chosen file name.
        const QString stored = timerOptions().mid(12, width);
        v.meetItems.clear();
        for (const QByteArray& name : daktronics::meetFileNames(reply, width))
            v.meetItems << (width == 8 ? daktronics::meetFileItem6000(name) : daktronics::meetFileItem2000(name));
        v.meetsVisible = true;
        // The first meet is the choice unless an item contains the stored file name; -1 stands for
        // an empty list.
        v.meetIndex = v.meetItems.isEmpty() ? -1 : 0;
        for (int i = 0; i < v.meetItems.size(); ++i) {
            if (v.meetItems.at(i).contains(stored)) {
                v.meetIndex = i;
                break;
            }
        }
    } else {
        linkError(v);
    }
    v.Text1Visible = false;
}

// The events that an upload walks: a sequence's, or the numbers of a range.
QVector<int> numbers(int first, int last)
{
    QVector<int> out;
    for (int e = first; e <= last; ++e)
        out << e;
    return out;
}

// A number outside the list yields a single blank. That is shorter than the 10 characters hasEvent
// asks for, so such a number counts as having no event.
QString lineOf(const QStringList& lines, int event)
{
    return event >= 0 && event < lines.size() ? lines.at(event) : QStringLiteral(" ");
}

bool hasEvent(const QStringList& lines, int event)
{
    return lineOf(lines, event).size() >= 10;
}

// The second button, No, is the default, so pressing Enter by habit does not start an upload.
bool confirm(const QString& title)
{
    return MsgBox(QStringLiteral("Ready to send events to timer for meet: ") +
                      meetState().SetupValues.value(SetupMeetName).trimmed() + QLatin1Char('?'),
                  vb::YesNo + vb::DefaultButton2 + vb::Question, title) == vb::Yes;
}

void upload6000(DakDetailsValues& v)
{
    const QString title = QStringLiteral("Daktronics 6000");
    if (!confirm(title))
        return;
    MsgBox(QStringLiteral("On timer, choose EDIT, EVENT ORDER then DOWNLOAD. Choose which list to assign these "
                          "events. When timer says DOWNLOADING, initiate upload by clicking OK."),
           vb::OKOnly + vb::Information, title);
    QStringList lines;
    qint16 count = 0;
    LoadEventLines(lines, count, 0);
    // A record's place is its event number: every number up to the highest, with blank records for
    // the numbers without an event.
    qint16 last = 0;
    GetLastEvent(last);
    QVector<int> selection = v.sequenceId > 0 ? uploadevents::sequenceEvents(v.sequenceId, true)
                                                  : numbers(1, last);
    // At most 150 records go into the message; events beyond that are dropped without a notice.
    if (selection.size() > 150)
        selection.resize(150);
    QByteArray records;
    for (const int event : selection)
        records += daktronics::record6000(lineOf(lines, event));
    const QByteArray message = daktronics::message6000(records);

    BusyPointer busy;
    QByteArray reply;
    // With no open port nothing is sent, the reply stays empty and the link error is shown below.
    if (CommPort* p = port(); p && p->portOpen()) {
        // The final reply follows an acknowledgement: the port is read here, not by the handler.
        p->setRThreshold(0);
        p->setInBufferCount(0);
        p->setOutBufferCount(0);
        p->output(message);
        if (!v.Text1Visible) {
            v.Text1 = QStringLiteral(" Talking to Timer .... ");
            v.Text1Visible = true;
            uploadchoice::refresh(v);
        }
        // The condition itself drains the port on each pass. The search for ETB starts at byte 19,
        // so the ETB of the 19-byte acknowledgement does not end the wait, and the final reply
        // behind it does.
        waitFor(
            [&] {
                while (p->inBufferCount() > 0)
                    reply += p->input();
                return reply.indexOf(daktronics::ETB, 19) >= 0;
            },
            2000);
    }
    // The handler was switched off, so the collector is given the bytes that were read here.
    timerCollector().SerialBuffer = reply;
    if (reply.contains(daktronics::ETB)) {
        // Cuts off the acknowledgement, so that code and status below are read from the final
        // reply. A reply of 45 bytes whose first status is "00" keeps its last 26.
        if (daktronics::status(reply) == "00" && reply.size() > 25)
            reply = reply.mid(19);
        v.Text1Visible = false;
    } else {
        linkError(v);
    }
    if (daktronics::code(reply) == "900") {
        // A reply that fails the frame check gets an empty status and so ends in the transmission
        // error message. A code other than "900" shows no message here.
        const QByteArray status = daktronics::DakReplyValid(reply) ? daktronics::status(reply) : QByteArray();
        MsgBox(status == "07" ? kSent : status == "06" ? kNotReady : kTransmissionError,
               vb::OKOnly + vb::Information);
    }
}

// False when the range was refused (the command ends without reopening the port).
bool upload2000(DakDetailsValues& v)
{
    const QString title = QStringLiteral("Daktronics 2000");
    if (!confirm(title))
        return true;
    MsgBox(QStringLiteral("On timer, choose RESET before uploading."), vb::OKOnly + vb::Information, title);
    QStringList lines;
    qint16 count = 0;
    LoadEventLines(lines, count, 0);
    qint16 last = 0;
    GetLastEvent(last);
    QVector<int> selection;
    if (v.sequenceId > 0) {
        selection = uploadevents::sequenceEvents(v.sequenceId, true);
    } else {
        // The end of the range is pulled back to the last event, and the refresh shows the
        // corrected number: with 40 as the last event, an entry of 99 becomes 40.
        if (ValInt(v.TxtFin) > last)
            v.TxtFin = QString::number(last);
        uploadchoice::refresh(v);
        const int first = ValInt(v.TxtStart);
        const int fin = ValInt(v.TxtFin);
        // The existing events of the range, in number order.
        if (first >= 1)
            for (const int event : numbers(first, fin))
                if (hasEvent(lines, event))
                    selection << event;
        // Refuses a start below 1, an end before the start (5 to 3 gives -1) and a range in which
        // no event exists.
        if (first < 1 || fin - first + 1 < 1 || selection.isEmpty()) {
            MsgBox(kSelectEvents);
            return false;
        }
    }
    // A sequence without events ends quietly; true lets the command reopen the port as usual.
    if (selection.isEmpty())
        return true;
    QChar round = QLatin1Char('F');
    for (const int event : selection) {
        // A digit above 3 at position 51 of an event's line marks it as one with both rounds. The
        // first such event brings up the question, and the answer holds for the whole upload.
        if (ValInt(lineOf(lines, event).mid(50, 1)) > 3) {
            const bool finals =
                MsgBox(QStringLiteral("You have events with BOTH prelims and finals.\r\r"
                                      "You must specify whether you are running PRELIMS or FINALS now.\r\r"
                                      "If you are running PRELIMS now, answer NO below now.\r\r"
                                      "When you run the FINALS, upload the the event list again and answer YES.\r\r\r"
                                      "Answer YES below if you are running FINALS NOW, otherwise answer NO.\r\r\r"
                                      "Are you running FINALS NOW?"),
                       vb::YesNo + vb::DefaultButton2 + vb::Question,
                       QStringLiteral("Preparing for Which Round ?")) == vb::Yes;
            round = finals ? QLatin1Char('F') : QLatin1Char('P');
            break;
        }
    }
    // 500 events make ten blocks of 50; the rest of a longer selection is left out.
    if (selection.size() > 500)
        selection.resize(500);
    const int total = static_cast<int>(selection.size());
    v.progressVisible = true;
    bool failed = false;
    QByteArray reply;
    CommPort* p = port();
    // One block for each 50 events: 120 events go out as blocks starting at 1, 51 and 101, the
    // last with 20 records. Each block waits for its own reply before the next is built.
    for (int s = 0; s < total; s += 50) {
        BusyPointer busy;
        QByteArray records;
        for (int slot = s; slot < qMin(total, s + 50); ++slot) {
            dobar(v, slot + 1, total);
            uploadchoice::refresh(v);
            const int event = selection.at(slot);
            const QString line = lineOf(lines, event);
            // The chosen round applies just to events with both rounds. All others are sent as
            // finals, even when the answer was prelims.
            records += daktronics::record2000(event, ValInt(line.mid(50, 1)) > 3 ? round : QLatin1Char('F'), line);
        }
        const QByteArray block = daktronics::block2000(s + 1, total, records);
        // Brings the port to a known state before each block: receive events back on for exchange,
        // and both buffers emptied so that an old reply cannot answer for this block.
        if (p) {
            p->setRThreshold(0);
            Pause();
            p->setRThreshold(1);
            Pause();
            p->setInBufferCount(0);
            Pause();
            p->setOutBufferCount(0);
            Pause();
        }
        reply = exchange(block);
        const QByteArray status = daktronics::DakReplyValid(reply) ? daktronics::status(reply) : QByteArray();
        // An invalid or missing reply has an empty status and counts as a failure too. The loop
        // goes on with the next block, but failed stays set, so a later good reply cannot bring up
        // the success message.
        if (status != "07" && status != "00") {
            failed = true;
            MsgBox(QStringLiteral("Error communicating with timer. Be sure that the COM Port number is correct."));
        }
        if (p)
            p->setRThreshold(0);
        Pause();
    }
    v.progressVisible = false;
    uploadchoice::refresh(v);
    if (!reply.contains(daktronics::ETB)) {
        TimerCollector& c = timerCollector();
        // The loop left the threshold at 0, so it has to be raised again before a late reply can
        // reach the collector.
        if (p)
            p->setRThreshold(1);
        waitFor([&c] { return c.SerialBuffer.contains(daktronics::ETB); }, 2000);
        reply = c.SerialBuffer;
    }
    const QByteArray status = daktronics::DakReplyValid(reply) ? daktronics::status(reply) : QByteArray();
    // Judged by the last reply together with failed, which covers the earlier blocks. If nothing
    // failed and the code is not "900", no message appears.
    if (!failed && daktronics::code(reply) == "900" && (status == "07" || status == "00"))
        MsgBox(kSent + QStringLiteral("\r\rTimer operator MUST use EVENT HEAT button to select an event now."),
               vb::OKOnly + vb::Information, QStringLiteral("Reminder"));
    else if (!failed && daktronics::code(reply) == "900" && status == "06")
        MsgBox(kNotReady, vb::OKOnly + vb::Information);
    else if (failed || daktronics::code(reply) == "900")
        MsgBox(kTransmissionError, vb::OKOnly + vb::Information);
    hideStatus(v);
    return true;
}

// Keeps the number in use, the one in the setup and the saved file in step. It also stores a port
// of 0, so callers check the number themselves.
void storePort(DakDetailsValues& v)
{
    serialPorts().TimerPort = static_cast<qint16>(v.port);
    uploadevents::storeTimerPort(v.port);
    savesetup(meetState().SetupValues);
}
} // namespace

QString caption(QChar type)
{
    return type == QLatin1Char('A') ? QStringLiteral("Daktronic 2000") : QStringLiteral("Daktronic 6000 ");
}

void load(DakDetailsValues& v)
{
    const QString options = timerOptions();
    // The second character of the options is the console type, and the next two are the port.
    // Options too short to hold a type give a blank, which matches neither console.
    v.type = options.size() >= 2 ? options.at(1) : QLatin1Char(' ');
    const int number = ValInt(options.mid(2, 2));
    // A stored number outside 1-99 shows as port 1. For 0 or blank the user is asked to select a
    // port and none is opened.
    v.port = number >= 1 && number <= 99 ? number : 1;
    v.meetsVisible = false;
    if (number <= 0)
        MsgBox(kSelectPort);
    else
        OpenTimerPort(1);
    uploadchoice::loadSequences(v);
}

void portLeft(DakDetailsValues& v)
{
    storePort(v);
    if (v.port <= 0) {
        MsgBox(kSelectPort);
        return;
    }
    OpenTimerPort(1);
}

void command(DakDetailsValues& v, int index)
{
    // The waits inside a command run window events, so another click can arrive here before the
    // first command is done; it is ignored. Each way out below must clear the flag, or later
    // commands would be ignored as well.
    if (v.waiting)
        return;
    v.waiting = true;
    storePort(v);
    const bool console = v.type == QLatin1Char('6') || v.type == QLatin1Char('A');
    // An upload to either console starts on a newly opened port: an open one is closed here and
    // opened again just below. The portOpen test also ensures that port() is not null.
    if (index == 2 && console && portOpen()) {
        port()->setPortOpen(false);
        Pause();
    }
    if (!portOpen())
        OpenTimerPort(1);
    if (!portOpen()) {
        MsgBox(kSelectPort);
        v.waiting = false;
        return;
    }
    // Turns false just when upload2000 refuses its range, which happens before anything is sent.
    bool reopen = true;
    if (index == 0) {
        linkTest(v);
    } else if (index == 1) {
        meetList(v);
    } else if (index == 2) {
        hideStatus(v);
        if (v.type == QLatin1Char('6'))
            upload6000(v);
        else if (v.type == QLatin1Char('A'))
            reopen = upload2000(v);
    }
    if (reopen)
        OpenTimerPort(1);
    v.waiting = false;
}

void meetLeft(DakDetailsValues& v)
{
    QString& options = timerOptions();
    // Pads or cuts the options to exactly 30 characters. The file name ends at position 20 or 22,
    // so the replacement below falls on characters that exist.
    options = options.leftJustified(30, QLatin1Char(' '), true);
    if (v.type != QLatin1Char('6') && v.type != QLatin1Char('A'))
        return;
    const int width = fileWidth(v.type);
    const QString item = v.meetIndex >= 0 ? v.meetItems.value(v.meetIndex) : QString();
    // The file name starts at character 31 of the list line. No choice, or an item under 7
    // characters, gives the console's default file. Padding to the field width keeps the options
    // at 30 characters.
    const QString name = item.size() < 7 ? defaultFile(v.type) : item.mid(30, width).leftJustified(width);
    options.replace(12, width, name);
}

// Saves the meet file name, which meetLeft changes in memory only.
void exit(DakDetailsValues&)
{
    savesetup(meetState().SetupValues);
}

void dobar(DakDetailsValues& v, int done, int total)
{
    // Whole percent, cut and not rounded: 7 of 120 gives 5. A total of 0 gives 0 instead of a
    // division by zero.
    v.percent = total > 0 ? done * 100 / total : 0;
    v.progressVisible = true;
    // At 0 the number is left out and the text ends in a bare percent sign, as for event 1 of 120.
    v.progressText = QStringLiteral("Sending Events (50 events at a time)   ") +
                     (v.percent > 0 ? QString::number(v.percent) : QString()) + QLatin1Char('%');
}

QString helpText()
{
    return QStringLiteral("Always TEST the timer interface before attempting any communications.\r"
                          "If test is successful then select your meet and send your events if you wish.");
}
} // namespace dakdetails
