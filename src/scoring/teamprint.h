#pragma once

#include "scoring/hpprint.h"
#include "scoring/legacyprintsurface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The team score printout of the scoring screen's older printing path: the ranked team lines of one
// event or of the meet totals, on the printer (Courier New 10 after the page heading), as plain text
// to a line printer (form feeds where a page ends), into a file (optionally a web page) or worked out
// for the screen. The lines (TeamScoreLines) are given in the print layout, best first:
// 1-20 name, 21-30 the event's points, 31-40 male, 41-45 its place, 46-55 female, 56-60 its place,
// 61-70 combined, 71-75 its place.

struct TeamPrintInputs {
    QStringList lines;              // TeamScoreLines (TeamScoreCount = their number)
    int eventNumber = 0;            // ScoringEventNumber
    QString eventLine;              // its line of EventLines
    int divisionNumber = 0;         // ScoringDivisionNumber
    bool multipleDivisions = false; // "Multiple Division Scoring" chosen
};

enum class LegacyForm { Printer, LinePrinter, File };

// The column heading of the report and score kinds in a form; empty when there is none.
QString teamHeading(const PrintingState& state, LegacyForm form);
// The title line of an event report ("     Team Scores for Event #…").
QString teamTitle(const TeamPrintInputs& in);
// The printed team lines in a form, with their places (raw text, not escaped).
QStringList teamLines(const PrintingState& state, const TeamPrintInputs& in, LegacyForm form);
// The lettered division of setup element 38's position 2 (above 1: letters are in force).
int letteredDivisions();

// printteamscores: the form chosen by PrintDestination and PrintToLinePrinter. The printer form
// prints on `printer`; the line-printer form asks for the port and sends every copy at once. False
// when the file or the port could not be written (told).
bool printteamscores(PrintingState& state, const TeamPrintInputs& in, LegacyPrintSurface* printer);

// The bytes the line-printer form sends (CR LF lines, form feeds), in the printing code page.
QByteArray teamLinePrinterBytes(PrintingState& state, const TeamPrintInputs& in);

// The printer and line-printer forms of the high-point lists (their file and screen forms are in
// hpprint.h): the page heading at size 12, the page rule and the end of each copy.
bool printhpscoresOn(PrintingState& state, const QStringList& hpLines, const QString& groupName,
                     int eventNumber, const QString& eventLine, LegacyPrintSurface* printer);
bool printgrouphpOn(PrintingState& state, const QStringList& groupLines, int eventNumber,
                    const QString& eventLine, LegacyPrintSurface* printer);

// Sends bytes to the line printer: the port asked through the notifier, then its target of the
// settings file. False when no port was chosen or the port could not be written (told).
bool sendToLinePrinter(const QByteArray& bytes);

namespace teamprintmsg
{
inline constexpr const char* LinePrinterTitle = "Line Printer";
} // namespace teamprintmsg
