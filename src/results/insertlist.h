#pragma once

#include "results/resultsstate.h"

#include <QString>
#include <QVector>

// The insert panel's list: the athletes (individual event) or teams (relay event) that can still be
// placed into the event on the screen, with its filters, sort keys, letter jump and drag start. No
// widget here: the screen's panel shows the rows and hands the choices back.

namespace insertmsg
{
inline constexpr const char* HeatLaneOrder = "Must be in Heat/Lane order to insert.";
inline constexpr const char* ClickName = "Click on NAME to drag";
inline constexpr const char* AllTeams = "ALL TEAMS";
inline constexpr const char* NoEntryForFinals =
    "This athlete has no entry in this event, so the athlete cannot be placed in its final.";
inline constexpr const char* NotPlaced = "The athlete's placing";
// The name of the athlete, then the event number.
inline constexpr const char* ScratchedAsk =
    "%1 is scratched from event %2.\r\rTake the scratch back and place the athlete in this final?";
inline constexpr const char* ScratchedTitle = "Scratched";
} // namespace insertmsg

// Who is listed: the panel's option buttons.
enum class InsertWho { Eligible = 1, All = 2, MaleFemale = 3 };

// What the panel keeps between builds besides the screen state's InsertSortColumn (the sort key
// 1..5), InsertSortToggle (1 ascending, 0 descending) and SelectedTeamId (0 all teams).
struct InsertPanelState {
    InsertWho who = InsertWho::Eligible;
    // The event's age range, read afresh in an age-group meet; kept when the event has no row.
    qint16 ageLow = 0;
    qint16 ageHigh = 999;
};

// One row of the list. Individual event: last, first, team initials, sex, age, athlete id. Relay
// event: team name, initials, team id (in `id`).
struct InsertRow {
    QString col0;
    QString col1;
    QString col2;
    QString sex;
    QString age;
    qint32 id = 0;
};

struct InsertList {
    bool relay = false;
    QVector<InsertRow> rows;
};

// The insert command: false (after the message) while the grid shows the finish order.
bool insertCommandAllowed(const ResultsScreenState& s);

// SetInsertGrid's list for the event on the screen (the current event) and round. The working
// table's swimmers are left out by their ids, read from the working table's own database.
InsertList buildInsertList(const ResultsScreenState& s, InsertPanelState& p);

// A heading click: columns 0..4 choose the key; every click flips the direction.
void insertHeadingClicked(ResultsScreenState& s, int column);

// The team of a ComboTeams line (characters 26 to 35; 0 for "ALL TEAMS").
qint32 insertTeamIdOfLine(const QString& line);

// The letter jump: the first row, in the list's order, whose first column begins with the letter
// or a later one; -1 when none does (no row current).
int insertLetterJump(const InsertList& list, QChar typed);

// The drag start on (row, column): the dragged id as text when the column is one of the two name
// columns; otherwise "Click on NAME to drag" is told and the empty text comes back.
QString insertDragStart(const InsertList& list, int row, int column);

struct ResultsRowCells;

// What an individual drop from the list placed.
struct InsertPlaced {
    bool placed = false;
    qint32 entryId = 0;
};

// The drop of a listed athlete (id text) on the empty lane slot of `target`: the slot's working row
// takes the athlete; in prelims or a timed final a new entry (seed "NT", or "NS" in diving; a
// provisional sync id) with the slot's heat and lane in the shown round's fields, the other round's
// left alone; in finals the athlete's entry in the event gets the slot (an athlete without one is
// refused with a message and nothing is placed; a scratched entry is asked about first, and Yes
// takes the scratch back in the transaction that writes the slot, No places nothing). Then the
// event-limit warning and, in a combined event, GetOriginalEvent. The entry is written in one
// transaction, the working row at once.
InsertPlaced dropIndividual(ResultsScreenState& s, const ResultsRowCells& target, const QString& dragId);

// What a placed athlete or relay team shows in its lane slot.
struct PlacedRow {
    QString name;
    QString age;
    QString sex;
    QString team;
    QString seed;
    qint32 athleteId = 0;
    qint32 entryId = 0;
};
// Writes `row` into the empty working row of heat/lane (none empty: nothing written); throws DbError.
void fillEmptyWorkingRow(const ResultsScreenState& s, qint16 heat, qint16 lane, const PlacedRow& row);
// In a combined event, asks which of the two events entry `entryId` swims for (GetOriginalEvent).
void askOriginalEventWhenCombined(const ResultsScreenState& s, qint32 entryId);
