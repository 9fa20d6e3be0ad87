/*
 * Tests the check-in window against a local HTTPS peer. A test prepares the meet database and the
 * peer's answer, clicks the start or the collect button inside inWindow, and then compares the
 * messages shown, the posted request and the rows left in the database. Messages have to be
 * scripted before the click that raises them. The state that matters most is checkinDBID in the
 * meet row, where a positive value is the open period, and the scr and haschanged marks of the
 * entries. Both last from one window run to the next within a test, so the tables of cases set
 * them again.
 */
#include "../syncfixture.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/timetext.h"
#include "support/foreignlock.h"
#include "platform/savefailure.h"
#include "sync/class1.h"
#include "sync/syncbackup.h"
#include "sync/syncchecks.h"
#include "sync/syncclient.h"
#include "sync/synccheckin.h"
#include "sync/syncflags.h"
#include "sync/syncmeet.h"

#include <QComboBox>
#include <QLineEdit>

namespace
{

const QString Default;
const QString CheckinPath = QStringLiteral("/Corvalen/checkin");

// Turns the narrow message constants and table texts into QString, so that arg can fill in their
// numbered places. The bytes are read as Latin-1, so the texts have to stay within that character
// set.
QString T(const char* text)
{
    return QString::fromLatin1(text);
}

// The fixture starts from a meet for which a check-in is allowed: it has a sync id, no open period
// and two sessions on day 1. Report previews are recorded instead of shown. A test then changes
// the one condition it is about.
class CheckinTest : public SyncTest
{
protected:
    void SetUp() override
    {
        SyncTest::SetUp();
        storeCredentials(QStringLiteral("DSC"), QStringLiteral("coach@dsc.org"), QStringLiteral("p&w"));
        answerCredentials("1");
        addSessionedEvent();
        // An empty root is the default answer. A start that receives it fails for want of a period
        // id, while an end that receives it succeeds with no scratches to collect.
        peer.setAnswer(CheckinPath, "<Corvalen/>");
        // The meet id 12 goes out as meetID and marks the meet as synced; the table of refusals
        // uses -1 for a meet that was never synced. A checkinDBID of 0 means that no period is
        // open, so a start does not ask about extending.
        db().execute(QStringLiteral("UPDATE meet SET dbid = 12, checkinDBID = 0"));
        // The blanks around the first name are deliberate: the window's list is expected to show
        // it trimmed, as "Day 1  Session 1  Morning".
        db().execute(QStringLiteral("INSERT INTO sequences (sid, day, namee) VALUES (1, 1, ' Morning ')"));
        db().execute(QStringLiteral("INSERT INTO sequences (sid, day, namee) VALUES (2, 1, 'Afternoon')"));
        // The report table is read at the moment of the preview, because a later end empties it.
        // The handler holds a pointer to this fixture, so it must be taken out again before the
        // fixture is gone. Paths add up over a test, while previewRows keeps the rows of the
        // latest preview.
        m_oldPreview = installReportPreview([this](const QString& path, qint16, qint16) {
            previews << path;
            QStringList rows;
            Recordset rs = meetState().ReportDatabase->openRecordset(
                QStringLiteral("SELECT Line1, Line11, Line12, Line13, line5 FROM generic ORDER BY rowid"));
            for (; !rs.eof(); rs.moveNext())
                rows << QStringList{rs.field(QStringLiteral("Line1")).toString(),
                                    rs.field(QStringLiteral("Line11")).toString(),
                                    rs.field(QStringLiteral("Line12")).toString(),
                                    rs.field(QStringLiteral("Line13")).toString(),
                                    rs.field(QStringLiteral("line5")).toString()}
                            .join(QLatin1Char('|'));
            previewRows = rows;
        });
    }
    void TearDown() override
    {
        // The former handler goes back before the base fixture is torn down, as the recorder reads
        // the report database and the members of this object.
        installReportPreview(m_oldPreview);
        SyncTest::TearDown();
    }

