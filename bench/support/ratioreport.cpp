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

struct Figures {
    std::vector<double> rates;   // items per second, one per repetition
    std::vector<double> seconds; // real time per iteration
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The console table of the aggregates (of every run when there is one repetition), while keeping
// every repetition's figures by benchmark name.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, Figures> figures;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> aggregates;
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate)
                aggregates.push_back(run);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            Figures& f = figures[name];
            const auto items = run.counters.find("items_per_second");
            if (items != run.counters.end())
                f.rates.push_back(items->second.value);
            f.seconds.push_back(run.real_accumulated_time / double(std::max<int64_t>(run.iterations, 1)));
        }
        ConsoleReporter::ReportRuns(aggregates.empty() ? runs : aggregates);
    }
};

const Figures* find(const CollectingReporter& r, const std::string& name)
{
    const auto it = r.figures.find(name);
    return it == r.figures.end() ? nullptr : &it->second;
}

} // namespace

int runWithSummary(int argc, char** argv, const std::vector<RatioPair>& pairs,
                   const std::vector<TimeLimit>& limits, int repetitions)
{
    std::vector<char*> args(argv, argv + argc);
    const auto given = [&](const char* flag) {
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
        const Figures* m = find(reporter, p.measured);
        const Figures* b = find(reporter, p.baseline);
        if (!m || !b || m->rates.empty() || b->rates.empty())
            continue;
        if (!header) {
            std::printf("\n%-44s %14s %14s %8s %8s\n", "work (median of repetitions)", "baseline/s",
                        "layer/s", "ratio", "target");
            header = true;
        }
        const double base = median(b->rates);
        const double layer = median(m->rates);
        const double ratio = layer > 0 ? base / layer : 0;
        char target[32] = "";
        if (p.target > 0)
            std::snprintf(target, sizeof target, "%.1fx %s", p.target, ratio <= p.target ? "met" : "MISSED");
        std::printf("%-44s %14.0f %14.0f %7.2fx %s\n", p.work.c_str(), base, layer, ratio, target);
    }
    header = false;
    for (const TimeLimit& l : limits) {
        const Figures* m = find(reporter, l.measured);
        if (!m || m->seconds.empty())
            continue;
        if (!header) {
            std::printf("\n%-44s %14s %14s\n", "work (median of repetitions)", "seconds", "limit");
            header = true;
        }
        const double s = median(m->seconds);
        std::printf("%-44s %14.3f %12.1f s %s\n", l.work.c_str(), s, l.seconds,
                    s <= l.seconds ? "met" : "MISSED");
    }
    std::fflush(stdout);
    return 0;
}

} // namespace bench
