#include "store/timetext.h"

#include "platform/textrules.h"
#include "platform/val.h"

#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{

// Values held in single precision before the next step, as the stored texts were computed.
float single(double value)
{
    return static_cast<float>(value);
}

// Halves to the even neighbour, in the range of times (no clamping to 32 bits).
double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

// A clock time ("1:23:45 PM", "1:23 AM") in the pattern hh:mm.ss; an empty text when it is none.
QString clockTime(const QString& text)
{
    static const char* const formats[] = {"h:m:s AP", "h:m:sAP", "h:m AP", "h:mAP", "h AP", "hAP"};
    const QString trimmed = text.trimmed();
    for (const char* format : formats) {
        const QTime t = QTime::fromString(trimmed, QLatin1String(format));
        if (t.isValid())
            return t.toString(QStringLiteral("hh:mm.ss"));
    }
    return QString();
}

// A time of 100 minutes or more ("119:59.98"), which does not fit the 8-character layout.
bool isLongTime(const QString& trimmed)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{3,}:\\d\\d\\.\\d\\d$"));
    return trimmed.size() > 8 && pattern.match(trimmed).hasMatch();
}

// Minutes and seconds of a time text read by position: minutes in characters 1-2, seconds in 4-8.
// A time of 100 minutes or more is read at its colon instead.
void readTimeLayout(const QString& text, double& minutes, double& seconds)
{
    const QString trimmed = TrimBlanks(text);
    if (isLongTime(trimmed)) {
        const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
        minutes = Val(trimmed.left(colon));
        seconds = Val(trimmed.mid(colon + 1));
        return;
    }
    minutes = Val(Mid(text, 1, 2));
    seconds = Val(Mid(text, 4, 5));
}

// Minutes and rest of a hundredths count, the rest rounded with halves to even.
void splitHundredths(float hundredths, qint64& minutes, float& seconds)
{
    const float m = std::floor(hundredths / 6000.0f);
    const double rest = roundHalfEven(static_cast<double>(hundredths) - static_cast<double>(m) * 6000.0);
    minutes = static_cast<qint64>(m);
    seconds = single(rest / 100.0);
}

// The stored form of a result-code text, or an empty text when it is no code here.
QString codeValue(const QString& code, bool isDiving)
{
    if (!isDiving) {
        if (code == QLatin1String("NT"))
            return QStringLiteral("9999.55");
        if (code == QLatin1String("DQ"))
            return QStringLiteral("9999.66");
        if (code == QLatin1String("SCR"))
            return QStringLiteral("9999.77");
        if (code == QLatin1String("NS"))
            return QStringLiteral("9999.88");
    } else {
        if (code == QLatin1String("NS"))
            return QStringLiteral(".95");
        if (code == QLatin1String("DQ"))
            return QStringLiteral(".96");
        if (code == QLatin1String("SCR"))
            return QStringLiteral(".97");
    }
    return QString();
}

bool isDigitsOnly(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The usual swimming time ("1:05.43", ":32.10", "32.10", " 5.43"), read where it stands: the same
// value and the same argument afterwards as the full reading below, without its texts in between.
// False, with the text untouched, for any other shape.
bool readPlainTime(QString& text, QString& result)
{
    const qsizetype n = text.size();
    const char16_t* d = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype point = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i];
        if (c == u'.' && point < 0)
            point = i;
        else if (c != u' ' && c != u':' && c != u'.' && (c < u'0' || c > u'9'))
            return false;
    }
    if (point < 0)
        return false;
    // The full reading's colon before a seconds-only time.
    bool colon = false;
    if (point == 2) {
        const double leading = Val(text);
        colon = leading > 10 && leading < 60;
    }
    qsizetype b = 0;
    qsizetype e = n;
    while (b < e && d[b] == u' ')
        ++b;
    while (e > b && d[e - 1] == u' ')
        --e;
    const qsizetype length = e - b + (colon ? 1 : 0);
    if (length == 0 || length > 8)
        return false;
    // Right-aligned in 8 characters, then minutes in characters 1-2 and seconds in 4-8.
    char16_t p[8];
    std::fill(p, p + 8, u' ');
    char16_t* to = p + 8 - length;
    if (colon)
        *to++ = u':';
    std::copy(d + b, d + e, to);
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto value = [](char16_t c) { return int(c - u'0'); };
    if (p[5] != u'.' || !digit(p[4]) || !digit(p[6]) || !digit(p[7]))
        return false;
    int minutes = 0;
    int seconds = value(p[4]);
    if (p[2] == u':') {
        if (!digit(p[3]))
            return false;
        if (digit(p[0]) && digit(p[1]))
            minutes = 10 * value(p[0]) + value(p[1]);
        else if (p[0] == u' ' && digit(p[1]))
            minutes = value(p[1]);
        else if (p[0] != u' ' || p[1] != u' ')
            return false;
        seconds += 10 * value(p[3]);
    } else if (p[0] == u' ' && p[1] == u' ' && p[2] == u' ') {
        if (digit(p[3]))
            seconds += 10 * value(p[3]);
        else if (p[3] != u' ')
            return false;
    } else {
        return false;
    }
    // The seconds as Val reads their decimal text: both are the nearest double to it.
    const double exactSeconds = double(seconds * 100 + 10 * value(p[6]) + value(p[7])) / 100.0;
    const float hundredths = single(double(minutes) * 6000.0 + exactSeconds * 100.0);
    text = QString(reinterpret_cast<const QChar*>(p), 8);
    result = FormatHundredths(single(static_cast<double>(hundredths) / 100.0));
    return true;
}

} // namespace

