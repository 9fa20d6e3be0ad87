#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A timing console on the far end of a pseudo-terminal pair. start() runs
//     socat -d -d pty,raw,echo=0,link=<tmp>/port pty,raw,echo=0,link=<tmp>/console
// and waits for both links. CommPort opens portDevice() (mapPort() points a port number at it);
// the test speaks as the console on consoleDevice() with plain file I/O. The destructor (or stop())
// closes the console end, removes the port mapping and ends socat.
class ConsolePeer
{
public:
    ConsolePeer();
    ~ConsolePeer();
    ConsolePeer(const ConsolePeer&) = delete;
    ConsolePeer& operator=(const ConsolePeer&) = delete;

    // Starts socat and opens the console end. False (with the reason in error()) when socat is
    // missing or the links do not appear within a few seconds.
    bool start();
    void stop();
    QString error() const { return m_error; }

    QString portDevice() const;    // the end for CommPort
    QString consoleDevice() const; // the test's end

    // Makes port number `portNumber` open portDevice() (until stop()).
    void mapPort(int portNumber);

    // Writes as the console; true when every byte went out.
    bool write(const QByteArray& bytes);

    // Reads what reached the console until `count` bytes came or `timeoutMs` passed, running
    // events meanwhile (so a CommPort's queued output can go out).
    QByteArray read(int count, int timeoutMs = 5000);

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    int m_consoleFd = -1;
    int m_mappedPort = 0;
    QString m_error;
};
