#pragma once

#include <QString>

// The rolling backup of the current meet folder after a sync: CORVALEN1.ZIP to CORVALEN10.ZIP in the
// base folder, the first free slot taken, or the oldest dropped and the others moved down when all
// ten are taken. Archives of that name inside the meet folder (1 to 20) are deleted first. The
// archive is written as the backup command writes it (the meet database as a checked snapshot), the
// sync logs left out. A failure is told; nothing goes back to the caller.
void ZipMeetBackup();

// The archive's path for slot n in the base folder.
QString syncBackupPath(int n);

namespace synctext
{
inline constexpr const char* ZipFailedTitle = "ERROR ";
} // namespace synctext
