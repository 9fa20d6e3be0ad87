#include "common/printers.h"

namespace {

PrinterLister& lister()
{
    static PrinterLister l;
    return l;
}

} // namespace

QList<InstalledPrinter> installedPrinters()
{
    return lister() ? lister()() : QList<InstalledPrinter>();
}

PrinterLister installPrinterLister(PrinterLister l)
{
    PrinterLister old = std::move(lister());
    lister() = std::move(l);
    return old;
}

void applyStoredPrinter(const QString& stored, bool label, QString& name, QString& driver, QString& port)
{
    name = stored;
    const QString trimmed = stored.trimmed();
    if (stored.isNull() || trimmed.isEmpty())
        return;
    if (label && stored.contains(QLatin1String("DMP ON LPT")))
        return;
    for (const InstalledPrinter& p : installedPrinters()) {
        if (p.name.trimmed() == trimmed) {
            name = trimmed;
            driver = p.driver;
            port = p.port;
        }
    }
}
