/*
 * Drives a CommPort from one end of a pseudo-terminal while a ConsolePeer plays the device at the
 * other end, and checks the events, buffer counts, line settings and error numbers that result.
 * The fixture starts the peer and maps a port number to its device before the port is given that
 * number; each test then opens the port itself, so settings can also be tried before opening.
 * Received bytes are announced through the Qt event loop, so tests either spin it or deliberately
 * leave it idle. Later tests need no peer: they cover settings parsing, property ranges, the
 * shared port pointers and the lookup from port number to device path.
 */
#include "support/consolepeer.h"
#include "support/programfoldertest.h"

#include "platform/serial/commport.h"
#include "platform/serial/serialdevices.h"
#include "platform/serial/serialports.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSerialPort>
#include <QSignalSpy>
#include <QThread>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace
{

// The fixture maps this number to the peer's device. Tests that need a different device use the
// next two numbers and set an override for each.
constexpr int kPort = 5;

// Runs events until `done` holds or the time is up.
bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds without
    // running any events.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns at once when nothing is pending, so the short sleep keeps the loop
        // from taking a whole core.
        QThread::msleep(2);
    }
    return true;
}

// The line settings the device holds, read through a second descriptor of the same terminal.
termios deviceSettings(const QString& device)
{
    termios tio{};
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process, and
    // O_NONBLOCK keeps the open from waiting for a carrier.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // The ASSERT macros need a function returning void, hence EXPECT and the explicit check below.
    // If the open fails, the caller gets a zeroed structure along with the recorded failure.
    EXPECT_GE(fd, 0);
    if (fd >= 0) {
        EXPECT_EQ(::tcgetattr(fd, &tio), 0);
        ::close(fd);
    }
    return tio;
}

// Whether this kernel's pseudo-terminals keep parity and 7-bit characters (some refuse them).
bool ptyKeepsFraming(const QString& device)
{
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    termios tio{};
    bool kept = ::tcgetattr(fd, &tio) == 0;
    // Kept so that the probe can put the terminal back as it was before the port under test uses
    // it.
    const termios before = tio;
    // CSIZE is a mask of several bits, so the old size has to be cleared before CS7 is set;
    // otherwise the two sizes would mix.
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | CS7 | PARENB;
    kept = kept && ::tcsetattr(fd, TCSANOW, &tio) == 0;
    ::tcsetattr(fd, TCSANOW, &before);
    ::close(fd);
    return kept;
}

class CommPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_peer.start()) << qPrintable(m_peer.error());
        m_peer.mapPort(kPort);
        ASSERT_TRUE(m_port.setCommPort(kPort));
    }

    void open() { ASSERT_TRUE(m_port.setPortOpen(true)) << qPrintable(m_port.lastError().description); }

    // Declared before the port, so it is destroyed after it: the port goes away while the other
    // end of the terminal still exists.
    ConsolePeer m_peer;
    CommPort m_port;
};

TEST_F(CommPortTest, ReceiveEventComesOnceThresholdBytesWait)
{
    open();
    ASSERT_TRUE(m_port.setRThreshold(3));
    QSignalSpy spy(&m_port, &CommPort::OnComm);

    ASSERT_TRUE(m_peer.write("ab"));
    EXPECT_FALSE(spy.wait(300)) << "two bytes are below the threshold";
    ASSERT_TRUE(m_peer.write("c"));
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.first().at(0).toInt(), int(CommPort::comEvReceive));
    // The code passed with the signal can also be read from the port afterwards.
    EXPECT_EQ(m_port.commEvent(), int(CommPort::comEvReceive));
    // Raising the event takes nothing out of the buffer; the three bytes stay until input() reads
    // them.
    EXPECT_EQ(m_port.inBufferCount(), 3);
    EXPECT_EQ(m_port.input(), QByteArray("abc"));
}

TEST_F(CommPortTest, NoReceiveEventWhileThresholdIsZero)
{
    open();
    QSignalSpy spy(&m_port, &CommPort::OnComm);
    ASSERT_TRUE(m_peer.write("xyz"));
    EXPECT_FALSE(spy.wait(300));
    EXPECT_EQ(m_port.inBufferCount(), 3);

    // Raising the threshold with bytes already waiting raises the event.
    ASSERT_TRUE(m_port.setRThreshold(2));
    // wait() counts only signals that arrive while it runs, so the event has to come from the
    // event loop after the setter has returned, not from inside the setter.
    EXPECT_TRUE(spy.wait(5000));
}

