// The other sheets of the heat sheet screen on the large synthetic meet (bench/support/synthmeet.h,
// 10,000 swims, 1,500 athletes, 200 events, 60 teams), seeded by direct writes of heats and lanes
// (eight lanes, fastest heat last) and split into four sessions: lane sheets for all lanes and
// events, relay name sheets for all teams, entry totals of the whole meet, the time line by heat and
// the warm-up totals of all sessions, each built and laid out with its template. Beside them, a plain
// read of the same entries with their athletes and teams in the same run. The rows each document
// wrote are printed beside its time. Also the header-row entry spreadsheet of one team (500 athlete
// rows under 30 event columns, every cell a time): read and previewed with its template, and
// imported into the meet, beside a plain insert of the same swimmers and entries in one
// transaction. Run: build/bench/bench_other_sheets.

#include "common/printreport.h"
#include "exchange/headersheetrun.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "sheets/othersheets.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/outputdigest.h"
#include "support/previewlayout.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "support/synthrounds.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace
{

// Times the building and layout of five meet documents, and the preview and import of an entry
// spreadsheet, over one synthetic meet in a temporary directory. meet() creates and seeds that
// meet on its first call, and spreadsheet() writes its CSV into the same directory on its own
// first call, so later calls share both. The document benchmarks pass a SheetChoices from
// wholeMeet or allSessions to buildAndLayOut, which has bench::LaidOutReports measure the work.
// The import and its plain insert baseline change the shared meet database, so removeSheetTeam
// restores it between runs while the timer is paused.
constexpr quint32 Seed = 29;
// seedMeet and Meet both count to this number, so the SID values in sequences and the numbers
// inside the list items stay the same 1 to 4.
constexpr int Sessions = 4;

// Answers the two boxes of the spreadsheet import itself and passes other boxes on to
// RecordingPrompts. The benchmarks read the inherited messages list to tell whether a run said
// something unexpected.
class NobodyPrompts : public bench::RecordingPrompts
{
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        // The spreadsheet import asks before it starts and reports when it ends.
        if (title == QLatin1String(specialsheetmsg::ImportTitle))
            return vb::Yes;
        // Returning here keeps the normal end-of-import box away from the base class, as the early
        // Yes above does for the opening question. BM_SpreadsheetImport treats a non-empty
        // messages list as a failed import.
        if (title == QLatin1String(specialsheetmsg::CompletedTitle)) {
            completed = prompt;
            return vb::OK;
        }
        return RecordingPrompts::msgBox(prompt, style, title);
    }
    QString completed;
};

NobodyPrompts& nobody()
{
    // One object for the whole program: main hands it to runProgram, and the benchmarks look at
    // the messages of that same object.
    static NobodyPrompts p;
    return p;
}

// Heats of eight lanes by seed time, the fastest heat last, in the round each event swims first;
// four sessions of consecutive events, each event once in its first round.
void seedMeet(Database& db, qint16 lastEvent)
{
    // The heats, rounds and sessions go in under one transaction, which is committed only after
    // the last session row.
    Transaction tx(db);
    // DISTINCT with the SUB filter reduces an event split into several rows to one: rows with a
    // blank or missing SUB or with 'A' are kept, and those of other parts are left out.
    Recordset events = db.openRecordset(QStringLiteral(
        "SELECT DISTINCT EVENTNUM, DESC FROM events WHERE trim(coalesce(SUB, '')) IN ('', 'A') ORDER BY EVENTNUM"));
    bench::HeatsOfEight heats(db);
    Statement round = db.prepare(QStringLiteral(
        "INSERT INTO allsequences (evnum, PF, FMT, BREAK, \"ORDER\", Sequ) VALUES (?, ?, 'H', 0, ?, ?)"));
    // Rounded up so that the last event still falls in the last session: 200 events give 203 / 4 =
    // 50 each, and 202 give 205 / 4 = 51. Rounding down would put event 202 in a fifth session, as
    // 201 / 50 + 1 = 5.
    const int perSession = (lastEvent + Sessions - 1) / Sessions;
    int order = 0;
    for (; !events.eof(); events.moveNext()) {
        const int event = events.field(0).toInt();
        // The event's format decides both how its heats are seeded and whether its round is stored
        // as "P" or "F", so the two agree. Only one round is written for each event.
        const bool pf = isPrelimFinalFormat(events.field(1).toString());
        heats.seed(event, pf);
        // Events count from 1, hence the shift by one before dividing: with 50 to a session, event
        // 50 gives 49 / 50 + 1 = 1 and event 51 gives 50 / 50 + 1 = 2.
        const int session = (event - 1) / perSession + 1;
        // order runs on across sessions instead of starting again at 1, so each round has its own
        // place in the whole meet.
        round.execute({event, pf ? QStringLiteral("P") : QStringLiteral("F"), ++order, session});
    }
    // The integer division (s + 1) / 2 puts two sessions on a day: sessions 1 and 2 on day 1,
    // sessions 3 and 4 on day 2.
    for (int s = 1; s <= Sessions; ++s)
        db.execute(QStringLiteral("INSERT INTO sequences (SID, NAMEE, DAY, START, AmPm, \"BETWEEN\", BETWEENevents, "
                                  "ExtraBack, WarmUpTime, WarmUpAP) VALUES (?, ?, ?, '0830', 'A', 30, 120, 10, "
                                  "'0715', 'A')"),
                   {s, QStringLiteral("Session %1").arg(s), (s + 1) / 2});
    tx.commit();
}

