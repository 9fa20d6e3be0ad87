#pragma once

#include <benchmark/benchmark.h>

namespace bench
{

// A baseline: one read of every entry of the current meet joined to its athlete and team, every
// field taken; the entries read are its rows.
void readEveryEntryWithAthleteAndTeam(benchmark::State& state);

} // namespace bench
