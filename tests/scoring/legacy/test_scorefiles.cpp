/*
 * Checks how scores become text and files: the number formats, the file names, and the reading and
 * writing of team scores, counted lines and masters age groups. The files live in temporary
 * directories, and bytesOf and writeBytes go around the tested functions so that padding and CRLF
 * line ends are compared as well. These files begin with a count that tells the reader how many
 * records follow.
 */
#include "platform/textfile.h"
#include "scoring/scorefiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

// GoogleTest finds this by the namespace of QString, so it has to stay outside the unnamed
// namespace below. It makes failed checks show the text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file, so compare
    // against content that is not empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // An ASSERT needs a function that returns void, and it leaves only this helper; the calling
    // test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ScoreFiles, TheGeneralNumericFormAndTheFourPatterns)
{
    // The general form has a blank or a minus in front, a blank behind and at most seven digits,
    // so 1234567.8 becomes 1234568. The # patterns drop a zero before the point, and
    // UpToFourDecimals keeps the bare point, as in "12.". Zero filling is a minimum width: larger
    // numbers are not cut, and a minus stands before the zeros.
    const struct {
        double value;
        const char* general;
        const char* oneToFour;  // "#####.0###"
        const char* upToFour;   // "#####.####"
        const char* four;       // "#####.0000"
        const char* zeroFilled; // "00000.0000"
    } cases[] = {
        {0, " 0 ", ".0", ".", ".0000", "00000.0000"},
        {0.25, " .25 ", ".25", ".25", ".2500", "00000.2500"},
        {8.5, " 8.5 ", "8.5", "8.5", "8.5000", "00008.5000"},
        {12, " 12 ", "12.0", "12.", "12.0000", "00012.0000"},
        {1234567.8, " 1234568 ", "1234567.8", "1234567.8", "1234567.8000", "1234567.8000"},
        {0.00000001, " 1E-08 ", ".0", ".", ".0000", "00000.0000"},
        {-2.5, "-2.5 ", "-2.5", "-2.5", "-2.5000", "-00002.5000"},
        {12345678, " 1.234568E+07 ", "12345678.0", "12345678.", "12345678.0000", "12345678.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(generalNumber(c.value), QString::fromLatin1(c.general));
        EXPECT_EQ(scorePattern(c.value, ScorePattern::OneToFourDecimals), QString::fromLatin1(c.oneToFour));
        EXPECT_EQ(scorePattern(c.value, ScorePattern::UpToFourDecimals), QString::fromLatin1(c.upToFour));
        EXPECT_EQ(scorePattern(c.value, ScorePattern::FourDecimals), QString::fromLatin1(c.four));
        EXPECT_EQ(scorePattern(c.value, ScorePattern::ZeroFilled), QString::fromLatin1(c.zeroFilled));
        // The tolerance grows with the value because of the seven digits: 12345678 reads back as
        // 12345680, which is 2 off where about 12 is allowed. Zero must read back exactly.
        EXPECT_NEAR(lineValue(generalNumber(c.value)), c.value, std::abs(c.value) * 1e-6) << "read back";
    }
    EXPECT_EQ(rightIn10(QStringLiteral("12.0")), QStringLiteral("      12.0"));
    // A text over ten characters loses its front, here the leading 123, so the decimals stay in
    // line.
    EXPECT_EQ(rightIn10(QStringLiteral("12345678.0000")), QStringLiteral("45678.0000"));
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text without a number
    // counts as 0.
    EXPECT_EQ(lineCount(QStringLiteral(" 2.5 ")), 2);
    EXPECT_EQ(lineCount(QStringLiteral(" 3.5 ")), 4);
    EXPECT_EQ(lineCount(QStringLiteral("none")), 0);
}

TEST(ScoreFiles, TheTeamScoreFileRoundTripsByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(teamScoresFileName());
    const QByteArray file = " 2 \r\nAberdale Aquatics Cl\r\n 12 \r\n 8.5 \r\n 20.5 \r\nCedar               \r\n 0 \r\n"
                            " .25 \r\n .25 \r\n";
    writeBytes(path, file);
    const TeamScores read = readTeamScores(path);
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read.lines, QStringList({"Aberdale Aquatics Cl", "Cedar               "}));
    EXPECT_EQ(read.points.at(0), (std::array<float, 3>{12.0F, 8.5F, 20.5F}));
    EXPECT_EQ(read.points.at(1), (std::array<float, 3>{0.0F, 0.25F, 0.25F}));
    // Removed first, so the bytes compared below can only come from writeTeamScores.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(writeTeamScores(path, read));
    EXPECT_EQ(bytesOf(path), file);

    // Names are cut to 20 or padded; no teams writes nothing and the earlier file stays.
    TeamScores named;
    named.lines = QStringList{QStringLiteral("Aberdale Aquatics Club"), QStringLiteral("Cedar")};
    named.points = {{10, 9.25F, 19.25F}, {0, 0, 0}};
    ASSERT_TRUE(writeTeamScores(path, named));
    EXPECT_TRUE(bytesOf(path).startsWith(" 2 \r\nAberdale Aquatics Cl\r\n 10 \r\n 9.25 \r\n 19.25 \r\nCedar     "
                                         "          \r\n"));
    const QByteArray before = bytesOf(path);
    // Having no teams is a success, not an error, so true alone does not prove that a file was
    // written.
    EXPECT_TRUE(writeTeamScores(path, TeamScores{}));
    EXPECT_EQ(bytesOf(path), before);

    // A write that fails leaves the earlier file as it was.
    const TextWriteFault previous = setTextWriteFault([](const QString&) { return true; });
    EXPECT_FALSE(writeTeamScores(path, read));
    // The fault stays set until it is replaced, so the previous one goes back before anything else
    // is written.
    setTextWriteFault(previous);
    EXPECT_EQ(bytesOf(path), before);
}

