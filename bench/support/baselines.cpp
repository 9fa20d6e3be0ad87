/*
 * Times a plain full read of the current meet's entries, for other figures to be set against;
 * meetState() must already hold an open meet database.
 */
#include "support/baselines.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "store/meetstate.h"

namespace bench
{

void readEveryEntryWithAthleteAndTeam(benchmark::State& state)
{
    Database& db = *meetState().MeetDatabase;
    qint64 rows = 0;
    for (auto _ : state) {
        // Restarted in each pass, so rows ends as one pass's count: 5 passes over 200 rows report
        // 1,000 items.
        rows = 0;
        Recordset rs = db.openRecordset(QStringLiteral(
            "SELECT entries.*, athletes.first, athletes.last, athletes.age, athletes.sex, teams.namee, "
            "teams.initials FROM (entries INNER JOIN athletes ON entries.athleteid = athletes.id) "
            "INNER JOIN teams ON athletes.club = teams.teamid"));
        const int fields = rs.fieldCount();
        for (; !rs.eof(); rs.moveNext(), ++rows)
            for (int f = 0; f < fields; ++f)
                benchmark::DoNotOptimize(rs.field(f));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace bench
