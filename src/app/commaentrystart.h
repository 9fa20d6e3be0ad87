#pragma once

#include <QString>

// The main window's reminder before any import: not to import the same data twice.
void ImportWarning();

// The start of the comma-delimited entries import, a procedure of the main window that no menu
// item or button runs: the reminder, the column instructions ("Proceed?"), the file (or a team's ZIP
// archive, unzipped first) chosen with the "Locate File" chooser from the folder used last (setup
// element 25), then the "Preview or Import?" dialog (the notifier's porP). The scoring divisions are
// cleared when an import was committed; the counts are refreshed.
void ImportCommaEntryFile();

// The "Proceed?" instructions: the heat-and-lane wording when the meet is entered by heat and lane.
QString commaEntryInstructions(bool heatLane);

namespace commastartmsg
{
inline constexpr const char* ProceedTitle = "Proceed?";
inline constexpr const char* SelectFile = "Select file to process.";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* UnzipError = "Error unzipping file!";
inline constexpr const char* UnzipErrorTitle = "Aborted";
inline constexpr const char* FileInformationTitle = "File Information";
inline constexpr const char* NoFileSelected = "No file selected (highlighted)";
inline constexpr const char* NoZip = "Cannot import a .ZIP file.";
inline constexpr const char* LocateFile = "Locate File";
inline constexpr const char* PreviewOrImport = "Preview or Import?";
} // namespace commastartmsg
