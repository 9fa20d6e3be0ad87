// The entries of an event that count for the pass in hand, and their addition into the team and
// individual totals.

#include "scoring/scoringdb.h"
#include "scoring/scoringrun.h"

#include "scoring/scoringcache.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <QHash>

namespace
{

bool fromResultsEntry()
{
    return meetState().CurrentTeamScoresMode.left(1) == QLatin1String("1");
}

} // namespace

namespace
{

// The age range of the group in hand (columns 2-6 and 7-11); false when no group is in hand.
bool groupAges(const ScoringState& state, double& low, double& high)
{
    if (state.CurAgeGroup < 1 || state.CurAgeGroup > state.AgeGroupList.size())
        return false;
    const QString& group = state.AgeGroupList[state.CurAgeGroup - 1];
    low = Val(group.mid(1, 5));
    high = Val(group.mid(6, 5));
    return true;
}

// Opens ScoredEntries: the entries of the event in hand, not exhibition, scratched or bonus, whose
// athlete and team exist, under `where`, and with `withPoints` only those with points; by team name
// in a team pass, else by last name. The points are the run's own where it settled them: they reach
// the file only at the run's end.
void openScoredEntries(ScoringState& state, const QString& where, QVariantList params, bool withPoints)
{
    const ScoringRunCache* cache = state.RunCache.get();
    // Where the run settled none of the event's points, those of the file are the run's: the query
    // itself leaves out the entries without points (most of an event's).
    const bool settled = cache && cache->settledEvents.contains(state.CurScoreEvent);
    const QString sql =
        QStringLiteral(
            "SELECT a.ID, t.TEAMID, a.LAST, a.FIRST, a.NICKNAME, a.AGE, t.NAMEE, t.INITIALS, "
            "e.FINALPOINTS, e.FINALTIME, e.EID FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
            "JOIN teams t ON t.TEAMID = a.CLUB WHERE e.EVENT = ? AND val(e.EXHIBITION) <> -1 AND "
            "val(e.scr) <> -1 AND val(e.Bonus) <> -1 ") +
        (withPoints && !settled ? QStringLiteral("AND val(e.FINALPOINTS) > 0 ") : QString()) + where +
        (state.PassKind == 0 ? QStringLiteral("ORDER BY t.NAMEE") : QStringLiteral("ORDER BY a.LAST"));
    params.prepend(state.CurScoreEvent);
    state.ScoredEntries.clear();
    scoringQuery(state.RunCache.get(), sql, params, [&](const Statement& rs) {
        const QString points = runPoints(cache, rs.value(10).toLongLong(), rs.value(8).toString());
        if (withPoints && !(Val(points) > 0))
            return;
        ScoredEntry e;
        e.athleteId = rs.value(0).toLongLong();
        e.teamId = rs.value(1).toLongLong();
        e.last = rs.value(2).toString();
        e.first = rs.value(3).toString();
        e.nickname = rs.value(4).toString();
        e.age = rs.value(5).toString();
        e.teamName = rs.value(6).toString();
        e.teamInitials = rs.value(7).toString();
        e.finalpoints = points;
        e.finaltime = rs.value(9).toString();
        state.ScoredEntries.push_back(e);
    });
}

// The athlete filter of the step: its sex, with the mixed event's relay teams in their step.
QString stepSexSql(const ScoringState& state, const QString& sex, QVariantList& params)
{
    params << sex;
    if (takesMixedRelays(state))
        return QStringLiteral("AND (a.SEX = ? OR (a.SEX = 'X' AND a.IR = 'R')) ");
    return QStringLiteral("AND a.SEX = ? ");
}

} // namespace

