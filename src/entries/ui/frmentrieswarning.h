#pragma once

#include "platform/ui/basewindow.h"

class QCheckBox;
class QLabel;

// The warning shown before athlete entries, relay entries and seeding once results have been saved.
class FrmEntriesWarning : public BaseWindow
{
    Q_OBJECT
public:
    FrmEntriesWarning();

    // YN: "1" entries or "2" seeding in, the answer out ("Y" = go to results entry, "N" = go on, empty
    // when closed from the close box); CHK: 1 when "Do Not Show This Again" was ticked.
    void Loader(QString& YN, int& CHK, qint16 WarnNum);

    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label1;
    QPushButton* CmdYes;
    QPushButton* CmdNo;
    QPushButton* Command1;
    QCheckBox* ChkNoShow;
    QString Answer;

private:
    void CmdNo_Click();
    void Command1_Click();
};

namespace warningmsg
{
inline constexpr const char* Note = "BY CHANGING ENTRIES YOU WILL NEED TO RE-SEED, INVALIDATING YOUR CURRENT "
                                    "HEATSHEETS and possibly corrupting "
                                    "files.\r\rUnless you are SURE you want to re-seed, stop now and use "
                                    "ENTER RESULTS. All changes to athletes "
                                    "including adding, removing, moving and editing athlete data and can be "
                                    "done through ENTER RESULTS WITHOUT "
                                    "requiring a re-seed. ";
inline constexpr const char* Terminology =
    "Corvalen makes it easy to edit information on the ENTER RESULTS screen once the meet has started.\r\r"
    "The benefit is that seeding is NOT then required and heat sheets remain valid.\r\r"
    "You may Add, and Remove Athletes, Edit their data (with a right click) and click and drag to and open "
    "lane "
    "or an occupied lane to switch two athletes.\r\rAll the same may be done with RELAY entries too.\r\r\r"
    "If a Distance Event is being populated and seeded then continue here.";
} // namespace warningmsg
