/*
 * Checks the listing of a single club taken from an SD3 file. The screen's specimport reads the
 * chosen file's records, picks out the block of the club in ListingClubCode and turns it into
 * lines, matching swims to the meet's events. ListingDestination then decides where they go:
 * SCREEN writes a text file into the meet's folder, PRINTER prints, and an empty destination just
 * reports the counts. Most tests go through the screen, while the last two call clubListingRecords
 * and clubListingLines on records built here. Lines are compared with their exact columns, so the
 * blanks in the expected texts count.
 */
#include "exchange/clublisting.h"
#include "exchange/sdifimport/sdiffixture.h"
#include "exchange/sdifimport/sdifmeet.h"
#include "exchange/ui/clublistingprint.h"
#include "exchange/ui/frmimportsdif.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"
#include "support/qtprint.h"

#include <QListWidget>
#include <QMetaObject>
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

// The import screen's one-club listing (specimport), run by name on SD3 files written as other
// programs write them.

namespace
{
// A fixture that cannot be opened gives an empty array, so the trouble shows up later, in the test
// that lists it.
QByteArray listingFixture(const QString& name)
{
    QFile f(QStringLiteral(CORVALEN_FIXTURES "/exchange/listing/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Needs the pdftotext program on the path. It writes to standard output because of the last "-",
// and if it cannot be started the result is empty and the checks on the text fail.
QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// These two lines carry the leading blank that a line has in the club's file. The lines that
// clubListingLines returns do not have it yet.
const QString Athlete = QStringLiteral(" JOHN      SMITH               ABCD                12  M");
const QString Entry = QStringLiteral("     BOYS     11 12 50   FREESTYLE           01:05.23  (3)");

class ClubListingTest : public SdifMeetTest
{
protected:
    void SetUp() override
    {
        SdifMeetTest::SetUp();
        setMeet(QStringLiteral("Y"));
        // Events 1, 2 and 25: the numbers between hold no event.
        addEvent(1, QStringLiteral("BOYS"), QStringLiteral("11"), QStringLiteral("12"), 50, QStringLiteral("FREESTYLE"));
        addEvent(2, QStringLiteral("BOYS"), QStringLiteral("11"), QStringLiteral("12"), 200, QStringLiteral("BUTTERFLY"));
        // The high age 109 stands for an open age group here: the listing shows this event with
        // the ages 0 and 0.
        addEvent(25, QStringLiteral("BOYS"), QStringLiteral("0"), QStringLiteral("109"), 200,
                 QStringLiteral("FREESTYLE RELAY"), QStringLiteral("R"));
        writeFile(QStringLiteral("club.sd3"), listingFixture(QStringLiteral("club.sd3")));
        writeFile(QStringLiteral("notsd3.sd3"), listingFixture(QStringLiteral("notsd3.sd3")));
    }

    // The setup values are stored before the screen is opened, so that it loads with them and
    // lists the files of the test's folder.
    frmimportsdif* screen()
    {
        setupValue(SetupTimeConversion) = QStringLiteral("0");
        setupValue(SetupSdifImportFolder) = folder();
        return open<frmimportsdif>();
    }

    // The screen with a file chosen, the club and the destination set, then the listing run by name.
    frmimportsdif* list(const QString& file, const QString& club, const QString& destination)
    {
        frmimportsdif* w = screen();
        // With an empty name nothing is chosen, which is how the refusal for a missing choice is
        // reached.
        if (!file.isEmpty())
            choose(QStringLiteral("File1"), file);
        w->ListingClubCode = club;
        w->ListingDestination = destination;
        // The method is looked up by its name at run time. If it were renamed or no longer
        // invokable the code would still compile, and this check would fail.
        EXPECT_TRUE(QMetaObject::invokeMethod(w, "specimport"));
        // Whatever way the listing ends, refusals included, the busy state must have been left
        // again and the label hidden.
        EXPECT_EQ(script().busyDepth(), 0);
        EXPECT_FALSE(w->Label4->isVisible());
        return w;
    }

    // The listing's file is named after the club code and lies in the meet's folder.
    QString clubFile(const QString& name = QStringLiteral("ABCD.TXT")) { return meetFolderFile(name); }

    QStringList fileLines(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        // The last line has to be closed as well, so an empty file fails here; the test that
        // expects one looks at the size itself.
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        // Splitting at the line ends leaves an empty piece after the last one: "earlier\r\n" gives
        // "earlier" and "".
        lines.removeLast();
        return lines;
    }
};

TEST_F(ClubListingTest, ScreenWritesTheClubsSwimmersEntriesSplitsAndRelaysIntoTheMeetFolder)
{
    const frmimportsdif* w = list(QStringLiteral("club.sd3"), QStringLiteral("ABCD"), QStringLiteral("SCREEN"));
    const QStringList lines = fileLines(clubFile());
    const QString splits6 = QStringLiteral("              14.01,    15.02,    16.03,    17.04,    18.05,    19.06");
    const QString splits4 = QStringLiteral("              20.07,    21.08,    22.09,    23.10");
    const QStringList expected{
        Athlete,
        Entry,
        splits6,
        splits4,
        // the 100 backstroke has no event: no entry line; the time without a "." shows blanks nowhere
        QStringLiteral("     BOYS     11 12 200  BUTTERFLY            2:40.00  (2)"),
        // a swimmer without an event of hers keeps her athlete line
        QStringLiteral(" MAY       LEE                 ABCD                12  F"),
        QStringLiteral(" ABCD A"),
        QStringLiteral("     BOYS     0  0  200  FREESTYLE RELAY      45+ 1:55.10  (1)"),
        // the relay line, closed past 49 characters by the second split, then a new one
        QStringLiteral("           DOE, A  DOE, B  DOE, C  DOE, D  28.50  29.10  "),
        QStringLiteral("           30.00  "),
    };
    EXPECT_EQ(lines, expected);
    // Six splits, then four: 68 and 48 characters before the file's leading blank.
    EXPECT_EQ(splits6.size() - 1, 68);
    EXPECT_EQ(splits4.size() - 1, 48);
    // The window keeps the lines with the open relay line still marked, and the club's block (up to
    // and with the next team record).
    ASSERT_EQ(w->ListingLines.size(), 10);
    // Positions 8 and 9 are the two lines of relay swimmers and splits. In the window the first
    // character is a mark, a blank for a closed line and a star for an open one; in the file both
    // begin with a blank.
    EXPECT_EQ(w->ListingLines.at(8).left(1), QStringLiteral(" "));
    EXPECT_EQ(w->ListingLines.at(9).left(1), QStringLiteral("*"));
    ASSERT_FALSE(w->TeamBlock.isEmpty());
    // The club's own C1 is not part of the block, which begins with the record after it.
    EXPECT_TRUE(w->TeamBlock.first().startsWith(QStringLiteral("C2")));
    EXPECT_TRUE(w->TeamBlock.last().startsWith(QStringLiteral("C1")));
    // Two individual swims and the relay. The 100 backstroke, which has no event in the meet, is
    // not counted.
    EXPECT_EQ(w->EventLineCount, 3);
}

TEST_F(ClubListingTest, AFileWithLineFeedsAndTrimmedLinesListsTheSame)
{
    QByteArray bytes = listingFixture(QStringLiteral("club.sd3"));
    QByteArray trimmed;
    // A copy of each piece, since it is changed. Trimming takes off the \r that the split at \n
    // leaves, and the blanks that pad a record to its full width.
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        // Drops the empty piece behind the last line end, which would otherwise become a blank
        // line.
        if (!line.isEmpty())
            trimmed += line + '\n';
    }
    writeFile(QStringLiteral("lf.sd3"), trimmed);
    list(QStringLiteral("lf.sd3"), QStringLiteral("ABCD"), QStringLiteral("SCREEN"));
    const QStringList lines = fileLines(clubFile());
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.at(0), Athlete);
    EXPECT_EQ(lines.at(1), Entry);
}

TEST_F(ClubListingTest, AnExistingClubFileIsReplacedWhole)
{
    QFile old(clubFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than the whole listing, so anything left of the old contents would show behind the
    // new lines. The listing itself has no small x.
    old.write(QByteArray(5000, 'x'));
    old.close();
    list(QStringLiteral("club.sd3"), QStringLiteral("ABCD"), QStringLiteral("SCREEN"));
    const QStringList lines = fileLines(clubFile());
    ASSERT_EQ(lines.size(), 10);
    EXPECT_FALSE(lines.join(QString()).contains(QLatin1Char('x')));
}

TEST_F(ClubListingTest, TheEmptyDestinationCountsWhatWasReadAndChangesNoFile)
{
    const QString swdata = meetFolderFile(QStringLiteral("swdata.qv"));
    // Three blocks of 790 bytes, compared byte for byte afterwards to show that the run left this
    // file alone.
    QByteArray records = QByteArray("790  2    ").leftJustified(790, ' ');
    records += QByteArray("FIRST SWIMMER").leftJustified(790, ' ');
    records += QByteArray("SECOND SWIMMER").leftJustified(790, ' ');
    QFile f(swdata);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(records);
    f.close();
    // Taken once swdata.qv has been written, so that a difference later can come only from the
    // listing.
    const QStringList before = QDir(QFileInfo(swdata).absolutePath()).entryList(QDir::Files, QDir::Name);

    // The counts agree with the lines of the SCREEN listing: two swimmers, although one of them
    // has no entry line, two individual entries and one relay.
    expectMsg(QStringLiteral("Finished"),
              QStringLiteral("Imported   2       Competitors\r\rImported   2       Entries\r\r"
                             "Imported   1       Relays"),
              vb::OK);
    list(QStringLiteral("club.sd3"), QStringLiteral("ABCD"), QString());

    QFile after(swdata);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), records);
    EXPECT_EQ(QDir(QFileInfo(swdata).absolutePath()).entryList(QDir::Files, QDir::Name), before);
}

TEST_F(ClubListingTest, RefusalsAndEndsWithoutAListing)
{
    // One run that must not write a listing. A null title means that it ends without a message.
    struct Case {
        const char* what;
        const char* file;
        const char* club;
        const char* destination;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"no file chosen", "", "ABCD", "SCREEN", "Select a file:", "First select a file to import by clicking on it"},
        {"first record not A0", "notsd3.sd3", "ABCD", "SCREEN", "Process terminated:",
         "This is NOT a standard SD3 (SDIF) file and cannot be imported."},
        {"a code that is no plain name", "club.sd3", "../x", "SCREEN", "Process terminated:",
         "The club code \"../x\" cannot name the listing's file: use 1 to 4 letters or digits."},
        {"a club the file does not hold, counted", "club.sd3", "WXYZ", "", "Finished",
         "Imported   0       Competitors\r\rImported   0       Entries\r\rImported   0       Relays"},
        {"a club the file does not hold, listed", "club.sd3", "WXYZ", "SCREEN", nullptr, nullptr},
        // the club's team record is the file's last complete record: its block is empty
        {"a team record with nothing after it", "last.sd3", "ABCD", "SCREEN", nullptr, nullptr},
    };
    // No record follows the club's C1 here, not even a C1 of another club, and then the file from
    // earlier is kept. Had another C1 followed, an empty file would have been written, as the next
    // test shows.
    writeFile(QStringLiteral("last.sd3"),
              sdifLines({sdiffix::a0(), sdifRecord("C1", {{3, "1"}, {12, "XXABCD"}})}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A club file from earlier stays as it was.
        QFile old(clubFile());
        // Opening for writing alone truncates the file, so each round starts from the same
        // contents.
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier\r\n");
        old.close();
        if (c.title)
            expectMsg(QString::fromLatin1(c.title), QString::fromLatin1(c.text), vb::OK);
        list(QString::fromLatin1(c.file), QString::fromLatin1(c.club), QString::fromLatin1(c.destination));
        verifyPrompts();
        EXPECT_EQ(fileLines(clubFile()), QStringList{QStringLiteral("earlier")});
        // Neither the refused code nor the club that is not in the file may have left a file of
        // its own.
        EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath(QStringLiteral("../x.TXT"))));
        EXPECT_FALSE(QFileInfo::exists(meetFolderFile(QStringLiteral("WXYZ.TXT"))));
    }
}

