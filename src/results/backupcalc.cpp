/*
 * Turns up to three backup times per lane and the pad time into an official time, a difference and
 * a proposed backup. The live grid and the report rows have separate calculations with rules of
 * their own, so a change to one doesn't reach the other. Both go over the lanes twice: the first
 * pass gathers the differences, the second needs their finished average. Times travel as text, are
 * compared in seconds and added up in hundredths.
 */
#include "results/backupcalc.h"

#include "platform/gridarray.h"
#include "platform/val.h"
#include "results/splits.h"
#include "store/fixedtime.h"
#include "store/timetext.h"

#include <cmath>

namespace
{

// The same limit in two forms, for doubles and for whole hundredths; they must change together, or
// colours and averages would follow different limits.
constexpr double Tolerance = 0.3;
const FixedTime FixedTolerance = FixedTime::fromHundredths(30);

// A decimal point marks a time, so an empty cell, a blank and the text "NONE" in the pad column
// all count as no time.
bool holdsTime(const QString& text)
{
    return text.contains(QLatin1Char('.'));
}

// The seconds of a time text as the calculation reads it; 0 for a text that holds no time.
double seconds(const QString& text, bool diving)
{
    return Val(TimeToSeconds(text, diving));
}

QString officialOf(const QString& a, const QString& b, const QString& c, bool diving)
{
    return OfficialTime(TimeToSeconds(a, diving), TimeToSeconds(b, diving), TimeToSeconds(c, diving));
}

// A fixed number of seconds shown as a time.
QString shownTime(FixedTime t, bool diving)
{
    return SecondsToTime(t.format2(), diving);
}

// "#######.##": the digits that are there, "." for 0.
QString optionalDecimals(double value)
{
    // Working in whole hundredths avoids binary remainders: 65.5 gives 6550, then "65", "." and
    // "50" with its last zero cut, so "65.5"; 0.07 gives ".07".
    const std::int64_t cents = std::llround(std::fabs(value) * 100.0);
    QString out = cents >= 100 ? QString::number(cents / 100) : QString();
    out += QLatin1Char('.');
    const std::int64_t rest = cents % 100;
    if (rest != 0) {
        QString decimals = QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        out += decimals;
    }
    if (value < 0 && cents != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

// A view of one grid row that writes straight through to the grid, so a value set in one step is
// what the next step reads back. It holds a reference and must not outlive the grid.
class Cells
{
public:
    Cells(GridArray& grid, int row) : m_grid(grid), m_row(row) {}
    QString text(int col) const { return m_grid.value(m_row, col).toString(); }
    bool holds(int col) const { return holdsTime(text(col)); }
    void set(int col, const QVariant& v) { m_grid.setValue(m_row, col, v); }

private:
    GridArray& m_grid;
    int m_row;
};

} // namespace

QString backupStyleName(const QString& code)
{
    static const char* const names[] = {"RED", "BLUE", "GREEN", "YELLOW"};
    const QString c = code.trimmed();
    if (c.size() == 1 && c.at(0) >= QLatin1Char('1') && c.at(0) <= QLatin1Char('4'))
        return QString::fromLatin1(names[c.at(0).unicode() - '1']);
    return QString();
}

BackupTotals calculateBackups(GridArray& grid, int lastLane, int viewMode, bool diving,
                              const std::array<bool, 21>& codeLanes)
{
    const auto codeLane = [&](int r) { return r >= 0 && r < int(codeLanes.size()) && codeLanes[size_t(r)]; };
    using namespace backupcol;
    const auto official = [&](const Cells& row) {
        return SecondsToTime(officialOf(row.text(Time1), row.text(Time2), row.text(Time3), diving), diving);
    };
    // Official minus pad, so a positive difference means a slower backup: 60.50 against 60.00
    // gives 0.50. The Official cell must be set before this is called.
    const auto difference = [&](const Cells& row) {
        return FixedTime::fromDouble(seconds(row.text(Official), diving) - seconds(row.text(Prime), diving));
    };

    std::int64_t sum = 0; // hundredths
    int counted = 0;
    for (int r = 1; r <= lastLane; ++r) {
        Cells row(grid, r);
        row.set(Official, official(row));
        if (!row.holds(Official) || !row.holds(Prime) || codeLane(r))
            continue;
        const FixedTime d = difference(row);
        // The failed-heat view counts each lane that gets this far; the times view leaves out
        // those more than 0.30 apart, so one bad watch doesn't pull the average. Differences of
        // 0.10, 0.20 and 0.90 average 0.15 in the times view and 0.40 in the failed-heat view.
        if (viewMode == BackupViewFailedHeat || (viewMode == BackupViewTimes && d.abs() <= FixedTolerance)) {
            sum += d.hundredths();
            ++counted;
        }
    }
    const FixedTime total = FixedTime::fromHundredths(sum);
    // The average is cut toward zero in hundredths.
    const FixedTime average = FixedTime::fromHundredths(counted > 0 ? sum / counted : 0);

    for (int r = 1; r <= lastLane; ++r) {
        Cells row(grid, r);
        // The grid is recalculated in place, so colours left by an earlier call have to go first.
        for (int c = Colour1; c <= Last; ++c)
            row.set(c, QString::fromLatin1(backupcolour::None));
        const bool hasPad = row.holds(Prime);
        const double pad = seconds(row.text(Prime), diving);
        if (viewMode == BackupViewTimes) {
            for (int c = Time1; c <= Time3; ++c) {
                // Time column 1 is coloured through column 9, and so on. Without a pad time, a
                // time that is present is marked red too.
                if (row.holds(c) && (!hasPad || std::fabs(seconds(row.text(c), diving) - pad) > Tolerance))
                    row.set(c + 8, QString::fromLatin1(backupcolour::Red));
            }
        }
        row.set(Official, official(row));
        const bool hasOfficial = row.holds(Official);
        const bool both = hasOfficial && hasPad;
        const double off = seconds(row.text(Official), diving);
        if (codeLane(r)) {
            // Not counted in the totals, so no difference shown either: the column adds up to them.
            row.set(Delta, QString());
            row.set(Backup, QString());
            row.set(Use, 0);
            continue;
        }
        row.set(Delta, both ? difference(row).format2() : QString());

        if (viewMode == BackupViewTimes) {
            // The average comes off because differences are official minus pad: with an average of
            // 0.10, an official 60.90 is proposed as 60.80.
            const QString adjusted =
                shownTime(FixedTime::fromDouble(seconds(row.text(Official), diving)) - average, diving);
            if (hasOfficial && !hasPad)
                row.set(Backup, adjusted);
            if (both && pad - off > Tolerance) {
                row.set(Colour1 + 3, QString::fromLatin1(backupcolour::Blue));
                row.set(Backup, adjusted);
            }
            if (both && off - pad > Tolerance) {
                row.set(Colour1 + 3, QString::fromLatin1(backupcolour::Green));
                row.set(Backup, adjusted);
            }
            if (both && std::fabs(off - pad) <= Tolerance)
                row.set(Backup, row.text(Official));
            // Runs after blue and green and may replace either colour. With a pad of 60.00, times
            // 60.10 and 61.00 and an official of 60.55, one of the two times agrees with the pad,
            // so the cell turns yellow.
            if (std::fabs(off - pad) > Tolerance) {
                int times = 0;
                int near = 0;
                for (int c = Time1; c <= Time3; ++c) {
                    if (!row.holds(c))
                        continue;
                    ++times;
                    if (std::fabs(seconds(row.text(c), diving) - pad) <= Tolerance)
                        ++near;
                }
                if (times == 2 && near == 1)
                    row.set(Colour1 + 3, QString::fromLatin1(backupcolour::Yellow));
            }
            // Settles the edge of the limit by the two-decimal text: as doubles, 30.30 less 30.00
            // comes out slightly above 0.3 and got an adjusted proposal above, but the shown 0.30
            // passes here and the official time replaces it.
            const double shownDelta = Val(row.text(Delta));
            if (shownDelta != 0 && std::fabs(shownDelta) <= 0.30)
                row.set(Backup, row.text(Official));
        } else if (viewMode == BackupViewFailedHeat && both) {
            // The pad times keep the order of finish; the watches give the absolute time.
            row.set(Backup, shownTime(FixedTime::fromDouble(pad) + average, diving));
            // Ticked again at each calculation in this view. The times view leaves the tick alone,
            // apart from lanes with a result code, so a choice made by hand survives a
            // recalculation.
            row.set(Use, -1);
        }
    }
    return {QString::fromLatin1(TotalCaption) + total.format2(),
            QString::fromLatin1(AverageCaption) + average.format2()};
}

void calculateSheetRows(QVector<BackupSheetRow>& rows, int viewMode, bool diving, QString& label1,
                        QString& label2)
{
    if (rows.isEmpty() || viewMode > BackupViewFailedHeat)
        return;
    std::int32_t sum = 0; // hundredths
    int count = 0;
    // Rounds the average to the nearest hundredth, where the grid calculation cuts it: 50 over
    // three lanes gives 17 here and 16 there. With nothing counted the average is 0.
    const auto totals = [&] {
        label1 = QString::fromLatin1(TotalCaption) + FixedTime::fromHundredths(sum).format2();
        int average = 0;
        if (count > 0) {
            average = RoundHalfEven(static_cast<double>(sum) / count);
            label2 = QString::fromLatin1(AverageCaption) + FixedTime::fromHundredths(average).format2();
        }
        return average;
    };
    const auto addDifference = [&](BackupSheetRow& row, const QString& official) {
        const FixedTime d = FixedTime::fromDouble(Val(official) - seconds(row.line[6], diving));
        row.line[7] = d.format2();
    };

    if (viewMode < BackupViewFailedHeat) {
        for (BackupSheetRow& row : rows) {
            row.id = 0;
            for (int i = 1; i <= 3; ++i) {
                // Times sit in line[2] to line[4] and their marks in line[9] to line[11], so i = 2
                // reads line[3] and marks line[10]. Without a pad no time is marked, unlike in the
                // grid.
                const QString& time = row.line[1 + i];
                if (holdsTime(time) && holdsTime(row.line[6]) &&
                    std::fabs(seconds(time, diving) - seconds(row.line[6], diving)) > Tolerance)
                    row.line[8 + i] = QString::number(i);
                else if (i == 3)
                    row.line[11] = QStringLiteral("0");
            }
            const QString official = officialOf(row.line[2], row.line[3], row.line[4], diving);
            row.line[5] = SecondsToTime(official, diving);
            if (holdsTime(row.line[6]) && holdsTime(row.line[5])) {
                addDifference(row, official);
                if (std::fabs(Val(row.line[7])) <= Tolerance) {
                    // Rounding at each step keeps the sum in whole hundredths, as 0.29 * 100 is
                    // slightly below 29 in a double.
                    sum = RoundHalfEven(Val(row.line[7]) * 100 + sum);
                    ++count;
                }
            } else {
                row.line[7] = QString();
            }
        }
        const int average = totals();
        for (BackupSheetRow& row : rows) {
            const double pad = seconds(row.line[6], diving);
            const double official = seconds(row.line[5], diving);
            const bool both = holdsTime(row.line[5]) && holdsTime(row.line[6]);
            if (both && pad - official > Tolerance) {
                row.line[12] = QStringLiteral("4");
                row.line[8] = SecondsToTime(
                    (FixedTime::fromDouble(official) + FixedTime::fromHundredths(average)).format2(), diving);
                row.id = -1;
            }
            if (both && official - pad > Tolerance) {
                row.line[13] = QStringLiteral("4");
                row.line[8] = row.line[6];
                row.id = -1;
            }
            if (both && std::fabs(official - pad) <= Tolerance) {
                row.line[8] = row.line[6];
                row.id = -1;
            }
            // The cases are tested in turn, not as alternatives, so this one can replace the
            // proposal of an earlier case while that case's mark remains.
            int present = 0;
            int near = 0;
            for (int i = 2; i <= 4; ++i) {
                if (!holdsTime(row.line[i]))
                    continue;
                ++present;
                if (std::fabs(seconds(row.line[i], diving) - pad) <= Tolerance)
                    ++near;
            }
            if (present == 2 && std::fabs(official - pad) > Tolerance && near == 1) {
                row.line[14] = QStringLiteral("4");
                row.line[8] = row.line[6];
                row.id = -1;
            }
            const double v = Val(row.line[7]);
            if (0 < v && v <= Tolerance && v < 9999) {
                row.line[8] = row.line[6];
                row.id = -1;
            }
        }
        return;
    }

    for (BackupSheetRow& row : rows) {
        row.id = 0;
        row.line[8] = QString();
        QString times[3];
        for (int i = 0; i < 3; ++i) {
            const QString& time = row.line[2 + i];
            times[i] = optionalDecimals(holdsTime(time) ? seconds(time, diving) : 0.0);
        }
        const QString official = OfficialTime(times[0], times[1], times[2]);
        row.line[5] = SecondsToTime(official, diving);
        if (holdsTime(row.line[6]) && holdsTime(row.line[5])) {
            addDifference(row, official);
            sum = RoundHalfEven(Val(row.line[7]) * 100 + sum);
            ++count;
        } else {
            row.line[7] = QString();
        }
        // Without a pad there is nothing to shift, so the official backup itself is proposed, and
        // ticked if it holds a time.
        if (!holdsTime(row.line[6])) {
            row.line[8] = row.line[5];
            if (holdsTime(row.line[8]))
                row.id = -1;
        }
    }
    const int average = totals();
    for (BackupSheetRow& row : rows) {
        if (holdsTime(row.line[6]) && holdsTime(row.line[5])) {
            // Pad plus average moves the pad onto the watches' scale: pads 60.00 and 61.00 with
            // officials 60.50 and 61.20 average 0.35, so the proposals are 60.35 and 61.35 and the
            // gap between the lanes is kept.
            row.line[8] = SecondsToTime(
                (FixedTime::fromDouble(seconds(row.line[6], diving)) + FixedTime::fromHundredths(average))
                    .format2(),
                diving);
            if (holdsTime(row.line[8]))
                row.id = -1;
        }
    }
}

TypedBackupTime typeBackupTime(const QString& typed)
{
    const QString digits = typed.trimmed();
    // Characters are checked before the length, so "1a" is refused, while "123" or an empty text
    // comes back as emptied.
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {TypedBackupTime::Refused, QString()};
    }
    if (digits.size() < 4)
        return {TypedBackupTime::Emptied, QString()};
    const TypedSplit time = typeSplit(digits);
    if (time.refused)
        return {TypedBackupTime::Refused, QString()};
    return {TypedBackupTime::Accepted, time.text};
}

bool backupMoveOn(int lastLane, int lastCol, int currentLane, int gridLaneCount, int& lane, int& col)
{
    if (lastCol != backupcol::Time3 || gridLaneCount < 1)
        return false;
    // In a grid of 6 lanes, current lane 3 leads to 4 and lane 6 to 1. The wrap tests both the
    // lane left and the current one, so the result never exceeds the grid.
    lane = (lastLane >= gridLaneCount || currentLane >= gridLaneCount) ? 1 : currentLane + 1;
    col = backupcol::Time1;
    return true;
}
