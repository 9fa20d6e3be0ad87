#include "timing/lanestrings.h"

#include "platform/val.h"
#include "store/timetext.h"

#include <algorithm>

namespace lanestrings
{
LaneValues readLane(const QString& lane, const QString& name, bool diving)
{
    LaneValues v;
    const QString last = lane.right(8);
    v.dq = lane.left(8).contains(QLatin1String("DQ"));
    if (v.dq) {
        v.time = QStringLiteral("DQ");
        v.dectime = TimeToSeconds(QStringLiteral("DQ"), diving);
    } else if (lane.isEmpty()) {
        v.time = QString();
        v.dectime = QStringLiteral(" ");
    } else {
        v.time = last;
        v.dectime = TimeToSeconds(last, diving);
    }
    v.recordTime = last;
    const bool scratch = lane.contains(QLatin1String("SCR"));
    const bool noSwim = lane.contains(QLatin1String("NS"));
    // A no-swim whose string ends without a time (a console's result field followed by empty time
    // fields) is shown as the no-swim it is; a row without a swimmer stays blank.
    if (noSwim && !v.dq && name.size() >= 2 && Val(v.dectime) <= 0) {
        v.time = QStringLiteral("    NS  ");
        v.dectime = TimeToSeconds(v.time, diving);
    }
    const bool noSwimmer = name.trimmed().isEmpty();
    // "No time" for a lane without a swimmer (a timer file's empty lane) is no time that came in.
    const bool noTimeForEmptyLane = noSwimmer && lane.trimmed() == QLatin1String("NT");
    v.missingAthlete = noSwimmer && !scratch && !noSwim && !noTimeForEmptyLane && !lane.trimmed().isEmpty();
    if ((name.size() < 2 && scratch) || noTimeForEmptyLane) {
        v.time = QStringLiteral(" ");
        v.dectime = QStringLiteral(" ");
    }
    v.padTime = lane.isEmpty() ? QStringLiteral(" ") : TimeToSeconds(last, diving);
    return v;
}

QVector<QString> splitFields(const QString& lane)
{
    QVector<QString> fields;
    for (qsizetype p = 8; p < lane.size(); p += 8)
        fields.append(lane.mid(p, 8));
    return fields;
}

namespace
{
// A split that holds a time: no "S" or "D" and a seconds value above 0.
bool isTime(const QString& text)
{
    if (text.contains(QLatin1Char('S')) || text.contains(QLatin1Char('D')))
        return false;
    const QString seconds = TimeToSeconds(text, false);
    const double value = Val(seconds);
    return value > 0 && value < timecode::NT;
}
} // namespace

QVector<Split> TidySplits(QVector<Split> splits)
{
    std::sort(splits.begin(), splits.end(),
              [](const Split& a, const Split& b) { return a.number < b.number; });
    // Trailing non-times.
    while (!splits.isEmpty()) {
        const Split& s = splits.last();
        if (!s.timeNull && isTime(s.time))
            break;
        splits.removeLast();
    }
    // Non-times blanked.
    for (Split& s : splits) {
        const QString time = s.timeNull ? QStringLiteral(" ") : s.time;
        s.timeNull = false;
        if (time.contains(QLatin1Char('.'))) {
            s.time = time;
            s.dectime = TimeToSeconds(time, false);
        } else {
            s.time = QStringLiteral(" ");
            s.dectime = QStringLiteral(" ");
        }
    }
    // Every second split holding the times: keep those. One time alone shows no such pattern: a
    // lap without a time before the only timed one keeps its place (a missed touch at the 50).
    bool oddHoldsTime = false;
    int times = 0;
    for (int i = 0; i < splits.size(); ++i) {
        const bool timed = splits[i].time.contains(QLatin1Char('.'));
        times += timed ? 1 : 0;
        if (i % 2 == 0)
            oddHoldsTime = oddHoldsTime || timed;
    }
    if (!oddHoldsTime && times >= 2) {
        QVector<Split> folded;
        for (int i = 1; i < splits.size(); i += 2) {
            Split s = splits[i];
            s.number = s.number / 2;
            folded.append(s);
        }
        splits = folded;
    }
    return splits;
}

QVector<Split> splitsOfLane(const QString& lane)
{
    QVector<Split> splits;
    int number = 1;
    for (const QString& field : splitFields(lane))
        splits.append(Split{number++, field, TimeToSeconds(field, false), false});
    return TidySplits(splits);
}
} // namespace lanestrings
