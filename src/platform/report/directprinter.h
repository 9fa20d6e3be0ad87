#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

// The printer object of the older printouts that draw their pages line by line in a fixed-pitch
// font instead of going through a template. Positions and widths are in twips (1440 to the inch),
// measured from the corner of the printable area; the device must outlive the object.
class DirectPrinter
{
public:
    explicit DirectPrinter(QPagedPaintDevice& device);
    ~DirectPrinter();
    DirectPrinter(const DirectPrinter&) = delete;
    DirectPrinter& operator=(const DirectPrinter&) = delete;

    // False when the device could not be begun; every Print then fails.
    bool isActive() const { return m_painter.isActive(); }

    double PageWidth() const;  // the paper's width
    double ScaleWidth() const; // the printable width
    double TextWidth(const QString& text) const;
    double TextHeight() const;

    double CurrentX = 0;
    double CurrentY = 0;

    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    QString FontName() const { return m_fontName; }
    double FontSize() const { return m_font.pointSizeF(); }
    bool FontBold() const { return m_font.bold(); }

    // Prints at the current position. With endLine the position moves to the start of the next
    // line, else just after the text. False when the printer cannot print.
    bool Print(const QString& text = QString(), bool endLine = true);
    bool NewPage();
    void EndDoc();

private:
    double toTwips() const;
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    QFont m_font;
    QString m_fontName;
};

// Where `text` stands centred on the page in the printer's current font:
// (page width - text width) / 2, rounded down, less 360.
int CenterX(const DirectPrinter& printer, const QString& text);
int centerXFor(double pageWidth, double textWidth);

// Prints a page heading: a blank line, `title` centred, `date` centred with `pageField` near the
// right edge when it is not empty, a blank line; all in Courier New 12 bold. Leaves the printer in
// Courier New, not bold, at `fontSize`. False, with nothing more printed, when the printer refuses
// the title. The caller supplies the texts (the engine knows no meet).
bool printPageHeading(DirectPrinter& printer, const QString& title, const QString& date,
                      const QString& pageField, double fontSize);
