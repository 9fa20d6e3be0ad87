// The legacy-file qualifier combine ("Classic") on the synthetic meet's folder: a current swdata.qv
// of 10,000 swimmer records (about 7.9 MB) and three other meet folders, each with 3,000 swimmers
// and the E<n> lists of events 1-100 (30 swimmers an event), combined for events 1-100 with 18 to
// choose by prelim times. The current meet's files are put back before each run, outside the timed
// part. No baseline: the figure is held to its time limit.
// Run: build/bench/bench_classic_combine.

#include "legacy/classiccombine.h"
#include "legacy/classicfiles.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace
{
// Times the legacy-file combine on folders of fixed-width swimmer records made up from a seed.
// Folder writes the three source meets once and keeps the current meet's swimmer file in memory as
// bytes. Before each pass reset() puts those bytes back on disk and removes the event lists,
// because the combine works on the current meet's files. Only runClassicCombine itself is on the
// clock.
constexpr quint32 Seed = 37;
constexpr int Events = 100;

// Makes one record by overwriting blanks at fixed offsets: name at 2-31, sex at 56 (odd ids 'F'),
// and five event slots of 33 characters starting at 90, 50 apart. Every replacement keeps the
// length, so the record stays ClassicRecordLength long. With firstEvent 7 the events are 7, 27,
// 47, 67 and 87; firstEvent must be 1 to 20 to stay within 100.
QByteArray swimmer(int id, std::mt19937& random, int firstEvent)
{
    QByteArray r(ClassicRecordLength, ' ');
    r.replace(2, 30, QByteArray("Swimmer ").append(QByteArray::number(id)).leftJustified(30, ' '));
    r[56] = id % 2 ? 'F' : 'M';
    std::uniform_int_distribution<int> hundredths(5000, 9000);
    for (int k = 0; k < 5; ++k) {
        const int event = firstEvent + 20 * k;
        // Hundredths of a second: 7205 becomes "72.05", and three leading blanks bring it to the
        // field's 8 characters. The padded remainder keeps the zero in "05".
        const int t = hundredths(random);
        const QByteArray time = (QByteArray("   ") + QByteArray::number(t / 100) + '.' +
                                 QByteArray::number(t % 100).rightJustified(2, '0'))
                                    .rightJustified(8, ' ', true);
        const QByteArray slot = QByteArray::number(event).rightJustified(3, ' ') + time + "    1 1" + time + "    1 1";
        r.replace(90 + 50 * k, slot.size(), slot);
    }
    return r;
}

struct Folder {
    QTemporaryDir home;
    bench::SynthMeet meet;
    QString current;
    QByteArray currentSwData;

    Folder()
    {
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        // One generator serves all the folders, so adding or reordering swimmer() calls changes
        // every time drawn afterwards.
        std::mt19937 random(Seed);
        for (int m = 2; m <= 4; ++m) {
            const QString dir = home.path() + QStringLiteral("/data%1").arg(m);
            QDir().mkpath(dir);
            ClassicSwData d = parseClassicSwData({});
            // One extra element lets the event number be the index; element 0 stays unused.
            QVector<QVector<int>> lists(Events + 1);
            // The lists hold 1-based record numbers, which match only if d starts without
            // swimmers. i = 0 and i = 20 both start at event 1, as records 1 and 21, so each event
            // gets 3000 / 20 = 150 swimmers. Ids start at m * 100000, which keeps names distinct
            // between the folders.
            for (int i = 0; i < 3000; ++i) {
                const int first = 1 + i % 20;
                d.swimmers.append(swimmer(m * 100000 + i, random, first));
                for (int k = 0; k < 5; ++k)
                    lists[first + 20 * k].append(i + 1);
            }
            write(dir + QStringLiteral("/swdata.qv"), classicSwDataBytes(d));
            for (int e = 1; e <= Events; ++e) {
                ClassicEventLists l;
                l.lists[0] = lists[e];
                l.lists[1] = lists[e];
                write(dir + QStringLiteral("/E%1").arg(e), classicEventFileBytes(l));
            }
        }
        ClassicSwData current = parseClassicSwData({});
        for (int i = 0; i < 10000; ++i)
            current.swimmers.append(swimmer(i, random, 1 + i % 20));
        currentSwData = classicSwDataBytes(current);
        // The meet has to be open before the lines below, which adjust its settings and read its
        // folder. The local variable hides the member of the same name, hence this->current.
        bench::openAsCurrentMeet(home.path(), meet);
        meetState().LaneCount = 8;
        setupValue(SetupEventLimits) = QStringLiteral("14");
        this->current = QDir(meetState().BasePath).filePath(setupValue(SetupMeetFolder).trimmed());
    }

    // WriteOnly truncates, so a shorter file leaves no tail of the old one behind.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    void reset() const
    {
        write(current + QStringLiteral("/swdata.qv"), currentSwData);
        // Removing a list that does not exist does no harm, as on the first pass.
        for (int e = 1; e <= Events; ++e)
            QFile::remove(current + QStringLiteral("/E%1").arg(e));
    }
};

Folder& folder()
{
    static Folder f;
    return f;
}

void BM_ClassicCombine(benchmark::State& state)
{
    const Folder& f = folder();
    ClassicRun run;
    // The folder name is expected at column 90 of a chosen row, so each row is 90 blanks followed
    // by the name padded to 7, such as "data2  ".
    for (int m = 2; m <= 4; ++m)
        run.meets << QString(90, QLatin1Char(' ')) + QStringLiteral("data%1").arg(m).leftJustified(7);
    run.start = QStringLiteral("1");
    run.finish = QString::number(Events);
    run.number = QStringLiteral("18");
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
        if (!runClassicCombine(run))
            state.SkipWithError("the combine was refused");
    }
    state.SetItemsProcessed(state.iterations() * Events);
}

BENCHMARK(BM_ClassicCombine)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    // The empty list is the place for baseline pairs; only the time limit is given, tied to the
    // benchmark by its name.
    return bench::runProgram(
        argc, argv, bench::NobodyPrompts::Answer::AlwaysOk, folder, {},
        {{"legacy-file combine, 100 events, 10,000 current swimmers, three meets", "BM_ClassicCombine", 1.0}},
        3);
}
