#pragma once

#include "platform/ui/basewindow.h"
#include "results/backupheat.h"

class Grid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// The backup times of one heat: pad, button and watch times side by side, the watch times the
// director types, the official and proposed backup times, the failed-heat calculation, and the lanes
// whose backup is to replace the pad time. Modal; the results screen calls backup().
class FormBackup : public BaseWindow
{
    Q_OBJECT
public:
    FormBackup();

    // Shows the heat and, unless the director ignored the backups, fills the arrays by lane: the
    // lane and its backup time for each lane ticked for USE with a time, "0" for the others.
    void backup(qint16& event, qint16& heat, QString& round, qint16& lanes, QStringList& laneArray,
                QStringList& timeArray, const QString& workTable = QString());

    // Rebuilds the grid (keeping the times it shows when keepShownTimes) and recalculates.
    void SetGrid(bool keepShownTimes = false);
    void Calculate1();
    // The same calculation on rows laid out as `generic`, in the window's current view; the totals
    // go to Label1 and Label2. Nothing in the program calls it.
    void Calculate(QVector<BackupSheetRow>& rows);

    Grid* TDBbackupGrid;
    QPushButton* CmDUSE;
    QPushButton* CmdNOTUSE;
    QPushButton* CmdCalculate;
    QPushButton* CmdPrint;
    QPushButton* cmdTerminology;
    QCheckBox* ChkFailedHeat;
    QRadioButton* OptView1;
    QRadioButton* OptView3;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QLabel* Label[14] = {};

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void unload(bool& cancel) override;

private:
    void CmDUSE_Click();
    void CmdNOTUSE_Click();
    void ChkFailedHeat_MouseUp();
    void OptView_Click(int index);
    void showGrid();
    void showTotals();
    // Near the top right corner of the screen, as high as its texts need at its width.
    void placeNearTopRight();
    QString cellStyle(int row, int col) const;

    BackupWindowState m_state;
    bool m_unloaded = false;
    bool m_ignoring = false;
    bool m_calculateAfterEdit = false;
};

