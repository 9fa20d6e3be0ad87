/*
 * Drives the legacy printer's line builders directly: a test sets the printer's public fields,
 * calls a builder and compares the lines it leaves in the page buffer or the result rows. The base
 * fixture supplies a home folder with the meet folder data1, reset shared state and one printer;
 * derived fixtures add the event line, relay names or meet files that their builders read.
 * Builders append after PageLineCount, so a test that reuses the printer sets this count back
 * between calls instead of clearing the buffer. Field values carry over from call to call, which
 * makes the order of steps inside a test matter.
 */
#include "reports/legacyprinter.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/swimmerclasscuts.h"

#include "platform/prompts.h"
#include "support/programfoldertest.h"
#include "support/qtprint.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// The line builders of the legacy printer that write headings between result rows, the event
// heading block, the relay swimmers and the classic rows over several meets, read as the page
// buffer they fill.

namespace
{

// GoogleTest creates a new fixture object for each test, so the printer starts afresh without
// help. The meet state, setup values and class cuts live outside the object and have to be reset
// by hand.
class LegacyLines : public ProgramFolderTest
{
protected:
    LegacyResultsPrinter p;
    void SetUp() override
    {
        // The resets come before BasePath and the meet folder are set, since a reset after them
        // could undo both.
        ProgramFolderTest::SetUp();
        resetSharedState();
        resetSwimmerClassCuts();
        meetState().BasePath = home();
        setupValue(SetupMeetFolder) = QStringLiteral("data1");
        // QFile creates a missing file but not its parent folder, so data1 has to exist before
        // writeFile puts combine.qv there.
        QDir(home()).mkpath(QStringLiteral("data1"));
    }
    void TearDown() override
    {
        // ClassHeadings switches the class option on in state that outlives the fixture, so it is
        // put back here for whichever test runs next.
        resetSwimmerClassCuts();
        ProgramFolderTest::TearDown();
    }
    // The buffer's lines 1..PageLineCount without trailing blanks.
    QStringList page() const
    {
        QStringList out;
        // The loop ends at PageLineCount and not at the size of PageLines, so lines left over from
        // before a rewind and spare lines of a grown buffer stay out. Index 0 is not a page line.
        for (int i = 1; i <= p.PageLineCount; ++i) {
            QString l = p.PageLines.at(i);
            // Only blanks are cut: control characters such as QChar(2) and QChar(3) stay visible
            // to the tests. A line of blanks becomes an empty string, which compares equal to both
            // QString() and "" in the expected lists.
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            out << l;
        }
        return out;
    }
    void writeFile(const QString& relative, const QByteArray& bytes)
    {
        QFile f(path(relative));
        // A failed ASSERT leaves only this helper, not the calling test, which would carry on
        // without the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The QFile closes when the helper returns, so the bytes are on disk before a builder
        // opens the file.
        f.write(bytes);
    }
};

// ---- sex and age-group headings ------------------------------------------------------------------

// A result row as the list builder hands it: age in columns 1-4, sex at 6, team at 10 (4 wide).
QString headingRow(int age, char sex, const char* team = "MINE")
{
    // For 19, F and MINE this gives "  19 F   MINE", padded to 40. The positions have to agree
    // with the AgeColumn, TeamColumn and TeamWidth that the tests set.
    QString r = QString::number(age).rightJustified(4) + QLatin1Char(' ') + QLatin1Char(sex) + QStringLiteral("   ") +
                QString::fromLatin1(team);
    return r.leftJustified(40);
}

struct Row {
    int age;
    char sex;
    const char* team;
};

// The cases are filled by position, so a field that is moved or inserted here shifts the values in
// the whole table below.
struct HeadingCase {
    // Shown only when the comparison fails; the test itself is named after its index in the table.
    const char* name;
    bool masters;
    bool usms;
    bool singleTeam;
    qint16 style;
    qint16 groupingMode;
    QStringList bounds; // from 1
    std::vector<Row> rows;
    QStringList expected; // the page, each row shown as "ROW <n>"
};

class LegacyHeadings : public LegacyLines, public ::testing::WithParamInterface<HeadingCase>
{
};

// An upper age in a label is the next bound less one, so bounds 18 and 25 give 18-24, and the last
// group is open, as in "25-". In the first case 19 F opens both headings, 27 F only a new age
// label, and 41 M both again. A blank line precedes an age label but not a sex heading.
TEST_P(LegacyHeadings, SexAndAgeGroupHeadingsBetweenTheRows)
{
    const HeadingCase& c = GetParam();
    meetState().MastersMeet = c.masters ? 1 : 0;
    p.usms = c.usms;
    p.singleTeam = c.singleTeam;
    // The row has room for four characters of the team, so MINE stands for the selected team by
    // its first TeamWidth letters.
    p.selectedTeam = QStringLiteral("MINE SWIM CLUB");
    p.GroupLabelStyle = c.style;
    p.GroupingMode = c.groupingMode;
    p.AgeColumn = 1;
    p.TeamColumn = 10;
    p.TeamWidth = 4;
    // The empty entry at 0 makes the bounds count from 1. Four bounds 18, 25, 30 and 0 then give
    // an AgeGroupCount of 3, for 18-24, 25-29 and 30-.
    p.AgeGroupBounds = QStringList{QString()} + c.bounds;
    p.AgeGroupCount = static_cast<qint16>(c.bounds.size() - 1); // the last entry marks the open end
    p.ResultRows = QStringList{QString()};
    for (const Row& r : c.rows)
        p.ResultRows << headingRow(r.age, r.sex, r.team);
    // Called once per case, before the first row. The loop then takes the rows in print order:
    // ItemCount names the row, checkmastersplace adds the headings due before it, and the row's
    // own line follows. The order matters because the headings depend on the rows already passed.
    p.startGroupHeadings();
    for (int i = 1; i < p.ResultRows.size(); ++i) {
        p.ItemCount = static_cast<qint16>(i);
        p.checkmastersplace();
        p.addLine(QStringLiteral("ROW ") + QString::number(i));
    }
    EXPECT_EQ(page(), c.expected) << c.name;
}

// FEMALE starts two columns before MALE, so both headings end in the same column.
const QString Female = QStringLiteral("               FEMALE RESULTS:");
const QString Male = QStringLiteral("                 MALE RESULTS:");
QString label(const char* text)
{
    return QStringLiteral("   AGE GROUP: ") + QString::fromLatin1(text);
}

// In the first single-team case, row 2 (27, THEM) opens the group 25- but belongs to another team:
// its label is taken away while the blank line before it stays. Row 3 (28, MINE) is in the same
// group and still gets a blank line and the label. Neither single-team case expects a sex heading.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyHeadings,
    ::testing::Values(
        HeadingCase{"women then men, range labels", false, false, false, 0, 0,
                    {"18", "25", "30", "0"},
                    {{19, 'F', "MINE"}, {27, 'F', "MINE"}, {41, 'M', "MINE"}},
                    {Female, "", label("18-24"), "ROW 1", "", label("25-29"), "ROW 2", Male, "", label("30-"), "ROW 3"}},
        HeadingCase{"USMS box, women first: no female heading, the male one stays", false, true, false, 0, 1,
                    {"18", "0"},
                    {{19, 'F', "MINE"}, {22, 'M', "MINE"}},
                    {"ROW 1", Male, "ROW 2"}},
        HeadingCase{"USMS box, men first: no sex heading", false, true, false, 0, 1,
                    {"18", "0"},
                    {{19, 'M', "MINE"}, {22, 'M', "MINE"}},
                    {"ROW 1", "ROW 2"}},
        HeadingCase{"a later row below the lowest bound keeps its group", false, false, false, 0, 0,
                    {"18", "25", "0"},
                    {{19, 'M', "MINE"}, {12, 'M', "MINE"}, {20, 'M', "MINE"}, {26, 'M', "MINE"}},
                    {Male, "", label("18-24"), "ROW 1", "ROW 2", "ROW 3", "", label("25-"), "ROW 4"}},
        HeadingCase{"bound-text labels", false, false, false, 1, 0,
                    {"18", "25", "30+ ", "999"},
                    {{19, 'F', "MINE"}, {27, 'F', "MINE"}, {33, 'F', "MINE"}},
                    {Female, "", label("18-24"), "ROW 1", "", label("25-29"), "ROW 2", "", label("30+"), "ROW 3"}},
        HeadingCase{"bound-text labels, four blanks after the last group", false, false, false, 1, 0,
                    {"18  ", "25  ", "    "},
                    {{19, 'F', "MINE"}, {27, 'F', "MINE"}},
                    {Female, "", label("18  -24"), "ROW 1", "", label("25-"), "ROW 2"}},
        HeadingCase{"masters in USMS format: one age-group label after the first change", true, true, false, 0, 0,
                    {"18", "25", "30", "0"},
                    {{19, 'F', "MINE"}, {27, 'F', "MINE"}, {41, 'F', "MINE"}},
                    {"", label("18-24"), "ROW 1", "", label("25-29"), "ROW 2", "ROW 3"}},
        HeadingCase{"single team: another team's label is taken back and owed to the next own row", false, false,
                    true, 0, 0,
                    {"18", "25", "0"},
                    {{19, 'M', "MINE"}, {27, 'M', "THEM"}, {28, 'M', "MINE"}},
                    {"", label("18-24"), "ROW 1", "", "ROW 2", "", label("25-"), "ROW 3"}},
        HeadingCase{"single team: the first row of another team owes its label too", false, false, true, 0, 0,
                    {"18", "25", "0"},
                    {{19, 'M', "THEM"}, {20, 'M', "MINE"}},
                    {"", "ROW 1", "", label("18-24"), "ROW 2"}}),
    [](const ::testing::TestParamInfo<HeadingCase>& info) { return "Case" + std::to_string(info.index); });

