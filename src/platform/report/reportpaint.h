#pragma once

#include <QString>

#include <functional>

struct ReportFontSpec;
struct ReportPageModel;
class QFont;
class QPainter;
class QPrinter;

// Paints every page of the model with `painter`, already begun on a paged device whose origin is
// the paper's corner (QPrinter with full page, QPdfWriter without margins). `scale` is device
// pixels per point. Starts a new device page between pages through `newPage`.
void paintReportPages(const ReportPageModel& model, QPainter& painter, double scale,
                      const std::function<bool()>& newPage);

// Sets the printer's paper, orientation and full-page mode from the model (printer name, copies
// and the rest stay as the caller set them), then paints. False when the printer cannot be begun.
bool printReportModel(const ReportPageModel& model, QPrinter& printer);

// Writes the model as a PDF file. False with `error` when the file cannot be written.
bool writeReportPdf(const ReportPageModel& model, const QString& fileName, QString& error);

// The font family that stands for a template's "sans", "serif" or "mono".
QString reportFontFamily(const QString& templateFamily);

// The font a template's font stands for, as the paint and the measure of texts use it.
QFont reportFont(const ReportFontSpec& spec);
