#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

// The older score files of the meet folder, read and written whole (plain text, code page 1252,
// CR LF): the team scores of the meet (scores.qv) and of a division (divs<N>.qv, divs<L>.qv), the
// high-point lines of a group (group<n>.qv), the team scores of an age group (troup<n>.qv), and the
// masters age groups (mastages.qv, read only). Names come from numbers only.

// The general numeric form of a count or value line: a blank (or "-"), the value in at most seven
// significant digits of single precision without a 0 before the point, exponent form for very
// large or small values, a blank.
QString generalNumber(double value);
// The numeric value of a line as the readers take it (leading number, 0 without one).
double lineValue(const QString& line);
// A count line's value: rounded to a whole number, halves to the even neighbour.
int lineCount(const QString& line);

// The display patterns "#####.0###", "#####.####", "#####.0000" and "00000.0000".
enum class ScorePattern { OneToFourDecimals, UpToFourDecimals, FourDecimals, ZeroFilled };
QString scorePattern(double value, ScorePattern pattern);
// Ten blanks and the text, of which the last ten characters.
QString rightIn10(const QString& text);

// File names (no folder): scores.qv; divs<N>.qv for 1..10; divs<L>.qv (A for 1); group<n>.qv and
// troup<n>.qv with n padded with blanks to three (1..999). Empty for a number out of range.
QString teamScoresFileName(int division = 0);
QString letteredDivisionFileName(int division);
QString groupFileName(int n);
QString troupFileName(int n);
inline constexpr const char* MastersAgesFileName = "mastages.qv";
// The files lie in the meet folder: meetFolderFile(name) of store/olderfiles.h.

// A team score file: per team the 20-character name line and the male, female and combined totals.
struct TeamScores {
    QStringList lines;                      // the name lines as read
    QVector<std::array<float, 3>> points;   // male, female, combined
    int count() const { return int(lines.size()); }
};
// Nothing (count 0) after any failure: a missing file, a count below 1, a file cut short.
TeamScores readTeamScores(const QString& path);
// Writes the count and the teams (names cut or padded to 20). No teams: nothing is written and the
// earlier file stays. False when the file could not be written (the earlier one stays).
bool writeTeamScores(const QString& path, const TeamScores& scores);

// group<n>.qv and troup<n>.qv: a count line and that many lines, taken and written as they are.
QStringList readCountedLines(const QString& path);
bool writeCountedLines(const QString& path, const QStringList& lines);

// mastages.qv: 2A entries "FEMALE low-high" for its A lines, then "  MALE low-high"; none when the
// file is missing or unreadable.
QStringList readMastersAgeGroups(const QString& path);

// Tells the director that a score file was not written (the earlier file stays).
void reportScoreFileNotWritten(const QString& path);