// Ages alternate between 19 for odd rows and 27 for even ones, so each row changes the age group
// and forces a new label.
TEST_F(LegacyLines, HeadingsGrowTheBufferPastItsSize)
{
    p.AgeColumn = 1;
    p.AgeGroupBounds = QStringList{QString(), QStringLiteral("18"), QStringLiteral("25"), QStringLiteral("0")};
    p.AgeGroupCount = 2;
    p.ResultRows = QStringList{QString()};
    for (int i = 1; i <= 200; ++i)
        p.ResultRows << headingRow(i % 2 ? 19 : 27, 'F');
    for (int i = 1; i <= 200; ++i) {
        p.ItemCount = static_cast<qint16>(i);
        p.checkmastersplace();
        p.addLine(QStringLiteral("ROW ") + QString::number(i));
    }
    // One sex heading at the top, then a blank line, a label and the row itself for each of the
    // 200 rows: 601 lines.
    EXPECT_EQ(p.PageLineCount, 1 + 200 * 3);
    // An ASSERT, because the last check reads index 601 and would run past the end of a shorter
    // buffer.
    ASSERT_GT(p.PageLines.size(), 601);
    // page() counts from 0, so dropping 598 of the 601 lines leaves the three that belong to row
    // 200, whose age is 27.
    EXPECT_EQ(page().mid(598), (QStringList{QStringLiteral(""), label("25-"), QStringLiteral("ROW 200")}));
    // A line far down the grown buffer still has the full width of 90; page() would hide this, as
    // it cuts the padding.
    EXPECT_EQ(p.PageLines.at(601).size(), 90);
}

