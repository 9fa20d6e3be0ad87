#include "platform/textrules.h"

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

QString FormatHundredths(double value, int minIntegerDigits, int significantDigits)
{
    if (!std::isfinite(value))
        value = 0.0;
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);

    // The value as the decimal digits it is read with: d.ddd...e±x.
    qint64 cents = 0;
    if (magnitude >= 1e15) {
        cents = static_cast<qint64>(std::llround(magnitude * 100.0));
    } else if (magnitude > 0) {
        const QString sci = QString::number(magnitude, 'e', significantDigits - 1);
        const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
        QString digits = sci.left(ePos);
        digits.remove(QLatin1Char('.'));
        const int exponent = sci.mid(ePos + 1).toInt();
        // Number of digits in front of the hundredths' place boundary.
        const int kept = exponent + 3;
        for (int i = 0; i < kept; ++i)
            cents = cents * 10 + (i < digits.size() ? digits.at(i).digitValue() : 0);
        if (kept >= 0 && kept < digits.size() && digits.at(kept).digitValue() >= 5)
            ++cents;
    }

    const qint64 whole = cents / 100;
    const int hundredths = static_cast<int>(cents % 100);
    QString integerPart = whole == 0 ? QString() : QString::number(whole);
    if (integerPart.size() < minIntegerDigits)
        integerPart = QString(minIntegerDigits - integerPart.size(), QLatin1Char('0')) + integerPart;
    QString result =
        integerPart + QLatin1Char('.') + QStringLiteral("%1").arg(hundredths, 2, 10, QLatin1Char('0'));
    if (negative && cents != 0)
        result.prepend(QLatin1Char('-'));
    return result;
}
