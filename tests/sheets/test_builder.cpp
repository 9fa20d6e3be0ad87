/*
 * Checks the heat sheet builder by the rows it writes to hstable and the report template it asks
 * for. A test adjusts the seeded meet or the options, lets build() run the range step and the
 * build, then compares chosen fields in stored order. Message boxes are scripted with expectMsg
 * ahead of the build that shows them, and an empty printed means that no document went out. Beyond
 * plain heat sheets the tests cover psych sheets, finals, relays, diving, refused ranges, a
 * database failure and a very long document.
 */
#include "builderfixture.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/report/reportcheck.h"
#include "sheets/sheetoptions.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

namespace
{

// The messages break their lines with a carriage return alone, and they are compared as whole
// texts, so "\n" would not match.
const QString Cr = QStringLiteral("\r");

} // namespace

// The plain document that the other tests vary.
TEST_F(BuilderTest, HeatSheetOfOneEventListsItsHeatsAndBlocks)
{
    build(options());
    // PLACE is 1111 on the rows of the first heat and 0 after it. NEXT stands on a heat's first
    // row and counts the lines to keep together: heading 2, heat 1 and two swimmers make 5; heat 2
    // has no event heading, so 1 + 3 = 4.
    EXPECT_EQ(lines({"ORDER", "HEAT", "totalheats", "LANE", "PLACE", "NAMEE", "AGE", "TEAM", "TIME", "POINTS",
                     "NEXT", "SEQUENCE", "EVNUM", "EVENT"}),
              QStringList({"1|1|2|3|1111|Cyd Day| |BRS| 1:08.10 | |5|1|1|GIRLS 9-10 100Y FREE",
                           "1|1|2|4|1111|Dee Fox| |UNAT| 1:10.00 | ||2|1|GIRLS 9-10 100Y FREE",
                           "2|2|2|2|0|Eve Ray| |AQA| 1:06.00 | |4|3|1|GIRLS 9-10 100Y FREE",
                           "2|2|2|3|0|Ann Lee| |AQA| 1:05.20 | ||4|1|GIRLS 9-10 100Y FREE",
                           "2|2|2|4|0|Bea Kim| |BRS| 1:06.00 | ||5|1|GIRLS 9-10 100Y FREE"}));
    // Nothing asked for leaves those fields empty; the cut fields say " " when cuts are not shown.
    EXPECT_EQ(lines({"MESSAGE1", "RECORD1", "cut1", "NEWPAGE", "EXHIB"}).first(), QStringLiteral("|| ||"));
    EXPECT_EQ(printed, QStringLiteral("zarnhs1"));
    EXPECT_EQ(state.RelayColumn, 25);
}

// The first row of a document can be made to say heat 1 whatever heat it belongs to. The cases
// show which options keep that and which let the real heat through.
TEST_F(BuilderTest, ForcedFirstHeatAndItsExceptions)
{
    // With both swimmers of heat 1 scratched, heat 2 is the first one listed, so a forced "1" can
    // be told from the real number.
    exec(QStringLiteral("UPDATE entries SET scr = -1 WHERE EVENT = 1 AND FINALHEAT = 1"));
    struct Case {
        const char* what;
        std::function<void(HeatSheetOptions&)> set;
        QStringList heats;
    };
    // Three swimmers remain, all in heat 2; just the first row is changed.
    const QStringList forced{"1", "2", "2"};
    const QStringList own{"2", "2", "2"};
    const std::vector<Case> cases = {
        {"heat sheet", [](HeatSheetOptions&) {}, forced},
        {"start with heat 1", [](HeatSheetOptions& o) { o.txtHeatStart = QStringLiteral("1"); }, forced},
        {"start with heat 3", [](HeatSheetOptions& o) { o.txtHeatStart = QStringLiteral("3"); }, own},
        {"web page", [](HeatSheetOptions& o) { o.chkHTML = true; }, own},
        {"lane cards of all teams",
         [](HeatSheetOptions& o) {
             o.opt = sheetdoc::LaneCards;
             o.ComboTeams = QStringLiteral("ALL TEAMS");
         },
         forced},
        {"lane cards of one team",
         [](HeatSheetOptions& o) {
             // The team choice is the name padded to 50 columns with the team number after it.
             // Aqua Club has Eve and Ann in heat 2, hence two rows, and neither is forced.
             o.opt = sheetdoc::LaneCards;
             o.ComboTeams = QStringLiteral("Aqua Club").leftJustified(50) + QStringLiteral("1");
         },
         {"2", "2"}},
        {"single team",
         [](HeatSheetOptions& o) {
             o.opt = sheetdoc::SingleTeam;
             o.ComboWhichTeam = QStringLiteral("Aqua Club").leftJustified(50) + QStringLiteral("1");
         },
         {"2", "2"}},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so that no setting carries over to the next.
        HeatSheetOptions o = options();
        c.set(o);
        build(o);
        EXPECT_EQ(column(QStringLiteral("HEAT")), c.heats) << c.what;
    }
    // Only the HEAT of that row changes: its code and lane are the heat's own.
    build(options());
    EXPECT_EQ(lines({"HEAT", "LANE", "PLACE", "ORDER"}),
              QStringList({"1|2|1111|1", "2|3|1111|1", "2|4|1111|1"}));
}