QString TimeToSeconds(QString& text, bool isDiving)
{
    QString plain;
    if (!isDiving && readPlainTime(text, plain))
        return plain;

    if (text.contains(QLatin1String("PM")) || text.contains(QLatin1String("AM"))) {
        const QString clock = clockTime(text);
        if (!clock.isEmpty())
            text = clock;
    }

    // A seconds-only time gets its colon. A diving score is no time: a bare 23.45 stays a score.
    if (!isDiving) {
        const double leading = Val(text);
        if (leading > 10 && leading < 60 && text.indexOf(QLatin1Char('.')) == 2)
            text.prepend(QLatin1Char(':'));
    }

    const QString code = codeValue(TrimBlanks(text), isDiving);
    if (!code.isEmpty())
        return code;

    if (!isDiving && text.contains(QLatin1Char('.'))) {
        const QString trimmed = TrimBlanks(text);
        text = isLongTime(trimmed) ? trimmed : RightAlign(trimmed, 8);
        double minutes = 0;
        double seconds = 0;
        readTimeLayout(text, minutes, seconds);
        const float hundredths = single(minutes * 6000.0 + seconds * 100.0);
        return FormatHundredths(single(static_cast<double>(hundredths) / 100.0));
    }

    if (isDiving) {
        const double score = Val(text);
        if (score > 0)
            return FormatHundredths(score);
    }
    return QStringLiteral(" ");
}

QString SecondsToTime(const QString& seconds, bool isDiving)
{
    if (std::all_of(seconds.cbegin(), seconds.cend(), [](QChar c) { return c == QLatin1Char(' '); }))
        return QString();
    return SecondsValueToTime(Val(seconds), isDiving);
}

QString SecondsValueToTime(double v, bool isDiving)
{
    if (!isDiving) {
        if (v == timecode::NT)
            return QStringLiteral("NT");
        if (v == timecode::DQ)
            return QStringLiteral("DQ");
        if (v == timecode::SCR)
            return QStringLiteral("SCR");
        if (v == timecode::NS)
            return QStringLiteral("NS");
    } else {
        if (v == timecode::NT || v == timecode::DivingNS)
            return QStringLiteral("NS");
        if (v == timecode::DivingDQ)
            return QStringLiteral("DQ");
        if (v == timecode::DivingSCR)
            return QStringLiteral("SCR");
        return RightAlign(FormatHundredths(v), 8);
    }

    if (v < 10)
        return QString();
    // Each text made in one piece (they are made for every row of a results run).
    if (v < 60) {
        const QString rest = FormatHundredths(v, 2);
        QString out;
        out.reserve(3 + rest.size());
        out += QLatin1String("  :");
        out += rest;
        return out;
    }

    const float hundredths = single(v * 100.0);
    qint64 minutes = 0;
    float rest = 0;
    splitHundredths(hundredths, minutes, rest);
    // 100 minutes and more keep their minutes: the text grows past 8 characters instead of wrapping.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, minutes);
    const qsizetype minuteDigits = ec == std::errc() ? end - digits : 0;
    const QString fraction = FormatHundredths(rest, 2);
    const qsizetype length = minuteDigits + 1 + fraction.size();
    QString out;
    out.reserve(std::max<qsizetype>(length, 8));
    if (length < 8)
        out.fill(QLatin1Char(' '), 8 - length);
    out += QLatin1String(digits, minuteDigits);
    out += QLatin1Char(':');
    out += fraction;
    return out;
}

