#pragma once

#include "platform/ui/basewindow.h"
#include "results/splits.h"

class Grid;
class QLabel;
class SplitsGridSource;

// "Splits": the cumulative splits of one athlete in one event and round, typed into a two-column
// grid. Modal; the results screen opens it through Loader once per athlete as the director steps
// through a heat with Next and Prev.
class FRMSPLITT : public BaseWindow
{
    Q_OBJECT
public:
    FRMSPLITT();

    // Prepares the rows, shows the window and tidies the rows once it is closed. title is the 60
    // characters of splitsTitle; choice comes back 0 (Exit), 1 (Prev Athlete) or 2 (Next Athlete).
    // The window is unloaded on return.
    void Loader(qint32& athlete, QString& round, qint16& event, QString& title, QString& resultTime,
                qint16& totalSplit, qint16& choice);

    QLabel* lblTitle;
    QLabel* lbltitle1;
    Grid* TDBGrid1;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void unload(bool& cancel) override;

private:
    void cmdOK_Click();
    // The Exit check, then the unload.
    void exitWhenCumulative();

    SplitsKey m_key;
    qint16 SplitChoice = 0;
    bool m_closing = false;
    bool m_unloaded = false;
};
