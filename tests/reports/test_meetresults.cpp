/*
 * Builds small meets in a test database, runs the results report over them and compares what comes
 * out with exact expectations. A test adds its events, then athletes with their results, fills the
 * options from options(first, last), names the prompts it expects and calls run, after which lines
 * and column read the report rows back and printed holds the template asked for. The media text
 * goes the same way through apText, and the web page through webPage. The meet state and the table
 * of report procedures are shared with the code under test, so order matters: prompts, save-file
 * answers and non-zero globals must be set before the run that is to meet them. Small helpers
 * further down boil rows and text down to short lists that can be compared whole.
 */
#include "resultsfixture.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "reports/htmlreport.h"
#include "reports/resultreports.h"
#include "store/meetstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

// The results run driven as the screen drives it, read back from hstable field by field.

TEST_F(ResultsTest, TwoTimedFinalEventsOfThreeResultsGiveSixRowsInTwoOrderGroups)
{
    // Without further arguments an event is a timed final for ages 9-10, as the title checked
    // below shows.
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    addEvent(2, "GIRLS", 50, "BACKSTROKE");
    threeGirls(1);
    threeGirls(2);
    MeetResultsOptions o = options(1, 2);
    run(o);
    // SEQUENCE runs on through both events while ORDER and the HEAT count start again with the
    // second. NEXT is the number of lines a row takes up: 3 for the first row of an event, two
    // heading lines and the row itself, and 1 for the rows after it. TIME is padded on the left to
    // eight characters.
    EXPECT_EQ(lines({"ORDER", "SEQUENCE", "HEAT", "NEXT", "LANE", "TIME", "EVNUM", "multiage"}),
              QStringList({"1|1|0|3|1|   30.10|1| ", "1|2|-1|1|2|   31.20|1| ", "1|3|-2|1|3|   32.30|1| ",
                           "2|4|0|3|1|   30.10|2| ", "2|5|-1|1|2|   31.20|2| ", "2|6|-2|1|3|   32.30|2| "}));
    EXPECT_EQ(column("EVENT").first(), QStringLiteral("GIRLS 9-10 50Y FREE"));
    EXPECT_EQ(printed, QStringLiteral("zarnmeetres1"));
    EXPECT_EQ(meetState().ScoreOutputMode, 0);
}

TEST_F(ResultsTest, TheTemplateFollowsTheColumnsAndTheTeamOption)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    threeGirls(1);
    // The team option changes the template in the two-column layout: option 1 gives zarnmeetres2
    // and option 2 zarnmeetres2full. A column count of 0 has no template, so nothing is handed to
    // the printer and printed must come back empty.
    const struct {
        qint16 columns;
        qint16 team;
        const char* shown;
    } cases[] = {{1, 2, "zarnmeetres1"}, {2, 1, "zarnmeetres2"}, {2, 2, "zarnmeetres2full"}, {3, 1, "zarnmeetres3"},
                 {0, 1, ""}};
    for (const auto& c : cases) {
        // Fresh options for each case, so that nothing a run writes back into them reaches the
        // next case.
        MeetResultsOptions o = options(1, 1);
        o.optcolumn = c.columns;
        o.optteam = c.team;
        run(o);
        EXPECT_EQ(printed, QString::fromLatin1(c.shown)) << c.columns << " " << c.team;
    }
}

TEST_F(ResultsTest, FinalsOnlyMarksTheFirstRowOfTheTopThreeFinalHeats)
{
    // Two final heats of eight: heat 2 holds places 1-8, heat 1 places 9-16.
    addEvent(1, "GIRLS", 50, "FREESTYLE", "4");
    // Place p swims 30+p seconds, so time and place agree: place 1 is 31.00 and place 16 is 46.00.
    // The lane restarts with the second heat, as place 9 gives (9-1) % 8 + 1 = 1.
    for (int p = 1; p <= 16; ++p)
        result(athlete(QStringLiteral("Girl%1").arg(p), "Fin"), 1, QString::number(30 + p) + ".00", p, p <= 8 ? 2 : 1,
               (p - 1) % 8 + 1, {{"PRELIMTIME", QString::number(31 + p) + ".00"}, {"PRELIMPLACE", p}});
    MeetResultsOptions o = options(1, 1);
    // 3 is the choice of finals only, 1 prints all times and 2 the prelims only.
    o.optinclude = 3;
    run(o);
    QStringList heats = column("HEAT");
    ASSERT_EQ(heats.size(), 16);
    // Rows 0 and 8 are places 1 and 9, the first of each heat, and carry the code 555 that opens a
    // final heat. The rows that follow inside a heat hold -1.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(heats[i], (i == 0 || i == 8) ? QStringLiteral("555") : QStringLiteral("-1")) << i;

    // Four final heats: the top heat is 4, so no row gets the code.
    exec("UPDATE entries SET FINALHEAT = 5 - ((FINALPLACE - 1) / 4 + 1)");
    // The update turned places 1-4 into heat 4 and places 13-16 into heat 1. The options are used
    // again as they were, since just the stored heats differ.
    run(o);
    heats = column("HEAT");
    EXPECT_FALSE(heats.contains(QStringLiteral("555")));
    // Twelve is three following rows in each of the four heats. The rows that open a heat are not
    // among them even though they lack the 555.
    EXPECT_EQ(heats.count(QStringLiteral("-1")), 12);

    // Four final heats seeded fast to slow: the top heat is 1, and every heat opens under its code.
    exec("UPDATE entries SET FINALHEAT = (FINALPLACE - 1) / 4 + 1");
    // Integer division now puts places 1-4 in heat 1 and places 13-16 in heat 4, so place 5 gives
    // (5-1)/4+1 = 2 and opens the second heat.
    run(o);
    heats = column("HEAT");
    ASSERT_EQ(heats.size(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(heats[i], i % 4 == 0 ? QStringLiteral("555") : QStringLiteral("-1")) << i;
}

// Both rounds of one event are listed in turn, and the rows must tell the report where the second
// one starts. Each round is sorted by its own place, so Ann leads the finals and Bea the prelims.
TEST_F(ResultsTest, AllTimesListsTheFinalsThenThePrelimsUnderTheirOwnCode)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE", "4");
    const qint32 a = athlete("Ann", "Lee");
    const qint32 b = athlete("Bea", "Kim");
    const qint32 c = athlete("Cyd", "Day");
    result(a, 1, "30.00", 1, 1, 4, {{"PRELIMTIME", "31.00"}, {"PRELIMPLACE", 2}});
    result(b, 1, "30.50", 2, 1, 5, {{"PRELIMTIME", "30.90"}, {"PRELIMPLACE", 1}});
    // Cyd has a prelim time but an empty final time and a final scratch. She may therefore show up
    // among the prelims alone, where SF stands in the place column although her prelim place is 3.
    result(c, 1, "", 0, 0, 0, {{"PRELIMTIME", "32.00"}, {"PRELIMPLACE", 3}, {"FINALSCR", "Y"}});
    MeetResultsOptions o = options(1, 1);
    run(o);
    // 555 opens the final and 666 the prelims, and ORDER goes from 1 to 2 between them. The later
    // prelim rows read -3 and -4, which are their positions in the whole list counted from zero,
    // while the second final row reads -1.
    EXPECT_EQ(lines({"ORDER", "HEAT", "LANE", "NAMEE"}),
              QStringList({"1|555|1|Ann Lee", "1|-1|2|Bea Kim", "2|666|1|Bea Kim", "2|-3|2|Ann Lee", "2|-4|SF|Cyd Day"}));
}

// The same kind of event as a swimming prelim-final, but its first final row keeps the plain count
// 0 where a swim would have 555. The prelims still open with 666.
TEST_F(ResultsTest, ADivingEventNeverOpensAFinalHeat)
{
    addEvent(1, "GIRLS", 1, "DIVING", "4");
    result(athlete("Ann", "Lee"), 1, "250.10", 1, 1, 1, {{"PRELIMTIME", "240.00"}, {"PRELIMPLACE", 1}});
    MeetResultsOptions o = options(1, 1);
    run(o);
    EXPECT_EQ(column("HEAT"), QStringList({"0", "666"}));
}

TEST_F(ResultsTest, TheSelectionFollowsScratchesBonusExhibitionAndTheResultCodes)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    // Each entry differs from the first in one respect, so that a missing or extra name in the
    // list points at one rule. The map holds further entry columns to be stored with the result.
    // Blank stores a null exhibition mark, which has to count as not being an exhibition swim; a
    // comparison that null fails would drop the row.
    const struct {
        const char* name;
        const char* time;
        QVariantMap more;
    } entries[] = {
        {"Plain", "30.00", {}},
        {"Scratched", "30.10", {{"scr", -1}}},
        {"Bonus", "30.20", {{"Bonus", -1}}},
        {"Exhib", "30.30", {{"exhibition", -1}}},
        {"Blank", "30.40", {{"exhibition", QVariant()}}},
        {"Dq", "9999.66", {}},
        {"Scr", "9999.77", {}},
        {"Untimed", "", {}},
        {"Nt", "9999.55", {}},
        {"Ns", "9999.88", {}},
    };
    int place = 0;
    for (const auto& e : entries) {
        ++place;
        result(athlete(QString::fromLatin1(e.name), "X"), 1, QString::fromLatin1(e.time), place, 1, place, e.more);
    }
    // The scratched entry, the bonus swim and the entry without a time stay out under all four
    // settings. Each switch adds exactly one name: DQ the 9999.66, SCR the 9999.77 and EXH the
    // exhibition swim. The NT and the NS are listed without any switch.
    const struct {
        bool dq, scr, exh;
        QStringList listed;
    } cases[] = {
        {false, false, false, {"Plain X", "Blank X", "Nt X", "Ns X"}},
        {true, false, false, {"Plain X", "Blank X", "Dq X", "Nt X", "Ns X"}},
        {false, true, false, {"Plain X", "Blank X", "Scr X", "Nt X", "Ns X"}},
        {false, false, true, {"Plain X", "Exhib X", "Blank X", "Nt X", "Ns X"}},
    };
    for (const auto& c : cases) {
        // The order of the names follows the stored places, so an added row appears in the middle:
        // with DQ on, Dq with place 6 stands between Blank and Nt.
        MeetResultsOptions o = options(1, 1);
        o.chkDQ = c.dq;
        o.chkSCR = c.scr;
        o.chkEXH = c.exh;
        run(o);
        EXPECT_EQ(column("NAMEE"), c.listed) << c.dq << c.scr << c.exh;
    }
}

