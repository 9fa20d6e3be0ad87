/*
 * Runs a report dialog through a replaceable function kept in one process-wide slot, or through
 * its own modal loop while that slot is empty.
 */
#include "platform/report/ui/reportwindow.h"

#include <QDialog>

namespace {

ReportWindowRunner& runner()
{
    static ReportWindowRunner r;
    return r;
}

} // namespace

int runReportWindow(QDialog& dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

ReportWindowRunner installReportWindowRunner(ReportWindowRunner r)
{
    ReportWindowRunner old = std::move(runner());
    runner() = std::move(r);
    return old;
}
