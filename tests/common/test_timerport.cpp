/*
 * Checks how the timer port is opened from the timer options and how a timer's result file is
 * found. TimerPortTest ties com port 7 to a ConsolePeer, so ports really open and bytes really
 * travel; a test writes the options text, calls OpenTimerPort and looks at the port, the messages
 * and the saved options. FindTimerFileTest puts real files in a Timer folder and looks them up by
 * race, heat and session. Both fixtures install their own prompts and must restore the earlier
 * ones, since prompts and set-up values are shared by the whole program.
 */
#include "support/consolepeer.h"
#include "support/programfoldertest.h"

#include "common/timerport.h"
#include "platform/prompts.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialdevices.h"
#include "platform/serial/serialports.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QSignalSpy>
#include <QTimer>

#include <tuple>

namespace
{

// Answers every message with OK and keeps what was shown.
class RecordingPrompts final : public Prompts
{
public:
    struct Shown {
        QString prompt;
        int style;
        QString title;
    };
    // This class does not install itself; the fixtures do that in SetUp and undo it in TearDown.
    // Tests with several cases clear the list between them so that a count covers one case.
    QList<Shown> shown;

    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        shown.append({prompt, style, title});
        return vb::OK;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString folderName(const QString&, const QString&) override { return QString(); }
    void setBusy(bool) override {}
};

const QString kActive7 = QStringLiteral("Com Port 7 is now active.\rYou may send data at any time.\r\r"
                                        "No need to repeat this activation unless program is re-started.");

class TimerPortTest : public ProgramFolderTest
{
protected:
    // The base fixture goes first because the set-up values belong to the program folder it
    // prepares. The pause is set to zero so that opening a port does not slow the tests, and the
    // saver only counts its calls. If the peer cannot start, the test body is skipped but TearDown
    // still runs.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_previousPrompts = installPrompts(&m_prompts);
        m_previousPause = setPauseMilliseconds(0);
        setTimerPortSetupSaver([this] { ++m_saves; });
        ASSERT_TRUE(m_peer.start()) << qPrintable(m_peer.error());
        m_peer.mapPort(7);
    }
    // Undoes SetUp with the base fixture last. The saver holds this object's address and the
    // installed prompts are its member, so both must be taken out before the fixture is destroyed.
    void TearDown() override
    {
        m_peer.stop();
        clearSerialDeviceOverrides();
        setTimerPortSetupSaver(nullptr);
        setPauseMilliseconds(m_previousPause);
        installPrompts(m_previousPrompts);
        ProgramFolderTest::TearDown();
    }

    // A reference into the shared set-up, so assigning to it changes what OpenTimerPort reads. The
    // second character is the console type and the next two hold the port number, padded with a
    // blank: "037 YN" is type 3 on port 7, and "0212" is type 2 on port 12.
    QString& timerOptions() { return setupValue(SetupTimerOptions); }

    RecordingPrompts m_prompts;
    ConsolePeer m_peer;
    int m_saves = 0;

private:
    Prompts* m_previousPrompts = nullptr;
    int m_previousPause = 200;
};

