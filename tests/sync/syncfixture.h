#pragma once

#include "app/credentialstore.h"
#include "support/localhttpsserver.h"
#include "support/seamanswer.h"
#include "support/testmeet.h"
#include "sync/syncsettings.h"

#include <memory>

// A meet open as the current one, the program's windows and services wired as main() wires them, a
// local HTTPS peer trusted through the test certificate authority and named by all four sync
// addresses, and a keychain in memory.
class SyncTest : public MeetTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The meet row a meet of the program has (the test meet is empty); a fixture whose syncs read more
    // of the row writes its own.
    virtual void addMeetRow();

    Database& db();
    // Stores a set of credentials as an accepted sign-in leaves them.
    void storeCredentials(const QString& alias, const QString& email, const QString& password);
    // The peer's answer to every meet sync post (a credentials test).
    void answerCredentials(const char* success);
    // One event with its final round in session 1, so that the sessions check passes.
    void addSessionedEvent(int number = 1);
    // The sync addresses: all four the peer's, or all empty.
    void useAddresses(bool peer);
    // The peer's certificate is trusted (or not).
    void trustPeer(bool trusted);
    QByteArray fileBytes(const QString& path) const;

    LocalHttpsServer peer;
    InMemorySecretStore keychain;

private:
    SecretStore* m_previousStore = nullptr;
    std::unique_ptr<Unanswered> m_unanswered;
};

// The multipart body as the service receives it around an opening tag and a document.
QByteArray expectedBody(const QByteArray& openTag, const QByteArray& xml, const QByteArray& closeTag);
