/*
 * Checks the readers and writers for the meet folder's older data files: fixed-length records in
 * swdata.qv, the event and item files, and text lists for names, relays and splits. Each test
 * writes exact bytes into data1, calls one function and compares the returned lists or the bytes
 * on disk. Lists start at index 1, and counts are often both input and output, so they have to be
 * set again before each call. Two rules run through the tests: reading must not create or change a
 * file, and file names are found whatever their case.
 */
#include "qstringprint.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"
#include "support/programfoldertest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// Points the code under test at a data1 folder inside the temporary program folder and offers
// helpers to write and read raw bytes there.
class OlderFilesTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QDir(home()).mkpath(QStringLiteral("data1"));
        // The file functions build their paths from the base path and the meet folder setting, so
        // both must be set before any of them is called.
        meetState().BasePath = home();
        setupValue(SetupMeetFolder) = QStringLiteral("data1");
    }

    QString file(const QString& name) const { return path(QStringLiteral("data1/") + name); }

    // Replaces an existing file completely, which lets a test use the same name again with other
    // content.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray read(const QString& name) const
    {
        QFile f(file(name));
        // A missing or unreadable file comes back as an empty array, so a comparison with expected
        // content fails instead of stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Used to show that a read left no new file behind.
    QStringList folderListing() const { return QDir(path(QStringLiteral("data1"))).entryList(QDir::Files); }
};

QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// ---- swdata.qv -----------------------------------------------------------------------------------

TEST_F(OlderFilesTest, SwDataHeaderCreatedAsExactly790Bytes)
{
    // Started at -1 so that the 0 expected below must have been set by the call.
    int length = -1;
    int count = -1;
    CheckSwDataHeader(length, count);
    const QByteArray bytes = read(QStringLiteral("swdata.qv"));
    EXPECT_EQ(bytes.size(), 790);
    // The header is a record of the same length as a swimmer's: "790" and "0" in five columns
    // each, then 780 blanks.
    EXPECT_EQ(bytes, QByteArray("790  0    ") + blanks(780));
    EXPECT_EQ(length, 0); // the length read: not 790, so the header was written
    EXPECT_EQ(count, 0);

    // An empty file gets the same header.
    write(QStringLiteral("swdata.qv"), QByteArray());
    CheckSwDataHeader(length, count);
    EXPECT_EQ(read(QStringLiteral("swdata.qv")), QByteArray("790  0    ") + blanks(780));
}

TEST_F(OlderFilesTest, SwDataHeaderOf790IsKeptWithItsCount)
{
    // Record length and count are two five-column fields, and each must be read with blanks or
    // zeros on either side: all three spellings mean 790 and 12.
    for (const QByteArray& head :
         {QByteArray("790  12   "), QByteArray("00790   12"), QByteArray(" 790 0012 ")}) {
        // The count says 12 but one record follows. The call must accept this and leave the file
        // as it is.
        const QByteArray content = head + blanks(780) + QByteArray(790, 'r');
        write(QStringLiteral("swdata.qv"), content);
        int length = 0;
        int count = 0;
        CheckSwDataHeader(length, count);
        EXPECT_EQ(length, 790) << head.constData();
        EXPECT_EQ(count, 12) << head.constData();
        EXPECT_EQ(read(QStringLiteral("swdata.qv")), content);
    }
}

TEST_F(OlderFilesTest, SwDataHeaderOfAnotherLengthIsReportedNotOverwritten)
{
    // The header field and its rest make 1600 bytes, two records of 800, so this is a consistent
    // file of another record length. Its length is returned so that the caller can react, while
    // the count is set to 0.
    const QByteArray content = QByteArray("800  7    ") + QByteArray(1590, 'x');
    write(QStringLiteral("swdata.qv"), content);
    int length = 0;
    int count = 5;
    CheckSwDataHeader(length, count);
    EXPECT_EQ(length, 800);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(read(QStringLiteral("swdata.qv")), content);
}

