#include "common/printreport.h"

#include "common/printers.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"

#include <QFile>
#include <QFileInfo>

namespace
{

ReportPreviewHandler& handler()
{
    static ReportPreviewHandler h;
    return h;
}

ReportPrinter& printer()
{
    static ReportPrinter p;
    return p;
}

const char* const NoPreviewMessage = "The report %1 cannot be shown: the report preview is not available.";
const char* const NoPrintingMessage = "The report %1 cannot be printed: printing is not available.";

constexpr int MaxNamePart = 80;
constexpr int MaxNumbered = 9999;

// One part of a file name: what a file name cannot hold (path separators, reserved characters,
// control characters) turns into "-"; blanks and dots are trimmed from the ends.
QString fileNamePart(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const bool reserved = QStringLiteral("\\/:*?\"<>|").contains(c);
        out += reserved || c.unicode() < 0x20 || c.unicode() == 0x7f ? QLatin1Char('-') : c;
    }
    out = out.left(MaxNamePart);
    qsizetype start = 0;
    qsizetype end = out.size();
    while (start < end && (out.at(start).isSpace() || out.at(start) == QLatin1Char('.')))
        ++start;
    while (end > start && (out.at(end - 1).isSpace() || out.at(end - 1) == QLatin1Char('.')))
        --end;
    return out.mid(start, end - start);
}

} // namespace

ReportDestination reportDestination(int destination, int copies)
{
    ReportDestination d;
    d.label = destination >= 99;
    d.landscape = destination == 98 || destination == 100;
    d.zoomPercent = d.landscape ? 75 : meetState().PrintSizePercent;
    d.copies = copies <= 0 ? 1 : copies;
    return d;
}

void PrintReport(const QString& templatePath, qint16 destination, qint16 copies)
{
    if (!handler()) {
        MsgBox(QString::fromLatin1(NoPreviewMessage).arg(templatePath), vb::Critical);
        return;
    }
    handler()(templatePath, destination, copies);
}

bool printsToPdf(const ReportDestination& destination)
{
    const MeetState& s = meetState();
    const QString name = (destination.label ? s.Printer2Name : s.Printer1Name).trimmed();
    return isPdfPrinter(name) || !anySystemPrinter();
}

ReportPreviewHandler installReportPreview(ReportPreviewHandler h)
{
    ReportPreviewHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

void PrintReportNow(const QString& templatePath, qint16 destination, qint16 copies, const QString& document,
                    const QString& event)
{
    if (!printer()) {
        MsgBox(QString::fromLatin1(NoPrintingMessage).arg(templatePath), vb::Critical);
        return;
    }
    printer()(templatePath, destination, copies, document, event);
}

ReportPrinter installReportPrinter(ReportPrinter p)
{
    ReportPrinter old = std::move(printer());
    printer() = std::move(p);
    return old;
}

QString newMeetFolderPdf(const QString& document, const QString& event)
{
    QString stem = fileNamePart(document);
    if (stem.isEmpty())
        stem = QStringLiteral("Report");
    const QString eventPart = fileNamePart(event);
    if (!eventPart.isEmpty())
        stem += QStringLiteral(" - ") + eventPart;
    for (int n = 1; n <= MaxNumbered; ++n) {
        const QString name =
            n == 1 ? stem + QStringLiteral(".pdf") : QStringLiteral("%1 (%2).pdf").arg(stem).arg(n);
        const QString path = meetFolderFile(name);
        if (path.isEmpty())
            return QString();
        if (QFileInfo::exists(path))
            continue;
        // Made new: a file another print made meanwhile is never written over.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!QFileInfo::exists(path))
            return QString();
    }
    return QString();
}
