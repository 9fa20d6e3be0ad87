// The save of the results screen (results/save.h) on the large synthetic meet
// (bench/support/synthmeet.h): one save of the largest round, and every round of the meet saved in
// turn. Each round's working rows are written into hstable6 as the screen's loading leaves them -
// every entry that takes part, eight to a heat, with a time near its seed - outside the timed part;
// the save then runs as the screen runs it: places, splits, groups, seeding, points, one transaction.
// Run: build/bench/bench_saving. The summary at the end holds the figures against their limits.

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "results/resultsstate.h"
#include "results/save.h"
#include "store/currentevent.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/timetext.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{

// The same seed gives writeSynthMeet the same input on each run, and Meet() prints it beside the
// sizes so that figures can be matched to their data.
constexpr quint32 Seed = 19;

// One unit of work for loadRound. The event number 0 is only the default, which Meet::largest
// keeps if no event has a participating entry.
struct Round {
    qint16 event = 0;
    int option = 1; // 1 Prelims/Timed Final, 2 Finals
};

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet written;
    std::vector<Round> rounds;
    Round largest;
    int largestRows = 0;

    Meet()
    {
        // The order matters: the meet is written to the temporary folder first, then opened, and
        // only then is MeetDatabase there to be dereferenced.
        written = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openDatabaseOnly(home.path(), written);
        MeetState& s = meetState();
        s.MeetTypeCode = 1;
        Database& db = *s.MeetDatabase;
        // Point values are added only if the meet has no row with a positive INDIV, so existing
        // ones are kept. A relay scores double: place 1 gets 20 and 40, place 16 gets 1 and 2.
        if (db.scalar(QStringLiteral("SELECT count(*) FROM points WHERE val(indiv) > 0")).toInt() == 0) {
            const int values[] = {20, 17, 16, 15, 14, 13, 12, 11, 9, 7, 6, 5, 4, 3, 2, 1};
            for (int p = 1; p <= 16; ++p)
                db.execute(
                    QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (?, ?, ?, 0)"),
                    {p, QString::number(values[p - 1]), QString::number(2 * values[p - 1])});
        }
        // Grouping by eventnum gives one row per event number even where events holds several rows
        // for it. The subquery counts the entries that loadRound will take for option 1, leaving
        // out scratched and bonus ones.
        Recordset events = db.openRecordset(QStringLiteral(
            "SELECT e.eventnum, max(e.DESC), (SELECT count(*) FROM entries n WHERE n.EVENT = e.eventnum AND "
            "val(n.scr) <> -1 AND val(n.Bonus) <> -1) FROM events e GROUP BY e.eventnum ORDER BY "
            "e.eventnum"));
        for (; !events.eof(); events.moveNext()) {
            const auto event = static_cast<qint16>(events.field(0).toInt());
            rounds.push_back({event, 1});
            // A prelim/final event adds two rounds, with the prelims directly before the finals,
            // so the finals are loaded after the prelims of that event were saved.
            if (isPrelimFinalFormat(events.field(1).toString()))
                rounds.push_back({event, 2});
            // The strict comparison keeps the lowest event number when two events tie. Option 1 is
            // chosen because it loads the counted entries without the FINALHEAT filter.
            if (events.field(2).toInt() > largestRows) {
                largestRows = events.field(2).toInt();
                largest = {event, 1};
            }
        }
        std::printf(
            "Synthetic meet (seed %u): %d athletes, %d events, %d individual entries; %zu rounds; the "
            "largest round is event %d with %d rows.\n",
            Seed, written.athletes, written.eventNumbers, written.individualEntries, rounds.size(),
            largest.event, largestRows);
    }
};

// The static is built on the first call and lives until the program ends. That keeps the
// QTemporaryDir, which removes its folder when destroyed, in place while the benchmarks use the
// database.
Meet& meet()
{
    static Meet m;
    return m;
}

