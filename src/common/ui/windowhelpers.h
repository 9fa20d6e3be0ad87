#pragma once

class QAbstractButton;
class QComboBox;
class QWidget;

// Places a window in the middle of its screen, its size unchanged. A window larger than the screen
// lies partly off it.
void CenterForm(QWidget* window);

// Places a window 100 twips (about 7 pixels) from the right edge of its screen, vertically centred.
void RightAlignForm(QWidget* window);

// Shows a chosen option in blue: a checked check box or a chosen option button gets a blue text, an
// unchecked or greyed check box and an unchosen option button a black one.
void HiliteChoice(QAbstractButton* control);

// Clears the list and fills it with the 51 state codes (the capital district last), leaving no
// item chosen.
void FillStates(QComboBox* list);
