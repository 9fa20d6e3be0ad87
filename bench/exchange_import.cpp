// The SDIF import on the large synthetic meet (bench/support/synthmeet.h): the meet's teams,
// swimmers, individual entries and relays with their legs written as an SDIF file at the public
// record columns (C1, D0, D3, E0, F0; about 13,500 records), then
// - the preview run (importer in preview mode) to the filled hstable, against its time limit;
// - the reader alone over the same bytes, beside a baseline in the same run: the bytes split into
//   lines and decoded, nothing more.
// - the import of the meet's own SD3 export (file type 09, written by the program's export before the
//   timed part) into the meet emptied of its teams, athletes, entries, legs and splits, beside a
//   baseline in the same run: as many rows inserted by plain prepared statements in one transaction.
// Run: build/bench/bench_exchange_import. The summary at the end holds the figures against their limits.

#include "common/printreport.h"
#include "exchange/sdifexport.h"
#include "exchange/sdifimport.h"
#include "exchange/sdifreader.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/textfile.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

// Given to writeSynthMeet and printed with the record count, so a result can be tied to its data.
constexpr quint32 Seed = 29;

// Builds one record of 160 columns plus CR LF, 162 bytes. Columns count from 1, so column 12 is
// index 11. A text overwrites as many bytes as it has, blanks stay where nothing is put, and where
// two fields overlap the later one wins. Callers must keep a text within its columns: one that ran
// past column 160 would lengthen the record.
QByteArray record(const char* code, std::initializer_list<std::pair<int, QString>> fields)
{
    QByteArray line(160, ' ');
    line.replace(0, 2, code);
    for (const auto& [column, text] : fields) {
        // Latin-1 gives one byte per character, so the size of the text is also the number of
        // columns it takes.
        const QByteArray t = text.toLatin1();
        line.replace(column - 1, t.size(), t);
    }
    return line + "\r\n";
}

// Gives a time eight columns wide. Seconds of 65.43 become 6543 hundredths, 1 minute and 543 left,
// so " 1:05.43"; 32.45 has no minutes and becomes "   32.45". Text that is no number reads as 0
// and, like 9999 and above, gives NT.
QString sdifTime(const QVariant& seconds)
{
    const double s = seconds.toString().toDouble();
    if (s <= 0 || s >= 9999)
        return QStringLiteral("NT").rightJustified(8, QLatin1Char(' '));
    // Rounding to whole hundredths comes before the split into minutes and seconds, so a carry
    // reaches the minutes: 59.996 becomes 6000 hundredths and prints as 1:00.00.
    const int hundredths = int(s * 100 + 0.5);
    const int minutes = hundredths / 6000;
    // Seconds take two digits after a minute and may take one without it: 65.4 gives 1:05.40,
    // while 5.4 gives 5.40.
    const QString secs = QStringLiteral("%1.%2")
                             .arg((hundredths % 6000) / 100, minutes ? 2 : 1, 10, QLatin1Char('0'))
                             .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    return (minutes ? QString::number(minutes) + QLatin1Char(':') + secs : secs).rightJustified(8, QLatin1Char(' '));
}

// The women's words are looked for by name and M is what remains. A test for MEN would not do,
// because WOMEN contains it. An empty or unknown text also gives M.
QString sexCode(const QString& eventSex)
{
    const QString s = eventSex.toUpper();
    if (s.contains(QLatin1String("MIX")))
        return QStringLiteral("X");
    if (s.contains(QLatin1String("GIRL")) || s.contains(QLatin1String("WOMEN")))
        return QStringLiteral("F");
    return QStringLiteral("M");
}

// The order of the tests decides. "Medley Relay" contains both MEDLEY and RELAY, so it is caught
// first and gives 7; another relay then gives 6, and a medley that gets past both is the
// individual one, 5. A name that matches nothing, such as freestyle, gives 1.
QString strokeCode(const QString& stroke)
{
    const QString s = stroke.toUpper();
    if (s.contains(QLatin1String("DIV")))
        return QStringLiteral("H");
    if (s.contains(QLatin1String("MEDLEY RELAY")))
        return QStringLiteral("7");
    if (s.contains(QLatin1String("RELAY")))
        return QStringLiteral("6");
    if (s.contains(QLatin1String("BACK")))
        return QStringLiteral("2");
    if (s.contains(QLatin1String("BREAST")))
        return QStringLiteral("3");
    if (s.contains(QLatin1String("FLY")) || s.contains(QLatin1String("BUTTER")))
        return QStringLiteral("4");
    if (s.contains(QLatin1String("MEDLEY")))
        return QStringLiteral("5");
    return QStringLiteral("1");
}

