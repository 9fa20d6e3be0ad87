/*
 * Checks the 40-character options record against the values the dialog shows. presetFromRecord
 * fills the values from a record, and storeIntoRecord lays them back over one; the tests run one
 * or both and compare fixed positions. Positions count from 1 in `with` and in the test names but
 * from 0 in mid(), so position 21 is mid(20, 1).
 */
#include "results/awardlabeloptions.h"

#include <gtest/gtest.h>

#include "support/qtprint.h"

// The options record as the dialog presets itself from it and stores it back, without the window.

namespace
{

QString blank40()
{
    return QString(40, QLatin1Char(' '));
}

// Pads or cuts the record to 40 characters before writing, so the position exists in a short one.
// It works on a copy, so calls can be nested to set several positions.
QString with(QString r, int position, const QString& text)
{
    r = r.leftJustified(40, QLatin1Char(' '), true);
    r.replace(position - 1, text.size(), text);
    return r;
}

} // namespace

TEST(AwardLabelRecord, LeadingNumbersSkipBlanksStopAtTheFirstOtherCharacterAndHoldTo16Bits)
{
    const struct {
        const char* text;
        // Blanks are skipped only before the digits: "3 4" gives 3. A minus sign is no digit, so
        // "-5" gives 0, and "99999" is held at 32767 instead of wrapping round.
        int value;
    } cases[] = {{"", 0}, {"   ", 0}, {"  12x", 12}, {"3 4", 3}, {"x1", 0}, {"-5", 0}, {"32767", 32767},
                 {"99999", 32767}, {"0008", 8}};
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(leadingNumber32(QStringLiteral("1234567   ")), 1234567);
}

TEST(AwardLabelRecord, AnEmptyRecordPresetsEmptyBoxesAndStoresBlanksZerosAndTheDefaults)
{
    // A null record, a short one and one longer than 40 must all come out alike; the "extra" from
    // position 41 on is dropped.
    for (const QString& stored : {QString(), QStringLiteral("  "), blank40() + QStringLiteral("extra")}) {
        AwardLabelValues v; // as the window is created: 3x10 sheets, finish order
        presetFromRecord(stored, 5, v);
        // The current event, 5, fills both ends of the event range.
        EXPECT_EQ(v.Text1[0], QStringLiteral("5"));
        EXPECT_EQ(v.Text1[1], QStringLiteral("5"));
        EXPECT_EQ(v.Text1[2], QString());
        EXPECT_EQ(v.txtRelays, QString());
        EXPECT_EQ(v.txtrow, QString());
        // This box holds the blank of its single position, while the other empty boxes hold no
        // text at all.
        EXPECT_EQ(v.txtBlanks, QStringLiteral(" "));
        EXPECT_EQ(v.optlabel, 1);
        EXPECT_EQ(v.optLables, 1);
        EXPECT_FALSE(v.ChkDQ || v.ChkPB || v.ChkEXH || v.ChkPrelimAwards || v.ChkNTCounts);

        const QString r = storeIntoRecord(stored, v);
        ASSERT_EQ(r.size(), 40);
        EXPECT_EQ(r.mid(0, 5), QStringLiteral("     "));
        EXPECT_EQ(r.mid(6, 1), QStringLiteral(" "));
        // Two event numbers of three positions each, from positions 8 and 11, left-justified and
        // padded with blanks.
        EXPECT_EQ(r.mid(7, 6), QStringLiteral("5  5  "));
        EXPECT_EQ(r.mid(13, 1), QStringLiteral("0"));
        EXPECT_EQ(r.mid(14, 6), QStringLiteral("      "));
        EXPECT_EQ(r.mid(20, 1), QStringLiteral("1"));
        EXPECT_EQ(r.mid(21, 1), QStringLiteral(" "));
        EXPECT_EQ(r.mid(22, 1), QStringLiteral("1"));
        EXPECT_EQ(r.mid(23, 3), QStringLiteral("   "));
        // Five check boxes in positions 27 to 31, stored as 0 when off, not as blanks.
        EXPECT_EQ(r.mid(26, 5), QStringLiteral("00000"));
        EXPECT_EQ(r.mid(31), QString(9, QLatin1Char(' ')));
    }
}

