#include "common/ui/reportservices.h"

#include "common/printers.h"
#include "common/printreport.h"
#include "common/ui/frmlpt.h"
#include "common/ui/systemprinters.h"
#include "platform/prompts.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/ui/frmprinter.h"
#include "platform/ui/modalrunner.h"
#include "store/meetstate.h"
#include "store/notifier.h"

namespace
{

const char* const NoDataMessage = "The report data cannot be read.";
const char* const ReportErrorTitle = "Report Error";

ReportSourceFactory& sourceFactory()
{
    static ReportSourceFactory f;
    return f;
}

} // namespace

ReportPrintSettings reportPrintSettings(qint16 destination, qint16 copies)
{
    const MeetState& s = meetState();
    const ReportDestination d = reportDestination(destination, copies);
    ReportPrintSettings settings;
    settings.orientation = d.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    settings.zoomPercent = d.zoomPercent;
    settings.copies = d.copies;
    settings.printerName = d.label ? s.Printer2Name : s.Printer1Name;
    settings.printerChoice = d.label ? s.Printer2Choice : s.Printer1Choice;
    for (const InstalledPrinter& p : installedPrinters())
        settings.printers << p.name;
    settings.exportFolder = s.ProgramFolder;
    return settings;
}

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
    QObject::disconnect(&notifier(), nullptr, &printersFollowMeet, nullptr);
    QObject::connect(&notifier(), &Notifier::currentMeetChanged, &printersFollowMeet, [] {
        LoadPrinter1();
        LoadPrinter2();
    });
    notifier().choosePrinterPort.answer([] {
        frmLPT dialog;
        runModal(&dialog);
        return dialog.chosenPort();
    });
    installReportPreview([](const QString& path, qint16 destination, qint16 copies) {
        std::unique_ptr<ReportRowSource> source;
        if (sourceFactory())
            source = sourceFactory()();
        else
            source = std::make_unique<DatabaseRowSource>(meetState().ReportDatabase);
        if (!source) {
            MsgBox(QString::fromLatin1(NoDataMessage), vb::Critical, QString::fromLatin1(ReportErrorTitle));
            return;
        }
        FrmPrinter window;
        window.PrintDoc(path, reportPrintSettings(destination, copies), *source);
    });
}