TEST_F(OlderFilesTest, SwDataHeaderOfUnreadableFileIsNeverWritten)
{
    const QByteArray content("garbage that is not a header");
    write(QStringLiteral("swdata.qv"), content);
    // Reading is forbidden but writing stays allowed, so a wrong decision to write a new header
    // would succeed and destroy the content.
    QFile::setPermissions(file(QStringLiteral("swdata.qv")), QFileDevice::WriteOwner);
    QFile probe(file(QStringLiteral("swdata.qv")));
    // Some accounts, such as root, can read in spite of the permissions, and the case cannot be
    // produced for them.
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    int length = -1;
    int count = -1;
    CheckSwDataHeader(length, count);
    // The same 0 as for a missing file, yet here no header may be written: not being able to read
    // is not the same as being empty.
    EXPECT_EQ(length, 0);
    EXPECT_EQ(count, 0);
    // Read permission has to come back before the comparison, because the helper would otherwise
    // return an empty array.
    QFile::setPermissions(file(QStringLiteral("swdata.qv")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(read(QStringLiteral("swdata.qv")), content);
}

TEST_F(OlderFilesTest, SwDataCountsReadOnlyFromNamedFolder)
{
    // Folder and file are in upper case while the setting below says data2, so the lookup must
    // ignore case.
    QDir(home()).mkpath(QStringLiteral("DATA2"));
    QFile f(path(QStringLiteral("DATA2/SWDATA.QV")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("790  34   ") + blanks(780));
    // Closing writes out the buffered bytes; without it the call below could find a shorter file.
    f.close();
    // A separate settings list, not the one of the current meet, which still names data1. The
    // result 34 shows that the passed list was used.
    QStringList setup(86);
    setup[SetupMeetFolder] = QStringLiteral("data2");
    int length = 0;
    int count = 0;
    ReadSwDataCounts(length, count, setup);
    EXPECT_EQ(length, 790);
    EXPECT_EQ(count, 34);

    // A missing file gives 0 and 0 and is not created.
    setup[SetupMeetFolder] = QStringLiteral("data1");
    // The variables still hold 790 and 34, so the zeros below must come from this call.
    ReadSwDataCounts(length, count, setup);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(folderListing().isEmpty());
}

TEST(SortFixedStrings, SortsByUpperCasedKeyInPlace)
{
    QStringList list{QString(), QStringLiteral("delta"), QStringLiteral("Alpha"), QStringLiteral("charlie"),
                     QStringLiteral("bravo")};
    // The list stands for strings of fixed length, so each element is padded to 30. Element 0 is
    // outside the sort and stays empty.
    for (QString& s : list)
        if (!s.isEmpty())
            s = s.leftJustified(30);
    // The arguments after the list are the number of elements, the 1-based start of the key and
    // its length, so characters 1 to 25 are compared.
    SortFixedStrings(list, 4, 1, 25);
    EXPECT_EQ(list.at(0), QString());
    EXPECT_EQ(list.at(1).trimmed(), QStringLiteral("Alpha"));
    EXPECT_EQ(list.at(2).trimmed(), QStringLiteral("bravo"));
    EXPECT_EQ(list.at(3).trimmed(), QStringLiteral("charlie"));
    EXPECT_EQ(list.at(4).trimmed(), QStringLiteral("delta"));
    EXPECT_EQ(list.at(1).size(), 30);

    // Keys that differ only in case are equal: two of them are never exchanged with each other.
    QStringList same{QString(), QStringLiteral("abc"), QStringLiteral("ABC")};
    SortFixedStrings(same, 2, 1, 3);
    EXPECT_EQ(same.at(1), QStringLiteral("abc"));

    // A key from the middle of the string; 0 or 1 elements change nothing; a count beyond the list
    // is bounded by it.
    QStringList mid{QString(), QStringLiteral("zz2"), QStringLiteral("aa1")};
    // The key is the third character. With a count of 1 there is nothing to compare, so the order
    // stays although "2" is greater than "1".
    SortFixedStrings(mid, 1, 3, 1);
    EXPECT_EQ(mid.at(1), QStringLiteral("zz2"));
    SortFixedStrings(mid, 50, 3, 1);
    EXPECT_EQ(mid.at(1), QStringLiteral("aa1"));
}

// A swimmer record: first, last, team, age, and entry slots (event, seed, hl1, result1, hl2,
// result2, hl3, X mark).
struct Slot {
    // With the blank before the X mark the fields take 3, 10, 5, 10, 5, 10, 5, 1 and 1 bytes, so
    // one slot is 50 bytes long.
    QByteArray event, seed, hl1, res1, hl2, res2, hl3;
    bool x = false;
};

QByteArray swimmer(const QByteArray& first, const QByteArray& last, const QByteArray& team,
                   const QByteArray& age, const QList<Slot>& entrySlots)
{
    // Two blanks, then 10, 20, 20 and 5 bytes for the person make 57. The head is filled up to 90,
    // where the first slot begins. Passing true cuts longer texts so that they cannot shift the
    // next field.
    QByteArray r = "  " + first.leftJustified(10, ' ', true) + last.leftJustified(20, ' ', true) +
                   team.leftJustified(20, ' ', true) + age.leftJustified(5, ' ', true);
    r = r.leftJustified(90, ' ');
    for (const Slot& s : entrySlots) {
        QByteArray slot = s.event.leftJustified(3, ' ', true) + s.seed.leftJustified(10, ' ', true) +
                          s.hl1.leftJustified(5, ' ', true) + s.res1.leftJustified(10, ' ', true) +
                          s.hl2.leftJustified(5, ' ', true) + s.res2.leftJustified(10, ' ', true) +
                          s.hl3.leftJustified(5, ' ', true) + ' ' + (s.x ? 'X' : ' ');
        r += slot;
    }
    // The 90 bytes of the head and 14 slots of 50 give 790. Slots that were not passed stay blank.
    return r.leftJustified(790, ' ', true);
}

// Adds a swdata.qv with four swimmers chosen for their differences in event 5. The tests below
// rely on these exact entries, so a change here affects their counts and columns.
class SwDataEntriesTest : public OlderFilesTest
{
protected:
    void SetUp() override
    {
        OlderFilesTest::SetUp();
        // The header takes the place of record 0, so swimmer n starts at byte n times 790.
        QByteArray content = QByteArray("790  4    ") + blanks(780);
        // 1: entered twice in event 5 (slots 2 and 3) and in event 9.
        content += swimmer("Ann", "Lee", "Sharks", "12 F",
                           {{"9", "1:10.00", "  101", "1:09.00", "  204", "", "", false},
                            {"5", "  31.20", "  203", "  30.55", "  102", "  30.10", "  301", false},
                            {"5", "  99.99", "  999", "  99.99", "", "", "", false}});
        // 2: event 5, no-show, X mark.
        content += swimmer("Robertsons", "Abercrombie12", "Dolphins", "13 M",
                           {{"5", "  32.00", "  104", "NS", "", "", "", true}});
        // 3: not in event 5.
        content += swimmer("Cy", "Ng", "Sharks", "11", {{"6", "  40.00", "  101", "", "", "", "", false}});
        // 4: event 5, a time slower than the seed.
        content +=
            swimmer("Di", "Fox", "Sharks", "12", {{"5", "  29.00", "  105", "  29.50", "", "", "", false}});
        write(QStringLiteral("swdata.qv"), content);
    }
    // The list of swimmer numbers to look at, again with an unused element 0. Reading stops at the
    // count passed with it, here 4.
    const QVector<int> m_swimmers{0, 1, 2, 3, 4};
};

TEST_F(SwDataEntriesTest, Layout1CountsTheFirstMatchingSlotOnce)
{
    QStringList lines(10);
    // Going in, count is the number of swimmers to look at; coming out, it is the number of lines
    // found.
    int count = 4;
    GetSwDataEntries(m_swimmers, lines, count, 5, 1, QStringLiteral("N"));
    EXPECT_EQ(count, 3);
    // These 55 columns come straight from the record's head. The seed adds 13, which gives the
    // width of 68 checked below.
    const QString person1 = QStringLiteral("Ann").leftJustified(10) +
                            QStringLiteral("Lee").leftJustified(20) +
                            QStringLiteral("Sharks").leftJustified(20) + QStringLiteral("12 F ");
    // The seed 31.20 belongs to the first slot for event 5. The second slot for that event holds
    // 99.99, so a later match would be noticed at once.
    EXPECT_EQ(lines.at(1), person1 + QStringLiteral("       31.20 "));
    EXPECT_EQ(lines.at(1).size(), 68);
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("RobertsonsAbercrombie12")));
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("Di        Fox")));
    EXPECT_EQ(lines.at(4), QString());
    // Nothing written to the file by reading it.
    EXPECT_EQ(read(QStringLiteral("swdata.qv")).size(), 5 * 790);
}

