/*
 * Runs the setup code against real files in a test program folder and compares the files and the
 * shared list in meetState() with the expected content. A file is a count line followed by its
 * elements, so line n of a file and index n of the 86-entry list are the same element. Element 29
 * names the meet folder, which holds a second copy besides the root copy. A typical test writes
 * copies by hand, sets element 29, calls getsetup or savesetup, then checks values or bytes.
 */
#include <QDir>
#include <QFile>

#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/storestartup.h"
#include "storetestsupport.h"
#include "support/programfoldertest.h"

class SetupFile : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        meetState().ProgramFolder = home();
        meetState().BasePath = home();
    }
    QStringList& values() { return meetState().SetupValues; }
    // Numbers start at 1 but the list at 0, so below a count line entry i is element i + 1; hence
    // root[SetupMeetFolder - 1] in the tests. Assigned directly to values(), the list is shifted:
    // index 41 holds "old42".
    QStringList elements(const QString& prefix, int count)
    {
        QStringList list;
        for (int i = 1; i <= count; ++i)
            list << prefix + QString::number(i);
        return list;
    }
};

TEST_F(SetupFile, FirstRunWritesTheDefaultsAndCreatesTheMeetFolder)
{
    prepareStartupSetup();

    const QByteArray bytes = readBytes(path("setup.qv"));
    const QStringList lines = crlfLines(path("setup.qv"));
    ASSERT_EQ(lines.size(), 86);
    // The two counts agree only if each line feed belongs to a CR LF pair. One count line and 85
    // elements make 86.
    EXPECT_EQ(bytes.count("\r\n"), 86);
    EXPECT_EQ(bytes.count('\n'), 86);
    EXPECT_EQ(lines[0], "85");
    EXPECT_EQ(lines[1], "YOUR MEET");
    EXPECT_EQ(lines[2], "YOUR DATE");
    EXPECT_EQ(lines[3], "25 YARDS");
    EXPECT_EQ(lines[4], "6");
    EXPECT_EQ(lines[5], "1");
    EXPECT_EQ(lines[6], "112100  1  1  1101000011000100000000000");
    EXPECT_EQ(lines[7], "1");
    EXPECT_EQ(lines[10], "10");
    EXPECT_EQ(lines[29], "data1");
    EXPECT_EQ(lines[44], "1440 2    ");
    EXPECT_EQ(lines[11], "");
    EXPECT_TRUE(QFileInfo(path("data1")).isDir());
    EXPECT_EQ(meetState().MeetFolder, "data1");
    EXPECT_EQ(values()[SetupMeetName], "YOUR MEET");
    EXPECT_EQ(values()[SetupAwardLabelOptions].size(), 40);
}

// Each of these counts makes start-up replace the root copy with defaults and return true. Even 90
// with 90 lines behind it is refused here, while getsetup accepts such a file and reads its first
// 85 elements.
TEST_F(SetupFile, DamagedRootCountIsRewrittenWithDefaults)
{
    for (const char* count : {"90", "0", "-3", "abc", ""}) {
        writeSetupLines(path("setup.qv"), QString::fromLatin1(count), elements(QStringLiteral("x"), 90));
        values() = QStringList(86);
        EXPECT_TRUE(readRootSetupAtStartup(values())) << count;
        const QStringList lines = crlfLines(path("setup.qv"));
        ASSERT_EQ(lines.size(), 86) << count;
        EXPECT_EQ(lines[1], "YOUR MEET") << count;
        EXPECT_EQ(lines[3], "25 YARDS");
        EXPECT_EQ(lines[8], "") << "elements without a default stay empty";
    }
    // A valid count is read, not rewritten.
    writeSetupLines(path("setup.qv"), QStringLiteral(" 85 "), elements(QStringLiteral("x"), 85));
    values() = QStringList(86);
    EXPECT_FALSE(readRootSetupAtStartup(values()));
    EXPECT_EQ(values()[1], "x1");
    EXPECT_EQ(values()[85], "x85");
    EXPECT_EQ(crlfLines(path("setup.qv"))[1], "x1");
}

TEST_F(SetupFile, GetsetupReadsOnly85ElementsOfALongerFile)
{
    writeSetupLines(path("setup.qv"), QStringLiteral("90"), elements(QStringLiteral("r"), 90));
    values()[SetupMeetFolder] = QStringLiteral("xx");
    getsetup(values());
    EXPECT_EQ(values()[85], "r85");
    EXPECT_EQ(values().size(), 86);
}