    // Looks through backup slots 1 to 10. The tests use it to tell a start that went through,
    // which leaves an archive, from one that stopped at the credentials, which leaves none.
    bool anyArchive() const
    {
        for (int n = 1; n <= 10; ++n)
            if (QFileInfo::exists(syncBackupPath(n)))
                return true;
        return false;
    }
    // The peer also records the credentials tests of a sync run, which go to another path.
    // Filtering by path lets a test count the check-in exchanges alone; peer.posts() counts the
    // others too.
    QList<LocalHttpsServer::Request> checkinPosts() const
    {
        QList<LocalHttpsServer::Request> out;
        for (const LocalHttpsServer::Request& r : peer.requests())
            if (r.path == CheckinPath)
                out << r;
        return out;
    }
    // The opening tag's attribute of a posted check-in body.
    static QString tagAttr(const QByteArray& body, const char* name)
    {
        const QByteArray key = QByteArray(" ") + name + "=\"";
        const qsizetype at = body.indexOf(key);
        if (at < 0)
            return QStringLiteral("<none>");
        const qsizetype from = at + key.size();
        return QString::fromUtf8(body.mid(from, body.indexOf('"', from) - from));
    }
    // Opens the window from the main window's command and runs `script` in it, then Exit.
    void inWindow(std::function<void()> script)
    {
        // The script has to be registered before the command runs, because the command shows the
        // window modally and returns after the exit click. For the same reason a script may
        // capture the caller's locals by reference: it has finished when inWindow returns.
        onModal(QStringLiteral("FrmCheckIn"), [this, script](QWidget*) {
            script();
            click(QStringLiteral("CmdExit"));
        });
        WindowRegistry::command(QStringLiteral("CheckIn"))();
        // Checking here ties an unexpected or unused message to this window run, and so to the
        // SCOPED_TRACE of the case, instead of to the end of the test.
        verifyPrompts();
    }
    // The messages of a start the service accepts, up to the window's reminder.
    void expectAcceptedStart(const QString& minutes)
    {
        // The minutes appear in the three texts exactly as typed, so a limit of 9x is expected to
        // read 9x in the messages too.
        expectMsg(T(checkintext::StartTitle), T(checkintext::StartQuestion).arg(minutes), vb::Yes);
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral("Checkins are now active for the next %1 minutes.").arg(minutes), vb::OK);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::Active).arg(minutes), vb::OK);
    }
    qint64 checkinDbid() { return db().scalar(QStringLiteral("SELECT checkinDBID FROM meet")).toLongLong(); }

    // Entries for the end: event 5 a timed final, event 6 a prelim/final (format 5).
    void addEntries()
    {
        db().execute(QStringLiteral("INSERT INTO teams (teamid, namee) VALUES (3, 'Dolphin Swim Club')"));
        db().execute(QStringLiteral("INSERT INTO athletes (id, first, last, club) VALUES (7, 'Ann', 'Lee', 3)"));
        db().execute(QStringLiteral("INSERT INTO events (eventnum, DESC) VALUES (5, '1'), (6, '5')"));
        // The values follow the column list of the INSERT below: entry id, event, athlete, final
        // time, prelim time, scr and haschanged. Both marks start at 0, so a -1 seen later was set
        // by the end under test.
        const char* rows[] = {
            "(101, 5, 7, '', '', 0, 0)",      // timed final, not swum: scratched
            "(102, 5, 7, '63.10', '', 0, 0)", // timed final swum: rejected
            "(103, 6, 7, '', '61.5', 0, 0)",  // prelim swum: rejected though the final is not
            "(104, 5, 7, '0', '', 0, 0)",     // a lone 0 is no time
            "(105, 5, 7, '9999.77', '', 0, 0)", // a result code counts as a time
            "(106, 99, 7, '', '', 0, 0)",     // its event is missing
        };
        for (const char* r : rows)
            db().execute(QStringLiteral("INSERT INTO entries (dbid, event, AthleteID, finaltime, prelimtime, scr, "
                                        "haschanged) VALUES ") +
                         QString::fromLatin1(r));
    }
    // Puts the marks of the entries into one string, ordered by entry id, so that a single
    // comparison also shows that nothing else was touched. 101:-1/-1 is an entry that is scratched
    // and flagged as changed; 102:0/0 is one left alone.
    QString marks()
    {
        QStringList out;
        Recordset rs = db().openRecordset(QStringLiteral("SELECT dbid, scr, haschanged FROM entries ORDER BY dbid"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1:%2/%3")
                       .arg(rs.field(QStringLiteral("dbid")).toInt())
                       .arg(rs.field(QStringLiteral("scr")).toInt())
                       .arg(rs.field(QStringLiteral("haschanged")).toInt());
        return out.join(QLatin1Char(' '));
    }

    QStringList previews;
    QStringList previewRows;

private:
    ReportPreviewHandler m_oldPreview;
};

// Each case breaks one condition and the lines at the end of the loop restore it, so a refusal can
// be put down to that case alone.
TEST_F(CheckinTest, CanCheckinRefusesAsTheTableSays)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* title;
        const char* text; // nullptr: the window opens
    };
    const Case cases[] = {
        {"level 2", [] { meetState().NetworkUserLevel = 2; }, "Not Allowed",
         "Network user without permission to use this feature."},
        {"never synced", [this] { db().execute(QStringLiteral("UPDATE meet SET dbid = -1")); }, "", checkintext::NotSynced},
        {"no sessions", [this] { db().execute(QStringLiteral("DELETE FROM sequences")); }, "Checkin",
         checkintext::NoSequence},
        {"sessions all deleted", [this] { db().execute(QStringLiteral("UPDATE sequences SET day = 999")); }, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        if (c.text) {
            expectMsg(T(c.title), T(c.text), vb::OK);
            WindowRegistry::command(QStringLiteral("FrmCheckIn"))();
            verifyPrompts();
        } else {
            // Deleted sessions keep their rows with day 999. The check for sessions still finds
            // rows and lets the window open, but the list leaves them out and is empty.
            inWindow([this] {
                auto* combo = qobject_cast<QComboBox*>(window(QStringLiteral("FrmCheckIn"))
                                                           ->findChild<QComboBox*>(QStringLiteral("ComboSequence")));
                ASSERT_NE(combo, nullptr);
                EXPECT_EQ(combo->count(), 0);
            });
        }
        // The four conditions are restored whichever one the case changed. The sessions are
        // deleted and inserted anew, because a case may have removed them or moved them to day
        // 999.
        meetState().NetworkUserLevel = 1;
        db().execute(QStringLiteral("UPDATE meet SET dbid = 12"));
        db().execute(QStringLiteral("DELETE FROM sequences"));
        db().execute(QStringLiteral("INSERT INTO sequences (sid, day, namee) VALUES (1, 1, 'Morning')"));
    }
}

