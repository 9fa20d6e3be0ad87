/*
 * Runs the two HY3 readers, IMPORTHY3BYTIME and ImportHY3HEATLANE, on small files and checks the
 * rows they leave in the meet database, the prompts they raise and the counters on the screen
 * state. A test sets HeatLaneEntry and the screen, then either announces each prompt in the order
 * it will appear or installs lenient prompts, runs a reader and queries the result. The screen
 * remembers its run count and last team name from one import to the next, so a test that needs a
 * newly opened screen makes its own Hy3ScreenState. Tests that run several files or both readers
 * clear tables in between, since an import adds to what the meet already holds.
 */
#include "hy3meet.h"

#include "exchange/hy3reader.h"
#include "platform/prompts.h"
#include "results/importedplaces.h"
#include "store/notifier.h"

#include <gtest/gtest.h>

// The HY3 readers on files laid out by the records' columns, as other programs write them.

namespace
{

using namespace hy3write;

// Rows come in EID order, which is the order the entries were stored in. Times are not trimmed, so
// their padding is part of what is compared. A relay entry points at a relay team row in athletes,
// so its first column shows the team's name instead of a swimmer's.
const QString EntryColumns = QStringLiteral(
    "SELECT trim(athletes.Last), entries.event, entries.seedtime, entries.prelimtime, entries.finaltime, "
    "entries.PrelimHeat, entries.PrelimLane, entries.PrelimPlace, entries.FinalHeat, entries.FinalLane, "
    "entries.FinalPlace, entries.prelimbutton1, entries.finalbutton1, entries.finalbutton3, entries.ri "
    "FROM entries JOIN athletes ON athletes.ID = entries.AthleteID ORDER BY entries.EID");
// Both joins are inner ones: a leg whose swimmer or relay entry is gone drops out of the list, so
// a broken link shows as a missing row. The last column then reads 1 on each row that is left.
const QString LegColumns = QStringLiteral(
    "SELECT relaynames.event, relaynames.Letter, relaynames.SEX, relaynames.Age, trim(athletes.Last), "
    "relaynames.position, relaynames.ROUND, relaynames.RelayID = entries.EID FROM relaynames "
    "JOIN athletes ON athletes.ID = relaynames.namee JOIN entries ON entries.EID = relaynames.RelayID "
    "ORDER BY relaynames.ROUND, relaynames.position");

// The number is what a relay's F3 line names the swimmer by, so it has to be different for each
// swimmer of a club. The age of 12 comes back in the leg rows and in the preview's listing.
D1 swimmer(const char* sex, int number, const char* last, const char* first = "ANN")
{
    D1 s;
    s.sex = QLatin1String(sex);
    s.number = number;
    s.last = QLatin1String(last);
    s.first = QLatin1String(first);
    s.age = QStringLiteral("12");
    return s;
}

// Relays are counted apart from entries. In the worked file Smith's two swims and Jones's one make
// 3 entries, beside 1 relay with 2 stored leg names and 1 new team.
Hy3Counts counts(qint32 athletes, qint32 entries, qint32 relays, qint32 names, qint32 teams)
{
    return {athletes, entries, relays, names, teams};
}

class Hy3Import : public Hy3Test
{
};

TEST_F(Hy3Import, TheWorkedFileByTime)
{
    useFixture("tsta.hy3");
    // Prompts are announced in the order they appear: the summary first, then the reminder that
    // follows a screen's first completed import.
    expectFinished(QStringLiteral("Imported   "), counts(3, 2 + 1, 1, 2, 1));
    expectReminder(false);
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));

    // Text comes back padded to its column's width: the 13 characters of the name are filled up to
    // 20.
    EXPECT_EQ(rows(QStringLiteral("SELECT namee, INITIALS FROM teams")),
              QStringList{QStringLiteral("TEST AQUATICS       |TSTA")});
    // The fourth row is no swimmer but the relay's team row: the relay letter in First, the team
    // name in Last and R in IR. It is made by the import itself, which is why the summary speaks
    // of 3 athletes while the table holds 4 rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT First, Last, nickname, MI, SEX, Age, schoolyr, Reg, IR, birthdate, "
                                  "Club = (SELECT TEAMID FROM teams) FROM athletes ORDER BY ID")),
              (QStringList{QStringLiteral("ANNE           |SMITH               |ANNIE          |Q|F| 12| 7|"
                                          "12345678901234|I|<null>|1"),
                           QStringLiteral("ROBERT         |JONES               |BOB            | |M| 13| 8|"
                                          "M9876543210   |I|<null>|1"),
                           QStringLiteral("KATE           |O'BRIEN             |               | |F| 11| 6|"
                                          "              |I|<null>|1"),
                           QStringLiteral("A|TEST AQUATICS       |<null>||F|    | | |R|<null>|1")}));
    // Times are plain seconds, right-aligned in eight characters, and 9999.55 is stored where
    // there is no time, as for Smith's event 5. A round without a result holds a single blank with
    // heat, lane and place 0; button times that were not given stay NULL. Jones's event 2 is a
    // timed final, yet his result stands in the prelim columns.
    EXPECT_EQ(rows(EntryColumns),
              (QStringList{QStringLiteral("SMITH|1|   32.45| |   32.10|0|0|0|1|4|2|<null>|   32.11|   32.12|I"),
                           QStringLiteral("SMITH|5|9999.55| | |0|0|0|0|0|0|<null>|<null>|<null>|I"),
                           QStringLiteral("JONES|2|   65.23|   64.50| |2|3|1|0|0|0|   64.51|<null>|<null>|I"),
                           QStringLiteral("TEST AQUATICS|4|  130.00| |  128.55|0|0|0|1|5|3|<null>|  128.50|  128.55|R")}));
    // Leg 999 is no swimmer of the block: that leg stays empty.
    EXPECT_EQ(rows(LegColumns), (QStringList{QStringLiteral("4|A|F|12|SMITH|1|F|1"),
                                             QStringLiteral("4|A|F|11|O'BRIEN|2|F|1")}));
    EXPECT_EQ(screen.runCounter, 1);
    EXPECT_EQ(screen.beeps, 2);
    // The screen keeps the padded name. A later import of the same team on this screen compares
    // with it and asks no question.
    EXPECT_EQ(screen.lastTeamName, QStringLiteral("TEST AQUATICS       "));
}

TEST_F(Hy3Import, TheWorkedFileByHeatAndLane)
{
    meetState().HeatLaneEntry = 1;
    // Set before the run, because the stored text follows the meet's date order: Anne's birthdate
    // becomes 15/04/2012 with the day first, while DOB holds the same day in ISO form. The by-time
    // reader leaves birthdate NULL for this same file.
    meetState().DateFormat = QStringLiteral("dd/mm/yyyy");
    useFixture("tsta.hy3");
    expectFinished(QStringLiteral("Imported   "), counts(3, 3, 1, 2, 1));
    expectReminder(true);
    ASSERT_TRUE(ImportHY3HEATLANE(screen));

    EXPECT_EQ(rows(QStringLiteral("SELECT trim(First), schoolyr, birthdate, DOB FROM athletes WHERE IR = 'I' ORDER BY ID")),
              (QStringList{QStringLiteral("ANNE||15/04/2012|2012-04-15T00:00:00.000"),
                           QStringLiteral("ROBERT||30/11/2011|2011-11-30T00:00:00.000"),
                           QStringLiteral("KATE||<null>|<null>")}));
    // Timed finals take Final heat and lane; event 5 (prelims and finals) the Prelim ones; no results.
    EXPECT_EQ(rows(EntryColumns),
              (QStringList{QStringLiteral("SMITH|1|   32.45| | |0|0|<null>|1|4|<null>|<null>|<null>|<null>|I"),
                           QStringLiteral("SMITH|5|9999.55| | |0|0|<null>|<null>|<null>|<null>|<null>|<null>|<null>|I"),
                           QStringLiteral("JONES|2|   65.23| | |0|0|<null>|2|3|<null>|<null>|<null>|<null>|I"),
                           QStringLiteral("TEST AQUATICS|4|  130.00|||0|0|<null>|1|5|<null>|<null>|<null>|<null>|R")}));
    // The legs find the swimmers just added (no new athlete); their sex comes from the F3 line.
    EXPECT_EQ(rows(LegColumns), (QStringList{QStringLiteral("4|A|F| 12|SMITH|1|F|1"),
                                             QStringLiteral("4|A|F| 11|O'BRIEN|2|F|1")}));
    // Three swimmers and the relay's team row. A leg that failed to find its swimmer and added a
    // new one would raise this number.
    EXPECT_EQ(count(QStringLiteral("athletes")), 4);
}