// Runs the psych sheet by time, by team and name, and by team and time, with SLOW-FAST on and off
// for the two time orders.
TEST_F(BuilderTest, PsychSheetRanksWithTiesInEveryOrder)
{
    HeatSheetOptions o = options();
    o.opt = sheetdoc::PsychSheets;
    build(o);
    // LANE holds the rank and POINTS the running position. Bea and Eve tie at 1:06.00, so both
    // rank 2 while their positions are 2 and 3, and Cyd goes on at 4. ORDER rises and HEAT falls
    // by one per swimmer, giving each a group of her own.
    EXPECT_EQ(lines({"ORDER", "HEAT", "LANE", "POINTS", "PLACE", "NEXT", "NAMEE"}),
              QStringList({"-9998|0|1|1|0|3|Ann Lee", "-9997|-1|2|2|0|1|Bea Kim", "-9996|-2|2|3|0|1|Eve Ray",
                           "-9995|-3|4|4|0|1|Cyd Day", "-9994|-4|5|5|0|1|Dee Fox"}));

    o.chkslowfast = true;
    build(o);
    // Ranks are counted from the slow end, so the tie now takes rank 3 and Ann, the fastest, is 5.
    EXPECT_EQ(lines({"LANE", "NAMEE"}),
              QStringList({"1|Dee Fox", "2|Cyd Day", "3|Bea Kim", "3|Eve Ray", "5|Ann Lee"}));

    o.chkslowfast = false;
    o.OptPsych = 2; // by team, then name
    build(o);
    // Within a team the last name decides: Day comes before Kim in Bears Swim although Cyd is the
    // slower swimmer.
    EXPECT_EQ(column(QStringLiteral("NAMEE")),
              QStringList({"Ann Lee", "Eve Ray", "Cyd Day", "Bea Kim", "Dee Fox"}));
    o.OptPsych = 3; // by team, slowest first unless SLOW-FAST
    build(o);
    EXPECT_EQ(column(QStringLiteral("NAMEE")),
              QStringList({"Eve Ray", "Ann Lee", "Cyd Day", "Bea Kim", "Dee Fox"}));
    // The switch turns the times round inside each team; the teams themselves stay in order.
    o.chkslowfast = true;
    build(o);
    EXPECT_EQ(column(QStringLiteral("NAMEE")),
              QStringList({"Ann Lee", "Eve Ray", "Bea Kim", "Cyd Day", "Dee Fox"}));
}

// Lists the same event in both rounds. Prelims take the prelim heat, lane and seed time; finals
// take the final heat and lane and show the time swum in prelims.
TEST_F(BuilderTest, PrelimsAndFinalsOfAPrelimsFinalsEvent)
{
    HeatSheetOptions o = options();
    o.txtstartnum = o.txtendnum = QStringLiteral("2");
    build(o);
    EXPECT_EQ(lines({"HEAT", "LANE", "PLACE", "NAMEE", "TIME"}),
              QStringList({"1|1|1111|Ivy Sue|   36.20 ", "1|2|1111|Dee Fox|   35.40 ",
                           "1|3|1111|Ann Lee|   35.00 ", "1|4|1111|Eve Ray|   35.20 ",
                           "1|5|1111|Gil Poe|   36.00 ", "2|1|0|Jo Tam|   36.30 ", "2|2|0|Fay Orr|   35.50 ",
                           "2|3|0|Bea Kim|   35.10 ", "2|4|0|Cyd Day|   35.30 ", "2|5|0|Hal Roe|   36.10 "}));

    // The finals show the final with prelim times, then the two alternates: no DQ, nobody scratched
    // from the finals.
    o.Opttimedfinal = 2;
    build(o);
    // The six finalists keep 9 lines together: heading 2, heat 1 and six swimmers. The alternates
    // follow as a group of their own with "ALT" for a lane and code 666, and SEQUENCE runs on
    // through them.
    EXPECT_EQ(lines({"ORDER", "HEAT", "totalheats", "LANE", "PLACE", "NAMEE", "TIME", "NEXT", "SEQUENCE"}),
              QStringList({"1|1|1|1|999|Dee Fox|   36.00 |9|1", "1|1|1|2|999|Eve Ray|   35.00 ||2",
                           "1|1|1|3|999|Ann Lee|   34.00 ||3", "1|1|1|4|999|Bea Kim|   34.50 ||4",
                           "1|1|1|5|999|Cyd Day|   35.50 ||5", "1|1|1|6|999|Fay Orr|   36.50 ||6",
                           "2|2|1|ALT|666|Gil Poe|   40.10|3|7", "2|2|1|ALT|666|Hal Roe|   40.50|3|8"}));
    o.chkseedtimes = false;
    build(o);
    // Starting at index 5 takes in the last finalist and both alternates: with seed times off, the
    // prelim times go as well.
    EXPECT_EQ(column(QStringLiteral("TIME")).mid(5), QStringList({" ", " ", " "}));
}