TEST_F(ResultsTest, TimesMarksPointsAndSeedsOfTheRows)
{
    addEvent(1, "GIRLS", 100, "FREESTYLE");
    exec("INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) "
         "VALUES (1, 'Pool', 'Mary', 'Smith', 'Dolphins', '59.32', '06', '15', '11', '')");
    // One row for each form a result can take against a record of 59.32. Equalling the record
    // earns the star as beating it does. Points of 0 print as nothing, not as "0". An exhibition
    // swim shows EX for its place and a blank in the record column, and a DQ shows no place.
    const struct {
        const char* name;
        const char* time;
        QVariantMap more;
        const char* lane;
        const char* shown;
        const char* rec;
        const char* points;
    } rows[] = {
        {"Fast", "45.67", {{"FINALPOINTS", "20"}}, "1", "   45.67", "*", "20"},
        {"Equal", "59.32", {}, "2", "   59.32", "*", ""},
        {"Slow", "62.34", {{"FINALPOINTS", "0"}}, "3", " 1:02.34", "", ""},
        {"Judged", "62.34", {{"FINALJDPLACE", 2}}, "4", "J 1:02.34", "", ""},
        // The mark is looked up without changing the shown time: "J" and the same 8 characters.
        {"Judged fast", "58.10", {{"FINALJDPLACE", 3}}, "5", "J   58.10", "*", ""},
        {"Show", "63.00", {{"exhibition", -1}}, "EX", " 1:03.00", " ", ""},
        {"Disq", "9999.66", {}, "", "      DQ", "", ""},
    };
    int place = 0;
    for (const auto& r : rows) {
        ++place;
        result(athlete(QString::fromLatin1(r.name), "X"), 1, QString::fromLatin1(r.time), place, 1, place, r.more);
    }
    // This sets the same seed for all entries, so it must run after the loop that stores them.
    // 65.20 seconds is expected back as 1:05.20.
    exec("UPDATE entries SET SEEDTIME = '65.20'");
    MeetResultsOptions o = options(1, 1);
    o.chkrecords = true;
    o.ChkPoints = true;
    o.chkDQ = true;
    o.chkEXH = true;
    o.chkSeedTimes = true;
    run(o);
    QStringList expected;
    // Joined with the same bar that lines puts between fields, so a row can be compared as one
    // text.
    for (const auto& r : rows)
        expected << QStringList{r.lane, r.shown, r.rec, r.points, "1:05.20"}.join('|');
    EXPECT_EQ(lines({"LANE", "TIME", "REC", "POINTS", "SEED"}), expected);

    // In heat mode the lane of a DQ stays.
    o.chkheatresults = true;
    // The DQ was stored with place 7 and lane 7, and without heat mode its LANE column was empty
    // in the check above. The options are kept from that run, so heat mode is the sole change.
    run(o);
    EXPECT_EQ(column("LANE").last(), QStringLiteral("7"));
}

// The name is stored in lower case and must come out capitalized. How short it gets depends on the
// layout, and a name that already fits, such as Al Smith, is left whole even where a longer one is
// cut to an initial.
TEST_F(ResultsTest, NamesAgesAndTeamsInTheFormsOfEachLayout)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    const qint32 chris = athlete("christopher", "johnson", 1, "12");
    result(chris, 1, "30.00", 1);
    const qint32 al = athlete("Al", "Smith", 3, "10");
    // The mark for an unattached swimmer outranks the team he was entered with: his rows show
    // UNAT, or UN-UNATTACHED with the full team names in capitals, and not team 3.
    exec("UPDATE athletes SET unat = -1 WHERE ID = ?", {al});
    result(al, 1, "31.00", 2);
    // With the sex shown, the age column is "12  F" in one column and the tighter "12F" in three.
    // In the three-column layout with last names first, a shortened first name keeps a blank after
    // the comma, as in "Johnson, C", and a whole one does not, as in "Smith,Al". Two columns
    // shorten the long name when full team names need the room, but not beside the initials.
    const struct {
        qint16 columns;
        qint16 team;
        bool lastFirst, gender, capTeams;
        QStringList rows;
    } cases[] = {
        {1, 1, false, true, false, {"Christopher Johnson|12  F|SHK", "Al Smith|10  F|UNAT"}},
        {3, 1, false, true, false, {"C. Johnson|12F|SHK", "Al Smith|10F|UNAT"}},
        {3, 1, true, false, false, {"Johnson, C|12|SHK", "Smith,Al|10|UNAT"}},
        {2, 2, false, false, true, {"C. Johnson|12|SHARKS", "Al Smith|10|UN-UNATTACHED"}},
        {2, 1, false, false, false, {"Christopher Johnson|12|SHK", "Al Smith|10|UNAT"}},
    };
    for (const auto& c : cases) {
        MeetResultsOptions o = options(1, 1);
        o.optcolumn = c.columns;
        o.optteam = c.team;
        o.ChkLastFirst = c.lastFirst;
        o.chkgender = c.gender;
        o.chkages = true;
        o.ChkCapTeams = c.capTeams;
        run(o);
        EXPECT_EQ(lines({"NAMEE", "AGE", "TEAM"}), c.rows) << c.columns << c.team << c.lastFirst;
    }
}

TEST_F(ResultsTest, AThreeColumnNameOfFifteenCharactersStaysWholeAndOneOfSixteenIsShortened)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    result(athlete("Abcdefg", "Hijklmn"), 1, "30.00", 1);  // 15 with the blank
    result(athlete("Abcdefg", "Hijklmno"), 1, "31.00", 2); // 16
    MeetResultsOptions o = options(1, 1);
    o.optcolumn = 3;
    run(o);
    EXPECT_EQ(column("NAMEE"), QStringList({"Abcdefg Hijklmn", "A. Hijklmno"}));
}

// A relay team is stored as an athlete whose first name is the relay letter and whose last name is
// the team. The row turns this round, so B and Sharks read SHARKS B when capitals are asked for.
TEST_F(ResultsTest, ARelayRowNamesItsTeamAndLettersAndItsSwimmersOfTheRound)
{
    addEvent(1, "GIRLS", 200, "FREE RELAY", "1", "R");
    const qint32 relay = athlete("B", "Sharks", 1, "10");
    // The number returned is that of the entry, not of the athlete. The swimmers below are tied to
    // the entry through it, so a team that swims two relays can have different swimmers in each.
    const qint32 eid = result(relay, 1, "140.00", 1);
    int position = 0;
    // Three swimmers and not four, to show that the last relay column stays empty.
    for (const char* n : {"Jane|Smith", "Ann|Lee", "Eve|Ray"}) {
        const QStringList parts = QString::fromLatin1(n).split('|');
        const qint32 leg = athlete(parts[0], parts[1], 1, "12");
        // Despite its name, NAMEE holds the number of the swimmer here. F is the round, which has
        // to match the round printed.
        exec("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) VALUES (?, ?, ?, 1, 'F')",
             {eid, leg, ++position});
    }
    MeetResultsOptions o = options(1, 1);
    o.chkrelaynames = true;
    o.chkages = true;
    o.chkgender = true;
    o.chkcapitalize = true;
    run(o);
    // Names are padded to fixed widths, 30 for the team and 16 for a swimmer, so that ages line
    // up. NEXT is 5: two heading lines, the row and two more lines for the swimmers.
    EXPECT_EQ(lines({"NAMEE", "RELAY1", "RELAY2", "RELAY3", "RELAY4", "NEXT"}),
              QStringList({QStringLiteral("SHARKS B").leftJustified(30) +
                           "|" + QStringLiteral("SMITH,JANE").leftJustified(16) + "12 F|" +
                           QStringLiteral("LEE,ANN").leftJustified(16) + "12 F|" + QStringLiteral("RAY,EVE").leftJustified(16) +
                           "12 F||5"}));
}

TEST_F(ResultsTest, SplitsOfARelayOfFourHundredFillFourLines)
{
    addEvent(1, "GIRLS", 400, "FREE RELAY", "1", "R");
    const qint32 relay = athlete("A", "Sharks", 1, "10");
    result(relay, 1, "240.00", 1);
    // Sixteen splits fifteen seconds apart, written as minutes and seconds with the seconds filled
    // to two digits. Split 5 is 75 seconds, so 75/60 gives 1 and 75 % 60 gives 15, stored as
    // 1:15.00.
    for (int n = 1; n <= 16; ++n)
        exec("INSERT INTO splits (ATHLETE, EVENT, ROUND, SPLITNUM, TIME) VALUES (?, 1, 'F', ?, ?)",
             {relay, n, QStringLiteral("%1:%2.00").arg((n * 15) / 60).arg((n * 15) % 60, 2, 10, QLatin1Char('0'))});
    MeetResultsOptions o = options(1, 1);
    // 3 asks for both kinds of splits, the running time and the time of the length itself. The
    // second kind stands in brackets, here [15.00] since each split is fifteen seconds after the
    // one before.
    o.combosplits = 3;
    run(o);
    const QStringList row = lines({"splits1", "splits9", "splits17", "splits25", "splits32", "splits33", "NEXT"});
    ASSERT_EQ(row.size(), 1);
    // The label in cells 1, 9, 17 and 25 shows that a line has eight cells. Cell 32 is the last
    // one filled and 33 is empty, which makes four lines, and with two heading lines and the row
    // NEXT is 7.
    EXPECT_EQ(row[0], QStringLiteral("Splits: |Splits: |Splits: |Splits: |[15.00]||7"));
}

// More splits than the row has cells for must not stop the run. The surplus is left out of the
// row, but the line count is still taken from all seventy.
TEST_F(ResultsTest, SeventyCellsStoreSixtySixAndCountNineLines)
{
    addEvent(1, "GIRLS", 1650, "FREESTYLE");
    const qint32 a = athlete("Ann", "Lee");
    result(a, 1, "1100.00", 1);
    for (int n = 1; n <= 70; ++n)
        exec("INSERT INTO splits (ATHLETE, EVENT, ROUND, SPLITNUM, TIME) VALUES (?, 1, 'F', ?, ?)",
             {a, n, QStringLiteral("%1:%2.00").arg((n * 15) / 60).arg((n * 15) % 60, 2, 10, QLatin1Char('0'))});
    MeetResultsOptions o = options(1, 1);
    o.combosplits = 2;
    run(o);
    // Split 66 is 66 * 15 = 990 seconds, which is 16:30.00. The last stored split would be
    // 17:30.00, so this value also shows that the cells were filled from the front and not from
    // the end.
    EXPECT_EQ(column("splits66"), QStringList({"16:30.00"}));
    EXPECT_EQ(column("NEXT"), QStringList({"12"})); // 2 heading lines, the row, 9 split lines
}

