#include "combine/combineparts.h"

#include "combine/combinerun.h"
#include "platform/db/database.h"
#include "platform/val.h"
#include "seeding/seedingwork.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/syncids.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

QVariant textOrNull(const QVariant& v)
{
    return v.isNull() ? QVariant() : QVariant(v.toString());
}

// The entries of the event that the seeding orders: neither scratched nor bonus entries, not
// exhibition (a Null mark counts as 0), not scratched from finals, no prelim result code.
struct SeedRow {
    qint64 eid = 0;
    qint64 athleteId = 0;
    double key = 0;
};

std::vector<SeedRow> seedSelection(const CombineSeeding& s)
{
    static const char* const fields[] = {"SEEDTIME", "PRELIMTIME", "FINALTIME"};
    const int f = std::clamp(s.seedBy, 1, 3) - 1;
    const auto rows = queryRows(meetDatabase(),
                                L("SELECT EID, ATHLETEID, %1 FROM entries WHERE EVENT = ? AND val(SCR) <> -1 AND "
                                  "val(BONUS) <> -1 AND (EXHIBITION IS NULL OR EXHIBITION <> -1) AND (FINALSCR IS "
                                  "NULL OR FINALSCR <> 'Y') AND val(PRELIMTIME) < 9999 ORDER BY EID")
                                    .arg(L(fields[f])),
                                {s.event});
    std::vector<SeedRow> out;
    out.reserve(rows.size());
    for (const QVariantList& r : rows)
        out.push_back({r[0].toLongLong(), r[1].toLongLong(), rankKey(r[2], s.diving)});
    std::stable_sort(out.begin(), out.end(), [](const SeedRow& a, const SeedRow& b) { return a.key < b.key; });
    return out;
}

