/*
 * Runs CombineMeets and CombineSplitMeet on small meet databases and checks the rows, messages and
 * settings they leave in the current meet. A test fills the source meets a and b, sets its options
 * on a CombineRun, runs it and reads the result back by SQL or placesOf. The times are few enough
 * that the merged ranking can be worked out by hand. A RecordingPrompts has to exist before the
 * run, since it collects the messages that the checks compare. Within a test the databases keep
 * their rows between runs, so a second run meets what the first one wrote.
 */
#include "combinetest.h"

#include "combine/combineparts.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/recordingprompts.h"

#include <QCryptographicHash>
#include <QFile>

namespace
{

// Covers the whole content, so equal values before and after a run show that a source file kept
// its bytes, which row counts could not show.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class CombineRunTest : public TwoSourcesTest
{
protected:
    // Finals of meet A: A1 25.00 .. A5 29.00; of meet B: B1 25.50, B2 26.50, B3 27.50, B4 28.00.
    void workedCase()
    {
        // Alpha is in a alone and Beta in b alone, so the run has to bring both teams into the
        // current meet, and a limit per team acts on one source.
        const qint64 ta = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
        const qint64 tb = addTeam(*b, QStringLiteral("Beta"), QStringLiteral("BET"));
        const char* const aTimes[] = {"25.00", "26.00", "27.00", "28.00", "29.00"};
        // The seed times are all 30.00, so a ranking can come from the final times alone. The
        // number in the name is the rank within the meet: k = 3 gives A4 with 28.00.
        for (int k = 0; k < 5; ++k)
            addEntry(*a, addAthlete(*a, QStringLiteral("A%1").arg(k + 1), QStringLiteral("Swim"), ta), 1,
                     QStringLiteral("30.00"), QVariant(), QString::fromLatin1(aTimes[k]));
        const char* const bTimes[] = {"25.50", "26.50", "27.50", "28.00"};
        for (int k = 0; k < 4; ++k)
            addEntry(*b, addAthlete(*b, QStringLiteral("B%1").arg(k + 1), QStringLiteral("Swim"), tb), 1,
                     QStringLiteral("30.00"), QVariant(), QString::fromLatin1(bTimes[k]));
    }
};

// Two automatic places per meet take A1, A2, B1 and B2. Of the rest, A3 27.00, B3 27.50 and A4
// 28.00 fill the three places at large, and B4 comes in with the same 28.00. That makes eight
// entries, and A5 with 29.00 stays out.
TEST_F(CombineRunTest, AutomaticThenAtLargeQualifiersTakeTheirPlacesAndATieForTheLastPlaceComesAlong)
{
    workedCase();
    RecordingPrompts prompts;
    CombineRun run = finalsRun(2, 3);
    ASSERT_TRUE(CombineMeets(run));
    EXPECT_EQ(placesOf(1), (QStringList{"A1|1", "B1|2", "A2|3", "B2|4", "A3|5", "B3|6", "A4|7", "B4|7"}));
    EXPECT_EQ(prompts.messages,
              (QStringList{"Note|Tie for last place at 28.00 .", "Operation Complete|Event 1 is completed."}));
    // the qualifiers' teams came along, each once, and hstable kept the event's candidates
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM teams WHERE NAMEE IN ('Alpha', 'Beta')")).toInt(),
              2);
    // Five candidates of meet A plus four of meet B: A5 is counted here although that swimmer did
    // not qualify.
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM HSTABLE")).toInt(), 9);
    EXPECT_EQ(setupValue(SetupMeetFolder), QStringLiteral("data1"));
}

