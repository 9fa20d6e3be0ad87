#include "store/setupfile.h"

#include "common/val.h"
#include "platform/paths.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <limits>

namespace {
// Code page 1252 at 0x80..0x9F; 0 marks the five unused codes, read as the same code point.
const char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString decode1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0)
            out.append(QChar(kCp1252High[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

QByteArray encode1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u >= 0x80 && u < 0xA0 && kCp1252High[u - 0x80] == 0)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] == u) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

void ensureSlots(QStringList& values)
{
    while (values.size() < SetupElementCount + 1)
        values.append(QString());
}

QString trimRight(const QString& s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// The first 5-character number of element 44, or nothing when it does not fit 16 bits.
bool fitsInt16(double v)
{
    return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
}
} // namespace

QStringList readTextLines1252(const QString& file, bool* opened)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (opened)
            *opened = false;
        return {};
    }
    if (opened)
        *opened = true;
    const QString text = decode1252(f.readAll());
    QStringList lines;
    QString current;
    bool pending = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(current);
            current.clear();
            pending = false;
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current.append(c);
            pending = true;
        }
    }
    if (pending)
        lines.append(current);
    return lines;
}

bool writeTextLines1252(const QString& file, const QStringList& lines)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes.append(encode1252(line));
        bytes.append("\r\n");
    }
    f.write(bytes);
    return f.commit();
}

QString rootSetupPath()
{
    return resolveCaseBlind(meetState().BasePath, QString::fromLatin1(SetupFileName));
}

QString meetSetupPath(const QString& meetFolder)
{
    return resolveCaseBlind(meetState().BasePath, meetFolder + QLatin1Char('/') + QString::fromLatin1(SetupFileName));
}

QString data0SetupPath()
{
    return resolveCaseBlind(meetState().ProgramFolder,
                            QStringLiteral("data0/") + QString::fromLatin1(SetupFileName));
}

QString setupMeetFolderName(const QStringList& values)
{
    const QString name = trimRight(values.value(SetupMeetFolder));
    return isMeetFolderName(name) ? name : QString();
}

int readSetupCopy(const QString& file, QStringList& values)
{
    ensureSlots(values);
    bool opened = false;
    const QStringList lines = readTextLines1252(file, &opened);
    // A copy that cannot be opened, or is empty, counts as holding no elements, so that the caller
    // falls back to the root copy rather than keeping another meet's values.
    values[0] = lines.isEmpty() ? QString() : lines.at(0);
    int n = ValInt(values[0]);
    if (n <= 0)
        return 0;
    for (int i = 1; i <= n && i < lines.size(); ++i) {
        if (i <= SetupElementCount)
            values[i] = lines.at(i);
    }
    return n;
}

bool writeSetupCopy(const QString& file, const QStringList& values, const QString* element29Line)
{
    QStringList lines;
    lines.reserve(SetupElementCount + 1);
    lines.append(QString::number(SetupElementCount));
    for (int i = 1; i <= SetupElementCount; ++i) {
        QString v = (i == SetupMeetFolder && element29Line) ? *element29Line : values.value(i);
        // An element never holds a line break; one that did would shift every later line.
        v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines.append(v);
    }
    return writeTextLines1252(file, lines);
}

void decodePageSettings(const QStringList& values)
{
    const QString e44 = values.value(SetupPageSettings);
    if (e44.size() != 10)
        return;
    const double twips = Val(e44.mid(0, 5));
    const double blank = Val(e44.mid(5, 5));
    if (!fitsInt16(twips) || !fitsInt16(blank))
        return;
    MeetState& s = meetState();
    s.PageTwips = static_cast<qint16>(RoundHalfEven(twips));
    s.BlankLinesAtPageEnd = static_cast<qint16>(RoundHalfEven(blank));
}

void applyForcedWidths(QStringList& values)
{
    ensureSlots(values);
    values[SetupPrinterPorts] = fixWidth(values[SetupPrinterPorts], PrinterPortOption::Width);
    values[SetupAwardLabelOptions] = fixWidth(values[SetupAwardLabelOptions], AwardLabelOption::Width);
    values[SetupScoreboardOptions] = fixWidth(values[SetupScoreboardOptions], ScoreboardOption::Width);
}

