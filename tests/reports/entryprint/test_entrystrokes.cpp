/*
 * Feeds fixed-column event lines to shrinkit, Shrink and MarkAgeRange and compares the text they
 * leave behind. All three rewrite the QString they are given, so a line that goes to both
 * short-form functions is copied first. In the age test Shrink runs on the line MarkAgeRange has
 * just changed, which shows that the marked range survives the shortening.
 */
#include "reports/entryprintouts.h"

#include <gtest/gtest.h>

// The stroke short forms of the entry printouts, on event lines of the untitled layout (sex 1-8, low
// age 10-11, high age 13-14, distance 16-19, stroke name 21-40).

namespace
{
// Every field is padded and then cut to its width, so a short or empty value cannot shift the
// columns after it: low "9" becomes "9 ", and a stroke name over 20 characters loses its end.
QString eventLine(const QString& low, const QString& high, const QString& distance, const QString& stroke)
{
    QString line = QStringLiteral("GIRLS    ") + (low + QStringLiteral("  ")).left(2) + QLatin1Char(' ') +
                   (high + QStringLiteral("  ")).left(2) + QLatin1Char(' ') + (distance + QStringLiteral("    ")).left(4) +
                   QLatin1Char(' ') + (stroke + QString(20, QLatin1Char(' '))).left(20);
    // The fields so far take 40 characters, so 25 blanks bring the line to 65.
    line += QString(65 - line.size(), QLatin1Char(' '));
    return line;
}

struct StrokeCase {
    const char* low;
    const char* high;
    const char* distance;
    const char* stroke;
    const char* shrinkit; // nullptr: the line stays as it was
    const char* shrink;   // nullptr: the trimmed line
};

// The shrinkit results are eight characters: the distance in four, then the short form
// right-aligned in four, as in "50  " + "  BR". RELAY counts for freestyle and medley but not for
// butterfly or backstroke, and "INDIV. MEDLEY RELAY" must come out as M.R., not IM.
const StrokeCase kCases[] = {
    {"11", "12", "100", "FREESTYLE", "100   FR", "11 12 100 FREE"},
    {"11", "12", "100", "BUTTERFLY RELAY", "100  FLY", "11 12 100 FLY"},
    {"11", "12", "200", "INDIV. MEDLEY RELAY", "200 M.R.", "11 12 200  MED. REL"},
    {"11", "12", "200", "MEDLEY RELAY", "200 M.R.", "11 12 200  MED. REL"},
    {"9", "10", "200", "FREESTYLE RELAY", "200 F.R.", "9  10 200  FREE REL"},
    {"15", "0", "100", "BACKSTROKE", "100   BK", "15 0  100 BACK"},
    {"15", "0", "100", "BACKSTROKE RELAY", "100   BK", "15 0  100 BACK"},
    {"11", "12", "50", "BREASTSTROKE", "50    BR", "11 12 50 BREAST"},
    {"11", "12", "200", "INDIVIDUAL MEDLEY", "200   IM", "11 12 200 IM"},
    {"0", "0", "1 M", "DIVING", "1 M DIVE", "0  0  1 M DIVE"},
    {"11", "12", "100", "freestyle", nullptr, nullptr},
    {"11", "12", "100", "Backstroke", nullptr, nullptr},
};
} // namespace

TEST(EntryStrokeForms, ShortFormsFollowTheFirstStrokeWordInTheirOrderCaseSensitively)
{
    for (const StrokeCase& k : kCases) {
        const QString line = eventLine(QString::fromLatin1(k.low), QString::fromLatin1(k.high),
                                       QString::fromLatin1(k.distance), QString::fromLatin1(k.stroke));
        QString a = line;
        shrinkit(a);
        EXPECT_EQ(a, k.shrinkit ? QString::fromLatin1(k.shrinkit) : line) << k.stroke;
        QString b = line;
        Shrink(b);
        EXPECT_EQ(b, k.shrink ? QString::fromLatin1(k.shrink) : line.trimmed()) << k.stroke;
    }
}

TEST(EntryStrokeForms, ShrinkitReadsOnlyTheFirstNineteenCharactersOfTheStrokeName)
{
    // "BUTTER" in columns 35-40: shrinkit's slice (20-39) holds only "BUTTE"; Shrink's holds it all.
    const QString line = eventLine(QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("100"),
                                   QStringLiteral("XXXXXXXXXXXXXXBUTTER"));
    QString a = line;
    shrinkit(a);
    EXPECT_EQ(a, line);
    QString b = line;
    Shrink(b);
    EXPECT_EQ(b, QStringLiteral("11 12 100 FLY"));
    // These 19 characters end just before the stroke name, so there is no stroke to shorten and
    // the text must stay.
    QString shortLine = QStringLiteral("GIRLS    11 12 100 ");
    shrinkit(shortLine);
    EXPECT_EQ(shortLine, QStringLiteral("GIRLS    11 12 100 "));
}

TEST(EntryStrokeForms, TheAgeRangeIsWrittenIntoTheAgeColumns)
{
    // A high age of 0 reads as "and over", a low age of 0 or blank as "and under"; with both 0 the
    // columns stay as they were.
    const struct {
        const char* low;
        const char* high;
        const char* columns; // 10-14 afterwards
    } cases[] = {{"11", "12", "11-12"}, {"15", "0", "15&OV"}, {"15", "99", "15-99"},
                 {"0", "10", "10&UN"},  {"", "10", "10&UN"},  {"0", "0", "0  0 "}};
    for (const auto& k : cases) {
        QString line = eventLine(QString::fromLatin1(k.low), QString::fromLatin1(k.high), QStringLiteral("100"),
                                 QStringLiteral("FREESTYLE"));
        MarkAgeRange(line);
        EXPECT_EQ(line.mid(9, 5), QString::fromLatin1(k.columns)) << k.low << "-" << k.high;
        Shrink(line);
        if (QByteArray(k.low) == "11") {
            EXPECT_EQ(line, QStringLiteral("11-12 100 FREE"));
        }
    }
    // A line too short to hold the age columns is left alone.
    QString blank = QStringLiteral(" ");
    MarkAgeRange(blank);
    EXPECT_EQ(blank, QStringLiteral(" "));
}
