#pragma once

// The scoreboard port's receive event: one request read whole (until STX and EOT are in or the wait
// is over, with window events running), checked, answered from the meet database and sent; the
// receive event is switched off while it runs and on again on every way out.

#include <QByteArray>
#include <QString>

#include <functional>

class CommPort;

// Connects `port`'s receive event to the link and asks for an event per received character. The
// link answers whenever the port is open and setup element 34 says so. `modalPromptShowing` tells
// whether a message box, a popup or another modal window is up, the results screen's own modal run
// apart (the window layer knows; none: never).
void armScoreboardLink(CommPort* port, std::function<bool()> modalPromptShowing);

// The receive event of the scoreboard port.
void scoreboardReceive(CommPort& port);

// Setup element 34 as the setup file holds it now (padded to 50), read without touching the shared
// setup array; the array's own value when no copy can be read.
QString scoreboardSettingsNow();

// The round letter the Display Link 3 answers use: the round of the event last loaded on the results
// screen, whether or not the screen is still open; empty only when no event has been loaded there
// since the program started (the requested event's format decides).
QString scoreboardRoundLetter();

// Whether the open results screen may be saved by a request now: open, idle, not saving and no
// modal prompt showing. A request that finds it otherwise is answered from the database as it stands.
bool resultsScreenIdleForScoreboard();

// The send step: buffers discarded (with Display Link 3's two pauses), then the reply in one write.
void sendScoreboardReply(CommPort& port, const QByteArray& reply, bool displayLink3);

// Tests shorten the 2-second wait for a request (never the program). Returns the previous length.
int setScoreboardWaitMilliseconds(int milliseconds);
