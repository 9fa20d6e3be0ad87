#pragma once

#include <QString>
#include <QVector>

struct ReportPageModel;

// A fault of a laid-out page that a reader would see on paper: text printed over other text, text
// that does not fit its box (cut off) or leaves the paper, or text too small to read.
struct ReportLayoutFinding {
    enum Kind { Overlap, OutOfBox, OffPage, TooSmall };
    Kind kind = OutOfBox;
    int page = 0;      // from 1
    QString band;      // where the text's band stands in the template ("detail[2]")
    QString item;      // the item's field, or its text as written
    QString text;      // the text as laid out
    QString otherBand; // Overlap: the other text
    QString otherItem;
    QString otherText;
    QString detail; // sizes, for the reader

    // "zarnhs2, page 1, detail[2], field NAMEE "...": runs out of its box (141.2 pt in 120 pt)".
    QString describe(const QString& templateName) const;
};

// The smallest font size (points) that still reads on paper.
inline constexpr double ReadableFontSize = 6;

// Measures every text of the model with the fonts the paint uses and reports each fault. Needs a
// QGuiApplication (the fonts).
QVector<ReportLayoutFinding> checkReportLayout(const ReportPageModel& model);
