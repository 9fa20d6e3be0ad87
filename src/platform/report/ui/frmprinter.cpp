/*
 * Lays a report out once and then shows, prints or exports that one result. The preparation step
 * stores the caller's settings, loads the template, runs the layout over the row source and keeps
 * the finished pages in m_model. The preview's paint signal, the Print button and the PDF export
 * all read that stored model, so they produce the same pages without going back to the data.
 * Preparation therefore has to succeed before the window is shown, and PrintDoc keeps that order.
 * The print dialog can be replaced through one process-wide hook.
 */
#include "platform/report/ui/frmprinter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/prompts.h"
#include "platform/report/reportpaint.h"
#include "platform/report/reportrows.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"

namespace
{

// These texts pass through QString::fromLatin1, so they must stay within Latin-1; a character
// stored as several UTF-8 bytes would show as several wrong ones.
const char* const Caption = "Print/Preview";
const char* const ChooseNotice =
    "Choose printer in pull-down box then click Printer Icon or Print Button to Print:";
const char* const ExportNotice = "Use ENVELOPE ICON to export PDF and other formats.";
const char* const PrinterErrorMessage = "Printer error. Check settings and page numbers requested.";
const char* const PrinterErrorTitle = "Printer Error";
const char* const NoPrinterMessage =
    "No printer is installed on this computer.  Use the export to PDF instead.";
const char* const ReportErrorTitle = "Report Error";
const char* const ExportTitle = "Export PDF";
const char* const ExportFilter = "PDF files (*.pdf)";
const char* const ExportFailedTitle = "Export Error";

// Holds the one replaceable prompt for the whole process, created empty on first use; an empty one
// means the system dialog.
PrintPrompt& printPrompt()
{
    static PrintPrompt p;
    return p;
}

// Whichever prompt runs works on the caller's printer by reference, so choices made there are
// already in `printer` when this returns true.
bool askPrintSettings(QPrinter& printer)
{
    if (printPrompt())
        return printPrompt()(printer);
    QPrintDialog dialog(&printer);
    return runModal(&dialog) == QDialog::Accepted;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return ctl::button(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
}

// The notices send the director to a printer icon and an envelope icon: the desktop theme's, or a
// plain drawing where the theme has none (no theme on some systems).
QIcon themeIcon(std::initializer_list<const char*> names, const std::function<void(QPainter&)>& draw)
{
    // Names are tried in order of preference, and the first one the theme has wins.
    for (const char* name : names) {
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
        if (!icon.isNull())
            return icon;
    }
    // The fallback canvas is 32 by 32, which the coordinates in the drawing callbacks rely on; a
    // transparent fill is needed because a new pixmap has undefined content.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    draw(painter);
    // The painter has to let go of the pixmap before the icon takes it.
    painter.end();
    return QIcon(pixmap);
}

QIcon printerIcon()
{
    // Shapes are painted back to front: the body starts at y 12 and covers the foot of the upper
    // sheet (3 to 13), then the lower sheet starts at 20, over the body that ends at 23.
    return themeIcon({"document-print", "printer"}, [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(9, 3, 14, 10); // paper in
        p.setBrush(Qt::lightGray);
        p.drawRoundedRect(3, 12, 26, 11, 2, 2); // body
        p.setBrush(Qt::white);
        p.drawRect(9, 20, 14, 9); // paper out
    });
}

QIcon envelopeIcon()
{
    return themeIcon({"mail-message-new", "mail-unread", "mail-send", "document-export"}, [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(3, 8, 26, 17);
        // The flap runs between the rectangle's top corners, x 3 and 3 + 26 = 29, dipping to the
        // middle at 16.
        p.drawPolyline(QPolygon({QPoint(3, 8), QPoint(16, 18), QPoint(29, 8)}));
    });
}

} // namespace

FrmPrinter::FrmPrinter(QWidget* parent) : BaseWindow(parent)
{
    setObjectName(QStringLiteral("FrmPrinter"));
    setWindowTitle(QString::fromLatin1(Caption));
    setKeyPreview(true);

    // QPrinter is no QObject and the preview widget does not own the one it is given, so the
    // destructor deletes it.
    m_previewPrinter = new QPrinter(QPrinter::HighResolution);
    m_viewer = new QPrintPreviewWidget(m_previewPrinter, this);
    m_viewer->setObjectName(QStringLiteral("CRViewer9"));
    // The model is read when the signal fires, not now, so each refresh paints whatever m_model
    // holds at that moment.
    connect(m_viewer, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { printReportModel(m_model, *printer); });

    auto* buttons = new QHBoxLayout;
    QPushButton* close = button(this, "CmdClose", "&Close");
    QPushButton* first = button(this, "CmdFirst", "Show &First page");
    QPushButton* previous = button(this, "CmdPrevious", "Show Pre&Vious Page");
    QPushButton* next = button(this, "CmdNext", "Show &Next Page");
    QPushButton* last = button(this, "CmdLast", "Show &Last Page");
    QPushButton* print = button(this, "CmdPrint", "&Print");
    QPushButton* exportButton = button(this, "CmdExport", "E&xport PDF");
    print->setIcon(printerIcon());
    exportButton->setIcon(envelopeIcon());
    for (QPushButton* b : {close, first, previous, next, last, print, exportButton})
        buttons->addWidget(b);
    buttons->addStretch();

    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("ComboZoom"));
    // Each entry carries its percentage as an int, so the zoom handler and the lookup in prepare
    // need not parse the "%" text.
    for (int z : {25, 50, 75, 87, 100, 125, 150, 200, 300})
        m_zoom->addItem(QStringLiteral("%1%").arg(z), z);
    buttons->addWidget(m_zoom);

