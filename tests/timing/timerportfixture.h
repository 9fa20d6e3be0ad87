#pragma once

#include "common/timerport.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialdevices.h"
#include "platform/serial/serialports.h"
#include "store/meetstate.h"
#include "support/consolepeer.h"
#include "support/testmeet.h"
#include "timing/timerconsoles.h"
#include "timing/timerreceive.h"

#include <gtest/gtest.h>

// The timer port over a pseudo-terminal (port 7) with a console on its far end, the pauses skipped and
// the collector's waits at `waitPercent` of their length; all of it put back after the test.
class TimerPortTest : public MeetTest
{
protected:
    explicit TimerPortTest(int waitPercent = 100) : m_waitPercent(waitPercent) {}

    void SetUp() override
    {
        MeetTest::SetUp();
        m_previousPause = setPauseMilliseconds(0);
        m_previousWait = TimerCollector::setWaitPercent(m_waitPercent);
        ASSERT_TRUE(m_peer.start()) << qPrintable(m_peer.error());
        m_peer.mapPort(7);
        serialPorts().timerPort = &m_port;
    }
    // The collector on the port as the timer port number 7, retrying after a second (two again after
    // the test).
    void attachCollector()
    {
        serialPorts().TimerPort = 7;
        timerCollector().attach(&m_port);
        meetState().TimerRetryDelay = 1;
        m_retryDelaySet = true;
    }
    void TearDown() override
    {
        timerCollector().attach(nullptr);
        if (m_retryDelaySet)
            meetState().TimerRetryDelay = 2;
        m_port.setPortOpen(false);
        serialPorts().timerPort = nullptr;
        m_peer.stop();
        clearSerialDeviceOverrides();
        TimerCollector::setWaitPercent(m_previousWait);
        setPauseMilliseconds(m_previousPause);
        MeetTest::TearDown();
    }

    CommPort m_port;
    ConsolePeer m_peer;

private:
    int m_waitPercent;
    bool m_retryDelaySet = false;
    int m_previousPause = 200;
    int m_previousWait = 100;
};