// Each row takes the splits of its own athlete, event and round (the round letter in either case),
// in split order, and nothing stored under another round text.
TEST_F(ResultsTest, EachRowTakesTheSplitsOfItsAthleteEventAndRound)
{
    addEvent(1, "GIRLS", 100, "FREESTYLE");
    addEvent(2, "GIRLS", 50, "FREESTYLE");
    const qint32 ann = athlete("Ann", "Lee");
    const qint32 bea = athlete("Bea", "Ray");
    // Ann swims both events and Bea just the second, so splits mixed up between athletes or
    // between events would show in one of the three rows.
    result(ann, 1, "65.00", 1);
    result(ann, 2, "45.10", 1);
    result(bea, 2, "46.00", 2, 1, 2);
    // Ann's second split is stored before her first, so the order has to come from the split
    // number. Rounds P, X and the empty text must not show up, although X and the empty one carry
    // number 3 and would fill the free third cell. Bea's 31.00 in event 1 has no result to belong
    // to and must appear nowhere.
    const struct {
        qint32 athlete;
        int event;
        const char* round;
        int number;
        const char* time;
    } splits[] = {
        {ann, 1, "F", 2, "1:00.00"}, {ann, 1, "f", 1, "30.00"},  {ann, 1, "P", 1, "29.00"},
        {ann, 1, "X", 3, "1:30.00"}, {ann, 1, "", 3, "1:31.00"}, {bea, 1, "F", 1, "31.00"},
        {ann, 2, "F", 1, "22.00"},   {bea, 2, "F", 1, "22.50"},
    };
    for (const auto& sp : splits)
        exec("INSERT INTO splits (ATHLETE, EVENT, ROUND, SPLITNUM, TIME) VALUES (?, ?, ?, ?, ?)",
             {sp.athlete, sp.event, QString::fromLatin1(sp.round), sp.number, QString::fromLatin1(sp.time)});
    MeetResultsOptions o = options(1, 2);
    o.combosplits = 2;
    run(o);
    EXPECT_EQ(lines({"NAMEE", "splits1", "splits2", "splits3"}),
              QStringList({QStringLiteral("Ann Lee|30.00|1:00.00|"), QStringLiteral("Ann Lee|22.00||"),
                           QStringLiteral("Bea Ray|22.50||")}));
}

TEST_F(ResultsTest, RecordAndCutLinesAndMessagesStandOnEveryRowOfTheEvent)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    threeGirls(1);
    exec("INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) VALUES "
         "(1, 'pool record', 'Ann', 'Lee', 'Sharks', '29.32', '06', '15', '11', '')");
    // A record without a time gives an empty line, but it keeps its place: the team record after
    // it still lands in RECORD3 and does not move up.
    exec("INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) VALUES "
         "(1, 'Meet', 'Bea', 'Kim', 'Dolphins', 'NT', ' ', ' ', ' ', '')");
    // A year of four digits makes the date 6/15/2011, nine characters, where the column holds
    // eight. The expected line below ends in 6/15/201.
    exec("INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) VALUES "
         "(1, 'Team', 'Cyd', 'Day', 'Sharks', '31.50', '6', '15', '2011', '')");
    // The blanks around the first message are dropped. The second, stored as OK, is expected to
    // read back as empty.
    exec("INSERT INTO messages (EVENT, MESSAGE1, MESSAGE2, MESSAGE3) VALUES (1, ' Warm up ', 'OK', '')");
    MeetResultsOptions o = options(1, 1);
    o.chkrecords = true;
    o.chkmessages = true;
    run(o);
    // The record line has fixed columns of 10, 30, 20, 10 and 8 characters, 78 in all. The
    // record's name is put in capitals and cut to its column, so "pool record" with its eleven
    // characters becomes POOL RECOR.
    const QString line1 = QStringLiteral("POOL RECOR") + QStringLiteral("Ann Lee").leftJustified(30) +
                          QStringLiteral("Sharks").leftJustified(20) + QStringLiteral("29.32").rightJustified(10) +
                          QStringLiteral("06/15/11");
    ASSERT_EQ(line1.size(), 78);
    const QStringList rows = lines({"RECORD1", "RECORD2", "RECORD3", "MESSAGE1", "MESSAGE2", "REC", "NEXT"});
    // The record lines and the messages are repeated on the later rows, yet those count as one
    // line, so NEXT is 7 on the first row and 1 on the last. The star on the first row fits the
    // team record: 30.10 is slower than 29.32 but faster than 31.50, while 32.30 on the last row
    // beats neither.
    ASSERT_EQ(rows.size(), 3);
    const QString line3 = QStringLiteral("TEAM      ") + QStringLiteral("Cyd Day").leftJustified(30) +
                          QStringLiteral("Sharks").leftJustified(20) + QStringLiteral("31.50").rightJustified(10) +
                          QStringLiteral("6/15/201");
    EXPECT_EQ(rows[0], line1 + "||" + line3 + "|Warm up||*|7"); // 2 + 2 messages + 2 records + the row
    EXPECT_EQ(rows[2], line1 + "||" + line3 + "|Warm up|||1");
}

TEST_F(ResultsTest, AMixedEventListsTheGirlsThenTheBoysUnderTheirHeadings)
{
    // The boys are stored first and are faster, so the girls can come first through their sex
    // alone. The two boys tie with place 1, and both rows must show it.
    addEvent(1, "MIXED", 50, "FREESTYLE");
    result(athlete("Bo", "Ray", 1, "10", "M"), 1, "30.00", 1);
    result(athlete("Ann", "Lee", 1, "10", "F"), 1, "30.50", 1);
    result(athlete("Cy", "Orr", 1, "10", "M"), 1, "30.00", 1);
    result(athlete("Di", "Fox", 1, "10", "F"), 1, "31.00", 2);
    MeetResultsOptions o = options(1, 1);
    run(o);
    // The heading stands on the first row of each sex and is empty on the next ones.
    EXPECT_EQ(lines({"NAMEE", "GROUP", "LANE"}),
              QStringList({"Ann Lee|GIRLS|1", "Di Fox||2", "Bo Ray|BOYS|1", "Cy Orr||1"}));

    // Mixed relay teams are neither: no sex heading.
    addEvent(2, "MIXED", 200, "FREE RELAY", "1", "R");
    // X is the sex of a mixed team. Such rows must not fall under the girls or the boys, so GROUP
    // stays empty for both teams.
    result(athlete("A", "Sharks", 1, "10", "X"), 2, "140.00", 1);
    result(athlete("A", "Dolphins", 2, "10", "X"), 2, "141.00", 2);
    o = options(2, 2);
    run(o);
    EXPECT_EQ(lines({"GROUP", "LANE"}), QStringList({"|1", "|2"}));
}

TEST_F(ResultsTest, TheRelayTeamsOfAMixedMultiAgeRelayAreListedOnceInTheirGroup)
{
    // The event is stored twice under one number, told apart by the letter in SUB. A query that
    // joins entries to events by the number alone would find each team twice, which is what the
    // list below guards against.
    addEvent(1, "MIXED", 200, "FREE RELAY", "1", "R", "9", "12", "A", "YES");
    addEvent(1, "MIXED", 200, "FREE RELAY", "1", "R", "9", "12", "B", "YES");
    exec("UPDATE events SET Sublow = '9', Subhigh = '10', SubAgeGroup = '9-10' WHERE SUB = 'A'");
    exec("UPDATE events SET Sublow = '11', Subhigh = '12', SubAgeGroup = '11-12' WHERE SUB = 'B'");
    // The age column of a relay team holds the letter of its sub group here. MULTI carries the
    // same choice as a number, 1 for A and 2 for B, and the places start again in each group.
    result(athlete("A", "Sharks", 1, "A", "X"), 1, "150.00", 1, 1, 1, {{"MULTI", 1}});
    result(athlete("A", "Dolphins", 2, "A", "X"), 1, "151.00", 2, 1, 2, {{"MULTI", 1}});
    result(athlete("B", "Sharks", 1, "B", "X"), 1, "140.00", 1, 1, 3, {{"MULTI", 2}});
    result(athlete("B", "Dolphins", 2, "B", "X"), 1, "141.00", 2, 1, 4, {{"MULTI", 2}});
    MeetResultsOptions o = options(1, 1);
    run(o);
    // Each relay team once, under its own group and place.
    QStringList listed;
    // Rows without a time are passed over, so the list holds the results themselves. The name is
    // trimmed because a relay's name is padded, and the remaining fields stay joined: 150.00
    // seconds of the first team gives "Sharks A|2:30.00|1".
    for (const QString& row : lines({"NAMEE", "TIME", "LANE"}))
        if (!row.section(QLatin1Char('|'), 1, 1).trimmed().isEmpty())
            listed << row.section(QLatin1Char('|'), 0, 0).trimmed() + QLatin1Char('|') +
                          row.section(QLatin1Char('|'), 1).trimmed();
    EXPECT_EQ(listed, QStringList({"Sharks A|2:30.00|1", "Dolphins A|2:31.00|2", "Sharks B|2:20.00|1",
                                   "Dolphins B|2:21.00|2"}));
}

// Headings of a masters meet come from the age groups and not from the event's ages. An open group
// keeps its numbers for a single swimmer, Men 90-999, but a relay's is written Mixed 280+.
TEST_F(ResultsTest, MastersRowsCarryTheirAgeGroupHeadings)
{
    meetState().MastersMeet = -1;
    meetState().MeetTypeCode = 3;
    // The first field tells groups for individual events (I) from those for relays (R). The groups
    // are stored out of order on purpose of neither test row: the relay group 280 comes before
    // 100.
    for (const char* g : {"I|25|29", "I|30|34", "I|90|999", "R|280|999", "R|100|119"}) {
        const QStringList p = QString::fromLatin1(g).split('|');
        exec("INSERT INTO agegroups (IR, LOW, HI) VALUES (?, ?, ?)", {p[0], p[1], p[2]});
    }
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    addEvent(2, "BOYS", 50, "FREESTYLE");
    addEvent(3, "MIXED", 200, "FREE RELAY", "1", "R");
    // MASTERSPLACE packs three things at fixed widths: the sex, the low age of the group ending in
    // column 7 and the place ending in column 13. The blanks therefore matter, and the three-digit
    // 280 below has one blank fewer before it.
    result(athlete("Ann", "Lee", 1, "26"), 1, "30.00", 1, 1, 1, {{"MASTERSPLACE", "F    25     1"}});
    result(athlete("Bea", "Kim", 1, "27"), 1, "31.00", 2, 1, 2, {{"MASTERSPLACE", "F    25     2"}});
    result(athlete("Cyd", "Day", 1, "31"), 1, "32.00", 1, 1, 3, {{"MASTERSPLACE", "F    30     1"}});
    result(athlete("Old", "Man", 1, "92", "M"), 2, "60.00", 1, 1, 1, {{"MASTERSPLACE", "M    90     1"}});
    result(athlete("A", "Sharks", 1, "280", "X"), 3, "200.00", 1, 1, 1, {{"MASTERSPLACE", "X   280     1"}});
    MeetResultsOptions o = options(1, 3);
    run(o);
    EXPECT_EQ(column("GROUP"), QStringList({"Women 25-29", "", "Women 30-34", "Men 90-999", "Mixed 280+"}));
    // A group that opens an event takes 4 lines: two heading lines, the group's own heading and
    // the row. One that opens inside an event takes 2, the group's heading and the row.
    EXPECT_EQ(column("NEXT"), QStringList({"4", "1", "2", "4", "4"}));
}

TEST_F(ResultsTest, EvenOnlyVisitsTheEvenNumbersOfTheRange)
{
    // Events outside the range exist too, so event 2, even but below the start of 3, shows that
    // the range still holds.
    for (qint16 n = 1; n <= 10; ++n) {
        addEvent(n, "GIRLS", 50, "FREESTYLE");
        result(athlete(QStringLiteral("G%1").arg(n), "X"), n, "30.00", 1);
    }
    MeetResultsOptions o = options(3, 10);
    o.optnumbers = 2;
    run(o);
    EXPECT_EQ(column("EVNUM"), QStringList({"4", "6", "8", "10"}));
}

