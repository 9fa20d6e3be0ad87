#pragma once

#include <QString>

// The folder a folder dialog proposes and the form in which a chosen folder is stored in the setup.

// The current meet's folder (base folder / element 29), or empty when element 29 names no meet folder.
QString currentMeetFolderPath();

// A stored folder that names an existing folder of this computer is proposed as it is; an empty one,
// one in the Windows form ("C:..."), or a missing one gives the current meet's folder.
QString proposedFolder(const QString& stored);

// A chosen folder as the setup keeps it: trimmed, cleaned, native separators, without a closing
// separator (the root keeps its own).
QString storedFolder(const QString& path);