TEST(ScoreFiles, AFileCutShortOrWithoutTeamsReadsAsNoScores)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("divs3.qv"));
    // The first case announces two teams but ends inside the second; the complete first team is
    // dropped too, so a reader never gets part of a list. The others have a negative count, a zero
    // count and no content.
    for (const QByteArray& bytes : {QByteArray(" 2 \r\nAberdale\r\n 1 \r\n 2 \r\n 3 \r\nCedar\r\n 1 \r\n"),
                                    QByteArray("-1 \r\n"), QByteArray(" 0 \r\n"), QByteArray()}) {
        writeBytes(path, bytes);
        EXPECT_EQ(readTeamScores(path).count(), 0) << bytes.toStdString();
    }
    EXPECT_EQ(readTeamScores(dir.filePath(QStringLiteral("missing.qv"))).count(), 0);
}

TEST(ScoreFiles, FileNamesComeFromNumbersOnly)
{
    EXPECT_EQ(teamScoresFileName(), QStringLiteral("scores.qv"));
    EXPECT_EQ(teamScoresFileName(10), QStringLiteral("divs10.qv"));
    // Division numbers end at 10; 11 gives an empty name, which a caller has to check before using
    // it as a path.
    EXPECT_EQ(teamScoresFileName(11), QString());
    EXPECT_EQ(letteredDivisionFileName(2), QStringLiteral("divsB.qv"));
    // The number is padded to three characters, so short ones leave blanks before .qv. That is why
    // 1000 is refused below, along with 0 and negative numbers.
    EXPECT_EQ(groupFileName(1), QStringLiteral("group1  .qv"));
    EXPECT_EQ(groupFileName(12), QStringLiteral("group12 .qv"));
    EXPECT_EQ(groupFileName(123), QStringLiteral("group123.qv"));
    EXPECT_EQ(troupFileName(5), QStringLiteral("troup5  .qv"));
    for (int n : {0, -1, 1000}) {
        EXPECT_EQ(groupFileName(n), QString()) << n;
        EXPECT_EQ(troupFileName(n), QString()) << n;
    }
}

TEST(ScoreFiles, GroupFilesAndTheMastersAgeGroups)
{
    QTemporaryDir dir;
    const QString troup = dir.filePath(troupFileName(5));
    const QStringList lines{QStringLiteral("Sharks              00012.5000"),
                            QStringLiteral("Cedar               00003.2500")};
    ASSERT_TRUE(writeCountedLines(troup, lines));
    EXPECT_EQ(bytesOf(troup), QByteArray(" 2 \r\nSharks              00012.5000\r\nCedar               00003.2500\r\n"));
    EXPECT_EQ(readCountedLines(troup), lines);
    // Follows the points from the file to the printout: columns 21-30 hold 00012.5000, which is
    // read as 12.5 and set to the right in ten characters. The next check goes the other way.
    EXPECT_EQ(rightIn10(scorePattern(lineValue(lines.at(0).mid(20, 10)), ScorePattern::OneToFourDecimals)),
              QStringLiteral("      12.5"));
    EXPECT_EQ(scorePattern(12.5, ScorePattern::ZeroFilled), lines.at(0).mid(20, 10));

    const QString masters = dir.filePath(QString::fromLatin1(MastersAgesFileName));
    // The last line has no high age and gives an open range, "35-". Three lines make six groups,
    // the women's first.
    writeBytes(masters, " 3 \r\n25        29\r\n30        34\r\n35\r\n");
    EXPECT_EQ(readMastersAgeGroups(masters),
              QStringList({"FEMALE 25-29", "FEMALE 30-34", "FEMALE 35-", "  MALE 25-29", "  MALE 30-34", "  MALE 35-"}));
    EXPECT_TRUE(readMastersAgeGroups(dir.filePath(QStringLiteral("none.qv"))).isEmpty());
}

} // namespace