TEST_F(Hy3Import, LineEndsGiveTheSameRows)
{
    QFile f(QStringLiteral(CORVALEN_FIXTURES "/exchange/hy3/tsta.hy3"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray lf = f.readAll();
    // The fixture's line ends are CR LF; with the CR taken out the records must be split at the
    // same places. Both runs go through the same reader, so the line ends are the one difference
    // between the two snapshots.
    lf.replace("\r\n", "\n");
    useFile(lf);
    script().reset();
    // With lenient prompts in place of the fixture's script the summary and the reminder need no
    // announcement; the test is about the rows.
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    lenient.install();
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    const QString viaLf = fileSnapshot();
    meetDatabase().executeScript(
        QStringLiteral("DELETE FROM teams; DELETE FROM athletes; DELETE FROM entries; DELETE FROM relaynames"));
    // SQLite keeps the last AUTOINCREMENT number of each table here. Without this the second
    // import would go on counting where the first stopped, and the snapshots, which take in the id
    // columns, would differ though the rows are alike.
    meetDatabase().executeScript(QStringLiteral("DELETE FROM sqlite_sequence"));
    useFixture("tsta.hy3");
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    EXPECT_EQ(fileSnapshot(), viaLf);
    lenient.uninstall();
}

TEST_F(Hy3Import, TheReminderFollowsOnlyTheFirstCompletedRun)
{
    useFixture("tsta.hy3");
    // A preview first: the run counts, no reminder after it nor after the import that follows.
    screen.previewFlag = -1;
    expectFinished(QStringLiteral("Previewed   "), counts(3, 3, 1, 2, 1));
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    screen.previewFlag = 0;
    // A new team is counted again, and no team question is announced: the preview before it stored
    // nothing in the meet.
    expectFinished(QStringLiteral("Imported   "), counts(3, 3, 1, 2, 1));
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    EXPECT_EQ(screen.runCounter, 2);
    // A new opening of the screen: the first import shows it, the second does not; the same team
    // raises no question while the screen keeps its name.
    Hy3ScreenState reopened;
    // A new state begins with no team name and a run count of 0, as a newly opened screen does.
    // The folder and file are copied so that it reads the same fixture.
    reopened.folder = screen.folder;
    reopened.fileName = screen.fileName;
    // The team now stands in the meet and this screen has not seen it yet, so the question comes.
    // Yes adds to the stored team, hence 0 new teams in the summary below.
    expectMsg(QStringLiteral("Warning"), hy3TeamQuestion(QStringLiteral("TEST AQUATICS")), vb::Yes);
    expectFinished(QStringLiteral("Imported   "), counts(3, 3, 1, 2, 0));
    expectReminder(false);
    ASSERT_TRUE(IMPORTHY3BYTIME(reopened));
    expectFinished(QStringLiteral("Imported   "), counts(3, 3, 1, 2, 0));
    ASSERT_TRUE(IMPORTHY3BYTIME(reopened));
    EXPECT_EQ(count(QStringLiteral("teams")), 1);
    // The relay team row serves every import of the same team, letter and sex.
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM athletes WHERE IR = 'R'")).toInt(), 1);
}

TEST_F(Hy3Import, SeedConversionByTime)
{
    struct Case {
        const char* seed;
        float factor;
        const char* stored;
    };
    // Traced: 32.45 x 1.1 = 35.695, stored as 35.70; 65.23 x 1.1 = 71.753, stored as 71.75. An
    // empty or zero seed is no time before any factor is applied. 10.50 x 0.9 = 9.45 falls under
    // ten seconds, so the converted value decides, not the one in the file.
    const Case cases[] = {{"32.45", 1.1F, "35.70"}, {"65.23", 1.1F, "71.75"}, {"", 1.1F, "9999.55"},
                          {"0.00", 1.1F, "9999.55"}, {"32.45", 1.0F, "32.45"},
                          // converted under 10 seconds, or so in the file: no time
                          {"10.50", 0.9F, "9999.55"}, {"9.32", 1.0F, "9999.55"}};
    for (const Case& c : cases) {
        // One entry must be left for the check below, which reads a single value. The club and its
        // swimmer stay from the case before.
        meetDatabase().execute(QStringLiteral("DELETE FROM entries"));
        useFile(bytes({a1(), c1(QStringLiteral("CONV"), QStringLiteral("CONVERT CLUB")), d1(swimmer("F", 1, "A")),
                       e1(1, QLatin1String(c.seed))}));
        screen.convert = true;
        screen.factor = c.factor;
        script().reset();
        ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
        lenient.answerTitled(QStringLiteral("Warning"), vb::Yes);
        lenient.install();
        ASSERT_TRUE(IMPORTHY3BYTIME(screen)) << c.seed;
        lenient.uninstall();
        EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT trim(seedtime) FROM entries")).toString(),
                  QLatin1String(c.stored))
            << c.seed << " x " << c.factor;
    }
}

// No swim is under 10 seconds: by time such a seed, a swimmer's or a relay's, is no time; a diving
// score under 10 stays a score. By heat and lane the seed seeds nothing and is kept as it stands.
TEST_F(Hy3Import, ASwimmingSeedUnderTenSecondsIsNoTime)
{
    // A diving event is needed to tell a score from a time. addEvent has no code for this stroke
    // name and stores 0, so the name is what marks the event.
    addEvent(9, QStringLiteral("GIRLS"), 1, QStringLiteral("DIVING"), QStringLiteral("I"), QStringLiteral("1"));
    useFile(bytes({a1(), c1(QStringLiteral("FAST"), QStringLiteral("FAST CLUB")), d1(swimmer("F", 1, "QUICK")),
                   e1(1, QStringLiteral("9.32")), e1(5, QStringLiteral("10.00")), e1(9, QStringLiteral("9.50")),
                   f1(QStringLiteral("A"), QStringLiteral("F"), 4, QStringLiteral("9.32"))}));
    // Ten seconds is the boundary and still counts as a time: 10.00 is kept while 9.32 becomes
    // 9999.55 in event 1 and in relay event 4. Diving's 9.50 passes because it is a score.
    const QString seeds = QStringLiteral("SELECT event, trim(seedtime) FROM entries ORDER BY EID");
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    script().reset();
    lenient.install();
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    EXPECT_EQ(rows(seeds), (QStringList{QStringLiteral("1|9999.55"), QStringLiteral("5|10.00"),
                                        QStringLiteral("9|9.50"), QStringLiteral("4|9999.55")}));
    // The team row stays; swimmers and entries go, so that the query for event 1 below finds one
    // row, from the heat-and-lane run.
    meetDatabase().executeScript(QStringLiteral("DELETE FROM entries; DELETE FROM athletes; DELETE FROM relaynames"));
    meetState().HeatLaneEntry = 1;
    ASSERT_TRUE(ImportHY3HEATLANE(screen));
    EXPECT_EQ(rows(QStringLiteral("SELECT trim(seedtime) FROM entries WHERE event = 1")),
              QStringList{QStringLiteral("9.32")});
    lenient.uninstall();
}

TEST_F(Hy3Import, TheFactorIsCheckedOnlyWhenConverting)
{
    useFixture("tsta.hy3");
    screen.convert = true;
    // A factor out of range. The click refuses it before any reader runs, so no entry is stored;
    // with conversion switched off below, the same 6 does no harm and the file is imported.
    screen.factor = 6;
    expectMsg(QString(), QString::fromLatin1(hy3msg::Factor), vb::OK);
    EXPECT_FALSE(hy3ImportClicked(screen));
    EXPECT_EQ(count(QStringLiteral("entries")), 0);
    screen.convert = false;
    expectFinished(QStringLiteral("Imported   "), counts(3, 3, 1, 2, 1));
    expectReminder(false);
    // The click chooses the reader by HeatLaneEntry. It is 0 here, so the by-time reminder is the
    // one announced.
    EXPECT_TRUE(hy3ImportClicked(screen));
}

TEST_F(Hy3Import, EntryLinesByTimeAndByHeatAndLane)
{
    // E1(5), E2P, E2F, G, E1(5), E2F, E1(7): by time the repeated E1 of event 5 adds its results to
    // the first entry; by heat and lane every E1 is an entry.
    const QStringList file{a1(),
                           c1(QStringLiteral("LIN"), QStringLiteral("LINES CLUB")),
                           d1(swimmer("F", 1, "FLYER")),
                           e1(5, QStringLiteral("70.00")),
                           result(QStringLiteral("E2P"), timed(QStringLiteral("69.10"), 1, 2, 3)),
                           result(QStringLiteral("E2F"), timed(QStringLiteral("68.20"), 1, 4, 1)),
                           g(),
                           e1(5, QStringLiteral("70.00")),
                           result(QStringLiteral("E2F"), timed(QStringLiteral("67.00"), 1, 5, 2)),
                           e1(1, QStringLiteral("31.00"))};
    useFile(bytes(file));
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    script().reset();
    lenient.install();
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    // timed() takes time, heat, lane and place, so the E2P gives 69.10 with 1, 2, 3. The second E1
    // of event 5 makes no new row: its 67.00 in lane 5 replaces the final of 68.20 in lane 4, and
    // the prelim from the first block stays because the second block brings none.
    EXPECT_EQ(rows(EntryColumns),
              (QStringList{QStringLiteral("FLYER|5|   70.00|   69.10|   67.00|1|2|3|1|5|2|        |        |        |I"),
                           QStringLiteral("FLYER|1|   31.00| | |0|0|0|0|0|0|<null>|<null>|<null>|I")}));
    meetDatabase().executeScript(QStringLiteral("DELETE FROM entries; DELETE FROM athletes"));
    meetState().HeatLaneEntry = 1;
    ASSERT_TRUE(ImportHY3HEATLANE(screen));
    // Event 5 is prelims and finals: Prelim heat and lane; event 1 a timed final without an E2: 0/0.
    EXPECT_EQ(rows(QStringLiteral("SELECT event, PrelimHeat, PrelimLane, FinalHeat, FinalLane FROM entries ORDER BY EID")),
              (QStringList{QStringLiteral("5|1|2|<null>|<null>"), QStringLiteral("5|1|5|<null>|<null>"),
                           QStringLiteral("1|0|0|0|0")}));
    lenient.uninstall();
}

TEST_F(Hy3Import, MendedCases)
{
    // Events 101-110 beside 1-7: an entry of 105 is taken; a boy into the mixed event asks nothing;
    // an H1 line between two E1 lines keeps the second; an E2P with a blank time stores no time; a
    // relay of an event the meet lacks is refused; a C1 right after a C1 gives each team its swimmers.
    for (int n = 101; n <= 110; ++n)
        addEvent(n, QStringLiteral("BOYS"), 100, QStringLiteral("FREE"), QStringLiteral("I"), QStringLiteral("1"));
    // Heat 3 and lane 6 with no time, as for a swim that is seeded but not yet swum.
    Result blank = timed(QString(), 3, 6, 0);
    const QStringList file{a1(),
                           c1(QStringLiteral("EMPT"), QStringLiteral("NO SWIMMERS")),
                           c1(QStringLiteral("BOYS"), QStringLiteral("BOYS CLUB")),
                           d1(swimmer("M", 1, "HUNDRED")),
                           e1(105, QStringLiteral("55.00")),
                           e1(3, QStringLiteral("70.00")),
                           QStringLiteral("H1DQ  DISQUALIFIED - FALSE START"),
                           e1(2, QStringLiteral("29.00")),
                           result(QStringLiteral("E2P"), blank),
                           f1(QStringLiteral("A"), QStringLiteral("M"), 25, QStringLiteral("100.00"))};
    useFile(bytes(file));
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    script().reset();
    lenient.install();
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    // The blank E2P leaves a blank prelim time and still brings heat 3 and lane 6. Event 2 being
    // there at all shows that the H1 line above it did not end the swimmer's entries.
    EXPECT_EQ(rows(QStringLiteral("SELECT event, prelimtime, PrelimHeat, PrelimLane FROM entries ORDER BY EID")),
              (QStringList{QStringLiteral("105| |0|0"), QStringLiteral("3| |0|0"), QStringLiteral("2| |3|6")}));
    // A club with no swimmers before the next C1 is still stored. HUNDRED must belong to the
    // second club and not to the one whose C1 came first.
    EXPECT_EQ(rows(QStringLiteral("SELECT trim(namee), (SELECT count(*) FROM athletes WHERE Club = TEAMID) FROM teams "
                                  "ORDER BY TEAMID")),
              (QStringList{QStringLiteral("NO SWIMMERS|0"), QStringLiteral("BOYS CLUB|1")}));
    // A question about a boy in the mixed event, or about the missing relay event, would make this
    // more than 2.
    EXPECT_EQ(lenient.messages().size(), 2U); // the summary and the reminder: no question
    // File lines count from 1, and the F1 is the tenth: A1, two C1, D1, two E1, H1, E1, E2P, F1. A
    // line added above it changes the number in this text.
    EXPECT_TRUE(screen.problems.contains(QStringLiteral("Line 10: relay event 25 is not in the meet; the relay is passed over")))
        << screen.problems.join(QLatin1Char('\n')).toStdString();
    // By heat and lane the same relay says so.
    meetDatabase().executeScript(
        QStringLiteral("DELETE FROM teams; DELETE FROM athletes; DELETE FROM entries; DELETE FROM relaynames"));
    meetState().HeatLaneEntry = 1;
    // Empties the list of the first run, so that front() below is the first message of the
    // heat-and-lane run.
    lenient.messages().clear();
    ASSERT_TRUE(ImportHY3HEATLANE(screen));
    ASSERT_FALSE(lenient.messages().empty());
    EXPECT_EQ(lenient.messages().front().text, QStringLiteral("No such event 25."));
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM entries WHERE ri = 'R'")).toInt(), 0);
    lenient.uninstall();
}

TEST_F(Hy3Import, RelayLegsTakeTheirOwnLegCodes)
{
    // A leg gives sex, swimmer number, round and position. Position 2 is left out and a prelim leg
    // comes last, so legs numbered merely by their order in the line would come out as 1, 2, 3, 4
    // and fail.
    const QStringList file{a1(),
                           c1(QStringLiteral("REL"), QStringLiteral("RELAY CLUB")),
                           d1(swimmer("F", 11, "ONE")),
                           d1(swimmer("F", 12, "TWO")),
                           d1(swimmer("F", 13, "THREE")),
                           d1(swimmer("F", 14, "FOUR")),
                           f1(QStringLiteral("B"), QStringLiteral("F"), 4, QStringLiteral("0")),
                           f3({{QStringLiteral("F"), 11, QStringLiteral("F"), 1},
                               {QStringLiteral("F"), 12, QStringLiteral("F"), 3},
                               {QStringLiteral("F"), 13, QStringLiteral("F"), 4},
                               {QStringLiteral("F"), 14, QStringLiteral("P"), 1}})};
    useFile(bytes(file));
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    script().reset();
    lenient.install();
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    // A relay seed of 0 is no time, just like a swimmer's.
    EXPECT_EQ(rows(QStringLiteral("SELECT seedtime FROM entries")), QStringList{QStringLiteral("9999.55")});
    // TWO, listed second, stays at position 3, and FOUR, listed last, opens the prelims. The
    // letter B comes from the F1 line.
    EXPECT_EQ(rows(LegColumns), (QStringList{QStringLiteral("4|B|F|12|ONE|1|F|1"), QStringLiteral("4|B|F|12|TWO|3|F|1"),
                                             QStringLiteral("4|B|F|12|THREE|4|F|1"),
                                             QStringLiteral("4|B|F|12|FOUR|1|P|1")}));
    lenient.uninstall();
}

TEST_F(Hy3Import, ARelaysPrelimAndFinalBlocksKeepEachOthersLegsInBothReaders)
{
    // A results file gives a relay's final (legs F1-F4) and its prelim (legs P1-P4) as two F1 blocks, in
    // either order, with split (G) and reason (H) lines before or after the swimmers (F3); each F3
    // replaces only the legs of the rounds it carries, in both readers and on a second import.
    QVector<Leg> finals, prelims, uncoded;
    // The two rounds use the same four swimmers in opposite order. In the final position k goes to
    // number 10 + k, in the prelim to 15 - k, so ONE swims first in the final and fourth in the
    // prelim. Legs put into the wrong round therefore show up as wrong names. The uncoded legs
    // carry neither round nor position.
    for (int k = 1; k <= 4; ++k) {
        finals.push_back({QStringLiteral("F"), 10 + k, QStringLiteral("F"), k});
        prelims.push_back({QStringLiteral("F"), 15 - k, QStringLiteral("P"), k});
        uncoded.push_back({QStringLiteral("F"), 10 + k});
    }
    // Both blocks open with this same line: same letter, sex, event and seed. What tells final
    // from prelim is the result line and the leg codes that follow it.
    const QString head = f1(QStringLiteral("A"), QStringLiteral("F"), 4, QStringLiteral("130.00"));
    const QString final = result(QStringLiteral("F2F"), timed(QStringLiteral("128.55"), 1, 4, 1));
    const QString prelim = result(QStringLiteral("F2P"), timed(QStringLiteral("129.10"), 2, 4, 3));
    const QString reason = QStringLiteral("H1DQ  CHANGE OF ORDER");
    const QStringList finalFirst{head, final, f3(finals), head, prelim, f3(prelims)};
    const QStringList prelimFirstReasonBefore{head, prelim, g(), reason, f3(prelims),
                                              head, final,  g(), reason, f3(finals)};
    const QStringList prelimFirstReasonAfter{head, prelim, g(), f3(prelims), reason,
                                             head, final,  g(), f3(finals),  reason};
    const QStringList both{QStringLiteral("F|1|ONE"),   QStringLiteral("F|2|TWO"),
                           QStringLiteral("F|3|THREE"), QStringLiteral("F|4|FOUR"),
                           QStringLiteral("P|1|FOUR"),  QStringLiteral("P|2|THREE"),
                           QStringLiteral("P|3|TWO"),   QStringLiteral("P|4|ONE")};
    // Also what the uncoded legs give: they are taken as legs of the final, with positions in the
    // order they are listed.
    const QStringList finalOnly{QStringLiteral("F|1|ONE"), QStringLiteral("F|2|TWO"),
                                QStringLiteral("F|3|THREE"), QStringLiteral("F|4|FOUR")};
    // A later final block whose F3 names no swimmer empties the final's legs and keeps the prelim's.
    const QStringList emptyFinalLast{head, final, f3(finals), head, prelim, f3(prelims), head, final, f3({})};
    const QStringList prelimOnly{QStringLiteral("P|1|FOUR"), QStringLiteral("P|2|THREE"),
                                 QStringLiteral("P|3|TWO"), QStringLiteral("P|4|ONE")};
    struct Case {
        const char* what;
        bool heatLane;
        QStringList relay;
        QStringList legs; // round|position|swimmer
    };
    const Case cases[] = {
        {"by time, final then prelim", false, finalFirst, both},
        {"by time, prelim then final, H before F3", false, prelimFirstReasonBefore, both},
        {"by time, prelim then final, H after F3", false, prelimFirstReasonAfter, both},
        {"by time, one block without leg codes", false, {head, final, f3(uncoded)}, finalOnly},
        {"by time, a final F3 without swimmers", false, emptyFinalLast, prelimOnly},
        {"by heat and lane, final then prelim", true, finalFirst, both},
        {"by heat and lane, prelim then final, H before F3", true, prelimFirstReasonBefore, both},
        {"by heat and lane, prelim then final, H after F3", true, prelimFirstReasonAfter, both},
        {"by heat and lane, one block without leg codes", true, {head, final, f3(uncoded)}, finalOnly},
        {"by heat and lane, a final F3 without swimmers", true, emptyFinalLast, prelimOnly},
    };
    // ROUND is quoted because it is also the name of an SQL function. Sorting by round puts the F
    // legs before the P legs, as the expected lists have them.
    const QString legs =
        QStringLiteral("SELECT \"ROUND\", position, trim(athletes.Last) FROM relaynames JOIN athletes "
                       "ON athletes.ID = relaynames.namee ORDER BY \"ROUND\", position");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared once per case and not between its two runs: the second import has to meet the
        // teams, relays and legs that the first one stored.
        meetDatabase().executeScript(QStringLiteral(
            "DELETE FROM teams; DELETE FROM athletes; DELETE FROM entries; DELETE FROM relaynames"));
        meetState().HeatLaneEntry = c.heatLane ? 1 : 0;
        useFile(bytes(QStringList{a1(), c1(QStringLiteral("REL"), QStringLiteral("RELAY CLUB")),
                                  d1(swimmer("F", 11, "ONE")), d1(swimmer("F", 12, "TWO")),
                                  d1(swimmer("F", 13, "THREE")), d1(swimmer("F", 14, "FOUR"))} +
                      c.relay));
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run == 1 ? "first import" : "second import");
            ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
            script().reset();
            // The case before leaves its team name on the shared screen, but the reader may still
            // ask about a stored team; Yes makes the import add to it instead of passing its block
            // over.
            lenient.answerTitled(QString::fromLatin1(hy3msg::Warning), vb::Yes); // add to the team again
            lenient.install();
            ASSERT_TRUE(c.heatLane ? ImportHY3HEATLANE(screen) : IMPORTHY3BYTIME(screen));
            lenient.uninstall();
            // The same list is expected after both runs, so the second import must replace the
            // legs. Adding them again would give each position twice.
            EXPECT_EQ(rows(legs), c.legs);
            // Each leg belongs to a relay entry of this run's.
            EXPECT_EQ(
                rows(QStringLiteral("SELECT count(*) FROM relaynames WHERE RelayID NOT IN (SELECT EID FROM "
                                    "entries WHERE ri = 'R' ORDER BY EID DESC LIMIT ?)"),
                     {int(c.relay.count(head))}),
                QStringList{QStringLiteral("0")});
        }
    }
}

