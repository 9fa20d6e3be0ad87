#include "platform/val.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <limits>

double Val(const QString& text)
{
    // The number's characters gathered as ASCII and read with from_chars (correctly rounded, as
    // QString::toDouble is): Val runs for nearly every field of every row, and a QString per call
    // cost more than the reading.
    char small[64];
    std::string large;
    char* out = small;
    int n = 0;
    const auto put = [&](char c) {
        if (n == int(sizeof small)) {
            large.assign(small, sizeof small);
            out = nullptr;
        }
        if (out)
            out[n] = c;
        else
            large.push_back(c);
        ++n;
    };
    bool sign = false;
    bool point = false;
    bool digits = false;
    bool negative = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\r' || u == u'\n')
            continue;
        if ((u == u'+' || u == u'-') && !sign && !digits && !point) {
            sign = true;
            negative = u == u'-';
            continue;
        }
        if (u == u'.' && !point) {
            point = true;
            sign = true;
            put('.');
            continue;
        }
        if (u >= u'0' && u <= u'9') {
            digits = true;
            sign = true;
            put(char(u));
            continue;
        }
        break;
    }
    if (!digits)
        return 0.0;
    const char* begin = out ? out : large.data();
    double v = 0;
    const auto [end, ec] = std::from_chars(begin, begin + n, v);
    if (ec != std::errc() || end != begin + n)
        return 0.0;
    return negative ? -v : v;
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
