// The entries of an event that count for the pass in hand, and their addition into the team and
// individual totals.

#include "scoring/scoringrun.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

namespace
{

QString fixed(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

bool fromResultsEntry()
{
    return meetState().CurrentTeamScoresMode.left(1) == QLatin1String("1");
}

} // namespace

bool ScoreChoose(ScoringState& state, const ScoringScreenOptions& options)
{
    if (options.optmultdiv == 2) {
        MsgBox(QString::fromLatin1(scoringmsg::DivisionsNotAvailable));
        return true;
    }
    const CurrentEvent& ce = currentEvent();
    const bool multiAge = ce.CurMultiAge != 0;
    const bool pentathlon = options.chkscoretype[3] == 1;
    const bool masters = meetState().MastersMeet != 0;
    QString sql = QStringLiteral(
        "SELECT a.ID, t.TEAMID, a.LAST, a.FIRST, a.NICKNAME, a.AGE, t.NAMEE, t.INITIALS, e.FINALPOINTS, "
        "e.FINALTIME FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID JOIN teams t ON t.TEAMID = a.CLUB "
        "WHERE e.EVENT = ? AND val(e.EXHIBITION) <> -1 AND val(e.scr) <> -1 AND val(e.Bonus) <> -1 ");
    QVariantList params{state.CurScoreEvent};
    QString sex = state.GenderLetter;
    bool subEvent = multiAge;
    if (state.PassKind == 0) {
        sql += QStringLiteral("AND val(e.FINALPOINTS) > 0 ");
    } else if (pentathlon) {
        sql += QStringLiteral("AND a.IR = 'I' AND val(e.FINALTIME) > 0 AND val(e.FINALTIME) < 9999 ");
        subEvent = false;
    } else {
        sql += QStringLiteral("AND a.IR = 'I' AND val(e.FINALPOINTS) > 0 ");
        if (masters) {
            subEvent = false;
            if (state.PassGender == 1)
                sex = QStringLiteral("M");
            else if (state.PassGender == 2)
                sex = QStringLiteral("F");
            const QString group = state.CurAgeGroup >= 1 && state.CurAgeGroup <= state.AgeGroupList.size()
                                      ? state.AgeGroupList[state.CurAgeGroup - 1]
                                      : QString();
            sql += QStringLiteral("AND val(a.AGE) >= ? AND val(a.AGE) <= ? ");
            params << Val(group.mid(1, 5)) << Val(group.mid(6, 5));
        }
    }
    sql += QStringLiteral("AND a.SEX = ? ");
    params << sex;
    if (subEvent) {
        sql += QStringLiteral("AND val(e.MULTI) = ? ");
        params << state.CurSubIndex;
    }
    sql += state.PassKind == 0 ? QStringLiteral("ORDER BY t.NAMEE") : QStringLiteral("ORDER BY a.LAST");

    Database& db = meetDatabase();
    state.ScoredEntries.clear();
    Recordset rs = db.openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        ScoredEntry e;
        e.athleteId = rs.field(0).toLongLong();
        e.teamId = rs.field(1).toLongLong();
        e.last = rs.field(2).toString();
        e.first = rs.field(3).toString();
        e.nickname = rs.field(4).toString();
        e.age = rs.field(5).toString();
        e.teamName = rs.field(6).toString();
        e.teamInitials = rs.field(7).toString();
        e.finalpoints = rs.field(8).toString();
        e.finaltime = rs.field(9).toString();
        state.ScoredEntries.push_back(e);
    }

    // Results check: asked at most once per run, never for a run from results entry.
    const int withResults =
        db.scalar(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT = ? AND val(scr) <> -1 AND "
                                 "val(Bonus) <> -1 AND instr(coalesce(FINALTIME, ''), '.') > 0"),
                  {state.CurScoreEvent})
            .toInt();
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
    for (const ScoredEntry& e : state.ScoredEntries) {
        if (pentathlon) {
            const int required = pentathlonRequired(state);
            const int entered =
                db.scalar(QStringLiteral("SELECT count(*) FROM entries WHERE ATHLETEID = ? AND EVENT >= ? AND "
                                         "EVENT <= ? AND val(scr) <> -1 AND val(Bonus) <> -1"),
                          {e.athleteId, state.RangeStart, state.RangeEnd})
                    .toInt();
            if (entered > 0 && entered != required)
                continue;
        }
        if (state.PassKind != 0) {
            int index = int(state.IndivAthleteIds.mid(0, state.IndivCount).indexOf(e.athleteId));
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
                state.IndivList.push_back(fixed(name, 30) + fixed(e.teamName.trimmed(), 30) + fixed(e.age, 5));
                state.IndivTotals.push_back(value);
                state.IndivAthleteIds.push_back(e.athleteId);
                state.IndivCount = qint16(state.IndivList.size());
            }
        } else {
            for (int i = 0; i < state.TeamCount; ++i) {
                if (qint64(Val(state.TeamList[i].mid(36, 10))) == e.teamId) {
                    state.TeamTotals[i] += float(Val(e.finalpoints));
                    break;
                }
            }
        }
    }
}