TEST_F(Hy3Import, ARelayJoinsItsTeamsStoredRelayNotAnotherClubsOfTheSameName)
{
    // The meet holds Relay Club as the director typed it, with its "A" relay of event 4 entered on the
    // relay entries screen, and another club with a relay team row named like it.
    Database& db = meetDatabase();
    // The trap lies in the spelling: row 50 belongs to Other Club but is named exactly as the file
    // writes it, while row 51, the right one, differs in case. A match on the name alone would
    // take 50; the club has to be compared too. The two entries get EID 1 and 2, on which the
    // conditions below rest.
    db.executeScript(QStringLiteral(
        "INSERT INTO teams (TEAMID, namee, INITIALS) VALUES (1, 'Other Club', 'OTH'), (2, 'Relay Club', 'REL');"
        "INSERT INTO athletes (ID, First, Last, SEX, Club, IR) VALUES (50, 'A', 'RELAY CLUB', 'F', 1, 'R'), "
        "(51, 'A', 'Relay Club', 'F', 2, 'R');"
        "INSERT INTO entries (AthleteID, event, ri, seedtime) VALUES (50, 4, 'R', '9999.55'), "
        "(51, 4, 'R', '9999.55')"));
    const QStringList file{a1(),
                           c1(QStringLiteral("REL"), QStringLiteral("RELAY CLUB")),
                           d1(swimmer("F", 11, "ONE")),
                           f1(QStringLiteral("A"), QStringLiteral("F"), 4, QStringLiteral("0")),
                           f3({{QStringLiteral("F"), 11, QStringLiteral("F"), 1}})};
    for (bool heatLane : {false, true}) {
        SCOPED_TRACE(heatLane ? "by heat and lane" : "by time");
        meetState().HeatLaneEntry = heatLane ? 1 : 0;
        // Takes away what the run before added and keeps the two entries typed in above.
        db.execute(QStringLiteral("DELETE FROM entries WHERE EID > 2"));
        useFile(bytes(file));
        ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
        script().reset();
        lenient.answerTitled(QString::fromLatin1(hy3msg::Warning), vb::Yes);
        lenient.install();
        ASSERT_TRUE(heatLane ? ImportHY3HEATLANE(screen) : IMPORTHY3BYTIME(screen));
        lenient.uninstall();
        EXPECT_EQ(rows(QStringLiteral("SELECT AthleteID FROM entries WHERE ri = 'R' AND EID > 2")),
                  QStringList{QStringLiteral("51")});
        // Still the two rows from the setup: the relay joined a stored row and no third one was
        // made.
        EXPECT_EQ(count(QStringLiteral("athletes WHERE IR = 'R'")), 2);
    }
}

