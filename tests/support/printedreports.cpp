/*
 * Catches reports on their way to the viewer, lays them out and can read the last one back as text
 * through a PDF. The installed viewer keeps a reference to the caller's vector, which must outlive
 * it.
 */
#include "printedreports.h"

#include "platform/report/databaserowsource.h"
#include "platform/report/reportpaint.h"
#include "platform/report/reporttemplate.h"
#include "store/meetstate.h"

#include <QProcess>

ReportPreviewHandler catchPrintedReports(std::vector<PrintedReport>& printed)
{
    return installReportPreview([&printed](const QString& path, qint16 destination, qint16 copies) {
        PrintedReport p;
        p.path = path;
        p.destination = destination;
        p.copies = copies;
        ReportTemplate t;
        // A template that fails to load is still recorded, with its error and no model.
        if (loadReportTemplate(path, t, p.error)) {
            DatabaseRowSource source(meetState().ReportDatabase);
            p.model = layoutReport(t, source, {}, p.error);
        }
        printed.push_back(p);
    });
}

QString lastPrintedPdfText(const std::vector<PrintedReport>& printed, const QString& pdfPath)
{
    if (printed.empty() || !printed.back().model)
        return QString();
    QString error;
    if (!writeReportPdf(*printed.back().model, pdfPath, error))
        return QStringLiteral("PDF failed: ") + error;
    QProcess p;
    // The final "-" sends the text to standard output, where it is read below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
