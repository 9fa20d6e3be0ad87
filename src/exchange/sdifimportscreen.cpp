/*
 * Backs the import screen with small free functions that keep no state of their own. Settings pass
 * between two setup elements and a plain struct, and storing them also saves the whole setup. The
 * factor helpers turn box text into a number, back into text, and test its range. The unzip lists
 * the archive first, asks about clashes, and only then extracts.
 */
#include "exchange/sdifimportscreen.h"

#include "platform/prompts.h"
#include "platform/val.h"
#include "platform/zip.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace
{
// Reads one byte as one character, so message texts must stay within Latin-1; a UTF-8 accented
// letter would come out as two wrong characters.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Files that may come out of a team's archive: an entry file is small; anything larger is refused.
constexpr qint64 kMaxArchiveEntry = qint64(64) << 20;
} // namespace

bool importFileShown(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.suffix().isEmpty())
        return true;
    const QStringList patterns = S(SdifImportPattern).split(QLatin1Char(';'));
    for (const QString& p : patterns) {
        // Dropping the star leaves the bare ending, so "*.SD3" also accepts "relay.sd3".
        if (QDir::match(p, fileName) || fileName.endsWith(p.mid(1), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

SdifScreenSettings loadSdifScreenSettings()
{
    SdifScreenSettings s;
    const QString e35 = setupValue(SetupTimeConversion);
    // An empty element stands in as a blank, which Val reads as 0, so conversion starts off. A
    // stored "11.1" gives convert on and factor text "1.1".
    const QString first = e35.isEmpty() ? QStringLiteral(" ") : e35.left(1);
    s.convert = Val(first) > 0;
    s.factorText = e35.mid(1);
    s.folder = setupValue(SetupSdifImportFolder).trimmed();
    return s;
}

void storeSdifScreenSettings(bool convert, const QString& factorText, const QString& folder)
{
    // The factor text is kept even when conversion is off, so the next load still shows it.
    setupValue(SetupTimeConversion) = (convert ? QStringLiteral("1") : QStringLiteral("0")) + factorText;
    setupValue(SetupSdifImportFolder) = folder;
    savesetup(meetState().SetupValues);
}

float factorValue(const QString& text)
{
    return static_cast<float>(Val(text));
}

QString factorShown(float factor)
{
    // General format: the shortest form of the single-precision number.
    return QString::number(static_cast<double>(factor), 'g', 7);
}

bool factorAccepted(bool convert, float factor)
{
    // With conversion off any factor passes, even 0; with it on, exactly 5 is still accepted.
    return !convert || (factor > 0 && factor <= 5);
}

void optionReminder(int option)
{
    switch (option) {
    case 2:
        MsgBox(S(sdifscreenmsg::Option2a), vb::Information, S(sdifscreenmsg::Reminder));
        MsgBox(S(sdifscreenmsg::Option2b), vb::Critical, S(sdifscreenmsg::Reminder));
        break;
    case 3:
        MsgBox(S(sdifscreenmsg::Option3), vb::Information, S(sdifscreenmsg::Reminder));
        break;
    case 4:
        MsgBox(S(sdifscreenmsg::Option4), vb::Information, S(sdifscreenmsg::Reminder));
        break;
    default:
        break;
    }
}

int progressPercent(double done, double total)
{
    if (total <= 0)
        return 0;
    // Rounds down, so 199 of 200 gives 99 and 100 appears only once done reaches total.
    return static_cast<int>(std::floor(100.0 * done / total));
}

QString progressText(double done, double total, const QString& caption)
{
    const int percent = progressPercent(done, total);
    // The format "###" prints no digit for 0 and pads nothing.
    const QString number = percent == 0 ? QString() : QString::number(percent);
    return QStringLiteral("Importing ") + caption + QStringLiteral("  ") + number + QLatin1Char('%');
}

bool unzipImportArchive(const QString& archive, const QString& folder)
{
    QList<ZipArchive::Entry> entries;
    const ZipArchive::Result listed = ZipArchive::list(archive, &entries);
    if (!listed.ok) {
        MsgBox(S(sdifscreenmsg::UnzipFailed), vb::OKOnly);
        return false;
    }
    QStringList existing;
    for (const ZipArchive::Entry& e : entries) {
        if (e.kind == ZipArchive::Kind::File && QFileInfo::exists(QDir(folder).filePath(e.name)))
            existing << e.name;
    }
    // No is the default button, and any answer but Yes returns before a file is written.
    if (!existing.isEmpty() &&
        MsgBox(S(sdifscreenmsg::Replace1) + QLatin1Char('\r') + existing.join(QLatin1Char('\r')) +
                   QStringLiteral("\r\r") + S(sdifscreenmsg::Replace2),
               vb::YesNo + vb::Question + vb::DefaultButton2, S(sdifscreenmsg::ReplaceTitle)) != vb::Yes)
        return false;
    ZipArchive::ExtractOptions options;
    options.rootOnly = true;
    // Safe to set here because clashes found above have been agreed to by now.
    options.replaceExisting = true;
    options.keepExecutable = false;
    options.maxEntrySize = kMaxArchiveEntry;
    options.maxTotalSize = kMaxArchiveEntry * 4;
    options.maxEntries = 1000;
    ZipArchive::Result done;
    {
        // The inner block destroys busy before the failure box below can open.
        BusyPointer busy;
        done = ZipArchive::extract(archive, folder, options);
    }
    if (!done.ok) {
        MsgBox(S(sdifscreenmsg::UnzipFailed) + (done.error.isEmpty() ? QString() : QStringLiteral("\r\r") + done.error),
               vb::OKOnly);
        return false;
    }
    return true;
}

Seam<void(QString& path, qint16 kind)>& unziplocation()
{
    // Built on the first call and shared by all callers, so a handler set through one call is
    // found by the next.
    static Seam<void(QString& path, qint16 kind)> seam("unziplocation");
    return seam;
}
