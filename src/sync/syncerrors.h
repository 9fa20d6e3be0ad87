#pragma once

#include <QString>
#include <QStringList>

// The error messages the web service returned in the last meet sync (table errormessages), as the
// "Sync Issues" window lists them: "mm/dd/yy", two blanks, the time, two blanks, the message,
// ordered by date, then time.
QStringList syncErrorLines();
int syncErrorCount(); // 0 also when the table cannot be read

// "Sync Errors.txt" in the base folder.
QString syncErrorsFilePath();
// Writes the lines into that file (whole, replacing it); says where when there were lines, and why
// when it could not be written.
void createSyncErrorsFile();

namespace synctext
{
inline constexpr const char* SyncErrorsFile = "Sync Errors.txt";
inline constexpr const char* FileLocation =
    "Messages save in this file: %1 and may be printed from there if necessary.";
inline constexpr const char* FileLocationTitle = "Note File Location";
inline constexpr const char* FileNotWritten = "The file %1 could not be written:\r%2";
inline constexpr const char* SyncIssuesTitle = "Sync Issues";
} // namespace synctext
