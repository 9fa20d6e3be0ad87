/*
 * Gives each test a new meet database with empty base tables, reached through meetState() just as
 * the tested code reaches it. SetUp prepares the folder, the prompts and then the database;
 * TearDown removes the prompts before the folder fixture is closed. The helpers go through db(),
 * so they act on whatever database meetState() holds at that moment.
 */
#include "meetdbtest.h"

#include "platform/db/database.h"
#include "store/meetstate.h"

namespace
{
// The base layout of the tables the data access procedures read and write.
const char* const BaseTables = R"(
BEGIN;
CREATE TABLE meet (NAMEE TEXT(60) COLLATE NOCASE, "START" DATETIME, "END" DATETIME, COURSE TEXT(1) COLLATE NOCASE,
  LANES SMALLINT, CourseOrder TEXT(5) COLLATE NOCASE, DBID INTEGER, LASTSYNC DOUBLE, HASCHANGED BOOLEAN,
  VERSION TEXT(10) COLLATE NOCASE);
CREATE TABLE teams (TEAMID INTEGER PRIMARY KEY AUTOINCREMENT, NAMEE TEXT(20) COLLATE NOCASE, DBID INTEGER,
  HASCHANGED BOOLEAN);
CREATE TABLE athletes (ID INTEGER PRIMARY KEY AUTOINCREMENT, FIRST TEXT(15) COLLATE NOCASE,
  birthdate TEXT(10) COLLATE NOCASE, DOB DATETIME, DBID INTEGER);
CREATE TABLE events (eventnum SMALLINT, eventsex TEXT(8) COLLATE NOCASE, AgeGroup TEXT(10) COLLATE NOCASE,
  eventdist SMALLINT, Course TEXT(1) COLLATE NOCASE, strokename TEXT(20) COLLATE NOCASE,
  ShortStroke TEXT(10) COLLATE NOCASE, sub TEXT(5) COLLATE NOCASE, subLow TEXT(10) COLLATE NOCASE,
  subhigh TEXT(10) COLLATE NOCASE, sx TEXT(1) COLLATE NOCASE, strokecodeBW TEXT(10) COLLATE NOCASE,
  cevent TEXT(10) COLLATE NOCASE, combinedwith TEXT(20) COLLATE NOCASE, dbid INTEGER, haschanged BOOLEAN);
CREATE TABLE entries (EID INTEGER PRIMARY KEY AUTOINCREMENT, ATHLETEID INTEGER, event SMALLINT,
  ri TEXT(1) COLLATE NOCASE, seedcourse TEXT(1) COLLATE NOCASE, CombineEvent TEXT(10) COLLATE NOCASE,
  dbid INTEGER, haschanged BOOLEAN, prelimresultdbid INTEGER, finalresultdbid INTEGER);
CREATE TABLE relaynames (RELAYID INTEGER, namee INTEGER, position SMALLINT, event SMALLINT,
  round TEXT(1) COLLATE NOCASE);
CREATE TABLE splits (event SMALLINT, time TEXT(10) COLLATE NOCASE);
CREATE TABLE sequences (sid SMALLINT, day SMALLINT, namee TEXT(20) COLLATE NOCASE, dbid INTEGER);
CREATE TABLE allsequences (evnum SMALLINT, ev TEXT(40) COLLATE NOCASE, sequ SMALLINT, "ORDER" SMALLINT);
CREATE TABLE sequence (event TEXT(5) COLLATE NOCASE);
CREATE TABLE records (event SMALLINT);
CREATE TABLE messages (event SMALLINT);
CREATE TABLE cuts (event SMALLINT);
CREATE TABLE cuts1 (event SMALLINT);
CREATE TABLE lanes (num SMALLINT, num1 SMALLINT, num2 SMALLINT, num3 SMALLINT, num4 SMALLINT, num5 SMALLINT,
  num6 SMALLINT, num7 SMALLINT, num8 SMALLINT, num9 SMALLINT, num10 SMALLINT, num11 SMALLINT, num12 SMALLINT);
CREATE TABLE DELETIONS (Entity TEXT(50) COLLATE NOCASE, DID INTEGER, OK TEXT(10) COLLATE NOCASE);
COMMIT;
)";
} // namespace

void MeetDbTest::SetUp()
{
    // Must come first, since the database file is created at a path() below the folder of the base
    // class.
    ProgramFolderTest::SetUp();
    prompts = new ScriptedPrompts(ScriptedPrompts::Mode::Lenient);
    prompts->install();
    auto database = Database::create(path(QStringLiteral("meet.mdb")));
    // The script is in SQLite's dialect and creates the tables in one transaction. START, END and
    // ORDER are quoted there because they are SQL keywords. NOCASE makes comparisons of those text
    // columns ignore the case of ASCII letters.
    database->executeScript(QString::fromLatin1(BaseTables));
    meetState().MeetDatabase = database;
}

void MeetDbTest::TearDown()
{
    // The prompts object is owned by this fixture. The pointer is cleared so that nothing can use
    // it after the delete.
    delete prompts;
    prompts = nullptr;
    ProgramFolderTest::TearDown();
}

Database& MeetDbTest::db()
{
    // Valid only after SetUp has stored a database. Fetch it again instead of keeping the
    // reference if a test replaces MeetDatabase.
    return *meetState().MeetDatabase;
}

void MeetDbTest::exec(const QString& sql, const QVariantList& params)
{
    db().execute(sql, params);
}

QVariant MeetDbTest::scalar(const QString& sql, const QVariantList& params)
{
    return db().scalar(sql, params);
}

int MeetDbTest::count(const QString& sql, const QVariantList& params)
{
    // toInt() gives 0 for a null or non-numeric value, so use scalar() where a missing value must
    // differ from zero.
    return db().scalar(sql, params).toInt();
}
