#pragma once

#include <QPageLayout>
#include <QStringList>

#include <functional>

#include "platform/report/reportlayout.h"
#include "platform/ui/basewindow.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class ReportRowSource;

// What the preview is told besides the template and its rows. The engine knows no meet: the caller
// takes these from the meet's settings and the destination it was asked for.
struct ReportPrintSettings {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int zoomPercent = 100;
    int copies = 1;
    // The printer the report is set up for; empty selects none.
    QString printerName;
    // The entry the printer list preselects (compared trimmed); none found: the first entry.
    QString printerChoice;
    // The installed printers, in the system's order.
    QStringList printers;
    // The list entry that prints to a PDF file the director names instead of a printer; empty: none.
    QString pdfPrinter;
    // Where the export proposes the PDF file.
    QString exportFolder;
};

// The report window: the laid-out report in a preview, page movement, zoom, the printer list, the
// Print button and the export to PDF. One is created for each report and closed with it.
class FrmPrinter : public BaseWindow
{
public:
    explicit FrmPrinter(QWidget* parent = nullptr);
    ~FrmPrinter() override;

    // Lays the report out from `source` and shows it modally; returns when the director closes it.
    // A missing or faulty template or unreadable data shows a message and no window.
    void PrintDoc(const QString& templatePath, const ReportPrintSettings& settings, ReportRowSource& source);

    // The preparation of PrintDoc without showing the window. False (message shown) on a fault.
    bool prepare(const QString& templatePath, const ReportPrintSettings& settings, ReportRowSource& source);

    const ReportPageModel& pageModel() const { return m_model; }
    // The printer the report is set up for: the configured printer of the destination, or empty.
    QString reportPrinterName() const { return m_reportPrinter; }
    // The printer the Print button printed on last (the name picked in the list).
    QString printedOn() const { return m_printedOn; }
    int currentPage() const;
    int pageCount() const;
    double zoomPercent() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillPrinterList();
    // Scrolls the viewer to the top of the first page, where the report's heading stands.
    void showTopOfReport();
    void printReport();
    void exportPdf();
    void showPage(int page);

    ReportPageModel m_model;
    ReportPrintSettings m_settings;
    QString m_reportPrinter;
    QString m_printedOn;
    bool m_busy = false;
    QPrinter* m_previewPrinter = nullptr;
    QPrintPreviewWidget* m_viewer = nullptr;
    QComboBox* m_printers = nullptr;
    QComboBox* m_zoom = nullptr;
};

// Asks for print settings before printing (the system's print dialog); tests install their own.
// Returns false when the director cancels.
using PrintPrompt = std::function<bool(QPrinter&)>;
PrintPrompt installPrintPrompt(PrintPrompt prompt);
