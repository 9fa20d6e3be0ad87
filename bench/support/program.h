#pragma once

#include "support/nobodyprompts.h"
#include "support/ratioreport.h"

#include <functional>
#include <vector>

namespace bench
{

// The whole of a benchmark program's main(): the application object, Qt's critical messages only,
// a director who is not there answering by `answer` (or the director given), then `setUp` (the meet,
// made before the runs so that its line comes first), the runs and their summary (runWithSummary).
int runProgram(int argc, char** argv, NobodyPrompts::Answer answer, const std::function<void()>& setUp,
               const std::vector<RatioPair>& pairs, const std::vector<TimeLimit>& limits = {},
               int repetitions = 5);
int runProgram(int argc, char** argv, Prompts& director, const std::function<void()>& setUp,
               const std::vector<RatioPair>& pairs, const std::vector<TimeLimit>& limits = {},
               int repetitions = 5);

} // namespace bench
