#pragma once

class QWidget;

// The placements of the system's windows, within the available area of the screen the window stands
// on (the primary screen before it has one), on the size the window has now. The window's size is
// never changed. A window wider or taller than the area stands against its left or top edge, so that
// its title and its first controls are on the screen.

// In the middle of the area.
void CenterForm(QWidget* window);

// 100 twips (about 7 pixels) from the right edge of the area, vertically centred.
void RightAlignForm(QWidget* window);
