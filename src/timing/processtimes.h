#pragma once

#include "store/notifier.h"

#include <QString>
#include <QStringList>

struct ResultsScreenState;

// The one way the lane times of every timer reach the heat on the results screen.
//
// `LaneTimes` holds one lane string per lane (index = lane; upper bound below 10 writes nothing);
// `TimerHeat` names the heat of the loaded round that receives them. The heat's working rows (the
// screen's work table in the report database) get the shown time, its seconds, the record marker
// and the time flag "N"; the rows' entries get the round's pad time and DQ flag; swimmers with
// splits get their splits replaced and tidied. The heat is written in one transaction over the
// meet tables and the working rows (a networked operator's local working file attached to the
// meet's connection), retried while another computer holds the file; a failed write is reported
// and leaves the heat as it was in both. Rows are found by their heat number, whatever the grid's
// order.
//
// Leaves on the state: HeatWritten, MissingAthleteFlag (cleared at the start), NoPrimaryTimes,
// TimesKept when the director would not have the heat's shown times replaced, and SplitsRewritten:
// the athletes whose splits the committed write replaced (emptied at the start).
void ProcessTimes(ResultsScreenState& state, const QStringList& LaneTimes, qint16 TimerHeat);

// The record check of a shown time: the record marker ("*", "c", "*c") for the time of the event on
// the screen, `age` the row's age cell (which sub group's records a multi-age event takes). The
// timing windows answer it with the results screen's CheckRecord; unanswered, no marker is written.
Seam<QString(ResultsScreenState& state, const QString& time, const QString& age)>& checkRecordSeam();
