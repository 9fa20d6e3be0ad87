#include "timing/scoreboardlink.h"

#include "common/timerport.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/prompts.h"
#include "platform/serial/commport.h"
#include "platform/val.h"
#include "results/resultsstate.h"
#include "results/save.h"
#include "store/currentsetupcopy.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "timing/scoreboardreplies.h"
#include "timing/scoreboardrows.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <functional>

namespace
{

int& waitMilliseconds()
{
    static int ms = 2000;
    return ms;
}

std::function<bool()>& promptShowing()
{
    static std::function<bool()> check;
    return check;
}

// Set while a save started by a request runs: a request that arrives meanwhile does not save again.
bool& linkSaveRunning()
{
    static bool running = false;
    return running;
}

// Lets window events run for a moment (the port's arrivals among them). Inside a save of the
// results screen the director's clicks and keys wait, as under the save's own progress bar.
void runEventsBriefly()
{
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec(saveeventRunning() ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

QByteArray collectRequest(CommPort& port)
{
    QPointer<CommPort> alive(&port);
    QByteArray buffer;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        runEventsBriefly();
        if (!alive || !alive->portOpen())
            break;
        buffer += alive->input();
        const bool framed = (buffer.contains(ScoreboardSTX) && buffer.contains(ScoreboardEOT)) ||
                            clock.elapsed() > waitMilliseconds();
        if (framed && alive->inBufferCount() == 0)
            break;
    }
    return buffer;
}

// For the length of a request, its save and its reply, the meet file is never waited for: a lock
// another computer holds ends the save (and a read it blocks, the reply) at once, so the director's
// screen is never held.
class NoWaitForMeetFile
{
public:
    NoWaitForMeetFile() : m_db(meetState().MeetDatabase)
    {
        if (!m_db || !m_db->isOpen())
            return;
        m_before = m_db->connection()->busyTimeout();
        m_db->setBusyTimeout(0);
    }
    ~NoWaitForMeetFile()
    {
        if (m_before < 0 || !m_db->isOpen())
            return;
        try {
            m_db->setBusyTimeout(m_before);
        } catch (const DbError&) {
        }
    }
    NoWaitForMeetFile(const NoWaitForMeetFile&) = delete;
    NoWaitForMeetFile& operator=(const NoWaitForMeetFile&) = delete;

private:
    std::shared_ptr<Database> m_db;
    int m_before = -1;
};

// The results answers first save what the open results screen holds, from an idle screen only: the
// committed cells, never the one being typed in. The results page shows the saved rows again.
void saveOpenResults(ScoreboardAnswer answer)
{
    if (!resultsScreenIdleForScoreboard())
        return;
    const QScopedValueRollback running(linkSaveRunning(), true);
    resultsScreenHooks().saveForRequest(answer == ScoreboardAnswer::ResultsPage);
}

} // namespace

int setScoreboardWaitMilliseconds(int milliseconds)
{
    const int previous = waitMilliseconds();
    waitMilliseconds() = milliseconds;
    return previous;
}

QString scoreboardSettingsNow()
{
    // A private copy: the shared array keeps the settings that screens hold until they save.
    QStringList values = meetState().SetupValues;
    readCurrentSetupCopy(values);
    return fixWidth(values.at(SetupScoreboardOptions), ScoreboardOption::Width);
}

QString scoreboardRoundLetter()
{
    // The event last loaded on the results screen decides, also after the screen was closed.
    return meetState().CurRound.trimmed();
}

bool resultsScreenIdleForScoreboard()
{
    const ResultsScreenHooks& hooks = resultsScreenHooks();
    if (!meetState().ResultsEntryOpen || !hooks.saveForRequest || !hooks.state)
        return false;
    if (linkSaveRunning() || saveeventRunning() || hooks.state->ScreenBusy || hooks.state->ListStepping)
        return false;
    // A save lets window events run (its progress bar) inside its write transaction: a write under
    // way on the meet database means a request must not start another save.
    const std::shared_ptr<Database>& db = meetState().MeetDatabase;
    if (db && db->isOpen() && db->inTransaction())
        return false;
    return !(promptShowing() && promptShowing()());
}

void sendScoreboardReply(CommPort& port, const QByteArray& reply, bool displayLink3)
{
    port.setInBufferCount(0);
    if (displayLink3)
        Pause();
    port.setOutBufferCount(0);
    if (displayLink3)
        Pause();
    port.output(reply);
}

void scoreboardReceive(CommPort& port)
{
    const QString settings = scoreboardSettingsNow();
    if (settings.at(ScoreboardOption::ComPort.position - 1) == QLatin1Char('0'))
        return;
    const int linkType = ValInt(settings.mid(ScoreboardOption::LinkType.position - 1, 1));

    QPointer<CommPort> alive(&port);
    port.setRThreshold(0);
    const auto rearm = qScopeGuard([&alive] {
        if (alive)
            alive->setRThreshold(1);
    });

    const QByteArray request = collectRequest(port);
    const ScoreboardAnswer answer = scoreboardAnswerFor(linkType, request);
    if (answer == ScoreboardAnswer::None)
        return;

    const BusyPointer busy;
    QByteArray reply;
    try {
        const NoWaitForMeetFile noWait;
        if (answer == ScoreboardAnswer::Link3Results || answer == ScoreboardAnswer::ResultsPage)
            saveOpenResults(answer);
        reply = scoreboardReply(answer, request, settings, scoreboardRoundLetter());
    } catch (const std::exception& e) {
        // The link has no error reply: nothing is sent and the link stays armed.
        std::fprintf(stderr, "Scoreboard request not answered: %s\n", e.what());
        return;
    }
    if (!reply.isEmpty() && alive && alive->portOpen())
        sendScoreboardReply(*alive, reply, linkType == 1);
}

void armScoreboardLink(CommPort* port, std::function<bool()> modalPromptShowing)
{
    promptShowing() = std::move(modalPromptShowing);
    if (!port)
        return;
    port->setRThreshold(1);
    QObject::connect(port, &CommPort::OnComm, port, [port](int event) {
        if (event == CommPort::comEvReceive)
            scoreboardReceive(*port);
    });
}
