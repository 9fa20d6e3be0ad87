/*
 * Runs the start list functions on a small meet built in the database and compares the files they
 * write, byte for byte where the format matters, with fixed text. A test adds events, athletes and
 * entries, queues the message boxes it expects with their answers, makes the call, then reads the
 * file back from the Timer or TYM folder. The one-event Take Your Mark file is made from the work
 * table that getevent fills, so that load comes before the call. The refused and failed saves
 * start from a file that must survive, or check that none appears.
 */
#include "test_loadmeet.h"

#include "support/logcapture.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "results/resultsload.h"
#include "results/startlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace
{
// Opens without text mode, so the CR LF pairs reach the comparison unchanged. A file that can't be
// opened gives "<missing>", which keeps an absent file distinct from an empty one.
QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Adds teams 3 and 4 to the base meet and points the two folder settings at folders under the
// test's own path. Team 1, Lakeside in the expected files, is already there from the base fixture.
class StartListTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (3, 'Aberdale', 'AB')"));
        exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (4, 'Cedar Park', 'CD')"));
        // The folder has to exist before a save, since opening a QFile for writing creates no
        // folders. A failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Timer"))));
        setup(SetupTimerFileFolder) = path(QStringLiteral("Timer"));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("TYM"))));
        setup(SetupTymFolder) = path(QStringLiteral("TYM"));
    }
    QString timerFile(const char* name) { return path(QStringLiteral("Timer/")) + QLatin1String(name); }
    QString tymFile(const char* name) { return path(QStringLiteral("TYM/")) + QLatin1String(name); }
};
} // namespace

TEST_F(StartListTest, IstStartListGoldenFile)
{
    // Format "5" makes this a prelims event, which the file marks with P in its third field; event
    // 4 keeps the default format and gets F.
    addEvent({.number = 3, .format = QStringLiteral("5")});
    addEvent({.number = 4, .ir = QStringLiteral("R"), .distance = 200});
    addEvent({.number = 5,
              .format = QStringLiteral("5"),
              .stroke = QStringLiteral("DIVING"),
              .distance = 1,
              .shortStroke = QStringLiteral("Diving")});
    // The blanks around the first name must be gone in the file, and EXHIBITION -1 adds a last
    // field, ";X". Bea's line below has no such field, not even an empty one.
    seeded(addAthlete(QStringLiteral(" Anna "), QStringLiteral("Smith"), QStringLiteral("12"),
                      QStringLiteral("F"), 3),
           3, 2, 4, true, {{QStringLiteral("EXHIBITION"), -1}});
    seeded(addAthlete(QStringLiteral("Bea"), QStringLiteral("Jones"), QStringLiteral("12"),
                      QStringLiteral("F"), 4),
           3, 2, 5, true);
    // A relay: its athlete row holds the relay letter as its first name.
    addEntry(addAthlete(QStringLiteral("B"), QStringLiteral("Aberdale"), QStringLiteral("12"),
                        QStringLiteral("F"), 3),
             4,
             {{QStringLiteral("RI"), QStringLiteral("R")},
              {QStringLiteral("FINALHEAT"), 1},
              {QStringLiteral("FINALLANE"), 3}});
    // Nine divers in prelims, grouped six to a group whatever their own heats say.
    for (int i = 1; i <= 9; ++i)
        seeded(addAthlete(QStringLiteral("D%1").arg(i), QStringLiteral("Diver"), QStringLiteral("12"),
                          QStringLiteral("F"), 1),
               5, i <= 5 ? 1 : 2, 0, true);

    QString problem;
    // The lines are first built without saving, so a refusal shows its reason here and not as an
    // unexpected message box in the save below.
    const QStringList lines = startlists::istStartListLines(6, problem);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    ResultsScreenState s;
    s.RoundLanes = 6;
    // Queued before the save because the box opens inside the call, which needs its answer at
    // once.
    expectMsg(QStringLiteral("Corvalen"),
              QStringLiteral("File ") + QDir::toNativeSeparators(timerFile("STARTLIST.SLX")) + QStringLiteral(" saved."),
              vb::OK);
    startlists::saveIstStartList(s);
    // A heat line holds event, heat, round and title; a swimmer line holds lane, last name, first
    // name, initials and team. The relay puts "AB B", initials and letter, in place of both names
    // and so has one field fewer. The divers were entered with lane 0 and are numbered by their
    // order: D6, though entered in heat 2, is sixth in group 1, and D7 opens group 2 as number 1.
    const QByteArray expected =
        "3;2;P;GIRLS 11-12 100Y Free\r\n"
        "; ;4;Smith;Anna;AB;Aberdale;X\r\n"
        "; ;5;Jones;Bea;CD;Cedar Park\r\n"
        "4;1;F;GIRLS 11-12 200Y Free\r\n"
        "; ;3;AB B;AB;Aberdale\r\n"
        "5;1;P;GIRLS 11-12 1M Diving\r\n"
        "; ;1;Diver;D1;LAKE;Lakeside\r\n; ;2;Diver;D2;LAKE;Lakeside\r\n; ;3;Diver;D3;LAKE;Lakeside\r\n"
        "; ;4;Diver;D4;LAKE;Lakeside\r\n; ;5;Diver;D5;LAKE;Lakeside\r\n; ;6;Diver;D6;LAKE;Lakeside\r\n"
        "5;2;P;GIRLS 11-12 1M Diving\r\n"
        "; ;1;Diver;D7;LAKE;Lakeside\r\n; ;2;Diver;D8;LAKE;Lakeside\r\n; ;3;Diver;D9;LAKE;Lakeside\r\n";
    EXPECT_EQ(bytesOf(timerFile("STARTLIST.SLX")), expected);
}

