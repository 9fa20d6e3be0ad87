/*
 * Feeds byte arrays built from single records, and two stored fixture files, to the SDIF reader
 * and checks what comes back. The reading is tested at two levels: readSdifLines turns bytes into
 * numbered, padded records and a list of problems, while readSdif sorts records into team blocks
 * with individual and relay lines. Line numbers in the expected problems follow from the order of
 * the records in each test, so a record put in between shifts them. Reasons are compared through
 * the sdifproblem constants, not as literal wording.
 */
#include "exchange/sdifreader.h"
#include "sdiffixture.h"

#include <gtest/gtest.h>

// The SDIF reader on files written as other programs write them: bytes in, plain records out.

namespace
{
using namespace sdiffix;

// One text per record: line, code and the record's padded text without its trailing blanks.
QStringList recordsOf(const SdifLines& lines)
{
    // The text is cut to 60 characters, so a difference further right shows only through the size
    // appended after the bar.
    QStringList out;
    for (const SdifRecord& r : lines.records)
        out << QString::number(r.line) + QLatin1Char(' ') + r.text.trimmed().left(60) +
                   QStringLiteral(" |%1").arg(r.text.size());
    return out;
}

QStringList problemsOf(const std::vector<SdifProblem>& problems)
{
    // One line per problem in the order the reader listed them, so the comparisons below check
    // that order too.
    QStringList out;
    for (const SdifProblem& p : problems)
        out << QString::number(p.line) + QLatin1Char(' ') + p.record + QLatin1Char(' ') + p.reason;
    return out;
}

QByteArray baseFile(const char* end)
{
    return sdifLines({a0(), b1("Y"), c1(), d0("Smith, Jane", " 12A"), d3("REG123456789AB", "Janie"), z0()}, end);
}

TEST(SdifReader, LineEndsBlanksAndPaddingGiveTheSameRecords)
{
    // The CRLF form is the yardstick: the other forms are compared with it by line number, text
    // and padded size.
    const SdifLines reference = readSdifLines(baseFile("\r\n"));
    ASSERT_EQ(reference.records.size(), 6u);
    EXPECT_TRUE(reference.problems.empty());

    // Splitting at the line feed leaves an empty piece after a final line end, so this variant
    // also gains a blank line at its end, which must add neither a record nor a problem.
    QByteArray trimmed;
    for (const QByteArray& l : baseFile("\n").split('\n'))
        trimmed += QByteArray(l).trimmed() + '\n';
    // The CR is taken off before padding and put back after it, otherwise the blanks would stand
    // behind the CR instead of before the line end. At 170 characters the lines run past the
    // record length, yet must come out the same size as the reference.
    QByteArray padded;
    for (const QByteArray& l : baseFile("\r\n").split('\n'))
        padded += (l.endsWith('\r') ? l.chopped(1) : l).leftJustified(170, ' ') + "\r\n";
    QByteArray crOnly = baseFile("\r");

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {{"LF", baseFile("\n")},
                          {"trailing blanks cut", trimmed},
                          {"padded past 160", padded},
                          {"CR alone", crOnly},
                          {"no end on the last line", baseFile("\r\n").chopped(2)}};
    for (const Case& c : cases) {
        const SdifLines lines = readSdifLines(c.bytes);
        // Line numbers are part of the compared text, so a lone CR has to count as a line end just
        // as CRLF does.
        EXPECT_EQ(recordsOf(lines), recordsOf(reference)) << c.what;
        EXPECT_TRUE(lines.problems.empty()) << c.what;
        for (const SdifRecord& r : lines.records)
            EXPECT_GE(r.text.size(), SdifPaddedLength) << c.what;
    }
}

TEST(SdifReader, BlankLinesUnknownCodesAndLongLinesAreListedWithTheirLineNumbers)
{
    // The C1 is stretched with filler to 5000 bytes. It is still read as a record, cut to
    // SdifMaxLineLength, and listed as too long.
    const QByteArray longLine = c1() + QByteArray(5000 - 160, 'x');
    const QByteArray bytes = a0() + "\r\n" + "\r\n" + "   \r\n" + sdifRecord("X9", {{12, "vendor data"}}) + "\r\n" +
                             longLine + "\r\n" + d0("Smith, Jane", "  3 ") + "\r\n" + z0() + "\r\n";
    const SdifLines lines = readSdifLines(bytes);
    ASSERT_EQ(lines.records.size(), 4u);
    EXPECT_EQ(lines.lineCount, 7);
    EXPECT_EQ(lines.records[1].line, 5);
    EXPECT_EQ(lines.records[1].code(), QStringLiteral("C1"));
    EXPECT_EQ(lines.records[1].text.size(), SdifMaxLineLength);
    EXPECT_EQ(lines.records[2].line, 6);
    EXPECT_EQ(problemsOf(lines.problems),
              QStringList({QStringLiteral("4 X9 ") + QLatin1String(sdifproblem::UnknownCode),
                           QStringLiteral("5 C1 ") + QLatin1String(sdifproblem::TooLong)}));
}

TEST(SdifReader, RecordCodesInLowerCaseAndCheckCharactersAreRead)
{
    QByteArray d = d0("Smith, Jane", " 12A");
    // Byte offsets here count from 0 while record columns count from 1, so offset 156 is column
    // 157 and the four characters fill columns 157 to 160.
    d.replace(156, 4, "N49Q"); // the check characters of a CL2 file
    // Only the two code characters are swapped for lower case; mid(2) keeps the remaining columns
    // in place.
    const QByteArray bytes = sdifLines({QByteArray("a0") + a0().mid(2), c1(), QByteArray("d0") + d.mid(2), z0()});
    const SdifFile f = readSdif(bytes);
    EXPECT_TRUE(f.startsWithA0);
    ASSERT_EQ(f.blocks.size(), 1u);
    ASSERT_EQ(f.blocks[0].individual.size(), 1u);
    EXPECT_EQ(f.blocks[0].individual[0].record.field(73, 76), QStringLiteral(" 12A"));
    EXPECT_TRUE(f.problems.empty());
}

TEST(SdifReader, EventNumbersWithLettersAndBlanks)
{
    struct Case {
        const char* field;
        bool relay;
        int number;
        const char* letter;
    };
    // "202B" fills all four columns with three digits and a letter. "12U " gives 12 with no
    // letter, so not every letter behind the digits is taken as the event's letter, and a blank
    // field gives 0 rather than a failure.
    const Case cases[] = {
        {"202B", false, 202, "B"}, {"  3 ", false, 3, ""}, {" 12A", false, 12, "A"}, {"  20", true, 20, ""},
        {" 12B", true, 12, "B"},   {"    ", false, 0, ""}, {"12U ", false, 12, ""},  {"  7 ", true, 7, ""},
    };
    for (const Case& c : cases) {
        const SdifEventNumber n = sdifEventNumber(QString::fromLatin1(c.field), c.relay);
        EXPECT_EQ(n.number, c.number) << c.field;
        EXPECT_EQ(n.letter, QString::fromLatin1(c.letter)) << c.field;
    }
}

TEST(SdifReader, VersionTextIsNeverChecked)
{
    for (const char* version : {"V3", "Ver. 3.0", "3.0", "        "}) {
        QByteArray a = a0();
        // The text is filled up to 8 characters so that it replaces columns 4 to 11 exactly; a
        // shorter one would pull all later columns to the left.
        a.replace(3, 8, QByteArray(version).leftJustified(8, ' '));
        const SdifFile f = readSdif(sdifLines({a, c1(), d0("Smith, Jane", "  1 "), z0()}));
        EXPECT_TRUE(f.startsWithA0) << version;
        EXPECT_EQ(f.blocks.size(), 1u) << version;
    }
}

TEST(SdifReader, TheFirstLineMustBeAnA0)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {{"empty", QByteArray()},
                          {"B1 first", sdifLines({b1("Y"), c1(), z0()})},
                          {"blank first line", "\r\n" + sdifLines({a0(), c1(), z0()})}};
    for (const Case& c : cases)
        EXPECT_FALSE(readSdif(c.bytes).startsWithA0) << c.what;
    // startsWithA0 is false both for no bytes and for a wrong first record; the empty flag tells
    // the two apart.
    EXPECT_TRUE(readSdif(sdifLines({a0()})).empty == false);
    EXPECT_TRUE(readSdif(QByteArray()).empty);
}

