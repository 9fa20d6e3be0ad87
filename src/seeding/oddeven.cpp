// ODDEVEN: two teams seeded into the odd and the even lanes.

#include "platform/db/dberror.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "seeding/seeding.h"
#include "seeding/seedingwork.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <algorithm>

namespace m = seedmsg;

namespace
{

// Seeds a range of events for two teams: each event is loaded, checked for athletes entered twice,
// split into one list per team by seed time, and dealt lane by lane along the pattern row. Dealing
// starts in the highest heat and works down, so the fastest swim last. GetEventData must run
// before currentEvent() is read. The top lane of an odd pool follows a turn flag, and the team
// lists are walked by two cursors that move only when a swimmer is placed.
QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// The entries that take part, fastest first; of one team when `team` is given.
std::vector<int> bySeedTime(const SeedRun& run, std::optional<qint64> team)
{
    std::vector<int> chosen = entriesWhere(run, [&](const SeedEntry& e) {
        return e.takesPart() && (!team || (e.athleteFound && e.teamFound && e.club == *team));
    });
    // The stable sort leaves equal seeds in the order entriesWhere gave them.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](int x, int y) { return run.Entries[x].seed < run.Entries[y].seed; });
    return chosen;
}

// The heats of an event: enough for the larger team in its half of the lanes; with an odd lane
// count the highest lane goes to the teams in turn.
int oddEvenHeats(int lanes, int most, int owner, int countA, int countB)
{
    if (lanes % 2 == 0) {
        const int half = lanes / 2;
        return most % half == 0 ? most / half : most / half + 1;
    }
    // Two heats in a row give each team as many places as there are lanes: with 7 lanes a team
    // gets 4 in one heat and 3 in the next.
    if (most % lanes == 0)
        return 2 * most / lanes;
    const int r = most - (most / lanes) * lanes;
    if ((owner == 1 && most == countA) || (owner == 2 && most == countB))
        return 2 * most / lanes + (r > lanes / 2 + 1 ? 2 : 1);
    // The larger team starts with the smaller share here: 7 lanes and 10 entries give r = 3 and 2
    // + 1 = 3 heats (3 + 4 + 3 places), while 11 entries need 4.
    return 2 * (most / lanes) + (r > lanes / 2 ? 2 : 1);
}

} // namespace

void ODDEVEN(SeedRun& run, const OddEvenTeams& teams)
{
    const RunStore store(run);
    const bool heatLane = meetState().HeatLaneEntry != 0;
    const int lanes = run.SeedLanes;
    qint64 topLaneTeam = teams.topLaneTeam;
    // With no top lane team (0), a nonzero team A makes this 2, so team B takes the first top lane
    // that is not left empty.
    const int owner = topLaneTeam == teams.teamA ? 1 : 2;
    constexpr qint64 kTopLaneLeftEmpty = 99;
    const bool seeded = seedEveryEvent(run, [&](qint16 number) {
        loadSeedEvent(run, number);
        const QStringList twice = athleteTwiceWarnings(run);
        if (!twice.isEmpty()) {
            for (const QString& warning : twice)
                tell(run, warning, vb::Critical, L(m::WarningTitle));
            tell(run, L(m::Aborted), vb::Critical, L(m::AbortTitle));
            hideProgress(run);
            return false;
        }
        // The marker from the previous event is undone, so each event leaves its own top lane
        // empty once.
        if (topLaneTeam == kTopLaneLeftEmpty)
            topLaneTeam = 0;
        GetEventData(number);
        drawProgress(run, number - run.SeedFirstEvent + 1, run.SeedLastEvent - run.SeedFirstEvent + 1);
        run.SeedSlowToFast = true;
        run.EventEntries = bySeedTime(run, std::nullopt);
        const std::vector<int> listA = bySeedTime(run, teams.teamA);
        // Without a team B the list must stay empty, or entries whose club is 0 would be picked.
        const std::vector<int> listB = teams.teamB != 0 ? bySeedTime(run, teams.teamB) : std::vector<int>();

        if (currentEvent().CurDiving) {
            for (int i : run.EventEntries) {
                SeedEntry& e = run.Entries[i];
                e.FinalHeat.give(0);
                e.FinalLane.give(0);
                e.PrelimHeat.give(0);
                e.PrelimLane.give(0);
                e.written = true;
            }
            storeSeedEvent(run);
            return true;
        }
        // The bounds keep the pattern index within 1 to 12 and the heat count from dividing by
        // zero.
        if (!run.EventEntries.empty() && lanes >= 1 && lanes <= 12) {
            const int countA = int(listA.size());
            const int countB = int(listB.size());
            int most = std::max(countA, countB);
            // The lane left empty costs a place, so it is counted like one more entry.
            if (lanes % 2 == 1 && topLaneTeam == 0 && !heatLane)
                ++most;
            run.SeedHeats = static_cast<qint16>(oddEvenHeats(lanes, most, owner, countA, countB));
            int turn = owner == 2 ? 1 : 0; // 1: team B takes the next highest lane of an odd pool
            run.SeedHeat = run.SeedHeats;
            run.SeedPosition = 1;
            size_t nextA = 0;
            size_t nextB = 0;
            const auto give = [&](int listed, int laneNumber) {
                const qint64 athlete = run.Entries[listed].athleteid;
                const auto it = std::find_if(run.Entries.begin(), run.Entries.end(), [&](const SeedEntry& e) {
                    return e.takesPart() && e.athleteid == athlete;
                });
                if (it == run.Entries.end())
                    return;
                it->FinalHeat.give(run.SeedHeat);
                it->FinalLane.give(laneNumber);
                it->PrelimHeat.give(0);
                it->PrelimLane.give(0);
                it->written = true;
            };
            // From the fastest heat (SeedHeats) down to heat 1.
            while ((nextA < listA.size() || nextB < listB.size()) && run.SeedHeat >= 1) {
                const int p = run.LanePatternRow[run.SeedPosition];
                const bool oddTop = p == lanes && lanes % 2 == 1;
                if (p == lanes && topLaneTeam == 0 && !heatLane) {
                    topLaneTeam = kTopLaneLeftEmpty; // the first highest lane met stays empty
                } else if (p % 2 == 0 || (oddTop && turn == 1)) {
                    // The turn changes even when the team has nobody left, so the top lane
                    // alternates by heat.
                    if (oddTop)
                        turn = 1 - turn;
                    if (nextB < listB.size())
                        give(listB[nextB++], p);
                } else {
                    if (oddTop)
                        turn = 1 - turn;
                    if (nextA < listA.size())
                        give(listA[nextA++], p);
                }
                if (++run.SeedPosition > lanes) {
                    run.SeedPosition = 1;
                    --run.SeedHeat;
                }
            }
        }
        // The collapse expects heat and lane order, but EventEntries still stands in seed-time
        // order.
        if (run.CollapseHeats == 1) {
            std::vector<int> seeded =
                entriesWhere(run, [](const SeedEntry& e) { return e.athleteFound && e.takesPart(); });
            sortByFinalHeatAndLane(run, seeded);
            run.EventEntries = seeded;
            COLLAPSETHEM(run);
        }
        storeSeedEvent(run);
        return true;
    });
    if (!seeded)
        return;
    hideProgress(run);
    MsgBox(L(m::DualComplete));
}
