// Multiple-division scoring: each division's teams, its own point values and method, the ranked
// results of an event with shared points for ties and a per-team limit, added into the division's
// totals. Nothing is written into `entries`.

#include "scoring/scoringdb.h"
#include "scoring/scoringrun.h"

#include "scoring/scoringcache.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace
{

using DivResult = DivisionResult;

// The division's teams into TeamList (56 characters: the team entry and a scorer count), once per
// pass; a row whose method is not 1 or 2 is told and stored as method 2.
void loadDivisionTeams(ScoringState& state)
{
    // A later pass over the division already loaded keeps the entries and their order. The scorer
    // counts are blanked, while TeamTotals is left alone so that points keep adding up across
    // events.
    if (state.CurScoreDivision == state.LoadedDivision) {
        state.TeamCount = state.LoadedDivisionTeamCount;
        for (int i = 0; i < state.TeamCount && i < state.TeamList.size(); ++i) {
            QString& entry = state.TeamList[i];
            // Most entries hold no scorer count yet: left as they are.
            if (entry.size() == 56 && QStringView(entry).mid(51).trimmed().isEmpty())
                continue;
            entry = fitText(entry, 51) + QString(5, QLatin1Char(' '));
        }
        return;
    }
    Database& db = meetDatabase();
    // The rows are copied out in a block of their own, so the recordset is gone before the loop
    // below shows a message or updates the same table.
    struct Row {
        qint64 rowid;
        qint64 team;
        QString type;
        bool typeNull;
    };
    QVector<Row> rows;
    {
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT rowid, TEAM, TYPE FROM divisions WHERE NUM = ? ORDER BY rowid"),
            {state.CurScoreDivision});
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({rs.field(0).toLongLong(), rs.field(1).toLongLong(), rs.field(2).toString(),
                            rs.field(2).isNull()});
    }
    // Stays 0 when the division has no rows or none of its teams exist, which makes the scoring
    // step stop before it ranks anything.
    state.TeamCount = 0;
    if (!rows.isEmpty()) {
        state.TeamList.clear();
        state.TeamTotals.clear();
        for (const Row& r : rows) {
            QString type = r.type;
            const double method = Val(type);
            if (r.typeNull || (method != 1 && method != 2)) {
                MsgBox(QString::fromLatin1(scoringmsg::DivisionSetup));
                retryWhenBusy([&] {
                    Transaction t(db);
                    db.execute(QStringLiteral("UPDATE divisions SET TYPE = '2' WHERE rowid = ?"), {r.rowid});
                    t.commit();
                });
                type = QStringLiteral("2");
            }
            // Set for each row, so the last row read decides the method for the whole division. It
            // is set before the team lookup, so a row whose team is not found counts too.
            state.DivisionMethod = qint16(Val(type));
            Recordset team = db.openRecordset(
                QStringLiteral("SELECT NAMEE, INITIALS, TEAMID FROM teams WHERE TEAMID = ? LIMIT 1"), {r.team});
            if (team.eof())
                continue;
            // The 1-based number is one more than the entry's list position. Teams that were not
            // found are skipped without leaving a gap.
            const int index = int(state.TeamList.size()) + 1;
            // Columns by offset: name 0-29, initials 30-35, team id 36-45, number 46-50, scorer
            // count 51-55. The scoring step cuts the entries at these offsets, so a changed width
            // must be changed there too.
            state.TeamList.push_back(fitText(team.field(0).toString().trimmed(), 30) +
                                     fitText(team.field(1).toString().trimmed(), 6) +
                                     fitText(team.field(2).toString(), 10) +
                                     fitText(QString::number(index), 5) + QString(5, QLatin1Char(' ')));
            state.TeamTotals.push_back(0.0F);
        }
        state.TeamCount = int(state.TeamList.size());
    }
    // Remembered for an empty division as well, so its rows are not read again for the next event.
    state.LoadedDivision = state.CurScoreDivision;
    state.LoadedDivisionTeamCount = state.TeamCount;
}