// The semicolon separates the fields, so one inside a name would shift those after it. The whole
// list is refused, not just that swimmer.
TEST_F(StartListTest, IstStartListRefusesASemicolonInAName)
{
    addEvent({.number = 3});
    seeded(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee;Smith"), QStringLiteral("12")), 3, 1, 4);
    // Known content put there first shows that the refusal comes before the file is touched.
    ASSERT_TRUE(writeText1252(timerFile("STARTLIST.SLX"), QStringLiteral("earlier\r\n")));
    ResultsScreenState s;
    expectMsg(QStringLiteral("Not Saved"),
              QStringLiteral(
                  "The name of Ann Lee;Smith holds a \";\" or a line break.\rCorrect it and save the start "
                  "list again; nothing was written."),
              vb::OK);
    startlists::saveIstStartList(s);
    EXPECT_EQ(bytesOf(timerFile("STARTLIST.SLX")), QByteArray("earlier\r\n"));
}

TEST_F(StartListTest, EventListDoubleLengthsAndOverwrite)
{
    // The count is the distance over twice the pool length, with halves going to the even number:
    // 75 in 25 is 1.5 and gives 2, while 25 in 25 is 0.5 and gives 0. 1650 in 25 is 1650 / 50 =
    // 33. A pool length of 0 counts as 25, so 100 gives 2.
    struct Case {
        double distance;
        int pool;
        int count;
    } cases[] = {{25, 25, 0}, {75, 25, 2},    {100, 25, 2}, {1650, 25, 33}, {100, 50, 1},
                 {50, 50, 0}, {1500, 50, 15}, {150, 50, 2}, {100, 0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(startlists::doubleLengths(c.distance, c.pool), c.count) << c.distance << " in " << c.pool;

    // The setting is text with a unit, and the length has to be read out of it: at 50, the third
    // field is 1 for the 100 and 15 for the 1500.
    exec(QStringLiteral("UPDATE meet SET POOLLENGTH = '50 M'"));
    addEvent({.number = 1, .distance = 100});
    // This event's format is what brings up the question about prelims or finals; the No answered
    // below puts P at the end of the line.
    addEvent({.number = 2, .format = QStringLiteral("5"), .distance = 1500});
    ResultsScreenState s;
    expectMsg(QStringLiteral("Prelims or Finals?"),
              QStringLiteral(
                  "This meet has some events that are PRELIMS and FINALS.\r\rDo you want the event list for "
                  "FINALS at this time?\r\r   Answer YES for FINALS,  NO for PRELIMS."),
              vb::No);
    expectMsg(QStringLiteral("SAVED"),
              QStringLiteral("Event list savid in ") + QDir::toNativeSeparators(timerFile("generic.sch")) +
                  QLatin1Char('.'),
              vb::OK);
    startlists::saveIstEventList(s);
    verifyPrompts();
    const QByteArray written = bytesOf(timerFile("generic.sch"));
    // Splitting at the line feed leaves the carriage return on each piece, which is why the
    // endings compared below include it.
    const QList<QByteArray> lines = written.split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).startsWith("1;GIRLS 11-12 100Y Free;1;")) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).endsWith(";100;;I;P\r")) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).startsWith("2;GIRLS 11-12 1500Y Free;15;")) << lines.at(1).toStdString();

    // Only this box is queued for the second save: the question about the existing file comes
    // before the one about the round, and No ends the save with the file as it was.
    expectMsg(QStringLiteral("File Exists"), QStringLiteral("Over-write existing event file?"), vb::No);
    startlists::saveIstEventList(s);
    EXPECT_EQ(bytesOf(timerFile("generic.sch")), written);
}

