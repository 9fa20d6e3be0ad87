/*
 * Checks the decoders and request builders for several swim-timing consoles, byte for byte, with
 * GoogleTest. Input comes from recorded fixtures, hand-built byte arrays, or text made by the
 * pushedheats helpers. Parsed results are lists of fixed-width lane strings indexed by lane
 * number, built from eight-character fields, so blanks in the expected strings count as much as
 * digits. Where a decoder fills a lane list in place, its finishing step runs after parsing and
 * marks lanes that are still empty. The later tests carry parsed lanes on through lanestrings, the
 * reader that turns a lane string into splits and a final time.
 */
#include "support/testpaths.h"
#include "timing/bestbet.h"
#include "timing/colorado.h"
#include "timing/daktronics.h"
#include "timing/lanestrings.h"
#include "timing/pushedheats.h"
#include "timing/racefiles.h"
#include "timing/timemachine.h"

#include <gtest/gtest.h>

#include <QFile>

#include <initializer_list>

namespace
{
// A file that cannot be opened records a failure and the function goes on to return an empty
// array. ASSERT_TRUE cannot be used here, since it needs a function returning void.
// CORVALEN_FIXTURES has to be a string literal, because it is joined to the literal beside it at
// compile time.
QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(CORVALEN_FIXTURES "/timing/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Taking ints lets callers write byte values such as 254 directly. A braced list of char would
// reject them as narrowing where char is signed.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (const int v : values)
        b.append(static_cast<char>(v));
    return b;
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}
} // namespace

// The first two bytes give the length of the whole frame, low byte first, and the last two give
// 65535 minus the sum of the bytes before them, also low byte first. For race 7 the sum is 405, so
// the checksum is 65130, sent as 106, 254.
TEST(ColoradoFrame, RequestsAreFramedWithLengthAndChecksum)
{
    struct Case {
        QByteArray frame;
        QByteArray expected;
    };
    // Race 300 does not fit one byte and travels as 44, 1, since 300 = 1 * 256 + 44. An event and
    // heat request has one byte for each number, so heat 260 goes out as 4, its low byte.
    const Case cases[] = {
        {colorado::raceRequest(7), bytes({11, 0, 83, 83, 66, 73, 82, 7, 0, 106, 254})},
        {colorado::raceRequest(300), bytes({11, 0, 83, 83, 66, 73, 82, 44, 1, 68, 254})},
        {colorado::eventHeatRequest(2, 12), bytes({11, 0, 83, 83, 66, 73, 69, 2, 12, 112, 254})},
        {colorado::eventHeatRequest(3, 260), bytes({11, 0, 83, 83, 66, 73, 69, 3, 4, 119, 254})},
        {colorado::versionRequest(), bytes({5, 0, 87, 163, 255})},
        {colorado::dateRequest(), bytes({5, 0, 84, 166, 255})},
        {colorado::nextMeetRequest(), bytes({6, 0, 77, 43, 129, 255})},
        {colorado::previousMeetRequest(), bytes({6, 0, 77, 45, 127, 255})},
    };
    // Comparing spaced hex makes a failure message show which byte differs, where raw bytes would
    // be hard to read.
    for (const Case& c : cases)
        EXPECT_EQ(c.frame.toHex(' '), c.expected.toHex(' '));
}

TEST(ColoradoFrame, ReplyCheckAndVersionText)
{
    // The length 7 counts the checksum too. The first five bytes add up to 138, and 65535 - 138 is
    // 0xFF75, stored as 0x75, 0xFF. The version text starts after the length and ends at the zero
    // byte.
    const QByteArray good = bytes({7, 0, 0x41, 0x42, 0, 0x75, 0xFF});
    EXPECT_TRUE(colorado::replyValid(good));
    EXPECT_EQ(colorado::versionText(good), QStringLiteral("AB"));
    EXPECT_TRUE(colorado::replyValid(good + "trailing")) << "bytes after the frame are ignored";

    QByteArray changed = good;
    changed[6] = static_cast<char>(0xFE);
    EXPECT_FALSE(colorado::replyValid(changed));
    // Works on a fresh copy, so the order of the two checksum bytes is the one thing that differs
    // from the accepted frame.
    QByteArray swapped = good;
    std::swap(swapped[5], swapped[6]);
    EXPECT_FALSE(colorado::replyValid(swapped)) << "checksum high byte first";

    const QByteArray six = colorado::frame("AB").left(6);
    QByteArray lengthSix = bytes({6, 0, 0x41, 0x42});
    // The checksum is taken over the four bytes written so far and then appended, which leaves the
    // length as the sole reason for the refusal.
    const quint16 c = colorado::checksum(lengthSix);
    lengthSix += bytes({c & 0xFF, c >> 8});
    EXPECT_FALSE(colorado::replyValid(lengthSix)) << "a 6-byte frame is invalid whatever its checksum";
    // The first byte declares 20 bytes but 12 are present.
    EXPECT_FALSE(colorado::replyValid(bytes({20, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})))
        << "shorter than declared";

    // No zero byte: the version stops before the checksum.
    EXPECT_EQ(colorado::versionText(colorado::frame("WV12")), QStringLiteral("WV12"));
}

// The reply is zeros apart from the five date and time bytes, without a length or checksum, so
// meetOnLine reads fixed offsets and leaves validation to its caller. Month 6 is printed unpadded,
// while hour, minute and year are padded to two digits. The one-byte input to onLatestMeet must
// give false and not read past the end.
TEST(ColoradoFrame, MeetDateLineAndLatestMeet)
{
    QByteArray reply(17, '\0');
    reply[9] = 5;  // minute
    reply[10] = 8; // hour
    reply[12] = 6;
    reply[13] = 15;
    reply[14] = 9;
    EXPECT_EQ(colorado::meetOnLine(reply), QStringLiteral(" Meet on: 6/15/09, time:08:05"));
    EXPECT_TRUE(colorado::onLatestMeet(colorado::frame("3")));
    EXPECT_FALSE(colorado::onLatestMeet(QByteArray("\x05")));
}

