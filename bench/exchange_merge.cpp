// The merge of another computer's merge file on the large synthetic meet (bench/support/synthmeet.h):
// results are written on one copy (bench/support/synthresults.h), a merge file of every event with
// results is written from it in the SDIF version 3 record layout, and a second copy of the meet
// without those results takes the file (answering Yes to "Import?"): every entry updated, splits and
// relay legs replaced, in one transaction. The preview of the same file fills `hstable`. The
// baseline writes the same entry updates, splits and legs through plain prepared statements in one
// transaction, in the same run. Set-up (results, file, copy) is outside the timed part.
// Run: build/bench/bench_exchange_merge. The summary at the end holds the figures and their rows.

#include "common/printreport.h"
#include "exchange/merge.h"
#include "exchange/sdifexport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "store/meetstate.h"
#include "store/timetext.h"
#include "support/currentmeet.h"
#include "support/nobodyprompts.h"
#include "support/program.h"
#include "support/ratioreport.h"
#include "support/synthmeet.h"
#include "support/synthresults.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>

namespace
{
// Used for the meet shared by the first three benchmarks and again for the separate one in
// BM_MergeOwnFileBack.
constexpr quint32 Seed = 31;

// Yes or No to "Import?" as the benchmark asks; Yes to every other question, OK to notes.
class Director : public bench::NobodyPrompts
{
public:
    // Set by a benchmark before its loop: true makes MERGE write into the meet, false makes it end
    // as a preview.
    bool importing = true;
    QString saveAs; // the save dialog's answer
    QString saveFileName(const QString&, const QString&, const QString&) override { return saveAs; }
    // The title picks out the one question whose answer varies. The other boxes are answered by
    // the buttons they offer.
    int msgBox(const QString&, int style, const QString& title) override
    {
        if (title == QLatin1String(mergemsg::ImportTitle))
            return importing ? vb::Yes : vb::No;
        // The low three bits of a style hold the button set, and icons and default buttons lie
        // above them. A Yes/No box with a question icon is 4 + 32 = 36, and 36 & 7 gives 4 again.
        const int buttons = style & 7;
        return buttons == vb::YesNo || buttons == vb::YesNoCancel ? vb::Yes : vb::OK;
    }
};

// One instance for the program. The meets are opened with it as their prompts, so a flag or path
// set here by a benchmark reaches the dialogs that follow.
Director& director()
{
    static Director d;
    return d;
}

// Overwrites text.size() characters from a column counted from 1, so column 12 is index 11. The
// line is taken by value and the changed copy returned. A text running past the end would lengthen
// the line, so callers cut theirs to width.
QString put(QString line, int column, const QString& text)
{
    line.replace(column - 1, text.size(), text);
    return line;
}

// Starts from 160 columns with the type in the first two and lays the fields over it. No line end
// is added here; writeMergeFile puts those in when it joins the lines.
QString record(const char* type, const QList<QPair<int, QString>>& fields)
{
    QString line = QString::fromLatin1(type).leftJustified(160, QLatin1Char(' '));
    for (const auto& f : fields)
        line = put(line, f.first, f.second);
    return line;
}

// Pads on the left and also cuts: 5 in width 4 gives "   5", while 123 in width 2 keeps "12". A
// null value gives blanks. The result has exactly the asked width, which keeps the next field in
// its place.
QString right(const QVariant& v, int width)
{
    return v.toString().trimmed().rightJustified(width, QLatin1Char(' '), true);
}

// Diving is tested first, and a medley is then split by whether the name also says RELAY: 7 with
// it, 5 without. The plain RELAY test has to come before the strokes, so that a relay named after
// a stroke still gives 6. What matches nothing gives 1.
QString strokeCode(const QString& name)
{
    const QString n = name.toUpper();
    if (n.contains(QLatin1String("DIVING")))
        return QStringLiteral("H");
    if (n.contains(QLatin1String("MEDLEY")))
        return n.contains(QLatin1String("RELAY")) ? QStringLiteral("7") : QStringLiteral("5");
    if (n.contains(QLatin1String("RELAY")))
        return QStringLiteral("6");
    if (n.contains(QLatin1String("BACK")))
        return QStringLiteral("2");
    if (n.contains(QLatin1String("BREAST")))
        return QStringLiteral("3");
    if (n.contains(QLatin1String("FLY")))
        return QStringLiteral("4");
    return QStringLiteral("1");
}

// Column texts worked out once per event and looked up for its swims and relays. diving goes on to
// shown, where it governs how the results are turned into text.
struct EventInfo {
    QString sex, distance, stroke, ages;
    bool diving = false;
};

// Gives eight columns whatever comes in: a missing result becomes eight blanks, a shorter text is
// padded on the left, and a longer one loses its end.
QString shown(const QVariant& seconds, bool diving)
{
    const QString t = SecondsToTime(seconds.toString(), diving);
    return t.trimmed().isEmpty() ? QString(8, QLatin1Char(' ')) : t.rightJustified(8, QLatin1Char(' '), true);
}

// Packs the splits of one swim or relay, ten to a G0 record: 23 splits give three records with 10,
// 10 and 3. Without splits the list is empty and no record is written.
QStringList splitRecords(Database& db, qint64 athlete, int event)
{
    QStringList out;
    QStringList times;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT \"TIME\" FROM splits WHERE ATHLETE=? AND EVENT=? ORDER BY SPLITNUM"), {athlete, event});
    // The stored text goes to seconds first and is formatted again by shown, so that the file has
    // one form of time whatever the spacing in the table.
    for (; !rs.eof(); rs.moveNext())
        times << TimeToSeconds(rs.field(0).toString(), false);
    for (int i = 0; i < times.size(); i += 10) {
        QList<QPair<int, QString>> f{{144, QStringLiteral("F")}};
        // Ten fields of eight columns start at 64, 72 and so on up to 136. The last ends at 143,
        // right before the F at 144.
        for (int k = 0; k < 10 && i + k < times.size(); ++k)
            f.append({64 + 8 * k, shown(times.at(i + k), false)});
        out << record("G0", f);
    }
    return out;
}

