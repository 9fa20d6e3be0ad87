// The comma-delimited entries file on the large synthetic meet (bench/support/synthmeet.h, 10,000
// swims, 1,500 athletes, 200 events): a file of all its individual and relay entries (relays with
// their swimmers) is written, the meet's entries and relay swimmers are taken out, and the file is
// imported into that meet without entries (teams and athletes found, entries and legs added); beside
// it, plain SQLite inserting the same entries and legs in one transaction in the same run. Also the
// preview of the same file (hstable rows laid out with their template). Run: build/bench/bench_comma_import.

#include "common/printreport.h"
#include "exchange/commaimport.h"
#include "exchange/headersheetrun.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "store/timetext.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/previewlayout.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace
{

constexpr quint32 Seed = 31;

class NobodyPrompts : public bench::RecordingPrompts
{
public:
    QString summary;
    int notes = 0;
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        if (title == QLatin1String(specialsheetmsg::ImportTitle))
            return vb::Yes;
        // The file's mixed relays have no sex letter of their own: each is noted, as for a director.
        if (prompt.startsWith(QLatin1String("MAKE A NOTE:"))) {
            ++notes;
            return vb::OK;
        }
        if (title == QLatin1String(commaimportmsg::SummaryTitle)) {
            summary = prompt;
            return vb::OK;
        }
        return RecordingPrompts::msgBox(prompt, style, title);
    }
};

NobodyPrompts& nobody()
{
    static NobodyPrompts p;
    return p;
}

// One row the plain insert writes: an entry, or a leg of the relay entry before it.
struct PlainRow {
    bool leg = false;
    qint64 athlete = 0;
    int event = 0;
    QString seed;
    qint64 team = 0;
    QString letter;
    int position = 0;
    QString round;
};

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    QString path;
    qint64 lastAthlete = 0, lastTeam = 0;
    int individual = 0, relays = 0, legs = 0;
    QVector<PlainRow> plain;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openByStartup(home.path());
        meetState().HeatLaneEntry = 0;
        writeFile();
        Database& db = *meetState().MeetDatabase;
        {
            Transaction tx(db);
            db.execute(QStringLiteral("DELETE FROM relaynames"));
            db.execute(QStringLiteral("DELETE FROM entries"));
            tx.commit();
        }
        lastAthlete = db.scalar(QStringLiteral("SELECT MAX(ID) FROM athletes")).toLongLong();
        lastTeam = db.scalar(QStringLiteral("SELECT MAX(TEAMID) FROM teams")).toLongLong();
        std::printf("Synthetic meet (seed %u): %d events, %d athletes. Comma file: %d individual lines, %d relay "
                    "lines with %d swimmers.\n",
                    Seed, meet.eventNumbers, meet.athletes, individual, relays, legs);
    }

    // The seed as a spreadsheet holds it: digits, the last two hundredths; "NT" without a time.
    static QString digits(const QString& seconds)
    {
        const double v = seconds.trimmed().toDouble();
        if (v <= 0 || v >= 9999)
            return QStringLiteral("NT");
        const qint64 hundredths = qRound64(v * 100);
        const qint64 minutes = hundredths / 6000;
        const qint64 rest = hundredths % 6000;
        return (minutes > 0 ? QString::number(minutes) + QString::number(rest).rightJustified(4, QLatin1Char('0'))
                            : QString::number(rest));
    }

    void writeFile()
    {
        Database& db = *meetState().MeetDatabase;
        QByteArray text;
        Recordset rs = db.openRecordset(QStringLiteral(
            "SELECT t.NAMEE, t.INITIALS, a.FIRST, a.LAST, a.AGE, a.SCHOOLYR, a.SEX, a.REG, e.EVENT, e.SEEDTIME, a.IR, "
            "e.EID, a.ID, t.TEAMID FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID JOIN teams t ON "
            "t.TEAMID = a.CLUB ORDER BY a.IR, e.EID"));
        Statement legRows = db.prepare(QStringLiteral(
            "SELECT a.FIRST, a.LAST, a.AGE, r.POSITION, a.ID FROM relaynames r JOIN athletes a ON a.ID = r.NAMEE "
            "WHERE r.RELAYID = ? AND r.\"ROUND\" = 'F' ORDER BY r.POSITION"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < 10; ++i)
                f << rs.field(i).toString().trimmed().remove(QLatin1Char(','));
            const bool relay = rs.field(10).toString() == QLatin1String("R");
            // A relay line: the relay letter and the team's name.
            if (relay)
                f[3] = f[0];
            f[9] = digits(f[9]);
            PlainRow row{false, rs.field(12).toLongLong(), f[8].toInt(), TimeToSeconds(DigitsToTime(f[9], false), false),
                         rs.field(13).toLongLong(), {}, 0, {}};
            plain << row;
            QStringList line = f;
            if (relay) {
                ++relays;
                line << QString() << QString();
                legRows.reset();
                legRows.bindAll({rs.field(11)});
                while (legRows.step()) {
                    line << legRows.value(0).toString().trimmed() << legRows.value(1).toString().trimmed()
                         << legRows.value(2).toString().trimmed();
                    plain << PlainRow{true, legRows.value(4).toLongLong(), row.event, {}, row.team,
                                      f[2].left(1).toUpper(), legRows.value(3).toInt(), QStringLiteral("F")};
                    ++legs;
                }
            } else {
                ++individual;
            }
            text += line.join(QLatin1Char(',')).toLatin1() + "\r\n";
        }
        path = home.filePath(QStringLiteral("entries.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            throw std::runtime_error("The comma file could not be written.");
    }

    // Takes out what an import added, so that every run imports into the same meet.
    void reset() const
    {
        Database& db = *meetState().MeetDatabase;
        Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM relaynames"));
        db.execute(QStringLiteral("DELETE FROM entries"));
        db.execute(QStringLiteral("DELETE FROM athletes WHERE ID > ?"), {lastAthlete});
        db.execute(QStringLiteral("DELETE FROM teams WHERE TEAMID > ?"), {lastTeam});
        tx.commit();
    }
};

Meet& meet()
{
    static Meet m;
    return m;
}

void BM_CommaImport(benchmark::State& state)
{
    meet().reset();
    CommaImportCounts counts;
    for (auto _ : state) {
        const CommaImportOutcome outcome = ImportCommaEntries(meet().path, {}, &counts);
        state.PauseTiming();
        if (outcome != CommaImportOutcome::Completed || !nobody().messages.isEmpty() || counts.failed != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("Not imported: %1").arg(nobody().messages.join(' '))));
            break;
        }
        meet().reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = counts.individual;
    state.counters["relays"] = counts.relays;
    state.counters["athletes"] = counts.athletes;
    state.SetItemsProcessed(state.iterations() * (counts.individual + counts.relays));
}

