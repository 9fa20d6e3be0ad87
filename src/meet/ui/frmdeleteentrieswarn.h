#pragma once

#include "platform/ui/basewindow.h"

class QLabel;
class QPushButton;

// "Warning": a confirmation before a meet is cloned for a new meet. No command opens it; the clone
// asks its own question.
class FrmDeleteEntriesWarn : public BaseWindow
{
    Q_OBJECT
public:
    FrmDeleteEntriesWarn();

    // a "1": the meet has been synced (the stronger wording). Shows the dialog modally and sets a to
    // "1" for YES and "0" otherwise; unloads the dialog.
    void Loader(QString& a);

    QLabel* LblStop;
    QLabel* LblWarning;
    QLabel* LblSure;
    QPushButton* CmdYes;
    QPushButton* CmdNo;
    QPushButton* Command1;

private:
    static constexpr const char* kCaption = "Warning";
    QString m_result;
};