TEST_F(CheckinTest, TheWindowListsTheLiveSessionsAndKeepsTwoCharactersOfTheLimit)
{
    // The third session has a day and an id of three digits, to show the cut to two characters:
    // 456 becomes 45 and 123 becomes 12. The session with day 999 counts as deleted, so three
    // items are expected from four rows.
    db().execute(QStringLiteral("INSERT INTO sequences (sid, day, namee) VALUES (123, 456, 'Evening'), (3, 999, 'Gone')"));
    inWindow([this] {
        QWidget* w = window(QStringLiteral("FrmCheckIn"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral(" Event Checkins"));
        auto* combo = w->findChild<QComboBox*>(QStringLiteral("ComboSequence"));
        QStringList items;
    // The answer must be in place before the click on CmdSetUp below, since the post happens
    // during that click.
    peer.setAnswer(CheckinPath, "<Corvalen><Checkin dbid=\"777\"/></Corvalen>");
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // The day and the session number fill two places each, which lines the names up: "1 " in
        // the first items takes the same width as "45" and "12" in the last.
        EXPECT_EQ(items, (QStringList{"Day 1  Session 1  Morning", "Day 1  Session 2  Afternoon",
                                      "Day 45 Session 12 Evening"}));
        EXPECT_EQ(combo->currentIndex(), 0);
        auto* limit = w->findChild<QLineEdit*>(QStringLiteral("TxtTimeLimit"));
        EXPECT_EQ(limit->text(), QStringLiteral("30"));
        // Typing goes through real key events, so the limit of two characters applies as it does
        // for a user: the third key is dropped and 12 remains.
        type(QStringLiteral("TxtTimeLimit"), QStringLiteral("123"));
        EXPECT_EQ(limit->text(), QStringLiteral("12"));
        // The third session: its day and id go out cut to two characters.
        combo->setCurrentIndex(2);
        expectAcceptedStart(QStringLiteral("12"));
        click(QStringLiteral("CmdSetUp"));
    });
    const auto posts = checkinPosts();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(tagAttr(posts[0].body, "day"), QStringLiteral("45"));
    EXPECT_EQ(tagAttr(posts[0].body, "session"), QStringLiteral("12"));
    EXPECT_EQ(tagAttr(posts[0].body, "timeLimit"), QStringLiteral("12"));
    // These flags are shared state that outlives the window. They have to be at rest after the
    // start, or a later sync in the same process would run with the settings of a check-in.
    EXPECT_TRUE(syncFlags().CheckinDay.isEmpty());
    EXPECT_FALSE(syncFlags().CheckinStarting);
    EXPECT_FALSE(syncFlags().SkipSequenceCheck);
}

TEST_F(CheckinTest, TheTimeLimitIsCheckedAfterTheConfirmation)
{
    struct Case {
        const char* typed;
        bool sent;
    };
    // 5 is the smallest limit accepted and 4 the largest whole number refused. An empty box is
    // refused like a number that is too small. 9x passes the check and is posted unchanged, so
    // what goes out is the text and not a number read from it.
    const Case cases[] = {{"5", true}, {"4", false}, {"", false}, {"9x", true}};
    peer.setAnswer(CheckinPath, "<Corvalen><Checkin dbid=\"777\"/></Corvalen>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Requests of the earlier cases are dropped so that the count below is 1 or 0 for this
        // case alone.
        peer.clearRequests();
        inWindow([&] {
            type(QStringLiteral("TxtTimeLimit"), T(c.typed));
            if (c.sent) {
                expectAcceptedStart(T(c.typed));
            } else {
                // The question comes first, with the unusable limit in its text; the limit is
                // refused after the Yes. Swapping the two checks would leave the question unused
                // and fail the case.
                expectMsg(T(checkintext::StartTitle), T(checkintext::StartQuestion).arg(T(c.typed)), vb::Yes);
                expectMsg(Default, QStringLiteral("Set for at least 5 minutes."), vb::OK);
            }
            click(QStringLiteral("CmdSetUp"));
        });
        const auto posts = checkinPosts();
        // This is an ASSERT because the lines below index posts[0], which would be out of range if
        // nothing was sent.
        ASSERT_EQ(posts.size(), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(tagAttr(posts[0].body, "timeLimit"), T(c.typed));
        }
        // An accepted start has stored 777. Left in place, it would make the next case's start ask
        // whether to extend, a message that is not scripted here.
        db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 0"));
    }
}

TEST_F(CheckinTest, AStartAsksAboutAnActivePeriodAndStoresTheNewId)
{
    peer.setAnswer(CheckinPath, "<Corvalen><Checkin dbid=\"777\"/></Corvalen>");
    // No period yet: a new one; the reply's id is kept.
    inWindow([this] {
        expectAcceptedStart(QStringLiteral("30"));
        click(QStringLiteral("CmdSetUp"));
    });
    auto posts = checkinPosts();
    ASSERT_EQ(posts.size(), 1);
    // -1 asks the service for a new period, whereas an extension sends the stored id. The other
    // attributes come from the meet row and from the session selected when the window opens, the
    // first one.
    EXPECT_EQ(tagAttr(posts[0].body, "dbid"), QStringLiteral("-1"));
    EXPECT_EQ(tagAttr(posts[0].body, "meetID"), QStringLiteral("12"));
    EXPECT_EQ(tagAttr(posts[0].body, "day"), QStringLiteral("1"));
    EXPECT_EQ(tagAttr(posts[0].body, "session"), QStringLiteral("1"));
    EXPECT_EQ(checkinDbid(), 777);
    EXPECT_TRUE(anyArchive());

    struct Case {
        const char* name;
        int extend;
        int cancel; // 0: not asked
        const char* sent; // nullptr: nothing posted
    };
    // With 555 stored, Yes to extending posts 555. No leads to the second question, where Yes
    // posts -1 for a new period and another No ends the start without a post.
    const Case cases[] = {
        {"extend", vb::Yes, 0, "555"},
        {"replace", vb::No, vb::Yes, "-1"},
        {"neither", vb::No, vb::No, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because a start that succeeded has replaced 555 by the 777 of
        // the reply.
        db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 555"));
        peer.clearRequests();
        inWindow([&] {
            expectMsg(QStringLiteral("Extend"), T(checkintext::ExtendQuestion), c.extend);
            // The cancel question follows a No to extending. Scripting it for the extend case as
            // well would fail the test, since an answer that is not used counts as a problem.
            if (c.cancel)
                expectMsg(QStringLiteral("Cancel Previous Request?"), T(checkintext::CancelQuestion), c.cancel);
            if (c.sent)
                expectAcceptedStart(QStringLiteral("30"));
            click(QStringLiteral("CmdSetUp"));
        });
        posts = checkinPosts();
        ASSERT_EQ(posts.size(), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(tagAttr(posts[0].body, "dbid"), T(c.sent));
            // The id in the reply is stored for an extension too, so 555 gives way to 777 although
            // the request named 555.
            EXPECT_EQ(checkinDbid(), 777);
        }
    }
}

TEST_F(CheckinTest, AnEndAppliesTheAcceptedScratchesAndPrintsTheRejectedOnes)
{
    addEntries();
    // The format and the start date are chosen so that day and month cannot be confused in the
    // last report row: 2016-03-05 has to come out as 05/03/2016.
    meetState().DateFormat = QStringLiteral("dd/mm/yyyy");
    db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 777, start = '2016-03-05'"));
    // A leftover row from an earlier report. It must be missing from the preview below, which
    // shows that the end empties the table before filling it.
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO generic (Line1) VALUES ('old')"));
    // Nine scratches: 101 and 104 can be applied, 102, 103 and 105 already have a time, 106 has no
    // event row, 999 has no entry, abc is no number, and 101 comes twice. 102 sits one level
    // deeper and is still found.
    peer.setAnswer(CheckinPath, "<Corvalen><SCR entryID=\"101\"/><x><SCR entryID=\"102\"/></x><SCR entryID=\"103\"/>"
                                "<SCR entryID=\"104\"/><SCR entryID=\"105\"/><SCR entryID=\"106\"/>"
                                "<SCR entryID=\"999\"/><SCR entryID=\"abc\"/><SCR entryID=\"101\"/></Corvalen>");
    inWindow([this] {
        expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
        // The question counts the SCR elements as received, nine of them, before they are checked.
        // The Rejected message below counts the three entries that have a time. Those that match
        // no entry or event appear in no rejection.
        expectMsg(T(checkintext::AcceptTitle), T(checkintext::AcceptQuestion).arg(9), vb::Yes);
        expectMsg(QStringLiteral("Sync Complete"), T(checkintext::Received).arg(3), vb::OK);
        expectMsg(QStringLiteral("Rejected Check Ins"), T(checkintext::Rejected).arg(3), vb::OK);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::Collected), vb::OK);
        click(QStringLiteral("CmdCollectCheckins"));
    });
    const auto posts = checkinPosts();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(tagAttr(posts[0].body, "dbid"), QStringLiteral("777"));
    EXPECT_EQ(tagAttr(posts[0].body, "complete"), QStringLiteral("1"));
    // The rejected entries keep both marks at 0. 106 is not marked either, since its event is
    // missing, and it gets no line in the report.
    EXPECT_EQ(marks(), QStringLiteral("101:-1/-1 102:0/0 103:0/0 104:-1/-1 105:0/0 106:0/0"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].endsWith(QStringLiteral("zarncheckins.rpt")));
    // The rows follow the order of the reply: 102, 103, 105. Seconds are shown as minutes, so
    // 63.10 becomes 1:03.10 and 61.5 becomes 1:01.50. The event of format 5 is listed with its
    // prelim time. The result code goes through SecondsToTime here as well, so the test does not
    // fix its wording. The last row holds the meet's name and date.
    EXPECT_EQ(previewRows, (QStringList{"|NAME:  Ann Lee|TEAM:  Dolphin Swim Club|EVENT:  Timed Final Event  5   1:03.10|",
                                        "|NAME:  Ann Lee|TEAM:  Dolphin Swim Club|EVENT:  Prelim Event  6   1:01.50|",
                                        QStringLiteral("|NAME:  Ann Lee|TEAM:  Dolphin Swim Club|EVENT:  Timed Final Event  5  ") +
                                            SecondsToTime(QStringLiteral("9999.77"), false) + QStringLiteral("|"),
                                        "Harbor Invitational||||05/03/2016"}));
    // Ending does not clear the period.
    EXPECT_EQ(checkinDbid(), 777);
}

