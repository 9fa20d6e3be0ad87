#pragma once

#include <QString>
#include <QVector>

// The scoring age groups of `agegroups` as numbers: read when a round's results are loaded and by the
// scoring breakdown.

// The numeric value of an age bound: its leading number as a 16-bit whole number, 0 for none.
qint16 ageBound(const QString& text);

// The masters groups as numbers (only when `load` is non-zero): element k of each array is group k
// in the order of the lower age, element 0 unused. A kind without rows comes back empty, count 0.
void LoadAgeGroups(qint16 load, QVector<qint16>& indivLow, QVector<qint16>& indivHigh,
                   QVector<qint16>& relayLow, QVector<qint16>& relayHigh, qint16& indivCount,
                   qint16& relayCount);
