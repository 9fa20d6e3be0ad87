#pragma once

#include "common/timerport.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialdevices.h"
#include "platform/serial/serialports.h"
#include "support/consolepeer.h"
#include "timing/timerreceive.h"

// A console on the far end of timer port number 7 (a pseudo-terminal) for as long as this lives, the
// timer commands waiting without pauses; everything put back afterwards.
class ConsoleOnTimerPort
{
public:
    ConsoleOnTimerPort()
    {
        m_previousPause = setPauseMilliseconds(0);
        m_previousWait = TimerCollector::setWaitPercent(100);
        started = peer.start();
        if (!started)
            return;
        peer.mapPort(7);
        serialPorts().timerPort = &port;
        timerCollector().attach(&port);
    }
    ~ConsoleOnTimerPort()
    {
        timerCollector().attach(nullptr);
        port.setPortOpen(false);
        serialPorts().timerPort = nullptr;
        peer.stop();
        clearSerialDeviceOverrides();
        TimerCollector::setWaitPercent(m_previousWait);
        setPauseMilliseconds(m_previousPause);
    }
    ConsoleOnTimerPort(const ConsoleOnTimerPort&) = delete;
    ConsoleOnTimerPort& operator=(const ConsoleOnTimerPort&) = delete;

    bool started = false; // false (the reason in peer.error()) when the pseudo-terminal is missing
    ConsolePeer peer;
    CommPort port;

private:
    int m_previousPause = 0;
    int m_previousWait = 0;
};
