// The files the screen writes itself: the live-results index page and the scoreboard files, and the
// dialog that asks for the scoreboard's name and team widths.

#include "test_screen_fixture.h"

#include "app/ui/areawindows.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "sheets/sheetbuilders.h"
#include "store/notifier.h"
#include "timing/ui/frmdrive.h"
#include "support/testpaths.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
const QString kFirstRun = QStringLiteral("112100  1  1  1101000011000100000000000");

// The file is read without text translation, so comparisons cover line endings and the encoding of
// each character as well as the words. A file that cannot be opened comes back as an empty array,
// not as an error, so a page that was not written shows up as a mismatch against a fixture that
// has content.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixture(const QString& name)
{
    return bytesOf(QStringLiteral(CORVALEN_FIXTURES "/heatsheetscreen/") + name);
}
} // namespace

// Prepares a meet whose texts and start date are fixed, so that pages can be compared byte for
// byte with stored ones. The helpers below drive the real screen: a test adds events, scripts the
// dialogs and messages it expects, clicks print and then reads the files that result.
class ScreenFilesTest : public ScreenTest
{
protected:
    // The base SetUp runs first, before the meet state, the database and the test folder are
    // touched. MeetHead2 is left empty on purpose, so the stored pages have one headline; a test
    // that needs the second sets it itself.
    void SetUp() override
    {
        ScreenTest::SetUp();
        registerAreaWindows();
        MeetState& m = meetState();
        m.MeetName = QStringLiteral("Spring Invitational");
        m.MeetHead1 = QStringLiteral("Hosted by Riverside");
        m.MeetHead2 = QString();
        m.DateFormat = QStringLiteral("mm/dd/yyyy");
        // An update that changes no row is followed by an insert, so the meet has its start date
        // whether or not the table already holds a row.
        if (db().execute(QStringLiteral("UPDATE meet SET start = '2026-03-14 00:00:00'")) == 0)
            db().execute(QStringLiteral("INSERT INTO meet (start) VALUES ('2026-03-14 00:00:00')"));
        // The folder has to exist before the screen writes into it, and SetupHtmlFolder has to
        // name the same folder that indexPath() reads from.
        QDir().mkpath(path(QStringLiteral("web")));
        setupValue(SetupHtmlFolder) = path(QStringLiteral("web"));
        e6() = kFirstRun;
    }
    // The age group is fixed at 9-10 and the course at Y. One stroke text fills both strokename
    // and shortstroke, which is why it is bound twice. In these tests desc "1" gives a timed final
    // with one index cell, and desc "4" gives prelims and finals with a cell for each. The desc
    // column is quoted because DESC is an SQL keyword.
    void event(int number, const QString& desc, const QString& sex, int dist, const QString& stroke,
               const QString& ir = QStringLiteral("I")) const
    {
        db().execute(
            QStringLiteral("INSERT INTO events (eventnum, eventsex, agegroup, eventdist, strokename, "
                           "shortstroke, ir, \"desc\", course) VALUES (?, ?, '9-10', ?, ?, ?, ?, ?, 'Y')"),
            {number, sex, dist, stroke, stroke, ir, desc});
    }
    // Writes the index page for events first..last through the print command.
    void writeIndex(int first, int last)
    {
        // Opens the screen and closes it again at the end, so one test can call this repeatedly.
        // It scripts the "Saved!" message but no overwrite question, so a caller that writes a
        // second page must remove the first one beforehand.
        openScreen();
        type(QStringLiteral("txtstartnum"), QString::number(first));
        type(QStringLiteral("txtendnum"), QString::number(last));
        spaceOn(QStringLiteral("Opt(10)"));
        // The dialog's answer and the message are scripted before the click on CmdPrint, because
        // both come up while that click is still being handled.
        onModal(QStringLiteral("FrmHTML"), [this](QWidget*) { click(QStringLiteral("backup")); });
        expectMsg(QStringLiteral("Saved!"),
                  QStringLiteral("File: \r\r%1\r\r     saved.").arg(QDir::toNativeSeparators(indexPath())),
                  vb::OK);
        click(QStringLiteral("CmdPrint"));
        // Checked before the screen is closed, so a scripted dialog or message that did not appear
        // is reported against this print.
        verifyPrompts();
        click(QStringLiteral("CmdExit"));
    }
    QString indexPath() const { return path(QStringLiteral("web/eventlist.htm")); }
    // A page that cannot be read gives an empty list, so tests that index into the lines check the
    // size first where the count is in doubt.
    QStringList indexLines() const { return readLines1252(indexPath()).value_or(QStringList()); }
};

// Compares the whole page, so any change to the markup, the order of the cells or the line endings
// shows here. The later tests look at single lines and tell more closely what went wrong.
TEST_F(ScreenFilesTest, TheIndexPageLinksEachRoundPageTwoCellsToARow)
{
    event(1, QStringLiteral("1"), QStringLiteral("Girls"), 50, QStringLiteral("FREE"));
    event(2, QStringLiteral("4"), QStringLiteral("Boys"), 100, QStringLiteral("BACK"));
    event(3, QStringLiteral("7"), QStringLiteral("Girls"), 200, QStringLiteral("I.M."));
    writeIndex(1, 3);
    EXPECT_EQ(bytesOf(indexPath()), fixture(QStringLiteral("eventlist_three.htm")));
}