TEST(AwardLabelRecord, EveryPositionRoundTripsAndPositions6And32To40AreNeverWritten)
{
    QString stored = blank40();
    // The pieces fill all 40 positions. The X in position 6 and the letters from 32 on belong to
    // no box, so they show whether storing leaves them alone.
    for (const auto& [position, text] : std::initializer_list<std::pair<int, const char*>>{
             {1, "12 "}, {4, "3 "}, {6, "X"}, {7, "2"}, {8, "999"}, {11, "998"}, {14, "1"}, {15, "2  "},
             {18, "5  "}, {21, "4"}, {22, "3"}, {23, "7"}, {24, "4  "}, {27, "1"}, {28, "0"}, {29, "1"},
             {30, "1"}, {31, "1"}, {32, "ABCDEFGHI"}})
        stored = with(stored, position, QString::fromLatin1(text));
    AwardLabelValues v;
    presetFromRecord(stored, 7, v);
    EXPECT_EQ(v.Text1[0], QStringLiteral("7")); // the current event, not the stored range
    EXPECT_EQ(v.Text1[2], QStringLiteral("12"));
    EXPECT_EQ(v.txtrow, QStringLiteral("3"));
    EXPECT_EQ(v.txtBlanks, QStringLiteral("2"));
    EXPECT_EQ(v.txtRelays, QStringLiteral("4"));
    EXPECT_EQ(v.optlabel, 4);
    EXPECT_EQ(v.blueFormat, 4);
    EXPECT_FALSE(v.txtBlanksEnabled);
    EXPECT_TRUE(v.txtrowEnabled);
    EXPECT_EQ(v.optLables, 7);
    // The stored choice is 7 and this box needs 8, so it stays off although position 31 holds a 1.
    EXPECT_FALSE(v.ChkNTCountsEnabled); // only with the personal-best choice
    EXPECT_FALSE(v.ChkNTCounts);
    EXPECT_TRUE(v.ChkDQ);
    EXPECT_FALSE(v.ChkPB);
    EXPECT_TRUE(v.ChkEXH);
    EXPECT_TRUE(v.ChkPrelimAwards);

    v.chkplaces = true;
    v.txtFROM = QStringLiteral(" 2");
    v.txtTO = QStringLiteral("6 ");
    const QString r = storeIntoRecord(stored, v);
    // The event range 999 to 998 has become 7 to 7, the typed " 2" and "6 " are trimmed, and
    // position 31 has gone from 1 to 0 because its box was off. The port digit 3 stays, as no
    // printer was given.
    EXPECT_EQ(r, QStringLiteral("12 3 X27  7  12  6  4374  10110ABCDEFGHI"));
}

TEST(AwardLabelRecord, PresetsByPosition)
{
    const struct {
        int position;
        const char* text;
        int choice;
        bool ntEnabled;
        bool nt;
        bool prelims;
    } cases[] = {
        {23, "0", 1, false, false, false}, {23, " ", 1, false, false, false},
        {23, "A", 1, false, false, false}, {23, "9", 9, false, false, false},
        {23, "8", 8, true, false, false},  {30, "2", 1, false, false, false},
        {30, "1", 1, false, false, true},  {30, "0", 1, false, false, false},
    };
    for (const auto& c : cases) {
        // Fresh values and a record blank but for one position, so nothing carries over from the
        // case before.
        AwardLabelValues v;
        presetFromRecord(with(blank40(), c.position, QString::fromLatin1(c.text)), 1, v);
        EXPECT_EQ(v.optLables, c.choice) << c.position << c.text;
        EXPECT_EQ(v.ChkNTCountsEnabled, c.ntEnabled) << c.position << c.text;
        EXPECT_EQ(v.ChkNTCounts, c.nt) << c.position << c.text;
        EXPECT_EQ(v.ChkPrelimAwards, c.prelims) << c.position << c.text;
    }
    // Personal best takes "Count seed NT for Best Times" from position 31.
    AwardLabelValues v;
    presetFromRecord(with(with(blank40(), 23, QStringLiteral("8")), 31, QStringLiteral("1")), 1, v);
    EXPECT_TRUE(v.ChkNTCountsEnabled);
    EXPECT_TRUE(v.ChkNTCounts);
}