TEST_F(ResultsTest, ARangeBackwardsIsToldAndListsNothing)
{
    for (qint16 n = 1; n <= 10; ++n)
        addEvent(n, "GIRLS", 50, "FREESTYLE");
    MeetResultsOptions o = options(10, 5);
    // Two prompts follow each other: the range is refused, and the run then finds no rows to
    // print. Both have to be announced before the run starts.
    expectMsg("Warning", "Please correct your starting and finishing event numbers", vb::OK);
    expectMsg(QString(), "No athletes selected for these events.", vb::OK);
    run(o);
    EXPECT_TRUE(column("NAMEE").isEmpty());
}

TEST_F(ResultsTest, PublicationOrderWalksTheGirlsThenTheBoysByAgeKindAndRewritesTheBoxes)
{
    // Event: sex, low, high.
    const struct {
        // A bound of 0 leaves that side open: 0 to 8 is 8 and under, 17 to 0 is 17 and over, and 0
        // to 0 has no age limit.
        qint16 n;
        const char* sex;
        const char* low;
        const char* high;
    } events[] = {{1, "GIRLS", "11", "12"}, {2, "BOYS", "0", "8"}, {3, "GIRLS", "0", "0"},
                  {4, "GIRLS", "17", "0"}, {5, "GIRLS", "0", "10"}, {6, "GIRLS", "15", "0"},
                  {7, "GIRLS", "0", "8"},  {8, "MIXED", "0", "8"}, {9, "GIRLS", "13", "14"}};
    for (const auto& e : events) {
        addEvent(e.n, e.sex, 50, "FREESTYLE", "1", "I", e.low, e.high);
        result(athlete(QStringLiteral("S%1").arg(e.n), "X", 1, "10", e.sex == QLatin1String("BOYS") ? "M" : "F"), e.n,
               "30.00", 1);
    }
    // The range of 1 to 1 must have no effect, since this order walks the whole meet.
    MeetResultsOptions o = options(1, 1);
    o.optnumbers = 5;
    run(o);
    // The girls come as 8 and under, 10 and under, 15 and over, 17 and over, 11-12, 13-14 and last
    // the event open to all ages; the boys follow. Mixed event 8 belongs to neither sex and is
    // left out.
    EXPECT_EQ(column("EVNUM"), QStringList({"7", "5", "6", "4", "1", "9", "3", "2"}));
    EXPECT_EQ(o.txtstartnum, QStringLiteral("1"));
    EXPECT_EQ(o.txtendnum, QStringLiteral("9")); // the event count, not the eight of the order
}

TEST_F(ResultsTest, ADefinedSequenceVisitsItsPositionsInOrder)
{
    // The events are stored in the order of the sequence, and none of them is next to its neighbor
    // in number, so sorting by number cannot pass for the right order.
    for (qint16 n : {12, 3, 7, 20, 1}) {
        addEvent(n, "GIRLS", 10 * n, "FREESTYLE");
        result(athlete(QStringLiteral("S%1").arg(n), "X"), n, "30.00", 1);
    }
    int order = 0;
    for (qint16 n : {12, 3, 7, 20, 1})
        exec("INSERT INTO allsequences (SEQU, \"ORDER\", EVNUM) VALUES (4, ?, ?)", {++order, n});
    MeetResultsOptions o = options(1, 1);
    o.optnumbers = 4;
    // The choice is a text with the name filled to 40 characters and the sequence number after it.
    // The number is what must match SEQU, so a shorter padding would move it out of its column.
    o.ComboSequences = QStringLiteral("Morning").leftJustified(40) + QStringLiteral("4");
    run(o);
    EXPECT_EQ(column("EVNUM"), QStringList({"12", "3", "7", "20", "1"}));

    // A sequence left chosen under publication order maps nothing.
    o.optnumbers = 5;
    // The events share sex and ages, so publication order falls back to their numbers. The
    // sequence is still named in the options, and its order 12, 3, 7, 20, 1 must not show.
    run(o);
    EXPECT_EQ(column("EVNUM"), QStringList({"1", "3", "7", "12", "20"}));
}

// Here the outer order is the age group and not the event. Cyd from event 1 and Eve from event 2
// share the group 30-34 and stand together after Ann, each with the group in EVENT and its
// negative running number in EVNUM.
TEST_F(ResultsTest, AUsmsRunPassesEachSexAndAgeGroupAndListsEachResultOnce)
{
    meetState().MastersMeet = -1;
    meetState().MeetTypeCode = 3;
    exec("INSERT INTO agegroups (IR, LOW, HI) VALUES ('I', '25', '29')");
    exec("INSERT INTO agegroups (IR, LOW, HI) VALUES ('I', '30', '34')");
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    addEvent(2, "GIRLS", 100, "FREESTYLE", "4");
    // A boys' event outside the range and without entries; it must add no group of its own.
    addEvent(3, "BOYS", 100, "FREESTYLE");
    result(athlete("Ann", "Lee", 1, "26"), 1, "30.00", 1, 1, 1, {{"MASTERSPLACE", "F    25     1"}, {"RI", "I"}});
    result(athlete("Cyd", "Day", 1, "31"), 1, "32.00", 1, 1, 2, {{"MASTERSPLACE", "F    30     1"}, {"RI", "I"}});
    result(athlete("Eve", "Ray", 1, "32"), 2, "62.00", 1, 1, 3,
           {{"MASTERSPLACE", "F    30     1"}, {"RI", "I"}, {"PRELIMTIME", "63.00"}, {"PRELIMPLACE", 1}});
    MeetResultsOptions o = options(1, 2);
    o.chkUSMS = true;
    o.optinclude = 3;
    run(o);
    EXPECT_EQ(lines({"NAMEE", "EVNUM", "EVENT"}),
              QStringList({"Ann Lee|-1|Women 25-29", "Cyd Day|-2|Women 30-34", "Eve Ray|-2|Women 30-34"}));
    // The first texts count thirds of the work. The strip is checked by its first entry and by one
    // that must occur, which leaves the number of other updates open.
    EXPECT_EQ(progress.first(), QStringLiteral("Assembling All Age Groups, Please Wait...   33%"));
    EXPECT_TRUE(progress.contains(QStringLiteral("Assembling All Age Groups, Please Wait...   66%")));
    EXPECT_EQ(o.txtstartnum, QStringLiteral("1"));
    EXPECT_EQ(o.txtendnum, QStringLiteral("2")); // the end box as typed
}

TEST_F(ResultsTest, AnEventWithoutResultsAsksOnceAndNoStopsWithNothingPrinted)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    addEvent(2, "GIRLS", 50, "FREESTYLE");
    addEvent(3, "GIRLS", 50, "FREESTYLE");
    addEvent(4, "GIRLS", 50, "FREESTYLE");
    threeGirls(1);
    threeGirls(4);
    MeetResultsOptions o = options(1, 4);
    // Events 2 and 3 are both empty, but the question comes once, for the first of them. The
    // closing message is the general one as two events were found empty.
    expectMsg("CONTINUE?", "Event 2 has incomplete results.\r\rContinue?", vb::Yes);
    expectMsg(QString(), " Some events have no results.", vb::OK);
    run(o);
    EXPECT_EQ(column("EVNUM"), QStringList({"1", "1", "1", "4", "4", "4"}));
    EXPECT_EQ(printed, QStringLiteral("zarnmeetres1"));

    // Set to something other than 0 so that the check at the end can see the run clear it even
    // when it is broken off.
    meetState().ScoreDivision = 5;
    expectMsg("CONTINUE?", "Event 2 has incomplete results.\r\rContinue?", vb::No);
    run(o);
    // The answer No ends the run at event 2, before event 4 is read. The rows of event 1 remain in
    // the table, but no template is handed over for printing.
    EXPECT_EQ(column("EVNUM"), QStringList({"1", "1", "1"})); // kept for the screen
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(meetState().ScoreOutputMode, 0);
    EXPECT_EQ(meetState().ScoreDivision, 0);
}

// The closing message names the event when only one was found without results, as the question
// before it did: a final not yet swum, under "Print All Times" (its prelims still print) as under
// "Print Finals Only"; with two such events it stays general.
TEST_F(ResultsTest, TheClosingMessageNamesTheOnlyEventWithoutResults)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    threeGirls(1);
    addEvent(2, "GIRLS", 100, "FREESTYLE", "4");
    // Both swimmers have a prelim time and an empty final time, which is how a final still to be
    // swum looks. The event therefore has rows to print but no result in its final.
    result(athlete("Pia", "Pre"), 2, "", 0, 1, 4, {{"PRELIMTIME", "70.00"}, {"PRELIMPLACE", 1}});
    result(athlete("Ria", "Pre"), 2, "", 0, 1, 5, {{"PRELIMTIME", "71.00"}, {"PRELIMPLACE", 2}});
    addEvent(3, "GIRLS", 50, "BACK");
    threeGirls(3);
    addEvent(4, "GIRLS", 50, "FLY");
    // The first two cases differ in the rounds printed: with all times the two prelim rows of
    // event 2 are listed, with finals only they are not, and the message is the same. The third
    // takes in event 4, which has no entries at all, and the second empty event makes the message
    // general.
    const struct {
        int last;
        qint16 include;
        const char* told;
        QStringList events;
    } cases[] = {
        {3, 1, " Event 2 has no results.", {"1", "1", "1", "2", "2", "3", "3", "3"}},
        {3, 3, " Event 2 has no results.", {"1", "1", "1", "3", "3", "3"}},
        {4, 1, " Some events have no results.", {"1", "1", "1", "2", "2", "3", "3", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        MeetResultsOptions o = options(1, c.last);
        o.optinclude = c.include;
        expectMsg("CONTINUE?", "Event 2 has incomplete results.\r\rContinue?", vb::Yes);
        expectMsg(QString(), QString::fromLatin1(c.told), vb::OK);
        run(o);
        // Checked inside the loop, so that a prompt left unanswered is blamed on its own case and
        // not on the next one.
        verifyPrompts();
        EXPECT_EQ(column("EVNUM"), c.events);
    }
}

TEST_F(ResultsTest, NoQuestionForAnEmptyEventOfASingleTeamOrCompetitorRun)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    addEvent(2, "GIRLS", 50, "FREESTYLE");
    threeGirls(1);
    // The lowest number belongs to the first athlete stored, who is Ann1 Lee.
    const qint32 ann = value("SELECT MIN(ID) FROM athletes").toInt();
    MeetResultsOptions team = options(1, 2);
    team.opttype = resultstype::SingleTeam;
    team.comboteamIndex = 1;
    // The team choice is a text with the name in 30 characters and the number in the next 10.
    // Event 2 is empty in this run as well, but no prompt is announced: one team having nobody in
    // an event is no reason to ask.
    team.comboteam = QStringLiteral("Sharks").leftJustified(30) + QStringLiteral("1").leftJustified(10);
    run(team);
    EXPECT_EQ(column("NAMEE").size(), 3);
    MeetResultsOptions one = options(1, 2);
    one.opttype = resultstype::SingleCompetitor;
    // The name in the choice, Ann, differs from the stored Ann1, and the row expected is still
    // hers, so the swimmer has to be found by the number after column 40.
    one.combonames = QStringLiteral("Lee, Ann").leftJustified(40) + QString::number(ann).leftJustified(10);
    run(one);
    EXPECT_EQ(column("NAMEE"), QStringList({"Ann1 Lee"}));
}

