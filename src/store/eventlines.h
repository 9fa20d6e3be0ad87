#pragma once

#include <QString>

// The fixed-width texts that screens, lists and files show for events and teams, built from plain
// values (no database). Callers cut these lines by column, so every column is part of the contract.

// Event numbers are shown in three columns (event list line, columns 1-3). The event editor must
// refuse numbers outside 1..MaxEventNumber; a stored number above it is never cut to three digits
// (1001 would read as 100) but shown as "***", which no caller reads as an event number.
inline constexpr int MaxEventNumber = 999;
bool eventNumberFits(int eventNumber);

// The fields of one events row that the texts use; a Null field is the empty text or 0.
struct EventFields {
    int EVENTNUM = 0;
    QString SUB;
    QString EVENTSEX;
    QString agegroup;
    QString SubAgeGroup;
    int EVENTDIST = 0;
    QString COURSE;
    QString STROKENAME;
    QString shortstroke;
    QString IR;
    QString LOW;
    QString HIGH;
    QString SENIOR;
    QString DESC;
    QString PRESEED;
    QString FEE;
};

// True when the upper-cased stroke name contains "DIVING".
bool isDivingStroke(const QString& strokeName);
// "M" for diving and for course "S" or "L"; "Y" for any other course.
QString eventUnitLetter(const QString& strokeName, const QString& course);
// EVENTDIST in decimal followed by the unit letter ("100Y", "50M", "3M").
QString eventDistanceText(const EventFields& e);

// Short form of a stroke name: "I.M.", "MED.", "FREE", "BACK", "BREAST", "FLY", else the trimmed name.
QString shortStrokeName(const QString& strokeName);

// Descriptions of GetEventName.
QString eventDescription(const EventFields& e);            // "GIRLS 9-10 100Y FREESTYLE"
QString eventDescriptionAbbreviated(const EventFields& e); // "GIRLS 9-10 200Y MED. REL."
QString eventColumnLine(const EventFields& e);             // sex as stored, 2 blanks, 10 + 10 + 20

// Selections of FillEventList.
enum EventListSelection : int {
    AllRowsWithSubAgeGroups = 1, // every row; a sub group shows its own age group
    MainEventsOnly = 2,          // rows whose sub code is empty or "A"; no sub code shown
};

// Event list line: number in 1-3, sub code right-aligned in 4-5, then sex, age group, distance and
// short stroke, each after one blank. With distanceOnly: distance, blank, short stroke.
QString eventListLine(const EventFields& e, bool distanceOnly, int selection);

// The 65-column event line (sex 1-8, ages 10-11 and 13-14, distance 16-19, stroke 21-40, course
// 48, senior 49, IR 50, format 51, preseed 53, fee 61-65). meetCourse is the meet's course letter.
QString eventLine65(const EventFields& e, const QString& meetCourse);

// The printable title of a 65-column event line ("GIRLS 9-10 100YD FREESTYLE"), right-trimmed; a
// line with a negative age comes back unchanged but right-trimmed.
QString eventLineTitleOf(const QString& line);

// The 43-column team line: name 1-25, team id 26-35, initials 36-40, blank, LSC 42-43.
QString teamLine43(const QString& name, qint64 teamId, const QString& initials, const QString& lsc);
