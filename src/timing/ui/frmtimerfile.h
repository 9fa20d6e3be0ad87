#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "File Name": which of the ten console capture files (COL<n>.ZARN, DAK<n>.ZARN) the Colorado and
// Daktronics retrievals write and read, or none. Behind the timer panel's FILE buttons.
class FrmTimerFile : public BaseWindow
{
    Q_OBJECT
public:
    FrmTimerFile();

    // Shows the window modally with the current number chosen. OK gives 1-10, or 11 for "NONE";
    // the close box leaves filenum as it was. ThruRace: the race box, which nothing shows (0).
    void FileNumber(qint16& filenum, qint16& ThruRace);

    QComboBox* comboFileNumber;
    QLineEdit* txtRaceNum;
    QPushButton* cmdOK;

protected:
    void load() override;

private:
    bool m_chosen = false;
};
