#pragma once

#include <QVector>

// What the console uploads share: the events of a sequence and the timer port in setup element 14.
namespace uploadevents
{
// The event numbers of the sequence's rounds in their order (GetEventRange in sequence mode, which
// tells the director about a sequence without rounds). A round whose row is missing gives
// `missing` (0 leaves it out).
QVector<int> sequenceEvents(qint16 sequenceId, bool positionWhenMissing);
// Positions 3-4 of setup element 14: the number left-aligned in two characters.
void storeTimerPort(int port);
} // namespace uploadevents
