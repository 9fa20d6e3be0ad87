#pragma once

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QWidget;

// Shows a chosen option in blue: a checked check box or a chosen option button gets a blue text, an
// unchecked or greyed check box and an unchosen option button a black one.
void HiliteChoice(QAbstractButton* control);

// Sets an option button; an option of an auto-exclusive group cannot be cleared by itself, and a
// screen can leave a group with none chosen.
void setOption(QAbstractButton* b, bool on);

// Shows a check box value: 1 checked, 2 greyed, anything else unchecked.
void showCheck(QCheckBox* box, int value);

// Clears the list and fills it with the 51 state codes (the capital district last), leaving no
// item chosen.
void FillStates(QComboBox* list);
