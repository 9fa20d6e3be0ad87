// The meet-database layer against the plain SQLite C API, doing the same work on the same
// ENTRIES-like table of 86 columns (with the layer's CHECK constraints): 20,000 rows inserted in one
// transaction, read back field by field, 1,000 of them updated by key. The summary at the end gives
// each layer figure beside its baseline of the same run; the ratio is the figure to track.
// Run: build/bench/bench_db (items_per_second is rows per second).

#include "platform/db/database.h"
#include "support/ratioreport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// CORVALEN_BENCH_ROWS makes a smaller table, for a run under a profiler.
const int Rows = qEnvironmentVariableIntValue("CORVALEN_BENCH_ROWS") > 0
                     ? qEnvironmentVariableIntValue("CORVALEN_BENCH_ROWS")
                     : 20000;
// Both update benchmarks step through the table by Rows / Updates, an integer division: 20 with
// 20,000 rows, 4 with 4,000. The table needs at least 1,000 rows for the step to stay above zero.
constexpr int Updates = 1000;
// The row-by-row runs use the same step of Rows / Updates, so with 20,000 rows they touch rows 1,
// 21, 41 and so on up to 1,981.
constexpr int UpdatesRowByRow = 100; // each one waits for the disk

// name:type[width] with L Long, I Integer, B Yes/No, T Text.
const char* const Columns =
    "EID:L ATHLETEID:L EVENT:I SEEDTIME:T10 SEEDCOURSE:T1 ENTEREDCOURSE:T1 CONVERTEDSEED:T10 PRELIMHEAT:I "
    "PRELIMLANE:I PRELIMTIME:T10 PRELIMPLACE:I PRELIMHTPLACE:I PRELIMJDPLACE:I PRELIMPOINTS:T10 EXHIBITION:I "
    "SEMIHEAT:I SEMILANE:I SEMITIME:T10 SEMIPLACE:I SEMIHTPLACE:I SEMIJDPLACE:I SEMIPOINTS:T10 FINALHEAT:I "
    "FINALLANE:I FINALTIME:T10 FINALPLACE:I FINALHTPLACE:I FINALJDPLACE:I FINALPOINTS:T10 INACTIVE:T1 "
    "PRELIMSCR:T1 SEMISCR:T1 FINALSCR:T1 RI:T1 MASTERSPLACE:T15 scoreplace:I scoreflag:T10 prelimpadtime:T10 "
    "finalpadtime:T10 prelimbutton1:T10 prelimbutton2:T10 prelimbutton3:T10 finalbutton1:T10 "
    "finalbutton2:T10 "
    "finalbutton3:T10 prelimwatch:T10 finalwatch:T10 scr:I DQ:T5 DQPrelims:T5 PNoShow:T12 FNoShow:T12 "
    "PSCR:T12 "
    "FSCR:T12 PDQ:T12 FDQ:T12 timeplacefinal:I timeplaceprelim:I timeplacesemi:I CourseOrder:I ABC:T5 "
    "SUBB:T5 "
    "DBID:L HASCHANGED:B Bonus:I FinalsTimeFlag:I prelimsTimeFlag:I MULTI:I ovc:I prelimwatch1:T80 "
    "prelimwatch2:T80 prelimwatch3:T80 finalwatch1:T80 finalwatch2:T80 finalwatch3:T80 prelimdolphin1:T80 "
    "prelimdolphin2:T80 prelimdolphin3:T80 finaldolphin1:T80 finaldolphin2:T80 finaldolphin3:T80 "
    "PrelimResultDBID:L PrelimResultHasChanged:I FinalResultDBID:L FinalResultHasChanged:I combineevent:T10";

