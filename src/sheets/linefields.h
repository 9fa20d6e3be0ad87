#pragma once

#include "sheets/sheetoptions.h"

#include <QString>
#include <QVariant>

class Recordset;

// The values of the current entrant that the line fields are made of, read once from the entrants
// query (a column the query does not return reads as Null / empty).
struct EntrantRow {
    qint64 eid = 0;
    qint16 event = 0;
    QString First;
    QString Last;
    QString nickname;
    QString INITIALS;
    QString namee;
    bool unat = false;
    QVariant Age; // Null when the athlete has none
    QString SEX;
    QVariant schoolyr; // Null when the athlete has none
    QString reg;
    qint16 teamid = 0;
    QString seedtime;
    QString prelimtime;
    QString finaltime;
    QString SeedCourse;
    qint16 exhibition = 0;
    qint16 ovc = 0;
    QVariant prelimheat, prelimlane, finalheat, finallane;
    QString finalscr;
};

// The positions of the entrant's columns in one query's result (-1 for a column it lacks).
struct EntrantColumns {
    explicit EntrantColumns(const Recordset& rs);
    int eid, event, first, last, nickname, initials, namee, unat, age, sex, schoolyr, reg, teamid, seedtime,
        prelimtime, finaltime, seedcourse, exhibition, ovc, prelimheat, prelimlane, finalheat, finallane,
        finalscr;
};

EntrantRow readEntrant(const Recordset& rs, const EntrantColumns& c);
EntrantRow readEntrant(const Recordset& rs);

// Display name of the entrant (30 characters at most). relay: a relay team row (First holds its
// letter); preferred: PreferredEntry.
QString FormatName1(const HeatSheetOptions& o, const EntrantRow& e, bool relay, bool preferred);

// TEAM of the entrant's line.
QString FormatTeam(const HeatSheetOptions& o, const EntrantRow& e);

// AGE of the entrant's line; grade receives GradeText. meetType: MeetTypeCode.
QString SetAgeGender(const HeatSheetOptions& o, const EntrantRow& e, bool relay, qint16 meetType,
                     QString& grade);

// Which time a line shows.
struct TimeChoice {
    bool prelimTime = false; // a prelims-and-finals event whose finals the document shows
    bool finalTime = false;  // the results listing of earlier heats
    bool diving = false;
};
QString shownTime(const EntrantRow& e, const TimeChoice& c);

// TimeText, RawTime and the TIME field of the entrant's line.
struct TimeTexts {
    QString raw;
    QString text;
    QString field;
};
TimeTexts SetTime(const HeatSheetOptions& o, const EntrantRow& e, const TimeChoice& c);

// A seconds text as the lines show it: SecondsToTime trimmed, a leading ":" as a blank, right-aligned
// in 8 characters.
QString lineTime(const QString& seconds, bool diving);

// The event title of a line from its heading (EventHeader's text): the sub age group's range for a
// multi-age event in finals (a group whose high age is 0 or less keeps the title as it is), the
// abbreviated description in three columns when the title is longer than 25 characters, and the
// leading event number taken off.
QString eventTitleFrom(const QString& heading, bool subGroupRange, qint16 low, qint16 high,
                       const QString& abbreviated);
