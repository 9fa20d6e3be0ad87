#pragma once

#include <QString>

#include <functional>

class BaseWindow;
class ProgressStrip;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;
struct UploadChoice;

// The event range of an upload: "Upload Events From Event #" and "To Event #", two boxes that take
// digits only and select their text on entry, laid on two rows of the window's grid.
struct UploadRangeBoxes
{
    QLineEdit* start = nullptr;
    QLineEdit* fin = nullptr;
};

UploadRangeBoxes addUploadRangeBoxes(QWidget* owner, QGridLayout* grid, int row, const QString& startLabelName,
                                     const QString& finLabelName);

// The controls of an upload's choice (timing/uploadchoice.h): the sequence list, the range boxes and
// the progress strip.
struct UploadChoiceControls
{
    QComboBox* sequences = nullptr;
    UploadRangeBoxes range;
    ProgressStrip* pb = nullptr;
};

void showUploadChoice(const UploadChoice& v, const UploadChoiceControls& c);
void readUploadChoice(UploadChoice& v, const UploadChoiceControls& c);
// Choosing a sequence, and leaving a range box, each between `fromControls` and `toControls`.
void wireUploadChoice(BaseWindow* owner, QComboBox* sequences, const UploadRangeBoxes& range, UploadChoice& v,
                      const std::function<void()>& fromControls, const std::function<void()>& toControls);
