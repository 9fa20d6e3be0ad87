/*
 * Holds FormatHundredths to a plain reference that works digit by digit on decimal text. One list
 * gathers edge cases, a sweep of times, the neighbourhood of powers of ten and seeded random
 * numbers, and each value is formatted with several paddings and digit counts, then again as a
 * float. Values too large for the reference's 64-bit count are skipped there, and a short table of
 * fixed texts covers that range instead.
 */
#include <gtest/gtest.h>

#include "platform/textrules.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{

// The two-decimal pattern as it was written before it read the digits in place: the reference the
// faster body must agree with for every input.
QString referenceHundredths(double value, int minIntegerDigits, int significantDigits)
{
    // NaN and the infinities are formatted as zero, which gives ".00" when no integer digits are
    // asked for.
    if (!std::isfinite(value))
        value = 0.0;
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    qint64 cents = 0;
    if (magnitude >= 1e15) {
        // From 1e15 up the number of significant digits plays no part: the double itself is scaled
        // and rounded.
        cents = static_cast<qint64>(std::llround(magnitude * 100.0));
    } else if (magnitude > 0) {
        // Rounding happens twice, first to the significant digits in decimal and then to
        // hundredths. With 15 digits 1.005 becomes 1.00500000000000, so its third decimal is a
        // true 5 and the result is 1.01, although the nearest double lies just below 1.005.
        const QString sci = QString::number(magnitude, 'e', significantDigits - 1);
        const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
        QString digits = sci.left(ePos);
        digits.remove(QLatin1Char('.'));
        const int exponent = sci.mid(ePos + 1).toInt();
        // Counts the digits down to the hundredths place: exponent + 1 before the point and two
        // after it. For 0.005 the exponent is -3 and kept is 0, so the first digit, 5, only
        // decides the rounding and gives one hundredth. Smaller exponents make kept negative, and
        // the value is zero.
        const int kept = exponent + 3;
        // Places past the digits read count as zero. With 7 significant digits 1234567.89 reads as
        // 1234568 and kept is 9, so the result is 1234568.00.
        for (int i = 0; i < kept; ++i)
            cents = cents * 10 + (i < digits.size() ? digits.at(i).digitValue() : 0);
        // The sign was taken off before, so halves round away from zero: -0.125 gives 13
        // hundredths and the text "-.13".
        if (kept >= 0 && kept < digits.size() && digits.at(kept).digitValue() >= 5)
            ++cents;
    }
    const qint64 whole = cents / 100;
    const int hundredths = static_cast<int>(cents % 100);
    // A zero whole part has no digit of its own: 0.95 is ".95" with no minimum and "00.95" with a
    // minimum of 2.
    QString integerPart = whole == 0 ? QString() : QString::number(whole);
    if (integerPart.size() < minIntegerDigits)
        integerPart = QString(minIntegerDigits - integerPart.size(), QLatin1Char('0')) + integerPart;
    QString result =
        integerPart + QLatin1Char('.') + QStringLiteral("%1").arg(hundredths, 2, 10, QLatin1Char('0'));
    // A negative value that rounds to zero loses its sign, so -0.004 is ".00".
    if (negative && cents != 0)
        result.prepend(QLatin1Char('-'));
    return result;
}

} // namespace

