#pragma once

#include <QtGlobal>

// Removes one event number from the meet with every row that hangs on it: records, messages, cut
// times, time standards, session rounds (both session tables), all its entries, relay legs,
// splits and its event rows (main row and sub age groups). Each event row with a sync id is
// logged as "Event" for the next sync. One transaction: on a database error nothing is removed
// and the error passes to the caller. Asks and shows nothing.
void DeleteEvent(qint16& eventNumber);
