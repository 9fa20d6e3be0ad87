#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The merge file another computer of the same meet writes (SDIF version 3 records, one a line) read
// into plain team blocks, without the database. Columns are 1-based as the record layouts give them.

inline constexpr int MergeRecordWidth = 162;     // every record is padded to this
inline constexpr int MergeBufferedWidth = 192;   // a buffered line: the record and 30 blanks
inline constexpr int MergeLineBound = 500000;    // lines read before "Improper file format"
// The D0 column where a merge file marks a prelims/finals entry's final scratch: "Y" scratched
// from the final, "N" not; a blank one (another program's file, an earlier build's) says nothing.
inline constexpr int MergeFinalScratchColumn = 146;

// One buffered record and the line of the file it came from.
struct MergeLine {
    QString text;   // padded to at least MergeBufferedWidth; 163-176 registration id, 178-192 preferred name
    int number = 0; // 1-based line of the file
    QString type() const { return text.left(2); }
};

// The team of a block, from the last C1 record before its first D0 or E0 record.
struct MergeTeam {
    QString code;     // 14-17 and 150 in capitals, then 16 blanks (21 characters)
    QString name;     // 18-37 in capitals, trailing blanks kept
    QString lsc;      // 12-13 in capitals
    QString addr1;    // 64-85
    QString addr2;    // 86-107
    QString city;     // 108-127
    QString state;    // 128-129
    QString zip;      // 130-139 trimmed
    int line = 0;
};

struct MergeBlock {
    MergeTeam team;
    QVector<MergeLine> individual; // D0 and G0 lines, D3 carried onto them
    QVector<MergeLine> relay;      // E0, F0 and G0 lines, D3 carried onto the last of them
};

struct MergeFileContents {
    enum Outcome {
        Read,        // blocks hold the file
        Unreadable,  // the file cannot be opened
        NotSd3,      // the first line is not an A0 record
        Improper,    // more than MergeLineBound lines before a block was complete, or no Z0 record
                     // before the end of the file (a file cut short)
        Corrupted,   // no team record in the file (before its Z0)
    };
    Outcome outcome = Read;
    int line = 0; // where reading stopped for Improper and Corrupted
    QVector<MergeBlock> blocks;
};

// Reads the whole file into team blocks. A D0 after the block's first relay record is kept with the
// block's individual records; other records (B1, C2 ...) are passed over; a Z0 ends the reading, and
// a file without one is Improper.
MergeFileContents readMergeFile(const QString& path, int lineBound = MergeLineBound);
MergeFileContents readMergeText(const QByteArray& bytes, int lineBound = MergeLineBound);

// Column helpers on a buffered line.
QString mergeColumns(const QString& line, int first, int width);
int mergeNumber(const QString& line, int first, int width);

// A swimmer name field (last, comma, blank, first, optional blank and middle initial) split; the
// first name is kept at 15 characters, trimmed.
struct MergeName {
    QString last;    // up to 20 characters, trimmed
    QString first;   // up to 15 characters, trimmed
    QString initial; // one character or empty
};
MergeName splitMergeName(const QString& field);

// A time field normalised as the merge stores it: "01:02.34" -> " 1:02.34", "00:26.50" -> "  :26.50".
// Texts without a point, and diving scores, are left as they are.
QString normaliseMergeTime(const QString& field, bool diving);

// The event number of a 4-character field and its sub-event letter ("A".."T" ending the trimmed
// field, else empty).
int mergeEventNumber(const QString& field);
QString mergeEventLetter(const QString& field);

// School year code to the grade the listing shows: FR "9 ", SO "10", JR "11", SR "12".
QString mergeGrade(const QString& code);

// The stroke name of a stroke code ("1".."7", "H"), empty for any other.
QString mergeStrokeName(const QString& code);

// The event title of a record ("Event # 12A 11 12 100  FREESTYLE") and, when number is 0, the
// meet event whose line fits the record (lowest number) or 0. eventLines as LoadEventLines fills them.
struct MergeEventMatch {
    QString title;
    int number = 0;
};
MergeEventMatch matchMergeEvent(const QStringList& eventLines, const QString& strokeCode, int number,
                                const QString& letter, const QString& lowAge, const QString& highAge,
                                const QString& distance, const QString& sex);
