/*
 * Checks how rows get provisional sync ids and how deletions are logged for the sync service.
 * Provisional ids are negative and count down, while positive ids belong to the service and must
 * be kept. NewDbid only works out the next id; WithNewDbid and AssignDbids also see it stored. The
 * last tests hold the meet file locked through a second SQLite connection, to check that
 * AddDeletion waits for a lock but not for ever.
 */
#include "meetdbtest.h"

#include "platform/db/database.h"
#include "store/syncids.h"

#include <gtest/gtest.h>

namespace
{

class SyncIds : public MeetDbTest
{
protected:
    // Asks for the next id without storing it, so repeated calls on unchanged rows give the same
    // number. The start value is positive and could not pass for a provisional id.
    qint32 next(const char* table)
    {
        QString name = QString::fromLatin1(table);
        qint32 id = 12345;
        NewDbid(name, id);
        return id;
    }
    QString column(const QString& sql)
    {
        return scalar(QStringLiteral("SELECT group_concat(v, ',') FROM (%1)").arg(sql)).toString();
    }
};

TEST_F(SyncIds, TableIdsCountDownBelowTheSmallestProvisionalId)
{
    EXPECT_EQ(next("teams"), -1);
    // Zero, NULL and positive ids do not count as provisional, so the first id is still -1.
    exec(QStringLiteral("INSERT INTO teams (DBID) VALUES (0), (812), (NULL)"));
    EXPECT_EQ(next("teams"), -1);
    exec(QStringLiteral("INSERT INTO teams (DBID) VALUES (-7), (-2), (900)"));
    // One below the smallest, -7, and not below the latest, -2. The table name is accepted in any
    // case.
    EXPECT_EQ(next("TEAMS"), -8);
}

TEST_F(SyncIds, ResultIdsShareOnePool)
{
    struct Case {
        QVariant prelim, final;
        qint32 want;
    };
    // The next id is one below the smaller of the two columns: -2 and 5 give -3, -2 and -4 give
    // -5. Both result names must give the same answer, or a prelim and a final result could share
    // an id.
    const Case cases[] = {
        {QVariant(), QVariant(), -1}, {-1, QVariant(), -2}, {-2, 5, -3}, {-6, -5, -7}, {-2, -4, -5},
    };
    for (const Case& c : cases) {
        // Ids left from an earlier case would still count: the -6 of the fourth would spoil the -5
        // wanted in the fifth.
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("INSERT INTO entries (prelimresultdbid, finalresultdbid) VALUES (3, 0), (?, ?)"),
             {c.prelim, c.final});
        EXPECT_EQ(next("prelimresult"), c.want);
        EXPECT_EQ(next("finalresult"), c.want);
        EXPECT_EQ(next("PrelimResult"), c.want);
    }
}

TEST_F(SyncIds, UnknownTableNameNeverReachesTheDatabase)
{
    // A table name cannot be bound as an SQL parameter and has to become part of the statement, so
    // an unknown name must be refused before any SQL runs.
    QString name = QStringLiteral("teams; DROP TABLE events");
    qint32 id = 0;
    EXPECT_ANY_THROW(NewDbid(name, id));
    EXPECT_TRUE(db().tableExists(QStringLiteral("events")));
}

TEST_F(SyncIds, WithNewDbidStoresTheIdInsideOneTransaction)
{
    exec(QStringLiteral("INSERT INTO athletes (DBID) VALUES (-4)"));
    // The id is worked out and used within one transaction, so that no other writer can take the
    // same id in between. The smallest id is -4, so the new one is -5.
    WithNewDbid(QStringLiteral("athletes"), [&](qint32 id) {
        EXPECT_TRUE(db().inTransaction());
        exec(QStringLiteral("INSERT INTO athletes (DBID) VALUES (?)"), {id});
    });
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE DBID = -5")), 1);
}

