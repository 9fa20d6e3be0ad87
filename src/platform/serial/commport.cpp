/*
 * Drives one QSerialPort through setters that check a value, keep it and, while the port is open,
 * pass it to the device; setPortOpen applies what was kept while it was closed. A refused call
 * goes through fail(), which records the reason for lastError(). Received bytes lead from
 * readyRead to scheduleReceiveCheck, which queues deliverReceiveEvents, and that raises OnComm
 * while enough bytes wait. The handler reads with input(), and the running total in m_bytesTaken
 * tells the delivery loop whether the handler made progress.
 */
#include "platform/serial/commport.h"

#include "platform/serial/serialdevices.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QSerialPort>
#include <QStringList>

#include <optional>

#include <sys/ioctl.h>
#include <termios.h>

namespace
{

const char* const kInvalidPropertyValue = "Invalid property value";
const char* const kInvalidPortNumber = "Invalid port number";
const char* const kPortAlreadyOpen = "Port already open";
const char* const kNotValidWhileOpen = "Operation not valid while the port is opened";
const char* const kDeviceNotOpen = "The device is not open";
const char* const kHardwareNotAvailable = "The hardware is not available (locked by another device)";
const char* const kCouldNotSetCommState = "Could not set comm state";
const char* const kErrorReading = "Error reading comm device";
const char* const kErrorWriting = "Error writing comm device";

// Upper bound for the port number, InputLen and RThreshold, and the cap on reported counts: 40000
// waiting bytes are reported as 32767.
constexpr int kMaxCount = 32767;
// Bounds the loop in pullPending(), so a device that sends without pause cannot hold the caller
// there.
constexpr int kMaxPullRounds = 64;

struct LineSettings {
    qint32 baud;
    QSerialPort::Parity parity;
    QSerialPort::DataBits dataBits;
    QSerialPort::StopBits stopBits;
};

// Gives all four settings or none. "9600,e,7,1" yields 9600 baud, even parity, 7 data bits and one
// stop bit; "9600,N,8" has three parts and yields nullopt. Blanks around a part are ignored.
std::optional<LineSettings> parseSettings(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    LineSettings s{};
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0 || s.baud > 4000000)
        return std::nullopt;

    const QString parity = parts[1].trimmed().toUpper();
    if (parity == QLatin1String("N"))
        s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("E"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("O"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("M"))
        s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("S"))
        s.parity = QSerialPort::SpaceParity;
    else
        return std::nullopt;

    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        return std::nullopt;
    // QSerialPort's Data5 to Data8 have the values 5 to 8, so the checked number converts
    // directly.
    s.dataBits = static_cast<QSerialPort::DataBits>(bits);

    // Compared as text because 1.5 is no integer; "1.0" is therefore refused.
    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return std::nullopt;
    return s;
}

QSerialPort::FlowControl flowControlOf(int handshake)
{
    switch (handshake) {
    case CommPort::comXOnXoff:
        return QSerialPort::SoftwareControl;
    case CommPort::comRTS:
    case CommPort::comRTSXOnXOff:
        return QSerialPort::HardwareControl;
    default:
        return QSerialPort::NoFlowControl;
    }
}

// A pseudo-terminal slave ("/dev/pts/N", also through a link): it carries no serial line.
bool isPseudoTerminal(const QString& device)
{
    // Resolving links first catches a link that points into /dev/pts. The canonical path of a
    // missing file is empty, which counts as no pseudo-terminal.
    return QFileInfo(device).canonicalFilePath().startsWith(QLatin1String("/dev/pts/"));
}

} // namespace

CommPort::CommPort(QObject* parent) : QObject(parent), m_port(new QSerialPort(this))
{
    // Goes through the parser so that the text and the four parsed fields agree from the start;
    // the port is closed, so no device is touched.
    setSettings(QStringLiteral("9600,N,8,1"));
    connect(m_port, &QSerialPort::readyRead, this, &CommPort::scheduleReceiveCheck);
    // The error travels as an int because the header only forward-declares QSerialPort and cannot
    // name its enum.
    connect(m_port, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { onPortError(static_cast<int>(e)); });
}

CommPort::~CommPort()
{
    // Closing here, before the members are destroyed, means that a signal raised by the close
    // still meets a whole object. The child port itself is deleted later, by the QObject
    // destructor.
    if (m_port->isOpen())
        m_port->close();
}

bool CommPort::fail(int number, const QString& description)
{
    m_error = Error{number, description};
    return false;
}

