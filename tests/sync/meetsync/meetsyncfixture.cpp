/*
 * Fills the test database with a small meet and runs meet syncs of it against the local peer. The
 * add helpers return row ids that feed one another: a team's id goes to addSwimmer, and an
 * athlete's id to addEntry. The sync helper queues the peer's answer before it lets a new syncer
 * post, then verifies the prompts. Afterwards a test reads the stored rows through col and
 * errorRows, and the sent XML through postedDocument.
 */
#include "meetsyncfixture.h"

#include "platform/db/database.h"
#include "sync/meetsyncer.h"

void MeetSyncTest::SetUp()
{
    SyncTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // set-up would go on with a half-made fixture.
    if (HasFatalFailure())
        return;
    storeCredentials(QStringLiteral("DSC"), QStringLiteral("coach@dsc.org"), QStringLiteral("pw"));
}

// Replaces the base fixture's row. The negative dbid and the lastSync of 0 describe a meet that
// has not been synced yet.
void MeetSyncTest::addMeetRow()
{
    db().execute(QStringLiteral("INSERT INTO meet (namee, dbid, lastSync, City, State, START, \"END\", AgeUp, "
                                "CourseOrder, MEETTYPE) VALUES ('Harbor Invitational', -1, 0, 'Newport', 'RI', "
                                "'2026-03-14 00:00:00', '2026-03-15 00:00:00', '2026-03-14 00:00:00', 'YSL', 1)"));
}

QVariant MeetSyncTest::one(const QString& sql, const QVariantList& params)
{
    return db().scalar(sql, params);
}

qint64 MeetSyncTest::insert(const QString& sql, const QVariantList& params)
{
    // The row id is that of the latest insert, so it has to be read before another statement adds
    // a row.
    db().execute(sql, params);
    return db().lastInsertRowId();
}

qint64 MeetSyncTest::addTeam(const QString& name, qint64 dbid, const QString& initials)
{
    return insert(QStringLiteral("INSERT INTO teams (namee, City, State, LSC, INITIALS, dbid, haschanged) "
                                 "VALUES (?, 'Newport', 'RI', 'NE', ?, ?, 0)"),
                  {name, initials, dbid});
}

qint64 MeetSyncTest::addSwimmer(qint64 team, const QString& first, const QString& last, qint64 dbid, bool changed,
                                const QString& reg, const QString& birthdate)
{
    // The change flag is stored as -1 for true and 0 for false.
    return insert(QStringLiteral("INSERT INTO athletes (First, Last, SEX, MI, Reg, birthdate, Club, IR, dbid, "
                                 "haschanged) VALUES (?, ?, 'M', '', ?, ?, ?, 'I', ?, ?)"),
                  {first, last, reg, birthdate, team, dbid, changed ? -1 : 0});
}

qint64 MeetSyncTest::addRelayTeam(qint64 team, const QString& letter)
{
    // A relay team is a row of athletes too, told apart by IR 'R': First holds the relay letter
    // and Last the team name. It gets no dbid.
    return insert(QStringLiteral("INSERT INTO athletes (First, Last, SEX, Club, IR, haschanged) "
                                 "VALUES (?, 'Harbor Sharks', 'M', ?, 'R', 0)"),
                  {letter, team});
}

qint64 MeetSyncTest::addEvent(int number, qint64 dbid, const QString& ir, int distance, const QString& rounds,
                              const QString& format)
{
    // The row id is kept here because the insert into allsequences below would replace it. Other
    // tables refer to the event by its number, not by this id.
    const qint64 rowid =
        insert(QStringLiteral("INSERT INTO events (eventnum, dbid, Sub, Course, sx, eventsex, IR, strokecodeBW, "
                              "eventdist, Low, High, fee, rounds, \"DESC\", haschanged) "
                              "VALUES (?, ?, '', 'Y', 'M', 'BOYS', ?, 'Fr', ?, '11', '12', '5.00', ?, ?, 0)"),
               {number, dbid, ir, distance, rounds, format});
    // Only plain "F" gives a final round; "P/F", for example, is entered as its prelim round.
    db().execute(QStringLiteral("INSERT INTO allsequences (evnum, sequ, pf, sub) VALUES (?, 1, ?, '')"),
                 {number, rounds == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("P")});
    return rowid;
}

