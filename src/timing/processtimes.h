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
// splits get their splits replaced and tidied. The meet-table writes of the heat go in one
// transaction, retried while another computer holds the file; a failed write is reported and
// leaves the heat as it was. Rows are found by their heat number, whatever the grid's order.
//
// Leaves on the state: HeatWritten, MissingAthleteFlag (cleared at the start), NoPrimaryTimes.
void ProcessTimes(ResultsScreenState& state, const QStringList& LaneTimes, qint16 TimerHeat);

// The record check of a shown time (results editing answers it): the record marker for the time
// of the event on the screen. Until answered no marker is written.
Seam<QString(ResultsScreenState& state, const QString& time)>& checkRecordSeam();
