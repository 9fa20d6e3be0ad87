/*
 * Sends the rows that a label run left in hstable4 to paper or to the viewer. printAwardLabels
 * reads the options record, renumbers the rows when names decide the order, and then picks one of
 * two routes. The template route hands a report name to the report printer, while the text route
 * loads the rows into memory and builds either port bytes or one page per label. The options
 * record must therefore be stored before printing starts. Failures on the text route are put to
 * the user, who can repeat the failed step or give up.
 */
#include "results/awardlabelprint.h"

#include "common/directprint.h"
#include "common/lptport.h"
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "results/awardlabeloptions.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/meetdate.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"

namespace
{

using namespace awardprintmsg;

constexpr double LabelWidthTwips = 5400;
constexpr double LabelHeightTwips = 1453;
constexpr double TextLeftTwips = 288;
constexpr int PrintZoneColumns = 14;

QString meetStartText()
{
    return meetDateText(meetDatabase().scalar(QStringLiteral("SELECT START FROM meet LIMIT 1")));
}

// Runs the step at least once and repeats it while it returns false and the user answers Yes. A
// false result means the user gave up, so the caller must not go on with half-read data.
template <typename F> bool untilPrintedOrGivenUp(F&& step)
{
    while (!step()) {
        if (MsgBox(QString::fromLatin1(awardlabelmsg::PrinterError), vb::YesNo + vb::Question,
                   QString::fromLatin1(awardlabelmsg::PrinterErrorTitle)) != vb::Yes)
            return false;
    }
    return true;
}

QString text(const Recordset& rs, const char* field)
{
    return rs.field(QString::fromLatin1(field)).toString();
}

// Numbers the rows 1, 2, 3 by name, replacing the ORDER values they had. Equal names fall back to
// rowid, which keeps the result repeatable.
void nameOrder(Database& report)
{
    // The whole block is the unit of retry: the row list is local and the updates share one
    // transaction, so a repeated attempt starts from nothing.
    retryWhenBusy([&] {
        Transaction t(report);
        Recordset rs = report.openRecordset(QStringLiteral("SELECT rowid FROM hstable4 ORDER BY NAMEE, rowid"));
        // The rowids are collected before the first UPDATE, so the query is not still being read
        // while its table changes.
        QList<qint64> rows;
        for (; !rs.eof(); rs.moveNext())
            rows << rs.field(0).toLongLong();
        for (qsizetype i = 0; i < rows.size(); ++i)
            report.execute(QStringLiteral("UPDATE hstable4 SET \"ORDER\" = ? WHERE rowid = ?"), {int(i + 1), rows[i]});
        t.commit();
    });
}

// Format 4 takes the circular template, 1 the sheet, and everything else the label printer
// template. That includes format 2, which arrives here only when Preview is set.
void templateOutput(AwardLabelOutput& out, QChar format)
{
    resumeNext([] { SetReportHeader(); });
    const char* name = format == QLatin1Char('4')   ? CircularTemplate
                       : format == QLatin1Char('1') ? SheetTemplate
                                                    : LabelPrinterTemplate;
    const bool labelPrinter = format != QLatin1Char('1') && format != QLatin1Char('4');
    if (out.PrintToPrinter != 0)
        PrintReportNow(QString::fromLatin1(name), format == QLatin1Char('3') ? 100 : 99, 1,
                       QString::fromLatin1(Document), QString());
    else
        PrintReport(QString::fromLatin1(name), labelPrinter ? 100 : 99, 1);
    // The viewer choice holds for one output only; the flag goes back to printing through the
    // caller's struct.
    out.PrintToPrinter = 1;
}

// Reads all rows first and prints afterwards, so a printer failure repeats only the output and
// never the database reading.
void textOutput(const AwardLabelOutput& out, QChar port)
{
    QList<TextLabel> labels;
    QList<bool> relay;
    QString date;
    const bool read = untilPrintedOrGivenUp([&] {
        try {
            // A failed attempt may have filled part of the lists. Without clearing, a retry would
            // print those labels twice and shift the relay flags against their labels.
            labels.clear();
            relay.clear();
            date = meetStartText();
            Recordset rs = meetState().ReportDatabase->openRecordset(
                QStringLiteral("SELECT * FROM hstable4 ORDER BY rowid"));
            for (; !rs.eof(); rs.moveNext()) {
                TextLabel l{text(rs, "EVNUM"),  text(rs, "EVENT"), text(rs, "NAMEE"),
                            text(rs, "AGE"),    text(rs, "RELAY1"), text(rs, "TEAM"),
                            text(rs, "PLACE"),  text(rs, "TIME"),  text(rs, "MESSAGE1")};
                // Loads the row's event into the shared current event, which the next line reads
                // for the relay flag. After the loop the current event is that of the last row.
                GetEventData(leadingNumber(l.EVNUM));
                relay << (currentEvent().CurEventIR.trimmed() == QLatin1String("R"));
                labels << l;
            }
            return true;
        } catch (const DbError&) {
            return false;
        }
    });
    if (!read)
        return;
    // Digits 1 to 3 lead to LPT1 to LPT3; any other character, a blank included, goes to the
    // platform printer.
    if (port >= QLatin1Char('1') && port <= QLatin1Char('3')) {
        const QByteArray bytes = portLabels(labels, relay, date, out.blanksBetween);
        // Each retry sends the full byte block again, so labels that came out before the error are
        // printed a second time.
        untilPrintedOrGivenUp([&] {
            QString error;
            return writeToLpt(QStringLiteral("LPT") + port, bytes, error);
        });
        return;
    }
    const DirectDocument doc = pageLabels(labels, relay, date, out.blanksBetween);
    untilPrintedOrGivenUp([&] {
        QString error;
        return printDirect(doc, error);
    });
}

} // namespace

