/*
 * Replaces the report preview with a layout into the page model, so a benchmark can time a report
 * without a window. LaidOutReports installs the handler for its lifetime, runs the build through
 * measure, judges each pass in passed, and publishes the counters when it is destroyed.
 */
#include "support/previewlayout.h"

#include "platform/db/database.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "store/meetstate.h"

namespace bench
{

// The handler keeps references to pages and failure, so both must outlive its installation.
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

LaidOutReports::LaidOutReports(benchmark::State& state)
    : m_state(state), m_old(installReportPreview(layOutInsteadOfPreview(pages, failure)))
{
}

// Puts the old handler back before the members that the installed one refers to are gone.
LaidOutReports::~LaidOutReports()
{
    installReportPreview(m_old);
    m_state.counters["rows"] = double(m_rows);
    m_state.counters["pages"] = pages;
    m_state.SetItemsProcessed(m_state.iterations() * m_rows);
}

bool LaidOutReports::passed(qint64 rows, const QStringList& messages, bool ok)
{
    // Stored before the check, so the counters show the rows of a failed pass too.
    m_rows = rows;
    if (ok && failure.isEmpty() && pages > 0 && messages.isEmpty())
        return true;
    m_state.SkipWithError(qPrintable(QStringLiteral("No pages: %1 %2").arg(failure, messages.join(QLatin1Char(' ')))));
    return false;
}

void LaidOutReports::measure(const QString& table, const QStringList& messages,
                             const std::function<bool()>& build)
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    for (auto _ : m_state) {
        const bool ok = build();
        // Counting and checking the rows is kept out of the timing.
        m_state.PauseTiming();
        const qint64 rows = meetState().ReportDatabase->scalar(count).toLongLong();
        if (!passed(rows, messages, ok))
            break;
        m_state.ResumeTiming();
    }
}

} // namespace bench
