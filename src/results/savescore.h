#pragma once

#include "results/resultsstate.h"

#include <QString>

// The results screen's commands that save the round and hand it on: "&Score" (the scoring screen
// up to the current event), "SYNC NOW" (the sync of the meet), and Score, which the event results
// print runs after its own save so that the printout carries team scores as of the event.

// The team-score mode handed to a scoring run: empty when the scoring screen is used by hand, else
// "1", then "B", "M" or "F", then the event number left-aligned in 3.
QString& CurrentTeamScoresMode();

// Score: presets and starts a scoring run of the hidden scoring screen from the screen's
// "Include on Report" choice; nothing with "NO Current Team Scores" or power points; the message when
// the event's kind has no point values.
void Score(ResultsScreenState& state);

// The Click of "&Score": saves, then shows the scoring screen with the range up to the event, takes
// over the options it may have changed, and
// reloads the event. Nothing while ScreenBusy is set.
void cmdscore_Click(ResultsScreenState& state);

// The Click of "SYNC NOW": saves, then runs the main window's sync whatever the save came to, and
// reloads the event. Nothing while ScreenBusy is set.
void CmdSync_Click(ResultsScreenState& state);

namespace scoremsg
{
inline constexpr const char* NoPointValues =
    "Cannot score as POINT VALUES have not yet been specified on the Scoring Screen.";
} // namespace scoremsg
