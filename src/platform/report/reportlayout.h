#pragma once

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <optional>

#include "platform/report/reporttemplate.h"

class ReportRowSource;

// The laid-out report: pages of text items and rules, in points from the paper's top-left corner.
// Pure data: painting it on a printer, a PDF or the preview adds nothing but pixels.
struct PageText {
    QRectF rect;
    QString text;
    ReportFontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    // A text fitted to its box in a smaller size than its item's font (`font` holds that size): the
    // item's own size, whose baseline it keeps. 0 for a text at its item's size.
    double baselineSize = 0;
    // Where the text comes from, for layout findings: the band ("detail[2]") and the item's field or text.
    QString band;
    QString item;
};

struct PageRule {
    QLineF line;
    double width = 0.5;
};

struct ReportPage {
    QVector<PageText> texts;
    QVector<PageRule> rules;
    // Circular labels: the square round each label's circle, for the layout check.
    QVector<QRectF> roundCells;

    // The page's texts as lines, read top to bottom and left to right (items whose tops are within
    // two points share a line, joined by one blank). For tests and diagnostics.
    QStringList lines() const;
};

struct ReportPageModel {
    QString name;
    QString title; // the document's title ("Heat Sheet"); the template's name when it gives none
    QPageSize pageSize = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QVector<ReportPage> pages;

    // Paper size in points as it lies: width and height swapped for landscape.
    QSizeF paperSize() const;
    // The title as a file name without its extension: characters no file name may hold are blanks.
    QString fileBaseName() const;
};

struct ReportLayoutOptions {
    // Set by the print destination; the template's own orientation otherwise.
    std::optional<QPageLayout::Orientation> orientation;
};

// Reads the template's table and header row from `source`, sorts, and lays out every page.
// Returns nothing, with `error` set, when a table cannot be read or the template names a field that
// its table lacks.
std::optional<ReportPageModel> layoutReport(const ReportTemplate& t, ReportRowSource& source,
                                            const ReportLayoutOptions& options, QString& error);
