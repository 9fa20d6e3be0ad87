/*
 * Checks the heats and lanes that seedCombinedEvent gives to the entries of event 1. A test puts
 * entries straight into the current meet, best first, fills a CombineSeeding and compares the
 * seats read back by seatsOf with a string. Because seatsOf sorts by EID, the string runs in the
 * order of adding, which is also the order of rank.
 */
#include "combinetest.h"

#include "combine/combineparts.h"
#include "store/meetstate.h"

namespace
{

// "finalheat/finallane/prelimheat/prelimlane" of each entry of event 1, in the order added.
QString seatsOf()
{
    QStringList out;
    Recordset rs = meetDatabase().openRecordset(QStringLiteral(
        "SELECT FINALHEAT, FINALLANE, PRELIMHEAT, PRELIMLANE FROM entries WHERE EVENT = 1 ORDER BY EID"));
    for (; !rs.eof(); rs.moveNext())
        out << QStringLiteral("%1/%2/%3/%4")
                   .arg(rs.field(0).toInt())
                   .arg(rs.field(1).toInt())
                   .arg(rs.field(2).toInt())
                   .arg(rs.field(3).toInt());
    return out.join(QLatin1Char(' '));
}

// The circle-seeded part of n entries over `heats` heats: the k-th best in heat H - (k-1) % 3 and the
// pattern's lane of pass (k-1) / 3 + 1, for prelims and finals alike.
QString circled(int count, int heats)
{
    // Lane by pass, from the middle lanes outwards. Six passes of three swimmers are 18, so count
    // must not go above 18, or the index would leave the array.
    static const int pattern[] = {3, 4, 2, 5, 1, 6};
    QStringList out;
    for (int k = 1; k <= count; ++k) {
        // With 4 heats the best three get heats 4, 3 and 2 in lane 3, and the fourth starts again
        // in heat 4 with lane 4. Heat 1 is not reached, so the callers add its seats by hand.
        const int heat = heats - (k - 1) % 3;
        const int lane = pattern[(k - 1) / 3];
        // The pair is repeated because arg replaces all places that carry the same marker number:
        // heat 4 and lane 3 give 4/3/4/3.
        out << QStringLiteral("%1/%2/%1/%2").arg(heat).arg(lane);
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

using CombineSeedingTest = CombineTest;

TEST_F(CombineSeedingTest, HeatsAndLanesByFormatCountAndMethod)
{
    struct Case {
        const char* what;
        const char* format;
        int count;
        bool circle;
        bool diving;
        QString seats;
    };
    // In straight seeding the best final heat is the last one: 14 swimmers fill heats 3 and 2 and
    // leave two for heat 1. In prelims the numbers run the other way, and swimmers beyond the
    // final heats take lanes 1, 2, 3 in plain order. Divers get a heat number apiece and lane 0.
    const std::vector<Case> cases = {
        {"timed final, 14 in 6 lanes", "1", 14, false, false,
         "3/3/0/0 3/4/0/0 3/2/0/0 3/5/0/0 3/1/0/0 3/6/0/0 2/3/0/0 2/4/0/0 2/2/0/0 2/5/0/0 2/1/0/0 2/6/0/0 "
         "1/3/0/0 1/4/0/0"},
        {"two heats in finals, 20: the extra prelim heats follow on", "5", 20, false, false,
         "2/3/1/3 2/4/1/4 2/2/1/2 2/5/1/5 2/1/1/1 2/6/1/6 1/3/2/3 1/4/2/4 1/2/2/2 1/5/2/5 1/1/2/1 1/6/2/6 "
         "0/0/3/1 0/0/3/2 0/0/3/3 0/0/3/4 0/0/3/5 0/0/3/6 0/0/4/1 0/0/4/2"},
        {"three heats in finals, 5", "6", 5, false, false, "3/3/1/3 3/4/1/4 3/2/1/2 3/5/1/5 3/1/1/1"},
        {"four divers, best score first", "1", 4, false, true, "4/0/4/0 3/0/3/0 2/0/2/0 1/0/1/0"},
        {"circle, 23", "5", 23, true, false, circled(18, 4) + " 0/0/1/3 0/0/1/4 0/0/1/2 0/0/1/5 0/0/1/1"},
        {"circle, 8", "1", 8, true, false, "2/3/2/3 1/3/1/3 2/4/2/4 1/4/1/4 2/2/2/2 1/2/1/2 2/5/2/5 1/5/1/5"},
        {"circle, timed final past 3 x L: the rest keep a final heat", "1", 20, true, false,
         circled(18, 4) + " 1/3/1/3 1/4/1/4"},
    };
    for (const Case& c : cases) {
        Database& db = meetDatabase();
        db.execute(QStringLiteral("DELETE FROM entries"));
        for (int k = 1; k <= c.count; ++k)
            // exhibition left Null, as an entry of "Just Combine ALL DATA" has it: it is seeded
            addEntry(db, 1000 + k, 1, QStringLiteral("%1.00").arg(20 + k), QVariant(), QVariant());
        CombineSeeding s;
        s.event = 1;
        s.format = QString::fromLatin1(c.format);
        s.diving = c.diving;
        s.seedBy = 1;
        s.circle = c.circle;
        seedCombinedEvent(s);
        EXPECT_EQ(seatsOf(), c.seats) << c.what;
    }
}

TEST_F(CombineSeedingTest, EntriesThatMayNotSwimAreClearedScratchedOnesUntouchedAndAnEmptySelectionWritesNothing)
{
    Database& db = meetDatabase();
    for (int k = 1; k <= 6; ++k)
        addEntry(db, 1000 + k, 1, QStringLiteral("%1.00").arg(20 + k), QVariant(), QVariant());
    // Old seats of 5 tell the outcomes apart: a cleared entry shows 0/0, one left alone still
    // shows 5/5. Of the six, 1001 and 1002 are seeded, 1003 to 1005 are cleared and 1006 is not
    // touched.
    db.execute(QStringLiteral("UPDATE entries SET FINALHEAT = 5, FINALLANE = 5, FINALPLACE = 5"));
    db.execute(QStringLiteral("UPDATE entries SET EXHIBITION = -1 WHERE ATHLETEID = 1003"));
    db.execute(QStringLiteral("UPDATE entries SET FINALSCR = 'Y' WHERE ATHLETEID = 1004"));
    db.execute(QStringLiteral("UPDATE entries SET PRELIMTIME = '9999.88' WHERE ATHLETEID = 1005"));
    db.execute(QStringLiteral("UPDATE entries SET SCR = -1 WHERE ATHLETEID = 1006"));
    CombineSeeding s;
    s.event = 1;
    s.format = QStringLiteral("1");
    s.seedBy = 1;
    seedCombinedEvent(s);
    EXPECT_EQ(seatsOf(), QStringLiteral("1/3/0/0 1/4/0/0 0/0/0/0 0/0/0/0 0/0/0/0 5/5/0/0"));

    // Now no entry may be seeded. The heat of 7 must stay on all six, so the clearing seen above
    // does not happen when there is nobody to seed.
    db.execute(QStringLiteral("UPDATE entries SET PRELIMTIME = '9999.88', FINALHEAT = 7"));
    seedCombinedEvent(s);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM entries WHERE FINALHEAT = 7")).toInt(), 6);
}
