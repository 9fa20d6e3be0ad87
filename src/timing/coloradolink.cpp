/*
 * Talks to the Colorado console over the timer port: each request goes out through exchange, which
 * waits while the timer collector gathers the reply, and the colorado functions judge and read
 * that reply. The results go into the ColoradoDetailsValues that the caller passes in, as text
 * lines with their visible flags. The port number lives both in serialPorts().TimerPort and in the
 * timer options of the setup, and portChosen keeps the two in step. Opening the port comes before
 * a command, since a closed port sends nothing.
 */
#include "timing/coloradolink.h"

#include "common/timerport.h"
#include "platform/prompts.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialports.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "timing/colorado.h"
#include "timing/timerreceive.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace coloradolink
{
namespace
{
const QString kSelectPort = QStringLiteral("Select correct com port");

// Attaches the collector whenever the timer port is another object than the one it holds, so
// replies are gathered from the port in use. May be null.
CommPort* port()
{
    CommPort* p = serialPorts().timerPort;
    if (p && timerCollector().port() != p)
        timerCollector().attach(p);
    return p;
}

void showLinkError(ColoradoDetailsValues& v)
{
    v.Text1 = QStringLiteral(" Transmission Error From Timer");
    v.Text2 = QStringLiteral(" Check for correct com port");
    v.Text1Visible = v.Text2Visible = true;
}
} // namespace

// With no open port nothing is sent, yet the wait still runs to its limit and the buffer is
// returned as it stands. Callers must check the reply themselves.
QByteArray exchange(const QByteArray& frame)
{
    TimerCollector& c = timerCollector();
    c.prepareRequest();
    if (CommPort* p = port(); p && p->portOpen())
        p->output(frame);
    QElapsedTimer clock;
    clock.start();
    const int limit = TimerCollector::waitMs(2000);
    // More than 5 bytes guards against a length not yet received, as 0 would match an empty
    // buffer.
    while (!(c.SerialFrameLength > 5 && c.SerialBuffer.size() == c.SerialFrameLength) &&
           clock.elapsed() <= limit)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return c.SerialBuffer;
}

void load(ColoradoDetailsValues& v)
{
    const int number = ValInt(meetState().SetupValues.value(SetupTimerOptions).mid(2, 2));
    serialPorts().TimerPort = static_cast<qint16>(number);
    if (number >= 1 && number <= 99) {
        v.port = number;
        portChosen(v);
    }
}

void RunLinkTest(ColoradoDetailsValues& v)
{
    TimerCollector& c = timerCollector();
    for (int tries = 0;;) {
        v.Text1.clear();
        v.Text1Visible = v.Text2Visible = false;
        const QByteArray reply = exchange(colorado::versionRequest());
        // An incomplete or absent reply ends this loop at once; a complete one that fails its
        // check gets one more try.
        if (reply.size() != c.SerialFrameLength || c.SerialFrameLength == 0) {
            showLinkError(v);
            break;
        }
        if (colorado::replyValid(reply)) {
            v.Text1 = QStringLiteral("  Colorado version ") + colorado::versionText(reply);
            v.Text1Visible = true;
            break;
        }
        if (++tries >= 2) {
            showLinkError(v);
            break;
        }
    }
    for (int tries = 0;;) {
        if (CommPort* p = port(); p && !p->portOpen())
            p->setPortOpen(true);
        const QByteArray reply = exchange(colorado::dateRequest());
        if (colorado::replyValid(reply)) {
            v.Text2 = colorado::meetOnLine(reply);
            v.Text2Visible = true;
            break;
        }
        if (++tries >= 2) {
            showLinkError(v);
            break;
        }
    }
}

void command(ColoradoDetailsValues& v, int index)
{
    v.Text1Visible = v.Text2Visible = false;
    BusyPointer busy;
    CommPort* p = port();
    if (!p || !p->portOpen())
        OpenTimerPort(1);
    // Fetched again because opening may have set another port object, which then needs attaching.
    p = port();
    if (!p || !p->portOpen()) {
        MsgBox(kSelectPort);
        return;
    }
    if (index == 3) {
        const QByteArray reply = exchange(colorado::nextMeetRequest());
        if (colorado::onLatestMeet(reply))
            MsgBox(QStringLiteral(
                       "Already on the latest meet in the timer. After running at least one race, you "
                       "will be able to retreive data."),
                   vb::OKOnly + vb::Information, QStringLiteral("Reminder"));
    } else if (index == 4) {
        exchange(colorado::previousMeetRequest());
    }
    RunLinkTest(v);
}

void portChosen(ColoradoDetailsValues& v)
{
    serialPorts().TimerPort = static_cast<qint16>(v.port);
    QString& options = meetState().SetupValues[SetupTimerOptions];
    options = options.leftJustified(4, QLatin1Char(' '));
    // Always two characters, so later options keep their place: port 3 is stored as "3 ", port 12
    // as "12".
    options.replace(2, 2, QString::number(v.port).leftJustified(2, QLatin1Char(' '), true));
    savesetup(meetState().SetupValues);
}

void portLeft(ColoradoDetailsValues& v)
{
    if (v.port > 0) {
        serialPorts().TimerPort = static_cast<qint16>(v.port);
        OpenTimerPort(1);
        if (CommPort* p = port(); p && p->portOpen())
            return;
    }
    MsgBox(kSelectPort);
}
} // namespace coloradolink
