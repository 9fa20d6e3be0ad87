/*
 * Edits cells of the relay entries grid and checks both what the cell then shows and what the
 * entries row holds. The tests store relays with addRelay(), adjust columns with SQL, and hand
 * openScreen() a script that edits and leaves the screen. HeatLaneEntry, event types and
 * sub-events are set before openScreen(), so the screen opens on them; checks placed after it see
 * what is stored once the screen has closed.
 */
#include "test_relays.h"

#include "platform/db/database.h"
#include "store/meetstate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include <gtest/gtest.h>

namespace
{

using RelayEditsTest = RelaysTest;

// The cases run in turn on one relay, so a case starts from what the one before it stored. Typed
// digits split from the right into hundredths, seconds and minutes: 12345 is 1:23.45, stored in
// seconds as 60 + 23.45 = 83.45.
TEST_F(RelayEditsTest, TypedSeedTimesAndCoursesAreTidiedAndStored)
{
    const int a = addRelay(1, QStringLiteral("A"), 5);
    // OVC and HASCHANGED start at values the edits must change, so the "0-1" expected below cannot
    // come from an untouched row.
    exec(QStringLiteral("UPDATE entries SET OVC = 1, HASCHANGED = 0"));
    openScreen([&] {
        struct Case {
            int col;
            const char* typed;
            const char* shown;
            const char* stored; // seedtime, or the course for column 11
        };
        // Text that gives no accepted time ends as NT, stored as 9999.55: 16000 would be 1 minute
        // and 60 seconds, and 83.45 has over 59 seconds without a minutes part. M turns into Y in
        // this yards meet, while S and L stay.
        const Case cases[] = {
            {2, "12345", "1:23.45", "83.45"},
            {2, "2345", ":23.45", "23.45"},
            {2, "999", "NT", "9999.55"},
            {2, "1:23.45", "1:23.45", "83.45"},
            {2, "16000", "NT", "9999.55"},
            {2, "d", "DQ", "9999.66"},
            {2, "83.45", "NT", "9999.55"},
            {11, "s", "S", "S"},
            {11, "M", "Y", "Y"},
            {11, "L", "L", "L"},
            {11, "yards", "Y", "Y"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 0, c.col, QString::fromLatin1(c.typed)));
            EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->text(0, c.col).trimmed(),
                      QString::fromLatin1(c.shown));
            // The row is read back while the screen is still open, so an edit has to be written at
            // once, not on leaving.
            const char* field = c.col == 2 ? "SEEDTIME" : "SEEDCOURSE";
            EXPECT_EQ(
                value(QStringLiteral("SELECT %1 FROM entries WHERE EID = ?").arg(QString::fromLatin1(field)),
                      {a})
                    .toString(),
                QString::fromLatin1(c.stored));
        }
        EXPECT_EQ(
            value(QStringLiteral("SELECT OVC || HASCHANGED FROM entries WHERE EID = ?"), {a}).toString(),
            "0-1");
        // The exhibition mark; HT and LN are not open in a meet entered by times.
        toggleCell(QStringLiteral("EntriesGrid"), 0, 4);
        EXPECT_EQ(value(QStringLiteral("SELECT EXHIBITION FROM entries WHERE EID = ?"), {a}).toInt(), -1);
        EXPECT_FALSE(editCell(QStringLiteral("EntriesGrid"), 0, 5, QStringLiteral("2")));
        exitScreen();
    });
}

