/*
 * Prints score pages through one document that is opened on demand. The drawing and measuring
 * calls go through begin(), which reuses the open printer or asks the installed device source for
 * a new device. finish() closes the document, and the next such call starts another.
 */
#include "scoring/ui/scoreprintjob.h"

#include "common/directprint.h"
#include "common/printers.h"
#include "common/printreport.h"
#include "common/ui/pageheader.h"
#include "platform/prompts.h"
#include "platform/report/directprinter.h"

#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

namespace
{

constexpr qint16 HeadingFailed = 11111;
const char* const CannotPrint = "The scores could not be printed: the printer cannot be started.";

// Returns null when no PDF file name is obtained or the system printer is not valid; begin() then
// reports failure.
std::unique_ptr<QPagedPaintDevice> platformDevice()
{
    const QString name = directPrinterName();
    if (isPdfPrinter(name) || !anySystemPrinter()) {
        const QString file = newMeetFolderPdf(QStringLiteral("Scores"), QString());
        if (file.isEmpty())
            return nullptr;
        auto pdf = std::make_unique<QPdfWriter>(file);
        pdf->setTitle(QStringLiteral("Scores"));
        return pdf;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Without a name QPrinter keeps the system's default printer.
    if (!name.isEmpty())
        printer->setPrinterName(name);
    printer->setDocName(QStringLiteral("Scores"));
    if (!printer->isValid())
        return nullptr;
    return printer;
}

ScorePrintDevice& deviceSource()
{
    static ScorePrintDevice source = &platformDevice;
    return source;
}

} // namespace

ScorePrintDevice installScorePrintDevice(ScorePrintDevice device)
{
    ScorePrintDevice old = deviceSource();
    // An empty function restores the platform device, so begin() has a callable source.
    deviceSource() = device ? std::move(device) : ScorePrintDevice(&platformDevice);
    return old;
}

ScorePrintJob::ScorePrintJob() = default;

ScorePrintJob::~ScorePrintJob()
{
    finish();
}

bool ScorePrintJob::begin()
{
    // An existing printer is not replaced even if inactive; finish() must clear it before a new
    // start is tried. When no device was obtained, the next call asks the source again.
    if (m_printer)
        return m_printer->isActive();
    m_device = deviceSource()();
    if (!m_device)
        return false;
    m_printer = std::make_unique<DirectPrinter>(*m_device);
    return m_printer->isActive();
}

void ScorePrintJob::finish()
{
    if (m_printer)
        m_printer->EndDoc();
    // The printer draws on the device by reference, so it must go first.
    m_printer.reset();
    m_device.reset();
}

void ScorePrintJob::pageHeader(double fontSize, qint16& page)
{
    // Without a printer the heading fails as PrintPageHeader does when the printer refuses it; the
    // director is told, since nothing else shows that nothing was printed.
    if (!begin()) {
        // Drops a printer that did not become active, so that a later heading can try again.
        finish();
        page = HeadingFailed;
        MsgBox(QString::fromLatin1(CannotPrint), vb::Critical);
        return;
    }
    PrintPageHeader(*m_printer, fontSize, page);
}

double ScorePrintJob::textHeight()
{
    return begin() ? m_printer->TextHeight() : 0;
}

double ScorePrintJob::scaleHeight()
{
    if (!begin())
        return 0;
    // Converts device pixels to 1440ths of an inch: 6600 pixels at 600 per inch are 11 inches,
    // giving 15840.
    return m_device->height() * 1440.0 / m_device->logicalDpiY();
}

void ScorePrintJob::setFontSize(double points)
{
    if (begin())
        m_printer->setFontSize(points);
}

void ScorePrintJob::setBold(bool bold)
{
    if (begin())
        m_printer->setFontBold(bold);
}

void ScorePrintJob::printLine(const QString& text)
{
    if (begin())
        m_printer->Print(text);
}

void ScorePrintJob::newPage()
{
    if (begin())
        m_printer->NewPage();
}

void ScorePrintJob::endDoc()
{
    finish();
}