// Hundredths are cut, not rounded: 725999 gives 12:05.99, where rounding would give 12:06.00.
// Anything below one hundredth, such as 4, counts as no time and gives eight blanks. The minutes
// field is blank under a minute, so the width stays eight.
TEST(ColoradoRace, TimeTextFromThousandths)
{
    const std::pair<quint32, QString> cases[] = {
        {65432, QStringLiteral(" 1:05.43")},
        {25432, QStringLiteral("  :25.43")},
        {725999, QStringLiteral("12:05.99")},
        {0, blanks(8)},
        {4, blanks(8)},
        {10, QStringLiteral("  :00.01")},
    };
    for (const auto& [t, text] : cases)
        EXPECT_EQ(colorado::timeText(t), text) << t;
}

// The results match distance divided by twice the pool length. 150 in a 50 pool gives 1.5, which
// goes to 2, and 50 in a 50 pool gives 0.5, which goes to 0; ordinary rounding would turn the
// latter into 1. A pool length of 0 yields 0 and does not divide.
TEST(ColoradoRace, ExpectedValueCountRoundsHalvesToEven)
{
    EXPECT_EQ(colorado::expectedValueCount(100, 25), 2);
    EXPECT_EQ(colorado::expectedValueCount(150, 50), 2);
    EXPECT_EQ(colorado::expectedValueCount(50, 50), 0);
    EXPECT_EQ(colorado::expectedValueCount(100, 0), 0);
}

// Lane strings begin with an eight-character status field, followed by eight characters for each
// time. Primary strings hold the split and final, backup strings the other readings behind a blank
// status field.
TEST(ColoradoRace, RecordedReplyGivesLaneAndBackupStrings)
{
    const QByteArray reply = fixture(QStringLiteral("colorado_race7.bin"));
    ASSERT_EQ(reply.size(), 101);
    const auto race = colorado::parseRaceReply(reply);
    // Stops the test here on a refused reply, because the lines below dereference the optional.
    ASSERT_TRUE(race);
    EXPECT_EQ(race->event, 12);
    EXPECT_EQ(race->heat, 2);
    EXPECT_EQ(race->race, 7);
    EXPECT_EQ(race->laneCount, 2);
    EXPECT_EQ(race->valueCount, 6);

    // 100 in a 25 pool: E = 2, V = 6, the fixed layout.
    const QStringList primary = colorado::primaryLanes(*race, 2);
    // Thirteen entries let lanes 1 to 12 be used directly as indexes. A lane without a record is
    // an empty string in the primary list but eight blanks in the backup list.
    ASSERT_EQ(primary.size(), 13);
    EXPECT_EQ(primary[1], QStringLiteral("1       ") + "  :30.01" + " 1:01.25");
    EXPECT_EQ(primary[2], QStringLiteral("   DQ   ") + "  :29.00" + " 1:00.50");
    EXPECT_TRUE(primary[3].isEmpty());
    const QStringList backup = colorado::backupLanes(*race, 2);
    EXPECT_EQ(backup[1], blanks(8) + " 1:01.30" + " 1:01.28" + " 1:01.29");
    EXPECT_EQ(backup[3], blanks(8));

    // Any other E: the filtered layout.
    const QStringList filtered = colorado::primaryLanes(*race, 0);
    EXPECT_EQ(filtered[1], QStringLiteral("1       ") + "  :30.01" + " 1:01.25");
    const QStringList filteredBackup = colorado::backupLanes(*race, 0);
    EXPECT_EQ(filteredBackup[1], blanks(8) + " 1:01.30" + " 1:01.28" + " 1:01.29");

    // Lane records running past the frame make it invalid.
    QByteArray longer = reply.left(99);
    longer[16] = 3; // N = 3
    // Raising the lane count changes the byte sum, so the checksum is worked out again. Otherwise
    // the frame would be refused for its checksum and the test would say nothing about the lane
    // records.
    const quint16 c = colorado::checksum(longer);
    longer += bytes({c & 0xFF, c >> 8});
    // Proves that the frame itself passes, so that the refusal below comes from the lane count.
    ASSERT_TRUE(colorado::replyValid(longer));
    EXPECT_FALSE(colorado::parseRaceReply(longer));
}

// Status code 49 appears as the character 1 and code 48 as NS. With an expected count of 0, zero
// values are left out: lane 1 yields two primary and two backup times from six values, and lane 2
// shrinks to its status field. With a count of 2, lane 2 keeps two blank time fields and is 24
// characters long.
TEST(ColoradoRace, FilteredLayoutAndStatusCodes)
{
    colorado::RaceReply race;
    race.laneCount = 2;
    race.valueCount = 6;
    race.lanes = {{49, {30000, 62000, 64500, 64800, 0, 0}}, {48, {0, 0, 0, 0, 0, 0}}};
    const QStringList primary = colorado::primaryLanes(race, 0);
    EXPECT_EQ(primary[1], QStringLiteral("1       ") + "  :30.00" + " 1:02.00");
    EXPECT_EQ(primary[2], QStringLiteral("    NS  "));
    const QStringList backup = colorado::backupLanes(race, 0);
    EXPECT_EQ(backup[1], blanks(8) + " 1:04.50" + " 1:04.80");
    // Fixed layout keeps zero values as blank fields.
    EXPECT_EQ(colorado::primaryLanes(race, 2)[2], QStringLiteral("    NS  ") + blanks(16));
}