// With nothing at large, A3 and B3 do not move up. The second half has no automatic places and
// five at large, but A1 uses up Alpha's one individual and B1 uses up Beta's, so two entries
// result.
TEST_F(CombineRunTest, AtLargeZeroTakesTheAutomaticQualifiersAloneAndTheTeamMaximumCountsPerMeet)
{
    workedCase();
    RecordingPrompts prompts;
    CombineRun run = finalsRun(2, 0);
    ASSERT_TRUE(CombineMeets(run));
    EXPECT_EQ(placesOf(1), (QStringList{"A1|1", "B1|2", "A2|3", "B2|4"}));

    // one individual per team and meet: each meet's best, then the other meet's best at large
    meetDatabase().execute(QStringLiteral("DELETE FROM entries"));
    // The limit comes from the settings record, not from the CombineRun. Seventeen blanks put the
    // digit at position 17 counted from 0, the last of the three positions 15 to 17 that hold the
    // maximum of individuals.
    setupValue(SetupCombineOptions) = (QString(17, QLatin1Char(' ')) + QLatin1Char('1')).leftJustified(30);
    CombineRun capped = finalsRun(0, 5);
    capped.clearFirst = true;
    ASSERT_TRUE(CombineMeets(capped));
    EXPECT_EQ(placesOf(1), (QStringList{"A1|1", "B1|2"}));
}

// A1 25.00 and B1 25.50 qualify automatically, A2 26.00 and B2 26.50 fill the two places at large,
// and the third swimmers stay out. The way of qualifying decides the seats: the first pair gets
// final and prelim seats, the second pair prelim seats alone.
TEST_F(CombineRunTest, InAPrelimsAndFinalsEventTheAutomaticQualifiersTakeTheFinalHeatsAndTheAtLargeOnesSwimPrelims)
{
    for (Database* db : {a.get(), b.get(), &meetDatabase()})
        addEvent(*db, 2, QStringLiteral("I"), QStringLiteral("5"));
    const qint64 ta = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    const qint64 tb = addTeam(*b, QStringLiteral("Beta"), QStringLiteral("BET"));
    for (int k = 1; k <= 3; ++k) {
        addEntry(*a, addAthlete(*a, QStringLiteral("A%1").arg(k), QStringLiteral("Swim"), ta), 2,
                 QStringLiteral("30.00"), QVariant(), QStringLiteral("%1.00").arg(24 + k));
        addEntry(*b, addAthlete(*b, QStringLiteral("B%1").arg(k), QStringLiteral("Swim"), tb), 2,
                 QStringLiteral("30.00"), QVariant(), QStringLiteral("%1.50").arg(24 + k));
    }
    RecordingPrompts prompts;
    CombineRun run = runOf(2, 2, {QStringLiteral("DATA2"), QStringLiteral("DATA3")});
    run.basis = 1;
    run.autoPerMeet = 1;
    run.autoText = 1;
    run.atLargeTotal = 2;
    run.becomes = {0, 0, 2}; // the final time becomes the prelim time, the seeding's basis
    ASSERT_TRUE(CombineMeets(run));
    // A seat string reads final heat, final lane, prelim heat, prelim lane: A1 2/3/1/3 is heat 2
    // lane 3 in the finals and heat 1 lane 3 in the prelims.
    QStringList seats;
    Recordset rs = meetDatabase().openRecordset(QStringLiteral(
        "SELECT a.FIRST, e.FINALHEAT, e.FINALLANE, e.PRELIMHEAT, e.PRELIMLANE FROM entries e JOIN athletes a ON "
        "a.ID = e.ATHLETEID WHERE e.EVENT = 2 ORDER BY a.FIRST"));
    for (; !rs.eof(); rs.moveNext())
        seats << QStringLiteral("%1 %2/%3/%4/%5")
                     .arg(rs.field(0).toString())
                     .arg(rs.field(1).toInt())
                     .arg(rs.field(2).toInt())
                     .arg(rs.field(3).toInt())
                     .arg(rs.field(4).toInt());
    // each meet's winner swims the final heats; the two best of the rest swim the prelims only
    EXPECT_EQ(seats, (QStringList{"A1 2/3/1/3", "A2 0/0/2/1", "B1 2/4/1/4", "B2 0/0/2/2"}));
}