// The shared meet and the values the choices are built from. home comes first, so it is destroyed
// last, and the directory outlives the other members.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    qint16 lastEvent = 0;
    QStringList sessionItems;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        // Opening has to follow the writing of the meet and precede the next two steps: seedMeet
        // works on meetState().MeetDatabase and needs lastEvent to size the sessions.
        bench::openByStartup(home.path());
        lastEvent = bench::lastEventNumber();
        seedMeet(*meetState().MeetDatabase, lastEvent);
        // The items are fixed-width text: a name padded to 40 characters, then the session number
        // padded to 5. Session 2 becomes "Session 2", 31 spaces and "2    ". This first item
        // carries no number.
        sessionItems << QStringLiteral("NO SEQUENCE USED");
        for (int s = 1; s <= Sessions; ++s)
            sessionItems << QStringLiteral("Session %1").arg(s).leftJustified(40) + QString::number(s).leftJustified(5);
        // Has to stay the last item, because allSessions picks it by position. It has the same
        // layout as the sessions, with 0 in the number's place.
        sessionItems << QStringLiteral("ALL for TimeLine/WarmUp").leftJustified(40) + QStringLiteral("0    ");
        std::printf("Synthetic meet (seed %u): %d events, %d individual entries, %d relay entries, %d teams, "
                    "%d lanes, %d sessions.\n",
                    Seed, meet.eventNumbers, meet.individualEntries, meet.relayEntries, meet.teams,
                    meetState().LaneCount, Sessions);
    }
};

Meet& meet()
{
    // Built on the first call. Spreadsheet's constructor calls meet(), so this object is complete
    // before the spreadsheet is and is destroyed after it.
    static Meet m;
    return m;
}

// The choices that cover the whole meet: events 1 to the last, all lanes and all teams. document
// goes into options.opt unchanged, so it must be the number that belongs to the function given to
// buildAndLayOut.
SheetChoices wholeMeet(qint16 document)
{
    SheetChoices c;
    HeatSheetOptions& o = c.options;
    o.opt = document;
    o.Opttimedfinal = 1;
    o.optnumbers = 1;
    o.txtstartnum = QStringLiteral("1");
    o.txtendnum = QString::number(meet().lastEvent);
    o.chkrelaynames = true;
    o.chkemptylanes = true;
    o.chkseedtimes = true;
    o.chkages = true;
    // Kept first, because combowhichlanes is taken from the front of the list below.
    c.laneItems << QStringLiteral("ALL Lanes");
    // Lane items are padded to 7 characters, so "Lane 1" gets one trailing space while "Lane 10"
    // fills the width.
    for (int l = 1; l <= meetState().LaneCount; ++l)
        c.laneItems << QStringLiteral("Lane %1").arg(l).leftJustified(7);
    c.combowhichlanes = c.laneItems.first();
    c.ComboTeam = QStringLiteral("ALL TEAMS");
    c.sequenceItems = meet().sessionItems;
    return c;
}

// All sessions through the list's last item.
SheetChoices allSessions(qint16 document)
{
    SheetChoices c = wholeMeet(document);
    c.options.optnumbers = 4;
    // With four sessions the list has six items, so the index is 5. The index and the item's text
    // are set together and have to name the same item.
    c.sequenceIndex = static_cast<int>(c.sequenceItems.size()) - 1;
    c.options.ComboSequences = c.sequenceItems.last();
    return c;
}