TEST_F(ResultsTest, EachStopTellsItsMessageKeepsTheRowsAndPutsTheGlobalsBack)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    addEvent(2, "GIRLS", 50, "FREESTYLE", "4");
    threeGirls(1);
    const qint32 unseeded = athlete("No", "Heat");
    result(unseeded, 2, "30.00", 1, 1, 1, {{"PRELIMTIME", "31.00"}, {"PRELIMPLACE", 1}});
    // Both globals get a value other than 0 before each run, as a run that stops without clearing
    // them would otherwise go unnoticed.
    const auto globalsSet = [] {
        meetState().ScoreOutputMode = 2;
        meetState().ScoreDivision = 3;
    };
    const auto globalsBack = [] { return meetState().ScoreOutputMode == 0 && meetState().ScoreDivision == 0; };

    // Event 1 is a timed final and passes; event 2 has prelims and stops the run. The three rows
    // already written stay.
    MeetResultsOptions heat = options(1, 2);
    heat.chkheatresults = true;
    globalsSet();
    expectMsg("Reminder",
              "Results by heat can only be used on timed final events.\r\rIf you have some timed final events, "
              "create an event sequence\rcontaining only the timed final events.",
              vb::OK);
    run(heat);
    EXPECT_EQ(column("NAMEE").size(), 3);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(globalsBack());

    // A result without a heat number cannot be put under a final heat, so the run must stop at
    // event 2 with the request to seed, again after the rows of event 1.
    exec("UPDATE entries SET FINALHEAT = NULL WHERE EVENT = 2");
    MeetResultsOptions seed = options(1, 2);
    globalsSet();
    expectMsg("Reminder", "You must seed all events first!", vb::OK);
    run(seed);
    EXPECT_EQ(column("NAMEE").size(), 3);
    EXPECT_TRUE(globalsBack());

    // This choice is refused before any work is done, so the three rows seen afterward are still
    // those of the run before.
    MeetResultsOptions both = options(1, 2);
    both.combosplits = 3;
    both.optcolumn = 3;
    globalsSet();
    expectMsg("Reminder", "Cannot print BOTH splits in 3-column mode.", vb::OK);
    run(both);
    EXPECT_EQ(column("NAMEE").size(), 3); // the table is not emptied
    EXPECT_TRUE(globalsBack());

    MeetResultsOptions dual = options(1, 2);
    dual.opttype = resultstype::DualMeet;
    // One more team takes the meet past the two that a dual meet allows. Once its initials are
    // changed below, the same meet is accepted.
    exec("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (4, 'Rays', 'RAY')");
    globalsSet();
    expectMsg("Reminder", "Not a Dual Meet, does not have two teams entered. This choice only for dual meets", vb::OK);
    run(dual);
    EXPECT_TRUE(globalsBack());
    // An unattached team ("UNAT" in any case, as the dual sheet tests it) is not one of the two.
    exec("UPDATE teams SET INITIALS = 'unat-x' WHERE TEAMID = 4");
    globalsSet();
    expectMsg("Corvalen", "Dual Meet Results is not available yet.", vb::OK); // handed over
    run(dual);
    EXPECT_TRUE(globalsBack());

    // None of the entries stored so far has a place by time, which this order needs, so the run
    // asks for event 1 to be opened on the entry screen first.
    MeetResultsOptions order = options(1, 2);
    order.OptOrderA = 2;
    expectMsg("Reminder",
              "Cannot print in TIME order. Choose ENTER RESULTS of event 1. Then touch\r"
              "ALT-N to cycle trhough all the events in your meet and try again.",
              vb::OK);
    globalsSet();
    run(order);
    EXPECT_TRUE(globalsBack());
}

TEST_F(ResultsTest, TheTimeOrderCheckCountsOnlyEntriesThatCanHaveATimePlace)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    // The places by time are set opposite to the final places: Ann has place 2 but time place 1.
    // The rows then show which of the two was used for the order and for the number printed.
    result(athlete("Ann", "Lee"), 1, "31.00", 2, 1, 1, {{"TIMEPLACEFINAL", 1}});
    result(athlete("Bea", "Kim"), 1, "30.00", 1, 1, 2, {{"TIMEPLACEFINAL", 2}});
    // A scratch and an entry without a time carry no time place. If they counted as missing one,
    // the run would stop with the reminder to open the event; no prompt is announced, so it must
    // go through.
    result(athlete("Scr", "Atch"), 1, "32.00", 3, 1, 3, {{"scr", -1}});
    result(athlete("Not", "Swum"), 1, "", 0, 1, 4);
    MeetResultsOptions o = options(1, 1);
    o.OptOrderA = 2;
    run(o);
    EXPECT_EQ(lines({"NAMEE", "LANE"}), QStringList({"Ann Lee|1", "Bea Kim|2"}));
}

TEST_F(ResultsTest, ADivisionRunPlacesWithinTheDivisionAndKeepsHowManyAsked)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    exec("INSERT INTO divisions (NUM, TEAM) VALUES (3, 2)");
    // Odd places go to team 1 and even ones to team 2, the sole team of division 3. The division
    // thus holds overall places 2, 4, 6 and 8.
    for (int p = 1; p <= 8; ++p)
        result(athlete(QStringLiteral("S%1").arg(p), "X", p % 2 ? 1 : 2), 1, QString::number(29 + p) + ".00", p, 1, p);
    MeetResultsOptions o = options(1, 1);
    o.opttype = resultstype::SingleDivision;
    o.comboDIV = QStringLiteral("3");
    o.combohowmany = 3;
    run(o);
    // Places 2, 4 and 6 are numbered again as 1, 2 and 3. S8 would be fourth in the division and
    // falls to the limit of three, which is applied to the new places and not to the old.
    EXPECT_EQ(lines({"NAMEE", "LANE", "division"}), QStringList({"S2 X|1|3", "S4 X|2|3", "S6 X|3|3"}));
}

TEST_F(ResultsTest, TheDivisionTrimLeavesTheScoreRowsOfATeamScoreRun)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    exec("INSERT INTO divisions (NUM, TEAM) VALUES (3, 1)");
    threeGirls(1);
    MeetResultsOptions o = options(1, 1);
    o.opttype = resultstype::SingleDivision;
    o.comboDIV = QStringLiteral("3");
    // One place for each event: of the three girls just the first may remain.
    o.combohowmany = 1;
    o.chkteamscores = true;
    o.ChkAPFormat = true;
    answerSaveFile(path("ap.txt"));
    // Stands in for the scoring screen, which the run calls when team scores are asked for, and
    // leaves one score row. Its division is the one being printed and its LANE of 99 is far above
    // the limit of one, so a trim that looked at those two columns alone would delete it.
    context.scoringScreen = [] {
        meetState().ReportDatabase->execute(
            "INSERT INTO hstable (\"NEXT\", LANE, TIME, IR, SEQUENCE, PLACE, TEAM, POINTS, SEX, division) "
            "VALUES (555, '99', '', 'I', 1, '1', 'Sharks', '10', 'F', '3')");
    };
    expectMsg("AP Results", "File saved as " + path("ap.txt"), vb::OK);
    run(o);
    // The score row survives with its code 555 in NEXT, and one girl is left beside it.
    EXPECT_EQ(lines({"NEXT", "LANE"}), QStringList({"555|99", "3|1"}));
}

TEST_F(ResultsTest, TheProgressStripCountsTheLoopValueAgainstTheEnd)
{
    for (qint16 n = 1; n <= 40; ++n)
        addEvent(n, "GIRLS", 50, "FREESTYLE");
    threeGirls(1);
    threeGirls(21);
    // The percentage is the event number over the last event, not the share of the range done. The
    // range 21 to 40 therefore begins at 21/40, 52.5 cut to 52, and 1 to 40 begins at 1/40, 2.5
    // cut to 2.
    const struct {
        int first, last;
        const char* text;
    } cases[] = {{1, 40, "Assembling Report   2%"}, {21, 40, "Assembling Report   52%"}};
    for (const auto& c : cases) {
        // The texts pile up from run to run, and the check wants the first one of this case.
        progress.clear();
        MeetResultsOptions o = options(c.first, c.last);
        o.txtendnum = QString::number(c.last);
        // Later events are empty: asked once.
        expectMsg("CONTINUE?", QStringLiteral("Event %1 has incomplete results.\r\rContinue?").arg(c.first == 1 ? 2 : 22),
                  vb::Yes);
        expectMsg(QString(), " Some events have no results.", vb::OK);
        run(o);
        ASSERT_FALSE(progress.isEmpty());
        EXPECT_EQ(progress.first(), QString::fromLatin1(c.text));
        EXPECT_EQ(progress.last(), QStringLiteral("Assembling Report   100%"));
    }
    // One event of 200 is half a percent, which is cut to 0, and a 0 is written as no digit at
    // all.
    EXPECT_EQ(resultsProgressText(1, 200, false), QStringLiteral("Assembling Report   %"));
}

namespace
{
// A file name as typed into a save dialog and as the run saves it.
struct TypedName {
    const char* typed;
    const char* saved;
};
} // namespace

TEST_F(ResultsTest, TheWebFileGetsItsExtensionAndACancelEndsWithTheGlobalsBack)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    threeGirls(1);
    QString page;
    ResultsReportProc old = setResultsReport(resultsreport::HTMLReport,
                                             [&](MeetResultsOptions&, MeetResultsState& s, const MeetResultsContext&) {
                                                 page = s.OutputPath;
                                                 meetState().ScoreOutputMode = 0;
                                             });
    MeetResultsOptions o = options(1, 1);
    o.chkHTML = true;
    // Only the file name's own period counts: a folder's is no extension.
    const TypedName names[] = {
        {"Results", "Results.htm"},
        {"my.web/Results", "my.web/Results.htm"},
        {"my.web/Results.page", "my.web/Results.page"},
        {"Results.page", "Results.page"},
        {"meets.2027/day.1/Results", "meets.2027/day.1/Results.htm"},
    };
    for (const auto& n : names) {
        answerSaveFile(QString::fromLatin1(n.typed));
        run(o);
        EXPECT_EQ(page, QString::fromLatin1(n.saved)) << n.typed;
    }

    meetState().ScoreDivision = 4;
    o.chkteamscores = true;
    // An empty name is what a cancelled save dialog returns. The run must then end quietly with
    // both globals at 0, although team scores were asked for as well.
    answerSaveFile(QString());
    run(o);
    EXPECT_EQ(meetState().ScoreOutputMode, 0);
    EXPECT_EQ(meetState().ScoreDivision, 0);
    setResultsReport(resultsreport::HTMLReport, old);
}

