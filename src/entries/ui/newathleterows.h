#pragma once

#include <functional>

class QGridLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

// Rows of the "Adding Competitor:" frame that the new athlete and new relay athlete windows share.

// "First Name:" with box(0, 10) and "Initial" with a one-character `txtInitial`, then "Last Name:"
// with box(1, 20); `box(i, length)` makes the box Text1(i). Returns txtInitial; `row` moves past.
QLineEdit* addNameRows(QWidget* frame, QGridLayout* g, int& row, const std::function<QLineEdit*(int, int)>& box);

// The optSex pair, "Male" and "Female", on a row of their own.
void addSexRow(QWidget* frame, QGridLayout* g, int& row, QRadioButton* (&optSex)[2]);