TableDef entriesDef()
{
    TableDef def{QStringLiteral("ENTRIES"), {}, {}};
    // The pieces of the literal join into one string, and split keeps empty parts. Exactly one
    // space must stand between two columns, also across a line end, or a field without a name
    // would appear.
    for (const QString& column : QString::fromLatin1(Columns).split(QLatin1Char(' '))) {
        const QString name = column.section(QLatin1Char(':'), 0, 0);
        const QString type = column.section(QLatin1Char(':'), 1);
        if (type.startsWith(QLatin1Char('T')))
            def.fields << FieldDef::text(name, type.mid(1).toInt());
        else if (type == QLatin1String("B"))
            def.fields << FieldDef::of(name, FieldType::Boolean);
        else if (type == QLatin1String("I"))
            def.fields << FieldDef::of(name, FieldType::Integer);
        else
            def.fields << FieldDef::of(name, FieldType::Long);
    }
    // EID must stay first in Columns. The inserts leave field 0 out and let the database number
    // the rows, and the loops over the fields start at 1 for that reason.
    def.fields[0].autoIncrement = true;
    def.indexes << IndexDef{QStringLiteral("EID"), {QStringLiteral("EID")}, true, true};
    return def;
}

const TableDef& table()
{
    // Built on the first call and shared from then on, so the insert text, the row values and the
    // created table agree on the order of columns.
    static const TableDef def = entriesDef();
    return def;
}

// Values for every column but EID, in column order.
QVariantList rowValues(int i)
{
    // The values depend only on the row number and the column, so each run and both sides write
    // the same data.
    const TableDef& def = table();
    QVariantList v;
    for (int c = 1; c < def.fields.size(); ++c) {
        const FieldDef& f = def.fields[c];
        switch (f.type) {
        case FieldType::Text:
            // Row 10 in column 4 (SEEDCOURSE, width 1) gives 10 % 997 + 4 = 14, cut to "1".
            // Without the cut the text would be wider than the column is declared.
            v << QStringLiteral("%1").arg(i % 997 + c).left(f.size);
            break;
        case FieldType::Boolean:
            v << (i % 2 == 0);
            break;
        default:
            // The remainder keeps the number below 30,000, which fits a signed 16-bit integer, so
            // Integer and Long columns can share this branch.
            v << (i + c) % 30000;
        }
    }
    return v;
}

// The rows as the program holds them (QVariants) and as a C program holds them (bytes, integers).
struct CValue {
    // Tells which of the two members below holds the value: bytes when true, number when false.
    bool text = false;
    std::string bytes;
    sqlite3_int64 number = 0;
};

// Holds each row in both forms. They are made once, ahead of the timed loops, so neither side is
// charged for turning QVariants into plain values.
struct Data {
    std::vector<QVariantList> variants;
    std::vector<std::vector<CValue>> plain;
    QString insertSql;

    Data()
    {
        QStringList names;
        QStringList marks;
        // Starts at 1 to skip EID. The names follow the order of rowValues, so the value at index
        // c - 1 belongs to column c. With 86 columns the statement has 85 placeholders.
        for (int c = 1; c < table().fields.size(); ++c) {
            names << quoteIdentifier(table().fields[c].name);
            marks << QStringLiteral("?");
        }
        insertSql = QStringLiteral("INSERT INTO ENTRIES (%1) VALUES (%2)")
                        .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        for (int i = 0; i < Rows; ++i) {
            variants.push_back(rowValues(i));
            std::vector<CValue> row;
            for (const QVariant& v : variants.back()) {
                CValue c;
                if (v.typeId() == QMetaType::QString) {
                    c.text = true;
                    c.bytes = v.toString().toStdString();
                } else {
                    // A true Yes/No value is written as -1, the same number plainUpdate binds for
                    // HASCHANGED.
                    c.number = v.typeId() == QMetaType::Bool ? (v.toBool() ? -1 : 0) : v.toLongLong();
                }
                row.push_back(std::move(c));
            }
            plain.push_back(std::move(row));
        }
    }
};

const Data& data()
{
    // Built on first use and kept until the program ends. The insert benchmarks call data() before
    // their loops so that this work is not timed, and plainInsert binds pointers straight into it.
    static const Data d;
    return d;
}

// A new file with the empty table, made by the layer; `filled` adds the rows.
struct MeetFile {
    // The order of these members matters. path is made from dir, and since members are destroyed
    // in reverse, db lets go of the database before dir removes the folder.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("data1.mdb"));
    // The baselines reset this pointer once the table is ready, so that the plain connection takes
    // over a file this object no longer holds open.
    std::shared_ptr<Database> db;

    explicit MeetFile(bool filled = false)
    {
        db = Database::create(path);
        db->createTable(table());
        if (filled)
            fill();
    }

