#pragma once

#include <QString>

class QPagedPaintDevice;
struct DirectDocument;

// Draws the document on the device through DirectPrinter: the paper set to the document's size when
// it has one (no margins, so positions count from the paper's corner), its font, then each page's
// lines. False with `error` when the device cannot be printed on.
bool drawDirectDocument(const DirectDocument& doc, QPagedPaintDevice& device, QString& error);

// Installs the drawing behind printDirect: on the named printer, or into a new PDF file of the meet
// folder when that is the PDF entry or the system has no printer. Called once at start-up.
void installDirectPrintService();
