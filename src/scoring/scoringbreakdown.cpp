// The age-group breakdown of a scoring run: the groups of each gender pass (event, user-defined and
// masters groups), the events of each group, and the loop that scores them into one report section
// per group.

#include "scoring/scoringdb.h"
#include "scoring/scoringrun.h"

#include "scoring/agegroups.h"
#include "scoring/scoringcache.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "results/agebounds.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <QSet>

namespace
{

QString currentGroup(const ScoringState& state)
{
    return state.CurAgeGroup >= 1 && state.CurAgeGroup <= state.AgeGroupList.size()
               ? state.AgeGroupList[state.CurAgeGroup - 1]
               : QString();
}

// The "Z" marks of a pass of event age groups.
void markGroups(ScoringState& state)
{
    QStringList& list = state.AgeGroupList;
    const auto mark = [](QString& g) { g.replace(0, 1, QLatin1Char('Z')); };
    if (state.PassGender == 1 || state.PassGender == 2) {
        const QChar other = state.PassGender == 1 ? QLatin1Char('F') : QLatin1Char('M');
        // A later group of the same ages (a mixed group beside the pass's own, whatever its title)
        // is given the same events of those ages and would score them again: one section per age
        // group, as in the combined pass.
        QSet<QString> seen;
        for (QString& g : list) {
            if (g.startsWith(other)) {
                mark(g);
                continue;
            }
            const QString ages = g.mid(1, 10);
            if (seen.contains(ages))
                mark(g);
            else
                seen.insert(ages);
        }
    } else if (state.PassGender == 0) {
        // A later group of the same ages (the other sex's) is left to the first.
        QSet<QString> seen;
        for (QString& g : list) {
            const QString ages = g.mid(1, 10);
            if (seen.contains(ages))
                mark(g);
            else
                seen.insert(ages);
        }
    }
}

// The pentathlon count of the group in hand: its event numbers (3 characters each) in the range.
qint16 pentathlonCount(const ScoringState& state, bool eventGroups)
{
    int count = 0;
    if (eventGroups) {
        const QString events = state.CurAgeGroup >= 1 && state.CurAgeGroup <= state.AgeGroupEvents.size()
                                   ? state.AgeGroupEvents[state.CurAgeGroup - 1]
                                   : QString();
        for (int i = 0; i + 3 <= events.size(); i += 3) {
            const double ev = Val(events.mid(i, 3));
            if (ev >= state.RangeStart && ev <= state.RangeEnd)
                ++count;
        }
    } else {
        // Groups that are not the events' own have no event numbers: the group's events count.
        for (qint16 ev : state.GroupEventList)
            if (ev >= state.RangeStart && ev <= state.RangeEnd)
                ++count;
    }
    return qint16(count);
}

// The `score` flag of the event in hand, of sub event `sub` when not empty.
QString scoreFlag(const QVector<ScoringRunCache::EventRow>& rows, const QString& sub)
{
    for (const ScoringRunCache::EventRow& r : rows)
        if (sub.isEmpty() || r.sub == sub)
            return r.score;
    return QString();
}

} // namespace

void GetUserAges(ScoringState& state, const ScoringScreenOptions& options)
{
    QVector<QString> bodies;
    Recordset rs = meetDatabase().openRecordset(QStringLiteral(
        "SELECT LOW, HI FROM agegroups WHERE trim(coalesce(IR, '')) = 'I' ORDER BY val(ID), rowid"));
    for (; !rs.eof(); rs.moveNext())
        bodies.push_back(fitText(rs.field(0).toString().trimmed(), 5) +
                         fitText(rs.field(1).toString().trimmed(), 5));
    if (bodies.isEmpty()) {
        state.AgeGroupCount = 0;
        return;
    }
    const bool combined = options.chkscoretype[0] == 1;
    const bool male = options.chkscoretype[1] == 1;
    const bool female = options.chkscoretype[2] == 1;
    QStringList letters;
    if (combined || male == female)
        letters = {QStringLiteral("M"), QStringLiteral("F")};
    else
        letters = {male ? QStringLiteral("M") : QStringLiteral("F")};
    QStringList list;
    for (const QString& body : bodies) {
        const QString lowText = body.mid(0, 5).trimmed();
        const QString highText = body.mid(5, 5).trimmed();
        const int low = ageBound(lowText);
        const int high = ageBound(highText);
        QString title;
        if (low == 0 && high > 0)
            title = highText + QStringLiteral(" & Under");
        else if (high == 109 && low > 0)
            title = lowText + QStringLiteral(" & Over");
        else
            title = lowText + QLatin1Char('-') + highText;
        for (const QString& letter : letters)
            list << letter + body + fitText(title, 15);
    }
    state.AgeGroupList = list;
    state.AgeGroupCount = int(list.size());
}