    // Defined further down, because it fills the table through layerInsert.
    void fill();
};

// A plain connection on a file, set up as the layer sets up its own (journal DELETE, same cache).
struct Plain {
    sqlite3* db = nullptr;

    explicit Plain(const QString& path)
    {
        // Without the CREATE flag SQLite opens only an existing file, so the MeetFile has to be
        // made first.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open");
        // Waits up to five seconds for a lock held by another connection before a statement fails
        // as busy.
        sqlite3_busy_timeout(db, 5000);
        exec("PRAGMA journal_mode=DELETE");
        // A negative cache size counts KiB, so this is 32 MiB whatever the page size.
        exec("PRAGMA cache_size=-32768");
    }
    ~Plain() { sqlite3_close_v2(db); }
    void exec(const char* sql)
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    // The caller owns the returned statement and has to finalize it.
    sqlite3_stmt* prepare(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return st;
    }
    // Runs a statement that returns no rows, then resets it for the next run. A reset keeps the
    // bound values, so a caller must bind again each parameter that changes.
    void done(sqlite3_stmt* st)
    {
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(st);
    }
};

// The work that each benchmark times stands in a function of its own, so that a profile of the
// binary (CORVALEN_BENCH_ROWS=4000 valgrind --tool=callgrind) shows the two sides apart.

[[gnu::noinline]] void plainInsert(Plain& p)
{
    sqlite3_stmt* st = p.prepare(data().insertSql.toStdString());
    // One transaction around all the rows means one commit instead of one per row. IMMEDIATE takes
    // the write lock here rather than at the first insert.
    p.exec("BEGIN IMMEDIATE");
    for (const std::vector<CValue>& row : data().plain) {
        for (int c = 0; c < int(row.size()); ++c) {
            const CValue& v = row[c];
            if (v.text)
                sqlite3_bind_text(st, c + 1, v.bytes.c_str(), -1, SQLITE_STATIC);
            else
                sqlite3_bind_int64(st, c + 1, v.number);
        }
        p.done(st);
    }
    p.exec("COMMIT");
    sqlite3_finalize(st);
}

// The counterpart of plainInsert: one statement prepared once, one transaction, and the commit
// inside the timed function, so that the writing to disk counts on both sides.
[[gnu::noinline]] void layerInsert(Database& db)
{
    Statement st = db.prepare(data().insertSql);
    Transaction tx(db);
    for (const QVariantList& row : data().variants)
        st.execute(row);
    tx.commit();
}

void MeetFile::fill()
{
    layerInsert(*db);
}

// Adds the same rows through a Recordset, setting field after field, so its distance from
// layerInsert is the price of addNew, setField and update.
[[gnu::noinline]] void layerAddNew(Database& db)
{
    const int fields = int(table().fields.size());
    Transaction tx(db);
    Recordset rs = db.openRecordset(QStringLiteral("entries"));
    for (const QVariantList& row : data().variants) {
        rs.addNew();
        // Field 0, EID, is left unset. The row values begin at column 1, hence the shift by one.
        for (int c = 1; c < fields; ++c)
            rs.setField(c, row[c - 1]);
        rs.update();
    }
    tx.commit();
}

[[gnu::noinline]] void plainRead(Plain& p)
{
    sqlite3_stmt* st = p.prepare("SELECT * FROM ENTRIES ORDER BY rowid");
    const int n = sqlite3_column_count(st);
    // The sum uses each value read and is handed to DoNotOptimize at the end; otherwise the
    // compiler could drop the reads as unused.
    qint64 sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            // The type is asked for each value, since SQLite stores it with the value and not with
            // the column. This is the least a C program does to read a row of unknown types.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                sum += sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                sum += qint64(sqlite3_column_double(st, c));
                break;
            case SQLITE_NULL:
                break;
            default:
                // The text is fetched before its length, so that sqlite3_column_bytes measures the
                // UTF-8 form just returned.
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                sum += sqlite3_column_bytes(st, c);
            }
        }
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sum);
}