qint64 MeetSyncTest::addEntry(qint64 athlete, int event, qint64 dbid, const QString& finaltime)
{
    // A null string is stored as Null, meaning no time, while an empty but non-null one is stored
    // as empty text.
    return insert(QStringLiteral("INSERT INTO entries (AthleteID, event, seedtime, SeedCourse, finaltime, dbid, "
                                 "FinalResultDBID, PrelimResultDBID, haschanged, FinalResultHasChanged, "
                                 "PrelimResultHasChanged, Subb, ri) VALUES (?, ?, '66.10', 'Y', ?, ?, 0, 0, 0, 0, 0, "
                                 "'', 'I')"),
                  {athlete, event, finaltime.isNull() ? QVariant() : QVariant(finaltime), dbid});
}

void MeetSyncTest::addSplit(int event, qint64 athlete, const QString& round, int num, const QString& dectime)
{
    db().execute(QStringLiteral("INSERT INTO splits (event, athlete, round, splitnum, dectime) VALUES (?, ?, ?, ?, ?)"),
                 {event, athlete, round, num, dectime});
}

void MeetSyncTest::addLeg(qint64 relay, qint64 swimmer, int position, const QString& round, int event)
{
    // RelayID is the EID of the relay's entry, as the inbound tests read it, not the athletes row
    // of the relay team.
    db().execute(QStringLiteral("INSERT INTO relaynames (RelayID, namee, position, ROUND, event, Letter) "
                                "VALUES (?, ?, ?, ?, ?, 'A')"),
                 {relay, swimmer, position, round, event});
}

void MeetSyncTest::answerSync(const QByteArray& body, bool afterTests)
{
    const QString path = QStringLiteral("/Corvalen/corvalenMeetSync");
    if (afterTests) {
        // Answers are used up in the order queued, so the two for the credentials tests must go in
        // before the body.
        peer.queueAnswer(path, "<Corvalen success=\"1\"></Corvalen>");
        peer.queueAnswer(path, "<Corvalen success=\"1\"></Corvalen>");
    }
    peer.queueAnswer(path, body);
}

QByteArray MeetSyncTest::postedDocument() const
{
    const QList<LocalHttpsServer::Request> all = peer.requests();
    if (all.isEmpty())
        return QByteArray();
    const QByteArray body = all.last().body;
    const qsizetype open = body.indexOf("<Corvalen");
    const qsizetype start = body.indexOf(">", open) + 1;
    // For <Corvalen a="1">, two blanks, X and the closing tag, start is 16 and end is 19, so the
    // result is the one byte at 18.
    const qsizetype end = body.lastIndexOf("</Corvalen>");
    // The opening tag ends with two blanks after its ">".
    return body.mid(start + 2, end - start - 2);
}

QByteArray reply(const QByteArray& body, const QByteArray& rootAttributes)
{
    return "<Corvalen " + rootAttributes + ">" + body + "</Corvalen>";
}

bool MeetSyncTest::sync(const QByteArray& body)
{
    answerSync(body, false);
    // A new syncer for each call means that only the database and the global meet state carry over
    // between syncs. A prompt must be expected before the call, since it is verified before the
    // return.
    MeetSyncer syncer;
    syncer.doSetup(QStringLiteral("coach@dsc.org"), QStringLiteral("pw"), QStringLiteral("DSC"), QString(), 0);
    const bool ok = syncer.syncMeetStructure();
    verifyPrompts();
    return ok;
}

QStringList MeetSyncTest::errorRows()
{
    QStringList out;
    Recordset rs = db().openRecordset(QStringLiteral("SELECT msg FROM errormessages ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

QString MeetSyncTest::col(const QString& sql, const QVariantList& params)
{
    const QVariant v = one(sql, params);
    // A query that finds no row also ends up here, as does a concatenation in SQL with a Null
    // part.
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}
