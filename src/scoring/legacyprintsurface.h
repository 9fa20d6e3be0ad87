#pragma once

#include <QString>
#include <QtGlobal>

// The printer as the older score printouts use it: a page heading, line by line in a fixed-pitch
// font, measured in twips. The window layer draws it on a DirectPrinter (scoring/ui/scoreprintjob.h);
// the printouts decide the lines, pages and fonts.
class LegacyPrintSurface
{
public:
    virtual ~LegacyPrintSurface() = default;
    // PrintPageHeader: page becomes 11111 when the heading cannot be printed.
    virtual void pageHeader(double fontSize, qint16& page) = 0;
    virtual double textHeight() = 0;  // of "X" in the current font
    virtual double scaleHeight() = 0; // the printable height
    virtual void setFontSize(double points) = 0;
    virtual void setBold(bool bold) = 0;
    virtual void printLine(const QString& text) = 0;
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
};
