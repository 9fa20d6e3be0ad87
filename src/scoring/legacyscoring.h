#pragma once

#include "scoring/hpprint.h"
#include "scoring/scorefiles.h"
#include "scoring/scoringrun.h"

#include <QString>
#include <QStringList>

// The older scoring path of the scoring screen beside its scoring run: the age-group run that loads
// one block of score rows per age group, the lettered division files, the placing kinds of the team
// lines, the age-group lists of the group edits and the class cut lookup. It works in the run state
// of the scoring engine (ScoringState: TeamList/TeamTotals, IndivList/IndivTotals, AgeGroupList …)
// and in the screen's own legacy lines below, which stay apart from the run's totals.

// The screen's legacy score lines and its printing state.
struct LegacyScoringState {
    PrintingState print;
    // The team lines of the score files and the team printout with three totals each (male,
    // female, combined): TeamScoreLines, TeamScoreCount and TeamPoints.
    TeamScores teams;
    QStringList HpLines; // group<n>.qv of the age group HpGroupIndex
    int HpGroupIndex = 0;
    QStringList GroupScoreLines; // troup<n>.qv: name 1-20, points 21-30 "00000.0000"
    int GroupScoreIndex = 0;
    // The item lists of getrecs, entries 1..ItemCount.
    QStringList ItemNames;
    QStringList ItemTexts;
    int ItemCount = 0;
};

namespace legacy
{

// GETAGEGROUPS: the age groups of the events (GetScoringAgeGroups) into the run's AgeGroupList,
// AgeGroupEvents (0-based here) and AgeGroupCount.
void GETAGEGROUPS(ScoringState& run);
// defineagegroups: the masters groups of mastages.qv ("FEMALE 25-29" … "  MALE 25-29") as the run's
// age-group list; none when the file is missing or unreadable.
void defineagegroups(ScoringState& run);

// SCOREByAgeGroup: one gender ("M" or "F") scored age group by age group; each group that added to
// the totals becomes one load of score rows (ScoreLoadHS). The caller prepares the run state as a
// scoring run does (teams, age groups, the pass, RangeStart/RangeEnd/RangeEndCopy, SectionCount).
// `print` gives ScoringOrder and ScoreHeadingStyle. False when it stopped: the director stopped it,
// or a write failed (told).
bool SCOREByAgeGroup(ScoringState& run, const ScoringScreenOptions& options, ScoringView& view,
                     const PrintingState& print, QString& gender);
// ScoreLoadHS: the current totals of the pass as rows of hstable (one more SectionCount), in one
// transaction; false when they could not be written (told).
bool ScoreLoadHS(ScoringState& run, const ScoringScreenOptions& options, const PrintingState& print);

// getthedivscores / savethedivscores: divs<L>.qv, L the letter of DivisionLetterIndex. Reading leaves
// no teams after any failure; writing writes nothing without teams, and a failed write is told
// (the earlier file stays).
void getthedivscores(LegacyScoringState& legacy);
bool savethedivscores(const LegacyScoringState& legacy);

// sortscores: ScoreKind 10 rebuilds the lines as the team edit shows them; 0 to 3 add the three
// totals ("00000.0000" and five blanks each) and place the teams on them (ties share a place);
// other kinds change nothing. The totals move with their lines.
void sortscores(LegacyScoringState& legacy);

// getrecs: the item lists of the event and, when the class cut lookup is on ("Y"), its CUT-OFF and
// A CUT times.
void getrecs(LegacyScoringState& legacy, int eventNumber);

} // namespace legacy

namespace legacymsg
{
inline constexpr const char* Restricted = "Restricted Scoring is active";
inline constexpr const char* Quality = "QUALITY POINT SCORING";
inline constexpr const char* FailedTitle = "Scoring";
} // namespace legacymsg