// Types 1 and 7 leave RThreshold alone, the other types in the table set it to 1, and B also turns
// handshaking off. Types 2 to 5 confirm with a message; the others open silently even when
// messages are allowed.
TEST_F(TimerPortTest, EachConsoleTypeGetsItsLineSettings)
{
    struct Case {
        char code;
        const char* settings;
        int rThreshold;
        int handshaking;
        bool confirmed;
    };
    // Before the set-up the port has RThreshold 5 and XOn/XOff: "unchanged" keeps them.
    const Case cases[] = {
        {'1', "9600,O,8,1", 5, CommPort::comXOnXoff, false},
        {'2', "9600,e,8,2", 1, CommPort::comXOnXoff, true},
        {'3', "9600,e,7,1", 1, CommPort::comXOnXoff, true},
        {'4', "9600,e,7,1", 1, CommPort::comXOnXoff, true},
        {'5', "9600,n,8,2", 1, CommPort::comXOnXoff, true},
        {'6', "9600,E,8,2", 1, CommPort::comXOnXoff, false},
        {'7', "19200,N,8,1", 5, CommPort::comXOnXoff, false},
        {'A', "9600,E,8,2", 1, CommPort::comXOnXoff, false},
        {'B', "9600,n,8,2", 1, CommPort::comNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        m_prompts.shown.clear();
        CommPort port;
        // A threshold of 5 is a value that none of the types sets, so finding it afterwards proves
        // that the type left it alone.
        ASSERT_TRUE(port.setRThreshold(5));
        ASSERT_TRUE(port.setHandshaking(CommPort::comXOnXoff));
        timerOptions() = QStringLiteral("0") + QLatin1Char(c.code) + QStringLiteral("7 YN");

        OpenTimerPort(port, 1);

        EXPECT_TRUE(port.portOpen()) << qPrintable(port.lastError().description);
        EXPECT_EQ(port.commPort(), 7);
        EXPECT_EQ(serialPorts().TimerPort, 7);
        EXPECT_EQ(port.settings(), QLatin1String(c.settings));
        EXPECT_EQ(port.inputLen(), 1);
        EXPECT_EQ(port.rThreshold(), c.rThreshold);
        EXPECT_EQ(port.handshaking(), c.handshaking);
        if (c.confirmed) {
            ASSERT_EQ(m_prompts.shown.size(), 1);
            EXPECT_EQ(m_prompts.shown[0].prompt, kActive7);
            EXPECT_EQ(m_prompts.shown[0].style, vb::OKOnly + vb::Information);
            EXPECT_EQ(m_prompts.shown[0].title, QStringLiteral("Port now active"));
        } else {
            EXPECT_TRUE(m_prompts.shown.isEmpty());
        }
        // A valid port number must not be rewritten, which is also why no save is counted at the
        // end.
        EXPECT_EQ(timerOptions(), QStringLiteral("0") + QLatin1Char(c.code) + QStringLiteral("7 YN"));
        // Frees port 7 for the new CommPort of the next pass.
        port.setPortOpen(false);
    }
    EXPECT_EQ(m_saves, 0);
}

TEST_F(TimerPortTest, PushConsoleRaisesTheReceiveEventAfterSetUp)
{
    CommPort port;
    timerOptions() = QStringLiteral("037 ");
    OpenTimerPort(port, 0);
    ASSERT_TRUE(port.portOpen());
    QByteArray received;
    // Connected before the peer writes, so that no event is missed. The bytes may arrive over
    // several events and are therefore added up.
    QObject::connect(&port, &CommPort::OnComm, [&](int) { received += port.input(); });
    ASSERT_TRUE(m_peer.write("L1 0:25.31\r"));
    QSignalSpy spy(&port, &CommPort::OnComm);
    // Ends when the 11 characters of the line are in, or when five seconds pass without an event;
    // the comparison below then reports what is missing.
    while (received.size() < 11 && spy.wait(5000)) {
    }
    EXPECT_EQ(received, QByteArray("L1 0:25.31\r"));
}

// Type letters are case-sensitive: "0a" counts as unknown although A is a console type. The single
// "0" has no type character at all, so reading one must cope with a short text.
TEST_F(TimerPortTest, TypesWithoutPortCloseIt)
{
    const QString codes[] = {QStringLiteral("00"), QStringLiteral("08"), QStringLiteral("09"),
                             QStringLiteral("0C"), QStringLiteral("0D"), QStringLiteral("0E"),
                             QStringLiteral("0a"), QStringLiteral("0Z"), QStringLiteral("0")};
    for (const QString& code : codes) {
        SCOPED_TRACE(qPrintable(code));
        CommPort port;
        ASSERT_TRUE(port.setCommPort(7));
        // Opened first, so that a closed port afterwards is the work of OpenTimerPort.
        ASSERT_TRUE(port.setPortOpen(true));
        timerOptions() = code.size() > 1 ? code + QStringLiteral("7 ") : code;
        OpenTimerPort(port, 1);
        EXPECT_FALSE(port.portOpen());
        EXPECT_TRUE(m_prompts.shown.isEmpty());
    }
}

// The second call finds the port already open and still has to apply the new line settings. The
// byte sent at the end proves that the connection works after the change.
TEST_F(TimerPortTest, ReopeningAppliesTheTypeNowNamed)
{
    CommPort port;
    timerOptions() = QStringLiteral("017 ");
    OpenTimerPort(port, 1);
    ASSERT_TRUE(port.portOpen());
    EXPECT_EQ(port.settings(), QStringLiteral("9600,O,8,1"));

    timerOptions() = QStringLiteral("077 ");
    OpenTimerPort(port, 1);
    ASSERT_TRUE(port.portOpen());
    EXPECT_EQ(port.settings(), QStringLiteral("19200,N,8,1"));
    ASSERT_TRUE(port.output("\x05"));
    EXPECT_EQ(m_peer.read(1), QByteArray("\x05"));
}

// The two columns "-1" become "1 ", which keeps the width, so the flags YN stay in their place.
// This correction is the one case here that calls the saver.
TEST_F(TimerPortTest, NegativePortNumberBecomesPortOneAndIsSaved)
{
    // SetUp maps port 7 only.
    m_peer.mapPort(1);
    CommPort port;
    timerOptions() = QStringLiteral("03-1YN");
    OpenTimerPort(port, 1);
    EXPECT_EQ(timerOptions(), QStringLiteral("031 YN"));
    EXPECT_EQ(m_saves, 1);
    EXPECT_EQ(serialPorts().TimerPort, 1);
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(port.commPort(), 1);
    ASSERT_EQ(m_prompts.shown.size(), 1);
    EXPECT_TRUE(m_prompts.shown[0].prompt.startsWith(QStringLiteral("Com Port 1 is now active.\r")));
}

TEST_F(TimerPortTest, BlankPortNumberIsPortZeroAndFails)
{
    // The port was on 7 before: a refused number must not leave it opening port 7.
    CommPort port;
    ASSERT_TRUE(port.setCommPort(7));
    timerOptions() = QStringLiteral("03  ");

    // The first call, with 0, fails silently; the second, with 1, reports the same failure. Unlike
    // a negative number, a blank one is neither corrected nor saved.
    OpenTimerPort(port, 0);
    EXPECT_EQ(serialPorts().TimerPort, 0);
    EXPECT_EQ(timerOptions(), QStringLiteral("03  "));
    EXPECT_EQ(m_saves, 0);
    EXPECT_FALSE(port.portOpen());
    EXPECT_TRUE(m_prompts.shown.isEmpty());

    OpenTimerPort(port, 1);
    EXPECT_FALSE(port.portOpen());
    ASSERT_EQ(m_prompts.shown.size(), 1);
    EXPECT_EQ(m_prompts.shown[0].prompt,
              QStringLiteral("Error opening port:  COM0, set the correct number and re-try."));
    EXPECT_EQ(m_prompts.shown[0].style, vb::OKOnly);
    EXPECT_EQ(m_prompts.shown[0].title, QString());
}

TEST_F(TimerPortTest, PortThatCannotBeOpenedGivesTheMessage)
{
    // Gives port 12 a device name that does not exist, so opening it has to fail.
    setSerialDeviceOverride(12, m_peer.portDevice() + QStringLiteral("-unplugged"));
    CommPort port;
    timerOptions() = QStringLiteral("0212");
    OpenTimerPort(port, 0);
    EXPECT_FALSE(port.portOpen());
    EXPECT_TRUE(m_prompts.shown.isEmpty()) << "silent mode shows nothing, not even the confirmation";

    // Any value but 0 lets messages through, here -1 as well as the 1 used elsewhere.
    OpenTimerPort(port, -1);
    EXPECT_FALSE(port.portOpen());
    ASSERT_EQ(m_prompts.shown.size(), 1);
    EXPECT_EQ(m_prompts.shown[0].prompt,
              QStringLiteral("Error opening port:  COM12, set the correct number and re-try."));

    // Held by another program.
    m_prompts.shown.clear();
    // A com port can be open only once at a time, so this second object makes the next open fail
    // although the device exists.
    CommPort holder;
    ASSERT_TRUE(holder.setCommPort(7));
    ASSERT_TRUE(holder.setPortOpen(true));
    timerOptions() = QStringLiteral("067 ");
    OpenTimerPort(port, 1);
    EXPECT_FALSE(port.portOpen());
    ASSERT_EQ(m_prompts.shown.size(), 1);
    EXPECT_EQ(m_prompts.shown[0].prompt,
              QStringLiteral("Error opening port:  COM7, set the correct number and re-try."));
}

TEST_F(TimerPortTest, RegisteredTimerPortIsTheOneOpened)
{
    CommPort port;
    serialPorts().timerPort = &port;
    timerOptions() = QStringLiteral("0B7 ");
    const qint16 silent = 0;
    OpenTimerPort(silent);
    // Taken back before the checks, because the shared pointer would otherwise outlive the local
    // port.
    serialPorts().timerPort = nullptr;
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(port.handshaking(), int(CommPort::comNone));
}

// The zero timer would fire during Pause if that ran an event loop; it fires only at
// processEvents, which shows that Pause blocks the thread. The 200 ms are the default length, so
// this relies on TimerPortTest having restored the pause it set to zero.
TEST(Pause, WaitsTwoTenthsOfASecondWithoutRunningEvents)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    Pause();
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

// Lookups run against a real Timer folder below the program folder, with the folder setting
// pointing to it. No port or peer is needed here.
class FindTimerFileTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_previousPrompts = installPrompts(&m_prompts);
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Timer"))));
        setupValue(SetupTimerFileFolder) = path(QStringLiteral("Timer"));
    }
    void TearDown() override
    {
        installPrompts(m_previousPrompts);
        ProgramFolderTest::TearDown();
    }
    void touch(const QString& name)
    {
        // Creates an empty file; the lookup goes by names and not by content. The file is closed
        // when the object goes out of scope.
        QFile f(path(QStringLiteral("Timer/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString find(const QString& race, const QString& heat, const QString& session)
    {
        // Starts with a text that is no file name, so an empty result proves that FindTimerFile
        // cleared it on failure.
        QString name = QStringLiteral("left over");
        FindTimerFile(name, race, heat, session);
        return name;
    }

    RecordingPrompts m_prompts;

private:
    Prompts* m_previousPrompts = nullptr;
};

// A name must start with the session in three digits and contain the race in four: session 2 and
// race 15 look for 002 and then 0015. The heat has to be given but does not select the file: heat
// 2 finds "001-3-0007.DO4". The other names are near misses, with a wrong race, a wrong session or
// a longer leading number.
TEST_F(FindTimerFileTest, FindsTheRaceFileByItsMask)
{
    for (const char* name :
         {"002-016-01A-0016.do4", "003-015-01A-0015.do4", "002-015-01B-0015.do4", "002-015-01A-0015.do4",
          "1234-9-2345.do4", "234-9-2345.do4", "001-3-0007.DO4", "0A1-3-0015.do4", "012-1-0015.do4"})
        touch(QLatin1String(name));

    EXPECT_EQ(find(QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("2")),
              QStringLiteral("002-015-01A-0015.do4"))
        << "the first of several by name";
    EXPECT_EQ(find(QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("1")),
              QStringLiteral("001-3-0007.DO4"));
    EXPECT_EQ(find(QStringLiteral("7*"), QStringLiteral("2"), QStringLiteral(" 1 ")),
              QStringLiteral("001-3-0007.DO4"))
        << "the boxes are read as numbers";
    EXPECT_EQ(find(QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("12")),
              QStringLiteral("012-1-0015.do4"));
    EXPECT_TRUE(m_prompts.shown.isEmpty());

    // A session box without a number from 1 to 999 names no file: told, and nothing looked up.
    for (const char* session : {"a1", "?2", "1234", "0", ""}) {
        m_prompts.shown.clear();
        EXPECT_EQ(find(QStringLiteral("15"), QStringLiteral("1"), QLatin1String(session)), QString()) << session;
        ASSERT_EQ(m_prompts.shown.size(), 1) << session;
        EXPECT_EQ(m_prompts.shown[0].title, QStringLiteral("Abort"));
    }
}

TEST_F(FindTimerFileTest, TheFolderLookupTakesBothWildcardsCaseBlindInNameOrder)
{
    for (const char* name : {"p0120301ab.wts", "P0120300A1.WTS", "P012030.WTS", "P01203000A1.WTS", "Q0120300A1.WTS"})
        touch(QLatin1String(name));
    // Four question marks need exactly four characters: "00A1" fits, while the single "0" of
    // P012030 and the five of P01203000A1 do not. Of the two names that fit, the one with 00 sorts
    // before the one with 01.
    EXPECT_EQ(FindTimerFolderFile(QStringLiteral("P01203????.WTS")), QStringLiteral("P0120300A1.WTS"));
    EXPECT_EQ(FindTimerFolderFile(QStringLiteral("P01203??ab.WTS")), QStringLiteral("p0120301ab.wts"));
    // The star takes any length, so several names match. P012030.WTS comes first because "." sorts
    // before the "0" that P0120300A1 has in that place.
    EXPECT_EQ(FindTimerFolderFile(QStringLiteral("P01203*.WTS")), QStringLiteral("P012030.WTS"));
    EXPECT_EQ(FindTimerFolderFile(QStringLiteral("P01204????.WTS")), QString());
    EXPECT_TRUE(TimerFileNameMatches(QStringLiteral("001-012-03A-0007.do3"), QStringLiteral("001********0007****")));
    EXPECT_FALSE(TimerFileNameMatches(QStringLiteral("001-0008.do3"), QStringLiteral("001********0007****")));
    EXPECT_FALSE(TimerFileNameMatches(QStringLiteral("P0120300A.WTS"), QStringLiteral("P01203????.WTS")))
        << "a ? is exactly one character";
    // Stars may stand for nothing, as in "0020015". For "*abd" the matcher has to go back after
    // the first "ab" fails on "c" and try again further on. A mask must cover the name to its end,
    // so "*abc" does not match "abcabd".
    const std::tuple<const char*, const char*, bool> masks[] = {
        {"002-015-01A-0015.do4", "002********0015****", true}, {"0020015", "002********0015****", true},
        {"002-0015-0016.do4", "002********0015****", true},     {"002-0016.do4", "002********0015****", false},
        {"abcabd", "*abd", true},                               {"abcabd", "*abc", false},
        {"ABC", "a?", false},                                   {"ABC", "a?c", true}};
    for (const auto& [name, mask, matches] : masks)
        EXPECT_EQ(TimerFileNameMatches(QLatin1String(name), QLatin1String(mask)), matches) << name << " " << mask;
    // Without a folder the lookup returns nothing. It shows no message either; telling the user is
    // left to FindTimerFile.
    setupValue(SetupTimerFileFolder) = QString();
    EXPECT_EQ(FindTimerFolderFile(QStringLiteral("*")), QString());
    EXPECT_TRUE(m_prompts.shown.isEmpty());
}

// The folder was created as Timer, so "/TIMER" has to be found regardless of case even where the
// file system tells cases apart. "timer " is taken relative to the program folder, with its
// trailing blank dropped. The file name also shows that no dashes are needed between session and
// race.
TEST_F(FindTimerFileTest, FolderNamedInAnotherCaseOrRelative)
{
    touch(QStringLiteral("005xx0009yy"));
    setupValue(SetupTimerFileFolder) = home() + QStringLiteral("/TIMER");
    EXPECT_EQ(find(QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("5")),
              QStringLiteral("005xx0009yy"));
    setupValue(SetupTimerFileFolder) = QStringLiteral("timer ");
    EXPECT_EQ(find(QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("5")),
              QStringLiteral("005xx0009yy"));
    EXPECT_TRUE(m_prompts.shown.isEmpty());
}

TEST_F(FindTimerFileTest, MissingHeatOrRaceGivesTheReminder)
{
    // A valid race 15 in session 2 would find this file, so each empty result comes from the
    // refused race or heat. "12345" is refused because the race has four digits in the name.
    touch(QStringLiteral("002-015-01A-0015.do4"));
    const std::pair<const char*, const char*> cases[] = {{"15", "0"},   {"15", ""},   {"", "1"},
                                                         {" 0 ", "1"},  {"abc", "1"}, {"-3", "1"},
                                                         {"../1", "1"}, {"12345", "1"}};
    for (const auto& [race, heat] : cases) {
        SCOPED_TRACE(std::string(race) + "/" + heat);
        m_prompts.shown.clear();
        EXPECT_EQ(find(QLatin1String(race), QLatin1String(heat), QStringLiteral("2")), QString());
        ASSERT_EQ(m_prompts.shown.size(), 1);
        EXPECT_EQ(m_prompts.shown[0].prompt, QStringLiteral("Enter correct HEAT and RACE first."));
        EXPECT_EQ(m_prompts.shown[0].style, vb::Critical + vb::OKOnly);
        EXPECT_EQ(m_prompts.shown[0].title, QStringLiteral("Reminder"));
    }
}

TEST_F(FindTimerFileTest, NoMatchingFileGivesTheAbortMessage)
{
    touch(QStringLiteral(".002-015-0015.do4")); // hidden
    // The folder's name fits the mask, yet it must not be returned as a file. The hidden file and
    // the one for race 16 must not be returned either.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Timer/002-015-0015.dir"))));
    touch(QStringLiteral("002-015-0016.do4"));

    const QString notFound = QStringLiteral("File Not found, Be sure PATH is correct.\r\r"
                                            "Click GET SESSION to be sure you are on the correct session.");
    EXPECT_EQ(find(QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("2")), QString());
    setupValue(SetupTimerFileFolder) = QString();
    EXPECT_EQ(find(QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("2")), QString());
    setupValue(SetupTimerFileFolder) = path(QStringLiteral("NoSuchFolder"));
    EXPECT_EQ(find(QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("2")), QString());

    // One message for each of the three lookups: no matching file, no folder set, and a folder
    // that does not exist. The list is not cleared in between, so a lookup that stayed silent
    // would show up in the count.
    ASSERT_EQ(m_prompts.shown.size(), 3);
    for (const auto& shown : m_prompts.shown) {
        EXPECT_EQ(shown.prompt, notFound);
        EXPECT_EQ(shown.style, vb::Critical + vb::OKOnly);
        EXPECT_EQ(shown.title, QStringLiteral("Abort"));
    }
}

} // namespace
