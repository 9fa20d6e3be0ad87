// The heat sheet builder on the large synthetic meet (bench/support/synthmeet.h), seeded by direct
// writes of heats and lanes (eight lanes, fastest heat last): the whole meet's heat sheet (one
// column, relay swimmers, records and empty lanes) built into hstable and laid out as pages with
// zarnhs1, and the same for the psych sheet. The meet is opened by the program's own start-up.
// Run: build/bench/bench_heatsheets. The summary at the end holds the figures against their limits.

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "platform/val.h"
#include "sheets/sheetoptions.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/previewlayout.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "support/synthrounds.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 23;

// Heats of eight lanes by seed time, the fastest heat last, in the round each document shows: the
// prelim heat and lane of a prelims-and-finals event, the final heat and lane otherwise. One record
// line per event.
void seedMeet(Database& db)
{
    Transaction tx(db);
    Recordset events = db.openRecordset(QStringLiteral(
        "SELECT DISTINCT EVENTNUM, DESC FROM events WHERE trim(coalesce(SUB, '')) IN ('', 'A')"));
    bench::HeatsOfEight heats(db);
    Statement record = db.prepare(
        QStringLiteral("INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) "
                       "VALUES (?, 'Pool', 'Mary', 'Smith', 'Dolphins', '1:02.34', '06', '15', '2009', '')"));
    for (; !events.eof(); events.moveNext()) {
        const int event = events.field(0).toInt();
        heats.seed(event, isPrelimFinalFormat(events.field(1).toString()));
        record.execute({event});
    }
    tx.commit();
}

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    qint16 lastEvent = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openByStartup(home.path());
        seedMeet(*meetState().MeetDatabase);
        lastEvent = bench::lastEventNumber();
        std::printf(
            "Synthetic meet (seed %u): %d events, %d individual entries, %d relay entries, %d lanes.\n", Seed,
            meet.eventNumbers, meet.individualEntries, meet.relayEntries, meetState().LaneCount);
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

HeatSheetOptions wholeMeet(qint16 document)
{
    HeatSheetOptions o;
    o.opt = document;
    o.Opttimedfinal = 1;
    o.optnumbers = 1;
    o.txtstartnum = QStringLiteral("1");
    o.txtendnum = QString::number(meet().lastEvent);
    o.optcolumn = 1;
    o.optteam = 1;
    o.chkrelaynames = true;
    o.chkrecords = true;
    o.chkemptylanes = true;
    o.chkseedtimes = true;
    o.chkages = true;
    return o;
}

// Builds the document and lays its pages out with the template the output asks for.
void buildAndLayOut(benchmark::State& state, qint16 document)
{
    const HeatSheetOptions o = wholeMeet(document);
    bench::LaidOutReports(state).measure(QStringLiteral("hstable"), bench::recordingPrompts().messages, [&o] {
        HeatSheetBuilder builder;
        Sequence(o, builder);
        PRINTNOW(o, builder);
        return true;
    });
}

void BM_HeatSheet(benchmark::State& state)
{
    buildAndLayOut(state, sheetdoc::HeatSheets);
}

void BM_PsychSheet(benchmark::State& state)
{
    buildAndLayOut(state, sheetdoc::PsychSheets);
}

BENCHMARK(BM_HeatSheet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PsychSheet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::recordingPrompts(), meet, {},
        {{"whole-meet heat sheet, built and laid out with zarnhs1", "BM_HeatSheet", 1.0},
         {"whole-meet psych sheet, built and laid out with zarnhs1", "BM_PsychSheet", 1.0}},
        3);
}
