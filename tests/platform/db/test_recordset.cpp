/*
 * Checks what an open recordset shows and what its writes leave in the tables. The two fixtures
 * fill small tables through the inherited db, and the tests then drive a recordset through edit()
 * or addNew(), setField() and update(). Results are compared with a second source, such as a
 * recordset opened afterwards, a prepared statement or a scalar query, so a value held wrongly in
 * memory shows up as a difference. Refusals are checked by the kind of error thrown and by the
 * data staying as it was.
 */
#include "dbtest.h"

#include "platform/fieldcaptions.h"

#include <QDate>
#include <QDateTime>

using namespace Qt::StringLiterals;

// Starts a test with one events row, number 7. Tests that bind 7 or expect it at the first
// position rely on that row being there.
class RecordsetTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the calls below go through db, which this class
        // inherits and does not create.
        DbTest::SetUp();
        makeEvents();
        // These fields add types with their own conversion and range rules, so the tables of cases
        // below can address them by name.
        db->appendField(u"events"_s, FieldDef::of(u"B"_s, FieldType::Byte));
        db->appendField(u"events"_s, FieldDef::of(u"DBID"_s, FieldType::Long));
        db->appendField(u"events"_s, FieldDef::of(u"HASCHANGED"_s, FieldType::Boolean));
        db->appendField(u"events"_s, FieldDef::of(u"START"_s, FieldType::Date));
        db->appendField(u"events"_s, FieldDef::of(u"LASTSYNC"_s, FieldType::Double));
        // START and LASTSYNC are given no value here. ALTNAME holds 'abc', so a refused assignment
        // that still cleared or cut the text would be noticed.
        db->execute(u"INSERT INTO events (EVENTNUM, EVENTSEX, FEE, ALTNAME, B, DBID, HASCHANGED) "
                    "VALUES (7, 'Girls', '5.00', 'abc', 1, 70, 0)"_s);
    }

    // The stored row, read afresh.
    QVariantList storedRow()
    {
        // Goes through a statement rather than a recordset, so the result does not depend on what
        // an open recordset holds. It reads one row and so suits tests that keep a single event.
        Statement st = db->prepare(u"SELECT * FROM events"_s);
        // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void.
        EXPECT_TRUE(st.step());
        QVariantList row;
        for (int i = 0; i < st.columnCount(); ++i)
            row << st.value(i);
        return row;
    }
};

TEST_F(RecordsetTest, RefusedAssignmentsLeaveTheRowUnchanged)
{
    // The numbers lie just outside the field's range: 32768 and -32769 for EVENTNUM, 256 and -1
    // for B, and 2147483648 for DBID, passed as a double because it does not fit an int. Text must
    // be a number as a whole: "12abc" is not taken as 12, nor "" as 0.
    struct Case {
        const char* field;
        QVariant value;
        DbErrc kind;
    } cases[] = {
        {"ALTNAME", u"ABCDEF"_s, DbErrc::FieldTooSmall},
        {"EVENTSEX", u"123456789"_s, DbErrc::FieldTooSmall},
        {"FEE", u""_s, DbErrc::ZeroLengthString},
        {"EVENTNUM", 32768, DbErrc::NumericOverflow},
        {"EVENTNUM", -32769, DbErrc::NumericOverflow},
        {"EVENTNUM", 40000.4, DbErrc::NumericOverflow},
        {"B", 256, DbErrc::NumericOverflow},
        {"B", -1, DbErrc::NumericOverflow},
        {"DBID", 2147483648.0, DbErrc::NumericOverflow},
        {"EVENTNUM", u"12abc"_s, DbErrc::TypeMismatch},
        {"EVENTNUM", u""_s, DbErrc::TypeMismatch},
        {"HASCHANGED", u"maybe"_s, DbErrc::TypeMismatch},
        {"START", u"not a date"_s, DbErrc::TypeMismatch},
    };
    // Read once ahead of the loop, so the cases are all measured against the same row and a change
    // slipping through in one of them stays visible in those after it.
    const QVariantList before = storedRow();
    auto rs = db->openRecordset(u"SELECT * FROM events WHERE eventnum = ?"_s, {7});
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.field);
        // A refused setField() leaves the edit open. update() is still called afterwards, to show
        // that nothing of the refused value was left waiting to be written.
        rs.edit();
        const QVariant shown = rs.field(name);
        EXPECT_EQ(thrownKind([&] { rs.setField(name, c.value); }), c.kind)
            << c.field << " " << c.value.toString().toStdString();
        EXPECT_EQ(rs.field(name), shown) << c.field;
        rs.update();
        EXPECT_EQ(storedRow(), before) << c.field;
    }
}

