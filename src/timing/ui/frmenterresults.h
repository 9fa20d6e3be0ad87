#pragma once

#include "platform/ui/basewindow.h"
#include "timing/timersetup.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The timer set-up dialog: results mode ("Entering Meet results") or timer-only mode ("Set Timer
// and Scoreboard") by TimerSetupMode when it loads.
class frmenterresults : public BaseWindow
{
    Q_OBJECT
public:
    frmenterresults();

    // Shows the dialog modally; `cancel` receives -1 when the director left with Exit, else 0. The
    // dialog is unloaded before it returns.
    void Loader(qint16& cancel);

    QComboBox* Electrictimer;
    QComboBox* portnum;
    QComboBox* ComboBackupTimer;
    QComboBox* primaryprinter;
    QCheckBox* chkconvert;
    QLabel* LabelFactor;
    QLineEdit* txtfactor;
    QComboBox* ComboSequences;
    QPushButton* cmdsequence;
    QPushButton* cmdusb;
    QPushButton* CmdTimerHelp;
    QPushButton* cmdenter;
    QPushButton* cmdexit;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void keyPress(int& keyAscii) override;

private:
    void applyMode();
    TimerSetupValues fromControls() const;
    void toControls(const TimerSetupValues& v);
    void cmdenter_Click();
    void cmdexit_Click();

    TimerSetupValues m_values;
    bool m_loading = true;
    bool m_closing = false;
};
