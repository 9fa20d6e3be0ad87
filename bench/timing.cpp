// The timing consoles on the large synthetic meet (bench/support/synthmeet.h): ProcessTimes for one
// heat of ten lanes with 66 splits each (a 1650 free in a 25 pool) into the heat's working rows,
// entries and splits; and the reading and decoding of a race file for every heat of the meet, the
// four pushed-console families in turn; every frame of a 500-event upload to each console; the CTS
// Dolphin session list over a folder of 2,000 race files, and one race read and laid out by the
// watch-file view in either kind.
// Run: build/bench/bench_timing. The summary at the end holds the figures against their limits.

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/resultsstate.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "timing/colorado.h"
#include "timing/daktronics.h"
#include "timing/dolphinsessions.h"
#include "timing/processtimes.h"
#include "timing/racefiles.h"
#include "timing/timerreceive.h"
#include "timing/watchview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace
{

// Printed with the heat count, so that a figure can be tied to the data it was measured on.
constexpr quint32 Seed = 23;

// Always eight characters while the minutes stay below 100, with the minutes padded by a blank:
// 1511 gives " 0:15.11" and 99110 gives "16:31.10". prepareHeat joins these fields without
// separators, so the width is what keeps the splits apart.
QString field(int hundredths)
{
    const int minutes = hundredths / 6000;
    const int rest = hundredths % 6000;
    return QStringLiteral("%1:%2.%3")
        .arg(minutes, 2, 10, QLatin1Char(' '))
        .arg(rest / 100, 2, 10, QLatin1Char('0'))
        .arg(rest % 100, 2, 10, QLatin1Char('0'));
}

// The zero-padded form for file texts: 2807 gives "00:28.07" with colon and "002807" without. The
// minutes are taken modulo 100, so the width stays at eight or six characters.
QByteArray mm(int hundredths, bool colon)
{
    const int minutes = hundredths / 6000;
    const int rest = hundredths % 6000;
    return QStringLiteral("%1%2%3%4%5")
        .arg(minutes % 100, 2, 10, QLatin1Char('0'))
        .arg(colon ? QStringLiteral(":") : QString())
        .arg(rest / 100, 2, 10, QLatin1Char('0'))
        .arg(colon ? QStringLiteral(".") : QString())
        .arg(rest % 100, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

// A race file's text for a heat of ten lanes, by family.
QByteArray raceText(racefiles::Family family, int event, int heat, int lengths)
{
    // These blank-padded forms serve the Daktronic1000 text; Omega and Kyrotech pad with zeros
    // instead.
    const QByteArray ev = QByteArray::number(event).rightJustified(3, ' ');
    const QByteArray ht = QByteArray::number(heat).rightJustified(2, ' ');
    QByteArray t;
    // The times are cumulative and differ by lane: lap 2, lane 3 is 2 * 2800 + 3 * 7 = 5621, or
    // 00:56.21.
    switch (family) {
    case racefiles::Family::Daktronic1000:
        t = "EVENT " + ev + "  HEAT " + ht + "\r\n";
        for (int lap = 1; lap <= lengths; ++lap) {
            // Each row has a 19-character lead-in and then 13 characters a lane: one digit, two
            // blanks, the eight-character time and two blanks. Lane 10 is written as digit 0.
            t += "LAP" + QByteArray(16, ' ');
            for (int lane = 1; lane <= 10; ++lane)
                t += QByteArray::number(lane % 10) + "  " + mm(lap * 2800 + lane * 7, true) + "  ";
            t += "\r\n";
        }
        break;
    case racefiles::Family::Omega:
        t = "OSM3      " + QByteArray::number(event).rightJustified(3, '0') +
            QByteArray::number(heat).rightJustified(2, '0');
        // One line for each lap and lane, each opened by its line feed instead of closed by it;
        // the header therefore needs none of its own.
        for (int lap = 1; lap <= lengths; ++lap)
            for (int lane = 1; lane <= 10; ++lane)
                t += "\n" + QByteArray::number(lane % 10) + "      " + mm(lap * 2800 + lane * 7, true);
        t += "\n";
        break;
    case racefiles::Family::Kyrotech:
        t = "KYRO  " + QByteArray::number(event).rightJustified(3, '0') +
            QByteArray::number(heat).rightJustified(2, '0') + " \r";
        // The times at the full distance come first, in rows starting 01. The earlier laps follow
        // in rows starting 02, with two extra blanks before the time.
        for (int lane = 1; lane <= 10; ++lane)
            t += "01" + QByteArray::number(lane).rightJustified(2, '0') +
                 mm(lengths * 2800 + lane * 7, false) + "\r";
        // Stops one short of lengths because the last lap is already in the 01 rows: with 4
        // lengths there are 10 of those and 30 split rows.
        for (int lap = 1; lap < lengths; ++lap)
            for (int lane = 1; lane <= 10; ++lane)
                t += "02" + QByteArray::number(lane).rightJustified(2, '0') + "  " +
                     mm(lap * 2800 + lane * 7, false) + "\r";
        break;
    case racefiles::Family::TimeTech:
        // This text holds neither event nor heat; only the file name carries them. It has eight
        // lanes, each opened by the byte 160 + lane, and a single time per lane, so lengths
        // changes the time but not the size.
        t = QByteArray(1, char(160)) + "HDR";
        for (int lane = 1; lane <= 8; ++lane)
            t += QByteArray(1, char(160 + lane)) + "xx" + mm(lengths * 2800 + lane * 7, false);
        break;
    }
    return t + "\r\n";
}

// The state shared by the benchmarks: the opened meet, one prepared heat for ProcessTimes, the
// race files to decode and the watch files. Nothing rebuilds it between benchmarks.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet meet;
    ResultsScreenState state;
    QStringList laneTimes;
    // The family is kept beside the path because the decoder has to be told which layout to
    // expect.
    struct RaceFile {
        racefiles::Family family;
        QString path;
    };
    std::vector<RaceFile> raceFiles;
    // Indexed by lane from 1; entry 0 is a filler.
    QList<qint64> watchEntryIds;

    Meet()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        MeetState& s = meetState();
        // Both databases are needed: prepareHeat reads entries from the meet's and writes the
        // working rows to the report's.
        if (!s.MeetDatabase || !s.ReportDatabase)
            throw std::runtime_error("the synthetic meet did not open");
        // prepareHeat comes before writeRaceFiles, which prints the event number that prepareHeat
        // chooses.
        prepareHeat();
        writeRaceFiles();
        writeWatchFiles();
    }

    // The timer-file folder: 20 Dolphin sessions of 100 races each, and one wireless-watch race.
    void writeWatchFiles()
    {
        const QString folder = home.path() + QStringLiteral("/Timer");
        QDir().mkpath(folder);
        // Points the setup at the new folder, which the session list and the watch views are
        // measured on.
        setupValue(SetupTimerFileFolder) = folder;
        for (int session = 1; session <= 20; ++session) {
            for (int race = 1; race <= 100; ++race) {
                // Session 12, race 57 becomes 012-057-01A-0057.do3, the race that
                // BM_WatchViewDolphinRace asks for.
                const QString name = QStringLiteral("%1-%2-01A-%3.do3")
                                         .arg(session, 3, 10, QLatin1Char('0'))
                                         .arg(race, 3, 10, QLatin1Char('0'))
                                         .arg(race, 4, 10, QLatin1Char('0'));
                QFile f(folder + QLatin1Char('/') + name);
                if (!f.open(QIODevice::WriteOnly))
                    throw std::runtime_error("a Dolphin file could not be written");
                QByteArray text = "E" + QByteArray::number(race) + ";H1;R" + QByteArray::number(race) + "\r\n";
                // Three watch times a lane. For lane 1, "003007" becomes "0030.07" and, cut by
                // two, "30.07"; the other two are 30.10 and 30.08. The cut drops the minutes, so
                // it holds only for times under a minute.
                for (int lane = 1; lane <= 10; ++lane)
                    text += QByteArray::number(lane) + ";" + mm(3000 + lane * 7, false).insert(4, '.').mid(2) + ";" +
                            mm(3003 + lane * 7, false).insert(4, '.').mid(2) + ";" +
                            mm(3001 + lane * 7, false).insert(4, '.').mid(2) + ";\r\n";
                f.write(text);
            }
        }
        // The name starts with round F, event 001 and heat 01, matching what
        // BM_WatchViewWirelessRace passes to begin.
        QFile wts(folder + QStringLiteral("/F00101AAAA.WTS"));
        if (!wts.open(QIODevice::WriteOnly))
            throw std::runtime_error("a wireless-watch file could not be written");
        // Lane 3, button 2 is written "3;B2;33.12"; lane 10 has times from 30.11.
        for (int lane = 1; lane <= 10; ++lane)
            for (int b = 1; b <= 3; ++b)
                wts.write(QByteArray::number(lane) + ";B" + QByteArray::number(b) + ";3" +
                          QByteArray::number(lane % 10) + "." + QByteArray::number(10 + b) + "\r\n");
        Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT EID FROM entries ORDER BY EID LIMIT 10"));
        // Starts with the filler so that the first entry read lands at index 1, for lane 1.
        watchEntryIds = {0};
        for (; !rs.eof(); rs.moveNext())
            watchEntryIds.append(rs.field(0).toLongLong());
    }

    // Ten working rows of heat 1 of an individual event, each with a real entry; 66 splits a lane.
    void prepareHeat()
    {
        // Takes the lowest-numbered event with at least ten individual entries, and its ten lowest
        // entry ids, so the choice is the same for the same meet.
        Recordset rs = meetDatabase().openRecordset(QStringLiteral(
            "SELECT event, EID, ATHLETEID FROM entries WHERE ri = 'I' AND event = (SELECT event FROM "
            "entries WHERE ri = 'I' GROUP BY event HAVING count(*) >= 10 ORDER BY event LIMIT 1) "
            "ORDER BY EID LIMIT 10"));
        Database& report = *meetState().ReportDatabase;
        // Cleared first, so that the table holds just the ten rows of this heat.
        report.execute(QStringLiteral("DELETE FROM hstable6"));
        int lane = 1;
        for (; !rs.eof(); rs.moveNext(), ++lane) {
            state.EventNumber = static_cast<qint16>(rs.field(0).toInt());
            // HEAT is '1', the heat that the benchmark passes to ProcessTimes. ID and ATHID come
            // from a real entry, so the times have an entry to be written to.
            report.execute(
                QStringLiteral("INSERT INTO hstable6 (HEAT, LANE, NAMEE, ID, ATHID, EXHIB, TIME) VALUES "
                               "('1', ?, 'Swimmer', ?, ?, 0, '')"),
                {QString::number(lane), rs.field(1), rs.field(2)});
        }
        state.RoundFlag = QStringLiteral("F");
        state.HeatCount = 1;
        // Thirteen empty strings, indexes 0 to 12; lanes 1 to 10 are filled, so the index is the
        // lane number.
        laneTimes = QStringList(13);
        for (int l = 1; l <= 10; ++l) {
            // One blank field of eight characters comes before the splits, so a lane's text is 67
            // * 8 = 536 characters. Lane 2 begins its splits with 1522, " 0:15.22".
            QString text = QStringLiteral("        ");
            for (int k = 1; k <= 66; ++k)
                text += field(k * 1500 + l * 11);
            laneTimes[l] = text;
        }
    }

    void writeRaceFiles()
    {
        // The meet's heats: its individual entries eight to a heat.
        Recordset rs = meetDatabase().openRecordset(QStringLiteral(
            "SELECT event, count(*) FROM entries WHERE ri = 'I' GROUP BY event ORDER BY event"));
        const racefiles::Family families[] = {racefiles::Family::Daktronic1000, racefiles::Family::Omega,
                                              racefiles::Family::Kyrotech, racefiles::Family::TimeTech};
        const QDir folder(meetFolderPath());
        int i = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const int event = rs.field(0).toInt();
            // Rounds up, so a part-filled heat counts: 17 entries give (17 + 7) / 8 = 3 heats.
            const int heats = (rs.field(1).toInt() + 7) / 8;
            for (int heat = 1; heat <= heats; ++heat, ++i) {
                // i runs on across events, so the families alternate over the whole meet even
                // where events have a single heat.
                const racefiles::Family family = families[i % 4];
                const QString path = folder.filePath(racefiles::fileName(family, false, event, heat));
                QFile f(path);
                if (!f.open(QIODevice::WriteOnly))
                    throw std::runtime_error("a race file could not be written");
                // Lengths cycle through 4, 8, 12, 16 and 20. As 4 and 5 share no factor, 20 heats
                // in a row cover each pairing of family and length.
                f.write(raceText(family, event, heat, 4 + (i % 5) * 4));
                raceFiles.push_back({family, path});
            }
        }
        std::printf("Synthetic meet (seed %u): %zu heats with a race file; ProcessTimes on event %d.\n", Seed,
                    raceFiles.size(), state.EventNumber);
    }
};

