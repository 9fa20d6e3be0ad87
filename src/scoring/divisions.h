#pragma once

#include <QString>
#include <QStringList>

// Scoring divisions (frmdivisions): up to ten groups of teams, stored in `divisions` one row per
// member (NUM = the group, NAMEe, SHORT, TEAM, TEXT1 = the group's name, TYPE = the method).

inline constexpr int DivisionSlots = 10;

namespace divisionsmsg
{
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* Cleared =
    "Be sure to setup your Scoring Divisions AFTER all TEAM entries are in the "
    "meet\r\rif you are using this feature. Previous settings have been removed.";
inline constexpr const char* WarningTitle = "Warning";
inline constexpr const char* NoActiveGroup =
    "You must first designate an ACTIVE group to which teams will be added";
inline constexpr const char* ClearGroup = "Clear all entries from GROUP #";
inline constexpr const char* SelectGroup = "Select an ACTIVE group first";
inline constexpr const char* SelectGroupTitle = "Select Group";
inline constexpr const char* HelpTitle = "Brief Help...";
inline constexpr const char* Help =
    "Select an ACTIVE group and double click on a team to add it to that group.\r"
    "Each group of teams will be score separately as if they were separate meets.";
inline constexpr const char* Failed = "The scoring divisions could not be stored:\r%1";
} // namespace divisionsmsg

struct DivisionGroup {
    QString name;      // Text2(S)
    QStringList lines; // Combo1(S): team lines (name 25, id 10, initials)
};

struct DivisionsValues {
    QStringList teams;                   // List1: the team lines of the meet
    DivisionGroup groups[DivisionSlots]; // slots 1..10 at 0..9
    int method = 1;                      // OptDivType: 1 or 2
};

// The meet's teams and the stored groups; the method as stored (1 when none is).
void loadDivisions(DivisionsValues& v);
// Replaces the whole table by the groups that have teams, in one transaction. False when the
// database failed (told).
bool storeDivisions(const DivisionsValues& v);
// A group line rebuilt from a stored row: name (25), id (10), initials (4).
QString divisionLine(const QString& name, qint64 team, const QString& initials);

// Empties `divisions` after the meet's teams changed, with the reminder when there were rows.
void ClearDivisions();
