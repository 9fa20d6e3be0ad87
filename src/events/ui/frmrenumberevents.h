#pragma once

#include "platform/ui/basewindow.h"

class QLineEdit;
class QRadioButton;

// "ADD what NUMBER to Current Event NUMBERS": moves a range of event numbers up or down, with every
// row that refers to them, in one transaction. Modal.
class FrmReNumberEvents : public BaseWindow
{
    Q_OBJECT
public:
    FrmReNumberEvents();
    // Shows the window modally; returns when it has closed.
    void run();

    QRadioButton* Option1[3] = {};
    QLineEdit* TxtAdjustment;
    QLineEdit* TxtStart;
    QLineEdit* TxtEnd;

protected:
    void keyPress(int& keyAscii) override;

private:
    void CmdAdjust_Click();
};