// A heading is due at the first row of a class. With 2 AA and 3 A swimmers these are items 1, 3 (2
// + 1) and 6 (2 + 3 + 1), while items 2 and 7 add nothing. With no A swimmers, item 3 gets a line
// of two blanks instead of a label, and with 0 AA and 4 A swimmers item 1 already starts the A
// class.
TEST_F(LegacyLines, ClassHeadings)
{
    struct Case {
        qint16 aa, a, item;
        const char* line; // nullptr: nothing added
    };
    const Case cases[] = {
        {2, 3, 1, "  AA SWIMMERS"}, {2, 3, 3, "  A  SWIMMERS"}, {2, 0, 3, "  "},     {2, 3, 6, "  B  SWIMMERS"},
        {0, 0, 1, "  "},            {2, 3, 2, nullptr},         {2, 3, 7, nullptr}, {0, 4, 1, "  A  SWIMMERS"},
    };
    // The Y in the first place switches the class option on; after the reset further down the same
    // printer adds no heading.
    SwimmerClassCuts() = QStringLiteral("Y").leftJustified(26);
    for (const Case& c : cases) {
        p.PageLineCount = 0;
        p.AASwimmerCount = c.aa;
        p.ASwimmerCount = c.a;
        p.ItemCount = c.item;
        p.classheading();
        const QString line = c.line ? QString::fromLatin1(c.line) : QString();
        // A blank heading and no heading are different results: the first is a page of one empty
        // line, the second an empty page.
        EXPECT_EQ(page(), c.line ? QStringList{line.trimmed().isEmpty() ? QString() : line} : QStringList())
            << c.aa << " " << c.a << " " << c.item;
        if (c.line) {
            // Looks at the unstripped buffer, where the two-blank heading can be told from
            // leftover text. 13 is the length of "  AA SWIMMERS", the longest heading.
            EXPECT_EQ(p.PageLines.at(1).left(13), line.leftJustified(13));
        }
    }
    // With the class option off, no heading.
    resetSwimmerClassCuts();
    p.PageLineCount = 0;
    p.AASwimmerCount = 2;
    p.ItemCount = 1;
    p.classheading();
    EXPECT_EQ(p.PageLineCount, 0);
}

