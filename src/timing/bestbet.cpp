/*
 * Writes the console's text requests and turns its replies into fixed eight-character lane texts.
 * Callers should pass a reply through replyUsable() before parseReply(), which does not repeat
 * that test.
 */
#include "timing/bestbet.h"

#include "platform/val.h"

#include <cmath>

namespace bestbet
{
QByteArray raceRequest(int race)
{
    return "SR" + QByteArray::number(race).left(3);
}

QByteArray eventHeatRequest(int event, int heat)
{
    // Two digits per number keep the request at seven characters: event 12, heat 3 gives
    // "SEH1203".
    const auto two = [](int v) { return QByteArray::number(v % 100).rightJustified(2, '0'); };
    return "SEH" + two(event) + two(heat);
}

QByteArray testRequest()
{
    return "W";
}

bool replyHasNoData(const QByteArray& reply)
{
    return reply.startsWith("000000000");
}

bool replyUsable(const QByteArray& reply)
{
    return reply.size() > 36 && !replyHasNoData(reply);
}

QString timeText(double seconds)
{
    const float m = static_cast<float>(seconds * 1000.0);
    const auto format = [](double v) {
        // Pads the seconds to two digits before the point, "5.50" to "05.50". For 125.5 seconds m
        // is 125500, minutes 2 and rest 5500, giving " 2:05.50".
        const QString t = QString::number(v, 'f', 2);
        return t.indexOf(QLatin1Char('.')) < 2
                   ? QString(2 - t.indexOf(QLatin1Char('.')), QLatin1Char('0')) + t
                   : t;
    };
    QString text;
    if (m > 59999) {
        const int minutes = static_cast<int>(std::floor(m / 60000.0F));
        const double rest = static_cast<double>(m) - minutes * 60000.0;
        text = QString::number(minutes) + QLatin1Char(':') + format(rest / 1000.0);
    } else {
        text = QLatin1Char(':') + format(static_cast<double>(m) / 1000.0);
    }
    return (QString(8, QLatin1Char(' ')) + text).right(8);
}

RaceLanes parseReply(const QByteArray& reply)
{
    RaceLanes result;
    int lane = 1;
    // Lane 1 starts at offset 26, lane 2 at 34. Lanes beyond the end of a short reply keep their
    // null text.
    for (qsizetype p = 26; p < reply.size() && lane <= 10; p += 8, ++lane) {
        const QByteArray field = reply.mid(p, 8);
        const QByteArray head = field.left(7);
        const double value = Val(QString::fromLatin1(field));
        if (head.startsWith("9999.99") || head.startsWith("0000.00") || value == 0) {
            result.lanes[lane] = QStringLiteral("   SCR  ");
        } else if (head.startsWith("8888.88")) {
            result.lanes[lane] = QString(8, QLatin1Char(' '));
            result.discrepancies.append(lane);
        } else {
            result.lanes[lane] = timeText(value);
        }
    }
    return result;
}
} // namespace bestbet