// With three final heats each one gets its own code in PLACE, and the code depends on whether heat
// 1 is the fastest or the slowest.
TEST_F(BuilderTest, FinalCodesOfThreeFinalHeatsFollowTheFinalsOrder)
{
    addEvent(8, QStringLiteral("GIRLS"), QStringLiteral("9-10"), 50, QStringLiteral("FLY"),
             QStringLiteral("6"));
    int lane = 1;
    // One swimmer per final heat, so the three rows show one code each. They all swim prelim heat
    // 1, in lanes 1 to 3.
    for (int heat = 1; heat <= 3; ++heat)
        entry(athlete(QStringLiteral("Swimmer"), QString(QChar('A' + heat)), 1), 8, QStringLiteral("30.00"),
              heat, lane++, 1, heat, QStringLiteral("30.00"));
    HeatSheetOptions o = options();
    o.Opttimedfinal = 2;
    o.txtstartnum = o.txtendnum = QStringLiteral("8");
    for (const auto& [finals, codes] :
         std::vector<std::pair<QString, QStringList>>{{QStringLiteral("F->S"), {"999", "888", "777"}},
                                                      {QStringLiteral("S->F"), {"777", "888", "999"}}}) {
        // With F->S heat 1 is the fastest and gets 999; with S->F that code moves to heat 3. The
        // rows stay in heat order both times.
        exec(QStringLiteral("UPDATE events SET finals = ? WHERE EVENTNUM = 8"), {finals});
        build(o);
        EXPECT_EQ(column(QStringLiteral("PLACE")), codes) << finals.toStdString();
    }
    // Lane cards carry no final codes.
    o.opt = sheetdoc::LaneCards;
    build(o);
    EXPECT_EQ(column(QStringLiteral("PLACE")), QStringList({"1111", "0", "0"}));
}

// Event 1 has two swimmers in heat 1 and three in heat 2, so the number of rows also tells which
// heats were listed.
TEST_F(BuilderTest, TimedFinalFormatsInEachRound)
{
    struct Case {
        const char* format;
        const char* finals;
        QStringList prelims; // heats listed in the prelims document
        QStringList finalsDoc;
    };
    // Format 1 lists both heats with the prelims and none with the finals. Format 2 holds the
    // fastest heat back for the finals: heat 1 with F->S, heat 2 with S->F. Format 7 lists both
    // heats in both rounds.
    const std::vector<Case> cases = {
        {"1", "F->S", {"1", "1", "2", "2", "2"}, {}},
        {"2", "F->S", {"2", "2", "2"}, {"1", "1"}},
        {"2", "S->F", {"1", "1"}, {"2", "2", "2"}},
        {"7", "F->S", {"1", "1", "2", "2", "2"}, {"1", "1", "2", "2", "2"}},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("UPDATE events SET DESC = ?, finals = ? WHERE EVENTNUM = 1"),
             {c.format, c.finals});
        HeatSheetOptions o = options();
        build(o);
        // Forced heat 1 aside, the rows carry their own heats.
        QStringList heats;
        for (const auto& r : sheet({"LANE", "ORDER", "HEAT"}))
            heats << r.value(QStringLiteral("HEAT"));
        // The first row may carry a forced 1, so its number is replaced by the expected one. The
        // remaining rows and the row count decide the comparison.
        if (!heats.isEmpty())
            heats[0] = c.prelims.first();
        EXPECT_EQ(heats, c.prelims) << c.format << c.finals;
        o.Opttimedfinal = 2;
        // The reminder is expected just where the finals have no rows, and it has to be scripted
        // before the build.
        if (c.finalsDoc.isEmpty())
            expectMsg(
                QStringLiteral("Reminder"),
                QStringLiteral("No athletes selected for these events.") + Cr + Cr +
                    QStringLiteral("Be sure your choice of PRELIMS or FINALS is correct on this screen."),
                vb::OK);
        build(o);
        QStringList finalHeats;
        for (const auto& r : sheet({"HEAT"}))
            finalHeats << r.value(QStringLiteral("HEAT"));
        if (!finalHeats.isEmpty())
            finalHeats[0] = c.finalsDoc.first();
        EXPECT_EQ(finalHeats, c.finalsDoc) << c.format << c.finals;
        // A document without rows must not reach the report output.
        EXPECT_EQ(printed.isEmpty(), c.finalsDoc.isEmpty());
    }
}

// Fills the lanes nobody swims in, first in an eight-lane pool and then with a lane order that
// leaves out lane 1.
TEST_F(BuilderTest, EmptyLanesFillEveryLaneOfTheRound)
{
    // The pool and the event both have to say eight lanes; the event keeps its number as text.
    meetState().LaneCount = 8;
    exec(QStringLiteral("UPDATE events SET lanes = '8' WHERE EVENTNUM = 1"));
    HeatSheetOptions o = options();
    o.chkemptylanes = true;
    build(o);
    // The first row of a heat carries the whole block: 2 + 1 + 8 = 11, then 1 + 8 = 9. A later
    // empty lane carries the lines used before it: lane 5 follows 2 + 1 + 4 = 7 lines in heat 1
    // and 1 + 4 = 5 in heat 2. Later swimmers leave NEXT empty.
    EXPECT_EQ(
        lines({"ORDER", "HEAT", "LANE", "NAMEE", "NEXT", "PLACE", "SEQUENCE"}),
        QStringList({"1|1|1||11|1111|1", "1|1|2||4|1111|2", "1|1|3|Cyd Day||1111|3", "1|1|4|Dee Fox||1111|4",
                     "1|1|5||7|1111|5", "1|1|6||8|1111|6", "1|1|7||9|1111|7", "1|1|8||10|1111|8",
                     "2|2|1||9|0|9", "2|2|2|Eve Ray||0|10", "2|2|3|Ann Lee||0|11", "2|2|4|Bea Kim||0|12",
                     "2|2|5||5|0|13", "2|2|6||6|0|14", "2|2|7||7|0|15", "2|2|8||8|0|16"}));

    // A six-lane round on lanes 2 to 7 of the pool: its last heat gets lane 7 as well.
    meetState().LaneCount = 6;
    exec(QStringLiteral("UPDATE events SET lanes = '6' WHERE EVENTNUM = 1"));
    // The row for a round of six names its lanes in seeding order, 4 first and 7 last. The sheet
    // still lists them by number, from 2 to 7.
    exec(QStringLiteral(
        "UPDATE lanes SET NUM1 = 4, NUM2 = 5, NUM3 = 3, NUM4 = 6, NUM5 = 2, NUM6 = 7 WHERE NUM = 6"));
    build(o);
    EXPECT_EQ(lines({"HEAT", "LANE", "NAMEE"}),
              QStringList({"1|2|", "1|3|Cyd Day", "1|4|Dee Fox", "1|5|", "1|6|", "1|7|", "2|2|Eve Ray",
                           "2|3|Ann Lee", "2|4|Bea Kim", "2|5|", "2|6|", "2|7|"}));

    // A psych sheet has none.
    o.opt = sheetdoc::PsychSheets;
    build(o);
    EXPECT_EQ(column(QStringLiteral("NAMEE")).size(), 5);
}

