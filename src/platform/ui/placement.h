#pragma once

class QWidget;

// The placements of the system's windows, on the screen the window stands on (the primary screen
// before it has one). The window's size is never changed.

// In the middle of the screen; a window larger than the screen lies partly off it.
void CenterForm(QWidget* window);

// 100 twips (about 7 pixels) from the right edge of the screen, vertically centred.
void RightAlignForm(QWidget* window);
