#pragma once

#include <QString>
#include <QVariant>

class GridArray;

// The dual-meet lane assignment (frmDualMeets) as plain values and commands. Both lists are
// GridArrays of rows from 1: the lane list (LaneCount rows) and the team list (every team but the
// unattached one). The window shows them and makes one call per gesture.

enum DualLaneColumn { DualLaneNumber = 0, DualLaneTeam, DualLaneTeamId, DualLaneColumns };
enum DualTeamColumn { DualTeamInitials = 0, DualTeamName, DualTeamId, DualTeamColumns };

// SetGridLanes: rows 1..LaneCount, lane i the i-th lane of the pool's pattern in ascending order; the
// k-th stored `dual` row (by LANE) whose team still exists fills row k. A failure is told and leaves
// every lane free; false then.
bool SetGridLanes(GridArray& lanes);

// SetGridTeams: the teams except initials 'UNAT', by name. A failure is told (no rows); false then.
bool SetGridTeams(GridArray& teams);

// A lane is free when its team name, trimmed, is empty.
bool isFreeLane(const GridArray& lanes, int row);

// Double-click on a team: the first free lane takes it. The row it went to, 0 when none was free.
int placeTeamInFreeLane(GridArray& lanes, const QString& name, const QVariant& id);

// Double-click on a lane: the lane is free again.
void freeLane(GridArray& lanes, int row);

// A drop on lane row `target` of the team dragged (name, id). `startRow` is the lane row a move
// began on (0 for a team dragged from the team list): that row is blanked, the team has moved. A
// lane dropped on its own row changes nothing.
void dropOnLane(GridArray& lanes, int target, const QString& name, const QVariant& id, int startRow);

// SaveDual: refuses (the reminder, false) unless every lane holds a team; otherwise rewrites `dual`
// with one row per lane in lane order, in one transaction. False when refused or the write failed.
bool SaveDual(const GridArray& lanes);

// "&Terminology Used Here": the explanation.
void explainDualTerms();

namespace dualmsg
{
inline constexpr const char* Caption = "Dual Meets";
inline constexpr const char* Label1 = "Setting up seeding for Dual Meets (lanes shown are based on the Meet "
                                      "Setup Screen, edit there if necessary)";
inline constexpr const char* Label2 =
    "On the left are the teams in your meet.  By Double-Clicking on a Team on the left OR by clicking and "
    "dragging a team from the left, place each team in the lanes to be assiged for that team.  Once they are "
    "in the right hand grid, you may click and drag them to the correct lane.  BE SURE THAT ALL LANES ARE "
    "FILLED showing which team is assigned to which lanes.";
inline constexpr const char* Label3 =
    "If the meet is for TWO TEAMS in a 6 lane pool, then three of the lanes (perhaps the odds) will have one "
    "team's name and the other three lanes will have the other team's name.  ";
inline constexpr const char* Label4 =
    "If the meet has three teams (a triple dual) then each team will be assigned two of the lanes. In order "
    "to score all three dual meets in this case (ie A vs B, B vs C, and A vs C) you will set up MULTIPLE "
    "DIVISION SCORING on the scoring page once the teams are all entered in the meet. If you have an 8 lane "
    "pool, four teams could compete in a six-way set of dual meets.";
inline constexpr const char* Label6 = "Double-Click or Drag to other grid:";
inline constexpr const char* Label5 = "Doube-Click to Remove, Drag to Move:";
inline constexpr const char* Terms = "&Terminology Used Here";
inline constexpr const char* CancelChanges = "&Cancel Changes";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* Unfilled =
    " %1 lanes have been assigned.\r\rYou have specified that you will use "
    "%2 in your meet.\r\rPlease include teams for %2 lanes.";
inline constexpr const char* Explanation =
    "A dual meet consists of two teams competing against each other.\r\r"
    "Often, one team is assigned the even lanes and the other team is given the odd lanes.\r"
    "If this were the case you would drag one of the teams from the left into the three\r"
    "odd numbered lanes on the right and drag the other team into the three even lanes\r"
    "if you are using a 6 lane pool.\r\r"
    "If three teams are meeting in a 6 lane pool, then you could run a triple dual meet\r"
    "whereby each team is scored against the other two, in each case ignoring the third team.\r"
    "This way you would have scores for team A vs B, A vs C and B vs C as if you had run\r"
    "three distinct dual meets. Doing this requires choosing MULTI DIVISION scoring on the scoring page.";
inline constexpr const char* ReadFailed = "The lane assignments could not be read.\r%1";
inline constexpr const char* SaveFailed = "The lane assignments could not be saved; nothing was changed.\r%1";
} // namespace dualmsg