// A value too long for its field is refused naming the field; while a window gives the caption the
// director typed it under, by that caption, whichever way it was written.
TEST_F(RecordsetTest, AnOverLongValueIsNamedByTheCaptionItWasTypedUnder)
{
    // Gives the message of the DbError, or an empty string when the write goes through. An empty
    // string contains none of the expected texts, so a write that is wrongly accepted fails the
    // check. Other exceptions are not caught here.
    const auto refusal = [&](const std::function<void()>& write) {
        try {
            write();
        } catch (const DbError& e) {
            return e.message();
        }
        return QString();
    };
    // setField() itself refuses the value, so no update() is needed to get the message.
    const auto byRecordset = [&] {
        auto rs = db->openRecordset(u"SELECT * FROM events WHERE eventnum = ?"_s, {7});
        rs.edit();
        rs.setField(u"ALTNAME"_s, u"ABCDEF"_s);
    };
    // The same value as a bound parameter of an UPDATE, which has to be refused by execute() with
    // no recordset involved.
    const auto bySql = [&] {
        db->execute(u"UPDATE events SET altname = ? WHERE eventnum = 7"_s, {u"ABCDEF"_s});
    };
    // With no caption added yet, both ways of writing name the table and field. Letter case is
    // ignored, since the two spell the field differently.
    EXPECT_TRUE(
        refusal(byRecordset).contains(u"The field 'events.ALTNAME' is too small"_s, Qt::CaseInsensitive))
        << refusal(byRecordset).toStdString();
    EXPECT_TRUE(refusal(bySql).contains(u"The field 'events.altname' is too small"_s, Qt::CaseInsensitive))
        << refusal(bySql).toStdString();

    QString caption = u"Alternate Name"_s;
    // The function refers to the local caption, so changing that variable changes the next message
    // without adding it again. It must be removed before the variable goes out of scope. Table and
    // field are given here in another letter case than the recordset write uses.
    const int id = fieldcaptions::add(u"EVENTS"_s, u"altname"_s, [&] { return caption; });
    // The two lambdas have different types, so they are wrapped in std::function to share one
    // list.
    for (const auto& write : {std::function<void()>(byRecordset), std::function<void()>(bySql)})
        EXPECT_TRUE(refusal(write).contains(u"The field 'Alternate Name' is too small"_s))
            << refusal(write).toStdString();
    // A caption given as none (its window hidden) names the field again, as does one removed.
    caption.clear();
    EXPECT_TRUE(refusal(byRecordset).contains(u"'events.ALTNAME'"_s, Qt::CaseInsensitive))
        << refusal(byRecordset).toStdString();
    // The caption gets its text back before the removal. Otherwise the empty caption alone would
    // explain why the field name returns, and remove() would go untested.
    caption = u"Alternate Name"_s;
    fieldcaptions::remove(id);
    EXPECT_TRUE(refusal(bySql).contains(u"'events.altname'"_s, Qt::CaseInsensitive))
        << refusal(bySql).toStdString();
}

