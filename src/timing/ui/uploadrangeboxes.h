#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

// The event range of an upload: "Upload Events From Event #" and "To Event #", two boxes that take
// digits only and select their text on entry, laid on two rows of the window's grid.
struct UploadRangeBoxes
{
    QLineEdit* start = nullptr;
    QLineEdit* fin = nullptr;
};

UploadRangeBoxes addUploadRangeBoxes(QWidget* owner, QGridLayout* grid, int row, const QString& startLabelName,
                                     const QString& finLabelName);