// Texts already padded to their column widths, so the entry and relay records can place them as
// they are.
struct EventCols {
    QString sex, distance, stroke, ages;
};

// The synthetic meet as another program's entry file.
QByteArray meetAsSdif(int& records)
{
    // Reads the current meet, which therefore has to be open and still filled when this runs.
    Database& db = meetDatabase();
    QHash<int, EventCols> events;
    // The map is keyed by event number alone, and a later row with the same number would replace
    // the earlier one. The filter keeps the rows without a sub-letter and those with A; COALESCE
    // lets a null SUB count as empty.
    Recordset ev = db.openRecordset(QStringLiteral(
        "SELECT EVENTNUM, EVENTSEX, EVENTDIST, STROKENAME, LOW, HIGH FROM events WHERE COALESCE(SUB, '') IN ('', 'A')"));
    for (; !ev.eof(); ev.moveNext()) {
        const int high = ev.field(5).toInt();
        // The age range is four characters, two for each end: 9 to 10 gives 0910, and an upper age
        // of 109 or more becomes OV, so 15 to 109 gives 15OV.
        events.insert(ev.field(0).toInt(),
                      {sexCode(ev.field(1).toString()), ev.field(2).toString().rightJustified(4, QLatin1Char(' ')),
                       strokeCode(ev.field(3).toString()),
                       ev.field(4).toString().rightJustified(2, QLatin1Char('0')).right(2) +
                           (high >= 109 ? QStringLiteral("OV") : QString::number(high).rightJustified(2, QLatin1Char('0')))});
    }
    QByteArray out = record("A0", {{3, QStringLiteral("1")}, {4, QStringLiteral("V3")}, {12, QStringLiteral("01")}});
    out += record("B1", {{12, QStringLiteral("Synthetic Meet")}, {150, QStringLiteral("Y")}});
    // Stands for the A0 and B1 records just written; the loops below add theirs as they go.
    records = 2;
    Recordset teams = db.openRecordset(QStringLiteral("SELECT TEAMID, NAMEE, INITIALS, LSC FROM teams ORDER BY TEAMID"));
    for (; !teams.eof(); teams.moveNext()) {
        const int team = teams.field(0).toInt();
        // Four characters fill columns 14 to 17, so the code ends right before the team name at
        // 18.
        const QString code = teams.field(2).toString().left(4);
        out += record("C1", {{12, teams.field(3).toString().left(2)}, {14, code}, {18, teams.field(1).toString()}});
        ++records;
        // COALESCE keeps athletes whose IR is null, since a comparison of null with 'R' would drop
        // them. Sorting by a.ID keeps the entries of one swimmer together, which the test against
        // last depends on.
        Recordset ind = db.openRecordset(
            QStringLiteral("SELECT a.ID, a.LAST, a.FIRST, a.SEX, a.AGE, a.REG, e.EVENT, e.SEEDTIME FROM entries e "
                           "JOIN athletes a ON e.ATHLETEID = a.ID WHERE a.CLUB = ? AND COALESCE(a.IR, '') <> 'R' "
                           "ORDER BY a.ID, e.EVENT"),
            {team});
        int last = -1;
        for (; !ind.eof(); ind.moveNext()) {
            // An event number missing from the map gives empty texts, and those columns stay
            // blank.
            const EventCols e = events.value(ind.field(6).toInt());
            const QString name = ind.field(1).toString() + QStringLiteral(", ") + ind.field(2).toString();
            // The fields from 64 to 80 touch one another: age 64 and 65, swimmer's sex 66, event
            // sex 67, distance 68 to 71, stroke 72, event number 73 to 76, ages 77 to 80. A width
            // changed in one of them would spill into its neighbour.
            out += record("D0", {{12, name.left(28)}, {56, QStringLiteral("06152010")},
                                 {64, ind.field(4).toString().rightJustified(2, QLatin1Char('0')).left(2)},
                                 {66, ind.field(3).toString().left(1)}, {67, e.sex}, {68, e.distance}, {72, e.stroke},
                                 {73, QString::number(ind.field(6).toInt()).rightJustified(4, QLatin1Char(' '))},
                                 {77, e.ages}, {89, sdifTime(ind.field(7))}, {97, QStringLiteral("Y")}});
            ++records;
            // The D3 follows a swimmer's first D0 and is not repeated: a swimmer with three
            // entries gives D0, D3, D0, D0, four records in all.
            if (ind.field(0).toInt() != last) {
                out += record("D3", {{3, ind.field(5).toString().left(14)}, {17, ind.field(2).toString().left(15)}});
                ++records;
                last = ind.field(0).toInt();
            }
        }
        // A relay team is a row of athletes with IR 'R'. Its FIRST begins with the relay's letter,
        // which goes into the E0 and is repeated on the legs.
        Recordset rel = db.openRecordset(
            QStringLiteral("SELECT a.ID, a.FIRST, e.EVENT, e.SEEDTIME FROM entries e JOIN athletes a ON "
                           "e.ATHLETEID = a.ID WHERE a.CLUB = ? AND a.IR = 'R' ORDER BY e.EVENT, a.FIRST"),
            {team});
        for (; !rel.eof(); rel.moveNext()) {
            const EventCols e = events.value(rel.field(2).toInt());
            out += record("E0", {{12, rel.field(1).toString().left(1)}, {21, e.sex}, {22, e.distance}, {26, e.stroke},
                                 {27, QString::number(rel.field(2).toInt()).rightJustified(4, QLatin1Char(' '))},
                                 {31, e.ages}, {46, sdifTime(rel.field(3))}, {54, QStringLiteral("Y")}});
            ++records;
            Recordset legs = db.openRecordset(
                QStringLiteral("SELECT a.LAST, a.FIRST, r.POSITION FROM relaynames r JOIN athletes a ON r.NAMEE = a.ID "
                               "WHERE r.RELAYID = ? AND r.EVENT = ? ORDER BY r.POSITION"),
                {rel.field(0), rel.field(2)});
            for (; !legs.eof(); legs.moveNext()) {
                // Legs stand directly after the E0 of their relay, in swimming order, with the
                // position at column 79.
                out += record("F0", {{22, rel.field(1).toString().left(1)},
                                     {23, (legs.field(0).toString() + QStringLiteral(", ") + legs.field(1).toString()).left(28)},
                                     {79, QString::number(legs.field(2).toInt())}});
                ++records;
            }
        }
    }
    out += record("Z0", {{12, QStringLiteral("01")}});
    return out;
}