// The merge file of every event of the meet with its results, team by team.
int writeMergeFile(Database& db, const QString& path)
{
    QHash<int, EventInfo> events;
    // Takes the rows without a sub-letter and those with A. The map has one place per event
    // number.
    Recordset ev = db.openRecordset(QStringLiteral(
        "SELECT EVENTNUM, SX, EVENTDIST, STROKENAME, LOW, HIGH FROM events WHERE trim(coalesce(SUB,'')) IN ('','A')"));
    for (; !ev.eof(); ev.moveNext()) {
        EventInfo e;
        e.sex = ev.field(1).toString().left(1);
        e.distance = right(ev.field(2), 4);
        e.stroke = strokeCode(ev.field(3).toString());
        // Derived from the stroke code, so a change to what strokeCode answers for diving has to
        // be made here too.
        e.diving = e.stroke == QLatin1String("H");
        const QString low = ev.field(4).toString().trimmed();
        const QString high = ev.field(5).toString().trimmed();
        // Two characters for each end. An empty or 0 lower age is UN, and an empty upper age or
        // one of 99 and more is OV: 0 to 10 gives UN10, 11 to 12 gives 1112, and 15 to 109 gives
        // 15OV.
        e.ages = (low.isEmpty() || low == QLatin1String("0") ? QStringLiteral("UN") : low.rightJustified(2, u'0')) +
                 (high.isEmpty() || high.toInt() >= 99 ? QStringLiteral("OV") : high.rightJustified(2, u'0'));
        events.insert(ev.field(0).toInt(), e);
    }
    QStringList lines{record("A0", {{3, QStringLiteral("3")}})};
    // Counts swims and relays, not lines of the file. The benchmarks use it as their number of
    // items.
    int records = 0;
    Recordset teams = db.openRecordset(QStringLiteral("SELECT TEAMID, NAMEE, INITIALS FROM teams ORDER BY TEAMID"));
    for (; !teams.eof(); teams.moveNext()) {
        const qint64 team = teams.field(0).toLongLong();
        lines << record("C1", {{14, teams.field(2).toString().left(4)}, {18, teams.field(1).toString().left(30)}});
        // Swimmers alone, by IR 'I'; the relay teams, which are athletes rows with IR 'R', follow
        // in their own query below.
        Recordset ind = db.openRecordset(
            QStringLiteral("SELECT a.ID, a.LAST, a.FIRST, a.BIRTHDATE, a.AGE, a.SEX, e.EVENT, e.SEEDTIME, e.PRELIMTIME, "
                           "e.FINALTIME, e.PRELIMHEAT, e.PRELIMLANE, e.FINALHEAT, e.FINALLANE, e.PRELIMPLACE, "
                           "e.FINALPLACE FROM entries e JOIN athletes a ON a.ID=e.ATHLETEID "
                           "WHERE a.CLUB=? AND a.IR='I' ORDER BY a.ID, e.EVENT"),
            {team});
        for (; !ind.eof(); ind.moveNext()) {
            const int event = ind.field(6).toInt();
            // An event missing from the map gives empty texts, which leave their columns blank,
            // and diving false.
            const EventInfo e = events.value(event);
            // Without its slashes a month/day/year date is eight digits, the width of columns 56
            // to 63.
            const QString dob = ind.field(3).toString().remove(QLatin1Char('/'));
            // The seed, preliminary and final times stand at 89, 98 and 116, with their course
            // letters at 97, 106 and 124. From 125 the fields touch: heats and lanes take two
            // columns each up to 132, and the two places three each up to 138. A changed width
            // would overwrite a neighbour.
            lines << record("D0", {{12, (ind.field(1).toString().trimmed() + QStringLiteral(", ") +
                                        ind.field(2).toString().trimmed()).left(28)},
                                   {56, dob.left(8)},
                                   {64, right(ind.field(4), 2)},
                                   {66, ind.field(5).toString().left(1)},
                                   {67, e.sex},
                                   {68, e.distance},
                                   {72, e.stroke},
                                   {73, right(event, 4)},
                                   {77, e.ages},
                                   {89, shown(ind.field(7), e.diving)},
                                   {97, QStringLiteral("Y")},
                                   {98, shown(ind.field(8), e.diving)},
                                   {106, QStringLiteral("Y")},
                                   {116, shown(ind.field(9), e.diving)},
                                   {124, QStringLiteral("Y")},
                                   {125, right(ind.field(10), 2)},
                                   {127, right(ind.field(11), 2)},
                                   {129, right(ind.field(12), 2)},
                                   {131, right(ind.field(13), 2)},
                                   {133, right(ind.field(14), 3)},
                                   {136, right(ind.field(15), 3)}});
            // The G0 records carry no swimmer or event of their own here, so they have to stand
            // right after the D0 they belong to.
            lines << splitRecords(db, ind.field(0).toLongLong(), event);
            ++records;
        }
        Recordset rel = db.openRecordset(
            QStringLiteral("SELECT a.ID, a.FIRST, e.EID, e.EVENT, e.SEEDTIME, e.PRELIMTIME, e.FINALTIME, e.PRELIMHEAT, "
                           "e.PRELIMLANE, e.FINALHEAT, e.FINALLANE, e.PRELIMPLACE, e.FINALPLACE FROM entries e JOIN "
                           "athletes a ON a.ID=e.ATHLETEID WHERE a.CLUB=? AND a.IR='R' ORDER BY a.ID, e.EVENT"),
            {team});
        for (; !rel.eof(); rel.moveNext()) {
            const int event = rel.field(3).toInt();
            const EventInfo e = events.value(event);
            const QString letter = rel.field(1).toString().left(1);
            // The layout differs from the D0: heats and lanes begin at 82 and the places at 90 and
            // 93. The times are formatted with diving false, as these are relays.
            lines << record("E0", {{12, letter},
                                   {21, e.sex},
                                   {22, e.distance},
                                   {26, e.stroke},
                                   {27, right(event, 4)},
                                   {31, e.ages},
                                   {46, shown(rel.field(4), false)},
                                   {54, QStringLiteral("Y")},
                                   {55, shown(rel.field(5), false)},
                                   {63, QStringLiteral("Y")},
                                   {73, shown(rel.field(6), false)},
                                   {81, QStringLiteral("Y")},
                                   {82, right(rel.field(7), 2)},
                                   {84, right(rel.field(8), 2)},
                                   {86, right(rel.field(9), 2)},
                                   {88, right(rel.field(10), 2)},
                                   {90, right(rel.field(11), 3)},
                                   {93, right(rel.field(12), 3)}});
            // Sorted by position, so the legs enter the file in swimming order, between the E0 and
            // its splits.
            Recordset legs = db.openRecordset(
                QStringLiteral("SELECT a.LAST, a.FIRST, a.BIRTHDATE, a.AGE, a.SEX, r.POSITION FROM relaynames r JOIN "
                               "athletes a ON a.ID=r.NAMEE WHERE r.RELAYID=? ORDER BY r.POSITION"),
                {rel.field(2)});
            for (; !legs.eof(); legs.moveNext())
                lines << record("F0", {{22, letter},
                                       {23, (legs.field(0).toString().trimmed() + QStringLiteral(", ") +
                                             legs.field(1).toString().trimmed()).left(28)},
                                       {66, legs.field(2).toString().remove(QLatin1Char('/')).left(8)},
                                       {74, right(legs.field(3), 2)},
                                       {76, legs.field(4).toString().left(1)},
                                       {79, right(legs.field(5), 1)}});
            // Relay splits are kept under the id of the relay team's athletes row, the same column
            // that holds a swimmer's id, so the one function serves both.
            lines << splitRecords(db, rel.field(0).toLongLong(), event);
            ++records;
        }
    }
    lines << record("Z0", {});
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("The merge file cannot be written.");
    // join puts the line ends between the records, and the last record gets its own from the text
    // added at the end.
    f.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return records;
}