// Numbers in the names are padded with blanks, not zeros, to three places. The trace writes one
// decimal number per line and treats bytes as unsigned, so 255 must not come out as -1.
TEST(ColoradoRace, TraceFileNamesAndLines)
{
    EXPECT_EQ(colorado::raceTraceName(7), QStringLiteral("CTS  7.txt"));
    EXPECT_EQ(colorado::raceTraceName(123), QStringLiteral("CTS123.txt"));
    EXPECT_EQ(colorado::eventHeatTraceName(12, 3), QStringLiteral("CTS 12  3.txt"));
    EXPECT_EQ(colorado::traceText(bytes({5, 0, 255})), QByteArray("5\r\n0\r\n255\r\n"));
}

// The two check characters are upper-case hex of a byte sum. Going from 200 to 207 adds 7, which
// takes 17 to 1E. Going from 200 to 900 with data 00 adds 7 for the 9 and 0x60 for the two zeros,
// which takes 17 to 7E.
TEST(DaktronicsFrame, ChecksumsAndFrameCheck)
{
    // Two data characters make the frame 19 bytes instead of 17, and the check digits move from
    // offset 14 to 16. They stay just before the closing byte.
    const QByteArray ack = daktronics::frame("900", "00");
    EXPECT_EQ(ack.size(), 19);
    EXPECT_EQ(ack.mid(16, 2), QByteArray("7E"));
    EXPECT_EQ(daktronics::frame("200").mid(14, 2), QByteArray("17"));
    EXPECT_EQ(daktronics::frame("207").mid(14, 2), QByteArray("1E"));
    EXPECT_EQ(daktronics::frame("200").size(), 17);
    EXPECT_TRUE(daktronics::frameValid(ack));
    EXPECT_EQ(daktronics::status(ack), QByteArray("00"));

    // The same check digits in lower case fail.
    QByteArray lower = ack;
    lower[17] = 'e';
    EXPECT_FALSE(daktronics::frameValid(lower));
    // The literal is split because a hex escape takes in as many hex digits as follow; joined, the
    // 0 would become part of the escape.
    EXPECT_FALSE(daktronics::frameValid("\x16"
                                        "0\x04"));
    EXPECT_FALSE(daktronics::frameValid(daktronics::frame("201").left(13)));
}

// Race numbers keep their last four digits, so 12345 becomes 2345. Heats may arrive padded with a
// blank or bare, and both forms come out as 03.
TEST(DaktronicsFrame, RequestDataAndBlockCount)
{
    EXPECT_EQ(daktronics::raceData("CURRFILE", 12345), QByteArray("CURRFILE2345"));
    EXPECT_EQ(daktronics::heatData6000("CURRFILE", 5, QStringLiteral(" 3")), QByteArray("CURRFILE00503"));
    EXPECT_EQ(daktronics::heatData2000("CURRFILE  ", 5, QStringLiteral("3"), QStringLiteral("F")),
              QByteArray("CURRFILE  005 03F"));
    // The second pair rules out a plain last minus first plus one, which would give 5 for 102 to
    // 106.
    EXPECT_EQ(daktronics::blockCount(101, 103), 3);
    EXPECT_EQ(daktronics::blockCount(102, 106), 3);
}

TEST(DaktronicsRace, Block6000GivesLaneFields)
{
    const QByteArray block = fixture(QStringLiteral("dak6000_block.bin"));
    ASSERT_TRUE(daktronics::frameValid(block));
    EXPECT_EQ(daktronics::blockNumber(block), QByteArray("101"));
    EXPECT_FALSE(daktronics::moreBlocks(block));
    // The parser writes into a list supplied by the caller. Lanes it does not reach keep the empty
    // string from emptyLanes.
    daktronics::Lanes lanes = daktronics::emptyLanes();
    daktronics::parse6000(block, lanes);
    EXPECT_EQ(lanes[1], QStringLiteral("  :30.12"));
    EXPECT_EQ(lanes[2], QStringLiteral(" 1:05.10"));
    EXPECT_EQ(lanes[4], QString()) << "no time";
    EXPECT_EQ(lanes[5], QStringLiteral("10:01.55"));
    EXPECT_EQ(lanes[7], QString()) << "the walk stops at the EOT";
    EXPECT_EQ(daktronics::longestLane(lanes), 8);
    // Finishing belongs after parsing, since it turns lanes that are still empty into SCR, up to
    // lane 12. The longest lane is measured before it, though the marker is also eight characters
    // wide.
    daktronics::finish6000(lanes);
    EXPECT_EQ(lanes[4], QStringLiteral("   SCR  "));
    EXPECT_EQ(lanes[12], QStringLiteral("   SCR  "));

    // A block cut before its EOT stops at its end.
    daktronics::Lanes cut = daktronics::emptyLanes();
    daktronics::parse6000(block.left(75), cut);
    EXPECT_EQ(cut[4], QString());
}

// In this form a lane string is a flag field plus a time field, 16 characters here. A lane can
// therefore be flagged and still lack a time, as lane 3 is.
TEST(DaktronicsRace, Block2000WithFlags)
{
    const QByteArray block = fixture(QStringLiteral("dak2000_block.bin"));
    ASSERT_TRUE(daktronics::frameValid(block));
    EXPECT_EQ(daktronics::race2000(block), 7);
    EXPECT_EQ(daktronics::event2000(block), 12);
    EXPECT_EQ(daktronics::heat2000(block), 2);
    daktronics::Lanes lanes = daktronics::emptyLanes();
    daktronics::parse2000(block, true, true, lanes);
    EXPECT_EQ(lanes[1], blanks(8) + "  :30.12");
    EXPECT_EQ(lanes[2], QStringLiteral("   DQ   ") + " 1:05.10");
    EXPECT_EQ(lanes[3], QStringLiteral("   DQ   ") + blanks(8));
    EXPECT_EQ(lanes[4], blanks(16));
    // A lane counts as not swum when the whole string is blank, flag field included. Lane 4 has 16
    // blanks and becomes NS, while lane 3 has blanks in its time field but a DQ in front and is
    // left alone.
    daktronics::finish2000(lanes);
    EXPECT_EQ(lanes[3], QStringLiteral("   DQ   ") + blanks(8)) << "a flagged lane keeps its DQ";
    EXPECT_EQ(lanes[4], QStringLiteral("   NS   "));
    EXPECT_EQ(daktronics::longestLane(lanes), 16);
}

