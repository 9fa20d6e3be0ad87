#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Scoring age groups: the individual groups of FrmAges and the masters groups of frmmastersages,
// both kept in `agegroups` (rewritten whole by each; their numeric reader LoadAgeGroups is
// results/agebounds.h), and the age groups of the events themselves (GetScoringAgeGroups).

inline constexpr int ScoringAgeRows = 20;

namespace agesmsg
{
inline constexpr const char* Caption = "Specify Age Groups";
inline constexpr const char* InstructionsTitle = "Instructions:";
inline constexpr const char* Instructions =
    "The meet may be scored by grouping age groups together as needed.  For example, if your meet has events "
    "for 8&UN, 9-10, 11-12, 13-14, 15&OV you may ask for a scoring breakdown like 10&UN,11-14, 15&OV.  This "
    "would group all scores earned in the 8&UN and 9-10 events together and produce either team or "
    "individual "
    "scores based on these age groups.\r\rEnter the age groups to be used for scoring this meet.\rTo "
    "designate "
    "8 & Under, make the lower age 0 and the upper age 8.\rTo designate 15 & Over, make the lower age 15 and "
    "the "
    "upper age 109. \rFor 11-12 use 11 for the lower and 12 for the upper.";
inline constexpr const char* SplitReminderTitle = "Reminder";
inline constexpr const char* SplitReminder =
    "If you are combining A SPLIT MEET and wish to SCORE the combined meet,\r\rthen just select SCORE after "
    "combining IF THE POINT VALUES WERE.\rCORRECT ON THE SEPARATE MEETS since point would have been "
    "correctly "
    "assigned there.\r\rIf POINT VALUES were NOT correct in the separate meets, then\rto have points "
    "assigned to "
    "your combined meet, you MUST bring up\r\rEvent 1 in ENTER RESULTS and click NEXT to cycle through all "
    "the"
    "\r\revents.  As each event is saved, points are assigned. \r\rTHEN go to the scoring screen to SCORE "
    "which "
    "totals the assigned points.";
inline constexpr const char* Failed = "The age groups could not be stored:\r%1";
} // namespace agesmsg

// One row of FrmAges' grid.
struct AgeRow {
    QString low;
    QString high;
};
// The 20 rows: the first 20 stored individual rows in ID order, the rest blank (" ").
QVector<AgeRow> loadScoringAgeRows();
// OK: replaces the whole table by the rows whose upper age is above 0 (ID 1, 2, ... in grid order,
// bounds trimmed, IR "I"), in one transaction. False when the database failed (told).
bool saveScoringAgeRows(const QVector<AgeRow>& rows);

// The distinct age groups of the events: keys (26 characters: sex, low 5, high 5, title 15) and
// event lists (3 characters per event), elements 1..count. Without events nothing changes.
void GetScoringAgeGroups(qint16& count, QStringList& keys, QStringList& eventLists);
// The key and event item of one events row, as GetScoringAgeGroups builds them.
QString scoringGroupKey(const QString& sex, const QString& low, const QString& high, const QString& title);
QString scoringEventItem(int eventNumber);

// The reminder about scoring a combined split meet.
void SplitMeetReminder();

// ---- masters age groups (frmmastersages)

namespace mastersmsg
{
inline constexpr const char* Caption = "Age Groups:";
inline constexpr const char* InstructionsTitle = "Instructions for MASTERS MEETS";
inline constexpr const char* Instructions = "For Masters Meets, the assumption is that genders and age "
                                            "groups may swim in\rthe SAME event and will later "
                                            "be separated for results and scoring.\r\rEnter the age groups "
                                            "you plan to use for this meet.\rTo designate "
                                            "23 & Under, make the lower age 0 and the upper age 23.\rTo "
                                            "designate 95 & Over, make the lower age 95 and "
                                            "the upper age 999.";
} // namespace mastersmsg

// A list row: the lower bound in six, four blanks, the upper bound in six (or as typed when
// `padHigh` is false, as a relay row added by the director).
QString mastersRow(const QString& low, const QString& high, bool padHigh = true);
// The bounds a list row holds (characters 1-6 and 11-16, trimmed).
QString mastersRowLow(const QString& row);
QString mastersRowHigh(const QString& row);
QStringList mastersIndividualDefaults();
QStringList mastersRelayDefaults(bool metres);

struct MastersAgesValues {
    QStringList individual; // List1
    QStringList relay;      // List2
    bool metres = false;    // the pool length names metres
    QString poolLength;     // as stored
};
// The stored groups (defaults for a kind without rows) and the pool.
void loadMastersAges(MastersAgesValues& v);
// OK and the close box: the whole table becomes the two lists (ID from 1 in each), one transaction.
bool saveMastersAges(const MastersAgesValues& v);
// The pool length of the meet row ("" without one).
QString meetPoolLength();