std::array<qint16, 13> lanePattern(int lanes)
{
    SeedRun run;
    readLanePattern(run, lanes);
    return run.LanePatternRow;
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

double rankKey(const QVariant& text, bool diving)
{
    const double v = text.isNull() ? 0.0 : Val(text.toString());
    if (diving)
        return -v;
    return v > 0 ? v : std::numeric_limits<double>::max();
}

qint64 findOrCopyTeam(SourceMeet& src, const QString& name, const QString& initials, qint64 sourceTeamId)
{
    Database& db = meetDatabase();
    const QVariant found = db.scalar(L("SELECT TEAMID FROM teams WHERE NAMEE = ? AND trim(coalesce(INITIALS, '')) = ? "
                                       "COLLATE NOCASE ORDER BY TEAMID LIMIT 1"),
                                     {name, initials.trimmed()});
    if (!found.isNull())
        return found.toLongLong();
    const auto rows = queryRows(*src.db,
                                L("SELECT NAMEE, INITIALS, LSC, DIVISION, HEAD, ADDR1, ADDR2, CITY, STATE, ZIP, "
                                  "DPHONE, EPHONE, FAX, EMAIL FROM teams WHERE TEAMID = ?"),
                                {sourceTeamId});
    if (rows.empty())
        throw std::runtime_error(QStringLiteral("Team %1 is missing from meet %2.")
                                     .arg(name.trimmed(), src.folder)
                                     .toStdString());
    qint64 id = 0;
    WithNewDbid(QStringLiteral("teams"), [&](qint32 dbid) {
        QVariantList values = rows.front();
        values.append(dbid);
        db.execute(L("INSERT INTO teams (NAMEE, INITIALS, LSC, DIVISION, HEAD, ADDR1, ADDR2, CITY, STATE, ZIP, "
                     "DPHONE, EPHONE, FAX, EMAIL, DBID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values);
        id = db.scalar(L("SELECT TEAMID FROM teams WHERE rowid = ?"), {db.lastInsertRowId()}).toLongLong();
    });
    return id;
}

qint64 findOrCopyAthlete(SourceMeet& src, qint64 sourceAthleteId, qint64 teamId, const QVariant& sex)
{
    Database& db = meetDatabase();
    const auto rows = queryRows(*src.db,
                                L("SELECT FIRST, LAST, AGE, SEX, BIRTHDATE, SCHOOLYR, REG, NUM, INACTIVE, IR, MI "
                                  "FROM athletes WHERE ID = ?"),
                                {sourceAthleteId});
    if (rows.empty())
        throw std::runtime_error(
            QStringLiteral("Athlete %1 is missing from meet %2.").arg(sourceAthleteId).arg(src.folder).toStdString());
    const QVariantList& a = rows.front();
    QString sql = L("SELECT ID FROM athletes WHERE FIRST = ? AND LAST = ? AND CLUB = ?");
    QVariantList params{textOrNull(a[0]), textOrNull(a[1]), teamId};
    if (!sex.isNull()) {
        sql += L(" AND SEX = ?");
        params.append(sex.toString());
    }
    const QVariant found = db.scalar(sql + L(" ORDER BY ID LIMIT 1"), params);
    if (!found.isNull())
        return found.toLongLong();
    qint64 id = 0;
    WithNewDbid(QStringLiteral("athletes"), [&](qint32 dbid) {
        db.execute(L("INSERT INTO athletes (FIRST, LAST, AGE, SEX, BIRTHDATE, CLUB, SCHOOLYR, REG, NUM, INACTIVE, IR, "
                     "MI, DBID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {a[0], a[1], a[2], a[3], a[4], teamId, a[5], a[6], a[7], a[8], a[9], a[10], dbid});
        id = db.scalar(L("SELECT ID FROM athletes WHERE rowid = ?"), {db.lastInsertRowId()}).toLongLong();
    });
    return id;
}

void copyRelayLegs(SourceMeet& src, qint64 sourceEntryId, const QString& preferredRound, qint64 entryId,
                   qint64 teamId, qint16 event, const QString& round)
{
    const auto all = queryRows(*src.db,
                               L("SELECT NAMEE, LETTER, SEX, AGE, POSITION, AGEE, GENDER, ROUND FROM relaynames "
                                 "WHERE RELAYID = ? ORDER BY POSITION, rowid"),
                               {sourceEntryId});
    std::vector<QVariantList> legs;
    for (const QVariantList& r : all)
        if (r[7].toString().trimmed().compare(preferredRound, Qt::CaseInsensitive) == 0)
            legs.push_back(r);
    if (legs.empty())
        legs = all; // the other round's legs when the named round has none
    if (legs.empty())
        return;
    Database& db = meetDatabase();
    db.execute(L("DELETE FROM relaynames WHERE RELAYID = ? AND EVENT = ? AND ROUND = ?"), {entryId, event, round});
    Statement insert = db.prepare(L("INSERT INTO relaynames (EVENT, TEAM, LETTER, SEX, AGE, NAMEE, RELAYID, "
                                    "POSITION, ROUND, AGEE, GENDER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariantList& leg : legs) {
        const qint64 swimmer = leg[0].toLongLong();
        if (swimmer <= 0)
            continue;
        const qint64 id = findOrCopyAthlete(src, swimmer, teamId);
        insert.execute({event, teamId, leg[1], leg[2], leg[3], id, entryId, leg[4], round, leg[5], leg[6]});
    }
}

void seedCombinedEvent(const CombineSeeding& s)
{
    if (s.circle)
        circleSeedEvent(s);
    else
        straightSeedEvent(s);
}

void straightSeedEvent(const CombineSeeding& s)
{
    const std::vector<SeedRow> rows = seedSelection(s);
    if (rows.empty())
        return;
    Database& db = meetDatabase();
    const int lanes = meetState().LaneCount;
    const auto pattern = lanePattern(lanes);
    Statement seat = db.prepare(
        L("UPDATE entries SET FINALHEAT = ?, FINALLANE = ?, PRELIMHEAT = ?, PRELIMLANE = ? WHERE EID = ?"));
    if (s.diving) {
        int k = 0;
        for (const SeedRow& r : rows) {
            ++k;
            writeSeed(seat, r.eid, k, 0, k, 0);
        }
        return;
    }
    Statement place = db.prepare(L("UPDATE entries SET FINALPLACE = 0 WHERE EID = ?"));
    const int n = static_cast<int>(rows.size());
    const int heats = (n + lanes - 1) / lanes;
    const int fmt = formatValue(s.format);
    const bool timed = timedFinal(fmt);
    int h = timed ? heats : fmt - 3;
    int p = 1;
    int j = 1;
    std::vector<const SeedRow*> rest;
    bool finalsFull = false;
    for (const SeedRow& r : rows) {
        if (finalsFull) {
            rest.push_back(&r);
            continue;
        }
        if (!timed && s.autoQualifiers) {
            // at-large qualifiers (and entries without a candidate row) swim the prelims only
            const QVariant seq = db.scalar(
                L("SELECT \"SEQUENCE\" FROM HSTABLE WHERE val(RELAY5) = ? AND RELAY5 IS NOT NULL LIMIT 1"),
                {r.athleteId});
            if (seq.isNull() || seq.toInt() == 1) {
                rest.push_back(&r);
                continue;
            }
        }
        writeSeed(seat, r.eid, h, pattern[j], timed ? 0 : p, timed ? 0 : pattern[j]);
        if (++j > lanes) {
            j = 1;
            --h;
            ++p;
        }
        if (h < 1)
            finalsFull = true;
    }
    // the extra prelim heats follow the last prelim heat in use
    int heat = j > 1 ? p + 1 : p;
    j = 1;
    for (const SeedRow* r : rest) {
        place.execute({r->eid});
        writeSeed(seat, r->eid, 0, 0, heat, j);
        if (++j > lanes) {
            j = 1;
            ++heat;
        }
    }
    db.execute(L("UPDATE entries SET FINALPLACE = 0, FINALHEAT = 0, FINALLANE = 0 WHERE EVENT = ? AND val(SCR) <> -1 "
                 "AND val(BONUS) <> -1 AND (EXHIBITION = -1 OR FINALSCR = 'Y' OR val(PRELIMTIME) >= 9999)"),
               {s.event});
}

void circleSeedEvent(const CombineSeeding& s)
{
    const std::vector<SeedRow> rows = seedSelection(s);
    if (rows.empty())
        return;
    Database& db = meetDatabase();
    const int lanes = meetState().LaneCount;
    const auto pattern = lanePattern(lanes);
    Statement seat = db.prepare(
        L("UPDATE entries SET FINALHEAT = ?, FINALLANE = ?, PRELIMHEAT = ?, PRELIMLANE = ? WHERE EID = ?"));
    const int n = static_cast<int>(rows.size());
    const int heats = (n + lanes - 1) / lanes;
    const int circled = n <= lanes ? 1 : n <= 2 * lanes ? 2 : 3;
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
        if (start - h == circled) {
            ++j;
            h = start;
        }
        if (count == circled * lanes) {
            j = 1;
            h = start - circled;
        }
    }
    // the rest fill the lower heats; in a timed final that heat is also their final heat
    for (; i < rows.size(); ++i) {
        writeSeed(seat, rows[i].eid, timed ? h : 0, timed ? pattern[j] : 0, h, pattern[j]);
        if (++j > lanes) {
            j = 1;
            --h;
        }
    }
}
