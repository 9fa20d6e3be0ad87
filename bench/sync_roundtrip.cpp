// The meet sync round trip on the synthetic meet (10,000 swims, 1,500 athletes, 200 events, every row
// provisional) against the local HTTPS peer of the sync's tests: a first sync whose reply remaps every
// provisional id (teams, swimmers, events, entries, sessions, the meet: about 12,000 REMAPs) and
// returns the 10,000 individual entries under their events. Applying that reply (MeetSyncer::applyReply,
// one transaction) beside plain SQLite making the same updates by key in one transaction; the whole
// round trip (encode, post, apply) printed beside them.
// Run: build/bench/bench_sync_roundtrip. The summary at the end holds the figure against its limit.

#include "../tests/support/localhttpsserver.h"
#include "platform/db/database.h"
#include "platform/http.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/ratioreport.h"
#include "support/syncpeer.h"
#include "support/synthmeet.h"
#include "support/synthresults.h"
#include "sync/meetsyncer.h"
#include "sync/replytable.h"
#include "sync/syncencode.h"
#include "sync/syncsettings.h"
#include "sync/synctext.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

namespace
{

constexpr quint32 Seed = 74;
const QString MeetSyncPath = QStringLiteral("/Corvalen/corvalenMeetSync");

// One dbid of one row, addressed by table and key column. It serves two lists: in `saved` the dbid
// is the value to put back, in `updates` the value to write. QVariant lets a NULL dbid survive the
// trip.
struct Saved {
    QString table;
    QString key;
    qint64 rowid;
    QVariant dbid;
};

// The reply and the plain side's work are derived together from the same rows, so the two
// benchmarks store the same ids. The object is built once and changed back by restore() before
// each timed pass.
struct RoundTrip {
    QTemporaryDir home;
    bench::SynthMeet meet;
    LocalHttpsServer peer;
    QByteArray reply;
    ReplyTable replyTable;
    std::vector<Saved> saved;
    // The plain side: (table, key column, rowid, new id) and the entries' new values.
    std::vector<Saved> updates;
    // Filled in step with the IEntry elements of the reply, one tuple for each.
    std::vector<std::tuple<qint64, QString, QString>> entryValues; // EID, seed time, course
    int remaps = 0;
    int entries = 0;

    // Looks the database up on each call, so a meet must be open as the current one.
    Database& db() { return *meetState().MeetDatabase; }

    RoundTrip()
    {
        // The order matters: results and the session must be in the file before buildReply() reads
        // it, and save() has to record the ids while they are still provisional, before a
        // benchmark applies the reply.
        meet = bench::writeSynthMeet(home.path(), 1, Seed);
        bench::openAsCurrentMeet(home.path(), meet);
        bench::writeSynthResults(db());
        bench::addSynthSession();
        bench::startSyncPeer(peer);
        buildReply();
        save();
        std::printf("Synthetic meet (seed %u): %d entries, %d athletes, %d events; reply %lld bytes with %d REMAPs "
                    "and %d entries.\n",
                    Seed, meet.individualEntries, meet.athletes, meet.eventNumbers,
                    static_cast<long long>(reply.size()), remaps, entries);
    }

    void remap(QByteArray& out, const char* entity, const QString& table, const QString& key, qint64 rowid,
               qint64 tmp, qint64 offset)
    {
        // Provisional ids are negative, so subtracting adds: team -7 with offset 100000 becomes
        // 100007. The offsets keep the kinds apart as long as a kind's provisional numbers stay
        // smaller than the gap to the next offset.
        const qint64 id = offset - tmp;
        out += "<REMAP entity=\"" + QByteArray(entity) + "\" tmpid=\"" + QByteArray::number(tmp) + "\" dbid=\"" +
               QByteArray::number(id) + "\"/>\n";
        // Recorded beside the element just written, so that the plain side makes exactly the id
        // changes the reply asks for.
        updates.push_back({table, key, rowid, id});
        ++remaps;
    }

