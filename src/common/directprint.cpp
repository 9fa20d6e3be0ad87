/*
 * Keeps one current printer name for the whole process and passes it, with the document, to
 * whichever drawing handler is installed. Both values live in function-local statics behind
 * accessors, so they are created on first use, whatever the start-up order.
 */
#include "common/directprint.h"

#include "common/printers.h"

namespace
{

const char* const NotAvailable = "Printing on the platform's printer is not available.";

QString& currentName()
{
    static QString name;
    return name;
}

DirectPrintHandler& handler()
{
    static DirectPrintHandler h;
    return h;
}

} // namespace

QString directPrinterName()
{
    return currentName();
}

bool setDirectPrinter(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) {
        currentName().clear();
        return true;
    }
    for (const InstalledPrinter& p : installedPrinters())
        if (p.name.trimmed() == wanted) {
            currentName() = p.name.trimmed();
            return true;
        }
    return false;
}

bool setDirectPrinterAt(int index)
{
    const QList<InstalledPrinter> printers = installedPrinters();
    if (index < 0 || index >= printers.size())
        return false;
    // The name is stored, not the index, so a later change in list order does not shift the
    // choice.
    currentName() = printers[index].name.trimmed();
    return true;
}

bool printDirect(const DirectDocument& doc, QString& error)
{
    if (!handler()) {
        error = QString::fromLatin1(NotAvailable);
        return false;
    }
    return handler()(doc, currentName(), error);
}

DirectPrintHandler installDirectPrint(DirectPrintHandler h)
{
    // After the swap the parameter holds the replaced handler.
    std::swap(h, handler());
    return h;
}
