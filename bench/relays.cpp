// The relay entries screen on the large synthetic meet (bench/support/synthmeet.h): moving from one relay
// to another of an event with 40 relays, as a click on the relay entries grid does it, with the lists
// of a team of 150 athletes. One move saves the legs of the relay that was current, fills the relay
// entries grid again, then the athletes list of the new relay's team and its legs grid, all through the
// screen's own logic (entries/relays.h).
// Run: build/bench/bench_relays. The summary at the end holds the figure against its limit.

#include "entries/relays.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{

constexpr quint32 Seed = 23;
constexpr qint16 Event = 900;     // the benchmark's own relay event, open to every age, prelims and finals
constexpr int TeamAthletes = 150; // the swimmers of the benchmark's team
constexpr int TeamRelays = 10;    // its relays A-J
constexpr int OtherRelays = 30;   // one relay each of thirty other teams

// The synthetic meet with the benchmark's event: a new team of 150 swimmers with ten relays of eight
// legs (four per round), and thirty relays of other teams with their own swimmers' legs.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    qint32 teamId = 0;
    std::vector<int> teamRelayRows; // rows of the team's relays in the entries grid by name

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        const std::shared_ptr<Database> db = Database::open(meet.databasePath);
        Transaction t(*db);
        db->execute(
            QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, "
                           "STROKENAME, \"DESC\", SUB) VALUES (?, 'MIXED', 'X', 'R', '0', '109', 400, "
                           "'Freestyle Relay', '4', '')"),
            {Event});
        teamId = db->scalar(QStringLiteral("SELECT MAX(TEAMID) FROM teams")).toInt() + 1;
        db->execute(QStringLiteral(
                        "INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (?, 'Bench Aquatics', 'BNCH')"),
                    {teamId});
        std::vector<int> swimmers;
        for (int i = 0; i < TeamAthletes; ++i) {
            db->execute(QStringLiteral("INSERT INTO athletes (FIRST, LAST, MI, SEX, AGE, CLUB, IR) "
                                       "VALUES (?, ?, 'Q', ?, ?, ?, 'I')"),
                        {QStringLiteral("Swimmer%1").arg(i),
                         QStringLiteral("Benchley%1").arg(i, 3, 10, QLatin1Char('0')),
                         i % 2 ? QStringLiteral("M") : QStringLiteral("F"), QString::number(10 + i % 8),
                         teamId});
            swimmers.push_back(int(db->lastInsertRowId()));
        }
        const auto addRelay = [&](qint32 team, const QString& teamName, const QString& letter,
                                  const std::vector<int>& legs) {
            db->execute(QStringLiteral("INSERT INTO athletes (FIRST, LAST, SEX, CLUB, IR, AGE) "
                                       "VALUES (?, ?, 'X', ?, 'R', '0')"),
                        {letter, teamName, team});
            const qint64 relayTeam = db->lastInsertRowId();
            db->execute(
                QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, EXHIBITION, "
                               "OVC, SCR) VALUES (?, ?, 'R', '9999.55', 'Y', 0, 0, 0)"),
                {relayTeam, Event});
            const qint64 eid = db->lastInsertRowId();
            for (const char* round : {"P", "F"})
                for (size_t p = 0; p < legs.size(); ++p)
                    db->execute(QStringLiteral(
                                    "INSERT INTO relaynames (EVENT, TEAM, LETTER, SUB, SEX, AGE, NAMEE, "
                                    "RELAYID, POSITION, ROUND) VALUES (?, ?, ?, '', 'F', '12', ?, ?, ?, ?)"),
                                {Event, team, letter, legs[p], eid, int(p) + 1, QString::fromLatin1(round)});
        };
        for (int r = 0; r < TeamRelays; ++r)
            addRelay(teamId, QStringLiteral("Bench Aquatics"), QString(QChar('A' + r)),
                     {swimmers[size_t(4 * r)], swimmers[size_t(4 * r + 1)], swimmers[size_t(4 * r + 2)],
                      swimmers[size_t(4 * r + 3)]});
        Recordset teams = db->openRecordset(
            QStringLiteral("SELECT TEAMID, NAMEE FROM teams WHERE TEAMID <> ? ORDER BY TEAMID LIMIT ?"),
            {teamId, OtherRelays});
        for (; !teams.eof(); teams.moveNext()) {
            std::vector<int> legs;
            Recordset own = db->openRecordset(
                QStringLiteral("SELECT ID FROM athletes WHERE CLUB = ? AND IR = 'I' LIMIT 4"),
                {teams.field(0)});
            for (; !own.eof(); own.moveNext())
                legs.push_back(own.field(0).toInt());
            addRelay(teams.field(0).toInt(), teams.field(1).toString(), QStringLiteral("A"), legs);
        }
        t.commit();
        // By name, "Bench Aquatics" A-J come in letter order among the other teams' relays.
        Recordset rows = db->openRecordset(
            QStringLiteral(
                "SELECT athletes.CLUB FROM entries INNER JOIN athletes ON entries.ATHLETEID = "
                "athletes.ID INNER JOIN teams ON athletes.CLUB = teams.TEAMID WHERE entries.EVENT = ? "
                "ORDER BY teams.NAMEE, athletes.FIRST"),
            {Event});
        for (int row = 1; !rows.eof(); rows.moveNext(), ++row)
            if (rows.field(0).toInt() == teamId)
                teamRelayRows.push_back(row);
        std::printf("Synthetic meet (seed %u) with event %d: %zu relays of team %d (%d swimmers) among %d.\n",
                    Seed, Event, teamRelayRows.size(), teamId, TeamAthletes, TeamRelays + OtherRelays);
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

void BM_MoveToAnotherRelay(benchmark::State& state)
{
    Meet& m = meet();
    resetSharedState();
    MeetState& s = meetState();
    s.MeetDatabase = Database::open(m.meet.databasePath);
    s.MeetTypeCode = 1;
    s.MastersMeet = 0;
    GetEventData(Event);
    RelayEntriesScreen screen;
    screen.RelayEvent = Event;
    screen.EntryOrderBy = QString::fromLatin1(EntryOrderByName);
    screen.DefaultCourse = QStringLiteral("Y");
    screen.SetEntriesGrid();
    screen.entryRowChanged(m.teamRelayRows.front());
    size_t next = 1;
    for (auto _ : state) {
        const int row = m.teamRelayRows[next++ % m.teamRelayRows.size()];
        // A click on another relay: the legs shown are saved, the lists filled again.
        screen.saverelaynames();
        screen.SetEntriesGrid();
        screen.entryRowChanged(row);
        if (screen.AthCount != TeamAthletes || screen.EntryArray.upperBound(1) != TeamRelays + OtherRelays ||
            screen.LegArray.value(4, 3).toString().isEmpty())
            state.SkipWithError("The move did not show the relay's team, its legs or the event's relays.");
    }
    s.MeetDatabase.reset();
    resetSharedState();
}

BENCHMARK(BM_MoveToAnotherRelay)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, meet, {},
        {{"moving to another relay (40 relays, 150 athletes)", "BM_MoveToAnotherRelay", 0.050}}, 3);
}
