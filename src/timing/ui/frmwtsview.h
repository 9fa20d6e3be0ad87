#pragma once

#include "platform/ui/basewindow.h"
#include "timing/watchview.h"

#include <QList>
#include <QStringList>

class Grid;
class QLabel;
class QPushButton;

// "Wireless Timing System - View File": the times of one race of a wireless-watch file (kind 1) or
// of a CTS Dolphin session (kind 2), one row per lane, before the results screen takes them.
class FrmWTSView : public BaseWindow
{
    Q_OBJECT
public:
    FrmWTSView();

    // The entry: reads the race, shows the window modally and hands the lanes back. times[0] is "X"
    // when the director cancelled (or kind 2 found no file), else one blank; times and use hold the
    // lanes 1 up to the heat's rows when the window had rows. none is true when kind 1 found no file
    // or no times. Entry ids are indexed by lane.
    void Loader(QString& round, QString& event, QString& heat, QString& race, qint16& laneCount,
                QStringList& times, bool& none, qint16& kind, QString& session, QList<bool>& use,
                QList<qint64>& entryIds);

    // Public procedures of the window.
    void CheckFile();
    void SetGrid();
    void SetGridDolphin();

    Grid* Grid1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* CmdUseAll;
    QPushButton* CmdUseNone;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

protected:
    void load() override;

private:
    void layOut();
    void place();
    void redraw();
    void CmdOK_Click();
    void CmdCancel_Click();

    WatchView m_view;
};
