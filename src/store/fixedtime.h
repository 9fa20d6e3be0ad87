#pragma once

#include <QString>

#include <cstdint>

// A signed number of seconds kept to four decimals, as the backup-time calculations count
// differences and averages: exact in hundredths, so sums and comparisons do not drift the way
// doubles do. Conversion from a double takes the nearest ten-thousandth, a half to the even one.
class FixedTime
{
public:
    constexpr FixedTime() = default;

    static FixedTime fromDouble(double seconds);
    static constexpr FixedTime fromHundredths(std::int64_t hundredths) { return FixedTime(hundredths * 100); }
    static constexpr FixedTime fromRaw(std::int64_t tenThousandths) { return FixedTime(tenThousandths); }

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / 10000.0; }
    // The nearest whole number of hundredths, a half to the even one.
    std::int64_t hundredths() const;
    constexpr FixedTime abs() const { return FixedTime(m_raw < 0 ? -m_raw : m_raw); }

    // Two decimals with at least one whole digit ("##0.00", "#0.00"): "0.45", "-0.31", "65.22";
    // a half hundredth rounds away from zero.
    QString format2() const;

    friend constexpr FixedTime operator+(FixedTime a, FixedTime b) { return FixedTime(a.m_raw + b.m_raw); }
    friend constexpr FixedTime operator-(FixedTime a, FixedTime b) { return FixedTime(a.m_raw - b.m_raw); }
    friend constexpr bool operator==(FixedTime a, FixedTime b) { return a.m_raw == b.m_raw; }
    friend constexpr bool operator<(FixedTime a, FixedTime b) { return a.m_raw < b.m_raw; }
    friend constexpr bool operator<=(FixedTime a, FixedTime b) { return a.m_raw <= b.m_raw; }
    friend constexpr bool operator>(FixedTime a, FixedTime b) { return a.m_raw > b.m_raw; }

private:
    constexpr explicit FixedTime(std::int64_t raw) : m_raw(raw) {}
    std::int64_t m_raw = 0;
};
