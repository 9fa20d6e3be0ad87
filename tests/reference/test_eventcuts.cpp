#include "platform/db/database.h"
#include "reference/eventcuts.h"
#include "store/meetstate.h"
#include "support/testmeet.h"

#include <gtest/gtest.h>

using EventCutsTest = MeetTest;

TEST_F(EventCutsTest, OneLinePerListWithItsSubEventsInNameOrder)
{
    Database& db = *meetState().MeetDatabase;
    db.execute(QStringLiteral("DELETE FROM cuts1"));
    const QString insert = QStringLiteral(
        "INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (?, ?, '1', ?, 'S', ?)");
    db.execute(insert, {3, "62.33", "STATE", ""});
    db.execute(insert, {3, " ", "AGE GROUP", ""});
    db.execute(insert, {3, "31.2", "CHAMPIONSHIPS", ""});
    db.execute(insert, {4, "40.00", "ZONE", "B"});
    db.execute(insert, {4, "38.50", "ZONE", "A"});
    db.execute(insert, {4, "5.00", "ZONE2", ""});

    qint16 count = -1;
    QVector<QString> texts(8, QStringLiteral("old"));
    GetEventCuts(count, texts, 3);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(texts[1], QStringLiteral("CHAMPIONSH 31.20 "));
    EXPECT_EQ(texts[2], QStringLiteral("STATE      1:02.33 "));
    EXPECT_EQ(texts.mid(3, 3), QVector<QString>(3));
    EXPECT_EQ(texts[6], QStringLiteral("old"));

    GetEventCuts(count, texts, 4);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(texts[1], QStringLiteral("ZONE      A38.50 B40.00 "));
    // Under 10 seconds a swimming time shows nothing.
    EXPECT_EQ(texts[2], QStringLiteral("ZONE2       "));
    EXPECT_TRUE(texts[3].isEmpty());

    QVector<QString> none;
    GetEventCuts(count, none, 9);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(none.size(), 6);
}
