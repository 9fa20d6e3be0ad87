/*
 * Keeps a sequence and an event range from being chosen together: picking a sequence empties the
 * range, and leaving text in a range box drops the sequence. Each choice also updates the stored
 * setup value.
 */
#include "timing/uploadchoice.h"

#include "store/meetstate.h"
#include "store/sessionpick.h"
#include "store/setupelements.h"

namespace uploadchoice
{
void loadSequences(UploadChoice& v)
{
    v.sequenceId = 0;
    FillSequenceCombo(v.sequenceItems, v.sequenceIndex);
    sequenceChosen(v, v.sequenceIndex);
}

void sequenceChosen(UploadChoice& v, int index)
{
    v.sequenceIndex = index;
    QString& active = meetState().SetupValues[SetupActiveSequenceId];
    // Returns before the range is cleared: after "12" is typed, rangeLeft passes 0 and "12" stays.
    if (index <= 0) {
        v.sequenceId = 0;
        active = QStringLiteral("0");
        return;
    }
    v.sequenceId = SequenceItemId(v.sequenceItems.value(index));
    active = QString::number(v.sequenceId);
    v.TxtStart.clear();
    v.TxtFin.clear();
}

void rangeLeft(UploadChoice& v, const QString& text)
{
    if (!text.trimmed().isEmpty())
        sequenceChosen(v, 0);
}

void refresh(UploadChoice& v)
{
    if (v.refresh)
        v.refresh();
}
} // namespace uploadchoice
