#pragma once

struct ResultsScreenState;

namespace roundmsg
{
inline constexpr const char* PrelimsIncomplete = "Must have a Time, DQ or SCR for each athlete in prelims.";
inline constexpr const char* NoFinals = "No finals for this event.";
inline constexpr const char* NoFinalsTitle = "Reminder";
} // namespace roundmsg

// Whether the current event (as GetEventData left it) has a prelims and a finals round.
bool eventHasFinals();

// The round flag: "F" when Finals is chosen or the event is a timed final, else "P"; into RoundFlag
// and the shared CurRound.
void SETROUND(ResultsScreenState& s);

// Sets FinalsBlocked when the finals of `eventNumber` may not be entered: the current event is a
// timed final (no message), or an entry that is neither scratched nor a bonus entry has no prelims
// result (with the message).
void CheckPrelims(ResultsScreenState& s, int eventNumber);

// Whether the selected line may be opened: loads the line's event; on a session list a finals line
// of an event with finals needs complete prelims, and then selects Finals.
bool CheckEvent(ResultsScreenState& s);

// The report options and insert command of the chosen round; Finals of an event without finals is
// turned back to Prelims/Timed Final with the message.
void PrelimFinalSetup(ResultsScreenState& s);
// The same options without the refusal (the round switch sets them after it has chosen).
void setRoundOptions(ResultsScreenState& s);

// Captions and columns for a diving or swimming event: the time column, the add-heat button, the
// heat and lane columns.
void formatscreen(ResultsScreenState& s);
