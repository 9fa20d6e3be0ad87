/*
 * Reads and writes the score files as lists of text lines and holds the number formats they share.
 * The readers take a count from the first line through lineCount and check it against the lines
 * present; the writers put that count back with generalNumber. scorePattern and rightIn10 serve
 * the fixed-width fields, while lineValue reads any of these forms back. File name functions give
 * an empty string for a number out of range, which callers must test before building a path.
 */
#include "scoring/scorefiles.h"

#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace
{
// The value as the older files and lines write it: single precision.
double single(double value)
{
    return double(float(value));
}

// "0.25" -> ".25", "-0.25" -> "-.25".
QString withoutLeadingZero(QString text)
{
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString fourDecimals(double value)
{
    return QString::number(value, 'f', 4);
}
} // namespace

QString generalNumber(double value)
{
    // Narrowed to single precision first, then cut to seven digits; 0.25 ends as " .25 " and -3.5
    // as "-3.5 ".
    QString text = QString::number(single(value), 'g', 7).toUpper();
    text = withoutLeadingZero(text);
    if (text.contains(QLatin1Char('E'))) {
        // Exponent with at least two digits, as "1E-08" and "1.234568E+07".
        const qsizetype e = text.indexOf(QLatin1Char('E'));
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        // QString::number writes a sign in every exponent, plus included, so the first character
        // is the sign and the rest are digits.
        const QChar sign = exponent.at(0);
        QString digits = exponent.mid(1);
        while (digits.size() < 2)
            digits.prepend(QLatin1Char('0'));
        text = mantissa + QLatin1Char('E') + sign + digits;
    }
    if (!text.startsWith(QLatin1Char('-')))
        text.prepend(QLatin1Char(' '));
    return text + QLatin1Char(' ');
}

double lineValue(const QString& line)
{
    // Blanks skipped, then the longest number, exponent form included ("1E-08").
    static const QRegularExpression number(
        QStringLiteral("^[ \\t]*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[EeDd][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(line);
    if (!m.hasMatch())
        return 0;
    QString text = m.captured(1);
    text.replace(QLatin1Char('D'), QLatin1Char('E')).replace(QLatin1Char('d'), QLatin1Char('e'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : Val(text);
}

int lineCount(const QString& line)
{
    // 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(lineValue(line))); // the default rounding mode: halves to even
}

QString scorePattern(double value, ScorePattern pattern)
{
    // Rounding to four decimals happens here once; the patterns below only pad or trim this text.
    QString text = fourDecimals(value);
    switch (pattern) {
    case ScorePattern::ZeroFilled: {
        // The sign is set aside so the zeros go between it and the digits: -12.5 becomes
        // "-00012.5000".
        const bool negative = text.startsWith(QLatin1Char('-'));
        if (negative)
            text.remove(0, 1);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        // The position of the point is the number of digits before it: "12.5000" has two and gets
        // three zeros.
        text = QString(std::max<qsizetype>(0, 5 - point), QLatin1Char('0')) + text;
        return negative ? QLatin1Char('-') + text : text;
    }
    case ScorePattern::FourDecimals:
        return withoutLeadingZero(text);
    case ScorePattern::OneToFourDecimals:
    case ScorePattern::UpToFourDecimals: {
        const qsizetype keep = pattern == ScorePattern::OneToFourDecimals ? 1 : 0;
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        // Stops at the point plus the decimals to keep, so 12 ends as "12.0" or "12.".
        while (text.size() > point + 1 + keep && text.endsWith(QLatin1Char('0')))
            text.chop(1);
        // A tiny negative such as -0.00001 has rounded to "-0.0000" and would otherwise show a
        // minus.
        if (text == QLatin1String("-0.") || text == QLatin1String("-0.0"))
            text.remove(0, 1); // no negative zero
        return withoutLeadingZero(text);
    }
    }
    return text;
}

QString rightIn10(const QString& text)
{
    // Text longer than ten loses characters on the left, so a number that is too wide loses its
    // leading digits.
    return (QString(10, QLatin1Char(' ')) + text).right(10);
}

QString teamScoresFileName(int division)
{
    if (division == 0)
        return QStringLiteral("scores.qv");
    if (division < 1 || division > 10)
        return QString();
    return QStringLiteral("divs%1.qv").arg(division);
}

QString letteredDivisionFileName(int division)
{
    if (division < 1 || division > 26)
        return QString();
    // 64 is the code before "A", so division 3 gives divsC.qv.
    return QStringLiteral("divs%1.qv").arg(QChar(64 + division));
}

namespace
{
QString numbered(const char* stem, int n)
{
    if (n < 1 || n > 999)
        return QString();
    // The padding blanks are part of the name: group 7 is "group7  .qv".
    return QString::fromLatin1(stem) + QString::number(n).leftJustified(3, QLatin1Char(' ')) + QStringLiteral(".qv");
}
} // namespace

QString groupFileName(int n)
{
    return numbered("group", n);
}

QString troupFileName(int n)
{
    return numbered("troup", n);
}

TeamScores readTeamScores(const QString& path)
{
    TeamScores scores;
    const std::optional<QStringList> lines = readLines1252(path);
    if (!lines || lines->isEmpty())
        return {};
    const int count = lineCount(lines->at(0));
    // Each team takes four lines, a name and three totals. Checking the size here keeps the
    // indexes in the loop within the list; lines beyond the last team are ignored.
    if (count < 1 || lines->size() < 1 + 4 * qsizetype(count))
        return {};
    for (int t = 0; t < count; ++t) {
        const qsizetype at = 1 + 4 * qsizetype(t);
        scores.lines << lines->at(at);
        scores.points.push_back({float(lineValue(lines->at(at + 1))), float(lineValue(lines->at(at + 2))),
                                 float(lineValue(lines->at(at + 3)))});
    }
    return scores;
}

bool writeTeamScores(const QString& path, const TeamScores& scores)
{
    if (scores.count() <= 0)
        return true;
    QStringList out{generalNumber(scores.count())};
    for (int t = 0; t < scores.count(); ++t) {
        // The last argument also cuts longer names, so the name line has exactly 20 characters.
        out << scores.lines.at(t).leftJustified(20, QLatin1Char(' '), true);
        // A team without an entry in points is written with three zeros.
        const std::array<float, 3> p = t < scores.points.size() ? scores.points.at(t) : std::array<float, 3>{};
        for (float v : p)
            out << generalNumber(v);
    }
    return writeLines1252(path, out);
}

QStringList readCountedLines(const QString& path)
{
    const std::optional<QStringList> lines = readLines1252(path);
    if (!lines || lines->isEmpty())
        return {};
    const int count = lineCount(lines->at(0));
    if (count < 1 || lines->size() < 1 + qsizetype(count))
        return {};
    return lines->mid(1, count);
}

bool writeCountedLines(const QString& path, const QStringList& lines)
{
    // An empty list still replaces the file, with the count line " 0 ", which readCountedLines
    // takes as nothing.
    QStringList out{generalNumber(lines.size())};
    out << lines;
    return writeLines1252(path, out);
}

QStringList readMastersAgeGroups(const QString& path)
{
    const std::optional<QStringList> lines = readLines1252(path);
    if (!lines || lines->isEmpty())
        return {};
    const int count = std::max(0, lineCount(lines->at(0)));
    QStringList ranges;
    // Unlike the other readers, a count larger than the file is accepted and the lines present are
    // used.
    for (int k = 1; k <= count && k < lines->size(); ++k) {
        const QString& line = lines->at(k);
        // The lower age is in columns 0-5 and the upper in 10-15, so "18        24" gives "18-24".
        ranges << line.left(6).trimmed() + QLatin1Char('-') + line.mid(10, 6).trimmed();
    }
    QStringList groups;
    for (const QString& r : ranges)
        groups << QStringLiteral("FEMALE ") + r;
    // The male groups follow in the same order, so with A ranges, entries k and k + A have the
    // same ages. The two blanks make both prefixes seven characters wide.
    for (const QString& r : ranges)
        groups << QStringLiteral("  MALE ") + r;
    return groups;
}

void reportScoreFileNotWritten(const QString& path)
{
    reportNotSaved(QStringLiteral("The score file %1").arg(QFileInfo(path).fileName()),
                   QString::fromLatin1(FileNotWrittenReason).arg(QDir::toNativeSeparators(path)));
}
