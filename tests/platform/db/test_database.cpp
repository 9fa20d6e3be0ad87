/*
 * Runs the database layer against real SQLite files, mostly through the `db` handle that the
 * fixture opens on a new data1.mdb for each test. Expected failures go through thrownKind, which
 * runs a lambda and reduces the DbError to a DbErrc that can be compared. Where the layer's own
 * word is not enough, a test goes round it: a raw sqlite3 connection plays another computer
 * holding locks, and QFile reads the bytes on disk. CompactTest adds a table that has been filled
 * and then thinned, so that compaction has space to give back.
 */
#include "dbtest.h"

#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <chrono>

using namespace Qt::StringLiterals;

// TEST_F takes the suite name from the fixture class, so this empty class only groups the tests
// under a name of their own.
class DatabaseTest : public DbTest
{
};

TEST_F(DatabaseTest, OpenNeverCreatesAMissingFileAndCreateRefusesAnExistingOne)
{
    const QString missing = path(u"data2.mdb"_s);
    // SQLite by default creates a missing file on open and on ATTACH, so the file's absence is
    // checked after each call as well as the error.
    EXPECT_EQ(thrownKind([&] { Database::open(missing); }), DbErrc::FileNotFound);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(thrownKind([&] { db->attach(missing, u"other"_s); }), DbErrc::FileNotFound);
    EXPECT_FALSE(QFileInfo::exists(missing));

    // SetUp has already created this file, so a second create must refuse it rather than empty it.
    EXPECT_EQ(thrownKind([&] { Database::create(file()); }), DbErrc::FileExists);

    // SQLite opens lazily and looks at the header only on first access. The error is therefore
    // seen here only if open itself reads from the file.
    QFile junk(path(u"junk.mdb"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(thrownKind([&] { Database::open(junk.fileName()); }), DbErrc::Engine);
}

TEST_F(DatabaseTest, RunsJournalModeDeleteAndWaitsOutALockBeforeFailing)
{
    EXPECT_EQ(db->scalar(u"PRAGMA journal_mode"_s).toString(), u"delete"_s);
    db->execute(u"CREATE TABLE t (x INTEGER)"_s);

    // Another computer holds the write lock.
    sqlite3* other = nullptr;
    // The lock has to come from a separate connection, since a connection never blocks itself.
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
    // statement.
    ASSERT_EQ(sqlite3_open(file().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    db->setBusyTimeout(300);
    const auto start = std::chrono::steady_clock::now();
    try {
        db->execute(u"INSERT INTO t VALUES (1)"_s);
        ADD_FAILURE() << "write went through a lock";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isBusy()) << e.what();
    }
    // The bound is 50 ms under the timeout of 300: a write that fails at once misses it, while
    // small timing differences do not matter.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    // The lock must be gone before the last insert, which would otherwise wait out the timeout
    // again. That insert then reports its one changed row.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(db->execute(u"INSERT INTO t VALUES (1)"_s), 1);
}

TEST_F(DatabaseTest, HandlesOnOneFileShareOneConnection)
{
    // The folder must exist for `sub/..` to resolve where the system walks each part of the path.
    // Both spellings then name one file, so sharing cannot depend on comparing the path texts.
    QDir(home()).mkpath(u"sub"_s);
    auto report = Database::open(path(u"sub/../data1.mdb"_s));
    EXPECT_TRUE(report->sharesConnectionWith(*db));
    db->execute(u"CREATE TABLE t (x INTEGER)"_s);
    {
        // No commit follows, so leaving the block rolls the row back; the count of 0 below, read
        // through the other handle, shows it.
        Transaction tx(*db);
        db->execute(u"INSERT INTO t VALUES (5)"_s);
        // The same connection sees the uncommitted row and is not locked out by it.
        EXPECT_EQ(report->scalar(u"SELECT x FROM t"_s).toInt(), 5);
    }
    EXPECT_EQ(report->scalar(u"SELECT count(*) FROM t"_s).toInt(), 0);
    // Closing one handle must not close the connection under the other: `db` now refuses work with
    // NotOpen, while `report` can still write.
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(thrownKind([&] { db->execute(u"SELECT 1"_s); }), DbErrc::NotOpen);
    EXPECT_EQ(report->execute(u"INSERT INTO t VALUES (6)"_s), 1);
}

TEST_F(DatabaseTest, AReadOnlyOpenReadsOnAConnectionOfItsOwnAndChangesNothing)
{
    db->execute(u"CREATE TABLE t (x INTEGER)"_s);
    db->execute(u"INSERT INTO t VALUES (7)"_s);
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are taken after the last write through `db`, so any later difference would come
    // from the read-only open or the refused insert.
    const QByteArray before = f.readAll();
    f.close();

    auto reader = Database::openReadOnly(file());
    EXPECT_FALSE(reader->sharesConnectionWith(*db));
    EXPECT_EQ(reader->scalar(u"SELECT x FROM t"_s).toInt(), 7);
    EXPECT_EQ(thrownKind([&] { reader->execute(u"INSERT INTO t VALUES (8)"_s); }), DbErrc::Engine);
    // A read-write open of the file is never handed the reading connection.
    EXPECT_TRUE(Database::open(file())->sharesConnectionWith(*db));
    // The whole file is compared, not just its rows, so a touched header or page would show as
    // well.
    reader->close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();

    const QString missing = path(u"data2.mdb"_s);
    // The read-only open gives the same error kinds as open for a missing file and for one that is
    // no database.
    EXPECT_EQ(thrownKind([&] { Database::openReadOnly(missing); }), DbErrc::FileNotFound);
    EXPECT_FALSE(QFileInfo::exists(missing));
    QFile junk(path(u"junk.mdb"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_EQ(thrownKind([&] { Database::openReadOnly(junk.fileName()); }), DbErrc::Engine);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommittedAndNests)
{
    db->execute(u"CREATE TABLE t (x INTEGER)"_s);
    {
        // Row 2 goes with the first inner transaction. Row 3 is committed by the second, but only
        // within `outer`, and lasts because `outer` commits too. Row 4 goes with `dropped`, which
        // leaves "1,3".
        Transaction outer(*db);
        db->execute(u"INSERT INTO t VALUES (1)"_s);
        {
            Transaction inner(*db);
            db->execute(u"INSERT INTO t VALUES (2)"_s);
        } // inner rolled back alone
        {
            Transaction inner(*db);
            db->execute(u"INSERT INTO t VALUES (3)"_s);
            inner.commit();
        }
        outer.commit();
    }
    {
        Transaction dropped(*db);
        db->execute(u"INSERT INTO t VALUES (4)"_s);
    }
    // The rollback in the destructor must also end the transaction, or later statements would
    // silently join it.
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar(u"SELECT group_concat(x) FROM t"_s).toString(), u"1,3"_s);
}

TEST_F(DatabaseTest, ExecuteTakesOneStatementWithBoundParameters)
{
    db->execute(u"CREATE TABLE t (x TEXT(20) COLLATE NOCASE)"_s);
    // Pasted into the SQL, this text would end the literal and drop the table. Bound as a
    // parameter, it is stored and read back character for character.
    const QString hostile = u"x'); DROP TABLE t; --"_s;
    db->execute(u"INSERT INTO t VALUES (?)"_s, {hostile});
    EXPECT_EQ(db->scalar(u"SELECT x FROM t"_s).toString(), hostile);
    // SQLite compiles only the first statement of a text and hands back the rest, so without a
    // check the second one would be ignored without an error.
    EXPECT_EQ(thrownKind([&] { db->execute(u"INSERT INTO t VALUES (1); DROP TABLE t"_s); }),
              DbErrc::InvalidArgument);
    // SQLite treats an unbound parameter as NULL, so a missing value has to be caught by the layer
    // or a NULL row would be written.
    EXPECT_EQ(thrownKind([&] { db->execute(u"INSERT INTO t VALUES (?)"_s); }), DbErrc::InvalidArgument);
    EXPECT_TRUE(db->tableExists(u"t"_s));
}

TEST_F(DatabaseTest, APreparedStatementKeepsItsBoundValuesUntilBoundAgain)
{
    db->execute(u"CREATE TABLE t (a TEXT, b TEXT)"_s);
    Statement st = db->prepare(u"INSERT INTO t VALUES (?, ?)"_s);
    {
        // `first` is destroyed before the first step, so the statement must hold its own copy of
        // the text and not a pointer into the string.
        const QString first = u"Zo\u00eb"_s;
        st.bind(1, first).bind(2, QStringLiteral("plain"));
    }
    st.step();
    // A reset makes the statement ready to run again but leaves the bound values in place.
    st.reset();
    st.step(); // the same values again
    st.reset();
    // Only the second parameter changes; the first keeps its text from the original bind, which
    // gives the row with length 300.
    st.bind(2, QString(300, u'w'));
    st.step();
    // The null QVariant arrives as SQL NULL, whose length is NULL too, so coalesce turns it into
    // 'null'. The 5 in the first two rows is the length of "plain".
    st.execute({u"x"_s, QVariant()});
    EXPECT_EQ(
        db->scalar(u"SELECT group_concat(a || ':' || coalesce(length(b), 'null'), ',') FROM t"_s).toString(),
        QString::fromUtf8("Zo\xc3\xab:5,Zo\xc3\xab:5,Zo\xc3\xab:300,x:null"));
}

TEST_F(DatabaseTest, DefinitionsAreKeptInTheFileAndReadBack)
{
    // ORDER and GROUP are SQL keywords, so these names work only if the layer quotes them in the
    // statements it builds. The fields cover many types, and the comparison below is on whole
    // definitions.
    TableDef def{u"ORDER"_s,
                 {FieldDef::counter(u"ID"_s), FieldDef::text(u"NAMEE"_s, 20),
                  FieldDef::text(u"FEE"_s, 5, false), FieldDef::of(u"NOTES"_s, FieldType::Memo),
                  FieldDef::of(u"B"_s, FieldType::Byte), FieldDef::of(u"GROUP"_s, FieldType::Integer),
                  FieldDef::of(u"CLUB"_s, FieldType::Long), FieldDef::of(u"S"_s, FieldType::Single),
                  FieldDef::of(u"LASTSYNC"_s, FieldType::Double), FieldDef::of(u"C"_s, FieldType::Currency),
                  FieldDef::of(u"START"_s, FieldType::Date),
                  FieldDef::of(u"HASCHANGED"_s, FieldType::Boolean)},
                 {IndexDef{u"ID"_s, {u"ID"_s}, true, true},
                  IndexDef{u"BYNAME"_s, {u"NAMEE"_s, u"GROUP"_s}, false, false}}};
    db->createTable(def);
    // The handle is closed first so that the definitions are read back through a new one, from
    // what the file holds.
    db->close();

    auto again = Database::open(file());
    const TableDef read = again->tableDef(u"order"_s);
    EXPECT_EQ(read.name, u"ORDER"_s);
    EXPECT_EQ(read.fields, def.fields);
    EXPECT_EQ(read.indexes, def.indexes);

    // The declared types a reader of the file sees.
    auto decl = [&](const QString& col) {
        return again->scalar(u"SELECT type FROM pragma_table_info('ORDER') WHERE name = ?"_s, {col})
            .toString();
    };
    EXPECT_EQ(decl(u"NAMEE"_s), u"TEXT(20)"_s);
    EXPECT_EQ(decl(u"NOTES"_s), u"LONGTEXT"_s);
    EXPECT_EQ(decl(u"GROUP"_s), u"SMALLINT"_s);
    EXPECT_EQ(decl(u"HASCHANGED"_s), u"BOOLEAN"_s);

    // The name differs only in case, so it counts as the same table. The field count afterwards
    // shows that the refused call did not replace the definition.
    EXPECT_EQ(thrownKind([&] {
                  again->createTable({u"order"_s, {FieldDef::text(u"X"_s, 5)}, {}});
              }),
              DbErrc::TableExists);
    EXPECT_EQ(again->tableDef(u"ORDER"_s).fields.size(), def.fields.size());
}

TEST_F(DatabaseTest, AppendedFieldStandsLastAndKeepsTheRows)
{
    makeEvents();
    // The rows exist before the fields are appended, so the new fields must read as null in them.
    db->execute(u"INSERT INTO events (EVENTNUM, EVENTSEX) VALUES (1, 'Girls'), (2, 'Boys')"_s);
    db->appendField(u"events"_s, FieldDef::text(u"agegroup"_s, 10));
    db->appendField(u"EVENTS"_s, FieldDef::of(u"DBID"_s, FieldType::Long));

    const TableDef def = db->tableDef(u"events"_s);
    // makeEvents defines four fields, so the two appended ones stand at indexes 4 and 5.
    ASSERT_EQ(def.fields.size(), 6);
    EXPECT_EQ(def.fields[4].name, u"agegroup"_s);
    EXPECT_EQ(def.fields[5].name, u"DBID"_s);

    // A field that exists, in any case, is refused and keeps its own type and width.
    EXPECT_EQ(thrownKind([&] { db->appendField(u"events"_s, FieldDef::text(u"eventsex"_s, 30)); }),
              DbErrc::FieldExists);
    EXPECT_EQ(db->tableDef(u"events"_s).field(u"EVENTSEX"_s)->size, 8);

    // A bare table name opens the whole table, and the set already stands on its first row without
    // a move.
    auto rs = db->openRecordset(u"events"_s);
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field(u"EVENTSEX"_s).toString(), u"Girls"_s);
    EXPECT_TRUE(rs.field(u"agegroup"_s).isNull());
    EXPECT_EQ(rs.fieldName(5), u"DBID"_s);
}

TEST_F(DatabaseTest, DropsFieldsIndexesAndTables)
{
    makeEvents();
    // The last flag makes the index unique, which is why the second row with EVENTNUM 1 is refused
    // below.
    db->createIndex(u"events"_s, {u"NUM"_s, {u"EVENTNUM"_s}, false, true});
    db->execute(u"INSERT INTO events (EVENTNUM, ALTNAME) VALUES (1, 'x')"_s);
    EXPECT_EQ(thrownKind([&] { db->execute(u"INSERT INTO events (EVENTNUM) VALUES (1)"_s); }),
              DbErrc::Engine);
    EXPECT_EQ(thrownKind([&] {
                  db->createIndex(u"events"_s, {u"num"_s, {u"FEE"_s}, false, false});
              }),
              DbErrc::IndexExists);

    // Both names are given in another case than they were created with, and the drop must still
    // find them.
    db->dropIndex(u"EVENTS"_s, u"num"_s);
    EXPECT_TRUE(db->tableDef(u"events"_s).indexes.isEmpty());
    db->dropField(u"events"_s, u"altname"_s);
    EXPECT_EQ(db->tableDef(u"events"_s).indexOf(u"ALTNAME"_s), -1);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM events"_s).toInt(), 1);

    // The first two cases rely on the drops above: the field and the index existed once and must
    // now be reported as not found.
    struct Case {
        std::function<void()> call;
        DbErrc kind;
    } cases[] = {
        {[&] { db->dropField(u"events"_s, u"altname"_s); }, DbErrc::FieldNotFound},
        {[&] { db->dropIndex(u"events"_s, u"num"_s); }, DbErrc::IndexNotFound},
        {[&] { db->dropField(u"nosuch"_s, u"x"_s); }, DbErrc::TableNotFound},
        {[&] { db->appendField(u"nosuch"_s, FieldDef::text(u"x"_s, 1)); }, DbErrc::TableNotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thrownKind(c.call), c.kind);

    db->dropTable(u"Events"_s);
    EXPECT_FALSE(db->tableExists(u"EVENTS"_s));
    EXPECT_EQ(thrownKind([&] { db->dropTable(u"events"_s); }), DbErrc::TableNotFound);
}

TEST_F(DatabaseTest, NamesAndTextsMatchWithoutRegardToCase)
{
    db->createTable(
        {u"TEAMS"_s,
         {FieldDef::counter(u"TEAMID"_s), FieldDef::text(u"STATE"_s, 5), FieldDef::text(u"LSC"_s, 5)},
         {}});
    // The columns compare without regard to case but keep the text as written. 'ca' and 'CA' count
    // as one state and 'Ny' as another, so the distinct count is 2, yet the first row still reads
    // back as "ca".
    db->execute(u"INSERT INTO Teams (state, lsc) VALUES ('ca', 'PC'), ('CA', 'pc'), ('Ny', 'NE')"_s);
    EXPECT_EQ(db->tableNames(), QStringList{u"TEAMS"_s});
    EXPECT_TRUE(db->tableExists(u"teams"_s));
    EXPECT_EQ(db->tableDef(u"tEaMs"_s).fields[1].name, u"STATE"_s);

    struct Case {
        const char* sql;
        int expected;
    } cases[] = {
        {"SELECT count(*) FROM teams WHERE state = 'CA'", 2},
        {"SELECT count(*) FROM teams WHERE lsc = 'Pc'", 2},
        {"SELECT count(*) FROM teams WHERE state IN ('ny')", 1},
        {"SELECT count(DISTINCT state) FROM teams", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db->scalar(QString::fromLatin1(c.sql)).toInt(), c.expected) << c.sql;

    auto rs = db->openRecordset(u"teams"_s);
    EXPECT_EQ(rs.field(u"State"_s).toString(), u"ca"_s);
    EXPECT_EQ(rs.field(u"TEAMS.lsc"_s).toString(), u"PC"_s);
}

TEST_F(DatabaseTest, WritesThroughSqlAreHeldToTheDefinitions)
{
    makeEvents();
    db->appendField(u"events"_s, FieldDef::of(u"HASCHANGED"_s, FieldType::Boolean));
    // The row must be there before the refused updates, because an UPDATE that matches no row has
    // nothing to check and would succeed.
    db->execute(u"INSERT INTO events (EVENTNUM, FEE, ALTNAME, HASCHANGED) VALUES (1, '5.00', 'ab', -1)"_s);
    // Each statement breaks one rule: six characters in a field of five, an empty text in FEE, one
    // above the 16-bit maximum of 32767, a text in a number field, and a Boolean other than 0 or
    // -1.
    const char* refused[] = {
        "UPDATE events SET ALTNAME = 'ABCDEF'", "UPDATE events SET FEE = ''",
        "UPDATE events SET EVENTNUM = 32768",   "UPDATE events SET EVENTNUM = 'x'",
        "UPDATE events SET HASCHANGED = 1",
    };
    for (const char* sql : refused) {
        try {
            db->execute(QString::fromLatin1(sql));
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isConstraint()) << sql << ": " << e.what();
        }
    }
    // The same fields accept their limits: NULL in FEE, an empty ALTNAME, the lowest 16-bit value
    // and 0 for false.
    EXPECT_EQ(db->execute(u"UPDATE events SET FEE = NULL, ALTNAME = '', EVENTNUM = -32768, HASCHANGED = 0"_s),
              1);
}

TEST_F(DatabaseTest, ValAndCintFollowTheNumericRule)
{
    // val reads the number at the start of a text, skips blanks even between digits ('1 2' gives
    // 12), and gives 0 for NULL or when there is none. A whole result is an integer, so joining it
    // to a text gives "12" and not "12.0". cint rounds halves to the even neighbour, 2.5 to 2 and
    // 3.5 to 4, and passes NULL through.
    struct Case {
        const char* expr;
        QVariant expected;
    } cases[] = {
        {"val('  12.5abc')", 12.5},
        {"val('abc')", 0},
        {"val(NULL)", 0},
        {"val('-3')", -3},
        {"val('1 2')", 12},
        {"typeof(val('12'))", u"integer"_s},
        {"val(7.25)", 7.25},
        {"cint('2.5')", 2},
        {"cint(3.5)", 4},
        {"cint(NULL)", QVariant()},
        {"val('12') || ''", u"12"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db->scalar(u"SELECT "_s + QString::fromLatin1(c.expr)), c.expected) << c.expr;

    db->execute(u"CREATE TABLE t (x TEXT(10))"_s);
    // Sorted as text these would come out as 10, 100, 9; only the numeric value gives 9, 10, 100.
    db->execute(u"INSERT INTO t VALUES ('10'), ('9'), ('100')"_s);
    EXPECT_EQ(db->scalar(u"SELECT group_concat(x) FROM (SELECT x FROM t ORDER BY val(x))"_s).toString(),
              u"9,10,100"_s);
}

TEST_F(DatabaseTest, AttachesAnotherFileByABoundPath)
{
    // The apostrophe would end a quoted SQL literal, so the attach works only if the path is bound
    // or escaped.
    QDir(home()).mkpath(u"it's data"_s);
    const QString otherPath = path(u"it's data/data2.mdb"_s);
    {
        auto other = Database::create(otherPath);
        other->execute(u"CREATE TABLE athletes (LAST TEXT(20))"_s);
        other->execute(u"INSERT INTO athletes VALUES ('Smith')"_s);
    }
    db->attach(otherPath, u"other"_s);
    EXPECT_EQ(db->scalar(u"SELECT LAST FROM other.athletes"_s).toString(), u"Smith"_s);
    auto rs = db->openRecordset(u"SELECT * FROM other.athletes"_s);
    // The recordset must write back to the attached file the row came from, not to a table of the
    // main file.
    rs.edit();
    rs.setField(u"LAST"_s, u"Jones"_s);
    rs.update();
    // SQLite refuses to detach a database that a running statement still uses. `rs` is alive at
    // this point, so it must not keep a statement open on the attached file.
    db->detach(u"other"_s);
    EXPECT_EQ(Database::open(otherPath)->scalar(u"SELECT LAST FROM athletes"_s).toString(), u"Jones"_s);
    EXPECT_EQ(thrownKind([&] { db->attach(otherPath, u"x; DROP TABLE t"_s); }), DbErrc::InvalidArgument);
}

// Leaves 100 rows, numbered 1 to 100, in a file that had grown to hold 300. The compaction tests
// build their expected counts and sums on these numbers.
class CompactTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        makeEvents();
        // One transaction for all the inserts means one commit to disk instead of 300.
        Transaction tx(*db);
        for (int i = 1; i <= 300; ++i)
            db->execute(u"INSERT INTO events (EVENTNUM, EVENTSEX) VALUES (?, ?)"_s, {i, u"Mixed"_s});
        tx.commit();
        // By default SQLite keeps the emptied pages in the file for reuse, so the file does not
        // shrink here and compaction has something to remove.
        db->execute(u"DELETE FROM events WHERE EVENTNUM > 100"_s);
    }
    // Lists plain files only, so a work file or journal left beside the database shows up in the
    // comparison.
    QStringList folderFiles() const { return QDir(home()).entryList(QDir::Files); }
};

TEST_F(CompactTest, KeepsEveryRowAndLeavesNoWorkFile)
{
    auto report = Database::open(file());
    const qint64 before = QFileInfo(file()).size();
    // The leftover has the very path that is handed to compact, which must replace it rather than
    // stop at it.
    QFile leftover(path(u"temp.mdb"_s));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("left from a crash");
    leftover.close();

    // Another computer has the file open, idle, across the compaction.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().toUtf8().constData(), &other), SQLITE_OK);
    // sqlite3_open alone does not touch the file. The query makes this connection really open it
    // and load the schema, and once it has finished no lock remains to block the compaction.
    ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM events", nullptr, nullptr, nullptr), SQLITE_OK);

    db->compact(path(u"temp.mdb"_s));

    // Its next write lands in the compacted file, not in a file that is gone.
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO events (EVENTNUM) VALUES (500)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM events WHERE EVENTNUM = 500"_s).toInt(), 1);
    // The extra row is removed again so that the count of 100 and the sum at the end still hold.
    db->execute(u"DELETE FROM events WHERE EVENTNUM = 500"_s);
    EXPECT_LT(QFileInfo(file()).size(), before);
    EXPECT_EQ(folderFiles(), QStringList{u"data1.mdb"_s});
    // Both handles carry on, on the compacted file.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM events"_s).toInt(), 100);
    EXPECT_EQ(report->execute(u"INSERT INTO events (EVENTNUM) VALUES (101)"_s), 1);
    EXPECT_EQ(db->tableDef(u"events"_s).field(u"FEE"_s)->allowZeroLength, false);

    // With both handles closed, the static form works on a file by its path alone and must also
    // clean up after itself.
    db->close();
    report->close();
    Database::compactFile(file());
    EXPECT_EQ(folderFiles(), QStringList{u"data1.mdb"_s});
    // The rows 1 to 100 add up to 5050, and 101 was inserted through `report` after the first
    // compaction.
    EXPECT_EQ(Database::open(file())->scalar(u"SELECT sum(EVENTNUM) FROM events"_s).toInt(), 5050 + 101);
}

TEST_F(CompactTest, FailureLeavesTheOriginalIntactAndSaysSo)
{
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // These bytes are the reference for every case below, so each case must release its locks and
    // undo its changes as the exception unwinds.
    const QByteArray original = f.readAll();
    f.close();

    struct Case {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"work file in a missing folder", [&] { db->compact(path(u"nosuch/temp.mdb"_s)); }},
        {"open transaction",
         [&] {
             Transaction tx(*db);
             db->compact(path(u"temp.mdb"_s));
         }},
        {"another computer writing",
         [&] {
             sqlite3* other = nullptr;
             sqlite3_open(file().toUtf8().constData(), &other);
             // BEGIN IMMEDIATE takes the write lock, and the insert stays uncommitted, so row 999
             // must never reach the file.
             sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO events (EVENTNUM) VALUES (999)", nullptr,
                          nullptr, nullptr);
             db->setBusyTimeout(200);
             // compact is expected to throw, so the connection is closed by a destructor; a close
             // placed after the call would be skipped and the lock would outlive the case.
             struct Closer {
                 sqlite3* h;
                 ~Closer() { sqlite3_close(h); } // rolls its transaction back
             } closer{other};
             db->compact(path(u"temp.mdb"_s));
         }},
        {"live statement",
         [&] {
             Statement st = db->prepare(u"SELECT * FROM events"_s);
             // One step without a reset leaves the read in progress. The statement ends only when
             // `st` is destroyed on the way out.
             st.step();
             db->compact(path(u"temp.mdb"_s));
         }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(thrownKind(c.run), DbErrc::CompactFailed) << c.what;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), original) << c.what;
        f.close();
        EXPECT_EQ(folderFiles(), QStringList{u"data1.mdb"_s}) << c.what;
        // This query also shows that `db` is still open and usable after each failed compaction.
        EXPECT_EQ(db->scalar(u"SELECT count(*) FROM events"_s).toInt(), 100) << c.what;
    }
}

