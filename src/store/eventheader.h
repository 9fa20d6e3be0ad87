#pragma once

#include <QString>

// The one-line heading of an event: number in 5 columns, sex word, age group, distance with its
// unit letter and the short stroke name, joined by single blanks. Built here alone, so that every
// screen shows the same heading for the same event.

// The heading from the plain values of an `events` row.
QString EventHeaderText(qint16 eventNumber, const QString& eventSex, const QString& ageGroup, qint16 distance,
                        const QString& course, const QString& strokeName, const QString& shortStroke);

// Reads the first `events` row of the number (in `sub` order) from MeetDatabase and sets heading.
// Without such a row, heading keeps exactly what the caller passed in. Database errors propagate.
void EventHeader(qint16& eventNumber, QString& heading);
