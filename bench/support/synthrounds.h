#pragma once

#include "platform/db/statement.h"

#include <QString>

class Database;
struct ResultsScreenState;

namespace bench
{

// Seeds events of the synthetic meet by direct writes: heats of eight lanes by seed time, centre
// lanes first, the fastest heat last; into the prelim heats and lanes or the final ones.
class HeatsOfEight
{
public:
    explicit HeatsOfEight(Database& db);
    void seed(int event, bool prelims);

private:
    Database& m_db;
    Statement m_finals;
    Statement m_prelims;
};

// Seeding as entry order: every event in heats of `lanes` swimmers, in both rounds; `alsoSet`, when
// given, is more of the same UPDATE's SET list (for instance pad times).
void seedInEntryOrder(Database& db, int lanes, const QString& alsoSet = {});

// The event with the most entries grown to `entries` by individual athletes not yet in it (seed
// 70.00); returns its number.
int growLargestEvent(Database& db, int entries);

// The results screen's event list with `event` chosen in it.
void chooseEvent(ResultsScreenState& s, int event);

} // namespace bench
