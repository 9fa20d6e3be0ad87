#include "platform/report/reportcheck.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <map>

#include "platform/report/reportlayout.h"
#include "platform/report/reportpaint.h"

namespace
{

// Room for rounding between the measure and the paint, in points.
constexpr double Tolerance = 0.25;
// Fonts are measured on a device of this resolution, so that hinting at small sizes does not count.
constexpr int MeasureDpi = 720;

class Measure
{
public:
    Measure() : m_device(1, 1, QImage::Format_RGB32)
    {
        const int dpm = qRound(MeasureDpi / 0.0254);
        m_device.setDotsPerMeterX(dpm);
        m_device.setDotsPerMeterY(dpm);
        m_scale = m_device.logicalDpiX() / 72.0;
    }

    // Width of the text (trailing blanks hang over the edge, as in the paint) and height of a line.
    QSizeF line(const ReportFontSpec& spec, const QString& text)
    {
        const QFontMetricsF& fm = metrics(spec);
        QString shown = text;
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
        return QSizeF(fm.horizontalAdvance(shown) / m_scale, fm.height() / m_scale);
    }

    // Size of the text broken into lines at `width` points.
    QSizeF wrapped(const ReportFontSpec& spec, const QString& text, double width, Qt::Alignment align)
    {
        const QFontMetricsF& fm = metrics(spec);
        const QRectF r =
            fm.boundingRect(QRectF(0, 0, width * m_scale, 1e6), int(align | Qt::TextWordWrap), text);
        return QSizeF(r.width() / m_scale, r.height() / m_scale);
    }

    // Where each printed line of a text puts ink inside its box (cut to the box, as the paint cuts).
    QVector<QRectF> lines(const PageText& t)
    {
        QVector<QRectF> out;
        const QRectF box = t.rect;
        const auto place = [&](double width, double top, double height) {
            width = std::min(width, box.width());
            double left = box.left();
            if (t.align & Qt::AlignRight)
                left = box.right() - width;
            else if (t.align & Qt::AlignHCenter)
                left = box.left() + (box.width() - width) / 2;
            const double bottom = std::min(box.top() + top + height, box.bottom());
            if (box.top() + top < bottom)
                out.append(QRectF(left, box.top() + top, width, bottom - box.top() - top));
        };
        if (!t.wrap) {
            const QSizeF size = line(t.font, t.text);
            place(size.width(), 0, size.height());
            return out;
        }
        QTextLayout layout(t.text, font(t.font), &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        double y = 0;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(box.width() * m_scale);
            l.setPosition(QPointF(0, y));
            place(l.naturalTextWidth() / m_scale, y / m_scale, l.height() / m_scale);
            y += l.height();
        }
        layout.endLayout();
        return out;
    }

private:
    QFont font(const ReportFontSpec& spec) const
    {
        QFont font(reportFontFamily(spec.family));
        if (spec.isMono())
            font.setStyleHint(QFont::Monospace);
        font.setPointSizeF(spec.size);
        font.setBold(spec.bold);
        font.setItalic(spec.italic);
        return font;
    }

    const QFontMetricsF& metrics(const ReportFontSpec& spec)
    {
        const QString key = QStringLiteral("%1/%2/%3/%4")
                                .arg(spec.family)
                                .arg(spec.size)
                                .arg(int(spec.bold))
                                .arg(int(spec.italic));
        auto it = m_metrics.find(key);
        if (it == m_metrics.end())
            it = m_metrics.try_emplace(key, font(spec), &m_device).first;
        return it->second;
    }

    QImage m_device;
    double m_scale = 10;
    std::map<QString, QFontMetricsF> m_metrics;
};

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
    QString s =
        QStringLiteral("%1, page %2, %3 %4").arg(templateName).arg(page).arg(name(band, item, text), what);
    if (!detail.isEmpty())
        s += QStringLiteral(" (%1)").arg(detail);
    return s;
}

QVector<ReportLayoutFinding> checkReportLayout(const ReportPageModel& model)
{
    QVector<ReportLayoutFinding> out;
    Measure measure;
    const QSizeF paper = model.paperSize();
    const QRectF sheet(QPointF(0, 0), paper);
    for (int p = 0; p < model.pages.size(); ++p) {
        const ReportPage& page = model.pages.at(p);
        // Where each text puts ink: inside its box (the paint cuts it there), as wide as it measures.
        QVector<QRectF> ink;
        ink.reserve(page.texts.size());
        for (const PageText& t : page.texts) {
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
            if (t.text.trimmed().isEmpty()) {
                ink.append(QRectF());
                continue;
            }
            if (t.font.size < ReadableFontSize) {
                f.kind = ReportLayoutFinding::TooSmall;
                f.detail = QStringLiteral("%1 pt, below %2 pt").arg(number(t.font.size), number(ReadableFontSize));
                out.append(f);
            }
            if (size.width() > box.width() + Tolerance || size.height() > box.height() + Tolerance) {
                f.kind = ReportLayoutFinding::OutOfBox;
                f.detail = QStringLiteral("%1 x %2 pt in a box of %3 x %4 pt")
                               .arg(number(size.width()), number(size.height()), number(box.width()),
                                    number(box.height()));
                out.append(f);
            }
            const double w = std::min(size.width(), box.width());
            const double h = std::min(size.height(), box.height());
            double left = box.left();
            if (t.align & Qt::AlignRight)
                left = box.right() - w;
            else if (t.align & Qt::AlignHCenter)
                left = box.left() + (box.width() - w) / 2;
            const QRectF r(left, box.top(), w, h);
            ink.append(r);
            // On a round label every line keeps inside the circle.
            for (const QRectF& cell : page.roundCells) {
                if (!cell.contains(box.center()))
                    continue;
                const QPointF centre = cell.center();
                const double radius = std::min(cell.width(), cell.height()) / 2;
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
            for (int j = i + 1; j < page.texts.size(); ++j) {
                if (ink[j].isEmpty())
                    continue;
                const QRectF both = ink[i].intersected(ink[j]);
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
