/*
 * Turns a laid-out page model into a list of faults, and each fault into a sentence. The check
 * goes page by page in two passes. The first measures each text, reports the faults it has on its
 * own and records the rectangle its ink covers; the second compares those rectangles pair by pair
 * for overlaps. Findings therefore come out by page, with a page's overlaps after its other
 * faults. The model is only read.
 */
#include "platform/report/reportcheck.h"

#include <QLineF>

#include <algorithm>

#include "platform/report/reportlayout.h"
#include "platform/report/reportmeasure.h"

namespace
{

// Room for rounding between the measure and the paint, in points.
constexpr double Tolerance = 0.25;

// One decimal with a point whatever the locale: 141.23 gives "141.2".
QString number(double v)
{
    return QString::number(v, 'f', 1);
}

} // namespace

QString ReportLayoutFinding::describe(const QString& templateName) const
{
    const auto name = [](const QString& band, const QString& item, const QString& text) {
        return QStringLiteral("%1, item \"%2\" (\"%3\")").arg(band, item, text.trimmed());
    };
    QString what;
    switch (kind) {
    case Overlap:
        what = QStringLiteral("prints over %1").arg(name(otherBand, otherItem, otherText));
        break;
    case OutOfBox:
        what = QStringLiteral("runs out of its box");
        break;
    case OffPage:
        what = QStringLiteral("runs off the page");
        break;
    case TooSmall:
        what = QStringLiteral("is too small to read");
        break;
    }
    // The item's name and the fault go in with one call, so a "%1" within the printed text stays
    // as it is.
    QString s =
        QStringLiteral("%1, page %2, %3 %4").arg(templateName).arg(page).arg(name(band, item, text), what);
    if (!detail.isEmpty())
        s += QStringLiteral(" (%1)").arg(detail);
    return s;
}

QVector<ReportLayoutFinding> checkReportLayout(const ReportPageModel& model)
{
    QVector<ReportLayoutFinding> out;
    ReportTextMeasure measure;
    const QSizeF paper = model.paperSize();
    const QRectF sheet(QPointF(0, 0), paper);
    for (int p = 0; p < model.pages.size(); ++p) {
        const ReportPage& page = model.pages.at(p);
        // Where each text puts ink: inside its box (the paint cuts it there), as wide as it measures.
        QVector<QRectF> ink;
        ink.reserve(page.texts.size());
        for (const PageText& t : page.texts) {
            // One finding serves all the faults of this text: the list takes a copy, and the next
            // fault overwrites kind and detail. A text can thus be reported more than once.
            ReportLayoutFinding f;
            f.page = p + 1;
            f.band = t.band;
            f.item = t.item;
            f.text = t.text;
            const QRectF box = t.rect;
            QSizeF size;
            if (t.wrap) {
                size = measure.wrapped(t.font, t.text, box.width(), t.align);
            } else {
                size = measure.line(t.font, t.text);
            }
            // A blank text prints nothing and has no faults. Its empty rectangle must still be
            // added, since the second pass reads ink[i] as belonging to texts[i].
            if (t.text.trimmed().isEmpty()) {
                ink.append(QRectF());
                continue;
            }
            if (t.font.size < ReadableFontSize) {
                f.kind = ReportLayoutFinding::TooSmall;
                f.detail = QStringLiteral("%1 pt, below %2 pt").arg(number(t.font.size), number(ReadableFontSize));
                out.append(f);
            }
            // A text fitted smaller than its item's font is set lower, on the item's baseline.
            const double drop = measure.baselineDrop(t);
            // The drop uses up height: in a box 12 pt high, a text 11 pt high set 2 pt lower needs
            // 13 pt and is reported. In a box 120 pt wide, 120.2 pt passes and 120.3 pt does not.
            if (size.width() > box.width() + Tolerance || drop + size.height() > box.height() + Tolerance) {
                f.kind = ReportLayoutFinding::OutOfBox;
                f.detail = QStringLiteral("%1 x %2 pt in a box of %3 x %4 pt")
                               .arg(number(size.width()), number(size.height()), number(box.width()),
                                    number(box.height()));
                out.append(f);
            }
            const double w = std::min(size.width(), box.width());
            const double h = std::min(size.height(), box.height() - drop);
            // Left is the default for other alignments. A text 40 pt wide centred in a box from 10
            // to 110 starts at 10 + (100 - 40) / 2 = 40.
            double left = box.left();
            if (t.align & Qt::AlignRight)
                left = box.right() - w;
            else if (t.align & Qt::AlignHCenter)
                left = box.left() + (box.width() - w) / 2;
            const QRectF r(left, box.top() + drop, w, h);
            ink.append(r);
            // On a round label every line keeps inside the circle.
            for (const QRectF& cell : page.roundCells) {
                // The label is the first cell that holds the middle of the box; pages without
                // round labels have no cells.
                if (!cell.contains(box.center()))
                    continue;
                const QPointF centre = cell.center();
                const double radius = std::min(cell.width(), cell.height()) / 2;
                // The farthest corner decides, as a line whose corners lie in the circle lies in
                // it whole. With radius 50, a corner 40 across and 30 up reaches 50 and passes; 40
                // and 31 reach 50.6 and are reported.
                double reach = 0;
                for (const QRectF& l : measure.lines(t))
                    for (const QPointF& corner : {l.topLeft(), l.topRight(), l.bottomLeft(), l.bottomRight()})
                        reach = std::max(reach, QLineF(centre, corner).length());
                if (reach > radius + Tolerance) {
                    f.kind = ReportLayoutFinding::OutOfBox;
                    f.detail = QStringLiteral(
                                   "a line reaches %1 pt from the centre of a round label of radius %2 pt")
                                   .arg(number(reach), number(radius));
                    out.append(f);
                }
                break;
            }
            // Tests the ink, not the box: a box may stick out of the paper while its text stays on
            // it.
            if (!sheet.adjusted(-Tolerance, -Tolerance, Tolerance, Tolerance).contains(r)) {
                f.kind = ReportLayoutFinding::OffPage;
                f.detail = QStringLiteral("at %1, %2 to %3, %4 pt on paper of %5 x %6 pt")
                               .arg(number(r.left()), number(r.top()), number(r.right()), number(r.bottom()),
                                    number(paper.width()), number(paper.height()));
                out.append(f);
            }
        }
        for (int i = 0; i < page.texts.size(); ++i) {
            if (ink[i].isEmpty())
                continue;
            // Starting at i + 1 takes each pair once, and the text earlier in the page's list
            // becomes the finding's item.
            for (int j = i + 1; j < page.texts.size(); ++j) {
                if (ink[j].isEmpty())
                    continue;
                const QRectF both = ink[i].intersected(ink[j]);
                // Both sides must exceed the tolerance, so neighbours that touch pass: 30 x 0.2 pt
                // shared is ignored, 30 x 1 pt is reported.
                if (both.width() <= Tolerance || both.height() <= Tolerance)
                    continue;
                const PageText& a = page.texts.at(i);
                const PageText& b = page.texts.at(j);
                ReportLayoutFinding f;
                f.kind = ReportLayoutFinding::Overlap;
                f.page = p + 1;
                f.band = a.band;
                f.item = a.item;
                f.text = a.text;
                f.otherBand = b.band;
                f.otherItem = b.item;
                f.otherText = b.text;
                f.detail =
                    QStringLiteral("%1 x %2 pt shared").arg(number(both.width()), number(both.height()));
                out.append(f);
            }
        }
    }
    return out;
}
