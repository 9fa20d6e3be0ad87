// SeedDUAL: dual-meet seeding by the lane-to-team table `dual`.

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "seeding/seeding.h"
#include "seeding/seedingwork.h"
#include "store/currentevent.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/updsql.h"

#include <algorithm>
#include <map>
#include <set>

namespace m = seedmsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// Each team's lanes in the order its swimmers take them: the lanes the pattern names, in pattern
// order, then any other lane of the team in ascending order, so that every lane of `dual` is used.
std::map<qint64, std::vector<int>> teamLaneOrders(const SeedRun& run, const std::vector<QVariantList>& dual,
                                                  int laneCount)
{
    // The set drops a lane stored twice for a team and keeps the lanes ascending, which the second
    // loop below relies on.
    std::map<qint64, std::set<int>> lanesOf;
    for (const QVariantList& row : dual)
        lanesOf[static_cast<qint64>(Val(updsql::text(row.at(0))))].insert(int(Val(updsql::text(row.at(1)))));
    std::map<qint64, std::vector<int>> orders;
    for (auto& [team, lanes] : lanesOf) {
        std::vector<int> order;
        for (int k = 1; k <= std::min(laneCount, 12); ++k) {
            const int lane = run.LanePatternRow[k];
            // A team with lanes 1, 3 and 5 under the pattern 3, 4, 2, 5, 1, 6 gets the order 3, 5,
            // 1. The find keeps a lane that the pattern repeats from being taken twice.
            if (lanes.count(lane) && std::find(order.begin(), order.end(), lane) == order.end())
                order.push_back(lane);
        }
        for (int lane : lanes)
            if (std::find(order.begin(), order.end(), lane) == order.end())
                order.push_back(lane);
        orders[team] = order;
    }
    return orders;
}

// The rows of `dual` whose lane is one of the pool's lanes (the pattern of the lane count).
std::vector<QVariantList> poolLanesOf(const std::vector<QVariantList>& dual, int laneCount)
{
    qint16 n = static_cast<qint16>(laneCount);
    // Has to come before LaneOrder is read, since the pool is built from that pattern.
    GetLaneNumbers(n);
    const QVector<qint16>& order = meetState().LaneOrder;
    std::set<int> pool;
    for (int k = 1; k <= std::min(laneCount, 12) && k < order.size(); ++k)
        pool.insert(order[k]);
    std::vector<QVariantList> kept;
    // If the pattern names lanes 1 to 6, stored rows for lanes 7 and 8 are dropped here; the order
    // by LANE is kept.
    for (const QVariantList& row : dual)
        if (pool.count(int(Val(updsql::text(row.at(1))))))
            kept.push_back(row);
    return kept;
}

// Next covers both an event that was seeded and one without entries. Stop comes only from a
// declined reseed and ends the whole run, not just the event.
enum class DualOutcome { Next, Stop };

// Seeds one event: loads it, sorts the entries by team and seed, deals each team its own lanes,
// then collapses heats and stores the result. `reseedAnswers` belongs to the caller and counts the
// reseeds agreed to across all events of the run.
DualOutcome seedDualEvent(SeedRun& run, qint16 number, const std::map<qint64, std::vector<int>>& orders,
                          int& reseedAnswers)
{
    const MeetState& s = meetState();
    loadSeedEvent(run, number);
    const bool seeded = std::any_of(run.Entries.begin(), run.Entries.end(), [](const SeedEntry& e) {
        return e.takesPart() && (e.FinalHeat.value() > 0 || e.PrelimHeat.value() > 0);
    });
    // After two agreed reseeds the counter is 2, and later events that already have heats are
    // reseeded without asking. With HeatLaneEntry set the question is not asked at all.
    if (seeded && !s.HeatLaneEntry && reseedAnswers < 2) {
        if (tell(run, L(m::Reseed).arg(number), vb::YesNo + vb::Critical + vb::DefaultButton2,
                 L(m::ReseedTitle)) != vb::Yes)
            return DualOutcome::Stop;
        ++reseedAnswers;
    }
    drawProgress(run, number - run.SeedFirstEvent + 1, run.SeedLastEvent - run.SeedFirstEvent + 1);
    GetEventData(number);
    // Read after GetEventData(number), so the final letter and the diving flag are those of this
    // event.
    const CurrentEvent cur = currentEvent();
    run.SeedSlowToFast = cur.CurFinalLetter == QLatin1String("S");

    std::vector<int> chosen =
        entriesWhere(run, [](const SeedEntry& e) { return e.athleteFound && e.takesPart(); });
    const bool diving = cur.CurDiving != 0;
    // Sorting by club first is essential: the dealing loop restarts at heat 1 whenever the club
    // changes, so a club split into two groups would be given the same heats and lanes twice.
    // Within a club the lower seed goes first, in diving the higher; equal seeds go by last name,
    // then first name.
    std::stable_sort(chosen.begin(), chosen.end(), [&](int x, int y) {
        const SeedEntry& a = run.Entries[x];
        const SeedEntry& b = run.Entries[y];
        if (a.club != b.club)
            return a.club < b.club;
        const double ta = a.seed;
        const double tb = b.seed;
        if (ta != tb)
            return diving ? ta > tb : ta < tb;
        if (const int c = compareNames(a.last, b.last))
            return c < 0;
        return compareNames(a.first, b.first) < 0;
    });
    run.EventEntries = chosen;
    // An event with nobody to seed leaves here, before anything is stored.
    if (chosen.empty())
        return DualOutcome::Next;

    // Each team fills its own lanes heat after heat, its fastest in heat 1. Entries of a team
    // without lanes in `dual`, and entries without a team, keep what they had.
    const std::vector<int>* order = nullptr; // none: the entry is passed over
    bool started = false;
    qint64 team = 0;
    int heat = 1;
    size_t position = 0;
    for (int i : chosen) {
        SeedEntry& e = run.Entries[i];
        // `started` makes the first entry open a group even when its club is 0, the value `team`
        // begins with.
        if (!started || e.club != team) {
            started = true;
            team = e.club;
            heat = 1;
            position = 0;
            const auto it = orders.find(team);
            order = (team > 0 && it != orders.end() && !it->second.empty()) ? &it->second : nullptr;
        }
        if (order == nullptr)
            continue;
        e.FinalLane.give((*order)[position]);
        e.FinalHeat.give(heat);
        // The preliminary heat and lane are cleared, so an earlier preliminary seeding does not
        // remain beside the new final one.
        e.PrelimHeat.give(0);
        e.PrelimLane.give(0);
        e.written = true;
        // With the lanes 3, 5, 1, a team's first three swimmers fill heat 1 and the fourth wraps
        // round to lane 3 of heat 2.
        if (++position >= order->size()) {
            position = 0;
            ++heat;
        }
    }
    // The round this run wrote is the final one, whatever the event's format.
    if (run.SeedSlowToFast)
        reverseHeats(run, false);

    // Selected again instead of reusing `chosen`: entries passed over above drop out if they have
    // no heat, but stay if they kept one from before.
    std::vector<int> withHeats = entriesWhere(run, [](const SeedEntry& e) {
        return e.athleteFound && e.takesPart() && (e.FinalHeat.value() > 0 || e.PrelimHeat.value() > 0);
    });
    sortByFinalHeatAndLane(run, withHeats);
    run.EventEntries = withHeats;
    run.SeedLanes = s.LaneCount;
    COLLAPSETHEM(run);
    storeSeedEvent(run);
    return DualOutcome::Next;
}

} // namespace

