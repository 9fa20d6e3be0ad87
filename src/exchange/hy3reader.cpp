/*
 * Turns the bytes of an HY3 file into typed lines and picks fixed columns out of them.
 * readFileBytes takes the bytes from a device and stops early on a wrong first record or a crossed
 * limit. read then decodes and splits them, gives each line its number and its kind from kindOf,
 * and lists what it cut or did not recognise. The record functions each take the text of one line
 * and go through field, so a short line yields empty values instead of an error.
 */
#include "exchange/hy3reader.h"

#include "platform/textfile.h"
#include "platform/val.h"

#include <QIODevice>

#include <algorithm>

namespace hy3
{

Kind kindOf(const QString& line)
{
    auto starts = [&](const char* code) { return line.startsWith(QLatin1String(code)); };
    if (starts("A1"))
        return Kind::A1;
    if (starts("C1"))
        return Kind::C1;
    if (starts("D1"))
        return Kind::D1;
    // The three-character E2 and F2 codes have to be tested before the plain ones: "E2F..." also
    // starts with "E2" and would otherwise come out as Kind::E2.
    if (starts("E1"))
        return Kind::E1;
    if (starts("E2F"))
        return Kind::E2F;
    if (starts("E2P"))
        return Kind::E2P;
    if (starts("E2"))
        return Kind::E2;
    if (starts("F1"))
        return Kind::F1;
    if (starts("F2F"))
        return Kind::F2F;
    if (starts("F2P"))
        return Kind::F2P;
    if (starts("F2"))
        return Kind::F2;
    if (starts("F3"))
        return Kind::F3;
    if (starts("G"))
        return Kind::G;
    return Kind::Other;
}

File read(const QByteArray& bytes, int maxLines)
{
    File file;
    const QStringList lines = splitLines(fromCp1252(bytes));
    file.lines.reserve(std::min<qsizetype>(lines.size(), maxLines));
    int n = 0;
    for (QString text : lines) {
        if (n >= maxLines) {
            file.tooManyLines = true;
            break;
        }
        ++n;
        if (text.endsWith(QLatin1Char('\r'))) // a lone CR before the LF of a mixed file
            text.chop(1);
        if (text.size() > MaxLineLength) {
            file.problems << QStringLiteral("Line %1: longer than %2 characters, cut").arg(n).arg(MaxLineLength);
            text.truncate(MaxLineLength);
        }
        Line line{n, text, kindOf(text)};
        // A blank line is kept as Other without a problem entry, so that the numbers of later
        // lines still agree with the file.
        if (line.kind == Kind::Other && !text.trimmed().isEmpty())
            file.problems << QStringLiteral("Line %1: record \"%2\" passed over").arg(n).arg(text.left(2));
        file.lines.push_back(std::move(line));
    }
    return file;
}

FileBytes readFileBytes(QIODevice& in, int maxLines, qint64 maxBytes)
{
    constexpr qint64 Chunk = 1 << 16;
    FileBytes out;
    QByteArray chunk = in.read(Chunk);
    if (!chunk.startsWith("A1"))
        return out;
    out.hy3 = true;
    if (!in.isSequential()) {
        if (in.size() > maxBytes) {
            out.tooLarge = true;
            return out;
        }
        out.bytes.reserve(in.size());
    }
    // Lines end with LF (CR LF) or, in files without any LF, with CR: the larger count bounds them.
    qsizetype lf = 0, cr = 0;
    while (!chunk.isEmpty()) {
        // Tested before the chunk is added, so out.bytes never grows past maxBytes, even on a
        // sequential device whose size is not known beforehand.
        if (out.bytes.size() + chunk.size() > maxBytes) {
            out.tooLarge = true;
            break;
        }
        lf += chunk.count('\n');
        cr += chunk.count('\r');
        out.bytes += chunk;
        // The chunk that crosses the line limit is already in out.bytes here; the caller has to go
        // by the flag, not by the bytes being empty.
        if (std::max(lf, cr) > maxLines) {
            out.tooManyLines = true;
            break;
        }
        chunk = in.read(Chunk);
    }
    return out;
}

QString field(const QString& line, int first, int width)
{
    // Columns count from 1 and mid() from 0. With a line of 10 characters, first 9 and width 4
    // give the last two characters, and first 11 gives an empty string.
    if (first < 1 || first > line.size())
        return {};
    return line.mid(first - 1, width);
}

double number(const QString& line, int first, int width)
{
    return Val(field(line, first, width));
}

int whole(const QString& line, int first, int width)
{
    return ValInt(field(line, first, width));
}

Team team(const QString& line)
{
    return {field(line, 3, 4).toUpper(), field(line, 8, 20).toUpper()};
}

Swimmer swimmer(const QString& line)
{
    Swimmer s;
    s.sex = field(line, 3, 1);
    s.numberText = field(line, 4, 5);
    s.number = ValInt(s.numberText);
    s.last = field(line, 9, 20);
    s.first = field(line, 29, 20);
    s.preferred = field(line, 49, 20);
    s.middle = field(line, 69, 1);
    s.registration = field(line, 70, 14);
    s.registrationLong = field(line, 70, 19);
    s.birth = field(line, 89, 8);
    s.age = field(line, 97, 3);
    s.grade = field(line, 100, 2);
    return s;
}

int eventNumber(const QString& line)
{
    return whole(line, 39, 4);
}

QString eventText(const QString& line)
{
    return field(line, 39, 4).trimmed();
}

QString seed(const QString& line)
{
    return field(line, 52, 8);
}

Result result(const QString& line)
{
    Result r;
    r.status = field(line, 13, 1).toUpper();
    r.time = field(line, 4, 8);
    r.heat = whole(line, 21, 3);
    r.lane = whole(line, 24, 3);
    r.place = whole(line, 30, 4);
    r.backups = {field(line, 37, 8), field(line, 45, 8), field(line, 53, 8)};
    return r;
}

RelayHead relay(const QString& line)
{
    return {field(line, 8, 1), field(line, 14, 1)};
}

std::array<Leg, 8> legs(const QString& line)
{
    std::array<Leg, 8> out;
    for (int p = 1; p <= 8; ++p) {
        Leg& leg = out[static_cast<size_t>(p - 1)];
        // Each group is 13 columns wide. For p = 1 the sex is column 3, the number 4-8, the round
        // 14 and the leg 15; for p = 8 they are 94, 95-99, 105 and 106.
        leg.sex = field(line, 13 * p - 10, 1);
        leg.number = whole(line, 13 * p - 9, 5);
        const QString round = field(line, 13 * p + 1, 1).toUpper();
        const QString digit = field(line, 13 * p + 2, 1);
        const int n = digit.size() == 1 && digit[0].isDigit() ? digit.toInt() : 0;
        // Round and leg are taken together or not at all: "F9" or "X2" leaves both unset, and
        // Leg::position and Leg::roundOr then use their fallbacks.
        if ((round == QLatin1String("F") || round == QLatin1String("P")) && n >= 1 && n <= 8) {
            leg.round = round[0];
            leg.leg = n;
        }
    }
    return out;
}

} // namespace hy3
