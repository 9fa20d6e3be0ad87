#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

#include "platform/serial/commport.h"
#include "timing/racefiles.h"

// The timer port's receive path and the receive state that it shares with the console commands.
//
// One collector serves the program: the receive handler of the timer port (serialPorts().timerPort,
// the main window's MSComm1) collects into SerialBuffer by the timer type of setup element 14:
//   1 Colorado          one length-prefixed frame, the threshold left at 0 for the requester
//   2-5 pushed heats    Daktronic 1000, Omega OSM 6, Kyrotech, TimeTech: settle, read until the line
//                       is quiet, accept, and store the heat whole as its race file
//   6, A Daktronics     one reply ending with ETB; A also answers the console's line-up request
//   B Time Machine      a retransmission ending with "END OF RETRANSMIT" CR LF
// Every other type does nothing. The requesters (the console commands) empty the port's buffers,
// set the threshold to 1 and empty SerialBuffer before a request (prepareRequest), then wait for
// the reply to appear here.
//
// A pushed heat is collected into a buffer of the collection's own and published in SerialBuffer
// only when it is complete, so that nothing the screen does meanwhile (a race file retrieved while
// the Daktronic 1000 collection lets window events run) mixes into it; while a pushed heat is
// collected and stored, the open results screen's commands are held off (ScreenBusy). Heats sent in
// one burst are cut apart (racefiles::cutHeats) and each is stored on its own. A heat is written to
// a temporary file and renamed into place before the director is told it is stored; when it cannot
// be written the director is told that it was not stored, and the text stays in SerialBuffer.
//
// The messages and questions of this road never meet keys meant for something else, nor hold a
// write open: they wait, in order of arrival, while
//   - a write of the program is under way: a save of the results screen (its own questions
//     included), a command of that screen (ScreenBusy), a transaction on the meet or the report
//     database (a command that lets window events run inside its write);
//   - a box of the program is before the director, or a window the results screen opens for typing
//     is open, or one closed within the quiet time (notifier().directorReading());
//   - the director is typing on the results screen (notifier().directorTyping());
// and are shown once none holds. A heat whose storing depends on a question (the existing-file
// dialog, the TimeTech confirmation) waits whole for its answer. Nothing waits otherwise.
//
// One collection ends when the line has been quiet for 0.2 s, letting window events run while it
// waits. A port that sends without such a pause ends it after 10 s (or 1 MB): nothing of it is
// stored, the director is told once, and what the port sends on is dropped, without holding the
// screen, until the line has been quiet again.
class TimerCollector : public QObject
{
    Q_OBJECT
public:
    TimerCollector();

    QByteArray SerialBuffer;   // the characters of the last collection, one per byte
    int SerialFrameLength = 0; // the Colorado frame being collected; 0 until its length is in
    QString TimeTechNext;      // event (1-3) and heat (4-6) proposed for the next TimeTech heat
    // A Colorado frame may take MeetState::TimerRetryDelay seconds (Ctrl+F2 on the results screen).

    // Listens to `port` (replacing any earlier one).
    void attach(CommPort* port);
    CommPort* port() const { return m_port; }

    // The receive event of the port.
    void OnComm();

    // Before a request: the port's buffers emptied, the threshold 1, SerialBuffer and the frame
    // length emptied.
    void prepareRequest();

    // Whether a message or question of this road is being shown.
    bool showing() const { return m_showing; }

    // Tests shorten the settle, quiet-line, bound and reply waits (percent of their length; never
    // the program). Returns the previous value.
    static int setWaitPercent(int percent);
    static int waitMs(int milliseconds);

private:
    void collectColorado(CommPort& port);
    void collectPushed(CommPort& port, QChar type);
    void collectDaktronics(CommPort& port, QChar type);
    void collectTimeMachine(CommPort& port);
    // Drops what a port that sent without end sends on; false once the line has been quiet.
    bool dropRunaway(CommPort& port);
    // `refusalTold`: the refusal of a part of this collection was told already (one box for all).
    void storePushed(racefiles::Family family, const QByteArray& heat, bool& refusalTold);
    void storeTimeTech(const QByteArray& heat);
    // `screenEvent`: the results screen's event when the heat came in, -1 when it was closed.
    void askAndStoreTimeTech(const QByteArray& heat, int screenEvent);
    // A message or question of the pushed heats' road, shown when the director is not typing.
    void tell(std::function<void()> step);
    void showWaiting();

    QPointer<CommPort> m_port;
    QMetaObject::Connection m_connection;
    std::deque<std::function<void()>> m_waiting;
    QTimer m_waitPoll;
    bool m_collecting = false;
    bool m_showing = false;
    bool m_runaway = false;       // the last collection met its bound; the port is dropped meanwhile
    QElapsedTimer m_sinceDropped; // since the last bytes were dropped
};

TimerCollector& timerCollector();

// The existing-file dialog of a race file (frmnewname, set by the timing windows): event and heat by
// reference (Rename puts the typed ones there), the save choice (0 Don't Save, 1 Overwrite, left as
// it was for Rename), the family prefix with its round letter.
using ExistingFileDialog =
    std::function<void(QString& event, QString& heat, int& saveChoice, const QString& prefix)>;
ExistingFileDialog& existingFileDialog();

// The race files' folder: the current meet folder.
QString meetFolderPath();