TEST_F(CommPortTest, HandlerReadingOneByteAtATimeSeesEveryByte)
{
    open();
    // With a length of 1, each input() call hands over a single byte, so the event must be raised
    // again for bytes that are already waiting even if nothing new arrives.
    ASSERT_TRUE(m_port.setInputLen(1));
    ASSERT_TRUE(m_port.setRThreshold(1));
    QByteArray seen;
    int events = 0;
    QObject::connect(&m_port, &CommPort::OnComm, [&](int) {
        ++events;
        seen += m_port.input();
    });

    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // six characters, then \r, \0 and \xff make 9.
    const QByteArray sent("HEAT 1\r\0\xff", 9);
    ASSERT_TRUE(m_peer.write(sent));
    ASSERT_TRUE(waitFor([&] { return seen.size() >= sent.size(); })) << seen.toHex().constData();
    EXPECT_EQ(seen, sent);
    // One byte per event means 9 bytes need at least 9 events.
    EXPECT_GE(events, sent.size());
}

TEST_F(CommPortTest, HandlerThatReadsNothingIsNotRaisedForever)
{
    open();
    ASSERT_TRUE(m_port.setRThreshold(1));
    int events = 0;
    QObject::connect(&m_port, &CommPort::OnComm, [&](int) { ++events; });
    ASSERT_TRUE(m_peer.write("12345"));
    ASSERT_TRUE(waitFor([&] { return events > 0; }));
    QSignalSpy spy(&m_port, &CommPort::OnComm);
    EXPECT_FALSE(spy.wait(300));
    // Five bytes may arrive in up to five pieces, so one event per piece is allowed; more would
    // mean the same unread bytes were being announced again.
    EXPECT_LE(events, 5);
    EXPECT_EQ(m_port.inBufferCount(), 5);
}

TEST_F(CommPortTest, InputTakesAllOrUpToInputLen)
{
    open();
    ASSERT_TRUE(m_peer.write("0123456789"));
    // No event runs here: the bytes are still counted and read.
    const QDeadlineTimer arrived(5000);
    while (m_port.inBufferCount() < 10 && !arrived.hasExpired())
        QThread::msleep(5);
    EXPECT_EQ(m_port.inBufferCount(), 10);

    // Ten bytes wait: a length of 4 yields "0123" and leaves 6, then "4567" and leaves 2. A length
    // of 0 means everything, so the next read gives "89", and a read from the empty buffer gives
    // an empty array.
    ASSERT_TRUE(m_port.setInputLen(4));
    EXPECT_EQ(m_port.input(), QByteArray("0123"));
    EXPECT_EQ(m_port.inBufferCount(), 6);
    EXPECT_EQ(m_port.input(), QByteArray("4567"));
    ASSERT_TRUE(m_port.setInputLen(0));
    EXPECT_EQ(m_port.input(), QByteArray("89"));
    EXPECT_EQ(m_port.input(), QByteArray());

    ASSERT_TRUE(m_peer.write("rest"));
    ASSERT_TRUE(waitFor([&] { return m_port.inBufferCount() == 4; }));
    // Setting the count to 0 throws away the four waiting bytes.
    ASSERT_TRUE(m_port.setInBufferCount(0));
    EXPECT_EQ(m_port.inBufferCount(), 0);
}

TEST_F(CommPortTest, OutputReachesTheConsole)
{
    open();
    QByteArray all;
    // Every byte value is sent, so a terminal layer that translated line ends or swallowed control
    // characters such as XON and XOFF would show up as a difference.
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    ASSERT_TRUE(m_port.output(all));
    EXPECT_EQ(m_peer.read(all.size()), all);
    EXPECT_TRUE(waitFor([&] { return m_port.outBufferCount() == 0; }));

    // Sent without running events, as a caller that pauses between a request and its reply does.
    ASSERT_TRUE(m_port.output("\x02REQ\x03"));
    QThread::msleep(50);
    EXPECT_EQ(m_peer.read(5, 1000), QByteArray("\x02REQ\x03"));
}

