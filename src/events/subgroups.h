#pragma once

#include <QString>
#include <QVector>

// Sub age groups of a multi-age event: one `events` row per group, all with the event's number,
// lettered A, B, C ... from the youngest group. Works on MeetDatabase.

inline constexpr int MaxSubGroups = 20;
inline constexpr int OldestAge = 109;

struct SubGroup {
    int low = 0;
    int high = 0;
    int finalHeats = 0; // 1 to 3 for a prelim/final event
};

// "8&UN" for 0-8, "15&OV" for 15-109, "11-12" otherwise (values compared as numbers).
QString SubAgeGroupText(const QString& low, const QString& high);

enum class SubGroupFault {
    None,
    Range,      // outside lo..hi, high below low, a gap or an overlap
    Ends,       // the first does not start at lo or the last does not end at hi
    FinalHeats, // a prelim/final group without 1, 2 or 3 final heats
};

// The checks of a list of at least one group, in the order the director is told of them.
SubGroupFault CheckSubGroups(const QVector<SubGroup>& groups, int lo, int hi, bool prelimFinal);

// Makes the event a plain event again: every row but the one of the lowest Sub is deleted (its
// sync id logged as a deleted "Event"), and the remaining row loses its sub-group fields.
void RemoveSubGroups(qint16 evv);

// Stores at least two groups. The event's rows, in Sub order, take the groups in turn, so the
// event's first row becomes group A and each existing row keeps its sync id; rows beyond the new
// number of groups are deleted (and logged), missing ones are added as copies of the first row's
// event fields. Each row is marked changed and a row without a sync id gets a provisional one.
void WriteSubGroups(qint16 evv, const QVector<SubGroup>& groups, bool prelimFinal);

// The age range an event's groups must cover: that of its existing sub groups (the lowest low, the
// highest high), else the event's own Low and High. False when the event has no row.
bool SubGroupRange(qint16 evv, qint16& lo, qint16& hi);

// The heading of the sub-group window: "# <evv>", then the first row's sex, age group, distance and
// stroke. A first row without an age group is given a blank one.
QString SubGroupHeading(qint16 evv);

// The rows of an event in Sub order as the sub-group window shows them, each field trimmed.
struct SubGroupRow {
    QString low;
    QString high;
    QString finalHeats;
    QString rounds;
    QString desc;
};
QVector<SubGroupRow> SubGroupRows(qint16 evv);

// Marks every row of the event changed and gives each row without a sync id (0 or none) a
// provisional one; a provisional id already given is kept.
void MarkEventRowsChanged(qint16 evv);