// ---- the event heading -------------------------------------------------------------------------

// Event 12: girls 11-12 100 yards freestyle, individual; columns 56-60 the other number.
QString eventLine(const char* kind = "I", const char* other = "")
{
    QString l = QStringLiteral("GIRLS    11 12 100  FREESTYLE").leftJustified(60);
    l.replace(47, 1, QStringLiteral("Y"));
    l.replace(49, 1, QLatin1String(kind));
    l.replace(55, 5, QString::fromLatin1(other).leftJustified(5));
    return l;
}

class LegacyHead : public LegacyLines
{
protected:
    void SetUp() override
    {
        LegacyLines::SetUp();
        // The event number is the index into this list, so event 12 needs 13 entries.
        p.EventLineArray = QStringList(13);
        p.EventLineArray[12] = eventLine();
        p.EventNumber = 12;
        // A line already on the page makes gethead begin with a blank line. Tests that set
        // PageLineCount to 0 get a heading that begins with its dashes.
        p.addLine(QStringLiteral("LAST ROW OF EVENT 11"));
    }
};

const QString Title = QStringLiteral("Ev #12 GIRLS 11-12 100YD FREESTYLE");
// As long as the title without its indent, here 34 dashes. It is computed from Title at start-up
// and has to stay below it, since objects in one source file are initialised in the order they are
// defined.
const QString Dashes = QStringLiteral("  ") + QString(Title.size(), QLatin1Char('-'));

TEST_F(LegacyHead, TheHeadingBlockInTextAndOnTheWebPage)
{
    p.gethead();
    EXPECT_EQ(page(), (QStringList{QStringLiteral("LAST ROW OF EVENT 11"), QString(), Dashes, QStringLiteral("  ") + Title,
                                   Dashes, QString()}));
    EXPECT_EQ(p.EventTitle, Title);

    // The web page: only the first dashed line carries the top-of-page mark.
    p.PageLineCount = 1;
    p.html = true;
    p.gethead();
    const QStringList web = page();
    // Index 0 is the row of event 11 and 1 the blank line, so the dashed lines are at 2 and 4.
    EXPECT_EQ(web.at(2), Dashes + QChar(3));
    EXPECT_EQ(web.at(4), Dashes);

    // ...which the web page writer turns into its link back to the top.
    p.FinalFlush = 1;
    p.onecolumn();
    const int link = static_cast<int>(p.textLines.indexOf(QStringLiteral("     {<A href=\"#top\">Top of Page</A>}")));
    // indexOf gives -1 when the link is absent, and the next check reads the line after it, so the
    // test stops here in that case.
    ASSERT_GE(link, 0) << p.textLines.join(QLatin1Char('\n')).toStdString();
    // The link takes a line of its own directly above the dashes that carried the mark, and the
    // mark itself no longer appears in the text.
    EXPECT_EQ(p.textLines.at(link + 1).trimmed(), Dashes.trimmed());
    EXPECT_FALSE(p.textLines.join(QString()).contains(QChar(3)));
}

TEST_F(LegacyHead, TheNumberShownAfterEvHash)
{
    struct Case {
        const char* element28;
        const char* other;
        const char* title;
    };
    // The number changes only when the setup value is Y and columns 56-60 are filled: 12A then
    // replaces 12. With Y and an empty field the event number is used.
    const Case cases[] = {
        {"N", "12A", "Ev #12 GIRLS 11-12 100YD FREESTYLE"},
        {"Y", "12A", "Ev #12A GIRLS 11-12 100YD FREESTYLE"},
        {"Y", "", "Ev #12 GIRLS 11-12 100YD FREESTYLE"},
    };
    for (const Case& c : cases) {
        setupValue(SetupLegacy28) = QString::fromLatin1(c.element28);
        p.EventLineArray[12] = eventLine("I", c.other);
        p.PageLineCount = 0;
        p.gethead();
        // With the count back at 0 the title is the second line. value() returns an empty string
        // for a missing index, so a page that is too short fails the comparison without an invalid
        // access.
        EXPECT_EQ(page().value(1), QStringLiteral("  ") + QString::fromLatin1(c.title)) << c.element28 << c.other;
    }
}