// The baseline: the same entries and legs written by plain statements in one transaction.
void BM_PlainInsert(benchmark::State& state)
{
    Database& db = *meetState().MeetDatabase;
    meet().reset();
    qint64 entries = 0;
    for (auto _ : state) {
        entries = 0;
        Transaction tx(db);
        Statement entry = db.prepare(QStringLiteral(
            "INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, EXHIBITION, RI, DBID) VALUES (?, ?, ?, 0, 'I', ?)"));
        Statement leg = db.prepare(QStringLiteral("INSERT INTO relaynames (EVENT, TEAM, LETTER, RELAYID, \"ROUND\", "
                                                  "NAMEE, POSITION) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        qint64 relay = 0;
        for (const PlainRow& r : std::as_const(meet().plain)) {
            if (r.leg) {
                leg.execute({r.event, r.team, r.letter, relay, r.round, r.athlete, r.position});
                continue;
            }
            entry.execute({r.athlete, r.event, r.seed, -1 - entries});
            relay = db.lastInsertRowId();
            ++entries;
        }
        tx.commit();
        state.PauseTiming();
        meet().reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(entries);
    state.SetItemsProcessed(state.iterations() * entries);
}

void BM_CommaPreview(benchmark::State& state)
{
    bench::LaidOutReports(state).measure(QStringLiteral("hstable"), nobody().messages,
                                         [] { return PreviewCommaEntries(meet().path); });
}

BENCHMARK(BM_PlainInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CommaImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CommaPreview)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runProgram(argc, argv, nobody(), meet,
                             {{"comma entries import, against a plain insert of its entries",
                               "BM_CommaImport", "BM_PlainInsert", 0}},
                             {{"comma file of all entries imported", "BM_CommaImport", 1.0},
                              {"comma file of all entries previewed", "BM_CommaPreview", 1.0}},
                             3);
}