// Constructed on the first call and shared afterwards. Some benchmarks call it without using the
// result, because its construction opens the meet and writes the files they read.
Meet& theMeet()
{
    static Meet m;
    return m;
}

void BM_ProcessTimesTenLanesOf66Splits(benchmark::State& state)
{
    Meet& m = theMeet();
    for (auto _ : state) {
        // The same rows and lane texts are used in each pass, so passes after the first write over
        // a heat that already has its times.
        ProcessTimes(m.state, m.laneTimes, 1);
        if (!m.state.HeatWritten)
            state.SkipWithError("The heat was not written.");
    }
    // Counted in lanes, ten to a heat.
    state.SetItemsProcessed(state.iterations() * 10);
}

// Opening and reading the files is timed along with the decoding. One item is one race file.
void BM_DecodeEveryRaceFile(benchmark::State& state)
{
    Meet& m = theMeet();
    for (auto _ : state) {
        int lanes = 0;
        for (const Meet::RaceFile& r : m.raceFiles) {
            QFile f(r.path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            bool ok = true;
            const racefiles::Lanes parsed = racefiles::parse(r.family, f.readAll(), ok);
            for (const QString& lane : parsed)
                lanes += lane.isEmpty() ? 0 : 1;
        }
        // The count covers the whole pass, so the error is raised only when no file at all yielded
        // a lane.
        if (lanes == 0)
            state.SkipWithError("No lane was decoded.");
        benchmark::DoNotOptimize(lanes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(m.raceFiles.size()));
}

// Every frame of a 500-event upload for each console, from the meet's event lines: the 6000 message
// (150 records), the ten 2000 blocks, and the Colorado meet name, texts, events, blanks and close.
void BM_BuildUploadFramesOf500Events(benchmark::State& state)
{
    // Called for its side effect: the meet must be open before its event lines are loaded.
    theMeet();
    QStringList lines;
    qint16 count = 0;
    LoadEventLines(lines, count, 0);
    QStringList events;
    for (const QString& line : lines)
        if (line.size() >= 10)
            events << line;
    // Also protects the loops below, where events.size() is the divisor of the remainder.
    if (events.isEmpty()) {
        state.SkipWithError("The meet has no events.");
        return;
    }
    for (auto _ : state) {
        qint64 bytes = 0;
        QByteArray records;
        // The remainder reuses the meet's lines when it has fewer than are asked for: with 40
        // lines, number 41 takes the line at index 1 again.
        for (int e = 1; e <= 150; ++e)
            records += daktronics::record6000(events.at(e % events.size()));
        bytes += daktronics::message6000(records).size();
        // Blocks start at 1, 51 and so on up to 451, with 50 records in each.
        for (int s = 1; s <= 500; s += 50) {
            QByteArray block;
            for (int e = s; e < s + 50; ++e)
                block += daktronics::record2000(e, QLatin1Char('F'), events.at(e % events.size()));
            bytes += daktronics::block2000(s, 500, block).size();
        }
        bytes += colorado::meetNameFrame(8, "Synthetic Meet").size();
        // Text numbers 0 to 38 are passed as tens and units: 38 goes out as 3 and 8.
        for (int k = 0; k < 39; ++k)
            bytes += colorado::textFrame(k / 10, k % 10, "Freestyle").size();
        for (int e = 1; e <= 500; ++e) {
            const QString& line = events.at(e % events.size());
            colorado::EventCodes codes;
            codes.event = e;
            // The fields are cut by fixed columns. A line that ends before a column gives an empty
            // piece, so the distance becomes 0 and relay false instead of failing.
            codes.distance = line.mid(15, 4).trimmed().toInt();
            codes.gender = colorado::genderCode(line.left(8));
            // Runs from 20 to 38, inside the range of text numbers sent above.
            codes.ageGroup = 20 + e % 19;
            codes.stroke = colorado::strokeCode(line.mid(20, 20));
            codes.relay = line.mid(49, 1) == QLatin1String("R");
            bytes += colorado::eventFrame(8, codes).size();
        }
        for (int e = 501; e <= 510; ++e)
            bytes += colorado::blankEventFrame(8, e).size();
        bytes += colorado::closingFrame(8).size();
        // Summing the sizes and keeping the sum visible stops the optimiser from dropping the
        // frame building.
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_DolphinSessionsOf2000Files(benchmark::State& state)
{
    theMeet();
    for (auto _ : state) {
        const QVector<DolphinSession> sessions = dolphinSessions();
        // The setup writes sessions 1 to 20, so another count means that files were missed or
        // grouped differently.
        if (sessions.size() != 20)
            state.SkipWithError("The sessions were not all listed.");
        benchmark::DoNotOptimize(sessions.size());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}

void BM_WatchViewWirelessRace(benchmark::State& state)
{
    theMeet();
    WatchView view;
    for (auto _ : state) {
        // The view is reused, so begin is called in each pass to set the race anew; CheckFile and
        // then SetGrid follow it.
        view.begin(QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("1"), QString(), 10, WatchView::WirelessTiming,
                   QString(), {});
        view.CheckFile();
        view.SetGrid();
        if (view.rowsFound() <= 0)
            state.SkipWithError("The wireless-watch race was not read.");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WatchViewDolphinRace(benchmark::State& state)
{
    Meet& m = theMeet();
    WatchView view;
    for (auto _ : state) {
        // Asks for race 57 of session 12 and hands over real entry ids by lane, so that the times
        // read can be stored as well as shown.
        view.begin(QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("57"), 10,
                   WatchView::Dolphin, QStringLiteral("12"), m.watchEntryIds);
        // Three buttons, to match the three times a lane that writeWatchFiles puts in each file.
        view.setButtons(3);
        view.SetGridDolphin();
        if (view.path().isEmpty() || view.rowsFound() <= 0)
            state.SkipWithError("The Dolphin race was not read.");
    }
    state.SetItemsProcessed(state.iterations());
}

// Benchmarks run in the order they are registered. The counts are fixed, with fewer passes for the
// decoding, which reads every race file of the meet each time.
BENCHMARK(BM_DolphinSessionsOf2000Files)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_WatchViewWirelessRace)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_WatchViewDolphinRace)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_ProcessTimesTenLanesOf66Splits)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_DecodeEveryRaceFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BuildUploadFramesOf500Events)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // theMeet is passed uncalled. Each row finds its benchmark by function name, so the two must
    // be renamed together.
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::YesToQuestions, theMeet, {},
        {{"ProcessTimes, one heat of ten lanes with 66 splits each", "BM_ProcessTimesTenLanesOf66Splits",
          0.05},
         {"every race file of the meet read and decoded", "BM_DecodeEveryRaceFile", 1.0},
         {"every frame of a 500-event upload for each console", "BM_BuildUploadFramesOf500Events", 0.05},
         {"the Dolphin sessions of a folder of 2,000 race files", "BM_DolphinSessionsOf2000Files", 0.05},
         {"one wireless-watch race read and laid out", "BM_WatchViewWirelessRace", 0.05},
         {"one Dolphin race read, stored and laid out", "BM_WatchViewDolphinRace", 0.05}},
        3);
}