TEST_F(LegacyHead, MediaTitleAndMastersBanner)
{
    // The media form: the relay mark, the title and ";".
    p.apFormat = true;
    for (qint16 style : {qint16(0), qint16(1)}) {
        p.PageLineCount = 0;
        p.GroupLabelStyle = style;
        p.gethead();
        // The digit in front is the GroupLabelStyle, so style 1 gives "1GIRLS 11-12 100YD
        // FREESTYLE;". The event number, the dashes and the blank lines are absent in this form.
        EXPECT_EQ(page(), QStringList{QString::number(style) + QStringLiteral("GIRLS 11-12 100YD FREESTYLE;")});
    }

    // A masters meet in USMS format: the banner alone, bold, and no heading for later events
    // without the media form.
    p.apFormat = false;
    p.usms = true;
    meetState().MastersMeet = 1;
    p.PageLineCount = 1;
    p.gethead();
    // The banner shows distance and stroke as they stand in the event line, with two blanks
    // between them and no YD, unlike the title.
    EXPECT_EQ(page().mid(1), (QStringList{QString(), QStringLiteral("  ======= 100  FREESTYLE") + QChar(2) +
                                                         QStringLiteral("=======")}));
    // The two calls that follow run with this flag already set; moving PageLineCount back does not
    // clear it.
    EXPECT_EQ(p.UsmsHeadingWritten, 1);
    p.usms = false;
    p.PageLineCount = 0;
    p.gethead();
    EXPECT_EQ(p.PageLineCount, 0);
    // GroupingMode 3 suppresses the banner: with one written before, nothing.
    p.usms = true;
    p.GroupingMode = 3;
    p.gethead();
    EXPECT_EQ(p.PageLineCount, 0);
}

TEST_F(LegacyHead, RecordsNoteAndCuts)
{
    p.PageLineCount = 0;
    p.records = true;
    p.EventNoteText = QStringLiteral("  Timed finals  ");
    // Holder in columns 1-20, team in 22-41, time right-aligned in 43-50 and date in 52-59. The
    // printed record closes these gaps to single blanks.
    auto record = [](const char* holder, const char* team, const char* time, const char* date) {
        QString r(59, QLatin1Char(' '));
        r.replace(0, 20, QString::fromLatin1(holder).leftJustified(20));
        r.replace(21, 20, QString::fromLatin1(team).leftJustified(20));
        r.replace(42, 8, QString::fromLatin1(time).rightJustified(8));
        r.replace(51, 8, QString::fromLatin1(date).leftJustified(8));
        return r;
    };
    p.RecordCount = 3;
    // The order starts at index 1: record 2 (MEET) is printed first, then 1 (POOL). Record 3 has a
    // blank line, so STATE does not appear.
    p.RecordOrder = {0, 2, 1, 3};
    p.RecordSetNames = QStringList{QString(), QStringLiteral("POOL"), QStringLiteral("MEET"), QStringLiteral("STATE")};
    p.RecordLines = QStringList(7);
    p.RecordLines[1] = record("ANNE LONGNAME-SMITH", "NORTH SHORE AQUATICS", "1:01.23", "06/01/19");
    p.RecordLines[2] = record("JO KIM", "CITY", "59.80", "07/02/21");
    p.RecordLines[3] = QStringLiteral("  ");
    // The POOL record on one line would take 64 characters, more than 60, so its team, time and
    // date move to a second line indented by five. The MEET record needs 33 and stays whole.
    p.RecordLineWidth = 60;
    p.CutCount = 2;
    p.CutLines = QStringList(11);
    // The time fills the first ten columns and the name follows. 65.23 seconds is 60 + 5.23 and
    // prints as 1:05.23, while the cut with NONE is left out.
    p.CutLines[1] = QStringLiteral("65.23").leftJustified(10) + QStringLiteral("A CUT");
    p.CutLines[2] = QStringLiteral("NONE").leftJustified(10) + QStringLiteral("B CUT");
    p.gethead();
    EXPECT_EQ(page(), (QStringList{Dashes, QStringLiteral("  ") + Title, Dashes, QString(),
                                   QStringLiteral("  Timed finals"), QString(),
                                   QStringLiteral("  MEET JO KIM CITY 59.80 07/02/21"),
                                   QStringLiteral("  POOL ANNE LONGNAME-SMITH"),
                                   QStringLiteral("     NORTH SHORE AQUATICS 1:01.23 06/01/19"), QString(),
                                   QStringLiteral("  A CUT                 1:05.23"), QString()}));

    // Without the records box, neither note, records nor cuts; a cut without a time adds no lines.
    p.records = false;
    p.PageLineCount = 0;
    p.gethead();
    // Four lines are the bare heading: dashes, title, dashes and a blank line.
    EXPECT_EQ(p.PageLineCount, 4);
    p.records = true;
    p.RecordCount = 0;
    p.EventNoteText.clear();
    p.CutCount = 1;
    // The cut without a time becomes the only one. With no records and no note either, a count
    // above 4 would mean that a stray blank line was added.
    p.CutLines[1] = p.CutLines[2];
    p.PageLineCount = 0;
    p.gethead();
    EXPECT_EQ(p.PageLineCount, 4);
}

