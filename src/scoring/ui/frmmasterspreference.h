#pragma once

#include "platform/ui/basewindow.h"

class Grid;
class SeparationGridSource;

// "Masters Meet Preferences": each event of a masters meet separated by age, gender or both.
// Stores on OK only; the close box discards. Shown modally when the event list of a masters meet
// is left, before the masters age groups.
class FrmMastersPreference : public BaseWindow
{
    Q_OBJECT
public:
    FrmMastersPreference();

    void SetGrid();
    void SaveGrid();

    Grid* TDBGrid1;
    QPushButton* CmdByage;
    QPushButton* CmdByGender;
    QPushButton* CmdByBoth;
    QPushButton* CmdOK;

protected:
    void load() override { SetGrid(); }

private:
    void showRows();
    SeparationGridSource* m_rows = nullptr;
};
