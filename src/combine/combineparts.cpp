/*
 * Merges teams, athletes and relay legs from source meets into the open meet database and seeds
 * the combined event into heats and lanes. A source is opened read-only and its rows are loaded
 * into memory once; CopyState matches them by name against rows already present, inserts what is
 * missing and remembers the resulting ids across events. newEvent has to run inside the event's
 * write transaction before any copying, because the cached ids and the DBID countdown count on
 * that lock. Seeding ranks the entries, then writes their seats straight or circled. RunStatements
 * lets these steps share prepared statements, and RunCommits makes commits cheaper for its
 * lifetime.
 */
#include "combine/combineparts.h"

#include "combine/combinerun.h"
#include "platform/db/database.h"
#include "platform/val.h"
#include "seeding/seedingwork.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/syncids.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// Letters A-Z without regard to case, as the database's NOCASE compares them.
QString fold(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return out;
}

// The separator keeps "AB" + "C" apart from "A" + "BC". Null and blank initials give the same key;
// the name is compared with its blanks.
QString teamKey(const QString& name, const QVariant& initials)
{
    return fold(name) + QChar(0x1f) + fold(initials.isNull() ? QString() : initials.toString().trimmed());
}

QString athleteKey(const QString& first, const QString& last, qint64 club)
{
    return fold(first) + QChar(0x1f) + fold(last) + QChar(0x1f) + QString::number(club);
}

// The entries of the event that the seeding orders: neither scratched nor bonus entries, not
// exhibition (a Null mark counts as 0), not scratched from finals, no prelim result code.
struct SeedRow {
    qint64 eid = 0;
    qint64 athleteId = 0;
    double key = 0;
};

// The seeding's statements: the run's own when it hands them over, else prepared for this event.
class SeedStatements
{
public:
    // m_run may point at this object's own member, so an instance must not be copied or moved, and
    // statements taken from it must not outlive it when no run was handed over.
    explicit SeedStatements(RunStatements* run) : m_run(run ? run : &m_own) {}
    Statement& get(const QString& sql) { return m_run->get(sql); }

private:
    RunStatements m_own;
    RunStatements* m_run;
};

std::vector<SeedRow> seedSelection(const CombineSeeding& s, SeedStatements& statements)
{
    static const char* const fields[] = {"SEEDTIME", "PRELIMTIME", "FINALTIME"};
    // A seedBy outside 1 to 3 falls back to the nearest valid column, so only a name from the
    // fixed list gets into the SQL text.
    const int f = std::clamp(s.seedBy, 1, 3) - 1;
    Statement& st = statements.get(L("SELECT EID, ATHLETEID, %1 FROM entries WHERE EVENT = ? AND val(SCR) <> -1 AND "
                                     "val(BONUS) <> -1 AND (EXHIBITION IS NULL OR EXHIBITION <> -1) AND (FINALSCR IS "
                                     "NULL OR FINALSCR <> 'Y') AND val(PRELIMTIME) < 9999 ORDER BY EID")
                                       .arg(L(fields[f])));
    st.reset();
    st.bindAll({s.event});
    std::vector<SeedRow> out;
    while (st.step())
        out.push_back({st.value(0).toLongLong(), st.value(1).toLongLong(), rankKey(st.value(2), s.diving)});
    st.reset();
    // Rows arrive in EID order and the sort is stable, so equal times keep that order and a
    // repeated seeding gives the same seats.
    std::stable_sort(out.begin(), out.end(), [](const SeedRow& a, const SeedRow& b) { return a.key < b.key; });
    return out;
}

void writeSeed(Statement& st, qint64 eid, int finalHeat, int finalLane, int prelimHeat, int prelimLane)
{
    st.execute({finalHeat, finalLane, prelimHeat, prelimLane, eid});
}

int formatValue(const QString& format)
{
    return ValInt(format);
}

bool timedFinal(int value)
{
    return value <= 3 || value == 7;
}

} // namespace

SourceMeet openSourceMeet(const QString& folder, int busyTimeoutMs)
{
    SourceMeet m;
    m.folder = folder;
    m.path = sourceMeetPath(folder);
    if (m.path.isEmpty())
        throw std::runtime_error(QString::fromLatin1(combinemsg::MeetMissing).arg(folder).toStdString());
    m.db = Database::openReadOnly(m.path);
    m.db->setBusyTimeout(busyTimeoutMs);
    return m;
}

