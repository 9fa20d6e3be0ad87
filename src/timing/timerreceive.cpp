#include "timing/timerreceive.h"

#include "common/timerport.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/serial/commport.h"
#include "platform/val.h"
#include "results/resultsstate.h"
#include "results/save.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "timing/daktronics.h"
#include "timing/lineup.h"
#include "timing/racefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QThread>

#include <utility>

namespace
{
int g_waitPercent = 100;

constexpr int kSetupTimerOptions = 14;

const QString kStored =
    QStringLiteral("Data Received from Timer and stored on disk\r\rEVENT # %1  HEAT # %2");
const QString kSendsWithoutEnd =
    QStringLiteral("The timer port sends without a pause: nothing of it was stored.\r\r"
                   "Check the cable and the timer type.");

// The bound of one pushed collection: far more than any heat a console sends (a real line delivers
// about 1 KB a second).
constexpr int kCollectionMs = 10000;
constexpr qsizetype kCollectionBytes = 1 << 20;
// A line quiet this long ends a collection.
constexpr int kQuietLineMs = 200;

QChar timerType()
{
    const QString options = meetState().SetupValues.value(kSetupTimerOptions);
    return options.size() >= 2 ? options.at(1) : QLatin1Char('0');
}

// Waits, with or without letting window events run.
void waitFor(int milliseconds, bool runEvents)
{
    QElapsedTimer clock;
    clock.start();
    const int ms = TimerCollector::waitMs(milliseconds);
    while (clock.elapsed() < ms) {
        if (runEvents)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        else
            QThread::msleep(5);
    }
}

void readWaiting(CommPort& port, QByteArray& buffer)
{
    while (port.inBufferCount() > 0) {
        const QByteArray got = port.input();
        if (got.isEmpty())
            break;
        buffer += got;
    }
}

// Holds the open results screen's commands off while a pushed heat is collected and stored; the
// hold it found is put back, and only on the screen it was taken on.
class ScreenHeldOff
{
public:
    ScreenHeldOff() : m_state(resultsScreenHooks().state)
    {
        if (m_state) {
            m_before = m_state->ScreenBusy;
            m_state->ScreenBusy = true;
        }
    }
    ~ScreenHeldOff()
    {
        if (m_state && resultsScreenHooks().state == m_state)
            m_state->ScreenBusy = m_before;
    }
    ScreenHeldOff(const ScreenHeldOff&) = delete;
    ScreenHeldOff& operator=(const ScreenHeldOff&) = delete;

private:
    ResultsScreenState* m_state = nullptr;
    bool m_before = false;
};

// A write of the program under way: a save (its own questions included), a command of the results
// screen, or a transaction open on the meet or the report database (a command that lets window
// events run inside its write). A box shown now would hold that write until it is answered.
bool writeUnderWay()
{
    if (saveeventRunning())
        return true;
    if (const ResultsScreenState* screen = resultsScreenHooks().state; screen && screen->ScreenBusy)
        return true;
    const MeetState& m = meetState();
    for (const std::shared_ptr<Database>& db : {m.MeetDatabase, m.ReportDatabase})
        if (db && db->isOpen() && db->inTransaction())
            return true;
    return false;
}

bool prelims()
{
    return meetState().PrelimAnswer == 1;
}

// Writes the heat whole: a temporary file renamed into place.
bool writeRaceFile(const QString& path, const QByteArray& text, QString& why)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.errorString();
        return false;
    }
    file.write(text);
    file.write("\r\n");
    if (!file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

void askExisting(QString& event, QString& heat, int& choice, const QString& prefix)
{
    if (existingFileDialog()) {
        existingFileDialog()(event, heat, choice, prefix);
        return;
    }
    // Without the dialog nothing is replaced: the heat stays in SerialBuffer for the console to send
    // again.
    reportNotSaved(QStringLiteral("The heat from the timer (EVENT # %1  HEAT # %2)").arg(event, heat),
                   QStringLiteral("Its race file is already in the meet folder."));
    choice = 0;
}

QString raceFilePath(racefiles::Family family, const QString& event, const QString& heat)
{
    return QDir(meetFolderPath())
        .filePath(racefiles::fileName(family, prelims(), ValInt(event), ValInt(heat)));
}

bool raceFileExists(racefiles::Family family, const QString& event, const QString& heat)
{
    return QFile::exists(raceFilePath(family, event, heat));
}

void tellStored(const QString& event, const QString& heat)
{
    MsgBox(kStored.arg(event, heat), vb::OKOnly + vb::Exclamation);
}

void tellNotStored(const QString& event, const QString& heat, const QString& why)
{
    reportNotSaved(QStringLiteral("The heat from the timer (EVENT # %1  HEAT # %2)").arg(event, heat),
                   why + QStringLiteral("\rHave the timer send the heat again."));
}

// The heat written whole under the event and heat now chosen, then the stored message (or why it
// was not stored). Runs where its messages may be shown.
bool storeHeat(racefiles::Family family, const QString& event, const QString& heat, const QByteArray& text)
{
    QString why;
    if (!writeRaceFile(raceFilePath(family, event, heat), text, why)) {
        tellNotStored(event, heat, why);
        return false;
    }
    tellStored(event, heat);
    return true;
}
} // namespace