    void buildReply()
    {
        QByteArray out = "<Corvalen success=\"1\" lastDownload=\"45123.5\">\n";
        // Runs a query and hands each row over as a list in SELECT order; the callbacks below
        // index it by position, so a changed column list means changed indexes.
        const auto each = [&](const QString& sql, const std::function<void(const QVariantList&)>& f) {
            Recordset rs = db().openRecordset(sql);
            for (; !rs.eof(); rs.moveNext()) {
                QVariantList r;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    r << rs.field(i);
                f(r);
            }
        };
        each(QStringLiteral("SELECT TeamID, dbid FROM teams WHERE dbid < 0"), [&](const QVariantList& r) {
            remap(out, "Team", QStringLiteral("teams"), QStringLiteral("TeamID"), r[0].toLongLong(),
                  r[1].toLongLong(), 100000);
        });
        // Only athletes rows with IR 'I' get a REMAP; other rows keep their dbid on both sides.
        each(QStringLiteral("SELECT ID, dbid FROM athletes WHERE dbid < 0 AND IR = 'I'"), [&](const QVariantList& r) {
            remap(out, "Swimmer", QStringLiteral("athletes"), QStringLiteral("ID"), r[0].toLongLong(),
                  r[1].toLongLong(), 200000);
        });
        // Addressed by rowid because an event number may stand on several rows, as the MIN(rowid)
        // in the entries query below allows for.
        each(QStringLiteral("SELECT rowid, dbid FROM events WHERE dbid < 0"), [&](const QVariantList& r) {
            remap(out, "Event", QStringLiteral("events"), QStringLiteral("rowid"), r[0].toLongLong(),
                  r[1].toLongLong(), 300000);
        });
        // One query serves both kinds of entry: ri 'R' gives an REntry, any other value an IEntry.
        each(QStringLiteral("SELECT EID, dbid, ri FROM entries WHERE dbid < 0"), [&](const QVariantList& r) {
            remap(out, r[2].toString() == QLatin1String("R") ? "REntry" : "IEntry", QStringLiteral("entries"),
                  QStringLiteral("EID"), r[0].toLongLong(), r[1].toLongLong(), 400000);
        });
        // Unlike the other tables, a session counts as provisional with a NULL or zero dbid too.
        // Such a row is sent as tmpid -1 and so gets 600001.
        each(QStringLiteral("SELECT rowid, ifnull(dbid, 0) FROM sequences WHERE ifnull(dbid, 0) <= 0"),
             [&](const QVariantList& r) {
                 remap(out, "Session", QStringLiteral("sequences"), QStringLiteral("rowid"), r[0].toLongLong(),
                       r[1].toLongLong() == 0 ? -1 : r[1].toLongLong(), 600000);
             });
        // No filter on dbid here: the meet row is remapped whatever its id is.
        each(QStringLiteral("SELECT rowid, dbid FROM meet"), [&](const QVariantList& r) {
            remap(out, "Meet", QStringLiteral("meet"), QStringLiteral("rowid"), r[0].toLongLong(), r[1].toLongLong(),
                  900000);
        });
        // The individual entries under their events, by the service's ids.
        QString lastEvent;
        // MIN(rowid) takes one events row per number, so an entry is not returned once for every
        // row sharing it. The order by event number is what lets the loop below write each Event
        // element once, with its entries inside.
        each(QStringLiteral("SELECT v.dbid, v.eventnum, v.sx, v.Low, v.High, v.Course, v.eventdist, v.fee, "
                            "v.strokecodeBW, e.dbid, a.dbid, t.dbid, e.seedtime, e.SeedCourse, e.EID FROM entries e "
                            "JOIN events v ON v.eventnum = e.event AND v.IR = 'I' "
                            "JOIN athletes a ON a.ID = e.AthleteID JOIN teams t ON t.TeamID = a.Club "
                            "WHERE e.ri = 'I' AND e.dbid < 0 AND a.dbid < 0 AND v.rowid = "
                            "(SELECT MIN(rowid) FROM events WHERE eventnum = e.event) ORDER BY v.eventnum, e.EID"),
             [&](const QVariantList& r) {
                 const QString ev = r[1].toString();
                 // A new number closes the element before it and opens the next. lastEvent is
                 // empty at the first row, when there is nothing to close.
                 if (ev != lastEvent) {
                     if (!lastEvent.isEmpty())
                         out += "</Event>\n";
                     lastEvent = ev;
                     const QString high = r[4].toString() == QLatin1String("109") ? QStringLiteral("0") : r[4].toString();
                     // The dbid is the one the Event REMAP hands out: -3 gives 300003 in both
                     // places. After it, the eight strings go in with a single arg call, so a
                     // percent sign inside a value is not taken for a marker.
                     out += QStringLiteral("<Event dbid=\"%1\" number=\"%2\" gender=\"%3\" ageLow=\"%4\" ageHigh=\"%5\" "
                                           "course=\"%6\" day=\"1\" distance=\"%7\" entryFee=\"%8\" relay=\"0\" "
                                           "stroke=\"%9\">\n")
                                .arg(300000 - r[0].toLongLong())
                                .arg(ev, r[2].toString(), r[3].toString(), high, r[5].toString(), r[6].toString(),
                                     r[7].toString().isEmpty() ? QStringLiteral("0") : r[7].toString(),
                                     r[8].toString())
                                .toUtf8();
                 }
                 // Entry, swimmer and team carry the new ids from the REMAPs earlier in the same
                 // reply: athlete -12 is written as 200012. The offsets must therefore match those
                 // passed to remap() above.
                 out += QStringLiteral("<IEntry dbid=\"%1\" swimmerID=\"%2\" teamID=\"%3\" seedTime=\"%4\" "
                                       "seedCourse=\"%5\" bonus=\"0\" exhibition=\"0\"/>\n")
                            .arg(400000 - r[9].toLongLong())
                            .arg(200000 - r[10].toLongLong())
                            .arg(100000 - r[11].toLongLong())
                            .arg(HundredthsForm(Val(r[12].toString())), r[13].toString())
                            .toUtf8();
                 ++entries;
                 const double seed = Val(r[12].toString());
                 // The value the plain side stores for the entry: the seed rounded to hundredths,
                 // so 70.004 becomes 7000 hundredths and then 70. An empty or zero seed is stored
                 // as 9999.55.
                 entryValues.emplace_back(r[14].toLongLong(),
                                          seed > 0 ? PointsForm(double(qRound64(seed * 100)) / 100)
                                                   : QStringLiteral("9999.55"),
                                          r[13].toString());
             });
        // The loop closes an event only when another follows, so the last one is closed here;
        // without entries none was opened.
        if (!lastEvent.isEmpty())
            out += "</Event>\n";
        reply = out + "</Corvalen>";
        // Parsed once here, which keeps parsing out of the time of BM_ApplyReply.
        replyTable = ReplyTable::parse(reply);
    }

