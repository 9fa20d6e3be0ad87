#pragma once

#include <QSet>

class Database;

// After an import wrote results into events: each swim of a round that holds a result code (DQ, NS,
// SCR) and no place gets the place the results screen's save gives such a swim, counted over the
// event's stored rows of that round in the save's order. Only FINALPLACE (a timed final, a Finals
// round) or PRELIMPLACE (the prelims) is written; swims with a time keep the place they came with,
// and nothing that scores changes. A masters meet's timed finals are left as they are (their
// divisions need the age groups the screen assigns). Runs inside the caller's transaction.
void placeImportedCodes(Database& db, const QSet<int>& events);

// After a merge or an import wrote prelims heats of these prelims/finals events beside heats swum
// here: each prelims round is placed over all its heats, every swim taking the PRELIMPLACE the
// results screen's save gives it (ties, exhibition swims and final scratches as the save has them).
// Runs inside the caller's transaction.
void placeSplitPrelims(Database& db, const QSet<int>& events);

// Answers the notifier's requests of the importers with placeImportedCodes, placeSplitPrelims and
// with the save's pointStoredRounds.
void registerImportedPlaces();
