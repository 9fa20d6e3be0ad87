#pragma once

#include "sync/syncclient.h"

#include <QHash>
#include <QString>

class Database;
class Recordset;

// The entries-only syncer: the meet's header and every entry the service does not know yet (a
// negative dbid), each with its event and grouped by team, posted as "corvalenMeetEntrySync"; then
// the id remapping of the reply. Nothing of the program creates it.
class MeetEntrySyncer
{
public:
    void doSetup(Database* database, const QString& email, const QString& password, const QString& alias,
                 const QString& mode, double lastSync);
    // The reply's error messages (each with CR LF) when its first Team element has success "0", else
    // empty; the REMAP elements are applied whatever the flag says.
    QString syncMeetEntry();
    QString encodeMeet();
    // "event" -> events, "meet" -> meet, "ientry" -> entries (any case); anything else "ERROR".
    static QString getTableNameFromTagName(const QString& entity);
    // The REMAP elements of a reply, in one transaction; the number of ids replaced (0 when the
    // transaction failed: the ids stay provisional and go again with the next call).
    int applyRemaps(const ReplyTable& reply);

    SyncClient& client() { return m_client; }

private:
    QString encodeTeam(const Recordset& row) const;
    QString encodeEntry(const Recordset& row);
    QString encodeEvent(const QVariant& eventNumber);

    SyncClient m_client;
    Database* m_database = nullptr;
    QHash<QString, QString> m_events; // event number -> its element's start, for one document
};

// A time or number text times 100 in integer arithmetic ("9999.55" -> "999955", "35.5" -> "3550",
// "" -> "0"); the leading number of the text, blanks skipped.
QString syncHundredths(const QString& text);