// A zero, negative, empty or non-numeric count drops the meet copy as a whole: its 85 good lines
// are not used, from the first to the last.
TEST_F(SetupFile, MeetCopyWithoutAPositiveCountFallsBackToTheRootCopy)
{
    QStringList root = elements(QStringLiteral("root"), 85);
    root[SetupMeetFolder - 1] = QStringLiteral("data1");
    writeSetupLines(path("setup.qv"), QStringLiteral("85"), root);
    for (const char* count : {"0", "", "none", "-1"}) {
        QStringList meet = elements(QStringLiteral("meet"), 85);
        meet[SetupMeetFolder - 1] = QStringLiteral("data1");
        writeSetupLines(path("data1/setup.qv"), QString::fromLatin1(count), meet);
        values() = QStringList(86);
        values()[SetupMeetFolder] = QStringLiteral("data1");
        getsetup(values());
        EXPECT_EQ(values()[1], "root1") << count;
        EXPECT_EQ(values()[85], "root85") << count;
    }
}

TEST_F(SetupFile, MeetCopyThatCannotBeOpenedFallsBackToTheRootCopy)
{
    QStringList root = elements(QStringLiteral("root"), 85);
    writeSetupLines(path("setup.qv"), QStringLiteral("85"), root);
    QDir().mkpath(path("data2/setup.qv")); // a folder where the file should be
    values() = elements(QStringLiteral("previous"), 86);
    // With 85 already at index 0, an unnoticed failure to open would look like a good count and
    // leave "previous2" in element 1.
    values()[0] = QStringLiteral("85"); // count line of an earlier read
    values()[SetupMeetFolder] = QStringLiteral("data2");
    getsetup(values());
    EXPECT_EQ(values()[1], "root1");
}

// A count of 40 over 40 lines is a whole file, only shorter, so there is no fallback to the root
// copy. Elements 41 to 85 stay as they were in memory.
TEST_F(SetupFile, ShortMeetCopyKeepsTheLaterElements)
{
    QStringList meet = elements(QStringLiteral("meet"), 40);
    meet[SetupMeetFolder - 1] = QStringLiteral("data1");
    writeSetupLines(path("data1/setup.qv"), QStringLiteral("40"), meet);
    values() = elements(QStringLiteral("old"), 86);
    values()[SetupMeetFolder] = QStringLiteral("data1");
    getsetup(values());
    EXPECT_EQ(values()[40], "meet40");
    EXPECT_EQ(values()[41], "old42") << "element 41 keeps its value";
    EXPECT_EQ(values()[85], "old86");
}

// A failure on one copy must not stop the other, and the failed copy keeps its old bytes. Two
// failed saves in a row give one message; a good save in between arms the report again, so the
// last failure gives the second message.
TEST_F(SetupFile, ACopyThatCannotBeWrittenKeepsItsContentAndIsReportedOnce)
{
    RecordingPrompts prompts;
    values() = elements(QStringLiteral("v"), 86);
    values()[0] = QStringLiteral("85");
    values()[SetupMeetFolder] = QStringLiteral("data1");
    QDir().mkpath(path("data1"));
    savesetup(values());
    const QByteArray root = readBytes(path("setup.qv"));
    // The fault callback receives the path being written and fails the write by returning true, so
    // this must be the same path that savesetup uses for the root copy.
    const QString rootFile = rootSetupPath();

    // The disk fills under the root copy: the meet copy is written, the root copy kept and reported.
    const TextWriteFault previous = setTextWriteFault([&](const QString& p) { return p == rootFile; });
    values()[1] = QStringLiteral("changed");
    savesetup(values());
    savesetup(values());
    EXPECT_EQ(readBytes(path("setup.qv")), root);
    EXPECT_EQ(crlfLines(path("data1/setup.qv"))[1], "changed");
    ASSERT_EQ(prompts.messages.size(), 1) << "once, not at every save";
    EXPECT_EQ(prompts.messages[0].title, QString::fromLatin1(NotSavedTitle));
    EXPECT_EQ(prompts.messages[0].prompt, QStringLiteral("The setup file was not saved.\r\r") +
                                              QString::fromLatin1(FileNotWrittenReason).arg(rootFile));

    // Room again: saved, and a later failure is reported anew.
    setTextWriteFault(previous);
    savesetup(values());
    EXPECT_EQ(crlfLines(path("setup.qv"))[1], "changed");
    setTextWriteFault([&](const QString& p) { return p == rootFile; });
    savesetup(values());
    // Put back before the test ends, because the installed callback refers to the local rootFile.
    setTextWriteFault(previous);
    EXPECT_EQ(prompts.messages.size(), 2);
}