TEST_F(SwDataEntriesTest, Layout6DisplayNameAndColumns)
{
    QStringList lines(10);
    int count = 4;
    GetSwDataEntries(m_swimmers, lines, count, 5, 6, QString());
    ASSERT_EQ(count, 3);
    // 3 + 3 characters fit: first name, blank, last name in 22 columns.
    EXPECT_EQ(lines.at(1).mid(23, 22), QStringLiteral("Ann Lee").leftJustified(22));
    EXPECT_EQ(lines.at(1).size(), 82);
    // The last filled result wins: 30.55 is from the first result field, and 1:09.00 from event 9
    // must not appear.
    EXPECT_EQ(lines.at(1).mid(54, 10), QStringLiteral("  30.55   "));
    EXPECT_EQ(lines.at(1).mid(74, 8), QStringLiteral("   1    "));
    // 10 + 13 characters do not: initial, point and last name; column 46 takes the X.
    EXPECT_EQ(lines.at(2).mid(23, 22), QStringLiteral("R.Abercrombie12").leftJustified(22));
    EXPECT_EQ(lines.at(2).mid(45, 1), QStringLiteral("X"));
    EXPECT_EQ(lines.at(2).left(16), QStringLiteral("Dolphins        "));
    EXPECT_EQ(lines.at(2).mid(17, 5), QStringLiteral("13 M "));
}

