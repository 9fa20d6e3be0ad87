#pragma once

#include <QString>
#include <QVector>

// Readers of the in-meet cut lists (table cuts1) for the lines printed under an event's title.

// One display line per cut list of the event that has a time (all sub events of a list in one line:
// the list name in 10 columns, then for each sub event its letter or a blank, its time and a blank),
// in order of the list names, into texts(1..count). texts grows to at least 6 elements (0..5) and
// its elements 1 to 5 are emptied first; count is 0 when the event has no cut.
void GetEventCuts(qint16& count, QVector<QString>& texts, qint16 eventNumber);

// The display form of one cut list's row (exposed for its tests): name, sub letter, time, blank.
QString cutEntry(const QString& name, const QString& sub, const QString& cut);
QString cutTimeText(const QString& cut);
