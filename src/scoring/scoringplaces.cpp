// The places and points of one event of a scoring run: the point values by place, the placing
// rules, restricted scoring, power points and the place points with tie groups. The entries are read
// once and placed in memory; only the values that changed are written: within a run, all of the run's
// in one transaction at its end.

#include "scoring/scoringrun.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "results/points.h"
#include "results/save.h"
#include "scoring/scoringcache.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace
{

bool flag(const QVariant& v)
{
    return Val(v.toString()) == -1;
}

// The placing read of an event's entries: the rows and, when asked, every value as read (what
// another computer's save would change).
QVector<PlaceEntry> readPlaceEntries(ScoringRunCache* cache, qint16 event, QVector<QVariant>* read)
{
    constexpr int Columns = 18;
    QVector<PlaceEntry> rows;
    scoringQuery(
        cache,
        QStringLiteral("SELECT e.EID, e.MULTI, e.scr, e.Bonus, e.EXHIBITION, e.FINALTIME, e.FINALPLACE, "
                       "e.finaljdplace, e.FINALHEAT, e.abc, e.mastersplace, e.scoreflag, e.finalscr, a.SEX, "
                       "a.CLUB, e.scoreplace, e.FINALPOINTS, a.IR FROM entries e LEFT JOIN athletes a "
                       "ON a.ID = e.ATHLETEID WHERE e.EVENT = ? ORDER BY e.EID"),
        {event}, [&](const Statement& rs) {
            QVariant v[Columns];
            for (int c = 0; c < Columns; ++c)
                v[c] = rs.value(c);
            if (read) {
                for (const QVariant& value : v)
                    read->push_back(value);
            }
            PlaceEntry p;
            p.eid = v[0].toLongLong();
            p.multi = int(Val(v[1].toString()));
            p.scr = flag(v[2]);
            p.bonus = flag(v[3]);
            p.exhibition = flag(v[4]);
            p.finaltime = v[5].toString();
            p.timeValue = Val(p.finaltime);
            p.finalplace = int(Val(v[6].toString()));
            p.finaljdplace = int(Val(v[7].toString()));
            p.finalheat = int(Val(v[8].toString()));
            p.abc = v[9].toString().trimmed();
            p.mastersplace = v[10].toString();
            p.scoreflag = v[11].toString();
            p.finalscr = v[12].toString();
            p.sex = v[13].toString().trimmed();
            p.club = v[14].toLongLong();
            p.oldPlace = int(Val(v[15].toString()));
            p.oldPoints = v[16].toString();
            p.ir = v[17].toString().trimmed();
            p.place = p.oldPlace;
            p.points = p.oldPoints;
            rows.push_back(p);
        });
    return rows;
}

// The change count of the meet file: the file's version as this connection sees it, which moves
// with every commit of another connection (another computer), and the rows this connection has
// changed (a save of this program while the progress view lets its events run).
QPair<qint64, qint64> meetFileVersion()
{
    Statement st = meetDatabase().prepare(
        QStringLiteral("SELECT (SELECT data_version FROM pragma_data_version()), total_changes()"));
    return st.step() ? qMakePair(st.value(0).toLongLong(), st.value(1).toLongLong()) : qMakePair(-1LL, -1LL);
}

QVector<PlaceEntry> loadEntries(ScoringState& state, qint16 event)
{
    // Within a run the entries are read once; the run's own writes are kept in the copy, and what
    // was read is kept for the final write to compare.
    ScoringRunCache* cache = state.RunCache.get();
    if (cache) {
        const auto it = cache->placeEntries.constFind(event);
        if (it != cache->placeEntries.constEnd())
            return *it;
        if (cache->readEntries.isEmpty())
            cache->fileVersion = meetFileVersion();
    }
    QVector<QVariant> read;
    QVector<PlaceEntry> rows = readPlaceEntries(cache, event, cache ? &read : nullptr);
    if (cache) {
        cache->placeEntries.insert(event, rows);
        cache->readEntries.insert(event, read);
    }
    return rows;
}

// An entry of the step's sex; in the step of a mixed event's relay teams ("X"), a relay team.
bool inStep(const ScoringState& state, const PlaceEntry& e)
{
    if (e.sex.compare(state.GenderLetter, Qt::CaseInsensitive) != 0)
        return false;
    return state.GenderLetter != QLatin1String("X") ||
           e.ir.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0;
}

// Ordering by keys keeps the read order within equal keys.
template <class Key> void orderBy(QVector<PlaceEntry*>& rows, Key key)
{
    std::stable_sort(rows.begin(), rows.end(), [&](PlaceEntry* a, PlaceEntry* b) { return key(a) < key(b); });
}

void setPlace(PlaceEntry* e, int place)
{
    e->place = place;
    e->cleared = true;
}
void setPoints(PlaceEntry* e, const QString& points)
{
    e->points = points;
    e->cleared = true;
}

struct Restriction {
    bool movesUp = false;
    bool noChange = false;
    bool oneTeam = false;
    int indivLimit = 0;
    int relayLimit = 0;
};

Restriction readRestriction(ScoringState& state)
{
    Restriction r;
    const QString kind = option(ScoringOption::ScorerRestriction);
    if (kind != QLatin1String("2") && kind != QLatin1String("3"))
        return r;
    r.movesUp = kind == QLatin1String("2");
    r.noChange = kind == QLatin1String("3");
    r.indivLimit = int(std::lround(Val(option(ScoringOption::IndividualScorers))));
    r.relayLimit = int(std::lround(Val(option(ScoringOption::RelayScorers))));
    r.oneTeam = option(ScoringOption::OnlyFirstWhenOneTeam) == QLatin1String("1");
    QVector<qint64> ids;
    Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT TEAMID FROM teams"));
    for (; !rs.eof(); rs.moveNext())
        ids.push_back(rs.field(0).toLongLong());
    if (!ids.isEmpty()) {
        state.TeamScorerIds = ids;
        state.TeamScorerSlots = QVector<int>(ids.size(), 0);
    }
    return r;
}

int slotOf(const ScoringState& state, qint64 club)
{
    const int i = int(state.TeamScorerIds.indexOf(club));
    return i;
}

// Whether the final columns of the event in hand hold a Finals round (a multi-age event: of the sub
// event in hand), placed by the save as one order of the whole final.
bool finalsRound(const ScoringState& state)
{
    const CurrentEvent& ce = currentEvent();
    QString format = ce.CurEventFormat;
    if (ce.CurMultiAge != 0 && state.CurSubIndex > 0) {
        const QString sub = QString(QChar(64 + state.CurSubIndex));
        for (const ScoringRunCache::EventRow& r :
             scoringEventRows(state.RunCache.get(), state.CurScoreEvent)) {
            if (r.sub.trimmed().compare(sub, Qt::CaseInsensitive) == 0) {
                if (!r.desc.trimmed().isEmpty())
                    format = r.desc;
                break;
            }
        }
    }
    return isPrelimFinalFormat(format.left(1));
}

// The Finals round of a swimming event, whose heats each place in their own band.
bool finalsInHeats(const ScoringState& state)
{
    return currentEvent().CurDiving == 0 && finalsRound(state);
}

// The Finals round of a mixed event is one order of both sexes (and of the mixed relay teams), as the
// save placed and scored it: every sex step places and scores it whole, to the same result.
bool wholeMixedFinal(const ScoringState& state)
{
    return currentEvent().CurEventSex == QLatin1String("X") && finalsRound(state);
}

// An entry placed in the step: its own sex (or the relay teams' step), or any entry of a final
// placed whole.
bool placedInStep(const ScoringState& state, const PlaceEntry& e)
{
    return wholeMixedFinal(state) || inStep(state, e);
}

// A row the unrestricted rules would place: a placed result that is no result code. Only such rows
// take part in the restricted count and the one-team rule; the others keep score place 0.
bool takesRestrictedPlace(const PlaceEntry& e, bool diving)
{
    return e.placed() && !e.isCode(diving) && e.time() > 0;
}

// The limit per team, in place order: each team's first rows within the limit score, the others do
// not (9999); with "no change in place" their places stay empty.
void limitPerTeam(ScoringState& state, const QVector<PlaceEntry*>& rows, const Restriction& r)
{
    const CurrentEvent& ce = currentEvent();
    int limit = -1;
    if (ce.CurEventIR == QLatin1String("I"))
        limit = r.indivLimit;
    else if (ce.CurEventIR == QLatin1String("R"))
        limit = r.relayLimit;
    int c = 0;
    for (PlaceEntry* e : rows) {
        const int slot = slotOf(state, e->club);
        if (slot < 0)
            continue;
        if (limit >= 0 && state.TeamScorerSlots[slot] < limit) {
            ++c;
            setPlace(e, e->finaljdplace > 0 ? e->finaljdplace : c);
            ++state.TeamScorerSlots[slot];
        } else {
            setPlace(e, 9999);
            if (r.noChange)
                ++c;
        }
    }
}

// Only the first of a single team: when every result of the event (every sub event, both sexes)
// is one team's, that team's best placed result scores and its other placed results do not. Only
// the rows of the step (`ofStep`) are written: another step's rows keep what that step counted.
template <class OfStep> void onlyFirstOfOneTeam(ScoringState& state, QVector<PlaceEntry>& all, OfStep ofStep)
{
    const CurrentEvent& ce = currentEvent();
    const bool diving = ce.CurDiving != 0;
    QVector<PlaceEntry*> any;
    for (PlaceEntry& e : all)
        if (e.hasResult())
            any.push_back(&e);
    const bool oneTeam = !any.isEmpty() && std::all_of(any.begin(), any.end(), [&](PlaceEntry* e) {
        return e->club == any.front()->club;
    });
    // A team without a slot keeps what the count gave it.
    if (!oneTeam || slotOf(state, any.front()->club) < 0)
        return;
    QVector<PlaceEntry*> placed;
    for (PlaceEntry* e : any)
        if (takesRestrictedPlace(*e, diving))
            placed.push_back(e);
    // The best result first: in diving the highest score.
    orderBy(placed, [diving](PlaceEntry* e) { return diving ? -e->time() : e->time(); });
    const bool kind = ce.CurEventIR == QLatin1String("I") || ce.CurEventIR == QLatin1String("R");
    for (PlaceEntry* e : placed)
        if (ofStep(*e))
            setPlace(e, kind && e == placed.front() ? 1 : 9999);
}

// Restricted scoring: the limit per team, the one-team rule, shared places for equal results. The
// pass rows in their order.
QVector<PlaceEntry*> restrictedRows(ScoringState& state, QVector<PlaceEntry>& all, const Restriction& r)
{
    const CurrentEvent& ce = currentEvent();
    const bool multiAge = ce.CurMultiAge != 0;
    const bool diving = ce.CurDiving != 0;
    const auto ofStep = [&](const PlaceEntry& e) {
        return placedInStep(state, e) && (!multiAge || e.multi == state.CurSubIndex);
    };
    QVector<PlaceEntry*> rows;
    for (PlaceEntry& e : all)
        if (ofStep(e) && takesRestrictedPlace(e, diving))
            rows.push_back(&e);
    orderBy(rows, [](PlaceEntry* e) { return e->finalplace; });
    if (!rows.isEmpty()) {
        limitPerTeam(state, rows, r);
        if (r.oneTeam)
            onlyFirstOfOneTeam(state, all, ofStep);
    }
    // Equal results share the place of the first of them, within the sex of the step (across the
    // sexes in a final placed whole).
    const bool whole = wholeMixedFinal(state);
    // A row the count left without a place (a team without a slot) has nothing to share or score.
    QVector<PlaceEntry*> pass;
    for (PlaceEntry& e : all) {
        if (!e.placed() || !ofStep(e) || e.place <= 0)
            continue;
        pass.push_back(&e);
    }
    orderBy(pass, [whole](PlaceEntry* e) {
        return std::make_tuple(whole ? QString() : e->sex.toUpper(), e->multi, e->place);
    });
    // No tie across a change of final heat: each heat placed in its own band.
    const bool heatBands = finalsInHeats(state);
    QString previous;
    int previousHeat = 0;
    int run = 0;
    for (PlaceEntry* e : pass) {
        if (e->scoreflag == previous && !e->exhibition && e->finalscr == QLatin1String("N") &&
            previous.contains(QLatin1Char('.')) && (!heatBands || e->finalheat == previousHeat)) {
            ++run;
            setPlace(e, e->place - run);
        } else {
            run = 0;
        }
        previous = e->scoreflag;
        previousHeat = e->finalheat;
    }
    return pass;
}

float pv(const ScoringState& state, int place)
{
    if (place < 0 || place >= state.PointsByPlace.size())
        return 0.0F;
    return state.PointsByPlace[place];
}

void givePlacePoints(ScoringState& state, const ScoringScreenOptions& options, const QVector<PlaceEntry*>& rows,
                 bool masters)
{
    const CurrentEvent& ce = currentEvent();
    const bool diving = ce.CurDiving != 0;
    const bool mixed = ce.CurEventSex == QLatin1String("X");
    const int n = state.PointPlaceCount;
    QVector<PlaceEntry*> group;
    int first = 0;
    int previous = 0;
    QString previousMasters;
    const auto closeGroup = [&] {
        if (group.size() < 2)
            return;
        float sum = 0.0F;
        for (int i = 0; i < group.size(); ++i)
            sum += pv(state, first + i);
        const float shared = sum / float(group.size());
        for (PlaceEntry* g : group)
            setPoints(g, tieAverageText(shared));
    };
    for (PlaceEntry* r : rows) {
        const double t = r->time();
        const bool counts = !r->exhibition && (diving ? t > 1 : t < 9999) && (masters || r->place > 0);
        if (counts) {
            bool same = false;
            bool fresh = false;
            bool beyond = r->place > n;
            if (masters) {
                const int m = int(Val(r->mastersplace.mid(7, 6)));
                beyond = m > n;
                same = !beyond && r->mastersplace == previousMasters;
                fresh = !beyond && !same;
            }
            if (beyond) {
                // Beyond the points list (a masters place too): no points and no tie group.
                setPoints(r, QStringLiteral("0"));
            } else if (same || (!masters && r->place == previous)) {
                if (group.size() <= 1)
                    first = r->place;
                group.push_back(r);
            } else if (fresh || (!masters && r->place != previous)) {
                setPoints(r, pointsText(pv(state, r->place)));
                closeGroup();
                group = {r};
            }
            if (r->place != 9999)
                previous = r->place;
            if (masters)
                previousMasters = r->mastersplace;
        }
        // Masters age groups each start again at place 1, so the early stop would end the walk in
        // the first group.
        if (!masters && options.chkscoretype[3] == 0 && !mixed && r->place < 9990 && r->place <= n &&
            pv(state, r->place) == 0.0F && group.size() <= 1)
            return;
    }
    closeGroup();
}

// The save's own rule (one base per sex of the event's kind), so a swim keeps one value.
void powerPoints(QVector<PlaceEntry>& all, qint16 event)
{
    const PowerPointsBases bases = powerPointsBases(event);
    if (bases.isEmpty())
        return;
    for (PlaceEntry& e : all) {
        if (e.scr || e.bonus)
            setPoints(&e, QStringLiteral("0"));
        else
            setPoints(&e, swimPowerPoints(bases, e.sex, e.finaltime).value_or(QStringLiteral("0")));
    }
}

// Outside a run (no cache) the changed entries are written at once, in one transaction.
void writeEntriesNow(const QVector<const PlaceEntry*>& changed, qint16 event)
{
    try {
        retryWhenBusy([&] {
            Database& db = meetDatabase();
            Transaction t(db);
            Statement st = db.prepare(
                QStringLiteral("UPDATE entries SET scoreplace = ?, FINALPOINTS = ? WHERE EID = ?"));
            for (const PlaceEntry* e : changed)
                st.execute({e->place, e->points, e->eid});
            t.commit();
        });
    } catch (const DbError& e) {
        const QString text = QString::fromLatin1(scoringmsg::WriteFailed).arg(event).arg(e.reason());
        MsgBox(text, vb::Critical);
        throw ScoringStopped{text};
    }
}

// Within a run the changed entries are settled in the run's cache and written at its end; the
// cached copy of the event keeps them as its values.
void settleEntries(ScoringRunCache& cache, const QVector<PlaceEntry>& all,
                   const QVector<const PlaceEntry*>& changed, qint16 event)
{
    for (const PlaceEntry* e : changed)
        cache.settledPoints[e->eid] = {event, e->place, e->points};
    cache.settledEvents.insert(event);
    QVector<PlaceEntry> kept = all;
    for (PlaceEntry& e : kept) {
        if (e.cleared) {
            e.oldPlace = e.place;
            e.oldPoints = e.points;
        }
        e.place = e.oldPlace;
        e.points = e.oldPoints;
        e.cleared = false;
    }
    cache.placeEntries.insert(event, kept);
}

void writeEntries(ScoringState& state, const QVector<PlaceEntry>& all, qint16 event)
{
    QVector<const PlaceEntry*> changed;
    for (const PlaceEntry& e : all)
        if (e.cleared && (e.place != e.oldPlace || e.points != e.oldPoints))
            changed.push_back(&e);
    if (changed.isEmpty())
        return;
    if (ScoringRunCache* cache = state.RunCache.get())
        settleEntries(*cache, all, changed, event);
    else
        writeEntriesNow(changed, event);
}

// The events the run placed whose entries changed since the run read them (another computer or
// this program's own screen saved them), in ascending order. Without a change of the file since
// the first read, nothing can have changed. `event`: the event in hand.
QVector<qint16> eventsSavedElsewhere(ScoringRunCache& cache, qint16& event)
{
    QVector<qint16> changed;
    if (meetFileVersion() == cache.fileVersion)
        return changed;
    for (auto it = cache.readEntries.constBegin(); it != cache.readEntries.constEnd(); ++it) {
        event = it.key();
        QVector<QVariant> now;
        readPlaceEntries(&cache, event, &now);
        if (now != it.value())
            changed.push_back(event);
    }
    std::sort(changed.begin(), changed.end());
    return changed;
}

} // namespace