TEST_F(CheckinTest, AnEndDeclinedOrWithoutAPeriodMarksNothing)
{
    addEntries();
    peer.setAnswer(CheckinPath, "<Corvalen><SCR entryID=\"101\"/></Corvalen>");
    // No to "Accept?": the end went out, nothing is marked; generic is emptied all the same.
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO generic (Line1) VALUES ('old')"));
    db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 777"));
    inWindow([this] {
        expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
        expectMsg(T(checkintext::AcceptTitle), T(checkintext::AcceptQuestion).arg(1), vb::No);
        // The reminder still says collected: the service has answered the end, and the No concerns
        // only the applying of its scratches.
        expectMsg(QStringLiteral("Reminder"), T(checkintext::Collected), vb::OK);
        click(QStringLiteral("CmdCollectCheckins"));
    });
    EXPECT_EQ(marks(), QStringLiteral("101:0/0 102:0/0 103:0/0 104:0/0 105:0/0 106:0/0"));
    EXPECT_EQ(meetState().ReportDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM generic")).toInt(), 0);
    EXPECT_TRUE(previews.isEmpty());

    // No to the end question: only the hint, nothing posted.
    peer.clearRequests();
    inWindow([this] {
        expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::No);
        expectMsg(Default, T(checkintext::EndDeclined), vb::OK);
        click(QStringLiteral("CmdCollectCheckins"));
    });
    // All requests are checked here, not just the check-in posts: a declined end does not even
    // test the credentials.
    EXPECT_TRUE(peer.requests().isEmpty());

    // Never opened a period: the end tag is empty.
    db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 0"));
    peer.setAnswer(CheckinPath, "<Corvalen/>");
    inWindow([this] {
        expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::Collected), vb::OK);
        click(QStringLiteral("CmdCollectCheckins"));
    });
    const auto posts = checkinPosts();
    ASSERT_EQ(posts.size(), 1);
    // The whole body is compared, because looking up single attributes could not show that the tag
    // carries nothing else.
    EXPECT_EQ(posts[0].body, expectedBody("", "", "</Checkin>"));
}