TEST_F(SwDataEntriesTest, Layout7DropsNoShowsAndMarkedEntries)
{
    QStringList lines(10);
    int count = 4;
    GetSwDataEntries(m_swimmers, lines, count, 5, 7, QString());
    // Swimmer 2 has both NS as result and the X mark, so one line fewer is left than in layout 1.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(lines.at(1).size(), 73);
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("     Di        Fox")));
    // The last 13 columns are the result in 8 and the swimmer's number right-aligned in 5. Callers
    // can use it to get back to the record.
    EXPECT_EQ(lines.at(1).right(13), QStringLiteral("  30.55     1"));
}

TEST_F(SwDataEntriesTest, Layout10MarksSlowerSwimsWhenElement42IsY)
{
    QStringList lines(10);
    int count = 4;
    // The last argument stands for setup element 42. With N the no-show is left out and no swim is
    // marked; with Y it stays in the list and faster swims get an asterisk.
    GetSwDataEntries(m_swimmers, lines, count, 5, 10, QStringLiteral("N"));
    EXPECT_EQ(count, 2); // the NS entry is dropped
    EXPECT_FALSE(lines.at(2).contains(QLatin1Char('*')));

    // Both list and count were changed by the first call, so they are set up again.
    lines = QStringList(10);
    count = 4;
    GetSwDataEntries(m_swimmers, lines, count, 5, 10, QStringLiteral("Y"));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(lines.at(1).size(), 69);
    EXPECT_EQ(lines.at(1).right(14), QStringLiteral("  30.55   102*")); // faster than the seed
    EXPECT_EQ(lines.at(3).size(), 69);
    EXPECT_EQ(lines.at(3).at(68), QLatin1Char(' ')); // 29.50 is slower than 29.00: no mark
    EXPECT_NE(lines.at(2).at(68), QLatin1Char('*')); // X mark set
}

TEST_F(SwDataEntriesTest, LayoutsOutsideTheTableOnlyCount)
{
    // Layouts 1 to 18 build lines. The values on either side still count the matches but leave the
    // caller's list alone.
    for (int layout : {0, 19}) {
        QStringList lines(10);
        int count = 4;
        GetSwDataEntries(m_swimmers, lines, count, 5, layout, QString());
        EXPECT_EQ(count, 3);
        EXPECT_EQ(lines, QStringList(10));
    }
}