// The media text is saved where it was asked for, ".txt" added to a file name without a period
// whatever the folders hold; a file name with a period is kept as typed.
TEST_F(ResultsTest, TheMediaTextGetsItsExtensionFromItsFileNameAlone)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    threeGirls(1);
    // The text is really written in this test, so the folder has to exist beforehand; the run is
    // not expected to create it.
    ASSERT_TRUE(QDir().mkpath(path("meets.2027")));
    const TypedName names[] = {
        {"APResults", "APResults.txt"},
        {"meets.2027/APResults", "meets.2027/APResults.txt"},
        {"meets.2027/AP.results", "meets.2027/AP.results"},
        {"AP.results", "AP.results"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.typed);
        const QString typed = path(QString::fromLatin1(n.typed));
        const QString saved = path(QString::fromLatin1(n.saved));
        MeetResultsOptions o = options(1, 1);
        o.ChkAPFormat = true;
        answerSaveFile(typed);
        // The message names the path with the extension added, so the user is told where the file
        // really is.
        expectMsg("AP Results", "File saved as " + saved, vb::OK);
        run(o);
        verifyPrompts();
        QFile f(saved);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("1. Ann1 Lee, SHK 30.10;"));
        // Where an extension was added, no second file may be left under the name as typed.
        if (typed != saved) {
            EXPECT_FALSE(QFileInfo::exists(typed));
        }
    }
}

TEST_F(ResultsTest, OneEventPerPageBreaksAfterTheLastRowOfEachEventButTheLast)
{
    for (qint16 n = 1; n <= 3; ++n) {
        addEvent(n, "GIRLS", 50, "FREESTYLE");
        threeGirls(n);
    }
    // An event can carry another name in place of its number; event 3 is then expected to read 3A
    // in the rows.
    exec("UPDATE events SET USEALT = 'Y', ALTNAME = '3A' WHERE EVENTNUM = 3");
    MeetResultsOptions o = options(1, 3);
    o.chkoneevent = true;
    run(o);
    // The mark sits on rows 3 and 6, the last rows of events 1 and 2. The ninth row has none, as a
    // break there would add an empty page.
    EXPECT_EQ(column("NEWPAGE"), QStringList({"", "", "Y", "", "", "Y", "", "", ""}));
    EXPECT_EQ(column("EVNUM").last(), QStringLiteral("3A"));
}

TEST_F(ResultsTest, TheSpecialReportsAreHandedTheRangeOrToldMissing)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    threeGirls(1);
    MeetResultsOptions o = options(1, 1);
    o.opttype = resultstype::DqSummary;
    meetState().ScoreDivision = 2;
    // No procedure is registered for this report, so the user is told so, and the run still has to
    // clear the division set above.
    expectMsg(QString(), "DQ Summary is not available yet.", vb::OK);
    run(o);
    EXPECT_EQ(meetState().ScoreDivision, 0);

    qint16 first = 0;
    qint16 last = 0;
    ResultsReportProc old = setResultsReport(resultsreport::TEAMSUMMARYII,
                                             [&](MeetResultsOptions&, MeetResultsState& s, const MeetResultsContext&) {
                                                 first = s.FirstIndex;
                                                 last = s.LastIndex;
                                             });
    o.opttype = resultstype::TeamSummary;
    run(o);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    setResultsReport(resultsreport::TEAMSUMMARYII, old);
}

TEST_F(ResultsTest, TheApTextIsWrittenByteForByteWithTheTeamScoresAndTheRecordsBeaten)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    addEvent(2, "BOYS", 200, "FREE RELAY", "1", "R");
    threeGirls(1);
    const qint32 relay = athlete("A", "Sharks", 1, "10", "M");
    // The entry number again ties the four swimmers to this relay, which prints their names in
    // brackets after the team.
    const qint32 eid = result(relay, 2, "120.00", 1);
    int position = 0;
    for (const char* n : {"Jane|Smith", "Bo|Ray", "Cy|Orr", "Di|Fox"}) {
        const QStringList p = QString::fromLatin1(n).split('|');
        exec("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) VALUES (?, ?, ?, 2, 'F')",
             {eid, athlete(p[0], p[1], 1, "10", "M"), ++position});
    }
    exec("INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) VALUES "
         "(1, 'POOL', 'Ann', 'Lee', 'Sharks', '30.50', '06', '15', '11', '')");
    // Leaves the score rows that the scoring screen would have written. SEQUENCE keeps the two
    // score lists apart, and the code 555 in NEXT marks the rows as scores.
    context.scoringScreen = [] {
        const QString sql = "INSERT INTO hstable (\"NEXT\", IR, SEQUENCE, PLACE, TEAM, POINTS, SEX) "
                            "VALUES (555, ?, ?, ?, ?, ?, ?)";
        Database& r = *meetState().ReportDatabase;
        // Points lose a trailing zero but keep one decimal: 10.50 prints as 10.5, 12 as 12.0 and
        // 0.5 as .5 without the leading zero.
        r.execute(sql, {"T", 1, "1", "Sharks", "10.50", "M"});
        r.execute(sql, {"T", 1, "2", "Dolphins", "0.5", "M"});
        r.execute(sql, {"I", 1, "1", "Ann1 Lee", "20", "F"}); // an individual score row: not a team
        r.execute(sql, {"T", 2, "1", "Dolphins", "12", "F"});
    };
    MeetResultsOptions o = options(1, 2);
    o.chkteamscores = true;
    o.chkrecords = true;
    o.chkrelaynames = true;
    // The record name follows the time that beat it: 30.10 is under 30.50 and gets (POOL), while
    // 31.20 gets nothing.
    EXPECT_EQ(apText(o),
              QStringLiteral("Spring Open 03/15/2024\r\n"
                             "\r\n"
                             "TEAM SCORES\r\n"
                             " \r\n"
                             "MALE TEAMS: \r\n"
                             " 1. Sharks 10.5  2. Dolphins .5 \r\n"
                             " \r\n"
                             "FEMALE TEAMS: \r\n"
                             " 1. Dolphins 12.0 \r\n"
                             "\r\n"
                             " \r\n"
                             " \r\n"
                             "GIRLS 9-10 50Y FREE:\r\n"
                             // exactly 80 once trimmed: written trimmed as one line
                             "1. Ann1 Lee, SHK 30.10 (POOL);  2. Bea1 Kim, SHK 31.20;  3. Cyd1 Day, SHK 32.30;\r\n"
                             " \r\n"
                             " \r\n"
                             "BOYS 9-10 200Y FREE:\r\n"
                             " 1. Sharks A, (Jane Smith, Bo Ray, Cy Orr, Di Fox), 2:00.00; \r\n"));
}

TEST_F(ResultsTest, AnAMeetListsItsSectionsWithTheirOwnPlacesAndTies)
{
    // The cut row of type 2 is there for what it makes of the event: the rows are split by the
    // letter in ABC and headed A DIVISION and B DIVISION.
    exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (1, '', '2', '', '')");
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    // The stored places run from 1 to 5 without a tie, though two pairs swam equal times. The
    // places shown must come from the times within a section.
    const struct {
        const char* name;
        const char* time;
        const char* abc;
    } rows[] = {{"Aa", "30.00", "A"}, {"Ab", "30.00", "A"}, {"Ac", "31.00", "A"}, {"Ba", "32.00", "B"}, {"Bb", "32.00", "B"}};
    int place = 0;
    for (const auto& r : rows) {
        ++place;
        result(athlete(QString::fromLatin1(r.name), "X"), 1, QString::fromLatin1(r.time), place, 1, place,
               {{"ABC", QString::fromLatin1(r.abc)}});
    }
    MeetResultsOptions o = options(1, 1);
    run(o);
    // Aa and Ab share place 1 and Ac follows as 3, the tie using up place 2. Section B starts at 1
    // again, and its ORDER is one higher.
    EXPECT_EQ(lines({"NAMEE", "GROUP", "LANE", "ORDER"}),
              QStringList({"Aa X|A DIVISION|1|2", "Ab X||1|2", "Ac X||3|2", "Ba X|B DIVISION|1|3", "Bb X||1|3"}));
}

TEST_F(ResultsTest, TheCutLettersAndLinesOfAnEventWithARecord)
{
    addEvent(1, "GIRLS", 100, "FREESTYLE");
    exec("INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) "
         "VALUES (1, 'Pool', 'Mary', 'Smith', 'Dolphins', '59.32', '06', '15', '11', '')");
    exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (1, '65.49', '1', 'AAA', '')");
    exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (1, '70.00', '1', 'BBB', '')");
    int place = 0;
    // One time for each outcome: 58.00 beats the record and both cuts, 64.00 both cuts, 68.00 the
    // slower cut and 71.00 none.
    for (const char* t : {"58.00", "64.00", "68.00", "71.00"}) {
        ++place;
        result(athlete(QStringLiteral("S%1").arg(place), "X"), 1, QString::fromLatin1(t), place, 1, place);
    }
    MeetResultsOptions o = options(1, 1);
    o.chkrecords = true;
    o.chkCuts = true;
    run(o);
    // A time gets the letter of the hardest cut it makes and not of all of them, so 58.00 shows
    // the star with a, and not a and b together.
    EXPECT_EQ(column("REC"), QStringList({"*a", "a", "b", ""}));
    EXPECT_EQ(column("cut1").first(), QStringLiteral("AAA           1:05.49 a"));
    EXPECT_EQ(column("cut2").first(), QStringLiteral("BBB           1:10.00 b"));
    EXPECT_EQ(column("NEXT").first(), QStringLiteral("6")); // 2 + a record + two cuts + the row
}

// A diving cut of 200.00 is a score: its line reads "200.00", and only the scores at or above it carry
// its letter, a DQ or an NS never, on paper and on the web page.
TEST_F(ResultsTest, ADivingCutMarksTheScoresAtOrAboveIt)
{
    installResultsWebPage();
    addEvent(1, "GIRLS", 1, "DIVING");
    exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (1, '200.00', '1', 'JO', '')");
    int place = 0;
    // The last two values are the diving codes for a DQ and an NS. In swimming a smaller number is
    // better, so the comparison has to be turned round for diving; otherwise these two and the
    // 150.00 would earn the letter.
    for (const char* score : {"250.10", "200.00", "150.00", ".96", ".95"}) {
        ++place;
        result(athlete(QStringLiteral("D%1").arg(place), "X"), 1, QString::fromLatin1(score), place, 1, place);
    }
    MeetResultsOptions o = options(1, 1);
    o.chkCuts = true;
    o.chkDQ = o.chkSCR = true;
    run(o);
    EXPECT_EQ(column("REC"), QStringList({"a", "a", "", "", ""}));
    EXPECT_EQ(column("cut1").first(), QStringLiteral("JO            200.00 a"));
    const QString html = webPage(o);
    EXPECT_TRUE(html.contains(QStringLiteral("200.00"))) << html.toStdString();
    // 3:20.00 is what 200.00 would become if the score were written as a swimming time of 200
    // seconds.
    EXPECT_FALSE(html.contains(QStringLiteral("3:20.00")));
    EXPECT_FALSE(html.contains(QStringLiteral("DQa")));
    EXPECT_FALSE(html.contains(QStringLiteral("NSa")));
}

