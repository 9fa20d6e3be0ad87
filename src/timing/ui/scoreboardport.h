#pragma once

class CommPort;

// Arms the scoreboard link on the main window's scoreboard port; a request that arrives while a
// modal window (a message box) is up does not save the results screen.
void armScoreboardPort(CommPort* port);