TEST_F(SwDataEntriesTest, LinesBeyondTheCallersListAreLeftOut)
{
    QStringList lines(2); // indexes 0 and 1 only
    int count = 4;
    GetSwDataEntries(m_swimmers, lines, count, 5, 2, QString());
    // The count goes on past the end of the list: three swimmers match although there is room for
    // one line. A caller must not use the count as an index without looking at the list's size.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(lines.at(1), QStringLiteral("1"));

    // A count beyond the swimmer list is bounded by it.
    QStringList more(10);
    count = 40;
    GetSwDataEntries(m_swimmers, more, count, 5, 2, QString());
    EXPECT_EQ(count, 3);
    // Layout 2 returns just the swimmer's number, so the third match reads 4.
    EXPECT_EQ(more.at(3), QStringLiteral("4"));
}

TEST_F(SwDataEntriesTest, Layout18TeamCheckAndLayout5PreparedLines)
{
    QStringList lines(10);
    int count = 4;
    GetSwDataEntries(m_swimmers, lines, count, 5, 18, QString());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("1")); // Dolphins after Sharks
    EXPECT_EQ(lines.at(1).size(), 85);

    QStringList prepared(4);
    prepared[0] = QStringLiteral("seed");
    prepared[1] = QStringLiteral("  104 lane line");
    prepared[2] = QStringLiteral("  203 lane line");
    prepared[3] = QStringLiteral("  105 lane line");
    count = 4;
    GetSwDataEntries(m_swimmers, prepared, count, 5, 5, QString());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(prepared.at(2).size(), 82);
    // "  203" is split into heat 2 and lane 03.
    EXPECT_EQ(prepared.at(2).mid(46, 7), QStringLiteral("H2  L03"));
    EXPECT_EQ(prepared.at(2).mid(54, 10), QStringLiteral("  31.20   ")); // seed 8 + 2 blanks
    EXPECT_EQ(prepared.at(1).mid(45, 1), QStringLiteral("X"));
}

TEST_F(SwDataEntriesTest, EveryLayoutBuildsItsWidth)
{
    // The index is the layout number, so the 0 in front is a filler. A changed column in a layout
    // needs its width changed here.
    const int widths[] = {0, 68, 1, 73, 68, 82, 82, 73, 97, 82, 69, 63, 68, 96, 86, 83, 73, 86, 85};
    for (int layout = 1; layout <= 18; ++layout) {
        QStringList lines(3);
        // Layout 5 needs a prepared line that matches swimmer 1's heat and lane; the other layouts
        // write over it. One swimmer is enough, so count is 1 for every layout.
        lines[1] = QStringLiteral("  203 prepared");
        int count = 1;
        GetSwDataEntries(m_swimmers, lines, count, 5, layout, QStringLiteral("Y"));
        EXPECT_EQ(count, 1) << layout;
        EXPECT_EQ(lines.at(1).size(), widths[layout]) << layout;
    }
}

TEST_F(SwDataEntriesTest, Layout13DropsUnlessLineZeroAsksForAll)
{
    QStringList lines(10);
    int count = 4;
    GetSwDataEntries(m_swimmers, lines, count, 5, 13, QString());
    EXPECT_EQ(count, 2);                                        // the no-show is left out
    // The flag 0 means that the entry carries no X mark; swimmer 2 below has a 1 in the same
    // column.
    EXPECT_EQ(lines.at(1).mid(70, 5), QStringLiteral("012 F")); // entry flag, age block
    EXPECT_EQ(lines.at(0), QString());                          // both kept swimmers are Sharks

    lines = QStringList(10);
    lines[0] = QStringLiteral("P");
    count = 4;
    GetSwDataEntries(m_swimmers, lines, count, 5, 13, QString());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("P")); // no team check while line 0 begins with P
    EXPECT_EQ(lines.at(2).mid(70, 15), QStringLiteral("113 M ") + QString(5, QLatin1Char(' ')) +
                                           QStringLiteral("2   ")); // flag, age, heat-lane 2, number
}

// ---- E<n> ----------------------------------------------------------------------------------------

