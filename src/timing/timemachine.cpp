/*
 * Builds the Time Machine's request bytes and turns its reply into time strings by lane. The
 * functions share no state: a caller collects bytes until the reply is complete, checks that it is
 * usable and then parses it.
 */
#include "timing/timemachine.h"

#include "platform/val.h"
#include "timing/daktronics.h"

namespace timemachine
{
QByteArray request(int event, const QString& heatText, const QByteArray& prefix)
{
    QByteArray r(1, ENQ);
    r += QByteArray::number(event).rightJustified(3, '0');
    // Taking the last two characters lets the prefix fill in: "00" with heat "7" gives "07", with
    // heat "12" it gives "12".
    r += (prefix + heatText.trimmed().toLatin1()).right(2);
    r += "\r\n";
    return r;
}

bool replyComplete(const QByteArray& reply)
{
    return reply.contains("END OF RETRANSMIT\r\n");
}

bool replyUsable(const QByteArray& reply)
{
    return reply.size() >= 43 && reply.contains("END OF RETRANSMIT");
}

bool testAnswered(const QByteArray& reply)
{
    return reply.contains("START OF");
}

Lanes parseReply(const QByteArray& reply, int laneCount)
{
    Lanes result;
    QByteArray rest = reply;
    for (qsizetype syn = rest.indexOf(SYN); syn >= 0; syn = rest.indexOf(SYN)) {
        rest = rest.mid(syn + 1);
        const int lane = ValInt(QString::fromLatin1(rest.left(2)));
        const qsizetype cr = rest.indexOf('\r');
        // The time is the 8 characters before the CR, after the two lane digits.
        if (lane >= 1 && lane <= 12 && cr >= 10) {
            result.lanes[lane] = daktronics::blankLeadingZeros(QString::fromLatin1(rest.mid(cr - 8, 8)));
            ++result.found;
        }
        const qsizetype lf = rest.indexOf('\n');
        if (lf < 0)
            break;
        rest = rest.mid(lf + 1);
    }
    // Lanes never reported are still empty and count as shorter than 8; the second bound keeps a
    // large `laneCount` inside the list.
    for (int lane = 1; lane <= laneCount && lane < result.lanes.size(); ++lane)
        if (result.lanes[lane].size() < 8)
            result.lanes[lane] = QStringLiteral("   SCR  ");
    return result;
}
} // namespace timemachine
