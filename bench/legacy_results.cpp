// The legacy results printer on the large synthetic meet (bench/support/synthmeet.h: 10,000 swims,
// 1,500 athletes, 200 events): every swim as a legacy result line under its event heading, put out
// page by page (one column) into a text file, into the web page and into the media text. No
// baseline exists. Run: build/bench/bench_legacy_results.
#include "platform/db/database.h"
#include "reports/dualsheet.h"
#include "reports/legacyprinter.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QMap>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace
{

// Times LegacyResultsPrinter on input that is prepared once and then shared. Meet writes and opens
// a synthetic meet, then turns its entries into two sets of fixed-column text: one list for the
// whole meet and one list per event for the dual sheet. The three whole-meet benchmarks go through
// run, which feeds the lines singly and decides itself when a page is put out. BM_DualSheet
// instead hands over options with a callback that fetches an event's lines on request.
constexpr quint32 Seed = 37;

struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    QStringList lines; // the report's buffered lines, in order
    QStringList eventLines;
    qint16 lastEvent = 0;
    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openByStartup(home.path());
        qint16 count = 0;
        LoadEventLines(eventLines, count, 0);
        // The last valid index into eventLines, not a count; an empty list gives -1.
        lastEvent = static_cast<qint16>(eventLines.size() - 1);
        // The loop below starts a heading whenever the event number changes, so rows of one event
        // must arrive together. Within an event the seed time is ordered by its numeric value,
        // which makes the running count a finishing place. The inner joins leave out an entry that
        // has no athlete or team.
        Recordset rs = meetState().MeetDatabase->openRecordset(QStringLiteral(
            "SELECT entries.event, athletes.first, athletes.last, teams.namee, entries.seedtime, athletes.IR "
            "FROM entries JOIN athletes ON athletes.ID = entries.AthleteID JOIN teams ON teams.TEAMID = athletes.Club "
            "ORDER BY entries.event, val(entries.seedtime)"));
        int event = -1;
        int place = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const int e = rs.field(0).toInt();
            const bool relay = rs.field(5).toString() == QLatin1String("R");
            // Starting from -1 makes the first row open a heading too. The first row of an event
            // alone decides whether its heading starts with 1 (relay) or 0; event 12 without
            // relays gives "0  Ev #12  EVENT 12;".
            if (e != event) {
                event = e;
                place = 0;
                lines << QStringLiteral("  ") + QString(60, QLatin1Char('-')) + QChar(3);
                lines << (relay ? QStringLiteral("1") : QStringLiteral("0")) +
                             QStringLiteral("  Ev #%1  EVENT %1;").arg(e);
            }
            QString l(90, QLatin1Char(' '));
            // Places are a plain count, so equal times still get different places.
            const QString p = QString::number(++place).rightJustified(5);
            l.replace(0, 5, p);
            l.replace(6, 10, rs.field(1).toString().left(10));
            l.replace(17, 20, rs.field(2).toString().left(20));
            l.replace(27, 1, relay ? rs.field(1).toString().left(1) : l.mid(27, 1));
            l.replace(50, 20, rs.field(3).toString().left(20));
            l.replace(71, 8, QString::number(std::min(999.0, rs.field(4).toString().toDouble()), 'f', 2).rightJustified(8));
            lines << l;
        }
        std::printf("Synthetic meet (seed %u): %lld legacy result lines, %d events.\n", Seed,
                    static_cast<long long>(lines.size()), meet.eventNumbers);
        dualSelection();
    }

    // The dual-meet sheet's input: the result lines of events 1-40 in finishing order (as the
    // caller hands them in from the results selection) and the two teams with the most swims there.
    QMap<int, QStringList> dualLines;
    // Both names stay padded to 20 characters, the form they have inside the result lines; only
    // the console message trims them.
    QString team1, team2;
    void dualSelection()
    {
        Recordset rs = meetState().MeetDatabase->openRecordset(QStringLiteral(
            "SELECT entries.event, athletes.first, athletes.last, teams.namee, entries.seedtime "
            "FROM entries JOIN athletes ON athletes.ID = entries.AthleteID JOIN teams ON teams.TEAMID = athletes.Club "
            "WHERE entries.event <= 40 ORDER BY entries.event, val(entries.seedtime)"));
        QMap<QString, int> swims;
        for (; !rs.eof(); rs.moveNext()) {
            // The same padded text goes into the line and serves as the counting key, so teams
            // that share their first 20 characters count as one.
            const QString team = rs.field(3).toString().left(20).leftJustified(20);
            QString l(75, QLatin1Char(' '));
            // Each piece is padded to exactly the width it replaces, so the line keeps its 75
            // characters and the later offsets stay right.
            l.replace(5, 10, rs.field(1).toString().left(10).leftJustified(10));
            l.replace(15, 20, rs.field(2).toString().left(20).leftJustified(20));
            l.replace(35, 20, team);
            // The cap keeps the number within its eight columns: 1234.5 becomes "  999.00". Text
            // that is not a plain number converts to 0.00.
            l.replace(60, 8, QString::number(std::min(999.0, rs.field(4).toString().toDouble()), 'f', 2).rightJustified(8));
            l.replace(70, 3, QStringLiteral("  1"));
            dualLines[rs.field(0).toInt()] << l;
            ++swims[team];
        }
        QList<QPair<int, QString>> order;
        // Counts are negated so that an ascending sort puts the busiest team first: -40 sorts
        // before -35. Equal counts fall back to name order.
        for (auto it = swims.cbegin(); it != swims.cend(); ++it)
            order << qMakePair(-it.value(), it.key());
        std::sort(order.begin(), order.end());
        // value() yields an empty name instead of reading past the end when fewer than two teams
        // swam.
        team1 = order.value(0).second;
        team2 = order.value(1).second;
        QFile points(meetFolderFile(QStringLiteral("points.qv")));
        if (points.open(QIODevice::WriteOnly))
            points.write("6\r\n9\r\n4\r\n3\r\n2\r\n1\r\n0\r\n3\r\n11\r\n4\r\n2\r\n");
        int shown = 0;
        for (auto it = dualLines.cbegin(); it != dualLines.cend(); ++it)
            shown += static_cast<int>(it.value().size());
        std::printf("Dual sheet: %d result lines in events 1-40; teams %s and %s (%d and %d swims).\n", shown,
                    qPrintable(team1.trimmed()), qPrintable(team2.trimmed()), swims.value(team1), swims.value(team2));
    }
};

