/*
 * Adapts a DirectPrinter to the LegacyLinePrinter interface, so code written for that interface
 * can print without knowing the printer behind it.
 */
#pragma once

#include "reports/legacyprinter.h"

class DirectPrinter;
class QPagedPaintDevice;

// The legacy printer's line printer on a DirectPrinter, with the meet's page heading.
class DirectLegacyPrinter final : public LegacyLinePrinter
{
public:
    // Keeps references and owns neither object, so the printer and the device must both outlive
    // this one.
    DirectLegacyPrinter(DirectPrinter& printer, QPagedPaintDevice& device) : m_printer(printer), m_device(device) {}
    void print(const QString& text, bool endLine) override;
    void setBold(bool bold) override;
    void setFontSize(int points) override;
    int textHeight(const QString& sample) override;
    int printableHeight() override;
    void newPage() override;
    void endDocument() override;
    void pageHeading(int fontSize, qint16& pageNumber) override;
    void setFontName(const QString& name) override;

private:
    DirectPrinter& m_printer;
    QPagedPaintDevice& m_device;
};
