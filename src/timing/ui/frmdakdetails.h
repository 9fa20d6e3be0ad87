#pragma once

#include "platform/ui/basewindow.h"
#include "timing/dakdetails.h"

class ProgressStrip;
class QComboBox;
class QLineEdit;
class QPushButton;

// The Daktronics console window: COM port, link test, the console's meet files and the event upload.
// Shown modally by the Daktronics upload menu items and the timer panel's "Test / Choose Meet".
class frmdakdetails : public BaseWindow
{
    Q_OBJECT
public:
    frmdakdetails();

    QPushButton* cmdcolorado[3];
    QPushButton* cmdok;
    QPushButton* cmdusb;
    QComboBox* ComboPort;
    QComboBox* combomeets;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QComboBox* ComboSequences;
    QPushButton* cmdsequence;
    QLineEdit* TxtStart;
    QLineEdit* TxtFin;
    ProgressStrip* pb;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void run(int index);
    void toControls();
    void fromControls();

    DakDetailsValues m_values;
    bool m_loading = false;
};
