#pragma once

#include "platform/ui/basewindow.h"

class FolderTree;
class QLabel;
class QLineEdit;

// "Location of IST Files": the folder of the IST timer files, kept in setup element 46. The caller
// shows it modally and reads the folder from Text1 (empty text: cancelled). Nothing in the program
// shows it.
class frmimportist : public BaseWindow
{
    Q_OBJECT
public:
    frmimportist();

    QLabel* Label3;
    QLabel* Label4; // the folder list's path, on yellow
    FolderTree* Dir1;
    QPushButton* cmdok;
    QPushButton* cmdcancel;
    QLineEdit* Text1; // hidden: the chosen folder, or empty text

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;

private:
    void cmdok_Click();
};

// Registers both dialogs by name.
void registerTimerFileDialogs();