// The merged order is Sam 25.00, B2 25.50, A2 26.00, Sam 27.00. The fourth qualifier finds the
// entry made for the first and writes over it, so four places give three entries.
TEST_F(CombineRunTest, ASwimmerQualifyingFromTwoMeetsKeepsOneEntryWithWhatTheLaterQualifierLeft)
{
    const qint64 ta = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    const qint64 tb = addTeam(*b, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    addEntry(*a, addAthlete(*a, QStringLiteral("Sam"), QStringLiteral("Same"), ta), 1, QStringLiteral("30.00"),
             QVariant(), QStringLiteral("25.00"));
    addEntry(*a, addAthlete(*a, QStringLiteral("A2"), QStringLiteral("Swim"), ta), 1, QStringLiteral("30.00"),
             QVariant(), QStringLiteral("26.00"));
    addEntry(*b, addAthlete(*b, QStringLiteral("Sam"), QStringLiteral("Same"), tb), 1, QStringLiteral("30.00"),
             QVariant(), QStringLiteral("27.00"));
    addEntry(*b, addAthlete(*b, QStringLiteral("B2"), QStringLiteral("Swim"), tb), 1, QStringLiteral("30.00"),
             QVariant(), QStringLiteral("25.50"));
    RecordingPrompts prompts;
    CombineRun run = finalsRun(0, 4);
    run.becomes = {0, 0, 3};
    ASSERT_TRUE(CombineMeets(run));
    // Sam came first (25.00) and again fourth (27.00): one entry, added first, holding the later one
    QStringList rows;
    // EID order is the order of adding. Sam's row leads because it dates from the first
    // qualification, but its time and place 4 are from the second, so no row shows place 1.
    Recordset rs = meetDatabase().openRecordset(QStringLiteral(
        "SELECT a.FIRST, e.FINALTIME, e.PRELIMPLACE FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
        "WHERE e.EVENT = 1 ORDER BY e.EID"));
    for (; !rs.eof(); rs.moveNext())
        rows << QStringLiteral("%1 %2 %3").arg(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString());
    EXPECT_EQ(rows, (QStringList{"Sam 27.00 4", "B2 25.50 2", "A2 26.00 3"}));
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM athletes WHERE FIRST = 'Sam'")).toInt(), 1);
}

// The same source is combined twice. The first exclusion text matches nobody and both swimmers
// come in; the second drops Gone, whose registration xxABC1 contains abc once case is ignored.
TEST_F(CombineRunTest, ExclusionTextIsMatchedInAnyCaseAndTeamsAreFoundByNameAndTrimmedInitials)
{
    const qint64 src = addTeam(*a, QStringLiteral("Sharks"), QStringLiteral("shk"));
    addEntry(*a, addAthlete(*a, QStringLiteral("Kept"), QStringLiteral("O'Neil"), src, QStringLiteral("F"),
                            QStringLiteral("REG1")),
             1, QStringLiteral("30.00"), QVariant(), QVariant());
    addEntry(*a, addAthlete(*a, QStringLiteral("Gone"), QStringLiteral("Out"), src, QStringLiteral("F"),
                            QStringLiteral("xxABC1")),
             1, QStringLiteral("29.00"), QVariant(), QVariant());
    // The current meet already holds the team, in another case and with a trailing blank in the
    // initials. The run must link Kept to this row instead of adding a second one.
    const qint64 home = addTeam(meetDatabase(), QStringLiteral("SHARKS"), QStringLiteral("SHK "));
    RecordingPrompts prompts;
    CombineRun run = runOf(1, 1, {QStringLiteral("DATA2")});
    run.atLargeTotal = 5;
    // O'Neil has the apostrophe without the letters and xxABC1 the letters without the apostrophe,
    // so the text taken as a whole fits neither swimmer.
    run.exclude = QStringLiteral("abc'");
    ASSERT_TRUE(CombineMeets(run)); // an apostrophe is a plain character of the text
    // neither has a final time: the place rule ties them
    EXPECT_EQ(placesOf(1), (QStringList{"Gone|1", "Kept|1"}));

    meetDatabase().execute(QStringLiteral("DELETE FROM entries"));
    run.exclude = QStringLiteral("abc");
    ASSERT_TRUE(CombineMeets(run));
    EXPECT_EQ(placesOf(1), QStringList{"Kept|1"});
    // The stored name is SHARKS, so this count ignores case; a second row in the source's spelling
    // would make it 2.
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM teams WHERE NAMEE = 'sharks'")).toInt(), 1);
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT CLUB FROM athletes WHERE LAST = 'O''Neil'")).toLongLong(),
              home);
    // the new athlete and entry carry provisional sync ids
    EXPECT_LT(meetDatabase().scalar(QStringLiteral("SELECT DBID FROM athletes WHERE LAST = 'O''Neil'")).toInt(), 0);
    EXPECT_LT(meetDatabase().scalar(QStringLiteral("SELECT DBID FROM entries")).toInt(), 0);
}

