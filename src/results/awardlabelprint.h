#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct DirectDocument;

// Printing the labels of an award-label run: the rows the run left in hstable4 of the report
// database go out through a label template, as one-label pages on the platform printer, or as text
// to a printer port, by the label format of the options record and the run's print-or-preview
// choice.

namespace awardprintmsg
{
inline constexpr const char* Document = "Award Labels";
inline constexpr const char* SheetTemplate = "zarnawards.rpt";
inline constexpr const char* CircularTemplate = "zarnawards6582.rpt";
inline constexpr const char* LabelPrinterTemplate = "zarnawards1.rpt";
inline constexpr const char* NotPrinted = "The award labels could not be printed: %1";
} // namespace awardprintmsg

// What the printing takes from the run.
struct AwardLabelOutput {
    qint16 PrintToPrinter = 1;  // the screen's print flag: 0 shows a template in the viewer; 1 after it
    bool Preview = false;       // the dialog was last closed with "Previe&w"
    int blanksBetween = 0;      // blank labels between events (text output only)
    bool savingRun = false;     // a run that collects saved labels prints nothing
    bool saveLabelsChecked = false;
};

// One label row of hstable4 as the text outputs read it.
struct TextLabel {
    QString EVNUM, EVENT, NAMEE, AGE, RELAY1, TEAM, PLACE, TIME, MESSAGE1;
};

// The five lines of a text label (the first, the heading line, stays empty); `gap` is the space
// between place and time ("   " on the platform printer, " " on a port).
QStringList textLabelLines(const TextLabel& l, bool relay, const QString& meetDate, const QString& gap);
// The bytes of the port output and the pages of the platform printer output of these labels.
QByteArray portLabels(const QList<TextLabel>& labels, const QList<bool>& relay, const QString& meetDate,
                      int blanksBetween);
DirectDocument pageLabels(const QList<TextLabel>& labels, const QList<bool>& relay, const QString& meetDate,
                          int blanksBetween);

// The printing stage of the run (after its last event, before its closing steps).
void printAwardLabels(AwardLabelOutput& out);
