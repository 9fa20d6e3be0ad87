#pragma once

#include "scoring/scorefiles.h"
#include "scoring/scoringrun.h"

#include <QString>
#include <QStringList>

// Edit Team Scores (the scoring screen's hidden cmdedit) without widgets: the division asked, the
// team score file read, the display lines of the edit dialog, Apply Changes on one line, and the
// file written back after OK.

// SetupScoreEditMode "3": the combined total only.
bool scoreEditCombinedOnly();

// The division to edit: "Which NUMBER division" (default "1"), rounded to a whole number, halves to
// the even neighbour; 0 when the director stopped (below 1, empty, Cancel) or after "Must be from
// 1 to 10 ." for a number above 10.
int askScoreDivision();

// The team score file of the meet (division 0) or of a division; "No Scores to Edit" and no teams
// when there is nothing to edit.
TeamScores readScoresToEdit(int division);

// The edit display lines (65 characters each) of the teams, in file order.
QStringList teamEditLines(const TeamScores& scores, bool combinedOnly);

// Apply Changes on a line with the typed male and female totals: false (and no change) when either
// reads 99999 or more.
bool applyTeamScores(QString& line, const QString& male, const QString& female);

// The totals after OK: the names as read, the values of the lines (combined only: 0, 0 and the
// combined total).
TeamScores teamScoresFromEdit(const TeamScores& read, const QStringList& lines, bool combinedOnly);

// Writes the file of the meet or the division; a failure is told and the earlier file stays.
bool saveEditedScores(int division, const TeamScores& scores);

// The group edits (the hidden cmdedithp and cmdeditgrouphp and the frame "Which Group To Edit?").
enum class GroupEdit { HighPoint = 1, AgeGroupTeams = 2 };
// The group list of the frame: the masters groups of mastages.qv, the scoring age groups (element 7
// "1"), or "GIRLS" and "BOYS"; the age groups go into the run state as well (GETAGEGROUPS,
// defineagegroups). False when the high-point road of a masters meet has no age groups (told; the
// frame's Cancel runs).
bool groupEditList(GroupEdit kind, QStringList& groups, ScoringState& run);
// The lines of group n (1..999) to edit: group<n>.qv as it is, or troup<n>.qv as display lines;
// "No Scores to Edit" and none when there is nothing.
QStringList readGroupToEdit(GroupEdit kind, int n);
// Apply Changes of the high-point dialog: characters 51-60 become the score; false (no change) for
// 99999 or more.
bool applyGroupScore(QString& line, const QString& score);
// Writes the edited lines back whole (troup<n>.qv: name and score "00000.0000"); a failure is told.
bool saveGroupEdit(GroupEdit kind, int n, const QStringList& lines);

namespace scoreeditmsg
{
inline constexpr const char* NoMastersGroups =
    "No age groups setup yet. Repeat MEET SETUP and identify your age groups.";
inline constexpr const char* HpCaption = "Edit High Point Scores";
inline constexpr const char* SelectAthlete = "Select an athlete first...";
inline constexpr const char* DivisionPrompt = "Which NUMBER division";
inline constexpr const char* DivisionTitle = "Edit Which Division?";
inline constexpr const char* WrongNumber = "Must be from  1  to  10 .";
inline constexpr const char* WrongNumberTitle = "Wrong Number";
inline constexpr const char* NoScores = "No Scores to Edit";
inline constexpr const char* NoScoresTitle = "Note:";
inline constexpr const char* Caption = "Edit Team Scores";
inline constexpr const char* SelectTeam = "Select a team first...";
inline constexpr const char* SelectTitle = "reminder";
inline constexpr const char* SureTitle = "Are you sure?";
inline constexpr const char* Sure = "Exit without making changes?";
inline constexpr const char* HelpTitle = "Brief Help...";
inline constexpr const char* Help = "Click on a TEAM and then enter the new score totals in the appropriate boxes.\r"
                                    "Then click APPLY CHANGES to change the scores.\r\r"
                                    "CANCEL will give the option of NOT making any changes.";
} // namespace scoreeditmsg
