#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What an upload to a timing console sends, as both upload windows hold it: a defined sequence
// (ComboSequences) or the event numbers of the range boxes, and the progress of the run.
struct UploadChoice {
    QStringList sequenceItems; // ComboSequences
    int sequenceIndex = 0;
    qint16 sequenceId = 0; // the chosen sequence; 0 sends the range
    QString TxtStart;
    QString TxtFin;
    bool progressVisible = false; // pb
    QString progressText;
    int percent = 0;
    bool waiting = false; // a command waits for the console: the other commands do nothing
    // The window shows the values again while a command runs (progress, status lines).
    std::function<void()> refresh;
};

namespace uploadchoice
{
// The sequence list filled and the stored active sequence chosen again.
void loadSequences(UploadChoice& v);
// ComboSequences' choice: stored as the active sequence; a sequence clears the range.
void sequenceChosen(UploadChoice& v, int index);
// Leaving a range box with text in it chooses no sequence.
void rangeLeft(UploadChoice& v, const QString& text);
// The window shows the values now (when it asked to).
void refresh(UploadChoice& v);
} // namespace uploadchoice
