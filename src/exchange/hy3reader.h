#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

class QIODevice;

// HY3 entry and result files: text lines of fixed-column records whose first characters name the
// record type. Bytes in, plain records out; no database. Short lines give short or empty fields, a
// numeric field is read by its leading number (blanks skipped anywhere), the two check characters of
// a 130-character line are not checked, and unknown record types are kept as Other lines for the
// caller to pass over.
namespace hy3
{

enum class Kind { A1, C1, D1, E1, E2F, E2P, E2, F1, F2F, F2P, F2, F3, G, Other };

// Lines longer than this are cut and listed as a problem.
inline constexpr int MaxLineLength = 1000;
// A file of more lines is refused, as SDIF files are.
inline constexpr int MaxLines = 500000;
// A file of more bytes is refused too, whatever its line ends: room for MaxLines lines of twice a
// record's 130 characters and its CR LF, so a file of real records within the line bound is read.
inline constexpr qint64 MaxBytes = qint64(MaxLines) * 2 * (130 + 2);

struct Line {
    int number = 0; // 1-based line of the file
    QString text;   // without its line end and trailing blanks
    Kind kind = Kind::Other;
};

struct File {
    QVector<Line> lines;
    QStringList problems; // "Line n: ..." for long lines and unknown record types
    bool tooManyLines = false; // more than the bound: the lines stop there
};

// Splits the bytes (code page 1252, CR LF or LF) into typed lines, at most maxLines of them.
File read(const QByteArray& bytes, int maxLines = MaxLines);

// A file's bytes as a reader takes them: the first line is tested before anything more is read
// (`hy3` false when it is not an A1 record), and reading stops once more than maxLines lines have
// come (`tooManyLines`) or more than maxBytes bytes (`tooLarge`: known from the file's size before
// anything more is read, else as the bytes come), so a file that is no HY3 file or far too long is
// refused at once.
struct FileBytes {
    bool hy3 = false;
    bool tooManyLines = false;
    bool tooLarge = false;
    QByteArray bytes;
};
FileBytes readFileBytes(QIODevice& in, int maxLines = MaxLines, qint64 maxBytes = MaxBytes);
// The record type of a line: E2F/E2P and F2F/F2P by their round letter, E2/F2 with any other.
Kind kindOf(const QString& line);

// Columns `first`..`first + width - 1` (1-based) as they stand; shorter or empty past the line's end.
QString field(const QString& line, int first, int width);
// The leading number of those columns (0 when empty or not a number).
double number(const QString& line, int first, int width);
int whole(const QString& line, int first, int width);

struct Team {
    QString code; // columns 3-6, upper case
    QString name; // columns 8-27, upper case, trailing blanks kept
};
Team team(const QString& line);

struct Swimmer {
    QString sex;         // column 3
    int number = 0;      // columns 4-8
    QString numberText;  // columns 4-8 as they stand
    QString last;        // 9-28
    QString first;       // 29-48
    QString preferred;   // 49-68
    QString middle;      // 69
    QString registration; // 70-83
    QString registrationLong; // 70-88
    QString birth;       // 89-96
    QString age;         // 97-99
    QString grade;       // 100-101
};
Swimmer swimmer(const QString& line);

// The event number of an E1 or F1 line: columns 39-42 by the leading-number rule (blanks anywhere
// skipped), so "  12", " 12 " and "12  " all read 12.
int eventNumber(const QString& line);
QString eventText(const QString& line); // columns 39-42 trimmed
QString seed(const QString& line);      // columns 52-59 as they stand

struct Result {
    QString status; // column 13: "Q" disqualified, "R" scratched (upper case), else as it stands
    QString time; // columns 4-11 as they stand
    int heat = 0; // 21-23
    int lane = 0; // 24-26
    int place = 0; // 30-33
    std::array<QString, 3> backups; // 37-44, 45-52, 53-60 as they stand
};
Result result(const QString& line);

struct RelayHead {
    QString letter; // column 8
    QString sex;    // column 14
};
RelayHead relay(const QString& line);

// One leg group of an F3 line (leg p at columns 13p - 10 .. 13p + 2): the swimmer's sex, number,
// and the leg code that closes the group: the round letter ("F" or "P") and the leg number (1-8).
struct Leg {
    QString sex;
    int number = 0;
    QChar round;   // 'F', 'P', or null when the group carries none
    int leg = 0;   // 1..8, or 0 when the group carries none
    // The position and round the leg takes: its own code when usable, else the group's place and "F".
    int position(int group) const { return leg >= 1 && leg <= 8 ? leg : group; }
    QChar roundOr(QChar fallback) const { return round.isNull() ? fallback : round; }
};
std::array<Leg, 8> legs(const QString& line);

} // namespace hy3
