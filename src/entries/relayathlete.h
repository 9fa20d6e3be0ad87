#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The New Athlete dialog (frmnewcomp, through newswim) and the older New Relay Athlete dialog
// (FrmNewRelayAthlete): a competitor who is not yet in the meet, with an entry into the event when it
// is an individual event. Plain values in, messages through MsgBox, one transaction, bound values.

namespace newathletemsg
{
inline constexpr const char* Caption = "New Athlete";
inline constexpr const char* Entering = "Entering New Athlete";
inline constexpr const char* ForRelays = "Add Athlete For Relays";
inline constexpr const char* HeatLane = "In HEAT: %1   LANE: %2";
inline constexpr const char* FullName = "Enter full name.";
inline constexpr const char* AgeAndGender = "Must enter AGE and GENDER.";
inline constexpr const char* AgeAndGenderTitle = "Note:";
inline constexpr const char* AlreadyInMeet =
    "Athlete: %1 %2 of %3 is already in the meet.\r\rThis event will be added to this athlete's events.";
inline constexpr const char* AlreadyInMeetTitle = "Already in the meet";
inline constexpr const char* AlreadyInEvent = "This athlete is already in this event.";
inline constexpr const char* NotAdded = "The new athlete";

inline constexpr const char* RelayCaption = "New Relay Athlete";
inline constexpr const char* NeedAge = "Must enter an age!";
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* NameExists = "Athlete of this name already exists!\r\r\rContinue anyway?";
inline constexpr const char* NameExistsTitle = "Duplicate Names";
inline constexpr const char* NeedNames = "Must enter a first and last name.";
} // namespace newathletemsg

// The team list of the dialog: one 50-character line per team by name, the name in 40 and the TEAMID
// left-aligned in 10.
QStringList newAthleteTeamLines();
qint32 teamIdOfLine(const QString& line);
QString teamNameOfLine(const QString& line);
// The line of `teamId` (0 when none carries it, -1 for an empty list).
int teamLineIndex(const QStringList& lines, qint32 teamId);

// The meet's seed course and age-up date, and its start (for the date check).
struct NewAthleteMeet {
    QString course;
    QDate ageUp;
    QDate start;
};
NewAthleteMeet loadNewAthleteMeet();

// Leaving the seed-time field: digits of more than three characters become a time (a score in a
// diving event), trimmed; a refused text becomes empty. Other texts stay as they are.
QString seedTimeLeft(const QString& text, bool diving);
// Leaving the date of birth (its eight positions, "_" untyped): false (after CheckDate's message)
// when refused; otherwise the age on the age-up date and the registration id from the names.
bool dobLeft(const QString& dob, const QString& first, const QString& mi, const QString& last,
             const NewAthleteMeet& meet, QString& age, QString& reg);

// What the dialog's fields hold at OK.
struct NewAthleteForm {
    QString first;
    QString initial;
    QString last;
    QString teamLine; // the chosen line of the team list (empty when the list is empty)
    bool female = false;
    QString dob; // eight positions, "_" untyped
    QString age;
    QString reg;
    QString seed;
    QString grade;
};

// What OK hands back.
struct NewAthleteAdded {
    qint32 athleteId = 0;
    qint32 entryId = 0;
    QString name;
    QString age;
    QString sex;
    QString team;
    QString seed;
    QString grade;
};

// OK: the checks in order (each refusal told), then the athletes row (unless an athlete of the same
// name and team is taken over) and, for an individual event, the entries row, in one transaction.
// True when the dialog is to close; false leaves it open with what was typed (a failed write is told).
bool addNewAthlete(const NewAthleteForm& form, qint16 event, const NewAthleteMeet& meet,
                   NewAthleteAdded& added);

// The New Relay Athlete dialog's fields.
struct NewRelayAthleteForm {
    QString first;
    QString initial;
    QString last;
    QString age;
    QString year;
    QString reg;
    bool female = false;
};
// Its checks and row after OK (each refusal told); true when the athlete was added.
bool addNewRelayAthlete(const NewRelayAthleteForm& form, qint32 teamId);