TEST_F(CommPortTest, SettingsReachTheOpenDevice)
{
    // Probed before the port opens, so the temporary change is not made under a port in use.
    const bool framing = ptyKeepsFraming(m_peer.portDevice());
    // Set while the port is closed, so opening has to apply it.
    ASSERT_TRUE(m_port.setSettings(QStringLiteral("9600,O,8,1")));
    open();
    termios tio = deviceSettings(m_peer.portDevice());
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B9600));
    EXPECT_FALSE(tio.c_cflag & CSTOPB);
    // Speed and stop bits are checked on every kernel; parity and character size only where the
    // probe found that the pseudo-terminal accepts them.
    if (framing) {
        EXPECT_TRUE(tio.c_cflag & PARENB);
        EXPECT_TRUE(tio.c_cflag & PARODD);
        EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
    }

    // This time the port is open, so the change must reach the device at once. Even parity shows
    // as PARENB without PARODD, odd parity as both, and CSTOPB stands for two stop bits.
    ASSERT_TRUE(m_port.setSettings(QStringLiteral("19200,e,7,2")));
    EXPECT_EQ(m_port.settings(), QStringLiteral("19200,e,7,2"));
    tio = deviceSettings(m_peer.portDevice());
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B19200));
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    if (framing) {
        EXPECT_TRUE(tio.c_cflag & PARENB);
        EXPECT_FALSE(tio.c_cflag & PARODD);
        EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS7));
    }

    ASSERT_TRUE(m_port.setHandshaking(CommPort::comXOnXoff));
    tio = deviceSettings(m_peer.portDevice());
    EXPECT_TRUE(tio.c_iflag & IXON);
    ASSERT_TRUE(m_port.setHandshaking(CommPort::comNone));
    tio = deviceSettings(m_peer.portDevice());
    EXPECT_FALSE(tio.c_iflag & IXON);

    // The port still carries bytes both ways after the changes.
    ASSERT_TRUE(m_port.output("ok"));
    EXPECT_EQ(m_peer.read(2), QByteArray("ok"));
}

TEST_F(CommPortTest, PortFailuresAreReportedNotThrown)
{
    CommPort other;
    ASSERT_TRUE(other.setCommPort(kPort));

    open();
    EXPECT_FALSE(m_port.setPortOpen(true));
    EXPECT_EQ(m_port.lastError().number, int(CommPort::PortAlreadyOpen));
    EXPECT_FALSE(m_port.setCommPort(kPort + 1));
    EXPECT_EQ(m_port.lastError().number, int(CommPort::OperationNotValidWhileOpen));
    // A refused change leaves the old number in place.
    EXPECT_EQ(m_port.commPort(), kPort);

    // The device is held by this port.
    EXPECT_FALSE(other.setPortOpen(true));
    EXPECT_EQ(other.lastError().number, int(CommPort::HardwareNotAvailable));
    EXPECT_FALSE(other.portOpen());

    ASSERT_TRUE(m_port.setPortOpen(false));
    EXPECT_TRUE(m_port.setPortOpen(false)) << "closing a closed port is no failure";
    EXPECT_TRUE(other.setPortOpen(true)) << qPrintable(other.lastError().description);

    // Clears the error left by the earlier refusals, so that the number checked next can only come
    // from reading a closed port.
    m_port.clearError();
    EXPECT_EQ(m_port.input(), QByteArray());
    EXPECT_EQ(m_port.lastError().number, int(CommPort::DeviceNotOpen));
    EXPECT_FALSE(m_port.output("x"));
    EXPECT_EQ(m_port.inBufferCount(), 0);
    EXPECT_EQ(m_port.outBufferCount(), 0);
}

