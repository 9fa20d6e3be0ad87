#include "reports/meetresults.h"

#include "platform/val.h"
#include "store/timetext.h"

#include <charconv>
#include <cmath>
#include <utility>

// The pieces of a results row that depend on plain values only.

int resultsPercent(int done, int total)
{
    if (total <= 0)
        return 0;
    return static_cast<int>(std::floor(100.0 * done / total));
}

QString resultsProgressText(int done, int total, bool usms)
{
    const int percent = resultsPercent(done, total);
    // "###" shows nothing for 0.
    const QString number = percent == 0 ? QString() : QString::number(percent);
    return QString::fromLatin1(usms ? resultsmsg::ProgressUsms : resultsmsg::Progress) + number + QLatin1Char('%');
}

namespace
{

QString fit(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

} // namespace

QString resultsRecordLine(const QString& name, const QString& first, const QString& last, const QString& team,
                          const QString& time, const QString& mm, const QString& dd, const QString& year,
                          qint16 columns)
{
    QString holder = first.trimmed() + QLatin1Char(' ') + last.trimmed();
    if (columns != 1 && (first.trimmed() + last.trimmed()).length() >= 20)
        holder = (first.left(1) + QLatin1Char('.') + last.trimmed()).left(20);
    QString t = time.trimmed();
    if (t.length() > 10)
        t = t.right(10);
    const QString date = mm.trimmed() + QLatin1Char('/') + dd.trimmed() + QLatin1Char('/') + year.trimmed();
    return fit(name.trimmed(), 10).toUpper() + fit(holder, 30) + fit(team.trimmed(), 20) + t.rightJustified(10) +
           fit(date, 8);
}

QString resultsCutLine(const QString& entry, int n)
{
    return entry.left(10) + QStringLiteral("    ") + entry.mid(11).trimmed() + QLatin1Char(' ') +
           QChar(QLatin1Char('a').unicode() + n - 1);
}

namespace
{

QString clean(const QString& t)
{
    QString c = t.trimmed();
    if (c.startsWith(QLatin1Char(':')))
        c.remove(0, 1);
    return c;
}

// The seconds of the few times a row's laps are taken between: each read once, not at every lap.
class Seconds
{
public:
    explicit Seconds(bool diving) : m_diving(diving) {}
    double operator()(const QString& t)
    {
        for (int i = 0; i < m_count; ++i)
            if (m_known[i].first == t)
                return m_known[i].second;
        const double value = Val(TimeToSeconds(t, m_diving));
        m_known[m_next] = {t, value};
        m_next = (m_next + 1) % 4;
        m_count = qMin(m_count + 1, 4);
        return value;
    }
    bool diving() const { return m_diving; }

private:
    bool m_diving;
    std::pair<QString, double> m_known[4] = {{QString(), 0}, {QString(), 0}, {QString(), 0}, {QString(), 0}};
    int m_next = 0;
    int m_count = 0;
};

// The difference in its two-decimal text, read back: what Val gives for that text, without the text.
double hundredthsOf(double d)
{
    // An exact half of a hundredth (d * 8 odd) rounds away from zero in the text but to even in
    // to_chars: those, like the values that are not finite, take the text.
    const double eighths = d * 8;
    if (!std::isfinite(d) || (eighths == std::floor(eighths) && std::fmod(eighths, 2) != 0))
        return Val(QString::number(d, 'f', 2));
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, d, std::chars_format::fixed, 2);
    double v = 0;
    if (written.ec != std::errc() || std::from_chars(digits, written.ptr, v).ec != std::errc())
        return Val(QString::number(d, 'f', 2));
    return v;
}

QString lap(const QString& a, const QString& b, Seconds& seconds)
{
    const double d = seconds(a) - seconds(b);
    return clean(SecondsValueToTime(hundredthsOf(d), seconds.diving()));
}

QString bracketed(const QString& x)
{
    return x.length() > 4 ? QLatin1Char('[') + x + QLatin1Char(']') : x;
}

bool whole(double x)
{
    return std::fabs(x - std::round(x)) < 1e-9;
}

} // namespace

