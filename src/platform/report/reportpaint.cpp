/*
 * Paints a laid-out page model, measured in points, onto a printer or into a PDF file. Both
 * destinations go through the same page loop, each handing it its dots per point as the scale and
 * its own way to start a page. Positions and rule widths are multiplied by that scale while fonts
 * keep their point sizes, so the scale must match the resolution the device reports.
 */
#include "platform/report/reportpaint.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <functional>

#include "platform/report/reportlayout.h"

// The match is exact and case-sensitive; a name other than these three is passed on as a font
// family of its own.
QString reportFontFamily(const QString& templateFamily)
{
    if (templateFamily == QLatin1String("sans"))
        return QStringLiteral("DejaVu Sans");
    if (templateFamily == QLatin1String("serif"))
        return QStringLiteral("DejaVu Serif");
    if (templateFamily == QLatin1String("mono"))
        return QStringLiteral("DejaVu Sans Mono");
    return templateFamily;
}

QFont reportFont(const ReportFontSpec& spec)
{
    QFont font(reportFontFamily(spec.family));
    if (spec.isMono())
        font.setStyleHint(QFont::Monospace);
    // Point sizes are resolved against the device's own resolution, as the rectangles are.
    font.setPointSizeF(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

// The painter must already be active on its first page: `newPage` runs only between pages, twice
// for three pages. When it returns false the remaining pages are left out.
void paintReportPages(const ReportPageModel& model, QPainter& painter, double scale,
                      const std::function<bool()>& newPage)
{
    for (int p = 0; p < model.pages.size(); ++p) {
        if (p > 0 && !newPage())
            return;
        const ReportPage& page = model.pages.at(p);
        for (const PageRule& r : page.rules) {
            QPen pen(Qt::black);
            pen.setWidthF(r.width * scale);
            painter.setPen(pen);
            painter.drawLine(QLineF(r.line.p1() * scale, r.line.p2() * scale));
        }
        painter.setPen(Qt::black);
        for (const PageText& t : page.texts) {
            const QFont font = reportFont(t.font);
            painter.setFont(font);
            QRectF rect(t.rect.topLeft() * scale, t.rect.size() * scale);
            if (t.baselineSize > t.font.size) {
                // A text fitted to its box stands on the baseline of its item's own size.
                QFont own = font;
                own.setPointSizeF(t.baselineSize);
                // Both ascents are in device pixels, like the scaled box: with ascents of 40 and
                // 32 the top moves down by 8. Only the top edge moves, so the bottom still bounds
                // the text.
                rect.setTop(rect.top() + QFontMetricsF(own, painter.device()).ascent() -
                            QFontMetricsF(font, painter.device()).ascent());
            }
            painter.drawText(
                rect, int(t.align | Qt::AlignTop) | (t.wrap ? Qt::TextWordWrap : Qt::TextSingleLine), t.text);
        }
    }
}

namespace
{

QPageLayout fullPageLayout(const ReportPageModel& model)
{
    return QPageLayout(model.pageSize, model.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace

bool printReportModel(const ReportPageModel& model, QPrinter& printer)
{
    // Puts the origin at the paper's corner, where the model's coordinates start, instead of at
    // the printable area's.
    printer.setFullPage(true);
    printer.setPageLayout(fullPageLayout(model));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // At 600 dpi this is 8.33, so 72 points cover 600 dots, one inch.
    const double scale = printer.resolution() / 72.0;
    paintReportPages(model, painter, scale, [&printer] { return printer.newPage(); });
    return painter.end();
}

bool writeReportPdf(const ReportPageModel& model, const QString& fileName, QString& error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("The file %1 cannot be written: %2").arg(fileName, file.errorString());
        return false;
    }
    QPdfWriter writer(&file);
    writer.setTitle(model.title.isEmpty() ? model.name : model.title);
    writer.setCreator(QStringLiteral("Corvalen"));
    writer.setResolution(600);
    writer.setPageLayout(fullPageLayout(model));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = QStringLiteral("The file %1 cannot be written.").arg(fileName);
        return false;
    }
    paintReportPages(model, painter, writer.resolution() / 72.0, [&writer] { return writer.newPage(); });
    // Ending the painter completes the PDF, so it must come before the close. Closing flushes
    // buffered bytes, and a full disk may show only then, hence the error check afterwards.
    painter.end();
    file.close();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("The file %1 cannot be written: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}
