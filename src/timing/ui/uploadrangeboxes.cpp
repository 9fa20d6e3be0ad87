/*
 * Builds the event range boxes of an upload window and moves values between its controls and an
 * UploadChoice. Each user action runs as a round trip: the controls are read into the choice, the
 * uploadchoice rules change it, and the result is shown again.
 */
#include "timing/ui/uploadrangeboxes.h"

#include "platform/ui/basewindow.h"
#include "platform/ui/controls.h"
#include "timing/uploadchoice.h"
#include "timing/ui/selectallonfocus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

UploadRangeBoxes addUploadRangeBoxes(QWidget* owner, QGridLayout* grid, int row, const QString& startLabelName,
                                     const QString& finLabelName)
{
    const auto box = [owner](const QString& name) {
        QLineEdit* b = ctl::textBox(owner, name);
        // The pattern also matches empty text, so a box can be cleared.
        b->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), b));
        b->installEventFilter(new SelectAllOnFocus(b));
        return b;
    };
    UploadRangeBoxes boxes{box(QStringLiteral("TxtStart")), box(QStringLiteral("TxtFin"))};
    grid->addWidget(ctl::label(owner, startLabelName, QStringLiteral("Upload Events From Event #"), boxes.start), row,
                    0);
    grid->addWidget(boxes.start, row, 1);
    grid->addWidget(ctl::label(owner, finLabelName, QStringLiteral("To Event #"), boxes.fin), row + 1, 0);
    grid->addWidget(boxes.fin, row + 1, 1);
    return boxes;
}

void showUploadChoice(const UploadChoice& v, const UploadChoiceControls& c)
{
    // Showing progress repeatedly does not rebuild a list whose length is unchanged.
    if (c.sequences->count() != v.sequenceItems.size())
        ctl::fillCombo(c.sequences, v.sequenceItems);
    c.sequences->setCurrentIndex(v.sequenceIndex);
    c.range.start->setText(v.TxtStart);
    c.range.fin->setText(v.TxtFin);
    c.pb->setVisible(v.progressVisible);
    c.pb->setPercent(v.percent);
    c.pb->setFormat(v.progressText);
}

void readUploadChoice(UploadChoice& v, const UploadChoiceControls& c)
{
    // An empty list reports -1, which becomes 0, the index for no sequence.
    v.sequenceIndex = qMax(0, c.sequences->currentIndex());
    v.TxtStart = c.range.start->text();
    v.TxtFin = c.range.fin->text();
}

// The handlers keep a reference to `v`, so it must outlive them; both callbacks are copied.
void wireUploadChoice(BaseWindow* owner, QComboBox* sequences, const UploadRangeBoxes& range, UploadChoice& v,
                      const std::function<void()>& fromControls, const std::function<void()>& toControls)
{
    for (QLineEdit* b : {range.start, range.fin})
        owner->onLeaving(b, [&v, b, fromControls, toControls] {
            // Reading first puts the typed text into `v`; otherwise toControls would overwrite the
            // box with the old value.
            fromControls();
            uploadchoice::rangeLeft(v, b->text());
            toControls();
        });
    // `activated` fires on user choices only, so the setCurrentIndex in showUploadChoice does not
    // start this handler again.
    QObject::connect(sequences, qOverload<int>(&QComboBox::activated), owner,
                     [&v, fromControls, toControls](int index) {
                         fromControls();
                         uploadchoice::sequenceChosen(v, index);
                         toControls();
                     });
}
