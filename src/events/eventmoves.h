#pragma once

#include <QString>

// The commands of the windows that move events and their entries: renumbering a range of events
// (FrmReNumberEvents), combining two timed-final events and separating them again
// (frmcombineevents), and moving the entries of one event to another (FormCombineEvents). Each
// checks, asks and tells through MsgBox, writes in one transaction, and returns whether it was
// done; a database failure is told and changes nothing.

// Re-Number Now: the amount, start and end as typed; add or subtract.
bool renumberEventsAsked(const QString& amount, const QString& start, const QString& end, bool add);

// Combine: source into target. True when combined (the success message shown).
bool combineEventsAsked(int source, int target);

// Separate Two Events. The window closes after every outcome but Refused and Declined.
enum class Separation { Refused, Declined, Separated, NoneCombined, Failed };
Separation separateEventsAsked(int first, int second);

// Move the athletes FROM one event TO another (as typed).
bool moveEntriesAsked(const QString& from, const QString& to);
