#pragma once

#include "platform/ui/basewindow.h"

class QLabel;
class QPushButton;

// "Meet Deletion?": the last warning before a meet is deleted. Closing it without a button keeps
// the meet.
class FrmDeleteMeetWarn : public BaseWindow
{
    Q_OBJECT
public:
    FrmDeleteMeetWarn();

    // dbid: the meet's sync id (above 0: synced, the "will" wording). Shows the dialog modally and
    // sets dbid to 1 for YES and 0 otherwise; unloads the dialog.
    void Loader(qint32& dbid);

    QLabel* LblStop;
    QLabel* LblLink;
    QLabel* LblSupport;
    QLabel* LblSure;
    QPushButton* CmdYes;
    QPushButton* CmdNo;

private:
    static constexpr const char* kCaption = "Meet Deletion?";
    QString m_answer;
};