// The tie rule: a run of equal time texts shares the points of the places it covers (within the
// point list); the divisor counts every tied row.
void shareTies(ScoringState& state, const QVector<const DivResult*>& ranked)
{
    // Works on places, which are list positions plus one, and overwrites PointsByPlace in place;
    // afterwards the list holds this event's shares, not the division's plain values. With 20, 17
    // and 16 points and equal times at positions 1 and 2 (0-based), p is 2 and q is 3, the sum is
    // 33 and both places get 16.5.
    const int n = int(ranked.size());
    const int count = state.PointPlaceCount;
    int i = 0;
    while (i < n && i + 1 <= count) {
        const QString& time = ranked[i]->finaltime;
        const double v = Val(time);
        int j = i;
        // Only values between 1 and 9999 can tie, and the texts must match exactly: "59.1" and
        // "59.10" are not a tie.
        if (v > 1 && v < 9999)
            while (j + 1 < n && ranked[j + 1]->finaltime == time)
                ++j;
        if (j > i) {
            const int p = i + 1;
            const int q = j + 1;
            float sum = 0.0F;
            for (int k = p; k <= q && k <= count && k < state.PointsByPlace.size(); ++k)
                sum += state.PointsByPlace[k];
            // Divides by the full length of the run even where it reaches past the point list, so
            // the places beyond it count as zero in the share.
            const float share = sum / float(q - p + 1);
            for (int k = p; k <= q && k <= count && k < state.PointsByPlace.size(); ++k)
                state.PointsByPlace[k] = share;
        }
        i = j + 1;
    }
}

} // namespace

void writeKeptSwims(const QVector<QStringList>& kept)
{
    Database& report = scoringRunReportDb();
    // The delete and the inserts belong to one transaction, so a reader never finds the table
    // emptied but not yet refilled.
    Transaction t(report);
    report.execute(QStringLiteral("DELETE FROM hstable1"));
    Statement ins = report.prepare(
        QStringLiteral("INSERT INTO hstable1 (TEAM, PLACE, \"TIME\", \"ORDER\") VALUES (?, ?, ?, ?)"));
    // ORDER starts at 1 and follows the list. value() gives an empty text for a row with fewer
    // than three items instead of reading out of range.
    for (int i = 0; i < kept.size(); ++i)
        ins.execute({kept[i].value(0), kept[i].value(1), kept[i].value(2), i + 1});
    t.commit();
}

void FETCHDIVPOINTS(ScoringState& state)
{
    if (state.CurScoreDivision < 1)
        return;
    if (!startPointsFetch(state))
        return;
    const QString ir = state.CurEventIR;
    const QString column = ir == QLatin1String("I") ? QStringLiteral("INDIV") : QStringLiteral("RELAY");
    // Kind and division together, such as "I/2", because the two kinds read different columns of
    // the same table.
    const QString key = ir + QLatin1Char('/') + QString::number(state.CurScoreDivision);
    ScoringRunCache* cache = state.RunCache.get();
    QVector<PointsRow> read;
    if (cache && cache->pointRows.contains(key)) {
        read = cache->pointRows.value(key);
    } else {
        // The column name is put into the text twice by arg(), since SQL cannot bind a name as a
        // parameter. Rows without positive points are left out, and the order by place lets the
        // last row stand for the highest place below.
        scoringQuery(cache,
                     QStringLiteral("SELECT PLACE, %1 FROM points WHERE DIVISION = ? AND val(%1) > 0 ORDER BY PLACE")
                         .arg(column),
                     {state.CurScoreDivision}, [&](const Statement& rs) {
                         read.push_back({int(Val(rs.value(0).toString())), rs.value(1).toString()});
                     });
        if (cache)
            cache->pointRows.insert(key, read);
    }
    // Read through a const view: the list is shared with the run's cache and must not be copied.
    const QVector<PointsRow>& rows = read;
    if (rows.isEmpty())
        return;
    const int highest = std::max(0, rows.back().place);
    (ir == QLatin1String("I") ? state.IndivPointsSet : state.RelayPointsSet) = true;
    // Index 0 is unused, so that a place is its own index, and ten places without points follow
    // the highest. With 16 as the highest place the list has 27 elements and PointPlaceCount is
    // 26; a tie for 16th can then share with a zero 17th place.
    state.PointsByPlace = QVector<float>(highest + 11, 0.0F);
    state.PointPlaceCount = qint16(highest + 10);
    for (const PointsRow& r : rows)
        if (r.place >= 0 && r.place < state.PointsByPlace.size())
            state.PointsByPlace[r.place] = float(Val(r.value));
}