TEST_F(RecordsetTest, AssignmentsAreConvertedAsTheFieldHoldsThem)
{
    // The third member is what the field must give back. Halves go to the even neighbour, so 2.5
    // reads as 2 and 3.5 as 4. A Boolean reads as -1 or 0, and 1 also becomes -1. "3/1/2026" is
    // taken month first, as 1 March. The lowest Long is written as -2147483647 - 1 because
    // 2147483648 is no int literal.
    struct Case {
        const char* field;
        QVariant value;
        QVariant read;
    } cases[] = {
        {"FEE", u"12345"_s, u"12345"_s},     // exactly the width
        {"ALTNAME", u""_s, u""_s},           // "" where the field allows it, not Null
        {"ALTNAME", QVariant(), QVariant()}, // Null, not ""
        {"FEE", QVariant(), QVariant()},     // a field that refuses "" takes Null
        {"ALTNAME", 12, u"12"_s},
        {"EVENTNUM", 2.5, 2}, // halves to the even neighbour
        {"EVENTNUM", 3.5, 4},
        {"EVENTNUM", -32768, -32768},
        {"EVENTNUM", u" 12 "_s, 12},
        {"B", 255, 255},
        {"DBID", -2147483648LL, int(-2147483647 - 1)},
        {"HASCHANGED", true, -1},
        {"HASCHANGED", false, 0},
        {"HASCHANGED", 1, -1},
        {"HASCHANGED", -1, -1},
        {"HASCHANGED", u"True"_s, -1},
        {"START", QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
        {"START", u"3/1/2026"_s, QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
        {"LASTSYNC", u"1.25"_s, 1.25},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.field);
        // Opened anew for each case, which puts it on the table's single row. The row is not reset
        // between cases, so the last HASCHANGED and START values are still there for the queries
        // after the loop.
        auto rs = db->openRecordset(u"events"_s);
        rs.edit();
        rs.setField(name, c.value);
        // The converted value must show at once, before update(), and not the value as it was
        // passed in. The same value is then expected after update() and from a second recordset.
        EXPECT_EQ(rs.field(name), c.read) << c.field << " pending";
        rs.update();
        EXPECT_EQ(rs.field(name), c.read) << c.field << " after update";
        EXPECT_EQ(db->openRecordset(u"events"_s).field(name), c.read) << c.field << " stored";
    }
    // Yes/No and Date as a reader of the file sees them.
    EXPECT_EQ(db->scalar(u"SELECT HASCHANGED FROM events"_s).toInt(), -1);
    // A Date is stored as text with its time part, even where only a day was assigned.
    EXPECT_EQ(db->scalar(u"SELECT typeof(START) || ' ' || START FROM events"_s).toString(),
              u"text 2026-03-01 00:00:00"_s);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM events WHERE HASCHANGED = -1"_s).toInt(), 1);
}

TEST_F(RecordsetTest, NullStaysDistinctFromTheEmptyString)
{
    // Inserted by SQL, so the difference between '' and NULL is in the table before a recordset
    // reads it.
    db->execute(u"INSERT INTO events (EVENTNUM, ALTNAME) VALUES (8, ''), (9, NULL)"_s);
    // Binding 7 leaves out the fixture's row, so the two rows are event 8 with '' and event 9 with
    // Null.
    auto rs = db->openRecordset(u"SELECT ALTNAME FROM events WHERE EVENTNUM > ?"_s, {7});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_FALSE(rs.field(0).isNull());
    EXPECT_EQ(rs.field(0), QVariant(u""_s));
    rs.moveNext();
    EXPECT_TRUE(rs.field(0).isNull());
    EXPECT_EQ(rs.field(0).toString(), u""_s); // readers may take Null as ""
    // One row for each query: the fixture's 'abc' matches neither, and Null is not counted as ''.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM events WHERE ALTNAME IS NULL"_s).toInt(), 1);
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM events WHERE ALTNAME = ''"_s).toInt(), 1);
}

TEST_F(RecordsetTest, MovesPositionsAndBookmarks)
{
    // Positions 0 to 4 now hold events 7 to 11, which is the mapping the checks below count on.
    for (int n = 8; n <= 11; ++n)
        db->execute(u"INSERT INTO events (EVENTNUM) VALUES (?)"_s, {n});
    auto rs = db->openRecordset(u"events"_s);
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    // Stepping back from the first row leaves no current record: the position is -1 and reading a
    // field throws.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_EQ(thrownKind([&] { rs.field(0); }), DbErrc::NoCurrentRecord);
    // A second step back must not count further down, or the single moveNext() below would not
    // reach event 7 again.
    rs.movePrevious(); // stays at BOF
    rs.moveNext();
    EXPECT_EQ(rs.field(u"EVENTNUM"_s).toInt(), 7);

    rs.moveLast();
    EXPECT_EQ(rs.field(u"EVENTNUM"_s).toInt(), 11);
    EXPECT_EQ(rs.absolutePosition(), 4);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());

    // Works from EOF too, where the moveNext() above left the recordset. Position 2 is event 9.
    rs.setAbsolutePosition(2);
    const auto mark = rs.bookmark();
    EXPECT_EQ(rs.field(u"EVENTNUM"_s).toInt(), 9);
    rs.moveFirst();
    // Taken while event 7 still exists, to be tried after its deletion.
    const auto deleted = rs.bookmark();
    rs.deleteRecord(); // event 7
    EXPECT_EQ(rs.recordCount(), 4);
    // The next row does not become current by itself after a deletion; a move or a valid bookmark
    // is needed before fields can be read.
    EXPECT_EQ(thrownKind([&] { rs.field(0); }), DbErrc::NoCurrentRecord);
    // A bookmark of a deleted row and one that was never set are refused alike.
    for (const auto& bad : {deleted, RecordBookmark()})
        EXPECT_EQ(thrownKind([&] { rs.setBookmark(bad); }), DbErrc::InvalidArgument);
    rs.moveFirst();
    EXPECT_EQ(rs.field(u"EVENTNUM"_s).toInt(), 8);
    // The bookmark follows the row and not its position: event 9 stood at 2 when it was taken and
    // stands at 1 now that event 7 is gone.
    rs.setBookmark(mark);
    EXPECT_EQ(rs.field(u"EVENTNUM"_s).toInt(), 9);
    EXPECT_EQ(rs.absolutePosition(), 1);

    // A new row stands at the end; the current row stays; lastModified reaches the new one.
    rs.addNew();
    rs.setField(u"EVENTNUM"_s, 12);
    rs.update();
    EXPECT_EQ(rs.field(u"EVENTNUM"_s).toInt(), 9);
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.field(u"EVENTNUM"_s).toInt(), 12);
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(db->scalar(u"SELECT group_concat(EVENTNUM) FROM events"_s).toString(), u"8,9,10,11,12"_s);

    // Requery reads the table afresh and starts at the first row.
    db->execute(u"INSERT INTO events (EVENTNUM) VALUES (13)"_s);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 6);
    EXPECT_EQ(rs.field(u"EVENTNUM"_s).toInt(), 8);

    EXPECT_EQ(thrownKind([&] { db->openRecordset(u"nosuch"_s); }), DbErrc::TableNotFound);
    // With no rows, BOF and EOF hold together, and moving to the first or last row is allowed and
    // changes nothing.
    auto none = db->openRecordset(u"SELECT * FROM events WHERE EVENTNUM = ?"_s, {99});
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.recordCount(), 0);
    none.moveFirst();
    none.moveLast();
    EXPECT_TRUE(none.eof());
}

