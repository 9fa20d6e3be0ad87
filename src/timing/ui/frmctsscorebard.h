#pragma once

#include "platform/ui/basewindow.h"
#include "timing/scoreboardsetup.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Corlorado Scoreboard?": the scoreboard port for Colorado Display Link 3 or PLUS and the link's
// options (setup element 34). No close box: OPEN or CLOSE ends it.
class FrmCTSScorebard : public BaseWindow
{
    Q_OBJECT
public:
    FrmCTSScorebard();

    // Keeps the link type (1 Display Link 3, 2 Display Link PLUS) and shows the window modally.
    void Loader(qint16 flag);

    QComboBox* portnum;
    QRadioButton* Opt[5] = {}; // 1..4
    QCheckBox* ChkInitial;
    QLabel* Label3;
    QComboBox* ComboRecord1;
    QComboBox* ComboRecord2;
    QPushButton* CmdOK;
    QPushButton* CmdClose;

protected:
    void queryUnload(bool& cancel, int unloadMode) override;

private:
    void toControls();
    void fromControls();

    ScoreboardSetupValues m_values;
};