void SetUpAgeGroups(ScoringState& state, ScoringScreenOptions& options, ScoringView& view, qint16& ageFlag)
{
    const auto noBreakdown = [&] {
        view.selectNoAgeBreakdown();
        options.optages = 0;
        ageFlag = 0;
    };
    if (options.optages == 1) {
        qint16 count = 0;
        QStringList keys, lists;
        GetScoringAgeGroups(count, keys, lists);
        // Elements 1..count come back; the state's lists start at 0.
        state.AgeGroupList = keys.mid(1, count);
        state.AgeGroupEvents = lists.mid(1, count);
        state.AgeGroupCount = int(state.AgeGroupList.size());
        if (state.AgeGroupCount == 1)
            noBreakdown();
        else
            markGroups(state);
    } else if (options.optages == 2) {
        GetUserAges(state, options);
        if (state.AgeGroupCount == 0)
            noBreakdown();
    }
    if (meetState().MastersMeet != 0 && (options.optIndivTeam == 1 || options.optIndivTeam == 2)) {
        QVector<qint16> low, high, relayLow, relayHigh;
        qint16 count = 0, relayCount = 0;
        LoadAgeGroups(1, low, high, relayLow, relayHigh, count, relayCount);
        const QString sex = state.PassGender == 1 ? QStringLiteral("M")
                            : state.PassGender == 2 ? QStringLiteral("F")
                                                    : QStringLiteral(" ");
        QStringList list;
        for (int g = 1; g <= count && g < low.size() && g < high.size(); ++g) {
            const QString l = QString::number(low[g]);
            const QString h = QString::number(high[g]);
            list << sex + fitText(l, 5) + fitText(h, 5) + fitText(l + QLatin1Char('-') + h, 5);
        }
        state.AgeGroupList = list;
        state.AgeGroupCount = int(list.size());
    }
}

void LoadGroupEvents(ScoringState& state, const ScoringScreenOptions& options, qint16 scoreType,
                     qint16 sequenceFlag)
{
    const QString group = currentGroup(state);
    const QString S = group.left(1);
    const double L = Val(group.mid(1, 5));
    const double H = Val(group.mid(6, 5));
    const bool masters = meetState().MastersMeet != 0;
    const bool userGroups = options.optages == 2;
    const bool sexLetter = S == QLatin1String("M") || S == QLatin1String("F");
    const QString ageMatch =
        QStringLiteral("((val(LOW) = ? AND val(HIGH) = ?) OR (val(Sublow) = ? AND val(Subhigh) = ?)) ");
    const QVariantList ageParams{L, H, L, H};
    QString where;
    QVariantList params;
    if (userGroups && !masters && sexLetter) {
        where = QStringLiteral("AND (SX = ? OR SX = 'X') AND (trim(coalesce(SUB, '')) = '' OR SUB = 'A') ");
        params << S;
    } else if (scoreType == 1 && !masters) {
        where = QStringLiteral("AND ") + ageMatch;
        params << ageParams;
    } else if (!masters && (state.PassGender == 1 || state.PassGender == 2)) {
        where = QStringLiteral("AND (SX = ? OR SX = 'X') AND ") + ageMatch;
        params << (state.PassGender == 1 ? QStringLiteral("M") : QStringLiteral("F")) << ageParams;
    } else if (!masters && (sexLetter || S == QLatin1String("X"))) {
        where = QStringLiteral("AND ") + ageMatch;
        params << ageParams;
    } else if (userGroups && !masters) {
        where = QStringLiteral("AND val(LOW) >= ? AND val(HIGH) <= ? ");
        params << L << H;
    } else if (masters) {
        where = QString();
    } else {
        where = QStringLiteral("AND ") + ageMatch;
        params << ageParams;
    }
    // One row per event: a multi-age event would otherwise come once per matching row.
    QString sql = QStringLiteral("SELECT DISTINCT EVENTNUM FROM events WHERE ");
    if (sequenceFlag == 2) {
        sql += QStringLiteral("1 = 1 ");
    } else {
        sql += QStringLiteral("EVENTNUM >= ? AND EVENTNUM <= ? ");
        params.prepend(state.RangeEnd);
        params.prepend(state.RangeStart);
    }
    sql += where + QStringLiteral("ORDER BY EVENTNUM");
    QSet<qint16> inSequence;
    if (sequenceFlag == 2)
        inSequence = SessionScoringEvents(state);
    state.GroupEventList.clear();
    scoringQuery(state.RunCache.get(), sql, params, [&](const Statement& rs) {
        const qint16 ev = qint16(rs.value(0).toInt());
        if (sequenceFlag != 2 || inSequence.contains(ev))
            state.GroupEventList.push_back(ev);
    });
}