void writeRunPoints(ScoringRunCache& cache)
{
    cache.savedElsewhere.clear();
    qint16 event = 0; // the event in hand, named when the write fails
    try {
        retryWhenBusy([&] {
            if (cache.settledPoints.empty()) {
                // Nothing to write: the events saved elsewhere are only named.
                cache.savedElsewhere = eventsSavedElsewhere(cache, event);
                return;
            }
            Database& db = meetDatabase();
            Transaction t(db);
            // Under the write lock: an event saved elsewhere since the run read it keeps, whole,
            // what was saved there.
            const QVector<qint16> changed = eventsSavedElsewhere(cache, event);
            Statement st = db.prepare(
                QStringLiteral("UPDATE entries SET scoreplace = ?, FINALPOINTS = ? WHERE EID = ?"));
            for (const auto& [eid, settled] : cache.settledPoints) {
                event = settled.event;
                if (!changed.contains(event))
                    st.execute({settled.place, settled.points, eid});
            }
            t.commit();
            cache.savedElsewhere = changed;
        });
    } catch (const DbError& e) {
        const QString text = e.isBusy()
                                 ? QString::fromLatin1(scoringmsg::PointsNotSaved)
                                 : QString::fromLatin1(scoringmsg::WriteFailed).arg(event).arg(e.reason());
        MsgBox(text, vb::Critical);
        throw ScoringStopped{text};
    }
    cache.settledPoints.clear();
    cache.settledEvents.clear();
    cache.pointsSaved = true;
    // No lock is held any more: the director may take the time to read.
    if (!cache.savedElsewhere.isEmpty())
        MsgBox(scoringmsg::savedElsewhere(cache.savedElsewhere), vb::Exclamation,
               QString::fromLatin1(scoringmsg::ReminderTitle));
}

