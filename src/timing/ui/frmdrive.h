#pragma once

#include "platform/ui/basewindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// "File Characteristics?": how many characters of a name and of a team the scoreboard takes, asked
// before the heat-sheet screen writes its scoreboard files. It shows the stored name style of the
// scoreboard (setup element 34) but does not store it: the files follow the stored style.
class frmdrive : public BaseWindow
{
    Q_OBJECT
public:
    frmdrive();

    // Shows the dialog modally; both widths come back whichever button closed it. The dialog is only
    // hidden, so a later use in the same run shows the widths chosen last.
    void Loader(qint16& nameWidth, qint16& teamWidth);

    QLabel* Label1;
    QLabel* Label3;
    QComboBox* comboname;
    QLabel* Label4;
    QComboBox* comboteamm;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QRadioButton* Opt[5] = {}; // 1..4
    QCheckBox* ChkInitial;
    QPushButton* Command1;
    QPushButton* Command2;

    static constexpr const char* kCaption = "File Characteristics?";

protected:
    void load() override;
};

// Registers the dialog by name and answers the notifier's fileCharacteristics request with its Loader.
void registerFrmDrive();