TEST_F(RecordsetTest, AutoIncrementNumbersNewRowsInOrder)
{
    db->createTable({u"TEAMS"_s,
                     {FieldDef::counter(u"TEAMID"_s), FieldDef::text(u"NAMEE"_s, 20)},
                     {IndexDef{u"TEAMID"_s, {u"TEAMID"_s}, true, true}}});
    auto rs = db->openRecordset(u"teams"_s);
    // TEAMID is never set, so the numbers 1 and 2 come from the table. lastModified() then leads
    // to Rays, the second row.
    for (const QString& name : {u"Sharks"_s, u"Rays"_s}) {
        rs.addNew();
        rs.setField(u"NAMEE"_s, name);
        rs.update();
    }
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.field(u"TEAMID"_s).toInt(), 2);
    // The number of an existing row cannot be changed. cancelUpdate() ends the attempt before the
    // row is deleted.
    EXPECT_EQ(thrownKind([&] {
                  rs.edit();
                  rs.setField(u"TEAMID"_s, 9);
              }),
              DbErrc::NotUpdatable);
    rs.cancelUpdate();
    // A deleted highest number is not given out again.
    rs.deleteRecord();
    // Only team 1 is left at this point, so numbering from the highest existing row would give 2
    // again. The expected number is 3.
    db->execute(u"INSERT INTO teams (NAMEE) VALUES ('Eels')"_s);
    EXPECT_EQ(db->scalar(u"SELECT max(TEAMID) FROM teams"_s).toInt(), 3);
}

