// The SDIF import on the large synthetic meet (bench/support/synthmeet.h): the meet's teams,
// swimmers, individual entries and relays with their legs written as an SDIF file at the public
// record columns (C1, D0, D3, E0, F0; about 13,500 records), then
// - the preview run (importer in preview mode) to the filled hstable, against its time limit;
// - the reader alone over the same bytes, beside a baseline in the same run: the bytes split into
//   lines and decoded, nothing more.
// Run: build/bench/bench_exchange_import. The summary at the end holds the figures against their limits.

#include "common/printreport.h"
#include "exchange/sdifimport.h"
#include "exchange/sdifreader.h"
#include "platform/db/database.h"
#include "platform/textfile.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr quint32 Seed = 29;

QByteArray record(const char* code, std::initializer_list<std::pair<int, QString>> fields)
{
    QByteArray line(160, ' ');
    line.replace(0, 2, code);
    for (const auto& [column, text] : fields) {
        const QByteArray t = text.toLatin1();
        line.replace(column - 1, t.size(), t);
    }
    return line + "\r\n";
}

QString sdifTime(const QVariant& seconds)
{
    const double s = seconds.toString().toDouble();
    if (s <= 0 || s >= 9999)
        return QStringLiteral("NT").rightJustified(8, QLatin1Char(' '));
    const int hundredths = int(s * 100 + 0.5);
    const int minutes = hundredths / 6000;
    const QString secs = QStringLiteral("%1.%2")
                             .arg((hundredths % 6000) / 100, minutes ? 2 : 1, 10, QLatin1Char('0'))
                             .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    return (minutes ? QString::number(minutes) + QLatin1Char(':') + secs : secs).rightJustified(8, QLatin1Char(' '));
}

QString sexCode(const QString& eventSex)
{
    const QString s = eventSex.toUpper();
    if (s.contains(QLatin1String("MIX")))
        return QStringLiteral("X");
    if (s.contains(QLatin1String("GIRL")) || s.contains(QLatin1String("WOMEN")))
        return QStringLiteral("F");
    return QStringLiteral("M");
}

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

struct EventCols {
    QString sex, distance, stroke, ages;
};

// The synthetic meet as another program's entry file.
QByteArray meetAsSdif(int& records)
{
    Database& db = meetDatabase();
    QHash<int, EventCols> events;
    Recordset ev = db.openRecordset(QStringLiteral(
        "SELECT EVENTNUM, EVENTSEX, EVENTDIST, STROKENAME, LOW, HIGH FROM events WHERE COALESCE(SUB, '') IN ('', 'A')"));
    for (; !ev.eof(); ev.moveNext()) {
        const int high = ev.field(5).toInt();
        events.insert(ev.field(0).toInt(),
                      {sexCode(ev.field(1).toString()), ev.field(2).toString().rightJustified(4, QLatin1Char(' ')),
                       strokeCode(ev.field(3).toString()),
                       ev.field(4).toString().rightJustified(2, QLatin1Char('0')).right(2) +
                           (high >= 109 ? QStringLiteral("OV") : QString::number(high).rightJustified(2, QLatin1Char('0')))});
    }
    QByteArray out = record("A0", {{3, QStringLiteral("1")}, {4, QStringLiteral("V3")}, {12, QStringLiteral("01")}});
    out += record("B1", {{12, QStringLiteral("Synthetic Meet")}, {150, QStringLiteral("Y")}});
    records = 2;
    Recordset teams = db.openRecordset(QStringLiteral("SELECT TEAMID, NAMEE, INITIALS, LSC FROM teams ORDER BY TEAMID"));
    for (; !teams.eof(); teams.moveNext()) {
        const int team = teams.field(0).toInt();
        const QString code = teams.field(2).toString().left(4);
        out += record("C1", {{12, teams.field(3).toString().left(2)}, {14, code}, {18, teams.field(1).toString()}});
        ++records;
        Recordset ind = db.openRecordset(
            QStringLiteral("SELECT a.ID, a.LAST, a.FIRST, a.SEX, a.AGE, a.REG, e.EVENT, e.SEEDTIME FROM entries e "
                           "JOIN athletes a ON e.ATHLETEID = a.ID WHERE a.CLUB = ? AND COALESCE(a.IR, '') <> 'R' "
                           "ORDER BY a.ID, e.EVENT"),
            {team});
        int last = -1;
        for (; !ind.eof(); ind.moveNext()) {
            const EventCols e = events.value(ind.field(6).toInt());
            const QString name = ind.field(1).toString() + QStringLiteral(", ") + ind.field(2).toString();
            out += record("D0", {{12, name.left(28)}, {56, QStringLiteral("06152010")},
                                 {64, ind.field(4).toString().rightJustified(2, QLatin1Char('0')).left(2)},
                                 {66, ind.field(3).toString().left(1)}, {67, e.sex}, {68, e.distance}, {72, e.stroke},
                                 {73, QString::number(ind.field(6).toInt()).rightJustified(4, QLatin1Char(' '))},
                                 {77, e.ages}, {89, sdifTime(ind.field(7))}, {97, QStringLiteral("Y")}});
            ++records;
            if (ind.field(0).toInt() != last) {
                out += record("D3", {{3, ind.field(5).toString().left(14)}, {17, ind.field(2).toString().left(15)}});
                ++records;
                last = ind.field(0).toInt();
            }
        }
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

struct Meet {
    QTemporaryDir home;
    QTemporaryDir files;
    bench::SynthMeet meet;
    QByteArray bytes;
    int records = 0;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        bytes = meetAsSdif(records);
        QFile f(files.filePath(QStringLiteral("synthetic.sd3")));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        installReportPreview([](const QString&, qint16, qint16) {});
        std::printf("Synthetic meet (seed %u) as an SDIF file: %d records, %lld bytes.\n", Seed, records,
                    static_cast<long long>(bytes.size()));
    }
};

Meet& theMeet()
{
    static Meet m;
    return m;
}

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
    if (rows < 10000)
        state.SkipWithError("The preview wrote too few rows.");
    state.SetItemsProcessed(state.iterations() * m.records);
}

void BM_Reader(benchmark::State& state)
{
    Meet& m = theMeet();
    for (auto _ : state) {
        const SdifFile f = readSdif(m.bytes);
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
    state.SetItemsProcessed(state.iterations() * m.records);
}

BENCHMARK(BM_Preview)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Reader)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReaderBaseline)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    bench::BenchProgram program(argc, argv, bench::NobodyPrompts::Answer::AlwaysOk);
    theMeet();
    return bench::runWithSummary(argc, argv, {{"SDIF reader over the file", "BM_Reader", "BM_ReaderBaseline", 0}},
                                 {{"preview of the synthetic meet's file to the filled hstable", "BM_Preview", 1.0}}, 5);
}
