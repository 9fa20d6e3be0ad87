#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>

class Database;

// The body of the meet-sync document: every logged deletion the service must hear of, the meet, and
// every new or changed team, swimmer, session, event and entry. Lines are joined by line feeds; a
// field without a value gives empty text. Times go out in hundredths.

// Hundredths form of a time in seconds: seconds x 100 rounded to 15 significant digits, no trailing
// zeros, a point only for a fraction (65.43 -> 6543, 120.5 -> 12050).
QString HundredthsForm(double seconds);
// A number rounded to 15 significant digits, written plain without trailing zeros.
QString GeneralNumber(double value);
// The "###.00" pattern: two decimals, no leading zero below 1 (0.5 -> ".50").
QString PointsForm(double value);

// The rows a document carries, by key: the round trip clears the change flags of these only.
struct SentRows {
    QSet<qint64> entries;   // entries.EID of every IEntry and REntry written
    QSet<qint64> athletes;  // athletes.ID of every Swimmer written
    QSet<qint64> events;    // events.rowid of every Event written
    QSet<qint64> sessions;  // sequences.rowid of every Session written
    QSet<qint64> teams;     // teams.TeamID of every Team written
    QList<qint64> deletions; // deletions.rowid of every DELETE written
};

struct MeetDocument {
    QString body;
    SentRows sent;
};

// One athletes row as the encoders read it.
struct SyncAthlete {
    qint64 id = 0;
    QVariant dbid;
    QString birthdate; // empty when it holds no value (see hasBirthdate)
    bool hasBirthdate = false;
    QString sex, first, last, mi, reg, ir;
    qint64 club = 0;
    bool changed = false;
};

struct SyncTeam {
    qint64 teamId = 0;
    QVariant dbid;
    QString name, city, state, lsc, initials;
};

// One events row (rowid the key; several rows share a number when an event has sub age groups).
struct SyncEvent {
    qint64 rowid = 0;
    QVariant dbid, eventnum, eventdist;
    QString sub, course, sx, cevent, combinedWith, ir, stroke, low, high, subLow, subHigh, fee, rounds, desc;
    bool lowNull = false, highNull = false, sxNull = false;
    bool changed = false;
};

// The athlete of a row: yes when it has what the service needs (a birth date shaped nn/nn/nnnn, a
// first and a last name, a registration number of at least three characters).
bool ValidSwimmerData(const SyncAthlete& athlete);

// The Team start tag (full for a team the service does not know yet, else the id alone); open.
QString encodeTeam(const SyncTeam& team);
// One Swimmer element.
QString encodeAthlete(const SyncAthlete& athlete);

// The session's start time as hh:mm from the stored hhmm and "A"/"P".
QString SessionStartTime(const QString& start, const QString& ampm);
// The Session element of the sequences row `rowid`.
QString EncodeSession(Database& db, qint64 rowid);

class SyncEncoder;

// The Event start tag of the events row `rowid`.
QString encodeEvent(Database& db, qint64 rowid);
// The IEntry element of the entries row `eid` (empty when the entry is not sent).
QString encodeEntry(Database& db, qint64 eid);
// The REntry element of the entries row `eid`.
QString EncodeRelayEntry(Database& db, qint64 eid);

// The whole body. Removes the deletions whose id is 0 or below; changes nothing else.
MeetDocument encodeMeet(Database& db);
