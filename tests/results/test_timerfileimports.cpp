/*
 * Runs the importers of four timer-file formats against a small meet and checks what lands in the
 * heat, in the stored entries and in the panel's boxes. A fixture seeds one event and loads it
 * into hstable6. A test then writes or copies a file into the timer folder, queues the prompts it
 * expects together with their answers, sets the heat or race box and calls the importer. The
 * screen state and the panel values are shared by successive calls within a test, so a second
 * import starts from the boxes the first one moved. Expected messages must be queued before the
 * call, because they are answered while the import runs.
 */
#include "test_loadmeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/resultsload.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/testpaths.h"
#include "timing/timerconsoles.h"
#include "timing/timerfileimports.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
// Event 7 (prelims and finals) loaded in prelims: heats 1 to 4, heat 3 with swimmers in lanes 1, 2,
// 5 and 8. The timer-file folder "Timer" of the program folder.
class TimerFileImportTest : public ResultsMeetTest
{
protected:
    // The seeding order fixes the first names that later queries rely on: A1, A2 and A3 go to lane
    // 1 of heats 1, 2 and 4, then A4 to A7 go to lanes 1, 2, 5 and 8 of heat 3. So 'A4' means heat
    // 3 lane 1 and 'A3' means heat 4 lane 1, and changing either loop changes what those queries
    // look at.
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        addEvent({.number = 7, .format = QStringLiteral("5")});
        int n = 0;
        const auto swimmer = [&](int heat, int lane) {
            seeded(
                addAthlete(QStringLiteral("A%1").arg(++n), QStringLiteral("Swimmer"), QStringLiteral("12")),
                7, heat, lane, true);
        };
        for (int heat : {1, 2, 4})
            swimmer(heat, 1);
        for (int lane : {1, 2, 5, 8})
            swimmer(3, lane);
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Timer"))));
        setup(SetupTimerFileFolder) = path(QStringLiteral("Timer"));
        // These numbers are reached through a function and are not part of the fixture, so they
        // are reset here; otherwise a race number set by one test could still be there in the
        // next.
        timerNumbers() = TimerNumbers{};
        s = stateFor(7, QStringLiteral("P"));
        s.RoundOption = 1;
        // Loading comes after the seeding because it fills the working rows that row() and
        // heatTimes() read. A swimmer seeded later needs another load, as the twelve-lane test
        // does.
        ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
        ASSERT_EQ(s.HeatCount, 4);
    }

    // Copies a fixture file into the timer folder, under its own name unless another is given.
    // QFile::copy refuses to replace an existing file, so placing the same name twice in a test
    // fails the assertion.
    void place(const char* fixture, const QString& as = QString())
    {
        const QString name = as.isEmpty() ? QLatin1String(fixture) : as;
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVALEN_FIXTURES "/timing/") + QLatin1String(fixture),
                                path(QStringLiteral("Timer/")) + name));
    }
    // Opening with WriteOnly truncates, so a loop can write the same name again for its next case.
    // The file is closed when the helper returns, which puts the bytes on disk before an importer
    // reads them.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(QStringLiteral("Timer/")) + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // "time|dectime" of the working row of heat, lane.
    QString row(int heat, int lane)
    {
        // Heat and lane are compared as numbers and the padding of the stored text is trimmed, so
        // a stored "  :29.99" comes back as ":29.99". A blank row gives "|", which keeps it apart
        // from a row that does not exist.
        for (const QVariantMap& r : workRows())
            if (r.value("heat").toInt() == heat && r.value("lane").toInt() == lane)
                return r.value("time").toString().trimmed() + QLatin1Char('|') +
                       r.value("dectime").toString().trimmed();
        return QStringLiteral("<none>");
    }
    // The times of the heat's swimmers (the rows of empty lanes left out).
    QStringList heatTimes(int heat)
    {
        // The list has one item for each named row, blank times included. An untouched heat 3
        // therefore gives four empty strings, which is what QStringList(4, QString()) stands for
        // in the tests.
        QStringList out;
        for (const QVariantMap& r : workRows())
            if (r.value("heat").toInt() == heat && !r.value("namee").toString().trimmed().isEmpty())
                out << r.value("time").toString().trimmed();
        return out;
    }
    // The note of a file with fewer lane lines than the meet's eight lanes.
    void expectNoLinesNote(int firstLane)
    {
        // This is the plural wording, so it fits a first lane of 7 or less; when lane 8 alone is
        // lacking the message reads differently, and that test spells it out.
        expectMsg(QStringLiteral("NOTE"),
                  QStringLiteral("Lanes %1 to 8: the file has no line for them. They were taken as blank.")
                      .arg(firstLane),
                  vb::OK);
    }
    void expectMissingAthleteNote()
    {
        expectMsg(QString(),
                  QStringLiteral("Note a time came in for a missing athlete.\r\rPlace athlete in the correct lane and "
                                 "re-import times."),
                  vb::OK);
    }

    // Holds the event, the round and the command boxes between calls. An importer writes to it as
    // well, for example the file name and the next race number, so cases in a loop set again what
    // they depend on.
    ResultsScreenState s;
    TimerPanelValues panel;
};
} // namespace

