#pragma once

#include <QString>

#include <functional>

// Provisional sync ids and the deletions log. A provisional id is negative and counts down from
// -1 within its table; the prelim and final result ids of `entries` share one pool.

inline constexpr const char* PrelimResultPool = "PRELIMRESULT";
inline constexpr const char* FinalResultPool = "FINALRESULT";

// Entity names of the deletions log that AddDeletion accepts (exact case).
inline constexpr const char* DeletedSession = "Session";
inline constexpr const char* DeletedEvent = "Event";
inline constexpr const char* DeletedSwimmer = "Swimmer";
inline constexpr const char* DeletedTeam = "Team";
inline constexpr const char* DeletedIndividualEntry = "IEntry";
inline constexpr const char* DeletedRelayEntry = "REntry";

inline constexpr const char* DeletionNotLoggedMessage =
    "The deletion could not be written to the sync log: the meet database is busy or cannot be written.\r"
    "The next sync will not remove this row from the web service.";
inline constexpr const char* DeletionNotLoggedTitle = "Sync Log";

// The next provisional id of a synced table (events, entries, teams, athletes, sequences, meet) or
// of the result pool ("prelimresult"/"finalresult" in any case). Changes no row. To store the id
// in a new row safely in a network meet, allocate it with WithNewDbid instead.
void NewDbid(QString& table, qint32& id);

// Allocates the next provisional id of table and calls store(id) to write the new row, both
// inside one write transaction, so that two computers never get the same id.
void WithNewDbid(const QString& table, const std::function<void(qint32)>& store);

// Start-up sweep: the meet row gets -1 unless it holds a service id; every events, teams and
// entries row without an id (0 or null) gets a fresh provisional one, counting down; a stroke
// code "Mr" becomes "Me". One write transaction.
void AssignDbids();

// Logs one deleted row for the next sync when id is not 0 and entity is an accepted name.
// A busy database is retried a bounded number of times; when the row still cannot be written the
// director is told and false comes back. True when logged or when there was nothing to log.
bool AddDeletion(qint32& id, QString& entity);