namespace
{
// Event 1, girls 8-12 50 breaststroke in three sub groups: 8 & under, 9-10 and 11-12.
class SubGroupResultsTest : public ResultsTest
{
protected:
    // The base set-up has to run first, since it provides the meet the events are added to.
    void SetUp() override
    {
        ResultsTest::SetUp();
        for (const char* sub : {"A", "B", "C"})
            addEvent(1, "GIRLS", 50, "BREAST", "1", "I", "8", "12", QString::fromLatin1(sub), "YES");
        // The ages of the sub groups are set afterward by letter: A is 0 to 8, B 9 to 10 and C 11
        // to 12, while each of the three rows keeps 8 to 12 as the range of the whole event.
        exec(QStringLiteral("UPDATE events SET ShortStroke = 'BREAST', "
                            "subLow = CASE SUB WHEN 'A' THEN '0' WHEN 'B' THEN '9' ELSE '11' END, "
                            "subHigh = CASE SUB WHEN 'A' THEN '8' WHEN 'B' THEN '10' ELSE '12' END"));
    }
};
} // namespace

// Each sub group's rows carry the event's title with the sub group's ages in the place of the age group.
TEST_F(SubGroupResultsTest, ASubGroupsTitleNamesItsAgesInPlaceOfTheEventsAgeGroup)
{
    // MULTI picks the sub group, 1 for A, 2 for B and 3 for C. The title is expected to follow it:
    // 8&UN for Ann and 9-10 for Bea, not 8-12.
    result(athlete("Ann", "Lee", 1, "8"), 1, "40.00", 1, 1, 1, {{"MULTI", 1}});
    result(athlete("Bea", "Kim", 1, "10"), 1, "38.00", 1, 1, 2, {{"MULTI", 2}});
    MeetResultsOptions o = options(1, 1);
    run(o);
    EXPECT_EQ(lines({"NAMEE", "EVENT"}),
              QStringList({"Ann Lee|GIRLS 8&UN 50Y BREAST", "Bea Kim|GIRLS 9-10 50Y BREAST"}));
}