QString runPoints(const ScoringRunCache* cache, qint64 eid, const QString& stored)
{
    if (!cache)
        return stored;
    const auto it = cache->settledPoints.find(eid);
    return it == cache->settledPoints.end() ? stored : it->second.points;
}

bool startPointsFetch(ScoringState& state)
{
    state.PointPlaceCount = 0;
    state.IndivPointsSet = false;
    state.RelayPointsSet = false;
    state.CurEventIR = currentEvent().CurEventIR;
    return state.CurEventIR == QLatin1String("I") || state.CurEventIR == QLatin1String("R");
}

void FETCHPOINTS(ScoringState& state)
{
    if (!startPointsFetch(state))
        return;
    const QString ir = state.CurEventIR;
    QVector<PointsRow> read;
    if (ScoringRunCache* cache = state.RunCache.get()) {
        const auto it = cache->pointRows.constFind(ir);
        read = it != cache->pointRows.constEnd() ? *it : (cache->pointRows[ir] = pointValueRows(ir));
    } else {
        read = pointValueRows(ir);
    }
    // Read through a const view: the list is shared with the run's cache and must not be copied.
    const QVector<PointsRow>& rows = read;
    if (rows.isEmpty()) {
        MsgBox(QString::fromLatin1(scoringmsg::NoPointValues), vb::Critical | vb::OKOnly,
               QString::fromLatin1(scoringmsg::ReminderTitle));
        return;
    }
    (ir == QLatin1String("I") ? state.IndivPointsSet : state.RelayPointsSet) = true;
    int highest = 0;
    for (const PointsRow& r : rows)
        highest = std::max(highest, r.place);
    state.PointsByPlace = QVector<float>(highest + 11, 0.0F);
    state.PointPlaceCount = qint16(highest + 10);
    for (const PointsRow& r : rows)
        if (r.place >= 0)
            state.PointsByPlace[r.place] = float(Val(r.value));
}

