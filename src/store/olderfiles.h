#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The older per-meet files of a meet folder: the swimmer data file swdata.qv (790-byte records),
// the per-event lists E<n> (5-byte records), the item lists names.qv with item<n>.qv (60-byte
// records), the relay lines RELAY<n>.QV and the split values SP<x><n>.QV. All lie in the current meet
// folder: BasePath / setup element 29 / name, names matched without regard to case.
//
// Readers open read-only and never create a file; a missing file reads as empty. Only
// WriteEventFile and CheckSwDataHeader write, and CheckSwDataHeader writes its header only into a
// new or empty file. Arrays follow the system's convention: element 0 is left empty, elements start
// at 1, and the callee sizes them. Text is code page 1252, one byte per character.

// swdata.qv -------------------------------------------------------------------------------------

inline constexpr int SwDataRecordLength = 790;

// Reads the header (record 1): its record length (columns 1-5) and swimmer count (columns 6-10),
// each by the numeric-value rule. When the file is missing or empty, writes the fresh header
// "790  0    " + 780 blanks (790 bytes) and returns 790 and 0. A file that holds another length is
// left as it is: the length read comes back (not 790) with count 0. A file that exists but cannot
// be read is never written; length 0 and count 0 come back.
void CheckSwDataHeader(int& recordLength, int& count);

// The two header numbers of the swdata.qv in the meet folder named by element 29 of `setup`
// (a setup array laid out like SetupValues). Read-only; a missing or short file gives 0 and 0.
void ReadSwDataCounts(int& recordLength, int& count, const QStringList& setup);

// Sorts elements 1..count of `list` in place, ascending by the upper-cased key of keyLength
// characters from keyStart (1-based), compared by character code; a shell sort with gaps 2^j - 1
// and exchange passes. Not stable. count is bounded by the list (elements beyond it are ignored).
void SortFixedStrings(QStringList& list, int count, int keyStart, int keyLength);

// Builds one line per swimmer of `swimmers` (entries 1..count) entered in `eventNumber`, in one of
// the layouts 1..18 (any other layout builds no line but still counts). `lines` is the caller's
// list, indexes from 0, never resized here: a line whose index lies beyond it is left out while the
// counter keeps the entry. On return count is the line counter. `legacy42` is setup element 42.
void GetSwDataEntries(const QVector<int>& swimmers, QStringList& lines, int& count, int eventNumber,
                      int layout, const QString& legacy42);

// E<n> ------------------------------------------------------------------------------------------

// Reads list `base` of E<event>: count from record base, values from records base + 3i. values is
// resized to 0..count. A missing or unreadable file gives count 0 (and creates nothing).
void ReadEventFile(int event, QVector<int>& values, int& count, int base);

// Writes the values 1..count of `values` that are above 0 into list `base` of E<event`>, closing up
// the gaps, and their number into record base. Creates the file when missing. Returns false when the
// file could not be written.
bool WriteEventFile(int event, int count, const QVector<int>& values, int base);

// names.qv + item<n>.qv ---------------------------------------------------------------------------

// Reads the item names of names.qv (at most six: the lists have room for six) and, for each, record
// event + 1 of its item file; keeps the items whose time columns 43-50 hold a ".". names and texts
// are sized 0..6; names(k) is the name cut or padded to 15 plus its position marker (#$%&@^),
// texts(k) the 59-character text A, B, C, D. count receives the number kept.
void ReadItemLists(QStringList& names, QStringList& texts, int& count, int event);

// RELAY<n>.QV: whole lines (at most 1001 read). A file of one line counts as empty (count 0). When
// the count is not a multiple of 11, lines is extended to the next multiple with 24-blank lines.
void ReadRelayFile(int& count, QStringList& lines, int event);

// SP<prefix><n>.QV: items separated by commas or line ends, each right-aligned in 8 columns (a
// longer item keeps its last 8). A file of one item counts as empty (count 0).
void ReadSplitFile(int& count, QStringList& values, int event, const QString& prefix);

// The path of `fileName` in the current meet folder (BasePath / element 29), case-blind; empty when
// element 29 is empty or not a plain folder name.
QString meetFolderFile(const QString& fileName);
