/*
 * Creates, lists, reads and extracts zip archives through libzip. Handles close themselves on
 * early returns, and the public operations report through a Result. extract works in stages that
 * must keep their order: check all entries, check the destination, unpack into a temporary folder,
 * then rename into place. checkEntryName is the name rule shared by create and extract. An entry's
 * position in the list from readEntries is its index in the archive, and extract relies on that to
 * open the right data.
 */
#include "platform/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace
{

struct ZipCloser {
    // Closes without saving: a handle still held when create() returns early drops the pending
    // changes. zip_discard and a successful zip_close both free the archive, so only one of them
    // may run.
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t* f) const
    {
        if (f)
            zip_fclose(f);
    }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

QString openErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archiveErrorText(zip_t* z)
{
    return QString::fromUtf8(zip_strerror(z));
}

ZipArchive::Result fail(const QString& error)
{
    ZipArchive::Result r;
    r.error = error;
    return r;
}

ZipHandle openForReading(const QString& archivePath, QString* error)
{
    int code = 0;
    // ZIP_CHECKCONS adds libzip's consistency checks, so an archive whose headers disagree fails
    // here. error must not be null; it is written only when the returned handle is null.
    zip_t* z = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z)
        *error = QStringLiteral("The archive %1 cannot be read: %2").arg(archivePath, openErrorText(code));
    return ZipHandle(z);
}

ZipArchive::Kind kindOf(zip_t* z, zip_uint64_t index, const QString& name)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
        // Unix archivers keep the file mode in the upper 16 bits: 0xA1FF0000 gives mode 0120777, a
        // link.
        const mode_t mode = attributes >> 16;
        const mode_t type = mode & S_IFMT;
        if (type == S_IFLNK)
            return ZipArchive::Kind::Symlink;
        if (type == S_IFDIR)
            return ZipArchive::Kind::Directory;
        if (type != 0 && type != S_IFREG)
            return ZipArchive::Kind::Other;
    }
    // Regular files, modes without a type and entries not marked as Unix are judged by the name
    // alone: a trailing slash means a folder.
    return name.endsWith(QLatin1Char('/')) ? ZipArchive::Kind::Directory : ZipArchive::Kind::File;
}

bool storedExecutable(zip_t* z, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    return zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) == 0 &&
           opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IXUSR);
}

// Appends one Entry per archive index, in index order with none skipped, because extract() uses a
// list position as the archive index. At the first unreadable entry it stops and returns false
// with *error set.
bool readEntries(zip_t* z, QList<ZipArchive::Entry>* entries, QString* error)
{
    const zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            *error =
                QStringLiteral("Entry %1 of the archive cannot be read: %2").arg(i).arg(archiveErrorText(z));
            return false;
        }
        ZipArchive::Entry e;
        e.name = QString::fromUtf8(st.name);
        // A size the archive does not give becomes 0, so extract() refuses such an entry as soon
        // as it yields a byte.
        e.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        e.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        e.kind = kindOf(z, zip_uint64_t(i), e.name);
        entries->append(e);
    }
    return true;
}

// An existing path component inside the destination that is not a real folder (a link, a file)
// could send a write elsewhere.
bool parentsAreRealFolders(const QString& folder, const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    QString current = folder;
    // The last component is left out, being the file itself: for "a/b/c.txt" the folders a and a/b
    // are looked at. Missing ones pass, as extract() makes them later.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        current += QLatin1Char('/') + parts.at(i);
        const QFileInfo info(current);
        // isSymLink() is asked separately because exists() follows a link and is false for one
        // whose target is missing.
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            return false;
    }
    return true;
}

} // namespace

using Result = ZipArchive::Result;

