#pragma once

#include "platform/ui/basewindow.h"

class QLabel;
class QLineEdit;

// "Sign In": the team alias, e-mail address and password of the web sync. The set is stored only
// once the web service accepted it; the password goes to the system keychain, never to a file.
class FrmSignIn : public BaseWindow
{
    Q_OBJECT
public:
    FrmSignIn();

    // Presets the stored alias and e-mail (the password box stays empty), shows the dialog modally
    // and unloads it when the modal display ends.
    void Loader();

    QLineEdit* TxtAlias;
    QLineEdit* TxtEmail;
    QLineEdit* TxtPassWord;
    QPushButton* CmdSignIn;
    QPushButton* CmdCancel;
    QLabel* Picture1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CmdSignIn_Click();

    QString m_alias;
    QString m_email;
    QString m_password;
};
