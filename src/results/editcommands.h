#pragma once

#include "results/resultsstate.h"

#include <QString>
#include <QVector>

#include <functional>

// The screen's row commands on the event and round shown: removing a swimmer or relay, adding a
// heat, clearing the round's times. The working table (ReportDatabase) and the meet tables
// (MeetDatabase) are written each in one transaction; messages through MsgBox. The screen is
// reached through its hooks only (save, reload).

namespace editmsg
{
inline constexpr const char* ClickCorrectRow = "Click on correct row first.";
inline constexpr const char* RemoveTitle = "REMOVE?";
inline constexpr const char* RemoveAsk = "Permanently REMOVE \r\r%1 of %2\r\r from event # %3 ?";
inline constexpr const char* RemoveFinalsAsk =
    "Permanently REMOVE \r\r%1 of %2\r\r from the FINALS of event # %3 ?";
inline constexpr const char* ClearTitle = "Warning";
inline constexpr const char* ClearAsk =
    "You are about to remove all times from this event!\r\rAre you sure you want to do this?";
inline constexpr const char* ChooseRelay = "Choose a relay first.";
inline constexpr const char* WhichEventTitle = "Which Event?";
inline constexpr const char* WhichEvent =
    "This is a Combined Event consisting of events %1 and %2.\r\r"
    "The ORIGINAL event for this athlete must now be specified so that, when the events are separated, the "
    "athlete is placed into the correct event.\r\r"
    "Answer carefully. If a mistake is made, REMOVE the athlete and RE-INSERT all on this screen.\r\r"
    "This athlete may be placed in either event %1 or %2 when events are separated.\r\r"
    "Should this athlete be placed in Event %1 when the events are separated?\r\r"
    "(YES indicates event %1 and NO indicates Event %2.)";
inline constexpr const char* OriginalNotSaved = "The athlete's original event";
inline constexpr const char* RemoveNotSaved = "The removal";
inline constexpr const char* ClearNotSaved = "Clearing the times";
} // namespace editmsg

// The cells of the grid row a command acts on.
struct ResultsRowCells {
    QString name;
    QString age;
    QString sex;
    QString team;
    QString heat;
    QString lane;
    QString entryId;
    QString athleteId;
};

// Where the grid's cursor goes after a command: the row with this heat and lane, the heat before
// it at the top (heat 0: nothing to find, the cursor stays where the reload left it).
struct GridLanding {
    qint16 heat = 0;
    qint16 lane = 0;
};

// RemoveAthlete: asks "REMOVE?"; in prelims or a timed final the entry, its relay legs and (for a
// synced entry) a deletion record go in one transaction and the working row becomes an empty
// lane; in finals the entry keeps its place in the meet with final heat, lane and time cleared,
// and its working row goes. Then the save and the reload through the hooks (also after No).
// The landing is the emptied lane (0 after No or in finals).
GridLanding RemoveAthlete(ResultsScreenState& s, const ResultsRowCells& row, const ResultsScreenHooks& hooks);

// AddNewHeat: the save, then the reload with AddHeatPending raised (the load appends the empty
// heat); TimerHeatNum becomes the heat of the first named row without a time (1 when it is 0).
// The landing is that row.
GridLanding AddNewHeat(ResultsScreenState& s, const ResultsScreenHooks& hooks);

// ClearEventTimes: asks "Warning"; on Yes every working row's time, decimal time, record mark and
// DQ code become one blank, the judges' place 0 and the flag "N", and the round's splits of the
// event's swimmers are deleted. TimerHeatNum becomes 1 whatever the answer. True when cleared.
bool ClearEventTimes(ResultsScreenState& s);

// What the relay-legs dialog is opened with for one relay of the grid.
struct RelayNamesCall {
    qint32 teamId = 0;
    QString letter;
    QString sex;
    QString teamName;
    qint32 entryId = 0;      // the grid's entry id
    qint32 foundEntryId = 0; // the entry looked up
    QString round;           // RoundFlag
    QString mastersAge;      // masters meets: the age cell, trimmed
    QString mastersSex;      // masters meets: the sex cell, trimmed
    qint16 heat = 0;
    qint16 lane = 0;
};
// The dialog: shows the legs of one relay and answers 2 (next relay), 1 (previous) or 0 (stop).
using RelayNamesDialog = std::function<qint16(const RelayNamesCall&)>;

// EditRelayNames: from grid row `current` (rows in the grid's order), the relay of each row with a
// name in turn, as the dialog steps forwards or backwards past empty lanes. A row that is no
// unscratched relay of the event gives "Choose a relay first." and ends it. Returns the row the
// grid is left on.
int EditRelayNames(ResultsScreenState& s, const QVector<ResultsRowCells>& rows, int current,
                   const RelayNamesDialog& dialog);

// GetOriginalEvent: in a combined event, which of the two events the athlete of entry `entryId`
// belongs to ("Which Event?" when both are known), stored in the entry's combineevent. `event` is
// the event on the screen in, the original event out (unchanged when the event has no partner).
void GetOriginalEvent(qint16& event, qint32 entryId);