// The swimmer has three different times, so a value in the result tells where it came from. In
// becomes the position is the box (seed, prelim, final) and the number its target: 0 not used, 1
// seed, 2 prelim, 3 final.
TEST_F(CombineRunTest, TransitionsMoveEachTimeWhereItsBoxSaysInBoxOrder)
{
    const qint64 t = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    addEntry(*a, addAthlete(*a, QStringLiteral("Ann"), QStringLiteral("Lee"), t), 1, QStringLiteral("31.00"),
             QStringLiteral("30.00"), QStringLiteral("29.00"));
    // For {0, 0, 1} box 1 first writes 9999.55 as the seed time, box 2 leaves a blank prelim time,
    // and box 3 replaces the seed time with 29.00, while the final time stays empty. For {3, 0, 0}
    // box 3 is not used, but the final time already holds 31.00 and keeps it.
    struct Case {
        std::array<int, 3> becomes;
        const char* seed;
        const char* prelim;
        const char* final;
    } const cases[] = {
        {{0, 0, 0}, "9999.55", " ", " "},       // NOT USED seed is NT; empty prelim and final get a blank
        {{1, 2, 3}, "31.00", "30.00", "29.00"}, // each to its own
        {{0, 0, 1}, "29.00", " ", ""},          // the final time becomes the seed time (box 3 overwrites)
        {{3, 0, 0}, "", " ", "31.00"},          // the seed time becomes the final time
    };
    for (const Case& c : cases) {
        // Starts from no entry, so a time left by the case before cannot stand in for one this
        // case should have written.
        meetDatabase().execute(QStringLiteral("DELETE FROM entries"));
        RecordingPrompts prompts;
        CombineRun run = runOf(1, 1, {QStringLiteral("DATA2")});
        run.atLargeTotal = 1;
        run.becomes = c.becomes;
        ASSERT_TRUE(CombineMeets(run));
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT SEEDTIME, PRELIMTIME, FINALTIME, FINALSCR, EXHIBITION FROM entries"));
        ASSERT_FALSE(rs.eof());
        const std::string what = std::to_string(c.becomes[0]) + std::to_string(c.becomes[1]) +
                                 std::to_string(c.becomes[2]);
        EXPECT_EQ(rs.field(0).toString(), QString::fromLatin1(c.seed)) << what;
        EXPECT_EQ(rs.field(1).toString(), QString::fromLatin1(c.prelim)) << what;
        EXPECT_EQ(rs.field(2).toString(), QString::fromLatin1(c.final)) << what;
        EXPECT_EQ(rs.field(3).toString(), QStringLiteral("N")) << what;
        EXPECT_EQ(rs.field(4).toInt(), 0) << what;
    }
}