// The save dialog of the export names the benchmark's file.
class SavePrompts : public bench::NobodyPrompts
{
public:
    // Used during the export alone; the program itself runs with the AlwaysOk prompts given in
    // main.
    SavePrompts() : NobodyPrompts(Answer::YesToQuestions) {}
    // Gives the same path whatever the dialog asks, so file has to be set before the export
    // starts.
    QString saveFileName(const QString&, const QString&, const QString&) override { return file; }
    QString file;
};

// Everything the benchmarks share, prepared once outside the timed parts: the open meet, the SDIF
// bytes in memory and on disk, and the program's own export. The constructor must do all of it
// while the meet is full, because the import benchmarks empty it.
struct Meet {
    QTemporaryDir home;
    QTemporaryDir files;
    bench::SynthMeet meet;
    QByteArray bytes;
    int records = 0;
    // Stays false unless the export reports a written file; BM_ImportOwnExport stops on it before
    // its loop.
    bool ownExport = false;
    int ownRecords = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        // The same bytes serve twice: from memory for the reader benchmarks, and as a file for the
        // preview.
        bytes = meetAsSdif(records);
        QFile f(files.filePath(QStringLiteral("synthetic.sd3")));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        // This handler does nothing and stays installed for the rest of the run, so the previews
        // made by BM_Preview also end in it.
        installReportPreview([](const QString&, qint16, qint16) {});
        // The program's own export of the meet (file type 09), for the import.
        SavePrompts save;
        save.file = files.filePath(QStringLiteral("own09.sd3"));
        // The address of a local object is installed here, so the former prompts must be put back
        // before the constructor ends.
        Prompts* before = installPrompts(&save);
        SdifExportSettings x;
        loadSdifScreen(x, false);
        // The file type is held both as an index and as its text; the two are set together so that
        // they name the same entry of the list.
        x.fileTypeIndex = 3;
        x.fileType = QString::fromLatin1(sdiflists::FileTypes[3]);
        x.phone = QStringLiteral("312-555-0199");
        ownExport = ExportNow(x, QString(), QString(), 1, false).written;
        // A record takes 160 columns plus CR LF, so the size divided by 162 is the number of
        // records. A file that does not exist has size 0 and gives 0.
        ownRecords = int(QFile(save.file).size() / 162);
        installPrompts(before);
        std::printf("Synthetic meet (seed %u) as an SDIF file: %d records, %lld bytes.\n", Seed, records,
                    static_cast<long long>(bytes.size()));
    }
};

