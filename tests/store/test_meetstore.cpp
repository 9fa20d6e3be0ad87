/*
 * Runs the meet's store against real files in the test's program folder: building and completing
 * the database, compacting it, opening it, filling its reference tables and the whole start-up.
 * The MeetStore fixture points the shared meetState() at data1 and records the prompts.
 * initialize() leaves the database closed; OpenDB() then fills the shared handles in meetState(),
 * while the fixture's openDb() gives a test a handle of its own. Blocks and resets around those
 * handles matter, because several steps work on the file itself.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/startup.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "store/dqlist.h"
#include "store/lanepatterns.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/schema.h"
#include "store/scratchtables.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "storetestsupport.h"
#include "support/dbdamage.h"
#include "support/programfoldertest.h"
#include "support/seamanswer.h"

#include <functional>

namespace
{
FieldDef integer(const char* name)
{
    return FieldDef::of(QString::fromLatin1(name), FieldType::Integer);
}
FieldDef text(const char* name, int width)
{
    return FieldDef::text(QString::fromLatin1(name), width);
}
QStringList columnNames(const TableDef& def)
{
    QStringList names;
    for (const FieldDef& f : def.fields)
        names << f.name;
    return names;
}
// Maps a schema type to the type the database reports. A type the switch doesn't list comes out as
// Memo.
FieldType jetToField(JetType t)
{
    switch (t) {
    case JetType::Text:
        return FieldType::Text;
    case JetType::Integer:
        return FieldType::Integer;
    case JetType::Long:
        return FieldType::Long;
    case JetType::Double:
        return FieldType::Double;
    case JetType::Date:
        return FieldType::Date;
    case JetType::YesNo:
        return FieldType::Boolean;
    }
    return FieldType::Memo;
}
// The program's start-up, without its window.
void startUp()
{
    StartupHost host;
    runStartup(host);
}
// Counts rows in the database. SQLite matches table names without regard to case, so "hstable4"
// finds HSTABLE4.
int rowCount(Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdentifier(table))).toInt();
}
} // namespace

// Fixture with one meet folder, data1, under home(). SetUp writes the state but makes no folder or
// database, so a test can also check that nothing was created.
class MeetStore : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        MeetState& s = meetState();
        // Both folders are the same here, as on a single computer; the network test later points
        // BasePath at another folder.
        s.ProgramFolder = home();
        s.BasePath = home();
        s.SetupValues[SetupMeetFolder] = QStringLiteral("data1");
        s.MeetFolder = QStringLiteral("data1");
    }
    void TearDown() override { ProgramFolderTest::TearDown(); }
    QString dbFile() const { return path("data1/data1.mdb"); }
    // A database file in data1 made by the test itself (an older layout).
    std::shared_ptr<Database> makeOlderDatabase()
    {
        // SQLite creates a missing file but not a missing folder.
        QDir().mkpath(path("data1"));
        return Database::create(dbFile());
    }
    // The caller owns this handle. It does not touch the ones in meetState(), so a test has to
    // drop it before the program works on the file.
    std::shared_ptr<Database> openDb() { return Database::open(dbFile()); }

    // Closes both handles of the meet, as the program does before it works on the file itself.
    void closeHandles()
    {
        // Both have to go: they can share one connection, and the file stays open as long as
        // either is left.
        meetState().MeetDatabase.reset();
        meetState().ReportDatabase.reset();
    }

    // Installs itself when the fixture is constructed and puts the former prompts back when it is
    // destroyed, so messages shown during SetUp and TearDown are caught as well.
    RecordingPrompts prompts;
};

// Compares a freshly made database with schemaTables(), table by table and column by column in
// order, then tries the limits of its text fields through recordsets and SQL.
TEST_F(MeetStore, NewDatabaseHasTheWholeSchema)
{
    initialize();
    EXPECT_FALSE(meetState().MeetDatabase) << "initialize leaves the database closed";
    // setBusy adds 1 or takes 1 away, so 0 means that the calls were balanced.
    EXPECT_EQ(prompts.busyDepth, 0);
    ASSERT_TRUE(QFile::exists(dbFile()));
    EXPECT_FALSE(QFile::exists(path("data1/temp.MDB")));

    auto db = openDb();
    for (const SchemaTable& t : schemaTables()) {
        const QString name = QString::fromLatin1(t.name);
        ASSERT_TRUE(db->tableExists(name)) << t.name;
        const TableDef def = db->tableDef(name);
        EXPECT_EQ(def.name, name);
        // Stops the test on a mismatch, because the loop below reads def.fields by the schema's
        // positions and would run past the end of a shorter list.
        ASSERT_EQ(def.fields.size(), t.fieldCount()) << t.name;
        for (int i = 0; i < t.fieldCount(); ++i) {
            const SchemaField& want = t.fields[static_cast<size_t>(i)];
            const FieldDef& got = def.fields.at(i);
            EXPECT_EQ(got.name, QString::fromLatin1(want.name)) << t.name << " column " << i;
            EXPECT_EQ(got.type, jetToField(want.type)) << t.name << "." << want.name;
            // Width is compared for text columns alone.
            if (want.type == JetType::Text) {
                EXPECT_EQ(got.size, want.width) << t.name << "." << want.name;
            }
        }
        const bool keyed = t.autoKey != nullptr;
        // Entries also carry the lookups by event and result id that every round's load and save use,
        // and a new meet's cut lists theirs by event and list name; splits, relay legs, records and
        // messages carry the lookups of a results run.
        const QStringList lookups =
            name == QLatin1String("ENTRIES")
                ? QStringList{QStringLiteral("byEVENT"), QStringLiteral("byPrelimResultDBID"),
                              QStringLiteral("byFinalResultDBID")}
            : name == QLatin1String("CUTS1")      ? QStringList{QStringLiteral("byEVENT"), QStringLiteral("byName")}
            : name == QLatin1String("SPLITS")     ? QStringList{QStringLiteral("byAthleteEventRound")}
            : name == QLatin1String("RELAYNAMES") ? QStringList{QStringLiteral("byRelayRound")}
            : name == QLatin1String("RECORDS") || name == QLatin1String("MESSAGES")
                ? QStringList{QStringLiteral("byEVENT")}
                : QStringList{};
        // The exact count also catches an index too many: a table with a counter key and three
        // lookups must have 1 + 3 = 4.
        EXPECT_EQ(def.indexes.size(), (keyed ? 1 : 0) + lookups.size()) << t.name;
        for (const QString& l : lookups) {
            ASSERT_TRUE(def.index(l)) << t.name << " " << l.toStdString();
            EXPECT_FALSE(def.index(l)->unique);
        }
        if (keyed) {
            // The key's index is expected first in the list, ahead of the lookups.
            EXPECT_EQ(def.indexes.at(0).name, QString::fromLatin1(t.autoKey));
            EXPECT_TRUE(def.indexes.at(0).primary && def.indexes.at(0).unique);
            EXPECT_TRUE(def.field(QString::fromLatin1(t.autoKey))->autoIncrement);
        }
    }
    // In deletedentries EID is a plain number and not a counter, so a row there can carry a number
    // that was given elsewhere.
    EXPECT_FALSE(db->tableDef(QStringLiteral("deletedentries")).field(QStringLiteral("EID"))->autoIncrement);

    // Widths are refused, not cut; "" is refused by EVENTS.FEE alone.
    Recordset events = db->openRecordset(QStringLiteral("events"));
    // STROKENAME takes an empty text and FEE refuses it, within the same new row.
    events.addNew();
    events.setField(QStringLiteral("STROKENAME"), QString());
    EXPECT_THROW(events.setField(QStringLiteral("FEE"), QString()), DbError);
    EXPECT_THROW(events.setField(QStringLiteral("ALTNAME"), QStringLiteral("ABCDEF")), DbError);
    // A refused value must leave the pending row usable: FEE is set again here and update() still
    // stores the row.
    events.setField(QStringLiteral("FEE"), QStringLiteral("5.00"));
    events.update();
    // The same rule holds for plain SQL, so it can't be got round by leaving the recordset out.
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO events (FEE) VALUES ('')")), DbError);
    Recordset teams = db->openRecordset(QStringLiteral("teams"));
    teams.addNew();
    // STATE is five wide in a new database: six letters are refused, five fit. The next line also
    // shows that field names match without regard to case.
    EXPECT_THROW(teams.setField(QStringLiteral("STATE"), QStringLiteral("ABCDEF")), DbError);
    teams.setField(QStringLiteral("state"), QStringLiteral("ABCDE"));
    teams.setField(QStringLiteral("NAMEE"), QString());
    teams.update();
    // A row with no field set is still stored and takes the next counter value, so the highest
    // teamid becomes 2.
    teams.addNew();
    teams.update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT max(teamid) FROM teams")).toInt(), 2);
}

TEST_F(MeetStore, NetworkOperatorIsRefused)
{
    // Each of the three calls below must refuse with one message before it touches the disk; even
    // an empty data1 folder would fail the test.
    meetState().NetworkUserLevel = 3;
    initialize();
    repair();
    maintainDatabase();
    EXPECT_FALSE(QFileInfo::exists(path("data1")));
    ASSERT_EQ(prompts.messages.size(), 3);
    for (const auto& m : prompts.messages) {
        EXPECT_EQ(m.prompt, "Network user without permission to use this feature.");
        EXPECT_EQ(m.title, "Not Allowed");
    }
}

// Builds small tables of an older layout with one row in most of them, lets initialize() complete
// them, and checks that columns are added or dropped while the stored values stay.
TEST_F(MeetStore, CompletingAnOlderDatabaseKeepsItsRows)
{
    {
        // This handle lives only to the end of the block, so the file is closed when initialize()
        // starts.
        auto db = makeOlderDatabase();
        db->createTable(TableDef{
            QStringLiteral("meet"), {text("NAMEE", 60), text("HEAD1", 60), text("dirname", 30)}, {}});
        db->execute(
            QStringLiteral("INSERT INTO meet (NAMEE, HEAD1, dirname) VALUES ('Spring Open', 'H', 'Pat')"));
        db->createTable(TableDef{QStringLiteral("dq"), {text("DESCRIPTION", 20), text("CODE", 2)}, {}});
        db->execute(QStringLiteral("INSERT INTO dq VALUES ('Fly', '1A')"));
        db->createTable(
            TableDef{QStringLiteral("printers"), {text("printer1", 80), text("printer2", 80)}, {}});
        db->execute(QStringLiteral("INSERT INTO printers VALUES ('P1', 'P2')"));
        // EID is a plain number without an index here, and description and code1 are columns that
        // the completed table no longer has.
        db->createTable(TableDef{QStringLiteral("ENTRIES"),
                                 {FieldDef::of(QStringLiteral("EID"), FieldType::Long), integer("EVENT"),
                                  text("SEEDTIME", 12), text("description", 20), text("code1", 5)},
                                 {}});
        db->execute(QStringLiteral("INSERT INTO entries VALUES (7, 3, '31.50', 'x', 'y')"));
        db->createTable(
            TableDef{QStringLiteral("ATHLETES"),
                     {FieldDef::counter(QStringLiteral("ID")), text("FIRST", 15), text("LAST", 20)},
                     {IndexDef{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
        db->execute(QStringLiteral("INSERT INTO athletes (FIRST, LAST) VALUES ('Ana', 'Lee')"));
        // A table with two columns only, which must come through unchanged.
        db->createTable(TableDef{QStringLiteral("records"), {integer("EVENT"), text("TIME", 5)}, {}});
    }
    initialize();
    auto db = openDb();

    const QStringList meet = columnNames(db->tableDef(QStringLiteral("meet")));
    ASSERT_EQ(meet.size(), 48);
    // The old columns keep their places at the front and the new ones are appended: 3 old and 45
    // new make 48.
    EXPECT_EQ(meet.mid(0, 3), (QStringList{"NAMEE", "HEAD1", "dirname"}));
    EXPECT_EQ(meet.indexOf("CourseOrder") + 1, meet.indexOf("AgeUp"));
    EXPECT_EQ(meet.indexOf("AgeUp") + 1, meet.indexOf("USEALT"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT NAMEE || '/' || dirname FROM meet")).toString(),
              "Spring Open/Pat");

    EXPECT_EQ(columnNames(db->tableDef(QStringLiteral("dq"))),
              (QStringList{"DESCRIPTION", "CODE", "INFRACTION", "USACODE", "CODE1"}));
    EXPECT_EQ(columnNames(db->tableDef(QStringLiteral("printers"))),
              (QStringList{"printer1", "printer2", "email", "password", "alias"}));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT printer2 FROM printers")).toString(), "P2");

    const TableDef entries = db->tableDef(QStringLiteral("entries"));
    // The count is reached with two of the old columns gone, as the next checks show; the other
    // three stay.
    EXPECT_EQ(entries.fields.size(), 86);
    EXPECT_EQ(entries.indexOf(QStringLiteral("description")), -1);
    EXPECT_EQ(entries.indexOf(QStringLiteral("code1")), -1);
    EXPECT_EQ(entries.field(QStringLiteral("SEEDTIME"))->size, 12) << "an existing field keeps its width";
    EXPECT_EQ(entries.fields.last().name, "combineevent");
    // The table had no index, so the unique one on EID is added to a table that already holds
    // rows, and row 7 keeps its number.
    ASSERT_NE(entries.index(QStringLiteral("EID")), nullptr);
    EXPECT_TRUE(entries.index(QStringLiteral("EID"))->unique);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SEEDTIME FROM entries WHERE EID = 7")).toString(), "31.50");
    // This table didn't exist before. It is made with as many fields as ENTRIES, and starts empty.
    EXPECT_EQ(rowCount(*db, QStringLiteral("deletedentries")), 0);
    EXPECT_EQ(db->tableDef(QStringLiteral("deletedentries")).fields.size(), 86);

    // Athletes gain their later fields; RECORDS, like the other reference tables, stays as it was.
    EXPECT_EQ(db->tableDef(QStringLiteral("athletes")).fields.size(), 21);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LAST FROM athletes WHERE ID = 1")).toString(), "Lee");
    EXPECT_EQ(db->tableDef(QStringLiteral("records")).fields.size(), 2);

    // A second run changes nothing but the scratch tables.
    const QStringList before = columnNames(db->tableDef(QStringLiteral("entries")));
    // The test's own handle is released before the second run, which works on the same file.
    db.reset();
    initialize();
    db = openDb();
    EXPECT_EQ(columnNames(db->tableDef(QStringLiteral("entries"))), before);
    EXPECT_EQ(rowCount(*db, QStringLiteral("entries")), 1);
}

// Starts from LSC with width 5 and STATE with width 2 in two tables, and follows each value
// through the change to width 10.
TEST_F(MeetStore, NarrowStateAndLscAreWidenedKeepingEveryValue)
{
    {
        auto db = makeOlderDatabase();
        for (const char* t : {"TEAMS", "DELETEDTEAMS"}) {
            QList<FieldDef> fields{FieldDef::of(QStringLiteral("TEAMID"), FieldType::Long), text("NAMEE", 20),
                                   text("LSC", 5), text("STATE", 2), text("CITY", 30)};
            QList<IndexDef> indexes;
            if (QByteArray(t) == "TEAMS") {
                // TEAMS numbers its rows by a counter with a key, DELETEDTEAMS holds plain numbers
                // without one, so the widening is tried on both kinds of table.
                fields[0] = FieldDef::counter(QStringLiteral("TEAMID"));
                indexes.append(IndexDef{QStringLiteral("TEAMID"), {QStringLiteral("TEAMID")}, true, true});
            }
            db->createTable(TableDef{QString::fromLatin1(t), fields, indexes});
        }
        // The rows cover a value that fills its field (PACIF), NULLs, and a leading blank (" M")
        // that trimming would lose.
        db->execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, LSC, STATE, CITY) VALUES "
                                   "(1, 'Sharks', 'PACIF', 'CA', 'Davis'), (2, 'Rays', NULL, NULL, 'Nome'), "
                                   "(3, 'Orcas', 'NE', ' M', 'Bath')"));
        db->execute(QStringLiteral("INSERT INTO deletedteams VALUES (9, 'Old', 'AB', 'TX', 'Waco')"));
    }
    initialize();
    auto db = openDb();
    for (const char* t : {"teams", "deletedteams"}) {
        const TableDef def = db->tableDef(QString::fromLatin1(t));
        // Both stand after the older columns; the fields the table lacked follow them.
        const QStringList names = columnNames(def);
        ASSERT_EQ(names.size(), 18) << t;
        // TEAMID,NAMEE,LSC,STATE,CITY becomes TEAMID,NAMEE,CITY,STATE,LSC. The comparison is in
        // capitals, so the letter case of the names doesn't count.
        EXPECT_EQ(names.mid(0, 5).join(",").toUpper(), "TEAMID,NAMEE,CITY,STATE,LSC") << t;
        EXPECT_EQ(def.field(QStringLiteral("state"))->size, 10);
        EXPECT_EQ(def.field(QStringLiteral("lsc"))->size, 10);
    }
    Recordset rs =
        db->openRecordset(QStringLiteral("SELECT teamid, state, lsc, city FROM teams ORDER BY teamid"));
    // One row for each team in teamid order. The NULLs of team 2 are expected back as empty texts,
    // which the isNull check for STATE below tells from NULL.
    const QStringList expected[] = {{"CA", "PACIF", "Davis"}, {"", "", "Nome"}, {" M", "NE", "Bath"}};
    for (const QStringList& row : expected) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(1).toString(), row[0]);
        EXPECT_FALSE(rs.field(1).isNull());
        EXPECT_EQ(rs.field(2).toString(), row[1]);
        EXPECT_EQ(rs.field(3).toString(), row[2]);
        rs.moveNext();
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT state || lsc FROM deletedteams WHERE teamid = 9")).toString(),
              "TXAB");
    // The same run completes the rest of the database.
    EXPECT_TRUE(db->tableExists(QStringLiteral("AGEGROUPS")));
    EXPECT_TRUE(db->tableExists(QStringLiteral("HSTABLE8")));
}

// Runs initialize() twice, spoiling some tables in between, to separate the scratch tables, which
// lose their rows, from tables that keep theirs.
TEST_F(MeetStore, ScratchTablesAreRenewedOnEveryRun)
{
    initialize();
    {
        auto db = openDb();
        // HSTABLE4 keeps its proper layout and only gains a row, while HSTABLE3 is swapped for a
        // one-column table: the renewal has to empty the first and restore the fields of the
        // second.
        db->execute(QStringLiteral("INSERT INTO hstable4 (NAMEE) VALUES ('old row')"));
        db->dropTable(QStringLiteral("HSTABLE3"));
        db->createTable(TableDef{QStringLiteral("HSTABLE3"), {text("X", 5)}, {}});
        db->execute(QStringLiteral("INSERT INTO hstable3 VALUES ('x')"));
        // ROSTER gets a foreign layout too, but it is no scratch table, so its single column and
        // its row must still be there afterwards.
        db->dropTable(QStringLiteral("ROSTER"));
        db->createTable(TableDef{QStringLiteral("ROSTER"), {text("Y", 5)}, {}});
        db->execute(QStringLiteral("INSERT INTO roster VALUES ('y')"));
        // GENERIC shows the same for a table whose layout was left alone.
        db->execute(QStringLiteral("INSERT INTO generic (LINE1) VALUES ('kept')"));
    }
    initialize();
    auto db = openDb();
    EXPECT_EQ(rowCount(*db, QStringLiteral("hstable4")), 0);
    EXPECT_EQ(rowCount(*db, QStringLiteral("hstable3")), 0);
    EXPECT_EQ(db->tableDef(QStringLiteral("hstable3")).fields.size(), 129);
    EXPECT_EQ(db->tableDef(QStringLiteral("roster")).fields.size(), 1);
    EXPECT_EQ(rowCount(*db, QStringLiteral("roster")), 1);
    EXPECT_EQ(rowCount(*db, QStringLiteral("generic")), 1);
    const QString q =
        QStringLiteral("SELECT count(*) FROM %1 WHERE \"ORDER\" = 1 AND splits66 = '' AND \"date\" IS NULL");
    // The count itself doesn't matter: a table without splits66 would make the statement throw.
    // ORDER is an SQL keyword, hence the quotes in the query.
    for (const QString& t : scratchTableNames())
        EXPECT_NO_THROW(db->scalar(q.arg(t))) << t.toStdString();
}

TEST_F(MeetStore, CompactionKeepsRowsAndLeavesNoWorkFile)
{
    initialize();
    OpenDB();
    ASSERT_TRUE(meetState().MeetDatabase);
    for (int i = 0; i < 50; ++i)
        meetState().MeetDatabase->execute(QStringLiteral("INSERT INTO teams (NAMEE) VALUES (?)"),
                                          {QStringLiteral("T%1").arg(i)});
    // The counter starts at 1, so of the teams 1 to 50 the first 10 stay. The removed rows give
    // the compaction something to drop.
    meetState().MeetDatabase->execute(QStringLiteral("DELETE FROM teams WHERE teamid > 10"));
    // A work file left by an earlier run, spelt in another letter case, must neither stop the
    // compaction nor survive it.
    writeBytes(path("data1/Temp.MDB"), "leftover");

    repair();
    // repair() began with the shared handle open and has to leave it open again.
    EXPECT_TRUE(meetState().MeetDatabase);
    EXPECT_EQ(meetState().MeetFolder, "data1");
    EXPECT_EQ(rowCount(*meetState().MeetDatabase, QStringLiteral("teams")), 10);
    const QStringList files = QDir(path("data1")).entryList(QDir::Files);
    // Names are compared without regard to case, so the file is found however it is spelt.
    EXPECT_FALSE(files.contains("Temp.MDB", Qt::CaseInsensitive)) << files.join(",").toStdString();
    EXPECT_EQ(prompts.busyDepth, 0);

    // The menu command reports when it is done, and does nothing during start-up.
    meetState().StartupBusy = true;
    maintainDatabase();
    // The list has not been cleared since the test began, so this also requires repair() to have
    // been silent.
    EXPECT_TRUE(prompts.messages.isEmpty());
    meetState().StartupBusy = false;
    maintainDatabase();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].prompt, "Data Base checked!");
    ASSERT_TRUE(meetState().MeetDatabase);
    EXPECT_EQ(rowCount(*meetState().MeetDatabase, QStringLiteral("teams")), 10);
}

TEST_F(MeetStore, MaintainDataBaseSaysCheckedOnlyWhenItCompactedASoundDatabase)
{
    // One way to make the compaction fail. spoil sets it up after the database is open, and
    // release undoes it, so that the next case can write the file anew.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> release;
        const char* says; // the start of the message
        const char* title;
    };
    // Declared outside the cases because the open transaction has to last from spoil to release;
    // the lambdas reach it by reference.
    std::shared_ptr<Database> other;
    const Case cases[] = {
        {"a transaction open on the file",
         [&] {
             other = openDb();
             // BEGIN alone takes no lock in SQLite. The DELETE after it starts the write and holds
             // the file against other connections.
             other->execute(QStringLiteral("BEGIN"));
             other->execute(QStringLiteral("DELETE FROM lanes"));
         },
         [&] {
             // The transaction is undone and its connection dropped before the next case
             // overwrites the file.
             other->execute(QStringLiteral("ROLLBACK"));
             other.reset();
         },
         "The database ", "Maintain Data Base"},
        {"a damaged page",
         [&] {
             // The page is damaged with the shared handles closed, so maintainDatabase() starts
             // without an open database in this case.
             closeHandles();
             ASSERT_TRUE(damageTablePage(dbFile(), QStringLiteral("lanes")));
         },
         [] {}, "The data base is damaged:\r", "Maintain Data Base"},
    };
    initialize();
    OpenDB();
    // The bytes of a sound database, written back before each case so that the damage of one
    // doesn't reach the next.
    const QByteArray pristine = readBytes(dbFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order counts: close, write the sound bytes, open again. Writing under an open
        // connection would leave it with pages that no longer match the file.
        closeHandles();
        writeBytes(dbFile(), pristine);
        OpenDB();
        c.spoil();
        // The counter runs on between cases, so only the difference is checked.
        const int compactions = meetCompactionCount();
        prompts.messages.clear();
        maintainDatabase();
        // Released before the ASSERT below, which would leave the test at once on failure and skip
        // it.
        c.release();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].prompt.startsWith(QString::fromLatin1(c.says)))
            << prompts.messages[0].prompt.toStdString();
        EXPECT_NE(prompts.messages[0].prompt, QStringLiteral("Data Base checked!"));
        EXPECT_EQ(prompts.messages[0].title, QString::fromLatin1(c.title));
        // The compaction is counted once in these failing cases too, so the count alone doesn't
        // mean success.
        EXPECT_EQ(meetCompactionCount(), compactions + 1);
    }
    closeHandles();
}

TEST_F(MeetStore, OpenDBOnAMissingMeetLeavesTheHandleClosed)
{
    meetState().SetupValues[SetupMeetFolder] = QStringLiteral("data5");
    // With no meet in data5, OpenDB() gives up quietly: no handle, no message, and no folder made
    // in passing.
    OpenDB();
    EXPECT_FALSE(meetState().MeetDatabase);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("data5")));
}

TEST_F(MeetStore, OpenDBSharesOneConnectionForBothHandles)
{
    initialize();
    OpenDB();
    MeetState& s = meetState();
    ASSERT_TRUE(s.MeetDatabase);
    ASSERT_TRUE(s.ReportDatabase);
    // The two handles are separate objects over one connection, so a statement through one sees
    // what the other wrote, temporary tables included.
    EXPECT_TRUE(s.MeetDatabase->sharesConnectionWith(*s.ReportDatabase));
    EXPECT_EQ(s.ReportFolder, home());
    // Canonical paths are compared because the same file can be spelt in more than one way.
    EXPECT_EQ(QFileInfo(s.ReportDatabasePath).canonicalFilePath(), QFileInfo(dbFile()).canonicalFilePath());
}

TEST_F(MeetStore, FillDqRestoresTheBuiltInListAndKeepsTheMeetsCodeSet)
{
    initialize();
    OpenDB();
    // Stores code set 2 in the meet row; refilling the list must load this value and not replace
    // it.
    meetState().MeetDatabase->execute(QStringLiteral("INSERT INTO meet (NAMEE, dqcode) VALUES ('M', 2)"));
    FILLDQ();
    auto& db = *meetState().MeetDatabase;
    // Three kinds of change, one for each way a refill could go wrong: an edited row, an added row
    // and a missing one.
    db.execute(QStringLiteral("UPDATE dq SET INFRACTION = 'edited' WHERE USACODE = '20A'"));
    db.execute(QStringLiteral("INSERT INTO dq (CODE) VALUES ('ZZ')"));
    db.execute(QStringLiteral("DELETE FROM dq WHERE USACODE = '69H'"));

    // A recordset is held open on the table during the refill, which must succeed all the same.
    Recordset held = db.openRecordset(QStringLiteral("dq"));
    FILLDQ();
    ASSERT_TRUE(meetState().MeetDatabase);
    EXPECT_EQ(meetState().DqCodeSet, 2);
    // The handle is fetched from meetState() again, so the checks don't depend on the earlier one
    // outliving the refill.
    Recordset rs = meetState().MeetDatabase->openRecordset(QStringLiteral("dq"));
    ASSERT_EQ(rs.recordCount(), 63);
    // Rows are compared in step with the built-in list, so their order is checked along with their
    // contents.
    for (const DqCode& c : builtInDqCodes()) {
        EXPECT_EQ(rs.field(QStringLiteral("DESCRIPTION")).toString(), QString::fromLatin1(c.description));
        EXPECT_EQ(rs.field(QStringLiteral("CODE")).toString(), QString::fromLatin1(c.code));
        EXPECT_EQ(rs.field(QStringLiteral("USACODE")).toString(), QString::fromLatin1(c.usaCode));
        EXPECT_EQ(rs.field(QStringLiteral("INFRACTION")).toString(), QString::fromLatin1(c.infraction));
        // CODE1 is stored as a single blank, not as an empty text or NULL.
        EXPECT_EQ(rs.field(QStringLiteral("CODE1")).toString(), " ");
        rs.moveNext();
    }
    // The text ends in a blank, and SQLite counts trailing blanks when it compares, so this finds
    // the row only if nothing was trimmed.
    EXPECT_EQ(
        meetState()
            .MeetDatabase
            ->scalar(QStringLiteral("SELECT count(*) FROM dq WHERE INFRACTION = 'Kick like breaststroke '"))
            .toInt(),
        1);

    // No meet row: the code set is the USA one.
    meetState().MeetDatabase->execute(QStringLiteral("DELETE FROM meet"));
    FILLDQ();
    EXPECT_EQ(meetState().DqCodeSet, 0);
}

// Gives dq and LANES layouts that can't take the standard rows. Each rewrite must throw part-way
// and leave the table with the rows it had.
TEST_F(MeetStore, FailedRewritesKeepThePreviousRows)
{
    {
        auto db = makeOlderDatabase();
        db->createTable(TableDef{QStringLiteral("dq"),
                                 {text("DESCRIPTION", 20), text("CODE", 1), text("INFRACTION", 80),
                                  text("USACODE", 5), text("CODE1", 5)},
                                 {}});
        db->execute(QStringLiteral("INSERT INTO dq (CODE) VALUES ('A'), ('B')"));
        // The table stops at NUM6, while the standard patterns go up to twelve lanes.
        QList<FieldDef> lanes{integer("NUM")};
        for (int k = 1; k <= 6; ++k)
            lanes << FieldDef::of(QStringLiteral("NUM%1").arg(k), FieldType::Integer);
        db->createTable(TableDef{QStringLiteral("LANES"), lanes, {}});
        db->execute(QStringLiteral("INSERT INTO lanes (NUM, NUM1) VALUES (1, 1)"));
    }
    initialize();
    // initialize() left the database closed, so FILLDQ() opens it itself, and the handle has to
    // stay open after the exception.
    EXPECT_THROW(FILLDQ(), DbError) << "CODE of one character refuses \"1A\"";
    ASSERT_TRUE(meetState().MeetDatabase);
    // The two old rows are back, so removing them and inserting the new ones must succeed or fail
    // as one step.
    EXPECT_EQ(rowCount(*meetState().MeetDatabase, QStringLiteral("dq")), 2);
    EXPECT_THROW(SetPatterns(), DbError) << "no NUM7";
    EXPECT_EQ(rowCount(*meetState().MeetDatabase, QStringLiteral("lanes")), 1);
}

TEST_F(MeetStore, LanePatterns)
{
    initialize();
    OpenDB();
    // Looks up the handle at each call instead of keeping one.
    auto lanes = [] { return rowCount(*meetState().MeetDatabase, QStringLiteral("lanes")); };
    // The table is empty at this point, so the check fills in one pattern for each lane count from
    // 1 to 12.
    checkLanesAtStartup();
    ASSERT_EQ(lanes(), 12);
    Recordset six =
        meetState().MeetDatabase->openRecordset(QStringLiteral("SELECT * FROM lanes WHERE NUM = 6"));
    ASSERT_EQ(six.recordCount(), 1);
    for (int k = 1; k <= 12; ++k) {
        // The row for 6 lanes fills NUM1 to NUM6 from the pattern, whose array starts at 0, and
        // leaves NUM7 to NUM12 NULL, not 0.
        const QVariant v = six.field(QStringLiteral("NUM%1").arg(k));
        if (k <= 6)
            EXPECT_EQ(v.toInt(), standardLanePattern(6)[static_cast<size_t>(k - 1)]);
        else
            EXPECT_TRUE(v.isNull()) << k;
    }

    // An edited table of twelve rows stays; a table of any other size is rebuilt.
    auto& db = *meetState().MeetDatabase;
    // The standard row for 6 lanes has 3 in NUM1, so the value 1 tells an edited row from a
    // rebuilt one.
    db.execute(QStringLiteral("UPDATE lanes SET NUM1 = 1, NUM6 = 3 WHERE NUM = 6"));
    checkLanesAtStartup();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NUM1 FROM lanes WHERE NUM = 6")).toInt(), 1);
    // Eleven rows are left, so the table is rebuilt and the edit above is lost: NUM1 is 3 again.
    db.execute(QStringLiteral("DELETE FROM lanes WHERE NUM = 12"));
    checkLanesAtStartup();
    EXPECT_EQ(lanes(), 12);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NUM1 FROM lanes WHERE NUM = 6")).toInt(), 3);
    // A second row for 4 lanes makes thirteen. The rebuild must remove the surplus row as well as
    // restore missing ones.
    db.execute(QStringLiteral("INSERT INTO lanes (NUM) VALUES (4)"));
    checkLanesAtStartup();
    EXPECT_EQ(lanes(), 12);
    // Sorting by rowid gives the order in which the rows were inserted, so the patterns must be
    // written from 1 to 12.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT group_concat(NUM) FROM (SELECT NUM FROM lanes ORDER BY rowid)"))
            .toString(),
        "1,2,3,4,5,6,7,8,9,10,11,12");
    // Two calls in a row still leave twelve rows: the patterns replace the old ones and are not
    // added to them.
    SetPatterns();
    SetPatterns();
    EXPECT_EQ(lanes(), 12);
}

// Calls SetMeetVars() on a meet that is filled in step by step, and counts how often it asks for
// the meet setup, shows it, or announces a new current meet.
TEST_F(MeetStore, SetMeetVarsLoadsTheMeetOrAsksForIt)
{
    initialize();
    OpenDB();
    auto& db = *meetState().MeetDatabase;
    int loaderCalls = 0;
    int setupShown = 0;
    int refreshed = 0;
    // Answers the request for the meet setup in place of a window and leaves the flag as it came,
    // at -1.
    const ScopedAnswer loader(notifier().openMeetSetup, [&](qint16& flag) {
        EXPECT_EQ(flag, -1);
        ++loaderCalls;
    });
    const ScopedAnswer shown(notifier().showMeetSetup, [&] { ++setupShown; });
    // The connection ends with this object. It is declared after the counter, so it is gone before
    // the counter is.
    QObject listener;
    QObject::connect(&notifier(), &Notifier::currentMeetChanged, &listener, [&] { ++refreshed; });

    // Date format 1 gives dd/mm/yyyy, and 0, set further down, gives mm/dd/yyyy.
    meetState().SetupValues[SetupDateFormat] = QStringLiteral("1");
    meetState().SetupValues[SetupUserType] = QStringLiteral("2");
    SetMeetVars();
    EXPECT_EQ(loaderCalls, 1) << "no meet row";
    EXPECT_EQ(setupShown, 1) << "no printers row";
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(meetState().DateFormat, "dd/mm/yyyy");
    EXPECT_EQ(meetState().NoviceUser, 0);

    // The row leaves out dqcode, so that it starts as NULL, and sets dbid to 0.
    db.execute(QStringLiteral("INSERT INTO meet (NAMEE, HEAD1, HEAD2, dirname, State, VERSION, dbid, COURSE, "
                              "CourseOrder, MEETTYPE, TIMEHEAT, LANES, Preferred) VALUES "
                              "('Open', 'H1', 'H2', 'Pat', 'CA', '1.2', 0, 'S', 'SLY', 3, '2', 8, 'N')"));
    db.execute(QStringLiteral("INSERT INTO printers (printer1, printer2) VALUES ('Laser', 'Labels')"));
    SetMeetVars();
    EXPECT_EQ(loaderCalls, 2) << "dbid 0: never through the meet setup";
    // With dbid at -1 the setup is no longer asked for, although State holds only blanks.
    db.execute(QStringLiteral("UPDATE meet SET dbid = -1, State = '   '"));
    SetMeetVars();
    EXPECT_EQ(loaderCalls, 2) << "a blank State is complete: the setup's OK accepts it";

    db.execute(QStringLiteral("UPDATE meet SET State = 'CA'"));
    meetState().SetupValues[SetupDateFormat] = QStringLiteral("0");
    SetMeetVars();
    EXPECT_EQ(loaderCalls, 2);
    // Still 1 from the first call: the printers row was there from the second call on.
    EXPECT_EQ(setupShown, 1);
    const MeetState& s = meetState();
    EXPECT_EQ(s.MeetName, "Open");
    EXPECT_EQ(s.MeetHead2, "H2");
    // The stored course S is read as M, while Y, set further down, stays Y.
    EXPECT_EQ(s.MeetCourse, "M");
    EXPECT_EQ(s.MeetCourseOrder, "SLY");
    EXPECT_EQ(s.MeetTypeCode, 3);
    // TIMEHEAT 2 gives -1 and 1 gives 0; the flags use -1 for yes and 0 for no.
    EXPECT_EQ(s.HeatLaneEntry, -1);
    EXPECT_EQ(s.LaneCount, 8);
    // Preferred N gives 0, while a NULL, tried below, counts as yes and gives -1.
    EXPECT_EQ(s.PreferredEntry, 0);
    EXPECT_EQ(s.DqCodeSet, 0);
    EXPECT_EQ(s.Printer1Choice, "Laser");
    EXPECT_EQ(s.Printer2Choice, "Labels");
    EXPECT_EQ(s.DateFormat, "mm/dd/yyyy");
    // SetMeetVars() also writes: the NULL left by the insert has been replaced in the meet row.
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT dqcode FROM meet")).isNull())
        << "an empty dqcode is stored as 0";

    db.execute(QStringLiteral("UPDATE meet SET COURSE = 'Y', TIMEHEAT = '1', Preferred = NULL, dqcode = 1"));
    SetMeetVars();
    // s refers to the shared state, so it shows the new values without being fetched again.
    EXPECT_EQ(s.MeetCourse, "Y");
    EXPECT_EQ(s.HeatLaneEntry, 0);
    EXPECT_EQ(s.PreferredEntry, -1);
    EXPECT_EQ(s.DqCodeSet, 1);
}

// Sets odd values in the setup elements, runs the start-up check over them, and runs it again to
// see that settled values are left alone and nothing is asked twice.
TEST_F(MeetStore, StartUpNormalisesTheSetupElements)
{
    QStringList& v = meetState().SetupValues;
    // This value is replaced by 51, while the 3 used in the second run is accepted as it is.
    v[SetupLegacyLabelMode] = QStringLiteral("9x");
    v[SetupScoringOptions] = QStringLiteral("100011110000000000000000010A   ");
    v[SetupScoreboardOptions] = fixWidth(QStringLiteral("00000") + "2 ", 50);
    v[SetupSpecialFeature] = QStringLiteral("Y");
    v[SetupLeagueLabels] = QStringLiteral("Y");
    v[SetupFeatureFlagT] = QStringLiteral("x");
    v[SetupSyncOn] = QStringLiteral("1");
    QList<int> replayed;
    // Records which elements are handed on for replay, in place of the work the program would do
    // for them.
    const auto replay = [&](int e) { replayed << e; };
    // One answer for two messages: the special feature question gets No, and the reminder after it
    // falls back to its default button.
    prompts.answers = {vb::No};
    normaliseSetupAtStartup(replay);
    EXPECT_EQ(v[SetupLegacyLabelMode], "51");
    EXPECT_EQ(v[SetupScoringOptions].size(), 30);
    EXPECT_EQ(option(v, ScoringOption::RelayWarningOff), "0");
    // The No turns the element from Y to N, and it is missing from the replayed list. The league
    // labels stay Y and are the only element replayed.
    EXPECT_EQ(v[SetupSpecialFeature], "N");
    // A flag holding neither Y nor N becomes N.
    EXPECT_EQ(v[SetupFeatureFlagT], "N");
    EXPECT_EQ(v[SetupLeagueLabels], "Y");
    EXPECT_EQ(replayed, QList<int>{SetupLeagueLabels});
    EXPECT_EQ(v[SetupNoEntriesReminder], "YY    ");
    EXPECT_EQ(v[SetupTimerOptions].size(), 30);
    EXPECT_EQ(v[SetupDolphinSession].size(), 20);
    EXPECT_TRUE(meetState().SyncOn);
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].title, "Special Feature");
    EXPECT_EQ(prompts.messages[1].title, "Reminder");
    // The corrected values reach the disk as well. A line's position in setup.qv is the element's
    // number, with no count line in front.
    EXPECT_EQ(crlfLines(path("setup.qv"))[SetupLegacyLabelMode], "51");

    v[SetupLegacyLabelMode] = QStringLiteral("3");
    // With the whole element blank, the port becomes "0 ", two characters wide.
    v[SetupScoreboardOptions] = QString(50, QLatin1Char(' '));
    prompts.messages.clear();
    normaliseSetupAtStartup(replay);
    EXPECT_EQ(v[SetupLegacyLabelMode], "3");
    EXPECT_EQ(option(v, ScoreboardOption::ComPort), "0 ");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Starts with no setup file and no meet, and expects one start-up to produce both copies of the
// setup and a complete database.
TEST_F(MeetStore, FreshStartUpBuildsTheWholeMeet)
{
    startUp();
    const MeetState& s = meetState();
    EXPECT_FALSE(s.StartupBusy);
    EXPECT_EQ(s.MeetFolder, "data1");
    // One line for each setup element, in the program folder's copy and in the meet's own.
    EXPECT_EQ(crlfLines(path("setup.qv")).size(), 86);
    const QStringList meetCopy = crlfLines(path("data1/setup.qv"));
    ASSERT_EQ(meetCopy.size(), 86);
    EXPECT_EQ(meetCopy[SetupMeetFolder], "data1");
    EXPECT_EQ(meetCopy[SetupProgramVersion], QString::fromLatin1(ProgramVersion));
    ASSERT_TRUE(s.MeetDatabase);
    ASSERT_TRUE(s.ReportDatabase);
    Database& db = *s.MeetDatabase;
    // Every table with every field of the schema, then those the schema update appends.
    for (const SchemaTable& t : schemaTables()) {
        // Fields are looked up by name, not counted, because the start-up appends the update's
        // fields to those of the schema.
        const QString name = QString::fromLatin1(t.name);
        const TableDef def = db.tableDef(name);
        for (const SchemaField& f : t.fields)
            EXPECT_NE(def.field(QString::fromLatin1(f.name)), nullptr) << t.name << "." << f.name;
        for (const SchemaField& f : schemaUpdateFields(name))
            EXPECT_NE(def.field(QString::fromLatin1(f.name)), nullptr) << t.name << "." << f.name;
    }
    EXPECT_EQ(rowCount(db, QStringLiteral("dq")), 63);
    EXPECT_EQ(rowCount(db, QStringLiteral("lanes")), 12);
    EXPECT_EQ(s.PrintSizePercent, 87);
    EXPECT_EQ(prompts.busyDepth, 0);
    const QStringList files = QDir(path("data1")).entryList(QDir::Files);
    // An exact list, so a work or journal file left beside the open database would fail it.
    EXPECT_EQ(files, (QStringList{"data1.mdb", "setup.qv"}));

    // A second start keeps what the first one made.
    db.execute(QStringLiteral("INSERT INTO teams (NAMEE) VALUES ('Sharks')"));
    // Puts the shared state back as in a new process, so the team found afterwards must come from
    // the disk. The handles are fetched anew below, since db may no longer be valid.
    resetSharedState();
    startUp();
    EXPECT_EQ(rowCount(*meetState().MeetDatabase, QStringLiteral("teams")), 1);
}

TEST_F(MeetStore, NetworkOperatorReportsGoToItsOwnLocalDatabase)
{
    // The main computer's program folder, with its meet, and this computer's own copy of data1.
    QTemporaryDir remote;
    MeetState& s = meetState();
    // BasePath decides where initialize() builds: the first call makes data1 in the remote folder,
    // the second makes it under home().
    s.BasePath = remote.path();
    initialize();
    s.BasePath = home();
    initialize();
    // A setup copy with only the meet folder filled in, stored in data0 on this computer, names
    // data1 as the meet.
    QStringList copy(86);
    copy[SetupMeetFolder] = QStringLiteral("data1");
    QDir().mkpath(path("data0"));
    writeSetupCopy(path("data0/setup.qv"), copy);

    // The level is set only after both databases exist, so they are built by an ordinary user.
    s.NetworkUserLevel = 2;
    s.BasePath = remote.path();
    OpenDB();
    ASSERT_TRUE(s.MeetDatabase);
    ASSERT_TRUE(s.ReportDatabase);
    // The path may come back with links resolved or as given; a temporary folder can lie behind a
    // symbolic link, so either form is accepted.
    EXPECT_TRUE(s.MeetDatabase->path().startsWith(QFileInfo(remote.path()).canonicalFilePath()) ||
                s.MeetDatabase->path().startsWith(remote.path()));
    // The meet and the reports are two files here, so they can't share a connection, unlike on a
    // single computer.
    EXPECT_FALSE(s.MeetDatabase->sharesConnectionWith(*s.ReportDatabase));
    EXPECT_EQ(QFileInfo(s.ReportDatabasePath).canonicalFilePath(), QFileInfo(dbFile()).canonicalFilePath());
}

TEST_F(MeetStore, AFileThatIsNoDatabaseIsLeftAlone)
{
    // The length is given because the text contains NUL bytes, at the first of which the
    // constructor would otherwise stop. The 38 bytes are 15 + 3 + 19 = 37 from the text and the
    // NUL that ends the literal.
    const QByteArray junk("Standard Jet DB\0\0\0 not an SQLite file", 38);
    writeBytes(dbFile(), junk);
    EXPECT_NO_THROW(initialize());
    EXPECT_NO_THROW(OpenDB());
    EXPECT_NO_THROW(startUp());
    // After three attempts to use the file its bytes must be the same: it is neither replaced nor
    // written to.
    EXPECT_EQ(readBytes(dbFile()), junk);
    EXPECT_EQ(prompts.busyDepth, 0);
}

// A scratch table moved to the connection's temporary database: every handle of the meet sees its
// rows and can edit them as a table, while the meet file holds none of them and keeps its own
// journal and sync settings; a renewal drops the main table, never the temporary one.
TEST_F(MeetStore, ATemporaryScratchTableShadowsTheMainOneWithoutTouchingTheMeetFile)
{
    initialize();
    OpenDB();
    MeetState& s = meetState();
    ASSERT_TRUE(s.ReportDatabase);
    Database& report = *s.ReportDatabase;
    // Read before the temporary table exists, to be compared once it has been made and edited.
    const QVariant journal = report.scalar(QStringLiteral("PRAGMA main.journal_mode"));
    const QVariant sync = report.scalar(QStringLiteral("PRAGMA main.synchronous"));
    // A row in the meet file's own table, to show later which of the two tables a statement
    // reached.
    report.execute(QStringLiteral("INSERT INTO hstable6 (NAMEE) VALUES ('main row')"));

    useTemporaryScratchTable(report, QStringLiteral("HSTABLE6"));
    useTemporaryScratchTable(report, QStringLiteral("hstable6")); // a second call changes nothing
    // The temporary table starts empty; the row of the main one isn't copied.
    EXPECT_EQ(rowCount(report, QStringLiteral("hstable6")), 0);
    report.execute(QStringLiteral("INSERT INTO hstable6 (NAMEE, \"ORDER\") VALUES ('scratch row', 1)"));
    // SQLite looks up a bare name in the temporary database first, and that database belongs to
    // the connection. The other handle sees the row because both share one; the main. prefix below
    // reaches the file's table.
    EXPECT_EQ(s.MeetDatabase->scalar(QStringLiteral("SELECT NAMEE FROM hstable6")).toString(), QStringLiteral("scratch row"));
    EXPECT_EQ(report.scalar(QStringLiteral("SELECT NAMEE FROM main.hstable6")).toString(), QStringLiteral("main row"));
    // Same fields as the main table.
    EXPECT_EQ(report.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('hstable6', 'temp')")).toInt(),
              report.tableDef(QStringLiteral("hstable6")).fields.size());
    // A table recordset reads and edits the rows every statement sees.
    {
        // Opened through the other handle, in a block of its own so that the recordset is gone
        // before the table is dropped.
        Recordset rs = s.MeetDatabase->openRecordset(QStringLiteral("hstable6"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(QStringLiteral("NAMEE")).toString(), QStringLiteral("scratch row"));
        rs.edit();
        rs.setField(QStringLiteral("NAMEE"), QStringLiteral("edited"));
        rs.update();
    }
    EXPECT_EQ(report.scalar(QStringLiteral("SELECT NAMEE FROM hstable6")).toString(), QStringLiteral("edited"));
    EXPECT_EQ(report.scalar(QStringLiteral("PRAGMA main.journal_mode")), journal);
    EXPECT_EQ(report.scalar(QStringLiteral("PRAGMA main.synchronous")), sync);

    // Dropping the table by name drops the meet file's one.
    report.dropTable(QStringLiteral("HSTABLE6"));
    // tableExists() speaks for the meet file alone: it says no, although the bare name still finds
    // the temporary table on the next line.
    EXPECT_FALSE(report.tableExists(QStringLiteral("hstable6")));
    EXPECT_EQ(report.scalar(QStringLiteral("SELECT NAMEE FROM hstable6")).toString(), QStringLiteral("edited"));

    // The meet file never held the scratch rows: after the handles close, nothing of them is left.
    closeHandles();
    auto db = openDb();
    EXPECT_FALSE(db->tableExists(QStringLiteral("hstable6")));
    // A null result means that no row was found: the new connection has no temporary table of that
    // name.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT 1 FROM temp.sqlite_schema WHERE name = 'hstable6'")).isNull());
}
