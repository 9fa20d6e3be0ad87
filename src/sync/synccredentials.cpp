/*
 * Runs one credential test through SyncClient and sorts the outcome into one of four results. The
 * order of the checks matters: a missing configuration is ruled out first, and then the shared
 * ServerReplyOk flag separates a service that gave no usable answer from one that refused.
 */
#include "sync/synccredentials.h"

#include "platform/prompts.h"
#include "store/meetstate.h"
#include "sync/syncclient.h"
#include "sync/syncflags.h"

SyncCredentialTest testSyncCredentials(const QString& alias, const QString& email, const QString& password,
                                       bool report)
{
    SyncClient client;
    client.setCredentials(email, password, alias, 0);
    client.setTestMode(meetState().SyncTestMode);
    if (client.testCredentials())
        return SyncCredentialTest::Accepted;
    if (client.notConfigured())
        return SyncCredentialTest::NotConfigured; // the client has said so
    // OK and Cancel both return to the caller: the program never ends on a network failure.
    if (!syncFlags().ServerReplyOk) {
        // Without report the caller gets the same result and just the message is dropped.
        if (report)
            MsgBox(QString::fromLatin1(synctext::NoConnectionNotice), vb::OKCancel + vb::Exclamation,
                   QString::fromLatin1(synctext::IncorrectDataTitle));
        return SyncCredentialTest::NoAnswer;
    }
    if (report)
        MsgBox(QString::fromLatin1(synctext::RefusedNotice), vb::OKCancel + vb::Exclamation,
               QString::fromLatin1(synctext::IncorrectDataTitle));
    return SyncCredentialTest::Refused;
}