TEST_F(Hy3Import, SplitLinesBetweenARelaysResultAndItsSwimmersByHeatAndLane)
{
    meetState().HeatLaneEntry = 1;
    QVector<Leg> legs;
    // No round and no position here, so the order in the F3 line decides: ONE to FOUR become 1 to
    // 4.
    for (int k = 1; k <= 4; ++k)
        legs.push_back({QStringLiteral("F"), 10 + k});
    // A results file: the relay's split (G) and reason (H) lines stand between its result and its swimmers.
    const QStringList file{a1(),
                           c1(QStringLiteral("REL"), QStringLiteral("RELAY CLUB")),
                           d1(swimmer("F", 11, "ONE")),
                           d1(swimmer("F", 12, "TWO")),
                           d1(swimmer("F", 13, "THREE")),
                           d1(swimmer("F", 14, "FOUR")),
                           f1(QStringLiteral("A"), QStringLiteral("F"), 4, QStringLiteral("130.00")),
                           result(QStringLiteral("F2F"), timed(QStringLiteral("128.55"), 1, 4, 1)),
                           g(),
                           g(),
                           QStringLiteral("H1DQ  CHANGE OF ORDER"),
                           f3(legs)};
    useFile(bytes(file));
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    script().reset();
    lenient.install();
    ASSERT_TRUE(ImportHY3HEATLANE(screen));
    lenient.uninstall();
    EXPECT_EQ(rows(QStringLiteral("SELECT position, trim(athletes.Last) FROM relaynames JOIN athletes ON "
                                  "athletes.ID = relaynames.namee ORDER BY position")),
              (QStringList{QStringLiteral("1|ONE"), QStringLiteral("2|TWO"), QStringLiteral("3|THREE"),
                           QStringLiteral("4|FOUR")}));
    // Heat 1 and lane 4 come from the F2F line. Event 4 is a timed final, so they go into the
    // Final columns.
    EXPECT_EQ(rows(QStringLiteral("SELECT FinalHeat, FinalLane FROM entries WHERE ri = 'R'")),
              QStringList{QStringLiteral("1|4")});
    // The preview lists the same swimmers.
    screen.previewFlag = -1;
    // The same prompts object is installed again, having been taken out after the import.
    lenient.install();
    ASSERT_TRUE(ImportHY3HEATLANE(screen));
    lenient.uninstall();
    QStringList listed;
    for (Recordset rs = meetState().ReportDatabase->openRecordset(
             QStringLiteral("SELECT record1, relay1, relay2, relay3, relay4 FROM hstable WHERE IR = 'R'"));
         !rs.eof(); rs.moveNext())
        for (int k = 0; k < rs.fieldCount(); ++k)
            listed << rs.field(k).toString();
    // The preview writes its listing to hstable in the report database. A leg is made of the first
    // name's initial, the last name, the age and the sex: ANN ONE, 12, F gives "A ONE  12 F".
    EXPECT_EQ(listed, (QStringList{QStringLiteral("H 1 L 4"), QStringLiteral("A ONE  12 F"),
                                   QStringLiteral("A TWO  12 F"), QStringLiteral("A THREE  12 F"),
                                   QStringLiteral("A FOUR  12 F")}));
}

