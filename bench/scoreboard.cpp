// The scoreboard answers on the large synthetic meet (bench/support/synthmeet.h): every answer of
// the scoreboard link built from the database for the event with the most entries, the results
// screen closed (no save) and the Display Link 3 pauses left out. Run: build/bench/bench_scoreboard.
// The summary at the end holds each answer's median time against its limit of 50 ms.

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "timing/scoreboardreplies.h"
#include "timing/scoreboardrows.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

// A fixed seed keeps the generated meet, and with it the event chosen below, comparable between
// runs.
constexpr quint32 Seed = 19;

// Holds the temporary folder and the one event number that all the requests use.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet written;
    int event = 0;

    Meet()
    {
        written = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openDatabaseOnly(home.path(), written);
        MeetState& s = meetState();
        Database& db = *s.MeetDatabase;
        // Entries are counted by event, scratched ones included, and the largest count wins.
        event = db.scalar(QStringLiteral(
                              "SELECT event FROM entries GROUP BY event ORDER BY count(*) DESC LIMIT 1"))
                    .toInt();
        // Places and team standings as a save and a scoring run leave them.
        db.execute(
            QStringLiteral("UPDATE entries SET finalplace = finallane WHERE event = ? AND finalheat = 1"),
            {event});
        // Sixty teams that differ only in rank and name give the team scores answer rows to read.
        // This is setup work, so its separate inserts don't enter any figure.
        for (int t = 1; t <= 60; ++t)
            db.execute(
                QStringLiteral("INSERT INTO teamscores (rank, teamname, teaminitials, teamscore, gender, "
                               "through, div) VALUES (?, ?, 'T', '10', 'COMBINED', '200', 1)"),
                {QString::number(t), QStringLiteral("Team %1").arg(t)});
        std::printf("Synthetic meet (seed %u): %d events, %d individual entries; answers of event %d.\n",
                    Seed, written.eventNumbers, written.individualEntries, event);
    }
};

// Built on the first call and kept until the program ends, so the temporary folder outlasts every
// benchmark.
Meet& meet()
{
    static Meet m;
    return m;
}

// Builds the request bytes: 0x02, the event padded to three digits, the heat, the kind and 0x04.
// Event 7 with heat 01 and kind 1 gives 0x02, 007, 01, 1, 0x04, eight bytes in all. The heat must
// be two characters to keep the kind in its position, and an event number above 999 is not cut and
// would shift what follows.
QByteArray request(int event, const char* heat, char kind)
{
    QByteArray r("\x02");
    r += QByteArray::number(event).rightJustified(3, '0');
    r += heat;
    r += kind;
    r += '\x04';
    return r;
}

// Shared body of the benchmarks below. The request is built once before the loop, so only building
// the reply is timed. DoNotOptimize keeps the unused reply from being optimized away.
void answer(benchmark::State& state, ScoreboardAnswer kind, const char* heat, char code)
{
    const QByteArray r = request(meet().event, heat, code);
    const QString element34 = QStringLiteral("1     2 2 Meet");
    for (auto _ : state) {
        const QByteArray reply = scoreboardReply(kind, r, element34, QString());
        benchmark::DoNotOptimize(reply.data());
    }
}

void BM_Link3LineUp(benchmark::State& s)
{
    answer(s, ScoreboardAnswer::Link3LineUp, "01", '1');
}
// Heat 01 corresponds to the finalheat = 1 rows, which were given places in Meet().
void BM_Link3Results(benchmark::State& s)
{
    answer(s, ScoreboardAnswer::Link3Results, "01", '2');
}
// Sends the same bytes as BM_Link3LineUp, so only the ScoreboardAnswer value selects the other
// format.
void BM_PlusLineUp(benchmark::State& s)
{
    answer(s, ScoreboardAnswer::PlusLineUp, "01", '1');
}
void BM_ResultsPage(benchmark::State& s)
{
    answer(s, ScoreboardAnswer::ResultsPage, "01", '2');
}
// The space after F fills the two-character heat field, so the kind stays at its usual position.
void BM_RoundResults(benchmark::State& s)
{
    answer(s, ScoreboardAnswer::RoundResults, "F ", '6');
}
// The event number is still sent, since request() writes it for every kind.
void BM_TeamScores(benchmark::State& s)
{
    answer(s, ScoreboardAnswer::TeamScores, "00", '7');
}

// No iteration count is set for these six, so the benchmark library chooses one from how long each
// reply takes.
BENCHMARK(BM_Link3LineUp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Link3Results)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlusLineUp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResultsPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RoundResults)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TeamScores)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Builds the meet before the benchmarks start, so its summary line is printed ahead of their
    // results.
    meet();
    // The limits are in seconds, so 0.05 is 50 ms, although the benchmarks report milliseconds. A
    // renamed benchmark function needs its string changed here too.
    return bench::runWithSummary(argc, argv, {},
                                 {{"Display Link 3 line-up", "BM_Link3LineUp", 0.05},
                                  {"Display Link 3 results", "BM_Link3Results", 0.05},
                                  {"Display Link PLUS line-up", "BM_PlusLineUp", 0.05},
                                  {"results page", "BM_ResultsPage", 0.05},
                                  {"round results", "BM_RoundResults", 0.05},
                                  {"team scores", "BM_TeamScores", 0.05}},
                                 3);
}