    // The ids and flags a reply changes, to put back between runs.
    void save()
    {
        // Covers every row of the six tables that remap() names, including rows the reply leaves
        // alone, with the same key columns.
        for (const auto& [table, key] : std::vector<std::pair<QString, QString>>{
                 {QStringLiteral("teams"), QStringLiteral("TeamID")},
                 {QStringLiteral("athletes"), QStringLiteral("ID")},
                 {QStringLiteral("events"), QStringLiteral("rowid")},
                 {QStringLiteral("entries"), QStringLiteral("EID")},
                 {QStringLiteral("sequences"), QStringLiteral("rowid")},
                 {QStringLiteral("meet"), QStringLiteral("rowid")}}) {
            Recordset rs = db().openRecordset(QStringLiteral("SELECT %1, dbid FROM %2").arg(key, table));
            for (; !rs.eof(); rs.moveNext())
                saved.push_back({table, key, rs.field(0).toLongLong(), rs.field(1)});
        }
    }

    // Brings back the state of a first sync: old ids, changed flags set, lastSync at zero. It does
    // not touch seedtime, SeedCourse or ovc, so these stay as the last pass wrote them.
    void restore()
    {
        // One transaction for well over ten thousand updates; committing each alone would make the
        // paused part very long.
        Transaction txn(db());
        for (const Saved& s : saved)
            db().execute(QStringLiteral("UPDATE %1 SET dbid = ? WHERE %2 = ?").arg(s.table, s.key), {s.dbid, s.rowid});
        db().execute(QStringLiteral("UPDATE entries SET haschanged = -1"));
        db().execute(QStringLiteral("UPDATE athletes SET haschanged = -1 WHERE IR = 'I'"));
        db().execute(QStringLiteral("UPDATE meet SET lastSync = 0"));
        txn.commit();
    }
};

// The first call builds the meet, starts the peer and makes the reply, which takes a while; main
// makes that call before the benchmarks run.
RoundTrip& trip()
{
    static RoundTrip t;
    return t;
}

void BM_ApplyReply(benchmark::State& state)
{
    RoundTrip& t = trip();
    MeetSyncer syncer;
    for (auto _ : state) {
        // The syncer has to encode again in each pass, as restore() has just made the rows
        // provisional and changed again. Neither step is timed.
        state.PauseTiming();
        t.restore();
        syncer.encodeMeet(); // the rows the reply's flags are cleared for
        state.ResumeTiming();
        if (!syncer.applyReply(t.replyTable))
            state.SkipWithError("The reply was not stored.");
    }
    // The lastDownload of the reply, read back from the store. Comparing doubles exactly works
    // because 45123.5 has an exact binary form.
    if (GetLastSync() != 45123.5)
        state.SkipWithError("The stamp was not stored.");
    // Looked at once after the loop: a reply that was accepted but partly skipped would otherwise
    // pass as a fast run.
    const QVariant skipped = t.db().scalar(QStringLiteral("SELECT count(*) FROM errormessages"));
    if (skipped.toInt() != 0) {
        std::printf("%d elements were not applied.\n", skipped.toInt());
        state.SkipWithError("Elements of the reply were not applied.");
    }
    state.SetItemsProcessed(state.iterations());
}

// The same updates by key in one transaction.
void BM_PlainUpdates(benchmark::State& state)
{
    RoundTrip& t = trip();
    for (auto _ : state) {
        state.PauseTiming();
        t.restore();
        state.ResumeTiming();
        Database& db = t.db();
        Transaction txn(db);
        std::map<QString, Statement> statements;
        for (const Saved& u : t.updates) {
            const QString sql = QStringLiteral("UPDATE %1 SET dbid = ? WHERE %2 = ?").arg(u.table, u.key);
            // Statements are kept by their SQL text, so each table's UPDATE is prepared once and
            // not for each of the thousands of rows.
            auto it = statements.find(sql);
            if (it == statements.end())
                it = statements.emplace(sql, db.prepare(sql)).first;
            it->second.execute({u.dbid, u.rowid});
        }
        Statement entry = db.prepare(QStringLiteral("UPDATE entries SET seedtime = ?, SeedCourse = ?, ovc = 0, "
                                                    "haschanged = 0 WHERE EID = ?"));
        for (const auto& [eid, seed, course] : t.entryValues)
            entry.execute({seed, course, eid});
        // Clears the flags of entries that have no tuple in entryValues as well, such as relays.
        db.execute(QStringLiteral("UPDATE entries SET haschanged = 0"));
        db.execute(QStringLiteral("UPDATE athletes SET haschanged = 0"));
        db.execute(QStringLiteral("UPDATE meet SET lastSync = 45123.5"));
        txn.commit();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WholeRoundTrip(benchmark::State& state)
{
    RoundTrip& t = trip();
    // Set once before the loop; the peer gives the prepared reply to each post on this path.
    t.peer.setAnswer(MeetSyncPath, t.reply);
    for (auto _ : state) {
        state.PauseTiming();
        t.restore();
        state.ResumeTiming();
        // A new syncer per pass, made while the clock runs, so its construction and setup count as
        // part of the round trip.
        MeetSyncer syncer;
        syncer.doSetup(QStringLiteral("a@b.org"), QStringLiteral("x"), QStringLiteral("A"), QStringLiteral("L"), 0);
        if (!syncer.syncMeetStructure())
            state.SkipWithError("The round trip failed.");
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ApplyReply)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainUpdates)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// Has no plain counterpart, so it appears below among the single figures but not among the
// compared pairs.
BENCHMARK(BM_WholeRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    bench::BenchProgram program(argc, argv, bench::NobodyPrompts::Answer::AlwaysOk);
    // The trip is built with an empty base path; its own folder can be set only afterwards, since
    // the name is not known until the temporary folder exists. The static in trip() outlives main,
    // so the folder stays there for the whole run.
    meetState().BasePath = QString();
    trip();
    meetState().BasePath = trip().home.path();
    return bench::runWithSummary(
        argc, argv,
        {{"applying a first sync's reply against the same updates by key", "BM_ApplyReply", "BM_PlainUpdates", 0}},
        {{"applying a first sync's reply", "BM_ApplyReply", 1.0},
         {"the whole round trip (encode, post, apply), for information", "BM_WholeRoundTrip", 1000.0}},
        3);
}
