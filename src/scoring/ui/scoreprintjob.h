#pragma once

#include "scoring/legacyprintsurface.h"

#include <functional>
#include <memory>

class DirectPrinter;
class QPagedPaintDevice;

// The printer document of the scoring screen's older printouts: a DirectPrinter on the current
// printer (or a new PDF file of the meet folder when that is the PDF entry or the system has no
// printer), begun on first use and kept open across printouts until one of them ends it.
class ScorePrintJob : public LegacyPrintSurface
{
public:
    ScorePrintJob();
    ~ScorePrintJob() override;

    // A document is begun and not yet ended.
    bool open() const { return static_cast<bool>(m_printer); }
    // Ends an open document (the screen unloads): what was printed is kept.
    void finish();

    void pageHeader(double fontSize, qint16& page) override;
    double textHeight() override;
    double scaleHeight() override;
    void setFontSize(double points) override;
    void setBold(bool bold) override;
    void printLine(const QString& text) override;
    void newPage() override;
    void endDoc() override;

private:
    bool begin();
    std::unique_ptr<QPagedPaintDevice> m_device;
    std::unique_ptr<DirectPrinter> m_printer;
};

// Where the printouts draw: the platform printer unless a test installs its own device. Returns the
// one it replaced.
using ScorePrintDevice = std::function<std::unique_ptr<QPagedPaintDevice>()>;
ScorePrintDevice installScorePrintDevice(ScorePrintDevice device);
