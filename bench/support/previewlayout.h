#pragma once

#include "common/printreport.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <functional>

namespace bench
{

// A preview handler that lays the report out (measured, not painted) instead of showing it: pages
// gets the page count of the last report, failure what stopped it, shown (when given) its template.
ReportPreviewHandler layOutInsteadOfPreview(int& pages, QString& failure, QString* shown = nullptr);

// While it lives, reports are laid out instead of previewed; when it ends, the preview comes back and
// the benchmark gets the rows and pages of the last pass as its counters.
class LaidOutReports
{
public:
    explicit LaidOutReports(benchmark::State& state);
    ~LaidOutReports();
    LaidOutReports(const LaidOutReports&) = delete;
    LaidOutReports& operator=(const LaidOutReports&) = delete;

    // After a pass of `rows` rows: false, with the benchmark skipped and told why, when the layout
    // failed, no page came out, `ok` is false or a message was shown to the director.
    bool passed(qint64 rows, const QStringList& messages = {}, bool ok = true);

    // The measuring loop of a report: each pass runs `build` (timed; false when it did not finish),
    // then, untimed, counts the rows of the report table `table` and checks the pass as passed()
    // does with `messages`; the first pass that fails ends the loop.
    void measure(const QString& table, const QStringList& messages, const std::function<bool()>& build);

    int pages = 0;
    QString failure;

private:
    benchmark::State& m_state;
    ReportPreviewHandler m_old;
    qint64 m_rows = 0;
};

} // namespace bench
