/*
 * Builds SD3 files in memory, imports them into a test meet and compares the stored rows,
 * questions, reports and totals with what the records should bring. Most tests follow one path:
 * records from the sdifin helpers, wrapped by rays or sdifLines, go to import with an option and
 * scripted answers, and queries then read the database. Where a case must start fresh the team,
 * swimmer and entry tables are emptied, while the events stay. One test carries on into seeding
 * and the heat sheet, and another compares the result with a HY3 import of the same meet.
 */
#include "exchange/hy3import.h"
#include "exchange/sdifimportmeet.h"
#include "platform/savefailure.h"
#include "sdifimportfixture.h"
#include "seeding/seeding.h"
#include "sheets/sheetoptions.h"
#include "support/foreignlock.h"
#include "support/hy3writer.h"
#include "support/printedreports.h"

// The import of SD3 files written at the public record columns into the meet: teams, swimmers,
// entries with times and splits, relays, the questions, the one transaction and the reports.

namespace
{
using namespace sdifin;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

class SdifImportMeetTest : public SdifImportTest
{
protected:
    // Each test starts in a meet entered by times with the event program in place. Tests of entry
    // by heat and lane call setMeet again with true as its second argument. Event 45 is not in the
    // program, which is why tests use it for an entry that must be refused.
    void SetUp() override
    {
        SdifImportTest::SetUp();
        setMeet(S("Y"));
        addProgram();
    }

    QByteArray rays(std::initializer_list<QByteArray> records)
    {
        QByteArray out = sdifLines({a0(), b1(), c1("IL", "RAYS", "Riverside Rays Swim Team")});
        for (const QByteArray& r : records)
            out += r + "\r\n";
        return out + z0() + "\r\n";
    }

