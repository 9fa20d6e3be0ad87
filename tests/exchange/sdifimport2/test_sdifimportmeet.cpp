#include "exchange/sdifimportmeet.h"
#include "platform/savefailure.h"
#include "sdifimportfixture.h"
#include "support/foreignlock.h"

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
};

TEST_F(SdifImportMeetTest, AFileFromAnotherProgramBringsItsTeamSwimmersEntriesAndSplits)
{
    Swim jane;
    jane.finals = " 1:12.50";
    jane.finalHeatLane = " 3 4";
    jane.places = "  1  2";
    Swim jane50 = jane;
    jane50.event = "   3";
    jane50.distance = "  50";
    jane50.seed = "   35.10";
    jane50.finals = "";
    jane50.places = "";
    Swim chris;
    chris.name = "O'Brien, Christopher A";
    chris.dob = "        ";
    chris.age = "10";
    chris.event = "   5";
    ASSERT_TRUE(import(rays({d0(jane), d3("01234567890123", "Janie"),
                             g0("Smith, Jane", {"17.50", "36.10", "55.20", "1:12.50"}), d0(jane50), d0(chris)})));

    EXPECT_EQ(rows(S("SELECT NAMEE, INITIALS, LSC, trim(ADDR1), trim(CITY), STATE, ZIP, DBID FROM teams")),
              QList<QStringList>({{S("RIVERSIDE RAYS SWIM "), S("RAYS"), S("IL"), S("12 Harbor Road"), S("Riverside"),
                                   S("IL"), S("60546"), S("-1")}}));
    const QString team = one(S("SELECT TEAMID FROM teams"));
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
                                   S("1"), S("2"), S("I"), S("-2"), S("-1"), S("0"), S("0")},
                                  {S("Smith               "), S("3"), S("35.10"), S("Y"), S(" "), S("0"), S("0"),
                                   S("0"), S("0"), S("I"), S("-3"), S("-1"), S("0"), S("0")},
                                  {S("O'Brien             "), S("5"), S("75.32"), S("Y"), S(" "), S("0"), S("0"),
                                   S("0"), S("0"), S("I"), S("-4"), S("-1"), S("0"), S("0")}}));
    EXPECT_EQ(rows(S("SELECT EVENT, SPLITNUM, \"TIME\", \"ROUND\", dectime FROM splits ORDER BY SPLITNUM")),
              QList<QStringList>({{S("1"), S("1"), S("   17.50"), S("F"), S("17.50")},
                                  {S("1"), S("2"), S("   36.10"), S("F"), S("36.10")},
                                  {S("1"), S("3"), S("   55.20"), S("F"), S("55.20")},
                                  {S("1"), S("4"), S(" 1:12.50"), S("F"), S("72.50")}}));
    EXPECT_EQ(totals, (std::vector<qint32>{2, 3, 0, 0, 1}));
    EXPECT_EQ(textTitled(S("INVALID DATA")),
              S("There are 1 entries without a Date of Birth.\r\rPlease notify the coach of this team that NO VALID "
                "High School or USA\rSwimming data can be passed on from this meet without this data."));
    // The swimmer without a registration is listed once per entry; nothing failed, so no zarncomma.
    EXPECT_EQ(reports, QStringList({S("zarnusa")}));
    EXPECT_EQ(missingRegs, QList<QStringList>({{S("Christopher"), S("O'Brien"), S("10"),
                                                S("RIVERSIDE RAYS SWIM"), S("RAYS"), S("No USA#")}}));
}

