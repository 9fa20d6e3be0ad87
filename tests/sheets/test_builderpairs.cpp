/*
 * Checks two kinds of blocks the builder writes across ordinary event limits: a pair of events
 * whose heats alternate, and the listing of earlier results after an event. Tests adjust the
 * fixture's events, entries or sequences by SQL, pick a range or sequence, call build() and
 * compare the rows in the order written. A pair shows up as a title row with heat -1001 and then
 * sheet heats from 3001. A results listing counts down from -1000, so -1001 occurs in both kinds,
 * and the last test checks that the templates still print that row. The shared state carries
 * EarlyResultsOn into the build and DoneAlternating out of it.
 */
#include "builderfixture.h"

#include "platform/report/reportlayout.h"
#include "store/meetstate.h"

#include <functional>

// Events 5 (3 heats: Ann, Bea, Eve) and 7 (5 heats: Cyd, Dee, Fay, Gil, Hal) alternate.

TEST_F(BuilderTest, AlternatingPairFastFirst)
{
    // Event 7 leads and the two take turns while both have heats: Cyd, Ann, Dee, Bea, Fay, Eve.
    // Event 5 is then used up after 3 heats, and Gil and Hal finish event 7, which gives sheet
    // heats 3001 to 3008.
    HeatSheetOptions o = options();
    o.txtstartnum = QStringLiteral("5");
    o.txtendnum = QStringLiteral("7");
    build(o);
    const QString low = QStringLiteral("GIRLS 9-10 500Y FREE");
    const QString high = QStringLiteral("GIRLS 9-10 1000Y FREE");
    // The title row carries both numbers: its own event 5 in EVNUM and the partner 7 in splits66.
    EXPECT_EQ(lines({"ORDER", "HEAT", "splits66", "EVNUM", "EVENT", "totalheats", "PLACE", "NEXT"}).first(),
              QStringLiteral("1|-1001|7|5|%1|0|0|3").arg(low));
    // Every swimmer's row is filed under event 7, whichever event is being swum. TEXT1 holds the
    // swimmer's own event, so Ann's row has the 1000 in EVENT and the 500 in TEXT1. All rows share
    // the total of 3 + 5 = 8 heats.
    EXPECT_EQ(
        lines({"ORDER", "HEAT", "NAMEE", "EVNUM", "EVENT", "TEXT1", "totalheats", "PLACE", "NEXT"}).mid(1),
        QStringList({QStringLiteral("3|3001|Cyd Day|7|%1|%1|8|0|4").arg(high),
                     QStringLiteral("4|3002|Ann Lee|7|%1|%2|8|0|2").arg(high, low),
                     QStringLiteral("5|3003|Dee Fox|7|%1|%1|8|0|2").arg(high),
                     QStringLiteral("6|3004|Bea Kim|7|%1|%2|8|0|2").arg(high, low),
                     QStringLiteral("7|3005|Fay Orr|7|%1|%1|8|0|2").arg(high),
                     QStringLiteral("8|3006|Eve Ray|7|%1|%2|8|0|2").arg(high, low),
                     QStringLiteral("9|3007|Gil Poe|7|%1|%1|8|0|2").arg(high),
                     QStringLiteral("10|3008|Hal Roe|7|%1|%1|8|0|2").arg(high)}));
    // Both events are noted as done, so reaching event 7 later in the range adds no second block.
    EXPECT_EQ(state.DoneAlternating, QVector<qint16>({7, 5}));
}

