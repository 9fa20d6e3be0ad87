#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QLabel;
class QLineEdit;

// "Single Competitor Results": one athlete picked by code number or part of the last name. Print
// hides the dialog and leaves the pick for the code that opened it (chosenEntry); Cancel unloads it.
class frmsinglecomp : public BaseWindow
{
    Q_OBJECT
public:
    frmsinglecomp();

    // The entry chosen in combonames (name in 40, id in 10), empty when none.
    QString chosenEntry() const;

    QLabel* Label1;
    QLineEdit* Text1;
    QComboBox* combonames;
    QPushButton* cmdprint;
    QPushButton* cmdcancel;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookup();
};
