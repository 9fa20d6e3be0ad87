#pragma once

#include "support/consolepeer.h"

#include <QByteArray>
#include <QTimer>

#include <deque>

// A console that answers requests as they arrive on the far end of the pseudo-terminal, while the
// program waits with its event loop running: each expected request (matched at the end of what
// came in) is answered with its reply (empty = stays silent).
class ScriptedConsole
{
public:
    explicit ScriptedConsole(ConsolePeer& peer) : m_peer(peer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    void expect(const QByteArray& request, const QByteArray& reply) { m_steps.push_back({request, reply}); }
    bool done() const { return m_steps.empty(); }
    QByteArray received() const { return m_all; }

private:
    void poll()
    {
        const QByteArray got = m_peer.read(4096, 1);
        m_pending += got;
        m_all += got;
        while (!m_steps.empty() && m_pending.contains(m_steps.front().request)) {
            const Step step = m_steps.front();
            m_steps.pop_front();
            m_pending = m_pending.mid(m_pending.indexOf(step.request) + step.request.size());
            if (!step.reply.isEmpty())
                m_peer.write(step.reply);
        }
    }
    struct Step {
        QByteArray request;
        QByteArray reply;
    };
    ConsolePeer& m_peer;
    QTimer m_timer;
    std::deque<Step> m_steps;
    QByteArray m_pending;
    QByteArray m_all;
};