TEST(SdifReader, D3DataIsCarriedOntoEveryLineOfItsSwimmer)
{
    // D0, D3, D0, G0 of one swimmer: all three lines carry the D3; then swimmer B without a D3.
    const SdifFile f = readSdif(sdifLines({a0(), c1(), d0("Smith, Jane", "  1 "), d3("REG123456789AB", "Janie"),
                                           d0("Smith, Jane", "  2 "), sdifRecord("G0", {{12, "Smith, Jane"}}),
                                           d0("Brown, Bob", "  3 ", "M"), z0()}));
    ASSERT_EQ(f.blocks.size(), 1u);
    const auto& ind = f.blocks[0].individual;
    // The D3 is no entry of its own: the four are D0, D0, G0 and the other swimmer's D0.
    ASSERT_EQ(ind.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ind[size_t(i)].reg, QStringLiteral("REG123456789AB")) << i;
        // The preferred name keeps its full field width, 5 letters and 10 blanks, so a caller has
        // to trim it. A swimmer without a D3 gets a truly empty text instead.
        EXPECT_EQ(ind[size_t(i)].preferred, QStringLiteral("Janie          ")) << i;
    }
    EXPECT_TRUE(ind[3].reg.isEmpty());
    EXPECT_TRUE(ind[3].preferred.isEmpty());

    // A D3 after the second D0 of a swimmer reaches back to the first.
    const SdifFile back = readSdif(sdifLines({a0(), c1(), d0("Smith, Jane", "  1 "), d0("Smith, Jane", "  2 "),
                                              d3("REG000000000XY", ""), z0()}));
    ASSERT_EQ(back.blocks[0].individual.size(), 2u);
    EXPECT_EQ(back.blocks[0].individual[0].reg, QStringLiteral("REG000000000XY"));
    EXPECT_EQ(back.blocks[0].individual[1].reg, QStringLiteral("REG000000000XY"));

    // Two swimmers of one name and other birth dates, each D0 followed by its D3 as our export writes
    // them: each keeps its own registration.
    QByteArray other = d0("Smith, Jane", "  2 ");
    // Columns 56 to 63 hold the birth date. With the name left equal, this is what keeps the
    // second D3 from reaching back to the first D0.
    other.replace(55, 8, "01022011");
    const SdifFile two = readSdif(sdifLines({a0(), c1(), d0("Smith, Jane", "  1 "), d3("REGA00000000AA", "Jane"),
                                             other, d3("REGB00000000BB", "Janie"), z0()}));
    ASSERT_EQ(two.blocks[0].individual.size(), 2u);
    EXPECT_EQ(two.blocks[0].individual[0].reg, QStringLiteral("REGA00000000AA"));
    EXPECT_EQ(two.blocks[0].individual[0].preferred, QStringLiteral("Jane           "));
    EXPECT_EQ(two.blocks[0].individual[1].reg, QStringLiteral("REGB00000000BB"));
    EXPECT_EQ(two.blocks[0].individual[1].preferred, QStringLiteral("Janie          "));
}

