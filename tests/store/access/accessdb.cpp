#include "accessdb.h"

#include "platform/db/database.h"
#include "store/meetstate.h"

#include <QDir>

std::shared_ptr<Database> createAccessTables(const QString& file)
{
    auto db = Database::create(file);
    using T = FieldType;
    TableDef events{QStringLiteral("EVENTS"),
                    {FieldDef::of(QStringLiteral("EVENTNUM"), T::Integer),
                     FieldDef::text(QStringLiteral("EVENTSEX"), 8),
                     FieldDef::text(QStringLiteral("SENIOR"), 1),
                     FieldDef::of(QStringLiteral("EVENTDIST"), T::Integer),
                     FieldDef::text(QStringLiteral("IR"), 1),
                     FieldDef::of(QStringLiteral("STROKE"), T::Integer),
                     FieldDef::text(QStringLiteral("STROKENAME"), 20),
                     FieldDef::text(QStringLiteral("FEE"), 5, false),
                     FieldDef::text(QStringLiteral("DESC"), 1),
                     FieldDef::text(QStringLiteral("PRESEED"), 1),
                     FieldDef::text(QStringLiteral("LOW"), 3),
                     FieldDef::text(QStringLiteral("HIGH"), 3),
                     FieldDef::text(QStringLiteral("COURSE"), 1),
                     FieldDef::text(QStringLiteral("agegroup"), 10),
                     FieldDef::text(QStringLiteral("lanes"), 10),
                     FieldDef::text(QStringLiteral("Prelims"), 15),
                     FieldDef::text(QStringLiteral("finals"), 15),
                     FieldDef::text(QStringLiteral("score"), 5),
                     FieldDef::text(QStringLiteral("multiage"), 5),
                     FieldDef::text(QStringLiteral("shortstroke"), 10),
                     FieldDef::text(QStringLiteral("SUB"), 5),
                     FieldDef::text(QStringLiteral("Separate"), 10),
                     FieldDef::text(QStringLiteral("SubAgeGroup"), 10),
                     FieldDef::text(QStringLiteral("AlternatingEvents"), 10)},
                    {}};
    db->createTable(events);
    db->createTable(
        {QStringLiteral("ALLSEQUENCES"),
         {FieldDef::of(QStringLiteral("evnum"), T::Integer), FieldDef::text(QStringLiteral("PF"), 5),
          FieldDef::text(QStringLiteral("EV"), 40), FieldDef::text(QStringLiteral("FMT"), 5),
          FieldDef::text(QStringLiteral("ALT"), 10), FieldDef::of(QStringLiteral("BREAK"), T::Integer),
          FieldDef::of(QStringLiteral("ORDER"), T::Integer), FieldDef::of(QStringLiteral("Sequ"), T::Integer),
          FieldDef::text(QStringLiteral("SUB"), 10)},
         {}});
    db->createTable(
        {QStringLiteral("TEAMS"),
         {FieldDef::counter(QStringLiteral("TEAMID")), FieldDef::text(QStringLiteral("NAMEE"), 20),
          FieldDef::text(QStringLiteral("INITIALS"), 6), FieldDef::text(QStringLiteral("LSC"), 5)},
         {}});
    db->createTable(
        {QStringLiteral("meet"),
         {FieldDef::text(QStringLiteral("NAMEE"), 60), FieldDef::text(QStringLiteral("HEAD1"), 60),
          FieldDef::of(QStringLiteral("START"), T::Date), FieldDef::of(QStringLiteral("END"), T::Date)},
         {}});
    return db;
}

void AccessDbTest::SetUp()
{
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(QDir(home()).mkpath(QStringLiteral("data1")));
    MeetState& meet = meetState();
    meet.BasePath = home();
    meet.MeetFolder = QStringLiteral("data1");
    meet.SetupValues[29] = QStringLiteral("data1");
    meet.MeetDatabase = createAccessTables(path(QStringLiteral("data1/data1.mdb")));
    meet.ReportDatabase = meet.MeetDatabase;
}

Database& AccessDbTest::db() const
{
    return *meetState().MeetDatabase;
}

void AccessDbTest::addEvent(const QVariantMap& fields) const
{
    Recordset rs = db().openRecordset(QStringLiteral("events"));
    rs.addNew();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        rs.setField(it.key(), it.value());
    rs.update();
}

void AccessDbTest::addSequenceRow(int session, int order, int eventNumber, const QString& fmt) const
{
    db().execute(
        QStringLiteral("INSERT INTO allsequences (sequ, \"order\", evnum, fmt, pf) VALUES (?, ?, ?, ?, 'F')"),
        {session, order, eventNumber, fmt});
}

void AccessDbTest::addTeam(const QString& name, const QString& initials, const QString& lsc) const
{
    db().execute(QStringLiteral("INSERT INTO teams (namee, initials, lsc) VALUES (?, ?, ?)"),
                 {name, initials, lsc});
}