// A snapshot for a backup: a whole, checked copy taken while the file stays open and in use.
TEST_F(DbTest, SnapshotCopiesEveryRowAndRefusesAnExistingTarget)
{
    makeEvents();
    for (int ev = 1; ev <= 3; ++ev)
        db->execute(QStringLiteral("INSERT INTO EVENTS (EVENTNUM) VALUES (?)"), {ev});
    const QString copy = path(QStringLiteral("copy.mdb"));
    // The call gets a path and not the handle, while `db` keeps the same file open.
    Database::snapshotFile(file(), copy);
    auto snapshot = Database::open(copy);
    EXPECT_EQ(snapshot->scalar(QStringLiteral("SELECT group_concat(EVENTNUM) FROM EVENTS")).toString(),
              QStringLiteral("1,2,3"));
    snapshot->close();
    EXPECT_EQ(thrownKind([&] { Database::snapshotFile(file(), copy); }), DbErrc::FileExists);
    const QString missing = path(QStringLiteral("none.mdb"));
    // A missing source must fail before the target is made, or an empty c2.mdb could later pass
    // for a backup.
    EXPECT_EQ(thrownKind([&] { Database::snapshotFile(missing, path(QStringLiteral("c2.mdb"))); }),
              DbErrc::FileNotFound);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("c2.mdb"))));
    // The source is still usable on its open handle.
    EXPECT_EQ(db->execute(QStringLiteral("DELETE FROM EVENTS WHERE EVENTNUM = 1")), 1);
}