std::vector<QVariantList> queryRows(Database& db, const QString& sql, const QVariantList& params)
{
    Statement st = db.prepare(sql);
    if (!params.isEmpty())
        st.bindAll(params);
    std::vector<QVariantList> rows;
    const int n = st.columnCount();
    while (st.step()) {
        QVariantList r;
        r.reserve(n);
        for (int c = 0; c < n; ++c)
            r.append(st.value(c));
        rows.push_back(std::move(r));
    }
    return rows;
}

// Turns a stored time or score into an ascending sort key. Diving negates it, so 250 points (-250)
// come before 200 (-200). For times, a missing, zero or negative value becomes the largest double
// and sorts behind every real time.
double rankKey(const QVariant& text, bool diving)
{
    const double v = text.isNull() ? 0.0 : Val(text.toString());
    if (diving)
        return -v;
    return v > 0 ? v : std::numeric_limits<double>::max();
}

void SourceMeet::readRows()
{
    if (read)
        return;
    for (QVariantList& r : queryRows(*db, L("SELECT TEAMID, NAMEE, INITIALS, LSC, DIVISION, HEAD, ADDR1, ADDR2, CITY, "
                                            "STATE, ZIP, DPHONE, EPHONE, FAX, EMAIL FROM teams"))) {
        // Taking the id off the front shifts the other columns down by one: for teams index 0 is
        // then NAMEE, for athletes FIRST, for legs NAMEE with ROUND at 7. CopyState relies on
        // these positions, so a change to a column list must be followed there.
        const qint64 id = r.takeFirst().toLongLong();
        teams.insert(id, r);
    }
    for (QVariantList& r : queryRows(*db, L("SELECT ID, FIRST, LAST, AGE, SEX, BIRTHDATE, SCHOOLYR, REG, NUM, "
                                            "INACTIVE, IR, MI FROM athletes"))) {
        const qint64 id = r.takeFirst().toLongLong();
        athletes.insert(id, r);
    }
    for (QVariantList& r : queryRows(*db, L("SELECT RELAYID, NAMEE, LETTER, SEX, AGE, POSITION, AGEE, GENDER, ROUND, "
                                            "EVENT FROM relaynames ORDER BY RELAYID, POSITION, rowid"))) {
        const qint64 id = r.takeFirst().toLongLong();
        legs[id].push_back(r);
    }
    // Set last, so that a failed read is tried again instead of leaving a half-filled source that
    // counts as read.
    read = true;
}

RunCommits::RunCommits()
{
    Database& db = meetDatabase();
    // SQLite does not let these settings be changed inside a transaction; m_changed then stays
    // unset and the destructor restores nothing.
    if (db.inTransaction())
        return;
    m_journal = db.scalar(L("PRAGMA journal_mode")).toString();
    m_synchronous = db.scalar(L("PRAGMA synchronous")).toString();
    m_changed = true;
    // PERSIST overwrites the journal's header at commit instead of deleting the file, and NORMAL
    // waits for the disk less often, which pays off over a run of many small commits.
    db.scalar(L("PRAGMA journal_mode = PERSIST"));
    db.execute(L("PRAGMA synchronous = NORMAL"));
}

RunCommits::~RunCommits()
{
    if (!m_changed)
        return;
    // An exception leaving a destructor would end the program, for instance while another one is
    // already unwinding the run.
    try {
        Database& db = meetDatabase();
        db.execute(L("PRAGMA synchronous = %1").arg(ValInt(m_synchronous)));
        const QString journal = m_journal.toUpper();
        const bool known = journal == L("DELETE") || journal == L("TRUNCATE") || journal == L("PERSIST");
        db.scalar(L("PRAGMA journal_mode = %1").arg(known ? journal : L("DELETE")));
    } catch (...) {
        // the connection keeps the run's settings until it is opened again; nothing is lost by it
    }
}

RunStatements::RunStatements() = default;
RunStatements::~RunStatements() = default;

// Prepares each SQL text once and hands out the same statement afterwards. The statement sits
// behind a unique_ptr, so a reference stays valid while others are added, until clear() or
// destruction. It may still hold the position and values of its last use, so a caller that steps
// it resets it first.
Statement& RunStatements::get(const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, std::make_unique<Statement>(meetDatabase().prepare(sql))).first;
    return *it->second;
}

