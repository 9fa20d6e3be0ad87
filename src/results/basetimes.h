#pragma once

#include <QString>

// The power-points keys of an event and the base time filed under them in `PowerPoints`: read by the
// save of a round and by the scoring run.

// The keys of event `eventNumber`: course, gender, distance and stroke, and its kind in `ir` ("I" or
// "R"; empty when the event has neither). An unknown event leaves them as they were.
void GetPointsKey(qint16 eventNumber, QString& course, QString& gender, QString& distance, QString& stroke,
                  QString& ir);
void GetPointsKey(qint16 eventNumber, QString& course, QString& gender, QString& distance, QString& stroke);

// The base time filed under the four keys ("" when none); a row of the event's kind `ir` is
// preferred over one of the other kind.
QString GetBaseTime(const QString& course, const QString& gender, const QString& distance,
                    const QString& stroke, const QString& ir = QString());