// The request data is a three-digit event, a blank, a two-digit heat, a letter and a last
// character. With 0 in place of the last 1 the request is not valid.
TEST(DaktronicsLineup, AnswerForLanesTwoThreeAndFive)
{
    const QByteArray request = daktronics::frame("171", QByteArray("007") + " " + "02" + "F" + "1");
    const auto r = daktronics::parseLineupRequest(request);
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.event, 7);
    EXPECT_EQ(r.heat, 2);
    EXPECT_EQ(r.letter, QLatin1Char('F'));
    EXPECT_FALSE(daktronics::parseLineupRequest(daktronics::frame("171", "007 02F0")).valid);

    // Out of lane order on purpose: the answer must sort by lane. Lane 3 appears twice and the
    // first entry wins. Lane 11 has no place in the answer and is passed over.
    const QVector<daktronics::LineupEntry> entries = {
        {QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("abcdef"), 5},
        {QStringLiteral("Zoe"), QStringLiteral("Abbottsworthy"), QStringLiteral("ABC"), 2},
        {QStringLiteral("Bo"), QStringLiteral("Longlastnameabc"), QStringLiteral("XY"), 3},
        {QStringLiteral("Dup"), QStringLiteral("Lane"), QStringLiteral("XY"), 3},
        {QStringLiteral("Out"), QStringLiteral("Side"), QStringLiteral("XY"), 11},
    };
    const QByteArray answer = daktronics::lineupAnswer(12, 4, QLatin1Char('F'), entries);
    // Five lane records of 36 bytes start at offset 234, so the EOT sits at 234 + 5 * 36 = 414.
    // Two check characters and the ETB bring the total to 418. The assertion also guards the fixed
    // offsets read below.
    ASSERT_EQ(answer.size(), 418);
    EXPECT_EQ(answer.at(414), daktronics::EOT);
    EXPECT_EQ(answer.at(417), daktronics::ETB);
    EXPECT_TRUE(daktronics::frameValid(answer));
    EXPECT_EQ(answer.mid(10, 3), QByteArray("004"));
    EXPECT_EQ(answer.mid(111, 3), QByteArray(" 12"));
    EXPECT_EQ(answer.mid(115, 2), QByteArray(" 4"));
    EXPECT_EQ(answer.at(137), 'F');
    EXPECT_EQ(answer.mid(234, 36), QByteArray(36, ' ')) << "lane 1 empty";
    // Zoe Abbott's record: a 13-letter last name keeps the initial.
    EXPECT_EQ(answer.mid(270, 36), QByteArray("Z.ABBOTTSWORTHYABC   2") + QByteArray(14, ' '));
    // A record starts with 15 characters of name, 5 of team code and 2 of lane. A 15-letter last
    // name fills its field, so the initial B. is dropped. In lane 5 the code abcdef is upper-cased
    // and cut to ABCDE.
    EXPECT_EQ(answer.mid(306, 22), QByteArray("LONGLASTNAMEABCXY    3"));
    EXPECT_EQ(answer.mid(342, 36), QByteArray(36, ' ')) << "lane 4 empty";
    EXPECT_EQ(answer.mid(378, 22), QByteArray("A.SMITH        ABCDE 5"));
}

// Race numbers are sent without padding, but event and heat take two digits each, so event 5 heat
// 3 is SEH0503.
TEST(BestBet, RequestsAndReplyFields)
{
    EXPECT_EQ(bestbet::raceRequest(5), QByteArray("SR5"));
    EXPECT_EQ(bestbet::raceRequest(123), QByteArray("SR123"));
    EXPECT_EQ(bestbet::eventHeatRequest(12, 3), QByteArray("SEH1203"));
    EXPECT_EQ(bestbet::eventHeatRequest(5, 3), QByteArray("SEH0503"));
    EXPECT_EQ(bestbet::testRequest(), QByteArray("W"));

    // Lane 3 shows the difference between a discrepancy and a scratch: its time is eight blanks,
    // not SCR, and its number is put in the discrepancies list.
    const QByteArray reply = fixture(QStringLiteral("bestbet_reply.bin"));
    ASSERT_TRUE(bestbet::replyUsable(reply));
    const auto lanes = bestbet::parseReply(reply);
    EXPECT_EQ(lanes.lanes[1], QStringLiteral(" 1:05.43"));
    EXPECT_EQ(lanes.lanes[2], QStringLiteral("   SCR  "));
    EXPECT_EQ(lanes.lanes[3], blanks(8));
    EXPECT_EQ(lanes.lanes[4], QStringLiteral("   SCR  "));
    EXPECT_EQ(lanes.lanes[5], QStringLiteral("10:00.00"));
    EXPECT_EQ(lanes.lanes[6], QStringLiteral("  :25.34"));
    EXPECT_EQ(lanes.discrepancies, QVector<int>{3});

    EXPECT_FALSE(bestbet::replyUsable(QByteArray(36, 'x')));
    EXPECT_TRUE(bestbet::replyHasNoData("000000000"));
    // These two values sit on either side of the minute, where the minutes field goes from blank
    // to 1.
    EXPECT_EQ(bestbet::timeText(59.99), QStringLiteral("  :59.99"));
    EXPECT_EQ(bestbet::timeText(60.0), QStringLiteral(" 1:00.00"));
}

