/*
 * Builds the list of printers on offer from an installable lister plus a fixed PDF entry, and
 * matches stored printer names against it. LoadPrinter1 and LoadPrinter2 read such a name from the
 * meet database and write the result into the shared meet state.
 */
#include "common/printers.h"

#include "platform/db/database.h"
#include "platform/resumenext.h"
#include "store/meetstate.h"

namespace
{

PrinterLister& lister()
{
    static PrinterLister l;
    return l;
}

QList<InstalledPrinter> systemList()
{
    QList<InstalledPrinter> out = lister() ? lister()() : QList<InstalledPrinter>();
    // A system printer bearing the PDF entry's name is dropped, so the entry appears once in the
    // list and does not count as a system printer.
    out.removeIf([](const InstalledPrinter& p) { return isPdfPrinter(p.name); });
    return out;
}

} // namespace

bool isPdfPrinter(const QString& name)
{
    return name.trimmed() == QLatin1String(PdfPrinterName);
}

QList<InstalledPrinter> installedPrinters()
{
    QList<InstalledPrinter> out = systemList();
    out.append({QString::fromLatin1(PdfPrinterName), QString(), QString()});
    return out;
}

bool anySystemPrinter()
{
    return !systemList().isEmpty();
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
    // By now the name has been replaced, even by a blank text; driver and port keep their old
    // values.
    if (stored.isNull() || trimmed.isEmpty())
        return;
    if (label && stored.contains(QLatin1String("DMP ON LPT")))
        return;
    // There is no early exit, so later matches overwrite earlier ones. Matching the PDF entry
    // empties driver and port.
    for (const InstalledPrinter& p : installedPrinters()) {
        if (p.name.trimmed() == trimmed) {
            name = trimmed;
            driver = p.driver;
            port = p.port;
        }
    }
}

namespace
{

void loadPrinter(const char* fieldName, bool label, QString& name, QString& driver, QString& port)
{
    // As the system does: a printer that cannot be loaded leaves the fields as they were.
    resumeNext([&] {
        const auto& db = meetState().MeetDatabase;
        if (!db)
            return;
        Recordset rs = db->openRecordset(QStringLiteral("printers"));
        if (rs.eof())
            return;
        // A database null is passed on as a null text, which clears the name.
        const QVariant stored = rs.field(QString::fromLatin1(fieldName));
        applyStoredPrinter(stored.isNull() ? QString() : stored.toString(), label, name, driver, port);
    });
}

} // namespace

void LoadPrinter1()
{
    MeetState& s = meetState();
    loadPrinter("PRINTER1", false, s.Printer1Name, s.Printer1Driver, s.Printer1Port);
}

void LoadPrinter2()
{
    MeetState& s = meetState();
    loadPrinter("PRINTER2", true, s.Printer2Name, s.Printer2Driver, s.Printer2Port);
}
