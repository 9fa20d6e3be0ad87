#pragma once

#include "entries/relayathlete.h"
#include "platform/ui/basewindow.h"

#include <QVariant>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "New Relay Athlete": one athlete added to a given team, without an entry. Nothing in the program
// opens it; the New Athlete dialog (frmnewcomp) serves relay work.
class FrmNewRelayAthlete : public BaseWindow
{
    Q_OBJECT
public:
    FrmNewRelayAthlete();

    // evt is kept and not used; "F" in SEX preselects Female; the athlete joins TeamID.
    void NewRelayAthlete(QVariant& evt, QString& SEX, qint32& TeamID);

    QGroupBox* Frame1;
    QLineEdit* Text1[6] = {};
    QLineEdit* txtInitial;
    QRadioButton* optSex[2] = {};
    QLabel* LblYear;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

protected:
    void load() override;

private:
    QVariant m_event;
    bool m_accepted = false;
};
