#pragma once

#include "../syncfixture.h"

#include <QString>
#include <QVariant>

class Database;

// The sync fixture with a fuller meet row and stored credentials, and helpers that add the rows a meet
// sync reads.
class MeetSyncTest : public SyncTest
{
protected:
    void SetUp() override;
    void addMeetRow() override;

    QVariant one(const QString& sql, const QVariantList& params = {});
    qint64 insert(const QString& sql, const QVariantList& params = {});

    // Rows of a small meet.
    qint64 addTeam(const QString& name, qint64 dbid, const QString& initials = QStringLiteral("HS"));
    // A swimmer with complete sync data unless the arguments say otherwise.
    qint64 addSwimmer(qint64 team, const QString& first, const QString& last, qint64 dbid, bool changed = false,
                      const QString& reg = QStringLiteral("030905SEAO"),
                      const QString& birthdate = QStringLiteral("03/09/2005"));
    qint64 addRelayTeam(qint64 team, const QString& letter);
    // An event (rowid) with its round in session 1.
    qint64 addEvent(int number, qint64 dbid, const QString& ir = QStringLiteral("I"), int distance = 100,
                    const QString& rounds = QStringLiteral("F"), const QString& format = QStringLiteral("1"));
    qint64 addEntry(qint64 athlete, int event, qint64 dbid, const QString& finaltime = QString());
    void addSplit(int event, qint64 athlete, const QString& round, int num, const QString& dectime);
    void addLeg(qint64 relay, qint64 swimmer, int position, const QString& round = QStringLiteral("F"),
                int event = 0);

    // The peer's answer to the meet sync posts, after the two credentials tests when `afterTests`.
    void answerSync(const QByteArray& reply, bool afterTests = true);
    // One meet sync by a syncer of its own, whose post the peer answers with `body`; the prompts verified.
    bool sync(const QByteArray& body);
    // The rows of errormessages, in order.
    QStringList errorRows();
    // One value as text ("<null>" for Null).
    QString col(const QString& sql, const QVariantList& params = {});

    // The document of the last meet sync post, between the client's opening and closing tags.
    QByteArray postedDocument() const;
};

// A meet-sync reply around its body.
QByteArray reply(const QByteArray& body, const QByteArray& rootAttributes = "success=\"1\"");
