#pragma once

#include "platform/ui/basewindow.h"
#include "results/awardlabeloptions.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Award Labels": the options of an award-label run, asked before each run the director starts,
// with the test labels and the clearing of the saved labels. Shown through labelinfo, modally, and
// unloaded before it returns, so every call starts from a freshly loaded window.
class frmawardlabels : public BaseWindow
{
    Q_OBJECT
public:
    frmawardlabels();

    // Presets the dialog from the options record and the caller's values, shows it, stores the
    // choices whatever closed it and hands them back. `saving`: ChkSaveLabels of the results screen.
    void labelinfo(LabelInfo& info, bool saving);

    QLineEdit* Text1[3] = {};
    QLineEdit* txtRelays;
    QLineEdit* txtrow;
    QLineEdit* txtBlanks;
    QCheckBox* chkplaces;
    QLineEdit* txtFROM;
    QLineEdit* txtTO;
    QGroupBox* Frame1;
    QRadioButton* optlabel[5] = {}; // 1..4
    QComboBox* secondprinter;
    QGroupBox* Frame4;
    QRadioButton* optLables[10] = {}; // 1..9
    QCheckBox* ChkDQ;
    QCheckBox* ChkPB;
    QCheckBox* ChkEXH;
    QCheckBox* ChkPrelimAwards;
    QCheckBox* ChkNTCounts;
    QComboBox* comboteams;
    QPushButton* cmdok;
    QPushButton* cmdpreview;
    QPushButton* CmdPrintSaved;
    QPushButton* cmdcancel;
    QPushButton* CmdTest;
    QPushButton* CmdClearSaved;

    QLabel* lblrow;
    QLabel* lblBlanks;
    QLabel* lblFROM;
    QLabel* lblTO;
    QLabel* lblAltR;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;

private:
    AwardLabelValues fromControls() const;
    void toControls(const AwardLabelValues& v);
    // Runs a handler of the logic on the controls' values and shows what it changed.
    template <typename F> void run(F&& step)
    {
        AwardLabelValues v = fromControls();
        step(v);
        toControls(v);
    }
    void close(bool (AwardLabelDialog::*action)(AwardLabelValues&));

    AwardLabelDialog m_logic;
    AwardLabelValues m_shown; // lists and states the controls do not hold themselves
    bool m_saving = false;
};

// Registers the dialog by name and answers the notifier's labelinfo request with it.
void registerAwardLabelWindows();
