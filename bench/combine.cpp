// Combining meets on the large synthetic meet (bench/support/synthmeet.h): three copies of it are
// the source meets, and an emptied fourth copy (the same events, no teams, athletes or entries) is
// the current meet.
//   - "Just Combine ALL DATA" over all events: every swim of the three meets copied with its team,
//     athlete and relay legs, event by event, and seeded straight;
//   - a qualifier run (8 automatic per meet, 16 at large, seed times) with its seeding;
//   - the baseline: the same entries copied by plain INSERT ... SELECT from each attached file in
//     one transaction;
//   - the variant screen's run (frmsTavrin) over four smaller copies (about 2,500 swims each) and
//     events 1-100: 4 automatic per meet and 8 at large, about 2,400 qualifiers, circle seeded. It
//     runs last, on a program folder of its own.
// Run: build/bench/bench_combine. The summary at the end holds the figures against their limits.

#include "combine/combinerun.h"
#include "combine/stavrinrun.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 38;

bench::NobodyPrompts& nobody()
{
    static bench::NobodyPrompts p(bench::NobodyPrompts::Answer::AlwaysOk);
    return p;
}

struct Meets {
    QTemporaryDir home;
    bench::SynthMeet target;
    int events = 0;

    Meets()
    {
        const bench::SynthMeet made = bench::writeSynthMeet(home.path(), 1, Seed);
        for (int slot = 2; slot <= 4; ++slot)
            bench::copySynthMeet(home.path(), 1, slot, QStringLiteral("Qualifying meet %1").arg(slot));
        target = made;
        events = made.eventNumbers;
        use();
        std::printf("Synthetic meet (seed %u): %d events, %d swims and %d relays in each of three source meets.\n",
                    Seed, made.eventNumbers, made.individualEntries, made.relayEntries);
    }

    // The benchmarks run interleaved: each opens its own current meet before it empties it.
    void use()
    {
        if (current() != this)
            bench::openAsCurrentMeet(home.path(), target, &nobody());
        current() = this;
    }
    static const void*& current()
    {
        static const void* which = nullptr;
        return which;
    }

    // The current meet emptied of teams, athletes, entries, legs and splits; its events stay.
    void empty()
    {
        Database& db = *meetState().MeetDatabase;
        Transaction t(db);
        for (const char* table : {"entries", "athletes", "teams", "relaynames", "splits", "HSTABLE"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        t.commit();
    }

    int entries() { return meetState().MeetDatabase->scalar(QStringLiteral("SELECT count(*) FROM entries")).toInt(); }

    CombineRun run() const
    {
        CombineRun r;
        r.start = 1;
        r.finish = static_cast<qint16>(events);
        r.folders = {QStringLiteral("DATA2"), QStringLiteral("DATA3"), QStringLiteral("DATA4")};
        return r;
    }
};

Meets& meets()
{
    static Meets m;
    return m;
}

// The measuring loop of a run into the current meet: each pass opens `meet`'s current meet and
// empties it (not timed), runs `run` (false: the run failed, told as `failure`) and counts the
// entries it left (not timed).
template <class Meet, class Run>
void measureRuns(benchmark::State& state, Meet& meet, const char* failure, Run run)
{
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        meet.use();
        meets().empty();
        state.ResumeTiming();
        if (!run())
            state.SkipWithError(failure);
        state.PauseTiming();
        rows = meets().entries();
        state.ResumeTiming();
    }
    state.counters["entries"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_CombineAllData(benchmark::State& state)
{
    Meets& m = meets();
    measureRuns(state, m, "The combine run failed.", [&m] {
        CombineRun r = m.run();
        r.totalCombine = true;
        return CombineMeets(r);
    });
}
BENCHMARK(BM_CombineAllData)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QualifierRun(benchmark::State& state)
{
    Meets& m = meets();
    measureRuns(state, m, "The combine run failed.", [&m] {
        CombineRun r = m.run();
        r.autoPerMeet = 8;
        r.autoText = 8;
        r.atLargeTotal = 16;
        return CombineMeets(r);
    });
}
BENCHMARK(BM_QualifierRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainCopy(benchmark::State& state)
{
    Meets& m = meets();
    measureRuns(state, m, "", [&m] {
        Database& db = *meetState().MeetDatabase;
        for (int slot = 2; slot <= 4; ++slot) {
            const QString file = m.home.path() + QStringLiteral("/data%1/data%1.mdb").arg(slot);
            db.attach(file, QStringLiteral("src"));
            {
                Transaction t(db);
                db.execute(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, PRELIMTIME, FINALTIME) "
                                          "SELECT ATHLETEID, EVENT, SEEDTIME, PRELIMTIME, FINALTIME FROM src.entries "
                                          "WHERE val(SCR) <> -1 AND val(BONUS) <> -1"));
                t.commit();
            }
            db.detach(QStringLiteral("src"));
        }
        return true;
    });
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

// Four source meets of about 2,500 swims and an emptied current meet, in a program folder of their own.
struct SmallMeets {
    QTemporaryDir home;
    bench::SynthMeet target;
    void use()
    {
        if (Meets::current() != this)
            bench::openAsCurrentMeet(home.path(), target, &nobody());
        Meets::current() = this;
    }
    SmallMeets()
    {
        bench::SynthMeetSize size;
        size.teams = 30;
        size.athletes = 500;
        size.individualEntries = 2400;
        size.relayEntries = 100;
        const bench::SynthMeet made = bench::writeSynthMeet(home.path(), 1, Seed + 4, size);
        for (int slot = 2; slot <= 5; ++slot)
            bench::copySynthMeet(home.path(), 1, slot, QStringLiteral("Qualifying meet %1").arg(slot));
        target = made;
        use();
        std::printf("Variant run: four source meets of %d swims and %d relays, events 1-100.\n",
                    made.individualEntries, made.relayEntries);
    }
};

void BM_TavrinRun(benchmark::State& state)
{
    static SmallMeets small;
    measureRuns(state, small, "The variant run failed.", [] {
        CombineRun r;
        r.start = 1;
        r.finish = 100;
        r.folders = {QStringLiteral("DATA2"), QStringLiteral("DATA3"), QStringLiteral("DATA4"), QStringLiteral("DATA5")};
        r.basis = 0;
        r.autoPerMeet = 4;
        r.autoText = 4;
        r.atLargeTotal = 8;
        r.circle = true;
        return TavrinCombineMeets(r);
    });
}
BENCHMARK(BM_TavrinRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installPrompts(&nobody());
    meets();
    return bench::runWithSummary(
        argc, argv,
        {{"Just Combine ALL DATA, three meets, all events", "BM_CombineAllData", "BM_PlainCopy"},
         {"qualifier run (8 automatic, 16 at large) with seeding", "BM_QualifierRun", "BM_PlainCopy"},
         {"variant run (4 automatic, 8 at large, four meets, 100 events)", "BM_TavrinRun", "BM_PlainCopy"}},
        {{"Just Combine ALL DATA", "BM_CombineAllData", 1.0},
         {"qualifier run", "BM_QualifierRun", 1.0},
         {"variant run", "BM_TavrinRun", 1.0}},
        3);
}