// ---- relay swimmers ----------------------------------------------------------------------------

class LegacyRelay : public LegacyLines
{
protected:
    void SetUp() override
    {
        LegacyLines::SetUp();
        // Two relays of 11 lines each: the relay line (team, letter at 21), then the swimmers.
        QStringList lines{QString()};
        // Filling up to ten swimmers keeps a relay at eleven lines: A starts at index 1, B at 12
        // with its swimmers in 13 to 22. RelayNameCount and the test that blanks index 13 depend
        // on this.
        auto relay = [&](const char* team, const char* letter, QStringList swimmers) {
            lines << QString::fromLatin1(team).leftJustified(20) + QString::fromLatin1(letter);
            while (swimmers.size() < 10)
                swimmers << QString(24, QLatin1Char(' '));
            lines << swimmers;
        };
        // Both relays swim for NSA, so the letter alone decides; OTHER ONE on the page would mean
        // that the wrong relay was taken.
        relay("NSA", "A", {QStringLiteral("OTHER ONE 12 F")});
        relay("NSA", "B",
              {QStringLiteral("JOHN SMITH 12 M"), QStringLiteral("MARY ANN JONES 11 F"), QStringLiteral("x"),
               QStringLiteral("BOB LEE")});
        p.RelayNameLines = lines;
        p.RelayNameCount = 22;
        p.relayNames = true;
        p.TeamWidth = 20;
        p.TeamColumn = 36;
        p.LetterColumn = 57;
        // 35 characters and a team field of 21 put the letter in column 57, in line with
        // TeamColumn 36 and LetterColumn 57.
        QString result = QStringLiteral("  1  NORTH SHORE").leftJustified(35) + QStringLiteral("NSA").leftJustified(21) +
                         QStringLiteral("B") + QStringLiteral("   1:45.00");
        p.ResultRows = QStringList{QString(), result};
        p.ItemCount = 1;
        p.addLine(QStringLiteral("  1  NSA B  1:45.00"));
    }
};

TEST_F(LegacyRelay, SwimmersOnePerLineJoinedOrInMediaForm)
{
    // The slot holding "x" is left out in each form. Width 0 gives one swimmer per line. At width
    // 40 the third name moves on, yet the first line is 41 long with its indent, so the width is
    // no limit on the whole line. The media form puts the last name first, drops age and sex, and
    // keeps a capital only at the start of the given names: "Jones, Mary ann".
    struct Case {
        bool media;
        qint16 width;
        QStringList lines; // after the result line
    };
    const Case cases[] = {
        {false, 0,
         {QStringLiteral("     JOHN SMITH 12 M"), QStringLiteral("     MARY ANN JONES 11 F"), QStringLiteral("     BOB LEE")}},
        {false, 60, {QStringLiteral("     JOHN SMITH 12 M, MARY ANN JONES 11 F, BOB LEE")}},
        {false, 40, {QStringLiteral("     JOHN SMITH 12 M, MARY ANN JONES 11 F"), QStringLiteral("     BOB LEE")}},
        {true, 0, {QStringLiteral("     Smith, John, Jones, Mary ann, Lee, Bob")}},
    };
    for (const Case& c : cases) {
        // Keeps the result line and drops the swimmers of the previous case, which mid(1) would
        // otherwise return too.
        p.PageLineCount = 1;
        p.apFormat = c.media;
        p.RelayLegLineWidth = c.width;
        p.getrelayname();
        EXPECT_EQ(page().mid(1), c.lines) << c.media << " " << c.width;
    }
}

TEST_F(LegacyRelay, ABlankFirstSlotJoinsTheResultLineAndNoMatchAddsNothing)
{
    // Index 13 is the first swimmer of relay B. Without him the remaining names continue the
    // result line after a comma instead of starting a line of their own.
    p.RelayNameLines[13] = QString(24, QLatin1Char(' '));
    p.apFormat = true;
    p.getrelayname();
    EXPECT_EQ(page(), QStringList{QStringLiteral("  1  NSA B  1:45.00, Jones, Mary ann, Lee, Bob")});

    // Another letter, the names box off, or no letter column: nothing.
    p.PageLineCount = 1;
    // Index 56 is column 57, the letter column. Each condition is put back before the next one is
    // tried, so a single cause stands behind each unchanged count.
    p.ResultRows[1][56] = QLatin1Char('C');
    p.getrelayname();
    EXPECT_EQ(p.PageLineCount, 1);
    p.ResultRows[1][56] = QLatin1Char('B');
    p.relayNames = false;
    p.getrelayname();
    EXPECT_EQ(p.PageLineCount, 1);
    p.relayNames = true;
    p.LetterColumn = 0;
    p.getrelayname();
    EXPECT_EQ(p.PageLineCount, 1);
}