// The race number is padded to three digits but not cut, so 1234 keeps all four. The two
// characters after it match the last two of the third argument followed by the second: 00 and 3
// give 03, 01 and 5 give 15, and an empty second argument leaves 01.
TEST(TimeMachine, RequestAndReply)
{
    EXPECT_EQ(timemachine::request(7, QStringLiteral("3"), "00"), QByteArray("\x05"
                                                                             "00703\r\n"));
    EXPECT_EQ(timemachine::request(1234, QStringLiteral("3"), "00"), QByteArray("\x05"
                                                                                "123403\r\n"));
    EXPECT_EQ(timemachine::request(7, QString(), "01"), QByteArray("\x05"
                                                                   "00701\r\n"));
    EXPECT_EQ(timemachine::request(7, QStringLiteral("5"), "01"), QByteArray("\x05"
                                                                             "00715\r\n"));

    const QByteArray reply = fixture(QStringLiteral("timemachine_reply.bin"));
    ASSERT_EQ(reply.size(), 74);
    EXPECT_TRUE(timemachine::replyComplete(reply));
    EXPECT_TRUE(timemachine::replyUsable(reply));
    EXPECT_TRUE(timemachine::testAnswered(reply));
    // The second argument bounds the lanes marked SCR when they have no time. With 8, lane 2 is
    // marked and lane 9 stays empty. The found count covers the lanes that had a time and not
    // those filled in.
    const auto lanes = timemachine::parseReply(reply, 8);
    EXPECT_EQ(lanes.found, 2);
    EXPECT_EQ(lanes.lanes[1], QStringLiteral("  :31.25"));
    EXPECT_EQ(lanes.lanes[3], QStringLiteral(" 1:02.00"));
    EXPECT_EQ(lanes.lanes[2], QStringLiteral("   SCR  "));
    EXPECT_EQ(lanes.lanes[9], QString());

    // The end marker alone does not make a reply usable.
    EXPECT_FALSE(timemachine::replyUsable(QByteArray(25, 'x') + "END OF RETRANSMIT"));
    // A lane beyond 12 and a record cut short are passed over.
    const auto odd = timemachine::parseReply("\x16"
                                             "25 00:31.25\r\n\x16"
                                             "04\r\nEND OF RETRANSMIT\r\n",
                                             0);
    EXPECT_EQ(odd.found, 0);
}

// The event takes three digits and the heat two, padded with zeros. Larger events lose their
// leading digits: 1234 becomes 234, so events 234 and 1234 share a name. The flag switches the
// third letter from F to P.
TEST(RaceFiles, NamesFromNumbers)
{
    using racefiles::Family;
    EXPECT_EQ(racefiles::fileName(Family::Daktronic1000, false, 5, 3), QStringLiteral("DKF00503.QV"));
    EXPECT_EQ(racefiles::fileName(Family::Daktronic1000, true, 5, 3), QStringLiteral("DKP00503.QV"));
    EXPECT_EQ(racefiles::fileName(Family::Omega, false, 1234, 0), QStringLiteral("OMF23400.QV"));
    EXPECT_EQ(racefiles::fileName(Family::Kyrotech, false, 7, 12), QStringLiteral("KTF00712.QV"));
    EXPECT_EQ(racefiles::fileName(Family::TimeTech, true, 2, 1), QStringLiteral("TTP00201.QV"));
}

