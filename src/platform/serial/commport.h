#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QSerialPort;

// One serial port as the timing and scoreboard code knows it: a port number, a line-settings text,
// an open switch, read and event thresholds, and a receive event. It stands over QSerialPort.
//
// Port number N opens the device that serialDeviceFor(N) names (platform/serial/serialdevices.h).
// Properties may be set while the port is closed (kept and applied at opening) or open (applied at
// once), except the port number, which is refused while open.
//
// Failures: every setter and action returns false on failure and leaves the number and text of the
// failure in lastError() until the next failing call or clearError(); nothing is shown and nothing
// throws. Callers that report errors test the result.
//
// Receive event: while the port is open and RThreshold > 0, OnComm(comEvReceive) is raised from the
// event loop whenever at least RThreshold bytes wait. It is raised again after the handler returns
// as long as the handler took bytes and RThreshold bytes still wait, so a handler that reads one
// byte at a time sees every byte. It is never raised from inside a handler of this port (a handler
// that waits in an event loop for more bytes reads them itself), nor from inside a property call.
//
// Reads and counts also see bytes that arrived while no events ran (during a Pause, say): the
// driver's pending bytes are taken in first. Output is handed to the driver at once.
//
// Single-threaded: lives on the user-interface thread like every window.
class CommPort : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int CommPort READ commPort WRITE setCommPort)
    Q_PROPERTY(QString Settings READ settings WRITE setSettings)
    Q_PROPERTY(bool PortOpen READ portOpen WRITE setPortOpen)
    Q_PROPERTY(int InputLen READ inputLen WRITE setInputLen)
    Q_PROPERTY(int RThreshold READ rThreshold WRITE setRThreshold)
    Q_PROPERTY(int Handshaking READ handshaking WRITE setHandshaking)
    Q_PROPERTY(int InBufferCount READ inBufferCount)
    Q_PROPERTY(int OutBufferCount READ outBufferCount)
    Q_PROPERTY(int CommEvent READ commEvent)

public:
    // Values of CommEvent.
    enum CommEvents {
        comEvSend = 1,
        comEvReceive = 2,
    };

    // Values of Handshaking.
    enum Handshake {
        comNone = 0,
        comXOnXoff = 1,
        comRTS = 2,
        comRTSXOnXOff = 3, // both is not available here: taken as RTS/CTS
    };

    // Error numbers of lastError().
    enum ErrorNumber {
        NoError = 0,
        InvalidPropertyValue = 380,
        OperationNotValidWhileOpen = 8000,
        InvalidPortNumber = 8002,
        PortAlreadyOpen = 8005,
        HardwareNotAvailable = 8010,
        DeviceNotOpen = 8012,
        CouldNotSetCommState = 8015,
        ErrorReadingDevice = 8020,
        ErrorWritingDevice = 8021,
    };

    struct Error {
        int number = NoError;
        QString description;
    };

    explicit CommPort(QObject* parent = nullptr);
    ~CommPort() override;

    // Port number, 1 and up; 1 at creation. Refused while open (8000) and below 1 (8002).
    int commPort() const { return m_commPort; }
    bool setCommPort(int portNumber);

    // "speed,parity,data bits,stop bits", letters without regard to case: parity N, E, O, M or S;
    // data bits 5 to 8; stop bits 1, 1.5 or 2. The text is kept as given. "9600,N,8,1" at creation.
    // A text that does not parse is refused (380); one the open port refuses fails with 8015 (not on
    // a pseudo-terminal, which has no line to frame).
    QString settings() const { return m_settings; }
    bool setSettings(const QString& settings);

    // The parsed line settings (QSerialPort's values).
    qint32 baudRate() const { return m_baudRate; }
    int dataBits() const { return m_dataBits; }
    int parity() const { return m_parity; }     // QSerialPort::Parity
    int stopBits() const { return m_stopBits; } // QSerialPort::StopBits

    // true opens the device of the port number with the settings, false closes (closing a closed
    // port is no failure). Opening fails with 8002 (no such device), 8005 (already open), 8010 (held
    // by another program or not accessible) or 8015 (settings refused; the port stays closed).
    bool portOpen() const;
    bool setPortOpen(bool open);

    // Bytes that input() returns at most; 0 = all that wait. 0 at creation.
    int inputLen() const { return m_inputLen; }
    bool setInputLen(int length);

    // Bytes waiting before OnComm is raised; 0 = no receive events. 0 at creation.
    int rThreshold() const { return m_rThreshold; }
    bool setRThreshold(int threshold);

    // Flow control, one of Handshake; comNone at creation.
    int handshaking() const { return m_handshaking; }
    bool setHandshaking(int handshake);

    // The DTR and RTS lines; left as the driver sets them at opening unless set here.
    bool setDTREnable(bool enable);
    bool setRTSEnable(bool enable);

    // Bytes received and not yet read; 0 while closed. setInBufferCount(0) discards them.
    int inBufferCount();
    bool setInBufferCount(int count);

    // Bytes given to output() and not yet sent; 0 while closed. setOutBufferCount(0) discards them.
    int outBufferCount();
    bool setOutBufferCount(int count);

    // Takes up to inputLen() bytes (all when 0) of what waits; empty when nothing waits. Fails with
    // 8012 while closed.
    QByteArray input();

    // Sends the bytes. Fails with 8012 while closed and 8021 when the device refuses them.
    bool output(const QByteArray& bytes);

    // The event of the last OnComm.
    int commEvent() const { return m_commEvent; }

    const Error& lastError() const { return m_error; }
    void clearError() { m_error = Error{}; }

    // The device that the port opened (or opens next).
    QString deviceName() const;

signals:
    // The receive event; commEvent is also readable through commEvent() while the handler runs.
    void OnComm(int commEvent);

private:
    bool fail(int number, const QString& description);
    bool applyLineSettings();
    bool applyHandshaking();
    void pullPending();
    void scheduleReceiveCheck();
    void deliverReceiveEvents();
    void onPortError(int error);

    QSerialPort* m_port = nullptr; // owned (child)
    int m_commPort = 1;
    QString m_settings;
    qint32 m_baudRate = 9600;
    int m_dataBits = 8;
    int m_parity = 0;
    int m_stopBits = 1;
    int m_inputLen = 0;
    int m_rThreshold = 0;
    int m_handshaking = comNone;
    int m_dtr = -1; // -1 = as the driver left it
    int m_rts = -1;
    int m_commEvent = 0;
    bool m_pseudoTerminal = false; // the open device carries no line: refused framing is passed over
    bool m_checkQueued = false;
    bool m_inHandler = false;
    bool m_arrivedDuringHandler = false;
    quint64 m_bytesTaken = 0; // by input() and setInBufferCount(0), for the re-raise rule
    Error m_error;
};
