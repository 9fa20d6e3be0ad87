/*
 * Prints a list of text lines on a paged device and starts a new page with a fresh heading once
 * the line count passes the page's limit. The device comes from a replaceable function held in one
 * static variable, by default a printer or a PDF writer picked from the meet's settings. If the
 * device, a heading or a line fails, the printout stops there and one message tells the user.
 */
#include "exchange/ui/clublistingprint.h"

#include "common/printers.h"
#include "common/printreport.h"
#include "common/ui/pageheader.h"
#include "platform/prompts.h"
#include "platform/report/directprinter.h"
#include "store/meetstate.h"

#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>

namespace
{
constexpr qint16 HeadingFailed = 11111;
const char* const DocumentName = "Club Listing";

std::unique_ptr<QPagedPaintDevice> reportPrinter()
{
    const QString name = meetState().Printer1Name.trimmed();
    if (isPdfPrinter(name) || !anySystemPrinter()) {
        const QString file = newMeetFolderPdf(QString::fromLatin1(DocumentName), QString());
        if (file.isEmpty())
            return nullptr;
        auto pdf = std::make_unique<QPdfWriter>(file);
        pdf->setTitle(QString::fromLatin1(DocumentName));
        return pdf;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // An empty name must not reach setPrinterName, which would switch QPrinter to PDF output.
    // Skipping the call keeps the default printer.
    if (!name.isEmpty())
        printer->setPrinterName(name);
    printer->setDocName(QString::fromLatin1(DocumentName));
    if (!printer->isValid())
        return nullptr;
    return printer;
}

ClubListingDevice& deviceSource()
{
    static ClubListingDevice source = &reportPrinter;
    return source;
}

void cannotPrint()
{
    MsgBox(QString::fromLatin1(clublistingprintmsg::CannotPrint), vb::Exclamation,
           QString::fromLatin1(clublistingprintmsg::Title));
}
} // namespace

ClubListingDevice installClubListingDevice(ClubListingDevice device)
{
    // Copied before the assignment below, so a caller can pass the result back in to restore the
    // former device.
    ClubListingDevice old = deviceSource();
    deviceSource() = device ? std::move(device) : ClubListingDevice(&reportPrinter);
    return old;
}

void printClubListing(const QStringList& lines)
{
    std::unique_ptr<QPagedPaintDevice> device = deviceSource()();
    if (!device) {
        cannotPrint();
        return;
    }
    DirectPrinter printer(*device);
    if (!printer.isActive()) {
        cannotPrint();
        return;
    }
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontSize(10);
    // Lines a page: (printable height - 4 lines - one inch) / line height, less the 3 lines kept free.
    const double h = printer.TextHeight();
    const int dpi = device->logicalDpiY() > 0 ? device->logicalDpiY() : 72;
    // Heights are in 1440ths of an inch. With 11 printable inches and h = 240: 15840 - 960 - 1440
    // = 13440, divided by 240 is 56, less 3 is 53. The loop below then puts 47 lines on a page, at
    // counts 3 to 49.
    const double printable = double(device->height()) * 1440.0 / dpi;
    const double h4 = std::round(4 * h);
    const int pageLength = h > 0 ? int(std::lround((printable - h4 - 1440) / h)) - 3 : 0;

    qint16 page = 1;
    // The first heading is printed before the loop, so an empty list still gives one page. The
    // call reports failure through page itself, which is why page is compared with HeadingFailed
    // straight afterwards.
    PrintPageHeader(printer, 10, page);
    if (page == HeadingFailed) {
        printer.EndDoc();
        cannotPrint();
        return;
    }
    int lineCount = 3;
    for (const QString& line : lines) {
        if (lineCount > pageLength - 4) {
            printer.NewPage();
            ++page;
            PrintPageHeader(printer, 10, page);
            if (page == HeadingFailed) {
                printer.EndDoc();
                cannotPrint();
                return;
            }
            lineCount = 3;
        }
        if (!printer.Print(line)) {
            printer.EndDoc();
            cannotPrint();
            return;
        }
        ++lineCount;
    }
    printer.EndDoc();
}
