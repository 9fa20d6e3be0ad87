/*
 * Chooses which stored round supplies an entry's entered heat and lane, and collects the event
 * numbers whose format makes that choice necessary.
 */
#include "store/enteredheatlane.h"

#include "platform/db/database.h"
#include "store/currentevent.h"

EnteredHeatLane enteredHeatLane(bool prelimsEvent, int prelimHeat, int prelimLane, int finalHeat,
                                int finalLane, bool prelimsSwum)
{
    if (!prelimsEvent)
        return {finalHeat, finalLane, false};
    // One filled prelim field is enough to stay with the prelims. With prelims 0/0 not yet swum
    // and final 2/4 the result is 2/4 with inFinal true; once swum it is 0/0.
    if (prelimHeat > 0 || prelimLane > 0 || prelimsSwum || (finalHeat <= 0 && finalLane <= 0))
        return {prelimHeat, prelimLane, false};
    return {finalHeat, finalLane, true};
}

QSet<int> prelimsFinalsEvents(Database& db)
{
    QSet<int> out;
    QSet<int> seen;
    Recordset rs = db.openRecordset(QStringLiteral("SELECT EVENTNUM, \"DESC\" FROM events ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext()) {
        const int event = rs.field(0).toInt();
        if (seen.contains(event))
            continue; // an event's first row holds its format
        seen.insert(event);
        if (isPrelimFinalFormat((rs.field(1).isNull() ? QString() : rs.field(1).toString()).left(1)))
            out.insert(event);
    }
    return out;
}