TEST_F(OlderFilesTest, EventFileRoundTripClosesGapsAndKeepsListsApart)
{
    // Of the five values after the unused element, 0 and -3 are dropped and the rest move
    // together, so 7, 12 and 5 are stored with a count of 3.
    ASSERT_TRUE(WriteEventFile(12, 5, QVector<int>{0, 7, 0, 12, -3, 5}, 1));
    QByteArray bytes = read(QStringLiteral("E12"));
    // Records are 5 bytes long and numbered from 1, so record 4 starts at byte 15.
    auto rec = [&](int r) { return bytes.mid((r - 1) * 5, 5); };
    EXPECT_EQ(rec(1), QByteArray("3    "));
    // List 1 has its count in record 1 and its values in every third record after it: 4, 7 and 10.
    // The records between leave room for other lists, so ten records, 50 bytes, hold three values.
    EXPECT_EQ(rec(4), QByteArray("7    "));
    EXPECT_EQ(rec(7), QByteArray("12   "));
    EXPECT_EQ(rec(10), QByteArray("5    "));
    EXPECT_EQ(bytes.size(), 50);

    // Written into the existing file. Reading list 1 again afterwards shows that its records were
    // not touched.
    ASSERT_TRUE(WriteEventFile(12, 2, QVector<int>{0, 40, 41}, 2));
    QVector<int> values;
    int count = -1;
    ReadEventFile(12, values, count, 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values, (QVector<int>{0, 7, 12, 5}));
    ReadEventFile(12, values, count, 2);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(values, (QVector<int>{0, 40, 41}));
}

TEST_F(OlderFilesTest, MissingEventFileReadsEmptyAndIsNotCreated)
{
    QVector<int> values{0, 1, 2};
    int count = 9;
    ReadEventFile(4, values, count, 1);
    EXPECT_EQ(count, 0);
    // A missing file still gives a list of 11 elements, so a caller must go by count and not by
    // the size.
    EXPECT_EQ(values.size(), 11);
    EXPECT_TRUE(folderListing().isEmpty());
}

// ---- names.qv, item files ------------------------------------------------------------------------

QByteArray itemRecord(const QByteArray& a, const QByteArray& b, const QByteArray& c, const QByteArray& d)
{
    // The fields of 20, 20, 8 and 8 bytes each have a blank after them, which makes a record of 60
    // bytes.
    return a.leftJustified(20, ' ', true) + ' ' + b.leftJustified(20, ' ', true) + ' ' +
           c.leftJustified(8, ' ', true) + ' ' + d.leftJustified(8, ' ', true) + ' ';
}

TEST_F(OlderFilesTest, ItemListsKeepItemsWithATime)
{
    // The first value is the number of names. Names may be separated by commas or line ends and
    // may be quoted, and the blanks around them are dropped.
    write(QStringLiteral("names.qv"),
          "3\r\n\"POOL RECORD\",  MEET RECORD \r\nA VERY LONG ITEM NAME HERE\r\n");
    // Event 2 -> record 3.
    write(QStringLiteral("item1.qv"),
          QByteArray(120, 'z') + itemRecord("SMITH", "SHARKS", "  59.10", "2019"));
    // NT is not a time, so the second item is left out, and its name goes with it.
    write(QStringLiteral("item2.qv"), QByteArray(120, 'z') + itemRecord("JONES", "DOLPHINS", "NT", "2018"));
    write(QStringLiteral("ITEM3.QV"), QByteArray(120, 'z') + itemRecord("LEE", "RAYS", "1:01.22", "2020"));
    QStringList names;
    QStringList texts;
    int count = -1;
    ReadItemLists(names, texts, count, 2);
    EXPECT_EQ(count, 2);
    // Six places and the unused element 0, whatever the count.
    ASSERT_EQ(names.size(), 7);
    ASSERT_EQ(texts.size(), 7);
    // A name is padded or cut to 15 characters, and a mark follows as the 16th.
    EXPECT_EQ(names.at(1), QStringLiteral("POOL RECORD    #"));
    EXPECT_EQ(texts.at(1), QStringLiteral("SMITH").leftJustified(20) + QStringLiteral(" ") +
                               QStringLiteral("SHARKS").leftJustified(20) +
                               QStringLiteral("   59.10  2019    "));
    EXPECT_EQ(texts.at(1).size(), 59);
    EXPECT_EQ(names.at(2), QStringLiteral("A VERY LONG ITE%")); // the third name moved up
    EXPECT_TRUE(texts.at(2).startsWith(QStringLiteral("LEE ")));

    // A record beyond the end of an item file is unwritten; nothing is created by reading.
    ReadItemLists(names, texts, count, 50);
    EXPECT_EQ(count, 0);
    // The names file and three item files, the same four that the test wrote.
    EXPECT_EQ(folderListing().size(), 4);
}

