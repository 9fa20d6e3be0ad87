/*
 * Builds the rows and run settings the combine tests start from and reads the resulting places
 * back. Setup copies the source meets before any of them is opened, and rows go in as team,
 * athlete, then entry, because each insert returns the id that the next one stores. The insert
 * helpers write to whichever Database they are given, while placesOf reads the current meet
 * through meetDatabase().
 */
#include "combinetest.h"

#include "combine/ui/frmsectionals.h"
#include "store/meetstate.h"
#include "support/foreignlock.h"

void CombineTest::SetUp()
{
    MeetTest::SetUp();
    copyTestMeet(home(), QStringLiteral("data2"));
    copyTestMeet(home(), QStringLiteral("data3"));
    // The finalist count of a prelims and finals event rests on this lane count: with 6 lanes,
    // format 6 is expected to give 18 finalists.
    meetState().LaneCount = 6;
    registerCombineWindows();
}

QString CombineTest::meetFile(const QString& folder) const
{
    return path(folder + QLatin1Char('/') + folder + QStringLiteral(".mdb"));
}

std::shared_ptr<Database> CombineTest::meet(const QString& folder)
{
    return Database::open(meetFile(folder));
}

void CombineTest::addEvent(Database& db, int number, const QString& ir, const QString& format, const QString& stroke,
                           const QString& sex)
{
    // Only a sex text that begins with a capital G is stored as SX F, so GIRLS gives F and BOYS
    // gives M. The values follow the column order, which puts format last although it comes before
    // stroke in the parameters.
    db.execute(QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, STROKENAME, DESC) "
                              "VALUES (?, ?, ?, ?, '9', '10', 50, ?, ?)"),
               {number, sex, sex.left(1) == QLatin1String("G") ? QStringLiteral("F") : QStringLiteral("M"), ir, stroke,
                format});
}

qint64 CombineTest::addTeam(Database& db, const QString& name, const QString& initials)
{
    db.execute(QStringLiteral("INSERT INTO teams (NAMEE, INITIALS, CITY) VALUES (?, ?, 'Town')"), {name, initials});
    return db.lastInsertRowId();
}

qint64 CombineTest::addAthlete(Database& db, const QString& first, const QString& last, qint64 team,
                               const QString& sex, const QVariant& reg, const QString& ir)
{
    // AGE 10 lies within the 9 to 10 range that addEvent writes. CLUB takes the id returned by
    // addTeam, and a null reg makes a swimmer without registration text.
    db.execute(QStringLiteral("INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, REG, IR) VALUES (?, ?, ?, '10', ?, ?, ?)"),
               {first, last, sex, team, reg, ir});
    return db.lastInsertRowId();
}

qint64 CombineTest::addEntry(Database& db, qint64 athlete, int event, const QVariant& seed, const QVariant& prelim,
                             const QVariant& final)
{
    db.execute(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, PRELIMTIME, FINALTIME, RI) VALUES (?, "
                              "?, ?, ?, ?, 'I')"),
               {athlete, event, seed, prelim, final});
    return db.lastInsertRowId();
}

CombineRun CombineTest::runOf(int start, int finish, const QStringList& folders) const
{
    CombineRun run;
    run.start = static_cast<qint16>(start);
    run.finish = static_cast<qint16>(finish);
    run.folders = folders;
    run.sourceBusyTimeoutMs = 100;
    return run;
}

void CombineTest::oneSwimmerPerEvent(Database& src, qint64 team, int last)
{
    // Event 1 must already be in both databases, as TwoSourcesTest::SetUp arranges. With last = 3
    // this loop adds events 2 and 3, and the next one enters S1, S2 and S3.
    for (int event = 2; event <= last; ++event)
        for (Database* db : {&src, &meetDatabase()})
            addEvent(*db, event);
    for (int event = 1; event <= last; ++event)
        addEntry(src, addAthlete(src, QStringLiteral("S%1").arg(event), QStringLiteral("Swim"), team), event,
                 QStringLiteral("30.00"), QVariant(), QVariant());
}

bool CombineTest::runWithSourceLockedAt(CombineRun& run, const QString& folder, int event,
                                        const std::function<bool(CombineRun&)>& combine)
{
    // Declared outside the callback so that the lock outlives the progress call that takes it and
    // is held until this helper returns.
    std::unique_ptr<ForeignLock> lock;
    run.progress = [&](qint16 at, int, int) {
        if (at == event)
            lock = std::make_unique<ForeignLock>(meetFile(folder), ForeignLock::Mode::Exclusive);
    };
    const bool done = combine(run);
    // The callback refers to locals of this function, so it must not stay behind in the caller's
    // run.
    run.progress = nullptr;
    return done;
}

QStringList CombineTest::placesOf(int event)
{
    QStringList out;
    // Entries with the same place come in entry id order, which keeps the expected lists of tied
    // swimmers stable.
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT a.FIRST, e.PRELIMPLACE FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                       "WHERE e.EVENT = ? ORDER BY e.PRELIMPLACE, e.EID"),
        {event});
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString() + QLatin1Char('|') + rs.field(1).toString();
    return out;
}

void TwoSourcesTest::SetUp()
{
    CombineTest::SetUp();
    // Opening has to wait for the base setup, which copies the data2 and data3 files.
    a = meet(QStringLiteral("data2"));
    b = meet(QStringLiteral("data3"));
    for (Database* db : {a.get(), b.get(), &meetDatabase()})
        addEvent(*db, 1);
}

CombineRun TwoSourcesTest::finalsRun(int autoPerMeet, int atLarge, const QStringList& folders) const
{
    CombineRun run = runOf(1, 1, folders);
    run.basis = 1;
    run.autoPerMeet = static_cast<qint16>(autoPerMeet);
    run.autoText = autoPerMeet;
    run.atLargeTotal = static_cast<qint16>(atLarge);
    return run;
}
