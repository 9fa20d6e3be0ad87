/*
 * Maps meet numbers to folders under BasePath and back, finds free numbers, creates and removes
 * the folders, and reads the heads of their setup files. Nothing read from disk is kept between
 * calls, so each result reflects the folder as it stood then. Number 0 means no meet, both for a
 * name that does not qualify and for a search that finds nothing. The last two functions touch no
 * files: they pass a change of sync state or of current meet on through the notifier.
 */
#include "meet/catalogue.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

QString tooManyMeetsText()
{
    return QStringLiteral("You already have ") + QString::number(meetState().MaxMeets) +
           QStringLiteral(" meets. Choose to delete a meet, then add a new one.");
}

QString meetFolderName(int n, bool capitals)
{
    return (capitals ? QStringLiteral("DATA") : QStringLiteral("data")) + QString::number(n);
}

int meetFolderNumber(const QString& name)
{
    const QString t = name.trimmed();
    if (!isMeetFolderName(t))
        return 0;
    // The digits follow the four letters, so "DATA12" gives "12" and then 12. A leading zero is
    // refused because "data07" would otherwise share number 7 with "data7". At most four digits
    // keep the conversion far from overflow, and text that is no number converts to 0 and fails
    // the range test.
    const QString digits = t.mid(4);
    if (digits.startsWith(QLatin1Char('0')) || digits.size() > 4)
        return 0;
    const int n = digits.toInt();
    return (n >= 1 && n <= meetState().MaxMeets) ? n : 0;
}

QString meetFolderPath(const QString& name)
{
    return resolveCaseBlind(meetState().BasePath, name.trimmed());
}

QString meetDatabaseFile(const QString& folderName)
{
    const QString f = folderName.trimmed();
    return resolveCaseBlind(meetState().BasePath, f + QLatin1Char('/') + f + QStringLiteral(".mdb"));
}

namespace
{
// The names directly in BasePath, by their lower-case spelling, read once per scan instead of one
// look-up per folder number.
QHash<QString, QString> baseEntries()
{
    // Look-ups must use the lower-case spelling, which meetFolderName gives by default; the value
    // keeps the spelling on disk. Where the file system allows two names differing only in case,
    // the one listed later replaces the other.
    QHash<QString, QString> names;
    const QStringList entries =
        QDir(meetState().BasePath)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        names.insert(e.toLower(), e);
    return names;
}
} // namespace

int firstFreeMeetNumber()
{
    const int max = meetState().MaxMeets;
    for (int n = 1; n <= max; ++n) {
        // A file or link that takes the folder's name cannot become a meet folder: the next number.
        const QFileInfo folder(meetFolderPath(meetFolderName(n)));
        // The link test stands apart because exists() follows a link and is false when its target
        // is gone.
        if (folder.isSymLink() || (folder.exists() && !folder.isDir()))
            continue;
        // The test is for the database, not the folder: with data1/data1.mdb present and data2
        // empty, the result is 2. The folder of the returned number may therefore already exist
        // and hold other files.
        if (!QFileInfo(meetDatabaseFile(meetFolderName(n))).isFile())
            return n;
    }
    return 0;
}

int firstUnusedMeetNumber()
{
    // Stricter than firstFreeMeetNumber: with data1 in use and an empty data2 the result is 3,
    // since an entry of any kind takes the number.
    const QHash<QString, QString> names = baseEntries();
    const int max = meetState().MaxMeets;
    for (int n = 1; n <= max; ++n) {
        if (!names.contains(meetFolderName(n)))
            return n;
    }
    return 0;
}

bool makeMeetFolder(int n, bool* made)
{
    // Cleared first so that the early returns below report a folder this call did not make.
    if (made)
        *made = false;
    const QString path = meetFolderPath(meetFolderName(n));
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return true;
    if (info.exists() || info.isSymLink())
        return false;
    const bool ok = QDir(meetState().BasePath).mkdir(meetFolderName(n));
    if (made)
        *made = ok;
    return ok;
}

QStringList readSetupHead(const QString& file, int lines)
{
    QStringList head;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return head;
    // A setup file is short; a huge file is no setup file, and only its head is read.
    while (head.size() < lines && !f.atEnd()) {
        QByteArray line = f.readLine(4096);
        // Takes off both LF and CR LF endings, so files with either kind read alike.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        QString text;
        text.reserve(line.size());
        // Each byte becomes the character with the same code, so 0xE9 gives U+00E9. The unsigned
        // cast keeps bytes above 127 from being taken as negative values.
        for (char c : line)
            text.append(QChar(static_cast<unsigned char>(c)));
        head.append(text);
    }
    return head;
}

QList<CataloguedMeet> catalogueMeets(int headLines)
{
    QList<CataloguedMeet> meets;
    const QHash<QString, QString> names = baseEntries();
    const int max = meetState().MaxMeets;
    for (int n = 1; n <= max; ++n) {
        const auto it = names.constFind(meetFolderName(n));
        if (it == names.constEnd())
            continue;
        const QString setup = resolveCaseBlind(meetState().BasePath + QLatin1Char('/') + it.value(),
                                               QString::fromLatin1(SetupFileName));
        if (!QFileInfo(setup).isFile())
            continue;
        const QStringList head = readSetupHead(setup, headLines);
        // The empty test must come first because at(0) needs an item. A count of 81 passes and 80
        // does not; headLines must be at least 1, or no meet is listed.
        if (head.isEmpty() || Val(head.at(0)) <= 80 || head.size() < headLines)
            continue;
        meets.append(CataloguedMeet{n, meetFolderName(n, true), head});
    }
    return meets;
}

QStringList removeMeetFolder(const QString& folderName)
{
    QStringList left;
    const QString name = folderName.trimmed();
    const QString base = QDir(meetState().BasePath).absolutePath();
    const QString path = meetFolderPath(name);
    const QFileInfo info(path);
    // Only a real meet folder directly in the base folder is ever removed.
    if (meetFolderNumber(name) == 0 || info.isSymLink() || !info.isDir() ||
        QFileInfo(info.absolutePath()).canonicalFilePath() != QFileInfo(base).canonicalFilePath()) {
        left.append(name);
        return left;
    }
    QDir dir(path);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        // Subfolders are never entered. One named "old" is reported as "old/", and because rmdir
        // takes only an empty folder, the meet folder then stays too and its name ends the list.
        if (e.isDir() && !e.isSymLink()) {
            left.append(e.fileName() + QLatin1Char('/'));
            continue;
        }
        if (!QFile::remove(e.absoluteFilePath()))
            left.append(e.fileName());
    }
    if (!QDir(base).rmdir(info.fileName()))
        left.append(name);
    return left;
}

void switchSyncOff()
{
    // Set before the announcement, so a listener that reads SyncOn already finds the new value.
    meetState().SyncOn = false;
    notifier().announce(&Notifier::syncSwitched, false);
}

void meetSwitched(bool checkSetup)
{
    notifier().announce(&Notifier::currentMeetChanged);
    if (checkSetup) {
        // The setup call needs a variable to write to; its result is not used here.
        qint16 flag = 0;
        notifier().openMeetSetup(flag);
    }
}
