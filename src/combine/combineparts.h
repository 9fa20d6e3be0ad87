#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

class Database;

// The steps of a combine run that the qualifier runs share: reading another meet, finding or copying
// teams, athletes, entries' relay legs, and seeding a combined event. Every step works inside the
// caller's transaction on the current meet (meetDatabase()) and binds every value; the source meet
// is a read-only connection. Failures throw (DbError, or std::runtime_error for a row the source
// meet lacks).

// A listed meet opened for reading.
struct SourceMeet {
    QString folder;
    QString path;
    std::shared_ptr<Database> db;
};

// Opens the meet of `folder` read-only (see sourceMeetPath); throws when it cannot.
SourceMeet openSourceMeet(const QString& folder, int busyTimeoutMs);

// Every row of a statement, each as its column values.
std::vector<QVariantList> queryRows(Database& db, const QString& sql, const QVariantList& params = {});

// The ranking key of a basis text, lowest first: a real time by its value with a blank or zero
// after every real time; in diving the score, highest first.
double rankKey(const QVariant& text, bool diving);

// The team of the current meet with this name and (trimmed) initials, case-blind; else a copy of
// the source meet's team `sourceTeamId` with a provisional sync id. Returns its teamid.
qint64 findOrCopyTeam(SourceMeet& src, const QString& name, const QString& initials, qint64 sourceTeamId);

// The source athlete `sourceAthleteId` found in the current meet by first name, last name and team
// (and sex when `sex` is not null: relay teams), case-blind; else copied under `teamId` with a
// provisional sync id. Returns its id.
qint64 findOrCopyAthlete(SourceMeet& src, qint64 sourceAthleteId, qint64 teamId, const QVariant& sex = QVariant());

// The legs of the source relay entry `sourceEntryId` of the round its basis names (the other
// round's when it has none) filed under `round` for the entry `entryId` of `event`: the entry's legs
// of that round are replaced, but only when the source relay has legs. Leg swimmers are found or
// copied under `teamId`; a leg without a swimmer (id 0) is passed over.
void copyRelayLegs(SourceMeet& src, qint64 sourceEntryId, const QString& preferredRound, qint64 entryId,
                   qint64 teamId, qint16 event, const QString& round);

// Seeding of one combined event (straight or circle) over its entries that take part.
struct CombineSeeding {
    qint16 event = 0;
    QString format;           // the event's format code
    bool diving = false;
    int seedBy = 2;           // 1 seed, 2 prelim, 3 final time
    bool circle = false;
    bool autoQualifiers = false; // automatic qualifiers per meet above 0: at-large rows wait for prelims
};
void seedCombinedEvent(const CombineSeeding& s);
void straightSeedEvent(const CombineSeeding& s);
void circleSeedEvent(const CombineSeeding& s);
