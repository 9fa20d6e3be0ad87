#pragma once

#include <QSize>

class QWidget;
class QWindowStateChangeEvent;

// The placements of the system's windows, within the available area of the screen the window stands
// on (the primary screen before it has one), on the size the window has now. The window's size is
// never changed. A window wider or taller than the area stands against its left or top edge, so that
// its title and its first controls are on the screen.

// In the middle of the area.
void CenterForm(QWidget* window);

// 100 twips (about 7 pixels) from the right edge of the area, vertically centred.
void RightAlignForm(QWidget* window);

// Without a window manager nothing acts on a maximised state, so a window the program maximises
// takes the screen's available area itself. Its size before that is kept for the restore: a window
// manager would restore it to the area it was mapped with, the whole screen.
class ScreenFill
{
public:
    // The window, maximised and shown, takes the available area of its screen.
    void fill(QWidget* window);
    // From the window's WindowStateChange: maximised while shown, it fills the screen; restored
    // from a filled state (by the program or by a window manager), it takes its own size again and
    // the answer is true, so that the caller places it.
    bool stateChanged(QWidget* window, const QWindowStateChangeEvent* e);

private:
    QSize m_restoreSize;
    bool m_filling = false;
};
