#include "networkfixture.h"

#include "app/credentialstore.h"
#include "app/ui/appwindows.h"
#include "app/ui/frmsignin.h"
#include "platform/db/database.h"
#include "platform/textfile.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "support/seamanswer.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace
{
constexpr const char* AllThree = "All three items must be entered. Please re-enter.";

// A keychain that refuses every write.
class RefusingStore final : public SecretStore
{
public:
    bool read(const QString&, QString&) override { return false; }
    QString write(const QString&, const QString&) override { return QStringLiteral("locked"); }
    void remove(const QString&) override {}
};
} // namespace

class SignIn : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        m_previousStore = installSecretStore(&keychain);
    }
    void TearDown() override
    {
        setCredentialChecker(nullptr);
        installSecretStore(m_previousStore);
        NetworkTest::TearDown();
    }
    QString file() const { return home() + QStringLiteral("/cccc.old"); }
    QByteArray fileBytes() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opens the dialog through its menu item and runs `script` in it.
    void signIn(const std::function<void()>& script)
    {
        onModal(QStringLiteral("FrmSignIn"), [script](QWidget*) { script(); });
        WindowRegistry::command(QStringLiteral("mnucredentials"))();
    }

    InMemorySecretStore keychain;

private:
    SecretStore* m_previousStore = nullptr;
};

TEST_F(SignIn, AnAcceptedSetKeepsAliasAndEmailInTheFileAndThePasswordInTheKeychainOnly)
{
    Credentials checked;
    setCredentialChecker([&](const Credentials& c, bool report) {
        EXPECT_TRUE(report);
        checked = c;
        return CredentialCheck::Accepted;
    });
    signIn([this] {
        type(QStringLiteral("TxtAlias"), QStringLiteral("  SHRK "));
        type(QStringLiteral("TxtEmail"), QStringLiteral("coach@sharks.example"));
        type(QStringLiteral("TxtPassWord"), QStringLiteral(" s3cret!Pass"));
        click(QStringLiteral("CmdSignIn"));
    });
    EXPECT_EQ(checked.alias, QStringLiteral("SHRK"));
    EXPECT_EQ(checked.password, QStringLiteral("s3cret!Pass"));

    const QByteArray bytes = fileBytes();
    EXPECT_FALSE(bytes.contains("s3cret"));
    EXPECT_FALSE(bytes.contains("SHRK"));
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n")); // the password's line is empty
    EXPECT_EQ(QFileInfo(file()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    ASSERT_EQ(keychain.entries.size(), 1);
    EXPECT_EQ(keychain.entries.begin().value(), QStringLiteral("s3cret!Pass"));
    EXPECT_EQ(meetState().MeetDatabase->scalar(QStringLiteral("SELECT teamcredentials FROM meet")).toString(),
              QStringLiteral("SHRK"));

    QString alias, email, password;
    ReadCredentials(alias, email, password);
    EXPECT_EQ(alias, QStringLiteral("SHRK"));
    EXPECT_EQ(email, QStringLiteral("coach@sharks.example"));
    EXPECT_EQ(password, QStringLiteral("s3cret!Pass"));

    // The next opening presets alias and e-mail, never the password.
    signIn([this] {
        EXPECT_EQ(textOf(QStringLiteral("TxtAlias")), QStringLiteral("SHRK"));
        EXPECT_EQ(textOf(QStringLiteral("TxtEmail")), QStringLiteral("coach@sharks.example"));
        EXPECT_EQ(textOf(QStringLiteral("TxtPassWord")), QString());
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("TxtPassWord"))->echoMode(), QLineEdit::Password);
        click(QStringLiteral("CmdCancel"));
    });
}