ExistingFileDialog& existingFileDialog()
{
    static ExistingFileDialog dialog;
    return dialog;
}

QString meetFolderPath()
{
    const MeetState& m = meetState();
    return QDir(m.BasePath).filePath(m.MeetFolder);
}

TimerCollector::TimerCollector()
{
    // A waiting message asks again this often whether the director still types.
    m_waitPoll.setInterval(50);
    connect(&m_waitPoll, &QTimer::timeout, this, &TimerCollector::showWaiting);
}

TimerCollector& timerCollector()
{
    static TimerCollector collector;
    return collector;
}

int TimerCollector::setWaitPercent(int percent)
{
    const int previous = g_waitPercent;
    g_waitPercent = qMax(1, percent);
    return previous;
}

int TimerCollector::waitMs(int milliseconds)
{
    return milliseconds * g_waitPercent / 100;
}

void TimerCollector::attach(CommPort* port)
{
    if (m_connection)
        disconnect(m_connection);
    m_port = port;
    m_runaway = false;
    if (port)
        m_connection = connect(port, &CommPort::OnComm, this, [this](int) { OnComm(); });
}

void TimerCollector::prepareRequest()
{
    if (CommPort* p = m_port) {
        p->setInBufferCount(0);
        p->setOutBufferCount(0);
        p->setRThreshold(1);
    }
    SerialBuffer.clear();
    SerialFrameLength = 0;
}

void TimerCollector::OnComm()
{
    CommPort* port = m_port;
    if (!port || port->commEvent() != CommPort::comEvReceive || port->inBufferCount() <= 0)
        return;
    const QChar type = timerType();
    switch (type.toLatin1()) {
    case '1':
        collectColorado(*port);
        break;
    case '2':
    case '3':
    case '4':
    case '5':
        collectPushed(*port, type);
        break;
    case '6':
    case 'A':
        collectDaktronics(*port, type);
        break;
    case 'B':
        collectTimeMachine(*port);
        break;
    default:
        break;
    }
}

void TimerCollector::collectColorado(CommPort& port)
{
    port.setRThreshold(0);
    SerialBuffer.clear();
    SerialFrameLength = 0;
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = qint64(meetState().TimerRetryDelay) * 1000;
    for (;;) {
        const QByteArray got = port.input();
        SerialBuffer += got;
        if (SerialBuffer.size() >= 2 && SerialFrameLength == 0) {
            SerialFrameLength =
                static_cast<quint8>(SerialBuffer.at(0)) + 256 * static_cast<quint8>(SerialBuffer.at(1));
            // A length the 16-bit field cannot hold ends the collection: the requester finds it invalid.
            if (SerialFrameLength > 32767)
                break;
        }
        if (SerialFrameLength > 0 && SerialBuffer.size() == SerialFrameLength)
            break;
        if (clock.elapsed() > limit)
            break;
        if (got.isEmpty())
            QThread::usleep(200);
    }
}

void TimerCollector::collectPushed(CommPort& port, QChar type)
{
    if (m_runaway && dropRunaway(port))
        return;
    {
        const bool daktronic = type == QLatin1Char('2');
        const QScopedValueRollback collecting(m_collecting, true);
        ScreenHeldOff held;
        port.setRThreshold(0);
        Pause();
        QByteArray heat;
        // The screen's events run while the collection waits: it repaints and takes the keys typed.
        waitFor(daktronic ? 300 : 500, true);
        QElapsedTimer clock;
        clock.start();
        bool bounded = false;
        for (;;) {
            readWaiting(port, heat);
            if (clock.elapsed() > waitMs(kCollectionMs) || heat.size() > kCollectionBytes) {
                bounded = true;
                break;
            }
            waitFor(kQuietLineMs, true);
            if (port.inBufferCount() == 0)
                break;
        }
        SerialBuffer = heat;
        const auto family = racefiles::familyOfType(QString(type));
        if (bounded) {
            // Nothing of an endless text is a heat; the port is dropped until its line is quiet.
            m_runaway = true;
            m_sinceDropped.start();
            tell([] { MsgBox(kSendsWithoutEnd, vb::OKOnly + vb::Exclamation); });
        } else if (family) {
            if (*family == racefiles::Family::TimeTech)
                Pause();
            // Heats sent in one burst are stored one by one, each under its own header.
            bool refusalTold = false;
            for (const QByteArray& part : racefiles::cutHeats(*family, heat)) {
                if (*family == racefiles::Family::TimeTech)
                    storeTimeTech(part);
                else
                    storePushed(*family, part, refusalTold);
            }
        }
        if (CommPort* p = m_port)
            p->setRThreshold(1);
        Pause();
    }
    // The first look at the director comes after the keys typed during the collection have reached
    // the screen.
    if (!m_waiting.empty())
        m_waitPoll.start();
}

bool TimerCollector::dropRunaway(CommPort& port)
{
    if (m_sinceDropped.isValid() && m_sinceDropped.elapsed() >= waitMs(kQuietLineMs)) {
        m_runaway = false;
        return false;
    }
    QByteArray dropped;
    readWaiting(port, dropped);
    m_sinceDropped.start();
    return true;
}

