#pragma once

#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"

class Grid;
class QLabel;
class QPushButton;

// "Seeding Patterns": the twelve lane patterns of the meet in one grid. OK checks and rewrites them;
// "Revert to Standard Patterns" writes the standard ones at once; the close box closes without
// saving. Shown modally by the seeding screen.
class FrmSeedPatterns : public BaseWindow
{
    Q_OBJECT
public:
    FrmSeedPatterns();

    // Tidies `lanes`, fills the pattern array and lays out the grid.
    void SetGrid();

    QLabel* Label1;
    QLabel* Label9;
    Grid* Seed;
    QPushButton* CmdOK;
    QPushButton* cmdStandard;

protected:
    void load() override;

private:
    void CmdOK_Click();
    void cmdStandard_Click();

    GridArray m_patterns;
};
