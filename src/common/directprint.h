#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

// The older printouts that the program draws line by line on the platform's printer (test labels,
// one label a page) instead of going through a template, as plain values: the logic describes the
// document, the print layer draws it (common/ui/directprintservice.h). Positions are in twips
// (1440 to the inch) from the paper's corner.

// One piece of text of a line, starting at x.
struct DirectSegment {
    double x = 0;
    QString text;
    // When above 0: the text starts at the first print zone right of x instead, zones lying this
    // many average character widths of the font apart from the paper's edge.
    int zoneColumns = 0;
};

// A printed line: its segments left to right. y < 0: the line follows the previous one (one text
// height lower; the first line of a page at the top).
struct DirectLine {
    double y = -1;
    QList<DirectSegment> segments;
    double fontSize = 0; // above 0: this line's size instead of the document's
};

struct DirectPage {
    QList<DirectLine> lines;
};

struct DirectDocument {
    QString title;           // the job's name (and of a PDF file made in its place)
    QString fontName = QStringLiteral("times new roman");
    double fontSize = 9;
    QSizeF paperTwips;       // empty: the printer's own paper
    QList<DirectPage> pages;
};

// The platform's current printer of these printouts, by device name (empty: the system's default).
QString directPrinterName();
// Makes the installed printer named `name` (trimmed names compared) the current printer; false, and
// the current printer unchanged, when no installed printer has that name. An empty name makes the
// system's default printer current.
bool setDirectPrinter(const QString& name);
// The same for the printer at position `index` of the printer list (installedPrinters()).
bool setDirectPrinterAt(int index);

// Prints the document on the current printer; false with `error` when it could not be printed.
bool printDirect(const DirectDocument& doc, QString& error);

using DirectPrintHandler =
    std::function<bool(const DirectDocument& doc, const QString& printerName, QString& error)>;
// The print layer installs the drawing at start-up; tests install their own. Returns the one it
// replaced. Without one, printDirect fails and says so.
DirectPrintHandler installDirectPrint(DirectPrintHandler handler);
