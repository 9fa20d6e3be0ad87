// COLLAPSETHEM: the collapse of unfilled heats of one event, worked out on the event in memory.

#include "platform/prompts.h"
#include "seeding/seeding.h"
#include "seeding/seedingwork.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace m = seedmsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// One place of the table: a lane position of a heat that takes part. A free place keeps, as its old
// heat and lane, the heat and lane it stands for.
struct Place {
    bool filled = false;
    qint64 athlete = 0;
    qint64 team = 0;
    int oldHeat = 0;
    int oldLane = 0;
    int newHeat = 0;
    int newLane = 0;
};

// The team whose athletes never move in team mode: of the first two teams met among the event's
// entries, the one with fewer entries (the first on a tie). With one team only nobody is fixed.
std::optional<qint64> fixedTeamOf(const SeedRun& run)
{
    std::optional<qint64> teamA;
    std::optional<qint64> teamB;
    int countA = 0;
    int countB = 0;
    for (const SeedEntry& e : run.Entries) {
        if (!e.athleteFound || !e.teamFound || !e.takesPart())
            continue;
        if (!teamA)
            teamA = e.club;
        else if (!teamB && e.club != *teamA)
            teamB = e.club;
        if (e.club == *teamA)
            ++countA;
        else if (teamB && e.club == *teamB)
            ++countB;
    }
    return countB < countA ? teamB : teamA;
}

} // namespace

