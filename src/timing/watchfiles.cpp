/*
 * Reads race files into lines, parses the lines into lanes with up to three time texts, and works
 * out one lane time from those texts. Times stay text and become numbers only to be compared or
 * averaged, so a single or middle time is picked, not recalculated. checkWts and readWtsRows take
 * lines already read, the first to judge the file and the second to build rows, while readDolphin
 * pulls its lines from the device itself. Typed cells go through typedCellTime first, because
 * refusedCellTime relies on the character positions of that layout. No function keeps state
 * between calls.
 */
#include "timing/watchfiles.h"

#include "platform/textrules.h"
#include "platform/val.h"
#include "results/timerfiles.h"
#include "store/timetext.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace watchfiles
{
namespace
{
// The seconds of a watch or button time as the file writes it ("37.5", "1:05.43"); 0 for no time,
// as for a time of 100 minutes or more, which no lane can carry.
double secondsOf(const QString& text)
{
    return timerfiles::fileTime(text).value_or(0.0);
}

bool isTime(const QString& text)
{
    return secondsOf(text) > 0;
}

// The texts that are times, trimmed, in their order.
QStringList presentTimes(const QStringList& texts)
{
    // Texts that are no time drop out, so a position in the result no longer tells which watch the
    // time came from.
    QStringList present;
    for (const QString& t : texts) {
        if (isTime(t))
            present.append(t.trimmed());
    }
    return present;
}

// A number typed into a box, whole and within 1 to `largest`; 0 when the box holds none.
int boxNumber(const QString& text, int largest)
{
    const int n = ValInt(text);
    return n >= 1 && n <= largest ? n : 0;
}

// A number wider than `width` is not cut; the limits wtsPattern gives boxNumber keep its fields at
// their exact width.
QString digits(int n, int width)
{
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

// The "#####.000" pattern: rounded to thousandths, halves away from zero, no leading zero.
QString formatThousandths(double value)
{
    // Rounding before formatting lets std::round settle the halves; the call below then only
    // writes out three decimals, and 0.5 ends as ".500".
    const double rounded = std::round(value * 1000.0) / 1000.0;
    QString text = QString::number(rounded, 'f', 3);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

// Hundredths of a displayed or seconds text, for exact comparisons.
long long hundredths(const QString& seconds)
{
    // Whole numbers are needed because 30.42 - 30.12 is not exactly 0.3 in binary, while 3042 -
    // 3012 is exactly 30.
    return std::llround(Val(seconds) * 100.0);
}

QStringList fieldsOf(const QString& line)
{
    return line.split(QLatin1Char(';'));
}

QString withoutTrailingSemicolon(QString line)
{
    // Only one semicolon goes: "1;;" becomes "1;", which still splits into two fields, the second
    // one empty.
    line = line.trimmed();
    if (line.endsWith(QLatin1Char(';')))
        line.chop(1);
    return line;
}

bool skipped(const QString& line)
{
    // Both passes over WTS lines use this test, so they leave out the same short lines.
    return line.trimmed().size() < 5;
}

int laneOf(const QString& line)
{
    return ValInt(line.section(QLatin1Char(';'), 0, 0));
}
} // namespace

int rowsForLanes(int laneCount)
{
    return std::clamp(laneCount, MinRows, MaxRows);
}

QString displayTime(const QString& seconds)
{
    // The race files' time field, but a blank stays empty.
    return seconds.trimmed().isEmpty() ? QString() : timerfiles::timeField(seconds);
}

QString averageLaneTime(const QStringList& times)
{
    QStringList present = presentTimes(times);
    switch (present.size()) {
    case 0:
        return QString();
    case 1:
        return displayTime(present[0]);
    case 2:
        return displayTime(FormatHundredths((secondsOf(present[0]) + secondsOf(present[1])) / 2.0));
    default: {
        // The middle of three is also the value that two equal times share.
        present = present.mid(0, 3);
        // The order goes by value, since as text "1:05.43" would come before "37.50" although it
        // is the longer time.
        std::sort(present.begin(), present.end(),
                  [](const QString& x, const QString& y) { return secondsOf(x) < secondsOf(y); });
        return displayTime(present[1]);
    }
    }
}

QString dolphinLaneTime(const QString& a, const QString& b, const QString& c)
{
    const QStringList present = presentTimes({a, b, c});
    switch (present.size()) {
    case 0:
        return QString();
    case 1:
        return present[0];
    case 2: {
        // Going through thousandths removes binary noise before the cut: 31.21 and 31.24 average
        // 31.225, and dropping the last digit leaves 31.22. A direct cut could turn a mean stored
        // just below its true value into one hundredth less.
        QString mean = formatThousandths((secondsOf(present[0]) + secondsOf(present[1])) / 2.0);
        mean.chop(1); // cut to hundredths, not rounded
        return mean;
    }
    default: {
        const QString& w1 = present[0];
        const QString& w2 = present[1];
        const QString& w3 = present[2];
        // When two of three values are equal, the middle value is the same number, so these tests
        // only settle which text is returned. After w1 matches neither, w2 and w3 are the one pair
        // left: 30.10, 30.25, 30.25 gives 30.25.
        if (secondsOf(w2) == secondsOf(w1) || secondsOf(w3) == secondsOf(w1))
            return w1;
        if (secondsOf(w3) == secondsOf(w2))
            return w2;
        QStringList sorted = present;
        std::sort(sorted.begin(), sorted.end(), [](const QString& x, const QString& y) { return secondsOf(x) < secondsOf(y); });
        return sorted[1];
    }
    }
}

TypedTime typedCellTime(const QString& typed, QString& cell)
{
    cell.clear();
    const QString text = typed.trimmed().toUpper();
    if (text.isEmpty())
        return TypedTime::Blank;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return TypedTime::NotDigits;
    }
    // Short input is filled with blanks on the left and long input loses its leading digits, so
    // "1234567" is taken as "234567" and becomes "23:45.67".
    QString six = (QStringLiteral("      ") + text).right(6);
    for (int i = 0; i < 6; ++i) {
        // A zero is blanked only at the start or after a blank, so zeros behind a real digit stay.
        // "000512" turns into three blanks and "512", shown as "  : 5.12", while "10500" becomes "
        // 1:05.00".
        if (six[i] == QLatin1Char('0') && (i == 0 || six[i - 1] == QLatin1Char(' ')))
            six[i] = QLatin1Char(' ');
    }
    cell = six.mid(0, 2) + QLatin1Char(':') + six.mid(2, 2) + QLatin1Char('.') + six.mid(4, 2);
    return TypedTime::Time;
}

bool refusedCellTime(const QString& cell)
{
    if (cell.trimmed().isEmpty())
        return false;
    // Mid counts from 1, so character 4 of "mm:ss.hh" is the tens digit of the seconds. This is a
    // text comparison: a blank sorts before "5" and passes.
    const QString tens = Mid(cell, 4, 1);
    if (tens > QLatin1String("5"))
        return true;
    // The lower limit applies only without minutes: "  : 5.12" is refused, " 1:05.00" is taken.
    return Val(Mid(cell, 1, 2)) == 0 && Val(Mid(cell, 4, 2)) < 10;
}

int watchCount(const QString& a, const QString& b, const QString& c)
{
    int n = 0;
    for (const QString& w : {a, b, c})
        n += w.contains(QLatin1Char('.')) ? 1 : 0;
    return n;
}

bool watchesApart(const QString& a, const QString& b, const QString& c)
{
    const QString cells[3] = {a, b, c};
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& p : pairs) {
        const QString& x = cells[p[0]];
        const QString& y = cells[p[1]];
        // A pair with a blank cell is passed over; the first complete pair decides the answer, so
        // with all three watches present that is A and B.
        if (!x.contains(QLatin1Char('.')) || !y.contains(QLatin1Char('.')))
            continue;
        // The limit itself is allowed: 30.12 and 30.42 differ by 30 and are not apart, 30.12 and
        // 30.43 are.
        const long long apart = hundredths(TimeToSeconds(x, false)) - hundredths(TimeToSeconds(y, false));
        return std::llabs(apart) > 30;
    }
    return false;
}

bool readLine(QIODevice& file, QString& line)
{
    // Testing for the end first keeps an empty line (true, with empty text) distinct from the end
    // of the file (false).
    if (file.atEnd())
        return false;
    // CR LF, LF or a lone CR ends the line; what passes MaxLineLength is passed over.
    QByteArray bytes;
    char ch = 0;
    while (file.getChar(&ch)) {
        if (ch == '\n')
            break;
        if (ch == '\r') {
            char next = 0;
            // The next byte is only peeked at, because after a lone CR it already belongs to the
            // following line.
            if (file.peek(&next, 1) == 1 && next == '\n')
                file.getChar(&next);
            break;
        }
        // Bytes beyond the limit are still taken from the device, so the next call starts at a new
        // line and not in the middle of this one.
        if (bytes.size() < MaxLineLength)
            bytes.append(ch);
    }
    line = QString::fromLatin1(bytes);
    return true;
}

QString wtsPattern(const QString& round, const QString& event, const QString& heat, const QString& race)
{
    const QString letter = round == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("F");
    // The race wins over the heat.
    if (Val(race) == 0 && Val(heat) > 0) {
        const int e = boxNumber(event, 999);
        const int h = boxNumber(heat, 99);
        if (e == 0 || h == 0)
            return QString();
        return letter + digits(e, 3) + digits(h, 2) + QStringLiteral("????.WTS");
    }
    const int r = boxNumber(race, 9999);
    if (r == 0)
        return QString();
    return letter + QStringLiteral("?????") + digits(r, 4) + QStringLiteral(".WTS");
}

WtsCheck checkWts(const QStringList& lines)
{
    WtsCheck check;
    const QString first = lines.isEmpty() ? QString() : withoutTrailingSemicolon(lines.first());
    // Only the first line decides whether the file counts as empty; later lines are not held to
    // this form.
    if (first.size() <= 5 || first[0] < QLatin1Char('1') || first[0] > QLatin1Char('9')) {
        check.empty = true;
        return check;
    }
    for (const QString& raw : lines) {
        if (skipped(raw))
            continue;
        QStringList fields = fieldsOf(withoutTrailingSemicolon(raw));
        int removed = 0;
        // Fields are taken off the end until one contains a "B". For "3;B2;37.51" that removes one
        // field and leaves "B2", giving one removed field and button 2. A rowsFound above 0
        // therefore means something follows a button; it does not count lanes.
        while (!fields.isEmpty() && !fields.last().contains(QLatin1Char('B'))) {
            fields.removeLast();
            ++removed;
        }
        if (fields.isEmpty())
            continue; // no button field: nothing to count
        const QString button = fields.last().trimmed();
        // A bare "B" has no number to read, but the fields behind it still count towards
        // rowsFound.
        if (button.size() > 1) {
            const int b = ValInt(button.mid(1));
            if (b >= 1 && b <= 3)
                check.buttons = std::max(check.buttons, b);
        }
        check.rowsFound = std::max(check.rowsFound, removed);
    }
    return check;
}

QVector<WtsRow> readWtsRows(const QStringList& lines)
{
    QVector<WtsRow> rows;
    bool started = false;
    WtsRow current;
    for (const QString& raw : lines) {
        if (skipped(raw))
            continue;
        const QString line = withoutTrailingSemicolon(raw);
        // The lane is handled before the button, so a line without a usable button still opens a
        // row for its lane. Only a change of lane closes a row: lanes 4, 5, 4 give three rows, not
        // two.
        const int lane = laneOf(line);
        if (!started) {
            current.lane = lane;
            started = true;
        } else if (lane != current.lane) {
            rows.append(current);
            current = WtsRow();
            current.lane = lane;
        }
        const QString rest = line.section(QLatin1Char(';'), 1).trimmed();
        if (!rest.startsWith(QLatin1Char('B')))
            continue;
        const QStringList fields = fieldsOf(line);
        if (fields.size() < 3)
            continue; // a button without a time
        const int b = ValInt(rest.section(QLatin1Char(';'), 0, 0).mid(1));
        if (b < 1 || b > 3)
            continue;
        // The time is the last field, whatever stands between it and the button; a later line for
        // the same button and lane replaces it.
        current.buttons[b - 1] = fields.last().trimmed();
    }
    if (started)
        rows.append(current);
    return rows;
}

DolphinRead readDolphin(QIODevice& file)
{
    DolphinRead read;
    QString line;
    if (!readLine(file, line)) { // the header
        read.damaged = true;
        return read;
    }
    bool anyLine = false;
    while (readLine(file, line)) {
        const QString text = line.trimmed();
        if (text.isEmpty())
            continue;
        // Set before the lane is checked, so a file whose lanes are all out of range comes back
        // without lines but is not reported as damaged.
        anyLine = true;
        const QStringList fields = fieldsOf(text + QLatin1Char(';'));
        DolphinLine d;
        d.lane = RoundHalfEven(Val(fields.value(0)));
        if (d.lane < 1 || d.lane > MaxRows)
            continue;
        for (int k = 0; k < 3; ++k) {
            // value() gives an empty text for a field that is not there, so "3;31.20" is a valid
            // line with only the first watch set.
            const QString w = fields.value(k + 1).trimmed();
            if (isTime(w))
                d.watches[k] = w;
        }
        read.lines.append(d);
    }
    read.damaged = !anyLine;
    return read;
}

} // namespace watchfiles