// The count must agree with the lines that follow, and no line may exceed MaxSetupLineLength. 85
// over 30 lines, 28 over 85 and 86 over 85 all fail, whereas 40 over 40 passes in
// ShortMeetCopyKeepsTheLaterElements. The copy is refused as a whole, so element 1 is not "meet1"
// although that line is good.
TEST_F(SetupFile, ADamagedCopyIsNotReadAndTheOtherCopyIsUsed)
{
    QStringList root = elements(QStringLiteral("root"), 85);
    root[SetupMeetFolder - 1] = QStringLiteral("data1");
    writeSetupLines(path("setup.qv"), QStringLiteral("85"), root);
    QStringList whole = elements(QStringLiteral("meet"), 85);
    whole[SetupMeetFolder - 1] = QStringLiteral("data1");
    QStringList longLine = whole;
    longLine[4] = QString(MaxSetupLineLength + 1, QLatin1Char('x'));
    struct Case {
        const char* name;
        QString count;
        QStringList lines;
    } cases[] = {
        {"cut short of its count", QStringLiteral("85"), whole.mid(0, 30)},
        {"count below its lines", QStringLiteral("28"), whole},
        {"count above its lines", QStringLiteral("86"), whole},
        {"a line longer than any element", QStringLiteral("85"), longLine},
    };
    for (const Case& c : cases) {
        writeSetupLines(path("data1/setup.qv"), c.count, c.lines);
        values() = elements(QStringLiteral("old"), 86);
        values()[SetupMeetFolder] = QStringLiteral("data1");
        getsetup(values());
        EXPECT_EQ(values()[1], "root1") << c.name;
        EXPECT_EQ(values()[85], "root85") << c.name;
        // Nor is a damaged network copy: the operator's values stay.
        meetState().NetworkUserLevel = 2;
        writeSetupLines(path("data0/setup.qv"), c.count, c.lines);
        // At a network level there is no fallback: index 1 keeps "old2" although a good root copy
        // exists.
        values() = elements(QStringLiteral("old"), 86);
        getsetup(values());
        EXPECT_EQ(values()[1], "old2") << c.name;
        meetState().NetworkUserLevel = 1;
    }
}

// Reading ignores the blanks behind the name. Saving also removes those in front, puts the trimmed
// name back into the list and both copies, and writes ProgramVersion to element 40.
TEST_F(SetupFile, TrailingBlanksOfTheMeetFolderAreIgnoredAndNotSaved)
{
    QStringList meet = elements(QStringLiteral("meet"), 85);
    meet[SetupMeetFolder - 1] = QStringLiteral("data3");
    writeSetupLines(path("data3/setup.qv"), QStringLiteral("85"), meet);
    values()[SetupMeetFolder] = QStringLiteral("data3   ");
    getsetup(values());
    EXPECT_EQ(values()[1], "meet1");

    values()[SetupMeetFolder] = QStringLiteral("  data3  ");
    values()[1] = QStringLiteral("changed");
    savesetup(values());
    EXPECT_EQ(values()[SetupMeetFolder], "data3");
    for (const char* file : {"setup.qv", "data3/setup.qv"}) {
        const QStringList lines = crlfLines(path(QString::fromLatin1(file)));
        ASSERT_EQ(lines.size(), 86) << file;
        EXPECT_EQ(lines[29], "data3") << file;
        EXPECT_EQ(lines[1], "changed") << file;
        EXPECT_EQ(lines[40], QString::fromLatin1(ProgramVersion)) << file;
    }
}

// Element 29 becomes part of a path, so the form of the name decides, not whether the folder
// exists: "data1/.." is refused although data1 is there. The root copy is then read and written
// instead, and it stores the name unchanged except for outer blanks.
TEST_F(SetupFile, MeetFolderElementMustNameADataFolder)
{
    writeSetupLines(path("setup.qv"), QStringLiteral("85"), elements(QStringLiteral("root"), 85));
    QDir().mkpath(path("data1"));
    for (const char* bad : {"../outside", "data", "dat1", "data1/..", "/tmp/data1", "abcdefg"}) {
        values() = QStringList(86);
        values()[SetupMeetFolder] = QString::fromLatin1(bad);
        getsetup(values());
        EXPECT_EQ(values()[1], "root1") << bad;
        // The read has replaced element 29 with the root copy's value, so the bad name is set
        // again.
        values()[SetupMeetFolder] = QString::fromLatin1(bad);
        savesetup(values());
        EXPECT_FALSE(QFile::exists(path("outside/setup.qv")));
        EXPECT_EQ(crlfLines(path("setup.qv"))[SetupMeetFolder], QString::fromLatin1(bad).trimmed()) << bad;
    }
    // At start-up such a name becomes data1.
    values()[SetupMeetFolder] = QStringLiteral("../outside");
    savesetup(values());
    prepareStartupSetup();
    EXPECT_EQ(values()[SetupMeetFolder], "data1");
    EXPECT_EQ(crlfLines(path("setup.qv"))[SetupMeetFolder], "data1");
    EXPECT_FALSE(QFileInfo::exists(path("../outside")));
}