[[gnu::noinline]] void layerRead(Database& db)
{
    Recordset rs = db.openRecordset(QStringLiteral("entries"));
    qint64 sum = 0;
    for (; !rs.eof(); rs.moveNext()) {
        for (int c = 0; c < rs.fieldCount(); ++c)
            benchmark::DoNotOptimize(rs.field(c));
        // Two fields of each row are fetched again by name, one in another case than its
        // definition (seedtime for SEEDTIME). The layer's figure thus includes looking up names,
        // which plainRead has no match for.
        sum += rs.field(QStringLiteral("EVENT")).toInt() +
               rs.field(QStringLiteral("seedtime")).toString().size();
    }
    benchmark::DoNotOptimize(sum);
}

// The new seed times of one round of updates.
std::vector<std::string> seedTexts(int updates, int round)
{
    // For k = 61 in round 3 the text is "31.3": 30 + 61 % 60, then the round. The texts repeat
    // after 100 rounds.
    std::vector<std::string> seeds;
    for (int k = 0; k < updates; ++k)
        seeds.push_back(std::to_string(30 + k % 60) + "." + std::to_string(round % 100));
    return seeds;
}

// Every 20th row gets a new seed time, heat and lane, and is marked changed.
[[gnu::noinline]] void plainUpdate(Plain& p, sqlite3_stmt* st, const std::vector<std::string>& seeds,
                                   bool inTransaction)
{
    // Without this each UPDATE is a transaction of its own and commits by itself, which is the
    // row-by-row case.
    if (inTransaction)
        p.exec("BEGIN IMMEDIATE");
    for (int k = 0; k < int(seeds.size()); ++k) {
        // Bound without a copy, so the caller's vector of seeds must stay unchanged until the loop
        // is over.
        sqlite3_bind_text(st, 1, seeds[size_t(k)].c_str(), -1, SQLITE_STATIC);
        // Eight lanes to a heat: k = 17 gives heat 3, lane 2.
        sqlite3_bind_int(st, 2, k / 8 + 1);
        sqlite3_bind_int(st, 3, k % 8 + 1);
        sqlite3_bind_int(st, 4, -1);
        // The rows went into an empty table, so rowids run from 1. With 20,000 rows, k = 3 updates
        // rowid 61.
        sqlite3_bind_int64(st, 5, k * (Rows / Updates) + 1);
        p.done(st);
    }
    if (inTransaction)
        p.exec("COMMIT");
}

[[gnu::noinline]] void layerUpdate(Database& db, Recordset& rs, const QStringList& seeds, bool inTransaction)
{
    // A null pointer stands for the row-by-row case, in which no transaction is opened around the
    // updates.
    std::unique_ptr<Transaction> tx = inTransaction ? std::make_unique<Transaction>(db) : nullptr;
    for (int k = 0; k < int(seeds.size()); ++k) {
        // Positions count from 0 where rowids count from 1: k = 3 gives position 60, the row that
        // plainUpdate reaches as rowid 61.
        rs.setAbsolutePosition(k * (Rows / Updates));
        rs.edit();
        rs.setField(QStringLiteral("SEEDTIME"), seeds[k]);
        rs.setField(QStringLiteral("PRELIMHEAT"), k / 8 + 1);
        rs.setField(QStringLiteral("PRELIMLANE"), k % 8 + 1);
        rs.setField(QStringLiteral("HASCHANGED"), true);
        rs.update();
    }
    if (tx)
        tx->commit();
}

