#pragma once

#include <QStringList>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;
class ProgressStrip;

// Shows a chosen option in blue: a checked check box or a chosen option button gets a blue text, an
// unchecked or greyed check box and an unchosen option button a black one.
void HiliteChoice(QAbstractButton* control);

// Sets an option button; an option of an auto-exclusive group cannot be cleared by itself, and a
// screen can leave a group with none chosen.
void setOption(QAbstractButton* b, bool on);

// The index of the first chosen option of options[from..to], or -1 when none of them is chosen.
int chosenIndex(const QVector<QRadioButton*>& options, int from, int to);

// Shows a check box value: 1 checked, 2 greyed, anything else unchecked.
void showCheck(QCheckBox* box, int value);

// Clears the list and fills it with the 51 state codes (the capital district last), leaving no
// item chosen.
void FillStates(QComboBox* list);

// The binding of a screen's state to its controls, shared by the screens whose logic keeps every
// control's value, caption and state: each shows one value without raising the control's signals.

// A check box's state as the screen's value: 1 checked, 2 greyed, 0 unchecked.
int checkValue(int state);

// A check box (1 checked, 2 greyed) or an option button (1 chosen).
void showValue(QAbstractButton* b, int value);

// A frame's caption (a group box's title or a label's text), enabled and visible.
void showFrame(QWidget* w, const QString& caption, bool enabled, bool visible);

// A text box's text, left alone when equal so the cursor stays, and its enabled state.
void showText(QLineEdit* e, const QString& text, bool enabled);

// A list's items, refilled only when they changed, and its chosen index.
void showList(QComboBox* c, const QStringList& items, int index);

// A long run's progress: a negative percent hides the strip. The run is on the window's thread, so
// the strip is let show and the window answer.
void showProgress(ProgressStrip* pb, const QString& text, int percent);

// A strip that shows only while a run goes keeps its room in the window's layout when hidden, so that
// the window keeps its size and its buttons their places when it shows.
void keepProgressRoom(ProgressStrip* pb);