// Classic mode files event 7 as 43. Entry, legs and seats must move together, because relaynames
// repeats the event number beside the relay's id.
TEST_F(CombineRunTest, ClassicModeFilesEntryLegsAndSeedingUnderTheMappedEventAndARelayGetsOneSetOfLegs)
{
    for (Database* db : {a.get(), &meetDatabase()}) {
        addEvent(*db, 7, QStringLiteral("R"));
        addEvent(*db, 43, QStringLiteral("R"));
    }
    const qint64 t = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    const qint64 relay = addAthlete(*a, QStringLiteral("Alpha"), QStringLiteral("A"), t, QStringLiteral("F"), QVariant(),
                                    QStringLiteral("R"));
    const qint64 eid = addEntry(*a, relay, 7, QStringLiteral("2:00.00"), QVariant(), QVariant());
    // Eight legs go in, four per round, with different swimmers: Leg1P to Leg4P and Leg1F to
    // Leg4F. The letter in the name later tells which set was taken.
    for (const char* round : {"P", "F"})
        for (int leg = 1; leg <= 4; ++leg) {
            const qint64 swimmer = addAthlete(*a, QStringLiteral("Leg%1%2").arg(leg).arg(QLatin1String(round)),
                                              QStringLiteral("Swim"), t);
            a->execute(QStringLiteral("INSERT INTO relaynames (RELAYID, TEAM, LETTER, NAMEE, POSITION, EVENT, ROUND) "
                                      "VALUES (?, ?, 'A', ?, ?, 7, ?)"),
                       {eid, t, swimmer, leg, QString::fromLatin1(round)});
        }
    RecordingPrompts prompts;
    CombineRun run = runOf(7, 7, {QStringLiteral("DATA2")});
    run.atLargeTotal = 4;
    run.classic = true;
    ASSERT_TRUE(CombineMeets(run));
    ASSERT_TRUE(CombineMeets(run)); // a second run replaces the legs
    Database& db = meetDatabase();
    // After two runs there is still one entry with four legs under 43 and nothing under 7; legs
    // added without clearing the old ones would make eight.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT = 7")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT = 43")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM relaynames WHERE EVENT = 43 AND ROUND = 'F'")).toInt(), 4);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM relaynames WHERE EVENT = 7")).toInt(), 0);
    // NAMEE must hold the ids that the swimmers have in the current meet, since the join goes
    // through them. In LIKE the underscore stands for the leg number, so Leg1F to Leg4F count and
    // the P swimmers do not.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM athletes a JOIN relaynames r ON r.NAMEE = a.ID WHERE "
                                       "a.FIRST LIKE 'Leg_F'"))
                  .toInt(),
              4);
    // seeded under 43: one relay in heat 1, the pattern's first lane
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FINALHEAT || '/' || FINALLANE FROM entries WHERE EVENT = 43")).toString(),
              QStringLiteral("1/3"));
}

// Both events get the same four times, 25.00 to 28.00, so the cut alone makes their results
// differ. It sets the number at large aside for event 1; without bringing that number back, event
// 2 would not stop at one entry.
TEST_F(CombineRunTest, ACutAppliesToItsEventAloneAndTheAtLargeNumberComesBackForTheNext)
{
    for (Database* db : {a.get(), &meetDatabase()})
        addEvent(*db, 2);
    // A time equal to the cut still makes it, so 27.00 is in. The '0' means that event 2 has no
    // cut although the list has a row for it.
    meetDatabase().execute(
        QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, NAME) VALUES (1, '27.00', 'STATE'), (2, '0', 'STATE')"));
    const qint64 t = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    for (int event = 1; event <= 2; ++event)
        for (int k = 0; k < 4; ++k)
            addEntry(*a, addAthlete(*a, QStringLiteral("S%1").arg(k), QStringLiteral("E%1").arg(event), t), event,
                     QStringLiteral("%1.00").arg(25 + k), QVariant(), QVariant());
    RecordingPrompts prompts;
    CombineRun run = runOf(1, 2, {QStringLiteral("DATA2")});
    run.atLargeTotal = 1;
    run.cutIndex = 1;
    ASSERT_TRUE(CombineMeets(run));
    EXPECT_EQ(placesOf(1).size(), 3); // 25, 26, 27 make the cut
    EXPECT_EQ(placesOf(2).size(), 1); // no cut there: the screen's one at large
    EXPECT_EQ(prompts.messages.last(), QStringLiteral("Operation Complete|Events 1 to 2 are completed."));
}