TEST_F(CheckinTest, FailuresAreToldAndNothingIsCollected)
{
    // Unreachable at the start: the client's message, the driver's, then the window's.
    trustPeer(false);
    inWindow([this] {
        expectMsg(T(checkintext::StartTitle), T(checkintext::StartQuestion).arg(QStringLiteral("30")), vb::Yes);
        expectMsg(Default, QStringLiteral("No current internet connection"), vb::OK);
        expectMsg(Default, QStringLiteral("Credentials not correct, sync is cancelled."), vb::OK);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::StartFailed), vb::OK);
        click(QStringLiteral("CmdSetUp"));
        // ... and at the end.
        expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
        expectMsg(Default, QStringLiteral("No current internet connection"), vb::OK);
        expectMsg(Default, QStringLiteral("Credentials not correct, sync is cancelled."), vb::OK);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::NotCollected), vb::OK);
        click(QStringLiteral("CmdCollectCheckins"));
    });
    // The runs stopped at the credentials, before the point at which a backup archive is made.
    EXPECT_FALSE(anyArchive());
    trustPeer(true);

    // The credentials pass but the check-in post is not found: a failure, no "now active".
    peer.setAnswer(CheckinPath, "gone", 404);
    inWindow([this] {
        expectMsg(T(checkintext::StartTitle), T(checkintext::StartQuestion).arg(QStringLiteral("30")), vb::Yes);
        expectMsg(Default, QStringLiteral("Server currently not available."), vb::OK);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::StartFailed), vb::OK);
        click(QStringLiteral("CmdSetUp"));
    });
    EXPECT_EQ(checkinDbid(), 0);

    // Replies that cannot be read: a transfer that breaks off after its status line (the first half
    // holds whole elements), or a reply the reader refuses. A start stores nothing and is a failure; an
    // end collects nothing and says so, though the service has closed the period.
    addEntries();
    // The blanks push the cut behind the elements. The text up to the SCR is 51 bytes and the
    // whole 462, so the first half already holds a complete Checkin and a complete SCR. A reader
    // that used such a partial reply would store 777 or mark 101.
    const QByteArray padding(400, ' ');
    const QByteArray whole = "<Corvalen><Checkin dbid=\"777\"/><SCR entryID=\"101\"/>" + padding + "</Corvalen>";
    // The hundred nested elements are closed properly, so this reply is well-formed and nothing
    // but its depth can be the reason for refusing it.
    QByteArray deep = "<Corvalen><Checkin dbid=\"777\"/><SCR entryID=\"101\"/>";
    for (int i = 0; i < 100; ++i)
        deep = deep + "<x>";
    for (int i = 0; i < 100; ++i)
        deep = deep + "</x>";
    deep += "</Corvalen>";
    struct Broken {
        const char* what;
        QByteArray body;
        LocalHttpsServer::Delivery delivery;
        const char* clientMessage; // nullptr: none
    };
    // Only the transfer that breaks off raises a message from the client. The other three arrive
    // whole and are refused when they are read, so the window's own reminder is the sole message
    // after the question.
    const Broken broken[] = {
        {"cut off", whole, LocalHttpsServer::Delivery::CutOff, "No current internet connection"},
        {"not well-formed", "<Corvalen><Checkin dbid=\"777\"/><SCR entryID=\"101\"/>", LocalHttpsServer::Delivery::Whole,
         nullptr},
        {"document type", "<!DOCTYPE Corvalen><Corvalen><Checkin dbid=\"777\"/><SCR entryID=\"101\"/></Corvalen>",
         LocalHttpsServer::Delivery::Whole, nullptr},
        {"too deep", deep, LocalHttpsServer::Delivery::Whole, nullptr},
    };
    for (const Broken& c : broken) {
        SCOPED_TRACE(c.what);
        peer.setAnswer(CheckinPath, c.body, 200, c.delivery);
        db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 0"));
        inWindow([&] {
            expectMsg(T(checkintext::StartTitle), T(checkintext::StartQuestion).arg(QStringLiteral("30")), vb::Yes);
            if (c.clientMessage)
                expectMsg(Default, T(c.clientMessage), vb::OK);
            expectMsg(QStringLiteral("Reminder"), T(checkintext::StartFailed), vb::OK);
            click(QStringLiteral("CmdSetUp"));
        });
        EXPECT_EQ(checkinDbid(), 0);

        // An open period is needed for the end. Its id differs from the 777 in the reply, so the
        // check below would notice if an end stored the reply's id.
        db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 555"));
        inWindow([&] {
            expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
            if (c.clientMessage)
                expectMsg(Default, T(c.clientMessage), vb::OK);
            expectMsg(QStringLiteral("Reminder"), T(checkintext::NotCollected), vb::OK);
            click(QStringLiteral("CmdCollectCheckins"));
        });
        // last() picks the end, since the posts of the start and of the earlier cases are still in
        // the list. The attribute shows that the request reached the service although its answer
        // was of no use.
        EXPECT_EQ(tagAttr(checkinPosts().last().body, "complete"), QStringLiteral("1"));
        EXPECT_EQ(marks(), QStringLiteral("101:0/0 102:0/0 103:0/0 104:0/0 105:0/0 106:0/0"));
        EXPECT_EQ(checkinDbid(), 555);
        // A broken transfer is no reply: the reply log keeps the credentials test's.
        EXPECT_EQ(fileBytes(path(QStringLiteral("CVDOWNLOAD.txt"))).contains("SCR"),
                  c.delivery == LocalHttpsServer::Delivery::Whole);
    }
    // The older client takes a broken transfer as no reply too.
    peer.setAnswer(QStringLiteral("/Corvalen/checkins/corvalenMeetSync"), whole, 200,
                   LocalHttpsServer::Delivery::CutOff);
    // This client is called directly, without a window or a sync run, so the credentials have to
    // be handed to it here and verifyPrompts has to be called by hand.
    Class1 older;
    older.setCredentials(QStringLiteral("coach@dsc.org"), QStringLiteral("p&w"), QStringLiteral("DSC"), 0);
    older.setTestMode(QStringLiteral("L"));
    expectMsg(Default, QStringLiteral("No current internet connection"), vb::OK);
    EXPECT_FALSE(older.doServerInteraction(QString::fromLatin1(SyncClient::MeetSyncAction), QString()).has_value());
    verifyPrompts();
    EXPECT_FALSE(syncFlags().ServerReplyOk);
    db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 0"));
    peer.setAnswer(CheckinPath, "<Corvalen/>");

    // A session check that fails at the end.
    db().execute(QStringLiteral("INSERT INTO events (eventnum, rounds) VALUES (2, 'F')"));
    peer.clearRequests();
    inWindow([this] {
        expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
        // The sessions check's own reminder.
        expectMsg(QStringLiteral("Reminder"),
                  T(syncmsg::SequenceMissing).arg(QStringLiteral("2"), T(syncmsg::FinalMissing)), vb::OK);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::NotCollected), vb::OK);
        click(QStringLiteral("CmdCollectCheckins"));
    });
    // The sessions are checked before the post, so the period at the service is not closed by an
    // end that could not go on. This is why the requests were cleared first.
    EXPECT_TRUE(checkinPosts().isEmpty());
}

TEST_F(CheckinTest, AConnectionClosedBeforeTheHeadersEndPostsOnceAndCollectsNothing)
{
    using Delivery = LocalHttpsServer::Delivery;
    addEntries();
    struct Cut {
        const char* what;
        Delivery delivery;
        int headBytes;
    };
    // headBytes matters for the two HeadCut rows: 30 cuts after that many bytes, and -1 leaves out
    // the last byte of the head, the closest a head can come to being complete. The other rows
    // pass 0.
    const Cut cuts[] = {
        {"after the status line", Delivery::StatusLine, 0},
        {"30 bytes into the head", Delivery::HeadCut, 30},
        {"one byte before the head ends", Delivery::HeadCut, -1},
        // The cuts after the head stay failures with one post.
        {"inside the body", Delivery::CutOff, 0},
    };
    // Builds an answer that breaks off as the case says. The 200 blanks keep the elements in the
    // front part: the start's body is 42 bytes of 242, so a cut halfway through still delivers the
    // whole Checkin.
    const auto broken = [](const Cut& c, const QByteArray& body) {
        LocalHttpsServer::Answer a;
        a.body = body + QByteArray(200, ' ');
        a.delivery = c.delivery;
        a.headBytes = c.headBytes;
        return a;
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.what);
        // A start whose answer breaks: the service may have opened the period, so no "now active"; a post
        // sent again would be answered with another period.
        db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 0"));
        peer.clearRequests();
        // The queued answer serves the first post and the answer set below serves the ones after
        // it. A client that posted again would receive 778, which would show both in the number of
        // posts and in the stored id.
        peer.queueAnswer(CheckinPath, broken(c, "<Corvalen><Checkin dbid=\"777\"/></Corvalen>"));
        peer.setAnswer(CheckinPath, "<Corvalen><Checkin dbid=\"778\"/></Corvalen>");
        inWindow([&] {
            expectMsg(T(checkintext::StartTitle), T(checkintext::StartQuestion).arg(QStringLiteral("30")),
                      vb::Yes);
            expectMsg(Default, QStringLiteral("No current internet connection"), vb::OK);
            expectMsg(QStringLiteral("Reminder"), T(checkintext::StartFailed), vb::OK);
            click(QStringLiteral("CmdSetUp"));
        });
        EXPECT_EQ(checkinPosts().size(), 1);
        EXPECT_EQ(checkinDbid(), 0);

        // An end whose answer, carrying a scratch, breaks: the repeat's answer would carry none.
        db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 555"));
        peer.clearRequests();
        // Here a repeated post would be answered with an empty root. The end would then look
        // collected while the scratch of 101 was lost, so the failure has to be reported instead.
        peer.queueAnswer(CheckinPath, broken(c, "<Corvalen><SCR entryID=\"101\"/></Corvalen>"));
        peer.setAnswer(CheckinPath, "<Corvalen/>");
        inWindow([&] {
            expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
            expectMsg(Default, QStringLiteral("No current internet connection"), vb::OK);
            expectMsg(QStringLiteral("Reminder"), T(checkintext::NotCollected), vb::OK);
            click(QStringLiteral("CmdCollectCheckins"));
        });
        const auto posts = checkinPosts();
        ASSERT_EQ(posts.size(), 1);
        EXPECT_EQ(tagAttr(posts[0].body, "complete"), QStringLiteral("1"));
        EXPECT_EQ(marks(), QStringLiteral("101:0/0 102:0/0 103:0/0 104:0/0 105:0/0 106:0/0"));
        EXPECT_EQ(checkinDbid(), 555);
    }

    // A whole answer: one post for each exchange, and the period ended again collects.
    peer.clearRequests();
    // No state is repaired after the broken ends: 555 is still in the meet row, and that is what
    // makes ending the period a second time possible.
    peer.setAnswer(CheckinPath, "<Corvalen><SCR entryID=\"101\"/></Corvalen>");
    inWindow([this] {
        expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
        expectMsg(T(checkintext::AcceptTitle), T(checkintext::AcceptQuestion).arg(1), vb::Yes);
        expectMsg(QStringLiteral("Sync Complete"), T(checkintext::Received).arg(1), vb::OK);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::Collected), vb::OK);
        click(QStringLiteral("CmdCollectCheckins"));
    });
    EXPECT_EQ(checkinPosts().size(), 1);
    EXPECT_EQ(marks(), QStringLiteral("101:-1/-1 102:0/0 103:0/0 104:0/0 105:0/0 106:0/0"));
    // The sync run's two credentials tests and the end: one post each.
    EXPECT_EQ(peer.posts(), 3);
}