// The working rows of a round and the screen's state for it, as the loading leaves them.
void loadRound(const Round& r, ResultsScreenState& st)
{
    Database& db = meetDatabase();
    // This must run before the reads of currentEvent() below, which supply the diving flag, the
    // format and the age group setting for this round.
    GetEventData(r.event);
    const bool diving = currentEvent().CurDiving != 0;
    const bool finals = r.option == 2;
    st = ResultsScreenState{};
    st.EventNumber = r.event;
    st.RoundOption = r.option;
    // Only option 1 of a prelim/final event gets P. Its option 2 gets F, and so does option 1 of a
    // timed final. CurRound is then set to the same value so that the two agree.
    st.RoundFlag = isPrelimFinalFormat(currentEvent().CurEventFormat) && !finals ? QStringLiteral("P")
                                                                                 : QStringLiteral("F");
    meetState().CurRound = st.RoundFlag;
    qint16 n = r.event;
    if (currentEvent().CurMultiAge)
        GetSubAgeGroups(st.SubGroupLow, st.SubGroupHigh, n, st.SubGroupCount);

    // The delete and the inserts share one transaction, so the table changes from the previous
    // round to this one in a single commit.
    Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM hstable6"));
    // The left join keeps an entry whose athlete is not found. Finals take only entries that have
    // a final heat, read from the entries table as it stands when the round is loaded.
    Recordset rs = db.openRecordset(
        QStringLiteral(
            "SELECT e.EID, a.AGE, a.SEX, e.SEEDTIME, e.EXHIBITION, e.FINALHEAT, e.FINALLANE, e.SUBB "
            "FROM entries e LEFT JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT = ? "
            "AND val(e.scr) <> -1 AND val(e.Bonus) <> -1 %1 ORDER BY val(e.SEEDTIME), e.EID")
            .arg(finals ? QStringLiteral("AND e.FINALHEAT > 0") : QString()),
        {int(r.event)});
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO hstable6 (ID, NAMEE, TIME, HEAT, LANE, SEX, AGE, "
                                  "DECTIME, EXHIB, SCRFINAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    int i = 0;
    for (; !rs.eof(); rs.moveNext(), ++i) {
        // A seed that is zero, negative, or 9999 and above is replaced by 75, or by 250 in diving,
        // so that each row has a usable result.
        double seconds = Val(rs.field(3).toString());
        if (seconds <= 0 || seconds >= 9999)
            seconds = diving ? 250.0 : 75.0;
        // The factor climbs from 0.97 to 1.0043 over fifty rows and then starts again, so results
        // don't simply follow the seed order. A seed of 60.00 at i = 10 becomes 60 * 0.977 =
        // 58.62.
        seconds = seconds * (0.97 + 0.0007 * (i % 50));
        const QString dectime = QString::number(seconds, 'f', 2);
        // Outside finals the row index gives the position: i = 17 is heat 3, lane 2. Finals keep
        // the heat and lane stored with the entry.
        const int heat = finals ? rs.field(5).toInt() : i / 8 + 1;
        const int lane = finals ? rs.field(6).toInt() : i % 8 + 1;
        // With CurEventIR equal to R, the AGE column takes the entry's SUBB text instead of the
        // athlete's age.
        const QString age = currentEvent().CurEventIR == QLatin1String("R") ? rs.field(7).toString().trimmed()
                                                                            : rs.field(1).toString();
        // The values follow the column list by position. TIME gets the formatted text and DECTIME
        // the two-decimal number it was made from, so both describe one result.
        insert.execute({rs.field(0), QStringLiteral("Swimmer %1").arg(rs.field(0).toInt()),
                        SecondsToTime(dectime, diving), QString::number(heat), QString::number(lane),
                        rs.field(2).toString(), age, dectime, rs.field(4).toInt()});
    }
    t.commit();
    st.AthleteCount = static_cast<qint16>(i);
}

// The round is loaded once, before timing. Each later pass saves the same working rows over what
// the pass before it stored.
void BM_SaveLargestRound(benchmark::State& state)
{
    ResultsScreenState st;
    loadRound(meet().largest, st);
    for (auto _ : state) {
        qint16 nosaver = 0;
        if (saveevent(st, nosaver) != SaveOutcome::Saved)
            state.SkipWithError("The save did not complete.");
    }
}

// One iteration covers the whole list, so its time is the sum of all the saves. loadRound resets
// st completely, which lets one object serve every round.
void BM_SaveEveryRound(benchmark::State& state)
{
    ResultsScreenState st;
    for (auto _ : state) {
        for (const Round& r : meet().rounds) {
            state.PauseTiming();
            loadRound(r, st);
            state.ResumeTiming();
            qint16 nosaver = 0;
            saveevent(st, nosaver);
        }
    }
}

// Real time is measured so that waiting for the disk counts as well as processor time.
BENCHMARK(BM_SaveLargestRound)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_SaveEveryRound)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The empty list means no comparison with a baseline. The limits are in seconds, and each BM_
    // string has to match a function registered above.
    return bench::runProgram(argc, argv, bench::NobodyPrompts::Answer::DefaultButton, meet, {},
                             {{"one save of the largest round", "BM_SaveLargestRound", 0.05},
                              {"every round of the meet saved in turn", "BM_SaveEveryRound", 1.0}},
                             3);
}