// The same row writes the merge makes, as plain prepared statements.
struct BaselineRows {
    // The lists in these structs are bound by position. Their order must match the question marks
    // of the statements in BM_PlainUpdates.
    struct Entry {
        QVariantList values; // seed, prelim, final, heats, lanes, places, EID
    };
    struct Split {
        QVariantList values; // event, athlete, number, time, seconds
    };
    struct Leg {
        QVariantList values; // event, team, letter, sex, age, swimmer, relay id, position
    };
    // Filled once during set-up and only read afterwards, so that no query for them falls into the
    // timed part.
    std::vector<Entry> entries;
    std::vector<Split> splits;
    std::vector<Leg> legs;
};

// Called on the copy that has the results, so the baseline writes the values the merge file was
// made from.
BaselineRows baselineRows(Database& db)
{
    BaselineRows b;
    // EID is selected last because it is the last placeholder, the WHERE of the update. The nine
    // before it are in the order of its SET list.
    Recordset e = db.openRecordset(QStringLiteral(
        "SELECT SEEDTIME, PRELIMTIME, FINALTIME, PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, PRELIMPLACE, "
        "FINALPLACE, EID FROM entries"));
    for (; !e.eof(); e.moveNext()) {
        QVariantList v;
        for (int c = 0; c < 10; ++c)
            v << e.field(c);
        b.entries.push_back({v});
    }
    Recordset s = db.openRecordset(QStringLiteral("SELECT EVENT, ATHLETE, SPLITNUM, \"TIME\" FROM splits"));
    // The first three values are the key of the delete as well as the start of the insert. The
    // fifth, the time in seconds, goes to dectime.
    for (; !s.eof(); s.moveNext())
        b.splits.push_back({{s.field(0), s.field(1), s.field(2), s.field(3), TimeToSeconds(s.field(3).toString(), false)}});
    Recordset l = db.openRecordset(
        QStringLiteral("SELECT EVENT, TEAM, LETTER, SEX, AGE, NAMEE, RELAYID, POSITION FROM relaynames"));
    // Event, team and letter come first because they are the key of the delete; the position is
    // last, at index 7, where BM_PlainUpdates reads it.
    for (; !l.eof(); l.moveNext()) {
        QVariantList v;
        for (int c = 0; c < 8; ++c)
            v << l.field(c);
        b.legs.push_back({v});
    }
    return b;
}