TEST_F(CheckinTest, AnEndAnsweredWithAnErrorStatusIsNotCollectedAndCanBeEndedAgain)
{
    addEntries();
    db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 555"));
    struct Case {
        const char* what;
        int status;
        QByteArray body;
    };
    // The product word makes the client hand back an empty reply without a message.
    const Case cases[] = {
        {"500 naming the product", 500, "<Corvalen><SCR entryID=\"101\"/></Corvalen>"},
        {"503 naming the product", 503, "corvalen is down"},
        {"a redirect naming the product", 302, "<a href=\"/Corvalen\">moved</a>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.clearRequests();
        // A marker row. Processing an end starts by emptying this table, so a row that is still
        // there shows that the processing did not begin. The cases add one row each, hence the
        // check for more than 0 below instead of an exact count.
        meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO generic (Line1) VALUES ('kept')"));
        peer.setAnswer(CheckinPath, c.body, c.status);
        inWindow([this] {
            expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
            expectMsg(QStringLiteral("Reminder"), T(checkintext::NotCollected), vb::OK);
            click(QStringLiteral("CmdCollectCheckins"));
        });
        // One post for each case: an error status does not make the client send the end again.
        EXPECT_EQ(checkinPosts().size(), 1);
        EXPECT_EQ(marks(), QStringLiteral("101:0/0 102:0/0 103:0/0 104:0/0 105:0/0 106:0/0"));
        // The period stays open in the meet, and nothing of the end ran.
        EXPECT_EQ(checkinDbid(), 555);
        EXPECT_GT(meetState().ReportDatabase->scalar(QStringLiteral("SELECT COUNT(*) FROM generic")).toInt(),
                  0);
    }

    // Ended again, the service answers: collected.
    peer.setAnswer(CheckinPath, "<Corvalen><SCR entryID=\"101\"/></Corvalen>");
    // The same button is used with nothing reset in between, because the refused ends have left
    // the id 555 in the meet.
    inWindow([this] {
        expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
        expectMsg(T(checkintext::AcceptTitle), T(checkintext::AcceptQuestion).arg(1), vb::Yes);
        expectMsg(QStringLiteral("Sync Complete"), T(checkintext::Received).arg(1), vb::OK);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::Collected), vb::OK);
        click(QStringLiteral("CmdCollectCheckins"));
    });
    EXPECT_EQ(marks(), QStringLiteral("101:-1/-1 102:0/0 103:0/0 104:0/0 105:0/0 106:0/0"));

    // A well-formed 200 reply without scratches is collected: there were none.
    peer.setAnswer(CheckinPath, "<Corvalen/>");
    inWindow([this] {
        expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::Collected), vb::OK);
        click(QStringLiteral("CmdCollectCheckins"));
    });

    // A start answered 500 stores no id, and is a failed start though its body names one.
    db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 0"));
    // The body alone would be a valid start reply, so the status has to be what makes it fail and
    // keeps 777 from being stored.
    peer.setAnswer(CheckinPath, "<Corvalen><Checkin dbid=\"777\"/></Corvalen>", 500);
    inWindow([this] {
        expectMsg(T(checkintext::StartTitle), T(checkintext::StartQuestion).arg(QStringLiteral("30")),
                  vb::Yes);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::StartFailed), vb::OK);
        click(QStringLiteral("CmdSetUp"));
    });
    EXPECT_EQ(checkinDbid(), 0);
}

TEST_F(CheckinTest, ScratchesWhileAnotherConnectionHoldsTheMeetAreNotMarked)
{
    addEntries();
    db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 777"));
    peer.setAnswer(CheckinPath, "<Corvalen><SCR entryID=\"101\"/><SCR entryID=\"104\"/></Corvalen>");
    // A short wait, so that each write that meets the lock gives up quickly instead of holding up
    // the test for the normal time.
    db().setBusyTimeout(20);
    std::unique_ptr<ForeignLock> lock;
    inWindow([&] {
        expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
        // The report table lives in the same file: its emptying is told too.
        expectMsg(Default, T(LockedReason), vb::OK);
        // The lock in its default mode stops writing but not reading. The sessions check passes,
        // the post goes out and the question is asked for both scratches; saving them is what
        // fails. The last test takes an exclusive lock, which stops the end earlier.
        expectMsg(T(checkintext::AcceptTitle), T(checkintext::AcceptQuestion).arg(2), vb::Yes);
        expectMsg(QStringLiteral("Not Saved"),
                  QStringLiteral("The list of scratches of this checkin was not saved.\r\r") +
                      T(LockedReason),
                  vb::OK);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::NotCollected), vb::OK);
        // The lock is taken after the window has opened and just before the click, so that it
        // affects the end alone. The pointer is declared outside the script because the lock has
        // to last until the window has closed.
        lock = std::make_unique<ForeignLock>(db().path());
        ASSERT_TRUE(lock->held());
        click(QStringLiteral("CmdCollectCheckins"));
    });
    // Released before the marks are read, so that this check does not depend on what the lock
    // allows.
    lock.reset();
    EXPECT_EQ(marks(), QStringLiteral("101:0/0 102:0/0 103:0/0 104:0/0 105:0/0 106:0/0"));
}

