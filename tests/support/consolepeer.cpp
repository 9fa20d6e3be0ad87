/*
 * Runs socat to join two pseudo-terminals and plays the console at one of them, while the code
 * under test opens the other. start() must succeed before write() and read() can move bytes, since
 * both work on the descriptor it opens. mapPort() changes the serial device override, which lives
 * outside this object, so stop() has to take that back as well as end the process.
 */
#include "consolepeer.h"

#include "platform/serial/serialdevices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

ConsolePeer::ConsolePeer() = default;

ConsolePeer::~ConsolePeer()
{
    stop();
}

QString ConsolePeer::portDevice() const
{
    return m_dir.filePath(QStringLiteral("port"));
}

QString ConsolePeer::consoleDevice() const
{
    return m_dir.filePath(QStringLiteral("console"));
}

bool ConsolePeer::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty()) {
        m_error = QStringLiteral("socat is not installed");
        return false;
    }
    m_socat.setStandardErrorFile(m_dir.filePath(QStringLiteral("socat.log")));
    m_socat.start(socat, {QStringLiteral("-d"), QStringLiteral("-d"),
                          QStringLiteral("pty,raw,echo=0,link=") + portDevice(),
                          QStringLiteral("pty,raw,echo=0,link=") + consoleDevice()});
    if (!m_socat.waitForStarted(5000)) {
        m_error = QStringLiteral("socat did not start: ") + m_socat.errorString();
        return false;
    }
    // A started socat has not necessarily made its links yet, and opening the console end needs
    // them, so both paths are polled every 10 ms.
    QDeadlineTimer deadline(5000);
    while (!(QFileInfo::exists(portDevice()) && QFileInfo::exists(consoleDevice()))) {
        if (deadline.hasExpired() || m_socat.state() != QProcess::Running) {
            m_error = QStringLiteral("socat gave no pseudo-terminals");
            return false;
        }
        QThread::msleep(10);
    }
    // O_NOCTTY keeps the terminal from becoming the test's controlling one. O_NONBLOCK makes a
    // full or empty terminal return at once, so that the deadlines in write() and read() hold.
    m_consoleFd = ::open(QFile::encodeName(consoleDevice()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_consoleFd < 0) {
        m_error = QStringLiteral("cannot open the console end");
        return false;
    }
    // Raw mode turns off echo, line buffering and the translation of CR and LF, so binary bytes
    // pass unchanged.
    termios tio{};
    if (::tcgetattr(m_consoleFd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_consoleFd, TCSANOW, &tio);
    }
    return true;
}

void ConsolePeer::stop()
{
    // Each step checks its own state first, so stop() can run twice or after a start() that failed
    // halfway. Port number 0 stands for no mapping.
    if (m_mappedPort > 0) {
        setSerialDeviceOverride(m_mappedPort, QString());
        m_mappedPort = 0;
    }
    if (m_consoleFd >= 0) {
        ::close(m_consoleFd);
        m_consoleFd = -1;
    }
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.terminate();
        if (!m_socat.waitForFinished(3000)) {
            m_socat.kill();
            m_socat.waitForFinished(3000);
        }
    }
}

void ConsolePeer::mapPort(int portNumber)
{
    // One mapping is held at a time: mapping 3 and then 5 clears 3 first, as stop() knows only the
    // latest number.
    if (m_mappedPort > 0)
        setSerialDeviceOverride(m_mappedPort, QString());
    m_mappedPort = portNumber;
    setSerialDeviceOverride(portNumber, portDevice());
}

bool ConsolePeer::write(const QByteArray& bytes)
{
    qsizetype done = 0;
    QDeadlineTimer deadline(5000);
    while (m_consoleFd >= 0 && done < bytes.size() && !deadline.hasExpired()) {
        const ssize_t n =
            ::write(m_consoleFd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        // The terminal may take part of the data: if 6 of 10 bytes go out, the next turn sends 4
        // from offset 6. EAGAIN and EINTR only mean another try after 1 ms.
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        else
            QThread::msleep(1);
    }
    return done == bytes.size();
}

QByteArray ConsolePeer::read(int count, int timeoutMs)
{
    QByteArray got;
    QDeadlineTimer deadline(timeoutMs);
    while (m_consoleFd >= 0 && got.size() < count && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        pollfd p{m_consoleFd, POLLIN, 0};
        // The wait is kept to 10 ms so that events run again soon.
        if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
            char buffer[4096];
            // Asks for no more than is still missing, so later bytes stay queued for the next
            // read(). On a timeout the caller gets what came, which may be shorter than count.
            const ssize_t n =
                ::read(m_consoleFd, buffer, qMin<size_t>(sizeof buffer, size_t(count - got.size())));
            if (n > 0)
                got.append(buffer, n);
        }
    }
    return got;
}