Meet& meet()
{
    // Built on the first call rather than before main, then shared by every benchmark; the
    // temporary folder lasts until the program exits.
    static Meet m;
    return m;
}

void run(benchmark::State& state, bool web, bool media)
{
    qint64 rows = 0;
    for (auto _ : state) {
        // A new printer for each pass keeps pages and counters from carrying over; its setup is
        // part of the measured time.
        LegacyResultsPrinter p;
        p.OutputTarget = QStringLiteral("results.txt");
        p.html = web;
        p.apFormat = media;
        p.EventLineArray = meet().eventLines;
        p.EventLoopLast = meet().lastEvent;
        for (const QString& l : meet().lines) {
            p.addLine(l);
            // Checked after every line, so a page goes out once its count reaches 60 or more.
            // Lines added after the last such page are left for finishpg.
            if (p.PageLineCount >= 60)
                p.onecolumn();
        }
        // The last page must be finished before the web page is closed, and both must happen
        // before the text is committed.
        p.finishpg();
        if (web)
            p.endHTML();
        if (!p.commitText(meet().home.path() + QStringLiteral("/legacy.txt")))
            state.SkipWithError("the text file was not written");
        rows = meet().lines.size();
    }
    // Rows include the separator and heading of each event, so 200 events add 400 lines to the
    // number of swims.
    state.counters["rows"] = double(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_TextFile(benchmark::State& state)
{
    run(state, false, false);
}
void BM_WebPage(benchmark::State& state)
{
    run(state, true, false);
}
void BM_MediaText(benchmark::State& state)
{
    run(state, false, true);
}

// The dual-meet sheet of two teams over events 1-40 with team scores, to a text file.
void BM_DualSheet(benchmark::State& state)
{
    DualSheetOptions o;
    o.team1 = meet().team1;
    o.team2 = meet().team2;
    o.teamScores = true;
    // This range matches the event limit in dualSelection's query; events above 40 have no lines
    // stored.
    o.startEvent = 1;
    o.endEvent = 40;
    o.eventLines = meet().eventLines;
    // value() returns an empty list for an event without swims and, unlike operator[], adds
    // nothing to the shared map.
    o.resultLines = [](int event) { return meet().dualLines.value(event); };
    qint64 lines = 0;
    for (auto _ : state) {
        LegacyResultsPrinter p;
        p.OutputTarget = meet().home.path() + QStringLiteral("/dual.txt");
        p.dual(o);
        lines = p.textLines.size();
        if (lines == 0)
            state.SkipWithError("the sheet was not written");
    }
    state.counters["sheet lines"] = double(lines);
}

BENCHMARK(BM_TextFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WebPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MediaText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DualSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The second string of each row repeats a benchmark function's name, so renaming a function
    // means changing it here too.
    return bench::runProgram(argc, argv, bench::NobodyPrompts::Answer::DefaultButton, meet, {},
                             {{"legacy results to a text file", "BM_TextFile", 0.5},
                              {"legacy results to the web page", "BM_WebPage", 0.5},
                              {"legacy results as media text", "BM_MediaText", 0.5},
                              {"dual-meet sheet, 40 events, to a text file", "BM_DualSheet", 0.2}},
                             3);
}
