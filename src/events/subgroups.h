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

// Marks every row of the event changed and gives each row without a sync id (0 or none) a
// provisional one; a provisional id already given is kept.
void MarkEventRowsChanged(qint16 evv);

// What the sub age group window reads of an event's rows, in Sub order (texts trimmed).
struct StoredSubGroup {
    QString low, high;  // subLow, subhigh
    QString finalHeats; // subfinalheats
    QString rounds;     // rounds ("P/F" for prelims and finals)
    QString desc;       // DESC
};

// The window's opening: a first row without an age group gets a blank one, and `caption` is
// "# " with the number, gender, age group, distance and stroke of the first row. The groups as
// stored (at most MaxSubGroups). False when the meet could not be read (told by MsgBox).
bool openSubGroups(qint16 evv, QString& caption);
bool readSubGroups(qint16 evv, QVector<StoredSubGroup>& rows);

// The window's OK with groups checked: at least two are stored, fewer make the event plain again;
// then every row is marked changed. Clear: the event made plain. False when the write failed
// (told by MsgBox).
bool storeSubGroups(qint16 evv, const QVector<SubGroup>& groups, bool prelimFinal);
bool clearSubGroups(qint16 evv);

// The age range an event's groups must cover: that of its existing sub groups (lowest low, highest
// high), else the event's own Low and High. False when the event has no row or could not be read
// (told).
bool subGroupRange(qint16 evv, qint16& lo, qint16& hi);
