#pragma once

#include "entries/relayathlete.h"
#include "platform/ui/basewindow.h"

#include <QVariant>

class MaskedBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "New Athlete": a competitor not yet in the meet, with an entry into the caller's event when it is an
// individual event. Shown through newswim only, modally, loaded anew for each call.
class frmnewcomp : public BaseWindow
{
    Q_OBJECT
public:
    frmnewcomp();

    // newswim's work on this window (see the free function below).
    void newswim(QVariant& evt, qint32& AIDD, qint32& EIDD, QString& Again, qint16& HTT, qint16& LNN,
                 QString& Rnd, QString& name, QString& Age, QString& SEX, QString& Team, QString& TM,
                 qint16& flagg, qint32& TeamID, QString& GRADE);

    QLabel* lblEntering;
    QLabel* lblHeatLane;
    QGroupBox* Frame1;
    QLineEdit* Text1[8] = {};
    QLineEdit* txtInitial;
    QComboBox* comboTeams;
    QRadioButton* optSex[2] = {};
    MaskedBox* txtdob;
    QLabel* lblAge;
    QLineEdit* TxtGrade;
    QPushButton* cmdOK;
    QPushButton* cmdnextlane;
    QPushButton* cmdClearAll;
    QPushButton* cmdcancel;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NewAthleteForm fromControls() const;
    QString dobPositions() const;
    void runOK();
    void cmdClearAll_Click();
    void dobLeft();

    NewAthleteMeet m_meet;
    qint16 m_event = 0;
    QString m_again = QStringLiteral("N");
    bool m_cancelled = true;
    NewAthleteAdded m_added;
};

// The New Athlete dialog's public procedure: fifteen arguments by reference (event, athlete id out,
// entry id out, again-flag out, heat and lane shown, round, name out, age out, sex in and out, team out,
// seed text out, mode 1 (results entry) or 2 (relays), team to preselect, grade out). Returns when the
// dialog has closed; the caller writes the heat and lane into the entry.
void newswim(QVariant& evt, qint32& AIDD, qint32& EIDD, QString& Again, qint16& HTT, qint16& LNN,
             QString& Rnd, QString& name, QString& Age, QString& SEX, QString& Team, QString& TM,
             qint16& flagg, qint32& TeamID, QString& GRADE);