TEST_F(StartListTest, TakeYourMarkOneEventExactBytes)
{
    addEvent({.number = 12});
    seeded(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 12, 1, 2);
    ResultsScreenState s = stateFor(12);
    // Option "1" writes the event loaded here, from the rows in hstable6, so a failed load would
    // leave nothing to test.
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    expectMsg(QStringLiteral("Finshed"), QStringLiteral("Event file for TYM saved!"), vb::OK);
    startlists::takeyourmark(s, QStringLiteral("1"));
    verifyPrompts();
    const QByteArray file = bytesOf(tymFile("EV012F.QV"));
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.at(0), QByteArray(" 12\r"));
    EXPECT_EQ(lines.at(1), s.EventTitle.toLatin1() + '\r');
    EXPECT_EQ(lines.at(2), QByteArray("  1\r"));
    // An empty lane keeps its line: the lane in 2 characters, then 30 + 4 + 20 = 54 blanks for
    // name, age and team.
    EXPECT_EQ(lines.at(3), QByteArray(" 1") + QByteArray(54, ' ') + '\r');
    EXPECT_TRUE(lines.at(4).startsWith(" 2")) << lines.at(4).toStdString();
    // 2 + 30 + 4 + 20 = 56 characters and the carriage return make 57.
    EXPECT_EQ(lines.at(4).size(), 57);
    EXPECT_TRUE(file.endsWith(QByteArray("\x1a\r\n"))) << "the end mark";

    // An event without rows: told, and the earlier file stays.
    exec(QStringLiteral("DELETE FROM hstable6"));
    expectMsg(QStringLiteral("Note"), QStringLiteral("No Entries in this event."), vb::OK);
    startlists::takeyourmark(s, QStringLiteral("1"));
    EXPECT_EQ(bytesOf(tymFile("EV012F.QV")), file);
}

TEST_F(StartListTest, TakeYourMarkAllEvents)
{
    meetState().LaneCount = 6;
    // Number 4 is left out on purpose, so the run has to follow the events that exist and not
    // count upwards.
    for (int ev : {1, 2, 3, 5})
        addEvent({.number = ev});
    // Typed in lower case, the name must come out as "O'Brien, Mary", with a capital after the
    // apostrophe too. Its 13 characters are padded with 17 blanks to fill 30.
    seeded(addAthlete(QStringLiteral("mary"), QStringLiteral("o'brien"), QStringLiteral("12"),
                      QStringLiteral("F"), 4),
           3, 1, 3);
    seeded(addAthlete(QStringLiteral("Bea"), QStringLiteral("Jones"), QStringLiteral("12")), 3, 2, 6);
    // The scratched swimmer here and the bonus swimmer below hold lanes 4 and 5 of heat 1; their
    // lines must stay, but blank.
    seeded(addAthlete(QStringLiteral("Scr"), QStringLiteral("Atched"), QStringLiteral("12")), 3, 1, 4, false,
           {{QStringLiteral("scr"), -1}});
    seeded(addAthlete(QStringLiteral("Bo"), QStringLiteral("Nus"), QStringLiteral("12")), 3, 1, 5, false,
           {{QStringLiteral("Bonus"), -1}});
    for (int ev : {1, 2, 5})
        seeded(addAthlete(QStringLiteral("E%1").arg(ev), QStringLiteral("Swimmer"), QStringLiteral("12")), ev,
               1, 1);
    ResultsScreenState s = stateFor(1);
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    expectMsg(QString(), QStringLiteral("Event files for Take Your Mark saved!"), vb::OK);
    // Option "2" writes a file for each of the four events, although only event 1 is loaded in the
    // state.
    startlists::takeyourmark(s, QStringLiteral("2"));
    verifyPrompts();
    for (const char* name : {"EV001F.QV", "EV002F.QV", "EV003F.QV", "EV005F.QV"})
        EXPECT_TRUE(QFile::exists(tymFile(name))) << name;
    const QList<QByteArray> lines = bytesOf(tymFile("EV003F.QV")).split('\n');
    // Two heading lines, then two heats of one heat line and six lanes: 2 + 2 x 7 = 16. The split
    // adds an empty piece after the last line end. Heat 1 lane 3 is therefore index 5, heat 2
    // starts at index 9, and its lane 6 is index 15.
    ASSERT_EQ(lines.size(), 17) << "16 lines and the end of the last";
    EXPECT_EQ(lines.at(0), QByteArray("  3\r"));
    EXPECT_EQ(lines.at(2), QByteArray("  1\r"));
    // Lane in 2, name in 30, age in 4, team in 20.
    EXPECT_EQ(lines.at(5), QByteArray(" 3O'Brien, Mary") + QByteArray(17, ' ') + "12  Cedar Park" + QByteArray(10, ' ') +
                               '\r')
        << lines.at(5).toStdString();
    EXPECT_EQ(lines.at(6), QByteArray(" 4") + QByteArray(54, ' ') + '\r') << "the scratched entry is absent";
    EXPECT_EQ(lines.at(7), QByteArray(" 5") + QByteArray(54, ' ') + '\r') << "the bonus entry is absent";
    EXPECT_EQ(lines.at(9), QByteArray("  2\r"));
    EXPECT_EQ(lines.at(15).left(12), QByteArray(" 6Jones, Bea"));
    EXPECT_EQ(lines.at(16), QByteArray());
}

