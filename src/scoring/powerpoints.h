#pragma once

#include <QString>

// Power points: the base times of finapoints.txt (program folder) copied into `PowerPoints`, and
// the lookup of an event's base time.

namespace powermsg
{
inline constexpr const char* FileName = "finapoints.txt";
inline constexpr const char* Error = "Error trying to read FINA POWER POINTS, contact Brellwick Support";
inline constexpr const char* ErrorTitle = "Error";
// The heading line of the file installed when the program folder has none.
inline constexpr const char* Heading = "year\tcourse\tgender\tindividual\tdistance\tstroke\tpoints\tbase";
} // namespace powermsg

// Writes a finapoints.txt holding the heading line alone into `folder` when there is none; the
// base times are the director's to supply. False when it could not be written.
bool installFinaPointsFile(const QString& folder);

// Replaces `PowerPoints` by the file's lines, in one transaction (main computer only). A line that
// fails keeps the previous table whole and shows the "Error" message.
void LoadFinaPoints();

// The keys of event `eventNumber`: course, gender, distance and stroke, and its kind in `ir` ("I" or
// "R"; empty when the event has neither). An unknown event leaves them as they were.
void GetPointsKey(qint16 eventNumber, QString& course, QString& gender, QString& distance, QString& stroke,
                  QString& ir);
void GetPointsKey(qint16 eventNumber, QString& course, QString& gender, QString& distance, QString& stroke);

// The base time filed under the four keys ("" when none); a row of the event's kind `ir` is
// preferred over one of the other kind.
QString GetBaseTime(const QString& course, const QString& gender, const QString& distance,
                    const QString& stroke, const QString& ir = QString());