QVariant RunStatements::scalar(const QString& sql, const QVariantList& params)
{
    Statement& st = get(sql);
    st.reset();
    if (!params.isEmpty())
        st.bindAll(params);
    // The value is taken before the reset, which ends the read so that no open cursor stays behind
    // in the cached statement. Without a row the result is an invalid QVariant, which toLongLong()
    // turns into 0.
    const QVariant v = st.step() ? st.value(0) : QVariant();
    st.reset();
    return v;
}

void RunStatements::clear()
{
    m_statements.clear();
}

// Drops every cached id, the DBID countdown included, so that the next lookup reads the tables
// again. Clearing m_versioned makes the next newEvent take its version as a fresh start.
void CopyState::forget()
{
    m_loaded = false;
    m_versioned = false;
    m_teams.clear();
    m_athletes.clear();
    m_dbids.clear();
    m_athleteCopies.clear();
    m_teamCopies.clear();
}

void CopyState::newEvent()
{
    // inside the event's write transaction: nobody else writes until it ends
    const qint64 version = m_statements.scalar(L("PRAGMA data_version")).toLongLong();
    // data_version changes only when another connection has committed, not through this
    // connection's own commits. The caches therefore survive from event to event of the run and
    // are dropped once somebody else may have added, changed or removed rows.
    if (m_versioned && version != m_version)
        forget();
    m_version = version;
    m_versioned = true;
}

void CopyState::load()
{
    if (m_loaded)
        return;
    Database& db = meetDatabase();
    for (const QVariantList& r : queryRows(db, L("SELECT TEAMID, NAMEE, INITIALS FROM teams ORDER BY TEAMID"))) {
        // Rows come in TEAMID order and insert replaces, so among teams with the same name and
        // initials the highest TEAMID is the one found.
        if (!r[1].isNull())
            m_teams.insert(teamKey(r[1].toString(), r[2]), r[0].toLongLong());
    }
    for (const QVariantList& r : queryRows(db, L("SELECT ID, FIRST, LAST, CLUB, SEX FROM athletes ORDER BY ID"))) {
        // Namesakes in one club are all kept, in ID order, because the sex may have to decide
        // between them later. A row lacking a name part or club is left out and can never be
        // matched.
        if (!r[1].isNull() && !r[2].isNull() && !r[3].isNull())
            m_athletes[athleteKey(r[1].toString(), r[2].toString(), r[3].toLongLong())].push_back(
                {r[0].toLongLong(), r[4]});
    }
    m_loaded = true;
}

qint32 CopyState::nextDbid(const QString& table)
{
    auto it = m_dbids.find(table);
    if (it == m_dbids.end()) {
        // the first id through the store's own allocation; the event's transaction holds the write
        // lock, so the ones below it stay free until it commits
        qint32 first = 0;
        WithNewDbid(table, [&](qint32 id) { first = id; });
        it = m_dbids.insert(table, first);
        return first;
    }
    // Counts down from the first id: after 500 the table gets 499, then 498, without asking the
    // store again.
    return --it.value();
}