    auto* printerRow = new QHBoxLayout;
    auto* label1 = new QLabel(QString::fromLatin1(ChooseNotice), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("ComboPrinter"));
    m_printers->setEditable(false);
    m_printers->setMinimumContentsLength(30);
    auto* label2 = new QLabel(QString::fromLatin1(ExportNotice), this);
    label2->setObjectName(QStringLiteral("Label2"));
    printerRow->addWidget(label1);
    printerRow->addWidget(m_printers);
    printerRow->addStretch();
    printerRow->addWidget(label2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(printerRow);
    layout->addWidget(m_viewer, 1);

    setCancelButton(close);
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    connect(first, &QPushButton::clicked, this, &FrmPrinter::showTopOfReport);
    connect(previous, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    connect(print, &QPushButton::clicked, this, &FrmPrinter::printReport);
    connect(exportButton, &QPushButton::clicked, this, &FrmPrinter::exportPdf);
    // `activated` fires only on a user's choice, so selecting an entry from code in prepare does
    // not come through here. An entry of 87 becomes a factor of 0.87.
    connect(m_zoom, &QComboBox::activated, this, [this](int index) {
        m_viewer->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_viewer->setZoomFactor(m_zoom->itemData(index).toInt() / 100.0);
    });
}

FrmPrinter::~FrmPrinter()
{
    // The viewer holds a pointer to the printer, so it must go first; left to the base class's
    // child clean-up, it would outlive the printer.
    delete m_viewer;
    m_viewer = nullptr;
    delete m_previewPrinter;
}

// On a failure the previous m_model stays, though the settings and the printer list have already
// been replaced.
bool FrmPrinter::prepare(const QString& templatePath, const ReportPrintSettings& settings,
                         ReportRowSource& source)
{
    m_busy = true;
    m_settings = settings;
    // A count of 0 or below becomes 1, for the preview printer and for later printing alike.
    m_settings.copies = std::max(1, settings.copies);
    fillPrinterList();

    ReportTemplate t;
    QString error;
    if (!loadReportTemplate(templatePath, t, error)) {
        MsgBox(error, vb::Critical, QString::fromLatin1(ReportErrorTitle));
        m_busy = false;
        return false;
    }
    ReportLayoutOptions options;
    options.orientation = m_settings.orientation;
    auto model = layoutReport(t, source, options, error);
    if (!model) {
        MsgBox(error, vb::Critical, QString::fromLatin1(ReportErrorTitle));
        m_busy = false;
        return false;
    }
    m_model = *model;

    // A blank name leaves the preview printer's current selection untouched.
    m_reportPrinter = m_settings.printerName.trimmed();
    if (!m_reportPrinter.isEmpty())
        m_previewPrinter->setPrinterName(m_reportPrinter);
    m_previewPrinter->setFullPage(true);
    // Page size and orientation come from the laid-out model rather than from the settings, so the
    // preview paper matches the pages as they were computed.
    m_previewPrinter->setPageLayout(
        QPageLayout(m_model.pageSize, m_model.orientation, QMarginsF(), QPageLayout::Point));
    m_previewPrinter->setCopyCount(m_settings.copies);

    // This triggers the paint signal, so the model and the page layout must both be in place by
    // now.
    m_viewer->updatePreview();
    m_viewer->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_viewer->setZoomFactor(m_settings.zoomPercent / 100.0);
    // A percentage missing from the list, such as 110, gives -1: the box shows no selection while
    // the viewer still uses 1.1.
    const int zoomIndex = m_zoom->findData(m_settings.zoomPercent);
    m_zoom->setCurrentIndex(zoomIndex);
    m_viewer->setCurrentPage(1);
    m_busy = false;
    return true;
}

void FrmPrinter::PrintDoc(const QString& templatePath, const ReportPrintSettings& settings,
                          ReportRowSource& source)
{
    // The user has already seen the message by now, so nothing more is reported.
    if (!prepare(templatePath, settings, source))
        return;
    setWindowState(windowState() | Qt::WindowMaximized);
    runModal(this);
}

void FrmPrinter::showEvent(QShowEvent* event)
{
    BaseWindow::showEvent(event);
    // The viewer keeps the middle of the report in view when it lays the pages out; once the window
    // has its size, the director starts at the heading of page 1.
    QTimer::singleShot(0, this, &FrmPrinter::showTopOfReport);
}

void FrmPrinter::showTopOfReport()
{
    m_viewer->setCurrentPage(1);
    // Going to page 1 need not show its top edge, so the scroll bar is moved too. The preview
    // widget offers no access to its inner view, hence the child search; if none is found, only
    // the page changes.
    if (auto* view = m_viewer->findChild<QGraphicsView*>()) {
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->minimum());
    }
}

int FrmPrinter::currentPage() const
{
    return m_viewer->currentPage();
}

int FrmPrinter::pageCount() const
{
    return m_viewer->pageCount();
}

double FrmPrinter::zoomPercent() const
{
    return m_viewer->zoomFactor() * 100.0;
}

void FrmPrinter::showPage(int page)
{
    // On page 1, Previous asks for 0 and stays on 1; on page 5 of 5, Next asks for 6 and stays on
    // 5. The inner max keeps the upper bound at 1 or more when there are no pages, as std::clamp
    // requires.
    m_viewer->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
}

// Reads m_settings, so prepare must store the settings before calling it. Entries keep their exact
// text, because printReport passes it on as the printer name.
void FrmPrinter::fillPrinterList()
{
    const QString choice = m_settings.printerChoice.trimmed();
    m_printers->clear();
    // Zero doubles as the fallback: when no name matches the choice, the first entry is selected.
    int chosen = 0;
    int counter = 0;
    for (const QString& name : std::as_const(m_settings.printers)) {
        m_printers->addItem(name);
        if (name.trimmed() == choice && chosen == 0)
            chosen = counter;
        ++counter;
    }
    // An empty list keeps no selection, which printReport recognises by the empty current text.
    if (m_printers->count() > 0)
        m_printers->setCurrentIndex(chosen);
}

void FrmPrinter::printReport()
{
    // The printer named in the list, with its own driver and settings, whatever the destination.
    if (m_printers->currentText().isEmpty()) {
        MsgBox(QString::fromLatin1(NoPrinterMessage), vb::Exclamation,
               QString::fromLatin1(PrinterErrorTitle));
        return;
    }
    if (!m_settings.pdfPrinter.isEmpty() && m_printers->currentText() == m_settings.pdfPrinter) {
        // Printing to a file: the same PDF the export writes, under the name the director gives.
        m_printedOn = m_printers->currentText();
        exportPdf();
        return;
    }
    QCoreApplication::processEvents();
    // A printer of its own for each job, so that changes made in the print dialog do not reach the
    // preview's printer.
    QPrinter printer(QPrinter::HighResolution);
    m_printedOn = m_printers->currentText();
    printer.setPrinterName(m_printedOn);
    printer.setPageOrientation(m_model.orientation);
    printer.setCopyCount(m_settings.copies);
    // The name, orientation and copies are set beforehand so that the prompt starts from them; a
    // refusal ends the job without a message.
    if (!askPrintSettings(printer))
        return;
    if (!printReportModel(m_model, printer))
        MsgBox(QString::fromLatin1(PrinterErrorMessage), vb::Critical,
               QString::fromLatin1(PrinterErrorTitle));
}

void FrmPrinter::exportPdf()
{
    QString fileName =
        prompts().saveFileName(QString::fromLatin1(ExportTitle),
                               QDir(m_settings.exportFolder).filePath(m_model.name + QStringLiteral(".pdf")),
                               QString::fromLatin1(ExportFilter));
    if (fileName.isEmpty())
        return;
    // "heats" becomes "heats.pdf" and "heats.txt" becomes "heats.txt.pdf", while "heats.PDF" stays
    // as typed.
    if (!fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    QString error;
    if (!writeReportPdf(m_model, fileName, error))
        MsgBox(error, vb::Critical, QString::fromLatin1(ExportFailedTitle));
}

// Returns the prompt that was in place, so a caller can put it back afterwards; installing an
// empty one brings the system dialog back.
PrintPrompt installPrintPrompt(PrintPrompt prompt)
{
    PrintPrompt old = std::move(printPrompt());
    printPrompt() = std::move(prompt);
    return old;
}
