#pragma once

#include <QSet>

class Database;

// In a meet entered by heat and lane the heat and lane typed for an entry are those of the round the
// event swims first: the prelims of a prelims/finals event (formats 4 to 6), the final of any other.
// A meet file written before the prelims took them holds a prelims/finals entry's typed heat and
// lane in its final's fields, its prelims at 0 and no prelims swum.
struct EnteredHeatLane {
    int heat = 0;
    int lane = 0;
    bool inFinal = false; // a prelims/finals entry's heat and lane found in the final's fields
};

// The entry's entered heat and lane as the entry screens and lists show them.
EnteredHeatLane enteredHeatLane(bool prelimsEvent, int prelimHeat, int prelimLane, int finalHeat,
                                int finalLane, bool prelimsSwum);
// The events of a prelims/finals format among the meet's events (each by its first row).
QSet<int> prelimsFinalsEvents(Database& db);