// The judge writes down who finished where, so names and times give way to place lines, one for
// each lane of both heats: 2 * 6 = 12 rows.
TEST_F(BuilderTest, FinishJudgeSheetsHaveAPlaceLineForEveryLane)
{
    HeatSheetOptions o = options();
    o.opt = sheetdoc::FinishJudge;
    o.chkemptylanes = true;
    o.chkMessages = true;
    build(o);
    const auto rows = sheet({"HEAT", "LANE", "NAMEE", "TEAM", "TIME", "MESSAGE1", "NEXT"});
    ASSERT_EQ(rows.size(), 12u);
    for (const auto& r : rows) {
        // The lane number doubles as the place number, which is why the empty lanes are needed to
        // reach place 6.
        EXPECT_EQ(r.value("TEAM"), QStringLiteral("PLACE  ") + r.value("LANE") + QStringLiteral("  _______"));
        EXPECT_EQ(r.value("TIME"), QStringLiteral(" "));
        // This fixed instruction takes the place of the event's own message.
        EXPECT_EQ(r.value("MESSAGE1"), QStringLiteral("FILL IN LANES IN ORDER OF FINISH"));
    }
    // Each swimmer counts two lines: heading 2, message 1, heat 1, two swimmers 4, four empty lanes.
    EXPECT_EQ(rows[0].value("NEXT"), QStringLiteral("12"));
    EXPECT_EQ(printed, QStringLiteral("zarnfinishsheets1"));
    // More than one column asks for a different template.
    o.optcolumn = 2;
    build(o);
    EXPECT_EQ(printed, QStringLiteral("zarnfinishsheets"));
}

// One relay is built again and again with options changed step by step; an option stays as it was
// until a later step resets it.
TEST_F(BuilderTest, RelaySwimmerLinesInEveryForm)
{
    HeatSheetOptions o = options();
    o.txtstartnum = o.txtendnum = QStringLiteral("3");
    o.chkrelaynames = true;
    build(o);
    // Each leg is "Last,First" padded to 15 characters, and the relay's own name to 30.
    EXPECT_EQ(lines({"NAMEE", "RELAY1", "RELAY2", "RELAY4", "RELAY5", "NEXT"}),
              QStringList({QStringLiteral("AQA A").leftJustified(30) + "|Lee,Ann        |Kim,Bea        |"
                                                                       "Day,Cyd        ||6"}));

    o.opt = sheetdoc::LaneCards;
    build(o);
    // Lane cards put the leg number in front of the name.
    EXPECT_EQ(lines({"RELAY1", "RELAY2"}), QStringList({"1 Lee,Ann        |2 Kim,Bea        "}));

    o.opt = sheetdoc::HeatSheets;
    // With three columns there is less room: the first name shrinks to an initial, giving "LEE,
    // A", still padded to 15.
    o.optcolumn = 3;
    o.chkcapital = true;
    build(o);
    EXPECT_EQ(lines({"NAMEE", "RELAY1"}),
              QStringList({QStringLiteral("AQA  A").leftJustified(30) + "|LEE, A         "}));

    // Masters: the relay's gender and age group pick the swimmers; a line past its field is cut.
    meetState().MastersMeet = -1;
    meetState().MeetTypeCode = 3;
    exec(QStringLiteral("UPDATE relaynames SET GENDER = 'F', AGEE = '10'"));
    exec(QStringLiteral("UPDATE athletes SET AGE = '45' WHERE FIRST = 'Ann'"));
    // An age of three digits makes the line one character too long. "Kim,Bea" padded to 15 plus "
    // F 101" is 21 characters, and the field keeps 20, so "F 10" is left.
    exec(QStringLiteral("UPDATE athletes SET AGE = '101' WHERE FIRST = 'Bea'"));
    // Back to one column and mixed case, so that the full first names show again.
    o.optcolumn = 1;
    o.chkcapital = false;
    build(o);
    EXPECT_EQ(lines({"RELAY1", "RELAY2"}), QStringList({"Lee,Ann         F 45|Kim,Bea         F 10"}));

    // Finish judge sheets never list the swimmers.
    o.opt = sheetdoc::FinishJudge;
    // The relay names option is still on here; the document type overrules it.
    build(o);
    EXPECT_EQ(column(QStringLiteral("RELAY1")), QStringList({""}));
}

