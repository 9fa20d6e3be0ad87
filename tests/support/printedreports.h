#pragma once

#include "common/printreport.h"
#include "platform/report/reportlayout.h"

#include <QString>

#include <optional>
#include <vector>

// What a report handed to the report viewer: the template, the destination, the copies and the pages
// laid out from the report database (or why they were not).
struct PrintedReport {
    QString path;
    qint16 destination = -1;
    qint16 copies = -1;
    std::optional<ReportPageModel> model;
    QString error;
};

// Installs a report viewer that lays out each report it is handed and adds it to `printed`; returns
// the viewer it replaced.
ReportPreviewHandler catchPrintedReports(std::vector<PrintedReport>& printed);

// The text pdftotext -layout reads from the last printed report written as the PDF `pdfPath`; empty
// when nothing with pages was printed.
QString lastPrintedPdfText(const std::vector<PrintedReport>& printed, const QString& pdfPath);