// 5999.99 seconds is 99 minutes and 59.99 seconds. That text and NT are measured in the grid's own
// font against the room column 2 leaves for text.
TEST_F(RelayEditsTest, TheTimeColumnShowsTheLongestTimeWholeInTheDesktopFont)
{
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int a = addRelay(1, QStringLiteral("A"), 5);
    exec(QStringLiteral("UPDATE entries SET SEEDTIME = '5999.99' WHERE EID = ?"), {a});
    openScreen([&] {
        Grid* g = grid(QStringLiteral("EntriesGrid"));
        ASSERT_EQ(g->text(0, 2).trimmed(), QStringLiteral("99:59.99"));
        // Qt's item views indent text by this style margin plus one pixel on both sides, hence the
        // 2 * margin below.
        const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        for (const char* text : {"99:59.99", "NT"})
            EXPECT_LE(QFontMetrics(g->font()).horizontalAdvance(QString::fromLatin1(text)),
                      g->columnWidth(2) - 1 - 2 * margin)
                << text;
        exitScreen();
    });
    // The application font is shared by the whole process and would carry over into later tests. A
    // failed ASSERT in the script returns from the lambda alone, so this line still runs.
    QApplication::setFont(before);
}

// Stored 9999.77 shows as SCR. Editing another cell of the row, here the course, is enough to
// replace it with NT, stored as 9999.55.
TEST_F(RelayEditsTest, AResultCodeBecomesNtWhenTheRowIsEdited)
{
    const int a = addRelay(1, QStringLiteral("A"), 5);
    exec(QStringLiteral("UPDATE entries SET SEEDTIME = '9999.77' WHERE EID = ?"), {a});
    openScreen([&] {
        EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->text(0, 2).trimmed(), "SCR");
        ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 0, 11, QStringLiteral("L")));
        EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->text(0, 2).trimmed(), "NT");
        exitScreen();
    });
    EXPECT_EQ(
        value(QStringLiteral("SELECT SEEDTIME || SEEDCOURSE FROM entries WHERE EID = ?"), {a}).toString(),
        "9999.55L");
}

// The clash is tested on heat and lane together: relay B may hold heat 3 with lane 0, and is
// refused once lane 4 completes relay A's 3/4.
TEST_F(RelayEditsTest, AHeatAndLaneOfAnotherRelayIsRefused)
{
    // With this set, HT and LN can be edited and the seed time cannot, the reverse of the
    // fixture's 0.
    meetState().HeatLaneEntry = -1;
    const int a = addRelay(1, QStringLiteral("A"), 5);
    const int b = addRelay(1, QStringLiteral("B"), 5);
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = 3, FINALLANE = 4 WHERE EID = ?"), {a});
    openScreen([&] {
        EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->col(), 4); // EXH
        EXPECT_FALSE(editCell(QStringLiteral("EntriesGrid"), 1, 2, QStringLiteral("12345")));
        ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 1, 5, QStringLiteral("3")));
        EXPECT_EQ(
            value(QStringLiteral("SELECT FINALHEAT || '/' || FINALLANE FROM entries WHERE EID = ?"), {b})
                .toString(),
            "3/0");
        expectMsg(QStringLiteral("Halt"), QStringLiteral("There is already a team in heat 3 and lane 4 ."),
                  vb::OK);
        // The edit itself goes through; the clash then empties both cells and stores 0/0, so heat
        // 3 is lost along with lane 4.
        ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 1, 6, QStringLiteral("4")));
        EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->text(1, 5), "");
        EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->text(1, 6), "");
        EXPECT_EQ(
            value(QStringLiteral("SELECT FINALHEAT || '/' || FINALLANE FROM entries WHERE EID = ?"), {b})
                .toString(),
            "0/0");
        // A relay's own heat and lane are no clash.
        ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 0, 5, QStringLiteral("03")));
        // Both halves are typed again after the clash. 2/4 shares relay A's lane but not its heat.
        ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 1, 5, QStringLiteral("2")));
        ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 1, 6, QStringLiteral("4")));
        exitScreen();
    });
    EXPECT_EQ(
        value(QStringLiteral("SELECT group_concat(FINALHEAT || '/' || FINALLANE) FROM entries")).toString(),
        "3/4,2/4");
}

