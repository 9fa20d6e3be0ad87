#pragma once

#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"

class Grid;

// "Specify Age Groups": the individual scoring age groups of a meet that is not a masters meet, 20
// rows kept in memory until OK. Modal, opened by the scoring screen.
class FrmAges : public BaseWindow
{
    Q_OBJECT
public:
    FrmAges();

    Grid* TDBGrid1;
    QPushButton* cmdok;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;

private:
    void cmdok_Click();
    bool inGrid() const;
    GridArray m_rows;
};