    // An entry of the girls' 1 metre diving, event 31, added to the program.
    Swim dive(const char* score)
    {
        // Adds the event as a side effect, so the dive has to be built before the file is
        // imported, or its entry would name an event the program does not hold. The score goes
        // into the seed field; a test that wants a finals score sets it on the returned Swim.
        addEvent(31, S("GIRLS"), S("9"), S("10"), 1, S("DIVING"));
        return Swim{.event = "  31", .distance = "   1", .stroke = "H", .seed = score};
    }
};

TEST_F(SdifImportMeetTest, AFileFromAnotherProgramBringsItsTeamSwimmersEntriesAndSplits)
{
    // Jane's places give a prelim place of 1 and a final place of 2, but she has no prelim time.
    // The stored row is expected with PRELIMPLACE 0 and FINALPLACE 2, so a place without a result
    // in its round is not kept.
    Swim jane;
    jane.finals = " 1:12.50";
    jane.finalHeatLane = " 3 4";
    jane.places = "  1  2";
    // Copied from the first swim, so it still carries final heat 3 and lane 4. With the finals
    // time cleared, the expected row has heat 0 and lane 0: the final's heat and lane are not
    // taken for a swim without a final.
    Swim jane50 = jane;
    jane50.event = "   3";
    jane50.distance = "  50";
    jane50.seed = "   35.10";
    jane50.finals = "";
    jane50.places = "";
    // Covers the awkward fields of a D0: an apostrophe, a first name longer than ten letters, a
    // middle initial and a blank birth date. No D3 follows, so he also has no registration.
    Swim chris;
    chris.name = "O'Brien, Christopher A";
    chris.dob = "        ";
    chris.age = "10";
    chris.event = "   5";
    ASSERT_TRUE(import(rays({d0(jane), d3("01234567890123", "Janie"),
                             g0("Smith, Jane", {"17.50", "36.10", "55.20", "1:12.50"}), d0(jane50), d0(chris)})));

    // The team name is stored in capitals and cut to 20 characters, which leaves "RIVERSIDE RAYS
    // SWIM " with its closing blank. The blanks that pad the postal code in the C1 are gone.
    EXPECT_EQ(rows(S("SELECT NAMEE, INITIALS, LSC, trim(ADDR1), trim(CITY), STATE, ZIP, DBID FROM teams")),
              QList<QStringList>({{S("RIVERSIDE RAYS SWIM "), S("RAYS"), S("IL"), S("12 Harbor Road"), S("Riverside"),
                                   S("IL"), S("60546"), S("-1")}}));
    const QString team = one(S("SELECT TEAMID FROM teams"));
    // Short first names are padded to 10 characters and last names to 20, while "Christopher"
    // keeps all 11 letters. A blank birth date is stored as 01/01/1990 with DOB null, so DOB, and
    // not BIRTHDATE, tells whether a date was given.
    EXPECT_EQ(rows(S("SELECT FIRST, LAST, MI, NICKNAME, BIRTHDATE, DOB IS NULL, SEX, AGE, REG, CLUB, IR, DBID "
                     "FROM athletes ORDER BY ID")),
              QList<QStringList>({{S("Jane      "), S("Smith               "), S(" "), S("Janie"), S("06/15/2010"),
                                   S("0"), S("F"), S("09  "), S("01234567890123"), team, S("I"), S("-2")},
                                  {S("Christopher"), S("O'Brien             "), S("A"), S(" "), S("01/01/1990"),
                                   S("1"), S("F"), S("10  "), QString(), team, S("I"), S("-3")}}));
    EXPECT_EQ(rows(S("SELECT a.LAST, e.EVENT, e.SEEDTIME, e.SEEDCOURSE, e.FINALTIME, e.FINALHEAT, e.FINALLANE, "
                     "e.PRELIMPLACE, e.FINALPLACE, e.RI, e.DBID, e.HASCHANGED, e.ovc, e.EXHIBITION FROM entries e "
                     "JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY e.EID")),
              QList<QStringList>({{S("Smith               "), S("1"), S("75.32"), S("Y"), S("72.50"), S("3"), S("4"),
                                   S("0"), S("2"), S("I"), S("-2"), S("-1"), S("0"), S("0")},
                                  {S("Smith               "), S("3"), S("35.10"), S("Y"), S(" "), S("0"), S("0"),
                                   S("0"), S("0"), S("I"), S("-3"), S("-1"), S("0"), S("0")},
                                  {S("O'Brien             "), S("5"), S("75.32"), S("Y"), S(" "), S("0"), S("0"),
                                   S("0"), S("0"), S("I"), S("-4"), S("-1"), S("0"), S("0")}}));
    // The four times of the G0 are cumulative, so they are stored as they come: the text is
    // right-aligned in 8 characters, and dectime holds the same time in seconds, 1:12.50 being
    // 72.50.
    EXPECT_EQ(rows(S("SELECT EVENT, SPLITNUM, \"TIME\", \"ROUND\", dectime FROM splits ORDER BY SPLITNUM")),
              QList<QStringList>({{S("1"), S("1"), S("   17.50"), S("F"), S("17.50")},
                                  {S("1"), S("2"), S("   36.10"), S("F"), S("36.10")},
                                  {S("1"), S("3"), S("   55.20"), S("F"), S("55.20")},
                                  {S("1"), S("4"), S(" 1:12.50"), S("F"), S("72.50")}}));
    // The counts agree with two new swimmers, three individual entries, no relay, no relay leg and
    // one team. The relay test further down expects 3, 0, 1, 3, 1 for three leg swimmers, one
    // relay and its three legs.
    EXPECT_EQ(totals, (std::vector<qint32>{2, 3, 0, 0, 1}));
    EXPECT_EQ(textTitled(S("INVALID DATA")),
              S("There are 1 entries without a Date of Birth.\r\rPlease notify the coach of this team that NO VALID "
                "High School or USA\rSwimming data can be passed on from this meet without this data."));
    // The swimmer without a registration is listed once per entry; nothing failed, so no zarncomma.
    EXPECT_EQ(reports, QStringList({S("zarnusa")}));
    EXPECT_EQ(missingRegs, QList<QStringList>({{S("Christopher"), S("O'Brien"), S("10"),
                                                S("RIVERSIDE RAYS SWIM"), S("RAYS"), S("No USA#")}}));
}

// Imports one file under each option and once with a conversion factor. The file holds a swim with
// a final and splits, a swim without a final, a dive, and an entry for event 45, which is not in
// the program.
TEST_F(SdifImportMeetTest, TheImportOptionsDecideWhatAnEntryHolds)
{
    Swim free;
    free.seed = "   30.00";
    free.finals = " 1:02.34";
    Swim noFinals = free;
    noFinals.event = "   3";
    noFinals.finals = "";
    const QByteArray file = rays({d0(free), g0("Smith, Jane", {"30.10", "1:02.34"}), d0(noFinals),
                                  d0(dive("  250.50")), d0(Swim{"Day, Cyd", "06152010", "09", "F", "  45"})});
    const QString swims = S("SELECT EVENT, SEEDTIME, FINALTIME FROM entries ORDER BY EVENT");
    struct Case {
        int option;
        bool convert;
        QList<QStringList> entries;
        int notImported;
    };
    const Case cases[] = {
        {1, false, {{S("1"), S("30.00"), S("62.34")}, {S("3"), S("30.00"), S(" ")}, {S("31"), S("250.50"), S(" ")}}, 1},
        // Results made seed times: the finals time; a swim without one has no time, a dive a blank.
        {2, false, {{S("1"), S("62.34"), S(" ")}, {S("3"), S("9999.55"), S(" ")}, {S("31"), S(" "), S(" ")}}, 1},
        // The factor doubles swims, seeds and results alike, never diving.
        {1, true, {{S("1"), S("60.00"), S("124.68")}, {S("3"), S("60.00"), S(" ")}, {S("31"), S("250.50"), S(" ")}}, 1},
        // Names only: no entry, nothing listed; the splits are kept.
        {3, false, {}, 0},
    };
    // The tables are emptied for each case because a team already in the meet makes the import ask
    // whether to add to it, and no answer is scripted here.
    for (const Case& c : cases) {
        for (const char* t : {"teams", "athletes", "entries", "splits"})
            db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
        // The factor 2.0 is passed in every case but has an effect just where convert is true:
        // 30.00 becomes 60.00 and 62.34 becomes 124.68, while the diving score stays 250.50.
        ASSERT_TRUE(import(file, c.option, {}, c.convert, 2.0F)) << c.option;
        EXPECT_EQ(rows(swims), c.entries) << c.option << c.convert;
        EXPECT_EQ(notImported.size(), c.notImported) << c.option;
        // Two swimmers come in under every option: Jane Smith, whose three entries find the same
        // row, and Cyd Day, who is stored although her one entry is refused.
        EXPECT_EQ(one(S("SELECT COUNT(*) FROM athletes")), S("2")) << c.option;
        // Option 2 turns the results into seeds and leaves no result behind, so the splits of the
        // final are not stored either. Under names only they are kept although there is no entry.
        EXPECT_EQ(one(S("SELECT COUNT(*) FROM splits")), c.option == 2 ? S("0") : S("2")) << c.option;
    }
}

// No swim is under 10 seconds: such a seed is no time, as a swimmer's, a relay's and a finals time
// made the seed; a result stays as swum and a diving score under 10 stays a score.
TEST_F(SdifImportMeetTest, ASwimmingSeedUnderTenSecondsIsNoTime)
{
    // The three swims stand on both sides of the bound: 9.32 becomes the no-time value 9999.55,
    // 10.00 is kept, so the bound itself still counts as a time, and the final of 9.87 stays
    // because it is a result and not a seed.
    const Swim fast{.seed = "    9.32"};
    const Swim ten{.event = "   3", .seed = "   10.00"};
    const Swim swum{.event = "   5", .seed = " 1:02.00", .finals = "    9.87"};
    const QByteArray file =
        rays({d0(fast), d0(ten), d0(swum), d0(dive("    9.50")), e0("A", " 19", "    9.32")});
    const QString swims = S("SELECT EVENT, SEEDTIME, FINALTIME FROM entries ORDER BY EVENT");
    ASSERT_TRUE(import(file));
    EXPECT_EQ(rows(swims), QList<QStringList>({{S("1"), S("9999.55"), S(" ")},
                                               {S("3"), S("10.00"), S(" ")},
                                               {S("5"), S("62.00"), S("9.87")},
                                               {S("19"), S("9999.55"), S(" ")},
                                               {S("31"), S("9.50"), S(" ")}}));
    // "Make Meet Time a Seed Time".
    for (const char* t : {"teams", "athletes", "entries"})
        db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
    // Under option 2 the final of 9.87 is what becomes the seed, so the same swim that kept its
    // result above is now seeded with 9999.55, and its own seed field of 1:02.00 is not used in
    // its place.
    ASSERT_TRUE(import(file, 2));
    EXPECT_EQ(one(S("SELECT SEEDTIME || '|' || FINALTIME FROM entries WHERE EVENT = 5")), S("9999.55| "));
}

// "Make Meet Time a Seed Time" on a league's file of prelims and finals: the seed is the finals time,
// and a swim without one (a prelim time alone, a finals "DNF", a relay that swam no final) is seeded
// with the swimmers without a time, after every time, never in the fastest lanes; a diver without a
// finals score keeps a blank score. A meet entered by heat and lane takes the file's heats and
// lanes, and option 1 the seed fields, as ever.
TEST_F(SdifImportMeetTest, MeetTimesAsSeedsSeedASwimWithoutAFinalsTimeWithTheNoTimes)
{
    // Four swimmers in one event, two of them without a usable final: Ann has just a prelim time,
    // and Bea's final is a DNF. Both also have good seed fields and fast prelims, so if either
    // value were taken as the seed it would show in the expected rows.
    Swim ann{.name = "Ash, Ann", .seed = " 1:02.00", .prelim = " 1:01.00", .prelimHeatLane = " 1 3"};
    Swim bea{.name = "Bay, Bea", .seed = " 1:03.00", .prelim = " 1:00.00", .finals = "     DNF",
             .prelimHeatLane = " 1 4", .finalHeatLane = " 1 5"};
    // Cyd and Dee have finals of 59.00 and 1:05.00. Their prelim and final lanes differ on
    // purpose, so the part on entry by heat and lane can tell which pair was read.
    Swim cyd{.name = "Cole, Cyd", .seed = " 1:04.00", .finals = "   59.00", .prelimHeatLane = " 2 3",
             .finalHeatLane = " 1 4"};
    Swim dee{.name = "Dunn, Dee", .seed = " 1:05.00", .finals = " 1:05.00", .prelimHeatLane = " 2 4",
             .finalHeatLane = " 1 3"};
    Swim fay = dive("  200.00");
    fay.name = "Fox, Fay";
    fay.finals = "  250.50";
    fay.finalHeatLane = " 1 1";
    Swim gia = dive("  210.00");
    gia.name = "Gray, Gia";
    // The relays' prelim heat and lane (82-85), where a meet entered by heat and lane reads them.
    auto placed = [](QByteArray e0, const char* heatLane) { return e0.replace(81, 4, heatLane); };
    // Relay A has no finals time and relay B has 2:10.00, so under option 2 B must be seeded ahead
    // of A, although A has the faster seed field, 2:20.00 against 2:30.00.
    const QByteArray file =
        rays({d0(ann), d0(bea), d0(cyd), d0(dee), d0(fay), d0(gia), placed(e0("A", " 19", " 2:20.00"), " 1 2"),
              placed(e0("B", " 19", " 2:30.00", " 2:10.00"), " 1 5")});
    // Puts all events on the same footing for the seeding run: six lanes, a single age group and
    // one course, so that the lanes expected below follow from the seeds alone.
    db().execute(S("UPDATE events SET lanes = '6', finals = 'F->S', Prelims = 'F->S', multiage = 'NO', "
                   "SUB = '', COURSE = 'Y'"));
    // A relay's row has the team name as LAST and its letter as FIRST, so the letter is added for
    // relays to keep A and B apart in the list and in its order.
    const QString byName = S("SELECT e.EVENT, trim(a.LAST) || CASE e.RI WHEN 'R' THEN ' ' || a.FIRST ELSE '' END, "
                             "e.SEEDTIME, e.PRELIMTIME, e.FINALTIME, e.FINALHEAT || '/' || e.FINALLANE "
                             "FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY e.EVENT, 2");
    // Each entry as "event name" and these fields, in this order.
    auto listed = [this](const QString& fields, const QString& order = S("e.EVENT, a.LAST, a.FIRST")) {
        // Joins the rows into one string so that a whole seeding can be compared in one line. The
        // inner query is sorted before group_concat reads it, and the caller chooses that order.
        return one(S("SELECT group_concat(line, ', ') FROM (SELECT e.EVENT || ' ' || trim(a.LAST) || ' ' || "
                     "trim(a.FIRST) || %1 AS line FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY %2)")
                       .arg(fields, order));
    };
    auto clear = [this] {
        for (const char* t : {"teams", "athletes", "entries", "relaynames"})
            db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
    };

    ASSERT_TRUE(import(file, 2));
    // The no-time value goes to Ash, Bay and relay A, who have no final time, and a blank to Gray,
    // the diver without a finals score. Prelim and final columns are blank throughout because
    // option 2 keeps no results.
    EXPECT_EQ(rows(byName), QList<QStringList>({
                                {S("1"), S("Ash"), S("9999.55"), S(" "), S(" "), S("0/0")},
                                {S("1"), S("Bay"), S("9999.55"), S(" "), S(" "), S("0/0")},
                                {S("1"), S("Cole"), S("59.00"), S(" "), S(" "), S("0/0")},
                                {S("1"), S("Dunn"), S("65.00"), S(" "), S(" "), S("0/0")},
                                {S("19"), S("RIVERSIDE RAYS SWIM A"), S("9999.55"), S(" "), S(" "), S("0/0")},
                                {S("19"), S("RIVERSIDE RAYS SWIM B"), S("130.00"), S(" "), S(" "), S("0/0")},
                                {S("31"), S("Fox"), S("250.50"), S(" "), S(" "), S("0/0")},
                                {S("31"), S("Gray"), S(" "), S(" "), S(" "), S("0/0")},
                            }));
    SeedRun run;
    run.Text1 = S("1");
    run.Text2 = S("31");
    // The closing message has to be expected before SEEDNOW runs, since the run itself raises it.
    // verifyPrompts then fails the test if the message did not come.
    expectMsg(QString(), QString::fromLatin1(seedmsg::Complete).arg(S("1"), S("31")), vb::OK);
    SEEDNOW(run);
    verifyPrompts();
    // Six lanes, fastest in 3, then 4, 2, 5; the divers in their order.
    EXPECT_EQ(listed(S("' ' || e.FINALHEAT || '/' || e.FINALLANE"), S("e.EVENT, e.FINALHEAT, e.FINALLANE")),
              S("1 Ash Ann 1/2, 1 Cole Cyd 1/3, 1 Dunn Dee 1/4, 1 Bay Bea 1/5, 19 RIVERSIDE RAYS SWIM B 1/3, "
                "19 RIVERSIDE RAYS SWIM A 1/4, 31 Fox Fay 1/0, 31 Gray Gia 2/0"));
    // The heat sheet the director prints: no time shown for the swims without one, the blank score
    // dives last.
    HeatSheetOptions o;
    o.txtstartnum = S("1");
    o.txtendnum = S("31");
    o.optteam = 1;
    o.chkseedtimes = true;
    HeatSheetBuilder sheet;
    // Sequence prepares the sheet and may stop the build, so StopBuild is checked before PRINTNOW.
    // The printed rows are then read from hstable in the report database, in the order in which
    // they were added.
    Sequence(o, sheet);
    ASSERT_FALSE(sheet.StopBuild);
    PRINTNOW(o, sheet);
    EXPECT_EQ(rows(S("SELECT EVNUM, HEAT, LANE, trim(NAMEE), trim(TIME) FROM hstable ORDER BY rowid"), reportDb()),
              QList<QStringList>({{S("1"), S("1"), S("2"), S("Ann Ash"), S("NT")},
                                  {S("1"), S("1"), S("3"), S("Cyd Cole"), S("59.00")},
                                  {S("1"), S("1"), S("4"), S("Dee Dunn"), S("1:05.00")},
                                  {S("1"), S("1"), S("5"), S("Bea Bay"), S("NT")},
                                  {S("19"), S("1"), S("3"), S("RAYS B"), S("2:10.00")},
                                  {S("19"), S("1"), S("4"), S("RAYS A"), S("NT")},
                                  {S("31"), S("0"), S("1"), S("Fay Fox"), S("250.50")},
                                  {S("31"), S("-1"), S("2"), S("Gia Gray"), S("")}}));

    // By heat and lane: the file's heats and lanes; the seeds seed nothing and stay as they come.
    clear();
    // The same file once more, now into a meet entered by heat and lane. The tables were emptied
    // first, so the import neither asks about the team nor finds the entries of the first run.
    setMeet(S("Y"), true);
    ASSERT_TRUE(import(file, 2));
    // The pair taken is the prelim one: Bay gets 1/4 from her prelim columns and not 1/5 from her
    // final. Without a finals time the seed is blank here and not 9999.55, since these swims are
    // not seeded by time. The divers get 0/0, although Fox's record has a final heat and lane.
    EXPECT_EQ(listed(S("' ' || e.FINALHEAT || '/' || e.FINALLANE || ' [' || e.SEEDTIME || ']'")),
              S("1 Ash Ann 1/3 [ ], 1 Bay Bea 1/4 [ ], 1 Cole Cyd 2/3 [59.00], 1 Dunn Dee 2/4 [65.00], "
                "19 RIVERSIDE RAYS SWIM A 1/2 [ ], 19 RIVERSIDE RAYS SWIM B 1/5 [130.00], 31 Fox Fay 0/0 [250.50], "
                "31 Gray Gia 0/0 [ ]"));

    // Option 1: the seed fields.
    clear();
    // Back to a meet entered by times. With option 1 each seed comes from the seed field, so Ash
    // is 62.00 and relay A 140.00, whatever was swum in the prelims or finals.
    setMeet(S("Y"));
    ASSERT_TRUE(import(file));
    EXPECT_EQ(listed(S("' [' || e.SEEDTIME || ']'")),
              S("1 Ash Ann [62.00], 1 Bay Bea [63.00], 1 Cole Cyd [64.00], 1 Dunn Dee [65.00], "
                "19 RIVERSIDE RAYS SWIM A [140.00], 19 RIVERSIDE RAYS SWIM B [150.00], 31 Fox Fay [200.00], "
                "31 Gray Gia [210.00]"));
}

// The bound of ten seconds holds for the time in the file and for the converted one. 9.32 doubled
// is 18.64, yet it is refused for its value in the file; 12.00 halved is 6.00 and is refused for
// its value after the factor; 30.00 doubled is 60.00 and passes both.
TEST_F(SdifImportMeetTest, ASeedUnderTenSecondsBeforeOrAfterTheFactorIsNoTime)
{
    struct Case {
        int option;
        float factor;
        const char* time; // the seed field under option 1, the finals under option 2; the prelim always
        const char* seed;
        const char* result; // option 1's prelim as stored, converted
    };
    const Case cases[] = {
        {1, 2.0F, "    9.32", "9999.55", "18.64"}, {2, 2.0F, "    9.32", "9999.55", "18.64"},
        {1, 0.5F, "   12.00", "9999.55", "6.00"},  {2, 0.5F, "   12.00", "9999.55", "6.00"},
        {1, 2.0F, "   30.00", "60.00", "60.00"},   {2, 2.0F, "   30.00", "60.00", "60.00"},
    };
    for (const Case& c : cases) {
        const bool finals = c.option == 2;
        // Under option 2 the seed field holds 1:15.32, which matches none of the expected seeds,
        // so a seed read from the wrong field makes the case fail. The prelim holds the tested
        // time in both options.
        const Swim swim{.seed = finals ? " 1:15.32" : c.time, .prelim = c.time, .finals = finals ? c.time : ""};
        QByteArray relay = e0("A", " 19", finals ? " 2:20.00" : c.time, finals ? c.time : "");
        // e0 has no parameter for a prelim time, so it is written into the finished record. The
        // index counts from 0, hence 54 for column 55, and the text must be 8 characters long or
        // the columns after it would shift.
        relay.replace(54, 8, c.time); // the relay's prelim time, 55-62
        for (const char* t : {"teams", "athletes", "entries"})
            db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
        ASSERT_TRUE(import(rays({d0(swim), relay}), c.option, {}, true, c.factor));
        // Option 1 stores the prelim converted even when it is under ten seconds, as in 6.00,
        // because the bound is for seeds. Option 2 stores no prelim at all. The swimmer and the
        // relay must come out alike, so one expected row serves for both.
        const QString result = finals ? S(" ") : S(c.result);
        const QString swum = S(" ");
        EXPECT_EQ(rows(S("SELECT SEEDTIME, PRELIMTIME, FINALTIME FROM entries ORDER BY EVENT")),
                  QList<QStringList>({{S(c.seed), result, swum}, {S(c.seed), result, swum}}))
            << c.option << " " << c.time << " x " << c.factor;
    }
}

TEST_F(SdifImportMeetTest, ResultCodesKeepTheirMeaning)
{
    struct Case {
        const char* event;
        const char* seed;
        const char* result;
        const char* seedStored;
        const char* resultStored;
    };
    // NT and a time of 00:00.00 are both stored as 9999.55. NS becomes 9999.88 and DQ 9999.66,
    // while SCR and DNF share 9999.77, so these two cannot be told apart after the import. A blank
    // result stays blank and does not become a code.
    const Case cases[] = {
        {"   1", "      NT", "      NS", "9999.55", "9999.88"}, {"   3", "00:00.00", "     SCR", "9999.55", "9999.77"},
        {"   5", "   31.20", "      DQ", "31.20", "9999.66"},    {"   7", "   31.20", "     DNF", "31.20", "9999.77"},
        {"   9", "01:02.34", "        ", "62.34", " "},
    };
    std::vector<QByteArray> lines;
    for (const Case& c : cases) {
        Swim swim;
        swim.event = c.event;
        swim.seed = c.seed;
        swim.prelim = c.result;
        swim.finals = c.result;
        lines.push_back(d0(swim));
    }
    // rays takes an initializer list, so the records are named one by one: a case added to the
    // table also has to be added here, or the comparison below fails for want of its row. Each
    // case has its own event number, and their rising order matches the ORDER BY of the query.
    ASSERT_TRUE(import(rays({lines[0], lines[1], lines[2], lines[3], lines[4]})));
    QList<QStringList> expected;
    for (const Case& c : cases)
        expected << QStringList({S(c.event).trimmed(), S(c.seedStored), S(c.resultStored), S(c.resultStored)});
    EXPECT_EQ(rows(S("SELECT EVENT, SEEDTIME, PRELIMTIME, FINALTIME FROM entries ORDER BY EVENT")), expected);
}

TEST_F(SdifImportMeetTest, TeamsAreMatchedByNameAndToldApartByTheirCode)
{
    // Marks the team as deleted from the meet, so its block in the file has to be turned away with
    // its swimmer, relay and leg.
    db().execute(S("INSERT INTO deletedteams (NAMEE, INITIALS) VALUES ('Harbor Sharks', 'SHRK')"));
    QByteArray file = sdifLines({a0(), b1()});
    // The four blocks are a deleted team, then Blue, Gold and Blue again. Both names are cut to
    // "Riverside Rays Swim " when stored, so the codes RAYB and RAYG are what keeps them apart.
    // Each team has a Lee, Amy with the same data, which shows that swimmers are looked up within
    // their own team.
    file += sdifLines({c1("IL", "SHRK", "Harbor Sharks"), d0(Swim{"Fox, Dee"}), e0("A", "  19"),
                       f0("Fox, Dee", "1")});
    file += sdifLines({c1("IL", "RAYB", "Riverside Rays Swim Blue"), d0(Swim{"Lee, Amy"})});
    file += sdifLines({c1("IL", "RAYG", "Riverside Rays Swim Gold"), d0(Swim{"Lee, Amy"})});
    file += sdifLines({c1("IL", "RAYB", "Riverside Rays Swim Blue"), d0(Swim{"Kim, Bea"}), z0()});
    ASSERT_TRUE(import(file, 1, {{S("Warning"), vb::Yes}}));
    // The deleted team's block (swimmers and relay) is refused with one reminder; the team added
    // earlier in the run that comes back after another team is asked about.
    EXPECT_EQ(titles(), QStringList({S("Reminder"), S("Warning")}));
    EXPECT_EQ(said.front().text,
              S("This team: HARBOR SHARKS        has been deleted from this meet so entries cannot be accepted.\r\r"
                "To restore this team and its entries, choose ENTRIES, EDIT TEAMS and RESTORE.\r\r"
                "Further entries for this team may then be imported here if needed."));
    // Two teams whose names share 20 characters stay two; the third block returns to the first.
    EXPECT_EQ(rows(S("SELECT t.INITIALS, trim(a.LAST) FROM athletes a JOIN teams t ON t.TEAMID = a.CLUB "
                     "ORDER BY a.ID")),
              QList<QStringList>({{S("RAYB"), S("Lee")}, {S("RAYG"), S("Lee")}, {S("RAYB"), S("Kim")}}));
    // Two teams were added, Blue and Gold. The refused team is not counted, and the second Blue
    // block adds no third.
    EXPECT_EQ(totals[4], 2);

    // Again: each team that is there asks once; No skips its block, Yes takes it.
    const QString before = meetTables();
    ASSERT_TRUE(import(sdifLines({a0(), c1("IL", "RAYG", "Riverside Rays Swim Gold"), d0(Swim{"Ng, Eve"}),
                                  c1("IL", "RAYB", "Riverside Rays Swim Blue"), d0(Swim{"Ng, Eve"}), z0()}),
                       1, {{S("Warning"), vb::No}}));
    // Compares the contents of the tables, not the bytes of the file. Both blocks were answered
    // No, so neither swimmer may appear.
    EXPECT_EQ(meetTables(), before);
    EXPECT_EQ(textTitled(S("Warning")),
              S("Entries for this team: RIVERSIDE RAYS SWIM already exit!\r\rYou may be importing the SAME TEAM "
                "TWICE!\r\rAdd more entries for this team?"));
    ASSERT_TRUE(import(sdifLines({a0(), c1("IL", "SHRQ", "Harbor  Sharks"), d0(Swim{"Ng, Eve"}),
                                  c1("IL", "RAYG", "Riverside Rays Swim Gold"), d0(Swim{"Ng, Eve"}), z0()}),
                       1, {{S("Warning"), vb::Yes}}));
    // Sorting by falling ID picks the newest Ng, the one from the last block. She must belong to
    // RAYG, which the code has to settle because the stored name is the same as that of RAYB.
    EXPECT_EQ(one(S("SELECT t.INITIALS FROM athletes a JOIN teams t ON t.TEAMID = a.CLUB WHERE trim(a.LAST) = 'Ng' "
                    "ORDER BY a.ID DESC")),
              S("RAYG"));
}

TEST_F(SdifImportMeetTest, SwimmersAreFoundByBirthDateThenAgeAndNewOnesAreListed)
{
    db().execute(S("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (7, 'Riverside Rays Swim', 'RAYS', 'IL')"));
    // Two stored swimmers are named Jane Smith, and they differ in both birth date and age, so
    // that each way of finding a swimmer leads to a different ID.
    db().execute(S("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, BIRTHDATE, CLUB, IR) VALUES "
                   "(101, 'Jane', 'Smith', 'F', '09', '06/15/2010', 7, 'I'), "
                   "(102, 'Jane', 'Smith', 'F', '10', '01/01/2011', 7, 'I'), "
                   "(103, 'Christopher', 'Brandt', 'M', '10', '03/02/2009', 7, 'I')"));
    // byDate has the birth date of 102 but the age of 101, and must find 102: the date goes before
    // the age. byAge has a date that fits neither, so her age of 09 leads to 101. The capitals and
    // the comma without a blank in longName must still find 103.
    Swim byDate{"Smith, Jane", "01012011", "09", "F", "   1"};
    Swim byAge{"Smith, Jane", "03032012", "09", "F", "   3"};
    Swim longName{"BRANDT,CHRISTOPHER", "03022009", "10", "M", "   2"};
    // The letter after the event number is taken as a sub group in 14A, stored as SUBB A and MULTI
    // 1. The U in 12U is not: both fields stay empty there.
    Swim letterU{"Lee, Amy", "02022011", "09", "F", " 12U"};
    Swim letterA{"Lee, Amy", "02022011", "09", "F", " 14A"};
    Swim missingEvent{"Lee, Amy", "02022011", "09", "F", "  45"};
    ASSERT_TRUE(import(rays({d0(byDate), d0(byAge), d0(longName), d0(letterU), d3("12", "Amy"), d0(letterA),
                             d0(missingEvent)}),
                       1, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(rows(S("SELECT EVENT, ATHLETEID FROM entries WHERE ATHLETEID BETWEEN 101 AND 103 ORDER BY EVENT")),
              QList<QStringList>({{S("1"), S("102")}, {S("2"), S("103")}, {S("3"), S("101")}}));
    // The three stored swimmers and Amy Lee. Her three lines, one of them for an event that does
    // not exist, make one new swimmer.
    EXPECT_EQ(one(S("SELECT COUNT(*) FROM athletes")), S("4"));
    EXPECT_EQ(rows(S("SELECT EVENT, coalesce(SUBB, ''), coalesce(MULTI, 0) FROM entries WHERE EVENT > 10 "
                     "ORDER BY EVENT")),
              QList<QStringList>({{S("12"), S(""), S("0")}, {S("14"), S("A"), S("1")}}));
    EXPECT_EQ(textTitled(S("NOTE!")),
              S("Entry into non existant event # 45.\r\rName: Amy Lee.\r\rWILL NOT BE IMPORTED."));
    // The list names the event number the line carries and the swimmer's team.
    EXPECT_EQ(notImported, QList<QStringList>({{S("Lee Amy"), S("09  "), S(" 100FREESTYLE"), S("F"), S("0910"),
                                                S("DOB: 02022011"), S("45"), S("RIVERSIDE RAYS SWIM"), S("RAYS")}}));
    EXPECT_TRUE(textTitled(S("Reminder")).startsWith(S("Failed or Questionable entries will now be shown.")));
    // Three reports come out because this run has refused entries, short registrations and new
    // swimmers to show. The first import test, where no entry failed, gets zarnusa alone.
    EXPECT_EQ(reports, QStringList({S("zarncomma"), S("zarnusa"), S("zarnsdifproblems")}));
    // Every line of a swimmer with a short registration: the two characters, or "No USA#" without any.
    EXPECT_EQ(missingRegs.size(), 6);
    EXPECT_EQ(missingRegs[3], QStringList({S("Amy"), S("Lee"), S("09"), S("RIVERSIDE RAYS SWIM"), S("RAYS"), S("12")}));
    EXPECT_EQ(missingRegs[0].last(), S("No USA#"));
}

TEST_F(SdifImportMeetTest, AnImpossibleBirthDateCountsAsNoneAndTheSwimmersOwnRegistrationStandsIn)
{
    Swim swim;
    // Month 13 and day 45 make no date, so the swimmer is stored and counted as one without a
    // birth date. The registration starts with the same digits but is kept as text and is not
    // checked against the date.
    swim.dob = "13452010";
    swim.reg = "134520JANSMI";
    ASSERT_TRUE(import(rays({d0(swim)})));
    // There is no D3 here, so the 12 characters in the D0 itself become the registration, and the
    // swimmer does not appear in the list of missing ones.
    EXPECT_EQ(rows(S("SELECT BIRTHDATE, DOB IS NULL, REG FROM athletes")),
              QList<QStringList>({{S("01/01/1990"), S("1"), S("134520JANSMI")}}));
    EXPECT_TRUE(textTitled(S("INVALID DATA")).startsWith(S("There are 1 entries without a Date of Birth.")));
    EXPECT_TRUE(missingRegs.isEmpty());
}

TEST_F(SdifImportMeetTest, AHeatAndLaneMeetTakesTheHeatAndLaneOrStopsWithNothingWritten)
{
    setMeet(S("Y"), true);
    Swim placed;
    // The seed field holds an H with heat 3 and lane 4, and this pair is stored. The final heat
    // and lane, 7 and 8, are set to other numbers to show that they are not the ones used. With no
    // time in the seed field, the seed becomes 9999.55.
    placed.seed = "H   3  4";
    placed.finalHeatLane = " 7 8";
    ASSERT_TRUE(import(rays({d0(placed)})));
    EXPECT_EQ(rows(S("SELECT SEEDTIME, FINALHEAT, FINALLANE FROM entries")),
              QList<QStringList>({{S("9999.55"), S("3"), S("4")}}));

    for (const char* t : {"teams", "athletes", "entries"})
        db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
    // Gives the meet a row of its own before the bytes are read, so that the unchanged file is one
    // with contents and not an empty set of tables.
    db().execute(S("INSERT INTO teams (NAMEE) VALUES ('Harbor Sharks')"));
    const QByteArray untouched = meetBytes();
    // A timed file: the question for the first swim; No stops the run with nothing written.
    EXPECT_FALSE(import(rays({d0(Swim{}), d0(Swim{"Lee, Amy"})}), 1, {{S("Incorrect Meet Setup"), vb::No}}));
    EXPECT_EQ(titles(), QStringList({S("Incorrect Meet Setup")}));
    EXPECT_EQ(said.front().text,
              S("It seems that you are importing athletes with TIMES\rinto a meet setup for entry by HEAT/LANE "
                "assignments.\r\rYou should stop now and edit the MEET SETUP, under FILE to\rreflect the correct "
                "method of data entry and then import.\r\rContinue Importing?"));
    // Stopping has to undo what came before the question too, such as the team of the C1 line, so
    // the bytes of the meet file are compared. There are no totals and no reports after a stopped
    // run.
    EXPECT_EQ(meetBytes(), untouched);
    EXPECT_TRUE(totals.empty());
    EXPECT_TRUE(reports.isEmpty());

    // Yes, asked once: heat 1, lane 1.
    ASSERT_TRUE(import(rays({d0(Swim{}), d0(Swim{"Lee, Amy"})}), 1, {{S("Incorrect Meet Setup"), vb::Yes}}));
    EXPECT_EQ(titles().count(S("Incorrect Meet Setup")), 1);
    EXPECT_EQ(rows(S("SELECT FINALHEAT, FINALLANE FROM entries")),
              QList<QStringList>({{S("1"), S("1")}, {S("1"), S("1")}}));
}

TEST_F(SdifImportMeetTest, AHeatAndLaneFileIntoATimedMeetIsAskedAboutOnce)
{
    Swim placed;
    // A seed of NT together with a prelim heat and lane is what marks the entry as one by heat and
    // lane. The default Swim has a seed time and no heat, so it would not raise this question.
    placed.seed = "NT";
    placed.prelimHeatLane = " 2 5";
    const QByteArray untouched = meetBytes();
    EXPECT_FALSE(import(rays({d0(placed), d0(placed)}), 1, {{S("Incorrect Meet Setup"), vb::No}}));
    EXPECT_EQ(meetBytes(), untouched);
    // The second swimmer is filled by position up to the prelim heat and lane, " 2 6". She would
    // raise the question as well, so a single title shows that the first Yes also covers her.
    ASSERT_TRUE(import(rays({d0(placed), d0(Swim{"Lee, Amy", "06152010", "09", "F", "   1", " 100", "1", "0910", "NT",
                                                 "", "", " 2 6"})}),
                       1, {{S("Incorrect Meet Setup"), vb::Yes}}));
    EXPECT_EQ(titles(), QStringList({S("Incorrect Meet Setup")}));
}

TEST_F(SdifImportMeetTest, RelaysBringTheirTeamRowEntryLegsAndSplits)
{
    const QByteArray file = rays({e0("A", " 19B", " 2:20.00", " 2:18.44"), f0("Kim, Sue", "1"),
                                  f0("NO SWIMMER", "2"), f0("Reyes, Mia A", "3", "        ", "SR"),
                                  f0("Lopez, Ana", "0"), f0("Wu, Fay", "A"), f0("Ng, Eve", "4"),
                                  g0("Kim, Sue", {"33.10", "1:09.00"}), g0("Ng, Eve", {"1:45.00", "2:18.44"})});
    ASSERT_TRUE(import(file));
    const QString relayRow = one(S("SELECT ID FROM athletes WHERE IR = 'R'"));
    // A relay is stored as an athlete with IR set to R: the letter stands as the first name, the
    // cut team name as the last name, and the age is blank. Its entry, legs and splits all hang on
    // this row.
    EXPECT_EQ(rows(S("SELECT FIRST, LAST, SEX, AGE, BIRTHDATE, HASCHANGED FROM athletes WHERE IR = 'R'")),
              QList<QStringList>({{S("A"), S("RIVERSIDE RAYS SWIM "), S("F"), S("    "), S("01/01/1990"), S("-1")}}));
    // The B in " 19B" becomes SUBB B and MULTI 2. The times are in seconds: 2:20.00 is 140.00 and
    // 2:18.44 is 138.44.
    EXPECT_EQ(rows(S("SELECT EVENT, RI, SEEDTIME, FINALTIME, SUBB, MULTI, PRELIMPLACE, FINALPLACE FROM entries")),
              QList<QStringList>({{S("19"), S("R"), S("140.00"), S("138.44"), S("B"), S("2"), S("0"), S("0")}}));
    const QString legs = S("SELECT r.POSITION, trim(a.LAST), r.LETTER, r.\"ROUND\", r.AGE FROM relaynames r "
                           "JOIN athletes a ON a.ID = r.NAMEE ORDER BY r.POSITION");
    // No swimmer, the swimmer of another round and the alternate are no legs.
    EXPECT_EQ(rows(legs), QList<QStringList>({{S("1"), S("Kim"), S("A"), S("F"), S("09")},
                                              {S("3"), S("Reyes"), S("A"), S("F"), S("SR")},
                                              {S("4"), S("Ng"), S("A"), S("F"), S("09")}}));
    // SR in the age columns is a class, so it goes to SCHOOLYR and the swimmer's age stays blank.
    // The leg row above still shows SR as its age, as the line gave it.
    EXPECT_EQ(rows(S("SELECT MI, AGE, SCHOOLYR, BIRTHDATE FROM athletes WHERE trim(LAST) = 'Reyes'")),
              QList<QStringList>({{S("A"), S("  "), S("SR"), S("01/01/1990")}}));
    // Two G0 lines name two different swimmers, but their splits belong to the relay's row and are
    // numbered on through both: two from Kim, then 3 and 4 from Ng.
    EXPECT_EQ(rows(S("SELECT SPLITNUM, trim(\"TIME\") FROM splits WHERE ATHLETE = %1 ORDER BY SPLITNUM").arg(relayRow)),
              QList<QStringList>({{S("1"), S("33.10")}, {S("2"), S("1:09.00")}, {S("3"), S("1:45.00")},
                                  {S("4"), S("2:18.44")}}));
    // Three swimmers, one relay and three legs. Lopez and Wu swim no leg and are not stored as
    // swimmers either. The NO SWIMMER line adds nothing and is also absent from the problem list.
    EXPECT_EQ(totals, (std::vector<qint32>{3, 0, 1, 3, 1}));
    // The swimmer of another round and the alternate are listed with the lines passed over.
    EXPECT_EQ(problems, QList<QStringList>({{S("8"), S("F0"), S(sdifmeetmsg::NotALeg)},
                                            {S("9"), S("F0"), S(sdifmeetmsg::NotALeg)}}));

    // Again, with other legs and a final of its own: the same team row and entry, the legs replaced.
    ASSERT_TRUE(import(rays({e0("A", " 19B", " 2:19.00", " 2:17.90"), f0("Kim, Sue", "2"), f0("Ng, Eve", "1"),
                             g0("Kim, Sue", {"34.00"})}),
                       1, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(one(S("SELECT COUNT(*) FROM athletes WHERE IR = 'R'")), S("1"));
    EXPECT_EQ(one(S("SELECT COUNT(*) FROM entries")), S("1"));
    EXPECT_EQ(rows(legs), QList<QStringList>({{S("1"), S("Ng"), S("A"), S("F"), S("09")},
                                              {S("2"), S("Kim"), S("A"), S("F"), S("09")}}));
    // A split replaces only the stored one of its number and round.
    EXPECT_EQ(rows(S("SELECT SPLITNUM, trim(\"TIME\") FROM splits ORDER BY SPLITNUM")),
              QList<QStringList>({{S("1"), S("34.00")}, {S("2"), S("1:09.00")}, {S("3"), S("1:45.00")},
                                  {S("4"), S("2:18.44")}}));
}

TEST_F(SdifImportMeetTest, SplitsAsRealFilesWriteThem)
{
    Swim jane;
    Swim refused = jane;
    refused.event = "  45";
    // Interval splits are summed; blank slots are passed over; splits of a refused swim are not stored.
    ASSERT_TRUE(import(rays({d0(jane), g0("Smith, Jane", {"", "30.10", "", "32.20"}, "F", "I"),
                             g0("Smith, Jane", {"", "31.00"}, "F", "I"), d0(refused),
                             g0("Smith, Jane", {"40.00"})})));
    // All rows belong to event 1. The 40.00 that follows the refused entry for event 45 must
    // neither be stored for that event nor fall to the swim before it.
    EXPECT_EQ(rows(S("SELECT EVENT, SPLITNUM, \"TIME\", dectime FROM splits ORDER BY SPLITNUM")),
              QList<QStringList>({{S("1"), S("2"), S("  :30.10"), S("30.10")},
                                  {S("1"), S("4"), S(" 1:02.30"), S("62.30")},
                                  {S("1"), S("6"), S(" 1:33.30"), S("93.30")}}));
    // A G0 without any split leaves the stored splits.
    ASSERT_TRUE(import(rays({d0(jane), g0("Smith, Jane", {})}), 1, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(one(S("SELECT COUNT(*) FROM splits")), S("3"));
}

TEST_F(SdifImportMeetTest, AFailedWriteLeavesTheMeetAsItWasAndNamesTheLine)
{
    const QByteArray file = rays({d0(Swim{}), d0(Swim{"Lee, Amy"})});
    // Keeps the wait for the lock at 20 milliseconds, so the write fails at once and does not hold
    // up the test.
    meetState().MeetDatabase->setBusyTimeout(20);
    const QByteArray untouched = meetBytes();
    {
        // Holds a read lock from outside while the import tries to write. The block ends the lock
        // before the bytes are compared and before the next import, which must fail for its length
        // and not for a lock.
        ForeignLock other(meetState().MeetDatabase->path(), ForeignLock::Mode::Read);
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(import(file));
    }
    EXPECT_EQ(meetBytes(), untouched);
    EXPECT_EQ(said.size(), 1u);
    EXPECT_EQ(said.front().text, S(sdifmeetmsg::NotSaved) + S("\r\rLine 5: ") + S(LockedReason));
    EXPECT_TRUE(totals.empty());

    // A file past the line bound is refused before anything is written.
    QByteArray huge = rays({d0(Swim{})});
    // The blank lines stand after a valid end record, so the file is refused for its number of
    // lines and not for a record that cannot be read.
    huge += QByteArray(500000, '\n');
    EXPECT_FALSE(import(huge));
    EXPECT_EQ(titles(), QStringList({QString()}));
    EXPECT_EQ(said.front().text, S("Improper file format"));
    EXPECT_EQ(meetBytes(), untouched);
}

TEST_F(SdifImportMeetTest, ClassCodesInTheAgeColumnsAreNoAgeSoASecondImportFindsEverySwimmer)
{
    // A high-school file: classes where ages stand, no birth dates, one D0 and eight F0 of a relay
    // (four in the finals order of column 79, four in the prelim order of column 77) for five swimmers.
    const char* noDob = "        ";
    // Powell is in the D0 and in both relay orders, with a class and no birth date each time. If
    // the class were stored as her age, the later lines would look for a swimmer with other data
    // and might add her again.
    Swim powell;
    powell.name = "Powell, Amelia";
    powell.dob = noDob;
    powell.age = "Jr";
    const QByteArray file = rays({d0(powell), e0("A", "  19"), f0("Powell, Amelia", "1", noDob, "Jr"),
                                  f0("Kim, Sue", "2", noDob, "So"), f0("Ng, Eve", "3", noDob, "Sr"),
                                  f0("Diaz, Ana", "4", noDob, "jr"), f0("Powell, Amelia", "", noDob, "Jr", "F", "1"),
                                  f0("Kim, Sue", "", noDob, "So", "F", "2"), f0("Ng, Eve", "", noDob, "Sr", "F", "3"),
                                  f0("Ross, Liv", "", noDob, "So", "F", "4")});
    ASSERT_TRUE(import(file));
    const QString swimmers = S("SELECT trim(LAST), AGE, SCHOOLYR FROM athletes WHERE IR = 'I' ORDER BY ID");
    // The D0's class goes to the school year, as an F0's does.
    const QList<QStringList> five{{S("Powell"), S(" "), S("Jr")}, {S("Kim"), S("  "), S("So")},
                                  {S("Ng"), S("  "), S("Sr")},    {S("Diaz"), S("  "), S("jr")},
                                  {S("Ross"), S("  "), S("So")}};
    EXPECT_EQ(rows(swimmers), five);
    const QString entries = S("SELECT EID, ATHLETEID, EVENT FROM entries ORDER BY EID");
    const QList<QStringList> twoEntries = rows(entries);
    // One entry for the D0 and one for the relay. The rows are kept with their IDs, so the second
    // import must come back to these same entries and not write new ones with equal contents.
    EXPECT_EQ(twoEntries.size(), 2);
    const QString legs = S("SELECT count(*) FROM relaynames");
    // Four legs of the finals order and four of the prelim order. Powell, Kim and Ng swim in both,
    // Diaz in the finals and Ross in the prelims, which makes five swimmers for eight legs.
    EXPECT_EQ(one(legs), S("8"));

    // The same file again: the same five swimmers, their entries updated, the legs replaced.
    ASSERT_TRUE(import(file, 1, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(rows(swimmers), five);
    EXPECT_EQ(rows(entries), twoEntries);
    EXPECT_EQ(one(legs), S("8"));

    // A file of ours keeps the school year of columns 8-9 beside the class it writes for the age.
    Swim lane;
    lane.name = "Lane, Tess";
    lane.age = "JR";
    // With both fields filled, the 11 of the school year goes before the JR in the age columns,
    // and the age is blank as for the other classes.
    lane.year = "11";
    ASSERT_TRUE(import(rays({d0(lane)}), 1, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(rows(S("SELECT AGE, SCHOOLYR FROM athletes WHERE trim(LAST) = 'Lane'")),
              QList<QStringList>({{S(" "), S("11")}}));
}

TEST_F(SdifImportMeetTest, SameNamedSwimmersAreToldApartOnlyByTheirBirthDatesAndRegistrations)
{
    struct Case {
        const char* what;
        const char* stored; // an athlete of the team before the import: "birth date|registration", or none
        QByteArray file;
        QList<QStringList> athletes; // registration and events of each swimmer
    };
    // The file's swimmers share name, sex and age, so just the birth date and the registration can
    // tell them apart. The second also has another event, which lets the query show whose entry
    // went where.
    Swim first;
    first.name = "Powell, Amelia";
    first.dob = "03042011";
    Swim second = first;
    second.dob = "05062010";
    second.event = "   3";
    // Both the date and the registration must differ for two swimmers to be kept apart. An equal
    // registration joins them although 03/04/2011 is not 03/05/2011; a stored 01/01/1990 does not
    // count as a date that differs; and a file without a registration goes to the stored swimmer
    // in spite of her other date. In the last three cases the stored registration stays.
    const Case cases[] = {
        // Two swimmers as our own export writes them, each D0 followed by its D3.
        {"two swimmers of one name, each with a birth date and registration of their own", nullptr,
         rays({d0(first), d3("REGA0000000001"), d0(second), d3("REGB0000000002")}),
         {{S("REGA0000000001"), S("1")}, {S("REGB0000000002"), S("3")}}},
        {"the same swimmer with a corrected birth date and the same registration", "03/05/2011|REGA0000000001",
         rays({d0(first), d3("REGA0000000001")}), {{S("REGA0000000001"), S("1")}}},
        {"a swimmer stored with the stand-in birth date", "01/01/1990|REGX0000000009",
         rays({d0(first), d3("REGA0000000001")}), {{S("REGX0000000009"), S("1")}}},
        {"a file without a registration", "07/08/2012|REGX0000000009", rays({d0(first)}),
         {{S("REGX0000000009"), S("1")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"teams", "athletes", "entries"})
            db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
        // Without a stored athlete the team is not there either, and the import adds both itself.
        if (c.stored) {
            const QStringList stored = S(c.stored).split(QLatin1Char('|'));
            db().execute(S("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (7, 'Riverside Rays Swim', "
                           "'RAYS', 'IL')"));
            db().execute(S("INSERT INTO athletes (FIRST, LAST, SEX, AGE, BIRTHDATE, REG, CLUB, IR) VALUES "
                           "('Amelia', 'Powell', 'F', '09  ', ?, ?, 7, 'I')"),
                         {stored[0], stored[1]});
        }
        ASSERT_TRUE(import(c.file, 1, {{S("Warning"), vb::Yes}}));
        // The left join also lists a swimmer without entries, so a second row added by mistake
        // shows up even if no entry is tied to it.
        EXPECT_EQ(rows(S("SELECT trim(a.REG), group_concat(e.EVENT) FROM athletes a LEFT JOIN entries e ON "
                         "e.ATHLETEID = a.ID GROUP BY a.ID ORDER BY a.ID")),
                  c.athletes);
    }
}

TEST_F(SdifImportMeetTest, RelayLegsFollowTheirPrelimAndFinalsOrders)
{
    struct Case {
        const char* what;
        QByteArray file;
        QList<QStringList> legs; // round, position, swimmer, sex
    };
    Swim jane;
    Swim chris;
    chris.name = "Brandt, Chris";
    chris.sex = "M";
    chris.event = "   2";
    // A number in the finals order makes a leg of round F and one in the prelim order a leg of
    // round P, so one F0 can bring two legs. Where neither order is given, the legs are numbered 1
    // to 4 as the lines stand and count as the final. An A in one order gives no leg there but
    // leaves the other order as it is.
    const Case cases[] = {
        {"four finals and four prelim-only legs",
         rays({e0("A", "  19"), f0("Kim, Sue", "1"), f0("Ng, Eve", "2"), f0("Wu, Fay", "3"),
               f0("Lee, Amy", "4"), f0("Ross, Liv", "", "06152010", "09", "F", "1"),
               f0("Kim, Sue", "", "06152010", "09", "F", "2"), f0("Day, Joy", "", "06152010", "09", "F", "3"),
               f0("Lee, Amy", "", "06152010", "09", "F", "4")}),
         {{S("F"), S("1"), S("Kim"), S("F")},
          {S("F"), S("2"), S("Ng"), S("F")},
          {S("F"), S("3"), S("Wu"), S("F")},
          {S("F"), S("4"), S("Lee"), S("F")},
          {S("P"), S("1"), S("Ross"), S("F")},
          {S("P"), S("2"), S("Kim"), S("F")},
          {S("P"), S("3"), S("Day"), S("F")},
          {S("P"), S("4"), S("Lee"), S("F")}}},
        {"four prelim-only legs",
         rays({e0("A", "  19"), f0("Kim, Sue", "", "06152010", "09", "F", "4"),
               f0("Ng, Eve", "", "06152010", "09", "F", "3"), f0("Wu, Fay", "", "06152010", "09", "F", "2"),
               f0("Lee, Amy", "", "06152010", "09", "F", "1")}),
         {{S("P"), S("1"), S("Lee"), S("F")},
          {S("P"), S("2"), S("Wu"), S("F")},
          {S("P"), S("3"), S("Ng"), S("F")},
          {S("P"), S("4"), S("Kim"), S("F")}}},
        {"one swimmer in both orders",
         rays({e0("A", "  19"), f0("Kim, Sue", "3", "06152010", "09", "F", "2")}),
         {{S("F"), S("3"), S("Kim"), S("F")}, {S("P"), S("2"), S("Kim"), S("F")}}},
        {"no order given",
         rays(
             {e0("A", "  19"), f0("Kim, Sue", ""), f0("Ng, Eve", ""), f0("Wu, Fay", ""), f0("Lee, Amy", "")}),
         {{S("F"), S("1"), S("Kim"), S("F")},
          {S("F"), S("2"), S("Ng"), S("F")},
          {S("F"), S("3"), S("Wu"), S("F")},
          {S("F"), S("4"), S("Lee"), S("F")}}},
        // An alternate of the prelims without a finals order swims no leg.
        {"four finals legs and a prelim alternate",
         rays({e0("A", "  19"), f0("Kim, Sue", "1"), f0("Ng, Eve", "2"), f0("Wu, Fay", "3"),
               f0("Lee, Amy", "4"), f0("Day, Joy", "", "06152010", "09", "F", "A")}),
         {{S("F"), S("1"), S("Kim"), S("F")},
          {S("F"), S("2"), S("Ng"), S("F")},
          {S("F"), S("3"), S("Wu"), S("F")},
          {S("F"), S("4"), S("Lee"), S("F")}}},
        {"a prelim leg who is the finals alternate",
         rays({e0("A", "  19"), f0("Kim, Sue", "A", "06152010", "09", "F", "1")}),
         {{S("P"), S("1"), S("Kim"), S("F")}}},
        // A mixed relay finds the team's swimmers by their own sex.
        {"a mixed relay",
         rays({d0(jane), d0(chris), e0("A", "  20", " 2:20.00", "", "X"), f0("Smith, Jane", "1"),
               f0("Brandt, Chris", "2", "06152010", "09", "M")}),
         {{S("F"), S("1"), S("Smith"), S("F")}, {S("F"), S("2"), S("Brandt"), S("M")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"teams", "athletes", "entries", "relaynames"})
            db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
        ASSERT_TRUE(import(c.file));
        // Sorting by round puts F before P, so the expected legs of each case list the final first
        // and then the prelims, each by position and not by their order in the file.
        EXPECT_EQ(rows(S("SELECT r.\"ROUND\", r.POSITION, trim(a.LAST), r.SEX FROM relaynames r JOIN athletes a ON "
                         "a.ID = r.NAMEE ORDER BY r.\"ROUND\", r.POSITION")),
                  c.legs);
        // Each swimmer once, whatever the legs they swim.
        EXPECT_EQ(one(S("SELECT count(*) - count(DISTINCT trim(LAST)) FROM athletes WHERE IR = 'I'")), S("0"));
    }
    // Reads the relay row that the last case leaves behind, so the mixed relay has to stay at the
    // end of the table for X to be found here.
    EXPECT_EQ(one(S("SELECT SEX FROM athletes WHERE IR = 'R'")), S("X"));
}

TEST_F(SdifImportMeetTest, ARelayLegGoesToTheSameNamedSwimmerOfItsBirthDate)
{
    // Two swimmers of one name, told apart by their birth dates and registrations; the relay's F0
    // carries the second one's birth date, on a mixed relay as on a girls' one. A boy's F0 of her name
    // and birth date on a mixed relay is someone else: a new swimmer of his own.
    Swim first;
    // Same name, sex and age, so a leg that was looked up by name and age alone could land on the
    // first swimmer. The expected registration, ending in 2, proves that the birth date decided.
    first.name = "Powell, Amelia";
    first.dob = "03042011";
    Swim second = first;
    second.dob = "05062010";
    second.event = "   3";
    struct Case {
        const char* what;
        const char* sex;
        const char* event;
        const char* legSex;
        QStringList leg; // the swimmer's registration and sex, the leg's position and sex
        const char* swimmers;
    };
    // Her leg must reach the second swimmer and add nobody, so two swimmers remain. His leg has
    // the same name and date but another sex, so he becomes the third, with an empty registration
    // because an F0 from this helper brings none.
    const QStringList her{S("REGB0000000002"), S("F"), S("1"), S("F")};
    const QStringList him{S(""), S("M"), S("1"), S("M")};
    const Case cases[] = {
        {"a mixed relay", "X", "  20", "F", her, "2"},
        {"a girls' relay", "F", "  19", "F", her, "2"},
        {"a boy of her name and birth date on a mixed relay", "X", "  20", "M", him, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"teams", "athletes", "entries", "relaynames"})
            db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
        // Each D3 has to follow the D0 of its swimmer, since the record itself holds a
        // registration but no name.
        ASSERT_TRUE(import(rays({d0(first), d3("REGA0000000001"), d0(second), d3("REGB0000000002"),
                                 e0("A", c.event, " 2:20.00", "", c.sex),
                                 f0("Powell, Amelia", "1", "05062010", "09", c.legSex)})));
        EXPECT_EQ(rows(S("SELECT trim(a.REG), a.SEX, r.POSITION, r.SEX FROM relaynames r JOIN athletes a ON "
                         "a.ID = r.NAMEE")),
                  QList<QStringList>({c.leg}));
        EXPECT_EQ(one(S("SELECT count(*) FROM athletes WHERE IR = 'I'")), S(c.swimmers));
    }
}

TEST_F(SdifImportMeetTest, TheNotImportedListPrintsTheEventNumberAndTeamUnderItsOwnTitle)
{
    std::vector<PrintedReport> printed;
    // Puts a handler in place that collects the printed reports, and keeps the one that was there
    // before.
    const ReportPreviewHandler before = catchPrintedReports(printed);
    Swim missing;
    missing.event = "  45";
    const bool ok = import(rays({d0(missing)}));
    // Put back before the first ASSERT, since a failed ASSERT leaves the test at once and later
    // tests would print into a list that no longer exists. For the same reason the result of the
    // import is held in ok and checked afterwards.
    installReportPreview(before);
    ASSERT_TRUE(ok);
    ASSERT_FALSE(printed.empty());
    const PrintedReport& list = printed.front();
    ASSERT_TRUE(list.model) << list.error.toStdString();
    EXPECT_EQ(list.model->title, S("Entries Not Imported"));
    ASSERT_FALSE(list.model->pages.isEmpty());
    // The checks compare whole lines of the page, so a column that moved to another line or
    // changed its place within one is noticed. The page text is added to each failure message.
    const QStringList lines = list.model->pages.first().lines();
    const std::string page = lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(S("Entries Not Imported Page 1 of 1"))) << page;
    // The event number under "Ev #", the team on the line below.
    EXPECT_TRUE(lines.contains(S("Name Yr Age Sex Ev # Event Time"))) << page;
    EXPECT_TRUE(lines.contains(S("Smith Jane 09 F 45 100FREESTYLE"))) << page;
    EXPECT_TRUE(lines.contains(S("Team: RIVERSIDE RAYS SWIM  RAYS 0910 DOB: 06152010"))) << page;
}

TEST_F(SdifImportMeetTest, AMeetGivenAsHy3AndAsSd3ImportsToTheSameRows)
{
    using namespace hy3write;
    // What both formats carry of a meet, names for ids.
    auto carried = [this] {
        // Gathers the result of four queries into one list. IDs are left out because the two
        // imports number their rows independently. Times are printed with two decimals so that
        // different spellings of a time compare equal. The last column of the legs is 1 when the
        // leg points to the relay's own entry. Birth dates are not compared.
        QList<QStringList> out;
        for (const char* sql :
             {"SELECT trim(NAMEE), trim(INITIALS) FROM teams ORDER BY NAMEE",
              "SELECT trim(a.FIRST), trim(a.LAST), trim(a.MI), a.SEX, trim(a.AGE), trim(a.SCHOOLYR), trim(a.REG), "
              "trim(a.NICKNAME), trim(t.NAMEE), a.IR FROM athletes a JOIN teams t ON t.TEAMID = a.CLUB "
              "ORDER BY a.IR, a.LAST",
              "SELECT trim(a.LAST), e.EVENT, printf('%.2f', val(e.SEEDTIME)), printf('%.2f', val(e.PRELIMTIME)), "
              "e.PRELIMHEAT, e.PRELIMLANE, e.PRELIMPLACE, printf('%.2f', val(e.FINALTIME)), e.FINALHEAT, "
              "e.FINALLANE, e.FINALPLACE, e.RI FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
              "ORDER BY a.LAST, e.EVENT",
              "SELECT r.EVENT, r.LETTER, trim(a.LAST), r.POSITION, r.\"ROUND\", trim(r.SEX), trim(r.AGE), "
              "r.RELAYID = e.EID FROM relaynames r JOIN athletes a ON a.ID = r.NAMEE JOIN entries e ON "
              "e.EVENT = r.EVENT AND e.RI = 'R' ORDER BY r.POSITION"})
            out << rows(S(sql));
        return out;
    };
    // One meet of one team: three swimmers with seeds, prelim and final results, and a relay.
    auto swimmer = [](const char* sex, int number, const char* last, const char* first, const char* middle,
                      const char* preferred, const char* reg, const char* age) {
        D1 d;
        d.sex = QLatin1String(sex);
        d.number = number;
        d.last = QLatin1String(last);
        d.first = QLatin1String(first);
        d.middle = QLatin1String(middle);
        d.preferred = QLatin1String(preferred);
        d.registration = QLatin1String(reg);
        d.age = QLatin1String(age);
        return d1(d);
    };
    // Jane has a final in event 1 and both rounds in event 3, Mary just a seed, and Tom a final in
    // event 2. The relay has Jane and Mary as its two legs. The SD3 records below must be kept
    // equal to these values, or the comparison at the end fails.
    const QByteArray hy3File = hy3write::bytes(
        {hy3write::a1(), hy3write::c1(S("NS"), S("NORTH SHORE")),
         swimmer("F", 1, "DOE", "JANE", "A", "JJ", "REG0000000001", "12"), e1(1, S("32.45")),
         result(S("E2F"), timed(S("31.90"), 2, 3, 1)), e1(3, S("35.10")), result(S("E2P"), timed(S("34.80"), 1, 4, 2)),
         result(S("E2F"), timed(S("34.50"), 1, 4, 1)), swimmer("F", 2, "MAJOR", "MARY", "", "", "REG0000000002", "11"),
         e1(1, S("35.00")), swimmer("M", 3, "THUMB", "TOM", "", "", "REG0000000003", "13"), e1(2, S("29.99")),
         result(S("E2F"), timed(S("29.50"), 1, 5, 1)), f1(S("A"), S("F"), 19, S("130.00")),
         result(S("F2F"), timed(S("128.55"), 1, 5, 0)), f3({{S("F"), 1, S("F"), 1}, {S("F"), 2, S("F"), 2}})});

    Swim jane1;
    jane1.name = "DOE, JANE A";
    jane1.dob = "04152012";
    jane1.age = "12";
    jane1.seed = "   32.45";
    jane1.finals = "   31.90";
    jane1.finalHeatLane = " 2 3";
    jane1.places = "     1";
    // Starts as a copy of the first swim, so name, birth date and age stay the same and the second
    // entry finds the same swimmer. The fields of the event and its results are then all set anew.
    Swim jane3 = jane1;
    jane3.event = "   3";
    jane3.distance = "  50";
    jane3.seed = "   35.10";
    jane3.prelim = "   34.80";
    jane3.prelimHeatLane = " 1 4";
    jane3.finals = "   34.50";
    jane3.finalHeatLane = " 1 4";
    jane3.places = "  2  1";
    Swim mary;
    mary.name = "MAJOR, MARY";
    mary.dob = "01022013";
    mary.age = "11";
    mary.seed = "   35.00";
    Swim tom;
    tom.name = "THUMB, TOM";
    tom.dob = "03032011";
    tom.age = "13";
    tom.sex = "M";
    tom.event = "   2";
    tom.seed = "   29.99";
    tom.finals = "   29.50";
    tom.finalHeatLane = " 1 5";
    tom.places = "     1";
    // Written out in full because e0 has no parameter for the final's heat and lane at column 86.
    // 2:10.00 and 2:08.55 are the 130.00 and 128.55 seconds of the HY3 relay.
    const QByteArray relay = sdifRecord("E0", {{3, "1"}, {12, "A"}, {21, "F"}, {22, " 200"}, {26, "6"}, {27, "  19"},
                                               {31, "0910"}, {46, " 2:10.00"}, {54, "Y"}, {73, " 2:08.55"}, {81, "Y"},
                                               {86, " 1 5"}});
    // Both record namespaces are open in this test and both have a c1, so the qualified names say
    // which writer is meant.
    const QByteArray sd3File = sdifLines({sdifin::a0(), sdifin::b1(), sdifin::c1("  ", "NS", "NORTH SHORE"), d0(jane1),
                                          d3("REG0000000001", "JJ"), d0(jane3), d0(mary), d3("REG0000000002"),
                                          d0(tom), d3("REG0000000003"), relay, f0("DOE, JANE A", "1", "04152012", "12"),
                                          f0("MAJOR, MARY", "2", "01022013", "11"), sdifin::z0()});

    writeFile(S("meet.hy3"), hy3File);
    Hy3ScreenState screen;
    screen.folder = folder();
    screen.fileName = S("meet.hy3");
    {
        // The HY3 screen gets a lenient script of its own for the messages it may raise. It is
        // removed again before the SD3 import, which brings its own prompts.
        ScriptedPrompts lenient{ScriptedPrompts::Mode::Lenient};
        lenient.install();
        ASSERT_TRUE(IMPORTHY3BYTIME(screen));
        lenient.uninstall();
    }
    const QList<QStringList> viaHy3 = carried();
    // One team, four athletes (three swimmers and the relay's row), five entries and two legs.
    // Without this count two imports that both stored nothing would compare as equal.
    ASSERT_EQ(viaHy3.size(), 1 + 4 + 5 + 2);
    for (const char* t : {"teams", "athletes", "entries", "relaynames", "splits"})
        db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
    ASSERT_TRUE(import(sd3File));
    EXPECT_EQ(carried(), viaHy3);
}

TEST(SdifSwimmerName, NamesAreSplitAtTheStoredWidths)
{
    struct Case {
        const char* field;
        const char* last;
        const char* first;
        const char* initial;
    };
    // A single last letter is the initial when a longer first name stands before it, as in JOHN A,
    // but "A B" stays a first name. Without a comma the whole text is the last name, cut to 20
    // characters; the blank at the cut is then dropped, which leaves 19.
    const Case cases[] = {
        {"SMITH, JOHN A", "SMITH", "JOHN", "A"}, {"SMITH, AL", "SMITH", "AL", ""},
        {"SMITH, A B", "SMITH", "A B", ""},      {"SMITH,JOHN", "SMITH", "JOHN", ""},
        {"Brandt, Christopher", "Brandt", "Christopher", ""},
        {"NOCOMMA NAME LONGER THAN TWENTY", "NOCOMMA NAME LONGER", "", ""},
    };
    for (const Case& c : cases) {
        const SdifSwimmerName n = sdifSwimmerName(S(c.field));
        EXPECT_EQ(n.last, S(c.last)) << c.field;
        EXPECT_EQ(n.first, S(c.first)) << c.field;
        EXPECT_EQ(n.initial, S(c.initial)) << c.field;
    }
    // The result has 8 characters, with blanks where the minutes have no digit or just a leading
    // zero. A time under a minute keeps its colon, so "   59.99" and "00:59.99" both give "
    // :59.99".
    EXPECT_EQ(NormaliseImportTime(S("   59.99"), false), S("  :59.99"));
    EXPECT_EQ(NormaliseImportTime(S("01:02.34"), false), S(" 1:02.34"));
    EXPECT_EQ(NormaliseImportTime(S("00:59.99"), false), S("  :59.99"));
    // 93.3 seconds are one minute and 33.30, written with two decimals and in the same 8
    // characters as a split read from a file.
    EXPECT_EQ(sdifSplitTime(93.3), S(" 1:33.30"));
}

} // namespace
