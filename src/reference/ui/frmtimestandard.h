#pragma once

#include "platform/ui/basewindow.h"
#include "reference/timestandards.h"

class Grid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Time Standards": one time column per entry time standard over the event rows. Modal, opened by
// name from the event list editor.
class frmtimestandard : public BaseWindow
{
    Q_OBJECT
public:
    frmtimestandard();

    void SetGrid();
    bool SaveCuts();
    void help();
    void COMPATIBLE() {}

    Grid* TDBGrid1;
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdRename;
    QPushButton* CmdPrint;
    QPushButton* CmdImport;
    QPushButton* CmdExport;
    QPushButton* cmdexit;

    int CurrentColumn = 0;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdRename_Click();
    void CmdPrint_Click();
    void cmdexit_Click();
    bool leave();

    StandardsGrid m_g;
};

// "Add a Time Standard".
class FrmAddACut : public BaseWindow
{
    Q_OBJECT
public:
    FrmAddACut();

    QCheckBox* ChkShow;
    QCheckBox* ChkEntryFilter;
    QRadioButton* OptStandardType[7] = {};
    QLineEdit* TxtName;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

protected:
    void load() override;
    void keyPress(int& keyAscii) override;
};

// "Edit Time Standard": Loader(name) looks the standard up and shows the dialog modally.
class FrmEditCut : public BaseWindow
{
    Q_OBJECT
public:
    FrmEditCut();
    void Loader(QString& name);

    QString CurrentName;
    int CurrentType = 0;

    QLabel* LblCurrentName;
    QLineEdit* TxtNewName;
    QCheckBox* ChkTimeStandard;
    QCheckBox* ChkEntryFilter;
    QCheckBox* ChkShow;
    QRadioButton* OptStandardType[7] = {};
    QPushButton* CmdEdit;
    QPushButton* CmdCancel;

protected:
    void keyPress(int& keyAscii) override;
};

// The chosen option of OptStandardType(1..6); 1 when none.
int chosenStandardType(QRadioButton* const options[7]);
