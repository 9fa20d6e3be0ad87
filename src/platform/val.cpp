#include "platform/val.h"

#include <cmath>
#include <limits>

double Val(const QString& text)
{
    QString number;
    bool sign = false;
    bool point = false;
    bool digits = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\r' || u == u'\n')
            continue;
        if ((u == u'+' || u == u'-') && !sign && !digits && !point) {
            sign = true;
            number += c;
            continue;
        }
        if (u == u'.' && !point) {
            point = true;
            sign = true;
            number += c;
            continue;
        }
        if (u >= u'0' && u <= u'9') {
            digits = true;
            sign = true;
            number += c;
            continue;
        }
        break;
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0.0;
}

std::int32_t RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value); // default rounding mode: to nearest, ties to even
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

std::int32_t ValInt(const QString& text)
{
    return RoundHalfEven(Val(text));
}