TEST_F(RecordsetTest, ANewRowShowsWhatTheTableGaveIt)
{
    // The row as the layer holds it after update() must be the row as the file holds it: the
    // values as stored, the key, defaults, a trigger's change, a column's own conversion.
    struct Case {
        // Without a script the case uses the fixture's events table. The values name just some of
        // the fields: in "defaults" A must show 'dflt' though it was never set, and in "stamped"
        // STAMP must show the trigger's 'set a'. In "converted" KEYED stays Null, as SQLite does
        // not number an INTEGER PRIMARY KEY declared DESC.
        const char* table;
        const char* script;
        QList<std::pair<const char*, QVariant>> values;
    } cases[] = {
        {"plain",
         nullptr,
         {{"EVENTNUM", 2.5}, {"ALTNAME", 12}, {"HASCHANGED", true}, {"START", u"3/1/2026"_s}}},
        {"keyed",
         "CREATE TABLE keyed (ID INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT(5) COLLATE NOCASE, N SMALLINT)",
         {{"A", u"x"_s}, {"N", 4}}},
        {"defaults",
         "CREATE TABLE defaults (ID INTEGER PRIMARY KEY, A TEXT DEFAULT 'dflt', N INTEGER DEFAULT 5)",
         {{"N", 6}}},
        {"stamped",
         "CREATE TABLE stamped (A TEXT, STAMP TEXT); CREATE TRIGGER stamped_new AFTER INSERT ON stamped "
         "BEGIN UPDATE stamped SET STAMP = 'set ' || new.A WHERE rowid = new.rowid; END",
         {{"A", u"a"_s}}},
        {"converted",
         "CREATE TABLE converted (CODE NUMBER(5), PRICE CURRENCY, KEYED INTEGER PRIMARY KEY DESC)",
         {{"CODE", u"007"_s}, {"PRICE", 5}}},
    };
    for (const Case& c : cases) {
        const QString table = c.script ? QString::fromLatin1(c.table) : u"events"_s;
        if (c.script)
            db->executeScript(QString::fromLatin1(c.script));
        auto rs = db->openRecordset(table);
        // Two rows, so that generated keys have to move on and the second new row must not show
        // values of the first.
        for (int round = 0; round < 2; ++round) {
            rs.addNew();
            for (const auto& [name, value] : c.values)
                rs.setField(QString::fromLatin1(name), value);
            rs.update();
        }
        // update() after addNew() does not make the new row current, so the bookmark is needed to
        // reach it. The freshly opened recordset finds the same row with moveLast(), since rows
        // come in stored order.
        rs.setBookmark(rs.lastModified());
        auto stored = db->openRecordset(table);
        stored.moveLast();
        // Fatal, because the loop below uses one index for both recordsets.
        ASSERT_EQ(rs.fieldCount(), stored.fieldCount()) << c.table;
        for (int i = 0; i < rs.fieldCount(); ++i)
            EXPECT_EQ(rs.field(i), stored.field(i)) << c.table << " " << rs.fieldName(i).toStdString();
    }
}

TEST_F(RecordsetTest, EveryKindAndSizeOfValueReadsAsTheFileHoldsIt)
{
    db->executeScript(
        u"CREATE TABLE kinds (n INTEGER, r DOUBLE, t LONGTEXT, b BLOB, d DATETIME, y BOOLEAN)"_s);
    // Prepared once and executed for all the rows, with a full set of six values each time.
    Statement insert = db->prepare(u"INSERT INTO kinds VALUES (?, ?, ?, ?, ?, ?)"_s);
    // Whole numbers beyond 32 bits, fractions, texts short, long and beyond ASCII, blobs, dates.
    insert.execute({qlonglong(1) << 40, 3.25, QString(100000, u'x'), QByteArray("\x00\x01\xff", 3),
                    u"2026-03-01 09:30:00"_s, -1});
    insert.execute({-(qlonglong(1) << 40), -0.5, u"Zo\u00eb \u4e2d"_s, QByteArray(), u"not a date"_s, 0});
    // Only the text is given here, and it is empty, so '' stands among Nulls in one row.
    insert.execute({QVariant(), QVariant(), u""_s, QVariant(), QVariant(), QVariant()});
    // The lengths run from 1000 to 1299 and the letter changes with the row, so text taken from a
    // neighbouring row would not match. The first of these rows has an empty blob.
    for (int i = 0; i < 300; ++i) // texts across many blocks of the recordset's store
        insert.execute(
            {i, i / 4.0, QString(1000 + i, QChar(u'a' + i % 26)), QByteArray(i, 'b'), QVariant(), 0});

    auto rs = db->openRecordset(u"kinds"_s);
    // Ordered by rowid to walk in step with the recordset, which reads a table in stored order.
    Statement st = db->prepare(u"SELECT * FROM kinds ORDER BY rowid"_s);
    int rows = 0;
    // The statement decides when the loop ends. The EOF check afterwards catches a recordset with
    // too many rows, the one inside catches too few, and the count of 3 + 300 = 303 catches both
    // sides stopping early.
    for (; st.step(); rs.moveNext(), ++rows) {
        ASSERT_FALSE(rs.eof());
        for (int c = 0; c < st.columnCount(); ++c)
            EXPECT_EQ(rs.field(c), st.value(c)) << "row " << rows << " field " << c;
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rows, 303);

    // Edited values read back as a fresh read gives them, on the row and after a move.
    rs.moveFirst();
    rs.edit();
    rs.setField(u"t"_s, QString(70000, u'y'));
    rs.setField(u"r"_s, 1e300);
    rs.update();
    // Leaving the row and coming back makes the check cover the value as kept, not just as last
    // assigned.
    rs.moveLast();
    rs.moveFirst();
    auto fresh = db->openRecordset(u"kinds"_s);
    for (int c = 0; c < rs.fieldCount(); ++c)
        EXPECT_EQ(rs.field(c), fresh.field(c)) << c;
}