TEST_F(BuilderTest, AlternatingPairSlowFirst)
{
    // Slow to fast on event 5 turns the pairing round: event 7 has two heats more and swims its
    // surplus at the start, so Cyd and Dee come before Ann, and from there the events alternate.
    exec(QStringLiteral("UPDATE events SET finals = 'S->F' WHERE EVENTNUM = 5"));
    HeatSheetOptions o = options();
    o.txtstartnum = QStringLiteral("5");
    o.txtendnum = QStringLiteral("7");
    o.chkMessages = true;
    // Each event of the pair has a message: that of event 5 belongs on the title row, that of
    // event 7 on the first heat's row only.
    exec(
        QStringLiteral("INSERT INTO messages (EVENT, MESSAGE1) VALUES (5, 'Five hundred'), (7, 'Thousand')"));
    build(o);
    const QString low = QStringLiteral("GIRLS 9-10 500Y FREE");
    const QString high = QStringLiteral("GIRLS 9-10 1000Y FREE");
    EXPECT_EQ(lines({"HEAT", "NAMEE", "EVNUM", "EVENT", "PLACE", "MESSAGE1"}),
              QStringList({QStringLiteral("-1001| |5|%1|0|Five hundred").arg(low),
                           QStringLiteral("3001|Cyd Day|7|%1|1111|Thousand").arg(high),
                           QStringLiteral("3002|Dee Fox|7|%1|0|").arg(high),
                           QStringLiteral("3003|Ann Lee|7|%1|0|").arg(high),
                           QStringLiteral("3004|Fay Orr|7|%1|0|").arg(low),
                           QStringLiteral("3005|Bea Kim|7|%1|0|").arg(high),
                           QStringLiteral("3006|Gil Poe|7|%1|0|").arg(low),
                           QStringLiteral("3007|Eve Ray|7|%1|0|").arg(high),
                           QStringLiteral("3008|Hal Roe|7|%1|0|").arg(low)}));
}

TEST_F(BuilderTest, AlternatingPairIsWrittenOnceWhicheverEventASequenceListsFirst)
{
    exec(QStringLiteral("INSERT INTO sequences (SID, NAMEE) VALUES (2, 'Distance')"));
    exec(QStringLiteral(
        "INSERT INTO allsequences (sequ, \"order\", evnum, PF, FMT) VALUES (2, 1, 7, '', 'H')"));
    exec(QStringLiteral(
        "INSERT INTO allsequences (sequ, \"order\", evnum, PF, FMT) VALUES (2, 2, 5, '', 'H')"));
    HeatSheetOptions o = options();
    o.optnumbers = 4;
    // The list item is the name padded to 40 characters with the sequence id behind it, here 2.
    o.ComboSequences = QStringLiteral("Distance").leftJustified(40) + QStringLiteral("2");
    build(o);
    const QStringList heats = column(QStringLiteral("HEAT"));
    // The sequence comes to 7 first and 5 second, yet there is one title row and each of the eight
    // heats appears once.
    EXPECT_EQ(heats, QStringList({"-1001", "3001", "3002", "3003", "3004", "3005", "3006", "3007", "3008"}));
}

TEST_F(BuilderTest, AHeatStepWithoutItsEntrantWritesNothingAndClosesNoBlock)
{
    // Dee (event 7, heat 2) is scratched: the heat still counts, its sheet heat stays unused.
    exec(QStringLiteral("UPDATE entries SET scr = -1 WHERE EVENT = 7 AND FINALHEAT = 2"));
    HeatSheetOptions o = options();
    o.txtstartnum = QStringLiteral("5");
    // The range holds event 5 alone, but the pair is still written whole, with the heats of event
    // 7.
    o.txtendnum = QStringLiteral("5");
    build(o);
    // 3003 was Dee's and is skipped; the heats behind it keep their numbers. NEXT stays 2 after
    // the gap, as in the complete pair, so no new block begins there.
    EXPECT_EQ(lines({"HEAT", "NAMEE", "NEXT"}).mid(1),
              QStringList({"3001|Cyd Day|4", "3002|Ann Lee|2", "3004|Bea Kim|2", "3005|Fay Orr|2",
                           "3006|Eve Ray|2", "3007|Gil Poe|2", "3008|Hal Roe|2"}));
}