TEST_F(TimerFileImportTest, IstGetRaceFillsTheHeatAndMovesTheHeatBox)
{
    place("IST-007-03P0001.gen");
    panel.TXTISTHeat = QStringLiteral("3");
    expectMissingAthleteNote(); // the file's lanes 6 and 7 have times and no swimmer
    timerfileimports::istGetRace(s, panel);
    verifyPrompts();
    // The same time in two forms: 65.43 seconds is shown as 1:05.43, while dectime keeps plain
    // seconds.
    EXPECT_EQ(row(3, 1), QStringLiteral("1:05.43|65.43"));
    EXPECT_EQ(row(3, 2).section(QLatin1Char('|'), 0, 0), QStringLiteral("DQ"));
    EXPECT_EQ(row(3, 5), QStringLiteral(":59.99|59.99"));
    // A4 swims in lane 1 of heat 3. The pad time is stored with the entry itself, in seconds, and
    // not just in the working row.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT prelimpadtime FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE "
                        "a.FIRST = 'A4'"))
                  .toString()
                  .trimmed(),
              QStringLiteral("65.43"));
    EXPECT_EQ(heatTimes(1), QStringList{QString()}) << "other heats untouched";
    // The box and the meet's own timer heat move on together, from 3 to 4.
    EXPECT_EQ(panel.TXTISTHeat, QStringLiteral("4"));
    EXPECT_EQ(meetState().TimerHeat, 4);
    // The buttons are stored with the entries of the round (the file's fields after the times).
    EXPECT_EQ(value(QStringLiteral("SELECT prelimbutton1 || '|' || prelimbutton2 || '|' || prelimbutton3 FROM "
                                   "entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE a.FIRST = 'A4'"))
                  .toString(),
              QStringLiteral("65.40|65.46| "));
}

