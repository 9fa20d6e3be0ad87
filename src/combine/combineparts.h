#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <map>
#include <memory>
#include <vector>

class Database;
class Statement;

// The steps of a combine run that the qualifier runs share: reading another meet, finding or copying
// teams, athletes, entries' relay legs, and seeding a combined event. Every step works inside the
// caller's transaction on the current meet (meetDatabase()) and binds every value; the source meet
// is a read-only connection. Failures throw (DbError, or std::runtime_error for a row the source
// meet lacks).

// A listed meet opened for reading, with its teams, athletes and relay legs read once.
struct SourceMeet {
    QString folder;
    QString path;
    std::shared_ptr<Database> db;
    QHash<qint64, QVariantList> teams;    // NAMEE, INITIALS, LSC ... EMAIL by TEAMID
    QHash<qint64, QVariantList> athletes; // FIRST, LAST, AGE, SEX, BIRTHDATE, SCHOOLYR, REG, NUM, INACTIVE, IR, MI
    QHash<qint64, std::vector<QVariantList>> legs; // NAMEE, LETTER, SEX, AGE, POSITION, AGEE, GENDER, ROUND, EVENT
    bool read = false;
    void readRows(); // the three lists, once
};

// Opens the meet of `folder` read-only (see sourceMeetPath); throws when it cannot.
SourceMeet openSourceMeet(const QString& folder, int busyTimeoutMs);

// Every row of a statement, each as its column values.
std::vector<QVariantList> queryRows(Database& db, const QString& sql, const QVariantList& params = {});

// The ranking key of a basis text, lowest first: a real time by its value with a blank or zero
// after every real time; in diving the score, highest first.
double rankKey(const QVariant& text, bool diving);

// For the length of a run: each event's commit keeps its all-or-nothing journal but does not wait on
// the disk as often (the journal file is kept between events instead of made and deleted for each,
// and synced once per commit instead of twice). The settings the connection had come back when the
// scope ends, on every path. Nothing changes when a transaction is open.
class RunCommits
{
public:
    RunCommits();
    ~RunCommits();
    RunCommits(const RunCommits&) = delete;
    RunCommits& operator=(const RunCommits&) = delete;

private:
    QString m_journal;
    QString m_synchronous;
    bool m_changed = false;
};

// Statements on the current meet prepared once for a run and run again for every row and event.
class RunStatements
{
public:
    RunStatements();
    ~RunStatements();
    RunStatements(const RunStatements&) = delete;
    RunStatements& operator=(const RunStatements&) = delete;
    Statement& get(const QString& sql);
    // The first value of the first row of a kept statement, or Null; the statement is reset after.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    void clear();

private:
    std::map<QString, std::unique_ptr<Statement>> m_statements;
};

// What a run knows of the current meet while it copies: its teams and athletes by their lookup keys
// (compared as the database compares text, letters A-Z without regard to case) and the next
// provisional sync id of each table. The teams and athletes are read once per run; forget() after
// an event was rolled back, newEvent() inside each event's transaction before it writes: when another
// connection changed the meet since the last event (its data version moved), everything known is
// read afresh, the sync ids too.
class CopyState
{
public:
    void forget();
    void newEvent();
    RunStatements& statements() { return m_statements; }

    // The team of the current meet with this name and (trimmed) initials; else a copy of the source
    // meet's team `sourceTeamId` with a provisional sync id. Returns its teamid.
    qint64 team(SourceMeet& src, const QString& name, const QString& initials, qint64 sourceTeamId);
    // The source athlete found by first name, last name and team (and sex when `sex` is not null:
    // relay teams); else copied under `teamId` with a provisional sync id. Returns its id.
    qint64 athlete(SourceMeet& src, qint64 sourceAthleteId, qint64 teamId, const QVariant& sex = QVariant());
    // The legs of the source relay entry of the round `preferredRound` (the other round's when it has
    // none) filed under `round` for the entry `entryId` of `event`: the entry's legs of that round are
    // replaced, but only when the source relay has legs. Leg swimmers are found or copied under
    // `teamId`; a leg without a swimmer (id 0) is passed over.
    void relayLegs(SourceMeet& src, qint64 sourceEntryId, const QString& preferredRound, qint64 entryId,
                   qint64 teamId, qint16 event, const QString& round);
    // The next provisional sync id of a synced table, inside the caller's write transaction.
    qint32 nextDbid(const QString& table);

private:
    struct Athlete {
        qint64 id = 0;
        QVariant sex;
    };
    // What a source row was found or copied as, so the next candidate of the same swimmer or team
    // skips the lookup by name. Only rows with names are kept: one without always makes a new row.
    struct SourceKey {
        const SourceMeet* src = nullptr;
        qint64 source = 0;
        qint64 team = 0;      // athletes: the current meet's team they were looked up under
        bool hasSex = false; // athletes: relay teams are looked up with their sex
        QString sex;
        bool operator==(const SourceKey&) const = default;
        friend size_t qHash(const SourceKey& k, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, k.src, k.source, k.team, k.hasSex, k.sex);
        }
    };
    struct TeamCopy {
        QString name;
        QString initials;
        qint64 id = 0;
    };
    void load();
    bool m_loaded = false;
    bool m_versioned = false;
    qint64 m_version = 0;
    RunStatements m_statements;
    QHash<QString, qint64> m_teams;
    QHash<QString, std::vector<Athlete>> m_athletes;
    QHash<QString, qint32> m_dbids;
    QHash<SourceKey, qint64> m_athleteCopies;
    QHash<SourceKey, TeamCopy> m_teamCopies;
};

// Seeding of one combined event (straight or circle) over its entries that take part.
struct CombineSeeding {
    qint16 event = 0;
    QString format;           // the event's format code
    bool diving = false;
    int seedBy = 2;           // 1 seed, 2 prelim, 3 final time
    bool circle = false;
    bool autoQualifiers = false; // automatic qualifiers per meet above 0: at-large rows wait for prelims
    RunStatements* statements = nullptr; // a run's prepared statements; null: prepared for this event
    int circleHeats = 0; // heats circled past twice the lanes; 0: three
    // The lane pattern a run read once for its lane count; null: read for this event.
    const std::array<qint16, 13>* lanePattern = nullptr;
    // The "SEQUENCE" of the first candidate row of each chosen athlete (by the current meet's id), as
    // the run holds them; null: read from HSTABLE (its RELAY5 and "SEQUENCE").
    const QHash<qint64, int>* sequences = nullptr;
};
// The lane pattern of `lanes` lanes from the meet's lane patterns.
std::array<qint16, 13> combineLanePattern(int lanes);
void seedCombinedEvent(const CombineSeeding& s);
void straightSeedEvent(const CombineSeeding& s);
void circleSeedEvent(const CombineSeeding& s);
