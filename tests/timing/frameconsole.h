#pragma once

#include "support/consolepeer.h"

#include <QByteArray>
#include <QList>
#include <QTest>
#include <QTimer>

#include <functional>

// A console on the far end of the pseudo-terminal that takes whole frames as they arrive, keeps
// them, and answers each with what `answer` gives (nothing when empty). `frameEnd` tells where the
// first frame of what came in ends (its length, 0 while it is incomplete).
class FrameConsole
{
public:
    using Answer = std::function<QByteArray(const QByteArray& frame, int index)>;
    using FrameEnd = std::function<int(const QByteArray& pending)>;

    FrameConsole(ConsolePeer& peer, FrameEnd frameEnd, Answer answer)
        : m_peer(peer), m_frameEnd(std::move(frameEnd)), m_answer(std::move(answer))
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    QList<QByteArray> frames() const { return m_frames; }
    // A frame the program sends without waiting for a reply reaches this end a poll later.
    QList<QByteArray> framesOnceThereAre(int count)
    {
        (void)QTest::qWaitFor([&] { return m_frames.size() >= count; }, 5000);
        return m_frames;
    }

    // Frames ended by ETB (the Daktronics consoles).
    static int etbFrame(const QByteArray& pending)
    {
        const qsizetype at = pending.indexOf(char(23));
        return at < 0 ? 0 : int(at + 1);
    }
    // Frames that start with their length, low byte first (the Colorado console).
    static int lengthFrame(const QByteArray& pending)
    {
        if (pending.size() < 2)
            return 0;
        const int length = quint8(pending.at(0)) + 256 * quint8(pending.at(1));
        return pending.size() >= length ? length : 0;
    }

private:
    void poll()
    {
        if (m_polling)
            return;
        m_polling = true;
        m_pending += m_peer.read(65536, 1);
        while (const int end = m_frameEnd(m_pending)) {
            const QByteArray frame = m_pending.left(end);
            m_pending.remove(0, end);
            m_frames << frame;
            const QByteArray reply = m_answer(frame, int(m_frames.size()) - 1);
            if (!reply.isEmpty())
                m_peer.write(reply);
        }
        m_polling = false;
    }
    ConsolePeer& m_peer;
    FrameEnd m_frameEnd;
    Answer m_answer;
    QTimer m_timer;
    QByteArray m_pending;
    QList<QByteArray> m_frames;
    bool m_polling = false;
};
