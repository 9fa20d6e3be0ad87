#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Zip archives for meet backups, sync backups and upgrades, over libzip.
//
// Extraction trusts nothing in the archive: every entry is checked before anything is written (no
// absolute names or drive letters, no "." or ".." components, no links or other special files, no
// encrypted entries, bounded sizes and counts, no two names that differ only in letter case), the
// files are written into a hidden temporary folder inside the destination and moved into place only
// once all of them are whole. A refused or failed extraction leaves the destination as it was.
class ZipArchive
{
public:
    enum class Kind { File, Directory, Symlink, Other };

    struct Entry {
        QString name; // as stored, "/" separated; a directory ends in "/"
        qint64 size = 0;
        Kind kind = Kind::File;
        bool encrypted = false;
    };

    struct Source {
        QString filePath;  // the file to store
        QString entryName; // its name in the archive (relative, "/" separated)
    };

    struct ExtractOptions {
        bool rootOnly = false;       // refuse any entry that is not a plain file at the archive's root
        bool replaceExisting = true; // refuse when a file to write exists already, if false
        bool keepExecutable = true;  // an entry stored with the owner's execute bit stays executable
        qint64 maxEntrySize = qint64(1) << 31;
        qint64 maxTotalSize = qint64(1) << 32;
        int maxEntries = 20000;
        // A tighter bound for some entries: the largest size allowed for an entry of that name, or
        // a negative number for maxEntrySize. Checked on the sizes the archive declares, before
        // anything is written, and again on the bytes as they are extracted.
        std::function<qint64(const QString& name)> maxSizeOf;
    };

    struct Result {
        bool ok = false;
        bool refused = false; // the archive failed a check (as opposed to a read or write failure)
        QString error;        // why it failed, for the director
        QStringList files;    // relative names of the files written (extract) or stored (create)
    };

    // Writes `archivePath` (replacing it) with the given files. The archive appears only once whole.
    static Result create(const QString& archivePath, const QList<Source>& sources);

    // The entries of an archive; ok false when it cannot be read as a zip archive.
    static Result list(const QString& archivePath, QList<Entry>* entries);

    // Extracts every file of the archive into `folder` (created when missing), after the checks above.
    static Result extract(const QString& archivePath, const QString& folder, const ExtractOptions& options);
    static Result extract(const QString& archivePath, const QString& folder)
    {
        return extract(archivePath, folder, ExtractOptions());
    }

    // Reads at most maxBytes of the entry `name` (exact name) into `bytes`, streaming, without
    // extracting anything: a check of an entry's head or of a small entry before extraction.
    static Result read(const QString& archivePath, const QString& name, qint64 maxBytes, QByteArray* bytes);

    // The reason an entry name from outside may not be used, or the empty text when it may.
    static QString checkEntryName(const QString& name, bool rootOnly);
};
