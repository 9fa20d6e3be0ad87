#pragma once

// Runs the registered benchmarks and prints, after the usual table, each measured figure beside
// the baseline measured in the same run: the ratio (baseline rate / measured rate, how many times
// slower) is the figure to track, as absolute rates on shared machines move from run to run.
//
// Each benchmark reports its rows with SetItemsProcessed, against processor time (not UseRealTime).
// The ratio is taken of processor time per row, the measure of what the layer adds (the wall-clock
// ratio, printed beside it, adds the waits for the disk, alike on both sides, and for a busy
// machine). Repetitions of every benchmark are interleaved at random unless the command line says
// otherwise, so a load that comes and goes falls on both sides of a ratio. The best repetition of
// each side is compared (other work on a shared machine only ever slows one down); the median
// ratio is printed beside it. Time limits are held to the median wall-clock time.

#include <string>
#include <vector>

namespace bench
{

struct RatioPair {
    std::string work;     // what is measured, for the summary
    std::string measured; // benchmark name as reported (function name, with its arguments)
    std::string baseline; // the baseline's benchmark name
    double target = 0;    // the ratio to stay within; 0 for none
};

// A figure with no baseline: its median time against an upper limit in seconds.
struct TimeLimit {
    std::string work;
    std::string measured;
    double seconds = 0;
};

// Initializes Google Benchmark from the command line, runs, prints the summary. Returns the
// process exit code (non-zero only for a bad command line). `repetitions` applies unless the
// command line gives --benchmark_repetitions (1 for a profile run).
int runWithSummary(int argc, char** argv, const std::vector<RatioPair>& pairs,
                   const std::vector<TimeLimit>& limits = {}, int repetitions = 5);

} // namespace bench
