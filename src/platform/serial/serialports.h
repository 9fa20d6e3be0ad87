#pragma once

#include <QPointer>

class CommPort;

// The two ports of the main window: the timing-console port and the scoreboard port. The main
// window creates both, owns them (as its children) and registers them here when it loads; logic
// reaches them through serialPorts(). The pointers clear themselves when the ports are destroyed.
struct SerialPorts {
    QPointer<CommPort> timerPort;
    QPointer<CommPort> scoreboardPort;

    // The port number of the timing console, as OpenTimerPort read it last from the setup.
    qint16 TimerPort = 0;
};

SerialPorts& serialPorts();
