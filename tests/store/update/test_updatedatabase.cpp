/*
 * Runs UpdateDatabase on a real meet database in a temporary program folder and checks what the
 * pass adds, converts, keeps and reports. The fixture writes a setup file, creates the database
 * with initialize and opens it. The tests then bend it into an older layout where needed, run the
 * pass through update(), and compare the tables with the lists in updateschema or with a Shape
 * taken before. Text dates are read in the order stored in the meet's setup file, which is why
 * several tests write that file or the fields themselves. The last tests cover ReadDateText alone
 * and a network user for whom the pass must do nothing.
 */
#include "support/programfoldertest.h"
#include "support/scriptedprompts.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/updatedatabase.h"
#include "store/updateschema.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace
{

namespace us = updateschema;

// Tables, their fields in order with type and width, and their row counts: what a pass may change.
using Shape = std::map<QString, QStringList>;

// Gives each test its own program folder with one open meet database, in data1. The tests change
// the global meetState(), so SetUp sets again the fields that the opening depends on.
class UpdateDatabaseTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Installed before the database is opened, so that messages raised during the setup are
        // recorded too.
        m_prompts.install();
        MeetState& s = meetState();
        s.ProgramFolder = home();
        s.BasePath = home();
        s.MeetFolder = QStringLiteral("data1");
        // The folder name goes into both the state and the setup values, so that the two agree
        // when the values are saved.
        setupValue(SetupMeetFolder) = QStringLiteral("data1");
        QDir(home()).mkpath(QStringLiteral("data1"));
        // Saved before initialize and OpenDB, so the setup file already exists when the database
        // is created and opened.
        savesetup(s.SetupValues);
        initialize();
        OpenDB();
        // An ASSERT, since db() follows this pointer without a check.
        ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
    }

    // Looks up the current database at each call. The tests call it again after update() and do
    // not go on using a reference taken before, because the pass may leave another object in
    // MeetDatabase.
    Database& db() { return *meetState().MeetDatabase; }

    // Field names in table order and lower case: the older and newer layouts differ in case, as
    // with START and start, while the order is part of what is checked.
    QStringList fieldNames(const QString& table)
    {
        QStringList names;
        for (const FieldDef& f : db().tableDef(table).fields)
            names << f.name.toLower();
        return names;
    }

    // The same lower-case form for the schema lists, so that they compare directly with
    // fieldNames.
    static QStringList namesOf(std::span<const SchemaField> fields)
    {
        QStringList names;
        for (const SchemaField& f : fields)
            names << QString::fromLatin1(f.name).toLower();
        return names;
    }

    // Describes each table by one text per field, one per index and a last one with the row count.
    // Two equal shapes mean equal structure and equal row counts, but not equal values; a test
    // that cares about values must read them itself. Table names are lower-cased as keys, field
    // names keep their case.
    Shape shape()
    {
        Shape out;
        for (const QString& t : db().tableNames()) {
            QStringList parts;
            const TableDef def = db().tableDef(t);
            for (const FieldDef& f : def.fields)
                parts << QStringLiteral("%1:%2:%3:%4")
                             .arg(f.name, fieldTypeName(f.type))
                             .arg(f.size)
                             .arg(f.allowZeroLength);
            // The prefix lets a reader of the list tell an index from a field, whose text starts
            // with the field name and a colon.
            for (const IndexDef& i : def.indexes)
                parts << QStringLiteral("index %1").arg(i.name);
            // Table names are quoted here because they come from the database and may clash with
            // SQL words.
            parts << QStringLiteral("rows %1").arg(
                db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteIdentifier(t))).toInt());
            out[t.toLower()] = parts;
        }
        return out;
    }

    // The meet's dates as text fields, as an older database holds them.
    void olderMeetDates()
    {
        Database& d = db();
        // The Date fields go first: field names do not differ by case alone, so start could not be
        // added beside START.
        d.dropField(QStringLiteral("meet"), QStringLiteral("START"));
        d.dropField(QStringLiteral("meet"), QStringLiteral("END"));
        d.appendField(QStringLiteral("meet"), FieldDef::text(QStringLiteral("start"), 10));
        d.appendField(QStringLiteral("meet"), FieldDef::text(QStringLiteral("End"), 10));
    }

    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // after reporting the failure.
    void update()
    {
        UpdateDatabase();
        ASSERT_TRUE(meetState().MeetDatabase && meetState().MeetDatabase->isOpen());
    }

    // Records messages and counts the calls that show and hide the busy pointer.
    ScriptedPrompts m_prompts{ScriptedPrompts::Mode::Lenient};
};

