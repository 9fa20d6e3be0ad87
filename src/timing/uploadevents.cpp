/*
 * Turns a sequence into the event numbers of its rounds, with one query per round, and writes a
 * port number into a fixed place of an options string held in the meet state.
 */
#include "timing/uploadevents.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

namespace uploadevents
{
QVector<int> sequenceEvents(qint16 sequenceId, bool positionWhenMissing)
{
    QVector<qint16> order;
    qint16 mode = RangeBySequence, parity = 0, first = 0, last = 0, step = 1, refused = 0, count = 0;
    GetEventRange(order, mode, parity, first, last, step, refused, sequenceId, count);
    QVector<int> events;
    for (int i = 1; i <= count && i < order.size(); ++i) {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT evnum FROM allsequences WHERE \"order\" = ? AND sequ = ?"),
            {int(order.at(i)), int(sequenceId)});
        // With positionWhenMissing set, a round without a row contributes its position i, so the
        // result keeps one element per round; otherwise the list is shorter than the sequence.
        if (!rs.eof())
            events << rs.field(QStringLiteral("evnum")).toInt();
        else if (positionWhenMissing)
            events << i;
    }
    return events;
}

void storeTimerPort(int port)
{
    QString& options = meetState().SetupValues[SetupTimerOptions];
    // Padding first makes sure characters 2 and 3 exist: port 7 on an empty string gives two
    // spaces, "7" and a space.
    options = options.leftJustified(4, QLatin1Char(' '));
    options.replace(2, 2, QString::number(port).leftJustified(2, QLatin1Char(' '), true));
}
} // namespace uploadevents
