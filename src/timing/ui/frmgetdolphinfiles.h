#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QLabel;
class QPushButton;

// "CTS Dolphin": the choice of the Dolphin session. Loading it lists the sessions of the timer-file
// folder and preselects the stored one; "&OK" (also Esc) hides it, and its caller reads the first
// three characters of ComboSessionDolphin before unloading it.
class FrmGetDolphinFiles : public BaseWindow
{
    Q_OBJECT
public:
    FrmGetDolphinFiles();

    QComboBox* ComboSessionDolphin;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* CmdExit;

protected:
    void load() override;
};