// An IST file gives each empty lane of the heat "no time": in a row without a swimmer that is no
// time that came in, so it brings no note and leaves the row blank; a real time there still does.
TEST_F(TimerFileImportTest, IstEmptyLanesBringNoMissingAthleteNote)
{
    // Heat 3: swimmers in lanes 1, 2, 5 and 8; lanes 3, 4, 6 and 7 empty.
    struct Case {
        const char* what;
        // Index 0 is lane 1, so lane n is found at n - 1, both here and in the expected times.
        const char* lanes[8]; // the file's line of each lane
        bool note;
        const char* shown[8]; // each row's time afterwards
    } const cases[] = {
        {"empty lanes with empty lines or ;;;",
         {";65.43", ";66.00", "", ";;;", ";67.00", ";;;", "", ";68.00"},
         false,
         {"1:05.43", "1:06.00", "", "", "1:07.00", "", "", "1:08.00"}},
        {"a time in an empty lane",
         {";65.43", ";66.00", "", ";;;", ";67.00", ";59.00", "", ";68.00"},
         true,
         {"1:05.43", "1:06.00", "", "", "1:07.00", ":59.00", "", "1:08.00"}},
        {"a swimmer's lane without a time",
         {";65.43", ";66.00", "", ";;;", "", ";;;", "", ";68.00"},
         false,
         {"1:05.43", "1:06.00", "", "", "NT", "", "", "1:08.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Blanks the heat before each case. Times left by the case before would bring up the
        // overwrite question, which is not queued here, and could hide a lane the import failed to
        // fill.
        exec(QStringLiteral("UPDATE hstable6 SET TIME = '', DECTIME = ' ' WHERE val(HEAT) = 3"));
        // The header starts with the event and the heat, which must match the loaded event and the
        // heat box; lane lines follow in lane order, with no lane number of their own.
        QByteArray file("7;3;1\r\n");
        for (const char* line : c.lanes)
            file += QByteArray(line) + "\r\n";
        write(QStringLiteral("IST-007-03P0001.gen"), file);
        if (c.note)
            expectMissingAthleteNote();
        panel.TXTISTHeat = QStringLiteral("3");
        timerfileimports::istGetRace(s, panel);
        verifyPrompts();
        // The same empty line ends differently by lane: in the third case lane 5 has a swimmer and
        // becomes "NT", while lane 3 has none and stays blank. In the second case the 59.00 of
        // lane 6 is placed even though nobody is seeded there.
        for (int lane = 1; lane <= 8; ++lane)
            EXPECT_EQ(row(3, lane).section(QLatin1Char('|'), 0, 0), QString::fromLatin1(c.shown[lane - 1]))
                << "lane " << lane;
    }
}

// A file with fewer lane lines than the meet's lanes is read as it is, and the import names the lanes
// it did not carry.
TEST_F(TimerFileImportTest, IstFileWithFewerLaneLinesNamesTheLanesItDidNotCarry)
{
    struct Case {
        int lines;
        const char* note; // empty: none
    } const cases[] = {
        {5, "Lanes 6 to 8: the file has no line for them. They were taken as blank."},
        {7, "Lane 8: the file has no line for it. It was taken as blank."},
        {8, ""},
        {9, ""}, // a line past the meet's lanes is not read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Puts a time in every row of heat 3, so that the overwrite question comes up in each case
        // and a blank found afterwards shows that the import cleared the lane.
        exec(QStringLiteral("UPDATE hstable6 SET TIME = '  :29.99', DECTIME = '29.99' WHERE val(HEAT) = 3"));
        QByteArray file("7;3;1\r\n");
        // Lane 1 alone carries a time; the other lines are empty but present, which is what
        // separates a lane without a time from a lane the file did not carry.
        for (int lane = 1; lane <= c.lines; ++lane)
            file += lane == 1 ? ";65.43\r\n" : "\r\n";
        write(QStringLiteral("IST-007-03P0001.gen"), file);
        // The note about the lanes is queued ahead of the overwrite question, the order in which
        // the import shows them.
        if (c.note[0])
            expectMsg(QStringLiteral("NOTE"), QString::fromLatin1(c.note), vb::OK);
        expectMsg(QStringLiteral("Overwrite Times?"), QStringLiteral("Replace existing times in heat 3?"),
                  vb::Yes);
        panel.TXTISTHeat = QStringLiteral("3");
        timerfileimports::istGetRace(s, panel);
        verifyPrompts();
        // The lanes are placed as before: a line's time, a swimmer's lane without one "NT", a lane
        // the file did not carry blank.
        EXPECT_EQ(row(3, 1), QStringLiteral("1:05.43|65.43"));
        // With 5 lines, lane 5 has an empty line and reads "NT", while lane 8 has no line and goes
        // blank, losing its 29.99. With 8 lines both read "NT".
        EXPECT_EQ(row(3, 5).section(QLatin1Char('|'), 0, 0), c.lines >= 5 ? QStringLiteral("NT") : QString());
        EXPECT_EQ(row(3, 8).section(QLatin1Char('|'), 0, 0), c.lines >= 8 ? QStringLiteral("NT") : QString());
    }
}

TEST_F(TimerFileImportTest, IstButtonsNeverReplaceTheTimesTheDirectorKept)
{
    // IST (timer type 9): the pads are checked against the buttons. Heat 3: lane 1 buttons only.
    setup(SetupTimerOptions) = QStringLiteral("09");
    struct Case {
        // Both cases leave the pad field empty and give two button times. The answer decides the
        // lane's time, but the buttons are stored either way.
        const char* name;
        int answer;          // to "Replace existing times in heat 3?"
        const char* lane1;   // the file's line of lane 1
        const char* shown;   // lane 1's time afterwards
        // Differs between the cases, 28.00 and then 25.60, so a button value left over from the
        // first case cannot pass for the second.
        const char* button1; // lane 1's first stored button
    } const cases[] = {
        {"No keeps the typed time", vb::No, ";;28.00;28.02", ":29.99", "28.00"},
        {"Yes times the lane from its buttons", vb::Yes, ";;25.60;25.62", ":25.61", "25.60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A time typed into lane 1 and not saved; the file has lane 1 only.
        exec(QStringLiteral("UPDATE hstable6 SET TIME = '  :29.99', DECTIME = '29.99', text3 = 'N' "
                            "WHERE val(HEAT) = 3 AND val(LANE) = 1"));
        // One lane line in an eight-lane meet means the note for lanes 2 to 8 comes before the
        // overwrite question.
        write(QStringLiteral("IST-007-03P0001.gen"), QByteArray("7;3;1\r\n") + c.lane1 + "\r\n");
        expectNoLinesNote(2);
        expectMsg(QStringLiteral("Overwrite Times?"), QStringLiteral("Replace existing times in heat 3?"),
                  c.answer);
        panel.TXTISTHeat = QStringLiteral("3");
        timerfileimports::istGetRace(s, panel);
        verifyPrompts();
        // After No the typed :29.99 stays. After Yes the lane gets :25.61, midway between its
        // buttons 25.60 and 25.62.
        EXPECT_EQ(row(3, 1).section(QLatin1Char('|'), 0, 0), QString::fromLatin1(c.shown));
        // The mark was set to 'N' before the import, so 'Y' can only come from this call, and it
        // is expected even when the director kept the typed time.
        EXPECT_EQ(value(QStringLiteral("SELECT text3 FROM hstable6 WHERE val(HEAT) = 3 AND val(LANE) = 1"))
                      .toString(),
                  QStringLiteral("Y"))
            << "the lane is marked";
        EXPECT_EQ(
            value(QStringLiteral("SELECT prelimbutton1 FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                                 "WHERE a.FIRST = 'A4'"))
                .toString()
                .trimmed(),
            QString::fromLatin1(c.button1));
    }
}

TEST_F(TimerFileImportTest, IstHeatBoxStopsAtTheLastHeat)
{
    write(QStringLiteral("IST-007-04P0001.gen"), QByteArrayLiteral("7;4;1\r\n;31.00\r\n"));
    expectNoLinesNote(2);
    // The event has four heats, so after a successful import the box has nowhere to go and stays
    // at 4 instead of showing 5.
    panel.TXTISTHeat = QStringLiteral("4");
    timerfileimports::istGetRace(s, panel);
    EXPECT_EQ(row(4, 1), QStringLiteral(":31.00|31.00"));
    EXPECT_EQ(panel.TXTISTHeat, QStringLiteral("4"));
    // ifnull lets the check hold whether the column was left NULL or was written as an empty text.
    EXPECT_EQ(value(QStringLiteral("SELECT ifnull(prelimbutton1, '') FROM entries e JOIN athletes a ON a.ID = "
                                   "e.ATHLETEID WHERE a.FIRST = 'A3'"))
                  .toString(),
              QString()) << "no buttons in the file";
}

TEST_F(TimerFileImportTest, IstRefusalsLeaveTheHeatAndTheBox)
{
    place("IST-007-03P0001.gen");
    // The name says heat 2 but the header says event 8 heat 3, which leads to the refusal that
    // quotes the header's numbers.
    write(QStringLiteral("IST-007-02P0001.gen"), QByteArrayLiteral("8;3;2\r\n;31.00\r\n"));
    // The header matches event 7 heat 1, but its third field is 0, and the import answers "No data
    // in file." although a time follows.
    write(QStringLiteral("IST-007-01P0001.gen"), QByteArrayLiteral("7;1;0\r\n;31.00\r\n"));
    struct Case {
        const char* heat;
        const char* override;
        const char* title;
        const char* message;
        // The override box keeps its text after most refusals, so the user can correct it. After
        // "No data in file." it holds one blank instead.
        const char* overrideAfter;
    } cases[] = {
        {"2", "", "Abort", "Data not valid for this event/heat.\rData is for event 8 heat 3.", ""},
        {"1", "", "Aborted", "No data in file.", " "},
        {"3", "23", "Aborted", timerfileimports::OverrideHelp, "23"},
        {"3", "1000/4", "Aborted",
         "Formatting is not correct, type 23/4 to mean Event 23, Heat 4\ras the heat and lane you wish to "
         "import.",
         "1000/4"},
        {"3", "23/4", "Abort", "File Not found", "23/4"},
        {"2", "", "", "", ""},
    };
    // The last case has an empty title and blanks the folder setting. Nothing sets the folder
    // again, so a case added after it would be refused for the missing path.
    for (const Case& c : cases) {
        // The override is confirmed before the file is looked for: Yes is answered first, and only
        // then does the import report that no file for event 23 heat 4 was found.
        if (QString::fromLatin1(c.override) == QLatin1String("23/4"))
            expectMsg(QStringLiteral("Override?"),
                      QStringLiteral("Importing Event 23, Heat 4 instead of event 7, heat 3?"), vb::Yes);
        if (c.title[0] == 0) {
            // No folder: told before anything is read.
            setup(SetupTimerFileFolder) = QStringLiteral("  ");
            expectMsg(QStringLiteral("No Path Set"), QStringLiteral("Set file path first!"), vb::OK);
        } else {
            expectMsg(QString::fromLatin1(c.title), QString::fromLatin1(c.message), vb::OK);
        }
        s.Commands.TxtEvent = QString::fromLatin1(c.override);
        panel.TXTISTHeat = QString::fromLatin1(c.heat);
        timerfileimports::istGetRace(s, panel);
        verifyPrompts();
        EXPECT_EQ(panel.TXTISTHeat, QString::fromLatin1(c.heat)) << c.message;
        EXPECT_EQ(s.Commands.TxtEvent, QString::fromLatin1(c.overrideAfter)) << c.message;
        // Checked on heat 3 whichever heat the case asked for, since two of the files name or
        // belong to heat 3 and must not reach it.
        EXPECT_EQ(heatTimes(3), QStringList(4, QString())) << c.message;
    }
}

TEST_F(TimerFileImportTest, IstOverrideReadsAnotherFileIntoTheChosenHeat)
{
    // The header's 99 and 9 fit neither the override 23/4 nor the loaded event, so this file can
    // be accepted only if the header check is skipped for an override.
    write(QStringLiteral("IST-023-04P0001.gen"), QByteArrayLiteral("99;9;1\r\n;33.33\r\n"));
    // Not overrides: the number before the slash is 0 or none, so the heat's own file is read.
    place("IST-007-03P0001.gen");
    // The order matters. "0/4" finds heat 3 blank, fills it and brings the missing-athlete note;
    // "x/4" then finds those times and asks about overwriting, and No ends it without that note.
    for (const char* notOverride : {"0/4", "x/4"}) {
        s.Commands.TxtEvent = QString::fromLatin1(notOverride);
        panel.TXTISTHeat = QStringLiteral("3");
        if (QString::fromLatin1(notOverride) == QLatin1String("x/4"))
            expectMsg(QStringLiteral("Overwrite Times?"), QStringLiteral("Replace existing times in heat 3?"),
                      vb::No);
        else
            expectMissingAthleteNote();
        timerfileimports::istGetRace(s, panel);
        verifyPrompts();
        EXPECT_EQ(row(3, 1), QStringLiteral("1:05.43|65.43")) << notOverride;
        EXPECT_EQ(s.Commands.TxtEvent, QStringLiteral(" ")) << notOverride;
    }
    // The override picks the file, the heat box picks the rows: IST-023-04P0001.gen is read, but
    // its 33.33 goes to heat 2. The box then moves from 2 to 3, not past the override's heat 4.
    s.Commands.TxtEvent = QStringLiteral("23/4");
    panel.TXTISTHeat = QStringLiteral("2");
    expectMsg(QStringLiteral("Override?"),
              QStringLiteral("Importing Event 23, Heat 4 instead of event 7, heat 2?"), vb::Yes);
    expectNoLinesNote(2);
    timerfileimports::istGetRace(s, panel);
    EXPECT_EQ(row(2, 1), QStringLiteral(":33.33|33.33")) << "the header is not compared";
    EXPECT_EQ(s.Commands.TxtEvent, QStringLiteral(" "));
    EXPECT_EQ(panel.TXTISTHeat, QStringLiteral("3"));
}

TEST_F(TimerFileImportTest, CancelledFolderChooserKeepsTheFolder)
{
    const QString folder = setup(SetupTimerFileFolder);
    // An empty folder name is how a cancelled chooser answers.
    answerFolder(QString());
    timerfileimports::setTimerFileFolder(s);
    EXPECT_EQ(setup(SetupTimerFileFolder), folder);

    // With no folder set beforehand, the same cancel leaves the import without a path, so here it
    // brings a message, where the first cancel was silent.
    setup(SetupTimerFileFolder).clear();
    answerFolder(QString());
    expectMsg(QStringLiteral("Cannot Import Yet"), QStringLiteral("No Path Set!\r\rCannot Import times yet."),
              vb::OK);
    timerfileimports::setTimerFileFolder(s);
    EXPECT_EQ(setup(SetupTimerFileFolder), QString());

    answerFolder(path(QStringLiteral("Timer")));
    timerfileimports::setTimerFileFolder(s);
    // The separators are normalised before comparing, so the check holds whether the setting was
    // stored with slashes or backslashes.
    EXPECT_EQ(QDir::fromNativeSeparators(setup(SetupTimerFileFolder)), path(QStringLiteral("Timer")));
}

TEST_F(TimerFileImportTest, WtsDirectRouteFromTheRaceNumber)
{
    // One button is set for this format, matching the B1 lines of the file below; the other
    // characters of the option text stay blank.
    setup(SetupWtsOptions) = QStringLiteral("1   ");
    // The name carries the round, the event, the heat and the race: P, 007, 03, 0012. A line holds
    // the lane, the button and the time, and lanes without a time are simply absent.
    write(QStringLiteral("P007030012.WTS"), QByteArrayLiteral("1;B1;25.34\r\n2;B1;26.00\r\n5;B1;27.00\r\n"));
    s.Options.TxtWTSRace = QStringLiteral("12");
    panel.TxtWTSHeat = QStringLiteral("3");
    // No view function is passed, so the times go straight into the heat without being shown
    // first.
    timerfileimports::wtsGetRace(s, panel, {});
    EXPECT_EQ(row(3, 1), QStringLiteral(":25.34|25.34"));
    EXPECT_EQ(row(3, 5), QStringLiteral(":27.00|27.00"));
    EXPECT_EQ(row(3, 8).section(QLatin1Char('|'), 0, 0), QStringLiteral("SCR")) << "no time for lane 8";
    EXPECT_TRUE(s.WtsImportOk);
    EXPECT_EQ(QDir::fromNativeSeparators(s.TimerFileName), path(QStringLiteral("Timer/P007030012.WTS")));
    // Heat and race both move on by one after a successful import, from 3 to 4 and from 12 to 13,
    // ready for the next race.
    EXPECT_EQ(panel.TxtWTSHeat, QStringLiteral("4"));
    EXPECT_EQ(s.Options.TxtWTSRace, QStringLiteral("13"));
}

TEST_F(TimerFileImportTest, WtsFailuresLeaveNoFileNameAndPlaceNothing)
{
    write(QStringLiteral("P00703AAAA.WTS"), QByteArray());
    // The name becomes P000000020.WTS, whose event and heat digits are all zero. Race 20 still
    // finds it while event 7 heat 3 is loaded, so the race number at the end is what counts.
    write(QStringLiteral("P?????0020.WTS").replace(QLatin1Char('?'), QLatin1Char('0')),
          QByteArrayLiteral("1;B1\r\n"));
    struct Case {
        const char* setting;
        const char* race;
        const char* title;
        const char* message;
        // A file that is empty or has no times moves the race on, 0 to 1 and 20 to 21, as the
        // message suggests trying the next one. A wrong button setting or a missing file leaves
        // the number alone.
        const char* raceAfter;
    } cases[] = {
        {"0", "0", "Aborted", "Number of Buttons is not set correctly. Click OPTIONS to change.", "0"},
        {"4", "0", "Aborted", "Number of Buttons is not set correctly. Click OPTIONS to change.", "0"},
        {"A", "0", "Aborted", "Number of Buttons is not set correctly. Click OPTIONS to change.", "0"},
        {"1", "0", "Abort",
         "FILE IS EMPTY!\rTry next race number in case this was a False Start race.\r\rBe sure PATH is set "
         "correctly.",
         "1"},
        {"1", "20", "Abort",
         "Data file has NO TIMES.\rTry next race number in case this was a False Start race.", "21"},
        {"1", "33", "Abort", "File Not found\r\rBe sure PATH is set correctly.", "33"},
    };
    for (const Case& c : cases) {
        setup(SetupWtsOptions) = QString::fromLatin1(c.setting) + QStringLiteral("   ");
        // The flag and the file name start with the values of an earlier success, so the checks
        // below prove that a failure clears them.
        s.WtsImportOk = true;
        s.TimerFileName = QStringLiteral("earlier");
        s.Options.TxtWTSRace = QString::fromLatin1(c.race);
        panel.TxtWTSHeat = QStringLiteral("3");
        expectMsg(QString::fromLatin1(c.title), QString::fromLatin1(c.message), vb::OK);
        timerfileimports::wtsGetRace(s, panel, {});
        verifyPrompts();
        EXPECT_FALSE(s.WtsImportOk) << c.message;
        EXPECT_TRUE(s.TimerFileName.isEmpty()) << c.message;
        EXPECT_EQ(s.Options.TxtWTSRace, QString::fromLatin1(c.raceAfter)) << c.message;
        EXPECT_EQ(panel.TxtWTSHeat, QStringLiteral("3"));
        EXPECT_EQ(heatTimes(3), QStringList(4, QString())) << c.message;
    }
}

TEST_F(TimerFileImportTest, WtsViewedRouteCancelledWritesNothing)
{
    setup(SetupWtsOptions) = QStringLiteral("1   ");
    s.Options.ChkViewAlways = true;
    panel.TxtWTSHeat = QStringLiteral("3");
    int views = 0;
    timerfileimports::ViewRequest seen;
    // Fills in times and ticks all lanes, then returns false. If the import used the lists without
    // looking at the return value, heat 3 would no longer be blank.
    const auto cancelled = [&](const timerfileimports::ViewRequest& r, QStringList& times, QList<bool>& use) {
        ++views;
        seen = r;
        times = QStringList(11, QStringLiteral("  :25.00"));
        times[0] = QStringLiteral("X");
        use = QList<bool>(11, true);
        return false;
    };
    timerfileimports::wtsGetRace(s, panel, cancelled);
    EXPECT_EQ(views, 1);
    // The kind tells the view which format it is showing: 1 on this route, 2 on the Dolphin route.
    EXPECT_EQ(seen.kind, 1);
    EXPECT_EQ(seen.heat, QStringLiteral("3"));
    EXPECT_EQ(seen.round, QStringLiteral("P"));
    EXPECT_EQ(heatTimes(3), QStringList(4, QString()));
    EXPECT_EQ(panel.TxtWTSHeat, QStringLiteral("3"));

    // Confirmed: the marked lanes only, found by heat and lane.
    const auto confirmed = [&](const timerfileimports::ViewRequest&, QStringList& times, QList<bool>& use) {
        // The lists are indexed by lane number, so slot 0 is no lane and 11 slots reach lane 10.
        times = QStringList(11);
        use = QList<bool>(11, false);
        times[0] = QStringLiteral(" ");
        times[2] = QStringLiteral("  :26.10");
        use[2] = true;
        times[5] = QStringLiteral("  :27.10");
        return true;
    };
    timerfileimports::wtsGetRace(s, panel, confirmed);
    EXPECT_EQ(row(3, 2), QStringLiteral(":26.10|26.10"));
    // Lane 5 was handed back with 27.10 but not ticked, so its row stays blank; on this viewed
    // route its swimmer is not set to "SCR" either.
    EXPECT_EQ(row(3, 5), QStringLiteral("|"));
    EXPECT_EQ(panel.TxtWTSHeat, QStringLiteral("4"));

    // Heat 0: the view does not open.
    panel.TxtWTSHeat = QStringLiteral("0");
    expectMsg(QString(), QStringLiteral("Designate HEAT first."), vb::OK);
    timerfileimports::wtsGetRace(s, panel, cancelled);
    // Still 1 from the first call: the refusal of heat 0 came before the view function was
    // reached.
    EXPECT_EQ(views, 1);
}

TEST_F(TimerFileImportTest, DolphinDirectRouteReadsLanesElevenAndTwelve)
{
    meetState().LaneCount = 12;
    place("002-171226-0015.do3");
    // Race 16 has a session line and no lanes, for the header-only case at the end of the test.
    write(QStringLiteral("002-171226-0016.do3"), QByteArrayLiteral("Session 2\r\n"));
    s.Options.Labelsession = QStringLiteral("2");
    panel.TxtRaceDolphin = QStringLiteral("15");
    panel.txtHeatDolphin = QStringLiteral("3");
    // The race number is kept both in the panel box and in the shared timer numbers. Both start at
    // 15 here, and both must read 16 after the import.
    timerNumbers().TimerRace = 15;
    expectMissingAthleteNote(); // twelve lanes of times, four swimmers
    timerfileimports::dolphinGetRace(s, panel, {});
    verifyPrompts();
    EXPECT_EQ(row(3, 1), QStringLiteral(":25.34|25.34"));
    EXPECT_EQ(row(3, 8), QStringLiteral("1:05.43|65.43"));
    EXPECT_EQ(panel.txtHeatDolphin, QStringLiteral("4"));
    EXPECT_EQ(panel.TxtRaceDolphin, QStringLiteral("16"));
    EXPECT_EQ(timerNumbers().TimerRace, 16);

    QStringList LaneTimes;
    // The import moved the box to 16, so it is set back to read the same file once more, this time
    // straight into a list. That shows lanes 11 and 12, which have no swimmers in heat 3.
    panel.TxtRaceDolphin = QStringLiteral("15");
    ASSERT_TRUE(timerfileimports::IMPORTDOLPHIN(s, LaneTimes, panel));
    // The list is indexed by lane number and the times keep their padding. value() gives an empty
    // text past the end, so a list that is too short fails the check instead of stopping the
    // program.
    EXPECT_EQ(LaneTimes.value(11), QStringLiteral("  :26.00"));
    EXPECT_EQ(LaneTimes.value(12), QStringLiteral("  :27.15"));

    // Header only: the race moves on, nothing is placed.
    panel.TxtRaceDolphin = QStringLiteral("16");
    panel.txtHeatDolphin = QStringLiteral("4");
    expectMsg(QStringLiteral("Abort"),
              QStringLiteral(
                  "FILE IS DAMAGED or EMPTY!\rTry next race number in case this was a False Start race."),
              vb::OK);
    timerfileimports::dolphinGetRace(s, panel, {});
    // A race without lanes is skipped, 16 to 17, but the heat stays at 4 because its swimmers
    // still need their times.
    EXPECT_EQ(panel.TxtRaceDolphin, QStringLiteral("17"));
    EXPECT_EQ(panel.txtHeatDolphin, QStringLiteral("4"));
    EXPECT_EQ(heatTimes(4), QStringList{QString()});
    EXPECT_TRUE(s.TimerFileName.isEmpty());
}

TEST_F(TimerFileImportTest, DolphinViewedRouteOverwriteNoLeavesTheHeat)
{
    place("002-171226-0015.do3");
    s.Options.Labelsession = QStringLiteral("2");
    panel.ChkViewDolphin = true;
    panel.TxtRaceDolphin = QStringLiteral("15");
    panel.txtHeatDolphin = QStringLiteral("3");
    // A time in lane 5 is what brings up the overwrite question; the rest of the heat is blank.
    exec(QStringLiteral(
        "UPDATE hstable6 SET TIME = '  :30.00', DECTIME = '30.00' WHERE val(HEAT) = 3 AND val(LANE) = 5"));
    QList<qint64> ids;
    const auto viewer = [&](const timerfileimports::ViewRequest& r, QStringList& times, QList<bool>& use) {
        // Kept outside the view function so that the ids handed to it can be checked after the
        // import has returned.
        ids = r.entryIds;
        EXPECT_EQ(r.kind, 2);
        EXPECT_EQ(r.session, QStringLiteral("2"));
        times = QStringList(11);
        use = QList<bool>(11, false);
        times[0] = QStringLiteral(" ");
        times[1] = QStringLiteral("  :25.34");
        use[1] = true;
        return true;
    };
    expectMsg(QStringLiteral("OVER WRITE?"), QStringLiteral("OK to over write existing times in this heat?"),
              vb::No);
    timerfileimports::dolphinGetRace(s, panel, viewer);
    verifyPrompts();
    // No refuses the whole heat: lane 1 had no time to lose and was ticked, yet it stays blank,
    // and neither the heat nor the race moves.
    EXPECT_EQ(row(3, 1), QStringLiteral("|"));
    EXPECT_EQ(row(3, 5), QStringLiteral(":30.00|30.00"));
    EXPECT_EQ(panel.txtHeatDolphin, QStringLiteral("3"));
    EXPECT_EQ(panel.TxtRaceDolphin, QStringLiteral("15"));
    // The entry ids come from the heat's row of each lane.
    ASSERT_EQ(ids.size(), 13);
    EXPECT_EQ(ids.value(5),
              value(QStringLiteral("SELECT ID FROM hstable6 WHERE val(HEAT) = 3 AND val(LANE) = 5"), {})
                  .toLongLong());
    // Lane 3 has no swimmer, so its slot holds 0, while the lanes after it keep their own index.
    EXPECT_EQ(ids.value(3), 0);

    expectMsg(QStringLiteral("OVER WRITE?"), QStringLiteral("OK to over write existing times in this heat?"),
              vb::Yes);
    timerfileimports::dolphinGetRace(s, panel, viewer);
    EXPECT_EQ(row(3, 1), QStringLiteral(":25.34|25.34"));
    // Lane 2 was not ticked and had no time, so its swimmer becomes "SCR"; lane 5 was not ticked
    // either but already had a time, which is kept.
    EXPECT_EQ(row(3, 2).section(QLatin1Char('|'), 0, 0), QStringLiteral("SCR")) << "a swimmer without a time";
    EXPECT_EQ(row(3, 5), QStringLiteral(":30.00|30.00")) << "kept its time";
    EXPECT_EQ(panel.txtHeatDolphin, QStringLiteral("4"));
    EXPECT_EQ(panel.TxtRaceDolphin, QStringLiteral("16"));
}

TEST_F(TimerFileImportTest, DolphinViewedRouteOfATwelveLaneHeatPlacesLanesElevenAndTwelve)
{
    // Set before the event is loaded again below, so that the load takes in the new swimmers and
    // gives the round twelve lanes.
    meetState().LaneCount = 12;
    const int eleven = seeded(
        addAthlete(QStringLiteral("L11"), QStringLiteral("Swimmer"), QStringLiteral("12")), 7, 3, 11, true);
    const int twelve = seeded(
        addAthlete(QStringLiteral("L12"), QStringLiteral("Swimmer"), QStringLiteral("12")), 7, 3, 12, true);
    ASSERT_GT(eleven, 0);
    ASSERT_GT(twelve, 0);
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    ASSERT_EQ(s.RoundLanes, 12);
    place("002-171226-0015.do3");
    s.Options.Labelsession = QStringLiteral("2");
    panel.ChkViewDolphin = true;
    panel.TxtRaceDolphin = QStringLiteral("15");
    panel.txtHeatDolphin = QStringLiteral("3");
    exec(QStringLiteral(
        "UPDATE hstable6 SET TIME = '  :31.00', DECTIME = '31.00' WHERE val(HEAT) = 3 AND val(LANE) = 12"));
    // The view hands back lanes 0 to 12: lanes 1, 11 and 12 ticked.
    const auto viewer = [&](const timerfileimports::ViewRequest& r, QStringList& times, QList<bool>& use) {
        EXPECT_EQ(r.laneCount, 12);
        // Twelve lanes need 13 slots, as slot 0 is no lane; with the 11 slots of the eight-lane
        // tests, lanes 11 and 12 would have no place.
        times = QStringList(13);
        use = QList<bool>(13, false);
        times[0] = QStringLiteral(" ");
        times[1] = QStringLiteral("  :25.34");
        times[11] = QStringLiteral("  :30.02");
        times[12] = QStringLiteral("  :30.15");
        use[1] = use[11] = use[12] = true;
        return true;
    };
    expectMsg(QStringLiteral("OVER WRITE?"), QStringLiteral("OK to over write existing times in this heat?"),
              vb::Yes);
    timerfileimports::dolphinGetRace(s, panel, viewer);
    verifyPrompts();
    EXPECT_EQ(row(3, 1), QStringLiteral(":25.34|25.34"));
    EXPECT_EQ(row(3, 11), QStringLiteral(":30.02|30.02"));
    // The ticked 30.15 replaces the 31.00 that was there, after Yes to the question.
    EXPECT_EQ(row(3, 12), QStringLiteral(":30.15|30.15"));

    // Unticked, lane 12's swimmer without a time is scratched; lane 11 keeps its time.
    exec(QStringLiteral(
        "UPDATE hstable6 SET TIME = '', DECTIME = ' ' WHERE val(HEAT) = 3 AND val(LANE) = 12"));
    // Hands back the same times as before with the ticks taken away. Lane 12 is still offered
    // 30.15, so its "SCR" below shows that an unticked time is ignored.
    const auto unticked = [&](const timerfileimports::ViewRequest& r, QStringList& times, QList<bool>& use) {
        viewer(r, times, use);
        use[1] = use[11] = use[12] = false;
        return true;
    };
    // The first import moved race and heat on to 16 and 4; both are set back so that the second
    // one works on the same file and heat.
    panel.TxtRaceDolphin = QStringLiteral("15");
    panel.txtHeatDolphin = QStringLiteral("3");
    expectMsg(QStringLiteral("OVER WRITE?"), QStringLiteral("OK to over write existing times in this heat?"),
              vb::Yes);
    timerfileimports::dolphinGetRace(s, panel, unticked);
    verifyPrompts();
    EXPECT_EQ(row(3, 11), QStringLiteral(":30.02|30.02"));
    EXPECT_EQ(row(3, 12).section(QLatin1Char('|'), 0, 0), QStringLiteral("SCR"));
}

TEST_F(TimerFileImportTest, StartDolphinProgramWithoutACommandSaysSo)
{
    // Yes is answered here, so the start goes on to look for the program to run and reports that
    // none is set.
    expectMsg(QStringLiteral("Ready?"),
              QStringLiteral(
                  "The BASE RECEIVING UNIT must be attached to your USB port before\rstarting the Dolphin "
                  "System.\r\rYou must FIRST set the correct PATH for the CTS Dolphin system files.\r\r  "
                  "READY TO START DOLPHIN?"),
              vb::Yes);
    expectMsg(
        QStringLiteral("Reminder"),
        QStringLiteral("No Dolphin receiving program is set. Name it as DolphinProgram (a full path) in the "
                       "[Timing] section of corvalen.ini in the program folder."),
        vb::OK);
    timerfileimports::startDolphinProgram();
    verifyPrompts();

    // Without a folder the reminder comes at once; the "Ready?" question is not queued because it
    // is not reached.
    setup(SetupTimerFileFolder).clear();
    expectMsg(QStringLiteral("Reminder"), QStringLiteral("Set correct PATH first."), vb::OK);
    timerfileimports::startDolphinProgram();
}

TEST_F(TimerFileImportTest, TakeYourMarkImportHeat)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("TYM"))));
    setup(SetupTymFolder) = path(QStringLiteral("TYM"));
    // The copy carries event 7's name over a content written for event 12, so the name leads to
    // the file and the first line inside is what refuses it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVALEN_FIXTURES "/timing/EV012P03.tym"),
                            path(QStringLiteral("TYM/EV007P03.tym"))));
    int asked = 0;
    // Counts the requests for a folder. It must stay at 0 as long as a folder is set, whatever
    // else goes wrong with the import.
    const auto askFolder = [&](const QString&, const QString&) { ++asked; };

    // The file names event 12: corrupt for event 7, nothing placed.
    panel.TYMHeat = QStringLiteral("3");
    expectMsg(QString(), QStringLiteral("Corrupt File"), vb::OK);
    timerfileimports::tymImportHeat(s, panel, askFolder);
    verifyPrompts();
    EXPECT_EQ(heatTimes(3), QStringList(4, QString()));
    EXPECT_EQ(panel.TYMHeat, QStringLiteral("3"));

    QFile f(path(QStringLiteral("TYM/EV007P03.tym")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line is the event, the second the heat, then lane and time. The file is named P03
    // but says heat 2, so the time goes to heat 2.
    f.write("7\r\n2\r\n01 00:59.99\r\n");
    // The file object is still alive while the import runs, so it is closed by hand to get its
    // bytes onto the disk first.
    f.close();
    timerfileimports::tymImportHeat(s, panel, askFolder);
    EXPECT_EQ(row(2, 1), QStringLiteral(":59.99|59.99")) << "the heat of the file's second line";
    // One past the file's heat 2, not one past the heat 3 that was asked for.
    EXPECT_EQ(panel.TYMHeat, QStringLiteral("3"));

    // A heat file named in capitals (as another system writes it) is found all the same.
    QFile upper(path(QStringLiteral("TYM/EV007P01.TYM")));
    ASSERT_TRUE(upper.open(QIODevice::WriteOnly));
    upper.write("7\r\n1\r\n01 00:58.88\r\n");
    upper.close();
    panel.TYMHeat = QStringLiteral("1");
    timerfileimports::tymImportHeat(s, panel, askFolder);
    verifyPrompts();
    EXPECT_EQ(row(1, 1), QStringLiteral(":58.88|58.88"));
    EXPECT_EQ(panel.TYMHeat, QStringLiteral("2"));

    panel.TYMHeat = QStringLiteral("4");
    // The message writes out the round, so the state's "P" appears as PRELIMS.
    expectMsg(QString(), QStringLiteral("No file for this heat\r\rEvent 7  Heat 4  PRELIMS"), vb::OK);
    timerfileimports::tymImportHeat(s, panel, askFolder);
    verifyPrompts();

    panel.TYMHeat = QStringLiteral("0");
    expectMsg(QString(), QStringLiteral("Specify Heat First"), vb::OK);
    timerfileimports::tymImportHeat(s, panel, askFolder);
    verifyPrompts();
    EXPECT_EQ(asked, 0);

    setup(SetupTymFolder).clear();
    panel.TYMHeat = QStringLiteral("3");
    timerfileimports::tymImportHeat(s, panel, askFolder);
    EXPECT_EQ(asked, 1) << "no folder: the import dialog is asked, then nothing";
}

// A time of one decimal or with a minutes part is stored as the time it writes, and a field of
// letters gives no time: the import names its lane.
TEST_F(TimerFileImportTest, DolphinTimesAreReadAsTheTimesTheyWrite)
{
    // Lane 1 has one decimal, lane 2 minutes, lane 5 letters, and lane 6 has 6000 seconds, which
    // is exactly 100 minutes. Lanes 3, 4 and 7 have no line, and the note does not mention them.
    write(QStringLiteral("002-171226-0015.do3"),
          QByteArrayLiteral("Session 2\r\n1;37.5;;\r\n2;1:05.43;;\r\n5;Gold;;\r\n6;6000;;\r\n8;25.346;;\r\n"));
    s.Options.Labelsession = QStringLiteral("2");
    panel.TxtRaceDolphin = QStringLiteral("15");
    panel.txtHeatDolphin = QStringLiteral("3");
    timerNumbers().TimerRace = 15;
    // Lane by lane what was taken; a time of 100 minutes or more fits no time field and is no time.
    expectMsg(QStringLiteral("NOTE"),
              QStringLiteral("Lane 5: a field \"Gold\" could not be read; the lane was taken as SCR.\r"
                             "Lane 6: a field \"6000\" of 100 minutes or more could not be read; the lane was "
                             "taken as SCR."),
              vb::OK);
    // Lane 6 has no swimmer, but its field gave no time, so the missing-athlete note is not
    // expected; the one note about unreadable fields is.
    timerfileimports::dolphinGetRace(s, panel, {});
    verifyPrompts();
    EXPECT_EQ(row(3, 1), QStringLiteral(":37.50|37.50"));
    EXPECT_EQ(row(3, 2), QStringLiteral("1:05.43|65.43"));
    EXPECT_EQ(row(3, 5).section(QLatin1Char('|'), 0, 0), QStringLiteral("SCR"))
        << "as a lane without a watch";
    // The third decimal is cut off, not rounded: 25.346 becomes 25.34, where rounding would give
    // 25.35.
    EXPECT_EQ(row(3, 8), QStringLiteral(":25.34|25.34"));
}