// Built on the first call; the benchmarks then share the one object. main passes this function as
// the set-up.
Meet& theMeet()
{
    static Meet m;
    return m;
}

// Times the importer from reading the file to the filled listing. The settings stay the same over
// the passes, and the rows are counted after the loop, off the clock.
void BM_Preview(benchmark::State& state)
{
    Meet& m = theMeet();
    SdifImportSettings s;
    s.folder = m.files.path();
    s.file = QStringLiteral("synthetic.sd3");
    s.previewMode = true;
    for (auto _ : state) {
        if (!importer(s))
            state.SkipWithError("The preview did not run to its end.");
    }
    const int rows = meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM hstable")).toInt();
    // A second test beside the importer's own answer: with about 13,500 records going in, a
    // listing below 10,000 rows is taken as a failure.
    if (rows < 10000)
        state.SkipWithError("The preview wrote too few rows.");
    state.SetItemsProcessed(state.iterations() * m.records);
}

// Parses from memory, so no disk access enters the figure.
void BM_Reader(benchmark::State& state)
{
    Meet& m = theMeet();
    for (auto _ : state) {
        const SdifFile f = readSdif(m.bytes);
        // Uses the result, so the compiler cannot drop the parse as dead work.
        benchmark::DoNotOptimize(f.blocks.size());
    }
    state.SetItemsProcessed(state.iterations() * m.records);
}

// The same bytes split into lines and decoded, nothing more.
void BM_ReaderBaseline(benchmark::State& state)
{
    Meet& m = theMeet();
    for (auto _ : state) {
        const QStringList lines = splitLines(fromCp1252(m.bytes));
        benchmark::DoNotOptimize(lines.size());
    }
    // Counted in the same records as BM_Reader, so the two rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * m.records);
}

// Clears the five tables that the import and its baseline fill. Table names cannot be bound as
// parameters, so they are put into the statement text from this fixed list.
void emptyTheMeet()
{
    Database& db = meetDatabase();
    Transaction t(db);
    for (const char* table : {"teams", "athletes", "entries", "relaynames", "splits"})
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    t.commit();
}