QString DigitsToTime(const QString& typed, bool isDiving)
{
    const QString text = typed.toUpper();

    if (text.contains(QLatin1Char('D')))
        return QStringLiteral("     DQ   ");

    if (text.contains(QLatin1Char('.'))) {
        const QString aligned = RightAlign(text, 10);
        if (!isDiving)
            return aligned.at(4) == QLatin1Char(':') && aligned.at(7) == QLatin1Char('.') ? aligned
                                                                                          : QString();
        return aligned.at(7) == QLatin1Char('.') ? aligned : QString();
    }

    // Digits alone (blanks around them allowed); anything else in between is no time.
    const QString trimmed = TrimBlanks(text);
    if (Val(text) <= 0 || trimmed.size() < 4 || !isDigitsOnly(trimmed))
        return QString();

    const QString tail = RightAlign(trimmed, 6);
    QString result;
    if (!isDiving) {
        result = QStringLiteral("  ") + tail.mid(0, 2) + QLatin1Char(':') + tail.mid(2, 2) +
                 QLatin1Char('.') + tail.mid(4, 2);
        if (Val(result.mid(5, 1)) > 5)
            return QString();
    } else {
        result = QStringLiteral("   ") + tail.mid(0, 4) + QLatin1Char('.') + tail.mid(4, 2);
    }

    // A zero minute or a leading zero of a score is dropped.
    const QString third = result.mid(2, 2);
    if (third == QLatin1String("00") || third == QLatin1String(" 0") || third == QLatin1String("0 "))
        result.replace(2, 2, QStringLiteral("  "));
    return result;
}

QString FactorTime(const QString& time, float factor)
{
    if (!(factor > 0 && factor <= 10 && factor != 1) || !time.contains(QLatin1Char('.')))
        return time;

    double minutes = 0;
    double seconds = 0;
    readTimeLayout(time, minutes, seconds);
    float hundredths = single(minutes * 6000.0 + seconds * 100.0);
    hundredths = single(static_cast<double>(hundredths) * static_cast<double>(factor));

    qint64 m = 0;
    float rest = 0;
    splitHundredths(hundredths, m, rest);
    if (m < 10) {
        QString result = QLatin1Char(' ') + QString::number(m) + QLatin1Char(':') + FormatHundredths(rest, 2);
        if (result.at(1) == QLatin1Char('0'))
            result[1] = QLatin1Char(' ');
        return result;
    }
    return QString::number(m) + QLatin1Char(':') + FormatHundredths(rest, 2);
}

namespace
{

// The average of two backup times: rounded to four decimals, then cut to hundredths.
QString averageTime(double x, double y)
{
    const double tenThousandths = std::nearbyint((x + y) / 2.0 * 10000.0);
    const double hundredths = std::floor(tenThousandths / 100.0);
    return FormatHundredths(hundredths / 100.0);
}

// The result written anew in the two-decimal pattern; a text that is no number stays as it is.
QString rewrite(const QString& result)
{
    bool ok = false;
    const double v = result.trimmed().toDouble(&ok);
    return ok ? FormatHundredths(v) : result;
}

} // namespace

QString OfficialTime(const QString& A, const QString& B, const QString& C)
{
    const double a = Val(A);
    const double b = Val(B);
    const double c = Val(C);

    // Times are compared by value: "23.4" and "23.40" are the same time.
    QString result;
    if (a == 0) {
        if (b == 0)
            result = C;
        else
            result = c != 0 ? averageTime(c, b) : B;
    } else if (b == 0) {
        result = c != 0 ? averageTime(c, a) : A;
    } else if (c != 0) {
        if (b == a || c == a)
            result = A;
        else if (c == b)
            result = B;
        else if ((a < b && b < c) || (c < b && b < a))
            result = B;
        else if ((a < c && c < b) || (b < c && c < a))
            result = C;
        else
            result = A;
    } else {
        result = averageTime(b, a);
    }
    return rewrite(result);
}
