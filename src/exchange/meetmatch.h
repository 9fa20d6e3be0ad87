#pragma once

#include "platform/db/database.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

// What the readers of team files (the SD3 import, the merge, the HY3 readers) share when they find
// the meet's own team, swimmer and relay for a record of the file.

// Whether a stored swimmer is of the file's age (`lookupAge` as sdifLookupAge gives it, empty for
// none). A high-school meet keeps a relay-only swimmer's age columns in SCHOOLYR beside a blank
// AGE, so there a blank AGE compares the school year; it never stands for any age.
bool sdifOfAge(const QString& storedAge, const QString& storedSchoolYear, const QString& lookupAge,
               bool highSchool);

// An update of a stored entry from the values the readers write (SEEDCOURSE, SEEDTIME, PRELIMTIME,
// FINALTIME, PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, EVENT, FINALPLACE, PRELIMPLACE, ...): a round
// the record leaves blank keeps its stored time and place, so their values turn null for an update
// that keeps a column given null.
void sdifKeepBlankRounds(QVariantList& values);
// Adds the EVENT of those values to `events` when they carry a result of either round (a time or a
// code): the events whose completeness the reading then marks.
void sdifNoteResultEvent(const QVariantList& values, QSet<int>& events);

// The team a team block of the file takes. A block takes the stored team of its name unless a block
// of another code took that team earlier in the same file; of two or more teams of the name it takes
// the one of its code. Names and codes (LSC and team code) compare trimmed, in capitals.
class SdifTeamChoice
{
public:
    // A team of the meet, or one the reading just added for a block of `code` (which then holds it).
    void add(qint64 id, const QString& name, const QString& code, bool claimed = false);
    // The team the block takes (and now holds); 0 when the block is a team of its own.
    qint64 choose(const QString& name, const QString& code);

private:
    struct Team {
        qint64 id = 0;
        QString name, code;
    };
    std::vector<Team> m_teams;
    QHash<qint64, QString> m_claimed; // team -> the code of the first block that took it
};

// A relay of the file, as its E0 (or the HY3 relay line) and its legs give it.
struct SdifRelayQuery {
    int event = 0;
    qint64 team = 0;
    QString letter;
    QString eventSex; // the event's sex code (E0 column 21)
    QString age;      // the relay's age (E0 columns 35-37); blank compares nothing
    QString ageCode;  // the event's age code (E0 columns 31-34): names the sub-event of a multi-age event
    QString gender;   // the legs' sexes (sdifLegsGender); empty without legs
};

// The stored relay a relay of the file is: the relay entry of that event whose relay team row has
// the team as CLUB and that letter (in a masters meet also its age group, and its gender where two
// of that letter and age group remain; in a multi-age event also its sub-event), the one the relay
// entries screen's duplicate check names. Without one, the values a new relay team row and entry take.
struct SdifStoredRelay {
    qint64 relayTeam = 0; // 0: the team has no such relay in the event
    qint64 entry = 0;
    QString age; // the relay team row's AGE
    QString sex; // its SEX
    QString sub; // the entry's sub-event (SUBB); empty outside a multi-age event
    bool masters = false;
    // A new relay's MULTI: the sub-event's letter as a number; null without one.
    QVariant multi() const;
};

SdifStoredRelay findSdifRelay(Database& db, const SdifRelayQuery& q);

// "M" when every leg is a man, "F" when every one is a woman, else "X"; empty without legs.
QString sdifLegsGender(const QStringList& sexes);

// The rounds a relay's legs in the file carry: a leg whose prelim order is "0" carries none of the
// prelims.
struct SdifLegRounds {
    bool prelims = false;
    bool finals = false;
    QStringList sexes; // of the legs, "M", "F" or "X"

    // One leg of the file: its order columns (sdifLegOrders) and its sex.
    void add(const QString& prelimOrder, const QString& finalOrder, const QString& sex);
};

// A new relay team row for a relay the team has none of in the event, as the relay entries screen
// writes it: the letter, the team, the relay's age, sex and sub-event. Returns its ID.
qint64 addSdifRelayTeam(Database& db, const SdifStoredRelay& relay, const QString& letter,
                        const QString& teamName, qint64 team, qint32 dbid);

// Writes a relay entry's legs as the relay entries screen writes them: by its entry (RELAYID), with
// its sub-event, in a masters meet with its age group and gender.
class SdifRelayLegs
{
public:
    explicit SdifRelayLegs(Database& db);
    // The relay's stored legs of the rounds the file carries go before its first leg.
    void clear(qint64 entry, const SdifLegRounds& rounds);
    void add(const SdifStoredRelay& relay, int event, qint64 team, const QString& letter, const QString& sex,
             const QString& age, qint64 swimmer, int position, const QString& round);

private:
    Statement m_delete, m_insert;
};
