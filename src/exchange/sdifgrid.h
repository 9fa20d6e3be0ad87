#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The import event grid printout ("&Print Grid" of the import screen): straight from an SDIF file,
// one grid per team, sex and half of a fixed 42-event program, a row per swimmer or relay and the
// seed time in the column of each event entered. Fixed-pitch lines, printed through the template
// zarnsdifgrid (landscape, 8-point mono).

namespace sdifgridmsg {
inline constexpr const char* NotProper = "Not proper file format.";
inline constexpr const char* Template = "zarnsdifgrid";
inline constexpr const char* NotPrinted = "The event grid";
} // namespace sdifgridmsg

inline constexpr int SdifGridLinesPerPage = 52;

struct SdifGridLine {
    QString text;
    bool bold = false;
    bool newPageAfter = false;
};

// The lines of every page; false (and no lines) when the first record is not an A0.
bool buildSdifGrid(const QByteArray& bytes, const QString& meetName, const QString& meetDate, int linesPerPage,
                   std::vector<SdifGridLine>& lines);

// Reads the file, builds the grid and shows it through its template (destination 98, landscape).
// "Not proper file format." when the file is no SDIF file; nothing is written to the meet.
void printSdifGrid(const QString& path);
