#pragma once

#include <exception>
#include <source_location>

// The system's "resume next" for one step: a step whose failure the caller passes over runs through
// resumeNext, and what it threw is logged (category "corvalen.resume") with the place of the call, so
// that no error is swallowed unseen. Only std::exception and its kin (DbError among them) are caught;
// anything else goes on to the caller. True when the step ran through.
void logResumedError(const std::source_location& where, const char* what);

template <typename F>
bool resumeNext(F&& step, const std::source_location& where = std::source_location::current())
{
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        logResumedError(where, e.what());
    }
    return false;
}
