/*
 * Copies the name, model and location of the printers Qt reports as available.
 */
#include "common/ui/systemprinters.h"

#include <QPrinterInfo>

QList<InstalledPrinter> systemPrinters()
{
    QList<InstalledPrinter> out;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        out.append({p.printerName(), p.makeAndModel(), p.location()});
    return out;
}