TEST_F(RecordsetTest, NewRowsKeepEveryKindOfTextAsTheFileHoldsIt)
{
    // Texts of new rows are kept as they were bound: short, empty, beyond ASCII, with a NUL inside,
    // longer than a block of the recordset's store, and enough of them to fill many blocks; a
    // twin column (the same field shown twice) and a whole number beside them.
    db->executeScript(u"CREATE TABLE texts (t LONGTEXT, u TEXT(12) COLLATE NOCASE, n INTEGER)"_s);
    // Put together from parts because a NUL inside a plain C string would end it.
    const QString withNul = u"a"_s + QChar(0) + u"b"_s;
    QList<QVariantList> rows = {{u"plain"_s, u"x"_s, 1},
                                {u""_s, QVariant(), 2},
                                {u"Zo\u00eb \u4e2d"_s, u"\u00c5ngstr\u00f6m"_s, 3},
                                {withNul, withNul, 4},
                                {QString(70000, u'y'), u"after long"_s, 2000000000},
                                {QVariant(), u""_s, QVariant()}};
    // The second text has 0 to 11 characters, within the field's 12, and is empty on every twelfth
    // row.
    for (int i = 0; i < 400; ++i)
        rows.append({QString(300 + i, QChar(u'a' + i % 26)), QString(i % 12, u'q'), i});

    for (const QString& source : {u"texts"_s, u"SELECT t, u, n, u AS twin FROM texts"_s}) {
        // Empties the table so that the second source starts from nothing and the row counts
        // agree.
        db->execute(u"DELETE FROM texts"_s);
        auto rs = db->openRecordset(source);
        for (const QVariantList& row : rows) {
            rs.addNew();
            // Sets the three real columns only. The second source has a fourth field, twin, which
            // is never assigned and still has to show the text given to u, as the comparison runs
            // over all fields of the fresh recordset.
            for (int c = 0; c < row.size(); ++c)
                rs.setField(c, row[c]);
            rs.update();
        }
        auto fresh = db->openRecordset(source);
        rs.moveFirst();
        int n = 0;
        for (; !fresh.eof(); fresh.moveNext(), rs.moveNext(), ++n) {
            ASSERT_FALSE(rs.eof());
            for (int c = 0; c < fresh.fieldCount(); ++c)
                EXPECT_EQ(rs.field(c), fresh.field(c))
                    << source.toStdString() << " row " << n << " field " << c;
        }
        EXPECT_EQ(n, rows.size()) << source.toStdString();
        // Two rows have n = 4, this one and one of the generated rows. The check relies on the
        // earlier stored row being the one returned. The 2000000000 of the next query lies outside
        // the generated 0 to 399 and matches a single row.
        EXPECT_EQ(db->scalar(u"SELECT t FROM texts WHERE n = 4"_s).toString(), withNul);
        EXPECT_EQ(db->scalar(u"SELECT length(t) FROM texts WHERE n = 2000000000"_s).toInt(), 70000);
    }
}

TEST_F(RecordsetTest, ReadsInStoredOrderAndKeepsTiesInStoredOrder)
{
    db->execute(u"DELETE FROM events"_s);
    // An index on EVENTSEX gives the database another order in which it could deliver rows, so a
    // condition on that field could otherwise bring all Boys first.
    db->createIndex(u"events"_s, {u"SEX"_s, {u"EVENTSEX"_s}, false, false});
    // Stored order: 3 Boys, 1 Girls, 2 Boys, 4 Girls.
    db->execute(
        u"INSERT INTO events (EVENTNUM, EVENTSEX) VALUES (3, 'Boys'), (1, 'Girls'), (2, 'Boys'), (4, 'Girls')"_s);
    // Rows of equal EVENTSEX keep their stored order in both directions. Descending gives Girls 1,
    // 4 and then Boys 3, 2, which the limit of 3 cuts to 1, 4, 3. The last case also shows that
    // 'boys' matches 'Boys'.
    struct Case {
        const char* sql;
        const char* order;
    } cases[] = {
        {"events", "3,1,2,4"},
        {"SELECT * FROM events", "3,1,2,4"},
        {"SELECT * FROM events WHERE EVENTSEX > ''", "3,1,2,4"},
        {"SELECT EVENTNUM FROM events ORDER BY EVENTSEX", "3,2,1,4"},
        {"SELECT EVENTNUM FROM events ORDER BY EVENTSEX DESC LIMIT 3", "1,4,3"},
        {"SELECT e.EVENTNUM FROM events AS e WHERE e.EVENTSEX = 'boys'", "3,2"},
    };
    for (const Case& c : cases) {
        auto rs = db->openRecordset(QString::fromLatin1(c.sql));
        QStringList got;
        for (; !rs.eof(); rs.moveNext())
            got << rs.field(u"EVENTNUM"_s).toString();
        EXPECT_EQ(got.join(u','), QString::fromLatin1(c.order)) << c.sql;
    }
}