// ---- classic results over several meets ----------------------------------------------------------

// A swdata.qv: the header, then one 790-byte record per swimmer with its entry slots from column 91
// (event 1-3, prelim heat 14-16, lane 17-18, prelim result 19-28).
struct Swim {
    // Heat and lane come last because they have defaults, which lets a swimmer be listed with five
    // values.
    const char* first;
    const char* last;
    const char* team;
    int event;
    const char* prelim;
    const char* heat = "1";
    const char* lane = "4";
};

QByteArray swData(const std::vector<Swim>& swims)
{
    // The header holds the record size and the number of swimmers in five columns each, and is
    // padded to a full 790 bytes so that swimmers start at multiples of the record size.
    QByteArray out = QByteArray("790  ").append(QByteArray::number(static_cast<int>(swims.size())).leftJustified(5, ' '));
    out = out.leftJustified(790, ' ');
    for (const Swim& s : swims) {
        QByteArray r(790, ' ');
        // Takes columns counted from 1. The text replaces as many bytes as it has, so the record
        // keeps its length.
        auto put = [&](int column, const QByteArray& text) { r.replace(column - 1, text.size(), text); };
        put(3, QByteArray(s.first).leftJustified(10, ' '));
        put(13, QByteArray(s.last).leftJustified(20, ' '));
        put(33, QByteArray(s.team).leftJustified(20, ' '));
        put(53, QByteArray("  15 "));
        // Slot 1 another event, slot 2 this one.
        put(91, QByteArray("  9"));
        put(91 + 18, QByteArray("   1:11.11"));
        // The second slot begins 50 columns after the first, at 91 + 50. The offsets 13, 16 and 18
        // from there are the slot's columns 14, 17 and 19.
        const int slot = 141;
        put(slot, QByteArray::number(s.event).rightJustified(3, ' '));
        put(slot + 13, QByteArray(s.heat).rightJustified(3, ' '));
        put(slot + 16, QByteArray(s.lane).rightJustified(2, ' '));
        put(slot + 18, QByteArray(s.prelim).rightJustified(10, ' '));
        out += r;
    }
    return out;
}

class LegacyClassic : public LegacyLines
{
protected:
    void SetUp() override
    {
        LegacyLines::SetUp();
        QDir(home()).mkpath(QStringLiteral("data2"));
        // The folder is in capitals here while combine.qv says data3, and the file in data2 is in
        // capitals too. On a case-sensitive file system both are found only if names are matched
        // without regard to case.
        QDir(home()).mkpath(QStringLiteral("DATA3"));
        // Only ANN and BEA count for event 5: CAT swam event 6, and DEE has a blank prelim result.
        writeFile(QStringLiteral("data2/SWDATA.QV"),
                  swData({{"ANN", "LEE", "NORTH", 5, "1:05.23", "2", "3"}, {"BEA", "DAY", "SOUTH", 5, "DQ"},
                          {"CAT", "FOX", "EAST", 6, "30.00"}, {"DEE", "ORR", "EAST", 5, ""}}));
        writeFile(QStringLiteral("DATA3/swdata.qv"), swData({{"EVE", "GRAY", "WEST", 5, "35.27"}, {"FAY", "HUNT", "WEST", 5, "NS"}}));
        p.EventNumber = 5;
    }
    QStringList names() const
    {
        // The name is taken from columns 6-35 of each row, and index 0 is skipped as the filler.
        QStringList out;
        for (int i = 1; i < p.ResultRows.size(); ++i)
            out << p.ResultRows.at(i).mid(5, 30).trimmed();
        return out;
    }
};