TEST_F(CommPortTest, DeviceThatDoesNotExistFailsToOpen)
{
    setSerialDeviceOverride(kPort + 1, m_peer.portDevice() + QStringLiteral("-missing"));
    ASSERT_TRUE(m_port.setCommPort(kPort + 1));
    EXPECT_FALSE(m_port.setPortOpen(true));
    // A missing device gives a different error number from one that exists but is held by another
    // port.
    EXPECT_EQ(m_port.lastError().number, int(CommPort::InvalidPortNumber));
    EXPECT_FALSE(m_port.portOpen());
    setSerialDeviceOverride(kPort + 1, QString());

    // A file that is no terminal.
    QFile plain(m_peer.portDevice() + QStringLiteral(".txt"));
    // Opening for writing creates the file, so the path exists and the port has to fail because of
    // what it is, not because it is missing.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    setSerialDeviceOverride(kPort + 2, plain.fileName());
    ASSERT_TRUE(m_port.setCommPort(kPort + 2));
    EXPECT_FALSE(m_port.setPortOpen(true));
    EXPECT_FALSE(m_port.portOpen());
    setSerialDeviceOverride(kPort + 2, QString());
}

TEST(CommPortProperties, SettingsParsedWithoutRegardToCase)
{
    struct Case {
        const char* text;
        qint32 baud;
        QSerialPort::Parity parity;
        int dataBits;
        QSerialPort::StopBits stopBits;
    };
    const Case good[] = {
        {"9600,N,8,1", 9600, QSerialPort::NoParity, 8, QSerialPort::OneStop},
        {"9600,e,7,1", 9600, QSerialPort::EvenParity, 7, QSerialPort::OneStop},
        {"9600,E,8,2", 9600, QSerialPort::EvenParity, 8, QSerialPort::TwoStop},
        {"9600,O,8,1", 9600, QSerialPort::OddParity, 8, QSerialPort::OneStop},
        {"9600,n,8,2", 9600, QSerialPort::NoParity, 8, QSerialPort::TwoStop},
        {"19200,N,8,1", 19200, QSerialPort::NoParity, 8, QSerialPort::OneStop},
        {"4800,m,5,1.5", 4800, QSerialPort::MarkParity, 5, QSerialPort::OneAndHalfStop},
        {" 2400 , s , 6 , 1 ", 2400, QSerialPort::SpaceParity, 6, QSerialPort::OneStop},
    };
    for (const Case& c : good) {
        CommPort port;
        EXPECT_TRUE(port.setSettings(QLatin1String(c.text))) << c.text;
        // The text comes back with its own case and spaces, as in " 2400 , s , 6 , 1 ", while the
        // parsed values are read through separate getters.
        EXPECT_EQ(port.settings(), QLatin1String(c.text)) << "kept as given";
        EXPECT_EQ(port.baudRate(), c.baud) << c.text;
        EXPECT_EQ(port.parity(), int(c.parity)) << c.text;
        EXPECT_EQ(port.dataBits(), c.dataBits) << c.text;
        EXPECT_EQ(port.stopBits(), int(c.stopBits)) << c.text;
    }

    // Covers wrong field counts, an unknown or empty parity, a baud rate that is zero or not a
    // number, data bits on either side of the accepted 5 to 8, and an unsupported stop bit count.
    const char* bad[] = {"",        "9600",       "9600,N,8",   "9600,N,8,1,1", "9600,X,8,1", "96a0,N,8,1",
                         "0,N,8,1", "9600,N,9,1", "9600,N,4,1", "9600,N,8,3",   "9600,,8,1"};
    for (const char* text : bad) {
        CommPort port;
        // Starts from values that differ from the defaults, so both a reset and a half-applied
        // text would be noticed. "9600,N,8,3" is wrong only in its last field, yet the baud rate
        // must still be 1200.
        ASSERT_TRUE(port.setSettings(QStringLiteral("1200,E,7,1")));
        EXPECT_FALSE(port.setSettings(QLatin1String(text))) << text;
        EXPECT_EQ(port.lastError().number, int(CommPort::InvalidPropertyValue)) << text;
        EXPECT_EQ(port.settings(), QStringLiteral("1200,E,7,1")) << text;
        EXPECT_EQ(port.baudRate(), 1200) << text;
    }
}

