/*
 * Paints chosen texts of a report page into an image and judges them by their dark pixels. Layout
 * boxes are in points and images in pixels, so each box is scaled before it is compared. The
 * combined check paints an item twice, in its own boxes and in widened ones, and any difference
 * means the text was clipped.
 */
#include "support/pageimage.h"

#include "platform/report/reportpaint.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

QImage itemImage(ReportPageModel model, const QString& item, bool uncut, int page)
{
    // Four pixels to the point make 288 to the inch, or 11339 dots per metre after rounding.
    const double scale = PageImageScale;
    QImage image((model.paperSize() * scale).toSize(), QImage::Format_RGB32);
    // The fonts' point sizes are resolved against the image's own resolution.
    image.setDotsPerMeterX(qRound(72 * scale / 0.0254));
    image.setDotsPerMeterY(qRound(72 * scale / 0.0254));
    image.fill(Qt::white);
    ReportPage only;
    for (PageText t : model.pages.at(page).texts) {
        if (t.item != item)
            continue;
        // Only the right edge moves, so the text's left edge stays where it was.
        if (uncut)
            t.rect.setWidth(model.paperSize().width() - t.rect.x());
        only.texts << t;
    }
    // The model is a copy, so the caller's pages stay as they are.
    model.pages = {only};
    QPainter painter(&image);
    paintReportPages(model, painter, scale, [] { return false; });
    painter.end();
    return image;
}

int inkOutside(const QImage& image, const ReportPageModel& model, const QString& item, int page)
{
    const double scale = PageImageScale;
    QVector<QRectF> boxes;
    // One pixel of slack on each side: a box from 10 to 20 points covers pixels 39 to 81.
    for (const PageText& t : model.pages.at(page).texts)
        if (t.item == item)
            boxes << QRectF(t.rect.topLeft() * scale, t.rect.size() * scale).adjusted(-1, -1, 1, 1);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Paler pixels, such as the soft edges of letters, do not count as ink.
            if (qGray(line[x]) >= 128)
                continue;
            const QPointF at(x + 0.5, y + 0.5);
            outside +=
                std::none_of(boxes.cbegin(), boxes.cend(), [&](const QRectF& b) { return b.contains(at); });
        }
    }
    return outside;
}

int inkBottom(const QImage& image, const QRectF& box)
{
    const double scale = PageImageScale;
    const int left = std::max(0, int(std::floor(box.left() * scale)));
    const int right = std::min(image.width(), int(std::ceil(box.right() * scale)));
    const int top = std::max(0, int(std::floor(box.top() * scale)));
    // Searches upwards, so the first dark pixel found gives the lowest row. A bottom at 20.1
    // points is 80.4 pixels, and the search starts at row 80.
    for (int y = std::min(image.height(), int(std::ceil(box.bottom() * scale))) - 1; y >= top; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = left; x < right; ++x)
            if (qGray(line[x]) < 128)
                return y;
    }
    return -1;
}

int expectWholeOnTheBaseline(const ReportPageModel& model, const QString& item, const QString& reference,
                             int page)
{
    const QImage printed = itemImage(model, item, false, page);
    EXPECT_TRUE(printed == itemImage(model, item, true, page)) << item.toStdString() << " is cut at its box";
    EXPECT_EQ(inkOutside(printed, model, item, page), 0) << item.toStdString() << " runs out of its box";
    const QImage others = itemImage(model, reference, false, page);
    int compared = 0;
    for (const PageText& t : model.pages.at(page).texts) {
        if (t.item != item)
            continue;
        for (const PageText& r : model.pages.at(page).texts) {
            // Boxes count as level when their tops differ by at most 0.01 point.
            if (r.item != reference || r.text.trimmed().isEmpty() ||
                std::abs(r.rect.top() - t.rect.top()) > 0.01)
                continue;
            EXPECT_EQ(inkBottom(printed, t.rect), inkBottom(others, r.rect))
                << t.text.toStdString() << " at " << t.font.size << " pt beside " << r.text.toStdString();
            ++compared;
        }
    }
    // Zero means no text found a partner, so callers should check the count too.
    return compared;
}