// The extras belong to the event, so they are stored once, on its first row, and counted in that
// row's block.
TEST_F(BuilderTest, MessagesRecordsAndCutsStandOnTheEventsFirstRow)
{
    HeatSheetOptions o = options();
    o.chkMessages = o.chkrecords = o.chkCuts = true;
    build(o);
    const auto rows =
        sheet({"MESSAGE1", "MESSAGE2", "MESSAGE3", "RECORD1", "RECORD2", "cut1", "cut2", "NEXT"});
    ASSERT_EQ(rows.size(), 5u);
    const auto& first = rows[0];
    EXPECT_EQ(first.value("MESSAGE1"), QStringLiteral("Warm up in lanes 1-3"));
    // Unused message lines hold a blank, while the unused record and cut lines below are empty.
    EXPECT_EQ(first.value("MESSAGE2"), QStringLiteral(" "));
    EXPECT_EQ(first.value("MESSAGE3"), QStringLiteral(" "));
    // The record line is made of fixed columns: kind 10, holder 30, team 20, time 10 and date 8,
    // together 78.
    const QString record = QStringLiteral("POOL      ") + QStringLiteral("Mary Smith").leftJustified(30) +
                           QStringLiteral("Dolphins").leftJustified(20) + QStringLiteral("   1:02.34") +
                           QStringLiteral("06/15/09");
    EXPECT_EQ(record.size(), 78);
    EXPECT_EQ(first.value("RECORD1"), record);
    EXPECT_EQ(first.value("RECORD2"), QString());
    EXPECT_EQ(first.value("cut1"), QStringLiteral("STATE      1:02.33 "));
    EXPECT_EQ(first.value("cut2"), QString());
    // The event's heading, its heat and two swimmers, the message, the record and the cut.
    EXPECT_EQ(first.value("NEXT"), QStringLiteral("8"));
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].value("MESSAGE1"), QString()) << i;
}

// A diving event's cut is a score: its line reads "200.00", not a time.
TEST_F(BuilderTest, ADivingEventsCutLineIsAScore)
{
    // Renaming the stroke is enough to make the seeded swimming event count as diving; its heats
    // and entries stay as they are.
    exec(QStringLiteral("UPDATE events SET STROKENAME = '1 METER DIVING' WHERE EVENTNUM = 1"));
    exec(QStringLiteral("UPDATE cuts1 SET CUT = '200.00' WHERE EVENT = 1"));
    HeatSheetOptions o = options();
    o.chkCuts = true;
    build(o);
    const auto rows = sheet({"cut1"});
    // Stops here if no row was written, since the next line reads the first one.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].value("cut1"), QStringLiteral("STATE      200.00 "));
}

// Events 1, 2 and 3 give 5, 10 and 1 rows, so the marks fall on rows 5 and 15. The last event has
// none, as no event follows it.
TEST_F(BuilderTest, NewPageEachEventMarksTheLastRowOfAllButTheLastEvent)
{
    HeatSheetOptions o = options();
    o.txtendnum = QStringLiteral("3");
    o.ChkNewPage = true;
    build(o);
    EXPECT_EQ(lines({"EVNUM", "NEWPAGE"}), QStringList({"1|", "1|", "1|", "1|", "1|Y", "2|", "2|", "2|", "2|",
                                                        "2|", "2|", "2|", "2|", "2|", "2|Y", "3|"}));
    o.ChkNewPage = false;
    // Building again also shows that marks from the earlier document do not linger.
    build(o);
    EXPECT_FALSE(column(QStringLiteral("NEWPAGE")).contains(QStringLiteral("Y")));
}

// Divers have no heats on the sheet: HEAT falls from 0 by one per diver and LANE numbers them.
TEST_F(BuilderTest, DivingIsListedInTwoPasses)
{
    HeatSheetOptions o = options();
    o.txtstartnum = o.txtendnum = QStringLiteral("4");
    // Gil Poe's 120.00 becomes exactly 1, the boundary between the two passes.
    exec(QStringLiteral("UPDATE entries SET SEEDTIME = '1' WHERE EVENT = 4 AND SEEDTIME = '120.00'"));
    build(o);
    // Scores from 1 up first (a seed of exactly 1 included), then those below 1.
    EXPECT_EQ(lines({"HEAT", "LANE", "NAMEE", "TIME"}),
              QStringList({"0|1|Fay Orr|  150.50 ", "-1|2|Gil Poe|    1.00 ", "-2|3|Hal Roe|     .50 "}));

    // The single-team filter holds for divers as for swimmers, in both rounds.
    o.opt = sheetdoc::SingleTeam;
    o.ComboWhichTeam = QStringLiteral("Aqua Club").leftJustified(50) + QStringLiteral("1");
    build(o);
    // Gil Poe dives for another team and drops out, while one diver from each pass stays, so the
    // filter is seen to work in both.
    EXPECT_EQ(column(QStringLiteral("NAMEE")), QStringList({"Fay Orr", "Hal Roe"}));
    o.Opttimedfinal = 2;
    build(o);
    EXPECT_EQ(column(QStringLiteral("NAMEE")), QStringList({"Fay Orr", "Hal Roe"}));
}

