#pragma once

#include "platform/ui/basewindow.h"

class QCheckBox;
class QLabel;
class QPushButton;

// "No Entries": the reminder that the event at hand has not been seeded or has no entries, with the
// choice not to be reminded again. No screen opens it.
class frmnoentries : public BaseWindow
{
    Q_OBJECT
public:
    frmnoentries();

    QLabel* Label1;
    QLabel* Label2;
    QCheckBox* Check1;
    QPushButton* Command1;

protected:
    void load() override;

private:
    void Command1_Click();
};
