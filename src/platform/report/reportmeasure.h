#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <map>
#include <memory>
#include <tuple>

#include "platform/report/reporttemplate.h"

struct PageText;
class QImage;

// Measures report texts with the fonts the paint uses, on a device of 720 dpi so that hinting at
// small sizes does not count. The layout check and the layout's fit to a box measure alike through
// it. Needs a QGuiApplication (the fonts).
class ReportTextMeasure
{
public:
    ReportTextMeasure();
    ~ReportTextMeasure();
    ReportTextMeasure(const ReportTextMeasure&) = delete;
    ReportTextMeasure& operator=(const ReportTextMeasure&) = delete;

    // Width of the text (trailing blanks hang over the edge, as in the paint) and height of a line.
    QSizeF line(const ReportFontSpec& spec, const QString& text);
    // Size of the text broken into lines at `width` points.
    QSizeF wrapped(const ReportFontSpec& spec, const QString& text, double width, Qt::Alignment align);
    // Where each printed line of a text puts ink inside its box (cut to the box, as the paint cuts).
    QVector<QRectF> lines(const PageText& t);

    // The size a text of one line prints at in a box `width` points wide: the font's own size when the
    // text fits, else the largest smaller size (in tenths of a point) at which it fits, never below
    // `floor`. A text that does not fit even at `floor` gets `floor`.
    double fittedSize(const ReportFontSpec& spec, const QString& text, double width, double floor);

    // How far below its box's top a text printed smaller than its item's font is set, so that it
    // stands on the baseline of the item's own size (0 for a text at its item's size).
    double baselineDrop(const PageText& t);

private:
    struct Font;
    Font& font(const ReportFontSpec& spec);
    // Whether the text is sure to fit `width` at the font's size without shaping it.
    bool surelyFits(Font& f, const QString& text, double width);

    std::unique_ptr<QImage> m_device;
    double m_scale = 10; // device pixels per point
    std::map<std::tuple<QString, double, bool, bool>, std::unique_ptr<Font>> m_fonts;
};
