#pragma once

#include "results/editcommands.h"
#include "results/insertlist.h"
#include "results/resultsstate.h"

#include <QString>

// Lane moves on the results grid and the placings that fill an empty lane slot: the drag start on a
// grid cell, the time exchange, the swimmer exchange (its two entries written at once, in one
// transaction), the relay team dropped from the insert list and the athlete new to the meet. Rows are
// the grid's rows (the state's GridRecords, in the grid's order). No widget here.

namespace lanemsg
{
inline constexpr const char* ClickName = "Click on NAME to drag";
inline constexpr const char* EmptyLaneFirst = "Click on (or move to) an EMPTY lane first.";
inline constexpr const char* DifferentLetters = "Relays MUST have different letters in the same event.";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* MismatchAsk =
    "The Event Gender (%1) does not match the Relay Gender (%2)!\r\rContinue Anyway?";
inline constexpr const char* MismatchTitle = "Mismatch";
inline constexpr const char* SubEventWarning =
    "Relay teams using the same LETTER and same SUB EVENT have been detected in event # %1";
inline constexpr const char* WarningTitle = "WARNING";
inline constexpr const char* MoveNotSaved = "The lane change";
inline constexpr const char* RelayNotPlaced = "The relay's placing";
inline constexpr const char* NewNotPlaced = "The new athlete's lane";
} // namespace lanemsg

// The kinds of a drag that ends on the results grid.
namespace dragkind
{
inline constexpr int None = 0;
inline constexpr int Swimmer = 1;
inline constexpr int FromList = 2;
inline constexpr int Time = 11;
} // namespace dragkind

// The lane fields of the shown round: FinalHeat/FinalLane in finals and in a timed final (format
// code 3 or less, or 7), PrelimHeat/PrelimLane otherwise.
bool laneFieldsAreFinal(const ResultsScreenState& s);

// The cells of grid row `row` (empty cells when there is no such row).
ResultsRowCells resultsRowCells(const ResultsScreenState& s, int row);

// The drag start on (row, col): None in finish order or on the two place columns (nothing told);
// Swimmer from the name, age, sex, team or seed cell of a named row; Time from a non-empty Time
// cell; otherwise None after "Click on NAME to drag".
int gridDragStart(const ResultsScreenState& s, int row, int col);

// The time exchange: the two rows swap time and decimal time in the working table; the meet tables
// are untouched (the save carries them). True when written.
bool exchangeTimes(ResultsScreenState& s, int fromRow, int toRow);

// The swimmer exchange: every cell but heat and lane moves between the two rows (the swimmer's
// marks travel with the swimmer); the dragged entry takes the target slot's heat and lane, the
// displaced one the dragged slot's, in the shown round's fields only, both in one transaction.
// True when written.
bool exchangeSwimmers(ResultsScreenState& s, int fromRow, int toRow);

// The drag-over scrolling: rows to scroll (+6 down, -6 up, 0 none) for a pointer over display row
// `overRow` (-1 none), `belowSecondLast` when it lies below the top of the second-last visible row,
// `aboveFirst` when above the top of the first one. `latch` is the display row of the last scroll
// (0 free).
int dragOverScroll(int kind, int visibleRows, int overRow, bool belowSecondLast, bool aboveFirst, int& latch);

// The relay team dropped from the insert list (team id text) on the empty slot of `target`: the
// letter asked through GetLetter until it is free, the gender and sub-event checks, then the new
// relay team and its entry (one transaction) and the slot's working row. In a masters meet the
// relay team's AGE is the group GetLetter gave back.
InsertPlaced dropRelay(ResultsScreenState& s, const ResultsRowCells& target, const QString& dragId);

// What the New Athlete dialog gave back for a lane slot.
struct NewAthleteInLane {
    qint32 athleteId = 0;
    qint32 entryId = 0;
    QString name;
    QString age;
    QString sex;
    QString team;
    QString seed;
};

// The athlete new to the meet written into the slot's working row (grid row `row`), the entry given
// the slot's heat and lane in the shown round's fields (the other round's 0), then the event-limit
// warning. True when written.
bool placeNewAthlete(ResultsScreenState& s, int row, const NewAthleteInLane& a);

// The next grid row after `row` whose name is empty; -1 when none follows.
int nextEmptyRow(const ResultsScreenState& s, int row);
