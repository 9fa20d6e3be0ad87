/*
 * Drives the Colorado upload dialog over the serial port. load and portChosen settle the port and
 * call getnames, which reopens it and asks for the eight meet names; upload then sends a meet
 * name, the text tables and the event frames. Frames that need a reply go through exchange, which
 * waits for the receive handler to fill the shared timerCollector. That wait processes events, so
 * v.waiting keeps a second operation from starting inside the first. LinkFailed, once set, blocks
 * upload until getnames or load clears it.
 */
#include "timing/meetsintimer.h"

#include "common/timerport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialports.h"
#include "platform/val.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/sessionpick.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "timing/colorado.h"
#include "timing/timerreceive.h"
#include "timing/uploadevents.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>

namespace meetsintimer
{
namespace
{
const QString kInvalid = QStringLiteral("Invalid Data");
const QString kError = QStringLiteral("Error");

// Going through this function keeps the collector attached to the port in use, since
// serialPorts().timerPort may have changed since the last call. The result can be null, and
// callers test it.
CommPort* port()
{
    CommPort* p = serialPorts().timerPort;
    if (p && timerCollector().port() != p)
        timerCollector().attach(p);
    return p;
}

QString& timerOptions()
{
    return meetState().SetupValues[SetupTimerOptions];
}

// Position 1 holds the timer type. Padding to two characters first makes the index valid for an
// empty or one-character text, and a longer text keeps what follows.
void setType(QChar type)
{
    QString& options = timerOptions();
    options = options.leftJustified(2, QLatin1Char(' '));
    options[1] = type;
}

// The setup is saved with the type the director set, never with the dialog's own "1".
void saveSetup(const MeetsInTimerValues& v)
{
    setType(v.previousType);
    savesetup(meetState().SetupValues);
    setType(QLatin1Char('1'));
}

// One frame; the receive handler collects the reply frame. `whole` is false (after the wait's
// message) when the reply is not a whole frame of at least `expected` bytes with its checksum right.
QByteArray exchange(MeetsInTimerValues& v, const QByteArray& frame, int expected, bool& whole)
{
    TimerCollector& c = timerCollector();
    // The collector is made ready before the frame goes out, so that even a quick reply meets a
    // collector prepared for it.
    c.prepareRequest();
    CommPort* p = port();
    if (p && p->portOpen())
        p->output(frame);
    QElapsedTimer clock;
    clock.start();
    const int limit = TimerCollector::waitMs(5000);
    // The reply is finished when the frame length is known and the buffer has exactly that many
    // bytes. Processing events here is what lets the handler add bytes; a blocking wait would only
    // run into the limit.
    while (!(c.SerialFrameLength > 0 && c.SerialBuffer.size() == c.SerialFrameLength) && clock.elapsed() <= limit)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QByteArray reply = c.SerialBuffer;
    // Bytes still waiting at the port also make the reply count as not whole.
    whole = colorado::replyComplete(reply, expected) && !(p && p->inBufferCount() != 0);
    if (!whole) {
        MsgBox(QStringLiteral("Problem Comminicating with Timer. Re-choose port number and try again."),
               vb::OKOnly + vb::Information, QStringLiteral("Canceling Operation"));
        v.LinkFailed = true;
    }
    return reply;
}

// Refusals of the console (byte 3 of a whole reply): false after the message.
bool notRefused(const QByteArray& reply)
{
    const QString again = QStringLiteral("\r\rCorrect problem and repeat.");
    QString text;
    switch (colorado::replyCode(reply)) {
    case 100:
        text = QStringLiteral("The timer must NOT be in SETUPS screen while downloading.") + again;
        break;
    case 101:
        text = QStringLiteral("The timer MUST have remote setups enabled.\r\r"
                              "This is under HARDWARE setup on timer.") +
               again;
        break;
    case 102:
        text = QStringLiteral("The timer MUST be RESET before downloading.") + again;
        break;
    // Any other code passes, which is not yet a success: acknowledged decides that for the text
    // and event frames.
    default:
        return true;
    }
    MsgBox(text, vb::OKOnly + vb::Critical, kError);
    return false;
}

bool acknowledged(const QByteArray& reply, bool whole)
{
    if (whole && colorado::replyCode(reply) == 6 && static_cast<quint8>(reply.at(0)) == 6)
        return true;
    MsgBox(QStringLiteral("Error communicating with timer...\r\rChoose correct COM port."), vb::OKOnly + vb::Critical,
           kError);
    return false;
}

struct AgeGroups {
    // Position p belongs to code p + 19, and position 0 is unused. The zeros mark a position
    // without an age group; upload sends those as empty text.
    QStringList texts = QStringList(21, QStringLiteral("000000000000000")); // 1..20
    int count = 0;
    int code(const QString& ageGroup)
    {
        // Cut or padded to 15 characters, so two names that differ only after the fifteenth share
        // a code.
        const QString key = ageGroup.leftJustified(15, QLatin1Char(' '), true);
        for (int p = 1; p <= count; ++p)
            if (texts.at(p) == key)
                return p + 19;
        if (count < 19) {
            texts[++count] = key;
            return count + 19;
        }
        // The first age group gets 20 and the nineteenth 38; all further ones share 39.
        return 20 + 19;
    }
};
} // namespace

void load(MeetsInTimerValues& v)
{
    v.LinkFailed = false;
    MsgBox(QStringLiteral("Before continuing, be sure that the timer is NOT in SETUP mode.\r\r"
                          "Be sure you have REMOTE SETUPS ENABLED (under SETUP/HARDWARE on timer).\r\r"
                          "Be sure that the timer has been RESET.\r\r"
                          "And, be sure you have a Colorado System 5 or 6 Timer."),
           vb::OKOnly + vb::Critical, QStringLiteral("Reminder"));
    // A copy from before setType, so the old type can still be read from it. The port number
    // stands at positions 2 and 3.
    const QString options = timerOptions();
    v.previousType = options.size() >= 2 ? options.at(1) : QLatin1Char(' ');
    setType(QLatin1Char('1'));
    int number = ValInt(options.mid(2, 2));
    if (number < 1 || number > 99) {
        number = 1;
        uploadevents::storeTimerPort(1);
        saveSetup(v);
    }
    v.port = number;
    serialPorts().TimerPort = static_cast<qint16>(number);
    getnames(v);
    uploadchoice::loadSequences(v);
}

void portChosen(MeetsInTimerValues& v, int number)
{
    if (v.waiting)
        return;
    v.port = number;
    serialPorts().TimerPort = static_cast<qint16>(number);
    uploadevents::storeTimerPort(number);
    saveSetup(v);
    getnames(v);
    v.chosenSlot = 8;
}

void getnames(MeetsInTimerValues& v)
{
    if (v.waiting)
        return;
    v.waiting = true;
    v.LinkFailed = false;
    BusyPointer busy;
    v.captions = QStringList(9, kInvalid);
    v.captions[0].clear();
    v.replies = QList<QByteArray>(9);
    uploadchoice::refresh(v);
    OpenTimerPort(1);
    CommPort* p = port();
    if (p) {
        if (p->portOpen() && !p->setPortOpen(false))
            v.LinkFailed = true;
        Pause();
        if (!p->setPortOpen(true))
            v.LinkFailed = true;
        Pause();
    }
    if (!p || !p->portOpen() || v.LinkFailed) {
        MsgBox(QStringLiteral("Select correct com port"));
        v.LinkFailed = true;
        v.waiting = false;
        return;
    }
    for (int slot = 1; slot <= 8; ++slot) {
        bool whole = false;
        const QByteArray reply = exchange(v, colorado::meetListRequest(slot), 26, whole);
        if (!whole) {
            v.waiting = false;
            return;
        }
        v.replies[slot] = reply;
    }
    for (int slot = 1; slot <= 8; ++slot)
        v.captions[slot] = colorado::meetListName(v.replies.at(slot));
    v.waiting = false;
}

bool upload(MeetsInTimerValues& v)
{
    if (v.waiting)
        return false;
    qint16 last = 0;
    GetLastEvent(last);
    if (v.LinkFailed) {
        MsgBox(QStringLiteral("Problem with Com Port. Re-choose correct Port Number."), vb::OKOnly + vb::Critical,
               kError);
        return false;
    }
    const int slot = v.chosenSlot;
    QVector<int> events;
    if (v.sequenceId < 1) {
        const int start = ValInt(v.TxtStart);
        const int finish = ValInt(v.TxtFin);
        if (start <= 0 || finish <= 0) {
            MsgBox(QStringLiteral("Choose a Sequence or specify a specific event range first."));
            return false;
        }
        if (start > last || finish > last) {
            MsgBox(QStringLiteral("Incorrect event numbers, please re-enter."), vb::OKOnly, QStringLiteral("Numbers?"));
            return false;
        }
        // Start 8 with finish 5 gives -2 and is refused; equal numbers give 1 and upload a single
        // event.
        if (finish - start + 1 < 1) {
            MsgBox(QStringLiteral("Select correct events."));
            return false;
        }
        for (int e = start; e <= finish; ++e)
            events << e;
    } else {
        events = uploadevents::sequenceEvents(v.sequenceId, false);
    }
    // Slots 7 and 8 are counted as holding 500 events, the others 100.
    int capacity = slot > 6 ? 500 : 100;
    if (events.size() > 100 && slot < 7) {
        MsgBox(QStringLiteral("Choose one of the last two event lists for over 100 events."), vb::OKOnly + vb::Critical,
               QStringLiteral("Reminder"));
        return false;
    }

    // Every frame is built before the first is sent.
    AgeGroups ages;
    // Building the frames also fills ages, whose texts are sent ahead of the frames. The codes in
    // the frames therefore already match that table.
    QList<QByteArray> frames;
    int highest = 0;
    for (const int event : events) {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT eventdist, eventsex, agegroup, strokename, IR FROM events WHERE eventnum = ?"),
            {event});
        // Numbers in the range without an event row are passed over, so n can be smaller than
        // events.size().
        if (rs.eof())
            continue;
        colorado::EventCodes codes;
        codes.event = event;
        codes.distance = rs.field(QStringLiteral("eventdist")).toInt();
        codes.gender = colorado::genderCode(rs.field(QStringLiteral("eventsex")).toString());
        codes.ageGroup = ages.code(rs.field(QStringLiteral("agegroup")).toString());
        codes.stroke = colorado::strokeCode(rs.field(QStringLiteral("strokename")).toString());
        codes.relay = rs.field(QStringLiteral("IR")).toString().trimmed() == QLatin1String("R");
        frames << colorado::eventFrame(slot, codes);
        highest = qMax(highest, event);
    }
    const int n = static_cast<int>(frames.size());