// Runs one document function under LaidOutReports. table names the report table given to measure;
// the warm-up totals pass hstable2, the other documents hstable.
void buildAndLayOut(benchmark::State& state, void (*document)(const SheetChoices&, SheetContext&),
                    const SheetChoices& c, const char* table)
{
    bench::LaidOutReports laidOut(state);
    // Set before measuring and left set afterwards. Since each document benchmark comes through
    // here, they all run with the same value, whichever runs first.
    setupValue(SetupDurationBy) = QStringLiteral("2");
    laidOut.measure(QLatin1String(table), nobody().messages, [&] {
        // The builder is made anew inside the measured function, so nothing it gathered in one run
        // reaches the next. Sequence prepares it from the options before the document function
        // receives it through the context.
        HeatSheetBuilder builder;
        Sequence(c.options, builder);
        SheetContext context{builder, {}, {}, [] { return true; }};
        document(c, context);
        return true;
    });
}

void BM_LaneSheets(benchmark::State& state)
{
    buildAndLayOut(state, &PRINTLANESHEETS, wholeMeet(sheetdoc::LaneSheets), "hstable");
    // Comes after the measuring, so the digest is taken from the rows that the last run left in
    // hstable and its cost stays out of the time.
    bench::printOutputDigest("lane sheets", QStringLiteral("hstable"));
}

void BM_RelaySheets(benchmark::State& state)
{
    buildAndLayOut(state, &RELAYSHEETS, wholeMeet(9), "hstable");
}

void BM_EntryTotals(benchmark::State& state)
{
    buildAndLayOut(state, &ENTRIESPERTEAM, wholeMeet(5), "hstable");
}

void BM_TimeLine(benchmark::State& state)
{
    buildAndLayOut(state, &TIMEFORMEET, allSessions(sheetdoc::MeetDuration), "hstable");
}

void BM_WarmupTotals(benchmark::State& state)
{
    // The one document here measured on hstable2.
    buildAndLayOut(state, &WARMUPLISTS, allSessions(sheetdoc::WarmupTotals), "hstable2");
}

