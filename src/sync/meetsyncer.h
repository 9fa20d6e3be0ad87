#pragma once

#include "sync/syncclient.h"
#include "sync/syncencode.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class Database;

// One run's syncer: the client all of its posts go through and the three exchanges of a run.
class MeetSyncer
{
public:
    MeetSyncer() { Class_Initialize(); }

    void doSetup(const QString& email, const QString& password, const QString& alias, const QString& testMode,
                 double lastDownload);
    SyncClient& client() { return m_client; }

    // The exchanges. Each reports its own failures; false when it got no usable reply. The check-in
    // ones are those of synccheckin.h, run through this syncer's client.
    bool syncMeetStructure();
    bool synccheckin();
    bool syncCheckinEnd();

    // The error messages of the last meet-sync reply, each followed by CR LF.
    const QString& errorText() const { return m_errorText; }

    // The outbound document; its rows are the ones whose flags an accepted reply clears.
    MeetDocument encodeMeet();
    // Applies a reply to the document of the last encodeMeet in one write transaction (the error
    // rows, remaps, stamp, server deletions, teams, swimmers, events, entries and flags). False, after
    // its message, when it could not be stored; the notices it left are in notices().
    bool applyReply(const ReplyTable& reply);

    // Reply processing. Each runs inside the caller's write transaction and throws DbError (or
    // ReplyElementError) when the element cannot be applied.
    static QString getTableNameFromTagName(const QString& tag);
    bool ProcessCorvalenData(double stamp);
    bool ProcessMeetData(const ReplyElement& meet);
    bool ProcessRemap(const ReplyElement& remap);
    bool ProcessDeletion(const ReplyElement& deletion);
    bool ProcessEventData(const ReplyElement& node, qint16& eventNumber, QString& gender, QString& age,
                          QString& subGroup);
    bool ProcessTeamData(const ReplyElement& node, qint32& club);
    bool ProcessSwimmerData(const ReplyElement& node, qint32 club);
    bool ProcessEntryData(const ReplyElement& node, qint16 eventNumber, const QString& gender, const QString& age,
                          const QString& subGroup);
    // Clears the change flags of the entries, events and athletes the document carried and the reply stored.
    void ClearHasChanged();

    QString EventSubGroup;
    int BonusEntryCount = 0;

    // What a reply left for the director, shown after its changes are committed.
    struct Notice {
        QString text;
        int style = 0;
        QString title;
    };
    const QList<Notice>& notices() const { return m_notices; }

private:
    void Class_Initialize() { BonusEntryCount = 0; }
    Database& db();
    // Applies the reply in one write transaction; false (after its message) when it could not be stored.
    bool applyReply(const ReplyTable& reply, const QStringList& messages, bool refused);
    void report(const QString& element, const QString& dbid, const QString& reason);

    SyncClient m_client;
    QString m_errorText;
    SentRows m_sent;
    SentRows m_stored; // rows the reply itself wrote
    QList<Notice> m_notices;
    QStringList m_skipped;

    // The service ids of the meet's rows, read once per reply and kept in step with its writes (the
    // tables have no index on their ids): per table, id -> keys in ascending order.
    struct IdIndex {
        QHash<qint64, QList<qint64>> keys;
        std::optional<qint64> first(qint64 id) const;
        void add(qint64 id, qint64 key);
        void remove(qint64 id, qint64 key);
    };
    struct IndexChange {
        IdIndex* index;
        qint64 id;
        qint64 key;
        bool added;
    };
    void loadIndexes();
    void ensureIndexes()
    {
        if (!m_indexesLoaded)
            loadIndexes();
    }
    bool m_indexesLoaded = false;
    void indexAdd(IdIndex& index, qint64 id, qint64 key);
    void indexRemove(IdIndex& index, qint64 id, qint64 key);
    void undoIndexChanges(qsizetype mark);
    // The events row `combinedwith` and IsCombined of an event number, cached while no event is written.
    std::pair<double, bool> combination(qint64 eventNumber);

    IdIndex m_events, m_athletes, m_teams, m_entries, m_sessions, m_meets, m_finalResults, m_prelimResults;
    QSet<qint64> m_deletedTeams;
    QList<IndexChange> m_indexChanges;
    QHash<qint64, std::pair<double, bool>> m_combinations;
    QDate m_ageUp;
};

namespace synctext
{
inline constexpr const char* ErrorReceiving = "Error receiving data from server.";
inline constexpr const char* NoDataReturned = "No data returned from server.";
inline constexpr const char* NoDataFound = "NO DATA FOUND IN YOUR XML";
inline constexpr const char* RegionMissing =
    "Region not found. Unable to create team in missing region. (any swimmers for this team were ignored as well)";
inline constexpr const char* RegionNotice = "The two-character region code for this team does not yet exist.  "
                                            "Please visit %1 and submit a support request to add this region code.";
inline constexpr const char* ErrorTitle = "Error";
inline constexpr const char* NoBirthDate =
    "Athlete %1 %2 has no date of birth.\rThis data must be added for proper syncing to take place.";
inline constexpr const char* BonusNotice =
    "There was/were %1 BONUS entries included during this sync.\r\r"
    "Bonus entries are all DISALLOWED until YOU allow them to be included.\r\r"
    "Use the SCRATCH PAD on the SEEDING screen to CHECK any entry marked as BONUS\r"
    "and thus allow that entry to be seeded into the event.\r\r"
    "To see a list of all BONUS ENTRIES use MEET REPORTS, Meet Entries and check BONUS.";
// Ours: a document that could not be built, a reply that could not be stored, an element left out.
inline constexpr const char* DocumentNotBuilt = "The meet sync document could not be built: %1\rNothing was sent.";
inline constexpr const char* ReplyNotStored =
    "The reply of the web service could not be stored in the meet: %1\rNothing of it was applied; the next "
    "sync sends the same changes again.";
inline constexpr const char* ElementNotApplied = "%1 %2 of the reply was not applied: %3";
} // namespace synctext
