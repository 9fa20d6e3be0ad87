#pragma once

// Header only: the local HTTPS peer is built into the benchmarks that post to it, not into the
// support library.

#include "../tests/support/localhttpsserver.h"
#include "platform/http.h"
#include "sync/syncsettings.h"

#include <cstdio>
#include <cstdlib>

namespace bench
{

// Starts the local HTTPS peer, trusts its certificate and points every sync server address at it;
// when the peer does not start the program ends, saying why.
inline void startSyncPeer(LocalHttpsServer& peer)
{
    QString why;
    if (!peer.start(&why)) {
        std::fprintf(stderr, "The local peer does not start: %s\n", qPrintable(why));
        std::exit(1);
    }
    Http::setExtraCaCertificates({LocalHttpsServer::caCertificate()});
    SyncSettings s;
    s.productionBase = s.regionalBase = s.stagingBase = s.testBase = peer.baseAddress();
    setSyncSettings(&s);
}

} // namespace bench