bool ScoreChoose(ScoringState& state, const ScoringScreenOptions& options)
{
    if (options.optmultdiv == 2) {
        SCOREDIV(state, options);
        return false;
    }
    const CurrentEvent& ce = currentEvent();
    const bool multiAge = ce.CurMultiAge != 0;
    const bool pentathlon = options.chkscoretype[3] == 1;
    const bool masters = meetState().MastersMeet != 0;
    QString sql;
    QVariantList params;
    QString sex = state.GenderLetter;
    bool subEvent = multiAge;
    double low = 0, high = 0;
    // A team pass takes every entry with points; an individual pass the swimmers (with points, or
    // with a time for pentathlon scores).
    bool withPoints = true;
    if (state.PassKind != 0 && pentathlon) {
        sql += QStringLiteral("AND a.IR = 'I' AND val(e.FINALTIME) > 0 AND val(e.FINALTIME) < 9999 ");
        subEvent = false;
        withPoints = false;
    } else if (state.PassKind != 0) {
        sql += QStringLiteral("AND a.IR = 'I' ");
        if (masters) {
            subEvent = false;
            if (state.PassGender == 1)
                sex = QStringLiteral("M");
            else if (state.PassGender == 2)
                sex = QStringLiteral("F");
        }
        // A masters group, or a user-defined group, holds only the swimmers of its ages.
        if ((masters || options.optages == 2) && groupAges(state, low, high)) {
            sql += QStringLiteral("AND val(a.AGE) >= ? AND val(a.AGE) <= ? ");
            params << low << high;
        }
    }
    sql += stepSexSql(state, sex, params);
    if (subEvent) {
        sql += QStringLiteral("AND val(e.MULTI) = ? ");
        params << state.CurSubIndex;
    }
    openScoredEntries(state, sql, params, withPoints);
    return CheckEventResults(state);
}

bool ChooseGroupEntries(ScoringState& state, const ScoringScreenOptions& options)
{
    if (options.optmultdiv == 2) {
        SCOREDIV(state, options);
        return false;
    }
    const bool masters = meetState().MastersMeet != 0;
    const bool pentathlon = options.chkscoretype[3] == 1;
    const bool userGroups = options.optages == 2;
    double low = 0, high = 0;
    const bool inGroup = groupAges(state, low, high);
    QString sql;
    QVariantList params;
    bool filter = true;
    bool ages = false;
    bool withPoints = true;
    const auto sexIs = [&](const QString& letter) {
        sql += QStringLiteral("AND a.SEX = ? ");
        params << letter;
    };
    const QString passSex = state.PassGender == 1 ? QStringLiteral("M") : QStringLiteral("F");
    if (state.PassKind == 0) {
        if (state.PassGender != 0)
            sexIs(passSex);
    } else if (state.PassGender == 0) {
        sql += QStringLiteral("AND a.IR = 'I' ");
        if (masters) {
            sexIs(state.GenderLetter);
            ages = true;
            filter = false;
        }
    } else if (pentathlon) {
        sql += QStringLiteral("AND a.IR = 'I' AND val(e.FINALTIME) > 0 AND val(e.FINALTIME) < 9999 ");
        sexIs(passSex);
        filter = false;
        withPoints = false;
    } else {
        sql += QStringLiteral("AND a.IR = 'I' ");
        sexIs(passSex);
        ages = masters || userGroups;
        filter = !masters;
    }
    if (ages && inGroup) {
        sql += QStringLiteral("AND val(a.AGE) >= ? AND val(a.AGE) <= ? ");
        params << low << high;
    }
    if (filter) {
        // EntryFilterSql: the step's sex, and the sub event of a multi-age event.
        sql += stepSexSql(state, state.GenderLetter, params);
        if (currentEvent().CurMultiAge != 0) {
            sql += QStringLiteral("AND val(e.MULTI) = ? ");
            params << state.CurSubIndex;
        }
    }
    openScoredEntries(state, sql, params, withPoints);
    return CheckEventResults(state);
}

bool CheckEventResults(ScoringState& state)
{
    // Asked at most once per run, never for a run from results entry.
    int withResults = 0;
    scoringQuery(state.RunCache.get(),
                 QStringLiteral("SELECT count(*) FROM entries WHERE EVENT = ? AND val(scr) <> -1 AND "
                                "val(Bonus) <> -1 AND instr(coalesce(FINALTIME, ''), '.') > 0"),
                 {state.CurScoreEvent}, [&](const Statement& rs) { withResults = rs.value(0).toInt(); });
    if (withResults > 0)
        return false;
    if (state.MissingResultsCount == 0 && !fromResultsEntry()) {
        const int answer = MsgBox(QString::fromLatin1(scoringmsg::NoResults).arg(state.CurScoreEvent),
                                  vb::YesNo | vb::Critical, QString::fromLatin1(scoringmsg::AlertTitle));
        state.MissingResultsCount = 1;
        return answer == vb::No;
    }
    ++state.MissingResultsCount;
    return false;
}

