#pragma once

#include "platform/ui/basewindow.h"
#include "reference/recordsets.h"

class Grid;
class QComboBox;
class QLabel;
class QLineEdit;

// "Records": the meet's record sets, one shown at a time in the grid. Modal, opened by name from
// the event list editor and the main window.
class Records : public BaseWindow
{
    Q_OBJECT
public:
    Records();

    // The grid procedures the commands share.
    void SetGrid();
    bool SaveGrid();
    void LoadNames();

    QComboBox* comborecords;
    QPushButton* cmdcreaterec;
    QLineEdit* txtnew;
    QLabel* lblnew;
    QPushButton* cmddeletrec;
    QPushButton* cmdrename;
    QPushButton* CmdExport;
    QPushButton* CmdImport;
    QPushButton* recprint;
    QPushButton* reccancel;
    Grid* TDBGrid1;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;

private:
    void comborecords_Click();
    void cmdcreaterec_Click();
    void cmddeletrec_Click();
    void cmdrename_Click();
    void CmdExport_Click();
    void CmdImport_Click();
    void recprint_Click();
    void hideNameBox();
    void gridKeyDown(int& keyCode);

    RecordsScreen m_s;
};
