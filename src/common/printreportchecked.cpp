#include "common/printreportchecked.h"

namespace
{

CheckedReportPrinter& printer()
{
    static CheckedReportPrinter p;
    return p;
}

} // namespace

bool printReportNowChecked(const QString& templatePath, qint16 destination, qint16 copies, const QString& document,
                           const QString& event, QString& error)
{
    if (!printer()) {
        error = QStringLiteral("Printing is not available.");
        return false;
    }
    return printer()(templatePath, destination, copies, document, event, error);
}

CheckedReportPrinter installCheckedReportPrinter(CheckedReportPrinter p)
{
    std::swap(p, printer());
    return p;
}
