#pragma once

#include "store/setupelements.h"

#include <QString>
#include <QStringList>

#include <optional>

// setup.qv and its three copies: the root copy <BasePath>/setup.qv (its element 29 names the current
// meet folder), the meet folder copy <BasePath>/<meet folder>/setup.qv, and a network operator's
// private copy <ProgramFolder>/data0/setup.qv. Line 1 is the count (85), lines 2..86 the elements;
// bytes in code page 1252, lines ended by CR LF. A missing or damaged copy is not reported (the other
// copy is read); a copy that cannot be written is.

inline constexpr const char* SetupFileName = "setup.qv";

// Fills `values` (86 slots, always meetState().SetupValues in the system) from the copy of the
// current mode, then decodes element 44 and forces the widths of elements 8, 17 and 34.
void getsetup(QStringList& values);

// Writes `values` into the copies of the current mode (single user: meet folder copy and root copy,
// element 29 trimmed and element 40 the program version; operator: the data0 copy only, keeping
// the meet folder that copy names). A copy that cannot be written keeps its previous content and is
// reported (once, until it can be written again).
void savesetup(QStringList& values);

inline constexpr const char* SetupNotSavedWhat = "The setup file";

// A copy is whole when its count line is a positive number, exactly that many element lines follow,
// and no line is longer than any element can be (the widest name folders and files, which the file
// system bounds at 4096 bytes). Anything else - a file cut short, a count that disagrees with its
// lines, an over-long line - is a damaged copy: it is never read, and so never saved over a good one.
inline constexpr int MaxSetupLineLength = 4096;
inline constexpr qint64 MaxSetupFileBytes = qint64(SetupElementCount + 1) * (MaxSetupLineLength + 2);

// Whether `lines` (count line first) make a whole copy.
bool isWholeSetupCopy(const QStringList& lines);

// The lines of a whole copy (count line first), or nothing when the copy is missing or damaged.
// Files larger than any whole copy are not read at all.
std::optional<QStringList> readWholeSetupCopy(const QString& file);

// Reads one whole copy into `values`: line 1 into slot 0, then its element lines (those beyond 85
// are not stored); elements beyond its count keep their values. A copy that is missing or damaged
// leaves `values` as they are and counts as 0. Returns the count used (0 when none).
int readSetupCopy(const QString& file, QStringList& values);

// Writes the count line "85" and elements 1..85 to `file` through a temporary file renamed into
// place; with `element29Line` set, line 30 holds it instead of element 29. False when it failed.
bool writeSetupCopy(const QString& file, const QStringList& values, const QString* element29Line = nullptr);

// Element 29 without trailing blanks when it names a meet folder (data<digits>, any case); otherwise
// the empty text, and the copies of that element are not touched.
QString setupMeetFolderName(const QStringList& values);

// The paths of the copies (existing files found without regard to case).
QString rootSetupPath();
QString meetSetupPath(const QString& meetFolder);
QString data0SetupPath();

// Start-up's own read of the root copy: a whole copy with a count of 1..85 is read; any other count,
// no file or a damaged copy sets the first-run defaults and writes the root copy at once. A damaged
// copy still names the current meet when its line of element 29 names an existing meet folder (so
// the meet's own copy is read next). True when the defaults were written.
bool readRootSetupAtStartup(QStringList& values);

// The first-run defaults over `values` (other elements stay as they are).
void setFirstRunDefaults(QStringList& values);

// The new-meet defaults over `values`, element 29 = `meetFolder`. The caller saves.
void setNewMeetDefaults(QStringList& values, const QString& meetFolder);

// Element 44 of exactly 10 characters sets PageTwips and BlankLinesAtPageEnd; otherwise, or when a
// number does not fit 16 bits, both stay as they are.
void decodePageSettings(const QStringList& values);

// Elements 8 and 34 padded or cut to 50, element 17 to 40.
void applyForcedWidths(QStringList& values);