TEST_F(BuilderTest, SubAgeGroupsAndEarlierHeatsEndWithOneResultsListing)
{
    // Event 9: a multi-age timed final whose heats swim in the finals, sub groups A (9-10) and B (11-12), two
    // swimmers each.
    const QString insert =
        QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, "
                       "ShortStroke, COURSE, IR, DESC, "
                       "finals, Prelims, lanes, SUB, multiage, SubAgeGroup, Sublow, Subhigh) "
                       "VALUES (9, 'GIRLS', '9-12', 100, 'BREASTSTROKE', 'BREA', 'Y', 'I', '3', 'F->S', "
                       "'F->S', '6', ?, 'YES', ?, ?, ?)");
    // Both rows share event number 9 and differ in the four placeholders: sub group letter, its
    // age text, and its lowest and highest age.
    exec(insert, {"A", "9-10", "9", "10"});
    exec(insert, {"B", "11-12", "11", "12"});
    const qint32 kay = athlete(QStringLiteral("Kay"), QStringLiteral("Uhl"), 1, QStringLiteral("12"));
    const qint32 lea = athlete(QStringLiteral("Lea"), QStringLiteral("Vo"), 2, QStringLiteral("11"));
    struct E {
        qint32 who;
        // multi ties an entry to its sub group: 1 for A, 2 for B.
        int multi, heat, lane;
        const char* finalTime;
    };
    const qint32 ann = value(QStringLiteral("SELECT ID FROM athletes WHERE FIRST = 'Ann'")).toInt();
    const qint32 bea = value(QStringLiteral("SELECT ID FROM athletes WHERE FIRST = 'Bea'")).toInt();
    // The final times cross the two groups, 79 and 81 in B, 80 and 82 in A, so a listing made for
    // each group would come out in another order than one for the whole event.
    for (const E& e : {E{ann, 1, 1, 3, "80.00"}, E{bea, 1, 1, 4, "82.00"}, E{kay, 2, 2, 3, "79.00"},
                       E{lea, 2, 2, 4, "81.00"}}) {
        const qint32 eid = entry(e.who, 9, QStringLiteral("90.00"), e.heat, e.lane);
        exec(QStringLiteral("UPDATE entries SET MULTI = ?, FINALTIME = ? WHERE EID = ?"),
             {e.multi, e.finalTime, eid});
    }
    HeatSheetOptions o = options();
    o.Opttimedfinal = 2;
    o.txtstartnum = o.txtendnum = QStringLiteral("9");
    state.EarlyResultsOn = true;
    build(o);
    // The heats show the seed time, 90.00 as 1:30.00, and the listing shows the final times, 79.00
    // as 1:19.00. One listing covers both groups, ranked 1 to 4, with heats -1000 to -1003 and
    // 2222 on its first row only.
    EXPECT_EQ(lines({"HEAT", "LANE", "PLACE", "POINTS", "NAMEE", "TIME"}),
              QStringList({"1|3|1111| |Ann Lee| 1:30.00 ", "1|4|1111| |Bea Kim| 1:30.00 ",
                           "2|3|0| |Kay Uhl| 1:30.00 ", "2|4|0| |Lea Vo| 1:30.00 ",
                           "-1000|1|2222|1|Kay Uhl| 1:19.00 ", "-1001|2|0|2|Ann Lee| 1:20.00 ",
                           "-1002|3|0|3|Lea Vo| 1:21.00 ", "-1003|4|0|4|Bea Kim| 1:22.00 "}));
    const QStringList events = column(QStringLiteral("EVENT"));
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("9-10"))) << events[0].toStdString();
    EXPECT_TRUE(events[2].startsWith(QStringLiteral("11-12"))) << events[2].toStdString();
    EXPECT_FALSE(events[4].isEmpty());
}