TEST_F(StartListTest, TakeYourMarkUnwritableFolderKeepsTheEarlierFile)
{
    addEvent({.number = 1});
    seeded(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 1, 1, 1);
    ASSERT_TRUE(writeText1252(tymFile("EV001F.QV"), QStringLiteral("earlier\r\n")));
    // Makes the write fail for this one file name only. The earlier content is written before
    // this, while writing still works.
    const TextWriteFault previous =
        setTextWriteFault([](const QString& p) { return p.endsWith(QLatin1String("EV001F.QV")); });
    ResultsScreenState s = stateFor(1);
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    const QString file = QDir::toNativeSeparators(tymFile("EV001F.QV"));
    expectMsg(QStringLiteral("Not Saved"),
              QStringLiteral("The file ") + file + QStringLiteral(" was not saved.\r\r") +
                  QString::fromLatin1(FileNotWrittenReason).arg(file),
              vb::OK);
    startlists::takeyourmark(s, QStringLiteral("2"));
    // The former hook goes back in before the test ends, so that later tests can write a file of
    // this name.
    setTextWriteFault(previous);
    EXPECT_EQ(bytesOf(tymFile("EV001F.QV")), QByteArray("earlier\r\n"));
}

// A meet file that cannot be read: each box of the timer panel's start lists gives the engine's
// reason without the statement, which goes to the log.
TEST_F(StartListTest, AnUnreadableMeetIsToldWithoutTheStatementWhichGoesToTheLog)
{
    addEvent({.number = 1});
    seeded(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 1, 1, 1);
    ResultsScreenState s = stateFor(1);
    // The event is loaded while the tables are still in place; the cases below take them away one
    // at a time.
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    const QString notWritten = QStringLiteral("\rCorrect it and save the start list again; nothing was written.");
    struct Case {
        const char* box;
        const char* table; // renamed for the case, then back
        std::function<void()> run;
        const char* title;
        QString text;
    } const cases[] = {
        {"one start list", "events", [&] { startlists::saveIstStartList(s); }, "Not Saved",
         QStringLiteral("The start list could not be read from the meet: no such table: events") + notWritten},
        {"Save Event List", "events", [&] { startlists::saveIstEventList(s); }, "",
         QStringLiteral("The events could not be read: no such table: events")},
        {"the round's event list", "meet", [&] { startlists::saveIstEventList(s); }, "",
         QStringLiteral("The events could not be read: no such table: meet")},
        {"all start lists", "events", [&] { startlists::takeyourmark(s, QStringLiteral("2")); }, "Not Saved",
         QStringLiteral("The start lists could not be read from the meet: no such table: events")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const QString table = QString::fromLatin1(c.table);
        // Renaming makes the engine report "no such table" but keeps the rows, so the table can
        // come back for the next case. The third case depends on that: events must be readable
        // again for the error to name meet.
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_away").arg(table));
        expectMsg(QString::fromLatin1(c.title), c.text, vb::OK);
        // Made anew in each pass, after the rename, so the count of one logged line belongs to
        // this case alone.
        LogCapture log;
        c.run();
        verifyPrompts();
        const QStringList logged = log.lines("corvalen.results.startlists");
        EXPECT_EQ(logged.size(), 1) << logged.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(logged.join(QLatin1Char('\n')).contains(QLatin1String("[SELECT")))
            << logged.join(QLatin1Char('\n')).toStdString();
        exec(QStringLiteral("ALTER TABLE %1_away RENAME TO %1").arg(table));
    }
    // Looks over the boxes of the four cases together, in either letter case, for any trace of the
    // statement.
    for (const QString& shown : script().shown())
        EXPECT_FALSE(shown.contains(QLatin1String("SELECT"), Qt::CaseInsensitive)) << shown.toStdString();
    // Neither file existed before the cases ran, so finding one here would mean a failed read had
    // still written something.
    EXPECT_FALSE(QFile::exists(timerFile("STARTLIST.SLX")));
    EXPECT_FALSE(QFile::exists(timerFile("generic.sch")));
}
