#pragma once

#include <QString>
#include <QStringList>

struct ResultsScreenState;

// The event list of the results-entry screen: one 51-character line per event round. Characters 1-4
// hold the event number (left-aligned, cut to 4), character 5 the round mark ("P" prelims of an event
// with finals, "F" its finals or a timed final), character 6 a blank, then the description, all
// padded and cut to 50; character 51 is the sub letter or a blank.

inline constexpr int EventLineLength = 51;

// One line of the list.
QString eventLine(int eventNumber, const QString& roundMark, const QString& description, const QString& sub);
// The event number at the start of a line (0 for none).
int eventOfLine(const QString& line);
// Character 5 of a line ("" for a shorter line).
QString roundMarkOf(const QString& line);
// Character 51 of a line (" " for a shorter line).
QString subLetterOf(const QString& line);

// Fills EventLines with the meet's events (or the rounds of the active session, setup element 12),
// sets ActiveSequence and SessionLineCount, chooses the line of LastResultsEvent (else the first)
// into EventIndex, EventNumber and TxtEVentNum; for a session line it also loads the event's data
// and sets the round option from the line. Database errors go to the caller.
void SetEvents(ResultsScreenState& s);

// The index of the line an event number typed into TxtEVentNum switches to: -1 when the text does
// nothing (not above 0, or the event on the screen); else the first line of that number, or 0 when
// no line has it (also for a number with a fraction).
int lineForTypedNumber(const ResultsScreenState& s, const QString& typed);