bool CommPort::setCommPort(int portNumber)
{
    // Tested before the range, so a bad number given while open fails with 8000, not 8002.
    if (portOpen())
        return fail(OperationNotValidWhileOpen, QLatin1String(kNotValidWhileOpen));
    if (portNumber < 1 || portNumber > kMaxCount)
        return fail(InvalidPortNumber, QLatin1String(kInvalidPortNumber));
    m_commPort = portNumber;
    return true;
}

bool CommPort::setSettings(const QString& settings)
{
    // Parsed in full before anything is stored, so a text that does not parse leaves the earlier
    // settings in force.
    const std::optional<LineSettings> parsed = parseSettings(settings);
    if (!parsed)
        return fail(InvalidPropertyValue, QLatin1String(kInvalidPropertyValue));
    m_settings = settings;
    m_baudRate = parsed->baud;
    m_parity = parsed->parity;
    m_dataBits = parsed->dataBits;
    m_stopBits = parsed->stopBits;
    if (portOpen()) {
        const bool applied = applyLineSettings();
        // A refused setting leaves an error on the QSerialPort; it is cleared here because the
        // result is already in `applied`.
        m_port->clearError();
        if (!applied && !m_pseudoTerminal)
            return fail(CouldNotSetCommState, QLatin1String(kCouldNotSetCommState));
    }
    return true;
}

bool CommPort::applyLineSettings()
{
    bool ok = m_port->setBaudRate(m_baudRate);
    // The call stands before `&& ok` so that each setting is tried even after an earlier one was
    // refused; the other way round, short-circuiting would skip the rest.
    ok = m_port->setDataBits(static_cast<QSerialPort::DataBits>(m_dataBits)) && ok;
    ok = m_port->setParity(static_cast<QSerialPort::Parity>(m_parity)) && ok;
    ok = m_port->setStopBits(static_cast<QSerialPort::StopBits>(m_stopBits)) && ok;
    return ok;
}

bool CommPort::applyHandshaking()
{
    return m_port->setFlowControl(flowControlOf(m_handshaking));
}

bool CommPort::portOpen() const
{
    return m_port->isOpen();
}

QString CommPort::deviceName() const
{
    return serialDeviceFor(m_commPort);
}

bool CommPort::setPortOpen(bool open)
{
    if (!open) {
        if (m_port->isOpen())
            m_port->close();
        return true;
    }
    if (m_port->isOpen())
        return fail(PortAlreadyOpen, QLatin1String(kPortAlreadyOpen));

    // The device is looked up at each opening, and one without a name or a file fails before
    // QSerialPort is touched.
    const QString device = deviceName();
    if (device.isEmpty() || !QFileInfo::exists(device))
        return fail(InvalidPortNumber, QLatin1String(kInvalidPortNumber));

    m_port->setPortName(device);
    // Must be known before any framing is set: it decides the framing used for opening and whether
    // a later refusal counts.
    m_pseudoTerminal = isPseudoTerminal(device);
    if (m_pseudoTerminal) {
        // Some kernels refuse parity and short characters on a pseudo-terminal; open it with a
        // framing every terminal takes, then ask for the real one below.
        m_port->setParity(QSerialPort::NoParity);
        m_port->setDataBits(QSerialPort::Data8);
    } else {
        // The port is still closed, so QSerialPort only stores these values and uses them in
        // open(). The result that counts comes from the second call, after opening.
        applyLineSettings();
    }
    applyHandshaking();
    if (!m_port->open(QIODevice::ReadWrite)) {
        // Code and text are both read before clearError(), which resets them.
        const QSerialPort::SerialPortError e = m_port->error();
        const QString detail = m_port->errorString();
        m_port->clearError();
        // A device held by another program or barred to this user is reported as a permission
        // error, which takes the default branch and carries the system's own text along.
        switch (e) {
        case QSerialPort::DeviceNotFoundError:
            return fail(InvalidPortNumber, QLatin1String(kInvalidPortNumber));
        case QSerialPort::OpenError:
            return fail(PortAlreadyOpen, QLatin1String(kPortAlreadyOpen));
        case QSerialPort::UnsupportedOperationError:
            return fail(CouldNotSetCommState, QLatin1String(kCouldNotSetCommState));
        default:
            return fail(HardwareNotAvailable,
                        QLatin1String(kHardwareNotAvailable) + QLatin1String(": ") + detail);
        }
    }
    // A pseudo-terminal (a bridge to a network console, or a test peer) has no line, so framing
    // it refuses does not matter; a real port that refuses its settings stays closed.
    const bool applied = applyLineSettings();
    // applyHandshaking() stands first in the condition so that flow control is set even when the
    // framing was refused.
    if (!(applyHandshaking() && applied) && !m_pseudoTerminal) {
        m_port->close();
        m_port->clearError();
        return fail(CouldNotSetCommState, QLatin1String(kCouldNotSetCommState));
    }
    // Both lines can be set only on an open port, so choices made earlier wait until here. A value
    // of -1 means no choice was made, and the line is left as opening set it.
    if (m_dtr >= 0)
        m_port->setDataTerminalReady(m_dtr != 0);
    if (m_rts >= 0 && m_handshaking != comRTS && m_handshaking != comRTSXOnXOff)
        m_port->setRequestToSend(m_rts != 0);
    // Drops what the line calls, or framing refused by a pseudo-terminal, left on the QSerialPort.
    m_port->clearError();
    // Bytes may have come in already; the check is queued, so OnComm is not raised from inside
    // this call.
    scheduleReceiveCheck();
    return true;
}

