/*
 * Writes events, athletes and entries straight into the meet database with SQL, then reads back
 * the heats and lanes a seeding run left there. The insert helpers return row ids, and the readers
 * take those ids as EID, so the order of a list of ids is the order of the result text. Runs are
 * built by runFor and started by the test itself or by seed, which also scripts the completion
 * message. Everything goes through the shared meetState(), so SetUp must have run before any
 * helper is called.
 */
#include "test_seedmeet.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <gtest/gtest.h>

void SeedMeetTest::SetUp()
{
    SeedSetupTest::SetUp();
    MeetState& s = meetState();
    s.MeetCourseOrder = QStringLiteral("YSL");
    s.HeatLaneEntry = 0;
    s.NetworkUserLevel = 1;
    setupValue(SetupFeatureFlagT) = QStringLiteral("N");
}

void SeedMeetTest::addEvent(const Event& e)
{
    // Sex and distance are the same for each event. The values are bound by position, so they must
    // stay in the order of the column list.
    exec(QStringLiteral(
             "INSERT INTO events (EVENTNUM, EVENTSEX, EVENTDIST, IR, STROKENAME, DESC, lanes, Prelims, "
             "finals, multiage, SUB) VALUES (?, 'GIRLS', 100, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {e.number, e.ir, e.stroke, e.desc, e.lanes, e.prelims, e.finals, e.multiage, e.sub});
}

void SeedMeetTest::addFinal(int number, const QString& lanes, const QString& finalsOrder)
{
    // The format code keeps its default of 1, which is what makes the event a timed final.
    Event e;
    e.number = number;
    e.lanes = lanes;
    e.finals = finalsOrder;
    addEvent(e);
}

qint64 SeedMeetTest::addAthlete(const QString& first, const QString& last, int team, const QString& ir)
{
    exec(QStringLiteral("INSERT INTO athletes (FIRST, LAST, CLUB, IR, SEX) VALUES (?, ?, ?, ?, 'F')"),
         {first, last, team, ir});
    // The id is that of the latest insert, so it must be read before anything else is inserted.
    return meetState().MeetDatabase->lastInsertRowId();
}

qint64 SeedMeetTest::addEntry(int event, qint64 athlete, const Entry& e)
{
    // The names and the team of the Entry are not used here; they belong to the athlete's row.
    // HASCHANGED starts at 0, so a later -1 comes from the run.
    exec(
        QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, SEEDCOURSE, scr, Bonus, EXHIBITION, "
                       "FINALHEAT, FINALLANE, PRELIMHEAT, PRELIMLANE, SUBB, RI, HASCHANGED) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 'I', 0)"),
        {athlete, event, e.seed, e.course, e.scr, e.bonus, e.exhibition, e.finalHeat, e.finalLane, e.subb});
    return meetState().MeetDatabase->lastInsertRowId();
}

std::vector<qint64> SeedMeetTest::addEntries(int event, const std::vector<Entry>& entries)
{
    std::vector<qint64> out;
    for (const Entry& e : entries)
        out.push_back(addEntry(event, addAthlete(e.first, e.last, e.team), e));
    return out;
}

std::vector<qint64> SeedMeetTest::addTimed(int event, int n, int team)
{
    std::vector<Entry> entries;
    // The number is padded to two digits, so 5 gives 20.05 and 12 gives 20.12. Keep n below 100:
    // 20.100 would break the rising order.
    for (int i = 1; i <= n; ++i) {
        Entry e;
        e.first = QStringLiteral("S%1").arg(i);
        e.last = QStringLiteral("Swimmer");
        e.team = team;
        e.seed = QStringLiteral("20.%1").arg(i, 2, 10, QLatin1Char('0'));
        entries.push_back(e);
    }
    return addEntries(event, entries);
}

QString SeedMeetTest::finals(const std::vector<qint64>& eids)
{
    // A null heat or lane reads as 0, so an entry without a place gives 0:0. An empty list gives
    // an empty string.
    QStringList out;
    for (qint64 eid : eids)
        out << QStringLiteral("%1:%2")
                   .arg(intField(eid, QStringLiteral("FINALHEAT")))
                   .arg(intField(eid, QStringLiteral("FINALLANE")));
    return out.join(QLatin1Char(' '));
}

QString SeedMeetTest::prelims(const std::vector<qint64>& eids)
{
    QStringList out;
    for (qint64 eid : eids)
        out << QStringLiteral("%1:%2")
                   .arg(intField(eid, QStringLiteral("PRELIMHEAT")))
                   .arg(intField(eid, QStringLiteral("PRELIMLANE")));
    return out.join(QLatin1Char(' '));
}

QVariant SeedMeetTest::field(qint64 eid, const QString& name)
{
    // A column name cannot be bound as a value, so it is put into the SQL text; only the id is
    // bound.
    return value(QStringLiteral("SELECT %1 FROM entries WHERE EID = ?").arg(name), {eid});
}

SeedRun SeedMeetTest::runFor(const QString& first, const QString& last)
{
    SeedRun run;
    run.Text1 = first;
    run.Text2 = last;
    // A fixed value keeps random choices the same from one test run to the next.
    run.randomSeed = 7;
    return run;
}

QString SeedMeetTest::completion(const QString& first, const QString& last)
{
    return QString::fromLatin1(seedmsg::Complete).arg(first, last);
}

void SeedMeetTest::seed(int first, int last)
{
    SeedRun run = runFor(QString::number(first), QString::number(last));
    // The expected message is scripted first, because it appears while SEEDNOW is still running.
    expectMsg(QString(), completion(run.Text1, run.Text2), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
}

QString SeedMeetTest::meetFolder()
{
    return meetState().BasePath + QLatin1Char('/') + setupValue(SetupMeetFolder).trimmed();
}
