#pragma once

#include "platform/ui/basewindow.h"

class QLabel;
class QPushButton;

// "Restore a Meet": chooses a meet backup archive, checks it, and restores it as a new meet.
class decompress : public BaseWindow
{
    Q_OBJECT
public:
    decompress();

    // result: -1 when nothing was restored (Open dialog or dialog cancelled, restore failed), 0 when
    // a meet was restored and made current. Unloads the dialog.
    void Loader(qint16& result);
    // Lets the director choose an archive and checks it.
    void CheckZIP();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

protected:
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    static constexpr const char* kCaption = "Restore a Meet";

    void Command1_Click();

    QString m_returned;
    QString m_archive;
    QString m_cancel;
    bool m_restored = false; // a restore completed in this run of the dialog
};