TEST_F(BuilderTest, EveryHeatAndFinishTemplatePrintsEachRowOfTheResultsOfEarlierHeats)
{
    // Event 9: a timed final swum in the finals, four swimmers in two heats with final times.
    exec(QStringLiteral(
        "INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, ShortStroke, "
        "COURSE, IR, DESC, finals, Prelims, lanes) VALUES (9, 'GIRLS', '9-12', 100, "
        "'BREASTSTROKE', 'BREA', 'Y', 'I', '3', 'F->S', 'F->S', '6')"));
    const qint32 kay = athlete(QStringLiteral("Kay"), QStringLiteral("Uhl"), 1, QStringLiteral("12"));
    const qint32 lea = athlete(QStringLiteral("Lea"), QStringLiteral("Vo"), 2, QStringLiteral("11"));
    const qint32 ann = value(QStringLiteral("SELECT ID FROM athletes WHERE FIRST = 'Ann'")).toInt();
    const qint32 bea = value(QStringLiteral("SELECT ID FROM athletes WHERE FIRST = 'Bea'")).toInt();
    struct E {
        qint32 who;
        int heat, lane;
        const char* finalTime;
    };
    // Ranked by final time the order is Kay, Ann, Lea, Bea, which is neither the order of entry
    // nor that of the heats.
    for (const E& e :
         {E{ann, 1, 3, "80.00"}, E{bea, 1, 4, "82.00"}, E{kay, 2, 3, "79.00"}, E{lea, 2, 4, "81.00"}}) {
        const qint32 eid = entry(e.who, 9, QStringLiteral("90.00"), e.heat, e.lane);
        exec(QStringLiteral("UPDATE entries SET FINALTIME = ? WHERE EID = ?"), {e.finalTime, eid});
    }
    struct Case {
        std::function<void(HeatSheetOptions&)> set;
        const char* name;
    };
    const std::vector<Case> cases = {
        {[](HeatSheetOptions&) {}, "zarnhs1"},
        {[](HeatSheetOptions& o) { o.optcolumn = 2; }, "zarnhs2"},
        {[](HeatSheetOptions& o) { o.optcolumn = 2, o.optteam = 2; }, "zarnhs2full"},
        {[](HeatSheetOptions& o) { o.optcolumn = 3; }, "zarnhs3"},
        {[](HeatSheetOptions& o) { o.opt = sheetdoc::FinishJudge, o.optcolumn = 2; }, "zarnfinishsheets"},
        {[](HeatSheetOptions& o) { o.opt = sheetdoc::FinishJudge; }, "zarnfinishsheets1"},
    };
    for (const Case& c : cases) {
        HeatSheetOptions o = options();
        o.Opttimedfinal = 2;
        o.txtstartnum = o.txtendnum = QStringLiteral("9");
        c.set(o);
        // Set in every pass, so no case depends on what the build before left in the state.
        state.EarlyResultsOn = true;
        build(o);
        ASSERT_EQ(printed, QString::fromLatin1(c.name));
        // The listing's second row carries HEAT -1001 like the title row of an alternating pair.
        ASSERT_TRUE(column(QStringLiteral("HEAT")).contains(QStringLiteral("-1001"))) << c.name;
        QString error;
        const auto model = layOut(printed, error);
        ASSERT_TRUE(model.has_value()) << c.name << error.toStdString();
        const QString text = textOf(*model);
        // The same names stand in the heats above, so the search has to begin at the listing's
        // heading.
        const int listing = text.indexOf(QLatin1String("Results of Earlier Heats"));
        ASSERT_GE(listing, 0) << c.name << "\n" << text.toStdString();
        int at = listing;
        for (const char* name : {"Kay Uhl", "Ann Lee", "Lea Vo", "Bea Kim"}) {
            const int found = text.indexOf(QLatin1String(name), at);
            EXPECT_GT(found, at) << c.name << ": " << name << " in the listing\n" << text.toStdString();
            // The next name must come after this one, which checks the order as well. A missing
            // name gives -1, and max() then keeps the last good position for the names that
            // follow.
            at = std::max(at, found);
        }
    }
}
