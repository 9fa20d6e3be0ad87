#pragma once

#include "platform/ui/basewindow.h"

class QListWidget;

// "Read Upgrade Notes": the lines of corvalennotes.txt in the base folder.
class FrmUpgradeNotes : public BaseWindow
{
    Q_OBJECT
public:
    FrmUpgradeNotes();

    // Fills the list from the notes file (the three error lines when it cannot be read).
    void Loader();

    QListWidget* List1;
    QPushButton* CmdExit;

protected:
    void load() override;
};

// "Downloading.....": the notice shown, without waiting, while the upgrade archive downloads.
class frmSPLASH1 : public BaseWindow
{
    Q_OBJECT
public:
    frmSPLASH1();

protected:
    void load() override;
};
