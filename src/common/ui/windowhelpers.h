#pragma once

class QAbstractButton;
class QComboBox;
class QWidget;

// Shows a chosen option in blue: a checked check box or a chosen option button gets a blue text, an
// unchecked or greyed check box and an unchosen option button a black one.
void HiliteChoice(QAbstractButton* control);

// Clears the list and fills it with the 51 state codes (the capital district last), leaving no
// item chosen.
void FillStates(QComboBox* list);
