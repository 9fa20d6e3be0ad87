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

// Shows a report in the preview, from which the director prints it, and returns when the preview
// is closed. The caller has filled the scratch table the template reads (and usually the header
// row, SetReportHeader) before the call. The database stays open and usable for the caller.
void PrintReport(const QString& templatePath, qint16 destination, qint16 copies);

// The preview behind PrintReport lives with the windows; it installs itself at start-up, tests
// install theirs. Returns the handler it replaced.
using ReportPreviewHandler =
    std::function<void(const QString& templatePath, qint16 destination, qint16 copies)>;
ReportPreviewHandler installReportPreview(ReportPreviewHandler handler);
