#pragma once

class CommPort;

// Arms the scoreboard link on the main window's scoreboard port; a request that arrives while a
// popup or a modal window other than the results screen (a message box over it) is up does not save
// the results screen.
void armScoreboardPort(CommPort* port);