// In a meet entered by heat and lane a prelims/finals relay is entered in its prelims: HT and LN show
// and store its prelims heat and lane, a clash is looked for among the prelims, and a seeded final
// stays; a relay whose heat and lane a meet file written before holds in the final's fields shows
// them and, typed, has them moved to its prelims.
TEST_F(RelayEditsTest, APrelimsFinalsRelayIsEnteredInItsPrelims)
{
    meetState().HeatLaneEntry = -1;
    // Gives both rows of event 5 the DESC of event 7, which makes it a prelims and finals event.
    exec(QStringLiteral("UPDATE events SET \"DESC\" = '4' WHERE EVENTNUM = 5"));
    const int a = addRelay(1, QStringLiteral("A"), 5);
    const int b = addRelay(1, QStringLiteral("B"), 5);
    exec(QStringLiteral(
             "UPDATE entries SET PRELIMHEAT = 3, PRELIMLANE = 4, FINALHEAT = 1, FINALLANE = 2 WHERE EID = ?"),
         {a});
    exec(QStringLiteral(
             "UPDATE entries SET PRELIMHEAT = 0, PRELIMLANE = 0, FINALHEAT = 2, FINALLANE = 5 WHERE EID = ?"),
         {b});
    // Reads an entry as prelims, then final: relay A starts as "3/4 1/2", relay B as "0/0 2/5".
    const auto rounds = [this](int eid) {
        return value(QStringLiteral(
                         "SELECT PRELIMHEAT || '/' || PRELIMLANE || ' ' || FINALHEAT || '/' || FINALLANE "
                         "FROM entries WHERE EID = ?"),
                     {eid})
            .toString();
    };
    openScreen([&] {
        Grid* g = grid(QStringLiteral("EntriesGrid"));
        EXPECT_EQ(g->text(0, 5) + QLatin1Char('/') + g->text(0, 6), "3/4");
        EXPECT_EQ(g->text(1, 5) + QLatin1Char('/') + g->text(1, 6), "2/5");
        // The new heat 3 takes the shown lane 5 with it into the prelims, and the final's fields
        // drop to 0/0.
        ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 1, 5, QStringLiteral("3")));
        EXPECT_EQ(rounds(b), "3/5 0/0");
        expectMsg(QStringLiteral("Halt"), QStringLiteral("There is already a team in heat 3 and lane 4 ."),
                  vb::OK);
        ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 1, 6, QStringLiteral("4")));
        EXPECT_EQ(g->text(1, 5), "");
        ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 1, 5, QStringLiteral("3")));
        ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 1, 6, QStringLiteral("6")));
        exitScreen();
    });
    EXPECT_EQ(rounds(a), "3/4 1/2");
    EXPECT_EQ(rounds(b), "3/6 0/0");
}

// Typing b stores B in the entry and in the relay's athletes row; MULTI goes from 1 to 2 and the
// relay's AGE stays 11.
TEST_F(RelayEditsTest, ASubEditStoresTheEntrysSubEventNotTheTeamsAge)
{
    // LOW tells the two rows of event 5 apart: 11-12 becomes sub-event A and 13-14 sub-event B.
    exec(QStringLiteral("UPDATE events SET MULTIAGE = 'YES', SUB = 'A' WHERE EVENTNUM = 5 AND LOW = '11'"));
    exec(QStringLiteral("UPDATE events SET MULTIAGE = 'YES', SUB = 'B' WHERE EVENTNUM = 5 AND LOW = '13'"));
    const int a = addRelay(1, QStringLiteral("A"), 5, QStringLiteral("F"), 0, QStringLiteral("11"));
    exec(QStringLiteral("UPDATE entries SET SUBB = 'A', MULTI = 1"));
    openScreen([&] {
        ASSERT_TRUE(editCell(QStringLiteral("EntriesGrid"), 0, 3, QStringLiteral("b")));
        EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->text(0, 3), "B");
        exitScreen();
    });
    EXPECT_EQ(value(QStringLiteral("SELECT SUBB || MULTI FROM entries WHERE EID = ?"), {a}).toString(), "B2");
    EXPECT_EQ(value(QStringLiteral("SELECT AGE || SUB FROM athletes WHERE IR = 'R'")).toString(), "11B");
}

} // namespace