// The numbers are read from fixed columns. In the Daktronic 1000 header the event is the three
// characters at offsets 6 to 8, so EVENT1234 reads as 234. The words are matched by case, and lap
// in lower case is refused.
TEST(RaceFiles, AcceptanceRulesOfThePushedFamilies)
{
    using racefiles::Family;
    struct Case {
        Family family;
        QByteArray text;
        bool accepted;
        int event;
        int heat;
    };
    const Case cases[] = {
        {Family::Daktronic1000, "EVENT   5  HEAT 3 LAP", true, 5, 3},
        {Family::Daktronic1000, "EVENT   5  HEAT 3 lap", false, 0, 0},
        {Family::Daktronic1000, "EVENT  ..  HEAT 3 LAP", false, 0,
         0}, // not digits: no path from console data
        {Family::Daktronic1000, "EVENT1234  HEAT 3 LAP", true, 234, 3},
        {Family::Omega, "OSM3      0072 ", true, 7, 2},
        {Family::Omega, "OSM4      0072 ", false, 0, 0},
        {Family::Kyrotech, "KYRO  00703 \r", true, 7, 3},
        {Family::Kyrotech, "KYRO  00703 ", false, 0, 0}, // exactly 12 characters
        // A blank event or heat field counts as 0, as an empty box does; other characters are refused.
        {Family::Daktronic1000, "EVENT      HEAT 3 LAP", true, 0, 3},
        {Family::Daktronic1000, "EVENT   5  HEAT   LAP", true, 5, 0},
        {Family::Daktronic1000, "EVENT   5  HEAT x LAP", false, 0, 0},
        {Family::Omega, "OSM3         2 ", true, 0, 2},
        {Family::Omega, "OSM3      007  ", true, 7, 0},
        {Family::Kyrotech, "KYRO     03 \r", true, 0, 3},
        {Family::Kyrotech, "KYRO  007   \r", true, 7, 0},
        {Family::Kyrotech, "KYRO  0-703 \r", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto a = racefiles::accept(c.family, c.text);
        EXPECT_EQ(a.has_value(), c.accepted) << c.text.constData();
        // Both conditions are needed: a wrongly refused text has no value to dereference, and a
        // wrongly accepted one has already failed above.
        if (a && c.accepted) {
            EXPECT_EQ(a->event, c.event) << c.text.constData();
            EXPECT_EQ(a->heat, c.heat) << c.text.constData();
        }
    }
    // Ten characters including the lead character are enough and nine are not.
    EXPECT_TRUE(racefiles::timeTechAcceptable(QByteArray(1, char(160)) + "123456789"));
    EXPECT_FALSE(racefiles::timeTechAcceptable(QByteArray(1, char(160)) + "12345678"));
}

// Three of these parsers rewrite times into the eight-character form with blank minutes. Omega
// with a single line per lane passes the console's own 00:31.25 through.
TEST(RaceFiles, TheFourParsersOnRecordedFiles)
{
    bool ok = false;
    const auto dk = racefiles::parseDaktronic1000(fixture(QStringLiteral("DKF00503.QV")), ok);
    EXPECT_TRUE(ok);
    // Each lane as the heat reads it: the final time as the result field, then every lap.
    EXPECT_EQ(dk[1], QStringLiteral(" 1:05.10") + "  :25.31" + " 1:05.10");
    EXPECT_EQ(dk[2], QStringLiteral("  :59.87") + "        " + "  :59.87")
        << "no time in the first block: a blank lap";
    EXPECT_EQ(dk[10], QStringLiteral("  :58.00") + "  :27.00" + "  :58.00") << "lane digit 0 is lane 10";
    // The flag is true from the call above, so this also shows that the parser clears it when no
    // laps are found.
    racefiles::parseDaktronic1000("no laps here", ok);
    EXPECT_FALSE(ok);

    // One line per lane: the final time alone, in the console's form.
    const auto om = racefiles::parseOmega(fixture(QStringLiteral("OMF00702.QV")));
    EXPECT_EQ(om[1], QStringLiteral("00:31.25"));
    EXPECT_EQ(om[2], QString()) << "a lane of dashes alone has no time";
    EXPECT_EQ(om[10], QStringLiteral("01:02.00"));

    const auto kt = racefiles::parseKyrotech(fixture(QStringLiteral("KTF00703.QV")));
    EXPECT_EQ(kt[1], QStringLiteral("  :58.40") + "  :30.12" + "  :44.00" + "  :58.40");
    EXPECT_EQ(kt[2], QStringLiteral(" 1:05.10") + "  :32.00" + " 1:05.10");

    const auto tt = racefiles::parseTimeTech(fixture(QStringLiteral("TTF00101.QV")));
    EXPECT_EQ(tt[1], QStringLiteral("  :25.31"));
    EXPECT_EQ(tt[3], QStringLiteral(" 1:05.10"));
    EXPECT_EQ(tt[4], QString()) << "a zero time is no time";
}

namespace
{
using pushedheats::Lane;
using racefiles::Family;

// Renders stored splits as number=time, so that a mismatch prints readably and a wrong lap number
// shows up as clearly as a wrong time.
QStringList splitTexts(const QString& lane)
{
    QStringList out;
    for (const lanestrings::Split& s : lanestrings::splitsOfLane(lane))
        out << QString::number(s.number) + "=" + s.time;
    return out;
}
} // namespace

// Heats that a console sends one right after the other reach the collection as one text: each is
// cut off at its own header and comes back byte for byte; a header repeated on each block of one
// heat cuts nothing.
TEST(RaceFiles, HeatsSentInOneBurstAreCutAtEachNewHeader)
{
    const QList<Lane> ann = {{1, {"00:31.20", "01:05.43"}}, {2, {"00:32.00", "01:06.00"}}};
    const QList<Lane> dee = {{1, {"00:35.00", "01:10.00"}}, {2, {"00:36.00", "01:11.00"}}};
    // The rules for cutting are the same for all four families, so one table of bursts runs
    // through each, and the trace names the family in a failure.
    for (const Family family : {Family::Daktronic1000, Family::Omega, Family::Kyrotech, Family::TimeTech}) {
        SCOPED_TRACE(pushedheats::nameOf(family));
        const auto heat = [&](int event, int number, const QList<Lane>& lanes) {
            return pushedheats::heatOf(family, event, number, lanes);
        };
        const QByteArray one = heat(1, 1, ann);
        const QByteArray two = heat(1, 2, dee);
        const QByteArray three = heat(1, 3, ann);
        struct Case {
            const char* what;
            QList<QByteArray> heats;
        } const cases[] = {
            {"one heat", {one}},
            {"heats 1 and 2", {one, two}},
            {"heats 1, 2 and 3", {one, two, three}},
            {"heat 1 sent twice", {one, one}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QByteArray burst;
            for (const QByteArray& h : c.heats)
                burst += h;
            QList<QByteArray> expected = c.heats;
            // The same header again is one heat, save where nothing but the lead character marks one.
            if (QByteArray(c.what) == "heat 1 sent twice" && family != Family::TimeTech)
                expected = {burst};
            EXPECT_EQ(racefiles::cutHeats(family, burst), expected);
        }
    }
    // Daktronic 1000 heats that repeat their header on each block; another event's heat 1 after them.
    const QByteArray repeated = pushedheats::daktronic(1, 1, ann, true);
    const QByteArray otherEvent = pushedheats::daktronic(2, 1, dee, true);
    EXPECT_EQ(racefiles::cutHeats(Family::Daktronic1000, repeated), QList<QByteArray>{repeated});
    // The outer parentheses keep the macro from taking the comma inside the braces as an argument
    // separator.
    EXPECT_EQ(racefiles::cutHeats(Family::Daktronic1000, repeated + otherEvent),
              (QList<QByteArray>{repeated, otherEvent}));
    // A Daktronic 1000 heat whose last block ends without CR LF, the next heat's header right after
    // it: cut where the block ends, after its last record or after its tenth.
    const auto withoutLineEnd = [](QByteArray heat) {
        heat.chop(2);
        return heat;
    };
    // Ten lanes fill a block completely. Lane minus one gives a single digit, so the finals run
    // from 01:00.00 to 01:09.00 and keep the eight-character width that the records rely on.
    QList<Lane> ten;
    for (int lane = 1; lane <= 10; ++lane)
        ten << Lane{lane, {"00:30.00", QByteArray("01:0") + QByteArray::number(lane - 1) + ".00"}};
    const QByteArray two = pushedheats::daktronic(1, 2, dee);
    for (const QByteArray& first : {withoutLineEnd(pushedheats::daktronic(1, 1, ann)),
                                    withoutLineEnd(pushedheats::daktronic(1, 1, ten))}) {
        EXPECT_EQ(racefiles::cutHeats(Family::Daktronic1000, first + two), (QList<QByteArray>{first, two}));
        // A trailer line after the block is no header: one heat, as before.
        for (const QByteArray& trailer : {QByteArray("TOTAL   3  LANES 4"), QByteArray("\r\nTOTAL   3  LANES 4\r\n")})
            EXPECT_EQ(racefiles::cutHeats(Family::Daktronic1000, first + trailer),
                      QList<QByteArray>{first + trailer});
    }
    // A heat that the acceptance rule refuses is cut off all the same.
    const QByteArray refusedOmega = pushedheats::omega(1, 2, dee, '4');
    EXPECT_EQ(racefiles::cutHeats(Family::Omega, pushedheats::omega(1, 1, ann) + refusedOmega),
              (QList<QByteArray>{pushedheats::omega(1, 1, ann), refusedOmega}));
    // The recorded files are one heat each.
    for (const auto& [family, name] :
         {std::pair{Family::Daktronic1000, "DKF00503.QV"}, std::pair{Family::Omega, "OMF00702.QV"},
          std::pair{Family::Kyrotech, "KTF00703.QV"}, std::pair{Family::TimeTech, "TTF00101.QV"}}) {
        const QByteArray text = fixture(QString::fromLatin1(name));
        EXPECT_EQ(racefiles::cutHeats(family, text), QList<QByteArray>{text}) << name;
    }
}

// Each lane of a race file reads as the heat reads a lane string: the final time as the result
// field, then every lap as a split, the last also the final time.
TEST(RaceFiles, EveryLapOfALaneIsASplitBehindItsFinalTime)
{
    struct Case {
        const char* what;
        Family family;
        QList<Lane> lanes;
        int lane;
        QString final;      // the lane string's last field ("" for no lane string)
        QStringList splits; // as stored
    } const cases[] = {
        {"Daktronic 1000, two blocks",
         Family::Daktronic1000,
         {{1, {"00:31.20", "01:05.43"}}},
         1,
         " 1:05.43",
         {"1=  :31.20", "2= 1:05.43"}},
        {"Daktronic 1000, no time in the first lap",
         Family::Daktronic1000,
         {{1, {"00:31.20", "01:05.43"}}, {3, {"00:00.00", "01:09.99"}}},
         3,
         " 1:09.99",
         {"1= ", "2= 1:09.99"}},
        {"Daktronic 1000, no time in a lap between two",
         Family::Daktronic1000,
         {{1, {"00:31.20", "00:00.00", "01:40.00", "02:15.00"}}},
         1,
         " 2:15.00",
         {"1=  :31.20", "2= ", "3= 1:40.00", "4= 2:15.00"}},
        {"Daktronic 1000, no time in any lap",
         Family::Daktronic1000,
         {{1, {"00:31.20", "01:05.43"}}, {2, {"00:00.00", "00:00.00"}}},
         2,
         "",
         {}},
        {"Omega, two lines: splits in the form of a typed split",
         Family::Omega,
         {{1, {"00:31.20", "01:05.43"}}},
         1,
         " 1:05.43",
         {"1=  :31.20", "2= 1:05.43"}},
        {"Kyrotech, the example",
         Family::Kyrotech,
         {{1, {"00:30.12", "00:44.00", "00:58.40"}}},
         1,
         "  :58.40",
         {"1=  :30.12", "2=  :44.00", "3=  :58.40"}},
        {"TimeTech, one time", Family::TimeTech, {{1, {"01:05.43"}}}, 1, " 1:05.43", {}},
    };
    // Times of 00:31.20 and 01:05.43 give a 24-character string: the final, then both laps. A lap
    // without a time is stored as one blank but keeps its number, so the next lap is still number
    // 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        const racefiles::Lanes lanes =
            racefiles::parse(c.family, pushedheats::heatOf(c.family, 1, 1, c.lanes), ok);
        const QString lane = lanes.value(c.lane);
        // For a lane of one time the string is eight characters long, so its first and last fields
        // are the same text and there are no splits. For a lane without any time both are empty.
        EXPECT_EQ(lane.right(8), c.final);
        EXPECT_EQ(lane.left(8), c.final) << "the result field";
        EXPECT_EQ(splitTexts(lane), c.splits);
    }
    // A Kyrotech split that is not below the final time is still dropped.
    QByteArray kyro = pushedheats::kyrotech(1, 1, {{1, {"00:30.12", "00:44.00", "00:58.40"}}});
    // This record gives lane 1 a split of 00:59.00, later than its final of 58.40. The final
    // itself still appears as the third split.
    kyro += "0201  005900\r";
    EXPECT_EQ(splitTexts(racefiles::parseKyrotech(kyro).value(1)),
              (QStringList{"1=  :30.12", "2=  :44.00", "3=  :58.40"}));
}

// A lane whose touch pad missed the finish has no final time: its time in the heat's last lap is the
// final, never its last timed split. Its timed laps stay its splits; the other lanes are as before.
TEST(RaceFiles, ALaneThatMissesTheLastLapHasNoFinalTime)
{
    const QString blank(8, QLatin1Char(' '));
    // Bea swims both laps and so makes this a heat of two. Without her, a lane with 00:31.20 alone
    // would be a heat of one lap, and that time would rightly be its final.
    const Lane bea = {2, {"00:32.00", "01:07.10"}};
    struct Case {
        const char* what;
        Family family;
        QByteArray text;
        QString lane1;      // lane 1's string
        QStringList splits; // lane 1's splits as stored
    };
    // A lane that misses the finish keeps its laps between a blank result field and a blank last
    // lap. That last blank matters: without it the lane would end in 31.20, and the reader takes
    // the last field as the final. Kyrotech without a result record and TimeTech with a zero time
    // give no lane string at all.
    const Case cases[] = {
        {"Daktronic 1000, 00:00.00 in the last block", Family::Daktronic1000,
         pushedheats::daktronic(1, 1, {{1, {"00:31.20", "00:00.00"}}, bea}), blank + "  :31.20" + blank,
         {"1=  :31.20"}},
        {"Daktronic 1000, lane 1 absent from the last block", Family::Daktronic1000,
         pushedheats::daktronic(1, 1, {{1, {"00:31.20"}}, bea}), blank + "  :31.20" + blank, {"1=  :31.20"}},
        {"Daktronic 1000, a 200 with the fourth block missed", Family::Daktronic1000,
         pushedheats::daktronic(1, 1,
                                {{1, {"00:31.20", "01:05.00", "01:40.00", "00:00.00"}},
                                 {2, {"00:32.00", "01:07.10", "01:42.00", "02:16.00"}}}),
         blank + "  :31.20 1:05.00 1:40.00" + blank, {"1=  :31.20", "2= 1:05.00", "3= 1:40.00"}},
        {"Omega, dashes in the last line", Family::Omega,
         pushedheats::omega(1, 1, {{1, {"00:31.20", "--:--.--"}}, bea}), blank + "  :31.20" + blank,
         {"1=  :31.20"}},
        {"Omega, lane 1 one line short", Family::Omega, pushedheats::omega(1, 1, {{1, {"00:31.20"}}, bea}),
         blank + "  :31.20" + blank, {"1=  :31.20"}},
        {"Omega, dashes in the first line", Family::Omega,
         pushedheats::omega(1, 1, {{1, {"--:--.--", "01:05.43"}}, bea}), " 1:05.43" + blank + " 1:05.43",
         {"1= ", "2= 1:05.43"}},
        {"Kyrotech, a split but no result record", Family::Kyrotech,
         pushedheats::kyrotech(1, 1, {bea}) + "0201  003120\r", QString(), {}},
        {"TimeTech, a zero time", Family::TimeTech, pushedheats::timeTech({{1, {"00:00.00"}}, bea}), QString(),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        const racefiles::Lanes lanes = racefiles::parse(c.family, c.text, ok);
        EXPECT_EQ(lanes.value(1), c.lane1);
        EXPECT_EQ(splitTexts(lanes.value(1)), c.splits);
        // Takes the string one step further, to the values a heat would store, since a correct
        // string could still be read wrongly. A missing final leaves the decimal and pad times as
        // a single blank, not as empty text.
        const lanestrings::LaneValues v = lanestrings::readLane(lanes.value(1), QStringLiteral("Ann Lee"), false);
        EXPECT_EQ(v.time.trimmed(), c.lane1.right(8).trimmed()) << "no time unless the last lap holds one";
        if (c.lane1.right(8).trimmed().isEmpty()) {
            EXPECT_EQ(v.dectime, QStringLiteral(" "));
            EXPECT_EQ(v.padTime, QStringLiteral(" "));
        }
        // Bea, who finished, reads as she always did.
        const QString beaFinal = c.family == Family::Daktronic1000 && QByteArray(c.what).contains("200")
                                     ? QStringLiteral(" 2:16.00")
                                     : QStringLiteral(" 1:07.10");
        EXPECT_EQ(lanes.value(2).left(8), beaFinal);
        EXPECT_EQ(lanes.value(2).right(8), beaFinal);
    }
}

// A heat of one lap: each lane is its final time alone, which leaves a swimmer's splits untouched.
TEST(RaceFiles, AHeatOfOneLapGivesEachLaneItsFinalTimeAlone)
{
    // With one lap the result field is not repeated as a lap, so each string is eight characters
    // and splitsOfLane finds nothing. Omega keeps its leading zeros here, whereas two lines per
    // lane are rewritten with blanks.
    const QList<Lane> lanes = {{1, {"00:27.80"}}, {2, {"00:28.10"}}};
    const struct {
        Family family;
        QString lane1;
    } cases[] = {
        {Family::Daktronic1000, QStringLiteral("  :27.80")},
        {Family::Omega, QStringLiteral("00:27.80")},
        {Family::Kyrotech, QStringLiteral("  :27.80")},
        {Family::TimeTech, QStringLiteral("  :27.80")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(pushedheats::nameOf(c.family));
        bool ok = false;
        const racefiles::Lanes parsed = racefiles::parse(c.family, pushedheats::heatOf(c.family, 1, 1, lanes), ok);
        EXPECT_EQ(parsed.value(1), c.lane1);
        EXPECT_TRUE(lanestrings::splitsOfLane(parsed.value(1)).isEmpty());
    }
}
