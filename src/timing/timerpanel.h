#pragma once

#include "timing/timerconsoles.h"

#include <QString>

// The timer panel of the results screen: which of its nine frames shows for the timer type
// (character 2 of setup element 14) and the backup view, and the heat boxes it fills.
namespace timerpanel
{
inline constexpr const char* BackupViewCaption = "View Primary Timer (F8)";

struct FrameChoice {
    QString frame;     // objectName of the frame shown; empty for none
    QString caption;   // the frame's caption when it is set (the shared pushed-console frame, IST)
    QString getButton; // the Get button that carries "Get &Race"; empty when none
    bool timingActive = false;
};

// The frame for the setup's timer options and the backup button's caption.
FrameChoice frameFor(const QString& timerOptions, const QString& backupButtonCaption);

// SetTimerHeat: the boxes of the type (and of the backup view) from the screen's current heat, the
// loaded event and the last console race.
void SetTimerHeat(TimerPanelValues& v, const QString& timerOptions, const QString& backupButtonCaption,
                  qint16 resultsHeat, qint16 eventNumber);

// Setup element 37 normalised: its first two characters with "00" appended.
QString normalisedButtonOptions(const QString& element37);

// Unticking "Automatic Mode": character 5 of setup element 24 becomes "0".
void automaticModeOff();
} // namespace timerpanel
