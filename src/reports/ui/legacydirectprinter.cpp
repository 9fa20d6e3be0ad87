/*
 * Passes line-printer calls straight through to a DirectPrinter and takes the page height from the
 * paint device behind it. The two must describe the same page, since text goes to one and the
 * height comes from the other.
 */
#include "reports/ui/legacydirectprinter.h"

#include "common/ui/pageheader.h"
#include "platform/report/directprinter.h"

#include <QPagedPaintDevice>

void DirectLegacyPrinter::print(const QString& text, bool endLine)
{
    m_printer.Print(text, endLine);
}

void DirectLegacyPrinter::setBold(bool bold)
{
    m_printer.setFontBold(bold);
}

void DirectLegacyPrinter::setFontName(const QString& name)
{
    m_printer.setFontName(name);
}

void DirectLegacyPrinter::setFontSize(int points)
{
    m_printer.setFontSize(points);
}

int DirectLegacyPrinter::textHeight(const QString&)
{
    return static_cast<int>(m_printer.TextHeight());
}

int DirectLegacyPrinter::printableHeight()
{
    // A device that reports no resolution counts as 72 dpi, which also avoids dividing by zero.
    // 792 units at 72 dpi give 15840 twips.
    const int dpi = m_device.logicalDpiY() > 0 ? m_device.logicalDpiY() : 72;
    return m_device.height() * 1440 / dpi;
}

void DirectLegacyPrinter::newPage()
{
    m_printer.NewPage();
}

void DirectLegacyPrinter::endDocument()
{
    m_printer.EndDoc();
}

void DirectLegacyPrinter::pageHeading(int fontSize, qint16& pageNumber)
{
    PrintPageHeader(m_printer, fontSize, pageNumber);
}