// Returns an empty string for an acceptable name, else a reason worded to fit inside the callers'
// sentences. The name is only judged, not changed; callers turn backslashes into slashes
// themselves when they use it.
QString ZipArchive::checkEntryName(const QString& name, bool rootOnly)
{
    if (name.isEmpty())
        return QStringLiteral("an entry has no name");
    QString n = name;
    // Done before the tests, so that "..\x" is treated like "../x".
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.contains(QChar(0)))
        return QStringLiteral("the entry \"%1\" has a NUL in its name").arg(name);
    if (n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n.at(1) == QLatin1Char(':')))
        return QStringLiteral("the entry \"%1\" has an absolute path").arg(name);
    // One closing slash marks a folder entry and is allowed: "a/" becomes "a", while "a//" keeps
    // an empty component and is turned down.
    if (n.endsWith(QLatin1Char('/')))
        n.chop(1);
    const QStringList parts = n.split(QLatin1Char('/'));
    for (const QString& p : parts) {
        if (p == QLatin1String(".."))
            return QStringLiteral("the entry \"%1\" leaves its folder").arg(name);
        if (p.isEmpty() || p == QLatin1String("."))
            return QStringLiteral("the entry \"%1\" has an empty or \".\" component").arg(name);
    }
    // For "a/" there is one part, so a folder at the root passes here; extract() turns folders
    // down by their kind.
    if (rootOnly && parts.size() > 1)
        return QStringLiteral("the entry \"%1\" is not at the root of the archive").arg(name);
    return QString();
}

Result ZipArchive::create(const QString& archivePath, const QList<Source>& sources)
{
    QSet<QString> seen;
    // All sources are checked before zip_open, so a bad one leaves an existing archive untouched.
    // Names are compared in lower case, since "A.txt" and "a.txt" would be one file on a file
    // system that ignores case.
    for (const Source& s : sources) {
        const QString why = checkEntryName(s.entryName, false);
        if (!why.isEmpty())
            return fail(QStringLiteral("The archive cannot be written: %1.").arg(why));
        if (s.entryName.endsWith(QLatin1Char('/')) || !QFileInfo(s.filePath).isFile())
            return fail(QStringLiteral("The file %1 cannot be stored in the archive.").arg(s.filePath));
        if (seen.contains(s.entryName.toLower()))
            return fail(QStringLiteral("The name \"%1\" is stored twice in the archive.").arg(s.entryName));
        seen.insert(s.entryName.toLower());
    }

    // libzip removes an archive left without entries; an empty backup is a caller's mistake.
    if (sources.isEmpty())
        return fail(QStringLiteral("The archive %1 would hold no files.").arg(archivePath));

    // An existing archive stays as it is until the new one is whole.
    int code = 0;
    ZipHandle z(zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!z)
        return fail(
            QStringLiteral("The archive %1 cannot be created: %2").arg(archivePath, openErrorText(code)));

    Result r;
    for (const Source& s : sources) {
        // Offset 0 and length -1 take the whole file. libzip reads the contents only in zip_close,
        // so the files must stay in place until then.
        zip_source_t* source = zip_source_file(z.get(), QFile::encodeName(s.filePath).constData(), 0, -1);
        if (!source)
            return fail(
                QStringLiteral("The file %1 cannot be read: %2").arg(s.filePath, archiveErrorText(z.get())));
        const QString name = QString(s.entryName).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const zip_int64_t index =
            zip_file_add(z.get(), name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // zip_file_add takes ownership of source only when it succeeds; after a failure it must be
        // freed here.
        if (index < 0) {
            zip_source_free(source);
            return fail(QStringLiteral("The file %1 cannot be stored: %2")
                            .arg(s.filePath, archiveErrorText(z.get())));
        }
        // Stored as a Unix mode, 0100755 or 0100644 shifted up 16 bits, which is where kindOf()
        // and storedExecutable() look for it.
        const bool executable = QFileInfo(s.filePath).permissions() & QFileDevice::ExeOwner;
        zip_file_set_external_attributes(z.get(), zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(S_IFREG | (executable ? 0755 : 0644)) << 16);
        r.files.append(name);
    }
    // libzip writes into a temporary file beside the archive and renames it at close.
    if (zip_close(z.get()) != 0) {
        const QString error = archiveErrorText(z.get());
        return fail(QStringLiteral("The archive %1 cannot be written: %2").arg(archivePath, error));
    }
    // A successful zip_close has freed the archive; the handle must let go of it or it would be
    // freed twice.
    z.release();
    r.ok = true;
    return r;
}

Result ZipArchive::list(const QString& archivePath, QList<Entry>* entries)
{
    QString error;
    ZipHandle z = openForReading(archivePath, &error);
    if (!z)
        return fail(error);
    QList<Entry> found;
    if (!readEntries(z.get(), &found, &error))
        return fail(error);
    Result r;
    for (const Entry& e : found)
        r.files.append(e.name);
    if (entries)
        *entries = found;
    r.ok = true;
    return r;
}

Result ZipArchive::read(const QString& archivePath, const QString& name, qint64 maxBytes, QByteArray* bytes)
{
    QString error;
    ZipHandle z = openForReading(archivePath, &error);
    if (!z)
        return fail(error);
    const zip_int64_t index = zip_name_locate(z.get(), name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        return fail(QStringLiteral("The archive holds no entry \"%1\".").arg(name));
    ZipFileHandle in(zip_fopen_index(z.get(), zip_uint64_t(index), 0));
    if (!in)
        return fail(
            QStringLiteral("The entry \"%1\" cannot be read: %2").arg(name, archiveErrorText(z.get())));
    QByteArray out;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    // Stops at maxBytes without an error, so a longer entry comes back cut short and still ok.
    // With maxBytes 100000, a full first read of 65536 leaves 34464 to ask for.
    while (out.size() < maxBytes) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(),
                                        zip_uint64_t(std::min<qint64>(buffer.size(), maxBytes - out.size())));
        if (n < 0)
            return fail(QStringLiteral("The entry \"%1\" is damaged: %2")
                            .arg(name, QString::fromUtf8(zip_file_strerror(in.get()))));
        if (n == 0)
            break;
        out.append(buffer.constData(), n);
    }
    if (bytes)
        *bytes = out;
    Result r;
    r.ok = true;
    r.files.append(name);
    return r;
}

