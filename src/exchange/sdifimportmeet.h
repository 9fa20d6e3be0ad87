#pragma once

#include <QString>

// The SDIF import into the meet (the import branch of importer, declared in sdifimport.h as
// importSdifIntoMeet): team, swimmer, entry, split and relay matching and writing.
//
// The run settles the whole file against the meet first, read-only, asking every question in file
// order; rows it plans to add are found by its later lookups as if written. Then the same walk is
// made again inside one write transaction with the answers given, retried as a whole while the
// meet file is busy. A No that stops the run, or a failure, leaves the meet unchanged.

namespace sdifmeetmsg
{
inline constexpr const char* DeletedTeam1 = "This team: ";
inline constexpr const char* DeletedTeam2 =
    " has been deleted from this meet so entries cannot be accepted.\r\r"
    "To restore this team and its entries, choose ENTRIES, EDIT TEAMS and RESTORE.\r\r"
    "Further entries for this team may then be imported here if needed.";
inline constexpr const char* TeamTwice1 = "Entries for this team: ";
inline constexpr const char* TeamTwice2 =
    " already exit!\r\rYou may be importing the SAME TEAM TWICE!\r\rAdd more entries for this team?";
inline constexpr const char* WarningTitle = "Warning";
inline constexpr const char* Progress = "Carefully Processing Meet Entries:  Number of Athletes ";
inline constexpr const char* NoDob1 = "There are ";
inline constexpr const char* NoDob2 =
    " entries without a Date of Birth.\r\rPlease notify the coach of this team that NO VALID High School or USA\r"
    "Swimming data can be passed on from this meet without this data.";
inline constexpr const char* NoDobTitle = "INVALID DATA";
// Our text: the import was rolled back, with the line of the file and the reason added.
inline constexpr const char* NotSaved = "The SD3 import was not saved. Nothing of the file was written.";
inline constexpr const char* NotSavedLine = "\r\rLine %1: %2";
// For the list of lines passed over: a relay swimmer of another round ("0") or an alternate ("A").
inline constexpr const char* NotALeg = "Relay swimmer not on the relay in this round, or an alternate: no leg.";
} // namespace sdifmeetmsg

// A swimmer name field (last name, comma, first name, optional blank and middle initial) split as
// the import keeps it: the first name at the stored width (15), started after the comma whether a
// blank follows it or not.
struct SdifSwimmerName {
    QString last;    // up to 20 characters, trimmed
    QString first;   // up to 15 characters, trimmed
    QString initial; // one character or empty
};
SdifSwimmerName sdifSwimmerName(const QString& field);

// "   59.99" -> "  :59.99", "01:02.34" -> " 1:02.34"; texts without a point, and diving records, as
// they stand.
QString NormaliseImportTime(const QString& text, bool diving);

// Seconds to the split text the import stores ("  :31.05", " 1:04.20").
QString sdifSplitTime(double seconds);
