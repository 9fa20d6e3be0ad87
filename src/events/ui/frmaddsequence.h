#pragma once

#include "platform/ui/basewindow.h"

class MaskedBox;
class QLineEdit;
class QRadioButton;

// "Add/Edit  A Sequence": creates one session or changes one. The dialog checks the entries and
// writes the `sequences` row itself; the caller re-reads the table afterwards.
class FrmAddSequence : public BaseWindow
{
    Q_OBJECT
public:
    FrmAddSequence();

    // Presets the dialog (a sid above 0 changes that session; 0 creates one), shows it modally and
    // unloads it once closed. Nothing is written back into the arguments.
    void Loader(qint16& sid, QString& name, qint16& day, QString& start, QString& ampm, qint16& between,
                qint16& betweenEvents, qint16& extraBack, qint32& dbid, qint16& maxInd, qint16& maxRel,
                qint16& maxComb, QString& warmupTime, QString& warmupAp);

    // checktime: valid -1 when the time (hhmm) is valid, else 0 after "Incorrect time".
    void checktime(qint16& valid, const QString& hhmm);

    QLineEdit* TxTSequenceName;
    QLineEdit* TxtDayofMeet;
    MaskedBox* TxtStartTime;
    QRadioButton* OptAM;
    QRadioButton* OptPM;
    MaskedBox* TxtWarmupTime;
    QRadioButton* OptWUAM;
    QRadioButton* OptWUPM;
    QLineEdit* TxtTimeBetween0;
    QLineEdit* TxtTimeBetween1;
    QLineEdit* TxtBack;
    QLineEdit* TxtMaxInd;
    QLineEdit* TxtMaxRel;
    QLineEdit* TxtMaxComb;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

    static constexpr const char* kCaption = "Add/Edit  A Sequence";
    static constexpr const char* kIncorrectTime = "Incorrect time";
    static constexpr const char* kReminder = "Reminder";
    static constexpr const char* kReenterBack = "Please re-enter extra backstroke time";
    static constexpr const char* kNoName = "Please enter a name for this sequence.";
    static constexpr const char* kNoDay = "Please the day of the meet for this sequence.";
    static constexpr const char* kNoStart = "Please the Start Time for this sequence.";
    static constexpr const char* kNoHeats = "Please the Time Between Heats for this sequence.";
    static constexpr const char* kNoEvents = "Please the Time Between Events for this sequence.";
    static constexpr const char* kNotSaved = "The session";
    static constexpr const char* kSyncedDay =
        "Syncing requires that the DAY for this sequence is NOT available for editing.\r"
        "If you need to change the DAY, please delete this sequence and recreate another for this DAY.";

protected:
    void keyPress(int& keyAscii) override;

private:
    void CmdOK_Click();
    bool checkBack();
    static QString timeOf(const MaskedBox* box);

    qint16 m_sid = 0;
    qint16 m_timeValid = -1;
};