// Event 1 of the current meet starts with a plain entry with a split, a scratched one and a bonus
// one. Preserving adds New to them and gives four; clearing removes Old together with its split
// and spares the other two.
TEST_F(CombineRunTest, PreserveKeepsTheEventWhileDoNotPreserveClearsAllButScratchedAndBonusEntries)
{
    const qint64 home = addTeam(meetDatabase(), QStringLiteral("Home"), QStringLiteral("HOM"));
    Database& db = meetDatabase();
    const qint64 kept = addAthlete(db, QStringLiteral("Old"), QStringLiteral("One"), home);
    addEntry(db, kept, 1, QStringLiteral("40.00"), QVariant(), QVariant());
    db.execute(QStringLiteral("INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, TIME, ROUND) VALUES (1, ?, 1, '20.00', 'F')"),
               {kept});
    const qint64 scratched = addAthlete(db, QStringLiteral("Scr"), QStringLiteral("Two"), home);
    db.execute(QStringLiteral("UPDATE entries SET SCR = -1 WHERE EID = ?"),
               {addEntry(db, scratched, 1, QStringLiteral("41.00"), QVariant(), QVariant())});
    const qint64 bonus = addAthlete(db, QStringLiteral("Bon"), QStringLiteral("Three"), home);
    db.execute(QStringLiteral("UPDATE entries SET BONUS = -1 WHERE EID = ?"),
               {addEntry(db, bonus, 1, QStringLiteral("42.00"), QVariant(), QVariant())});
    const qint64 t = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    addEntry(*a, addAthlete(*a, QStringLiteral("New"), QStringLiteral("Four"), t), 1, QStringLiteral("30.00"), QVariant(),
             QVariant());

    RecordingPrompts prompts;
    CombineRun run = runOf(1, 1, {QStringLiteral("DATA2")});
    run.atLargeTotal = 1;
    ASSERT_TRUE(CombineMeets(run)); // OptPreserve(1), the default
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT = 1")).toInt(), 4);
    // The second pass meets the New entry of the first one, clears it and adds it again, so the
    // name appears once and the total falls from four to three.
    run.clearFirst = true;          // OptPreserve(2)
    ASSERT_TRUE(CombineMeets(run));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(a.FIRST) FROM (SELECT a.FIRST FROM entries e JOIN athletes "
                                       "a ON a.ID = e.ATHLETEID ORDER BY a.FIRST) a"))
                  .toString(),
              QStringLiteral("Bon,New,Scr"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM splits")).toInt(), 0);
}

// Event 3 meets the lock. Events 1 and 2 keep the entry they got, 3 to 5 stay empty, and one
// message is given, so no completion notice follows the failure.
TEST_F(CombineRunTest, ASourceLockedPastTheRetriesStopsTheRunAtThatEventAndChangesNothingElse)
{
    oneSwimmerPerEvent(*a, addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP")), 5);
    // The test's own connections are closed before the hash is taken, so they can neither change
    // the file nor get in the way of the lock set for event 3.
    a.reset();
    b.reset();
    const QByteArray before = fileHash(meetFile(QStringLiteral("data2")));
    RecordingPrompts prompts;
    CombineRun run = runOf(1, 5, {QStringLiteral("DATA2")});
    run.atLargeTotal = 1;
    EXPECT_FALSE(runWithSourceLockedAt(run, QStringLiteral("data2"), 3, CombineMeets));
    for (int event = 1; event <= 5; ++event)
        EXPECT_EQ(placesOf(event).size(), event <= 2 ? 1 : 0) << event;
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.front().startsWith(
        QStringLiteral("Combine Meets|Event 3 was not combined; the events before it are in the meet.\r")))
        << prompts.messages.front().toStdString();
    EXPECT_EQ(setupValue(SetupMeetFolder), QStringLiteral("data1"));
    EXPECT_EQ(fileHash(meetFile(QStringLiteral("data2"))), before);
}