bool CommPort::setInputLen(int length)
{
    if (length < 0 || length > kMaxCount)
        return fail(InvalidPropertyValue, QLatin1String(kInvalidPropertyValue));
    m_inputLen = length;
    return true;
}

bool CommPort::setRThreshold(int threshold)
{
    if (threshold < 0 || threshold > kMaxCount)
        return fail(InvalidPropertyValue, QLatin1String(kInvalidPropertyValue));
    m_rThreshold = threshold;
    if (threshold > 0)
        scheduleReceiveCheck(); // bytes may already wait
    return true;
}

bool CommPort::setHandshaking(int handshake)
{
    // Relies on the Handshake values running without a gap from comNone (0) to comRTSXOnXOff (3).
    if (handshake < comNone || handshake > comRTSXOnXOff)
        return fail(InvalidPropertyValue, QLatin1String(kInvalidPropertyValue));
    m_handshaking = handshake;
    if (portOpen() && !applyHandshaking() && !m_pseudoTerminal)
        return fail(CouldNotSetCommState, QLatin1String(kCouldNotSetCommState));
    return true;
}

bool CommPort::setDTREnable(bool enable)
{
    // Kept even while the port is closed, when nothing else happens; setPortOpen() applies it.
    m_dtr = enable ? 1 : 0;
    if (portOpen() && !m_port->setDataTerminalReady(enable))
        return fail(CouldNotSetCommState, QLatin1String(kCouldNotSetCommState));
    return true;
}

bool CommPort::setRTSEnable(bool enable)
{
    m_rts = enable ? 1 : 0;
    // Under RTS/CTS handshaking the driver owns the line.
    if (portOpen() && m_handshaking != comRTS && m_handshaking != comRTSXOnXOff &&
        !m_port->setRequestToSend(enable))
        return fail(CouldNotSetCommState, QLatin1String(kCouldNotSetCommState));
    return true;
}

// QSerialPort normally fills its buffer from the event loop, so without this call, bytes that came
// while no events ran would be missed. The waits can emit readyRead, which is why
// scheduleReceiveCheck() only queues or flags. They can also meet a device error that closes the
// port, hence the open test in each round.
void CommPort::pullPending()
{
    if (!m_port->isOpen())
        return;
    // A zero wait takes in what the driver holds; it reports a time-out when nothing does.
    for (int i = 0; i < kMaxPullRounds && m_port->isOpen() && m_port->waitForReadyRead(0); ++i) {
    }
    // A time-out is the normal end of the loop and is cleared; other errors stay.
    if (m_port->error() == QSerialPort::TimeoutError)
        m_port->clearError();
}

int CommPort::inBufferCount()
{
    if (!portOpen())
        return 0;
    pullPending();
    return static_cast<int>(qMin<qint64>(m_port->bytesAvailable(), kMaxCount));
}

bool CommPort::setInBufferCount(int count)
{
    if (count != 0)
        return fail(InvalidPropertyValue, QLatin1String(kInvalidPropertyValue));
    if (!portOpen())
        return fail(DeviceNotOpen, QLatin1String(kDeviceNotOpen));
    pullPending();
    // Discarded bytes count as taken, so a handler that empties the buffer instead of reading it
    // still shows progress to deliverReceiveEvents().
    m_bytesTaken += static_cast<quint64>(m_port->bytesAvailable());
    m_port->clear(QSerialPort::Input);
    return true;
}

int CommPort::outBufferCount()
{
    if (!portOpen())
        return 0;
    // Adds Qt's own buffer and the driver's queue: 100 bytes in the first and 20 in the second
    // give 120. If the driver cannot be asked, Qt's part alone is returned.
    qint64 waiting = m_port->bytesToWrite();
    int inDriver = 0;
    if (m_port->handle() >= 0 && ::ioctl(m_port->handle(), TIOCOUTQ, &inDriver) == 0 && inDriver > 0)
        waiting += inDriver;
    return static_cast<int>(qMin<qint64>(waiting, kMaxCount));
}