bool ScoreGroupEvents(ScoringState& state, const ScoringScreenOptions& options, qint16 sequenceFlag)
{
    const QString group = currentGroup(state);
    const double low = Val(group.mid(1, 5));
    const double high = Val(group.mid(6, 5));
    const QString letter = group.left(1);
    const bool pentathlon = options.chkscoretype[3] == 1;
    // In a combined pass a user-defined group takes only the athletes of its own letter.
    const bool ownLetterOnly = options.optages == 2 && meetState().MastersMeet == 0 && state.PassGender == 0;
    QSet<qint16> inSequence;
    if (sequenceFlag == 2)
        inSequence = SessionScoringEvents(state);
    for (const qint16 ev : std::as_const(state.GroupEventList)) {
        state.CurScoreEvent = ev;
        scoringEventData(state.RunCache.get(), ev);
        CurrentEvent& ce = currentEvent();
        if ((options.ChkEvenOnly == 1 && ev % 2 != 0) || (options.ChkOddOnly == 1 && ev % 2 == 0))
            continue;
        const QVector<ScoringRunCache::EventRow> rows = scoringEventRows(state.RunCache.get(), ev);
        QString sub;
        if (ce.CurMultiAge != 0) {
            bool found = false;
            for (const ScoringRunCache::EventRow& r : rows) {
                if (Val(r.sublow) == low && Val(r.subhigh) == high) {
                    sub = r.sub.trimmed().left(1);
                    found = true;
                    break;
                }
            }
            // No sub event of the group's ages: the event is passed over, the rest still scored.
            if (!found)
                continue;
            state.CurSubIndex = sub.isEmpty() ? 0 : qint16(sub.at(0).toUpper().unicode() - 64);
        }
        // An event or sub event that does not score is passed over, as without breakdown; so is one
        // whose scoring round no row of the sequence names.
        if (ce.CurScored == 0 || scoreFlag(rows, sub) == QLatin1String("NO"))
            continue;
        if (sequenceFlag == 2 && !SessionNamesRound(state, ev, ce.CurMultiAge != 0 ? state.CurSubIndex : 0))
            continue;
        const bool counts = sequenceFlag == 2 ? inSequence.contains(ev)
                                              : ev >= state.RangeStart && ev <= state.RangeEnd;
        // A combined pass scores a mixed event for each sex in turn and a single-sex event in its
        // own sex's step only: the other step would clear the places the first one counted.
        const bool singleSex = ce.CurEventSex == QLatin1String("F") || ce.CurEventSex == QLatin1String("M");
        if (state.PassGender == 0)
            state.GenderLetter = QStringLiteral("F");
        for (;;) {
            const bool ownStep = state.PassGender != 0 || !singleSex || state.GenderLetter == ce.CurEventSex;
            if (ownStep && (!ownLetterOnly || state.GenderLetter == letter)) {
                if (!pentathlon)
                    FETCHPOINTS(state);
                AssignPoints(state, options);
                // An incomplete event adds nothing, as without breakdown.
                if (counts && !state.EventIncomplete) {
                    const bool stop = sequenceFlag == 2 ? ChooseGroupEntries(state, options)
                                                        : ScoreChoose(state, options);
                    if (stop)
                        return true;
                    ScoreAnEvent(state, options);
                }
            }
            if (state.PassGender == 0 && state.GenderLetter == QLatin1String("F")) {
                state.GenderLetter = QStringLiteral("M");
                continue;
            }
            if (state.PassGender == 0)
                state.GenderLetter = QStringLiteral("F");
            break;
        }
    }
    return false;
}

bool ScoreAgeGroups(ScoringState& state, const ScoringScreenOptions& options, ScoringView& view,
                    qint16 sequenceFlag, qint16 scoreType)
{
    const bool pentathlon = options.chkscoretype[3] == 1;
    const bool eventGroups = options.optages == 1 && meetState().MastersMeet == 0;
    const auto clearTeams = [&] { state.TeamTotals.fill(0.0F); };
    for (state.CurAgeGroup = 1; state.CurAgeGroup <= state.AgeGroupCount; ++state.CurAgeGroup) {
        if (currentGroup(state).startsWith(QLatin1Char('Z')))
            continue;
        view.dobar(state.CurAgeGroup, state.AgeGroupCount);
        if (state.PassKind == 1)
            clearTeams();
        state.IndivCount = 0;
        state.IndivList.clear();
        state.IndivTotals.clear();
        state.IndivAthleteIds.clear();
        state.GroupScored = false;
        LoadGroupEvents(state, options, scoreType, sequenceFlag);
        if (pentathlon)
            state.PentathlonEventCount = pentathlonCount(state, eventGroups);
        if (ScoreGroupEvents(state, options, sequenceFlag)) {
            view.hideProgress();
            state.CurAgeGroup = 0;
            return true;
        }
        if (state.GroupScored)
            WriteScoreSection(state, options, true);
        state.GroupScored = false;
        clearTeams();
    }
    state.CurAgeGroup = 0;
    view.hideProgress();
    return false;
}
