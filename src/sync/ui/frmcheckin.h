#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QLabel;
class QLineEdit;

// " Event Checkins": opens, extends and terminates a check-in period for one session.
class FrmCheckIn : public BaseWindow
{
    Q_OBJECT
public:
    FrmCheckIn();

    QComboBox* ComboSequence;
    QLineEdit* TxtTimeLimit;
    QPushButton* CmdSetUp;
    QPushButton* CmdCollectCheckins;
    QPushButton* CmdExit;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;

protected:
    void load() override;
};

// The opening of the main window's "Manage Check-Ins with Pelmor" and the seeding screen's button:
// CanCheckin, then the window, modally.
void openCheckinWindow();
