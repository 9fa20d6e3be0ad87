/*
 * Turns a DirectDocument into printed pages or a PDF file. The installed handler picks the target
 * device, a QPdfWriter on a new meet folder file or a QPrinter, and hands it to
 * drawDirectDocument, which sets the paper before it starts a DirectPrinter on the device and then
 * prints page by page. A failing step fills the error text and returns false, and EndDoc is
 * reached only when every page went through.
 */
#include "common/ui/directprintservice.h"

#include "common/directprint.h"
#include "common/printers.h"
#include "common/printreport.h"
#include "platform/report/directprinter.h"

#include <QFile>
#include <cmath>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

namespace
{

// A point is 1/72 inch and a twip 1/1440 inch, so paper of 12240 by 15840 twips becomes 612 by 792
// points.
constexpr double TwipsPerPoint = 20.0;

const char* const CannotPrint = "The printer %1 cannot print.";
const char* const NotPrinted = "%1 could not be printed.";
const char* const NoPdfFile = "No new PDF file can be made in the meet folder.";

} // namespace

bool drawDirectDocument(const DirectDocument& doc, QPagedPaintDevice& device, QString& error)
{
    if (!doc.paperTwips.isEmpty()) {
        const QSizeF points(doc.paperTwips.width() / TwipsPerPoint, doc.paperTwips.height() / TwipsPerPoint);
        // A printer that refuses the size keeps its own paper and the printout goes on.
        device.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF()));
    } else {
        device.setPageMargins(QMarginsF());
    }
    DirectPrinter printer(device);
    if (!printer.isActive()) {
        error = QString::fromLatin1(NotPrinted).arg(doc.title);
        return false;
    }
    printer.setFontName(doc.fontName);
    printer.setFontSize(doc.fontSize);
    bool first = true;
    for (const DirectPage& page : doc.pages) {
        // A new page is asked for between pages only, so the first page goes on the sheet the
        // printer already has open.
        if (!first && !printer.NewPage()) {
            error = QString::fromLatin1(NotPrinted).arg(doc.title);
            return false;
        }
        first = false;
        for (const DirectLine& line : page.lines) {
            // The size is set afresh for each line, so a line with its own size does not pass it
            // on to the next.
            printer.setFontSize(line.fontSize > 0 ? line.fontSize : doc.fontSize);
            // A negative y means no fixed position: the line goes where the printing before it
            // left CurrentY.
            if (line.y >= 0)
                printer.CurrentY = line.y;
            if (line.segments.isEmpty()) {
                printer.CurrentX = 0;
                printer.Print();
                continue;
            }
            for (qsizetype i = 0; i < line.segments.size(); ++i) {
                const DirectSegment& seg = line.segments[i];
                printer.CurrentX = seg.x;
                if (seg.zoneColumns > 0) {
                    const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
                    // A zone is zoneColumns average letter widths wide, and the text starts at the
                    // next zone border after seg.x. With a zone of 1400, x 1500 gives floor(1.07)
                    // + 1 = 2 and so 2800; an x exactly on a border, 1400, also moves on to 2800.
                    const double zone = seg.zoneColumns * printer.TextWidth(sample) / sample.size();
                    if (zone > 0)
                        printer.CurrentX = (std::floor(seg.x / zone) + 1) * zone;
                }
                // The flag is true for the last segment only, so the segments before it stay on
                // the same line.
                if (!printer.Print(seg.text, i + 1 == line.segments.size())) {
                    error = QString::fromLatin1(NotPrinted).arg(doc.title);
                    return false;
                }
            }
        }
    }
    printer.EndDoc();
    return true;
}

void installDirectPrintService()
{
    installDirectPrint([](const DirectDocument& doc, const QString& printerName, QString& error) {
        if (isPdfPrinter(printerName) || !anySystemPrinter()) {
            const QString file = newMeetFolderPdf(doc.title, QString());
            if (file.isEmpty()) {
                error = QString::fromLatin1(NoPdfFile);
                return false;
            }
            QPdfWriter pdf(file);
            pdf.setTitle(doc.title);
            if (!drawDirectDocument(doc, pdf, error)) {
                QFile::remove(file);
                return false;
            }
            return true;
        }
        QPrinter printer(QPrinter::HighResolution);
        // With an empty name QPrinter keeps the system's default printer.
        if (!printerName.isEmpty())
            printer.setPrinterName(printerName);
        printer.setDocName(doc.title);
        // Full page puts the origin at the paper's corner instead of the printable area's, as the
        // document's positions expect.
        printer.setFullPage(true);
        if (!printer.isValid()) {
            error = QString::fromLatin1(CannotPrint).arg(printerName);
            return false;
        }
        return drawDirectDocument(doc, printer, error);
    });
}
