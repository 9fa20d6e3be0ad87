#pragma once

#include <QChar>

// The "Electronic &Timer" menu of the main window (the level test and the start-up guard are the
// main window's). Each answers whether its dialog is to open.
namespace timermenu
{
// "Setup Electronic Timer": the explanation, then (with an event list) the timer set-up mode 1.
bool SetupElectronicTimer();
// "To COLORADO TIMER": an event list is needed.
bool UploadToColorado();
// "To DAKTRONIC 6000/2000 TIMER": an event list is needed.
bool UploadToDaktronicsAllowed();
// The Daktronics console becomes the timer type ("6" or "A"), saved in the setup file.
void MakeDaktronicsTheTimer(QChar type);
} // namespace timermenu