namespace
{
void assignPoints(ScoringState& state, const ScoringScreenOptions& options, bool checkComplete);
} // namespace

void AssignPoints(ScoringState& state, const ScoringScreenOptions& options)
{
    // Within a run the places of an event, sub event and sex are settled once: the later passes
    // (individuals after teams, every division) would compute and write the same.
    ScoringRunCache* cache = state.RunCache.get();
    // A mixed final is placed whole: by whichever step reaches it first, its relay teams included.
    const bool whole = wholeMixedFinal(state);
    const bool mixedRelays = takesMixedRelays(state) && !whole;
    const QString key = QString::number(state.CurScoreEvent) + QLatin1Char('/') +
                        QString::number(state.CurSubIndex) + QLatin1Char('/') +
                        (whole ? QStringLiteral("*") : state.GenderLetter) +
                        (mixedRelays ? QStringLiteral("+X") : QString());
    if (cache) {
        const auto it = cache->assigned.constFind(key);
        if (it != cache->assigned.constEnd()) {
            state.EventIncomplete = *it;
            return;
        }
    }
    assignPoints(state, options, true);
    if (mixedRelays && !state.EventIncomplete) {
        // The relay teams are placed among themselves, as a step of their own letter.
        const QString letter = state.GenderLetter;
        state.GenderLetter = QStringLiteral("X");
        try {
            assignPoints(state, options, false);
        } catch (...) {
            state.GenderLetter = letter;
            throw;
        }
        state.GenderLetter = letter;
    }
    if (cache)
        cache->assigned.insert(key, state.EventIncomplete);
}

