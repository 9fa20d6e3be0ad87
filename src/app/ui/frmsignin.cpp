#include "app/ui/frmsignin.h"

#include "app/credentialstore.h"
#include "platform/prompts.h"
#include "platform/ui/controls.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
constexpr const char* SignInCaption = "Sign In";
constexpr const char* Label4Text =
    "Please enter these three Brellwick credentials in order to use the Corvalen "
    "Meet Manager.  Your Team Administrator will have this data .";
constexpr const char* Label5Text = "Meet Manager";
constexpr const char* Label7Text =
    "An internet connection must be available in order sign in now and in order to "
    "receive free upgrades when starting up.";
constexpr const char* Label8Text =
    "Each Corvalen meet is matched to a Brellwick TEAM.  To be SURE that this match "
    "is correctly preserved, this meet must be associated with the proper team host "
    "by using that team's credentials here.";
constexpr const char* AllThreeText = "All three items must be entered. Please re-enter.";
constexpr const char* AllThreeTitle = "Reminder";

// Every typed character of the password shows as "*".
class StarPasswordStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLabel* textLabel(QWidget* parent, const QString& name, const char* text)
{
    QLabel* l = ctl::label(parent, name, QString::fromLatin1(text));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

FrmSignIn::FrmSignIn()
{
    setObjectName(QStringLiteral("FrmSignIn"));
    setWindowTitle(QString::fromLatin1(SignInCaption));
    auto* layout = new QVBoxLayout(this);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    layout->addWidget(Picture1);
    layout->addWidget(textLabel(this, QStringLiteral("Label5"), Label5Text));
    layout->addWidget(textLabel(this, QStringLiteral("Label4"), Label4Text));
    auto* form = new QFormLayout;
    TxtAlias = ctl::textBox(this, QStringLiteral("TxtAlias"));
    TxtEmail = ctl::textBox(this, QStringLiteral("TxtEmail"));
    TxtPassWord = ctl::textBox(this, QStringLiteral("TxtPassWord"));
    TxtPassWord->setEchoMode(QLineEdit::Password);
    auto* star = new StarPasswordStyle;
    star->setParent(TxtPassWord);
    TxtPassWord->setStyle(star);
    form->addRow(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Team Alias:"), TxtAlias),
                 TxtAlias);
    form->addRow(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Email:"), TxtEmail), TxtEmail);
    form->addRow(ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Password:"), TxtPassWord),
                 TxtPassWord);
    layout->addLayout(form);
    layout->addWidget(textLabel(this, QStringLiteral("Label7"), Label7Text));
    layout->addWidget(textLabel(this, QStringLiteral("Label8"), Label8Text));
    auto* buttons = new QHBoxLayout;
    CmdSignIn = ctl::button(this, QStringLiteral("CmdSignIn"), QStringLiteral("&Sign In"));
    CmdCancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(CmdSignIn);
    buttons->addWidget(CmdCancel);
    layout->addLayout(buttons);
    setCancelButton(CmdCancel);
    for (QLineEdit* box : {TxtAlias, TxtEmail, TxtPassWord})
        box->installEventFilter(this);
    connect(CmdSignIn, &QPushButton::clicked, this, &FrmSignIn::CmdSignIn_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

bool FrmSignIn::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a box selects its whole text, so that typing replaces it (after the click that
    // placed the cursor).
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return BaseWindow::eventFilter(watched, event);
}

void FrmSignIn::Loader()
{
    ReadCredentials(m_alias, m_email, m_password);
    TxtAlias->setText(m_alias);
    TxtEmail->setText(m_email);
    TxtPassWord->clear();
    runModal(this);
    if (isLoaded())
        unloadWindow();
}

void FrmSignIn::CmdSignIn_Click()
{
    Credentials c{TxtAlias->text().trimmed(), TxtEmail->text().trimmed(), TxtPassWord->text().trimmed()};
    if (c.alias.isEmpty() || c.email.isEmpty() || c.password.isEmpty()) {
        MsgBox(QString::fromLatin1(AllThreeText), vb::OKOnly + vb::Information,
               QString::fromLatin1(AllThreeTitle));
        return;
    }
    CredentialCheck result;
    {
        BusyPointer busy;
        result = checkAndStoreCredentials(c, true);
    }
    if (result == CredentialCheck::Accepted)
        hide();
}
