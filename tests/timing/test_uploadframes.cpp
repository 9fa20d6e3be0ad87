/*
 * Pins down, byte by byte, the frames the daktronics and colorado functions build for a console,
 * and which replies they accept. Nothing is sent: each test calls the builders directly and
 * compares the result with literal bytes. The builders also supply the replies, which are then
 * cut, lengthened or altered to see them refused. The Daktronics tests go from requests through
 * meet file names to event records, and the Colorado tests from frames through replies to the
 * codes that go into an event frame.
 */
#include "timing/colorado.h"
#include "timing/daktronics.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace
{
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// An event line as the event lists write it: sex (1-8), low (10-11), high (13-14), distance
// (16-19), stroke (21-40), course (48), senior (49), IR (50), format (51).
QString eventLine(const char* sex, const char* low, const char* high, const char* distance, const char* stroke,
                  char senior = ' ', char ir = 'I', char format = '1')
{
    // Cuts or pads each text to its width, so a short stroke name cannot shift the columns after
    // it.
    const auto cut = [](const char* t, int n) { return QString::fromLatin1(t).leftJustified(n, QLatin1Char(' '), true); };
    return cut(sex, 8) + QLatin1Char(' ') + cut(low, 2) + QLatin1Char(' ') + cut(high, 2) + QLatin1Char(' ') +
           cut(distance, 4) + QLatin1Char(' ') + cut(stroke, 20) + QString(7, QLatin1Char(' ')) + QLatin1Char('Y') +
           QLatin1Char(senior) + QLatin1Char(ir) + QLatin1Char(format);
}
} // namespace

TEST(DaktronicsUploadFrames, RequestsAndTheReplyCheck)
{
    // The two digits before the final 17 are the low byte of the sum after the leading 16, through
    // the 04. Here that sum is 0x217, giving "17"; asking for 207 adds 7, giving "1E".
    EXPECT_EQ(daktronics::testRequest(), hex("16 30 30 30 30 30 30 30 30 01 32 30 30 04 31 37 17"));
    EXPECT_TRUE(daktronics::meetListRequest().endsWith(hex("32 30 37 04 31 45 17")));
    EXPECT_EQ(daktronics::DakChecksum(hex("16 30 30 30 30 30 30 30 30 01 32 30 30 04")), QByteArray("17"));

    // A test reply of 56 characters; the same with a lower-case check digit fails.
    const QByteArray reply = daktronics::frame("900", "00" + QByteArray(37, 'X').replace(0, 9, "DAK 6000 "));
    // A frame adds 17 bytes to its data: 39 + 17 = 56.
    ASSERT_EQ(reply.size(), 56);
    EXPECT_TRUE(daktronics::DakReplyValid(reply));
    QByteArray lower;
    // Lower case only shows when a check digit is a letter, so longer data is tried until the sum
    // gives one.
    for (int n = 0; n < 40 && lower.isEmpty(); ++n) {
        const QByteArray f = daktronics::frame("900", "00" + QByteArray(n, 'Z'));
        if (f.right(3).left(2).toLower() != f.right(3).left(2))
            lower = f;
    }
    ASSERT_FALSE(lower.isEmpty());
    EXPECT_TRUE(daktronics::DakReplyValid(lower));
    const qsizetype eot = lower.indexOf(daktronics::EOT);
    lower.replace(eot + 1, 2, lower.mid(eot + 1, 2).toLower());
    EXPECT_FALSE(daktronics::DakReplyValid(lower));
}

TEST(DaktronicsUploadFrames, MeetFileItemsShowTheNameAfterThirtyCharacters)
{
    const QByteArray reply = daktronics::frame("207", "02CURRFILEABCDEFGH");
    const QList<QByteArray> names = daktronics::meetFileNames(reply, 8);
    ASSERT_EQ(names, (QList<QByteArray>{"CURRFILE", "ABCDEFGH"}));
    // The label fills 30 characters and the raw name follows, so the name can be taken back from
    // position 31. In the next item E and F are absent from the label, but the raw name keeps
    // them.
    EXPECT_EQ(daktronics::meetFileItem6000(names.at(0)), QStringLiteral("CURRFILE").leftJustified(30) + "CURRFILE");
    EXPECT_EQ(daktronics::meetFileItem6000(names.at(1)), QStringLiteral("AB/CD GH:").leftJustified(30) + "ABCDEFGH");
    EXPECT_EQ(daktronics::meetFileItem2000("0315241430"),
              QStringLiteral("03/15/2024   14:30").leftJustified(30) + "0315241430");
    EXPECT_EQ(daktronics::meetFileItem2000("currfile  "), QStringLiteral("CURRFILE").leftJustified(30) + "currfile  ");
    // A count beyond the names sent reads only what the reply holds.
    EXPECT_EQ(daktronics::meetFileNames(daktronics::frame("207", "05CURRFILEABCD"), 8).size(), 1);
}