// Two athletes and three entries, where both tables have a DBID field with different values, so a
// mix-up of the tables shows in the number read.
class JoinTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->createTable({u"ATHLETES"_s,
                         {FieldDef::counter(u"ID"_s), FieldDef::text(u"LAST"_s, 20),
                          FieldDef::of(u"DBID"_s, FieldType::Long)},
                         {}});
        db->createTable({u"ENTRIES"_s,
                         {FieldDef::counter(u"EID"_s), FieldDef::of(u"ATHLETEID"_s, FieldType::Long),
                          FieldDef::text(u"SEEDTIME"_s, 10), FieldDef::of(u"DBID"_s, FieldType::Long)},
                         {}});
        // The counters number these rows from 1, so Smith is 1 and Jones 2. The entries refer to
        // those numbers: 1 and 3 belong to Jones, 2 to Smith.
        db->execute(u"INSERT INTO athletes (LAST, DBID) VALUES ('Smith', 100), ('Jones', 200)"_s);
        db->execute(
            u"INSERT INTO entries (ATHLETEID, SEEDTIME, DBID) VALUES (2, '30.10', 11), (1, '31.00', 12), "
            "(2, '65.00', 13)"_s);
    }
};

TEST_F(JoinTest, DuplicateFieldsAreReachedByTheirQualifiedNames)
{
    // A qualifier may be the table name or its alias, in any letter case. The third query gives
    // athletes the alias a, and its field is still reached as athletes.dbid.
    struct Case {
        const char* sql;
        const char* entryName;
        const char* athleteName;
    } cases[] = {
        {"SELECT * FROM entries INNER JOIN athletes ON entries.athleteid = athletes.id WHERE entries.eid = ?",
         "entries.DBID", "athletes.DBID"},
        {"SELECT e.*, a.* FROM ENTRIES e, ATHLETES a WHERE e.ATHLETEID = a.ID AND e.EID = ?", "e.dbid",
         "a.dbid"},
        {"SELECT * FROM entries LEFT JOIN athletes AS a ON entries.athleteid = a.id WHERE entries.eid = ?",
         "ENTRIES.DBID", "athletes.dbid"},
    };
    for (const Case& c : cases) {
        // Entry 1 belongs to athlete 2, hence the DBIDs 11 and 200.
        auto rs = db->openRecordset(QString::fromLatin1(c.sql), {1});
        ASSERT_EQ(rs.recordCount(), 1) << c.sql;
        EXPECT_EQ(rs.field(QString::fromLatin1(c.entryName)).toInt(), 11) << c.sql;
        EXPECT_EQ(rs.field(QString::fromLatin1(c.athleteName)).toInt(), 200) << c.sql;
        // The bare name is refused rather than settled in favour of one table, while LAST, which
        // occurs once, needs no qualifier.
        EXPECT_EQ(thrownKind([&] { rs.field(u"DBID"_s); }), DbErrc::FieldNotFound) << c.sql;
        EXPECT_EQ(rs.field(u"last"_s).toString(), u"Jones"_s) << c.sql;
    }
}

