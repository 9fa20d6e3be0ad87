#include "platform/report/reportmeasure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/report/reportlayout.h"
#include "platform/report/reportpaint.h"

namespace
{

constexpr int MeasureDpi = 720;
// The report fonts (DejaVu) kern no pair of characters wider by 0.08 em or more.
constexpr double MostPairKerning = 0.08;
// A device sets a font in whole pixels: at 288 dpi and finer (printers, PDF files, page images) the
// size it prints may be up to this much larger than asked. A fitted text leaves room for it.
constexpr double PixelRounding = 0.13;

// The text's length without its trailing blanks, which hang over the box's edge in the paint.
int shownLength(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return int(n);
}

} // namespace

struct ReportTextMeasure::Font {
    Font(const QFont& f, const QPaintDevice* device) : font(f), metrics(f, device) {}
    QFont font;
    QFontMetricsF metrics;
    std::vector<double> advances; // of each Latin-1 character, in device pixels; made on first need
};

ReportTextMeasure::ReportTextMeasure() : m_device(std::make_unique<QImage>(1, 1, QImage::Format_RGB32))
{
    const int dpm = qRound(MeasureDpi / 0.0254);
    m_device->setDotsPerMeterX(dpm);
    m_device->setDotsPerMeterY(dpm);
    m_scale = m_device->logicalDpiX() / 72.0;
}

ReportTextMeasure::~ReportTextMeasure() = default;

ReportTextMeasure::Font& ReportTextMeasure::font(const ReportFontSpec& spec)
{
    auto key = std::make_tuple(spec.family, spec.size, spec.bold, spec.italic);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.emplace(std::move(key), std::make_unique<Font>(reportFont(spec), m_device.get())).first;
    return *it->second;
}

QSizeF ReportTextMeasure::line(const ReportFontSpec& spec, const QString& text)
{
    const QFontMetricsF& fm = font(spec).metrics;
    return QSizeF(fm.horizontalAdvance(text, shownLength(text)) / m_scale, fm.height() / m_scale);
}

QSizeF ReportTextMeasure::wrapped(const ReportFontSpec& spec, const QString& text, double width,
                                  Qt::Alignment align)
{
    const QRectF r = font(spec).metrics.boundingRect(QRectF(0, 0, width * m_scale, 1e6),
                                                     int(align | Qt::TextWordWrap), text);
    return QSizeF(r.width() / m_scale, r.height() / m_scale);
}

QVector<QRectF> ReportTextMeasure::lines(const PageText& t)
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
        place(size.width(), baselineDrop(t), size.height());
        return out;
    }
    QTextLayout layout(t.text, font(t.font).font, m_device.get());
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

bool ReportTextMeasure::surelyFits(Font& f, const QString& text, double width)
{
    if (f.advances.empty()) {
        f.advances.resize(256);
        for (int c = 0; c < 256; ++c)
            f.advances[size_t(c)] = f.metrics.horizontalAdvance(QChar(c));
    }
    const int n = shownLength(text);
    // The advances of the characters, and for each pair the most that kerning can add, bound the
    // shaped width from above.
    double bound = n > 1 ? (n - 1) * MostPairKerning * f.font.pointSizeF() * m_scale : 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 256)
            return false;
        bound += f.advances[c];
    }
    return bound <= width * m_scale;
}

double ReportTextMeasure::fittedSize(const ReportFontSpec& spec, const QString& text, double width,
                                     double floor)
{
    if (spec.size <= floor || surelyFits(font(spec), text, width))
        return spec.size;
    const double full = line(spec, text).width();
    if (full <= width)
        return spec.size;
    // Sizes in tenths of a point: from the largest below the font's own down to the floor.
    const int top = int(std::ceil(spec.size * 10 - 1e-6)) - 1;
    const int bottom = int(std::ceil(floor * 10 - 1e-6));
    const auto fits = [&](int tenths) {
        ReportFontSpec s = spec;
        s.size = tenths / 10.0 + PixelRounding;
        return line(s, text).width() <= width;
    };
    // The width is nearly proportional to the size; hinting moves it a little either way.
    int tenths = std::clamp(int(std::floor(spec.size * 10 * width / full)), bottom, top);
    if (fits(tenths)) {
        while (tenths < top && fits(tenths + 1))
            ++tenths;
    } else {
        while (tenths > bottom) {
            --tenths;
            if (fits(tenths))
                break;
        }
    }
    return tenths / 10.0;
}

double ReportTextMeasure::baselineDrop(const PageText& t)
{
    if (t.baselineSize <= t.font.size)
        return 0;
    ReportFontSpec own = t.font;
    own.size = t.baselineSize;
    return (font(own).metrics.ascent() - font(t.font).metrics.ascent()) / m_scale;
}
