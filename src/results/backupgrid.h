#pragma once

#include <QString>
#include <QStringList>

struct ResultsScreenState;

// The backup times view's hand-over (BACKUPGRID) on the results screen: before the view opens, the
// heat's Null button and pad fields of both rounds become empty texts; after it, the lanes ticked
// there take their backup time in the heat's working rows (found by heat and lane, whatever the
// grid's order). Each step is one transaction with the store's bounded busy retry; a failure is
// reported naming the heat and changes nothing.
namespace backupgrid
{
// The condition on a working row whose time is a result code (DQ, SCR, NS): the hand-over never
// writes such a row, whatever the window ticked.
QString resultCodeCondition();
bool emptyNullFields(const ResultsScreenState& s, qint16 heat);
// `lanes` and `times` indexed by lane (0 to 20): a lane whose value is above 0 takes its time.
bool placeBackups(ResultsScreenState& s, qint16 heat, const QStringList& lanes, const QStringList& times);
} // namespace backupgrid