// The run must answer false with a single message for a path that climbs out of its folder, for a
// DATA name that is no meet here and for a name of another form.
TEST_F(CombineRunTest, AFolderThatIsNoMeetOfTheProgramIsRefusedBeforeAnythingIsWritten)
{
    RecordingPrompts prompts;
    for (const QString& folder : {QStringLiteral("../data2"), QStringLiteral("DATA9"), QStringLiteral("other")}) {
        prompts.messages.clear();
        CombineRun run = runOf(1, 1, {folder});
        run.atLargeTotal = 1;
        EXPECT_FALSE(CombineMeets(run)) << folder.toStdString();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages.front().contains(QStringLiteral("is no meet of this program")));
    }
}

// An event comes from the copy that has results for it: 1 and 3 from DATA2, 2 from DATA3. The
// entry of Before is gone from event 1 afterwards, so the run replaces an event's entries and does
// not add to them.
TEST_F(CombineRunTest, TheSplitMeetTakesEachEventFromTheCopyThatRanItWithSplitsAndLegs)
{
    for (Database* db : {a.get(), b.get(), &meetDatabase()}) {
        addEvent(*db, 2, QStringLiteral("I"), QStringLiteral("1"), QStringLiteral("FREESTYLE"), QStringLiteral("BOYS"));
        addEvent(*db, 3, QStringLiteral("R"));
    }
    Database& db = meetDatabase();
    const qint64 homeTeam = addTeam(db, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    addEntry(db, addAthlete(db, QStringLiteral("Before"), QStringLiteral("Run"), homeTeam), 1, QStringLiteral("1.00"),
             QVariant(), QVariant());
    // girls in DATA2, boys in DATA3; DATA3 also holds an entry of event 1 without results
    const qint64 ta = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    const qint64 girl = addAthlete(*a, QStringLiteral("Gail"), QStringLiteral("O'Hara"), ta);
    addEntry(*a, girl, 1, QStringLiteral("30.00"), QVariant(), QStringLiteral("29.10"));
    a->execute(QStringLiteral("INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, TIME, ROUND, dectime) "
                              "VALUES (1, ?, 1, '14.00', 'F', '14.00')"),
               {girl});
    const qint64 relay = addAthlete(*a, QStringLiteral("Alpha"), QStringLiteral("A"), ta, QStringLiteral("F"), QVariant(),
                                    QStringLiteral("R"));
    // The relay's one time is the final 9999.88. That is enough to count as a result, and the
    // value must arrive unchanged.
    const qint64 relayEntry = addEntry(*a, relay, 3, QVariant(), QVariant(), QStringLiteral("9999.88"));
    // The second leg names swimmer 0 and is not carried over, which is why one leg is expected in
    // the current meet.
    a->execute(QStringLiteral("INSERT INTO relaynames (RELAYID, TEAM, LETTER, NAMEE, POSITION, EVENT, ROUND) VALUES "
                              "(?, ?, 'A', ?, 1, 3, 'F'), (?, ?, 'A', 0, 2, 3, 'F')"),
               {relayEntry, ta, girl, relayEntry, ta});
    const qint64 tb = addTeam(*b, QStringLiteral("Beta"), QStringLiteral("BET"));
    addEntry(*b, addAthlete(*b, QStringLiteral("Bob"), QStringLiteral("Boy"), tb, QStringLiteral("M")), 2,
             QStringLiteral("31.00"), QVariant(), QStringLiteral("30.20"));
    // Ben has a seed time but no result, so this entry must not make DATA3 the source of event 1,
    // which would lose Gail's 29.10.
    addEntry(*b, addAthlete(*b, QStringLiteral("Ben"), QStringLiteral("Boy"), tb, QStringLiteral("M")), 1,
             QStringLiteral("31.00"), QVariant(), QVariant());

    RecordingPrompts prompts;
    CombineRun run = runOf(1, 4, {QStringLiteral("DATA2"), QStringLiteral("DATA3")});
    ASSERT_TRUE(CombineSplitMeet(run));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(x) FROM (SELECT a.FIRST || ':' || e.EVENT || ':' || "
                                       "e.FINALTIME AS x FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY "
                                       "e.EVENT)"))
                  .toString(),
              QStringLiteral("Gail:1:29.10,Bob:2:30.20,Alpha:3:9999.88"));
    // A split refers to its swimmer by id, so the join finds it when it was tied to the athlete's
    // id in the current meet. The doubled apostrophe is SQL's way to write O'Hara.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM splits s JOIN athletes a ON a.ID = s.ATHLETE WHERE "
                                       "a.LAST = 'O''Hara'"))
                  .toInt(),
              1);
    // The split keeps its seconds, which the sync sends.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT s.dectime FROM splits s JOIN athletes a ON a.ID = s.ATHLETE WHERE "
                                       "a.LAST = 'O''Hara'"))
                  .toString(),
              QStringLiteral("14.00"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM relaynames WHERE EVENT = 3")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM teams WHERE NAMEE = 'Alpha'")).toInt(), 1);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Operation Complete|Events 1 to 4 are completed.")});
}

