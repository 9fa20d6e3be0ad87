#pragma once

#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"

class Grid;
class QLabel;
class QPushButton;

// "Dual Meets": gives every lane of the pool to a team. Teams go into lanes by double-click or drag,
// lanes move by drag and are freed by double-click; OK stores the assignment in `dual`, Cancel,
// Escape and the close box leave it as it was. Shown modally by the seeding screen.
class frmDualMeets : public BaseWindow
{
    Q_OBJECT
public:
    frmDualMeets();

    void SetGridLanes();
    void SetGridTeams();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* Command1;
    Grid* GridTeams;
    Grid* GridLanes;
    QPushButton* CmdCancel;
    QPushButton* CmdOK;

protected:
    void load() override;

private:
    // Where a drag began: the team list, or a lane row (array row from 1).
    struct DragStart {
        bool fromLanes = false;
        int laneRow = 0;
        QString name;
        QVariant id;
    };

    void GridTeams_DblClick();
    void GridLanes_DblClick();
    void GridTeams_DragCell(int row);
    void GridLanes_DragCell(int row);
    void GridLanes_DragDrop(QWidget* source, int row);
    void markDropTarget();
    void CmdOK_Click();

    GridArray m_lanes;
    GridArray m_teams;
    DragStart m_drag;
    bool m_dropStyleOn = false; // once a drag has reached the lane list, its current cell is marked
};
