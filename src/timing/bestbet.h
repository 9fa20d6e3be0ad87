#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The BestBET console: plain-text requests without terminator, replies of a 26-character header
// followed by one 8-character field per lane.
namespace bestbet
{
// The request cannot carry a race above 999, nor an event above 99 (checked by the command).
QByteArray raceRequest(int race);                 // "SR" + race
QByteArray eventHeatRequest(int event, int heat); // "SEH" + event in 2 + heat in 2
QByteArray testRequest();                         // "W"

// Longer than 36 characters and not starting with "000000000".
bool replyUsable(const QByteArray& reply);
bool replyHasNoData(const QByteArray& reply);

// The lane text of a value in seconds ("   :25.34", " 1:05.43", "10:00.00").
QString timeText(double seconds);

struct RaceLanes {
    QStringList lanes = QStringList(11); // lanes 1..10, index 0 unused
    QVector<int> discrepancies;          // lanes reported "8888.88", in order
};
// The lane fields of a usable reply, read only within the reply.
RaceLanes parseReply(const QByteArray& reply);
} // namespace bestbet