TEST(AwardLabelRecord, TheFormatPresetsTheBoxesThatDependOnIt)
{
    const struct {
        const char* format;
        int option;
        bool blanks;
        bool row;
        // Format 3 shuts both boxes and forces the row to 1, whereas format 2 shuts the row box
        // but keeps the stored 5. An unknown format such as 9 acts like a blank one: option 1,
        // with both boxes left open.
        const char* rowText;
    } cases[] = {{"1", 1, false, true, "5"}, {"2", 2, true, false, "5"}, {"3", 3, false, false, "1"},
                 {"4", 4, false, true, "5"}, {"9", 1, true, true, "5"}, {" ", 1, true, true, "5"}};
    for (const auto& c : cases) {
        AwardLabelValues v; // created with 3x10 sheets, both boxes enabled
        presetFromRecord(with(with(blank40(), 21, QString::fromLatin1(c.format)), 4, QStringLiteral("5 ")), 1, v);
        EXPECT_EQ(v.optlabel, c.option) << c.format;
        EXPECT_EQ(v.txtBlanksEnabled, c.blanks) << c.format;
        EXPECT_EQ(v.txtrowEnabled, c.row) << c.format;
        EXPECT_EQ(v.txtrow, QString::fromLatin1(c.rowText)) << c.format;
    }
}

TEST(AwardLabelRecord, ThePortPositionFollowsTheFirstLptNameTheLabelPrinterHolds)
{
    const struct {
        const char* printer;
        const char* old;
        const char* stored;
        const char* testPort;
    } cases[] = {{"Office Laser", "3", "3", ""},       {"HP on LPT2", "3", "2", "LPT2"},
                 {"LPT2 and LPT1", " ", "1", "LPT1"},  {"Epson on LPT3:", "1", "3", "LPT3"},
                 {"on lpt2", "1", "1", ""},            {"", "2", "2", ""}};
    for (const auto& c : cases) {
        AwardLabelValues v;
        v.printers = QStringList{QString::fromLatin1(c.printer)};
        v.printer = 0;
        const QString r = storeIntoRecord(with(blank40(), 22, QString::fromLatin1(c.old)), v);
        EXPECT_EQ(r.mid(21, 1), QString::fromLatin1(c.stored)) << c.printer;
        EXPECT_EQ(testLabelPort(QString::fromLatin1(c.printer)), QString::fromLatin1(c.testPort)) << c.printer;
    }
}

TEST(AwardLabelRecord, PlacesForIndividualsAreStoredAsTypedTheOtherNumbersTrimmed)
{
    AwardLabelValues v;
    v.Text1[0] = QStringLiteral(" 12");
    v.Text1[1] = QStringLiteral("1234");
    v.Text1[2] = QStringLiteral(" 5");
    v.txtRelays = QStringLiteral(" 8");
    v.txtrow = QStringLiteral(" 4");
    v.txtBlanks = QStringLiteral("3");
    const QString r = storeIntoRecord(QString(), v);
    // The leading blank survives here, while " 8" for relays and " 4" for the row lose theirs.
    EXPECT_EQ(r.mid(0, 3), QStringLiteral(" 5 "));
    EXPECT_EQ(r.mid(3, 2), QStringLiteral("4 "));
    EXPECT_EQ(r.mid(6, 1), QStringLiteral("3"));
    // Without the cut, the fourth digit would push every later position along by one.
    EXPECT_EQ(r.mid(7, 6), QStringLiteral("12 123")); // a 4-digit event is cut to its 3 positions
    EXPECT_EQ(r.mid(23, 3), QStringLiteral("8  "));
}

TEST(AwardLabelRecord, ThePreviewWritesTheDotMatrixFlagAndTheNameTail)
{
    // A name holding DMP gives the flag 1 and then its last three characters, here "PT1". Other
    // names give 0 and three blanks, so the result is four characters in each case here.
    EXPECT_EQ(dotMatrixPositions(QStringLiteral("Epson DMP ON LPT1")), QStringLiteral("1PT1"));
    EXPECT_EQ(dotMatrixPositions(QStringLiteral("DMP")), QStringLiteral("1DMP"));
    EXPECT_EQ(dotMatrixPositions(QStringLiteral("Label Writer")), QStringLiteral("0   "));
}