TEST(DaktronicsUploadFrames, EventCodesOfTheEventLines)
{
    struct Case {
        QString line;
        const char* record;
    };
    // In "01000307    0400", 0100 is the distance, 03 WOMEN, 07 ages 13-14, and 04 butterfly. Ages
    // without a code of their own get 14 and are spelled out in the four characters after it, as
    // 0607 or 12+U.
    const Case cases[] = {
        {eventLine("WOMEN", "13", "14", "100", "BUTTERFLY"), "01000307    0400"},
        {eventLine("GIRLS", "0", "10", "50", "FREESTYLE"), "00500109    0100"},    // 10 & under
        {eventLine("BOYS", "0", "8", "25", "BACKSTROKE"), "00250213    0200"},      // 8 & under
        {eventLine("MEN", "13", "0", "200", "BREASTSTROKE"), "02000411    0300"},   // 13 & over
        {eventLine("MIXED", "6", "7", "200", "IM"), "0200051406070000"},           // IM is no stroke name here
        {eventLine("MEN", "15", "18", "400", "INDIVIDUAL MEDLEY"), "04000410    0500"},
        {eventLine("WOMEN", "9", "10", "100", "MEDLEY RELAY", ' ', 'R'), "01000312    0700"},
        {eventLine("WOMEN", "17", "18", "200", "FREE RELAY", ' ', 'R'), "02000305    0600"},
        {eventLine("MEN", "", "", "1 M", "DIVING", 'O'), "01 M0401    1100"},
        {eventLine("MEN", "", "", "100", "FLY", 'S'), "01000403    0400"},
        {eventLine("GIRLS", "0", "12", "50", "FLY"), "0050011412+U0400"},
        {eventLine("GIRLS", "19", "0", "50", "FLY"), "0050011419+O0400"},
        {eventLine("OPEN", "", "", "50", "FLY"), "00500000    0400"},
        {QStringLiteral(" "), "0000001400000000"}, // a number without an event
    };
    for (const Case& c : cases)
        EXPECT_EQ(daktronics::record6000(c.line), QByteArray(c.record)) << c.line.toStdString();

    const QString fly = eventLine("WOMEN", "13", "14", "100", "BUTTERFLY", ' ', 'I', '5');
    // Number, blank, round letter, the 16 characters of the 6000 record and nine blanks make 30.
    // The letter comes from the caller, not from format 5 in the line.
    EXPECT_EQ(daktronics::record2000(7, QLatin1Char('P'), fly), QByteArray("007 P01000307    0400") + QByteArray(9, ' '));
    const QByteArray message = daktronics::message6000(daktronics::record6000(fly));
    EXPECT_EQ(message.size(), 33);
    // The literal is split after \x16 because a hex escape would swallow the digits that follow.
    // The last 0 already belongs to the record's distance.
    EXPECT_EQ(message.left(14), QByteArray("\x16" "10000000\x01" "2060", 14));
    EXPECT_TRUE(daktronics::DakReplyValid(message));
    EXPECT_EQ(daktronics::block2000(51, 120, "R").mid(10, 10), QByteArray("206051120R"));
}