TEST_F(LegacyClassic, PrelimsOfTheListedMeetsRankedByTime)
{
    // The blank line and the two-letter "ab" are not counted as meets, which leaves data2 and
    // data3.
    writeFile(QStringLiteral("data1/combine.qv"), "data2\r\n\r\nab\r\ndata3\r\n");
    p.specialclassic();
    EXPECT_EQ(p.ClassicMeetCount, 2);
    EXPECT_EQ(p.ClassicMeetFolders.mid(1), (QStringList{QStringLiteral("data2"), QStringLiteral("data3")}));
    // The ranking runs across the meets: EVE from the second folder leads with 35.27, ahead of
    // ANN's 1:05.23 from the first. Codes such as DQ and NS follow the times.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("EVE GRAY"), QStringLiteral("ANN LEE"), QStringLiteral("BEA DAY"),
                                    QStringLiteral("FAY HUNT")}));
    EXPECT_EQ(p.ClassicRowCount, 4);
    // The time or code right-aligned in 61-68, the marks taken off again; the row's team, heat and lane.
    EXPECT_EQ(p.ResultRows.at(1).mid(60, 8), QStringLiteral("   35.27"));
    EXPECT_EQ(p.ResultRows.at(2).mid(60, 8), QStringLiteral(" 1:05.23"));
    EXPECT_EQ(p.ResultRows.at(3).mid(60, 8), QStringLiteral("      DQ"));
    EXPECT_EQ(p.ResultRows.at(4).mid(60, 8), QStringLiteral("      NS"));
    EXPECT_EQ(p.ResultRows.at(2).mid(35, 20).trimmed(), QStringLiteral("NORTH"));
    // Heat 2 right-aligned in three columns, then lane 3 in two.
    EXPECT_EQ(p.ResultRows.at(2).mid(70, 5), QStringLiteral("  2 3"));
    // Element 29 was never switched to another meet.
    EXPECT_EQ(setupValue(SetupMeetFolder), QStringLiteral("data1"));
}

TEST_F(LegacyClassic, TheGivenFinalsComeFirst)
{
    writeFile(QStringLiteral("data1/combine.qv"), "data2\r\n");
    const QString final1 = QStringLiteral("  1  ZED FINALIST").leftJustified(60) + QStringLiteral("   58.00");
    const QString final2 = QStringLiteral("  2  YAN FINALIST").leftJustified(60) + QStringLiteral("   59.00");
    p.FinalRows = QStringList{QString(), final1, final2};
    p.specialclassic();
    // A heading and two finals, then a heading and the two prelims of data2, make six. The finals
    // keep their given order and text. The ASSERT protects the reads up to index 6.
    ASSERT_EQ(p.ClassicRowCount, 6);
    EXPECT_EQ(p.ResultRows.at(1), QStringLiteral("     FINALS:") + QString(60, QLatin1Char(' ')) + QChar(2));
    EXPECT_EQ(p.ResultRows.at(2), final1);
    EXPECT_EQ(p.ResultRows.at(3), final2);
    EXPECT_EQ(p.ResultRows.at(4), QStringLiteral("     PRELIMS:") + QString(60, QLatin1Char(' ')) + QChar(2));
    EXPECT_EQ(p.ResultRows.at(5).mid(60, 8), QStringLiteral(" 1:05.23"));
    EXPECT_EQ(p.ResultRows.at(6).mid(60, 8), QStringLiteral("      DQ"));
}

TEST_F(LegacyClassic, OtherFoldersAndMissingFilesContributeNothing)
{
    // A listed name that is no meet folder is not read; a meet without swdata.qv adds no rows.
    QDir(home()).mkpath(QStringLiteral("data4"));
    writeFile(QStringLiteral("data1/combine.qv"), "../data2\ndata4\ndata3\n");
    p.specialclassic();
    // The count covers the listed names, including "../data2" and the folder without a file; only
    // data3 supplies rows.
    EXPECT_EQ(p.ClassicMeetCount, 3);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("EVE GRAY"), QStringLiteral("FAY HUNT")}));
    // Looking for the missing file must not create an empty one in the meet folder.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data4/swdata.qv"))));
}

TEST_F(LegacyClassic, AnEmptyListWarnsAndChangesNothing)
{
    ScriptedPrompts prompts;
    prompts.install();
    // Registered before specialclassic runs, so that the scripted prompts can answer the warning
    // with OK.
    prompts.expectMsg(QStringLiteral("Warning"), QStringLiteral("Identify which meets are being used"), vb::OK);
    writeFile(QStringLiteral("data1/combine.qv"), "\r\nab\r\n");
    // This row would be lost if the old results were cleared before the list of meets is found to
    // be empty.
    p.ResultRows = QStringList{QString(), QStringLiteral("KEPT")};
    p.specialclassic();
    EXPECT_EQ(prompts.takeProblems(), QStringList());
    // Nothing left unused means that the expected warning did appear; together with the single
    // entry in shown() it was the only prompt.
    EXPECT_EQ(prompts.unused(), QStringList());
    EXPECT_EQ(p.ResultRows, (QStringList{QString(), QStringLiteral("KEPT")}));
    ASSERT_EQ(prompts.shown().size(), 1);
}

} // namespace
