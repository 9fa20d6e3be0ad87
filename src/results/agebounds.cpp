/*
 * Reads the individual and relay age groups into parallel low and high arrays, turning each text
 * bound into a 16-bit number.
 */
#include "results/agebounds.h"

#include "platform/db/database.h"
#include "platform/resumenext.h"
#include "platform/val.h"
#include "store/meetstate.h"

#include <algorithm>

namespace
{
// Replaces whatever the arrays held. Both start with a 0 at index 0, so groups count from 1 and
// three rows give size 4 and count 3.
void readBounds(Database& db, const char* ir, QVector<qint16>& low, QVector<qint16>& high, qint16& count)
{
    Recordset rs = db.openRecordset(
        QStringLiteral(
            "SELECT LOW, HI FROM agegroups WHERE agegroups.IR = ? ORDER BY val(agegroups.LOW), rowid"),
        {QString::fromLatin1(ir)});
    low = QVector<qint16>(1, 0);
    high = QVector<qint16>(1, 0);
    for (; !rs.eof(); rs.moveNext()) {
        low << ageBound(rs.field(0).toString());
        high << ageBound(rs.field(1).toString());
    }
    count = static_cast<qint16>(low.size() - 1);
}
} // namespace

qint16 ageBound(const QString& text)
{
    // The clamp comes before the cast so that a large bound stops at the limit instead of
    // wrapping: 40000 becomes 32767.
    return static_cast<qint16>(std::clamp(ValInt(text), -32768, 32767));
}

void LoadAgeGroups(qint16 load, QVector<qint16>& indivLow, QVector<qint16>& indivHigh,
                   QVector<qint16>& relayLow, QVector<qint16>& relayHigh, qint16& indivCount,
                   qint16& relayCount)
{
    // With load 0 the caller's arrays and counts stay as they were; they are not emptied.
    if (load == 0)
        return;
    resumeNext([&] {
        Database& db = meetDatabase();
        readBounds(db, "I", indivLow, indivHigh, indivCount);
        readBounds(db, "R", relayLow, relayHigh, relayCount);
    });
}
