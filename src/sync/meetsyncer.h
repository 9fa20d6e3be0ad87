#pragma once

#include "sync/syncclient.h"

#include <QString>

// One run's syncer: the client all of its posts go through and the three exchanges of a run.
class MeetSyncer
{
public:
    enum class Exchange { MeetStructure, CheckinStart, CheckinEnd };

    // Whether this program has the exchange; the driver says "… is not available yet." otherwise.
    static bool available(Exchange exchange);

    void doSetup(const QString& email, const QString& password, const QString& alias, const QString& testMode,
                 double lastDownload);
    SyncClient& client() { return m_client; }

    // The exchanges. Each reports its own failures; false when it got no usable reply.
    bool syncMeetStructure();
    bool synccheckin();
    bool syncCheckinEnd();

private:
    SyncClient m_client;
};