// Prepares two copies of one meet: the source gets the results and gives the merge file and the
// baseline's rows, and the target, without results, is the one opened for the benchmarks.
struct Meet {
    QTemporaryDir home;
    bench::SynthMeet target;
    QString file;
    int records = 0;
    BaselineRows rows;

    Meet()
    {
        const bench::SynthMeet source = bench::writeSynthMeet(home.path(), 1, Seed);
        file = home.path() + QStringLiteral("/MERGE1-200.CVF");
        {
            // The handle lives in its own block, so it is gone before the meet is copied.
            auto db = Database::open(source.databasePath);
            bench::writeSynthResults(*db);
            records = writeMergeFile(*db, file);
            // Has to come after writeSynthResults, or the baseline would write back entries
            // without results and no splits.
            rows = baselineRows(*db);
        }
        bench::copySynthMeet(home.path(), 1, 2, QStringLiteral("Main computer"));
        // The copy has the counts of the source, so they are taken over, and then the folder and
        // the path are turned to the second copy.
        target = source;
        target.folder = QStringLiteral("data2");
        target.databasePath = home.path() + QStringLiteral("/data2/data2.mdb");
        {
            // The main computer has the entries but not the other computer's results.
            auto db = Database::open(target.databasePath);
            // Clears times, places and splits. Heats, lanes, seed times and relay legs stay, as
            // does the EID by which the baseline finds its rows.
            Transaction t(*db);
            db->execute(QStringLiteral("UPDATE entries SET PRELIMTIME=NULL, FINALTIME=NULL, PRELIMPLACE=0, "
                                       "FINALPLACE=0"));
            db->execute(QStringLiteral("DELETE FROM splits"));
            t.commit();
        }
        // Opened last, after the handle on the same file has gone out of scope, with the director
        // answering the dialogs.
        bench::openAsCurrentMeet(home.path(), target, &director());
        installReportPreview([](const QString&, qint16, qint16) {});
    }
};

