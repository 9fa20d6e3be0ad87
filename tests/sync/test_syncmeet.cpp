/*
 * Drives SyncMeet, CheckCredentials and the sign-in dialog against a local HTTPS peer and checks
 * what the user is told, what reaches the peer and what is stored. The fixture starts from a meet
 * and credentials that pass, and a test then breaks one condition. Expected messages are queued
 * with expectMsg before the call under test, and verifyPrompts settles them afterwards. The peer's
 * request list shows how far a run got: no entry means it stopped before the exchange.
 */
#include "syncfixture.h"

#include "platform/db/database.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "sync/syncbackup.h"
#include "sync/syncclient.h"
#include "sync/synccredentials.h"
#include "sync/syncchecks.h"
#include "sync/syncflags.h"
#include "sync/syncmeet.h"

namespace
{

const QString Default;
const QString MeetSyncPath = QStringLiteral("/Corvalen/corvalenMeetSync");

class SyncMeetTest : public SyncTest
{
protected:
    void SetUp() override
    {
        SyncTest::SetUp();
        addSessionedEvent();
        storeCredentials(QStringLiteral("DSC"), QStringLiteral("coach@dsc.org"), QStringLiteral("p&w"));
        answerCredentials("1");
    }
    // Looks through backup numbers 1 to 10 and stops at the first file found.
    bool anyArchive() const
    {
        for (int n = 1; n <= 10; ++n) {
            if (QFileInfo::exists(syncBackupPath(n)))
                return true;
        }
        return false;
    }
    // An unbound meet holds NULL in this column, which reads here as an empty string.
    QString boundAlias() { return db().scalar(QStringLiteral("SELECT teamcredentials FROM meet")).toString(); }
};

TEST_F(SyncMeetTest, EachEarlyStopTellsItsMessageAndSetsItsFlag)
{
    // One way to stop a run early: arrange breaks a passing meet, and the rest is what must be
    // seen afterwards. posts counts the requests that got through to the peer.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::pair<QString, QString>> messages; // title, text
        bool failed;
        bool sequencePassed;
        int posts;
    };
    // The "2" is the number of the event that the sessions case inserts.
    const QString sessionText = QString::fromLatin1(syncmsg::SequenceMissing)
                                    .arg(QStringLiteral("2"), QString::fromLatin1(syncmsg::FinalMissing));
    std::vector<Case> cases;
    // The only case where the run stops without reporting failure: the reminder is shown, failed
    // ends false and SequenceCheckPassed stays false.
    cases.push_back({"sessions",
                     [this] { db().execute(QStringLiteral("INSERT INTO events (eventnum, rounds) VALUES (2, 'F')")); },
                     {{QStringLiteral("Reminder"), sessionText}}, false, false, 0});
    cases.push_back({"missing credential",
                     [this] { storeCredentials(QStringLiteral("DSC"), QStringLiteral("coach@dsc.org"), QString()); },
                     {{Default, QStringLiteral("Credentials not yet set.")}}, true, true, 0});
    cases.push_back(
        {"alias", [this] { db().execute(QStringLiteral("UPDATE meet SET teamcredentials = 'SHARKS'")); },
         {{QStringLiteral("Aborted"),
           QStringLiteral("Team Alias of the Meet does not match your team alias so syncing is not possible.")}},
         true, true, 0});
    // The peer has to receive the test in order to refuse it, hence one post where the other cases
    // have none.
    cases.push_back({"refused", [this] { answerCredentials("0"); },
                     {{Default, QStringLiteral("Credentials not correct, sync is cancelled.")}}, true, true, 1});
    // Two messages in this order: first the reason the connection failed, then the general refusal
    // that ends the run.
    cases.push_back({"unreachable", [this] { trustPeer(false); },
                     {{Default, QStringLiteral("No current internet connection")},
                      {Default, QStringLiteral("Credentials not correct, sync is cancelled.")}},
                     true, true, 0});
    cases.push_back({"not configured", [this] { useAddresses(false); },
                     {{Default, QString::fromLatin1(synctext::NotConfigured)},
                      {Default, QStringLiteral("Credentials not correct, sync is cancelled.")}},
                     true, true, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the alias left by an earlier case; SHARKS would otherwise stop each later run at
        // the alias check.
        db().execute(QStringLiteral("UPDATE meet SET teamcredentials = NULL"));
        c.arrange();
        peer.clearRequests();
        for (const auto& m : c.messages)
            expectMsg(m.first, m.second, vb::OK);
        // Starts at the opposite of the expected value, so a SyncMeet that never writes its
        // argument fails the case.
        bool failed = !c.failed;
        SyncMeet(failed);
        verifyPrompts();
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(syncFlags().SequenceCheckPassed, c.sequencePassed);
        EXPECT_EQ(peer.requests().size(), c.posts);
        EXPECT_FALSE(anyArchive());
        // The std::string makes this compare text, not pointers. The alias case is left out
        // because its own SHARKS is still in the column.
        if (c.name != std::string("alias")) {
            EXPECT_TRUE(boundAlias().isEmpty());
        }
        // Back to a meet that passes every check.
        db().execute(QStringLiteral("DELETE FROM events WHERE eventnum = 2"));
        // Undoes every kind of change a case can make, whichever one ran, so the next case meets
        // only its own obstacle.
        storeCredentials(QStringLiteral("DSC"), QStringLiteral("coach@dsc.org"), QStringLiteral("p&w"));
        answerCredentials("1");
        trustPeer(true);
        useAddresses(true);
    }
}

TEST_F(SyncMeetTest, ARunThatReachesItsExchangeHasTestedTheCredentialsTwice)
{
    // The meet's alias in other letters passes; the accepted test binds the meet.
    db().execute(QStringLiteral("UPDATE meet SET teamcredentials = 'dsc'"));
    bool failed = false;
    SyncMeet(failed);
    verifyPrompts();
    // The two tests, then the meet sync itself, which the service accepts with nothing to apply.
    EXPECT_FALSE(failed);
    // Asserted, not just expected, because last() below needs a non-empty list.
    ASSERT_EQ(peer.requests().size(), 3);
    for (const LocalHttpsServer::Request& r : peer.requests()) {
        EXPECT_EQ(r.path, MeetSyncPath);
        // The stored password p&w has to travel escaped, since a bare ampersand would break the
        // XML.
        EXPECT_TRUE(r.body.contains("password=\"p&amp;w\""));
    }
    EXPECT_TRUE(peer.requests().last().body.contains("<Meet dbid=\"-1\""));
    // The column held 'dsc' before the run, so the accepted test has rewritten it in the spelling
    // of the stored credentials.
    EXPECT_EQ(boundAlias(), QStringLiteral("DSC"));
    EXPECT_TRUE(anyArchive());

    // A check-in start skips the sessions check when asked to.
    db().execute(QStringLiteral("INSERT INTO events (eventnum, rounds) VALUES (2, 'F')"));
    // Event 2 would stop this run as in the sessions case above; with both flags set the run goes
    // on and still ends with SequenceCheckPassed true.
    syncFlags().CheckinStarting = true;
    syncFlags().SkipSequenceCheck = true;
    syncFlags().CheckinMinutes = QStringLiteral("30");
    // The dbid 4 in this answer is the value expected in checkinDBID after the run.
    peer.setAnswer(QStringLiteral("/Corvalen/checkin"), "<Corvalen><Checkin dbid=\"4\"/></Corvalen>");
    expectMsg(QStringLiteral("Reminder"), QStringLiteral("Checkins are now active for the next 30 minutes."), vb::OK);
    SyncMeet(failed);
    verifyPrompts();
    EXPECT_FALSE(failed);
    EXPECT_TRUE(syncFlags().SequenceCheckPassed);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT checkinDBID FROM meet")).toInt(), 4);
    // A run that reached its exchange leaves its archive.
    EXPECT_TRUE(anyArchive());
}

TEST_F(SyncMeetTest, TheSignInDialogTestsTheTypedSetWithTheService)
{
    // SetUp has already stored a set, so both places are emptied first; otherwise the checks that
    // nothing was stored could not hold.
    keychain.entries.clear();
    QFile::remove(credentialsFilePath());
    // The handler is registered before the command opens the dialog, because a modal dialog keeps
    // control until it closes. The steps in more therefore run inside it, after the three fields
    // are filled.
    auto signIn = [this](const char* password, std::function<void()> more) {
        onModal(QStringLiteral("FrmSignIn"), [this, password, more](QWidget*) {
            type(QStringLiteral("TxtAlias"), QStringLiteral("DSC"));
            type(QStringLiteral("TxtEmail"), QStringLiteral("coach@dsc.org"));
            type(QStringLiteral("TxtPassWord"), QString::fromLatin1(password));
            more();
        });
        WindowRegistry::command(QStringLiteral("mnucredentials"))();
        verifyPrompts();
    };

    // Refused: the notice, nothing stored, the dialog stays.
    answerCredentials("0");
    signIn("wrong", [this] {
        expectMsg(QStringLiteral("Incorrect Data"), QString::fromLatin1(synctext::RefusedNotice), vb::OK);
        click(QStringLiteral("CmdSignIn"));
        EXPECT_TRUE(window(QStringLiteral("FrmSignIn"))->isVisible());
        // Unreachable: the client's message, then the notice; Cancel returns to the dialog.
        trustPeer(false);
        expectMsg(Default, QStringLiteral("No current internet connection"), vb::OK);
        expectMsg(QStringLiteral("Incorrect Data"), QString::fromLatin1(synctext::NoConnectionNotice), vb::Cancel);
        click(QStringLiteral("CmdSignIn"));
        // Trust is restored so that the next attempt can fail only for the missing address.
        trustPeer(true);
        // No address configured: that is said, nothing stored.
        useAddresses(false);
        expectMsg(Default, QString::fromLatin1(synctext::NotConfigured), vb::OK);
        click(QStringLiteral("CmdSignIn"));
        useAddresses(true);
        // The failed attempts leave the dialog open, so it must be closed here for the command to
        // return.
        click(QStringLiteral("CmdCancel"));
    });
    EXPECT_TRUE(keychain.entries.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(credentialsFilePath()));
    EXPECT_TRUE(boundAlias().isEmpty());

    // Accepted: the dialog hides, the meet is bound, the keychain holds the password.
    answerCredentials("1");
    signIn("p&w", [this] {
        click(QStringLiteral("CmdSignIn"));
        // The window may already be gone or merely hidden; the null test accepts both.
        EXPECT_FALSE(window(QStringLiteral("FrmSignIn")) && window(QStringLiteral("FrmSignIn"))->isVisible());
    });
    EXPECT_EQ(boundAlias(), QStringLiteral("DSC"));
    ASSERT_EQ(keychain.entries.size(), 1);
    EXPECT_EQ(keychain.entries.begin().value(), QStringLiteral("p&w"));
    EXPECT_TRUE(peer.requests().last().body.contains("password=\"p&amp;w\""));
    EXPECT_FALSE(fileBytes(path(QStringLiteral("CVUPLOAD.txt"))).contains("p&amp;w"));
}

TEST_F(SyncMeetTest, ASecondRunWhileOneRunsDoesNothing)
{
    int inner = 0;
    // Answers the credentials check in place of the peer and calls SyncMeet from inside it, while
    // the outer run is still on the stack.
    const ScopedAnswer<void(bool&)> during(notifier().checkCredentials, [&](bool& answer) {
        bool innerFailed = false;
        SyncMeet(innerFailed);
        EXPECT_FALSE(innerFailed);
        ++inner;
        // Ends the outer run with the refusal message, so it stops before any exchange.
        answer = false;
    });
    expectMsg(Default, QString::fromLatin1(synctext::CredentialsNotCorrect), vb::OK);
    bool failed = false;
    SyncMeet(failed);
    verifyPrompts();
    EXPECT_TRUE(failed);
    // A nested run that got as far as the check would enter this handler again and raise the count
    // above 1.
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(SyncMeetTest, AStoreThatRefusesAfterAnAcceptedTestIsToldAndAnswersNo)
{
    // The credentials file cannot be replaced: its working file's name is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(credentialsFilePath() + QStringLiteral(".tmp")));
    // The failure to store is told first, then the same refusal as for wrong credentials.
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(credentialtext::VerifyFailed), vb::OK);
    expectMsg(Default, QString::fromLatin1(synctext::CredentialsNotCorrect), vb::OK);
    bool failed = false;
    SyncMeet(failed);
    verifyPrompts();
    EXPECT_TRUE(failed);
    // One request shows that the peer was asked and accepted; the run stopped afterwards, before a
    // second test and before binding the meet.
    EXPECT_EQ(peer.requests().size(), 1);
    EXPECT_TRUE(boundAlias().isEmpty());
}

TEST_F(SyncMeetTest, CheckCredentialsAnswersNoForAMissingValue)
{
    storeCredentials(QStringLiteral("DSC"), QString(), QStringLiteral("p&w"));
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(credentialtext::Faulty), vb::OK);
    // Starts at neither answer, so the 0 must have been written by CheckCredentials.
    qint16 flag = -1;
    CheckCredentials(flag);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(peer.requests().isEmpty());
}

} // namespace
