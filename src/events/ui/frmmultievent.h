#pragma once

#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"

#include <QVector>

class Grid;
class QLabel;
class QLineEdit;

// "Multi Event": divides one event into 2 to 20 sub age groups (one events row each, lettered A, B
// ...), changes them, or makes the event a plain event again. Opened by the event list window.
class FrmMultiEvent : public BaseWindow
{
    Q_OBJECT
public:
    FrmMultiEvent();

    // Event EVV, whose groups must cover LO..HI (HI 99 is taken as 109 and written back). Shows
    // the window modally and unloads it once closed.
    void Loader(qint16& EVV, qint16& LO, qint16& HI);
    // Refills the group table from the event's rows.
    void SetGrid();
    // Makes the event a plain event again and closes the window.
    void RemoveSubs();

    Grid* TDBGrid1;
    QLineEdit* TxtNUM;
    QPushButton* CmdOK;
    QPushButton* Command1;
    QLabel* Label1;
    QLabel* Label7;
    QLabel* Label10;

    static constexpr const char* kCaption = "Multi Event";
    static constexpr const char* kReminder = "Reminder";
    static constexpr const char* kMessageA = "Age groups must not overlap, there must be no gaps.\r\rThe age "
                                             "range for this event if from age %1 to %2.";
    static constexpr const char* kMessageB =
        "The age range for this event is from age %1 to %2.\r\r"
        "The fist age group must start with %1 and the last must end with %2.";
    static constexpr const char* kMessageC = "The FINAL HEATS must be 1, 2 or 3";
    static constexpr const char* kQuestionD =
        "Sub events are either non-existant or are improperly specified.\r\r   Re-enter sub events?";
    static constexpr const char* kMessageE =
        "VERY CAREFULLY check the characteristics of each sub event you have created and edit as needed.";
    static constexpr const char* kCheckCarefully = "CHECK CAREFULLY";
    static constexpr const char* kClearQuestion = "Clear all of the Sub Age Groups?";
    static constexpr const char* kErase = "Erase?";

    // How often the save reminder was shown in this program run; it is shown three times.
    static int s_reminders;

protected:
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;

private:
    void CmdOK_Click();
    void Command1_Click();
    int lastColumn() const;

    GridArray m_groups;
    qint16 m_evv = 0;
    qint16 m_lo = 0;
    qint16 m_hi = 0;
    bool m_prelimFinal = false;
    int m_count = 0;
};
