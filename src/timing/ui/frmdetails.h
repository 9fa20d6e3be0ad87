#pragma once

#include "platform/ui/basewindow.h"
#include "timing/coloradolink.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "Colorado Details": the Colorado link test, shown modally by the timer panel's "Test / Choose
// Meet". It tests the link as it loads.
class frmdetails : public BaseWindow
{
    Q_OBJECT
public:
    frmdetails();

    QComboBox* comboport;
    QPushButton* Cmdusb;
    QPushButton* cmdTest;
    QPushButton* cmdNext;
    QPushButton* cmdPrev;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPushButton* cmdok;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void run(int index);
    void selectInTimerSetup(int index);
    void showValues(const ColoradoDetailsValues& v);

    ColoradoDetailsValues m_values;
    bool m_loading = false;
};