namespace
{
void assignPoints(ScoringState& state, const ScoringScreenOptions& options, bool checkComplete)
{
    const qint16 event = state.CurScoreEvent;
    state.EventIncomplete = false;
    const QVector<ScoringRunCache::EventRow> eventRows = scoringEventRows(state.RunCache.get(), event);
    if (checkComplete && !eventRows.isEmpty() && eventRows.front().completeres != QLatin1String("Y")) {
        if (meetState().NoviceUser == 0) {
            state.EventIncomplete = true;
            return;
        }
        const int answer = MsgBox(QString::fromLatin1(scoringmsg::Incomplete).arg(event),
                                  vb::OKCancel | vb::Critical, QString::fromLatin1(scoringmsg::IncompleteTitle));
        if (answer != vb::Cancel) {
            state.EventIncomplete = true;
            return;
        }
    }

    const CurrentEvent& ce = currentEvent();
    const bool multiAge = ce.CurMultiAge != 0;
    const bool mixed = ce.CurEventSex == QLatin1String("X");
    const bool diving = ce.CurDiving != 0;
    // A masters meet places a timed final by its masters places; a Finals round by its own places.
    const bool masters = meetState().MastersMeet != 0 && !finalsRound(state);
    QVector<PlaceEntry> all = loadEntries(state, event);
    const auto ofStep = [&](const PlaceEntry& e) { return placedInStep(state, e); };

    // Step 2: the entries about to be scored start from nothing.
    for (PlaceEntry& e : all) {
        if (multiAge && e.multi != state.CurSubIndex)
            continue;
        if (mixed && !ofStep(e))
            continue;
        setPlace(&e, 0);
        setPoints(&e, QStringLiteral("0"));
    }

    // Step 3: options.
    const Restriction restriction = readRestriction(state);
    const bool restricted = restriction.movesUp || restriction.noChange;
    ABOptions ab;
    if (ScoringRunCache* cache = state.RunCache.get()) {
        const auto it = cache->abOptions.constFind(event);
        if (it != cache->abOptions.constEnd()) {
            ab = *it;
        } else {
            AorAB(event, ABPurposeScoring, ab);
            cache->abOptions.insert(event, ab);
        }
    } else {
        AorAB(event, ABPurposeScoring, ab);
    }
    int heatToScore = 0;
    const double format = Val(ce.CurEventFormat);
    // A diving save writes the dive order into the heat, so a heat option never applies to diving.
    if (!ab.AMeetFlag && !ab.ABMeetFlag && !masters && !restricted && !mixed && !multiAge && !diving &&
        (format <= 3 || format == 7)) {
        if (options.ChkHeat1 == 1) {
            heatToScore = 1;
        } else if (options.chkLastHeat == 1) {
            for (const PlaceEntry& e : all)
                if (!e.scr && !e.bonus)
                    heatToScore = std::max(heatToScore, e.finalheat);
        }
    }

    // Step 4: the pass rows of the first rule that holds.
    QVector<PlaceEntry*> rows;
    bool timeOrder = false;
    const auto take = [&](auto keep) {
        for (PlaceEntry& e : all)
            if (keep(e))
                rows.push_back(&e);
    };
    if (masters) {
        take([&](const PlaceEntry& e) { return e.placed() && !e.isCode(diving); });
        orderBy(rows, [](PlaceEntry* e) { return e->mastersplace; });
        for (PlaceEntry* e : rows)
            setPlace(e, int(Val(e->mastersplace.mid(7, 6))));
    } else if (restricted) {
        rows = restrictedRows(state, all, restriction);
    } else if ((ab.AMeetFlag && ab.ScoringGroup >= 1 && ab.ScoringGroup <= 2) ||
               (ab.ABMeetFlag && ab.ScoringGroup >= 1 && ab.ScoringGroup <= 3)) {
        const QString letter = QString(QChar(u'A' + ab.ScoringGroup - 1));
        // Each group the save places apart is pointed apart within the class: a sub group, and a
        // sex of a mixed individual event; a mixed relay's teams are one order.
        const bool bySex = mixed && ce.CurEventIR == QLatin1String("I");
        take([&](const PlaceEntry& e) {
            return e.hasResult() && e.abc.compare(letter, Qt::CaseInsensitive) == 0 &&
                   (!multiAge || e.multi == state.CurSubIndex) && (!bySex || ofStep(e));
        });
        // In diving the highest score comes first.
        orderBy(rows, [&](PlaceEntry* e) { return diving ? -e->time() : e->time(); });
        timeOrder = true;
    } else if (multiAge) {
        take([&](const PlaceEntry& e) {
            return e.placed() && !e.isCode(diving) && e.multi == state.CurSubIndex && (!mixed || ofStep(e));
        });
        orderBy(rows, [](PlaceEntry* e) { return e->finalplace; });
        for (PlaceEntry* e : rows)
            setPlace(e, e->finalplace);
    } else if (mixed) {
        take([&](const PlaceEntry& e) { return e.placed() && !e.isCode(diving) && ofStep(e); });
        orderBy(rows, [](PlaceEntry* e) { return e->finalplace; });
        for (PlaceEntry* e : rows)
            setPlace(e, e->finalplace);
    } else {
        take([&](const PlaceEntry& e) {
            return e.placed() && !e.isCode(diving) && (heatToScore == 0 || e.finalheat == heatToScore);
        });
        orderBy(rows, [](PlaceEntry* e) { return e->finalplace; });
        for (PlaceEntry* e : rows)
            setPlace(e, e->finalplace);
    }

    // Step 5: points.
    if (!rows.isEmpty()) {
        if (option(ScoringOption::PowerPoints) == QLatin1String("1")) {
            powerPoints(all, event);
        } else {
            if (timeOrder) {
                int c = 0;
                double previous = 0;
                for (int k = 0; k < rows.size(); ++k) {
                    const double t = rows[k]->time();
                    c = t == previous ? c + 1 : 0;
                    setPlace(rows[k], k + 1 - c);
                    previous = t;
                }
            }
            givePlacePoints(state, options, rows, masters);
        }
    }
    writeEntries(state, all, event);
}
} // namespace
