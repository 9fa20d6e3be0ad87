// The athlete entry screen's work on the large synthetic meet (bench/support/synthmeet.h), each
// beside plain SQLite doing the same reads and writes on a copy of the same meet file:
// - loading one athlete: his row and entries (getrec), the entry grid of the meet's events for his
//   sex rebuilt in hstable (SetGrid) and read back as the grid shows it;
// - saving one athlete with six entries whose seeds were retyped: the checks, the athletes row and
//   the rewrite of his entries (saverec, RewriteEntries), in one transaction;
// - the pick list, the team boxes, the team filter and the four counters (loadindividuals, loadteams,
//   StuffTeams, CountThem).
// The summary at the end gives each figure beside its baseline (the ratio to track) and its median
// time against the screen's limit of 50 ms.
// Run: build/bench/bench_entries.

#include "entries/athletes.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/nobodyprompts.h"
#include "support/ratioreport.h"
#include "support/currentmeet.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr quint32 Seed = 23;
// Decides which athlete is picked, by his number of entries, and how many seeds the plain save
// prepares.
constexpr int SavedEntries = 6;

// A plain connection set up as the layer sets up its own (journal DELETE, same cache).
struct Plain {
    sqlite3* db = nullptr;

    explicit Plain(const QString& path)
    {
        // Opens an existing file only, so the copy must have been made before; the constructor of
        // Meet does that.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the copy of the meet");
        sqlite3_busy_timeout(db, 5000);
        exec("PRAGMA journal_mode=DELETE");
        exec("PRAGMA cache_size=-32768");
    }
    ~Plain() { sqlite3_close_v2(db); }
    // A copy would close the same connection a second time.
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;

    void exec(const char* sql)
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
};