// A start counts as opened only when it stores a positive period id; an end the service refuses
// collects nothing. A refusal's error messages replace the rows of errormessages.
TEST_F(CheckinTest, OnlyAStartThatStoresAPeriodIdIsAnnouncedAndARefusedEndCollectsNothing)
{
    addEntries();
    // Gives an empty list when there are no rows, and otherwise a list with one string of the
    // messages joined by a bar. The rows are looked for first because group_concat over none gives
    // NULL, which would become a list holding an empty string and would not equal {}.
    const auto errorRows = [this] {
        return db().openRecordset(QStringLiteral("SELECT msg FROM errormessages ORDER BY rowid"))
                           .recordCount() > 0
                   ? QStringList(
                         db().scalar(QStringLiteral("SELECT group_concat(msg, '|') FROM errormessages"))
                             .toString())
                   : QStringList();
    };
    const QByteArray refusal =
        "<Corvalen success=\"0\"><error message=\"Checkin period not found\"/></Corvalen>";
    struct Start {
        const char* name;
        qint64 stored; // checkinDBID before the start
        QByteArray body;
        int status;
        qint64 after;
        bool active;
        QStringList rows;
    };
    // A refusal comes with status 200, so the status alone does not tell it from a success. A
    // refused extension keeps the 777 that was stored, while a replacing start overwrites it with
    // 778. The status 500 row leaves no error rows, as its body holds no error element.
    const Start starts[] = {
        {"an id", 0, "<Corvalen><Checkin dbid=\"777\"/></Corvalen>", 200, 777, true, {}},
        {"a refusal", 0, refusal, 200, 0, false, {QStringLiteral("Checkin period not found")}},
        {"an empty reply", 0, "<Corvalen/>", 200, 0, false, {}},
        {"status 500 with an id", 0, "<Corvalen><Checkin dbid=\"777\"/></Corvalen>", 500, 0, false, {}},
        {"an extension refused", 777, refusal, 200, 777, false, {QStringLiteral("Checkin period not found")}},
        {"a replacing start", 777, "<Corvalen><Checkin dbid=\"778\"/></Corvalen>", 200, 778, true, {}},
    };
    for (const Start& c : starts) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM errormessages"));
        db().execute(QStringLiteral("UPDATE meet SET checkinDBID = ?"), {c.stored});
        peer.setAnswer(CheckinPath, c.body, c.status);
        inWindow([&] {
            if (c.stored > 0) {
                // Both cases with a stored period begin with 777, so the name tells them apart. It
                // is wrapped in a QByteArray to compare the text; two char pointers would be
                // compared by address.
                const bool replace = QByteArray(c.name) == "a replacing start";
                expectMsg(QStringLiteral("Extend"), T(checkintext::ExtendQuestion),
                          replace ? vb::No : vb::Yes);
                if (replace)
                    expectMsg(QStringLiteral("Cancel Previous Request?"), T(checkintext::CancelQuestion),
                              vb::Yes);
            }
            if (c.active) {
                expectAcceptedStart(QStringLiteral("30"));
            } else {
                expectMsg(T(checkintext::StartTitle), T(checkintext::StartQuestion).arg(QStringLiteral("30")),
                          vb::Yes);
                expectMsg(QStringLiteral("Reminder"), T(checkintext::StartFailed), vb::OK);
            }
            click(QStringLiteral("CmdSetUp"));
        });
        // For a failed case the expected value equals the stored one, so this also shows that a
        // failure does not clear a period that is open.
        EXPECT_EQ(checkinDbid(), c.after);
        EXPECT_EQ(errorRows(), c.rows);
    }

    struct End {
        const char* name;
        QByteArray body;
        bool collected;
        QStringList rows;
    };
    // The second refusal carries a scratch for 101. It must be neither offered for acceptance nor
    // marked, since the reply as a whole was refused. The empty reply is a success without
    // scratches, so no question about accepting is scripted for it either.
    const End ends[] = {
        {"a refusal", refusal, false, {QStringLiteral("Checkin period not found")}},
        {"a refusal with a scratch",
         "<Corvalen success=\"0\"><error message=\"Checkin period not found\"/><SCR "
         "entryID=\"101\"/></Corvalen>",
         false,
         {QStringLiteral("Checkin period not found")}},
        {"an empty reply", "<Corvalen/>", true, {}},
    };
    for (const End& c : ends) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM errormessages"));
        db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 555"));
        peer.setAnswer(CheckinPath, c.body);
        inWindow([&] {
            expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
            expectMsg(QStringLiteral("Reminder"),
                      T(c.collected ? checkintext::Collected : checkintext::NotCollected), vb::OK);
            click(QStringLiteral("CmdCollectCheckins"));
        });
        EXPECT_EQ(marks(), QStringLiteral("101:0/0 102:0/0 103:0/0 104:0/0 105:0/0 106:0/0"));
        EXPECT_EQ(errorRows(), c.rows);
    }
}

