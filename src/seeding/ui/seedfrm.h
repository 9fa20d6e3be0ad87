#pragma once

#include "platform/ui/basewindow.h"
#include "seeding/seeding.h"

class ProgressStrip;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Seeding": a range of events seeded by time, dual-meet lanes or at random, with the bonus and
// exhibition choices kept between uses, un-seeding, the two scratch pads, the pattern editor, the
// combine/separate dialog and check-in. Fixed size; the seeding-method options, Label4 and the
// odd/even controls lie below the visible area, as placed. Opened modally by the Seed menu item; each
// opening starts from the defaults. The run's state (SeedRun) lives as long as the window.
class seedfrm : public BaseWindow
{
    Q_OBJECT
public:
    seedfrm();

    // The progress bar: done of total events; nothing for a total below 1.
    void dobar(qint16 done, qint16 total);
    // Odd/even seeding of the range in the boxes (no control starts it).
    void ODDEVEN();
    // Hides the odd/even team lists and their labels.
    void disappear();
    // Sorts SortTable(1..SortCount) (nothing fills it yet).
    void sortter();

    QStringList SortTable = QStringList(1);
    qint16 SortCount = 0;

    SeedRun& run() { return m_run; }

    QLabel* Label8;
    QLabel* Label10;
    QLabel* Label9;
    QLabel* Label7;
    QLabel* Label12;
    QCheckBox* ChkExh;
    QCheckBox* ChkBonus;
    QGroupBox* Frame1;
    QRadioButton* optNormal;
    QRadioButton* OptDual;
    QLabel* Label11;
    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* cmdbytime;
    QPushButton* CmdCombineEvents;
    QPushButton* CmdEditByAthlete;
    QPushButton* CmdUnseed;
    QPushButton* CmdCheckIn;
    QPushButton* CmdEdit;
    QPushButton* CmdExit;
    QPushButton* CmdPattern;
    ProgressStrip* pb;
    // Below the visible area.
    QGroupBox* Frame2;
    QRadioButton* optseedtype[5] = {}; // 1 by time, 2 randomly (in Frame1), 3 alphabetically, 4 by team
    QLabel* Label4;
    QRadioButton* optseedeven;
    QRadioButton* optoddeven;
    QRadioButton* optseedodd;
    QRadioButton* opttwolanes;
    QLabel* Label5;
    QLabel* Label6;
    QComboBox* comboteam1;
    QComboBox* comboteam2;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdbytime_Click();
    void CmdExit_Click();
    void CmdCombineEvents_Click();
    void CmdUnseed_Click();
    void CmdEdit_Click();
    void CmdEditByAthlete_Click();
    void CmdPattern_Click();
    void CmdCheckIn_Click();
    void optseedtype_Click(int index);
    void optoddeven_Click();
    void optseedodd_MouseUp();
    void optseedeven_MouseUp();
    void opttwolanes_MouseUp();
    void colourCaption(QCheckBox* box);
    void storeOptions();
    // Chooses an option from the program, without its handler.
    void chooseQuietly(QRadioButton* option);

    SeedRun m_run;
    qint16 m_firstLane = 0; // "Seed in TWO Lanes"
    qint16 m_secondLane = 0;
    bool m_quiet = false;
};
