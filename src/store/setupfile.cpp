#include "store/setupfile.h"

#include "platform/paths.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/currentsetupcopy.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <limits>

namespace
{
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

namespace
{
// Writes one copy; a copy that cannot be written is reported once, until a write of it succeeds
// again, so that a full disk does not bring a message with every screen that saves.
void writeCopyReported(const QString& file, const QStringList& values, const QString* element29Line = nullptr)
{
    static QSet<QString> failing;
    if (writeSetupCopy(file, values, element29Line)) {
        failing.remove(file);
        return;
    }
    if (failing.contains(file))
        return;
    failing.insert(file);
    reportNotSaved(QString::fromLatin1(SetupNotSavedWhat),
                   QString::fromLatin1(FileNotWrittenReason).arg(QDir::toNativeSeparators(file)));
}
} // namespace

QString rootSetupPath()
{
    return resolveCaseBlind(meetState().BasePath, QString::fromLatin1(SetupFileName));
}

QString meetSetupPath(const QString& meetFolder)
{
    return resolveCaseBlind(meetState().BasePath,
                            meetFolder + QLatin1Char('/') + QString::fromLatin1(SetupFileName));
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

bool isWholeSetupCopy(const QStringList& lines)
{
    if (lines.isEmpty())
        return false;
    const int n = ValInt(lines.at(0));
    if (n <= 0 || n != lines.size() - 1)
        return false;
    for (const QString& line : lines)
        if (line.size() > MaxSetupLineLength)
            return false;
    return true;
}

std::optional<QStringList> readWholeSetupCopy(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > MaxSetupFileBytes)
        return std::nullopt;
    std::optional<QStringList> lines = readLines1252(file);
    if (!lines || !isWholeSetupCopy(*lines))
        return std::nullopt;
    return lines;
}

int readSetupCopy(const QString& file, QStringList& values)
{
    ensureSlots(values);
    // A missing or damaged copy counts as holding no elements, so that the caller falls back to the
    // other copy rather than taking a cut or garbled set of values (and saving it over a good one).
    const std::optional<QStringList> lines = readWholeSetupCopy(file);
    if (!lines)
        return 0;
    values[0] = lines->at(0);
    const int n = ValInt(values[0]);
    for (int i = 1; i <= n && i <= SetupElementCount; ++i)
        values[i] = lines->at(i);
    return n;
}

bool writeSetupCopy(const QString& file, const QStringList& values, const QString* element29Line)
{
    QStringList lines;
    lines.reserve(SetupElementCount + 1);
    lines.append(QString::number(SetupElementCount));
    for (int i = 1; i <= SetupElementCount; ++i) {
        QString v = (i == SetupMeetFolder && element29Line) ? *element29Line : values.value(i);
        // An element never holds a line break; one that did would shift every later line. Nor is it
        // longer than a whole copy's line may be, or the copy would read as damaged.
        v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        v.truncate(MaxSetupLineLength);
        lines.append(v);
    }
    return writeLines1252(file, lines);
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

void readCurrentSetupCopy(QStringList& values)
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
}

void getsetup(QStringList& values)
{
    readCurrentSetupCopy(values);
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
            writeCopyReported(meetSetupPath(folder), values);
        writeCopyReported(rootSetupPath(), values);
        return;
    }
    // A network operator keeps naming the remote meet folder of the connection in its own copy.
    const QStringList existing = readWholeSetupCopy(data0SetupPath()).value_or(QStringList());
    values[0] = existing.value(0);
    QString kept;
    if (ValInt(values[0]) > 0) {
        const int last = std::min<int>(SetupMeetFolder, static_cast<int>(existing.size()) - 1);
        if (last >= 1)
            kept = existing.at(last);
    }
    writeCopyReported(data0SetupPath(), values, &kept);
}

namespace
{
// Element 20 as a new meet starts it: events 1 on, the rest of the string as it stands. Its first
// position stays blank, so the Meet Results screen opens on its default choices.
void setNewMeetResultsOptions(QStringList& values)
{
    QString& e20 = values[SetupResultsOptions];
    if (e20.size() < 20)
        e20 = fixWidth(e20, 20);
    e20.replace(8, 3, QStringLiteral("  1"));
    e20.replace(11, 3, QStringLiteral("   "));
}
} // namespace

void setFirstRunDefaults(QStringList& values)
{
    ensureSlots(values);
    // The first run's meet is a new meet too: its results options are the new meet's.
    setNewMeetResultsOptions(values);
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
    const QString root = rootSetupPath();
    const std::optional<QStringList> lines = readWholeSetupCopy(root);
    values[0] = lines ? lines->at(0) : QString();
    const int n = ValInt(values[0]);
    if (n >= 1 && n <= SetupElementCount) {
        for (int i = 1; i <= n; ++i)
            values[i] = lines->at(i);
        return false;
    }
    setFirstRunDefaults(values);
    if (!lines) {
        // A damaged copy may still say which meet is current; that meet's own copy is then read.
        const QFileInfo info(root);
        if (info.isFile() && info.size() <= MaxSetupFileBytes) {
            const QString named =
                readLines1252(root).value_or(QStringList()).value(SetupMeetFolder).trimmed();
            if (isMeetFolderName(named) && QFileInfo(resolveCaseBlind(meetState().BasePath, named)).isDir())
                values[SetupMeetFolder] = named;
        }
    }
    writeCopyReported(root, values);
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
    setNewMeetResultsOptions(values);
    QString& e14 = values[SetupTimerOptions];
    e14 = fixWidth(e14, 30);
    e14.replace(0, 2, QStringLiteral("00"));
}
