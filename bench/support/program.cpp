/*
 * Both overloads build the program object first, then call the set-up, then run the benchmarks;
 * the object is a local variable, so it outlives the set-up and the runs and ends after the exit
 * code is known.
 */
#include "support/program.h"

namespace bench
{

int runProgram(int argc, char** argv, NobodyPrompts::Answer answer, const std::function<void()>& setUp,
               const std::vector<RatioPair>& pairs, const std::vector<TimeLimit>& limits, int repetitions)
{
    BenchProgram program(argc, argv, answer);
    setUp();
    return runWithSummary(argc, argv, pairs, limits, repetitions);
}

int runProgram(int argc, char** argv, Prompts& director, const std::function<void()>& setUp,
               const std::vector<RatioPair>& pairs, const std::vector<TimeLimit>& limits, int repetitions)
{
    BenchProgram program(argc, argv, director);
    setUp();
    return runWithSummary(argc, argv, pairs, limits, repetitions);
}

} // namespace bench
