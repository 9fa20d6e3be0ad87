#pragma once

class Grid;

// The available-athletes list of the relay screen and of the relay swimmer names dialog: its five
// columns ("Yr" in place of "Age" in a high school meet), bound afresh with the current row kept.
void showRelayAthletesList(Grid* athletes);

// The legs grid's cell a drop lands on: the row and side under the pointer; a drop named by row alone
// takes the grid's current column, and a drop below the rows its current row. A drop on a row makes
// that cell the grid's current cell.
struct RelayDropCell {
    int row = -1;
    int column = -1;
};
RelayDropCell relayDropCell(Grid* legs, int row);
