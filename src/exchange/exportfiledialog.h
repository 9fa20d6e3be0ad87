#pragma once

#include <QString>

// The logic of the export file dialog (frmexportsdif): the name's checks, the folder it keeps in
// setup element 61 and the path it hands back.

namespace exportfilemsg {
inline constexpr const char* Caption = "Export File";
inline constexpr const char* NameLabel = " Filename: (15 identifying characters)  ";
inline constexpr const char* ZipToo = "Create ZIP version too";
inline constexpr const char* FolderLabel = " Current Directory:  ";
inline constexpr const char* EnterName = "Enter a file name";
inline constexpr const char* OnlyLetters = "Use only LETTERS or NUMBERS in the file name";
inline constexpr const char* Reminder = "Reminder:";
} // namespace exportfilemsg

inline constexpr int ExportNameLength = 15;

// The folder the dialog starts at: element 61 when it names an existing folder, else the meet's.
QString proposedExportFolder();

// "&OK": the name's checks with their messages, then the folder stored in element 61 and the setup
// saved. Refused when the name is empty (Empty) or holds anything but letters, digits and blanks
// (BadCharacter: the window empties the box); Accepted otherwise.
enum class ExportNameCheck { Accepted, Empty, BadCharacter };
ExportNameCheck acceptExportFile(const QString& name, const QString& folder);

// What exportfile hands back for an accepted name: folder / name + ".SD3", or empty text when the
// trimmed name is empty.
QString exportFilePath(const QString& folder, const QString& name);
