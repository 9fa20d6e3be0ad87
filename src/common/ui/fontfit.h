#pragma once

#include <QSize>
#include <QSizeF>

class QAbstractButton;
class QWidget;

// A control placed by hand (twips), not by a layout, inside its window.
bool placedByHand(const QWidget* w);
// A plain container (group box, bare widget or frame) whose own children are controls of the window too.
bool isPlainContainer(const QWidget* w);

// The room a push button, check box or option gives its caption, and the room the caption needs at
// the button's font; both empty for another kind of button or one without a caption.
struct CaptionRoom {
    QSize has;
    QSize needs;
};
CaptionRoom buttonCaptionRoom(QAbstractButton* b);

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
