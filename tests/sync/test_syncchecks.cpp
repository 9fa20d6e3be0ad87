/*
 * Checks which athletes the sync accepts and how the user is reminded of the others. The tests put
 * rows into the meet's athletes table, then call ValidSyncAthlete on one record or
 * CheckSyncAthletes on the whole table. Prompts and their answers are queued before the call, and
 * verifyPrompts closes the step. SyncReminderStop in the meet state carries a Cancel from one call
 * to the next.
 */
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "store/meetstate.h"
#include "support/testmeet.h"
#include "sync/syncchecks.h"

#include <gtest/gtest.h>

namespace
{

class SyncChecksTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        // An empty table makes the reminders depend on the rows of the test alone.
        meetDatabase().execute(QStringLiteral("DELETE FROM athletes"));
    }

    // The values are QVariants so that a case can store NULL, which a plain string could not
    // express.
    void athlete(int id, const QVariant& first, const QVariant& last, const QVariant& birth,
                 const QVariant& reg, const char* ir = "I")
    {
        meetDatabase().execute(
            QStringLiteral(
                "INSERT INTO athletes (ID, FIRST, LAST, BIRTHDATE, REG, IR) VALUES (?, ?, ?, ?, ?, ?)"),
            {id, first, last, birth, reg, QString::fromLatin1(ir)});
    }

    QString reminder(const char* first, const char* last)
    {
        return QString::fromLatin1(syncmsg::AthleteMissingData)
            .arg(QString::fromLatin1(first), QString::fromLatin1(last));
    }
};

TEST_F(SyncChecksTest, AnAthleteNeedsABirthDateANameAndARegistrationNumber)
{
    struct Case {
        QVariant first, last, birth, reg;
        bool valid;
    };
    // "ABC" passes as a registration number and "AB" does not, so three characters are enough and
    // two are not. A birth date needs slashes and two-digit parts: "1/2/2005" fails, as does
    // "12/31/20__" with its places unfilled.
    const Case cases[] = {
        {"Ann", "Lee", "12/31/2005", "ABC", true},
        {"Ann", "Lee", "2005/12/31", "ABC", true}, // the order of the parts is not looked at
        {"Ann", "Lee", "1/2/2005", "ABC", false},
        {"Ann", "Lee", "12-31-2005", "ABC", false},
        {"Ann", "Lee", "12/31/20__", "ABC", false},
        {"Ann", "Lee", QVariant(), "ABC", false},
        {"Ann", "Lee", "12/31/2005", "AB", false},
        {"Ann", "Lee", "12/31/2005", QVariant(), false},
        {" ", "Lee", "12/31/2005", "ABC", false},
        {"Ann", QVariant(), "12/31/2005", "ABC", false},
    };
    int id = 0;
    for (const Case& c : cases) {
        athlete(++id, c.first, c.last, c.birth, c.reg);
        Recordset rs =
            meetDatabase().openRecordset(QStringLiteral("SELECT * FROM athletes WHERE ID = ?"), {id});
        EXPECT_EQ(ValidSyncAthlete(rs), c.valid) << id;
        EXPECT_EQ(rs.field(QStringLiteral("ID")).toInt(), id); // the recordset is not moved
    }
}

TEST_F(SyncChecksTest, RemindersGoInStoredOrderUntilNoOrCancel)
{
    // Ann and Dee have whole birth dates but two-character registration numbers; Bea has nothing
    // missing and must be passed over.
    athlete(1, "Ann", "Lee", "12/31/2005", "R1");
    athlete(2, "Bea", "Moss", "12/31/2005", "R22222");
    athlete(3, "Cy", "Zed", "1/2/2005", "R33333");
    athlete(4, "Sharks", "A", QVariant(), QVariant(), "R"); // a relay team is no athlete of the sync
    athlete(5, "Dee", "Fox", "12/31/2005", "R5");

    // Yes goes on to the next athlete.
    expectMsg(QStringLiteral("Reminder"), reminder("Ann", "Lee"), vb::Yes);
    expectMsg(QStringLiteral("Reminder"), reminder("Cy", "Zed"), vb::Yes);
    expectMsg(QStringLiteral("Reminder"), reminder("Dee", "Fox"), vb::Yes);
    CheckSyncAthletes();
    verifyPrompts();

    // No ends this check only; the next starts again from the first.
    expectMsg(QStringLiteral("Reminder"), reminder("Ann", "Lee"), vb::No);
    CheckSyncAthletes();
    verifyPrompts();
    EXPECT_FALSE(meetState().SyncReminderStop);

    // Cancel ends the reminders for the rest of the run.
    expectMsg(QStringLiteral("Reminder"), reminder("Ann", "Lee"), vb::Yes);
    expectMsg(QStringLiteral("Reminder"), reminder("Cy", "Zed"), vb::Cancel);
    CheckSyncAthletes();
    verifyPrompts();
    EXPECT_TRUE(meetState().SyncReminderStop);
    // No prompt is queued for this call: the flag left by Cancel has to keep it silent.
    CheckSyncAthletes();
}

} // namespace
