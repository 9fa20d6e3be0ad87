#pragma once

// The scoreboard answers as the link sends them: each reads its rows from the meet database
// (MeetDatabase) with bound values and gives the reply bytes, or nothing when the answer sends
// nothing. The shared current-event state is never touched. Database errors propagate as DbError.

#include "timing/scoreboardreplies.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The facts of the requested event that the answers need, read for the answer alone.
struct ScoreboardEvent {
    bool found = false;
    QString kind = QStringLiteral("I"); // events.ir; "I" without a row
    QString format = QStringLiteral("1");
    bool diving = false;
    QString title; // the abbreviated event name; blank without a row
};
ScoreboardEvent readScoreboardEvent(int eventNumber);

// The heat's entrants (not scratched, not bonus swims) of the finals or the prelims columns, in lane
// order.
QVector<ScoreboardEntrant> readHeatEntrants(int eventNumber, int heatNumber, bool finals);

// Whether some entry of the event (not scratched, not a bonus swim) still has no prelims time.
bool prelimsIncomplete(int eventNumber);

// The finals rows whose place lies in [firstPlace, lastPlace] and whose time is below 9999, by place.
QVector<ScoreboardEntrant> readResultsPageRows(int eventNumber, int firstPlace, int lastPlace);

// The entries of one round (not scratched, not bonus swims) with heat and time of that round.
QVector<ScoreboardEntrant> readRoundRows(int eventNumber, bool finals);

// The record times of the event in the two record sets (a blank name gives an empty time).
ScoreboardRecordTimes readScoreboardRecordTimes(int eventNumber, const ScoreboardRecordSets& sets);

// The teamscores rows of kind '7', '8' or '9': by division, then by the numeric rank.
QVector<ScoreboardTeamScore> readTeamScores(char kind);

// The answers. `element34` is the scoreboard settings text (names and record sets).
// Display Link 3: `roundLetter` is the round of the event last shown on the results screen, "F" or
// "P"; empty when no event was shown since the start (the requested event's format decides).
QByteArray answerLink3LineUp(int eventNumber, int heatNumber, const QString& roundLetter);
QByteArray answerLink3Results(int eventNumber, int heatNumber, const QString& roundLetter);
QByteArray answerPlusLineUp(int eventNumber, int heatNumber, const QString& element34);
QByteArray answerResultsPage(int eventNumber, int page, const QString& element34);
QByteArray answerRoundResults(int eventNumber, const QString& roundText, const QString& element34);
QByteArray answerTeamScores(const QByteArray& request);

// The reply of an accepted request under the answer chosen for it (the results page's save is the
// link's business, not this one's).
QByteArray scoreboardReply(ScoreboardAnswer answer, const QByteArray& request, const QString& element34,
                           const QString& roundLetter);
