#include "platform/textrules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

QString TrimBlanks(const QString& text)
{
    return LTrimBlanks(RTrimBlanks(text));
}

QString BlankControlCharacters(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return out;
}

QString LTrimBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString RTrimBlanks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString Mid(const QString& text, int start, int length)
{
    if (start < 1 || length <= 0 || start > text.size())
        return QString();
    return text.mid(start - 1, length);
}

QString RightAlign(const QString& text, int width)
{
    const QString padded = PadLeft(text, width);
    return padded.right(width);
}

QString PadLeft(const QString& text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

namespace
{

// The two-decimal pattern of a magnitude of 1e15 and more. Its hundredths are counted as a whole
// number while the count fits; from 2^63 hundredths on (about 9.22e16) no integer holds the count, and
// the value is written from its own decimal text.
QString hugeHundredths(double magnitude, bool negative, int minIntegerDigits)
{
    constexpr double CountLimit = 9223372036854775808.0; // 2^63
    QString integerPart;
    QString decimals;
    if (magnitude * 100.0 >= CountLimit) {
        const QString text = QString::asprintf("%.2f", magnitude); // C locale digits, whatever the user's
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        integerPart = text.left(point);
        decimals = text.mid(point + 1);
    } else {
        const qint64 cents = static_cast<qint64>(std::llround(magnitude * 100.0));
        integerPart = QString::number(cents / 100);
        decimals = QStringLiteral("%1").arg(static_cast<int>(cents % 100), 2, 10, QLatin1Char('0'));
    }
    if (integerPart.size() < minIntegerDigits)
        integerPart = QString(minIntegerDigits - integerPart.size(), QLatin1Char('0')) + integerPart;
    QString result = integerPart + QLatin1Char('.') + decimals;
    if (negative)
        result.prepend(QLatin1Char('-'));
    return result;
}

__extension__ typedef unsigned __int128 Wide;

// The hundredths count of a magnitude from 1 up to 1e15 read with significantDigits digits (up to
// 17), in exact integer arithmetic: the value is m * 2^e, so its digits are m * 10^F shifted by e.
// False where the rounding to those digits meets an exact half (and outside that range): the
// decimal text decides such a value.
bool roundedCents(double magnitude, int significantDigits, qint64& cents)
{
    if (!(magnitude >= 1.0 && magnitude < 1e15) || significantDigits < 1 || significantDigits > 17)
        return false;
    int k = 0; // 10^k <= magnitude < 10^(k+1); powers of ten up to 1e15 are exact doubles
    double power = 10.0;
    while (k < 15 && magnitude >= power) {
        ++k;
        power *= 10.0;
    }
    int fraction = significantDigits - 1 - k; // decimals kept
    if (fraction < 0)
        return false;
    int binaryExponent = 0;
    const double mantissa = std::frexp(magnitude, &binaryExponent);
    const auto m = static_cast<Wide>(static_cast<quint64>(std::ldexp(mantissa, 53)));
    const int shift = 53 - binaryExponent; // magnitude = m / 2^shift, shift >= 4 here
    Wide scale = 1;
    for (int i = 0; i < fraction; ++i)
        scale *= 10;
    const Wide a = m * scale;
    Wide n = a >> shift;
    const Wide rest = a - (n << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    if (rest == half)
        return false;
    if (rest > half)
        ++n;
    // A carry into a new digit (9.99... to 10.0...): one decimal fewer, as the text would show it.
    Wide limit = 1;
    for (int i = 0; i < significantDigits; ++i)
        limit *= 10;
    if (n == limit) {
        n /= 10;
        --fraction;
    }
    if (fraction >= 2) {
        Wide down = 1;
        for (int i = 0; i < fraction - 2; ++i)
            down *= 10;
        qint64 c = static_cast<qint64>(n / down);
        if (fraction >= 3 && (n / (down / 10)) % 10 >= 5)
            ++c;
        cents = c;
    } else {
        for (int i = fraction; i < 2; ++i)
            n *= 10;
        cents = static_cast<qint64>(n);
    }
    return true;
}

} // namespace

QString FormatHundredths(double value, int minIntegerDigits, int significantDigits)
{
    if (!std::isfinite(value))
        value = 0.0;
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);

    // The value as the decimal digits it is read with: d.ddd...e±x. The digits are read in place:
    // this runs for every time of every row, and a text per step cost more than the conversion.
    qint64 cents = 0;
    if (magnitude >= 1e15)
        return hugeHundredths(magnitude, negative, minIntegerDigits);
    if (magnitude > 0 && !roundedCents(magnitude, significantDigits, cents)) {
        const QString sci = QString::number(magnitude, 'e', significantDigits - 1);
        const QChar* const chars = sci.constData();
        const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
        qsizetype at = ePos + 1;
        const bool negativeExponent = at < sci.size() && chars[at] == QLatin1Char('-');
        if (at < sci.size() && (chars[at] == QLatin1Char('-') || chars[at] == QLatin1Char('+')))
            ++at;
        int exponent = 0;
        for (; at < sci.size(); ++at)
            exponent = exponent * 10 + chars[at].digitValue();
        if (negativeExponent)
            exponent = -exponent;
        // The mantissa's digits by their place, the point skipped.
        int digitCount = 0;
        int digitsAt[64];
        for (qsizetype i = 0; i < ePos && digitCount < 64; ++i) {
            if (chars[i] != QLatin1Char('.'))
                digitsAt[digitCount++] = chars[i].digitValue();
        }
        // Number of digits in front of the hundredths' place boundary.
        const int kept = exponent + 3;
        for (int i = 0; i < kept; ++i)
            cents = cents * 10 + (i < digitCount ? digitsAt[i] : 0);
        if (kept >= 0 && kept < digitCount && digitsAt[kept] >= 5)
            ++cents;
    }

    const qint64 whole = cents / 100;
    const int hundredths = static_cast<int>(cents % 100);
    // Written from the end: two decimals, the point, the integer digits, leading zeros, the sign.
    char16_t buffer[96];
    char16_t* const end = buffer + sizeof buffer / sizeof buffer[0];
    char16_t* p = end;
    *--p = char16_t(u'0' + hundredths % 10);
    *--p = char16_t(u'0' + hundredths / 10);
    *--p = u'.';
    int integerDigits = 0;
    for (qint64 w = whole; w > 0; w /= 10, ++integerDigits)
        *--p = char16_t(u'0' + w % 10);
    const int zeros = std::max(minIntegerDigits - integerDigits, 0);
    const bool sign = negative && cents != 0;
    if (zeros >= int(p - buffer)) {
        QString result =
            QString(zeros, QLatin1Char('0')) + QString(reinterpret_cast<const QChar*>(p), end - p);
        if (sign)
            result.prepend(QLatin1Char('-'));
        return result;
    }
    for (int i = 0; i < zeros; ++i)
        *--p = u'0';
    if (sign)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}
