#pragma once

#include <QString>

// Combined events: two events swum as one mixed event. The combine dialog of the event list
// editor makes the combination; these undo it and ask about it. All run on MeetDatabase.

// Moves every combined entry of events a and b back to the event it came from, gives both events
// their saved sex word and sex code again, restores the first word of every session line of
// those events and clears the marks, all in one transaction. separated is 1 when at least one
// entry moved back, else 0. Database errors propagate and leave nothing half done.
void SeparateEvents(qint16& a, qint16& b, qint16& separated);

// result -1 when the event takes part in a combination (it received another event, or another
// event names it in combinedwith), else 0. Event 0 counts as combined.
void IsCombined(qint16& eventNumber, qint16& result);

// result -1 when any event of the meet is combined, else 0.
void AnyCombined(qint16& result);

// The sex code of a saved sex word: "F" for a girls' or women's word, "M" for a boys' or men's
// word, else "X". "WOMENS" is tested before "MENS".
QString SexCodeOfWord(const QString& word);

// A session line with its leading sex word replaced by word, when the line begins with one of
// the sex words and word is one of them; otherwise the line unchanged.
QString SessionLineWithSex(const QString& line, const QString& word);