// The name goes straight into the SQL text; the callers pass literals from their own lists.
int rowsOf(const char* table)
{
    return meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

// Rows the import wrote, for the baseline: teams, athletes, entries, legs, splits.
int g_written[5] = {0, 0, 0, 0, 0};

// Each pass imports into an emptied meet, so the same work is timed again. The row counts of the
// last pass go to g_written, where BM_ImportBaseline picks them up.
void BM_ImportOwnExport(benchmark::State& state)
{
    Meet& m = theMeet();
    if (!m.ownExport) {
        state.SkipWithError("The program's export wrote no file.");
        return;
    }
    SdifImportSettings s;
    s.folder = m.files.path();
    s.file = QStringLiteral("own09.sd3");
    s.option = 1;
    for (auto _ : state) {
        state.PauseTiming();
        emptyTheMeet();
        state.ResumeTiming();
        if (!importer(s))
            state.SkipWithError("The import did not run to its end.");
    }
    // The order of the names fixes the meaning of the indexes in g_written: 2 is entries, 3 is
    // legs. BM_ImportBaseline has the same list, and both must change together.
    const char* tables[5] = {"teams", "athletes", "entries", "relaynames", "splits"};
    for (int i = 0; i < 5; ++i)
        g_written[i] = rowsOf(tables[i]);
    if (g_written[2] < 5000)
        state.SkipWithError("The import wrote too few entries.");
    state.counters["records"] = m.ownRecords;
    state.counters["entries"] = g_written[2];
    state.SetItemsProcessed(state.iterations() * m.ownRecords);
}

// As many rows as the import wrote, inserted by plain prepared statements in one transaction.
void BM_ImportBaseline(benchmark::State& state)
{
    Meet& m = theMeet();
    Database& db = meetDatabase();
    // True when this benchmark runs without BM_ImportOwnExport before it, for example under a
    // filter.
    if (g_written[2] == 0) {
        // Run first: one import outside the timed part gives the counts.
        SdifImportSettings s;
        s.folder = m.files.path();
        s.file = QStringLiteral("own09.sd3");
        emptyTheMeet();
        importer(s);
        const char* tables[5] = {"teams", "athletes", "entries", "relaynames", "splits"};
        for (int i = 0; i < 5; ++i)
            g_written[i] = rowsOf(tables[i]);
    }
    for (auto _ : state) {
        state.PauseTiming();
        emptyTheMeet();
        state.ResumeTiming();
        // The transaction, the preparing of the five statements and the commit are all timed along
        // with the inserts.
        Transaction t(db);
        Statement team = db.prepare(QStringLiteral("INSERT INTO teams (NAMEE, INITIALS, LSC, DBID) VALUES (?,?,?,?)"));
        // -1 - i gives the rows distinct negative DBID values: -1, -2, -3 and so on.
        for (int i = 0; i < g_written[0]; ++i)
            team.execute({QStringLiteral("TEAM %1").arg(i), QStringLiteral("T%1").arg(i), QStringLiteral("IL"), -1 - i});
        Statement athlete = db.prepare(QStringLiteral(
            "INSERT INTO athletes (FIRST, LAST, BIRTHDATE, SEX, AGE, REG, CLUB, IR, DBID) VALUES (?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < g_written[1]; ++i)
            athlete.execute({QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i),
                             QStringLiteral("01/01/2010"), QStringLiteral("F"), QStringLiteral("10"),
                             QStringLiteral("REG%1").arg(i), 1 + i % 20, QStringLiteral("I"), -1 - i});
        Statement entry = db.prepare(QStringLiteral(
            "INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, SEEDCOURSE, PRELIMTIME, FINALTIME, FINALHEAT, FINALLANE, "
            "RI, DBID, HASCHANGED, ovc, EXHIBITION) VALUES (?,?,?,?,?,?,?,?,?,?,-1,0,0)"));
        // Seven entries go to one athlete: i = 9 gives athlete 1 + 9 / 7 = 2, event 10, heat 1 + 9
        // % 9 = 1 and lane 1 + 9 % 8 = 2.
        for (int i = 0; i < g_written[2]; ++i)
            entry.execute({1 + i / 7, 1 + i % 200, QStringLiteral("65.43"), QStringLiteral("Y"), QStringLiteral(" "),
                           QStringLiteral("64.21"), 1 + i % 9, 1 + i % 8, QStringLiteral("I"), -1 - i});
        Statement leg = db.prepare(QStringLiteral(
            "INSERT INTO relaynames (EVENT, TEAM, LETTER, SEX, AGE, NAMEE, RELAYID, POSITION, \"ROUND\") "
            "VALUES (?,?,?,?,?,?,?,?,'F')"));
        // Four legs share a relay id: i = 5 gives relay 5 / 4 = 1 and position 1 + 5 % 4 = 2.
        for (int i = 0; i < g_written[3]; ++i)
            leg.execute({1 + i % 200, 1 + i % 20, QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("10"), i,
                         i / 4, 1 + i % 4});
        Statement split = db.prepare(QStringLiteral(
            "INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, \"TIME\", \"ROUND\", dectime) VALUES (?,?,?,?,?,?)"));
        // Splits come in fours as well: i = 0 to 3 are splits 1 to 4 of athlete 0, and i = 4
        // starts athlete 1.
        for (int i = 0; i < g_written[4]; ++i)
            split.execute({1 + i % 200, i / 4, 1 + i % 4, QStringLiteral("   30.00"), QStringLiteral("F"),
                           QStringLiteral("30.00")});
        t.commit();
    }
    // Counts the records of the export, not the inserted rows, so that the rate stands on the same
    // unit as the import's.
    state.SetItemsProcessed(state.iterations() * m.ownRecords);
}

BENCHMARK(BM_Preview)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Reader)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReaderBaseline)->Unit(benchmark::kMillisecond)->Iterations(10);
// Registered ahead of its baseline, so in a full run the counts in g_written are there when the
// baseline needs them.
BENCHMARK(BM_ImportOwnExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The first list pairs a benchmark with its baseline, the second names those judged on their
    // own. The names must match the registered functions.
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, theMeet,
        {{"SDIF reader over the file", "BM_Reader", "BM_ReaderBaseline", 0},
         {"import of the meet's own export against plain inserts", "BM_ImportOwnExport", "BM_ImportBaseline",
          0}},
        {{"preview of the synthetic meet's file to the filled hstable", "BM_Preview", 1.0},
         {"import of the meet's own 09 export into the emptied meet", "BM_ImportOwnExport", 1.0}},
        5);
}