TEST_F(SyncIds, AssignDbidsGivesEveryRowWithoutIdAProvisionalOne)
{
    exec(QStringLiteral("INSERT INTO meet (NAMEE, DBID) VALUES ('A', -4)"));
    exec(QStringLiteral("INSERT INTO events (eventnum, dbid, strokecodeBW) VALUES "
                        "(1, -3, 'Fr'), (2, 0, 'Mr'), (3, 44, 'Me'), (4, NULL, 'Ba')"));
    exec(QStringLiteral("INSERT INTO teams (DBID) VALUES (0), (15), (0)"));
    exec(QStringLiteral("INSERT INTO entries (dbid) VALUES (NULL), (-1)"));

    AssignDbids();

    EXPECT_EQ(scalar(QStringLiteral("SELECT DBID FROM meet")).toInt(), -1);
    // Numbering starts one below the id NewDbid would give. The smallest event id is -3, so the
    // two events without an id get -5 and -6; teams has no provisional id and begins at -2;
    // entries holds -1 and begins at -3. Rows that already have an id, negative or positive, keep
    // it.
    EXPECT_EQ(column(QStringLiteral("SELECT dbid AS v FROM events ORDER BY eventnum")),
              QStringLiteral("-3,-5,44,-6"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM events WHERE strokecodeBW = 'Mr'")), 0);
    // The same pass also rewrites the stroke code Mr as Me.
    EXPECT_EQ(scalar(QStringLiteral("SELECT strokecodeBW FROM events WHERE eventnum = 2")).toString(),
              QStringLiteral("Me"));
    EXPECT_EQ(column(QStringLiteral("SELECT DBID AS v FROM teams ORDER BY TEAMID")),
              QStringLiteral("-2,15,-3"));
    EXPECT_EQ(column(QStringLiteral("SELECT dbid AS v FROM entries ORDER BY EID")), QStringLiteral("-3,-1"));

    // A positive id comes from the service and must survive, unlike the -4 that became -1 above.
    // The events all have ids now, so the second pass changes none.
    exec(QStringLiteral("UPDATE meet SET DBID = 812"));
    AssignDbids();
    EXPECT_EQ(scalar(QStringLiteral("SELECT DBID FROM meet")).toInt(), 812);
    EXPECT_EQ(column(QStringLiteral("SELECT dbid AS v FROM events ORDER BY eventnum")),
              QStringLiteral("-3,-5,44,-6"));
}

TEST_F(SyncIds, DeletionsLogAcceptsTheKnownEntitiesOnly)
{
    struct Case {
        qint32 id;
        const char* entity;
        bool logged;
    };
    // An id of 0 was never known to the service, and entity names must match in case, so "event"
    // is not logged while "Event" is.
    const Case cases[] = {
        {0, "Event", false},  {-12, "event", false}, {-12, "Event", true}, {77, "Session", true},
        {5, "Swimmer", true}, {9, "IEntry", true},   {10, "REntry", true}, {3, "Whatever", false},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM deletions"));
        qint32 id = c.id;
        QString entity = QString::fromLatin1(c.entity);
        // The answer is true even when nothing is logged; false is kept for a line that could not
        // be written.
        EXPECT_TRUE(AddDeletion(id, entity));
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM deletions WHERE DID = ? AND Entity = ? AND OK = 'Y'"),
                  {c.id, entity}),
            c.logged ? 1 : 0)
            << c.entity << " " << c.id;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletions")), c.logged ? 1 : 0);
    }
    EXPECT_TRUE(prompts->messages().empty());
}

TEST_F(SyncIds, DeletionThatCannotBeWrittenIsReportedNotWaitedOnForever)
{
    // A missing table is an error that waiting cannot cure, so the call must return with one
    // message.
    exec(QStringLiteral("DROP TABLE deletions"));
    qint32 id = -3;
    QString entity = QStringLiteral("Event");
    EXPECT_FALSE(AddDeletion(id, entity));
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].text, QString::fromLatin1(DeletionNotLoggedMessage));
}

} // namespace

#include <sqlite3.h>

#include <thread>

namespace
{

// Another computer's connection holding the write lock of the meet file.
class OtherComputer
{
public:
    explicit OtherComputer(const QString& file)
    {
        // SQLite expects the file name as UTF-8.
        sqlite3_open(file.toUtf8().constData(), &m_db);
        sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    // May run twice, once from the test and once from the destructor. The second COMMIT finds no
    // open transaction, and its error is ignored.
    void release() { sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); }
    ~OtherComputer()
    {
        release();
        sqlite3_close(m_db);
    }

private:
    sqlite3* m_db = nullptr;
};

TEST_F(SyncIds, DeletionWaitsOutALockHeldByAnotherComputer)
{
    // SQLite itself gives up after 10 ms, so outlasting the 300 ms lock depends on AddDeletion
    // trying again.
    db().setBusyTimeout(10);
    OtherComputer other(path(QStringLiteral("meet.mdb")));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.release();
    });
    qint32 id = 21;
    QString entity = QStringLiteral("Swimmer");
    const bool logged = AddDeletion(id, entity);
    // Joined before the checks: destroying a thread that was not joined ends the program, and
    // other must outlive the thread that uses it.
    releaser.join();
    EXPECT_TRUE(logged);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletions WHERE DID = 21")), 1);
    EXPECT_TRUE(prompts->messages().empty());
}

TEST_F(SyncIds, DeletionGivesUpOnALockThatIsNeverReleased)
{
    db().setBusyTimeout(10);
    OtherComputer other(path(QStringLiteral("meet.mdb")));
    qint32 id = 21;
    QString entity = QStringLiteral("Swimmer");
    EXPECT_FALSE(AddDeletion(id, entity));
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].title, QString::fromLatin1(DeletionNotLoggedTitle));
    // The lock must be gone before the count, which reads the same file.
    other.release();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletions")), 0);
}

} // namespace
