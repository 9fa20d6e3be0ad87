#pragma once

#include "platform/ui/basewindow.h"

class Grid;
class PointsGridSource;
class QComboBox;

// "Point Values": the points per place for individual and relay events, one table for the meet or
// one per scoring division. The rows and commands are scoring/pointvalues.h; this window holds the
// controls. Modal, opened by the scoring screen.
class frmpoints : public BaseWindow
{
    Q_OBJECT
public:
    frmpoints();

    // Public procedures.
    void SETSETS();
    void SetGrid();
    void SAVEPOINTS();
    void DefaultPoints();

    QComboBox* ComboPlaces;
    QComboBox* ComboDivisions;
    Grid* TDBGrid1;
    QPushButton* cmddouble;
    QPushButton* CmdClear;
    QPushButton* cmdok;
    QPushButton* CmdCancel;

protected:
    void load() override;

private:
    int chosenTable() const;
    void ComboDivisions_Click();
    void cmddouble_Click();
    void CmdClear_Click();
    void cmdok_Click();

    PointsGridSource* m_rows = nullptr;
    int m_table = 0; // the table being edited
    bool m_loading = false;
};