// The existing folder and file must be found and reused. On a case-sensitive file system, a path
// built directly from "DATA4" and setup.qv would miss them, and a save could leave a second file
// in the list.
TEST_F(SetupFile, MeetFolderIsMatchedWithoutRegardToCase)
{
    QStringList meet = elements(QStringLiteral("meet"), 85);
    meet[SetupMeetFolder - 1] = QStringLiteral("DATA4");
    writeSetupLines(path("data4/SETUP.QV"), QStringLiteral("85"), meet);
    values()[SetupMeetFolder] = QStringLiteral("DATA4");
    getsetup(values());
    EXPECT_EQ(values()[2], "meet2");
    savesetup(values());
    EXPECT_EQ(crlfLines(path("data4/SETUP.QV"))[SetupMeetFolder], "DATA4");
    EXPECT_EQ(QDir(path("data4")).entryList(QDir::Files), QStringList{"SETUP.QV"});
}

// Long text is cut and short text filled with blanks: 60 characters become 50, "abc" gets 37
// blanks to reach 40, and an empty element becomes 50 blanks.
TEST_F(SetupFile, ReadsForceTheWidthsOfElements8_17_34)
{
    QStringList root = elements(QStringLiteral("e"), 85);
    root[SetupPrinterPorts - 1] = QString(60, QLatin1Char('p'));
    root[SetupAwardLabelOptions - 1] = QStringLiteral("abc");
    root[SetupScoreboardOptions - 1] = QString();
    writeSetupLines(path("setup.qv"), QStringLiteral("85"), root);
    getsetup(values());
    EXPECT_EQ(values()[SetupPrinterPorts], QString(50, QLatin1Char('p')));
    EXPECT_EQ(values()[SetupAwardLabelOptions], QStringLiteral("abc") + QString(37, QLatin1Char(' ')));
    EXPECT_EQ(values()[SetupScoreboardOptions], QString(50, QLatin1Char(' ')));
}

// The element must be exactly 10 characters long. "1440 2" with 3 or 5 blanks behind it has 9 or
// 11 and is ignored; "99999 2   " has the right length, but its first number is refused. Blanks
// around the numbers do not matter.
TEST_F(SetupFile, Element44SetsThePageGlobals)
{
    struct Case {
        const char* element;
        int twips;
        int blank;
    } cases[] = {
        {"1440 2    ", 1440, 2}, {"1000 5    ", 1000, 5}, {"1440 2   ", 77, 7},
        {"1440 2     ", 77, 7},  {"99999 2   ", 77, 7},   {"  720   3 ", 720, 3},
    };
    for (const Case& c : cases) {
        // No element contains 77 or 7, so finding them afterwards proves that both globals were
        // left alone.
        meetState().PageTwips = 77;
        meetState().BlankLinesAtPageEnd = 7;
        QStringList root = elements(QStringLiteral("e"), 85);
        root[SetupPageSettings - 1] = QString::fromLatin1(c.element);
        writeSetupLines(path("setup.qv"), QStringLiteral("85"), root);
        getsetup(values());
        EXPECT_EQ(meetState().PageTwips, c.twips) << c.element;
        EXPECT_EQ(meetState().BlankLinesAtPageEnd, c.blank) << c.element;
    }
}

// The data0 copy takes the place of the root and meet copies. A save keeps the meet folder stored
// there, so data7 wins over the data9 in the list, and it does not stamp ProgramVersion, so "old"
// stays.
TEST_F(SetupFile, NetworkOperatorUsesOnlyTheData0CopyAndKeepsItsMeetFolder)
{
    writeSetupLines(path("setup.qv"), QStringLiteral("85"), elements(QStringLiteral("root"), 85));
    QStringList remote = elements(QStringLiteral("op"), 85);
    remote[SetupMeetFolder - 1] = QStringLiteral("data7");
    writeSetupLines(path("data0/setup.qv"), QStringLiteral("85"), remote);
    const QByteArray rootBefore = readBytes(path("setup.qv"));

    meetState().NetworkUserLevel = 3;
    getsetup(values());
    EXPECT_EQ(values()[1], "op1");
    values()[SetupMeetFolder] = QStringLiteral("data9");
    values()[SetupProgramVersion] = QStringLiteral("old");
    values()[1] = QStringLiteral("changed");
    savesetup(values());
    const QStringList lines = crlfLines(path("data0/setup.qv"));
    ASSERT_EQ(lines.size(), 86);
    EXPECT_EQ(lines[29], "data7");
    EXPECT_EQ(lines[1], "changed");
    EXPECT_EQ(lines[40], "old");
    EXPECT_EQ(readBytes(path("setup.qv")), rootBefore);
}

