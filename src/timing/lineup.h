#pragma once

#include "timing/daktronics.h"

#include <QByteArray>
#include <QChar>
#include <QVector>

class CommPort;

// The Daktronic 2000's line-up request (code "171" in `buffer`): the heat's entries read from the
// meet database, the "004" answer built and sent on `port`, and left in `buffer`. A request that is
// not valid, names a kind other than F, P or blank, or finds no entries gets no answer.
void answerLineupRequest(CommPort& port, QByteArray& buffer);

// The answer for a request, without the port: empty when none is to be sent. Reads the event's
// format without replacing the shared current event.
QByteArray lineupAnswerFor(const daktronics::LineupRequest& request);