// Built on the first call and shared. Constructing it also switches the current meet to the target
// copy.
Meet& meet()
{
    static Meet m;
    return m;
}

void BM_Merge(benchmark::State& state)
{
    Meet& m = meet();
    // The flag is set at the start of each benchmark that calls MERGE, because another one may
    // have left it the other way.
    director().importing = true;
    for (auto _ : state) {
        const MergeOutcome out = MERGE(m.file);
        // MERGE reports how it ended, and any outcome but a completed merge marks the benchmark as
        // failed.
        if (out.kind != MergeOutcome::Merged)
            state.SkipWithError("the merge did not complete");
    }
    state.SetItemsProcessed(state.iterations() * m.records);
}

void BM_Preview(benchmark::State& state)
{
    Meet& m = meet();
    // With No to the import question, MERGE has to end as Previewed; the meet is not meant to
    // change here.
    director().importing = false;
    for (auto _ : state) {
        const MergeOutcome out = MERGE(m.file);
        if (out.kind != MergeOutcome::Previewed)
            state.SkipWithError("the listing was not made");
    }
    state.SetItemsProcessed(state.iterations() * m.records);
}

void BM_PlainUpdates(benchmark::State& state)
{
    Meet& m = meet();
    // The current meet is the target copy. The ids in m.rows come from the source and fit because
    // the one was copied from the other.
    Database& db = *meetState().MeetDatabase;
    for (auto _ : state) {
        Transaction t(db);
        Statement entry = db.prepare(QStringLiteral(
            "UPDATE entries SET SEEDTIME=?, PRELIMTIME=?, FINALTIME=?, PRELIMHEAT=?, PRELIMLANE=?, FINALHEAT=?, "
            "FINALLANE=?, PRELIMPLACE=?, FINALPLACE=?, HASCHANGED=-1 WHERE EID=?"));
        for (const auto& e : m.rows.entries)
            entry.execute(e.values);
        // The old split is deleted before the new one goes in, so repeated passes replace rows and
        // do not pile them up.
        Statement dropSplit = db.prepare(QStringLiteral("DELETE FROM splits WHERE EVENT=? AND ATHLETE=? AND SPLITNUM=?"));
        Statement addSplit = db.prepare(QStringLiteral(
            "INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, \"TIME\", \"ROUND\", dectime) VALUES (?,?,?,?,'F',?)"));
        for (const auto& s : m.rows.splits) {
            // The first three values are event, athlete and split number, the key of the delete.
            dropSplit.execute(s.values.mid(0, 3));
            addSplit.execute(s.values);
        }
        Statement dropLegs =
            db.prepare(QStringLiteral("DELETE FROM relaynames WHERE EVENT=? AND TEAM=? AND LETTER=?"));
        Statement addLeg = db.prepare(QStringLiteral("INSERT INTO relaynames (EVENT, TEAM, LETTER, SEX, AGE, NAMEE, "
                                                     "RELAYID, POSITION, \"ROUND\") VALUES (?,?,?,?,?,?,?,?,'F')"));
        for (const auto& l : m.rows.legs) {
            // The leg at position 1 opens a relay: the old legs of that event, team and letter are
            // dropped once, and the later positions are added. A delete at each leg would remove
            // the ones just inserted.
            if (l.values.at(7).toInt() == 1)
                dropLegs.execute(l.values.mid(0, 3));
            addLeg.execute(l.values);
        }
        t.commit();
    }
    // Counted in the merge file's swims and relays, like BM_Merge and BM_Preview, so the rates
    // compare.
    state.SetItemsProcessed(state.iterations() * m.records);
}

