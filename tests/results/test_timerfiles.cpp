/*
 * Checks how timing-system files are named and how their bytes become one result string per lane.
 * The readers take raw bytes, from a fixture on disk or written inline, and return a struct whose
 * laneTimes is indexed by lane number; where a whole list is compared it has 13 entries and index
 * 0 is empty. For button and watch files a lane rule first reduces up to three times to one, which
 * then appears as an eight-character field. The readers differ in rounding, in their no-time
 * marker and in what lanes past the limit hold, so an expectation for one cannot be carried over
 * to another. The closing tests feed the same kinds of text to the IST, Wireless Timing and
 * Dolphin readers and check the note built from their unreadable fields.
 */
#include "results/timerfiles.h"
#include "support/testpaths.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace timerfiles;

namespace
{
// The path is joined from adjacent string literals, so CORVALEN_FIXTURES must itself be a literal.
// A file that won't open is reported with its name, but the test goes on with empty bytes: EXPECT
// is used because the fatal ASSERT macros need a function returning void.
QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(CORVALEN_FIXTURES "/timing/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Parentheses matter here: this is the constructor taking a count and a character. In IST strings
// these eight blanks fill the leading mark column when a lane has neither DQ nor NT.
const QString kBlank8 = QString(8, QLatin1Char(' '));
// Centred in eight characters, as the Wireless Timing and Dolphin readers write it. The tym reader
// right-aligns its marks, so its test spells them out instead.
const QString kScr = QStringLiteral("   SCR  ");
} // namespace

TEST(TimerFileNames, BuiltFromTheBoxesNumbers)
{
    EXPECT_EQ(istPattern(7, 3, QStringLiteral("P")), QString::fromLatin1("??"
                                                                         "?-007-03P????.gen"));
    EXPECT_EQ(istPattern(7, 3, QStringLiteral("F")), QString::fromLatin1("??"
                                                                         "?-007-03F????.gen"));
    // Numbers too wide for their place keep their last digits: event 1234 becomes 234. Heat 0 is
    // still written, as 00.
    EXPECT_EQ(istPattern(1234, 0, QStringLiteral("F")), QString::fromLatin1("??"
                                                                            "?-234-00F????.gen"));

    struct Case {
        const char* round;
        int event, heat, race;
        const char* mask;
    } cases[] = {
        {"F", 5, 3, 0, "F00503????.WTS"},   {"P", 5, 3, 0, "P00503????.WTS"},
        {"F", 5, 3, 12, "F?????0012.WTS"},  {"F", 5, 0, 0, "F?????0000.WTS"},
        {"F", 5, 123, 0, "F00523????.WTS"}, {"F", 1234, 3, 0, "F23403????.WTS"},
        {"F", 5, -2, -7, "F?????0000.WTS"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wtsMask(QString::fromLatin1(c.round), c.event, c.heat, c.race), QString::fromLatin1(c.mask))
            << c.mask;

    // The round comes before the heat in this call, while istPattern takes event, heat, round.
    EXPECT_EQ(tymName(12, QStringLiteral("P"), 3), QStringLiteral("EV012P03.tym"));
    EXPECT_EQ(tymName(7, QStringLiteral("F"), 3), QStringLiteral("EV007F03.tym"));
}

TEST(TimerFileTimes, TheEightCharacterTimeField)
{
    // The field is minutes in two places, a colon, then seconds in five, padded with blanks. Below
    // a minute the extra decimals are cut (25.349 gives 25.34); from a minute up the whole value
    // is rounded before it is split, so 659.996 becomes 660.00 and then 11:00.00. Text that is no
    // time, or that rounds to 6000 seconds, gives eight blanks.
    struct Case {
        const char* seconds;
        const char* field;
    } cases[] = {
        {"9.87", "  : 9.87"},    {"59.99", "  :59.99"}, {"60", " 1:00.00"},    {"60.00", " 1:00.00"},
        {"125.5", " 2:05.50"},   {"75.45", " 1:15.45"}, {"600.5", "10:00.50"}, {"605.1", "10:05.10"},
        {"25.349", "  :25.34"},  {"37.5", "  :37.50"},  {"9.8", "  : 9.80"},   {"25.3", "  :25.30"},
        {"1:05.43", " 1:05.43"}, {"Gold", "        "},
        // Rounded as a whole, so the seconds never read 60; 100 minutes or more fit no field.
        {"659.996", "11:00.00"}, {"119.995", " 2:00.00"}, {"659.994", "10:59.99"}, {"5999.99", "99:59.99"},
        {"5999.995", "        "}, {"6000", "        "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeField(QString::fromLatin1(c.seconds)), QString::fromLatin1(c.field)) << c.seconds;
}

TEST(IstReader, LaneAndBackupStringsOfAHandMadeFile)
{
    // The second argument is the number of lanes in the meet, here 8, which is why the entries
    // from lane 9 on are expected empty.
    const IstRead r = readIst(fixture("IST-007-03P0001.gen"), 8);
    EXPECT_EQ(r.headerEvent, QStringLiteral("7"));
    EXPECT_EQ(r.headerHeat, QStringLiteral("3"));
    // The header says how many time fields each lane line has. A lane's string is its mark column
    // followed by up to that many eight-character times.
    EXPECT_EQ(r.fields, 2);
    EXPECT_TRUE(r.timesReceived);
    EXPECT_TRUE(r.backupsPresent);
    // Compared as a whole, so length counts as well as content. A mark and a time can stand
    // together, as in lane 2, where DQ fills the first eight characters and :31.02 the next eight.
    const QStringList lanes = {
        QString(),
        kBlank8 + QStringLiteral("  :29.87 1:05.43"),
        QStringLiteral("   DQ     :31.02"),
        QStringLiteral("   NT   "),
        QStringLiteral("   DQ   "), // "Q" alone stays a disqualification
        kBlank8 + QStringLiteral("  : 9.87  :59.99"),
        kBlank8 + QStringLiteral(" 1:00.00 2:05.50"),
        kBlank8 + QStringLiteral("10:00.50"),
        kBlank8,   // a backup but no time: not NT
        QString(), // past the meet's lanes: not read
        QString(),
        QString(),
        QString(),
    };
    EXPECT_EQ(r.laneTimes, lanes);
    EXPECT_EQ(r.backups.value(1), kBlank8 + QStringLiteral(" 1:05.40 1:05.46"));
    // A lane within the meet but without backups holds the blank mark column, while lane 9, past
    // the limit, compares equal to an empty string.
    EXPECT_EQ(r.backups.value(2), kBlank8);
    EXPECT_EQ(r.backups.value(8), kBlank8 + QStringLiteral(" 1:01.20"));
    EXPECT_EQ(r.backups.value(9), QString());
}

TEST(IstReader, HeaderWithoutFieldsAndShortFiles)
{
    // With zero fields in the header the 25.00 on the lane line is not taken, and all thirteen
    // entries stay empty.
    IstRead r = readIst(QByteArrayLiteral("7;3;0\r\n;25.00\r\n"), 6);
    EXPECT_EQ(r.fields, 0);
    EXPECT_FALSE(r.timesReceived);
    EXPECT_EQ(r.laneTimes, QStringList(13));

    // Fewer lane lines than lanes: the lanes past the file's end get nothing (an empty line is NT);
    // LF alone ends a line too.
    r = readIst(QByteArrayLiteral("7;3;1\n;25.00\n\n"), 4);
    // Lane 1 takes ";25.00" and lane 2 the empty line. The last LF only ends lane 2's line; were
    // it to start another, lane 3 would read NT.
    EXPECT_EQ(r.laneTimes.value(1), kBlank8 + QStringLiteral("  :25.00"));
    EXPECT_EQ(r.laneTimes.value(2), QStringLiteral("   NT   "));
    EXPECT_EQ(r.laneTimes.value(3), QString());
    EXPECT_EQ(r.laneTimes.value(4), QString());

    // Lanes above twelve are never read, whatever the meet says.
    r = readIst(QByteArrayLiteral("7;3;1\r\n") + QByteArray(";25.00\r\n").repeated(14), 14);
    // value() returns an empty string for an index out of range, so the size is checked directly
    // to show that no thirteenth lane was added.
    EXPECT_EQ(r.laneTimes.size(), 13);
    EXPECT_EQ(r.laneTimes.value(12), kBlank8 + QStringLiteral("  :25.00"));
}

TEST(WtsReader, LaneRuleAveragesHalfUpAndNotes)
{
    // Two equal times win wherever they stand. Three different ones are averaged: 25.31, 25.35 and
    // 25.40 sum to 76.06, and a third of that is 25.3533, giving 25.35. Two times are averaged
    // with halves going up, one stands as it is, and "0" counts as no press. The result is plain
    // seconds; minutes appear only once it is laid out as a field.
    struct Case {
        const char* b1;
        const char* b2;
        const char* b3;
        const char* time;
    } cases[] = {
        {"25.34", "25.34", "25.50", "25.34"},
        {"25.50", "25.34", "25.34", "25.34"},
        {"25.31", "25.35", "25.40", "25.35"},
        {"25.34", "25.35", "25.37", "25.35"}, // 25.3533
        {"25.34", "25.35", "", "25.35"},
        {"", "25.34", "25.35", "25.35"}, // 25.345 up
        {"25.34", "", "", "25.34"},
        {"", "", "75.45", "75.45"},
        {"0", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            wtsLaneTime(QString::fromLatin1(c.b1), QString::fromLatin1(c.b2), QString::fromLatin1(c.b3)),
            QString::fromLatin1(c.time))
            << c.b1 << "/" << c.b2 << "/" << c.b3;
}

TEST(WtsReader, HandMadeRaceFileWithLanesTenToTwelve)
{
    // The arguments after the bytes are the number of buttons expected per lane, then the number
    // of lanes.
    const WtsRead r = readWts(fixture("F005030012.WTS"), 3, 12);
    // Fatal, because the lane and note checks below mean nothing unless the file was read.
    ASSERT_EQ(r.outcome, WtsRead::Outcome::Read);
    EXPECT_EQ(r.laneTimes.value(1), QStringLiteral("  :25.34"));
    EXPECT_EQ(r.laneTimes.value(2), QStringLiteral("  :25.35")); // 25.345 half up
    EXPECT_EQ(r.laneTimes.value(3), QStringLiteral("  :25.35"));
    EXPECT_EQ(r.laneTimes.value(4), QStringLiteral("  :25.36"));
    EXPECT_EQ(r.laneTimes.value(5), kScr);
    EXPECT_EQ(r.laneTimes.value(10), QStringLiteral("  :31.11"));
    EXPECT_EQ(r.laneTimes.value(11), QStringLiteral("  :32.00"));
    EXPECT_EQ(r.laneTimes.value(12), QStringLiteral(" 1:15.45"));
    QStringList notes;
    for (const Note& n : r.notes) {
        EXPECT_EQ(n.title, QStringLiteral("NOTE"));
        notes << n.text;
    }
    // Lanes 1 and 3 get no note, nor does lane 5, which has no time at all: a note needs at least
    // one press but fewer than the setting.
    EXPECT_EQ(notes, (QStringList{
                         QStringLiteral("Only TWO buttons pushed for lane 2."),
                         QStringLiteral("Only ONE button pushed for lane 4."),
                         QStringLiteral("Only TWO buttons pushed for lane 10."),
                         QStringLiteral("Only ONE button pushed for lane 11."),
                         QStringLiteral("Only ONE button pushed for lane 12."),
                     }));
}

TEST(WtsReader, NotesFollowTheButtonsSetting)
{
    // Lane 6 stands before lane 4 so that the expected notes show file order, not lane order.
    const QByteArray race = QByteArrayLiteral("6;B1;25.40\r\n4;B1;25.34\r\n4;B2;25.35\r\n");
    const auto notesFor = [&](int setting) {
        QStringList out;
        for (const Note& n : readWts(race, setting, 6).notes)
            out << n.text;
        return out;
    };
    // A lane is noted when its presses fall short of the setting: with 2, lane 6's single press is
    // short and lane 4's two are enough; with 3, both are short.
    EXPECT_EQ(notesFor(1), QStringList());
    EXPECT_EQ(notesFor(2), QStringList{QStringLiteral("Only ONE button pushed for lane 6.")});
    EXPECT_EQ(notesFor(3), (QStringList{QStringLiteral("Only ONE button pushed for lane 6."),
                                        QStringLiteral("Only TWO buttons pushed for lane 4.")}));
}

TEST(WtsReader, GroupsPressesAndFilesWithoutTimes)
{
    // Lane 2 comes back: its second group's time stands. Button 0 is no press, button 5 no effect.
    WtsRead r = readWts(
        QByteArrayLiteral(" 2;B1;25.00; \r\n3;B1;26.00\r\n2;B1;27.00\r\n2;B0;28.00\r\n2;B5;29.00\r\n"), 1, 4);
    ASSERT_EQ(r.outcome, WtsRead::Outcome::Read);
    // If the two groups of lane 2 were pooled, 25.00 and 27.00 would average to 26.00. Counting
    // button 0 or 5 would move the result away from 27.00 too.
    EXPECT_EQ(r.laneTimes.value(2), QStringLiteral("  :27.00"));
    EXPECT_EQ(r.laneTimes.value(3), QStringLiteral("  :26.00"));
    // Lane 4 is in the meet but missing from the file, so it gets the marker; lane 5 lies past the
    // limit of 4 and stays empty.
    EXPECT_EQ(r.laneTimes.value(4), kScr);
    EXPECT_EQ(r.laneTimes.value(5), QString());

    // A file with no bytes is told apart from one with lines but nothing usable: a press without a
    // time, lane 0, or a lane that is no number.
    EXPECT_EQ(readWts(QByteArray(), 1, 6).outcome, WtsRead::Outcome::Empty);
    EXPECT_EQ(readWts(QByteArrayLiteral("1;B1\r\n"), 1, 6).outcome, WtsRead::Outcome::NoTimes);
    EXPECT_EQ(readWts(QByteArrayLiteral("0;B1;25.00\r\n"), 1, 6).outcome, WtsRead::Outcome::NoTimes);
    EXPECT_EQ(readWts(QByteArrayLiteral("x;B1;25.00\r\n"), 1, 6).outcome, WtsRead::Outcome::NoTimes);
}

TEST(DolphinReader, HandMadeRaceFileReadToTheEnd)
{
    const DolphinRace r = readDolphinRace(fixture("002-171226-0015.do3"), 12);
    ASSERT_FALSE(r.damaged);
    const QStringList lanes = {
        QString(),
        QStringLiteral("  :25.34"),
        QStringLiteral("  :25.34"),
        QStringLiteral("  :25.36"),
        QStringLiteral("  :25.40"),
        QStringLiteral("  :25.36"),
        QStringLiteral("  :25.37"),
        kScr,
        QStringLiteral(" 1:05.43"),
        QStringLiteral("  : 9.87"),
        QStringLiteral("  :25.00"),
        QStringLiteral("  :26.00"),
        QStringLiteral("  :27.15"),
    };
    EXPECT_EQ(r.laneTimes, lanes);

    // A pool of 8 lanes: lanes past it are passed over and keep the marker.
    const DolphinRace eight = readDolphinRace(fixture("002-171226-0015.do3"), 8);
    // Lane 9 has a time in the file, yet it reads SCR here, where the IST and Wireless Timing
    // readers leave lanes past the limit empty.
    EXPECT_EQ(eight.laneTimes.value(8), QStringLiteral(" 1:05.43"));
    EXPECT_EQ(eight.laneTimes.value(9), kScr);
}

TEST(DolphinReader, LaneRuleDiffersFromTheWirelessOne)
{
    // Three different watches: their mean cut to hundredths; the wireless rule rounds it.
    EXPECT_EQ(dolphinLaneTime(QStringLiteral("25.34"), QStringLiteral("25.35"), QStringLiteral("25.37")),
              QStringLiteral("25.35"));
    // The mean is 25.345: cut it is 25.34, while wtsLaneTime rounds the same pair up to 25.35.
    EXPECT_EQ(dolphinLaneTime(QStringLiteral("25.34"), QStringLiteral("25.35"), QString()),
              QStringLiteral("25.34"));
    EXPECT_EQ(wtsLaneTime(QStringLiteral("25.34"), QStringLiteral("25.35"), QString()),
              QStringLiteral("25.35"));
    // The -1 must not enter a mean, since (0.5 + 0.5 - 1) / 3 would be 0. A result below one
    // second has no leading zero.
    EXPECT_EQ(dolphinLaneTime(QStringLiteral("0.5"), QStringLiteral("0.5"), QStringLiteral("-1")),
              QStringLiteral(".50"));
    // A single watch passes through with all its decimals; cutting to hundredths happens later,
    // when the lane's field is made.
    EXPECT_EQ(dolphinLaneTime(QString(), QStringLiteral("25.346"), QString()), QStringLiteral("25.346"));
}

TEST(DolphinReader, EmptyOrHeaderOnlyIsDamaged)
{
    EXPECT_TRUE(readDolphinRace(QByteArray(), 8).damaged);
    EXPECT_TRUE(readDolphinRace(QByteArrayLiteral("Session 2\r\n"), 8).damaged);
    // One lane line is enough for the file to count as undamaged, even without any watch times;
    // that lane then reads SCR.
    const DolphinRace r = readDolphinRace(QByteArrayLiteral("Session 2\r\n5\r\n"), 8);
    EXPECT_FALSE(r.damaged);
    EXPECT_EQ(r.laneTimes.value(5), kScr);
}

TEST(TymReader, HandMadeHeatFile)
{
    const TymRead r = readTym(fixture("EV012P03.tym"), 12);
    ASSERT_FALSE(r.corrupt);
    // The heat comes from the second line of the file, not from its name.
    EXPECT_EQ(r.heat, 3);
    EXPECT_EQ(r.laneTimes.value(1), QStringLiteral(" 1:02.45"));
    EXPECT_EQ(r.laneTimes.value(2), QStringLiteral("  :59.99"));
    EXPECT_EQ(r.laneTimes.value(3), QString());
    // Marks are right-aligned in this format, unlike the centred ones of the other readers.
    EXPECT_EQ(r.laneTimes.value(4), QStringLiteral("      DQ"));
    EXPECT_EQ(r.laneTimes.value(5), QStringLiteral("     SCR"));
    EXPECT_EQ(r.laneTimes.value(6), QStringLiteral("     SCR"));
}

TEST(TymReader, CorruptFilesPlaceNothing)
{
    // In order: lane 13, a blank line between lanes, a first line that is not the 12 passed in, no
    // heat line, heat 1000, heat 0, and lane 00.
    const char* corrupt[] = {
        "12\r\n3\r\n13 1:00.00\r\n",     "12\r\n3\r\n01 01:00.00\r\n\r\n02 01:00.00\r\n",
        "11\r\n3\r\n01 01:00.00\r\n",    "12\r\n",
        "12\r\n1000\r\n01 01:00.00\r\n", "12\r\n0\r\n",
        "12\r\n3\r\n00 01:00.00\r\n",
    };
    for (const char* file : corrupt) {
        const TymRead r = readTym(QByteArray(file), 12);
        EXPECT_TRUE(r.corrupt) << file;
        // Nothing read before the fault may remain: in the second file lane 1 is good and comes
        // before the blank line, yet its entry is empty. QStringList(13) is thirteen empty
        // strings.
        EXPECT_EQ(r.laneTimes, QStringList(13)) << file;
    }
    // The second line names the heat whatever the file's name says; a later line of a lane replaces it.
    const TymRead r =
        readTym(QByteArrayLiteral(" 12 \r\n4\r\n11 00:31.00\r\n 3  10:02.45\r\n11 00:32.00\r\n"), 12);
    // Blanks around the first line's number are accepted, and so is a lane number padded with a
    // blank instead of a zero.
    ASSERT_FALSE(r.corrupt);
    EXPECT_EQ(r.heat, 4);
    EXPECT_EQ(r.laneTimes.value(11), QStringLiteral("  :32.00"));
    EXPECT_EQ(r.laneTimes.value(3), QStringLiteral("10:02.45"));
}

// Each reader of a time field reads the time its text writes, whatever its width: one decimal,
// three decimals (cut to hundredths below a minute), a minutes part, and text that is no time.
TEST(TimerFileTimes, EveryReaderReadsTheTimeTheTextWrites)
{
    struct Case {
        const char* text;
        const char* field; // eight blanks: no time
    } cases[] = {
        {"37.5", "  :37.50"},    {"25.3", "  :25.30"},  {"9.87", "  : 9.87"}, {"9.8", "  : 9.80"},
        {"25.346", "  :25.34"},  {"59.99", "  :59.99"}, {"60", " 1:00.00"},   {"125.5", " 2:05.50"},
        {"1:05.43", " 1:05.43"}, {"Gold", "        "},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QString field = QString::fromLatin1(c.field);
        const bool time = field.trimmed().size() > 0;
        // Braces make a list holding the number 2; parentheses would make a list of two zeros.
        // Lane 1 has a good 30.00 in each file below, so only lane 2 can be reported.
        const QList<int> unreadable = time ? QList<int>{} : QList<int>{2};

        // IST: lane 2 of a one-field file.
        const IstRead ist = readIst(QByteArray("7;3;1\r\n;30.00\r\n;") + text.toLatin1() + "\r\n", 2);
        // IST puts the mark column in front of the time, so a readable lane is sixteen characters
        // here, against eight for the other two readers.
        EXPECT_EQ(ist.laneTimes.value(2), time ? kBlank8 + field : QStringLiteral("   NT   "))
            << "IST " << c.text;
        EXPECT_EQ(ist.unreadableLanes, unreadable) << "IST " << c.text;

        // Wireless Timing: one button for lane 2.
        const WtsRead wts = readWts(QByteArray("1;B1;;30.00\r\n2;B1;;") + text.toLatin1() + "\r\n", 1, 2);
        EXPECT_EQ(wts.laneTimes.value(2), time ? field : kScr) << "WTS " << c.text;
        EXPECT_EQ(wts.unreadableLanes, unreadable) << "WTS " << c.text;

        // Dolphin: one watch for lane 2.
        const DolphinRace dolphin =
            readDolphinRace(QByteArray("Session 1\r\n1;30.00;;\r\n2;") + text.toLatin1() + ";;\r\n", 2);
        EXPECT_EQ(dolphin.laneTimes.value(2), time ? field : kScr) << "Dolphin " << c.text;
        EXPECT_EQ(dolphin.unreadableLanes, unreadable) << "Dolphin " << c.text;

        // The value the text writes, which the shown text and the placing follow.
        const std::optional<double> seconds = fileSeconds(text);
        EXPECT_EQ(seconds.has_value(), time) << c.text;
    }
    // One minute is 60 seconds, so 60 + 5.43 gives 65.43.
    EXPECT_DOUBLE_EQ(fileSeconds(QStringLiteral("1:05.43")).value_or(0), 65.43);
    EXPECT_DOUBLE_EQ(fileSeconds(QStringLiteral(" 37.5 ")).value_or(0), 37.5);
    // Either no value or a value of zero passes, and testing the optional first keeps value() from
    // throwing. A colon needs minutes before it, so ":30.00" is no time although a padded field
    // looks much like it; a decimal comma and trailing letters are refused as well.
    for (const char* none : {"", "Gold", "1.2.3", ":30.00", "30,50", "12a"})
        EXPECT_FALSE(fileSeconds(QString::fromLatin1(none)) &&
                     fileSeconds(QString::fromLatin1(none)).value() > 0)
            << none;
}

// The note says lane by lane what was taken: the lane's other times where one was read, else the
// lane's outcome (blank for IST, SCR for Wireless Timing and Dolphin, their no-time marker). A time
// of 100 minutes or more is no time, named as such.
TEST(TimerFileTimes, TheUnreadableLaneNoteSaysWhatEachLaneTook)
{
    const QString other = QStringLiteral("the lane's other times were used.");
    // Each row spoils one field of lane 1 and gives bytes for one reader only. An unreadable field
    // leaves no gap: "abc;65.43" yields the mark column and then 1:05.43 directly. The rest follow
    // the lane rule without it: 30.10 and 30.20 average to 30.15, and beside 6000.00 the lone
    // 30.10 stands.
    struct Case {
        const char* what;
        QByteArray ist, wts, dolphin; // lane 1 of each reader
        QString lane1;                // lane 1's string in each reader ("" to skip that reader)
        const char* reader;
        QString note;
    } const cases[] = {
        {"IST, another field read", "7;3;2\r\n;abc;65.43\r\n", {}, {}, kBlank8 + " 1:05.43", "IST",
         "Lane 1: a field \"abc\" could not be read; " + other},
        {"IST, none read", "7;3;1\r\n;abc\r\n", {}, {}, QStringLiteral("   NT   "), "IST",
         QStringLiteral("Lane 1: a field \"abc\" could not be read; the lane was taken as blank.")},
        {"IST, 100 minutes", "7;3;1\r\n;6000\r\n", {}, {}, QStringLiteral("   NT   "), "IST",
         QStringLiteral("Lane 1: a field \"6000\" of 100 minutes or more could not be read; the lane was taken as "
                        "blank.")},
        {"WTS, one of three buttons", {}, "1;B1;;abc\r\n1;B2;;30.10\r\n1;B3;;30.20\r\n", {},
         QStringLiteral("  :30.15"), "WTS", "Lane 1: a field \"abc\" could not be read; " + other},
        {"WTS, none read", {}, "1;B1;;abc\r\n", {}, kScr, "WTS",
         QStringLiteral("Lane 1: a field \"abc\" could not be read; the lane was taken as SCR.")},
        {"WTS, 100 minutes", {}, "1;B1;;6000.00\r\n1;B2;;30.10\r\n", {}, QStringLiteral("  :30.10"), "WTS",
         "Lane 1: a field \"6000.00\" of 100 minutes or more could not be read; " + other},
        {"Dolphin, another watch read", {}, {}, "Session 1\r\n1;25.30;x;\r\n", QStringLiteral("  :25.30"),
         "Dolphin", "Lane 1: a field \"x\" could not be read; " + other},
        {"Dolphin, none read", {}, {}, "Session 1\r\n1;x;;\r\n", kScr, "Dolphin",
         QStringLiteral("Lane 1: a field \"x\" could not be read; the lane was taken as SCR.")},
    };
    for (const Case& c : cases) {
        // All rows share the same checks, so the row's description is attached to any failure.
        SCOPED_TRACE(c.what);
        const QString reader = QString::fromLatin1(c.reader);
        QString lane1;
        QList<UnreadableLane> unreadable;
        if (reader == QLatin1String("IST")) {
            const IstRead r = readIst(c.ist, 1);
            lane1 = r.laneTimes.value(1);
            unreadable = r.unreadable;
            EXPECT_EQ(r.unreadableLanes, QList<int>{1});
        } else if (reader == QLatin1String("WTS")) {
            const WtsRead r = readWts(c.wts, 3, 1);
            lane1 = r.laneTimes.value(1);
            unreadable = r.unreadable;
            EXPECT_EQ(r.unreadableLanes, QList<int>{1});
        } else {
            const DolphinRace r = readDolphinRace(c.dolphin, 1);
            lane1 = r.laneTimes.value(1);
            unreadable = r.unreadable;
            EXPECT_EQ(r.unreadableLanes, QList<int>{1});
        }
        EXPECT_EQ(lane1, c.lane1);
        EXPECT_EQ(unreadableLanesNote(unreadable), c.note);
    }
    // Several lanes: one line each.
    EXPECT_EQ(unreadableLanesNote({{2, QStringLiteral("abc"), false, QString()},
                                   {5, QStringLiteral("x"), false, QStringLiteral("blank")}}),
              "Lane 2: a field \"abc\" could not be read; " + other +
                  "\rLane 5: a field \"x\" could not be read; the lane was taken as blank.");
}
