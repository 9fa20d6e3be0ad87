/*
 * Keeps one table from report name to procedure for the whole program. setResultsReport swaps an
 * entry and hands back the old one; runResultsReport looks the name up and either calls what it
 * finds or tells the user and returns false.
 */
#include "reports/resultreports.h"

#include "platform/prompts.h"

#include <QHash>

namespace
{

QHash<QString, ResultsReportProc>& table()
{
    // Built at the first call, so the five names are listed even before anything has been
    // installed.
    static QHash<QString, ResultsReportProc> t = [] {
        QHash<QString, ResultsReportProc> h;
        for (const char* n : {resultsreport::DUALMEETRES, resultsreport::TEAMSUMMARYII, resultsreport::RECORDBREAKERS,
                              resultsreport::DQSUMMARY, resultsreport::HTMLReport})
            h.insert(QString::fromLatin1(n), ResultsReportProc());
        return h;
    }();
    return t;
}

} // namespace

ResultsReportProc setResultsReport(const QString& name, ResultsReportProc proc)
{
    ResultsReportProc old = table().value(name);
    table().insert(name, std::move(proc));
    return old;
}

ResultsReportProc resultsReport(const QString& name)
{
    return table().value(name);
}

QStringList resultsReportNames()
{
    QStringList names = table().keys();
    names.sort();
    return names;
}

bool runResultsReport(const QString& name, const QString& caption, MeetResultsOptions& options,
                      MeetResultsState& state, const MeetResultsContext& context)
{
    // Works on a copy, so a report that replaces its own entry keeps running.
    const ResultsReportProc proc = resultsReport(name);
    if (!proc) {
        MsgBox(QStringLiteral("%1 is not available yet.").arg(caption), vb::Information, QString());
        return false;
    }
    proc(options, state, context);
    return true;
}
