#pragma once

#include <QString>

class QTextStream;

// Page headings of the printouts written as plain text, and the small messages around printing.

// The page number in its three-character field: right-aligned, the last three digits of a larger one.
QString pageNumberField(int page);

// The heading lines (without line ends) for a text of `width` characters: an empty line, the meet
// name centred, the date centred with the page number at the right (none when page <= 0), an empty
// line. A text wider than the line starts at column 1 instead of getting a negative indent.
QStringList fileHeaderLines(int width, int page, const QString& meetName, const QString& date);

// Writes the heading of setup elements 1 (meet name) and 2 (date), trimmed, with CR LF line ends.
void PrintFileHeader(QTextStream& file, int width, int page);

// "Your file <name> has been saved".
void ShowSaved(const QString& fileName);

// Prints nothing; kept for the printouts that call it at the start of each event.
void PrintEventHeading(int fontSize);

// The help message about printing failures.
void PrintErrorHelp();