TEST_F(OlderFilesTest, ItemListsHoldSixNamesAtMost)
{
    QByteArray list = "8";
    for (int i = 1; i <= 8; ++i) {
        list += ",N" + QByteArray::number(i);
        // Event 0 uses the first record, so no filler is needed in front.
        write(QStringLiteral("item%1.qv").arg(i), itemRecord("A", "B", "1.00", "D"));
    }
    write(QStringLiteral("names.qv"), list + "\r\n");
    QStringList names;
    QStringList texts;
    int count = 0;
    ReadItemLists(names, texts, count, 0);
    // The file announces eight names and all eight items have a time, but the lists end at six.
    EXPECT_EQ(count, 6);
    EXPECT_EQ(names.size(), 7);
    EXPECT_EQ(names.at(6), QStringLiteral("N6             ^"));
}

// ---- RELAY<n>.QV, SP<x><n>.QV --------------------------------------------------------------------

TEST_F(OlderFilesTest, RelayFileLinesAndPadding)
{
    struct Case {
        int lines;
        int count;
        int upper; // last index of the list
    };
    // One line counts as no content. Five lines are filled up to 11, while 11 or more give a list
    // with 50 as last index. For 1500 lines reading stops at 1001, and the list then goes up to
    // 1050.
    for (const Case c :
         {Case{1, 0, 50}, Case{5, 5, 11}, Case{11, 11, 50}, Case{22, 22, 50}, Case{1500, 1001, 1050}}) {
        QByteArray content;
        for (int i = 1; i <= c.lines; ++i)
            content += "LINE " + QByteArray::number(i) + "\r\n";
        write(QStringLiteral("RELAY3.QV"), content);
        int count = -1;
        QStringList lines;
        ReadRelayFile(count, lines, 3);
        EXPECT_EQ(count, c.count) << c.lines;
        EXPECT_EQ(lines.size() - 1, c.upper) << c.lines;
        if (c.count > 0) {
            // The last counted line is compared by its number, which would show a line that was
            // skipped or read twice.
            EXPECT_EQ(lines.at(c.count), QStringLiteral("LINE %1").arg(c.count));
        }
        if (c.lines == 5) {
            // The filled-up lines consist of 24 blanks, not of empty texts.
            for (int i = 6; i <= 11; ++i)
                EXPECT_EQ(lines.at(i), QString(24, QLatin1Char(' ')));
        }
    }
    int count = -1;
    QStringList lines;
    ReadRelayFile(count, lines, 4); // missing
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("RELAY4.QV"))));
}

TEST_F(OlderFilesTest, SplitFileItemsRightAlignedInEight)
{
    // Two items on one line and a quoted one on the next give three values. The lower-case name
    // must be found as well.
    write(QStringLiteral("spB7.qv"), "1:02.34,28.15\r\n\"  12345.678901\"\r\n");
    int count = -1;
    QStringList values;
    ReadSplitFile(count, values, 7, QStringLiteral("B"));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values.at(1), QStringLiteral(" 1:02.34"));
    EXPECT_EQ(values.at(2), QStringLiteral("   28.15"));
    // Longer items keep their last 8 characters, so the start of "12345.678901" is lost.
    EXPECT_EQ(values.at(3), QStringLiteral("5.678901"));

    write(QStringLiteral("SPB8.QV"), "28.15\r\n");
    ReadSplitFile(count, values, 8, QStringLiteral("B"));
    // A file with a single item counts as empty, like a relay file with one line.
    EXPECT_EQ(count, 0);

    // A prefix cannot lead out of the meet folder.
    ReadSplitFile(count, values, 7, QStringLiteral("/../data1/spB"));
    EXPECT_EQ(count, 0);
}

} // namespace
