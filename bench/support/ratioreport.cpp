/*
 * Runs the registered benchmarks through a console reporter that also keeps the figures of the
 * single repetitions, then prints two summaries from them. The reporter divides a run's totals by
 * its iterations and files the result under the benchmark's name; summarize reduces the
 * repetitions of one name to best and median figures; runWithSummary looks the names up for each
 * pair and limit. The figures exist only after the run, so the tables come last, and a name that
 * did not run leaves its line out.
 */
#include "ratioreport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace bench
{

namespace
{

// One repetition of a benchmark, per iteration.
struct Repetition {
    double cpu = 0;   // seconds of processor time
    double real = 0;  // seconds of wall-clock time
    double items = 0; // rows
};

// Takes its own copy, since sorting would reorder the caller's figures. An even count averages the
// two middle values: 1, 2, 3, 4 gives 2.5. An empty list gives 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double least(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// The console table of the aggregates (of every run when there is one repetition), while keeping
// every repetition's figures by benchmark name.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, std::vector<Repetition>> figures;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Repetitions show as their aggregates; a single run shows as itself.
        std::vector<Run> shown;
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1)
                shown.push_back(run);
        for (const Run& run : runs) {
            // Aggregates are left out because the medians are worked out here from the repetitions
            // themselves, and a run that ended in an error has no figures worth keeping.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            const double n = double(std::max<int64_t>(run.iterations, 1));
            Repetition r{run.cpu_accumulated_time / n, run.real_accumulated_time / n, 0};
            // items_per_second is counted against processor time (no UseRealTime in these benchmarks).
            const auto items = run.counters.find("items_per_second");
            // Turns the rate back into rows per iteration: 8 s over 4 iterations is 2 s each, and
            // 500 rows a second then means 1000 rows. Without the counter, items stays 0.
            if (items != run.counters.end())
                r.items = items->second.value * r.cpu;
            figures[name].push_back(r);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }
};

// Per iteration: the best repetition (what the work costs when nothing else gets in its way) and
// the median one.
struct Summary {
    double cpu = 0;
    double real = 0;
    double medianCpu = 0;
    double medianReal = 0;
    double items = 0;
};

bool summarize(const CollectingReporter& r, const std::string& name, Summary* out)
{
    const auto it = r.figures.find(name);
    if (it == r.figures.end() || it->second.empty())
        return false;
    std::vector<double> cpu, real, items;
    for (const Repetition& rep : it->second) {
        cpu.push_back(rep.cpu);
        real.push_back(rep.real);
        items.push_back(rep.items);
    }
    *out = Summary{least(cpu), least(real), median(cpu), median(real), median(items)};
    return true;
}

} // namespace

int runWithSummary(int argc, char** argv, const std::vector<RatioPair>& pairs,
                   const std::vector<TimeLimit>& limits, int repetitions)
{
    std::vector<char*> args(argv, argv + argc);
    const auto given = [&](const char* flag) {
        // Matches any part of an argument, so a flag given with whatever value, false included,
        // keeps the default from being added.
        for (int i = 1; i < argc; ++i)
            if (std::strstr(argv[i], flag))
                return true;
        return false;
    };
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!given("random_interleaving"))
        args.push_back(interleave);
    std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    if (!given("benchmark_repetitions"))
        args.push_back(repeat.data());
    // The count leaves out the closing null, as argc does. Initialize takes the flags it knows out
    // of the list and lowers n, so what is left afterwards is unrecognized.
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool header = false;
    for (const RatioPair& p : pairs) {
        Summary m, b;
        // A filter on the command line can leave out either side of a pair; then there is nothing
        // to compare.
        if (!summarize(reporter, p.measured, &m) || !summarize(reporter, p.baseline, &b) || m.cpu <= 0 ||
            b.cpu <= 0)
            continue;
        if (!header) {
            std::printf(
                "\nRatios to the plain SQLite C API in this run: processor time per row of the best "
                "repetition (the target is held to it),\nof the median one, and wall-clock time of the "
                "best (it adds the waits for the disk, alike on both sides).\n");
            std::printf("%-34s %11s %11s %10s %10s %10s  %s\n", "work", "baseline/s", "layer/s", "ratio cpu",
                        "median cpu", "ratio wall", "target");
            header = true;
        }
        // Time per row on each side: 3 s against 2 s for equal rows prints 1.50x, which meets a
        // target of 2.
        const double ratioCpu = (m.cpu / m.items) / (b.cpu / b.items);
        const double ratioMedian = (m.medianCpu / m.items) / (b.medianCpu / b.items);
        const double ratioReal = (m.real / m.items) / (b.real / b.items);
        char target[32] = "";
        if (p.target > 0)
            std::snprintf(target, sizeof target, "%.1fx %s", p.target,
                          ratioCpu <= p.target ? "met" : "MISSED");
        std::printf("%-34s %11.0f %11.0f %9.2fx %9.2fx %9.2fx  %s\n", p.work.c_str(), b.items / b.cpu,
                    m.items / m.cpu, ratioCpu, ratioMedian, ratioReal, target);
    }
    header = false;
    for (const TimeLimit& l : limits) {
        Summary m;
        if (!summarize(reporter, l.measured, &m))
            continue;
        if (!header) {
            std::printf("\n%-44s %12s %12s %12s\n", "work (median of the repetitions)", "wall s", "cpu s",
                        "limit");
            header = true;
        }
        std::printf("%-44s %12.3f %12.3f %10.3f s %s\n", l.work.c_str(), m.medianReal, m.medianCpu, l.seconds,
                    m.medianReal <= l.seconds ? "met" : "MISSED");
    }
    std::fflush(stdout);
    return 0;
}

} // namespace bench