TEST(TextRules, HundredthsPatternAgreesWithItsReferenceOnEveryKindOfValue)
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.004,
                                  0.005,
                                  0.0049999,
                                  0.125,
                                  -0.125,
                                  1.005,
                                  99.995,
                                  9999.55,
                                  9999.66,
                                  9999.77,
                                  9999.88,
                                  0.95,
                                  1e-300,
                                  5e-324,
                                  1e14,
                                  999999999999999.9,
                                  1e15,
                                  1e18,
                                  -1e16,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // Hundredths and half hundredths across the times' range (to 10000 s), and their neighbours.
    for (int h = 0; h <= 2000000; h += 37) {
        // The odd step makes h alternate between even and odd, that is between whole hundredths
        // and halves: 37 gives 0.185 and 74 gives 0.37.
        const double v = h / 200.0;
        values.push_back(v);
        if (h % 3 == 0) {
            values.push_back(std::nextafter(v, 0.0));
            values.push_back(std::nextafter(v, 1e300));
        }
    }
    // Around every power of ten (the carry into a new digit) and exact halves of the last digit read.
    for (double power = 1e-3; power < 1e17; power *= 10) {
        double below = power;
        double above = power;
        // Forty neighbouring doubles on each side cover values whose digits are nearly all nines
        // or nearly all zeros.
        for (int i = 0; i < 40; ++i) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1e300);
            values.push_back(below);
            values.push_back(above);
        }
        values.push_back(power);
        values.push_back(power - 0.005);
        values.push_back(power - 0.0005);
    }
    for (int i = 1; i < 5000; ++i) {
        // Fractions over a power of two are exact in binary, so their decimal digits come from the
        // value itself and not from an error in storing it.
        values.push_back(1234.0 + i / 4096.0);
        values.push_back(i + 0.5 / 1024.0);
        values.push_back(i * 1000.0 + 0.125);
        values.push_back(i * 1000000.0 + 0.0625);
        // From i = 1000 the whole part alone fills 15 significant digits, so the quarter is
        // rounded away before the hundredths are taken.
        values.push_back(i * 100000000000.0 + 0.25);
        values.push_back(i * 1e7 + 0.5);
        values.push_back(i + 0.995);
    }
    // The fixed seed repeats the same values from run to run, so a failure can be reproduced.
    std::mt19937_64 random(114);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::uniform_int_distribution<int> exponent(-30, 20);
    for (int i = 0; i < 10000; ++i) {
        values.push_back(wide(random));
        values.push_back(wide(random) * std::pow(10.0, exponent(random)));
    }

    // The reference counts hundredths in a 64-bit integer: it holds only below 2^63 hundredths.
    const auto countable = [](double v) { return !(std::fabs(v) * 100.0 >= 9223372036854775808.0); };
    for (const double v : values) {
        // NaN passes this test, since a comparison with it is false and the result is negated. The
        // infinities and the largest double do not pass.
        if (countable(v)) {
            // 120 is far beyond the 17 whole digits that can occur here, so that case is nearly
            // all padding.
            for (const int minDigits : {0, 2, 120}) {
                for (const int significant : {15, 7}) {
                    ASSERT_EQ(FormatHundredths(v, minDigits, significant),
                              referenceHundredths(v, minDigits, significant))
                        << QString::number(v, 'g', 17).toStdString() << " " << minDigits << " " << significant
                        << " " << FormatHundredths(v, minDigits, significant).toStdString() << " | "
                        << referenceHundredths(v, minDigits, significant).toStdString();
                }
            }
        }
        const float f = static_cast<float>(v);
        if (countable(f)) {
            // A float passed alone is held to no padding and 7 significant digits.
            ASSERT_EQ(FormatHundredths(f), referenceHundredths(static_cast<double>(f), 0, 7))
                << QString::number(f, 'g', 9).toStdString();
        }
    }

    // From 2^63 hundredths on, the value's own decimal digits, whatever the build.
    struct Huge {
        double value;
        int minDigits;
        const char* text;
    };
    const Huge huge[] = {
        {9.3e16, 0, "93000000000000000.00"},     {1e18, 0, "1000000000000000000.00"},
        {-1e18, 0, "-1000000000000000000.00"},   {1.5e19, 0, "15000000000000000000.00"},
        {1e18, 22, "0001000000000000000000.00"},
    };
    // 9.3e16 is 9.3e18 hundredths, just past 2^63, which is about 9.22e18. The number of
    // significant digits must make no difference here.
    for (const Huge& h : huge) {
        for (const int significant : {15, 7}) {
            EXPECT_EQ(FormatHundredths(h.value, h.minDigits, significant).toStdString(), h.text)
                << h.value << " " << h.minDigits << " " << significant;
        }
    }
    // The float nearest to 1e18 is 999999984306749440, and its digits are written out in full
    // instead of being cut to 7.
    EXPECT_EQ(FormatHundredths(1e18F).toStdString(), "999999984306749440.00");
}