TEST_F(UpdateDatabaseTest, NewDatabaseGainsEveryTableAndFieldInOrder)
{
    // The dates must survive the pass, and the LASTSYNC value makes this a meet that has been
    // synced before.
    db().execute(QStringLiteral("INSERT INTO meet (NAMEE, \"START\", \"END\", LASTSYNC) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("Spring Open"), QDateTime(QDate(2026, 6, 13), QTime(0, 0)),
                  QDateTime(QDate(2026, 6, 14), QTime(0, 0)), 1234.5});
    // Taken before the pass, because the fields expected further down are worked out from what the
    // base tables held at the start.
    const Shape before = shape();

    update();

    // Created tables, with their fields in order.
    for (const us::Table* t :
         {&us::powerPoints(), &us::errorMessages(), &us::deletions(), &us::dual(), &us::teamScores(),
          &us::stable(), &us::multi(), &us::edit(), &us::printed(), &us::labelTable()}) {
        // The expected order is the created fields, then the later additions. A name found in both
        // lists counts once, at its first place.
        QStringList want = namesOf(t->fields);
        for (const QString& added : namesOf(t->added)) {
            if (!want.contains(added))
                want << added;
        }
        EXPECT_EQ(fieldNames(QString::fromLatin1(t->name)), want) << t->name;
    }
    EXPECT_EQ(fieldNames(QStringLiteral("printers")),
              (QStringList{"printer1", "printer2", "email", "password", "alias"}));
    EXPECT_EQ(fieldNames(QStringLiteral("generic")), namesOf(us::generic().fields));

    // Each base table gains, at its end and in order, the fields of its group that it lacked.
    for (const us::FieldGroup* g : {&us::splitsFields(), &us::sequencesFields(), &us::allSequencesFields(),
                                    &us::recordsFields(), &us::cuts1Fields(), &us::eventsFields(),
                                    &us::relayNamesFields(), &us::divisionsFields(), &us::cutsFields()}) {
        // The keys of a Shape are lower case, and at() throws for a table that is not there.
        const QString table = QString::fromLatin1(g->table).toLower();
        QStringList want;
        for (const QString& part : before.at(table)) {
            // Drops the index and row-count texts and cuts each field text at its first colon,
            // which leaves the plain field names in their old order.
            if (!part.startsWith(QLatin1String("index ")) && !part.startsWith(QLatin1String("rows ")))
                want << part.section(QLatin1Char(':'), 0, 0).toLower();
        }
        for (const QString& f : namesOf(g->fields)) {
            // A field the table already had keeps its place and is not added again, so it must not
            // be expected at the end.
            if (!want.contains(f))
                want << f;
        }
        EXPECT_EQ(fieldNames(table), want) << g->table;
    }
    // What a database made by initialize lacks: the fields whose base schema has none of that name.
    const std::pair<const char*, int> gained[] = {
        {"splits", 1},  {"sequences", 8}, {"allsequences", 0}, {"records", 5},   {"cuts1", 1},
        {"events", 27}, {"meet", 0},      {"relaynames", 1},   {"divisions", 1}, {"cuts", 0}};
    for (const auto& [table, count] : gained) {
        const QString t = QString::fromLatin1(table);
        // A list in before holds the fields, the indexes and one row count, so the fields are what
        // remains: 5 fields and 2 indexes make 8 texts, and 8 - 1 - 2 = 5. The indexes are counted
        // after the pass, so this works only for tables whose number of indexes the pass leaves
        // alone.
        EXPECT_EQ(fieldNames(t).size(), before.at(t).size() - 1 - db().tableDef(t).indexes.size() + count)
            << table;
    }
    const FieldDef* course = db().tableDef(QStringLiteral("events")).field(QStringLiteral("course"));
    // An ASSERT, because the next line follows the pointer.
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->size, 1); // the base COURSE stays Text 1

    // The meet row keeps its dates and gets the version and no sync mark (it has a lastSync).
    const auto meet = db().openRecordset(QStringLiteral("SELECT * FROM meet"));
    EXPECT_EQ(meet.field(QStringLiteral("START")).toDateTime().date(), QDate(2026, 6, 13));
    EXPECT_EQ(meet.field(QStringLiteral("END")).toDateTime().date(), QDate(2026, 6, 14));
    // A fixed text that has to change together with the version the pass writes.
    EXPECT_EQ(meet.field(QStringLiteral("VERSION")).toString(), QStringLiteral("1.2105"));
    EXPECT_EQ(meet.field(QStringLiteral("NAMEE")).toString(), QStringLiteral("Spring Open"));

    // The one field that refuses the empty string.
    EXPECT_ANY_THROW(db().execute(QStringLiteral("INSERT INTO errormessages (\"time\") VALUES ('')")));
    // NULL is accepted where the empty string is not, and the other text field takes the empty
    // string.
    db().execute(QStringLiteral("INSERT INTO errormessages (\"time\", msg) VALUES (NULL, '')"));
    EXPECT_TRUE(m_prompts.messages().empty());
    // At least one call shows that the busy pointer was used at all; a depth of 0 alone would also
    // fit a pass that never touched it.
    EXPECT_GT(m_prompts.busyCalls(), 0);
    EXPECT_EQ(m_prompts.busyDepth(), 0); // the arrow pointer again at the end
}