// S3 and S4 share 22.00 at the start place 3, and S6 and S7 share 24.00 on both sides of the line
// after six lanes. The ties have separate messages, both come before the completion message, and
// the eight swimmers are still entered.
TEST_F(CombineRunTest, TiesAtTheStartPlaceAndAtTheHeatBoundaryAreNoticedAfterTheEventIsWritten)
{
    // seed times in gather order; 6 lanes: the 7th copied row ties the 6th
    const qint64 t = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    const char* const seeds[] = {"20.00", "21.00", "22.00", "22.00", "23.00", "24.00", "24.00", "25.00"};
    for (int k = 0; k < 8; ++k)
        addEntry(*a, addAthlete(*a, QStringLiteral("S%1").arg(k + 1), QStringLiteral("Swim"), t), 1,
                 QString::fromLatin1(seeds[k]), QVariant(), QVariant());
    RecordingPrompts prompts;
    CombineRun run = runOf(1, 1, {QStringLiteral("DATA2")});
    run.atLargeTotal = 8;
    run.fromRange = true;
    run.startPlace = QStringLiteral("3");
    ASSERT_TRUE(CombineMeets(run));
    EXPECT_EQ(prompts.messages, (QStringList{"Note Tie|Tie for place 3.", "Notice|Tie for 6 place!",
                                             "Operation Complete|Event 1 is completed."}));
    EXPECT_EQ(placesOf(1).size(), 8);
}

// The callback plays the other computer: it writes to the source through the connection a while
// the run is under way. Late can reach event 2 only if the run reads the source again after that
// point.
TEST_F(CombineRunTest, ASourceChangedBetweenEventsIsReadAgainAndTheMeetKeepsItsJournalAfterTheRun)
{
    const qint64 t = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    for (Database* db : {a.get(), &meetDatabase()})
        addEvent(*db, 2);
    addEntry(*a, addAthlete(*a, QStringLiteral("First"), QStringLiteral("Swim"), t), 1, QStringLiteral("30.00"),
             QVariant(), QVariant());
    b.reset();
    const QString before = meetDatabase().scalar(QStringLiteral("PRAGMA synchronous")).toString();
    RecordingPrompts prompts;
    CombineRun run = runOf(1, 2, {QStringLiteral("DATA2")});
    run.atLargeTotal = 5;
    // another computer enters a swimmer in event 2 of the source meet while event 1 is combined
    run.progress = [&](qint16 event, int, int) {
        if (event == 2)
            addEntry(*a, addAthlete(*a, QStringLiteral("Late"), QStringLiteral("Swim"), t), 2,
                     QStringLiteral("31.00"), QVariant(), QVariant());
    };
    ASSERT_TRUE(CombineMeets(run));
    EXPECT_EQ(placesOf(1), QStringList{QStringLiteral("First|1")});
    EXPECT_EQ(placesOf(2), QStringList{QStringLiteral("Late|1")});
    // In delete mode SQLite removes the -journal file when a transaction ends, so the file check
    // below also shows that no write was left open.
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("PRAGMA synchronous")).toString(), before);
    EXPECT_FALSE(QFile::exists(meetFile(QStringLiteral("data1")) + QStringLiteral("-journal")));
}
