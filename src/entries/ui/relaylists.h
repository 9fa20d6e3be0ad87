#pragma once

class Grid;

// The available-athletes list of the relay screen and of the relay swimmer names dialog: its five
// columns ("Yr" in place of "Age" in a high school meet), bound afresh with the current row kept.
void showRelayAthletesList(Grid* athletes);