TEST(SdifReader, TeamBlocksRelaysAndSwimsAfterTheRelays)
{
    // Team 1 has no swims and is passed over; team 2 has a relay, then a swimmer after it (read, and
    // listed); a D0 before any team is passed over and listed.
    const SdifFile f = readSdif(sdifLines({a0(), b1("Y"), d0("Early, Eve", "  1 "), c1("EMPT", "Empty Team"),
                                           c1(), e0("A", "  20"), f0("Smith, Jane"), f0("Lee, Ann"),
                                           g0("Smith, Jane", {"30.00", "1:02.00"}), d0("Late, Lou", "  5 "),
                                           g0("Late, Lou", {"40.00"}), z0(), d0("After, End", "  1 ")}));
    // The B1 is kept apart from the team blocks, as it stands before any C1.
    ASSERT_EQ(f.courseRecords.size(), 1u);
    EXPECT_TRUE(f.hasTeam);
    ASSERT_EQ(f.blocks.size(), 1u);
    const SdifTeamBlock& b = f.blocks[0];
    EXPECT_EQ(b.team.trimmed(14, 17), QStringLiteral("RAYS"));
    // E0, two F0 and the G0 behind them. A G0 follows the kind of record before it: the one after
    // the relay names lands here, the one after Late, Lou's D0 among the individual lines.
    ASSERT_EQ(b.relay.size(), 4u);
    EXPECT_EQ(b.relay[0].record.code(), QStringLiteral("E0"));
    EXPECT_EQ(b.relay[3].record.code(), QStringLiteral("G0"));
    ASSERT_EQ(b.individual.size(), 2u);
    EXPECT_EQ(b.individual[0].record.trimmed(12, 39), QStringLiteral("Late, Lou"));
    EXPECT_EQ(b.individual[1].record.code(), QStringLiteral("G0"));
    EXPECT_EQ(problemsOf(f.problems),
              QStringList({QStringLiteral("3 D0 ") + QLatin1String(sdifproblem::BeforeTeam),
                           QStringLiteral("10 D0 ") + QLatin1String(sdifproblem::AfterRelay),
                           QStringLiteral("13 D0 ") + QLatin1String(sdifproblem::AfterEnd)}));
}

