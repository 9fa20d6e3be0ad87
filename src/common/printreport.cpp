#include "common/printreport.h"

#include "platform/prompts.h"
#include "store/meetstate.h"

namespace
{

ReportPreviewHandler& handler()
{
    static ReportPreviewHandler h;
    return h;
}

const char* const NoPreviewMessage = "The report %1 cannot be shown: the report preview is not available.";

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

ReportPreviewHandler installReportPreview(ReportPreviewHandler h)
{
    ReportPreviewHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}