TEST_F(JoinTest, AnEditThroughAJoinUpdatesEachFieldsOwnTable)
{
    // Sorted by name and then time, the rows are entry 1 (Jones 30.10), entry 3 (Jones 65.00) and
    // entry 2 (Smith 31.00).
    auto rs = db->openRecordset(u"SELECT e.EID, e.SEEDTIME, e.DBID, a.LAST, a.DBID FROM entries e "
                                "INNER JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY a.LAST, e.SEEDTIME"_s);
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field(u"EID"_s).toInt(), 1); // Jones 30.10
    rs.edit();
    rs.setField(u"SEEDTIME"_s, u"29.99"_s);
    rs.setField(u"LAST"_s, u"Jonas"_s);
    // Needs the qualifier because e.DBID is in the result as well. The entries' numbers are
    // checked below to be still 11, 12, 13.
    rs.setField(u"a.DBID"_s, 201);
    rs.update();

    EXPECT_EQ(db->scalar(u"SELECT group_concat(SEEDTIME, '|') FROM entries"_s).toString(),
              u"29.99|31.00|65.00"_s);
    EXPECT_EQ(db->scalar(u"SELECT group_concat(LAST || DBID, '|') FROM athletes"_s).toString(),
              u"Smith100|Jonas201"_s);
    EXPECT_EQ(db->scalar(u"SELECT group_concat(DBID) FROM entries"_s).toString(), u"11,12,13"_s);
    // The other row of the same athlete shows the new name.
    rs.moveNext();
    // The row order stays as opened, so entry 3 follows entry 1 after the rename too.
    EXPECT_EQ(rs.field(u"EID"_s).toInt(), 3);
    EXPECT_EQ(rs.field(u"LAST"_s).toString(), u"Jonas"_s);

    // A refused value in one table writes nothing to the other.
    rs.edit();
    // A valid value waits in the open edit when the other table's value, one character over the
    // width of 20, is refused. cancelUpdate() must drop it, leaving 65.00 stored.
    rs.setField(u"SEEDTIME"_s, u"1:05.00"_s);
    EXPECT_EQ(thrownKind([&] { rs.setField(u"LAST"_s, QString(21, u'x')); }), DbErrc::FieldTooSmall);
    rs.cancelUpdate();
    EXPECT_EQ(db->scalar(u"SELECT SEEDTIME FROM entries WHERE EID = 3"_s).toString(), u"65.00"_s);

    // Deleting through a join is refused rather than guessing a table.
    EXPECT_EQ(thrownKind([&] { rs.deleteRecord(); }), DbErrc::NotUpdatable);
}

TEST_F(JoinTest, ARowWithoutAMatchOfALeftJoinTakesNoEditOfTheMissingSide)
{
    // No athlete has number 99, so the join gives this entry a Null LAST.
    db->execute(u"INSERT INTO entries (ATHLETEID, SEEDTIME) VALUES (99, '40.00')"_s);
    auto rs = db->openRecordset(
        u"SELECT e.SEEDTIME, a.LAST FROM entries e LEFT JOIN athletes a ON a.ID = e.ATHLETEID "
        "WHERE e.ATHLETEID = ?"_s,
        {99});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_TRUE(rs.field(u"LAST"_s).isNull());
    rs.edit();
    // There is no athletes row for the value to go to. The refusal leaves the edit usable, and the
    // entry's own field can still be set and written.
    EXPECT_EQ(thrownKind([&] { rs.setField(u"LAST"_s, u"Ghost"_s); }), DbErrc::NotUpdatable);
    rs.setField(u"SEEDTIME"_s, u"39.00"_s);
    rs.update();
    // Still the two athletes of the fixture: the edit did not insert a row for the missing side.
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM athletes"_s).toInt(), 2);
    EXPECT_EQ(db->scalar(u"SELECT SEEDTIME FROM entries WHERE ATHLETEID = 99"_s).toString(), u"39.00"_s);
}

TEST_F(JoinTest, ComputedAndGroupedResultsAreReadOnly)
{
    // Fields of these results cannot be traced to one stored row to write to, because of grouping,
    // DISTINCT, a computed value, a subquery or a UNION.
    struct Case {
        const char* sql;
        const char* field;
    } cases[] = {
        {"SELECT ATHLETEID, count(*) AS n FROM entries GROUP BY ATHLETEID", "ATHLETEID"},
        {"SELECT DISTINCT ATHLETEID FROM entries", "ATHLETEID"},
        {"SELECT val(SEEDTIME) AS t FROM entries", "t"},
        {"SELECT SEEDTIME FROM (SELECT * FROM entries) AS x", "SEEDTIME"},
        {"SELECT LAST FROM athletes UNION SELECT SEEDTIME FROM entries", "LAST"},
    };
    for (const Case& c : cases) {
        auto rs = db->openRecordset(QString::fromLatin1(c.sql));
        // Rows must be present, so that the refusal of edit() below cannot come from the lack of a
        // current record.
        EXPECT_GT(rs.recordCount(), 0) << c.sql;
        EXPECT_FALSE(rs.fieldUpdatable(rs.fieldIndex(QString::fromLatin1(c.field)))) << c.sql;
        // The refusal comes from edit() already, before a value is assigned, and fieldUpdatable()
        // lets a caller know beforehand.
        EXPECT_EQ(thrownKind([&] { rs.edit(); }), DbErrc::NotUpdatable) << c.sql;
    }
}
