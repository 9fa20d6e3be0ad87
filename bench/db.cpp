// The meet-database layer on an ENTRIES-like table of 86 columns: 20,000 rows inserted in one
// transaction, read back through a Recordset, 1,000 of them updated through a Recordset.
// Run: build/bench/bench_db (items_per_second is rows per second).

#include "platform/db/database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

constexpr int Rows = 20000;
constexpr int Updates = 1000;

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
    def.fields[0].autoIncrement = true;
    def.indexes << IndexDef{QStringLiteral("EID"), {QStringLiteral("EID")}, true, true};
    return def;
}

// Values for every column but EID, in column order.
QVariantList rowValues(const TableDef& def, int i)
{
    QVariantList v;
    for (int c = 1; c < def.fields.size(); ++c) {
        const FieldDef& f = def.fields[c];
        switch (f.type) {
        case FieldType::Text:
            v << QStringLiteral("%1").arg(i % 997 + c).left(f.size);
            break;
        case FieldType::Boolean:
            v << (i % 2 == 0);
            break;
        default:
            v << (i + c) % 30000;
        }
    }
    return v;
}

struct MeetFile {
    QTemporaryDir dir;
    TableDef def = entriesDef();
    std::shared_ptr<Database> db;

    MeetFile() { db = Database::create(dir.filePath(QStringLiteral("data1.mdb"))); }

    void create() { db->createTable(def); }

    void fill()
    {
        QStringList names;
        QStringList marks;
        for (int c = 1; c < def.fields.size(); ++c) {
            names << quoteIdentifier(def.fields[c].name);
            marks << QStringLiteral("?");
        }
        Statement st = db->prepare(QStringLiteral("INSERT INTO ENTRIES (%1) VALUES (%2)")
                                       .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        Transaction tx(*db);
        for (int i = 0; i < Rows; ++i)
            st.execute(rowValues(def, i));
        tx.commit();
    }
};

void BM_InsertStatement(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        MeetFile m;
        m.create();
        state.ResumeTiming();
        m.fill();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_InsertStatement)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InsertRecordsetAddNew(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        MeetFile m;
        m.create();
        QList<QVariantList> values;
        for (int i = 0; i < Rows; ++i)
            values << rowValues(m.def, i);
        state.ResumeTiming();
        Transaction tx(*m.db);
        Recordset rs = m.db->openRecordset(QStringLiteral("entries"));
        for (int i = 0; i < Rows; ++i) {
            rs.addNew();
            for (int c = 1; c < m.def.fields.size(); ++c)
                rs.setField(c, values[i][c - 1]);
            rs.update();
        }
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_InsertRecordsetAddNew)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadRecordset(benchmark::State& state)
{
    MeetFile m;
    m.create();
    m.fill();
    for (auto _ : state) {
        Recordset rs = m.db->openRecordset(QStringLiteral("entries"));
        qint64 sum = 0;
        for (; !rs.eof(); rs.moveNext()) {
            for (int c = 0; c < rs.fieldCount(); ++c)
                benchmark::DoNotOptimize(rs.field(c));
            sum += rs.field(QStringLiteral("EVENT")).toInt() +
                   rs.field(QStringLiteral("seedtime")).toString().size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_ReadRecordset)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every 20th row gets a new seed time, heat and lane; `inTransaction` 0 commits row by row, as
// writes to the shared meet tables do.
void BM_UpdateRecordset(benchmark::State& state)
{
    const bool inTransaction = state.range(0) != 0;
    MeetFile m;
    m.create();
    m.fill();
    int round = 0;
    for (auto _ : state) {
        ++round;
        state.PauseTiming(); // the read is measured above
        Recordset rs = m.db->openRecordset(QStringLiteral("SELECT * FROM entries WHERE EVENT >= ?"), {0});
        state.ResumeTiming();
        std::unique_ptr<Transaction> tx = inTransaction ? std::make_unique<Transaction>(*m.db) : nullptr;
        for (int k = 0; k < Updates; ++k) {
            rs.setAbsolutePosition(k * (Rows / Updates));
            rs.edit();
            rs.setField(QStringLiteral("SEEDTIME"),
                        QStringLiteral("%1.%2").arg(30 + k % 60).arg(round % 100));
            rs.setField(QStringLiteral("PRELIMHEAT"), k / 8 + 1);
            rs.setField(QStringLiteral("PRELIMLANE"), k % 8 + 1);
            rs.setField(QStringLiteral("HASCHANGED"), true);
            rs.update();
        }
        if (tx)
            tx->commit();
    }
    state.SetItemsProcessed(state.iterations() * Updates);
}
BENCHMARK(BM_UpdateRecordset)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("oneTransaction")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