TEST_F(SignIn, NothingIsStoredUnlessTheCheckAcceptsTheSet)
{
    // A blank box: the reminder, no check.
    int checks = 0;
    setCredentialChecker([&](const Credentials&, bool) {
        ++checks;
        return CredentialCheck::Refused;
    });
    signIn([this, &checks] {
        type(QStringLiteral("TxtAlias"), QStringLiteral("SHRK"));
        type(QStringLiteral("TxtEmail"), QStringLiteral("   "));
        type(QStringLiteral("TxtPassWord"), QStringLiteral("pw"));
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(AllThree), vb::OK);
        click(QStringLiteral("CmdSignIn"));
        EXPECT_EQ(checks, 0);
        // Refused: the dialog stays for another try.
        type(QStringLiteral("TxtEmail"), QStringLiteral("a@b.example"));
        click(QStringLiteral("CmdSignIn"));
        EXPECT_EQ(checks, 1);
        EXPECT_TRUE(window(QStringLiteral("FrmSignIn"))->isVisible());
        click(QStringLiteral("CmdCancel"));
    });
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_TRUE(keychain.entries.isEmpty());

    // Until the web sync is built, the check is not available and says so.
    setCredentialChecker(nullptr);
    signIn([this] {
        type(QStringLiteral("TxtAlias"), QStringLiteral("SHRK"));
        type(QStringLiteral("TxtEmail"), QStringLiteral("a@b.example"));
        type(QStringLiteral("TxtPassWord"), QStringLiteral("pw"));
        expectMsg(QString::fromLatin1(credentialtext::NotAvailableTitle),
                  QString::fromLatin1(credentialtext::NotAvailable), vb::OK);
        click(QStringLiteral("CmdSignIn"));
        press(QStringLiteral("TxtAlias"), Qt::Key_Escape);
    });
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_TRUE(keychain.entries.isEmpty());
}

TEST_F(SignIn, AKeychainThatRefusesKeepsThePasswordForThisRunOnly)
{
    RefusingStore refusing;
    installSecretStore(&refusing);
    expectMsg(QString::fromLatin1(credentialtext::KeychainTitle),
              QString::fromLatin1(credentialtext::KeychainRefused).arg(QStringLiteral("locked")), vb::OK);
    ASSERT_TRUE(SaveCredentials(QStringLiteral("SHRK"), QStringLiteral("a@b.example"), QStringLiteral("pw")));
    EXPECT_FALSE(fileBytes().contains("pw"));
    QString alias, email, password;
    ReadCredentials(alias, email, password);
    EXPECT_EQ(password, QStringLiteral("pw"));
    installSecretStore(&keychain);
    // An empty password forgets the run's copy.
    SaveCredentials(QStringLiteral("SHRK"), QStringLiteral("a@b.example"), QString());
    ReadCredentials(alias, email, password);
    EXPECT_EQ(password, QString());
}

TEST(CredentialsFile, TheScrambleRoundTripsAndHidesTheText)
{
    for (const char* v : {"", "SHRK", "coach.name+meets@sharks-swim.example", "äöü € ÿ~", "       "}) {
        const QString value = QString::fromUtf8(v);
        const QString line = scrambleCredential(value);
        EXPECT_EQ(unscrambleCredential(line), value);
        EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')));
        if (value.trimmed().size() > 2) {
            EXPECT_NE(line, value);
        }
    }
    EXPECT_EQ(unscrambleCredential(scrambleCredential(QStringLiteral("a\rb\nc"))), QStringLiteral("abc"));
}

TEST_F(SignIn, StartUpOpensTheDialogOnlyWhileACredentialIsMissing)
{
    const Unanswered afterwards(notifier().checkForUpgrade, notifier().readCredentials, notifier().signIn);
    installAppServices();
    ASSERT_TRUE(notifier().readCredentials.answered() && notifier().signIn.answered());
    onModal(QStringLiteral("FrmSignIn"), [this](QWidget*) { click(QStringLiteral("CmdCancel")); });
    startupSignIn();
    verifyPrompts();
    EXPECT_FALSE(QFileInfo::exists(file()));

    setCredentialChecker([](const Credentials&, bool) { return CredentialCheck::Accepted; });
    ASSERT_EQ(checkAndStoreCredentials(
                  {QStringLiteral("SHRK"), QStringLiteral("a@b.example"), QStringLiteral("pw")}, false),
              CredentialCheck::Accepted);
    QString alias, email, password;
    notifier().readCredentials(alias, email, password);
    EXPECT_EQ(password, QStringLiteral("pw"));
    startupSignIn(); // all three stored: no dialog
}