TEST_F(Hy3Import, DisqualifiedAndScratchedSwimsKeepTheirCodes)
{
    addEvent(8, QStringLiteral("GIRLS"), 1, QStringLiteral("DIVING"), QStringLiteral("I"), QStringLiteral("1"));
    // Each result is in heat 1, lane 3 and placed 0, so that the time and the code are all that
    // differ between the cases.
    auto status = [](const char* time, const char* code) {
        Result r = timed(QLatin1String(time), 1, 3, 0);
        r.status = QLatin1String(code);
        return r;
    };
    // Column 13: "Q" disqualified (the time stands beside it), "R" scratched; "F" keeps the time's rule.
    const QStringList file{a1(),
                           c1(QStringLiteral("DQ"), QStringLiteral("DQ CLUB")),
                           d1(swimmer("F", 1, "ONE")),
                           e1(1, QStringLiteral("30.00")),
                           result(QStringLiteral("E2F"), status("31.50", "Q")),
                           QStringLiteral("H1DQ  FALSE START"),
                           e1(3, QStringLiteral("70.00")),
                           result(QStringLiteral("E2F"), status("72.00", "R")),
                           e1(5, QStringLiteral("65.00")),
                           result(QStringLiteral("E2P"), status("0.00", "F")),
                           e1(8, QStringLiteral("0")),
                           result(QStringLiteral("E2F"), status("210.50", "Q")),
                           f1(QStringLiteral("A"), QStringLiteral("F"), 4, QStringLiteral("130.00")),
                           result(QStringLiteral("F2F"), status("0.00", "Q"))};
    useFile(bytes(file));
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    script().reset();
    lenient.install();
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    const QString results = QStringLiteral("SELECT event, ri, prelimtime, finaltime FROM entries ORDER BY EID");
    // The code beats the time beside it: 31.50 with Q is stored as 9999.66 and 72.00 with R as
    // 9999.77. In event 5 the F adds no code of its own and the 0.00 is judged as a time, which
    // gives 9999.77 in the prelim column, the round of its E2P. Diving has its own value for a
    // disqualification, .96, because its results are scores.
    EXPECT_EQ(rows(results), (QStringList{QStringLiteral("1|I| |9999.66"), QStringLiteral("3|I| |9999.77"),
                                          QStringLiteral("5|I|9999.77| "), QStringLiteral("8|I| |.96"),
                                          QStringLiteral("4|R| |9999.66")}));
    // By heat and lane the code lands in the round the line names.
    meetDatabase().executeScript(
        QStringLiteral("DELETE FROM teams; DELETE FROM athletes; DELETE FROM entries; DELETE FROM relaynames"));
    meetState().HeatLaneEntry = 1;
    ASSERT_TRUE(ImportHY3HEATLANE(screen));
    // This reader takes codes but no times: event 5, whose line has no code, stays blank, and the
    // other four give the same values as before.
    EXPECT_EQ(rows(results), (QStringList{QStringLiteral("1|I| |9999.66"), QStringLiteral("3|I| |9999.77"),
                                          QStringLiteral("5|I| | "), QStringLiteral("8|I| |.96"),
                                          QStringLiteral("4|R||9999.66")}));
    lenient.uninstall();
}

