#pragma once

#include <QString>
#include <QStringList>

// The two label procedures of the timer set-up dialog: a test label on the award-label printer and
// the marking of label lines with the letters of the A, B and C finals. Nothing calls them yet; the
// dialog holds a TimerLabelState and calls them when it offers them.

namespace timerlabelmsg
{
inline constexpr const char* SetLabelSize = "Please choose to SET LABEL SIZE before printing";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* IncorrectPrinter = "Incorrect printer specified.";
inline constexpr const char* WarningTitle = "Warning...";
} // namespace timerlabelmsg

struct TimerLabelState {
    // The dialog has made the label printer the current printer (false when the dialog loads).
    bool labelPrinterCurrent = false;
    // ABClabels: the sizes of the A, B and C finals (three 5-character numbers), the label lines
    // with their count, and the most lines to mark in one final.
    QString finalSizes;
    QStringList lines;
    qint16 count = 0;
    qint16 bound = 0;
};

// Prints one test label: through the platform's printer when position 47 of element 8 reads 0,
// else as text to the port of positions 48-50.
void testlabel(TimerLabelState& st);
// Marks the label lines with the finals chosen by the first character of element 38 and keeps the
// marked ones.
void ABClabels(TimerLabelState& st);