// The media text of a timed-final event in sub groups lists every sub group under its own title.
TEST_F(SubGroupResultsTest, TheApTextOfAnEventInSubGroupsHoldsAllItsSwimmers)
{
    result(athlete("Ann", "Lee", 1, "8"), 1, "40.00", 1, 1, 1, {{"MULTI", 1}});
    result(athlete("Bea", "Kim", 1, "10"), 1, "38.00", 1, 1, 2, {{"MULTI", 2}});
    result(athlete("Cyd", "Day", 1, "9"), 1, "39.00", 2, 1, 3, {{"MULTI", 2}});
    result(athlete("Dot", "Orr", 1, "12"), 1, "36.00", 1, 1, 4, {{"MULTI", 3}});
    result(athlete("Eve", "Fox", 1, "11"), 1, "37.00", 2, 1, 5, {{"MULTI", 3}});
    MeetResultsOptions o = options(1, 1);
    o.chkteamscores = false;
    const QString text = apText(o);
    // Each title is checked together with the swims right after it, so a swimmer listed under the
    // wrong sub group fails the test. The places begin at 1 under each title.
    EXPECT_TRUE(text.contains(QStringLiteral("GIRLS 8&UN 50Y BREAST:\r\n 1. Ann Lee, SHK 40.00; \r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("GIRLS 9-10 50Y BREAST:\r\n 1. Bea Kim, SHK 38.00;  2. Cyd Day, SHK 39.00; \r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("GIRLS 11-12 50Y BREAST:\r\n 1. Dot Orr, SHK 36.00;  2. Eve Fox, SHK 37.00; \r\n")))
        << text.toStdString();
}

namespace
{
// One finalist of the tables below. The heat is the stored number; whether heat 1 or the last heat
// is the top final depends on the seeding of the case.
struct FinalSwim {
    const char* first;
    int place;
    int heat;
    int multi; // 0: not a multi-age event
};

// A final's swimmers as rows: the heat code "555" of a heading shown as "Final: " before the name.
QStringList headedRows(const QStringList& heatAndName)
{
    QStringList headed;
    // A row arrives as "555|Ann Fin" or "-1|Bea Fin"; the part before the bar decides on the
    // prefix and is then dropped, giving "Final: Ann Fin" and "Bea Fin".
    for (const QString& r : heatAndName)
        headed << (r.startsWith(QLatin1String("555|")) ? QStringLiteral("Final: ") : QString()) + r.section('|', 1);
    return headed;
}

// The places and names of the media text in their order ("1. Ann", ...); its lines may break a name.
QStringList apPlaces(const QString& text)
{
    QStringList out;
    // The blanks between first and last name may be a line break, which \s+ accepts. The last name
    // Fin anchors the match, so just swimmers with that last name and a first name of one word are
    // found.
    static const QRegularExpression swim(QStringLiteral("(\\d+)\\. (\\w+)\\s+Fin"));
    for (auto m = swim.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        out << match.captured(1) + QStringLiteral(". ") + match.captured(2);
    }
    return out;
}
} // namespace

// A final's rows go heat by heat, the heat that holds place 1 first whichever way the finals were
// seeded, each heat under its own heading: a swimmer whose place lies past his heat (a finals scratch
// kept at place 10 or 16) stands under his own final's heading. The media text keeps that order.
TEST_F(ResultsTest, AFinalsRowsGoHeatByHeatUnderOneHeadingEach)
{
    // Sorting by place alone would fail the first two cases: Sam, with place 10 in the heat of
    // places 1 and 2, would slip behind the swimmers of the other final. Sorting by heat number
    // alone would fail one direction of seeding.
    const struct {
        const char* seeding;
        std::vector<FinalSwim> swims;
        QStringList headed;
        QStringList ap;
    } cases[] = {
        // Slow to fast: the top final is the last heat.
        {"S->F",
         {{"Ann", 1, 2, 0}, {"Bea", 2, 2, 0}, {"Sam", 10, 2, 0}, {"Cyd", 3, 1, 0}, {"Dot", 4, 1, 0}, {"Eve", 11, 1, 0}},
         {"Final: Ann Fin", "Bea Fin", "Sam Fin", "Final: Cyd Fin", "Dot Fin", "Eve Fin"},
         {"1. Ann", "2. Bea", "10. Sam", "3. Cyd", "4. Dot", "11. Eve"}},
        // Fast to slow: the top final is heat 1, the consolation heat 2 follows with its own heading.
        {"F->S",
         {{"Ann", 1, 1, 0}, {"Bea", 2, 1, 0}, {"Sam", 16, 1, 0}, {"Cyd", 9, 2, 0}, {"Dot", 10, 2, 0}, {"Eve", 11, 2, 0}},
         {"Final: Ann Fin", "Bea Fin", "Sam Fin", "Final: Cyd Fin", "Dot Fin", "Eve Fin"},
         {"1. Ann", "2. Bea", "16. Sam", "9. Cyd", "10. Dot", "11. Eve"}},
        // Fast to slow with three finals, entered out of order.
        {"F->S three finals",
         {{"Gus", 17, 3, 0}, {"Cyd", 9, 2, 0}, {"Ann", 1, 1, 0}, {"Hal", 18, 3, 0}, {"Bea", 2, 1, 0}, {"Dot", 10, 2, 0}},
         {"Final: Ann Fin", "Bea Fin", "Final: Cyd Fin", "Dot Fin", "Final: Gus Fin", "Hal Fin"},
         {"1. Ann", "2. Bea", "9. Cyd", "10. Dot", "17. Gus", "18. Hal"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seeding);
        // The cases use the same event number, so the entries and the event of the case before
        // have to go first.
        exec("DELETE FROM entries");
        exec("DELETE FROM events");
        addEvent(1, "GIRLS", 50, "FREESTYLE", "4");
        int lane = 0;
        for (const FinalSwim& s : c.swims)
            result(athlete(QString::fromLatin1(s.first), "Fin"), 1, QString::number(30 + s.place) + ".00", s.place,
                   s.heat, ++lane % 3 + 1, {{"PRELIMTIME", "40.00"}, {"PRELIMPLACE", s.place}});
        for (qint16 include : {1, 3}) {
            MeetResultsOptions o = options(1, 1);
            o.optinclude = include;
            run(o);
            // The finals rows come first (with all times, the prelims follow).
            EXPECT_EQ(headedRows(lines({"HEAT", "NAMEE"}).mid(0, 6)), c.headed) << include;
        }
        MeetResultsOptions o = options(1, 1);
        o.chkteamscores = false;
        const QString text = apText(o);
        EXPECT_EQ(apPlaces(text), c.ap) << text.toStdString();
    }
}

// A multi-age final lists each sub group's final under its own heading, as before, whichever heat
// number each sub group's final has.
TEST_F(ResultsTest, AMultiAgeFinalHeadsTheFinalOfEachSubGroup)
{
    for (const char* sub : {"A", "B"})
        addEvent(1, "GIRLS", 50, "FREESTYLE", "4", "I", "9", "12", QString::fromLatin1(sub), "YES");
    exec(QStringLiteral("UPDATE events SET subLow = CASE SUB WHEN 'A' THEN '9' ELSE '11' END, "
                        "subHigh = CASE SUB WHEN 'A' THEN '10' ELSE '12' END"));
    // Sub group A swam heat 2 and B heat 1, and both have a place 1. A must still come first, so
    // the sub group goes before the heat in the order.
    const FinalSwim swims[] = {{"Ann", 1, 2, 1}, {"Bea", 2, 2, 1}, {"Cyd", 1, 1, 2}, {"Dot", 2, 1, 2}, {"Eve", 3, 1, 2}};
    int lane = 0;
    for (const FinalSwim& s : swims)
        result(athlete(QString::fromLatin1(s.first), "Fin", 1, s.multi == 1 ? "10" : "12"), 1,
               QString::number(30 + s.place) + ".00", s.place, s.heat, ++lane,
               {{"PRELIMTIME", "40.00"}, {"PRELIMPLACE", s.place}, {"MULTI", s.multi}});
    MeetResultsOptions o = options(1, 1);
    o.optinclude = 3;
    run(o);
    EXPECT_EQ(headedRows(lines({"HEAT", "NAMEE"})),
              QStringList({"Final: Ann Fin", "Bea Fin", "Final: Cyd Fin", "Dot Fin", "Eve Fin"}));
}

namespace
{
// The titles and swims of a media text in their order ("GIRLS 9-10 50Y FREE:", "1. Y01 31.00", ...);
// its lines may break between the words of a swim.
QStringList apSwims(const QString& text)
{
    QStringList out;
    // Two patterns in one, to keep titles and swims in the order of the text. A title fills a
    // whole line up to its colon; the \r is spelled out because the line end is matched just
    // before the \n. A swim may be broken over two lines, so the gaps accept any white space.
    static const QRegularExpression item(
        QStringLiteral("^([A-Z][A-Z0-9&\\- ]+):\\r$|(\\d+)\\.\\s+(\\w+)\\s+Swim,\\s+SHK\\s+([0-9:.]+);"),
        QRegularExpression::MultilineOption);
    for (auto m = item.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        // The first group is filled just for a title. Otherwise the three groups of a swim are put
        // together, so "1. Y01 Swim, SHK 31.00;" becomes "1. Y01 31.00".
        out << (match.hasCaptured(1) ? match.captured(1) + QLatin1Char(':')
                                     : match.captured(2) + QStringLiteral(". ") + match.captured(3) +
                                           QLatin1Char(' ') + match.captured(4));
    }
    return out;
}
} // namespace

// A prelim-final event in two sub groups, 9-10 and 11-12, of twelve finalists each: the media text
// takes every sub group, each under its own title, in the one round it prints for a single-age event.
TEST_F(ResultsTest, TheApTextOfAMultiAgePrelimFinalEventTakesEverySubGroupInItsRound)
{
    for (const char* sub : {"A", "B"})
        addEvent(1, "GIRLS", 50, "FREESTYLE", "4", "I", "9", "12", QString::fromLatin1(sub), "YES");
    exec(QStringLiteral("UPDATE events SET subLow = CASE SUB WHEN 'A' THEN '9' ELSE '11' END, "
                        "subHigh = CASE SUB WHEN 'A' THEN '10' ELSE '12' END"));
    int lane = 0;
    for (int multi = 1; multi <= 2; ++multi)
        for (int place = 1; place <= 12; ++place) {
            // Y for the younger and O for the older sub group, with the place in two digits, so
            // each swimmer's name tells his group and place, as in Y01 or O12.
            const QString first = (multi == 1 ? QStringLiteral("Y") : QStringLiteral("O")) +
                                  QString::number(place).rightJustified(2, QLatin1Char('0'));
            // Finals are 30 plus the place and prelims 40 plus the place: place 3 swims 33.00 in
            // the final after 43.00 in the prelims. The time in the text thus shows which round it
            // was taken from. Places 1-8 swim in heat 2 and the rest in heat 1.
            result(athlete(first, "Swim", 1, multi == 1 ? "10" : "12"), 1, QString::number(30 + place) + ".00", place,
                   place <= 8 ? 2 : 1, ++lane % 8 + 1,
                   {{"PRELIMTIME", QString::number(40 + place) + ".00"}, {"PRELIMPLACE", place}, {"MULTI", multi}});
        }
    // Builds the wanted list for both sub groups, each under its title and numbered from 1.
    // expected(30, 10) begins with "1. Y01 31.00" and ends with "10. O10 40.00".
    const auto expected = [](int secondsBase, int howMany) {
        QStringList out;
        for (int multi = 1; multi <= 2; ++multi) {
            out << (multi == 1 ? QStringLiteral("GIRLS 9-10 50Y FREE:") : QStringLiteral("GIRLS 11-12 50Y FREE:"));
            for (int place = 1; place <= howMany; ++place)
                out << QStringLiteral("%1. %2%3 %4.00")
                           .arg(place)
                           .arg(multi == 1 ? "Y" : "O")
                           .arg(QString::number(place).rightJustified(2, QLatin1Char('0')))
                           .arg(secondsBase + place);
        }
        return out;
    };
    // A limit of 0 means no limit. A limit of 10 applies to each sub group by itself, so twenty
    // swims remain and not ten.
    const struct {
        qint16 include;
        qint16 howMany;
        QStringList swims;
    } cases[] = {
        {1, 0, expected(30, 12)}, // all times: the finals only
        {3, 0, expected(30, 12)},
        {2, 0, expected(40, 12)}, // prelims only: each sub group's prelims
        {3, 10, expected(30, 10)},
        {1, 10, expected(30, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("include %1, how many %2").arg(c.include).arg(c.howMany).toStdString());
        MeetResultsOptions o = options(1, 1);
        o.optinclude = c.include;
        o.combohowmany = c.howMany;
        const QString text = apText(o);
        EXPECT_EQ(apSwims(text), c.swims) << text.toStdString();
    }
}

// A row without a place (a scratch or a DQ) is written without a place and its period, individual and
// relay, with or without the swimmers; an exhibition swim keeps its "EX.".
TEST_F(ResultsTest, TheApTextWritesARowWithoutAPlaceWithoutItsPeriod)
{
    addEvent(1, "BOYS", 100, "FREESTYLE");
    // The scratch and the DQ are stored with places 8 and 9, so the missing place in the text
    // comes from their result and not from an empty column. The exhibition swim has place 10 and
    // is written EX. instead.
    result(athlete("Al", "Fin", 1, "10", "M"), 1, "66.87", 7);
    result(athlete("Bo", "Fin", 1, "10", "M"), 1, "9999.77", 8);
    result(athlete("Cy", "Fin", 1, "10", "M"), 1, "9999.66", 9);
    result(athlete("Ed", "Fin", 1, "10", "M"), 1, "70.00", 10, 1, 4, {{"EXHIBITION", -1}});
    addEvent(2, "BOYS", 200, "FREE RELAY", "1", "R");
    // The number kept is that of team A, the one disqualified, and just this team gets swimmers.
    // Team B is stored second but has place 1, so it must be written first.
    const qint32 eid = result(athlete("A", "Sharks", 1, "10", "M"), 2, "9999.66", 2);
    result(athlete("B", "Sharks", 1, "10", "M"), 2, "130.00", 1, 1, 2);
    int position = 0;
    for (const char* n : {"Jo", "Bo", "Cy", "Di"})
        exec("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) VALUES (?, ?, ?, 2, 'F')",
             {eid, athlete(QString::fromLatin1(n), "Leg", 1, "10", "M"), ++position});
    MeetResultsOptions o = options(1, 2);
    o.chkSCR = true;
    o.chkDQ = true;
    o.chkEXH = true;
    // The individual event has to read the same with and without the swimmers' names; the relay
    // line alone changes.
    for (const bool names : {false, true}) {
        SCOPED_TRACE(names);
        o.chkrelaynames = names;
        const QString text = apText(o);
        // Over 80: broken at the last blank before it.
        EXPECT_TRUE(text.contains(QStringLiteral("BOYS 9-10 100Y FREE:\r\n"
                                                 "7. Al Fin, SHK 1:06.87;  Bo Fin, SHK SCR;  Cy Fin, SHK DQ;  EX. Ed Fin, SHK\r\n"
                                                 "1:10.00;\r\n")))
            << text.toStdString();
        const QString relay = names ? QStringLiteral(" 1. Sharks B 2:10.00;  Sharks A, (Jo Leg, Bo Leg, Cy Leg, Di Leg), DQ; \r\n")
                                    : QStringLiteral(" 1. Sharks B 2:10.00;  Sharks A DQ; \r\n");
        EXPECT_TRUE(text.contains(QStringLiteral("BOYS 9-10 200Y FREE:\r\n") + relay)) << text.toStdString();
        // A place left out while its period is still written would show as a period between two
        // blanks.
        EXPECT_FALSE(text.contains(QStringLiteral(" . "))) << text.toStdString();
    }
}

// In a masters meet a mixed event keeps each group's masters heading (in the USMS format its event
// title) where the sex changes; an age-group meet's mixed event still heads its girls and its boys.
TEST_F(ResultsTest, AMastersMixedEventKeepsItsAgeGroupHeadings)
{
    meetState().MastersMeet = -1;
    meetState().MeetTypeCode = 3;
    for (const char* g : {"I|18|24", "I|25|29", "R|100|119", "R|120|159"}) {
        const QStringList p = QString::fromLatin1(g).split('|');
        exec("INSERT INTO agegroups (IR, LOW, HI) VALUES (?, ?, ?)", {p[0], p[1], p[2]});
    }
    addEvent(1, "MIXED", 50, "FREESTYLE");
    addEvent(2, "MIXED", 200, "FREE RELAY", "1", "R");
    // Stores a swimmer with place 1 in heat 1 whatever the time, so the order within a group has
    // to come from the masters place. The mark for individual or relay follows from the event
    // number.
    const auto swim = [&](const char* first, const char* sex, const char* age, qint16 event, const char* time,
                          const char* mastersplace) {
        result(athlete(QString::fromLatin1(first), "Mas", 1, QString::fromLatin1(age), QString::fromLatin1(sex)), event,
               QString::fromLatin1(time), 1, 1, ++lane,
               {{"MASTERSPLACE", QString::fromLatin1(mastersplace)}, {"RI", event == 1 ? "I" : "R"}});
    };
    swim("Wa", "F", "19", 1, "30.00", "F    18     1");
    swim("Wb", "F", "20", 1, "31.00", "F    18     2");
    swim("Wc", "F", "26", 1, "32.00", "F    25     1");
    swim("Ma", "M", "19", 1, "28.00", "M    18     1");
    swim("Mb", "M", "27", 1, "29.00", "M    25     1");
    // A relay's age is stored like a swimmer's: 110 falls in the relay group 100-119 and 130 in
    // 120-159. The sex F, M or X gives the heading Female, Male or Mixed, where swimmers have
    // Women and Men.
    swim("F", "F", "110", 2, "130.00", "F   100     1");
    swim("M", "M", "110", 2, "120.00", "M   100     1");
    swim("N", "M", "130", 2, "121.00", "M   120     1");
    swim("X", "X", "110", 2, "125.00", "X   100     1");
    MeetResultsOptions o = options(1, 2);
    run(o);
    // Women, men, then the relays: women, men of two groups, a mixed team.
    EXPECT_EQ(column("GROUP"), QStringList({"Women 18-24", "", "Women 25-29", "Men 18-24", "Men 25-29", "Female 100-119",
                                            "Male 100-119", "Male 120-159", "Mixed 100-119"}));

    o = options(1, 2);
    o.chkUSMS = true;
    run(o);
    // The USMS layout swaps the columns at the head of a group: the group stands in EVENT and the
    // event's title, without its sex, in GROUP. The second row of a group keeps the full title in
    // EVENT and leaves GROUP empty.
    EXPECT_EQ(lines({"EVENT", "GROUP"}),
              QStringList({"Women 18-24|9-10 50Y FREE", "MIXED 9-10 50Y FREE|", "Women 25-29|9-10 50Y FREE",
                           "Men 18-24|9-10 50Y FREE", "Men 25-29|9-10 50Y FREE", "Female 100-119|9-10 200Y FREE",
                           "Male 100-119|9-10 200Y FREE", "Male 120-159|9-10 200Y FREE",
                           "Mixed 100-119|9-10 200Y FREE"}));

    // An age-group meet: the girls and the boys under their headings.
    meetState().MastersMeet = 0;
    meetState().MeetTypeCode = 1;
    o = options(1, 1);
    run(o);
    EXPECT_EQ(column("GROUP"), QStringList({"GIRLS", "", "", "BOYS", ""}));
}