namespace
{
void scoreDivisionStep(ScoringState& state, const ScoringScreenOptions& options, const QString& sex);
} // namespace

void SCOREDIV(ScoringState& state, const ScoringScreenOptions& options)
{
    // PassGender 1 or 2 overrides the letter held in the state; with other values GenderLetter is
    // used as it is.
    QString sex = state.GenderLetter;
    if (state.PassGender == 1)
        sex = QStringLiteral("M");
    else if (state.PassGender == 2)
        sex = QStringLiteral("F");
    scoreDivisionStep(state, options, sex);
    // The relay teams of a mixed event are ranked among themselves.
    if (takesMixedRelays(state))
        scoreDivisionStep(state, options, QStringLiteral("X"));
}

namespace
{
// The event ranked and scored for the division in hand, over the results of athletes of `sex` ("X":
// the relay teams of a mixed event).
void scoreDivisionStep(ScoringState& state, const ScoringScreenOptions& options, const QString& sex)
{
    const CurrentEvent& ce = currentEvent();
    const double format = Val(ce.CurEventFormat);
    // Decides the order of the results as well as the heat options: a timed final is ranked by
    // time alone, other formats by heat first.
    const bool timedFinal = format <= 3 || format == 7;
    const bool diving = ce.CurDiving != 0;
    // A diving save writes the dive order into the heat, so a heat option never applies to diving.
    const bool heatOption = timedFinal && !diving;
    ScoringRunCache* cache = state.RunCache.get();

    // 1. The heat to score (0 = every heat).
    int heat = 0;
    // The first-heat option wins when both heat options are set.
    if (options.ChkHeat1 == 1 && heatOption) {
        heat = 1;
    } else if (options.chkLastHeat == 1 && heatOption) {
        scoringQuery(cache,
                     QStringLiteral("SELECT max(val(FINALHEAT)) FROM entries WHERE EVENT = ? AND val(scr) <> -1 AND "
                                    "val(Bonus) <> -1"),
                     {state.CurScoreEvent}, [&](const Statement& rs) { heat = int(Val(rs.value(0).toString())); });
    }
    if (state.CurScoreDivision < 1)
        return;
    // Points and teams must be in place before the results are read: the steps below use
    // PointsByPlace, TeamList and DivisionMethod. Fetching the points for each step also comes
    // before shareTies changes them.
    FETCHDIVPOINTS(state);
    loadDivisionTeams(state);
    if (state.TeamCount == 0)
        return;

    // 2. The results of the event: the step's athletes as ScoreChoose takes them.
    const bool team = state.PassKind == 0;
    const bool masters = meetState().MastersMeet != 0;
    // The inner joins drop an entry whose athlete or team row is missing. The lower bound of 10
    // drops empty results and the diving marks .95 to .97. Conditions added below must append
    // their values to `params` in the order of their question marks, since these are matched by
    // position.
    QString sql = QStringLiteral(
        "SELECT a.UNAT, t.NAMEE, t.INITIALS, t.TEAMID, e.FINALTIME, a.LAST, a.FIRST, a.ID FROM entries e JOIN "
        "athletes a ON a.ID = e.ATHLETEID JOIN teams t ON t.TEAMID = a.CLUB WHERE e.EVENT = ? AND "
        "val(e.scr) <> -1 AND val(e.Bonus) <> -1 AND val(e.EXHIBITION) <> -1 AND val(e.FINALTIME) > 10 ");
    QVariantList params{state.CurScoreEvent};
    if (!diving)
        sql += QStringLiteral("AND val(e.FINALTIME) < 9999 ");
    if (heat > 0) {
        sql += QStringLiteral("AND val(e.FINALHEAT) = ? ");
        params << heat;
    }
    sql += sex == QLatin1String("X") ? QStringLiteral("AND a.SEX = ? AND a.IR = 'R' ")
                                     : QStringLiteral("AND a.SEX = ? ");
    params << sex;
    const bool pentathlon = options.chkscoretype[3] == 1;
    // The sub event filter is left out for the individual passes of masters meets and of
    // pentathlon scoring, so these rank the entries of all sub events together.
    if (ce.CurMultiAge != 0 && !(masters && !team) && !(pentathlon && !team)) {
        sql += QStringLiteral("AND val(e.MULTI) = ? ");
        params << state.CurSubIndex;
    }
    if (!team) {
        sql += QStringLiteral("AND a.IR = 'I' ");
        if ((masters || options.optages == 2) && state.CurAgeGroup >= 1 &&
            state.CurAgeGroup <= state.AgeGroupList.size()) {
            // CurAgeGroup is 1-based. The group text holds the lowest age in characters 1-5 and
            // the highest in 6-10, after one leading character; 25 and 29 there select ages 25 to
            // 29, both included.
            const QString& group = state.AgeGroupList[state.CurAgeGroup - 1];
            sql += QStringLiteral("AND val(a.AGE) >= ? AND val(a.AGE) <= ? ");
            params << Val(group.mid(1, 5)) << Val(group.mid(6, 5));
        }
    }
    // Diving ranks the highest score first. Outside timed finals the higher heat goes ahead as a
    // whole, so the slowest swim of heat 2 ranks before the fastest of heat 1. EID settles equal
    // results, so the order is the same on each read.
    if (diving)
        sql += QStringLiteral("ORDER BY val(e.FINALTIME) DESC, e.EID");
    else if (timedFinal)
        sql += QStringLiteral("ORDER BY val(e.FINALTIME), e.EID");
    else
        sql += QStringLiteral("ORDER BY val(e.FINALHEAT) DESC, val(e.FINALTIME), e.EID");

    // The team lookups: the same for every event of a division.
    QHash<qint64, int> ownTeamIndex;
    int ownUnatIndex = -1;
    const auto buildLookups = [&](QHash<qint64, int>& index, int& unat) {
        index.clear();
        unat = -1;
        // Runs backwards because insert() replaces an earlier value: if a team id is listed twice,
        // the first entry wins.
        for (int i = state.TeamCount - 1; i >= 0; --i)
            index.insert(qint64(Val(state.TeamList[i].mid(36, 10))), i);
        for (int i = 0; i < state.TeamCount && unat < 0; ++i)
            if (IsUnattached(state.TeamList[i].mid(30, 6).trimmed()))
                unat = i;
    };
    if (cache) {
        // The kept positions stay right between events because loadDivisionTeams does not reorder
        // the teams of a division it has already loaded.
        if (cache->divisionLookupsFor != state.CurScoreDivision) {
            buildLookups(cache->divisionTeamIndex, cache->divisionUnatIndex);
            cache->divisionLookupsFor = state.CurScoreDivision;
        }
    } else {
        buildLookups(ownTeamIndex, ownUnatIndex);
    }
    const QHash<qint64, int>& teamIndex = cache ? cache->divisionTeamIndex : ownTeamIndex;
    const int unatIndex = cache ? cache->divisionUnatIndex : ownUnatIndex;

    // The selection is the same for every division: read once per run.
    QVector<DivResult> read;
    // Statement text plus values, such as "...|12|F". The division is not part of the key, so
    // filtering by division has to wait until after this read.
    QString key = sql;
    for (const QVariant& p : params)
        key += QLatin1Char('|') + p.toString();
    if (cache && cache->divisionResults.contains(key)) {
        read = cache->divisionResults.value(key);
    } else {
        scoringQuery(cache, sql, params, [&](const Statement& rs) {
            DivResult r;
            r.unat = rs.value(0).toInt() != 0;
            r.teamName = rs.value(1).toString();
            r.initials = rs.value(2).toString();
            r.teamId = rs.value(3).toLongLong();
            r.finaltime = rs.value(4).toString();
            r.last = rs.value(5).toString();
            r.first = rs.value(6).toString();
            r.athleteId = rs.value(7).toLongLong();
            read.push_back(r);
        });
        if (cache)
            cache->divisionResults.insert(key, read);
    }
    // Method 2 ranks only the division's own teams.
    QVector<const DivResult*> results;
    results.reserve(read.size());
    // `results` points into `read`, so `read` must not be changed from here on; as_const keeps the
    // loop from detaching it. Under method 1 other teams' swims stay in and use up places: if an
    // outside swimmer wins, the division's best gets second-place points, but under method 2
    // first-place points.
    for (const DivResult& r : std::as_const(read))
        if (state.DivisionMethod != 2 || teamIndex.contains(r.teamId))
            results.push_back(&r);
    if (results.isEmpty())
        return;

    // 3. The per-team limit.
    int limit = 0;
    // This limit comes before the screen's restriction, but for individual events only; relays
    // still go to the branch below. It is two swims per team, or three when there are more than
    // two results and all are from one team.
    if (meetState().SetupValues.value(SetupFeatureFlagP) == QLatin1String("Y") && ce.CurEventIR == QLatin1String("I")) {
        limit = 2;
        if (results.size() > 2) {
            bool oneTeam = true;
            for (const DivResult* r : std::as_const(results))
                oneTeam = oneTeam && r->teamId == results.front()->teamId;
            if (oneTeam)
                limit = 3;
        }
    } else if (options.optrestricted == 2) {
        // nearbyint rounds a half to the even number by default, so "2.5" gives 2. A result of 0
        // means no limit.
        if (ce.CurEventIR == QLatin1String("I"))
            limit = int(std::nearbyint(Val(options.txtindiv)));
        else if (ce.CurEventIR == QLatin1String("R"))
            limit = int(std::nearbyint(Val(options.txtrelay)));
    }

    // 4. The ranked list: with a limit, each team's first swims up to the limit (counted by team id),
    // also kept in hstable1. A swim beyond its team's limit takes no place.
    QVector<const DivResult*> ranked;
    if (limit > 0) {
        // With a limit of 2 and results A, A, A, B, the third A is dropped and B moves up to third
        // place.
        QHash<qint64, int> kept;
        for (const DivResult* r : std::as_const(results)) {
            int& n = kept[r->teamId];
            if (n < limit) {
                ++n;
                ranked.push_back(r);
            }
        }
        // Assigning `read` shares its data, so the pointers in `ranked` stay valid and their
        // distance from constData() is the index to keep. An event with a limit replaces the list
        // of the one before; an event without a limit leaves it.
        if (cache) {
            // Nothing reads hstable1 during the run: the last event's list is written at its end.
            cache->keptSource = read;
            cache->keptOrder.clear();
            for (const DivResult* r : std::as_const(ranked))
                cache->keptOrder.push_back(int(r - read.constData()));
            cache->keptSwimsPending = true;
        } else {
            QVector<QStringList> rows;
            for (int i = 0; i < ranked.size(); ++i)
                rows.push_back({ranked[i]->teamName, QString::number(i + 1), ranked[i]->finaltime});
            writeKeptSwims(rows);
        }
    } else {
        ranked = results;
    }
    // Has to follow the limit, since places are positions in the shortened list, and precede the
    // additions, which read the shared points.
    shareTies(state, ranked);

    // 5. Places and additions.
    state.GroupScored = true;
    // Restarts for each step, so the mixed relays begin at place 1 again. Tied swims still get
    // consecutive places; the sharing has already made their points equal.
    state.DivisionPlace = 0;
    // The individuals listed so far by id: kept through the run while only this step adds to the list.
    QHash<qint64, int> ownIndivIndex;
    QHash<qint64, int>& indivIndex = cache ? cache->indivIndex : ownIndivIndex;
    if (!team) {
        const int listed = int(std::min<qsizetype>(state.IndivCount, state.IndivAthleteIds.size()));
        int from = cache ? cache->indivIndexCount : 0;
        // The kept index is trusted if its last athlete still stands at the same position;
        // otherwise it is rebuilt from the start. With 40 indexed and 45 listed, just the five new
        // ones are added; a list that was emptied in between clears the index.
        if (from > listed || (from > 0 && indivIndex.value(state.IndivAthleteIds[from - 1], -1) != from - 1)) {
            indivIndex.clear();
            from = 0;
        }
        for (int i = from; i < listed; ++i)
            indivIndex.insert(state.IndivAthleteIds[i], i);
        if (cache)
            cache->indivIndexCount = listed;
    }
    // Scorers per team of this event, written into the team entries at the end.
    QVector<int> scorers;
    // -1 marks a team without a scorer in this event, so its entry is not rewritten at the end.
    if (limit > 0)
        scorers = QVector<int>(state.TeamCount, -1);
    for (const DivResult* r : std::as_const(ranked)) {
        // An unattached athlete scores for the division's unattached entry, not for the club on
        // the result. Without such an entry the index is -1, and CurTeamIndex, which is 1-based,
        // becomes 0.
        const int index = r->unat ? unatIndex : teamIndex.value(r->teamId, -1);
        state.CurTeamIndex = index + 1;
        // Counted before the team check, so a swim from outside the division takes its place
        // although it adds no points.
        ++state.DivisionPlace;
        if (index < 0)
            continue;
        if (limit > 0 && index < scorers.size()) {
            int& n = scorers[index];
            // The first scorer of a team in this event picks up the count already in its entry,
            // and later ones add to it.
            if (n < 0)
                n = int(Val(state.TeamList[index].mid(51, 5)));
            ++n;
        }
        const bool within = state.DivisionPlace <= state.PointPlaceCount &&
                            state.DivisionPlace < state.PointsByPlace.size();
        const float points = within ? state.PointsByPlace[state.DivisionPlace] : 0.0F;
        // A team pass adds to the team totals and stops here; an individual pass adds to the
        // athletes' totals alone.
        if (team) {
            state.TeamTotals[index] += points;
            continue;
        }
        const int athlete = indivIndex.value(r->athleteId, -1);
        if (athlete >= 0) {
            if (within)
                state.IndivTotals[athlete] += points;
            continue;
        }
        const QString name = r->last.trimmed().toUpper() + QStringLiteral(", ") + r->first.trimmed().toUpper();
        // A first-time athlete is listed even with no points. The list, totals and ids grow
        // together because one position serves all three.
        state.IndivList.push_back(fitText(name, 30) + fitText(r->teamName.trimmed(), 30));
        state.IndivTotals.push_back(within ? points : 0.0F);
        state.IndivAthleteIds.push_back(r->athleteId);
        state.IndivCount = int(state.IndivList.size());
        // Indexed at once, so a second result of the same athlete further down adds to this total
        // instead of listing the athlete again.
        indivIndex.insert(r->athleteId, state.IndivCount - 1);
        if (cache)
            cache->indivIndexCount = state.IndivCount;
    }
    for (int i = 0; i < scorers.size(); ++i) {
        if (scorers[i] < 0)
            continue;
        QString& entry = state.TeamList[i];
        // Refitting to 51 characters keeps the team columns and replaces just the scorer count.
        entry = fitText(entry, 51) + fitText(QString::number(scorers[i]), 5);
    }
}
} // namespace

QVector<QStringList> pendingKeptSwims(const ScoringRunCache& cache)
{
    QVector<QStringList> rows;
    // The place is the position in the kept order, not in the source: kept indexes 0 and 3 become
    // places 1 and 2. Without kept swims the list is empty.
    for (int i = 0; i < cache.keptOrder.size(); ++i) {
        const DivisionResult& r = cache.keptSource.at(cache.keptOrder.at(i));
        rows.push_back({r.teamName, QString::number(i + 1), r.finaltime});
    }
    return rows;
}