// The baseline: the same entries with their athletes and teams, read once.
void BM_PlainRead(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter shows the rows of a single read, while the items
        // processed multiply that by the iterations.
        rows = 0;
        Recordset rs = meetState().MeetDatabase->openRecordset(QStringLiteral(
            "SELECT entries.eid, entries.event, entries.seedtime, entries.finalheat, entries.finallane, "
            "entries.prelimheat, entries.prelimlane, athletes.first, athletes.last, athletes.age, athletes.sex, "
            "teams.initials FROM entries INNER JOIN athletes ON entries.athleteid = athletes.id INNER JOIN teams ON "
            "athletes.club = teams.teamid"));
        for (; !rs.eof(); rs.moveNext()) {
            // Twelve matches the number of selected columns and has to change with the SELECT.
            // DoNotOptimize keeps the compiler from dropping reads whose values are not used.
            for (int i = 0; i < 12; ++i)
                benchmark::DoNotOptimize(rs.field(i));
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}


// ---- the header-row entry spreadsheet

constexpr int SheetRows = 500;
// An upper limit. If the meet has fewer matching events for a sex, that section simply gets fewer
// columns, and cells counts what was really written.
constexpr int SheetColumns = 30;
// The key that ties the sheet, the plain insert and the cleanup together: removeSheetTeam finds
// the added rows through this name alone.
const char* const SheetTeam = "Bench Sheet Club"; // within the 20 characters of a team name

// Up to 30 individual swimming events of one sex, in event order.
QStringList sheetEvents(const char* sexes)
{
    QStringList out;
    Recordset rs = meetState().MeetDatabase->openRecordset(
        QStringLiteral("SELECT DISTINCT EVENTNUM FROM events WHERE IR = 'I' AND EVENTSEX IN (%1) AND "
                       "STROKENAME NOT LIKE '%DIVING%' ORDER BY EVENTNUM")
            .arg(QLatin1String(sexes)));
    for (; !rs.eof() && out.size() < SheetColumns; rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

// The sheet: a girls' and a boys' section of 250 rows each, every cell a typed time (digits).
struct Spreadsheet {
    QString path;
    qint64 cells = 0;

    Spreadsheet()
    {
        // Written into the meet's own temporary directory, so the file goes away together with the
        // meet.
        path = meet().home.filePath(QStringLiteral("entries.csv"));
        QByteArray text = "MEET NAME,Synthetic Invitational\nENTRY BY TIME\nTEAM NAME,,," + QByteArray(SheetTeam) +
                          ",,,,BSC\n";
        // Runs on over both sections: girls get 1 to 250 and boys 251 to 500. BM_PlainSheetInsert
        // depends on this split when it works out a swimmer's sex from n.
        int n = 0;
        for (const char* sexes : {"'GIRLS', 'WOMENS'", "'BOYS', 'MENS'"}) {
            const QStringList events = sheetEvents(sexes);
            // Character 0 is the opening quote of the SQL list, so the first letter of the word is
            // at index 1.
            text += sexes[1] == 'G' ? "GIRLS\n" : "BOYS\n";
            // Seven fixed columns stand before the events. Each row below must fill the same
            // seven, with YR left empty between two commas, or its times would shift under the
            // wrong events.
            text += "#,FIRST NAME,MI,LAST NAME,YR,AGE,USA NUMBER," + events.join(QLatin1Char(',')).toLatin1() + "\n";
            for (int r = 0; r < SheetRows / 2; ++r) {
                ++n;
                QByteArray row = QByteArray::number(n % 9 + 1) + ",First" + QByteArray::number(n) + ",Q,Last" +
                                 QByteArray::number(n) + ",,12,USA" + QByteArray::number(n);
                for (int k = 0; k < events.size(); ++k) {
                    // Gives 3000 to 11999, varied by swimmer and event but the same in each
                    // program run. Swimmer 1 has 3037 in the first column and 3138 in the second.
                    // BM_PlainSheetInsert repeats the formula, so both must change together.
                    row += ',' + QByteArray::number(3000 + (n * 37 + k * 101) % 9000);
                    ++cells;
                }
                text += row + '\n';
            }
        }
        QFile f(path);
        // A file that cannot be opened or takes only part of the text stops the setup with an
        // exception, so no benchmark measures a shortened sheet.
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            throw std::runtime_error("The spreadsheet could not be written.");
        std::printf("Spreadsheet: %d athlete rows, %lld cells.\n", n, static_cast<long long>(cells));
    }
};

Spreadsheet& spreadsheet()
{
    static Spreadsheet s;
    return s;
}

// Takes out what an import of the sheet added, so that every run imports into the same meet.
void removeSheetTeam()
{
    Database& db = *meetState().MeetDatabase;
    Transaction tx(db);
    // With no such team the result is null and nothing is deleted, so the function may also be
    // called before the first import.
    const QVariant team = db.scalar(QStringLiteral("SELECT TEAMID FROM teams WHERE NAMEE = ?"), {QString::fromLatin1(SheetTeam)});
    if (!team.isNull()) {
        // Entries go first, because they are found through the athletes' CLUB. Once the athletes
        // were deleted, this subquery would find none and the entries would stay behind.
        db.execute(QStringLiteral("DELETE FROM entries WHERE ATHLETEID IN (SELECT ID FROM athletes WHERE CLUB = ?)"), {team});
        db.execute(QStringLiteral("DELETE FROM relaynames WHERE TEAM = ?"), {team});
        db.execute(QStringLiteral("DELETE FROM athletes WHERE CLUB = ?"), {team});
        db.execute(QStringLiteral("DELETE FROM teams WHERE TEAMID = ?"), {team});
    }
    tx.commit();
}

void BM_SpreadsheetPreview(benchmark::State& state)
{
    bench::LaidOutReports laidOut(state);
    // Fetched outside the measured function, so a first call that still has to write the file is
    // not timed.
    const QString path = spreadsheet().path;
    laidOut.measure(QStringLiteral("hstable"), nobody().messages, [&path] {
        SpecialSheetValues v{path, false, QString()};
        return PreviewSpecialSpreadSheet(v);
    });
}

void BM_SpreadsheetImport(benchmark::State& state)
{
    const QString path = spreadsheet().path;
    // Starts from a meet without the team, whatever an earlier benchmark left there.
    removeSheetTeam();
    SpecialImportCounts counts;
    for (auto _ : state) {
        SpecialSheetValues v{path, false, QString()};
        const SpecialImportOutcome outcome = ImportSpecialSpreadSheet(v, {}, &counts);
        // The check and the cleanup are not part of the import, so the timer stands still until
        // the meet is ready for the next run.
        state.PauseTiming();
        if (outcome != SpecialImportOutcome::Completed || !nobody().messages.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("Not imported: %1").arg(nobody().messages.join(' '))));
            break;
        }
        removeSheetTeam();
        state.ResumeTiming();
    }
    state.counters["athletes"] = counts.athletes;
    state.counters["entries"] = counts.individual;
    // An item is one athlete or one individual entry, the same unit that BM_PlainSheetInsert
    // counts.
    state.SetItemsProcessed(state.iterations() * (counts.athletes + counts.individual));
}

// The baseline: the same swimmers and entries written by plain statements in one transaction.
void BM_PlainSheetInsert(benchmark::State& state)
{
    const Spreadsheet& sheet = spreadsheet();
    Database& db = *meetState().MeetDatabase;
    removeSheetTeam();
    // The event lists are read before the loop, so the baseline times only the writing.
    const QStringList girls = sheetEvents("'GIRLS', 'WOMENS'");
    const QStringList boys = sheetEvents("'BOYS', 'MENS'");
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO teams (NAMEE, INITIALS) VALUES (?, 'BSC')"), {QString::fromLatin1(SheetTeam)});
        // Read straight after the team's insert, since the athlete inserts that follow change the
        // last row id. The same holds for id below, which the swimmer's entries need.
        const qint64 team = db.lastInsertRowId();
        Statement athlete = db.prepare(QStringLiteral(
            "INSERT INTO athletes (CLUB, FIRST, LAST, AGE, SCHOOLYR, REG, MI, SEX, IR) VALUES (?, ?, ?, '12', '', ?, 'Q', ?, 'I')"));
        Statement entry = db.prepare(QStringLiteral(
            "INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, EXHIBITION, OVC, RI) VALUES (?, ?, ?, 0, 0, 'I')"));
        for (int n = 1; n <= SheetRows; ++n) {
            // The first 250 are girls, as in the sheet, so each swimmer gets the events of the
            // right section.
            const bool girl = n <= SheetRows / 2;
            athlete.execute({team, QStringLiteral("First%1").arg(n), QStringLiteral("Last%1").arg(n),
                             QStringLiteral("USA%1").arg(n), girl ? QStringLiteral("F") : QStringLiteral("M")});
            const qint64 id = db.lastInsertRowId();
            ++rows;
            const QStringList& events = girl ? girls : boys;
            for (int k = 0; k < events.size(); ++k) {
                // Same number as in the sheet, written as seconds with two decimals: swimmer 1 in
                // the first event has 3037 there and "30.37" here.
                entry.execute({id, events.at(k).toInt(), QString::number((3000 + (n * 37 + k * 101) % 9000) / 100.0, 'f', 2)});
                ++rows;
            }
        }
        tx.commit();
        state.PauseTiming();
        removeSheetTeam();
        state.ResumeTiming();
    }
    // Athletes and entries without the team row: with 30 events in each section, 500 + 500 x 30 =
    // 15500, against 15000 cells.
    state.counters["rows"] = double(rows);
    state.counters["cells"] = double(sheet.cells);
    state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LaneSheets)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RelaySheets)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EntryTotals)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TimeLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WarmupTotals)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SpreadsheetPreview)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSheetInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SpreadsheetImport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The first list pairs a benchmark with its baseline and the second gives a benchmark its
    // limit. Both refer to the functions registered above by name in plain strings, so renaming a
    // function means changing these too; the compiler will not notice a mismatch.
    return bench::runProgram(
        argc, argv, nobody(), meet,
        {{"lane sheets, all lanes and events, per row", "BM_LaneSheets", "BM_PlainRead", 0},
         {"relay name sheets, all teams, per row", "BM_RelaySheets", "BM_PlainRead", 0},
         {"entry totals, whole meet, per row", "BM_EntryTotals", "BM_PlainRead", 0},
         {"time line by heat, all sessions, per row", "BM_TimeLine", "BM_PlainRead", 0},
         {"warm-up totals, all sessions, per row", "BM_WarmupTotals", "BM_PlainRead", 0},
         {"spreadsheet import, against a plain insert of its rows", "BM_SpreadsheetImport",
          "BM_PlainSheetInsert", 0}},
        {{"lane sheets built and laid out", "BM_LaneSheets", 0.7},
         {"relay name sheets built and laid out", "BM_RelaySheets", 1.0},
         {"entry totals built and laid out", "BM_EntryTotals", 1.0},
         {"time line built and laid out", "BM_TimeLine", 1.0},
         {"warm-up totals built and laid out", "BM_WarmupTotals", 1.0},
         {"spreadsheet of 500 rows x 30 events read and previewed", "BM_SpreadsheetPreview", 1.0},
         {"spreadsheet of 500 rows x 30 events imported", "BM_SpreadsheetImport", 1.0}},
        3);
}
