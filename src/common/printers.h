#pragma once

#include <QList>
#include <QString>

#include <functional>

// One printer installed on this computer, as the printer choice knows it.
struct InstalledPrinter {
    QString name;   // device (queue) name
    QString driver; // make and model
    QString port;   // location
};

// The entry of every printer list that prints to a PDF file instead of paper: a computer without a
// print queue can still choose a results printer and print.
inline constexpr const char* PdfPrinterName = "Print to PDF file";
// True when `name` (trimmed) is that entry.
bool isPdfPrinter(const QString& name);

// What the printer lists offer: the installed printers, in the order the system gives them, then
// always the PDF entry as the last one. The print layer installs the real list (QPrinterInfo) at
// start-up; tests install their own. Without one: the PDF entry alone.
QList<InstalledPrinter> installedPrinters();
// True when the system has at least one printer of its own (the PDF entry not counted).
bool anySystemPrinter();
using PrinterLister = std::function<QList<InstalledPrinter>()>;
PrinterLister installPrinterLister(PrinterLister lister);

// The look-up of LoadPrinter1 / LoadPrinter2 on a stored name (a null text: the field holds no
// value). Sets `name` to the stored text; when an installed printer's name equals it (both trimmed,
// letter case counting) the name becomes the trimmed text and driver and port that printer's (the
// last equal one wins); otherwise driver and port keep their values. `label` adds the rule of the
// label printer: a "DMP ON LPT" name is kept as stored and no printer is looked at.
void applyStoredPrinter(const QString& stored, bool label, QString& name, QString& driver, QString& port);

// Load Printer1Name/Driver/Port (main printer, field PRINTER1) and Printer2Name/Driver/Port (label
// printer, PRINTER2) from the first row of the meet's `printers` table through MeetDatabase.
// Errors are passed over and leave the fields as they were; without a row nothing changes.
void LoadPrinter1();
void LoadPrinter2();
