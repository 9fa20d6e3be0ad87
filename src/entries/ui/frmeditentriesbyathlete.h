#pragma once

#include "entries/scratchpad.h"
#include "platform/ui/basewindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class Grid;

// The scratch pad by athlete: the entries of all events at once, narrowed by team, sequence,
// individuals or relays and gender; only the rows the director touched are written back.
class frmEditEntriesbyAthlete : public BaseWindow
{
    Q_OBJECT
public:
    frmEditEntriesbyAthlete();

    // The window's public procedures (see FrmEditEntries): SaveGrid writes the changed rows and is
    // false when they could not be written (told), in which case nothing may refill the grid.
    void SetGrid();
    bool SaveGrid();

    bool FillingLists = false;
    qint32 SequenceFilterId = 0;

    QLabel* Label1;
    QComboBox* ComboTeam;
    QLabel* LabelTeam;
    QGroupBox* Frame2;
    QLabel* Label2;
    QComboBox* ComboSequences;
    QPushButton* cmdsequence;
    QGroupBox* Frame3;
    QRadioButton* OptIR[3] = {}; // elements 1 and 2
    QGroupBox* Frame4;
    QRadioButton* OptSex[3] = {};
    QGroupBox* Frame1;
    QRadioButton* OptSort[4] = {};
    QLabel* Label9;
    Grid* TDBGrid1;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* CmdExit;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Save, then reload; a refused save puts the lists and options back to the rows shown.
    void reload();
    void sequenceChosen();
    void editSequences();
    void exitSteps();

    struct Shown {
        int team = 0;
        int sequence = 0;
        qint32 sequenceId = 0;
        int ir = 1;
        int sex = 0;
    };
    Shown current() const;

    ScratchPadSource* m_rows = nullptr;
    QString m_orderText;
    Shown m_shown;
    bool m_restoring = false;
    bool m_leaving = false;
};
