#include "support/previewlayout.h"

#include "platform/report/reportlayout.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reporttemplate.h"
#include "store/meetstate.h"

namespace bench
{

ReportPreviewHandler layOutInsteadOfPreview(int& pages, QString& failure, QString* shown)
{
    return [&pages, &failure, shown](const QString& path, qint16, qint16) {
        if (shown)
            *shown = path;
        ReportTemplate t;
        QString error;
        if (!loadReportTemplate(path, t, error)) {
            failure = error;
            return;
        }
        DatabaseRowSource source(meetState().ReportDatabase);
        const auto model = layoutReport(t, source, {}, error);
        if (!model)
            failure = error;
        else
            pages = int(model->pages.size());
    };
}

} // namespace bench
