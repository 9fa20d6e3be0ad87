/*
 * Checks the session list built from the sequences table, whose lines carry the session id in
 * fixed columns so that a line can be found again by id.
 */
#include "meetdbtest.h"

#include "store/sessionpick.h"

#include <gtest/gtest.h>

namespace
{

using SessionLists = MeetDbTest;

TEST_F(SessionLists, SessionListHasNamedLiveSessionsInIdOrder)
{
    // Day 999 and a blank name each keep a session out, so three remain below the fixed first
    // line.
    exec(QStringLiteral(
        "INSERT INTO sequences (sid, day, namee) VALUES (5, 1, 'Sunday'), (2, 1, 'Saturday AM'), "
        "(9, 2, 'Finals'), (4, 999, 'Deleted'), (7, 1, '   ')"));
    QStringList items{QStringLiteral("old")};
    int selected = 3;
    FillSequenceCombo(items, selected);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], QStringLiteral("NO SEQUENCE USED"));
    EXPECT_EQ(selected, 0);
    // Eleven letters and 29 blanks fill 40 columns; the id takes five more.
    EXPECT_EQ(items[1],
              QStringLiteral("Saturday AM") + QString(29, QLatin1Char(' ')) + QStringLiteral("2    "));
    for (int i = 1; i < items.size(); ++i)
        EXPECT_EQ(items[i].size(), 45);
    EXPECT_EQ(SequenceItemId(items[2]), 5);
    EXPECT_EQ(SequenceItemId(items[3]), 9);
    qint16 sid = 5;
    SelectSequence(sid, items, selected);
    EXPECT_EQ(selected, 2);

    exec(QStringLiteral("DELETE FROM sequences"));
    FillSequenceCombo(items, selected);
    EXPECT_EQ(items, QStringList{QStringLiteral("NO SEQUENCE USED")});
}

} // namespace