TEST_F(UpdateDatabaseTest, SecondPassChangesNothing)
{
    // One row each in meet, splits and generic, so that a pass that repeats a conversion has
    // something to spoil.
    db().execute(QStringLiteral("INSERT INTO meet (NAMEE, \"START\") VALUES ('A', ?)"),
                 {QDateTime(QDate(2026, 1, 2), QTime(0, 0))});
    db().execute(QStringLiteral("INSERT INTO splits (event, \"time\") VALUES (1, '1:02.50')"));
    db().execute(QStringLiteral("INSERT INTO generic (LINE1, ID) VALUES ('Spring Open', 1)"));
    meetState().FullSchemaUpdate = true;
    update();
    // The first pass may change the new database, so the comparison starts from its result.
    const Shape once = shape();
    // A Shape holds no values, so the date is compared on its own.
    const QVariant start = db().scalar(QStringLiteral("SELECT \"START\" FROM meet"));
    update();
    EXPECT_EQ(shape(), once);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT \"START\" FROM meet")), start);
    // A wide enough report header table keeps its rows, and no test row is left in it.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(LINE1) FROM generic")).toString(),
              QStringLiteral("Spring Open"));
}

TEST_F(UpdateDatabaseTest, OlderDatabaseIsConvertedInPlace)
{
    Database& d = db();
    // An older layout: obsolete event fields and indexes, a narrow report header table with rows,
    // text meet dates, tables without their later fields, a scratch table of another shape.
    d.appendField(QStringLiteral("events"), FieldDef::text(QStringLiteral("letter"), 1));
    d.appendField(QStringLiteral("events"), FieldDef::text(QStringLiteral("irbw"), 1));
    d.appendField(QStringLiteral("events"), FieldDef::text(QStringLiteral("completefinalsres"), 1));
    // Indexes named like the ones an older layout carries; the pass is expected to drop both.
    d.createIndex(QStringLiteral("events"),
                  IndexDef{QStringLiteral("eventnum"), {QStringLiteral("EVENTNUM")}});
    d.createIndex(QStringLiteral("messages"), IndexDef{QStringLiteral("event"), {QStringLiteral("EVENT")}});
    // Replaced by a table with a single narrow field. The pass is expected to build the full table
    // in its place, and the old header row goes with it.
    d.dropTable(QStringLiteral("generic"));
    d.createTable(TableDef{QStringLiteral("generic"), {FieldDef::text(QStringLiteral("LINE1"), 50)}, {}});
    d.execute(QStringLiteral("INSERT INTO generic (LINE1) VALUES ('old header')"));
    d.dropField(QStringLiteral("meet"), QStringLiteral("START"));
    d.dropField(QStringLiteral("meet"), QStringLiteral("END"));
    d.appendField(QStringLiteral("meet"), FieldDef::text(QStringLiteral("start"), 10));
    d.appendField(QStringLiteral("meet"), FieldDef::text(QStringLiteral("End"), 10));
    // The start is a readable date, the end is an empty text, and there is no sync time, so this
    // row must be converted and then marked as changed.
    d.execute(QStringLiteral("INSERT INTO meet (NAMEE, \"start\", \"End\", LASTSYNC, HASCHANGED) "
                             "VALUES ('Old', '06/15/2026', '', NULL, 0)"));
    // This table and MULTI have only their early fields, and must keep them in front while the
    // later ones are added behind.
    d.createTable(TableDef{QStringLiteral("PowerPoints"), {FieldDef::text(QStringLiteral("yr"), 5)}, {}});
    d.createTable(TableDef{QStringLiteral("MULTI"),
                           {FieldDef::of(QStringLiteral("EV"), FieldType::Integer),
                            FieldDef::of(QStringLiteral("LO"), FieldType::Integer),
                            FieldDef::of(QStringLiteral("HI"), FieldType::Integer)},
                           {}});
    // Shares no field with the schema's table, which shows that a table of this name is left alone
    // once it exists.
    d.createTable(
        TableDef{QStringLiteral("ERRORMESSAGES"), {FieldDef::text(QStringLiteral("other"), 5)}, {}});
    // A scratch table, by contrast, is replaced: both its odd field and its row must be gone
    // afterwards.
    d.createTable(TableDef{QStringLiteral("edit"), {FieldDef::text(QStringLiteral("junk"), 5)}, {}});
    d.execute(QStringLiteral("INSERT INTO edit (junk) VALUES ('x')"));
    d.execute(QStringLiteral(
        "INSERT INTO splits (event, \"time\") VALUES (1, '1:02.50'), (1, '   '), (2, '30.10')"));
    // Four athletes for the four outcomes: A is filled from the text, B keeps the date it has
    // although the text differs, C has no text, and D has a text that is no date.
    d.execute(QStringLiteral(
                  "INSERT INTO athletes (FIRST, BIRTHDATE, DOB) VALUES "
                  "('A', '03/04/2010', NULL), ('B', '03/04/2010', ?), ('C', '', NULL), ('D', 'soon', NULL)"),
              {QDateTime(QDate(2011, 5, 6), QTime(0, 0))});

    update();
    // Fetched again after the pass instead of reusing d.
    Database& u = db();

    const QStringList events = fieldNames(QStringLiteral("events"));
    // The three obsolete fields added above.
    for (const char* gone : {"letter", "irbw", "completefinalsres"})
        EXPECT_FALSE(events.contains(QString::fromLatin1(gone))) << gone;
    EXPECT_EQ(u.tableDef(QStringLiteral("events")).index(QStringLiteral("eventnum")), nullptr);
    EXPECT_EQ(u.tableDef(QStringLiteral("messages")).index(QStringLiteral("event")), nullptr);

    EXPECT_EQ(fieldNames(QStringLiteral("generic")), namesOf(us::generic().fields));
    EXPECT_EQ(u.scalar(QStringLiteral("SELECT COUNT(*) FROM generic")).toInt(), 0);
    EXPECT_EQ(fieldNames(QStringLiteral("PowerPoints")), (QStringList{"yr", "ir"}));
    EXPECT_EQ(fieldNames(QStringLiteral("multi")), (QStringList{"ev", "lo", "hi", "letter", "fheats"}));
    EXPECT_EQ(fieldNames(QStringLiteral("errormessages")), QStringList{"other"}); // an existing table is kept
    // All 21 fields are the schema's own; junk is not kept among them.
    EXPECT_EQ(fieldNames(QStringLiteral("edit")).size(), 21);
    EXPECT_EQ(u.scalar(QStringLiteral("SELECT COUNT(*) FROM edit")).toInt(), 0);

    // The meet dates are Date fields at the end, holding the same dates; the meet is marked for sync.
    const QStringList meetFields = fieldNames(QStringLiteral("meet"));
    // The text fields are replaced by new Date fields, and new fields go to the end of the table,
    // so the two dates are expected last.
    EXPECT_EQ(meetFields.mid(meetFields.size() - 2), (QStringList{"start", "end"}));
    EXPECT_EQ(u.tableDef(QStringLiteral("meet")).field(QStringLiteral("start"))->type, FieldType::Date);
    const auto meet = u.openRecordset(QStringLiteral("SELECT * FROM meet"));
    EXPECT_EQ(meet.field(QStringLiteral("start")).toDateTime().date(), QDate(2026, 6, 15));
    // An empty text becomes NULL and is not reported as an unreadable date.
    EXPECT_TRUE(meet.field(QStringLiteral("end")).isNull());
    // The missing sync time becomes 0 and HASCHANGED goes from 0 to -1.
    EXPECT_EQ(meet.field(QStringLiteral("LASTSYNC")).toDouble(), 0.0);
    EXPECT_EQ(meet.field(QStringLiteral("HASCHANGED")).toInt(), -1);
    EXPECT_EQ(meet.field(QStringLiteral("VERSION")).toString(), QStringLiteral("1.2105"));

    // Splits with a time get their seconds; a blank time stays without.
    EXPECT_EQ(u.scalar(QStringLiteral("SELECT group_concat(ifnull(dectime, 'null'), ',') FROM "
                                      "(SELECT dectime FROM splits ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("62.50,null,30.10"));

    // Dates of birth: filled where empty, a set one kept, no date left alone.
    std::vector<QVariant> dobs;
    // Ordered by ID, so that places 0 to 3 are athletes A to D; field 1 is DOB.
    for (auto rs = u.openRecordset(QStringLiteral("SELECT FIRST, DOB FROM athletes ORDER BY ID")); !rs.eof();
         rs.moveNext())
        dobs.push_back(rs.field(1));
    ASSERT_EQ(dobs.size(), 4u);
    EXPECT_EQ(dobs[0].toDateTime().date(), QDate(2010, 3, 4));
    EXPECT_EQ(dobs[1].toDateTime().date(), QDate(2011, 5, 6));
    EXPECT_TRUE(dobs[2].isNull());
    EXPECT_TRUE(dobs[3].isNull());
}

TEST_F(UpdateDatabaseTest, DatesAreReadInTheOrderOfTheMeetsOwnSetup)
{
    // The pass runs before the meet's settings are loaded: DateFormat still holds another order.
    struct Case {
        // The date order as the setup file stores it: "1" puts the day first, "0" the month.
        const char* element79;
        // The opposite order, put into the state so that a pass using it would read the wrong
        // dates.
        const char* otherOrder;
        QDate start, end, dob;
    };
    // The start has a 15 in it and can be read in one order only, but 05/07/2026 is 5 July or 7
    // May and 03/04/2010 is 3 April or 4 March. These two show which order was used.
    const Case cases[] = {
        {"1", "mm/dd/yyyy", QDate(2026, 6, 15), QDate(2026, 7, 5), QDate(2010, 4, 3)},
        {"0", "dd/mm/yyyy", QDate(2026, 6, 15), QDate(2026, 5, 7), QDate(2010, 3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element79);
        Database& d = db();
        // Done in every round, because the pass of the round before has turned the fields into
        // Date fields.
        olderMeetDates();
        const bool dayFirst = QLatin1String(c.element79) == QLatin1String("1");
        d.execute(
            QStringLiteral("INSERT INTO meet (NAMEE, \"start\", \"End\") VALUES ('Open', ?, ?)"),
            {QString::fromLatin1(dayFirst ? "15/06/2026" : "06/15/2026"), QStringLiteral("05/07/2026")});
        d.execute(QStringLiteral("INSERT INTO athletes (FIRST, BIRTHDATE) VALUES ('A', '03/04/2010')"));
        // The order of these steps matters. The right value is set and saved to the file, and only
        // then is the copy in memory spoiled with "x", so the right order can be found in the file
        // alone.
        setupValue(SetupDateFormat) = QString::fromLatin1(c.element79);
        savesetup(meetState().SetupValues);
        setupValue(SetupDateFormat) = QStringLiteral("x");
        meetState().DateFormat = QString::fromLatin1(c.otherOrder);

        update();
        const auto meet = db().openRecordset(QStringLiteral("SELECT * FROM meet"));
        EXPECT_EQ(meet.field(QStringLiteral("start")).toDateTime().date(), c.start);
        EXPECT_EQ(meet.field(QStringLiteral("end")).toDateTime().date(), c.end);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT DOB FROM athletes")).toDateTime().date(), c.dob);
        EXPECT_TRUE(m_prompts.messages().empty());
        // The checks read the first row they find, so the rows of this case must go before the
        // next one starts.
        db().execute(QStringLiteral("DELETE FROM meet"));
        db().execute(QStringLiteral("DELETE FROM athletes"));
    }
}

TEST_F(UpdateDatabaseTest, AMeetDateThatReadsAsNoDateIsKeptAndReported)
{
    olderMeetDates();
    // Neither text is a date: the first has no numbers and the second has no valid month in either
    // order.
    db().execute(QStringLiteral(
        "INSERT INTO meet (NAMEE, \"start\", \"End\") VALUES ('Open', 'next June', '31/31/2026')"));
    db().execute(QStringLiteral("INSERT INTO athletes (FIRST, BIRTHDATE) VALUES ('A', 'soon')"));
    update();

    const auto meet = db().openRecordset(QStringLiteral("SELECT * FROM meet"));
    // The field becomes a Date field and still holds the text, since SQLite can store a text
    // whatever type a column declares. The user's entry is not lost.
    EXPECT_EQ(meet.field(QStringLiteral("start")).toString(), QStringLiteral("next June"));
    EXPECT_EQ(meet.field(QStringLiteral("end")).toString(), QStringLiteral("31/31/2026"));
    EXPECT_EQ(db().tableDef(QStringLiteral("meet")).field(QStringLiteral("start"))->type, FieldType::Date);
    // A birth date that cannot be read leaves DOB empty and BIRTHDATE as typed. It is not
    // reported: the single message below names only the two meet dates.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT DOB FROM athletes")).isNull());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BIRTHDATE FROM athletes")).toString(),
              QStringLiteral("soon"));
    ASSERT_EQ(m_prompts.messages().size(), 1u);
    EXPECT_EQ(m_prompts.messages()[0].title, QString::fromLatin1(UnreadMeetDatesTitle));
    // One message covers both dates, each in quotation marks and on a line of its own.
    EXPECT_EQ(m_prompts.messages()[0].text,
              QString::fromLatin1(UnreadMeetDatesText).arg(QStringLiteral("\"next June\"\r\"31/31/2026\"")));
    EXPECT_EQ(m_prompts.busyDepth(), 0);

    // Once the fields are dates, a later pass leaves the kept texts alone and says nothing more.
    m_prompts.messages().clear();
    update();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT \"start\" FROM meet")).toString(),
              QStringLiteral("next June"));
    EXPECT_TRUE(m_prompts.messages().empty());
}

