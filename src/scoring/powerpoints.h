#pragma once

#include <QString>

// Power points: the base times of finapoints.txt (program folder) copied into `PowerPoints`. The lookup
// of an event's base time is results/basetimes.h.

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