void BM_BaselineInsert(benchmark::State& state)
{
    // Builds the shared rows now, or the first iteration would pay for them.
    data();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets a fresh file with an empty table, made while the clock stands. Both
        // objects live on the heap so that they can be destroyed at a chosen point, again outside
        // the timing.
        auto m = std::make_unique<MeetFile>();
        m->db.reset();
        auto p = std::make_unique<Plain>(m->path);
        state.ResumeTiming();
        plainInsert(*p);
        state.PauseTiming(); // closing and removing the file is no part of the work
        // The connection closes first, then the folder with the file is removed.
        p.reset();
        m.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_InsertStatement(benchmark::State& state)
{
    data();
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<MeetFile>();
        // Only the insert with its commit is timed; creating and deleting the file are not.
        state.ResumeTiming();
        layerInsert(*m->db);
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_InsertRecordsetAddNew(benchmark::State& state)
{
    data();
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<MeetFile>();
        state.ResumeTiming();
        layerAddNew(*m->db);
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_BaselineRead(benchmark::State& state)
{
    // One filled file serves the whole run, since reading changes nothing. The fill stands before
    // the loop and is not timed.
    MeetFile m(true);
    m.db.reset();
    Plain p(m.path);
    for (auto _ : state)
        plainRead(p);
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_ReadRecordset(benchmark::State& state)
{
    MeetFile m(true);
    for (auto _ : state)
        layerRead(*m.db);
    state.SetItemsProcessed(state.iterations() * Rows);
}

// `oneTransaction` 0 commits row by row, as writes to the shared meet tables do.
void BM_BaselineUpdate(benchmark::State& state)
{
    // The argument picks both the mode and the amount of work: 1,000 updates in one transaction,
    // or 100 that commit singly.
    const bool inTransaction = state.range(0) != 0;
    const int updates = inTransaction ? Updates : UpdatesRowByRow;
    MeetFile m(true);
    m.db.reset();
    Plain p(m.path);
    sqlite3_stmt* st = p.prepare(
        "UPDATE ENTRIES SET SEEDTIME = ?, PRELIMHEAT = ?, PRELIMLANE = ?, HASCHANGED = ? WHERE rowid = ?");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Counting the round up gives each iteration other seed texts, so the seeds written differ
        // from those already in the table. Building the strings is kept out of the timing.
        const std::vector<std::string> seeds = seedTexts(updates, ++round);
        state.ResumeTiming();
        plainUpdate(p, st, seeds, inTransaction);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * updates);
}

void BM_UpdateRecordset(benchmark::State& state)
{
    const bool inTransaction = state.range(0) != 0;
    const int updates = inTransaction ? Updates : UpdatesRowByRow;
    MeetFile m(true);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming(); // the read is measured above
        // The values made for EVENT are never negative, so the condition keeps all rows and the
        // positions used in layerUpdate span the whole table.
        Recordset rs = m.db->openRecordset(QStringLiteral("SELECT * FROM entries WHERE EVENT >= ?"), {0});
        QStringList seeds;
        for (const std::string& seed : seedTexts(updates, ++round))
            seeds << QString::fromStdString(seed);
        state.ResumeTiming();
        layerUpdate(*m.db, rs, seeds, inTransaction);
        state.PauseTiming();
        rs.close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * updates);
}

void settings(benchmark::internal::Benchmark* b)
{
    // The number of iterations is fixed, so the library does not choose its own and each benchmark
    // does the same amount of work.
    b->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_BaselineInsert)->Apply(settings);
BENCHMARK(BM_InsertStatement)->Apply(settings);
BENCHMARK(BM_InsertRecordsetAddNew)->Apply(settings);
BENCHMARK(BM_BaselineRead)->Apply(settings);
BENCHMARK(BM_ReadRecordset)->Apply(settings);
// The argument's name and value become part of the benchmark's name, as in "oneTransaction:1". The
// table in main refers to the runs by these names, so a change here has to be made there too.
BENCHMARK(BM_BaselineUpdate)->Arg(1)->Arg(0)->ArgName("oneTransaction")->Apply(settings);
BENCHMARK(BM_UpdateRecordset)->Arg(1)->Arg(0)->ArgName("oneTransaction")->Apply(settings);

} // namespace

int main(int argc, char** argv)
{
    // Each line pairs a benchmark of the layer with its baseline by name. These are plain strings
    // that the compiler does not check against the functions above.
    return bench::runWithSummary(
        argc, argv,
        {{"insert, prepared Statement", "BM_InsertStatement", "BM_BaselineInsert", 1.3},
         {"insert, Recordset addNew/update", "BM_InsertRecordsetAddNew", "BM_BaselineInsert", 2.0},
         {"read every field, Recordset", "BM_ReadRecordset", "BM_BaselineRead", 2.0},
         {"keyed update, one transaction", "BM_UpdateRecordset/oneTransaction:1",
          "BM_BaselineUpdate/oneTransaction:1", 1.3},
         {"keyed update, row by row", "BM_UpdateRecordset/oneTransaction:0",
          "BM_BaselineUpdate/oneTransaction:0", 0}},
        {}, 7);
}