TEST_F(SdifImportMeetTest, TheImportOptionsDecideWhatAnEntryHolds)
{
    addEvent(31, S("GIRLS"), S("9"), S("10"), 1, S("DIVING"));
    Swim free;
    free.seed = "   30.00";
    free.finals = " 1:02.34";
    Swim noFinals = free;
    noFinals.event = "   3";
    noFinals.finals = "";
    Swim dive = free;
    dive.event = "  31";
    dive.distance = "   1";
    dive.stroke = "H";
    dive.seed = "  250.50";
    dive.finals = "";
    const QByteArray file = rays({d0(free), g0("Smith, Jane", {"30.10", "1:02.34"}), d0(noFinals), d0(dive),
                                  d0(Swim{"Day, Cyd", "06152010", "09", "F", "  45"})});
    const QString swims = S("SELECT EVENT, SEEDTIME, FINALTIME FROM entries ORDER BY EVENT");
    struct Case {
        int option;
        bool convert;
        QList<QStringList> entries;
        int notImported;
    };
    const Case cases[] = {
        {1, false, {{S("1"), S("30.00"), S("62.34")}, {S("3"), S("30.00"), S(" ")}, {S("31"), S("250.50"), S(" ")}}, 1},
        // Results made seed times: the finals time, a blank without one.
        {2, false, {{S("1"), S("62.34"), S("62.34")}, {S("3"), S(" "), S(" ")}, {S("31"), S(" "), S(" ")}}, 1},
        // The factor doubles swims, seeds and results alike, never diving.
        {1, true, {{S("1"), S("60.00"), S("124.68")}, {S("3"), S("60.00"), S(" ")}, {S("31"), S("250.50"), S(" ")}}, 1},
        // Names only: no entry, nothing listed; the splits are kept.
        {3, false, {}, 0},
    };
    for (const Case& c : cases) {
        for (const char* t : {"teams", "athletes", "entries", "splits"})
            db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
        ASSERT_TRUE(import(file, c.option, {}, c.convert, 2.0F)) << c.option;
        EXPECT_EQ(rows(swims), c.entries) << c.option << c.convert;
        EXPECT_EQ(notImported.size(), c.notImported) << c.option;
        EXPECT_EQ(one(S("SELECT COUNT(*) FROM athletes")), S("2")) << c.option;
        EXPECT_EQ(one(S("SELECT COUNT(*) FROM splits")), S("2")) << c.option;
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
    const Case cases[] = {
        {"   1", "      NT", "      NS", "9999.55", "9999.88"}, {"   3", "00:00.00", "     SCR", "9999.55", "9999.77"},
        {"   5", "   31.20", "      DQ", "31.20", "9999.66"},    {"   7", "   31.20", "     DNF", "31.20", " "},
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
    ASSERT_TRUE(import(rays({lines[0], lines[1], lines[2], lines[3], lines[4]})));
    QList<QStringList> expected;
    for (const Case& c : cases)
        expected << QStringList({S(c.event).trimmed(), S(c.seedStored), S(c.resultStored), S(c.resultStored)});
    EXPECT_EQ(rows(S("SELECT EVENT, SEEDTIME, PRELIMTIME, FINALTIME FROM entries ORDER BY EVENT")), expected);
}

TEST_F(SdifImportMeetTest, TeamsAreMatchedByNameAndToldApartByTheirCode)
{
    db().execute(S("INSERT INTO deletedteams (NAMEE, INITIALS) VALUES ('Harbor Sharks', 'SHRK')"));
    QByteArray file = sdifLines({a0(), b1()});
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
    EXPECT_EQ(totals[4], 2);

    // Again: each team that is there asks once; No skips its block, Yes takes it.
    const QString before = meetTables();
    ASSERT_TRUE(import(sdifLines({a0(), c1("IL", "RAYG", "Riverside Rays Swim Gold"), d0(Swim{"Ng, Eve"}),
                                  c1("IL", "RAYB", "Riverside Rays Swim Blue"), d0(Swim{"Ng, Eve"}), z0()}),
                       1, {{S("Warning"), vb::No}}));
    EXPECT_EQ(meetTables(), before);
    EXPECT_EQ(textTitled(S("Warning")),
              S("Entries for this team: RIVERSIDE RAYS SWIM already exit!\r\rYou may be importing the SAME TEAM "
                "TWICE!\r\rAdd more entries for this team?"));
    ASSERT_TRUE(import(sdifLines({a0(), c1("IL", "SHRQ", "Harbor  Sharks"), d0(Swim{"Ng, Eve"}),
                                  c1("IL", "RAYG", "Riverside Rays Swim Gold"), d0(Swim{"Ng, Eve"}), z0()}),
                       1, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(one(S("SELECT t.INITIALS FROM athletes a JOIN teams t ON t.TEAMID = a.CLUB WHERE trim(a.LAST) = 'Ng' "
                    "ORDER BY a.ID DESC")),
              S("RAYG"));
}

TEST_F(SdifImportMeetTest, SwimmersAreFoundByBirthDateThenAgeAndNewOnesAreListed)
{
    db().execute(S("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (7, 'Riverside Rays Swim', 'RAYS', 'IL')"));
    db().execute(S("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, BIRTHDATE, CLUB, IR) VALUES "
                   "(101, 'Jane', 'Smith', 'F', '09', '06/15/2010', 7, 'I'), "
                   "(102, 'Jane', 'Smith', 'F', '10', '01/01/2011', 7, 'I'), "
                   "(103, 'Christopher', 'Brandt', 'M', '10', '03/02/2009', 7, 'I')"));
    Swim byDate{"Smith, Jane", "01012011", "09", "F", "   1"};
    Swim byAge{"Smith, Jane", "03032012", "09", "F", "   3"};
    Swim longName{"BRANDT,CHRISTOPHER", "03022009", "10", "M", "   2"};
    Swim letterU{"Lee, Amy", "02022011", "09", "F", " 12U"};
    Swim letterA{"Lee, Amy", "02022011", "09", "F", " 14A"};
    Swim missingEvent{"Lee, Amy", "02022011", "09", "F", "  45"};
    ASSERT_TRUE(import(rays({d0(byDate), d0(byAge), d0(longName), d0(letterU), d3("12", "Amy"), d0(letterA),
                             d0(missingEvent)}),
                       1, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(rows(S("SELECT EVENT, ATHLETEID FROM entries WHERE ATHLETEID BETWEEN 101 AND 103 ORDER BY EVENT")),
              QList<QStringList>({{S("1"), S("102")}, {S("2"), S("103")}, {S("3"), S("101")}}));
    EXPECT_EQ(one(S("SELECT COUNT(*) FROM athletes")), S("4"));
    EXPECT_EQ(rows(S("SELECT EVENT, coalesce(SUBB, ''), coalesce(MULTI, 0) FROM entries WHERE EVENT > 10 "
                     "ORDER BY EVENT")),
              QList<QStringList>({{S("12"), S(""), S("0")}, {S("14"), S("A"), S("1")}}));
    EXPECT_EQ(textTitled(S("NOTE!")),
              S("Entry into non existant event # 45.\r\rName: Amy Lee.\r\rWILL NOT BE IMPORTED."));
    EXPECT_EQ(notImported, QList<QStringList>({{S("Lee Amy"), S("09  "), S(" 100FREESTYLE"), S("F"), S("0910"),
                                                S("DOB: 02022011")}}));
    EXPECT_TRUE(textTitled(S("Reminder")).startsWith(S("Failed or Questionable entries will now be shown.")));
    EXPECT_EQ(reports, QStringList({S("zarncomma"), S("zarnusa"), S("zarnsdifproblems")}));
    // Every line of a swimmer with a short registration: the two characters, or "No USA#" without any.
    EXPECT_EQ(missingRegs.size(), 6);
    EXPECT_EQ(missingRegs[3], QStringList({S("Amy"), S("Lee"), S("09"), S("RIVERSIDE RAYS SWIM"), S("RAYS"), S("12")}));
    EXPECT_EQ(missingRegs[0].last(), S("No USA#"));
}

TEST_F(SdifImportMeetTest, AnImpossibleBirthDateCountsAsNoneAndTheSwimmersOwnRegistrationStandsIn)
{
    Swim swim;
    swim.dob = "13452010";
    swim.reg = "134520JANSMI";
    ASSERT_TRUE(import(rays({d0(swim)})));
    EXPECT_EQ(rows(S("SELECT BIRTHDATE, DOB IS NULL, REG FROM athletes")),
              QList<QStringList>({{S("01/01/1990"), S("1"), S("134520JANSMI")}}));
    EXPECT_TRUE(textTitled(S("INVALID DATA")).startsWith(S("There are 1 entries without a Date of Birth.")));
    EXPECT_TRUE(missingRegs.isEmpty());
}

TEST_F(SdifImportMeetTest, AHeatAndLaneMeetTakesTheHeatAndLaneOrStopsWithNothingWritten)
{
    setMeet(S("Y"), true);
    Swim placed;
    placed.seed = "H   3  4";
    placed.finalHeatLane = " 7 8";
    ASSERT_TRUE(import(rays({d0(placed)})));
    EXPECT_EQ(rows(S("SELECT SEEDTIME, FINALHEAT, FINALLANE FROM entries")),
              QList<QStringList>({{S("9999.55"), S("3"), S("4")}}));

    for (const char* t : {"teams", "athletes", "entries"})
        db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
    db().execute(S("INSERT INTO teams (NAMEE) VALUES ('Harbor Sharks')"));
    const QByteArray untouched = meetBytes();
    // A timed file: the question for the first swim; No stops the run with nothing written.
    EXPECT_FALSE(import(rays({d0(Swim{}), d0(Swim{"Lee, Amy"})}), 1, {{S("Incorrect Meet Setup"), vb::No}}));
    EXPECT_EQ(titles(), QStringList({S("Incorrect Meet Setup")}));
    EXPECT_EQ(said.front().text,
              S("It seems that you are importing athletes with TIMES\rinto a meet setup for entry by HEAT/LANE "
                "assignments.\r\rYou should stop now and edit the MEET SETUP, under FILE to\rreflect the correct "
                "method of data entry and then import.\r\rContinue Importing?"));
    EXPECT_EQ(meetBytes(), untouched);
    EXPECT_TRUE(totals.empty());
    EXPECT_TRUE(reports.isEmpty());

    // Yes to each: heat 1, lane 1.
    ASSERT_TRUE(import(rays({d0(Swim{}), d0(Swim{"Lee, Amy"})}), 1, {{S("Incorrect Meet Setup"), vb::Yes}}));
    EXPECT_EQ(titles().count(S("Incorrect Meet Setup")), 2);
    EXPECT_EQ(rows(S("SELECT FINALHEAT, FINALLANE FROM entries")),
              QList<QStringList>({{S("1"), S("1")}, {S("1"), S("1")}}));
}

TEST_F(SdifImportMeetTest, AHeatAndLaneFileIntoATimedMeetIsAskedAboutOnce)
{
    Swim placed;
    placed.seed = "NT";
    placed.prelimHeatLane = " 2 5";
    const QByteArray untouched = meetBytes();
    EXPECT_FALSE(import(rays({d0(placed), d0(placed)}), 1, {{S("Incorrect Meet Setup"), vb::No}}));
    EXPECT_EQ(meetBytes(), untouched);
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
    EXPECT_EQ(rows(S("SELECT FIRST, LAST, SEX, AGE, BIRTHDATE, HASCHANGED FROM athletes WHERE IR = 'R'")),
              QList<QStringList>({{S("A"), S("RIVERSIDE RAYS SWIM "), S("F"), S("    "), S("01/01/1990"), S("-1")}}));
    EXPECT_EQ(rows(S("SELECT EVENT, RI, SEEDTIME, FINALTIME, SUBB, MULTI, PRELIMPLACE, FINALPLACE FROM entries")),
              QList<QStringList>({{S("19"), S("R"), S("140.00"), S("138.44"), S("B"), S("2"), S("0"), S("0")}}));
    const QString legs = S("SELECT r.POSITION, trim(a.LAST), r.LETTER, r.\"ROUND\", r.AGE FROM relaynames r "
                           "JOIN athletes a ON a.ID = r.NAMEE ORDER BY r.POSITION");
    // No swimmer, the swimmer of another round and the alternate are no legs.
    EXPECT_EQ(rows(legs), QList<QStringList>({{S("1"), S("Kim"), S("A"), S("F"), S("09")},
                                              {S("3"), S("Reyes"), S("A"), S("F"), S("SR")},
                                              {S("4"), S("Ng"), S("A"), S("F"), S("09")}}));
    EXPECT_EQ(rows(S("SELECT MI, AGE, SCHOOLYR, BIRTHDATE FROM athletes WHERE trim(LAST) = 'Reyes'")),
              QList<QStringList>({{S("A"), S("  "), S("SR"), S("01/01/1990")}}));
    EXPECT_EQ(rows(S("SELECT SPLITNUM, trim(\"TIME\") FROM splits WHERE ATHLETE = %1 ORDER BY SPLITNUM").arg(relayRow)),
              QList<QStringList>({{S("1"), S("33.10")}, {S("2"), S("1:09.00")}, {S("3"), S("1:45.00")},
                                  {S("4"), S("2:18.44")}}));
    EXPECT_EQ(totals, (std::vector<qint32>{3, 0, 1, 3, 1}));
    // The swimmer of another round and the alternate are listed with the lines passed over.
    EXPECT_EQ(problems, QList<QStringList>({{S("8"), S("F0"), S(sdifmeetmsg::NotALeg)},
                                            {S("9"), S("F0"), S(sdifmeetmsg::NotALeg)}}));

    // Again, with other legs: the same team row and entry, the legs and splits replaced.
    ASSERT_TRUE(import(rays({e0("A", " 19B", " 2:19.00"), f0("Kim, Sue", "2"), f0("Ng, Eve", "1"),
                             g0("Kim, Sue", {"34.00"})}),
                       1, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(one(S("SELECT COUNT(*) FROM athletes WHERE IR = 'R'")), S("1"));
    EXPECT_EQ(one(S("SELECT COUNT(*) FROM entries")), S("1"));
    EXPECT_EQ(rows(legs), QList<QStringList>({{S("1"), S("Ng"), S("A"), S("F"), S("09")},
                                              {S("2"), S("Kim"), S("A"), S("F"), S("09")}}));
    EXPECT_EQ(one(S("SELECT group_concat(trim(\"TIME\")) FROM splits")), S("34.00"));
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
    meetState().MeetDatabase->setBusyTimeout(20);
    const QByteArray untouched = meetBytes();
    {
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
    huge += QByteArray(500000, '\n');
    EXPECT_FALSE(import(huge));
    EXPECT_EQ(titles(), QStringList({QString()}));
    EXPECT_EQ(said.front().text, S("Improper file format"));
    EXPECT_EQ(meetBytes(), untouched);
}

TEST(SdifSwimmerName, NamesAreSplitAtTheStoredWidths)
{
    struct Case {
        const char* field;
        const char* last;
        const char* first;
        const char* initial;
    };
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
    EXPECT_EQ(NormaliseImportTime(S("   59.99"), false), S("  :59.99"));
    EXPECT_EQ(NormaliseImportTime(S("01:02.34"), false), S(" 1:02.34"));
    EXPECT_EQ(NormaliseImportTime(S("00:59.99"), false), S("  :59.99"));
    EXPECT_EQ(sdifSplitTime(93.3), S(" 1:33.30"));
}

} // namespace
