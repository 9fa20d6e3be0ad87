#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

// Rescales a window's controls in proportion to its inner size. SaveSizes records the layout once the
// window is built; every ResizeControls computes each control from that record (never from the
// current layout), so any sequence of resizes ends where a single one would. Fonts follow the
// vertical ratio only, within the growth and shrink limits; a combo box keeps its height; a status
// bar keeps its place. The last ratios are left in GridScaleX and GridScaleY of the shared state.
//
// The controls are the window's widgets placed by hand: children of the window's content (the
// central widget of a main window) and of plain containers and group boxes among them, in creation
// order. Widgets placed by a layout and the inner parts of compound controls are left to their owners.
class FormResize
{
public:
    FormResize() = default;

    void setMaxFontGrowthPercent(float percent) { m_maxFontGrowthPercent = percent; }
    void setMinFontGrowthPercent(float percent) { m_minFontGrowthPercent = percent; }

    void SaveSizes(QWidget* form);
    void ResizeControls(QWidget* form);
    void GetSizes(QWidget* form);

    int recordCount() const { return static_cast<int>(m_records.size()); }

private:
    struct Record {
        QPointer<QWidget> control;
        QString name;
        QString typeName;
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
        double fontSize = 0;
        QString fontName;
        double headFontSize = 0;
        QString headFontName;
    };

    QList<Record> m_records;
    double m_innerWidth = 0;
    double m_innerHeight = 0;
    float m_maxFontGrowthPercent = 25;
    float m_minFontGrowthPercent = 40;
};

// The area whose size the ratios follow: a main window's central widget, else the window itself.
QWidget* resizeArea(QWidget* form);
