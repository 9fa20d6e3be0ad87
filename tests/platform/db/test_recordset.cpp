#include "platform/db/database.h"
#include "support/programfoldertest.h"

#include <QDir>

class RecordsetTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        db = Database::create(path(QStringLiteral("m.mdb")));
        TableDef t{QStringLiteral("EVENTS"),
                   {FieldDef::of(QStringLiteral("EVENTNUM"), FieldType::Integer), FieldDef::text(QStringLiteral("EVENTSEX"), 8),
                    FieldDef::text(QStringLiteral("FEE"), 5, false)},
                   {}};
        db->createTable(t);
    }
    std::shared_ptr<Database> db;
};

TEST_F(RecordsetTest, Smoke)
{
    db->execute(QStringLiteral("INSERT INTO events (eventnum, eventsex) VALUES (?, ?)"), {7, QStringLiteral("Girls")});
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM events WHERE eventnum = ?"), {7});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("eventsex")).toString(), QStringLiteral("Girls"));
    rs.edit();
    rs.setField(QStringLiteral("EVENTSEX"), QStringLiteral("Boys"));
    rs.update();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT eventsex FROM events")).toString(), QStringLiteral("Boys"));
}