    v.waiting = true;
    BusyPointer busy;
    v.progressVisible = true;
    uploadchoice::refresh(v);
    // Failed steps leave through this, because a waiting flag left set would block portChosen,
    // getnames and upload from then on.
    const auto stop = [&v] {
        v.waiting = false;
        uploadchoice::refresh(v);
        return false;
    };
    bool whole = false;
    const QByteArray name = meetState().SetupValues.value(SetupMeetName).left(20).trimmed().toLatin1();
    QByteArray reply = exchange(v, colorado::meetNameFrame(slot, name), 6, whole);
    if (!whole)
        return stop();
    if (!notRefused(reply))
        return stop();
    const QStringList genders = colorado::genderTexts();
    const QStringList strokes = colorado::strokeTexts();
    // The 39 texts are 9 genders, 20 age groups and 10 strokes, for tables 0, 1 and 2. For k = 12
    // the entry is 2 and the text is ages.texts[3], the age group that the event frames call 22.
    for (int k = 1; k <= 39; ++k) {
        // Out of 160, the 39 texts bring the bar to 24 percent, about where the event loop picks
        // it up.
        dobar(v, k, 160);
        uploadchoice::refresh(v);
        int table = 0, entry = 0;
        QString text;
        if (k <= 9) {
            entry = k - 1;
            text = genders.value(k);
        } else if (k <= 29) {
            table = 1;
            entry = k - 10;
            text = ages.texts.value(k - 9);
            if (text == QLatin1String("000000000000000"))
                text.clear();
        } else {
            table = 2;
            entry = k - 30;
            text = strokes.value(k - 29);
        }
        reply = exchange(v, colorado::textFrame(table, entry, text.trimmed().toLatin1()), 6, whole);
        // The refusal test comes first and ends the condition, so a refused frame shows its own
        // message and not the general one too.
        if ((whole && !notRefused(reply)) || !acknowledged(reply, whole))
            return stop();
    }
    for (int m = 1; m <= n; ++m) {
        // With 40 events the first gives (39 * 0.25 + 1) / 40, shown as 26 percent, and the last
        // gives 100.
        dobar(v, (n - m) * 0.25 + m, n);
        uploadchoice::refresh(v);
        reply = exchange(v, frames.at(m - 1), 6, whole);
        if ((whole && !notRefused(reply)) || !acknowledged(reply, whole))
            return stop();
    }
    // Blank events after the highest one sent clear what the slot held there.
    if (capacity - n > 10)
        capacity = n + 10;
    // At most ten blanks are sent. With 30 events in slot 3 the capacity falls from 100 to 40, so
    // the ten numbers after the highest are blanked; with 95 events five are.
    for (int k = 1; k <= capacity - n; ++k)
        exchange(v, colorado::blankEventFrame(slot, highest + k), 6, whole);
    // Sent without exchange, so no reply is awaited.
    if (CommPort* p = port(); p && p->portOpen())
        p->output(colorado::closingFrame(slot));
    v.progressVisible = false;
    v.waiting = false;
    uploadchoice::refresh(v);
    MsgBox(QStringLiteral("Events uploaded into the timer..."), vb::OKOnly + vb::Information,
           QStringLiteral("Finished"));
    return true;
}

void dobar(MeetsInTimerValues& v, double done, double total)
{
    // A total of 0 gives 0 percent, and 0 percent is shown as the sign alone.
    v.percent = total > 0 ? static_cast<int>(std::floor(100 * done / total)) : 0;
    v.progressVisible = true;
    v.progressText = (v.percent > 0 ? QString::number(v.percent) : QString()) + QLatin1Char('%');
}

// Changes only the options in memory; saveSetup has already written the previous type whenever it
// saved.
void close(MeetsInTimerValues& v)
{
    setType(v.previousType);
}
} // namespace meetsintimer