QStringList resultsSplitCells(const std::vector<SplitRecord>& splits, int mode, bool relay, int distance,
                              bool diving)
{
    QStringList cells;
    if (mode <= 0 || splits.empty())
        return cells;
    const QString label = QStringLiteral("Splits: ");
    const QString filler = QStringLiteral(" ");
    const double perLeg = splits.size() / 4.0;
    // Both start empty for every row: a lap is never taken against another swimmer's time.
    QString prev;
    QString legStart;
    int position = 0;
    Seconds seconds(diving);
    for (const SplitRecord& rec : splits) {
        ++position;
        // Only a number ahead is filled up to; one that repeats, goes back or is below 1 is placed as it is.
        while (rec.number > position) {
            cells << (mode == 3 && position == 1 ? label : filler) << filler;
            ++position;
        }
        const QString time = rec.time.trimmed();
        const QString cur = clean(rec.time);
        const int k = position;
        if (mode == 1) {
            cells << (k == 1 ? cur : prev.isEmpty() ? QString() : lap(cur, prev, seconds).trimmed());
        } else if (mode == 2) {
            cells << cur;
        } else if (k == 1) {
            cells << label << cur;
            legStart = time;
        } else if (k <= perLeg || !relay || distance == 200) {
            cells << cur;
            cells << ((!cur.isEmpty() && !prev.isEmpty()) ? bracketed(lap(cur, prev, seconds)).trimmed() : QString());
            legStart = time;
        } else {
            const QString legTime = lap(cur, legStart, seconds).trimmed();
            if (perLeg > 0 && whole((k - 1) / perLeg)) {
                if (distance > 200)
                    cells << label;
                cells << ((!time.isEmpty() && !prev.isEmpty()) ? lap(time, prev, seconds).trimmed() : QString());
            } else {
                cells << legTime;
                cells << ((!cur.isEmpty() && !prev.isEmpty()) ? bracketed(lap(cur, prev, seconds)).trimmed()
                                                               : QString());
            }
            if (perLeg > 0 && whole(k / perLeg))
                legStart = time;
        }
        if (!time.isEmpty())
            prev = time;
    }
    return cells;
}

QString resultsRelayName(const QString& first, const QString& last, const QString& suffix, bool threeColumn,
                         bool apFormat, bool capitals)
{
    const auto caps = [capitals](const QString& t) { return capitals ? t.toUpper() : t; };
    const QString blanks(20, QLatin1Char(' '));
    if (threeColumn) {
        const QString name = caps(first.left(1) + QStringLiteral(". ") + last + blanks);
        return name.left(qMax(0, 18 - static_cast<int>(suffix.length()))) + QLatin1Char(' ') + suffix;
    }
    if (apFormat) {
        QString name = first + QLatin1Char(' ') + last;
        if (name.length() > 20)
            name = (first.left(1) + QLatin1Char(' ') + last).left(20);
        return caps(name);
    }
    const QString name = caps(last + QLatin1Char(',') + first + blanks);
    return name.left(qMax(0, 19 - static_cast<int>(suffix.length()))) + QLatin1Char(' ') + suffix;
}

void apWrap(QString& line, QStringList& out)
{
    // The trimmed length counted in place: most calls find the line still short.
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line.at(begin).isSpace())
        ++begin;
    while (end > begin && line.at(end - 1).isSpace())
        --end;
    if (end - begin < 80)
        return;
    line = line.trimmed();
    while (line.length() > 80) {
        const int blank = int(line.lastIndexOf(QLatin1Char(' '), 79));
        if (blank < 0) {
            // No blank in the first 80: break hard after 80 characters.
            out << line.left(80);
            line = line.mid(80);
        } else {
            out << line.left(blank);
            line = line.mid(blank + 1);
        }
    }
}