TEST(SdifReader, AnEventFieldThatIsNoNumberIsListed)
{
    // "x2  " contains a digit but does not start with one, and is listed just like "ABC ".
    const SdifFile f = readSdif(sdifLines({a0(), c1(), d0("Smith, Jane", "ABC "), e0("A", "x2  "), z0()}));
    EXPECT_EQ(problemsOf(f.problems),
              QStringList({QStringLiteral("3 D0 ") + QLatin1String(sdifproblem::NotNumber),
                           QStringLiteral("4 E0 ") + QLatin1String(sdifproblem::NotNumber)}));
}

TEST(SdifReader, TheLineBoundStopsTheRead)
{
    // The bound is inclusive: four lines pass with a bound of 4, while a bound of 3 sets the flag
    // and leaves lineCount at 3, the lines taken before the stop.
    const QByteArray bytes = sdifLines({a0(), c1(), d0("Smith, Jane", "  1 "), z0()});
    EXPECT_FALSE(readSdif(bytes, 4).tooManyLines);
    const SdifFile f = readSdif(bytes, 3);
    EXPECT_TRUE(f.tooManyLines);
    EXPECT_EQ(f.lineCount, 3);
}

TEST(SdifReader, AFileFromAnotherProgramReadsAlikeWithEitherLineEnd)
{
    const SdifFile crlf = readSdif(sdifFixture(QStringLiteral("rays entries.sd3")));
    const SdifFile lf = readSdif(sdifFixture(QStringLiteral("rays-lf.cl2")));
    // Looping over addresses avoids copying both results into the initializer list.
    for (const SdifFile* f : {&crlf, &lf}) {
        EXPECT_TRUE(f->startsWithA0);
        ASSERT_EQ(f->blocks.size(), 1u);
        // The registration checked below comes from a D3, which is not counted among these lines.
        EXPECT_EQ(f->blocks[0].individual.size(), 3u); // two D0 and one G0
        EXPECT_EQ(f->blocks[0].relay.size(), 6u);      // E0, four F0, G0
        EXPECT_EQ(f->blocks[0].individual[0].reg, QStringLiteral("061520KATOON*1"));
        EXPECT_TRUE(f->problems.empty());
    }
}

} // namespace
