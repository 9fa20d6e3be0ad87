#pragma once

#include "platform/report/reportlayout.h"

#include <QImage>
#include <QRectF>
#include <QString>

// A laid-out report page as paper: painted as the printer paints it, four pixels to the point.
inline constexpr double PageImageScale = 4;

// The texts of one item on a page, painted alone; `uncut`: in boxes as wide as the paper.
QImage itemImage(ReportPageModel model, const QString& item, bool uncut, int page = 0);

// The ink of an item's image that lies outside the item's boxes on that page, in pixels.
int inkOutside(const QImage& image, const ReportPageModel& model, const QString& item, int page = 0);

// The lowest row of ink inside `box` (points), in pixels from the paper's top; -1 when there is none.
int inkBottom(const QImage& image, const QRectF& box);

// Each text of `item` on the page prints whole (the same pixels as in a box as wide as the paper,
// nothing outside its box) and stands on the line of the text of `reference` whose box starts at the
// same height: their ink ends on the same pixel row (both without descenders). Returns how many
// texts it compared with a reference.
int expectWholeOnTheBaseline(const ReportPageModel& model, const QString& item, const QString& reference,
                             int page = 0);