TEST_F(Hy3Import, WrongGenderQuestion)
{
    // One boy, with the girls' event 1 between the two boys' events 2 and 7. Entries before and
    // after the doubtful one show that an answer touches that one alone.
    const QStringList file{a1(), c1(QStringLiteral("GEN"), QStringLiteral("GENDER CLUB")),
                           d1(swimmer("M", 1, "BOY", "TOM")), e1(2, QStringLiteral("30.00")),
                           e1(1, QStringLiteral("31.00")), e1(7, QStringLiteral("60.00"))};
    useFile(bytes(file));
    const QString question =
        hy3WrongGender(QStringLiteral("TOM"), QStringLiteral("BOY"), QStringLiteral("1"));
    // Yes skips that one entry.
    expectMsg(QStringLiteral("INCORRECT EVENT"), question, vb::Yes);
    // Two entries out of three: the one answered with Yes is not counted.
    expectFinished(QStringLiteral("Imported   "), counts(1, 2, 0, 0, 1));
    expectReminder(false);
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    EXPECT_EQ(rows(QStringLiteral("SELECT event FROM entries ORDER BY EID")),
              (QStringList{QStringLiteral("2"), QStringLiteral("7")}));
    // No leaves the meet as it was.
    const QString before = fileSnapshot();
    // A new screen has no last team name, so the team question comes first, and its run count of 0
    // can be checked after the failed run.
    Hy3ScreenState other;
    other.folder = screen.folder;
    other.fileName = screen.fileName;
    expectMsg(QStringLiteral("Warning"), hy3TeamQuestion(QStringLiteral("GENDER CLUB")), vb::Yes);
    expectMsg(QStringLiteral("INCORRECT EVENT"), question, vb::No);
    // By the time the gender question comes, the team question has been answered and event 2 read.
    // No must take back the whole run, so the snapshot has to match to the last row, and the run
    // is not counted either.
    EXPECT_FALSE(IMPORTHY3BYTIME(other));
    EXPECT_EQ(fileSnapshot(), before);
    EXPECT_EQ(other.runCounter, 0);
    // Pins the message's wording letter for letter, this word's spelling included.
    EXPECT_TRUE(question.contains(QStringLiteral("comapre")));
}

TEST_F(Hy3Import, AnExistingTeamAnsweredNo)
{
    meetDatabase().execute(QStringLiteral("INSERT INTO teams (namee, INITIALS) VALUES ('Sharks', 'SHK')"));
    // Three blocks of one club, with another club between the second and the third. The stored
    // name is Sharks, so the team is found whatever the case of its letters.
    const QStringList file{a1(),
                           c1(QStringLiteral("SHK"), QStringLiteral("SHARKS")),
                           d1(swimmer("F", 1, "FIRSTBLOCK")),
                           c1(QStringLiteral("SHK"), QStringLiteral("SHARKS")),
                           d1(swimmer("F", 2, "SECONDBLOCK")),
                           c1(QStringLiteral("OTH"), QStringLiteral("OTHERS")),
                           d1(swimmer("F", 3, "OTHER")),
                           c1(QStringLiteral("SHK"), QStringLiteral("SHARKS")),
                           d1(swimmer("F", 4, "FOURTHBLOCK"))};
    useFile(bytes(file));
    // The first No also covers the second block, since it names the same team as the block before.
    // OTHERS then takes its place as last team, so the fourth block asks afresh, and this time the
    // answer is Yes.
    expectMsg(QStringLiteral("Warning"), hy3TeamQuestion(QStringLiteral("SHARKS")), vb::No);
    expectMsg(QStringLiteral("Warning"), hy3TeamQuestion(QStringLiteral("SHARKS")), vb::Yes);
    // FIRSTBLOCK and SECONDBLOCK are passed over, which leaves 2 swimmers. OTHERS is the one new
    // team.
    expectFinished(QStringLiteral("Imported   "), counts(2, 0, 0, 0, 1));
    expectReminder(false);
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    EXPECT_EQ(rows(QStringLiteral("SELECT trim(Last) FROM athletes ORDER BY ID")),
              (QStringList{QStringLiteral("OTHER"), QStringLiteral("FOURTHBLOCK")}));
}

TEST_F(Hy3Import, UnattachedIsNeverMatchedByTime)
{
    // The meet already has a team of this name and initials, which for any other club would raise
    // the team question. None is announced here.
    meetDatabase().execute(QStringLiteral("INSERT INTO teams (namee, INITIALS) VALUES ('UNATTACHED', 'UN')"));
    useFile(bytes({a1(), c1(QStringLiteral("UN"), QStringLiteral("unattached")), d1(swimmer("F", 1, "ALONE"))}));
    expectFinished(QStringLiteral("Imported   "), counts(1, 0, 0, 0, 1));
    expectReminder(false);
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    // The stored row and a new one beside it: swimmers of different files without a club are not
    // thrown together.
    EXPECT_EQ(count(QStringLiteral("teams")), 2);
}

TEST_F(Hy3Import, FilesThatAreRefused)
{
    // Not an HY3 file, an empty file, no file chosen, a meet without events.
    useFile(bytes({QStringLiteral("B1 SOMETHING"), c1(QStringLiteral("X"), QStringLiteral("X"))}));
    // The first line has to be an A1 record; a C1 further down does not make up for it.
    expectMsg(QStringLiteral("Process terminated:"), QString::fromLatin1(hy3msg::NotHy3), vb::OK);
    EXPECT_FALSE(IMPORTHY3BYTIME(screen));
    // An empty file has no first line to judge and is refused with the same message, here by the
    // other reader.
    useFile(QByteArray());
    expectMsg(QStringLiteral("Process terminated:"), QString::fromLatin1(hy3msg::NotHy3), vb::OK);
    EXPECT_FALSE(ImportHY3HEATLANE(screen));
    // With no file name the click stops before anything is opened.
    screen.fileName.clear();
    expectMsg(QStringLiteral("Select a file:"), QString::fromLatin1(hy3msg::SelectFile), vb::OK);
    EXPECT_FALSE(hy3PreviewClicked(screen));
    useFixture("tsta.hy3");
    // The fixture itself is good, so the missing event list is the sole reason for this refusal.
    // The heat-and-lane reader adds a second paragraph to the common text.
    meetDatabase().execute(QStringLiteral("DELETE FROM events"));
    expectMsg(QStringLiteral("Reminder"),
              QString::fromLatin1(hy3msg::NoEvents) + QStringLiteral("\r\r") + QString::fromLatin1(hy3msg::NoEventsHeatLane),
              vb::OK);
    EXPECT_FALSE(ImportHY3HEATLANE(screen));
    // Refused runs are not counted, so the first import that succeeds on this screen will still
    // show the reminder.
    EXPECT_EQ(screen.runCounter, 0);
}

