// The scratch pads on the large synthetic meet (bench/support/synthmeet.h): the pad by athlete over
// all teams and events (every individual entry of the meet) filled into the scratch table and bound
// as the grid's rows; the pad by event for the individual event whose number of entries is nearest
// to 100, filled and bound, and its save (the marks of every row written back in one transaction).
// Run: build/bench/bench_scratchpad. The summary at the end holds the figures against their limits.

#include "entries/scratchpad.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace
{

constexpr quint32 Seed = 19;

// The synthetic meet, written once and open as the current meet; the event chosen for the pad by
// event and its line in the event list.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    QString eventLine;
    int eventEntries = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        Recordset rs =
            meetDatabase().openRecordset(QStringLiteral("SELECT event, count(*) AS n FROM entries WHERE ri = "
                                                        "'I' GROUP BY event ORDER BY abs(count(*) - 100), "
                                                        "event LIMIT 1"));
        const int event = rs.field(0).toInt();
        eventEntries = rs.field(1).toInt();
        for (const QString& line : scratchEventLines())
            if (scratchEventNumber(line) == event)
                eventLine = line;
        std::printf("Synthetic meet (seed %u): %d individual entries; the pad by event shows event %d, %d "
                    "entries.\n",
                    Seed, meet.individualEntries, event, eventEntries);
    }
};

Meet& theMeet()
{
    static Meet m;
    return m;
}

void BM_ByAthleteFillAndBind(benchmark::State& state)
{
    theMeet();
    AthletePadChoice all;
    const QString order =
        scratchOrderText(ScratchPad::ByAthlete, ScratchOrder::Name, meetState().MeetTypeCode);
    for (auto _ : state) {
        const ScratchFill fill = fillAthletePad(all);
        ScratchPadSource rows(ScratchPad::ByAthlete, order);
        if (!fill.filled || rows.rowCount() != theMeet().meet.individualEntries)
            state.SkipWithError("The pad by athlete did not show every individual entry.");
    }
    state.SetItemsProcessed(state.iterations() * theMeet().meet.individualEntries);
}

void BM_ByEventFillAndBind(benchmark::State& state)
{
    EventPadChoice c;
    c.eventLine = theMeet().eventLine;
    const QString order = scratchOrderText(ScratchPad::ByEvent, ScratchOrder::Name, meetState().MeetTypeCode);
    for (auto _ : state) {
        const ScratchFill fill = fillEventPad(c);
        ScratchPadSource rows(ScratchPad::ByEvent, order, fill.eventNumber, fill.diving);
        if (!fill.filled || rows.rowCount() != theMeet().eventEntries)
            state.SkipWithError("The pad by event did not show the event's entries.");
    }
    state.SetItemsProcessed(state.iterations() * theMeet().eventEntries);
}

void BM_ByEventSave(benchmark::State& state)
{
    EventPadChoice c;
    c.eventLine = theMeet().eventLine;
    const ScratchFill fill = fillEventPad(c);
    for (auto _ : state)
        if (!saveScratchPad(ScratchPad::ByEvent, fill.eventNumber))
            state.SkipWithError("The save failed.");
    state.SetItemsProcessed(state.iterations() * theMeet().eventEntries);
}

BENCHMARK(BM_ByAthleteFillAndBind)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ByEventFillAndBind)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_ByEventSave)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, theMeet, {},
        {{"pad by athlete, every individual entry, filled and bound", "BM_ByAthleteFillAndBind", 1.0},
         {"pad by event, about 100 entries, filled and bound", "BM_ByEventFillAndBind", 0.05},
         {"pad by event, about 100 entries, saved", "BM_ByEventSave", 0.05}},
        3);
}