// Entrants without a heat stop the build with a message that names them. The first half uses a
// swimmer with heat 0, the second a relay with no heat value at all.
TEST_F(BuilderTest, AnUnseededEntrantStopsTheDocument)
{
    // The seed of 35.10 picks out Bea Kim, and 0 is the value for a prelim heat not yet given.
    exec(QStringLiteral("UPDATE entries SET PRELIMHEAT = 0 WHERE EVENT = 2 AND SEEDTIME = '35.10'"));
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("You must seed all events first!") + Cr + Cr +
                  QStringLiteral("Athlete: BEA KIM BEARS SWIM") + Cr + Cr +
                  QStringLiteral("in event 2 has not been seeded yet. Please edit this entry and seed.") +
                  Cr + Cr + Cr +
                  QStringLiteral("REMEMBER, that you may re-seed your events any number of times."),
              vb::OK);
    HeatSheetOptions o = options();
    o.txtendnum = QStringLiteral("2");
    build(o);
    // Event 1 was already written by then, but a stopped document is not sent to the report.
    EXPECT_TRUE(printed.isEmpty());
    // The flag tells the caller that the build ended early.
    EXPECT_TRUE(state.StopBuild);
    // The rows written before it stay readable.
    EXPECT_EQ(column(QStringLiteral("EVNUM")), QStringList({"1", "1", "1", "1", "1"}));

    // Null counts as unseeded just as 0 does, and a relay is named by its team and letter.
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = NULL WHERE EVENT = 3"));
    o = options();
    o.txtstartnum = o.txtendnum = QStringLiteral("3");
    expectMsg(
        QStringLiteral("Reminder"),
        QStringLiteral("You must seed all events first!") + Cr + Cr + QStringLiteral("Relay: AQUA CLUB A") +
            Cr + Cr + QStringLiteral("in event 3 has not been seeded yet. Please edit this entry and seed.") +
            Cr + Cr + Cr + QStringLiteral("REMEMBER, that you may re-seed your events any number of times."),
        vb::OK);
    build(o);
    EXPECT_TRUE(printed.isEmpty());
}

// Refuses a range before any document is made: first for an event that does not exist, then for a
// sequence that does not.
TEST_F(BuilderTest, RangeRefusals)
{
    HeatSheetOptions o = options();
    o.txtendnum = QStringLiteral("99");
    expectMsg(QStringLiteral("Warning"),
              QStringLiteral("Please correct your starting and finishing event numbers"), vb::OK);
    build(o);
    EXPECT_TRUE(state.StopBuild);
    EXPECT_TRUE(printed.isEmpty());

    o = options();
    // Choice 4 takes the events from a stored sequence in place of the start and end numbers.
    o.optnumbers = 4;
    o.ComboSequences = QStringLiteral("Session 9").leftJustified(40) + QStringLiteral("9");
    // Two messages come from the one build, and they are scripted in the order they appear.
    expectMsg(QString(), QStringLiteral("Event Sequence not found.  Create an Event sequence first."),
              vb::OK);
    expectMsg(QString(), QStringLiteral("No Event sequence found.  Set an Event sequence first."), vb::OK);
    build(o);
    EXPECT_TRUE(state.StopBuild);
    EXPECT_EQ(state.EndEvent, 0);
}

// Covers the ranges that are not a plain run of numbers.
TEST_F(BuilderTest, EvenAndOddRangesAndADefinedSequence)
{
    HeatSheetOptions o = options();
    o.txtendnum = QStringLiteral("4");
    // Choice 2 keeps the even events: from 1 to 4 the range starts at 2 and moves in steps of 2,
    // giving 2 and 4.
    o.optnumbers = 2;
    build(o);
    EXPECT_EQ(state.StartEvent, 2);
    EXPECT_EQ(state.EventStep, 2);
    QStringList events = column(QStringLiteral("EVNUM"));
    events.removeDuplicates();
    EXPECT_EQ(events, QStringList({"2", "4"}));

    // A sequence of prelim rounds, event 3 then event 2: prelim heats even in a finals run.
    exec(QStringLiteral("INSERT INTO sequences (SID, NAMEE) VALUES (4, 'Saturday')"));
    // The sequence puts event 3 ahead of event 2, so a list sorted by event number would fail. The
    // 'P' on each line marks the prelim round.
    exec(QStringLiteral(
        "INSERT INTO allsequences (sequ, \"order\", evnum, PF, FMT) VALUES (4, 1, 3, 'P', 'H')"));
    exec(QStringLiteral(
        "INSERT INTO allsequences (sequ, \"order\", evnum, PF, FMT) VALUES (4, 2, 2, 'P', 'H')"));
    o = options();
    o.optnumbers = 4;
    // The screen asks for finals, but the round stored with each sequence line decides.
    o.Opttimedfinal = 2;
    o.ComboSequences = QStringLiteral("Saturday").leftJustified(40) + QStringLiteral("4");
    build(o);
    // The orders are kept from place 1 on, so place 0 is skipped.
    EXPECT_EQ(state.SequenceOrders.mid(1, 2), QVector<qint16>({1, 2}));
    events = column(QStringLiteral("EVNUM"));
    // One relay and the ten prelim swimmers of event 2.
    EXPECT_EQ(events.size(), 11);
    EXPECT_EQ(events.first(), QStringLiteral("3"));
    EXPECT_EQ(lines({"HEAT", "LANE", "NAMEE"}).at(1), QStringLiteral("1|1|Ivy Sue"));
}