// Checks the stored lanes, asks how to collapse heats, then seeds event by event. The lane orders
// are worked out once, before the first event, and shared by all of them.
void SeedDUAL(SeedRun& run)
{
    const RunStore store(run);
    MeetState& s = meetState();
    try {
        const std::vector<QVariantList> stored =
            updsql::rows(meetDatabase(), QStringLiteral("SELECT TEAMID, LANE FROM dual ORDER BY LANE"));
        // The count is tested here on all stored rows and again after filtering. With 6 lanes,
        // eight stored rows pass here, yet the run still aborts below if only five of them are
        // pool lanes.
        if (int(stored.size()) < s.LaneCount) {
            MsgBox(L(m::DualAborted), vb::OKOnly + vb::Critical, L(m::DualAbortedTitle));
            return;
        }
        CheckLanes();
        // Only the pool's lanes count: rows left from a larger lane count would seed lanes the pool
        // does not have.
        const std::vector<QVariantList> dual = poolLanesOf(stored, s.LaneCount);
        if (int(dual.size()) < s.LaneCount) {
            MsgBox(L(m::DualAborted), vb::OKOnly + vb::Critical, L(m::DualAbortedTitle));
            return;
        }
        // Must precede teamLaneOrders, which reads the pattern from `run`.
        readLanePattern(run, s.LaneCount);
        const std::map<qint64, std::vector<int>> orders = teamLaneOrders(run, dual, s.LaneCount);

        // Reset first, because the questions below set these only when collapsing is chosen;
        // otherwise values already in `run` would carry over.
        run.CollapseHeats = 0;
        run.PreserveFirstHeat = false;
        run.PreserveLastHeat = false;
        run.MovedLogWritten = 0;
        run.MovedLogPath.clear();
        if (askedYes(run, m::DualCollapse, vb::YesNo + vb::Question + vb::DefaultButton2, m::CollapseTitle)) {
            run.CollapseHeats = 1;
            run.PreserveFirstHeat =
                askedYes(run, m::PreserveFirst, vb::YesNo + vb::Question, m::DualPreserveFirstTitle);
            // Asked only when the first heat is not preserved, so at most one of the two flags is
            // set.
            if (!run.PreserveFirstHeat)
                run.PreserveLastHeat =
                    askedYes(run, m::PreserveLast, vb::YesNo + vb::Question, m::DualPreserveLastTitle);
            MsgBox(L(m::LogReminder), vb::Information, L(m::ReminderTitle));
            openMovedLog(run);
        }

        // Declared outside the lambda so that the count carries over from one event to the next.
        int reseedAnswers = 0;
        const bool seeded = seedEveryEvent(run, [&](qint16 number) {
            if (seedDualEvent(run, number, orders, reseedAnswers) != DualOutcome::Stop)
                return true;
            // A declined reseed closes the progress display and the log here; events handled
            // before it have already been through storeSeedEvent.
            hideProgress(run);
            closeMovedLog(run);
            return false;
        });
        if (!seeded)
            return;
        MsgBox(withEventsLeft(run, L(m::DualComplete)));
        endWithSummary(run);
    } catch (const DbError& e) {
        tellRunFailure(run, e, 0);
    }
}