TEST(ColoradoUploadFrames, FramesOfTheMeetListAndTheUpload)
{
    // The length comes first and counts the whole frame. The last two bytes are the inverted sum
    // of those before, low byte first: 07+52+73+01 is 00CD, inverted FF32, sent as 32 FF.
    EXPECT_EQ(colorado::meetListRequest(1), hex("07 00 52 73 01 32 FF"));
    EXPECT_EQ(colorado::meetListRequest(8), hex("07 00 52 73 08 2B FF"));
    colorado::EventCodes fly;
    fly.event = 12;
    fly.distance = 100;
    fly.gender = 2;
    fly.ageGroup = 20;
    fly.stroke = 13;
    EXPECT_EQ(colorado::eventFrame(8, fly), hex("11 00 49 75 08 0C 00 64 00 02 14 0D 00 00 00 95 FE"));
    EXPECT_EQ(colorado::closingFrame(8), hex("07 00 49 72 08 35 FF"));
    const QByteArray blank = colorado::blankEventFrame(8, 300);
    EXPECT_EQ(blank.size(), 17);
    // 300 is 012C, low byte first. A blank keeps its event number and zeroes the rest.
    EXPECT_EQ(blank.mid(5, 10), hex("2C 01 00 00 00 00 00 00 00 00"));
    const QByteArray name = colorado::meetNameFrame(3, "Spring Open");
    EXPECT_EQ(name.size(), 28);
    EXPECT_EQ(name.mid(5, 12), QByteArray("Spring Open\0", 12));
    // The second argument is a least length, so 28 bytes pass for 6.
    EXPECT_TRUE(colorado::replyComplete(name, 6));
    const QByteArray text = colorado::textFrame(2, 9, "Platform Diving and more");
    EXPECT_EQ(text.size(), 24);
    // Sixteen bytes hold the text and its closing zero, so it is cut after 15 characters.
    EXPECT_EQ(text.mid(4, 18), QByteArray("\x02\x09Platform Diving\0", 18));
}

TEST(ColoradoUploadFrames, RepliesAreTakenOnlyWhole)
{
    const QByteArray named = colorado::frame(QByteArray("XSpring") + QByteArray(15, '\0'));
    ASSERT_EQ(named.size(), 26);
    EXPECT_TRUE(colorado::replyComplete(named, 26));
    EXPECT_EQ(colorado::meetListName(named), QStringLiteral("Spring")); // byte 3 is not read
    // The name ends at the first zero byte, whatever follows it.
    EXPECT_EQ(colorado::meetListName(colorado::frame(QByteArray("X\0", 2) + QByteArray(20, 'Q'))), QString());
    const QByteArray ack = colorado::frame(QByteArray("\x06\0", 2));
    EXPECT_TRUE(colorado::replyComplete(ack, 6));
    EXPECT_EQ(colorado::replyCode(ack), 6);
    QByteArray wrong = ack;
    // Byte 4 is the low checksum byte of a six-byte frame.
    wrong[4] = char(wrong.at(4) ^ 1);
    EXPECT_FALSE(colorado::replyComplete(wrong, 6)) << "a wrong checksum";
    EXPECT_FALSE(colorado::replyComplete(ack.left(5), 5)) << "shorter than it says";
    EXPECT_FALSE(colorado::replyComplete(ack + "x", 6)) << "longer than it says";
    EXPECT_FALSE(colorado::replyComplete(ack, 26)) << "shorter than the reply expected";
}

TEST(ColoradoUploadFrames, GenderAndStrokeCodes)
{
    struct Case {
        const char* text;
        int code;
    };
    // "Womens" also contains "mens" and must still give 2; "Men" without the s falls to 7, like
    // empty text.
    for (const Case& c : {Case{"Womens", 2}, Case{"Mens", 1}, Case{"Men", 7}, Case{"GIRLS", 4}, Case{"Boys", 3},
                          Case{"Mixed", 5}, Case{"Masters Womens", 6}, Case{"", 7}})
        EXPECT_EQ(colorado::genderCode(QString::fromLatin1(c.text)), c.code) << c.text;
    // Relays must win over the stroke they contain: "Medley Relay" is 15, not 14. An unknown
    // stroke gives 1.
    for (const Case& c : {Case{"Medley Relay", 15}, Case{"Freestyle Relay", 10}, Case{"Individual Medley", 14},
                          Case{"1M Diving", 17}, Case{"Butterfly", 13}, Case{"Backstroke", 11},
                          Case{"Breaststroke", 12}, Case{"IM", 14}, Case{"Sculling", 1}})
        EXPECT_EQ(colorado::strokeCode(QString::fromLatin1(c.text)), c.code) << c.text;
}