TEST_F(ScreenFilesTest, AOneEventMeetClosesItsHalfRowAndAGapGetsNoCell)
{
    event(1, QStringLiteral("1"), QStringLiteral("Girls"), 50, QStringLiteral("FREE"));
    writeIndex(1, 1);
    EXPECT_EQ(bytesOf(indexPath()), fixture(QStringLiteral("eventlist_one.htm")));

    // Event 3 alone of 1..3 has an event besides 1: two cells, no cell for number 2.
    event(3, QStringLiteral("1"), QStringLiteral("Girls"), 200, QStringLiteral("I.M."));
    // The page from the first half is removed because writeIndex() has no answer ready for an
    // overwrite question.
    QFile::remove(indexPath());
    writeIndex(1, 3);
    const QStringList lines = indexLines();
    EXPECT_EQ(lines.filter(QStringLiteral("ev2")).size(), 0);
    EXPECT_EQ(lines.filter(QStringLiteral("ev3f.htm")).size(), 1);
    // QStringList::contains matches whole lines. The closing tag stands on a line of its own when
    // a row is left half full; in a full row it ends the second cell's line, which this check does
    // not match.
    EXPECT_FALSE(lines.contains(QStringLiteral("</td/tr>"))) << "two cells fill the row";
}

// Each sub group of a multi-age prelims/finals event swims its own final, posted under its own page
// ("ev2fA.htm"): the index links each one in a cell of its own, labelled with its ages.
TEST_F(ScreenFilesTest, TheIndexPageLinksEachSubGroupsFinal)
{
    // Event 1 has prelims and a final, so its two cells fill the first row exactly. Event 2
    // therefore starts at cell 3, on a new row, which the checks on row openings and closings
    // below rely on.
    event(1, QStringLiteral("4"), QStringLiteral("Girls"), 50, QStringLiteral("FREE"));
    // Both rows carry event number 2 and the whole event's 9-12 age group. They differ in sub and
    // in the sub group's ages: A is 9-10 and B is 11-12.
    for (const char* sub : {"A", "B"})
        db().execute(QStringLiteral("INSERT INTO events (eventnum, eventsex, agegroup, eventdist, strokename, shortstroke, "
                                    "ir, \"desc\", course, sub, multiage, subagegroup, sublow, subhigh) VALUES (2, "
                                    "'Girls', '9-12', 100, 'BACK', 'BACK', 'I', '4', 'Y', ?, 'YES', ?, ?, ?)"),
                     {QString::fromLatin1(sub), *sub == 'A' ? QStringLiteral("9-10") : QStringLiteral("11-12"),
                      *sub == 'A' ? QStringLiteral("9") : QStringLiteral("11"),
                      *sub == 'A' ? QStringLiteral("10") : QStringLiteral("12")});
    writeIndex(1, 2);
    const QStringList lines = indexLines();
    // The quote mark in the filter ties the match to the start of a link target. The filter keeps
    // the page's order, so position 0 is the prelims and the finals follow.
    const QStringList single = lines.filter(QStringLiteral("\"ev1"));
    ASSERT_EQ(single.size(), 2);
    EXPECT_TRUE(single.at(0).contains(QLatin1String("<A href=\"ev1p.htm\">")));
    EXPECT_TRUE(single.at(1).contains(QLatin1String("<A href=\"ev1f.htm\">")));
    EXPECT_TRUE(single.at(1).endsWith(QLatin1String("> FINALS</font></td/tr>")));
    const QStringList multi = lines.filter(QStringLiteral("\"ev2"));
    // One prelims page is shared by both sub groups and each has a final of its own, so 1 + 2 = 3
    // links. The assertion stops the test before the at() calls below could run past the list.
    ASSERT_EQ(multi.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    // Cell 3 opens a row with the prelims, cell 4 (the 9-10 final) closes it, cell 5 opens the next.
    EXPECT_TRUE(multi.at(0).startsWith(QLatin1String("<tr>")));
    EXPECT_TRUE(multi.at(0).contains(QLatin1String("<A href=\"ev2p.htm\">")));
    EXPECT_TRUE(multi.at(0).endsWith(QLatin1String("> PRELIMS</font>")));
    EXPECT_TRUE(multi.at(1).startsWith(QLatin1String("</td>")));
    EXPECT_TRUE(multi.at(1).contains(QLatin1String("<A href=\"ev2fA.htm\">")));
    EXPECT_TRUE(multi.at(1).endsWith(QLatin1String("> FINALS 9-10</font></td/tr>")));
    EXPECT_TRUE(multi.at(2).startsWith(QLatin1String("<tr>")));
    EXPECT_TRUE(multi.at(2).contains(QLatin1String("<A href=\"ev2fB.htm\">")));
    EXPECT_TRUE(multi.at(2).endsWith(QLatin1String("> FINALS 11-12</font>")));
    // Looks up the last cell's line in the full page and takes the one after it. Cell 5 stands
    // alone in its row, so the row must be closed by a separate line.
    EXPECT_EQ(lines.at(lines.indexOf(multi.at(2)) + 1), QStringLiteral("</td/tr>")) << "the half row closed";
}

TEST_F(ScreenFilesTest, EmptyHeadlinesAndDateDropTheirPairsOfLines)
{
    event(1, QStringLiteral("1"), QStringLiteral("Girls"), 50, QStringLiteral("FREE"));
    // Each missing text takes two lines with it, counted down from the full head of 13. With the
    // second headline and the date both missing, 13 - 2 - 2 = 9 lines are left; with all three
    // missing, 13 - 6 = 7. As positions start at 0, headLines is also the position of the BODY
    // line.
    const struct {
        const char* head1;
        const char* head2;
        bool date;
        int headLines; // lines before "<BODY ..."
    } cases[] = {
        {"A", "B", true, 13},
        {"", "B", true, 11},
        {"A", "", false, 9},
        {"", "", false, 7},
    };
    for (const auto& c : cases) {
        meetState().MeetHead1 = QString::fromLatin1(c.head1);
        meetState().MeetHead2 = QString::fromLatin1(c.head2);
        // An empty QVariant is bound as NULL, so the cases without a date have no start at all
        // instead of an empty text.
        db().execute(QStringLiteral("UPDATE meet SET start = ?"),
                     {c.date ? QVariant(QStringLiteral("2026-03-14 00:00:00")) : QVariant()});
        // Each case writes the page afresh; one left by the case before would bring up an
        // overwrite question that is not scripted.
        QFile::remove(indexPath());
        writeIndex(1, 1);
        const QStringList lines = indexLines();
        ASSERT_GT(lines.size(), c.headLines);
        EXPECT_TRUE(lines.at(c.headLines).startsWith(QLatin1String("<BODY BGCOLOR="))) << c.head1 << c.head2;
        // Comparing with c.date checks both directions: the line must be there when the meet has a
        // date and absent when it has none. The stored 2026-03-14 appears as 03/14/2026, following
        // the mm/dd/yyyy format from SetUp.
        EXPECT_EQ(lines.contains(QStringLiteral("<BIG><B><FONT COLOR=\"blue\">03/14/2026</FONT></B></BIG>")),
                  c.date);
    }
}

// The meet's texts are typed in by the user and go into the markup, so they must come out as text.
// The expected lines also show that nothing is escaped twice: "<" becomes "&lt;" and not
// "&amp;lt;", and the apostrophe in "Jerry's" stays as it is.
TEST_F(ScreenFilesTest, TheIndexPageEscapesTheMeetsTexts)
{
    event(1, QStringLiteral("1"), QStringLiteral("Girls"), 50, QStringLiteral("FREE"));
    meetState().MeetName = QStringLiteral("<script>alert(1)</script> & \"Co\"");
    meetState().MeetHead1 = QStringLiteral("Tom & Jerry's <Pool>");
    writeIndex(1, 1);
    const QStringList lines = indexLines();
    EXPECT_EQ(lines.at(4),
              QStringLiteral("<TITLE>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Co&quot;</TITLE>"));
    EXPECT_EQ(lines.at(8),
              QStringLiteral("<BIG><B><FONT COLOR=\"red\">Tom &amp; Jerry's &lt;Pool&gt;</FONT></B></BIG>"));
    // Goes through the whole page, so the name is caught unescaped wherever else it may be
    // printed, not just in the title.
    for (const QString& l : lines)
        EXPECT_FALSE(l.contains(QLatin1String("<script>")));
}

// Drives the screen directly because writeIndex() expects a successful save. The screen stays open
// between the two prints, so the second relies on Opt(10) still being chosen. No message is
// scripted for the cancelled print, as the dialog is left before the overwrite question.
TEST_F(ScreenFilesTest, AnOverwriteAnsweredNoLeavesTheFileAndCancelWritesNothing)
{
    event(1, QStringLiteral("1"), QStringLiteral("Girls"), 50, QStringLiteral("FREE"));
    ASSERT_TRUE(writeLines1252(indexPath(), {QStringLiteral("earlier page")}));
    openScreen();
    spaceOn(QStringLiteral("Opt(10)"));
    onModal(QStringLiteral("FrmHTML"), [this](QWidget*) { click(QStringLiteral("backup")); });
    expectMsg(QStringLiteral("Warning"),
              QStringLiteral("Overwrite current file: %1?").arg(QDir::toNativeSeparators(indexPath())),
              vb::No);
    click(QStringLiteral("CmdPrint"));
    // The expected bytes end in CRLF because writeLines1252 puts that after the line, so this is
    // the earlier page exactly as it was set up.
    EXPECT_EQ(bytesOf(indexPath()), QByteArray("earlier page\r\n"));

    onModal(QStringLiteral("FrmHTML"), [this](QWidget*) { click(QStringLiteral("CmdCancel")); });
    click(QStringLiteral("CmdPrint"));
    EXPECT_EQ(bytesOf(indexPath()), QByteArray("earlier page\r\n"));
}

TEST_F(ScreenFilesTest, AnIndexPageThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    event(1, QStringLiteral("1"), QStringLiteral("Girls"), 50, QStringLiteral("FREE"));
    ASSERT_TRUE(writeLines1252(indexPath(), {QStringLiteral("earlier page")}));
    // The fault makes writes to paths ending in .htm fail. It is installed after the earlier page
    // has been written, since that write goes to such a path too.
    const TextWriteFault previous =
        setTextWriteFault([](const QString& p) { return p.endsWith(QLatin1String(".htm")); });
    openScreen();
    spaceOn(QStringLiteral("Opt(10)"));
    onModal(QStringLiteral("FrmHTML"), [this](QWidget*) { click(QStringLiteral("backup")); });
    // The overwrite is agreed to, so the run gets as far as the write itself. The old page must
    // then survive a write that was meant to replace it.
    expectMsg(QStringLiteral("Warning"),
              QStringLiteral("Overwrite current file: %1?").arg(QDir::toNativeSeparators(indexPath())),
              vb::Yes);
    expectMsg(QStringLiteral("Not Saved"),
              QStringLiteral("eventlist.htm was not saved.\r\r") +
                  QString::fromLatin1(FileNotWrittenReason).arg(QDir::toNativeSeparators(indexPath())),
              vb::OK);
    click(QStringLiteral("CmdPrint"));
    // Put back before the results are checked, so the fault does not stay in force for tests that
    // run afterwards.
    setTextWriteFault(previous);
    EXPECT_EQ(bytesOf(indexPath()), QByteArray("earlier page\r\n"));
}

// ---------------------------------------------------------------- scoreboard files

TEST_F(ScreenFilesTest, TheScoreboardNameFollowsTheWidthAndTheStoredStyle)
{
    // The rows show how a name is shortened to fit. "Mary Smith" has 10 characters: at width 20 it
    // is padded, at width 8 the first name shrinks to give "M Smith", and at width 6 the last name
    // is left alone. With the last name first, "Smith, M" fits width 8 exactly. Width 0 drops the
    // name, and the initial flag shortens the first name even when there is room.
    const struct {
        const char* first;
        const char* last;
        bool relay;
        int width;
        bool firstFirst, capitals, initial;
        const char* name; // before "--" and the initials
    } cases[] = {
        {"Mary", "Smith", false, 20, true, false, false, "Mary Smith          "},
        {"Mary", "Smith", false, 20, false, false, false, "Smith, Mary         "},
        {"mary", "SMITH", false, 20, true, false, false, "Mary Smith          "},
        {"Mary", "Smith", false, 8, true, false, false, "M Smith "},
        {"Mary", "Smith", false, 8, false, false, false, "Smith, M"},
        {"Mary", "Smith", false, 6, true, false, false, "Smith "},
        {"Mary", "Smith", false, 0, true, false, false, ""},
        {"Mary", "Smith", false, 20, true, true, false, "MARY SMITH          "},
        {"Mary", "Smith", false, 20, false, false, true, "Smith, M            "},
        {"A", "", true, 20, true, false, false, "A  Team             "},
    };
    for (const auto& c : cases) {
        // The team initials are given with spaces around them, so a match with "--RIV" shows that
        // they are trimmed.
        const ScoreboardSwimmer s{QString::fromLatin1(c.first), QString::fromLatin1(c.last),
                                  QStringLiteral(" RIV "), 1, 1};
        const QString line = scoreboardEntryLine(s, c.relay, c.width, c.firstFirst, c.capitals, c.initial);
        // Lines are padded to 38 characters whatever the name width. At width 20 that is 20 for
        // the name, 2 for the dashes, 3 for the initials and 13 spaces.
        EXPECT_EQ(line, (QString::fromLatin1(c.name) + QStringLiteral("--RIV")).leftJustified(38))
            << c.first << " " << c.width;
    }
    // A control character stored in a name or the initials never reaches the file's line.
    const ScoreboardSwimmer odd{QStringLiteral("Ma\try"), QStringLiteral("Sm\x02ith\r\n"),
                                QStringLiteral("R\x04V"), 1, 1};
    const QString line = scoreboardEntryLine(odd, false, 20, true, false, false);
    // A stored line break must not split an entry, as a lane is found by its line number in the
    // file. The length stays the same too.
    EXPECT_EQ(line.size(), 38);
    for (const QChar c : line)
        EXPECT_GE(c.unicode(), 0x20) << qPrintable(line);
    // The control character is replaced by a space, not dropped: "R\x04V" comes out as "R V".
    EXPECT_TRUE(line.contains(QStringLiteral("--R V"))) << qPrintable(line);
}

// Adds a timed final (event 7) and a prelims-and-finals event (event 8) whose entries cover
// seeded, unseeded, doubled and scratched swimmers. A test opens the screen, calls
// prepareScoreboard(), scripts the messages that should follow and then calls print().
class ScoreboardFilesTest : public ScreenFilesTest
{
protected:
    // The entries' numbers are event, athlete, prelim heat and lane, then final heat and lane. The
    // names are chosen for their form as well: "jane doe" is stored in small letters, and
    // "Christabella Montgomery-Smythe" is too long for a width of 20.
    void SetUp() override
    {
        ScreenFilesTest::SetUp();
        event(7, QStringLiteral("1"), QStringLiteral("Girls"), 50, QStringLiteral("FREE"));
        event(8, QStringLiteral("4"), QStringLiteral("Boys"), 100, QStringLiteral("BACK"));
        addTeam(1, QStringLiteral("Riverside"), QStringLiteral("RIV"));
        addTeam(2, QStringLiteral("East Bay"), QStringLiteral("EAST"));
        addAthlete(1, QStringLiteral("Mary"), QStringLiteral("Smith"), 1);
        addAthlete(2, QStringLiteral("jane"), QStringLiteral("doe"), 1);
        addAthlete(3, QStringLiteral("Christabella"), QStringLiteral("Montgomery-Smythe"), 2);
        addAthlete(4, QStringLiteral("Sue"), QStringLiteral("Lee"), 2);
        addAthlete(5, QStringLiteral("Kim"), QStringLiteral("Park"), 2);
        addAthlete(6, QStringLiteral("Ann"), QStringLiteral("Late"), 1);
        addAthlete(7, QStringLiteral("Bea"), QStringLiteral("Twin"), 2);
        addAthlete(8, QStringLiteral("Cy"), QStringLiteral("Scratched"), 2);
        // A timed final: its final heats and lanes.
        addEntry(7, 1, 0, 0, 1, 2);
        addEntry(7, 2, 0, 0, 1, 5);
        addEntry(7, 3, 0, 0, 2, 1);
        addEntry(7, 4, 0, 0, 2, 4);
        addEntry(7, 5, 0, 0, 2, 10);
        addEntry(7, 6, 0, 0, 0, 0);     // not seeded
        addEntry(7, 7, 0, 0, 1, 2);     // the lane of another entry
        // Scratched swimmers are passed over silently: this entry does not appear in leftOut(),
        // unlike the unseeded one and the one with a taken lane.
        addEntry(7, 8, 0, 0, 1, 3, -1); // scratched
        // A prelims-and-finals event: prelim lanes, and final lanes for two swimmers.
        addEntry(8, 1, 1, 3, 1, 4);
        addEntry(8, 4, 1, 4, 1, 5);
        // Kim Park has a prelim lane but no final lane, so she is in the prelims file. The finals
        // run does not report her as left out.
        addEntry(8, 5, 1, 5, 0, 0);
        // The text is padded to 50 characters first, so that positions 10 to 15 exist when they
        // are replaced.
        setupValue(SetupScoreboardOptions) = QStringLiteral("10010").leftJustified(50);
        setupValue(SetupScoreboardOptions).replace(10, 6, QStringLiteral("RECORD"));
        QDir().mkpath(path(QStringLiteral("scb")));
    }
    // Scripts the scoreboard files for events first..last up to the folder (empty: cancelled); the
    // dialog's widths are answered by its own OK. The caller scripts what follows and prints.
    void prepareScoreboard(int first, int last, const QString& folder)
    {
        type(QStringLiteral("txtstartnum"), QString::number(first));
        type(QStringLiteral("txtendnum"), QString::number(last));
        spaceOn(QStringLiteral("Opt(8)"));
        onModal(QStringLiteral("frmdrive"), [this](QWidget*) { click(QStringLiteral("Command1")); });
        expectMsg(QStringLiteral("Navigate to desired folder"),
                  QStringLiteral("Now choose the DRIVE and FOLDER into which you will save these files.\r\r"
                                 "Navigate to the correct folder and Click SAVE to specify the path."),
                  vb::OK);
        answerFolder(folder);
    }
    void print() { click(QStringLiteral("CmdPrint")); }
    QString finished() const
    {
        return QStringLiteral("File(s) created for the Scoreboard Program in \r\r\r     %1")
            .arg(QDir::toNativeSeparators(path(QStringLiteral("scb"))));
    }
    QString scb(const QString& name) const { return path(QStringLiteral("scb/") + name); }
    // What a run that writes event 7's file must report. Mary Smith holds heat 1, lane 2 and was
    // entered first, so Bea Twin is the one named.
    static QString leftOut()
    {
        return QStringLiteral("These entries are not in the scoreboard files:\r"
                              "Event 7, heat 0, lane 0: Ann Late (no heat or lane)\r"
                              "Event 7, heat 1, lane 2: Bea Twin (the heat and lane of another entry)");
    }
};

TEST_F(ScoreboardFilesTest, EachHeatFillsTenLanesAndEntriesThatCannotBeShownAreNamed)
{
    openScreen();
    prepareScoreboard(7, 7, path(QStringLiteral("scb")));
    expectMsg(QStringLiteral("Finished"), finished(), vb::OK);
    expectMsg(QStringLiteral("Entries left out"), leftOut(), vb::OK);
    print();
    // Heat 1: lanes 2 and 5; heat 2: lanes 1, 4 and 10; one line for the event, ten per heat.
    EXPECT_EQ(bytesOf(scb(QStringLiteral("E007.SCB"))), fixture(QStringLiteral("E007.SCB")));
    // One title line and ten lines for each of two heats: 1 + 2 * 10 = 21. Lanes without a swimmer
    // keep their line.
    EXPECT_EQ(readLines1252(scb(QStringLiteral("E007.SCB"))).value_or(QStringList()).size(), 21);
    // The chosen folder must reach both the setup values in memory and the stored copy that
    // stored() reads back.
    EXPECT_EQ(setupValue(SetupScoreboardFile), path(QStringLiteral("scb")));
    EXPECT_EQ(stored(SetupScoreboardFile), path(QStringLiteral("scb")));
}

TEST_F(ScoreboardFilesTest, DivingEventsGetNoFileAndAreNamedOnceNotListedAsUnseeded)
{
    // Two diving events with seeded divers (a dive order, no lanes) between the swimming events.
    event(9, QStringLiteral("1"), QStringLiteral("Girls"), 1, QStringLiteral("1 M DIVING"));
    event(10, QStringLiteral("1"), QStringLiteral("Girls"), 3, QStringLiteral("3 M DIVING"));
    // Lane 0 in event 9 would look like a missing lane in a swimming event. The expected message
    // names the diving events once and lists none of their divers.
    addEntry(9, 1, 0, 0, 1, 0);
    addEntry(9, 4, 0, 0, 1, 0);
    addEntry(10, 5, 0, 0, 1, 1);
    openScreen();
    prepareScoreboard(7, 10, path(QStringLiteral("scb")));
    expectMsg(QStringLiteral("Finished"), finished(), vb::OK);
    expectMsg(QStringLiteral("Entries left out"),
              QStringLiteral("Diving events get no scoreboard file (events 9, 10).\r\r") + leftOut(), vb::OK);
    print();
    // Both swimming events get a file though they share the range with the diving events. QDir
    // lists names in sorted order by default, so the comparison does not depend on which was
    // written first.
    EXPECT_EQ(QDir(path(QStringLiteral("scb"))).entryList(QDir::Files),
              QStringList({QStringLiteral("E007.SCB"), QStringLiteral("E008.SCB")}));

    // Only diving in the range: no file, said once.
    prepareScoreboard(9, 10, path(QStringLiteral("scb")));
    expectMsg(QStringLiteral("Finished"), QString::fromLatin1(sheetmsg::NoFiles), vb::OK);
    expectMsg(QStringLiteral("Entries left out"),
              QStringLiteral("Diving events get no scoreboard file (events 9, 10)."), vb::OK);
    print();
}

// The same event 8 is printed as finals and then as prelims, and the swimmers must move to the
// lanes of the round chosen. Event 7's left-out entries are not reported in the finals run,
// because that event gets no file there.
TEST_F(ScoreboardFilesTest, FinalsTakeTheFinalLanesOfPrelimEventsAndTimedFinalsGetNoFile)
{
    openScreen();
    // Choosing finals brings up this warning at once, so it is scripted before the click.
    expectMsg(QStringLiteral("WARNING"), QString::fromLatin1(heatsheetmsg::FinalsWarning), vb::OK);
    click(QStringLiteral("opttimedfinal(2)"));
    prepareScoreboard(7, 8, path(QStringLiteral("scb")));
    expectMsg(QStringLiteral("Finished"), finished(), vb::OK);
    print();
    EXPECT_FALSE(QFileInfo::exists(scb(QStringLiteral("E007.SCB"))));
    const QStringList finals = readLines1252(scb(QStringLiteral("E008.SCB"))).value_or(QStringList());
    // One heat gives 1 + 10 lines. The title is at position 0, so with a single heat a lane's
    // number is also its position: lane 4 is at(4).
    ASSERT_EQ(finals.size(), 11);
    EXPECT_TRUE(finals.at(4).startsWith(QLatin1String("Mary Smith"))) << "final lane 4";
    EXPECT_TRUE(finals.at(5).startsWith(QLatin1String("Sue Lee")));

    // Only timed finals in the range: no file, and the director is told so.
    QFile::remove(scb(QStringLiteral("E008.SCB")));
    prepareScoreboard(7, 7, path(QStringLiteral("scb")));
    expectMsg(QStringLiteral("Finished"), QString::fromLatin1(sheetmsg::NoFiles), vb::OK);
    print();
    EXPECT_TRUE(QDir(path(QStringLiteral("scb"))).entryList(QDir::Files).isEmpty());

    // Prelims of the same event take the prelim lanes.
    click(QStringLiteral("opttimedfinal(1)"));
    prepareScoreboard(8, 8, path(QStringLiteral("scb")));
    expectMsg(QStringLiteral("Finished"), finished(), vb::OK);
    print();
    const QStringList prelims = readLines1252(scb(QStringLiteral("E008.SCB"))).value_or(QStringList());
    ASSERT_EQ(prelims.size(), 11);
    // Mary Smith was in lane 4 in the finals file and is in lane 3 here, her prelim lane.
    EXPECT_TRUE(prelims.at(3).startsWith(QLatin1String("Mary Smith")));
    EXPECT_TRUE(prelims.at(5).startsWith(QLatin1String("Kim Park")));
}

// A multi-age event's finals: each sub group's final heats in turn, as the finals heat sheet prints
// them. Sub A's final heat 1 is the file's heat 1; sub B's heats 1 and 2 are its heats 2 and 3.
TEST_F(ScoreboardFilesTest, EachSubGroupsFinalHeatsFollowThoseOfTheSubGroupBefore)
{
    meetState().MeetTypeCode = 1;
    for (const char* sub : {"A", "B"})
        db().execute(QStringLiteral("INSERT INTO events (eventnum, eventsex, agegroup, eventdist, strokename, shortstroke, "
                                    "ir, \"desc\", course, sub, multiage, subagegroup, sublow, subhigh) VALUES (9, "
                                    "'Girls', '9-12', 50, 'FREE', 'FREE', 'I', '4', 'Y', ?, 'YES', ?, ?, ?)"),
                     {QString::fromLatin1(sub), *sub == 'A' ? QStringLiteral("9-10") : QStringLiteral("11-12"),
                      *sub == 'A' ? QStringLiteral("9") : QStringLiteral("11"),
                      *sub == 'A' ? QStringLiteral("10") : QStringLiteral("12")});
    // Heat 1, lanes 4 and 5 are used in both sub groups, and multi alone tells them apart: 1
    // belongs to sub A and 2 to sub B. Without that distinction Christabella and Sue would seem to
    // be in lanes already taken by Mary and Jane.
    const struct {
        int athlete, multi, heat, lane;
    } finalists[] = {{1, 1, 1, 4}, {2, 1, 1, 5}, {3, 2, 1, 4}, {4, 2, 1, 5}, {5, 2, 2, 3}};
    for (const auto& f : finalists) {
        // The athlete's number serves as the prelim lane, which gives each finalist a different
        // one in prelim heat 1. The sub group is set by a separate update once the entry exists.
        addEntry(9, f.athlete, 1, f.athlete, f.heat, f.lane);
        db().execute(QStringLiteral("UPDATE entries SET multi = ? WHERE event = 9 AND athleteid = ?"),
                     {f.multi, f.athlete});
    }
    openScreen();
    expectMsg(QStringLiteral("WARNING"), QString::fromLatin1(heatsheetmsg::FinalsWarning), vb::OK);
    click(QStringLiteral("opttimedfinal(2)"));
    // No finalist is left out: nothing but "Finished" is said.
    prepareScoreboard(9, 9, path(QStringLiteral("scb")));
    expectMsg(QStringLiteral("Finished"), finished(), vb::OK);
    print();
    const QStringList lines = readLines1252(scb(QStringLiteral("E009.SCB"))).value_or(QStringList());
    // Sub A has one final heat and sub B two, so the file holds 1 + 3 * 10 = 31 lines.
    ASSERT_EQ(lines.size(), 31) << lines.join(QLatin1Char('\n')).toStdString();
    // The file holds every sub group's final: its title is the whole event's, not sub A's.
    EXPECT_EQ(lines.at(0).trimmed(), QStringLiteral("Event 9     Girls 9-12 50Y FREE"));
    // Heats follow one another in blocks of ten after the title. Heat 2, lane 4 is at 10 * 1 + 4 =
    // 14, and heat 3, lane 3 is at 10 * 2 + 3 = 23.
    const auto at = [&](int heat, int lane) { return lines.at(10 * (heat - 1) + lane).trimmed(); };
    EXPECT_TRUE(at(1, 4).startsWith(QLatin1String("Mary Smith")));
    EXPECT_TRUE(at(1, 5).startsWith(QLatin1String("Jane Doe")));
    // Matched by the last name alone, since the full name has 30 characters and the first name is
    // shortened to fit.
    EXPECT_TRUE(at(2, 4).contains(QLatin1String("Montgomery-Smythe")));
    EXPECT_TRUE(at(2, 5).startsWith(QLatin1String("Sue Lee")));
    EXPECT_TRUE(at(3, 3).startsWith(QLatin1String("Kim Park")));
    EXPECT_TRUE(at(2, 1).isEmpty());
}

TEST_F(ScoreboardFilesTest, CancellingTheFolderWritesNothingAndKeepsTheStoredFolder)
{
    // A different folder is stored beforehand, so a cancelled run that cleared or replaced it
    // would be noticed.
    setupValue(SetupScoreboardFile) = path(QStringLiteral("earlier"));
    openScreen();
    prepareScoreboard(7, 8, QString());
    expectMsg(QString(), QStringLiteral("Operation Cancelled"), vb::OK);
    print();
    EXPECT_EQ(setupValue(SetupScoreboardFile), path(QStringLiteral("earlier")));
    EXPECT_TRUE(QDir(path(QStringLiteral("scb"))).entryList(QDir::Files).isEmpty());
}

TEST_F(ScoreboardFilesTest, ADiskErrorIsAskedAboutAndRetriedOrEndsTheRun)
{
    // Counts the writes that are still to fail. Only paths ending in .SCB reach the decrement, so
    // the first scoreboard file fails once and the retry goes through, as 0 > 0 is false.
    int failures = 1;
    const TextWriteFault previous = setTextWriteFault(
        [&](const QString& p) { return p.endsWith(QLatin1String(".SCB")) && failures-- > 0; });
    openScreen();
    prepareScoreboard(7, 8, path(QStringLiteral("scb")));
    expectMsg(QStringLiteral("Problem"), QStringLiteral("Disk Error!    RETRY?"), vb::Yes);
    expectMsg(QStringLiteral("Finished"), finished(), vb::OK);
    // The left-out entries are still listed once each after the retry, so repeating a write does
    // not repeat or lose the report.
    expectMsg(QStringLiteral("Entries left out"), leftOut(), vb::OK);
    print();
    EXPECT_TRUE(QFileInfo::exists(scb(QStringLiteral("E007.SCB"))));
    EXPECT_TRUE(QFileInfo::exists(scb(QStringLiteral("E008.SCB"))));

    // No ends the run: the files written stay, and no "Finished".
    QFile::remove(scb(QStringLiteral("E008.SCB")));
    failures = 0;
    // This fault has no counter, so E008.SCB would fail on each attempt and the answer No is what
    // ends the run. The returned handler is ignored: it is the first lambda, while previous still
    // holds the one from before the test.
    setTextWriteFault([&](const QString& p) { return p.endsWith(QLatin1String("E008.SCB")); });
    prepareScoreboard(7, 8, path(QStringLiteral("scb")));
    expectMsg(QStringLiteral("Problem"), QStringLiteral("Disk Error!    RETRY?"), vb::No);
    print();
    // Needed before the test returns, as the first handler refers to a local variable and neither
    // may stay installed.
    setTextWriteFault(previous);
    EXPECT_TRUE(QFileInfo::exists(scb(QStringLiteral("E007.SCB"))));
    EXPECT_FALSE(QFileInfo::exists(scb(QStringLiteral("E008.SCB"))));
}

// ---------------------------------------------------------------- "File Characteristics?"

TEST_F(ScreenFilesTest, TheWidthsComeBackFromEitherButtonAndTheStyleIsShownNotStored)
{
    // Padded to 50 characters before the replacement, as in the scoreboard fixture, but with other
    // style flags so that the dialog has different boxes to show.
    const QString element34 =
        QStringLiteral("01101").leftJustified(50).replace(10, 6, QStringLiteral("RECORD"));
    setupValue(SetupScoreboardOptions) = element34;
    // Saved up front, so that stored() at the end has a known value to compare and a write by the
    // dialog would show as a difference.
    savesetup(meetState().SetupValues);
    // Runs while the dialog is open. It first checks what the dialog shows on opening, then
    // changes both widths and the style before leaving by Command2.
    onModal(QStringLiteral("frmdrive"), [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("File Characteristics?"));
        EXPECT_EQ(textOf(QStringLiteral("comboname")), QStringLiteral("20"));
        EXPECT_EQ(textOf(QStringLiteral("comboteamm")), QStringLiteral("5"));
        EXPECT_EQ(find<QComboBox>(QStringLiteral("comboname"))->count(), 21);
        EXPECT_TRUE(checked(QStringLiteral("Opt(2)")));
        EXPECT_TRUE(checked(QStringLiteral("Opt(3)")));
        EXPECT_FALSE(checked(QStringLiteral("Opt(1)")));
        EXPECT_TRUE(checked(QStringLiteral("ChkInitial")));
        choose(QStringLiteral("comboname"), QStringLiteral("12"));
        choose(QStringLiteral("comboteamm"), QStringLiteral("3"));
        click(QStringLiteral("Opt(1)"));
        click(QStringLiteral("Command2"));
    });
    // The dialog takes both widths by reference and writes the answers back. Passed in as 0, they
    // are shown as 20 and 5; on the second opening the 12 and 3 passed in are shown unchanged.
    qint16 name = 0;
    qint16 team = 0;
    notifier().fileCharacteristics(name, team);
    EXPECT_EQ(name, 12);
    EXPECT_EQ(team, 3);
    onModal(QStringLiteral("frmdrive"), [this](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("comboname")), QStringLiteral("12"));
        EXPECT_EQ(textOf(QStringLiteral("comboteamm")), QStringLiteral("3"));
        click(QStringLiteral("Command1"));
    });
    // The second opening calls the form directly instead of through the notifier and leaves by
    // Command1, so both ways in and both buttons are covered.
    form<frmdrive>()->Loader(name, team);
    EXPECT_EQ(name, 12);
    EXPECT_EQ(team, 3);
    // Opt(1) was clicked in the first dialog, yet the style text must be unchanged in memory and
    // in the store. The widths are the dialog's only results here.
    EXPECT_EQ(setupValue(SetupScoreboardOptions), element34);
    EXPECT_EQ(stored(SetupScoreboardOptions), element34);
}
