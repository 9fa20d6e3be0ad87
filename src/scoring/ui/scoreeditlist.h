#pragma once

class QListWidget;
class QPushButton;
class QWidget;

// What the two score-editing dialogs share: the fixed-pitch list of score lines and the OK/Cancel
// pair that closes them (Cancel asks first and leaves the first line selected).
QListWidget* scoreEditList(QWidget* parent, int widthChars);
void wireScoreEditClose(QWidget* dialog, QPushButton* ok, QPushButton* cancel, QListWidget* list, bool& accepted);
