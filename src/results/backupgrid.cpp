/*
 * Prepares the entries for the backup view and afterwards carries its ticked times into the heat's
 * working rows. Both writing functions nest the same way: one transaction inside the busy retry,
 * itself inside the failure report, so a caller sees just success or failure.
 */
#include "results/backupgrid.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "results/resultsstate.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/timetext.h"

namespace backupgrid
{
QString resultCodeCondition()
{
    // coalesce matters because the condition is also used under NOT: a null would stay null there,
    // and the row would never be updated. Rounding lets a stored number with a small binary
    // remainder still match its code.
    return QStringLiteral("round(coalesce(val(DECTIME), 0), 2) IN (9999.66, 9999.77, 9999.88)");
}

bool emptyNullFields(const ResultsScreenState& s, qint16 heat)
{
    Database& meet = meetDatabase();
    return savedOrReported(QStringLiteral("The backup fields of heat %1").arg(heat), [&] {
        retryWhenBusy([&] {
            Transaction t(meet);
            for (const char* round : {"final", "prelim"}) {
                const QString r = QString::fromLatin1(round);
                for (const char* f : {"button1", "button2", "button3", "padtime"})
                    meet.execute(QStringLiteral(
                                     "UPDATE entries SET %1%2 = '' WHERE EVENT = ? AND ifnull(%1heat, 0) = ? "
                                     "AND %1%2 IS NULL")
                                     .arg(r, QString::fromLatin1(f)),
                                 {s.EventNumber, heat});
            }
            t.commit();
        });
    });
}

bool placeBackups(ResultsScreenState& s, qint16 heat, const QStringList& lanes, const QStringList& times)
{
    Database& work = *meetState().ReportDatabase;
    const bool diving = currentEvent().CurDiving != 0;
    int written = 0;
    const bool ok = savedOrReported(QStringLiteral("The backup times of heat %1").arg(heat), [&] {
        retryWhenBusy([&] {
            // Reset inside the retry because a repeated attempt runs this block again and would
            // otherwise count its rows twice.
            written = 0;
            Transaction t(work);
            const QString sql =
                QStringLiteral(
                    "UPDATE \"%1\" SET TIME = ?, DECTIME = ? WHERE val(HEAT) = ? AND val(LANE) = ? AND NOT %2")
                    .arg(s.WorkTableName, resultCodeCondition());
            for (int lane = 1; lane < lanes.size() && lane < times.size(); ++lane) {
                // A lane text of "0" or an empty one means not ticked.
                if (!(Val(lanes.at(lane)) > 0))
                    continue;
                written +=
                    work.execute(sql, {times.at(lane), TimeToSeconds(times.at(lane), diving), heat, lane});
            }
            t.commit();
        });
    });
    if (ok && written > 0)
        s.GridChanged = true;
    return ok;
}
} // namespace backupgrid
