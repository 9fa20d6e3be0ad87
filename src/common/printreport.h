#pragma once

#include <QString>

#include <functional>

// What a report destination code means. The codes: 98 main printer landscape, 99 label printer
// portrait, 100 label printer landscape; above 100 acts as 99, anything else as the main printer in
// portrait.
struct ReportDestination {
    bool label = false; // the label printer (Printer2...) instead of the main printer
    bool landscape = false;
    int zoomPercent = 100; // preview zoom: 75 across the page, else PrintSizePercent
    int copies = 1;        // 0 asked for means 1
};

// Reads PrintSizePercent of the current-meet state for the portrait zoom.
ReportDestination reportDestination(int destination, int copies);

// True when a print on the destination's printer goes to a PDF file: its configured printer is the
// PDF entry, or the system has no printer to print on.
bool printsToPdf(const ReportDestination& destination);

// Shows a report in the preview, from which the director prints it, and returns when the preview
// is closed. The caller has filled the scratch table the template reads (and usually the header
// row, SetReportHeader) before the call. The database stays open and usable for the caller.
void PrintReport(const QString& templatePath, qint16 destination, qint16 copies);

// The preview behind PrintReport lives with the windows; it installs itself at start-up, tests
// install theirs. Returns the handler it replaced.
using ReportPreviewHandler =
    std::function<void(const QString& templatePath, qint16 destination, qint16 copies)>;
ReportPreviewHandler installReportPreview(ReportPreviewHandler handler);

// Prints a report without a preview, as the prints the program makes by itself do (the results
// print and the labels that follow it); the caller has filled the scratch tables as for
// PrintReport. On the destination's printer; where that prints to a PDF file (printsToPdf), into a
// new file of the meet folder named after `document` and `event` (newMeetFolderPdf). No message
// unless it fails.
void PrintReportNow(const QString& templatePath, qint16 destination, qint16 copies, const QString& document,
                    const QString& event);

using ReportPrinter = std::function<void(const QString& templatePath, qint16 destination, qint16 copies,
                                         const QString& document, const QString& event)>;
// The printing behind PrintReportNow lives with the windows; it installs itself at start-up.
// Returns the handler it replaced.
ReportPrinter installReportPrinter(ReportPrinter printer);

// A new, empty file for a print to PDF without a preview: "<document> - <event>.pdf" in the current
// meet folder ("<document>.pdf" without an event), with " (2)", " (3)" ... added while an earlier
// file holds the name, so that none is ever written over. Characters a file name cannot hold become
// "-". Returns its path, or the empty text when the meet folder is not known or no file can be made.
QString newMeetFolderPdf(const QString& document, const QString& event);