Result ZipArchive::extract(const QString& archivePath, const QString& folder, const ExtractOptions& options)
{
    QString error;
    ZipHandle z = openForReading(archivePath, &error);
    if (!z)
        return fail(error);
    QList<Entry> entries;
    if (!readEntries(z.get(), &entries, &error))
        return fail(error);

    // refused marks an archive turned down by a rule; a plain fail() reports something that could
    // not be read, created or written.
    const auto refuse = [&archivePath](const QString& why) {
        Result r = fail(
            QStringLiteral("The archive %1 was refused: %2.").arg(QFileInfo(archivePath).fileName(), why));
        r.refused = true;
        return r;
    };
    // A negative answer from maxSizeOf means the entry has no limit of its own. An own limit can
    // only tighten maxEntrySize: with maxEntrySize 1000, 200 gives 200 and 5000 gives 1000.
    const auto boundOf = [&options](const Entry& e) {
        const qint64 own = options.maxSizeOf ? options.maxSizeOf(e.name) : -1;
        return own >= 0 ? std::min(own, options.maxEntrySize) : options.maxEntrySize;
    };

    // Check everything before anything is written.
    if (entries.size() > options.maxEntries)
        return refuse(QStringLiteral("it holds more than %1 entries").arg(options.maxEntries));
    qint64 total = 0;
    QSet<QString> seen;
    QList<int> files;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& e = entries.at(i);
        const QString why = checkEntryName(e.name, false);
        if (!why.isEmpty())
            return refuse(why);
        if (e.kind == Kind::Symlink)
            return refuse(QStringLiteral("the entry \"%1\" is a link").arg(e.name));
        if (e.kind == Kind::Other)
            return refuse(QStringLiteral("the entry \"%1\" is not a plain file").arg(e.name));
        if (e.encrypted)
            return refuse(QStringLiteral("the entry \"%1\" is encrypted").arg(e.name));
        if (options.rootOnly) {
            if (e.kind == Kind::Directory)
                return refuse(QStringLiteral("the entry \"%1\" is a folder").arg(e.name));
            const QString rootWhy = checkEntryName(e.name, true);
            if (!rootWhy.isEmpty())
                return refuse(rootWhy);
        }
        // A stored size beyond the qint64 range has turned negative in readEntries().
        if (e.size < 0 || e.size > boundOf(e))
            return refuse(QStringLiteral("the entry \"%1\" is too large").arg(e.name));
        total += e.size;
        if (total > options.maxTotalSize)
            return refuse(QStringLiteral("its contents are too large"));
        // Brings the spellings of one path together: "Docs\A" and "docs/a" share a key, and so do
        // a file "docs" and a folder "Docs/".
        QString key = e.name.toLower();
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (key.endsWith(QLatin1Char('/')))
            key.chop(1);
        if (seen.contains(key))
            return refuse(QStringLiteral("the name \"%1\" appears twice").arg(e.name));
        seen.insert(key);
        // Folder entries are checked but not unpacked: folders are made for the files in them, so
        // an empty one does not appear.
        if (e.kind == Kind::File)
            files.append(i);
    }

    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("The folder %1 cannot be created.").arg(folder));
    const QString destination = QDir(folder).absolutePath();

    // The destination is looked at for every file before any is unpacked, so a refusal here
    // changes none of the files already there.
    for (int i : files) {
        const QString relative = QString(entries.at(i).name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!parentsAreRealFolders(destination, relative))
            return refuse(QStringLiteral("the entry \"%1\" would be written through a link").arg(relative));
        const QFileInfo target(destination + QLatin1Char('/') + relative);
        if (target.isSymLink() || target.isDir())
            return refuse(QStringLiteral("the entry \"%1\" would replace a folder or a link").arg(relative));
        if (target.exists() && !options.replaceExisting)
            return refuse(QStringLiteral("the file \"%1\" exists already").arg(relative));
    }

    // Write into a hidden folder of the destination (same file system, so the final step is a rename).
    QTemporaryDir temp(destination + QStringLiteral("/.unzip-XXXXXX"));
    // temp removes itself with its contents when it goes out of scope, so a return from here on
    // clears the staged files away.
    if (!temp.isValid())
        return fail(QStringLiteral("A working folder cannot be created in %1.").arg(folder));

    Result r;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (int i : files) {
        const Entry& e = entries.at(i);
        const QString relative = QString(e.name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Named by archive index, so entry 7 is staged as "7": no subfolders are needed, names
        // cannot clash, and the last loop finds the file again.
        const QString staged = temp.path() + QLatin1Char('/') + QString::number(i);
        ZipFileHandle in(zip_fopen_index(z.get(), zip_uint64_t(i), 0));
        if (!in)
            return fail(
                QStringLiteral("The entry \"%1\" cannot be read: %2").arg(e.name, archiveErrorText(z.get())));
        QFile out(staged);
        if (!out.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("The file %1 cannot be written.").arg(relative));
        qint64 written = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(in.get(), buffer.data(), zip_uint64_t(buffer.size()));
            if (n < 0)
                return fail(QStringLiteral("The entry \"%1\" is damaged: %2")
                                .arg(e.name, QString::fromUtf8(zip_file_strerror(in.get()))));
            if (n == 0)
                break;
            written += n;
            // The stored size is only a claim. The bytes that come out are counted and tested
            // before each write, so an entry cannot unpack beyond the size checked above.
            if (written > e.size || written > boundOf(e))
                return refuse(QStringLiteral("the entry \"%1\" is larger than it says").arg(e.name));
            if (out.write(buffer.constData(), n) != n)
                return fail(
                    QStringLiteral("The file %1 cannot be written (is the disk full?).").arg(relative));
        }
        // QFile buffers its writes; flushing brings out a failure while the destination's own
        // files are still unchanged.
        if (!out.flush())
            return fail(QStringLiteral("The file %1 cannot be written (is the disk full?).").arg(relative));
        out.close();
        QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadUser | QFileDevice::WriteUser |
                                         QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // The file ends as 0644, or as 0755 with this option and the stored execute bit. No other
        // stored permission is taken over.
        if (options.keepExecutable && storedExecutable(z.get(), zip_uint64_t(i)))
            perms |=
                QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        out.setPermissions(perms);
    }

    // Everything is whole: move into place.
    for (int i : files) {
        const QString relative = QString(entries.at(i).name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString staged = temp.path() + QLatin1Char('/') + QString::number(i);
        const QString target = destination + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(target).absolutePath());
        std::error_code ec;
        // Replaces an existing target, which QFile::rename would refuse to do. With ec, a file
        // system failure is reported and not thrown.
        std::filesystem::rename(QFile::encodeName(staged).toStdString(),
                                QFile::encodeName(target).toStdString(), ec);
        if (ec) {
            // Files moved before the failure stay in place; r.files names them.
            r.error = QStringLiteral("The file %1 cannot be put in place: %2")
                          .arg(relative, QString::fromLocal8Bit(ec.message().c_str()));
            return r;
        }
        r.files.append(relative);
    }
    r.ok = true;
    return r;
}