TEST_F(ClubListingTest, AClubWhoseBlockEndsAtOnceGivesAnEmptyFile)
{
    // The club code comes after the first two characters of the field at column 12, so XXABCD is
    // the club ABCD. The C1 of the other club closes the block at once, with no lines in it.
    writeFile(QStringLiteral("empty.sd3"), sdifLines({sdiffix::a0(), sdifRecord("C1", {{3, "1"}, {12, "XXABCD"}}),
                                                     sdifRecord("C1", {{3, "1"}, {12, "XXOTHR"}}), sdiffix::z0()}));
    list(QStringLiteral("empty.sd3"), QStringLiteral("ABCD"), QStringLiteral("SCREEN"));
    QFile f(clubFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 0);
}

TEST_F(ClubListingTest, PrinterPrintsTheListingUnderTheMeetHeading)
{
    setupValue(SetupMeetName) = QStringLiteral("Winter Open");
    const QString pdf = QDir(folder()).filePath(QStringLiteral("listing.pdf"));
    // The listing draws on whatever device the installed function makes, here a PDF writer in
    // place of a printer. The function installed before is returned and kept, to be put back.
    const ClubListingDevice old =
        installClubListingDevice([pdf] { return std::make_unique<QPdfWriter>(pdf); });
    list(QStringLiteral("club.sd3"), QStringLiteral("ABCD"), QStringLiteral("PRINTER"));
    // The device function outlives the test, so it is put back as soon as the listing has run.
    installClubListingDevice(old);
    // The PDF's text, its runs of blanks read as one.
    const QString text = pdfText(pdf).simplified();
    for (const char* line : {"Winter Open", "JOHN SMITH ABCD 12 M", "BOYS 11 12 50 FREESTYLE 01:05.23 (3)",
                             "14.01, 15.02, 16.03, 17.04, 18.05, 19.06", "ABCD A",
                             "DOE, A DOE, B DOE, C DOE, D 28.50 29.10", "30.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << " in " << text.toStdString();
    // The star that marks an open relay line is kept in the window but must not be printed.
    EXPECT_FALSE(text.contains(QLatin1Char('*')));
    EXPECT_FALSE(QFileInfo::exists(clubFile()));
}

TEST_F(ClubListingTest, APrinterThatCannotStartIsTold)
{
    // A function that returns a null device plays the printer that cannot be started.
    const ClubListingDevice old = installClubListingDevice([] { return nullptr; });
    expectMsg(QStringLiteral("Printer Error"),
              QStringLiteral("The club listing could not be printed: the printer cannot be started."), vb::OK);
    list(QStringLiteral("club.sd3"), QStringLiteral("ABCD"), QStringLiteral("PRINTER"));
    installClubListingDevice(old);
}

TEST_F(ClubListingTest, LoadingAndImportEmptyTheDestination)
{
    frmimportsdif* w = screen();
    EXPECT_TRUE(w->ListingDestination.isEmpty());
    w->ListingDestination = QStringLiteral("SCREEN");
    expectMsg(QStringLiteral("Select a file:"), QStringLiteral("First select a file to import by clicking on it"),
              vb::OK);
    // No file is chosen, so the import is refused with the message queued above, and yet the
    // destination has been emptied.
    click(QStringLiteral("cmdimport"));
    EXPECT_TRUE(w->ListingDestination.isEmpty());
}

// The reading, on the records themselves.
TEST(ClubListingRecords, TheFirstLineMustBeTheA0AndARecordCutShortEndsTheReading)
{
    using namespace sdiffix;
    const QByteArray c1x = sdifRecord("C1", {{3, "1"}, {12, "XXABCD"}});
    struct Case {
        const char* what;
        QByteArray bytes;
        bool a0;
        int records;
    };
    // A full last record counts even without a line end: A0, C1 and Z0 give 3. With just 40
    // characters of the Z0 there are 2. An unknown first line is not kept as a record, so the
    // three lines of that case give 2, and firstIsA0 is false although an A0 follows. Small
    // letters in the code are accepted.
    const Case cases[] = {
        {"a whole file", sdifLines({a0(), c1x, z0()}), true, 3},
        {"no line end after the last full record", sdifLines({a0(), c1x}) + z0(), true, 3},
        {"the last record cut short", sdifLines({a0(), c1x}) + z0().left(40), true, 2},
        {"an unknown first line", sdifLines({"XX something", a0(), c1x}), false, 2},
        {"an empty file", QByteArray(), false, 0},
        {"lower-case codes", sdifLines({"a0" + a0().mid(2), c1x}), true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClubListingRecords r = clubListingRecords(c.bytes);
        EXPECT_EQ(r.firstIsA0, c.a0);
        EXPECT_EQ(int(r.records.size()), c.records);
    }
}

TEST(ClubListingLines, EventsMatchByAgeCodeSexAndRelayOverEveryNumberUpToTheHighest)
{
    // Event lines as the meet gives them: index = number, one blank for a gap.
    QStringList events(31, QStringLiteral(" "));
    // Event numbers start at 1, so index 0 is unused and left empty. The numbers 1 to 30 hold a
    // blank unless they are set below.
    events[0].clear();
    // The women's event has the lower number, and its word contains MENS. A search for MENS
    // anywhere in the line would give a man event 3 instead of 25.
    events[3] = QStringLiteral("WOMENS   13 0  100  BACKSTROKE");
    // The gap from 4 to 24 lies before this event, so the search must not stop at the first blank.
    events[25] = QStringLiteral("MENS     13 0  100  BACKSTROKE");
    events[27] = QStringLiteral("MIXED    0  0  200  MEDLEY RELAY");
    // A swimmer of 14 in a 100 of stroke 2, with the swim time at column 116. The sex goes into
    // two columns, the swimmer's and the event's.
    auto d0 = [](const char* sex, const char* ages) {
        return QString::fromLatin1(sdifRecord("D0", {{12, "ROE, JAN"}, {64, "14"}, {66, sex}, {67, sex},
                                                     {68, " 100"}, {72, "2"}, {77, ages}, {116, " 1:10.00"}}));
    };
    struct Case {
        const char* what;
        QString record;
        int entries;
        const char* event;
    };
    // The letters OV match a high age of 0, so "13OV" finds the events written as 13 and 0, while
    // "1112" finds none.
    const Case cases[] = {
        {"13 and open by letters", d0("M", "13OV"), 1, "MENS     13 0  100  BACKSTROKE"},
        {"an M never matches WOMENS", d0("M", "13OV"), 1, "MENS"},
        {"F finds the women's event", d0("F", "13OV"), 1, "WOMENS"},
        {"another age group", d0("F", "1112"), 0, nullptr},
        {"an unknown sex code", d0("U", "13OV"), 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts are new for each case, so that nothing from the case before is in them.
        ClubListingCounts counts;
        const QStringList lines = clubListingLines({c.record}, events, QStringLiteral("ABCD"), counts);
        // The swimmer is counted in all five cases, whether or not an event is found.
        EXPECT_EQ(counts.athletes, 1);
        EXPECT_EQ(counts.entries, c.entries);
        if (c.event) {
            ASSERT_EQ(lines.size(), 2);
            // The event text stands in a field of 40 characters that begins after four blanks.
            EXPECT_TRUE(lines.at(1).mid(4, 40).startsWith(QString::fromLatin1(c.event))) << lines.at(1).toStdString();
        }
    }
    // A relay matches only low age 0 with high age 0 or open; its lines stand even without an event.
    ClubListingCounts counts;
    // A relay for a 200 of stroke 7. The 120 at column 35 is shown as "120+", and the DQ at column
    // 73, having no point, is shown as blanks.
    const QString e0 = QString::fromLatin1(
        sdifRecord("E0", {{12, "B"}, {15, "ABCD"}, {21, "X"}, {22, " 200"}, {26, "7"}, {35, "120"}, {73, "DQ"}}));
    QStringList lines = clubListingLines({e0}, events, QStringLiteral("ABCD"), counts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(1), QStringLiteral("    MIXED    0  0  200  MEDLEY RELAY        120+          ()"));
    // With the ages 9 and 10 the event no longer fits a relay. The line is still written, with 40
    // blanks where the event's text stood, so the columns behind it do not move.
    events[27] = QStringLiteral("MIXED    9  10 200  MEDLEY RELAY");
    lines = clubListingLines({e0}, events, QStringLiteral("ABCD"), counts);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("ABCD B"), QStringLiteral("    ") + QString(40, QLatin1Char(' ')) +
                                                               QStringLiteral("120+          ()")}));
    EXPECT_EQ(counts.relays, 1);
}
} // namespace
