#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct ResultsScreenState;

// Loading an event and round of the results-entry screen into its working table (hstable6 of
// ReportDatabase), with the disqualification list, the checks and messages, and the captions that
// depend on the kind of event. No widget here: the screen shows the state afterwards.

namespace loadmsg
{
inline constexpr const char* NoFinal = "No Final for this event";
inline constexpr const char* ReseedTitle = "RE-SEED!";
inline constexpr const char* Reseed = "Please seed event %1 first.\r\rSome athletes have NOT been assigned a "
                                      "heat/lane yet.\r\rExit and choose SEED on the main screen.\r\r"
                                      "Offending Athlete: %2";
inline constexpr const char* TwiceTitle = "WARNING";
inline constexpr const char* Twice = "Athlete: %1\r\rhas somehow been entered twice in the same event.\r\r"
                                     "Go the the ENTRIES screen and double check the entry info.";
inline constexpr const char* NoDisqualification = "NO DISQUALIFICATION";
inline constexpr const char* LoadFailedWhat = "Event %1 could not be loaded";
inline constexpr const char* InsertAthlete = "Insert Athlete(&1)  (in meet already)";
inline constexpr const char* InsertRelay = "Insert(&1) A RELAY";
} // namespace loadmsg

enum class LoadOutcome { Loaded, Refused };

// getevent: loads EventNumber in the chosen round (RoundOption) into the working table. Refused when
// the round or the seeding check refuses it (the working table is then left as it was). Database
// errors (after the working table's transaction was rolled back) go to the caller as DbError.
LoadOutcome getevent(ResultsScreenState& s);
// The round on the screen read again from the meet file into the working table as a load reads it,
// with nothing shown or asked: the rows of its entries and the empty lanes of its heats. False, the
// working table as it was, when the stored round cannot be shown (an entry of it has no heat yet).
// The save of a round nobody changed here runs it inside its write transaction.
bool rereadRound(ResultsScreenState& s);

// The resets at the start of a load, the commands by kind of event and round, the disqualification
// list and the record mark, as loading runs them.
void resetForLoad(ResultsScreenState& s);
void setLoadCommands(ResultsScreenState& s);
void fillListdq(ResultsScreenState& s);
// RecordMark from EditText, RecordTimes slots 1..6 and the cut lines of CutList slots 1..5 (the
// time of each line's first sub event): "c" when a cut is made,
// then "*" when a record is equalled or beaten (a diving score: exceeded). In a multi-age event the
// records and cuts are those of the swim's own sub group: the sub event loaded in the Finals round,
// else the group that `age` (the row's age cell: an age, or a relay's sub letter) falls in.
void CheckRecord(ResultsScreenState& s, const QString& age);
// The sub letter of a swim of the round loaded in a multi-age event; empty when none.
QString swimSubLetter(const ResultsScreenState& s, const QString& age);

// The working-table name of an entry (at most 30 characters).
QString entryName(const QString& first, const QString& last, const QString& nickname, const QString& team,
                  bool relay, bool preferNicknames);
// The window caption after a load.
QString summaryCaption(int eventNumber, const QString& title, int athletes, int heats, bool diving);

