#pragma once

#include <QString>

// The converter of older CL2 results files: record 1 becomes a fixed A0 record of a meet results
// file, and every D0 record's seed time and course (columns 89-97) move to the finals columns
// (116-124). The file is rewritten whole: a failed step leaves it as it was.

namespace convertmsg
{
inline constexpr const char* Caption = "Convert Old SDIF File";
inline constexpr const char* Pattern = "cfile??.cl2";
inline constexpr const char* FinishedTitle = "Finished...";
inline constexpr const char* Done = " successfully converted to standard SD3 (SDIF) format.";
inline constexpr const char* DriveTitle = "Disk Error";
inline constexpr const char* Drive = "Drive not available ...";
inline constexpr const char* NotConvertedTitle = "Not Converted";
inline constexpr const char* Unreadable = " could not be read; it was left as it was.";
inline constexpr const char* AlreadyStandard = " is already a standard SD3 (SDIF) file; it was left as it was.";
inline constexpr const char* NotWritten = " could not be written; it was left as it was.";
} // namespace convertmsg

// The fixed A0 record of a converted file (160 columns). The software and contact fields are blank.
QString convertedA0();

// Converts the file and tells the director the outcome. True when the file was converted.
bool convertOldSdifFile(const QString& path);