TEST_F(SetupFile, TextIsCodePage1252)
{
    QStringList root = elements(QStringLiteral("e"), 85);
    writeSetupLines(path("setup.qv"), QStringLiteral("85"), root);
    QByteArray bytes = readBytes(path("setup.qv"));
    // Only element 1 matches, since "e11" does not end in "e1". Byte 80 is the euro sign in code
    // page 1252 but a control character in Latin-1, so it tells the two encodings apart.
    bytes.replace("e1\r\n", "Caf\xe9 \x80\r\n");
    writeBytes(path("setup.qv"), bytes);
    getsetup(values());
    EXPECT_EQ(values()[1], QString::fromUtf8("Café €"));
    savesetup(values());
    EXPECT_TRUE(readBytes(path("setup.qv")).contains("\r\nCaf\xe9 \x80\r\n"));
}

// Characters outside the defaulted positions survive. "ab" is filled to 8, then "  1   " and 6
// blanks make 20; in "1912" the first two characters become "00", "12" stays, and blanks fill it
// to 30.
TEST_F(SetupFile, NewMeetDefaults)
{
    values()[SetupResultsOptions] = QStringLiteral("ab");
    values()[SetupTimerOptions] = QStringLiteral("1912");
    setNewMeetDefaults(values(), QStringLiteral("data5"));
    EXPECT_EQ(values()[SetupMeetFolder], "data5");
    EXPECT_EQ(values()[SetupMeetDate], "1/1/2010");
    EXPECT_EQ(values()[SetupScoringOptions].size(), 31);
    EXPECT_EQ(values()[SetupResultsOptions],
              QStringLiteral("ab") + QString(6, QLatin1Char(' ')) + "  1   " + QString(6, QLatin1Char(' ')));
    EXPECT_EQ(values()[SetupTimerOptions], QStringLiteral("0012") + QString(26, QLatin1Char(' ')));
    EXPECT_EQ(values()[SetupHeaderMarker], "YY");
    EXPECT_EQ(values()[SetupSaveAwardLabels], "0");
}

TEST(SetupElements, DictionaryAndOptionFields)
{
    for (int n = 1; n <= SetupElementCount; ++n) {
        ASSERT_NE(setupElementInfo(n), nullptr);
        EXPECT_EQ(setupElementInfo(n)->number, n);
        EXPECT_EQ(setupElementByName(QString::fromLatin1(setupElementInfo(n)->name)), n);
    }
    EXPECT_EQ(setupElementInfo(0), nullptr);
    EXPECT_EQ(setupElementInfo(86), nullptr);
    EXPECT_EQ(setupElementByName(QStringLiteral("setupmeetfolder")), 29);

    QStringList v(86);
    v[SetupTimerOptions] = QStringLiteral("01");
    // ComPort is characters 3 and 4, so a two-character element yields blanks instead of a shorter
    // text. Writing "3" pads it to "3 ". BackupTimer ends at character 24, so 18 blanks fill the
    // gap before it.
    EXPECT_EQ(option(v, TimerOption::ComPort), "  ");
    setOption(v, TimerOption::ComPort, QStringLiteral("3"));
    EXPECT_EQ(v[SetupTimerOptions], "013 ");
    setOption(v, TimerOption::BackupTimer, QStringLiteral("2"));
    EXPECT_EQ(v[SetupTimerOptions].size(), 24);
    EXPECT_EQ(option(v, TimerOption::BackupTimer), "2 ");
    EXPECT_EQ(option(v, TimerOption::PrimaryTimer), "1");
}

// Whole numbers from 11 to 119 are used as they are; 10, 120, empty text and non-numbers give 87.
TEST(StartupSettings, PrintSizeZoom)
{
    const std::pair<const char*, int> cases[] = {{"120", 87}, {"119", 119}, {"10", 87},
                                                 {"11", 11},  {"", 87},     {"x", 87}};
    for (const auto& [element, zoom] : cases)
        EXPECT_EQ(printSizePercentOf(QString::fromLatin1(element)), zoom) << element;
}
