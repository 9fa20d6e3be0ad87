#include "accessdb.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/schema.h"

#include <QDir>

std::shared_ptr<Database> createAccessTables(const QString& file)
{
    // The store's schema, with the fields that the schema update appends (agegroup, lanes, SUB ...).
    auto db = Database::create(file);
    for (const SchemaTable& table : schemaTables()) {
        const QString name = QString::fromLatin1(table.name);
        db->createTable(toTableDef(table, name));
        const auto later = schemaUpdateFields(name);
        if (later.empty())
            continue;
        const SchemaTable extra{table.name, later};
        for (const FieldDef& f : toTableDef(extra, name).fields) {
            if (toTableDef(table, name).field(f.name) == nullptr)
                db->appendField(name, f);
        }
    }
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
