#pragma once

#include "platform/ui/basewindow.h"
#include "reference/cutscreen.h"

#include <QVector>

class Grid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The cut-off times screen: the meet's in-meet cut lists as a grid of events by list, the meet's cut
// options ('A' and 'A-B' meets) and the list commands. The logic is CutScreen.
class frmcut : public BaseWindow
{
    Q_OBJECT
public:
    frmcut();

    const CutScreen& logic() const { return m_logic; }

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    CutScreenValues fromControls() const;
    void toControls(const CutScreenValues& v);
    void showGrid();
    void commitCell();
    // One call per command: commit the open cell, run it on the values, show them back.
    void run(void (CutScreen::*command)(CutScreenValues&));
    bool runExit();

    CutScreen m_logic;
    bool m_showing = false;

    Grid* TDBGrid1;
    QLineEdit* txtCut;
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdRename;
    QPushButton* CmdMerge;
    QPushButton* CmdExport;
    QPushButton* CmdImport;
    QPushButton* CmdPrint;
    QPushButton* cmdexit;
    QComboBox* Combocut1;
    QComboBox* ComboCut2;
    QCheckBox* ChkSeedormeet;
    QGroupBox* Frame3;
    QGroupBox* FrameAMeet;
    QGroupBox* FrameABMeet;
    QGroupBox* FrameAAwards;
    QGroupBox* FrameABAwards;
    QGroupBox* FrameAScore;
    QGroupBox* FrameABScore;
    QComboBox* ComboACutAMeet;
    QComboBox* ComboACutABMeet;
    QComboBox* ComboBCutABMeet;
    QVector<QRadioButton*> Option1 = QVector<QRadioButton*>(4);
    QVector<QRadioButton*> OptAwards = QVector<QRadioButton*>(8);
    QVector<QRadioButton*> Option2 = QVector<QRadioButton*>(6);
};