void TimerCollector::storePushed(racefiles::Family family, const QByteArray& text, bool& refusalTold)
{
    const auto accepted = racefiles::accept(family, text);
    if (!accepted) {
        if (family == racefiles::Family::Daktronic1000 && !std::exchange(refusalTold, true))
            tell([] { MsgBox(QStringLiteral("Error in data file, re transmit!")); });
        return;
    }
    const QString event = QString::number(accepted->event);
    const QString heat = QString::number(accepted->heat);
    const QString prefix = racefiles::prefix(family) + (prelims() ? QLatin1Char('P') : QLatin1Char('F'));
    if (raceFileExists(family, event, heat)) {
        // The answer names the file: the heat waits for it whole.
        tell([family, event, heat, prefix, text] {
            QString e = event;
            QString h = heat;
            int choice = 1;
            askExisting(e, h, choice, prefix);
            if (choice > 0)
                storeHeat(family, e, h, text);
        });
        return;
    }
    QString why;
    if (writeRaceFile(raceFilePath(family, event, heat), text, why))
        tell([event, heat] { tellStored(event, heat); });
    else
        tell([event, heat, why] { tellNotStored(event, heat, why); });
}

void TimerCollector::storeTimeTech(const QByteArray& text)
{
    if (!racefiles::timeTechAcceptable(text))
        return;
    // Nothing else proposes an event: take the one on the results screen when the heat came in.
    const ResultsScreenState* screen = resultsScreenHooks().state;
    const int screenEvent = screen ? screen->EventNumber : -1;
    // Every TimeTech heat is confirmed first: it waits for its question whole.
    tell([this, text, screenEvent] { askAndStoreTimeTech(text, screenEvent); });
}

void TimerCollector::askAndStoreTimeTech(const QByteArray& text, int screenEvent)
{
    TimeTechNext = (TimeTechNext + QStringLiteral("      ")).left(6);
    QString event = QString::number(screenEvent >= 0 ? screenEvent : ValInt(TimeTechNext.left(3)));
    QString heat = QString::number(ValInt(TimeTechNext.mid(3, 3)));
    int choice = 1;
    const QString prefix = QStringLiteral("TT") + (prelims() ? QLatin1Char('P') : QLatin1Char('F'));
    // No: the existing-file dialog chooses the event and heat (Overwrite keeps the proposal).
    if (MsgBox(QStringLiteral("Importing times for EVENT # %1   HEAT # %2?").arg(event, heat),
               vb::YesNo + vb::Question, QStringLiteral("Check Event/Heat")) != vb::Yes) {
        if (existingFileDialog())
            existingFileDialog()(event, heat, choice, prefix);
        else
            choice = 0;
    }
    // Don't Save is respected: the existing file is offered only to a heat that is to be saved.
    if (choice > 0 && raceFileExists(racefiles::Family::TimeTech, event, heat))
        askExisting(event, heat, choice, prefix);
    if (choice <= 0)
        return;
    if (storeHeat(racefiles::Family::TimeTech, event, heat, text))
        TimeTechNext = QStringLiteral("%1%2").arg(ValInt(event), 3).arg(ValInt(heat) + 1, 3);
}

void TimerCollector::tell(std::function<void()> step)
{
    m_waiting.push_back(std::move(step));
    if (!m_waitPoll.isActive())
        m_waitPoll.start();
}

void TimerCollector::showWaiting()
{
    // One at a time, never inside a collection; a heat that comes in while one is shown is told
    // after it.
    if (m_waiting.empty()) {
        m_waitPoll.stop();
        return;
    }
    if (m_collecting || m_showing || writeUnderWay() || notifier().directorReading() ||
        notifier().directorTyping())
        return;
    m_waitPoll.stop();
    const QScopedValueRollback showing(m_showing, true);
    while (!m_waiting.empty()) {
        const std::function<void()> step = std::move(m_waiting.front());
        m_waiting.pop_front();
        step();
    }
}

void TimerCollector::collectDaktronics(CommPort& port, QChar type)
{
    port.setRThreshold(0);
    Pause();
    SerialBuffer.clear();
    QElapsedTimer clock;
    clock.start();
    const int limit = waitMs(5000);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        readWaiting(port, SerialBuffer);
        if (port.inBufferCount() == 0 && (SerialBuffer.contains(daktronics::ETB) || clock.elapsed() > limit))
            break;
    }
    if (type == QLatin1Char('A') && (SerialBuffer + QByteArray(20, ' ')).mid(10, 3) == "171")
        answerLineupRequest(port, SerialBuffer);
    port.setRThreshold(1);
}

void TimerCollector::collectTimeMachine(CommPort& port)
{
    port.setRThreshold(0);
    Pause();
    SerialBuffer.clear();
    QElapsedTimer clock;
    clock.start();
    const int limit = waitMs(1500);
    while (!SerialBuffer.contains("END OF RETRANSMIT\r\n") && clock.elapsed() <= limit) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        SerialBuffer += port.input();
    }
    port.setRThreshold(1);
    Pause();
}
