#pragma once

#include <QtGlobal>

// The session windows as the rest of the program opens them.

// "Set Event Sequences", modal; the callers refill their lists of sessions afterwards.
void OpenSetSequences();
// "Multi Event" for event evv and the age range lo..hi (hi 99 is taken as 109 and written back).
void OpenMultiEvent(qint16& evv, qint16& lo, qint16& hi);
// The same for an event of the event list: the range is that of its sub groups, or the event's own
// Low and High when it has none. Nothing happens when the event has no row.
void OpenMultiEventFor(qint16 evv);
// The meet time line format choice; false when the director cancelled (no time line then).
bool ChooseMeetTimeLineFormat();

// Registers the session windows by name with the window registry, so that the screens that open
// them and the tests reach them by class name. The main menu has no item of its own for these
// windows; the event list opens them through the functions above.
void registerSessionWindows();