bool CommPort::setOutBufferCount(int count)
{
    if (count != 0)
        return fail(InvalidPropertyValue, QLatin1String(kInvalidPropertyValue));
    if (!portOpen())
        return fail(DeviceNotOpen, QLatin1String(kDeviceNotOpen));
    m_port->clear(QSerialPort::Output);
    return true;
}

QByteArray CommPort::input()
{
    if (!portOpen()) {
        fail(DeviceNotOpen, QLatin1String(kDeviceNotOpen));
        return QByteArray();
    }
    pullPending();
    qint64 count = m_port->bytesAvailable();
    // With 10 bytes waiting, an InputLen of 4 returns 4 and leaves 6, while 0 returns all 10.
    if (m_inputLen > 0)
        count = qMin<qint64>(count, m_inputLen);
    if (count <= 0)
        return QByteArray();
    const QByteArray bytes = m_port->read(count);
    m_bytesTaken += static_cast<quint64>(bytes.size());
    return bytes;
}

bool CommPort::output(const QByteArray& bytes)
{
    if (!portOpen())
        return fail(DeviceNotOpen, QLatin1String(kDeviceNotOpen));
    if (bytes.isEmpty())
        return true;
    // write() only puts the bytes in QSerialPort's buffer; a failure met later, while sending,
    // arrives through onPortError().
    if (m_port->write(bytes) != bytes.size())
        return fail(ErrorWritingDevice, QLatin1String(kErrorWriting));
    // Hand the bytes to the driver now: callers often wait (Pause) without running events.
    m_port->flush();
    return true;
}

void CommPort::scheduleReceiveCheck()
{
    // While a handler runs, the arrival is only noted; the loop in deliverReceiveEvents() looks at
    // the note once the handler returns.
    if (m_inHandler) {
        m_arrivedDuringHandler = true;
        return;
    }
    // One queued check is enough, since it loops until too few bytes wait: three readyRead signals
    // in a row lead to one check.
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    QMetaObject::invokeMethod(this, &CommPort::deliverReceiveEvents, Qt::QueuedConnection);
}

// With RThreshold 1, InputLen 1 and three bytes waiting, a handler that calls input() once is
// raised three times. A handler that takes nothing is raised once, and the bytes then wait for the
// next check.
void CommPort::deliverReceiveEvents()
{
    // Reset first, so that an arrival from here on can queue a new check.
    m_checkQueued = false;
    // The handler may destroy this object. The guard is tested right after the signal, before any
    // member is touched again.
    QPointer<CommPort> self(this);
    // Read anew in each round, because the handler may close the port or set the threshold to 0.
    while (m_rThreshold > 0 && portOpen()) {
        pullPending();
        if (m_port->bytesAvailable() < m_rThreshold)
            return;
        const quint64 takenBefore = m_bytesTaken;
        m_arrivedDuringHandler = false;
        m_inHandler = true;
        m_commEvent = comEvReceive;
        emit OnComm(comEvReceive);
        if (!self)
            return;
        m_inHandler = false;
        // A handler that took nothing while nothing new came would be raised forever.
        if (m_bytesTaken == takenBefore && !m_arrivedDuringHandler)
            return;
    }
}

// Handles errors signalled by QSerialPort. There is no result to return here, so a failure shows
// only in lastError().
void CommPort::onPortError(int error)
{
    switch (static_cast<QSerialPort::SerialPortError>(error)) {
    // clearError() signals NoError, and an empty wait in pullPending() signals TimeoutError;
    // neither is a failure.
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
        return;
    case QSerialPort::ResourceError:
        // The device went away (an adapter pulled out): the port is closed, as the driver has it.
        fail(ErrorReadingDevice, QLatin1String(kErrorReading) + QLatin1String(": ") + m_port->errorString());
        // Closed only after the error text was taken, since closing a QIODevice resets that text.
        if (m_port->isOpen())
            m_port->close();
        return;
    case QSerialPort::WriteError:
        fail(ErrorWritingDevice, QLatin1String(kErrorWriting) + QLatin1String(": ") + m_port->errorString());
        return;
    case QSerialPort::ReadError:
        fail(ErrorReadingDevice, QLatin1String(kErrorReading) + QLatin1String(": ") + m_port->errorString());
        return;
    default:
        return; // opening and setting failures are reported by the call that met them
    }
}