TEST(CommPortProperties, RangesAndDefaults)
{
    CommPort port;
    EXPECT_EQ(port.commPort(), 1);
    EXPECT_EQ(port.settings(), QStringLiteral("9600,N,8,1"));
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(port.inputLen(), 0);
    EXPECT_EQ(port.rThreshold(), 0);
    EXPECT_EQ(port.handshaking(), int(CommPort::comNone));

    EXPECT_FALSE(port.setCommPort(0));
    EXPECT_EQ(port.lastError().number, int(CommPort::InvalidPortNumber));
    EXPECT_FALSE(port.setCommPort(-3));
    EXPECT_EQ(port.commPort(), 1);
    EXPECT_FALSE(port.setInputLen(-1));
    EXPECT_FALSE(port.setRThreshold(-1));
    EXPECT_FALSE(port.setHandshaking(4));
    EXPECT_EQ(port.lastError().number, int(CommPort::InvalidPropertyValue));
    EXPECT_TRUE(port.setHandshaking(CommPort::comRTSXOnXOff));

    // The property names of the original control reach the same values.
    EXPECT_TRUE(port.setProperty("Settings", QStringLiteral("9600,e,7,1")));
    EXPECT_EQ(port.parity(), int(QSerialPort::EvenParity));
    EXPECT_EQ(port.property("CommPort").toInt(), 1);
}

TEST(CommPortProperties, MainWindowPortsClearWhenDestroyed)
{
    auto timer = std::make_unique<CommPort>();
    // The shared entry does not own the port; it must turn null by itself when the owning pointer
    // deletes the object.
    serialPorts().timerPort = timer.get();
    EXPECT_EQ(serialPorts().timerPort, timer.get());
    timer.reset();
    EXPECT_TRUE(serialPorts().timerPort.isNull());
}

class SerialDeviceMapping : public ProgramFolderTest
{
protected:
    void TearDown() override
    {
        // Drops this test's overrides before the base class cleans up, so that later tests start
        // from the default lookup.
        clearSerialDeviceOverrides();
        ProgramFolderTest::TearDown();
    }
    void writeMapping(const QByteArray& text, const QString& name = QStringLiteral("serialports.txt"))
    {
        // The file object closes at the end of this function, so the text is on disk before a test
        // looks up a device.
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(SerialDeviceMapping, DefaultsToTheNumberedSerialDevice)
{
    // The device number is one below the port number: 1 gives ttyS0 and 12 gives ttyS11. Numbers
    // below 1 have no device and give an empty string.
    EXPECT_EQ(serialDeviceFor(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(serialDeviceFor(12), QStringLiteral("/dev/ttyS11"));
    EXPECT_EQ(serialDeviceFor(0), QString());
    EXPECT_EQ(serialDeviceFor(-1), QString());
}

TEST_F(SerialDeviceMapping, FileOfTheProgramFolderAndOverrides)
{
    // The file name and the COM prefix match in any case, the prefix may be left out, and spaces
    // around the parts and either line ending are accepted. Ports 5 and 7 have no usable path
    // here, so they fall back to the numbered device.
    writeMapping("# adapters of the timing desk\r\n"
                 "COM3=/dev/ttyUSB0\r\n"
                 " com 4 = /dev/serial/by-id/usb-adapter-port0 \n"
                 "5=relative/device\n"
                 "six=/dev/ttyUSB9\n"
                 "7\n"
                 "3=/dev/ttyUSB7\n",
                 QStringLiteral("SerialPorts.TXT"));
    EXPECT_EQ(serialDeviceFor(3), QStringLiteral("/dev/ttyUSB0")) << "first line of a number wins";
    EXPECT_EQ(serialDeviceFor(4), QStringLiteral("/dev/serial/by-id/usb-adapter-port0"));
    EXPECT_EQ(serialDeviceFor(5), QStringLiteral("/dev/ttyS4")) << "relative paths are not taken";
    EXPECT_EQ(serialDeviceFor(7), QStringLiteral("/dev/ttyS6"));

    // An override beats the file, and setting an empty one removes it, so the file's entry applies
    // again.
    setSerialDeviceOverride(3, QStringLiteral("/dev/pts/9"));
    EXPECT_EQ(serialDeviceFor(3), QStringLiteral("/dev/pts/9"));
    setSerialDeviceOverride(3, QString());
    EXPECT_EQ(serialDeviceFor(3), QStringLiteral("/dev/ttyUSB0"));
}

} // namespace