TEST_F(Hy3Import, ARefusedFileLeavesTheMeetFileAsItWas)
{
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO hstable (namee) VALUES ('an earlier listing')"));
    // Reads the meet file's raw bytes. That is stricter than comparing rows: a write that was
    // later undone could still have changed the file and would be noticed.
    auto meetBytes = [] {
        QFile f(meetState().MeetDatabase->path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray untouched = meetBytes();
    QByteArray longFile =
        bytes({a1(), c1(QStringLiteral("FAR"), QStringLiteral("FAR CLUB")), d1(swimmer("F", 1, "FAR"))});
    // Three records and MaxLines - 3 empty lines make exactly MaxLines. The long file gets one
    // empty line more and is over the bound by 1.
    const QByteArray filled = longFile + QByteArray(hy3::MaxLines - 3, '\n');
    longFile += QByteArray(hy3::MaxLines - 2, '\n');
    struct Case {
        const char* what;
        QByteArray file;
        bool preview;
        QString title, text;
    };
    const Case cases[] = {
        {"not an HY3 file", bytes({QStringLiteral("B1 SOMETHING"), c1(QStringLiteral("X"), QStringLiteral("X"))}),
         false, QStringLiteral("Process terminated:"), QString::fromLatin1(hy3msg::NotHy3)},
        {"not an HY3 file, previewed", bytes({QStringLiteral("D1 SOMETHING")}), true,
         QStringLiteral("Process terminated:"), QString::fromLatin1(hy3msg::NotHy3)},
        {"more lines than the bound", longFile, false, QString(), QString::fromLatin1(hy3msg::Improper)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useFile(c.file);
        // The flag stays on the screen after the loop, so it is set for each case and put back to
        // 0 before the runs that follow.
        screen.previewFlag = c.preview ? -1 : 0;
        expectMsg(c.title, c.text, vb::OK);
        EXPECT_FALSE(IMPORTHY3BYTIME(screen));
        EXPECT_EQ(meetBytes(), untouched);
    }
    // A file that reads well, and then more bytes than the bound without a line end: refused by either
    // reader before the file is read.
    useFile(bytes({a1(), c1(QStringLiteral("FAR"), QStringLiteral("FAR CLUB")), d1(swimmer("F", 1, "FAR"))}));
    // Lengthens a file with good records at its head to one byte over the bound. Since its
    // beginning would pass, the size must be what refuses it.
    ASSERT_TRUE(QFile::resize(screen.folder + screen.fileName, hy3::MaxBytes + 1));
    screen.previewFlag = 0;
    for (bool heatLane : {false, true}) {
        SCOPED_TRACE(heatLane ? "by heat and lane" : "by time");
        expectMsg(QString(), QString::fromLatin1(hy3msg::Improper), vb::OK);
        EXPECT_FALSE(heatLane ? ImportHY3HEATLANE(screen) : IMPORTHY3BYTIME(screen));
        EXPECT_EQ(meetBytes(), untouched);
    }
    QFile::remove(screen.folder + screen.fileName);
    // A file of as many lines as the bound is read.
    useFile(filled);
    screen.previewFlag = 0;
    // The bound is inclusive: a file of exactly MaxLines lines gives its one swimmer and one team.
    expectFinished(QStringLiteral("Imported   "), counts(1, 0, 0, 0, 1));
    expectReminder(false);
    EXPECT_TRUE(IMPORTHY3BYTIME(screen));
    EXPECT_EQ(count(QStringLiteral("athletes")), 1);
}

TEST_F(Hy3Import, TheFirstTeamMustStandWithinTheFirst5000Lines)
{
    for (int line : {5000, 5001}) {
        QStringList file{a1()};
        while (file.size() < line - 1)
            file << QStringLiteral("B2 FILLER");
        file << c1(QStringLiteral("FAR"), QStringLiteral("FAR CLUB")) << d1(swimmer("F", 1, "FAR"));
        useFile(bytes(file));
        // A new screen each time, so the run of one round does not decide whether the other shows
        // the reminder.
        Hy3ScreenState s;
        s.folder = screen.folder;
        s.fileName = screen.fileName;
        if (line == 5000) {
            expectFinished(QStringLiteral("Imported   "), counts(1, 0, 0, 0, 1));
            expectReminder(false);
            EXPECT_TRUE(IMPORTHY3BYTIME(s));
        } else {
            // Removes what the first round imported; the sum of 0 below then proves that the
            // refused file stored nothing.
            meetDatabase().executeScript(QStringLiteral("DELETE FROM teams; DELETE FROM athletes"));
            expectMsg(QString(), QString::fromLatin1(hy3msg::Improper), vb::OK);
            EXPECT_FALSE(IMPORTHY3BYTIME(s));
            EXPECT_EQ(count(QStringLiteral("teams")) + count(QStringLiteral("athletes")), 0);
        }
    }
}

TEST_F(Hy3Import, HeatAndLaneMeetsAskBeforeRunning)
{
    meetState().HeatLaneEntry = 1;
    useFixture("tsta.hy3");
    // One row to watch: a preview that went ahead would put its own listing in this table.
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO hstable (namee) VALUES ('kept')"));
    expectMsg(QStringLiteral("Continue?"), QString::fromLatin1(hy3msg::HeatLanePreview) + QStringLiteral("\r\rContinue?"),
              vb::No);
    // The answer No ends the click before the reader starts, so the old listing is still there.
    EXPECT_FALSE(hy3PreviewClicked(screen));
    EXPECT_EQ(meetState().ReportDatabase->scalar(QStringLiteral("SELECT count(*) FROM hstable")).toInt(), 1);
    // The import has its own text before the same closing question, and Yes lets it run to the
    // end.
    expectMsg(QStringLiteral("Continue?"), QString::fromLatin1(hy3msg::HeatLaneImport) + QStringLiteral("\r\rContinue?"),
              vb::Yes);
    expectFinished(QStringLiteral("Imported   "), counts(3, 3, 1, 2, 1));
    expectReminder(true);
    EXPECT_TRUE(hy3ImportClicked(screen));
}

} // namespace

#include "exchange/ui/hy3commands.h"
#include "platform/ui/basewindow.h"

namespace
{

// Result codes come placed 0, as other programs write them; the import gives each the place the
// results screen's save gives such a swim: after the times of its round (equal codes of the prelims
// sharing one), a DQ'd finalist at the end of its own final heat. A time keeps the file's place.
TEST_F(Hy3Import, ResultCodesTakeTheSavesPlacesAndTimesKeepTheFiles)
{
    addEvent(9, QStringLiteral("GIRLS"), 100, QStringLiteral("BACK"), QStringLiteral("I"),
             QStringLiteral("4"));
    // The number after the slash agrees with the size of the final heats below: 3 for event 5,
    // which has two of them, and 4 for event 9, which has one.
    meetDatabase().execute(QStringLiteral("UPDATE events SET lanes = '8/3' WHERE eventnum = 5"));
    meetDatabase().execute(QStringLiteral("UPDATE events SET lanes = '8/4' WHERE eventnum = 9"));
    // answer() hands back the handler that was there before. It is kept and put back after the
    // import, so that later tests find the notifier as it was.
    const auto answered = notifier().placeImportedCodes.answer(&placeImportedCodes);
    const auto res = [](const char* kind, const char* time, int heat, int lane, int place,
                        const char* status = "") {
        Result r = timed(QLatin1String(time), heat, lane, place);
        r.status = QLatin1String(status);
        return result(QLatin1String(kind), r);
    };
    const char* names[] = {"ANN", "BEA", "CAT", "DOT", "EVE", "FAY", "GIL"};
    // The file lists each swimmer with all her events, while the cases below are easier to read
    // event by event. swim() therefore collects lines per swimmer, and the loop further down
    // writes them out behind each D1.
    QStringList ofSwimmer[7];
    const auto swim = [&](int who, int event, std::initializer_list<QString> results) {
        ofSwimmer[who - 1] << e1(event, QStringLiteral("70.00"));
        for (const QString& r : results)
            ofSwimmer[who - 1] << r;
    };
    // Timed final: DQ and SCR after three times, one of them placed 0.
    swim(1, 1, {res("E2F", "30.00", 1, 1, 1)});
    swim(2, 1, {res("E2F", "31.00", 1, 2, 2)});
    // CAT is disqualified with 30.50 beside the code. Her time does not rank her second: she comes
    // after the three times, in place 4.
    swim(3, 1, {res("E2F", "30.50", 1, 3, 0, "Q")});
    // A real time with place 0 in the file. It keeps the 0, and still counts as one of the three
    // times that the codes follow.
    swim(4, 1, {res("E2F", "32.00", 1, 4, 0)});
    // The scratch comes after the disqualification, so EVE gets place 5.
    swim(5, 1, {res("E2F", "0.00", 1, 5, 0, "R")});
    // One final heat of 4.
    swim(1, 9, {res("E2P", "61.00", 1, 1, 1), res("E2F", "60.50", 1, 1, 1)});
    // BEA is out in the final and takes the end of her heat of four: ANN 1, CAT 2, DOT 3, BEA 4.
    // Her prelim place 2 is not touched.
    swim(2, 9, {res("E2P", "62.00", 1, 2, 2), res("E2F", "61.00", 1, 2, 0, "Q")});
    swim(3, 9, {res("E2P", "63.00", 1, 3, 3), res("E2F", "61.50", 1, 3, 2)});
    swim(4, 9, {res("E2P", "64.00", 1, 4, 4), res("E2F", "62.00", 1, 4, 3)});
    // EVE and FAY are both disqualified in the prelims and share place 5, behind four times. Their
    // beside-the-code times of 60.00 and 65.00 make no difference.
    swim(5, 9, {res("E2P", "60.00", 1, 5, 0, "Q")});
    swim(6, 9, {res("E2P", "65.00", 1, 6, 0, "Q")});
    // The shared place uses up two numbers, so the scratch gets 7 and not 6.
    swim(7, 9, {res("E2P", "0.00", 1, 7, 0, "R")});
    // Two final heats of 3: the A final is the last heat.
    swim(1, 5, {res("E2P", "61.00", 1, 1, 1), res("E2F", "60.00", 2, 1, 1)});
    // BEA swam in heat 2, the A final, whose three places are 1 to 3. She gets 3, the end of her
    // own heat, ahead of the other heat's 4 to 6.
    swim(2, 5, {res("E2P", "62.00", 1, 2, 2), res("E2F", "59.00", 2, 2, 0, "Q")});
    swim(3, 5, {res("E2P", "63.00", 1, 3, 3), res("E2F", "61.00", 2, 3, 2)});
    swim(4, 5, {res("E2P", "64.00", 1, 4, 4), res("E2F", "62.00", 1, 1, 4)});
    swim(5, 5, {res("E2P", "65.00", 1, 5, 5), res("E2F", "63.00", 1, 2, 5)});
    swim(6, 5, {res("E2P", "66.00", 1, 6, 6), res("E2F", "64.00", 1, 3, 6)});
    // Six prelim times stand before this one, so the place is 7. GIL has no final, and her final
    // place stays 0.
    swim(7, 5, {res("E2P", "60.00", 1, 7, 0, "Q")});
    QStringList file{a1(), c1(QStringLiteral("RAYS"), QStringLiteral("RIVERSIDE RAYS"))};
    for (int i = 0; i < 7; ++i)
        file << d1(swimmer("F", i + 1, names[i])) << ofSwimmer[i];
    // A relay DQ between two times.
    file << f1(QStringLiteral("A"), QStringLiteral("F"), 4, QStringLiteral("130.00"))
         << res("F2F", "130.00", 1, 1, 1);
    // Relays follow the same rule: two times with places 1 and 2, then the disqualified B in place
    // 3, though C comes later in the file.
    file << f1(QStringLiteral("B"), QStringLiteral("F"), 4, QStringLiteral("130.00"))
         << res("F2F", "129.00", 1, 2, 0, "Q");
    file << f1(QStringLiteral("C"), QStringLiteral("F"), 4, QStringLiteral("130.00"))
         << res("F2F", "132.00", 1, 3, 2);
    useFile(bytes(file));
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    script().reset();
    lenient.install();
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    lenient.uninstall();
    notifier().placeImportedCodes.answer(answered);
    // A relay is shown by its letter, from First, because its Last holds the team name. Sorting by
    // event and then EID keeps the swimmers in file order, so the places can be read off against
    // the cases above.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT CASE athletes.IR WHEN 'R' THEN athletes.First ELSE trim(athletes.Last) END, "
                  "entries.event, entries.PrelimPlace, entries.FinalPlace FROM entries JOIN athletes "
                  "ON athletes.ID = entries.AthleteID ORDER BY entries.event, entries.EID")),
              (QStringList{"ANN|1|0|1", "BEA|1|0|2", "CAT|1|0|4", "DOT|1|0|0", "EVE|1|0|5", "A|4|0|1",
                           "B|4|0|3",   "C|4|0|2",   "ANN|5|1|1", "BEA|5|2|3", "CAT|5|3|2", "DOT|5|4|4",
                           "EVE|5|5|5", "FAY|5|6|6", "GIL|5|7|0", "ANN|9|1|1", "BEA|9|2|4", "CAT|9|3|2",
                           "DOT|9|4|3", "EVE|9|5|0", "FAY|9|5|0", "GIL|9|7|0"}));
    // No code scores.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM entries WHERE val(coalesce(scoreplace, 0)) > 0")),
              QStringList{"0"});
}

