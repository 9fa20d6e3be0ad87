#pragma once

class Database;

namespace bench
{

// Results on the synthetic meet as results entry leaves them, deterministic from its rows: final
// times from the seed times (60 s plus the position for an unseeded swim), places by time, heats of
// eight, prelim times for the prelim-final events, relay legs in the final round, a split every 50
// of the distance for every second swim (as typed: ":35.00", "1:10.00") and two messages an event.
void writeSynthResults(Database& db);

} // namespace bench