void COLLAPSETHEM(SeedRun& run)
{
    run.CollapseHalted = false;
    const int lanes = run.SeedLanes;
    // The event's own lane count: an event on fewer lanes than the pool is packed into its lanes.
    readLanePattern(run, lanes);
    qint16 laneCount = run.SeedLanes;
    GetLaneNumbers(laneCount);
    if (run.EventEntries.empty() || run.CollapseHeats != 1 || lanes < 1)
        return;

    const bool heatLane = meetState().HeatLaneEntry != 0;
    const bool teamMode = setupValue(SetupFeatureFlagT).trimmed() == QLatin1String("Y");
    const std::optional<qint64> fixedTeam = teamMode ? fixedTeamOf(run) : std::nullopt;
    const bool slow = run.SeedSlowToFast;

    const int rowsIn = int(run.EventEntries.size());
    int heats = run.Entries[run.EventEntries.back()].FinalHeat.value();
    int preserved = 0;
    if (run.PreserveFirstHeat) {
        if (slow && !heatLane) {
            tell(run, L(m::HaltSlowToFast).arg(run.SeedEvent), vb::OKOnly + vb::Critical, L(m::HaltTitle));
            run.CollapseHalted = true;
            return;
        }
        preserved = 1;
    } else if (run.PreserveLastHeat) {
        if (!slow && !heatLane) {
            tell(run, L(m::HaltFastToSlow), vb::OKOnly + vb::Critical, L(m::HaltTitle));
            run.CollapseHalted = true;
            return;
        }
        preserved = heats;
    }
    const bool preserving = run.PreserveFirstHeat || run.PreserveLastHeat;
    const int inPreserved =
        preserving ? int(std::count_if(run.EventEntries.begin(), run.EventEntries.end(),
                                       [&](int i) { return run.Entries[i].FinalHeat.value() == preserved; }))
                   : 0;
    const int n = rowsIn - inPreserved;
    int kept = (n % lanes == 0 ? n / lanes : n / lanes + 1) + (preserving ? 1 : 0);
    kept = kept < heats ? kept : heats;

    // Block b of the table is heat b + 1 (forward) or heat H - b (reverse): block 0 is always the
    // fastest heat. A meet entered by heat and lane keeps its heats fast to slow unless the last heat
    // is the one kept.
    const bool reverse = run.PreserveLastHeat || (slow && !heatLane);
    int excluded = 0;
    if (reverse && run.PreserveLastHeat) {
        if (heats <= 2)
            return;
        excluded = heats;
        --heats;
        --kept;
    } else if (!reverse && run.PreserveFirstHeat) {
        if (heats <= 2)
            return;
        excluded = 1;
    }
    if (heats < 1)
        return;

    std::vector<int> rows = entriesWhere(run, [&](const SeedEntry& e) {
        return e.athleteFound && e.teamFound && e.takesPart() &&
               (excluded == 0 || e.FinalHeat.value() != excluded);
    });
    sortByFinalHeatAndLane(run, rows);

    const int total = heats * lanes;
    std::vector<Place> places(size_t(total) + 1);
    const auto position = [&](int laneNumber) { return patternPosition(run, laneNumber, lanes); };
    const auto inTable = [&](int p) { return p >= 1 && p <= total; };
    const auto isFixed = [&](const Place& p) { return fixedTeam && p.team == *fixedTeam; };
    for (int i : rows) {
        const SeedEntry& e = run.Entries[i];
        const int k = position(e.FinalLane.value());
        const int h = e.FinalHeat.value();
        if (k == 0 || h < 1 || h > heats)
            continue; // outside the table: the entry keeps its heat and lane
        const int p = (reverse ? heats - h : h - 1) * lanes + k;
        places[p] = Place{true, e.athleteid, e.club, h, e.FinalLane.value(), h, e.FinalLane.value()};
    }
    const int scanStart = run.PreserveFirstHeat ? lanes + 1 : 1;
    for (int p = scanStart; p <= total; ++p) {
        if (places[p].filled)
            continue;
        const int block = (p - 1) / lanes;
        places[p].oldHeat = reverse ? heats - block : block + 1;
        places[p].oldLane = run.LanePatternRow[(p - 1) % lanes + 1];
    }

    // The athlete of place `from` goes to the free place `to` and takes the heat and lane it stands
    // for; `from` is free afterwards, standing for the old heat and lane of the athlete who left.
    const auto move = [&](int from, int to) {
        if (!inTable(from) || !inTable(to) || !places[from].filled || places[to].filled)
            return false;
        Place& target = places[to];
        const Place& source = places[from];
        target.newHeat = target.oldHeat;
        target.newLane = target.oldLane;
        target.filled = true;
        target.athlete = source.athlete;
        target.team = source.team;
        target.oldHeat = source.oldHeat;
        target.oldLane = source.oldLane;
        places[from].filled = false;
        return true;
    };
    // Team mode: the first athlete not of the fixed team before place j joins the lone one at j.
    const auto joinLone = [&](int j, int lowest) {
        for (int i = j - 1; i >= lowest; --i) {
            if (places[i].filled && !isFixed(places[i])) {
                move(i, j + 1);
                return;
            }
        }
    };

    if (kept < heats) {
        // Packing: every free place takes the first later athlete who may move forward into it.
        // The places that hold an athlete are kept apart, so that a table of many empty heats (a
        // mistyped heat number) costs no more than the athletes in it.
        std::set<int> held;
        for (int p = 1; p <= total; ++p)
            if (places[p].filled)
                held.insert(p);
        bool moved = true;
        while (moved) {
            moved = false;
            for (int e = scanStart; e <= total; ++e) {
                const auto later = held.upper_bound(e);
                if (later == held.end())
                    break; // nobody after this place
                if (places[e].filled)
                    continue;
                for (auto it = later; it != held.end(); ++it) {
                    const int c = *it;
                    const Place& a = places[c];
                    if (isFixed(a))
                        continue;
                    if (a.oldHeat != places[e].oldHeat || position(places[e].oldLane) < position(a.oldLane)) {
                        move(c, e);
                        held.erase(it);
                        held.insert(e);
                        moved = true;
                        break;
                    }
                }
            }
        }
        if (!teamMode) {
            const int last = n + (run.PreserveFirstHeat ? lanes : 0);
            const int r = last % lanes;
            if (r == 1 && kept > 1) {
                move(last - 1, last + 1);
                if (lanes > 5)
                    move(last - 2, last + 2);
            } else if (r == 2 && lanes > 5 && kept > 1) {
                move(last - 2, last + 1);
            }
        } else {
            int lowest = 0;
            for (int p = scanStart; p <= total; ++p)
                if (places[p].filled && (lowest == 0 || places[p].newHeat < lowest))
                    lowest = places[p].newHeat;
            int alone = 0;
            int count = 0;
            for (int p = scanStart; p <= total; ++p) {
                if (places[p].filled && places[p].newHeat == lowest) {
                    ++count;
                    alone = p;
                }
            }
            if (count == 1)
                joinLone(alone, 1);
        }
    } else if (heats > 1) {
        // The slowest heat left with one or two athletes gets company from the heats before it.
        const int slowestHeat = reverse ? 1 : heats;
        const int lastBlock = (heats - 1) * lanes;
        int inLast = 0;
        int loneAt = 0;
        for (int p = 1; p <= total; ++p) {
            if (places[p].filled && places[p].newHeat == slowestHeat) {
                ++inLast;
                if (p > lastBlock)
                    loneAt = p;
            }
        }
        if (!teamMode) {
            const auto moveOne = [&] {
                int from = 0;
                for (int p = lastBlock; p >= 1 && from == 0; --p)
                    if (places[p].filled)
                        from = p;
                int to = 0;
                for (int p = lastBlock + 1; p <= total && to == 0; ++p)
                    if (!places[p].filled)
                        to = p;
                if (from != 0 && to != 0 && move(from, to))
                    ++inLast;
            };
            if (inLast == 1 || (inLast == 2 && lanes > 5)) {
                moveOne();
                if (inLast == 2 && lanes > 5)
                    moveOne();
            }
        } else if (inLast == 1 && loneAt != 0) {
            joinLone(loneAt, scanStart);
        }
    }

    // Writing back, then one log line per entry whose heat or lane changed, with the final numbers:
    // moves and the renumbering of emptied heats (preserved heat included) alike.
    std::vector<int> taking = entriesWhere(run, [](const SeedEntry& e) { return e.takesPart(); });
    sortByFinalHeatAndLane(run, taking);
    std::vector<std::pair<int, int>> before(run.Entries.size());
    for (int i : taking)
        before[size_t(i)] = {run.Entries[i].FinalHeat.value(), run.Entries[i].FinalLane.value()};
    std::map<qint64, int> firstEntryOf; // an athlete's place is written to his first entry
    for (int i = int(run.Entries.size()) - 1; i >= 0; --i) {
        const SeedEntry& e = run.Entries[i];
        if (e.athleteFound && e.teamFound && e.takesPart())
            firstEntryOf[e.athleteid] = i;
    }
    const auto entryOf = [&](qint64 athlete) {
        const auto it = firstEntryOf.find(athlete);
        return it == firstEntryOf.end() ? -1 : it->second;
    };
    // Lines follow the place table (fastest heat first); a preserved fastest heat comes before it,
    // entries outside the table after it.
    std::vector<int> rank(run.Entries.size(), total + 1);
    if (reverse && excluded != 0)
        for (int i : taking)
            if (before[size_t(i)].first == excluded)
                rank[size_t(i)] = 0;
    for (int p = 1; p <= total; ++p) {
        const Place& place = places[p];
        if (!place.filled)
            continue;
        const int i = entryOf(place.athlete);
        if (i < 0)
            continue;
        rank[size_t(i)] = std::min(rank[size_t(i)], p);
        if (p > kept * lanes || (place.newHeat == place.oldHeat && place.newLane == place.oldLane))
            continue;
        SeedEntry& e = run.Entries[i];
        e.FinalHeat.give(place.newHeat);
        e.FinalLane.give(place.newLane);
        e.written = true;
    }
    const int renumberBy = (kept < heats && reverse) ? heats - kept : 0;
    if (renumberBy > 0) {
        for (SeedEntry& e : run.Entries) {
            if (!e.takesPart() || e.FinalHeat.value() - renumberBy <= 0)
                continue;
            e.FinalHeat.give(e.FinalHeat.value() - renumberBy);
            e.written = true;
        }
    }
    std::stable_sort(taking.begin(), taking.end(),
                     [&](int a, int b) { return rank[size_t(a)] < rank[size_t(b)]; });
    QStringList lines;
    for (int i : taking) {
        const SeedEntry& e = run.Entries[i];
        const auto [fromHeat, fromLane] = before[size_t(i)];
        if (e.FinalHeat.value() == fromHeat && e.FinalLane.value() == fromLane)
            continue;
        lines << movedLogLine(e.first, e.last, e.teamName, run.SeedEvent, fromHeat, fromLane,
                              e.FinalHeat.value(), e.FinalLane.value());
    }
    if (!lines.isEmpty()) {
        lines << QStringLiteral(" ");
        run.pendingLog << lines;
    }
    run.SeedHeats = static_cast<qint16>(heats);
}