// Both text outputs use these five lines, and pageLabels relies on index 2 being the name or relay
// line. The age belongs to the individual branch alone, since + binds tighter than ?:. With place
// "3", time "58.20" and a one-blank gap the last line starts "Place: 3 58.20".
QStringList textLabelLines(const TextLabel& l, bool relay, const QString& meetDate, const QString& gap)
{
    return {QString(),
            QStringLiteral("Ev# ") + l.EVNUM.trimmed() + QLatin1Char(' ') + l.EVENT,
            relay ? l.RELAY1 : l.NAMEE + QLatin1Char(' ') + l.AGE,
            l.TEAM.trimmed() + QLatin1Char(' ') + meetDate,
            QStringLiteral("Place: ") + l.PLACE + gap + l.TIME + QLatin1Char(' ') + l.MESSAGE1.trimmed()};
}

QByteArray portLabels(const QList<TextLabel>& labels, const QList<bool>& relay, const QString& meetDate,
                      int blanksBetween)
{
    QByteArray bytes(1, char(15));
    // A blank label is six lines, the same height as a printed one (five text lines and the empty
    // one added below), so the following labels stay aligned. Two blanks between events make
    // twelve lines.
    const auto blanks = [&] {
        for (int b = 0; b < blanksBetween; ++b)
            for (int i = 0; i < 6; ++i)
                bytes += " \r\n";
    };
    // Starting from the first label's own event prevents blanks ahead of it. For events 5, 5, 7
    // the blanks come before the 7 and once more after the last label.
    qint16 remembered = labels.isEmpty() ? 0 : leadingNumber(labels[0].EVNUM);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const qint16 event = leadingNumber(labels[i].EVNUM);
        if (event != remembered)
            blanks();
        QStringList lines = textLabelLines(labels[i], relay.value(i), meetDate, QStringLiteral(" "));
        lines << QString();
        for (const QString& line : std::as_const(lines))
            bytes += line.toLatin1() + "\r\n";
        remembered = event;
    }
    blanks();
    return bytes;
}

DirectDocument pageLabels(const QList<TextLabel>& labels, const QList<bool>& relay, const QString& meetDate,
                          int blanksBetween)
{
    DirectDocument doc;
    doc.title = QString::fromLatin1(Document);
    doc.fontName = QStringLiteral("times new roman");
    doc.fontSize = 9;
    doc.paperTwips = QSizeF(LabelWidthTwips, LabelHeightTwips);
    // The line of one blank that opens the job, on the first page.
    DirectPage opening;
    opening.lines << DirectLine{0, {DirectSegment{0, QStringLiteral(" ")}}};
    const auto blanks = [&] {
        for (int b = 0; b < blanksBetween; ++b)
            doc.pages << DirectPage{};
    };
    qint16 remembered = labels.isEmpty() ? 0 : leadingNumber(labels[0].EVNUM);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const qint16 event = leadingNumber(labels[i].EVNUM);
        if (event != remembered)
            blanks();
        // Only the first label's page starts from the opening line; no blank page can precede it,
        // because the remembered event already equals its event.
        DirectPage page = doc.pages.isEmpty() ? opening : DirectPage{};
        const QStringList lines = textLabelLines(labels[i], relay.value(i), meetDate, QStringLiteral("   "));
        for (qsizetype n = 0; n < lines.size(); ++n) {
            DirectSegment seg{TextLeftTwips, lines[n]};
            if (n == 2 && relay.value(i))
                seg.zoneColumns = PrintZoneColumns;
            page.lines << DirectLine{n == 0 ? 0.0 : -1.0, {seg}};
        }
        doc.pages << page;
        remembered = event;
    }
    blanks();
    // Without labels and without blanks the document would have no page at all, so the opening
    // line gets one of its own.
    if (doc.pages.isEmpty())
        doc.pages << opening;
    return doc;
}

void printAwardLabels(AwardLabelOutput& out)
{
    // Both flags are needed to suppress printing: a saving run with the box unchecked still
    // prints.
    if (out.saveLabelsChecked && out.savingRun)
        return;
    const QString record = awardLabelRecord(setupValue(SetupAwardLabelOptions));
    Database& report = *meetState().ReportDatabase;
    int rows = 0;
    try {
        // Renumbering happens before either output reads the table. It shares the try block with
        // the count, so a database error in either shows one message and nothing is printed.
        if (recordAt(record, AwardLabelOption::LabelChoice.position) == QLatin1Char('9'))
            nameOrder(report);
        rows = report.scalar(QStringLiteral("SELECT count(*) FROM hstable4")).toInt();
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(NotPrinted).arg(notSavedReason(e)), vb::Critical);
        return;
    }
    if (rows == 0)
        return;
    const QChar format = recordAt(record, AwardLabelOption::LabelFormat.position);
    // Preview sends every format through a template, since the text route has no viewer. Without
    // it, a format other than 1 to 4 prints nothing.
    if (format == QLatin1Char('1') || format == QLatin1Char('3') || format == QLatin1Char('4') || out.Preview)
        templateOutput(out, format);
    else if (format == QLatin1Char('2'))
        textOutput(out, recordAt(record, AwardLabelField::PrinterPort.position));
}