// One prepared statement, finalized at the end of its scope.
class Stmt
{
public:
    // The SQL is compiled here, so a wrong statement throws at once. In that case SQLite leaves no
    // statement behind and there is nothing to finalize.
    Stmt(Plain& p, const char* sql) : m_db(p.db)
    {
        if (sqlite3_prepare_v2(m_db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    ~Stmt() { sqlite3_finalize(m_st); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // Parameters count from 1, while the columns read below count from 0. The return value lets
    // calls be chained up to done().
    Stmt& bind(int i, sqlite3_int64 v)
    {
        sqlite3_bind_int64(m_st, i, v);
        return *this;
    }
    Stmt& bind(int i, const std::string& v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be passed.
        sqlite3_bind_text(m_st, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Needed because bound values survive a reset: a parameter that is not bound again keeps what
    // the row before gave it.
    Stmt& bindNull(int i)
    {
        sqlite3_bind_null(m_st, i);
        return *this;
    }
    // Moves to the next row. Anything other than a row ends the reading, be it the end of the
    // result or an error.
    bool row() { return sqlite3_step(m_st) == SQLITE_ROW; }
    void done()
    {
        if (sqlite3_step(m_st) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        // Makes the statement ready to run again, with its bound values kept.
        sqlite3_reset(m_st);
    }
    // For a query left before its end, such as a search for one row. SQLite refuses to bind new
    // values until such a statement is reset.
    void reset() { sqlite3_reset(m_st); }
    sqlite3_int64 integer(int c) { return sqlite3_column_int64(m_st, c); }
    std::string text(int c)
    {
        // The pointer is good only until the next step or reset, so the text is copied. NULL reads
        // as an empty string; null() tells the two apart.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
        return t ? std::string(t) : std::string();
    }
    bool null(int c) { return sqlite3_column_type(m_st, c) == SQLITE_NULL; }
    // A column's value kept with its type, for binding it again.
    std::shared_ptr<sqlite3_value> value(int c)
    {
        // The column's own value is lost at the next step or reset. The duplicate stays valid, and
        // the shared pointer frees it with the function SQLite provides for that.
        return std::shared_ptr<sqlite3_value>(sqlite3_value_dup(sqlite3_column_value(m_st, c)),
                                              sqlite3_value_free);
    }
    Stmt& bind(int i, const std::shared_ptr<sqlite3_value>& v)
    {
        sqlite3_bind_value(m_st, i, v.get());
        return *this;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

// Not inlined: GCC 12 reports a false out-of-bounds copy when this is inlined into a concatenation.
[[gnu::noinline]] std::string pad(std::string s, size_t n)
{
    // Fills up with blanks or cuts to exactly n characters: "12" at width 5 gets three blanks,
    // while a longer text loses its end.
    s.resize(n, ' ');
    return s;
}

// The meet written once per run, opened as the program opens a meet, with the athlete the
// benchmarks work on: one with six individual entries and an age.
struct Meet {
    QTemporaryDir home;
    // The baselines write to a copy in a folder of its own, so their changes do not reach the meet
    // the program has open.
    QTemporaryDir copyFolder;
    bench::SynthMeet meet;
    QString copyPath;
    qint32 athlete = 0;
    bench::NobodyPrompts prompts;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        copyPath = copyFolder.filePath(QStringLiteral("copy.mdb"));
        // Copied before the meet is opened below, so both sides start from the same data and no
        // open connection is writing to the file.
        if (!QFile::copy(meet.databasePath, copyPath))
            throw std::runtime_error("cannot copy the meet");
        bench::openAsCurrentMeet(home.path(), meet, &prompts);
        MeetState& s = meetState();
        SetMeetVars();
        // Ordering by ID and taking the first gives the same athlete whenever the meet is the
        // same. The query counts exactly six individual entries and asks for an age, a full birth
        // date and a registration. val is no built-in function of SQLite, so this query runs on
        // the program's connection and not on a plain one.
        athlete =
            s.MeetDatabase
                ->scalar(
                    QStringLiteral(
                        "SELECT athletes.ID FROM athletes JOIN entries ON entries.ATHLETEID = athletes.ID "
                        "WHERE athletes.IR = 'I' AND entries.RI = 'I' AND val(athletes.AGE) > 0 "
                        "AND length(athletes.BIRTHDATE) = 10 AND trim(athletes.REG) <> '' "
                        "GROUP BY athletes.ID HAVING COUNT(*) = ? ORDER BY athletes.ID LIMIT 1"),
                    {SavedEntries})
                .toInt();
        // No matching row comes out as 0, which would otherwise be taken for an athlete's ID.
        if (athlete == 0)
            throw std::runtime_error("no athlete with six entries in the synthetic meet");
        std::printf("Synthetic meet (seed %u): %d athletes, %d events (%d rows), %d individual entries; "
                    "athlete %d with %d entries.\n",
                    Seed, meet.athletes, meet.eventNumbers, meet.eventRows, meet.individualEntries, athlete,
                    SavedEntries);
    }
};

Meet& theMeet()
{
    // Written and opened on the first call, then shared by all the benchmarks of the run.
    static Meet m;
    return m;
}

// ---- loading one athlete

[[gnu::noinline]] int layerLoad(qint32 id)
{
    AthleteRecord r;
    readAthlete(id, r);
    // The grid depends on the sex and age just read, so the athlete has to be read first.
    SetGrid(id, r.sex == QLatin1String("M"), athleteAgeOf(r.age));
    // Made after SetGrid, which rebuilds the rows this object reads.
    EntryGridSource rows; // the grid reads its rows
    int shown = 0;
    // Counts the rows that carry an entry. The caller takes 0 as a sign that the load failed.
    for (int row = 0; row < rows.rowCount(); ++row)
        shown += rows.hasEntry(row) ? 1 : 0;
    return shown;
}

// Does the load by hand: the athlete's row, his entries, the events for his sex, the rebuilt
// hstable and its reading back. It returns the number of grid rows with an entry, as layerLoad
// does.
[[gnu::noinline]] int plainLoad(Plain& p, qint32 id)
{
    std::string sex;
    int age = 0;
    {
        Stmt a(
            p,
            "SELECT athletes.ID, athletes.UNAT, athletes.FIRST, athletes.LAST, athletes.MI, "
            "athletes.NICKNAME, athletes.SCHOOLYR, athletes.AGE, athletes.SEX, athletes.REG, "
            "athletes.BIRTHDATE, athletes.DOB, teams.INITIALS, teams.LSC, teams.TEAMID FROM athletes "
            "INNER JOIN teams ON athletes.CLUB = teams.TEAMID WHERE athletes.ID = ? AND athletes.IR = 'I'");
        a.bind(1, id);
        if (a.row()) {
            // Text that does not begin with a number gives an age of 0.
            age = std::atoi(a.text(7).c_str());
            sex = a.text(8);
        }
    }
    // Each entry as one line of 16 characters: 5 for the event, 10 for the seed, 1 for the course.
    std::vector<std::string> lines;
    {
        Stmt e(p, "SELECT EVENT, SEEDTIME, SEEDCOURSE FROM entries WHERE ATHLETEID = ?");
        e.bind(1, id);
        while (e.row())
            lines.push_back(pad(e.text(0), 5) + pad(e.text(1), 10) + pad(e.text(2).substr(0, 1), 1));
    }
    struct Row {
        sqlite3_int64 number;
        std::string eventSex, low, high, dist, stroke, sub;
    };
    std::vector<Row> rows;
    {
        // The age limits are sorted as numbers; as text, "11" would come before "9". Events marked
        // X are taken for either sex.
        Stmt ev(p,
                "SELECT EVENTNUM, EVENTSEX, LOW, HIGH, EVENTDIST, STROKENAME, SUB FROM events WHERE IR = 'I' "
                "AND (SX = ? OR SX = 'X') ORDER BY CAST(LOW AS INTEGER), CAST(HIGH AS INTEGER), EVENTNUM");
        ev.bind(1, sex);
        while (ev.row())
            rows.push_back(
                {ev.integer(0), ev.text(1), ev.text(2), ev.text(3), ev.text(4), ev.text(5), ev.text(6)});
    }
    struct Entry {
        sqlite3_int64 event;
        std::string sub, seed, course, dbid;
    };
    std::vector<Entry> entries;
    {
        // The entries are read a second time with more columns and held in memory, so that each
        // event can be matched without a query of its own.
        Stmt e(p,
               "SELECT SEEDCOURSE, SUBB, EID, DBID, EVENT, ovc, EXHIBITION, SEEDTIME, FINALHEAT, FINALLANE, "
               "PRELIMHEAT, PRELIMLANE FROM entries WHERE ATHLETEID = ?");
        e.bind(1, id);
        while (e.row())
            entries.push_back({e.integer(4), e.text(1), e.text(7), e.text(0), e.text(3)});
    }
    // Emptying and refilling the table form one transaction, which means a single commit for the
    // whole grid.
    p.exec("BEGIN IMMEDIATE");
    p.exec("DELETE FROM hstable");
    {
        Stmt ins(
            p,
            "INSERT INTO hstable (SEQUENCE, RELAY1, RELAY2, RELAY3, RELAY4, RELAY5, RELAY6, NEXT, ovc, TIME, "
            "splits1, splits2, splits3, splits4) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, '', '', ?, ?)");
        // The first pass writes the events open to the athlete's age, the second the others; each
        // keeps the sorted order. At age 12 an event for 11 to 12 goes in first and one for 13 to
        // 14 follows in the second pass.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Row& r : rows) {
                const bool open = age >= std::atoi(r.low.c_str()) && age <= std::atoi(r.high.c_str());
                if (open != (pass == 0))
                    continue;
                ins.bind(1, r.number).bind(2, r.eventSex).bind(3, r.low).bind(4, r.high).bind(5, r.dist);
                // TIME, splits3 and splits4 start as NULL for each event. Without this, an event
                // he has not entered would repeat the values of the row before it.
                ins.bind(6, r.stroke).bind(7, r.sub).bindNull(8).bindNull(9).bindNull(10);
                // The loop does not stop at a match, so with two entries in one event the later
                // one is shown.
                for (const Entry& e : entries) {
                    if (e.event == r.number) {
                        char seed[16];
                        // Eight characters wide with two decimals: "65.4" becomes "65.40" with
                        // three blanks before it.
                        std::snprintf(seed, sizeof seed, "%8.2f", std::atof(e.seed.c_str()));
                        ins.bind(8, std::string(seed)).bind(9, e.dbid).bind(10, e.course);
                    }
                }
                ins.done();
            }
        }
    }
    p.exec("COMMIT");
    int shown = 0;
    // The rows come back in the order they were inserted, which carries the two passes above into
    // the grid.
    Stmt grid(p, "SELECT SEQUENCE, RELAY6, RELAY1, RELAY2, RELAY3, RELAY4, RELAY5, ovc, NEXT, TIME, splits4, "
                 "SEQUENCE AS SEQUENCE2, splits1, splits2, splits3 FROM hstable ORDER BY rowid");
    while (grid.row()) {
        for (int c = 0; c < 15; ++c)
            benchmark::DoNotOptimize(grid.text(c));
        // Column 9 is TIME, which stays NULL for an event he has not entered.
        shown += grid.null(9) ? 0 : 1;
    }
    // The lines are not used otherwise; this keeps the compiler from leaving out the work of
    // building them.
    benchmark::DoNotOptimize(lines);
    return shown;
}

void BM_BaselineLoadAthlete(benchmark::State& state)
{
    // Must come before the connection below, since the first call creates the copy that it opens.
    Meet& m = theMeet();
    Plain p(m.copyPath);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainLoad(p, m.athlete));
    state.SetItemsProcessed(state.iterations());
}

void BM_LoadAthlete(benchmark::State& state)
{
    Meet& m = theMeet();
    for (auto _ : state) {
        // A load that shows no entries did not do the work, and its time would look too good, so
        // the run is reported as failed.
        if (layerLoad(m.athlete) == 0) {
            state.SkipWithError("The grid did not show the athlete's entries.");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- saving one athlete with six entries

// The seeds of his six entries retyped as the grid leaves them (a new time each round).
QString seedText(int round, int k)
{
    // The result lies between 3000 and 8999 hundredths. Round 1 with k = 5 gives 3000 + 7 + 655 =
    // 3662, shown as 36.62 with blanks for the minutes; 6500 would be shown as 1:05.00.
    const int hundredths = 3000 + (round * 7 + k * 131) % 6000;
    return QStringLiteral("%1:%2.%3")
        .arg(hundredths / 6000 == 0 ? QStringLiteral(" ") : QString::number(hundredths / 6000), 2)
        .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

[[gnu::noinline]] bool layerSave(const AthleteForm& f, SaveContext& c)
{
    bool added = false;
    // Any result other than Saved counts as a failure. Whether an athlete was added is not used
    // here.
    return saveAthlete(f, c, added) == SaveResult::Saved;
}

void BM_SaveAthlete(benchmark::State& state)
{
    Meet& m = theMeet();
    Database& report = *meetState().ReportDatabase;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AthleteRecord r;
        // Read anew in each round, because the save before it changed the entries that entryLines
        // is loaded with.
        readAthlete(m.athlete, r);
        // The values are matched to the form's fields by position, so their order must follow the
        // declaration of AthleteForm. The slashes are removed from a copy of the birth date, which
        // leaves the record as it was.
        AthleteForm f{r.first,
                      r.last,
                      r.mi,
                      r.age,
                      r.reg,
                      r.nickname,
                      r.grade,
                      QString(r.birthDate).remove('/'),
                      r.team,
                      QString(),
                      r.sex == QLatin1String("M"),
                      r.sex == QLatin1String("F"),
                      r.unat};
        SaveContext c;
        c.currentId = m.athlete;
        c.loadedTeamId = r.team;
        c.entryLines = r.entryLines;
        c.meetCourse = QStringLiteral("Y");
        // Fills hstable with this athlete's events, so that the rows retyped below are his.
        SetGrid(m.athlete, f.male, athleteAgeOf(r.age));
        ++round;
        int k = 0;
        // Picks the rows that hold a time. For a NULL the comparison is not true, so events
        // without an entry are left out as well.
        Recordset rows = report.openRecordset(
            QStringLiteral("SELECT rowid FROM hstable WHERE trim(TIME) <> '' ORDER BY rowid"));
        for (; !rows.eof(); rows.moveNext())
            report.execute(QStringLiteral("UPDATE hstable SET TIME = ? WHERE rowid = ?"),
                           {seedText(round, k++), rows.field(0)});
        // Reading, filling the form and retyping the seeds happen before this point; only the save
        // itself is timed.
        state.ResumeTiming();
        if (!layerSave(f, c)) {
            state.SkipWithError("The save was refused.");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// Rewrites the athlete's row, marks his entries, gives each event its new seed and deletes what is
// still marked, all in one transaction.
[[gnu::noinline]] void plainSave(Plain& p, qint32 id, const std::vector<std::string>& seeds)
{
    p.exec("BEGIN IMMEDIATE");
    {
        Stmt read(
            p, "SELECT UNAT, FIRST, LAST, MI, NICKNAME, SCHOOLYR, AGE, SEX, CLUB, REG, IR, BIRTHDATE, DOB, "
               "DBID FROM athletes WHERE ID = ?");
        read.bind(1, id);
        // The values keep their SQLite types, so text goes back as text and NULL as NULL. The row
        // is written with what it already held; what counts is the cost of reading and writing it.
        std::vector<std::shared_ptr<sqlite3_value>> values;
        if (read.row())
            for (int c = 0; c < 14; ++c)
                values.push_back(read.value(c));
        read.reset();
        Stmt write(
            p, "UPDATE athletes SET UNAT = ?, FIRST = ?, LAST = ?, MI = ?, NICKNAME = ?, SCHOOLYR = ?, "
               "AGE = ?, SEX = ?, CLUB = ?, REG = ?, IR = ?, BIRTHDATE = ?, DOB = ?, DBID = ? WHERE ID = ?");
        // at() throws when the athlete was not found and the list is empty, so a missing row
        // cannot pass as a save.
        for (int c = 0; c < 14; ++c)
            write.bind(c + 1, values.at(size_t(c)));
        write.bind(15, id).done();
    }
    std::vector<sqlite3_int64> events;
    {
        // The seed 9999.11 serves as a mark. The edits below overwrite it, and an entry that still
        // carries it afterwards is one that was not written again.
        Stmt mark(p, "UPDATE entries SET SEEDTIME = '9999.11' WHERE EID = ?");
        Stmt all(p, "SELECT EID, EVENT FROM entries WHERE ATHLETEID = ?");
        all.bind(1, id);
        // The keys are collected first and the rows changed afterwards, so the table is not
        // updated while the query is still running over it.
        std::vector<sqlite3_int64> eids;
        while (all.row()) {
            eids.push_back(all.integer(0));
            events.push_back(all.integer(1));
        }
        for (sqlite3_int64 eid : eids)
            mark.bind(1, eid).done();
    }
    {
        Stmt find(p, "SELECT EID FROM entries WHERE ATHLETEID = ? AND EVENT = ? ORDER BY rowid LIMIT 1");
        Stmt edit(p,
                  "UPDATE entries SET EVENT = ?, ATHLETEID = ?, SUBB = ' ', SEEDTIME = ?, SEEDCOURSE = 'Y', "
                  "EXHIBITION = 0, ovc = 0, RI = 'I' WHERE EID = ?");
        for (size_t k = 0; k < events.size(); ++k) {
            find.bind(1, id).bind(2, events[k]);
            // With no match the key is 0 and is bound as such in the update. With several entries
            // in one event the lowest rowid is taken, and the others keep their mark.
            const sqlite3_int64 eid = find.row() ? find.integer(0) : 0;
            // The search stopped at its first row, so it has to be reset before the next event can
            // be bound.
            find.reset();
            edit.bind(1, events[k]).bind(2, id).bind(3, seeds[k % seeds.size()]).bind(4, eid).done();
        }
    }
    {
        Stmt marked(p, "SELECT EID FROM entries WHERE ATHLETEID = ? AND SEEDTIME = '9999.11'");
        marked.bind(1, id);
        std::vector<sqlite3_int64> gone;
        // Collected before deleting, for the same reason as above. When each entry had its own
        // event the list is empty, and only the query is paid for.
        while (marked.row())
            gone.push_back(marked.integer(0));
        Stmt del(p, "DELETE FROM entries WHERE EID = ?");
        for (sqlite3_int64 eid : gone)
            del.bind(1, eid).done();
        // Flags the entries of each event as changed; -1 is the stored form of true.
        Stmt flag(p, "UPDATE entries SET HASCHANGED = -1 WHERE ATHLETEID = ? AND EVENT = ?");
        for (sqlite3_int64 event : events)
            flag.bind(1, id).bind(2, event).done();
    }
    p.exec("COMMIT");
}

void BM_BaselineSaveAthlete(benchmark::State& state)
{
    Meet& m = theMeet();
    Plain p(m.copyPath);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        std::vector<std::string> seeds;
        // Round 1 gives 31.25 to 36.25 and round 2 starts at 32.25, so each save writes other
        // seeds than the one before.
        for (int k = 0; k < SavedEntries; ++k)
            seeds.push_back(std::to_string(30 + (round + k) % 60) + ".25");
        state.ResumeTiming();
        plainSave(p, m.athlete, seeds);
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- the pick list, the team lists and the counters

[[gnu::noinline]] qsizetype layerLists()
{
    PickListChoice choice;
    const QStringList names = pickList(choice);
    const TeamBoxLines boxes = teamBoxLines();
    const QStringList filter = teamFilterLines();
    const AthleteCounts counts = countThem();
    // Adding up the sizes and counts makes use of each result, so none of the calls can be
    // dropped.
    return names.size() + boxes.full.size() + filter.size() + counts.athletes + counts.entries +
           counts.relayEntries + counts.teams;
}

[[gnu::noinline]] qsizetype plainLists(Plain& p)
{
    qsizetype n = 0;
    {
        Stmt names(p,
                   "SELECT athletes.SCHOOLYR, athletes.AGE, athletes.FIRST, athletes.LAST, athletes.ID, "
                   "teams.NAMEE FROM athletes INNER JOIN teams ON athletes.CLUB = teams.TEAMID WHERE "
                   "athletes.IR = 'I' ORDER BY athletes.LAST COLLATE NOCASE, athletes.FIRST COLLATE NOCASE");
        while (names.row()) {
            // Builds a line of fixed columns for each athlete: 20 for the name, 4 for the age, a
            // blank, 35 for the team and 10 for the ID, 70 characters in all.
            const std::string line = pad(names.text(3) + ", " + names.text(2), 20) + pad(names.text(1), 4) +
                                     " " + pad(names.text(5), 35) + pad(std::to_string(names.integer(4)), 10);
            n += line.empty() ? 0 : 1;
        }
    }
    // Two passes over the teams, one for the team boxes and one for the filter; the second leaves
    // out teams without a name.
    for (const char* sql :
         {"SELECT NAMEE, TEAMID, INITIALS, LSC FROM teams ORDER BY NAMEE COLLATE NOCASE",
          "SELECT NAMEE, TEAMID, INITIALS FROM teams WHERE NAMEE IS NOT NULL ORDER BY NAMEE "
          "COLLATE NOCASE"}) {
        Stmt teams(p, sql);
        while (teams.row()) {
            const std::string line =
                pad(teams.text(0), 25) + pad(std::to_string(teams.integer(1)), 10) + pad(teams.text(2), 5);
            n += line.empty() ? 0 : 1;
        }
    }
    // One query for each counter. The team count names NULL explicitly, because a comparison with
    // NULL is not true and would leave out a team without a name.
    for (const char* sql :
         {"SELECT COUNT(*) FROM athletes WHERE IR = 'I'", "SELECT COUNT(*) FROM entries WHERE RI = 'I'",
          "SELECT COUNT(*) FROM entries WHERE RI = 'R'",
          "SELECT COUNT(*) FROM teams WHERE NAMEE IS NULL OR trim(NAMEE) <> 'UNATTACHED'"}) {
        Stmt count(p, sql);
        if (count.row())
            n += count.integer(0);
    }
    return n;
}

void BM_BaselineListsAndCounters(benchmark::State& state)
{
    Meet& m = theMeet();
    Plain p(m.copyPath);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainLists(p));
    state.SetItemsProcessed(state.iterations());
}

void BM_ListsAndCounters(benchmark::State& state)
{
    // Called only for its effect: layerLists works on the current meet, which this call opens if
    // nothing has yet.
    theMeet();
    for (auto _ : state)
        benchmark::DoNotOptimize(layerLists());
    state.SetItemsProcessed(state.iterations());
}

void settings(benchmark::internal::Benchmark* b)
{
    // Twenty iterations each, a fixed number, so the rounds of the save benchmarks run from 1 to
    // 20.
    b->Unit(benchmark::kMillisecond)->Iterations(20);
}

BENCHMARK(BM_BaselineLoadAthlete)->Apply(settings);
BENCHMARK(BM_LoadAthlete)->Apply(settings);
BENCHMARK(BM_BaselineSaveAthlete)->Apply(settings);
BENCHMARK(BM_SaveAthlete)->Apply(settings);
BENCHMARK(BM_BaselineListsAndCounters)->Apply(settings);
BENCHMARK(BM_ListsAndCounters)->Apply(settings);

} // namespace

int main(int argc, char** argv)
{
    // The application object has to exist before the meet is opened and stay until the summary is
    // done.
    QCoreApplication app(argc, argv);
    // Writes and opens the meet now, so that this long step does not fall into the first
    // benchmark.
    theMeet();
    // The first list pairs each benchmark with its baseline, the second gives its limit in
    // seconds: 0.050 is the screen's 50 ms. The names must match the functions registered above.
    return bench::runWithSummary(
        argc, argv,
        {{"load one athlete with his grid", "BM_LoadAthlete", "BM_BaselineLoadAthlete", 2.5},
         {"save one athlete, six entries", "BM_SaveAthlete", "BM_BaselineSaveAthlete", 1.5},
         {"pick list, team lists, counters", "BM_ListsAndCounters", "BM_BaselineListsAndCounters", 2.0}},
        {{"load one athlete with his grid", "BM_LoadAthlete", 0.050},
         {"save one athlete, six entries", "BM_SaveAthlete", 0.050},
         {"pick list, team lists, counters", "BM_ListsAndCounters", 0.050}});
}