// The percentage is the part done of the total, 3 of 10 giving 30. Nothing done leaves a blank
// instead of a zero.
TEST_F(BuilderTest, ProgressStripText)
{
    EXPECT_EQ(dobarText(0, 10), QStringLiteral("Assembling Report   %"));
    EXPECT_EQ(dobarText(3, 10), QStringLiteral("Assembling Report   30%"));
    EXPECT_EQ(dobarText(10, 10), QStringLiteral("Assembling Report   100%"));
    QStringList shown;
    HeatSheetOptions o = options();
    o.txtendnum = QStringLiteral("2");
    // The two steps are called directly, in the order they need, so that a recording progress
    // function can be passed in.
    Sequence(o, state);
    // The report output is replaced by one that does nothing while the progress is recorded.
    ReportPreviewHandler old = installReportPreview([](const QString&, qint16, qint16) {});
    PRINTNOW(o, state, [&](const QString& text, int percent) { shown << QString::number(percent) + text; });
    installReportPreview(old);
    // Two events bring two steps, 50 and 100, and a last call with -1 and no text marks the end.
    EXPECT_EQ(shown, QStringList({"50Assembling Report   50%", "100Assembling Report   100%", "-1"}));
}

// Unlike the stop for an unseeded entrant, which keeps the rows written so far, a database error
// must leave the previous document untouched.
TEST_F(BuilderTest, ADatabaseFailureRollsTheDocumentBackAndIsReported)
{
    // A good document comes first, so there is something to lose.
    build(options());
    ASSERT_EQ(column(QStringLiteral("NAMEE")).size(), 5);
    // With the messages option on, the build needs this table and fails when it is missing.
    exec(QStringLiteral("DROP TABLE messages"));
    HeatSheetOptions o = options();
    o.txtendnum = QStringLiteral("2");
    o.chkMessages = true;
    build(o);
    // The message names what failed; its reason is the database's.
    const QStringList problems = script().takeProblems();
    // One report is expected, not one per event, though two events were asked for.
    ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems.first().contains(QStringLiteral("[Heat Sheets] \"The document was not built.")))
        << problems.first().toStdString();
    EXPECT_TRUE(problems.first().contains(QStringLiteral("messages"))) << problems.first().toStdString();
    EXPECT_TRUE(printed.isEmpty());
    // The earlier document is still there: nothing of the failed one was kept.
    EXPECT_EQ(column(QStringLiteral("NAMEE")),
              QStringList({"Cyd Day", "Dee Fox", "Eve Ray", "Ann Lee", "Bea Kim"}));
}

// 4,200 heats of eight lanes make 33,600 rows, beyond the 32,767 a signed 16-bit number can hold,
// so counters of that size would overflow here.
TEST_F(BuilderTest, ADocumentOfMoreThan32767Rows)
{
    // One swimmer a heat in 4,200 heats of an eight-lane pool: 33,600 rows with the empty lanes.
    meetState().LaneCount = 8;
    addEvent(10, QStringLiteral("GIRLS"), QStringLiteral("9-10"), 50, QStringLiteral("FREESTYLE"),
             QStringLiteral("1"), QStringLiteral("I"), QStringLiteral("F->S"), QStringLiteral("F->S"),
             QStringLiteral("8"));
    const qint32 who = athlete(QStringLiteral("Ona"), QStringLiteral("Many"), 1);
    // One statement enters the same swimmer in lane 4 of each heat from 1 to 4200, in place of
    // thousands of single inserts.
    exec(QStringLiteral("WITH RECURSIVE n(h) AS (SELECT 1 UNION ALL SELECT h + 1 FROM n WHERE h < 4200) "
                        "INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, FINALHEAT, FINALLANE, scr, Bonus) "
                        "SELECT ?, 10, '30.00', h, 4, 0, 0 FROM n"),
         {who});
    HeatSheetOptions o = options();
    o.txtstartnum = o.txtendnum = QStringLiteral("10");
    o.chkemptylanes = true;
    build(o);
    // The count shows that no row was lost; the highest SEQUENCE, read next, shows that the
    // numbering did not wrap.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*), MAX(SEQUENCE), MAX(\"ORDER\") FROM hstable")).toInt(),
              33600);
    EXPECT_EQ(meetState().ReportDatabase->scalar(QStringLiteral("SELECT MAX(SEQUENCE) FROM hstable")).toInt(),
              33600);
    // ORDER counts heats, not rows, so it ends at 4200.
    EXPECT_EQ(
        meetState().ReportDatabase->scalar(QStringLiteral("SELECT MAX(\"ORDER\") FROM hstable")).toInt(),
        4200);
    EXPECT_EQ(printed, QStringLiteral("zarnhs1"));
}

// Runs the psych sheet with different alternates settings. The marker row needs a number of
// alternates above zero and a sheet ordered by time.
TEST_F(BuilderTest, PsychSheetsByTimeMarkWhereTheAlternatesBeginWhileTheirCountIsSet)
{
    HeatSheetOptions o = options();
    o.opt = sheetdoc::PsychSheets;
    struct Case {
        const char* element;
        qint16 order;
        QStringList rows;
    };
    const QStringList plain{"1|Ann Lee", "2|Bea Kim", "2|Eve Ray", "4|Cyd Day", "5|Dee Fox"};
    // In "3    2    " the marker comes after three places, ahead of the two remaining swimmers. It
    // is a row of its own and does not disturb the ranks: Cyd after it is still 4.
    const Case cases[] = {
        {"3    2    ", 1, {"1|Ann Lee", "2|Bea Kim", "2|Eve Ray", "===|ALTERNATES ===", "4|Cyd Day", "5|Dee Fox"}},
        {" ", 1, plain},
        {"3    0    ", 1, plain},        // no alternates
        {"3    2    ", 2, {"Ann Lee", "Eve Ray", "Cyd Day", "Bea Kim", "Dee Fox"}}, // by team: none
    };
    for (const Case& c : cases) {
        // Changed in memory here and saved below, before the build that depends on it.
        setupValue(SetupAlternates) = QString::fromLatin1(c.element);
        o.OptPsych = c.order;
        savesetup(meetState().SetupValues); // as the screen that sets it does
        build(o);
        // The by-team case compares names alone; a marker row would still show up as an extra
        // name.
        if (c.order == 1)
            EXPECT_EQ(lines({"LANE", "NAMEE"}), c.rows) << c.element;
        else
            EXPECT_EQ(column(QStringLiteral("NAMEE")), c.rows) << c.element;
    }
    // Puts the blank setting back, in memory and in the saved setup alike.
    setupValue(SetupAlternates) = QStringLiteral(" ");
    savesetup(meetState().SetupValues);
}