// The period's id comes only from a Checkin child of the reply's Corvalen root, as decimal digits
// from 1 to the largest 32-bit value; any other reply fails a start and an extension alike.
TEST_F(CheckinTest, AStartTakesThePeriodIdOnlyFromACheckinOfTheRootInDigits)
{
    // The refused forms are ones a lenient reader would take: 1e3 could be read as 1000, 12abc as
    // 12 and +777 as 777. The limit is 2147483647; 2147483648 is one too many. Blanks around the
    // digits are allowed, so " 778 " stores 778. The three misplaced Checkin elements carry a good
    // id, so their place is the reason they fail.
    const struct {
        const char* name;
        QByteArray body;
        qint64 id; // 0: the start fails
    } cases[] = {
        {"too many digits", "<Corvalen><Checkin dbid=\"99999999999999999999\"/></Corvalen>", 0},
        {"one past 32 bits", "<Corvalen><Checkin dbid=\"2147483648\"/></Corvalen>", 0},
        {"an exponent", "<Corvalen><Checkin dbid=\"1e3\"/></Corvalen>", 0},
        {"letters after digits", "<Corvalen><Checkin dbid=\"12abc\"/></Corvalen>", 0},
        {"a zero", "<Corvalen><Checkin dbid=\"0\"/></Corvalen>", 0},
        {"a sign", "<Corvalen><Checkin dbid=\"+777\"/></Corvalen>", 0},
        {"an HTML page", "<html><body><p>Service</p><Checkin dbid=\"777\"/></body></html>", 0},
        {"under another root", "<Other><Checkin dbid=\"777\"/></Other>", 0},
        {"deeper than the root's child", "<Corvalen><Period><Checkin dbid=\"777\"/></Period></Corvalen>", 0},
        {"the root's child", "<Corvalen success=\"1\"><Checkin dbid=\"777\"/></Corvalen>", 777},
        {"blanks around the digits", "<Corvalen><Checkin dbid=\" 778 \"/></Corvalen>", 778},
        {"the largest 32-bit value", "<Corvalen><Checkin dbid=\"2147483647\"/></Corvalen>", 2147483647},
    };
    // The table runs twice, as a new start with 0 stored and as an extension with 555 stored,
    // because a failure has to leave a different value behind in each.
    for (const qint64 stored : {qint64(0), qint64(555)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(stored > 0 ? "an extension, " : "a start, ") + c.name);
            db().execute(QStringLiteral("UPDATE meet SET checkinDBID = ?"), {stored});
            peer.setAnswer(CheckinPath, c.body);
            inWindow([&] {
                if (stored > 0)
                    expectMsg(QStringLiteral("Extend"), T(checkintext::ExtendQuestion), vb::Yes);
                if (c.id > 0) {
                    expectAcceptedStart(QStringLiteral("30"));
                } else {
                    expectMsg(T(checkintext::StartTitle),
                              T(checkintext::StartQuestion).arg(QStringLiteral("30")), vb::Yes);
                    expectMsg(QStringLiteral("Reminder"), T(checkintext::StartFailed), vb::OK);
                }
                click(QStringLiteral("CmdSetUp"));
            });
            // A good reply stores its own id even when extending, so " 778 " gives 778 with 555
            // stored before. A bad one leaves 0 or 555 as it was.
            EXPECT_EQ(checkinDbid(), c.id > 0 ? c.id : stored);
        }
    }
}

// Rows an earlier exchange left in errormessages are not the start's: a start that stores its id says
// that check-ins are active, and the rows stay.
TEST_F(CheckinTest, AStartAfterAnExchangeThatLeftErrorsIsAnnouncedActive)
{
    const QByteArray good = "<Corvalen><Checkin dbid=\"777\"/></Corvalen>";
    const auto rows = [this] {
        return db().scalar(QStringLiteral("SELECT group_concat(msg, '|') FROM errormessages")).toString();
    };
    // A refused start, then a good one.
    peer.setAnswer(CheckinPath,
                   "<Corvalen success=\"0\"><error message=\"Checkin period not found\"/></Corvalen>");
    inWindow([&] {
        expectMsg(T(checkintext::StartTitle), T(checkintext::StartQuestion).arg(QStringLiteral("30")),
                  vb::Yes);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::StartFailed), vb::OK);
        click(QStringLiteral("CmdSetUp"));
    });
    // Makes sure that the leftover row exists; without it, the good start below would prove
    // nothing about old errors.
    ASSERT_EQ(rows(), QStringLiteral("Checkin period not found"));
    peer.setAnswer(CheckinPath, good);
    inWindow([&] {
        expectAcceptedStart(QStringLiteral("30"));
        click(QStringLiteral("CmdSetUp"));
    });
    EXPECT_EQ(checkinDbid(), 777);
    EXPECT_EQ(rows(), QStringLiteral("Checkin period not found"));

    // A meet sync the service refuses with two messages, then a good start.
    db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 0"));
    // Queued answers are used up in order. The run posts to this address more than once, so two
    // successes let it get past the credentials tests and the third answer refuses the sync
    // itself.
    peer.queueAnswer(QStringLiteral("/Corvalen/corvalenMeetSync"), "<Corvalen success=\"1\"></Corvalen>");
    peer.queueAnswer(QStringLiteral("/Corvalen/corvalenMeetSync"), "<Corvalen success=\"1\"></Corvalen>");
    peer.queueAnswer(QStringLiteral("/Corvalen/corvalenMeetSync"),
                     "<Corvalen success=\"0\"><error message=\"Meet is locked\"/><error "
                     "message=\"Try again later\"/></Corvalen>");
    // The sync runs outside a window here, so its question is scripted directly and verifyPrompts
    // is called by hand. The number is that of the error elements in the reply, and No leaves the
    // list of errors closed.
    expectMsg(QStringLiteral("See Errors"), T(synctext::SyncErrorsQuestion).arg(2), vb::No);
    bool failed = false;
    SyncMeet(failed);
    verifyPrompts();
    ASSERT_EQ(rows(), QStringLiteral("Meet is locked|Try again later"));
    inWindow([&] {
        expectAcceptedStart(QStringLiteral("30"));
        click(QStringLiteral("CmdSetUp"));
    });
    EXPECT_EQ(checkinDbid(), 777);
    // Both messages are still there in their order, so the start was judged by the id it stored
    // and not by whether the table has rows.
    EXPECT_EQ(rows(), QStringLiteral("Meet is locked|Try again later"));
}

// A meet file held by another computer past the wait is named by the sessions check of an end, and
// nothing is posted or marked.
TEST_F(CheckinTest, AnEndWhileAnotherConnectionHoldsTheMeetNamesTheLock)
{
    addEntries();
    db().execute(QStringLiteral("UPDATE meet SET checkinDBID = 777"));
    peer.setAnswer(CheckinPath, "<Corvalen><SCR entryID=\"101\"/></Corvalen>");
    db().setBusyTimeout(20);
    std::unique_ptr<ForeignLock> lock;
    peer.clearRequests();
    inWindow([&] {
        expectMsg(T(checkintext::EndTitle), T(checkintext::EndQuestion), vb::Yes);
        expectMsg(Default, T(LockedReason), vb::OK);
        expectMsg(QStringLiteral("Reminder"), T(checkintext::NotCollected), vb::OK);
        // In exclusive mode the other connection shuts out readers as well. The check of the
        // sessions has to read the meet before anything is posted, so the end stops there, with
        // the period still open at the service.
        lock = std::make_unique<ForeignLock>(db().path(), ForeignLock::Mode::Exclusive);
        ASSERT_TRUE(lock->held());
        click(QStringLiteral("CmdCollectCheckins"));
    });
    // The lock must go before marks() reads the same file, or that read would be refused too.
    lock.reset();
    EXPECT_TRUE(checkinPosts().isEmpty());
    EXPECT_EQ(marks(), QStringLiteral("101:0/0 102:0/0 103:0/0 104:0/0 105:0/0 106:0/0"));
}

} // namespace
