/*
 * Puts the real printing, preview and port-choice code behind the program's hooks, and prints
 * reports without a preview. installReportServices registers the callbacks; the meet state, the
 * row source and the destination are looked up when a callback runs, so a later change of meet
 * takes effect without installing again. A direct print loads the template, lays it out and then
 * writes a PDF or prints, stopping at the first failure. The preview and the direct print share
 * one replaceable source factory.
 */
#include "common/ui/reportservices.h"

#include "common/printers.h"
#include "common/printreport.h"
#include "common/printreportchecked.h"
#include "common/ui/directprintservice.h"
#include "common/ui/frmlpt.h"
#include "common/ui/systemprinters.h"
#include "platform/prompts.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportpaint.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/ui/frmprinter.h"
#include "platform/ui/modalrunner.h"
#include "store/meetstate.h"
#include "store/notifier.h"

#include <QFile>
#include <QPrinter>

namespace
{

const char* const NoDataMessage = "The report data cannot be read.";
const char* const ReportErrorTitle = "Report Error";
const char* const PrinterErrorMessage = "Printer error. Check settings and page numbers requested.";
const char* const PrinterErrorTitle = "Printer Error";
const char* const NoPdfFileMessage =
    "The report %1 cannot be printed to a PDF file: no new file can be made in "
    "the meet folder.";

// A local static is created on first use, so the factory can be reached at any point of start-up.
// It begins empty, which reportSource takes as the sign to read the database.
ReportSourceFactory& sourceFactory()
{
    static ReportSourceFactory f;
    return f;
}

// An installed factory may return null, so both callers check the result before using it.
std::unique_ptr<ReportRowSource> reportSource()
{
    if (sourceFactory())
        return sourceFactory()();
    return std::make_unique<DatabaseRowSource>(meetState().ReportDatabase);
}

// The print without a preview: the report laid out as the preview lays it out, then on the
// destination's printer with no prompt, or into a new PDF file of the meet folder. False with what
// went wrong and its title when it was not printed.
bool printWithoutPreviewChecked(const QString& path, qint16 destination, qint16 copies, const QString& document,
                                const QString& event, QString& error, const char*& title)
{
    // Set before anything can fail, so each early return has a title to go with its error. It
    // changes to the printer title once the layout has succeeded.
    title = ReportErrorTitle;
    const std::unique_ptr<ReportRowSource> source = reportSource();
    if (!source) {
        error = QString::fromLatin1(NoDataMessage);
        return false;
    }
    const ReportDestination d = reportDestination(destination, copies);
    ReportTemplate t;
    if (!loadReportTemplate(path, t, error))
        return false;
    ReportLayoutOptions options;
    options.orientation = d.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    const std::optional<ReportPageModel> model = layoutReport(t, *source, options, error);
    if (!model)
        return false;
    title = PrinterErrorTitle;
    if (printsToPdf(d)) {
        // A blank document name falls back to the report's own name. The number of copies plays no
        // part on the PDF path, which writes one file.
        const QString file = newMeetFolderPdf(document.trimmed().isEmpty() ? model->name : document, event);
        if (file.isEmpty()) {
            error = QString::fromLatin1(NoPdfFileMessage).arg(model->name);
            return false;
        }
        if (!writeReportPdf(*model, file, error)) {
            QFile::remove(file); // the empty file made for it
            return false;
        }
        return true;
    }
    const MeetState& s = meetState();
    // Label destinations go to the second printer, others to the first. With a blank name QPrinter
    // keeps the system's default printer.
    const QString name = (d.label ? s.Printer2Name : s.Printer1Name).trimmed();
    QPrinter printer(QPrinter::HighResolution);
    if (!name.isEmpty())
        printer.setPrinterName(name);
    printer.setCopyCount(d.copies);
    if (!printer.isValid() || !printReportModel(*model, printer)) {
        error = QString::fromLatin1(PrinterErrorMessage);
        return false;
    }
    return true;
}

void printWithoutPreview(const QString& path, qint16 destination, qint16 copies, const QString& document,
                         const QString& event)
{
    QString error;
    // The checked function assigns the title before its first return, so it is not null when the
    // message is shown.
    const char* title = nullptr;
    if (!printWithoutPreviewChecked(path, destination, copies, document, event, error, title))
        MsgBox(error, vb::Critical, QString::fromLatin1(title));
}

} // namespace

ReportPrintSettings reportPrintSettings(qint16 destination, qint16 copies)
{
    const MeetState& s = meetState();
    // The same destination lookup serves the direct print, so a code gives the same orientation
    // and copies there and in the preview.
    const ReportDestination d = reportDestination(destination, copies);
    ReportPrintSettings settings;
    settings.orientation = d.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    settings.zoomPercent = d.zoomPercent;
    settings.copies = d.copies;
    settings.printerName = d.label ? s.Printer2Name : s.Printer1Name;
    if (isPdfPrinter(settings.printerName))
        settings.printerName.clear(); // a file, not a printer the preview could be set up for
    settings.printerChoice = d.label ? s.Printer2Choice : s.Printer1Choice;
    for (const InstalledPrinter& p : installedPrinters())
        settings.printers << p.name;
    settings.pdfPrinter = QString::fromLatin1(PdfPrinterName);
    settings.exportFolder = s.ProgramFolder;
    return settings;
}

// The old factory is moved out before the new one takes its place, so the caller can put it back
// later. Passing an empty factory returns to the database rows.
ReportSourceFactory installReportSourceFactory(ReportSourceFactory factory)
{
    ReportSourceFactory old = std::move(sourceFactory());
    sourceFactory() = std::move(factory);
    return old;
}

void installReportServices()
{
    installPrinterLister(&systemPrinters);
    // The printers follow the current meet's settings whenever they are read anew.
    static QObject printersFollowMeet;
    // Dropping the earlier connection first keeps a repeated call from loading the printers twice
    // for each change of meet.
    QObject::disconnect(&notifier(), nullptr, &printersFollowMeet, nullptr);
    QObject::connect(&notifier(), &Notifier::currentMeetChanged, &printersFollowMeet, [] {
        LoadPrinter1();
        LoadPrinter2();
    });
    // The dialog is a local object that is still alive when chosenPort reads its options after
    // runModal; the empty text goes back on a cancel.
    notifier().choosePrinterPort.answer([] {
        frmLPT dialog;
        runModal(&dialog);
        return dialog.chosenPort();
    });
    installReportPrinter(&printWithoutPreview);
    // This caller shows the error itself, so the title is dropped and no message box appears here.
    installCheckedReportPrinter([](const QString& path, qint16 destination, qint16 copies, const QString& document,
                                   const QString& event, QString& error) {
        const char* title = nullptr;
        return printWithoutPreviewChecked(path, destination, copies, document, event, error, title);
    });
    installDirectPrintService();
    installReportPreview([](const QString& path, qint16 destination, qint16 copies) {
        // The window gets the rows by reference. As `source` is declared first it is destroyed
        // last, so the rows outlive the window.
        const std::unique_ptr<ReportRowSource> source = reportSource();
        if (!source) {
            MsgBox(QString::fromLatin1(NoDataMessage), vb::Critical, QString::fromLatin1(ReportErrorTitle));
            return;
        }
        FrmPrinter window;
        window.PrintDoc(path, reportPrintSettings(destination, copies), *source);
    });
}