// What the merge of a meet's own merge file must leave as it was: the entries' values (not their
// provisional ids and change marks, nor the seed course: the file gives every seed the meet's
// course; a split by its time, not the spaces of its text), relay team rows, legs and splits.
struct MeetRows {
    int entries = 0, relayEntries = 0, relayTeams = 0, finalLegs = 0, prelimLegs = 0, splits = 0;
    // The rows themselves as one long text, not a hash, so a difference can be written out and
    // read.
    QString digest;
};

MeetRows meetRows(Database& db)
{
    MeetRows r;
    r.entries = db.scalar(QStringLiteral("SELECT COUNT(*) FROM entries")).toInt();
    r.relayEntries = db.scalar(QStringLiteral("SELECT COUNT(*) FROM entries WHERE RI='R'")).toInt();
    r.relayTeams = db.scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE IR='R'")).toInt();
    r.finalLegs = db.scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE \"ROUND\"='F'")).toInt();
    r.prelimLegs = db.scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE \"ROUND\"='P'")).toInt();
    r.splits = db.scalar(QStringLiteral("SELECT COUNT(*) FROM splits")).toInt();
    // Three queries, for entries, legs and splits, each closed by a bar. Sorting inside the
    // subqueries gives the same rows the same text. ifnull matters because joining a null with ||
    // makes the whole row null, and group_concat would then leave it out unseen. An empty table
    // adds just its bar.
    for (const char* sql :
         {"SELECT group_concat(v, ';') FROM (SELECT EID || ',' || ATHLETEID || ',' || EVENT || ',' || "
          "ifnull(SEEDTIME,'') || ',' || trim(ifnull(PRELIMTIME,'')) || ',' || "
          "trim(ifnull(FINALTIME,'')) || ',' || ifnull(PRELIMHEAT,0) || ',' || ifnull(PRELIMLANE,0) || ',' || "
          "ifnull(FINALHEAT,0) || ',' || ifnull(FINALLANE,0) || ',' || ifnull(PRELIMPLACE,0) || ',' || "
          "ifnull(FINALPLACE,0) || ',' || ifnull(MULTI,'') AS v FROM entries ORDER BY EID)",
          "SELECT group_concat(v, ';') FROM (SELECT RELAYID || ',' || \"ROUND\" || ',' || POSITION || ',' || NAMEE "
          "AS v FROM relaynames ORDER BY RELAYID, \"ROUND\", POSITION, NAMEE)",
          "SELECT group_concat(v, ';') FROM (SELECT EVENT || ',' || ATHLETE || ',' || \"ROUND\" || ',' || SPLITNUM "
          "|| ',' || trim(replace(\"TIME\", ':', '')) AS v FROM splits ORDER BY EVENT, ATHLETE, \"ROUND\", SPLITNUM)"})
        r.digest += db.scalar(QString::fromLatin1(sql)).toString() + QLatin1Char('|');
    return r;
}

