#pragma once

// The list of disqualification codes of one code set (0 USA, column usacode; 1 alternative 1,
// code1; 2 alternative 2, Code): HSTABLE8 is emptied and gets one row per code of that set
// (message2 the stroke group, Message1 the code, record1 the infraction), in the set's order.
// Returns the number of rows written. Throws DbError.
int fillDqCodeList(int codeSet);

// Fills the list and, when it holds a code, the report header row, then previews zarndqcodes on
// the report printer. A database failure is shown as a message and nothing is printed.
void printDqCodes(int codeSet);

inline constexpr const char* DqCodesTemplate = "zarndqcodes.rpt";
inline constexpr const char* DqCodesFailed = "The list of DQ codes cannot be printed:\r%1";