// Finds the target team for a source team in three steps: the copy remembered for this source row,
// a target team with the same name and initials, or a new row made from the source. The remembered
// copy counts only while name and initials are the same as when it was stored.
qint64 CopyState::team(SourceMeet& src, const QString& name, const QString& initials, qint64 sourceTeamId)
{
    load();
    const SourceKey copyKey{&src, sourceTeamId, 0, false, QString()};
    const auto copied = m_teamCopies.constFind(copyKey);
    if (copied != m_teamCopies.constEnd() && copied.value().name == name && copied.value().initials == initials)
        return copied.value().id;
    const QString key = teamKey(name, initials);
    const auto found = m_teams.constFind(key);
    if (found != m_teams.constEnd()) {
        m_teamCopies.insert(copyKey, {name, initials, found.value()});
        return found.value();
    }
    src.readRows();
    const auto row = src.teams.constFind(sourceTeamId);
    if (row == src.teams.constEnd())
        throw std::runtime_error(
            QStringLiteral("Team %1 is missing from meet %2.").arg(name.trimmed(), src.folder).toStdString());
    QVariantList values = row.value();
    // DBID is the last column of the INSERT, so it is appended behind the 14 source values.
    values.append(nextDbid(QStringLiteral("teams")));
    m_statements
        .get(L("INSERT INTO teams (NAMEE, INITIALS, LSC, DIVISION, HEAD, ADDR1, ADDR2, CITY, STATE, ZIP, DPHONE, "
               "EPHONE, FAX, EMAIL, DBID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        .execute(values);
    // The INSERT reports a rowid; the TEAMID that other tables refer to is looked up from it.
    const qint64 id = m_statements.scalar(L("SELECT TEAMID FROM teams WHERE rowid = ?"),
                                          {meetDatabase().lastInsertRowId()})
                          .toLongLong();
    if (!values[0].isNull())
        m_teams.insert(teamKey(values[0].toString(), values[1]), id);
    // The new row is filed under the source's own name, which may differ from the name asked for.
    // It is remembered only when a lookup by the requested name would find it too, so the shortcut
    // never answers differently from the lookup.
    if (m_teams.value(key) == id)
        m_teamCopies.insert(copyKey, {name, initials, id});
    return id;
}

qint64 CopyState::athlete(SourceMeet& src, qint64 sourceAthleteId, qint64 teamId, const QVariant& sex)
{
    load();
    // Team and requested sex belong to the key: one source athlete may be copied into several
    // teams, and a null sex, which accepts anyone, is kept apart from an empty text.
    const SourceKey copyKey{&src, sourceAthleteId, teamId, !sex.isNull(), sex.isNull() ? QString() : sex.toString()};
    const auto copied = m_athleteCopies.constFind(copyKey);
    if (copied != m_athleteCopies.constEnd())
        return copied.value();
    src.readRows();
    const auto row = src.athletes.constFind(sourceAthleteId);
    if (row == src.athletes.constEnd())
        throw std::runtime_error(
            QStringLiteral("Athlete %1 is missing from meet %2.").arg(sourceAthleteId).arg(src.folder).toStdString());
    const QVariantList& a = row.value();
    const bool named = !a[0].isNull() && !a[1].isNull();
    const QString key = named ? athleteKey(a[0].toString(), a[1].toString(), teamId) : QString();
    // A match needs first name, last name and club, plus the sex when one is asked for: "f"
    // matches a stored "F", while a stored Null does not match. The first fitting athlete in the
    // list wins. Someone without a full name is inserted without being matched.
    if (named) {
        const auto found = m_athletes.constFind(key);
        if (found != m_athletes.constEnd())
            for (const Athlete& known : found.value())
                if (sex.isNull() || (!known.sex.isNull() && fold(known.sex.toString()) == fold(sex.toString()))) {
                    m_athleteCopies.insert(copyKey, known.id);
                    return known.id;
                }
    }
    m_statements
        .get(L("INSERT INTO athletes (FIRST, LAST, AGE, SEX, BIRTHDATE, CLUB, SCHOOLYR, REG, NUM, INACTIVE, IR, MI, "
               "DBID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        .execute({a[0], a[1], a[2], a[3], a[4], teamId, a[5], a[6], a[7], a[8], a[9], a[10],
                  nextDbid(QStringLiteral("athletes"))});
    const qint64 id = m_statements.scalar(L("SELECT ID FROM athletes WHERE rowid = ?"), {meetDatabase().lastInsertRowId()})
                          .toLongLong();
    if (named) {
        // Filed with the sex stored in the source, not the one asked for, so later lookups in this
        // run see what the table holds.
        m_athletes[key].push_back({id, a[3]});
        // found again by the lookup only when its own sex passes the lookup's test
        if (sex.isNull() || (!a[3].isNull() && fold(a[3].toString()) == fold(sex.toString())))
            m_athleteCopies.insert(copyKey, id);
    }
    return id;
}

void CopyState::relayLegs(SourceMeet& src, qint64 sourceEntryId, const QString& preferredRound, qint64 entryId,
                          qint64 teamId, qint16 event, const QString& round)
{
    src.readRows();
    const std::vector<QVariantList> all = src.legs.value(sourceEntryId);
    std::vector<QVariantList> legs;
    for (const QVariantList& r : all)
        if (r[7].toString().trimmed().compare(preferredRound, Qt::CaseInsensitive) == 0)
            legs.push_back(r);
    if (legs.empty())
        legs = all; // the other round's legs when the named round has none
    // Leaving before the DELETE keeps the legs the entry already has when the source offers none.
    if (legs.empty())
        return;
    // Clearing this entry's legs for the event and round first makes a repeated copy replace them
    // instead of doubling them.
    m_statements.get(L("DELETE FROM relaynames WHERE RELAYID = ? AND EVENT = ? AND ROUND = ?"))
        .execute({entryId, event, round});
    Statement& insert = m_statements.get(L("INSERT INTO relaynames (EVENT, TEAM, LETTER, SEX, AGE, NAMEE, RELAYID, "
                                           "POSITION, ROUND, AGEE, GENDER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariantList& leg : legs) {
        const qint64 swimmer = leg[0].toLongLong();
        // An unfilled leg is skipped; the others keep their own POSITION and do not move up.
        if (swimmer <= 0)
            continue;
        const qint64 id = athlete(src, swimmer, teamId);
        insert.execute({event, teamId, leg[1], leg[2], leg[3], id, entryId, leg[4], round, leg[5], leg[6]});
    }
}

// The seeding reads this array from index 1 to the lane count: pattern[1] is the lane of the first
// swimmer seated in a heat. With 13 elements, the lane count must not exceed 12.
std::array<qint16, 13> combineLanePattern(int lanes)
{
    SeedRun run;
    readLanePattern(run, lanes);
    return run.LanePatternRow;
}

void seedCombinedEvent(const CombineSeeding& s)
{
    if (s.circle)
        circleSeedEvent(s);
    else
        straightSeedEvent(s);
}

// Fills whole heats in rank order. With 20 entries and 8 lanes in a timed final there are 3 heats:
// the best 8 swim heat 3, the next 8 heat 2 and the last 4 heat 1. With prelims, the ranked
// entries also get prelim heats counted upwards from 1, while those beyond the finals get a prelim
// seat only.
void straightSeedEvent(const CombineSeeding& s)
{
    SeedStatements statements(s.statements);
    const std::vector<SeedRow> rows = seedSelection(s, statements);
    if (rows.empty())
        return;
    // The lane count divides below, so it must be at least 1.
    const int lanes = meetState().LaneCount;
    const auto pattern = s.lanePattern ? *s.lanePattern : combineLanePattern(lanes);
    Statement& seat = statements.get(
        L("UPDATE entries SET FINALHEAT = ?, FINALLANE = ?, PRELIMHEAT = ?, PRELIMLANE = ? WHERE EID = ?"));
    if (s.diving) {
        // Diving has no lanes: the rank itself, 1 for the highest score, is written as heat number
        // and the lane stays 0.
        int k = 0;
        for (const SeedRow& r : rows) {
            ++k;
            writeSeed(seat, r.eid, k, 0, k, 0);
        }
        return;
    }
    Statement& place = statements.get(L("UPDATE entries SET FINALPLACE = 0 WHERE EID = ?"));
    const int n = static_cast<int>(rows.size());
    const int heats = (n + lanes - 1) / lanes;
    const int fmt = formatValue(s.format);
    const bool timed = timedFinal(fmt);
    // With prelims the format sets the number of final heats: format 5 gives 2, so the best
    // entries get final heat 2 and the next ones heat 1.
    int h = timed ? heats : fmt - 3;
    int p = 1;
    int j = 1;
    std::vector<const SeedRow*> rest;
    std::optional<std::map<double, QVariant>> sequences;
    bool finalsFull = false;
    for (const SeedRow& r : rows) {
        if (finalsFull) {
            rest.push_back(&r);
            continue;
        }
        if (!timed && s.autoQualifiers) {
            // at-large qualifiers (and entries without a candidate row) swim the prelims only
            bool automatic = false;
            // A sequence other than 1 makes an automatic qualifier; 1, or no sequence at all,
            // sends the entry to `rest`. The run's own map is preferred, and HSTABLE is read once
            // at most, when the first entry needs it.
            if (s.sequences) {
                const auto seq = s.sequences->constFind(r.athleteId);
                automatic = seq != s.sequences->constEnd() && seq.value() != 1;
            } else {
                if (!sequences) {
                    // the first candidate row (in stored order) of each chosen athlete
                    sequences.emplace();
                    Statement& st = statements.get(
                        L("SELECT val(RELAY5), \"SEQUENCE\" FROM HSTABLE WHERE RELAY5 IS NOT NULL ORDER BY rowid"));
                    st.reset();
                    while (st.step())
                        sequences->try_emplace(st.value(0).toDouble(), st.value(1));
                    st.reset();
                }
                const auto seq = sequences->find(static_cast<double>(r.athleteId));
                automatic = seq != sequences->end() && !seq->second.isNull() && seq->second.toInt() != 1;
            }
            if (!automatic) {
                rest.push_back(&r);
                continue;
            }
        }
        // A timed final has no prelims, so those two columns are set to 0 and lose any earlier
        // seat.
        writeSeed(seat, r.eid, h, pattern[j], timed ? 0 : p, timed ? 0 : pattern[j]);
        if (++j > lanes) {
            j = 1;
            --h;
            ++p;
        }
        // Heat 1 is full: in an event with prelims all lower-ranked entries now go to `rest`.
        if (h < 1)
            finalsFull = true;
    }
    // the extra prelim heats follow the last prelim heat in use
    int heat = j > 1 ? p + 1 : p;
    // With format 5, 8 lanes and 20 entries, p is 3 and j is 1 after 16 seats, so the remaining 4
    // start in prelim heat 3. If the last heat had been partly filled, they would start one heat
    // later.
    j = 1;
    for (const SeedRow* r : rest) {
        place.execute({r->eid});
        writeSeed(seat, r->eid, 0, 0, heat, j);
        if (++j > lanes) {
            j = 1;
            ++heat;
        }
    }
    // Exhibition entries, finals scratches and entries with a prelim result code were not ranked,
    // so final seats from an earlier seeding are cleared here. Their prelim seats stay.
    statements
        .get(L("UPDATE entries SET FINALPLACE = 0, FINALHEAT = 0, FINALLANE = 0 WHERE EVENT = ? AND val(SCR) <> -1 "
               "AND val(BONUS) <> -1 AND (EXHIBITION = -1 OR FINALSCR = 'Y' OR val(PRELIMTIME) >= 9999)"))
        .execute({s.event});
}

// Deals the best entries in turn over the top heats, then fills the lower heats one by one. With
// 30 entries, 8 lanes and 3 circled heats there are 4 heats: ranks 1, 2 and 3 go to heats 4, 3 and
// 2 in the first pattern lane, rank 4 starts again in heat 4 in the second. After 24 seats the
// last 6 fill heat 1.
void circleSeedEvent(const CombineSeeding& s)
{
    SeedStatements statements(s.statements);
    const std::vector<SeedRow> rows = seedSelection(s, statements);
    if (rows.empty())
        return;
    const int lanes = meetState().LaneCount;
    const auto pattern = s.lanePattern ? *s.lanePattern : combineLanePattern(lanes);
    Statement& seat = statements.get(
        L("UPDATE entries SET FINALHEAT = ?, FINALLANE = ?, PRELIMHEAT = ?, PRELIMLANE = ? WHERE EID = ?"));
    const int n = static_cast<int>(rows.size());
    const int heats = (n + lanes - 1) / lanes;
    // never more circled heats than the event has (a format code of 7 and above would ask for more)
    const int circled = n <= lanes ? 1 : n <= 2 * lanes ? 2 : std::min(s.circleHeats > 0 ? s.circleHeats : 3, heats);
    const int start = heats;
    const bool timed = timedFinal(formatValue(s.format));
    int h = start;
    int j = 1;
    int count = 0;
    std::size_t i = 0;
    for (; i < rows.size() && count < circled * lanes; ++i) {
        writeSeed(seat, rows[i].eid, h, pattern[j], h, pattern[j]);
        ++count;
        --h;
        // One round over the circled heats is complete: the next round starts at the top heat, one
        // pattern lane further.
        if (start - h == circled) {
            ++j;
            h = start;
        }
        // All circled seats are taken, so the second loop starts in the heat below them, at the
        // first pattern lane.
        if (count == circled * lanes) {
            j = 1;
            h = start - circled;
        }
    }
    // the rest fill the lower heats; in a timed final that heat is also their final heat
    for (; i < rows.size(); ++i) {
        // With prelims, a final heat and lane of 0 mark an entry outside the circled heats that
        // has only a prelim seat.
        writeSeed(seat, rows[i].eid, timed ? h : 0, timed ? pattern[j] : 0, h, pattern[j]);
        if (++j > lanes) {
            j = 1;
            --h;
        }
    }
}