// The computer that swam the meet merges its own "Export for Merge" of every event back: its
// counts are given, and nothing may change. Runs last: it leaves its own copy open.
void BM_MergeOwnFileBack(benchmark::State& state)
{
    // Makes sure the shared set-up is behind us. Its constructor opens the target copy as the
    // current meet, and running later it would take the place of the meet opened below.
    meet();
    // Static, like the file path, because the function may be called more than once: the meet and
    // its export are made on the first call and used again.
    static QTemporaryDir home;
    static const QString file = [] {
        const bench::SynthMeet source = bench::writeSynthMeet(home.path(), 1, Seed);
        {
            // This handle closes with its block, before the same database is opened as the current
            // meet.
            auto db = Database::open(source.databasePath);
            bench::writeSynthResults(*db);
        }
        bench::openAsCurrentMeet(home.path(), source, &director());
        const QString path = home.path() + QStringLiteral("/OWN.CVF");
        // Must be set before the export, which asks the save dialog for its path.
        director().saveAs = path;
        // The highest event number, so that the range from 1 to it covers the events of the meet.
        const QString last = meetDatabase().scalar(QStringLiteral("SELECT max(EVENTNUM) FROM events")).toString();
        if (!mergeExportAsked(QStringLiteral("1"), last, 0))
            return QString();
        return path;
    }();
    // An empty name means the export declined. The second test catches a path at which no file was
    // left.
    if (file.isEmpty() || !QFile::exists(file)) {
        std::fprintf(stderr, "own merge file: none written\n");
        state.SkipWithError("The program's export wrote no file.");
        return;
    }
    // BM_Preview leaves this false, and with it the merge would end as a listing.
    director().importing = true;
    const MeetRows before = meetRows(meetDatabase());
    qsizetype placedApart = 0;
    for (auto _ : state) {
        const MergeOutcome out = MERGE(file);
        if (out.kind != MergeOutcome::Merged)
            state.SkipWithError("the merge did not complete");
        // Added up over the passes, so a swim named in both counts twice in the printed total.
        placedApart += out.placedApart.size();
    }
    // Taken after the last pass and compared with the state before the first, so a change made in
    // any pass and not undone shows up.
    const MeetRows after = meetRows(meetDatabase());
    const int incomplete =
        meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE CompleteRes = 'N'")).toInt();
    std::fprintf(stderr,
                 "own merge file merged back: %d entries, %d relay entries, %d relay team rows, legs F %d / P %d, "
                 "%d splits, %s; %d events not complete, %lld named as placed apart\n",
                 after.entries, after.relayEntries, after.relayTeams, after.finalLegs, after.prelimLegs, after.splits,
                 after.digest == before.digest ? "unchanged" : "CHANGED", incomplete,
                 static_cast<long long>(placedApart));
    if (after.digest != before.digest) {
        // The variable holds a path prefix. When it is set, the two states go to files ending in
        // .before and .after; when not, the benchmark just fails with its message.
        if (const char* dump = std::getenv("MERGE_BACK_DUMP")) {
            QFile b(QString::fromLatin1(dump) + QStringLiteral(".before")), a(QString::fromLatin1(dump) + QStringLiteral(".after"));
            if (b.open(QIODevice::WriteOnly) && a.open(QIODevice::WriteOnly)) {
                // The digest separates rows with semicolons. As line breaks they give one row per
                // line, which an ordinary diff can compare.
                b.write(before.digest.toLatin1().replace(';', '\n'));
                a.write(after.digest.toLatin1().replace(';', '\n'));
            }
        }
        state.SkipWithError("the meet's own merge file changed the meet");
    }
    // The counters show the state after the merges, also when the digests differ.
    state.counters["entries"] = after.entries;
    state.counters["relayEntries"] = after.relayEntries;
    state.counters["relayTeams"] = after.relayTeams;
    state.counters["legsF"] = after.finalLegs;
    state.counters["legsP"] = after.prelimLegs;
    state.counters["splits"] = after.splits;
}

BENCHMARK(BM_PlainUpdates)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Preview)->Unit(benchmark::kMillisecond)->Iterations(3);
// The second pass merges the file into a meet that has already taken it once, which also has to
// leave it unchanged.
BENCHMARK(BM_MergeOwnFileBack)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace

int main(int argc, char** argv)
{
    // Calling meet() here is what builds the two copies and the merge file; the printed number is
    // the unit of the benchmarks' rates.
    const auto setUp = [] { std::fprintf(stderr, "merge file: %d swims and relays\n", meet().records); };
    // The director is handed over as the prompts, the same object the benchmarks change.
    // BM_MergeOwnFileBack is in neither list, as it tests for an unchanged meet and has no
    // baseline.
    return bench::runProgram(
        argc, argv, director(), setUp,
        {{"merge of every event's results, against plain prepared updates", "BM_Merge", "BM_PlainUpdates"},
         {"preview of the same file into hstable", "BM_Preview", "BM_PlainUpdates"}},
        {{"merge of the whole meet's results into the main computer's meet", "BM_Merge", 1.0},
         {"preview of the whole meet's merge file", "BM_Preview", 1.0}},
        3);
}
