#pragma once

#include <QString>
#include <QVector>

// The lane string that every console import hands to the heat: 8-character fields, a result field
// first when the console reports one, the splits in swimming order, the final time last.
namespace lanestrings
{
// What one lane string gives the working row and the entry.
struct LaneValues {
    QString time;                // shown time ("DQ" for a disqualification)
    QString dectime;             // its seconds text
    QString padTime;             // seconds text of the last field
    bool dq = false;             // "DQ" in the first 8 characters
    QString recordTime;          // the text the record check reads (the last 8 characters)
    bool missingAthlete = false; // data for a row without a swimmer
};
// `name` is the row's name (a single blank for a placeholder row). A string holding "NS" whose last
// field holds no time shows the no-swim in a swimmer's row. A lone "NT" in a row without a swimmer
// is blanked as a scratch there is, and flags no missing athlete.
LaneValues readLane(const QString& lane, const QString& name, bool diving);

// The split fields of a lane string (from the ninth character, 8 each, the last may be shorter).
QVector<QString> splitFields(const QString& lane);

// One split row of a swimmer.
struct Split {
    int number = 0; // SPLITNUM
    QString time;   // TIME
    QString dectime;
    bool timeNull = false; // TIME is Null
};
// The swimmer's splits tidied: trailing non-times dropped, non-times blanked, and a list in which
// only every second split holds a time (at least two of them) folded to those times.
QVector<Split> TidySplits(QVector<Split> splits);

// The new split rows of a lane string, tidied.
QVector<Split> splitsOfLane(const QString& lane);
} // namespace lanestrings