TEST(ReadDateText, TwoAndFourDigitYearsInEitherOrder)
{
    struct Case {
        const char* text;
        const char* format;
        QDate date;
    };
    // The format decides the order: 15/01/27 is 15 January with the day first and no date with the
    // month first. An empty format means month first. Two-digit years up to 29 fall in the 2000s
    // and from 30 in the 1900s, so 12/31/29 is 2029 and 01/01/30 is 1930. A text beginning with
    // the year ignores the format, and a time after the date is dropped. Other trailing characters
    // or a three-digit year give a null QDate.
    const Case cases[] = {
        {"01/15/27", "mm/dd/yyyy", QDate(2027, 1, 15)},
        {"01/15/2027", "mm/dd/yyyy", QDate(2027, 1, 15)},
        {"1/5/27", "mm/dd/yyyy", QDate(2027, 1, 5)},
        {"15/01/27", "dd/mm/yyyy", QDate(2027, 1, 15)},
        {"15/01/2027", "dd/mm/yyyy", QDate(2027, 1, 15)},
        {"03/04/95", "", QDate(1995, 3, 4)},
        {"12/31/29", "mm/dd/yyyy", QDate(2029, 12, 31)},
        {"01/01/30", "mm/dd/yyyy", QDate(1930, 1, 1)},
        {"2027-01-15 00:00:00", "dd/mm/yyyy", QDate(2027, 1, 15)},
        {"6/15/2026 0:00:00", "mm/dd/yyyy", QDate(2026, 6, 15)},
        {"15/01/27", "mm/dd/yyyy", QDate()},
        {"YOUR DATE", "mm/dd/yyyy", QDate()},
        {"1/1/2010x", "mm/dd/yyyy", QDate()},
        {"01/15/207", "mm/dd/yyyy", QDate()},
        {"", "mm/dd/yyyy", QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadDateText(QString::fromLatin1(c.text), QString::fromLatin1(c.format)), c.date) << c.text;
}

TEST_F(UpdateDatabaseTest, NetworkOperatorChangesNothing)
{
    const Shape before = shape();
    // The path has to be read while the database object still exists.
    const QString file = db().path();
    // Closed first, so that a pass would have to open the file itself, and so that closing cannot
    // change the file time taken next.
    meetState().MeetDatabase.reset();
    const QDateTime modified = QFileInfo(file).lastModified();
    meetState().NetworkUserLevel = 3;
    // Called directly and not through update(), which requires an open database afterwards; here
    // none may be open.
    UpdateDatabase();
    EXPECT_FALSE(meetState().MeetDatabase);
    EXPECT_EQ(QFileInfo(file).lastModified(), modified);
    // Set back before reopening, so that the comparison reads the file as an ordinary user would.
    meetState().NetworkUserLevel = 1;
    OpenDB();
    EXPECT_EQ(shape(), before);
}

} // namespace
