/*
 * Draws text on a paged device while callers think in twips; one factor from the device's
 * resolution converts both ways. Measuring and drawing use the same font object, so a caller must
 * set the font before asking for a width or a centred position. Each print moves the public
 * position, which callers may also set between prints. Painting starts in the constructor and
 * stops at EndDoc, after which printing and new pages fail.
 */
#include "platform/report/directprinter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

#include <cmath>

namespace
{

constexpr double TwipsPerInch = 1440.0;

} // namespace

DirectPrinter::DirectPrinter(QPagedPaintDevice& device) : m_device(device)
{
    m_painter.begin(&device);
    setFontName(QStringLiteral("Courier New"));
    setFontSize(10);
}

DirectPrinter::~DirectPrinter()
{
    EndDoc();
}

double DirectPrinter::toTwips() const
{
    // At 600 dots to the inch a dot is 1440 / 600 = 2.4 twips. The horizontal resolution serves
    // for heights as well.
    return TwipsPerInch / m_device.logicalDpiX();
}

double DirectPrinter::PageWidth() const
{
    return m_device.pageLayout().fullRect(QPageLayout::Inch).width() * TwipsPerInch;
}

double DirectPrinter::ScaleWidth() const
{
    return m_device.width() * toTwips();
}

double DirectPrinter::TextWidth(const QString& text) const
{
    return QFontMetricsF(m_font, &m_device).horizontalAdvance(text) * toTwips();
}

double DirectPrinter::TextHeight() const
{
    return QFontMetricsF(m_font, &m_device).height() * toTwips();
}

void DirectPrinter::setFontName(const QString& name)
{
    m_fontName = name;
    m_font.setFamily(name);
    m_font.setStyleHint(QFont::TypeWriter);
}

void DirectPrinter::setFontSize(double points)
{
    m_font.setPointSizeF(points);
}

void DirectPrinter::setFontBold(bool bold)
{
    m_font.setBold(bold);
}

bool DirectPrinter::Print(const QString& text, bool endLine)
{
    if (!m_painter.isActive())
        return false;
    m_painter.setFont(m_font);
    const double scale = 1.0 / toTwips();
    const QFontMetricsF metrics(m_font, &m_device);
    // drawText takes the baseline, while CurrentY is the top of the line; the ascent makes up the
    // difference.
    if (!text.isEmpty())
        m_painter.drawText(QPointF(CurrentX * scale, CurrentY * scale + metrics.ascent()), text);
    if (endLine) {
        CurrentX = 0;
        CurrentY += TextHeight();
    } else {
        CurrentX += TextWidth(text);
    }
    return true;
}

bool DirectPrinter::NewPage()
{
    // The position returns to the corner even when the device refuses the page.
    CurrentX = 0;
    CurrentY = 0;
    return m_painter.isActive() && m_device.newPage();
}

void DirectPrinter::EndDoc()
{
    if (m_painter.isActive())
        m_painter.end();
}

int centerXFor(double pageWidth, double textWidth)
{
    // A 12240-twip page and a 2880-twip text give 4680 - 360 = 4320. A text wider than the page
    // gives a negative half, which floor rounds down where the cast alone would round towards
    // zero.
    return int(std::floor((pageWidth - textWidth) / 2)) - 360;
}

int CenterX(const DirectPrinter& printer, const QString& text)
{
    return centerXFor(printer.PageWidth(), printer.TextWidth(text));
}

bool printPageHeading(DirectPrinter& printer, const QString& title, const QString& date,
                      const QString& pageField, double fontSize)
{
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontSize(12);
    printer.setFontBold(true);
    printer.Print();

    printer.CurrentX = CenterX(printer, title);
    if (!printer.Print(title))
        return false;

    printer.CurrentX = CenterX(printer, date);
    printer.Print(date, false);
    if (!pageField.isEmpty()) {
        // Ten character widths in from the right edge, measured while the font is still 12 bold;
        // setting size 10 first would move the field to the right.
        const double x = printer.ScaleWidth() - 10 * printer.TextWidth(QStringLiteral("X"));
        printer.setFontSize(10);
        printer.CurrentX = x;
        // This ends the date's line, so the step down is the height of the 10-point font.
        printer.Print(pageField);
        printer.setFontSize(12);
    } else {
        printer.Print();
    }
    printer.setFontBold(false);
    printer.Print();
    printer.setFontSize(fontSize);
    return true;
}