// The heat-and-lane reader reads heats and lanes only: a DQ or SCR it keeps takes no place, even in
// an event where no swim has a time; the by-time reader places the same file's codes by the save's
// places.
TEST_F(Hy3Import, TheHeatAndLaneReaderGivesCodesNoPlace)
{
    // The real handler is connected for both readers. Places of 0 after the heat-and-lane run are
    // then that reader's doing and not the lack of a handler.
    const auto answered = notifier().placeImportedCodes.answer(&placeImportedCodes);
    const auto res = [](const char* time, int lane, int place, const char* status) {
        Result r = timed(QLatin1String(time), 1, lane, place);
        r.status = QLatin1String(status);
        return result(QStringLiteral("E2F"), r);
    };
    // Event 1: a time, a DQ and a scratch; event 3: a DQ and a scratch only.
    const QStringList file{a1(),
                           c1(QStringLiteral("RAYS"), QStringLiteral("RIVERSIDE RAYS")),
                           d1(swimmer("F", 1, "ANN")),
                           e1(1, QStringLiteral("30.00")),
                           res("31.00", 1, 1, ""),
                           e1(3, QStringLiteral("70.00")),
                           res("72.00", 1, 0, "Q"),
                           d1(swimmer("F", 2, "BEA")),
                           e1(1, QStringLiteral("30.00")),
                           res("30.50", 2, 0, "Q"),
                           e1(3, QStringLiteral("70.00")),
                           res("0.00", 2, 0, "R"),
                           d1(swimmer("F", 3, "CAT")),
                           e1(1, QStringLiteral("30.00")),
                           res("0.00", 3, 0, "R")};
    // Joins name, event, final time and place into one text. A NULL time reads as empty and a NULL
    // place as 0, so ANN's event 1 by heat and lane, where her 31.00 is not taken, gives "ANN 1
    // 0" with two blanks.
    const QString placed = QStringLiteral("SELECT trim(athletes.Last) || ' ' || entries.event || ' ' || "
                                          "trim(coalesce(entries.finaltime, '')) || ' ' "
                                          "|| coalesce(entries.FinalPlace, 0) FROM entries JOIN athletes ON "
                                          "athletes.ID = entries.AthleteID ORDER BY entries.event, "
                                          "entries.EID");
    struct Case {
        bool heatLane;
        QStringList expected;
    };
    // By time, the codes of event 1 follow the single time as 2 and 3. Event 3 has no time at all,
    // so its disqualification gets place 1 and its scratch place 2.
    const Case cases[] = {
        {false,
         {"ANN 1 31.00 1", "BEA 1 9999.66 2", "CAT 1 9999.77 3", "ANN 3 9999.66 1", "BEA 3 9999.77 2"}},
        {true, {"ANN 1  0", "BEA 1 9999.66 0", "CAT 1 9999.77 0", "ANN 3 9999.66 0", "BEA 3 9999.77 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heatLane ? "by heat and lane" : "by time");
        // Each reader starts from an empty meet; otherwise the rows of the first run would appear
        // in the second list.
        meetDatabase().executeScript(QStringLiteral(
            "DELETE FROM teams; DELETE FROM athletes; DELETE FROM entries; DELETE FROM relaynames"));
        meetState().HeatLaneEntry = c.heatLane ? 1 : 0;
        useFile(bytes(file));
        ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
        script().reset();
        lenient.install();
        ASSERT_TRUE(c.heatLane ? ImportHY3HEATLANE(screen) : IMPORTHY3BYTIME(screen));
        lenient.uninstall();
        EXPECT_EQ(rows(placed), c.expected);
    }
    notifier().placeImportedCodes.answer(answered);
}

TEST_F(Hy3Import, TheImportScreenReachesTheReadersByName)
{
    // Must come before the opens below, which look the readers up by name in the window registry.
    registerHy3Commands();
    useFixture("tsta.hy3");
    // A reader opened by name has no argument for its screen and finds it through this pointer.
    // The test keeps ownership of the screen, so the pointer is cleared before the screen goes
    // away with the test.
    hy3ScreenHooks().state = &screen;
    expectFinished(QStringLiteral("Imported   "), counts(3, 3, 1, 2, 1));
    expectReminder(false);
    EXPECT_TRUE(WindowRegistry::open(QStringLiteral("IMPORTHY3BYTIME"), QStringLiteral("Import")));
    meetState().HeatLaneEntry = 1;
    screen.previewFlag = -1;
    expectFinished(QStringLiteral("Previewed   "), counts(3, 3, 1, 2, 1));
    EXPECT_TRUE(WindowRegistry::open(QStringLiteral("ImportHY3HEATLANE"), QStringLiteral("Import")));
    hy3ScreenHooks().state = nullptr;
    // Both runs counted on the test's own screen, so the readers worked on it directly and not on
    // a copy.
    EXPECT_EQ(screen.runCounter, 2);
    // The import showed no report; the one template comes from the preview.
    EXPECT_EQ(previews, QStringList{QStringLiteral("zarnsdif1.rpt")});
}

} // namespace
