#pragma once

struct ResultsOptions;

// The rules of the "Include on Report" frame of the results screen, run on a mouse release over a
// box after the box changed (a change from the keyboard runs none). Messages go through MsgBox.

// The order boxes: "By Div.", "By Heat/Lane", "By Heat/Place" exclude one another; each checked one
// shows its reminder.
void ChkByDiv_MouseUp(ResultsOptions& o);
void ChkByHeat_MouseUp(ResultsOptions& o);
void ChkHeatPlace_MouseUp(ResultsOptions& o);
// Box `n` (1..9) of chkinclude: "By Div." clears "Points Earned"; positions 1 to 12 of setup
// element 9 stored from the boxes as they were clicked; the column layouts exclude each other,
// "Heats/Lanes", "Seed Times" and the current team scores; "Points Earned" tells when point values
// are missing.
void chkinclude_MouseUp(ResultsOptions& o, int n);
// The explanations of a checked warning box.
void ChkWarning_MouseUp(bool checked);
void ChkWarning2_MouseUp(bool checked);
// "Combined Scores" and "Gender Specific Scores": the missing point values told; the gender reminder.
void OptTeamScores_MouseUp(int index);

namespace reportrulesmsg
{
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* ByDiv = "Shows results by the Divisions as set on the Scoring Screen";
inline constexpr const char* ByHeatLane = "Shows results by heat in LANE ORDER.";
inline constexpr const char* ByHeatPlace = "Shows results by heat in PLACE (TIME) ORDER.";
inline constexpr const char* GenderScores1 = "Will show male running scores for male events and ";
inline constexpr const char* GenderScores2 = "female running scores for female events.";
} // namespace reportrulesmsg