namespace
{

// Pentathlon: the number of events of the range an athlete must be entered in.
int pentathlonRequired(ScoringState& state)
{
    if (meetState().MeetTypeCode == 1)
        return state.PentathlonEventCount;
    int count = 0;
    if (state.PassGender == 1 || state.PassGender == 2) {
        const QString want = state.PassGender == 1 ? QStringLiteral("M") : QStringLiteral("F");
        // Read aside, so the current event's data stays as the caller loaded it.
        const CurrentEvent kept = currentEvent();
        for (int ev = state.RangeStart; ev <= state.RangeEnd; ++ev) {
            GetEventData(qint16(ev));
            if (!currentEvent().CurEventFormat.isEmpty() && currentEvent().CurEventSex == want)
                ++count;
        }
        currentEvent() = kept;
    }
    state.PentathlonEventCount = qint16(count);
    return count;
}

} // namespace

void ScoreAnEvent(ScoringState& state, const ScoringScreenOptions& options)
{
    if (options.optmultdiv == 2 || state.ScoredEntries.isEmpty())
        return;
    state.GroupScored = true;
    const bool pentathlon = options.chkscoretype[3] == 1 && state.PassKind != 0;
    Database& db = meetDatabase();
    const int required = pentathlon ? pentathlonRequired(state) : 0;
    // Lookups by id for this event's entries: athletes already listed, teams by the id of their entry.
    QHash<qint64, int> indivIndex;
    if (state.PassKind != 0)
        for (int i = 0; i < state.IndivCount && i < state.IndivAthleteIds.size(); ++i)
            indivIndex.insert(state.IndivAthleteIds[i], i);
    QHash<qint64, int> teamIndex;
    if (state.PassKind == 0)
        for (int i = state.TeamCount - 1; i >= 0; --i)
            teamIndex.insert(qint64(Val(state.TeamList[i].mid(36, 10))), i);
    for (const ScoredEntry& e : state.ScoredEntries) {
        if (pentathlon) {
            const int entered =
                db.scalar(QStringLiteral("SELECT count(*) FROM entries WHERE ATHLETEID = ? AND EVENT >= ? AND "
                                         "EVENT <= ? AND val(scr) <> -1 AND val(Bonus) <> -1"),
                          {e.athleteId, state.RangeStart, state.RangeEnd})
                    .toInt();
            if (entered > 0 && entered != required)
                continue;
        }
        if (state.PassKind != 0) {
            const int index = indivIndex.value(e.athleteId, -1);
            float value = 0.0F;
            if (pentathlon) {
                const bool coded =
                    !db.scalar(QStringLiteral("SELECT 1 FROM entries WHERE ATHLETEID = ? AND val(scr) <> -1 AND "
                                              "val(Bonus) <> -1 AND round(val(FINALTIME)) > 9999 LIMIT 1"),
                               {e.athleteId})
                         .isNull();
                if (!coded)
                    value = float(Val(e.finaltime));
            } else {
                value = float(Val(e.finalpoints));
            }
            if (index >= 0) {
                state.IndivTotals[index] += value;
            } else {
                const bool nick = meetState().PreferredEntry != 0 && !e.nickname.trimmed().isEmpty();
                const QString name = e.last.trimmed().toUpper() + QStringLiteral(", ") +
                                     (nick ? e.nickname : e.first).trimmed().toUpper();
                state.IndivList.push_back(fitText(name, 30) + fitText(e.teamName.trimmed(), 30) +
                                          fitText(e.age, 5));
                state.IndivTotals.push_back(value);
                state.IndivAthleteIds.push_back(e.athleteId);
                state.IndivCount = int(state.IndivList.size());
                indivIndex.insert(e.athleteId, state.IndivCount - 1);
            }
        } else {
            const int i = teamIndex.value(e.teamId, -1);
            if (i >= 0)
                state.TeamTotals[i] += float(Val(e.finalpoints));
        }
    }
}
