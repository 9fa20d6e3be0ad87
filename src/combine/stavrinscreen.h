#pragma once

#include "combine/combinescreen.h"

#include <functional>

// The variant qualifier selection screen (frmsTavrin) as plain values and commands, on the
// qualifier selection screen's own (combinescreen.h) with `variant` set: the same settings record
// and combine.qv, its own refusal text for clashing transitions, no cut list, the registration
// texts include, and "&Combine Data" starts the variant run (stavrinrun.h). Nothing in the program
// opens the window; it is registered by name.

// Load: the variant's values (no cut names, no load reminder, the range fields empty and off).
void loadTavrinScreen(CombineScreenValues& v);

// "PSYCHE SHEETS W/Alternates": refused for an at-large number of 0; the question; then setup
// element 69 holds the at-large number and the alternates while `openHeatSheets` shows the heat
// sheet screen, and a single blank again after it, on every path. False when refused or declined.
bool tavrinPsychSheets(const CombineScreenValues& v, const std::function<void()>& openHeatSheets);

namespace tavrinscreenmsg
{
inline constexpr const char* Caption = "Select Qualifiers from Multiple Meets  ";
inline constexpr const char* AtLargeFirst = "Specify the At Large number and number of alternates first";
inline constexpr const char* Verify = "You have specified:  %1   Alternates.\r\r\r        Is this correct?";
inline constexpr const char* VerifyTitle = "Verify";
inline constexpr const char* ClassicsLabel = "CLASSICS MEET #:";
inline constexpr const char* AlternatesLabel = "# of Alternates";
} // namespace tavrinscreenmsg
