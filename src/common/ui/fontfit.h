#pragma once

#include <QSizeF>

class QWidget;

// Windows whose controls are placed by hand in twips were drawn for a smaller font than a desktop
// gives. captionRoom() is the factor by which such a window's hand-placed controls must grow so that
// every caption they show (buttons, check boxes, options, labels, group titles) fits on the font
// they have now: at least 1 each way, at most `limit`. Only controls inside the window's visible area
// count (some windows keep controls out of sight below it).
QSizeF captionRoom(QWidget* form, double limit = 1.6);

// Moves and sizes every hand-placed control of the window (and of the containers among them) by the
// factor, and the window's own size with them (a fixed size stays fixed).
void growPlacedControls(QWidget* form, QSizeF factor);

// Both: the window grows just enough for its captions.
inline void fitPlacedControlsToFont(QWidget* form, double limit = 1.6)
{
    growPlacedControls(form, captionRoom(form, limit));
}
