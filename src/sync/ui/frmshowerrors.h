#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QLabel;

// "Sync Issues": the error messages of the last meet sync, and a button that writes them to a file
// for the maker's support.
class frmshowerrors : public BaseWindow
{
    Q_OBJECT
public:
    frmshowerrors();

    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* Command2;
    QPushButton* Command1;

protected:
    void load() override;
};