void getsetup(QStringList& values)
{
    ensureSlots(values);
    const MeetState& s = meetState();
    if (s.NetworkUserLevel == 1) {
        const QString folder = setupMeetFolderName(values);
        int n = 0;
        if (!folder.isEmpty())
            n = readSetupCopy(meetSetupPath(folder), values);
        if (n == 0)
            readSetupCopy(rootSetupPath(), values);
    } else {
        readSetupCopy(data0SetupPath(), values);
    }
    decodePageSettings(values);
    applyForcedWidths(values);
}

void savesetup(QStringList& values)
{
    ensureSlots(values);
    const MeetState& s = meetState();
    if (s.NetworkUserLevel == 1) {
        values[SetupMeetFolder] = values[SetupMeetFolder].trimmed();
        values[SetupProgramVersion] = QString::fromLatin1(ProgramVersion);
        const QString folder = setupMeetFolderName(values);
        if (!folder.isEmpty() && QFileInfo(resolveCaseBlind(s.BasePath, folder)).isDir())
            writeSetupCopy(meetSetupPath(folder), values);
        writeSetupCopy(rootSetupPath(), values);
        return;
    }
    // A network operator keeps naming the remote meet folder of the connection in its own copy.
    const QStringList existing = readTextLines1252(data0SetupPath());
    values[0] = existing.value(0);
    QString kept;
    if (ValInt(values[0]) > 0) {
        const int last = std::min<int>(SetupMeetFolder, static_cast<int>(existing.size()) - 1);
        if (last >= 1)
            kept = existing.at(last);
    }
    writeSetupCopy(data0SetupPath(), values, &kept);
}

void setFirstRunDefaults(QStringList& values)
{
    ensureSlots(values);
    values[SetupMeetName] = QStringLiteral("YOUR MEET");
    values[SetupMeetDate] = QStringLiteral("YOUR DATE");
    values[SetupCourseText] = QStringLiteral("25 YARDS");
    values[SetupLegacy4] = QStringLiteral("6");
    values[SetupLegacy5] = QStringLiteral("1");
    values[SetupHeatSheetOptions] = QStringLiteral("112100  1  1  1101000011000100000000000");
    values[SetupScoreEditMode] = QStringLiteral("1");
    values[SetupEventLimits] = QStringLiteral("10");
    values[SetupMeetFolder] = QStringLiteral("data1");
    values[SetupPageSettings] = QStringLiteral("1440 2    ");
}

bool readRootSetupAtStartup(QStringList& values)
{
    ensureSlots(values);
    const QStringList lines = readTextLines1252(rootSetupPath());
    values[0] = lines.value(0);
    const int n = ValInt(values[0]);
    if (n >= 1 && n <= SetupElementCount) {
        for (int i = 1; i <= n && i < lines.size(); ++i)
            values[i] = lines.at(i);
        return false;
    }
    setFirstRunDefaults(values);
    writeSetupCopy(rootSetupPath(), values);
    return true;
}

void setNewMeetDefaults(QStringList& values, const QString& meetFolder)
{
    setFirstRunDefaults(values);
    values[SetupMeetFolder] = meetFolder;
    values[SetupMeetDate] = QStringLiteral("1/1/2010");
    values[SetupScoringOptions] = QStringLiteral("100011110000000000000000010A   ");
    values[SetupSaveAwardLabels] = QStringLiteral("0");
    values[SetupHeaderMarker] = QStringLiteral("YY");
    QString& e20 = values[SetupResultsOptions];
    if (e20.size() < 20)
        e20 = fixWidth(e20, 20);
    e20.replace(8, 3, QStringLiteral("  1"));
    e20.replace(11, 3, QStringLiteral("   "));
    QString& e14 = values[SetupTimerOptions];
    e14 = fixWidth(e14, 30);
    e14.replace(0, 2, QStringLiteral("00"));
}
