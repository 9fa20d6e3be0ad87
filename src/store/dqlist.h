#pragma once

#include <span>

// One row of the built-in disqualification list.
struct DqCode {
    const char* description; // stroke group
    const char* code;        // Alternative 2 code set (column CODE)
    const char* usaCode;     // USA code set (column USACODE)
    const char* infraction;
};

// The 63 built-in rows, in the order FILLDQ writes them.
std::span<const DqCode> builtInDqCodes();
