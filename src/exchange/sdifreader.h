#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Reads SDIF version 3 files (SD3, and CL2 of the same layout) into plain records: bytes in, records
// out, no database. Shared by the SDIF import, the merge and the tests.
//
// Tolerant of what files written by other programs do: CR LF, LF or CR line ends, blank lines,
// trailing blanks, short lines (padded with blanks to 162 columns so every column exists), long
// lines (kept, but cut at SdifMaxLineLength and listed), record codes in lower case. Bytes are
// code page 1252, one character per byte, so columns count bytes. Fields of "future use", version
// texts and check characters are never read. Every record keeps its line number.

inline constexpr int SdifPaddedLength = 162;
inline constexpr int SdifMaxLineLength = 1024;
inline constexpr int SdifMaxLines = 500000;

struct SdifRecord {
    int line = 0; // 1-based line of the file
    QString text; // at least SdifPaddedLength characters

    QString code() const { return text.left(2); }
    bool is(const char* recordCode) const { return text.startsWith(QLatin1String(recordCode)); }
    // Columns from..to, 1-based and inclusive, as they stand (blanks kept).
    QString field(int from, int to) const { return text.mid(from - 1, to - from + 1); }
    QString trimmed(int from, int to) const { return field(from, to).trimmed(); }
};

// A line the reading passed over or had to change, with why; the director sees the list after a run.
struct SdifProblem {
    int line = 0;
    QString record; // the record code as it stands in columns 1-2
    QString reason;
};

namespace sdifproblem {
inline constexpr const char* UnknownCode = "Unknown record code: passed over.";
inline constexpr const char* TooLong = "Line longer than 1024 characters: read up to there.";
inline constexpr const char* BeforeTeam = "Swimmer or relay record before any team record: passed over.";
inline constexpr const char* AfterRelay = "Individual record after the team's relays: read with the team's swimmers.";
inline constexpr const char* NotNumber = "Event number is not a number.";
inline constexpr const char* AfterEnd = "Record after the file's end record (Z0): passed over.";
inline constexpr const char* TooManyLines = "More than 500000 lines: the file was not read further.";
} // namespace sdifproblem

// One line of a team block with the data the block's D3 records carry onto it (the registration
// number, and the preferred first name padded to 15).
struct SdifBlockLine {
    SdifRecord record;
    QString reg;       // 14 characters or empty
    QString preferred; // 15 characters or empty
};

// A team block: a C1 record with the swims that follow it up to the next C1, the Z0 or the end.
struct SdifTeamBlock {
    SdifRecord team;                        // the C1
    std::vector<SdifBlockLine> individual;  // D0 and their G0, in file order
    std::vector<SdifBlockLine> relay;       // E0, F0 and their G0, in file order
};

struct SdifFile {
    int lineCount = 0;        // lines read, blank ones included
    bool empty = true;        // no line at all
    bool startsWithA0 = false;
    bool tooManyLines = false; // more than the line bound: the file was not read to its end
    bool hasTeam = false;      // at least one C1 record
    bool hasEnd = false;       // a Z0 record follows the A0: a file without one was cut short
    std::vector<SdifRecord> courseRecords; // the B1 records before the first C1
    std::vector<SdifTeamBlock> blocks;     // blocks with at least one swim, in file order
    std::vector<SdifProblem> problems;
};

// Lines of the file as padded records, unknown codes and over-long lines listed as problems.
// Blank lines are counted but give no record. maxLines bounds the lines read.
struct SdifLines {
    std::vector<SdifRecord> records;
    std::vector<SdifProblem> problems;
    int lineCount = 0;
    bool tooManyLines = false;
};
SdifLines readSdifLines(const QByteArray& bytes, int maxLines = SdifMaxLines);

// The whole file as team blocks, with the D3 data carried onto the lines it belongs to.
SdifFile readSdif(const QByteArray& bytes, int maxLines = SdifMaxLines);

// Event number field of a D0 (columns 73-76) or E0 (27-30): its number ("202B" -> 202, "  3 " -> 3),
// and the sub-event letter A to T ("202B" -> "B"; for a D0 the letter in column 76, for an E0 the
// last non-blank character).
struct SdifEventNumber {
    int number = 0;
    QString letter;
};
SdifEventNumber sdifEventNumber(const QString& field, bool relay);

// True for the record codes of the public SDIF version 3 layout.
bool isSdifRecordCode(const QString& code);
