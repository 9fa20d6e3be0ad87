/*
 * Converts and rounds counts of ten-thousandths of a second; hundredths() and format2() treat a
 * half differently, so raw 250 gives 2 from the first but "0.03" from the second.
 */
#include "store/fixedtime.h"

#include <cmath>

FixedTime FixedTime::fromDouble(double seconds)
{
    if (!std::isfinite(seconds))
        return FixedTime();
    // nearbyint rounds halves to even in the default rounding mode.
    return FixedTime(static_cast<std::int64_t>(std::nearbyint(seconds * 10000.0)));
}

std::int64_t FixedTime::hundredths() const
{
    const std::int64_t whole = m_raw / 100;
    const std::int64_t rest = m_raw % 100;
    if (rest > 50 || (rest == 50 && (whole % 2) != 0))
        return whole + 1;
    // The remainder carries the sign of m_raw: -150 leaves whole -1 and rest -50, which gives -2.
    if (rest < -50 || (rest == -50 && (whole % 2) != 0))
        return whole - 1;
    return whole;
}

QString FixedTime::format2() const
{
    const bool negative = m_raw < 0;
    const std::int64_t magnitude = negative ? -m_raw : m_raw;
    const std::int64_t cents = (magnitude + 50) / 100;
    // Keeps a minus sign off a rounded zero, as for raw -49.
    if (cents == 0)
        return QStringLiteral("0.00");
    return (negative ? QStringLiteral("-") : QString()) + QString::number(cents / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}
