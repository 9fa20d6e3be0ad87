#pragma once

#include "sheets/sheetoptions.h"

#include <QString>

// The builder's steps below the entry points, shared by its files and reached by the tests.

namespace sheetmsg
{
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* NotSeeded = "All events must be seeded first!";
inline constexpr const char* ReSeed =
    "Events may be re-seeded any number of time until all changes have been made.";
inline constexpr const char* ReturnToSeed = "Return to the SEED option and seed the meet.";
inline constexpr const char* SeedAllFirst = "You must seed all events first!";
inline constexpr const char* Remember = "REMEMBER, that you may re-seed your events any number of times.";
inline constexpr const char* NotSeededYet = " has not been seeded yet. Please edit this entry and seed.";
inline constexpr const char* NoAthletes = "No athletes selected for these events.";
inline constexpr const char* CheckRound =
    "Be sure your choice of PRELIMS or FINALS is correct on this screen.";
inline constexpr const char* PrinterErrorTitle = "Continue Printing?";
inline constexpr const char* PrinterError = "There has been a printer error, please fix.";
inline constexpr const char* ContinuePrinting = "Do you wish to continue printing?";
inline constexpr const char* BuildFailedTitle = "Heat Sheets";
inline constexpr const char* FinishJudge = "FILL IN LANES IN ORDER OF FINISH";
} // namespace sheetmsg

// The options as the steps read them.
inline bool finalsChosen(const HeatSheetOptions& o)
{
    return o.Opttimedfinal == 2;
}
inline bool cardsOrLabels(const HeatSheetOptions& o)
{
    return o.opt == sheetdoc::LaneCards || o.opt == sheetdoc::LabelsForCards;
}
// The team id in characters 51 to 60 of a team list entry.
qint32 teamIdOf(const QString& entry);
// "For Which Team(Cards/Labels)?" stands on a team, not on "ALL TEAMS".
bool cardsTeamChosen(const HeatSheetOptions& o);

// The heat and lane of the current entrant (s.Entrants) in the document's round into CurHeat and
// CurLane; StopBuild with its message when the entrant is not seeded.
void GETHEATLANE(const HeatSheetOptions& o, HeatSheetBuilder& s);

// The document shows the prelims side of the current event (GETHEATLANE's rule).
bool prelimsSide(const HeatSheetOptions& o, const HeatSheetBuilder& s);
