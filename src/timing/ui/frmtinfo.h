#pragma once

#include "platform/ui/basewindow.h"

class QLabel;
class QLineEdit;

// "Colorado Timer Information": the number (2 to 9) and name of the Colorado console's event list
// for the meet. The caller sets Text1 to the number of events, shows the dialog modally and reads
// txtevlist and txtname unless Text1 came back "9999" (cancelled). Nothing in the program shows it.
class frmtinfo : public BaseWindow
{
    Q_OBJECT
public:
    frmtinfo();

    QLabel* Label1; // the caller's heading
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* txtevlist;
    QLabel* Label4;
    QLineEdit* txtname;
    QLineEdit* Text1; // hidden: the event count in, "9999" when cancelled
    QPushButton* cmdok;
    QPushButton* cmdcancel;

protected:
    void load() override;

private:
    void cmdok_Click();
};