// Diving ranks the highest number first and swimming the lowest, and both must come out right in
// one document. The pages are laid out as well, to see that the widest name fits.
TEST_F(BuilderTest, ADivingPsychSheetListsTheBestScoreFirstBesideASwimmingEvent)
{
    // Event 4 (diving) holds Fay Orr 150.50, Gil Poe 120.00 and Hal Roe .50 already.
    const qint32 widest = athlete(QStringLiteral("MMMMMMMMMMMMMMW"), QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), 2);
    entry(widest, 4, QStringLiteral("299.95"), 1, 4);
    entry(athlete(QStringLiteral("Kim"), QStringLiteral("Ames"), 1), 4, QStringLiteral("295.00"), 1, 5);
    entry(athlete(QStringLiteral("Lu"), QStringLiteral("Bell"), 1), 4, QStringLiteral("295.00"), 1, 6);
    // The seeds .95 and .50 look alike but are listed differently: .95 prints as "NS" and comes
    // ahead of .50, which prints as a number.
    entry(athlete(QStringLiteral("Mo"), QStringLiteral("Cole"), 1), 4, QStringLiteral(".95"), 1, 7);
    entry(athlete(QStringLiteral("Ned"), QStringLiteral("Dunn"), 1), 4, QString(), 1, 8);
    HeatSheetOptions o = options();
    o.opt = sheetdoc::PsychSheets;
    o.txtendnum = QStringLiteral("4");
    // Picks one event's rows and drops the event number, so "4|2|Kim Ames|  295.00 " becomes
    // "2|Kim Ames|  295.00". Trimming removes the trailing blanks of the time field.
    const auto eventRows = [&](const QString& number) {
        QStringList out;
        for (const QString& l : lines({"EVNUM", "LANE", "NAMEE", "TIME"}))
            if (l.section(QLatin1Char('|'), 0, 0) == number)
                out << l.section(QLatin1Char('|'), 1).trimmed();
        return out;
    };
    // Kim and Lu tie at 295.00 for rank 2, so Fay follows at 4. Ned, who has no seed, comes last
    // with an empty time.
    const QStringList diving{"1|Mmmmmmmmmmmmmmw Wwwwwwwwwwwwww|  299.95", "2|Kim Ames|  295.00",
                             "2|Lu Bell|  295.00", "4|Fay Orr|  150.50", "5|Gil Poe|  120.00",
                             "6|Mo Cole|      NS", "7|Hal Roe|     .50", "8|Ned Dunn|"};
    const QStringList swimming{"1|Ann Lee| 1:05.20", "2|Bea Kim| 1:06.00", "2|Eve Ray| 1:06.00",
                               "4|Cyd Day| 1:08.10", "5|Dee Fox| 1:10.00"};
    build(o);
    EXPECT_EQ(eventRows(QStringLiteral("4")), diving) << "the best score first, the codes, then no score";
    EXPECT_EQ(eventRows(QStringLiteral("1")), swimming) << "a swimming event: the fastest first";
    QString error;
    std::optional<ReportPageModel> model = layOut(printed, error);
    // The template has to load before its pages can be checked, so a failure here ends the test
    // with the reason.
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    // Findings are added without stopping, so one run reports them all.
    for (const ReportLayoutFinding& f : checkReportLayout(*model))
        ADD_FAILURE() << f.describe(printed).toStdString();
    EXPECT_TRUE(textOf(*model).contains(QStringLiteral("Wwwwwwwwwwwwww"))) << "the widest name is on paper";

    // PSYCH sheets SLOW-FAST: the exact reverse, ranked from the other end.
    o.chkslowfast = true;
    build(o);
    // The ranks are cut off before comparing, since they are counted from the other end. Each row
    // is put in front of the last, which turns the list back into best first.
    QStringList reversed;
    for (const QString& l : eventRows(QStringLiteral("4")))
        reversed.prepend(l.section(QLatin1Char('|'), 1));
    QStringList divingNames;
    for (const QString& l : diving)
        divingNames << l.section(QLatin1Char('|'), 1);
    EXPECT_EQ(reversed, divingNames);
    EXPECT_EQ(eventRows(QStringLiteral("1")).last(), QStringLiteral("5|Ann Lee| 1:05.20"));
    // The reversed sheet is laid out and checked anew, because its rows fall in other places on
    // the page.
    model = layOut(printed, error);
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    for (const ReportLayoutFinding& f : checkReportLayout(*model))
        ADD_FAILURE() << f.describe(printed).toStdString();
}
