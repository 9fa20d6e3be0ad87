#pragma once

#include "platform/gridarray.h"
#include "results/insertlist.h"

#include <QWidget>

class Grid;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The insert panel's contents: "Close Insert", who is listed, the hints and the list TDBGrid2.
// The screen places it inside its FrmInserter frame, feeds it the ComboTeams choice and hides the
// frame on closeRequested. A drag from a name column begins a DragController drag from the list
// whose payload is a map {"kind": 2, "id": the athlete or team id text, "row": the list row}.
class FrmInserterPanel : public QWidget
{
    Q_OBJECT
public:
    FrmInserterPanel(ResultsScreenState& state, QWidget* parent);

    // The insert command: refused (told) in finish order; otherwise SetInsertGrid. True when shown.
    bool cmdInsert_Click();
    // Builds the list for the event and round on the screen and shows it.
    void SetInsertGrid();
    // A ComboTeams line chosen (its first line "ALL TEAMS" lists every team).
    void ComboTeams_Click(const QString& line);
    // After a drop: the list built again, back on the dragged row; false when the list is empty
    // (the screen then runs the insert command again).
    bool afterDrop();

    const InsertList& list() const { return m_list; }
    int dragListPosition() const { return m_dragRow; }
    InsertPanelState& panelState() { return m_panel; }

    QPushButton* CmdCloseInsert;
    QGroupBox* Frame3;
    QRadioButton* optwho[4] = {};
    QLabel* Label21;
    QLabel* Label27;
    Grid* TDBGrid2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // "Close Insert": the screen hides the panel and puts the cursor back on the results grid.
    void closeRequested();

private:
    void fill();
    void dragCell(int row, int col);
    void keyPress(int& keyAscii);

    ResultsScreenState& s;
    InsertPanelState m_panel;
    InsertList m_list;
    GridArray m_array;
    int m_dragRow = -1;
};

// The ids of a payload of the list's drag (kind 2): false when the payload is no such drag.
bool insertDragPayload(const QVariant& payload, QString& id, int& row);
