/*
 * Converts two fixed-length record formats between bytes and memory, and replaces files on disk so
 * that an interrupted change can be undone. The parse and build functions touch bytes alone;
 * readClassicFile and writeClassicFile do the disk work. ClassicSwDataUpdate::apply saves the old
 * bytes in a journal, then changes the file in place, and the caller ends the change with commit
 * or rollback. After a stop in between, recoverClassicSwData does from the journal on disk what
 * rollback does from memory. One fault hook, shared by the whole process, is asked before writes
 * and before commit removes a journal.
 */
#include "legacy/classicfiles.h"

#include "platform/val.h"
#include "store/meetstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace
{
// The index counts from 0, so the header is index 0 and swimmer r is index r. Past the end of the
// bytes the result is short or empty.
QByteArray record(const QByteArray& bytes, int index, int length)
{
    return bytes.mid(index * length, length);
}

// Gives exactly the length asked for: short input is filled with blanks, long input is cut.
QByteArray padded(QByteArray b, int length)
{
    if (b.size() < length)
        b.append(QByteArray(length - b.size(), ' '));
    return b.left(length);
}

ClassicWriteFault& writeFault()
{
    // One instance for the process, handed out by reference so that setClassicWriteFault can
    // exchange it.
    static ClassicWriteFault fault;
    return fault;
}

// Whether the test fault fails this change of `path` (a fault may also throw: the program stops).
bool faulted(const QString& path)
{
    // An empty std::function is tested first, because calling one throws.
    return writeFault() && writeFault()(path);
}
} // namespace

ClassicSwData parseClassicSwData(const QByteArray& bytes)
{
    ClassicSwData d;
    // Padded because a file shorter than one record still has to give a full header.
    d.header = padded(record(bytes, 0, ClassicRecordLength), ClassicRecordLength);
    if (bytes.isEmpty()) {
        // An empty file counts as one with no swimmers; the 0 stands at offset 5, where the count
        // is read.
        d.header = padded(QByteArray("790  0"), ClassicRecordLength);
        return d;
    }
    const int stated = int(Val(QString::fromLatin1(d.header.mid(5, 5))));
    const int held = int(bytes.size() / ClassicRecordLength) - 1;
    // The smaller count wins. A header stating 12 in a file of 7900 bytes has 9 records behind it,
    // so 9 are read. With less than one whole record, held is -1 and the count becomes 0. A
    // partial record at the end is dropped.
    const int count = std::max(0, std::min(stated, held));
    d.swimmers.reserve(count);
    for (int r = 1; r <= count; ++r)
        d.swimmers.append(record(bytes, r, ClassicRecordLength));
    return d;
}

QByteArray classicSwDataBytes(const ClassicSwData& data)
{
    QByteArray header = padded(data.header, ClassicRecordLength);
    // The count overwrites whatever the header held: 42 goes in as three blanks and "42". The
    // padding above guarantees that the five bytes exist.
    header.replace(5, 5, QByteArray::number(qsizetype(data.swimmers.size())).rightJustified(5, ' '));
    QByteArray out = header;
    out.reserve(ClassicRecordLength * (data.swimmers.size() + 1));
    for (const QByteArray& r : data.swimmers) {
        // Each record must fill its 790 bytes, or all records behind it would shift.
        if (r.size() == ClassicRecordLength)
            out.append(r);
        else
            out.append(padded(r, ClassicRecordLength));
    }
    return out;
}

ClassicEventLists parseClassicEventFile(const QByteArray& bytes)
{
    // Records 1 to 3 hold the counts of the three lists, and entry i of list m is record 3 * i +
    // m. The first entry of list 2 is thus record 5, bytes 20 to 24.
    ClassicEventLists e;
    const int records = int(bytes.size() / ClassicEventRecord);
    auto value = [&](int rec) { return int(Val(QString::fromLatin1(record(bytes, rec - 1, ClassicEventRecord)))); };
    for (int m = 1; m <= 3; ++m) {
        if (m > records)
            break;
        const int count = value(m);
        // The second condition stops a count that is too large: if list 1 states 10 entries in a
        // file of 9 records, records 4 and 7 are read and record 10 ends the loop.
        for (int i = 1; i <= count && 3 * i + m <= records; ++i)
            e.lists[m - 1].append(value(3 * i + m));
    }
    return e;
}

QByteArray classicEventFileBytes(const ClassicEventLists& lists)
{
    int longest = 0;
    for (const QVector<int>& l : lists.lists)
        longest = std::max(longest, int(l.size()));
    // The longest list sets the file's length, and the shorter ones leave blank records. Lists of
    // 2, 0 and 1 entries give 9 records: the counts in 1 to 3, list 1 in 4 and 7, list 3 in 6, and
    // blanks in 5, 8 and 9.
    QVector<QByteArray> records(3 * longest + 3, QByteArray(ClassicEventRecord, ' '));
    for (int m = 1; m <= 3; ++m) {
        const QVector<int>& l = lists.lists[m - 1];
        records[m - 1] = QByteArray::number(qsizetype(l.size())).leftJustified(ClassicEventRecord, ' ');
        for (int i = 1; i <= l.size(); ++i)
            records[3 * i + m - 1] = QByteArray::number(l.at(i - 1)).leftJustified(ClassicEventRecord, ' ');
    }
    QByteArray out;
    for (const QByteArray& r : records)
        out.append(r);
    return out;
}

QString classicMeetFolder(const QString& folderName)
{
    static const QRegularExpression meetFolder(QStringLiteral("^data[0-9]+$"),
                                               QRegularExpression::CaseInsensitiveOption);
    // The pattern is anchored at both ends, so once trimmed the name can be only "data" and
    // digits, in whatever case it was given.
    const QString name = folderName.trimmed();
    const QString base = meetState().BasePath;
    if (base.isEmpty() || !meetFolder.match(name).hasMatch())
        return QString();
    return QDir(base).filePath(name);
}

QString classicFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // The folder is listed because a file system may tell upper from lower case. When nothing
    // matches, the path carries the name as given, so a new file can be made there.
    const QStringList found = dir.entryList(QDir::Files);
    for (const QString& f : found)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return dir.filePath(name);
}

bool readClassicFile(const QString& path, QByteArray& bytes)
{
    QFile f(path);
    // A missing file is a success with no bytes, which the parsers turn into empty lists. A caller
    // that must tell missing from empty has to test for the file itself, as keepWhole does.
    if (!f.exists()) {
        bytes.clear();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return true;
}

bool writeClassicFile(const QString& path, const QByteArray& bytes)
{
    if (faulted(path))
        return false;
    // On POSIX systems a rename asks for rights on the folder and not on the file, so without this
    // test a read-only file would be replaced.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable())
        return false; // a file marked read-only stays as it is
    // A temporary file beside it, then renamed over it: the file is never half written.
    const QString temporary = path + QStringLiteral(".new");
    QFile f(temporary);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Flushed while the old file still stands, so that a full disk shows up here and costs only
    // the temporary file.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.close();
        QFile::remove(temporary);
        return false;
    }
    f.close();
    // QFile::rename refuses a target that exists, whereas a POSIX rename replaces it in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// ---- The journalled in-place update of swdata.qv

namespace
{
// The first layout has the file's size on this same line, hence the blank at the end; the second
// is compared as a whole line.
constexpr const char* JournalMagic1 = "CLASSIC-JOURNAL 1 ";
constexpr const char* JournalMagic2 = "CLASSIC-JOURNAL 2";

QString journalPath(const QString& path)
{
    return path + QStringLiteral(".journal");
}

struct JournalChunk {
    qint64 offset = 0;
    QByteArray bytes;
};

// One file of the change as it was: its size (-1: it did not exist) and the bytes the change
// overwrites.
struct JournalFile {
    QString name; // the file's name in the journal's folder
    qint64 size = 0;
    QVector<JournalChunk> chunks;
};

struct Journal {
    QVector<JournalFile> files;
};

// Each file is a line "FILE size name", followed by its chunks: a line "offset length", then the
// raw bytes with no line end after them. The header's chunk starts "0 790". The name comes last on
// its line so that blanks in it survive. The closing END shows that the journal is complete.
QByteArray journalBytes(const Journal& j)
{
    QByteArray out = QByteArray(JournalMagic2) + '\n';
    for (const JournalFile& f : j.files) {
        out += "FILE " + QByteArray::number(f.size) + ' ' + f.name.toUtf8() + '\n';
        for (const JournalChunk& c : f.chunks)
            out += QByteArray::number(c.offset) + ' ' + QByteArray::number(qsizetype(c.bytes.size())) + '\n' +
                   c.bytes;
    }
    return out + "END\n";
}

// A name the journal may name: a plain file of its own folder.
bool plainName(const QString& name)
{
    // putBack joins the name to the journal's folder, so a separator or a dot name would lead it
    // elsewhere.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// `mainName` names the file of a journal of the first layout, which held that file alone.
bool parseJournal(const QByteArray& bytes, const QString& mainName, Journal& j)
{
    qsizetype pos = 0;
    // Takes the next line from pos. Chunk bytes are skipped by their length instead, so a line end
    // or the word END inside a record is not mistaken for structure.
    auto line = [&](QByteArray& out) {
        const qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            return false;
        out = bytes.mid(pos, end - pos);
        pos = end + 1;
        return true;
    };
    QByteArray head;
    if (!line(head))
        return false;
    bool ok = false;
    // In the first layout the chunks follow directly, so the one file is entered here before the
    // loop. Its size cannot be -1.
    if (head.startsWith(JournalMagic1)) {
        JournalFile f;
        f.name = mainName;
        f.size = head.mid(qsizetype(qstrlen(JournalMagic1))).toLongLong(&ok);
        if (!ok || f.size < 0)
            return false;
        j.files.append(f);
    } else if (head != JournalMagic2) {
        return false;
    }
    for (;;) {
        QByteArray l;
        if (!line(l))
            return false;
        // END counts only as the very last line; anything behind it makes the journal unreadable.
        if (l == "END")
            return pos == bytes.size();
        if (l.startsWith("FILE ")) {
            // In "FILE 7900 swdata.qv" the blank is found at 9, so the size is the four bytes from
            // 5. Without that blank the name stays empty and plainName refuses it.
            const qsizetype blank = l.indexOf(' ', 5);
            JournalFile f;
            f.size = l.mid(5, blank - 5).toLongLong(&ok);
            f.name = blank < 0 ? QString() : QString::fromUtf8(l.mid(blank + 1));
            if (!ok || f.size < -1 || !plainName(f.name))
                return false;
            j.files.append(f);
            continue;
        }
        const QList<QByteArray> parts = l.split(' ');
        if (parts.size() != 2 || j.files.isEmpty())
            return false;
        bool okOffset = false;
        bool okLength = false;
        const qint64 offset = parts.at(0).toLongLong(&okOffset);
        const qint64 length = parts.at(1).toLongLong(&okLength);
        // A chunk needs a file to belong to and must lie wholly within the journal.
        if (!okOffset || !okLength || offset < 0 || length < 0 || pos + length > bytes.size())
            return false;
        j.files.last().chunks.append({offset, bytes.mid(pos, length)});
        pos += length;
    }
}

// Puts each file of the journal back as it was: its bytes where they stood and its size, or no
// file where there was none.
bool putBack(const QString& folder, const Journal& j)
{
    // Writes fixed bytes at fixed places, so it can be run again from the start after failing part
    // way.
    for (const JournalFile& jf : j.files) {
        const QString path = QDir(folder).filePath(jf.name);
        if (jf.size < 0) {
            if (QFileInfo::exists(path) && !QFile::remove(path))
                return false;
            continue;
        }
        QFile f(path);
        // ReadWrite, because WriteOnly alone would empty the file and lose the bytes the change
        // never touched.
        if (!f.open(QIODevice::ReadWrite))
            return false;
        for (const JournalChunk& c : jf.chunks) {
            if (!f.seek(c.offset) || f.write(c.bytes) != c.bytes.size())
                return false;
        }
        // Cuts off appended records: a file that grew from 10 to 12 records goes back to 7900
        // bytes.
        if (!f.resize(jf.size) || !f.flush())
            return false;
    }
    return true;
}

// A file kept whole: all its bytes, or its absence.
bool keepWhole(const QString& path, JournalFile& out)
{
    // Only the name is kept, since putBack looks in the folder of swdata.qv; a companion from
    // another folder would not be found again.
    out.name = QFileInfo(path).fileName();
    out.chunks.clear();
    if (!QFileInfo::exists(path)) {
        out.size = -1;
        return true;
    }
    QByteArray bytes;
    if (!readClassicFile(path, bytes))
        return false;
    out.size = bytes.size();
    out.chunks.append({0, bytes});
    return true;
}

// The header that classicSwDataBytes would write, for an update that leaves most records alone.
QByteArray headerRecord(const ClassicSwData& data)
{
    QByteArray header = padded(data.header, ClassicRecordLength);
    header.replace(5, 5, QByteArray::number(qsizetype(data.swimmers.size())).rightJustified(5, ' '));
    return header;
}
} // namespace

ClassicWriteFault setClassicWriteFault(ClassicWriteFault fault)
{
    // Hands back the earlier fault, so that a test can restore it afterwards.
    return std::exchange(writeFault(), std::move(fault));
}

bool ClassicSwDataUpdate::apply(const QString& path, const ClassicSwData& before, const ClassicSwData& next,
                                const QVector<int>& changed, const QString& companion)
{
    // Old bytes are collected first, then the journal goes to disk, then the file changes. After a
    // success with a journal, that journal stays on disk until commit or rollback, so the caller
    // must end with one of them.
    m_path = path;
    m_journal.clear();
    m_whole = false;
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return false; // a file marked read-only stays as it is
    Journal journal;
    // A companion that is no file (a folder of that name) cannot be written either: its write fails
    // and the change is rolled back, so there is nothing of it to keep.
    if (!companion.isEmpty() && !QFileInfo(companion).isDir()) {
        JournalFile kept;
        if (!keepWhole(companion, kept))
            return false;
        journal.files.append(kept);
    }
    // The bytes that `before` takes with its header: 9 swimmers make 7900. A longer file can still
    // be updated in place.
    const qint64 held = qint64(before.swimmers.size() + 1) * ClassicRecordLength;
    if (!info.exists() || info.size() < held) {
        // Nothing in place to update (no file, or not the records read): written whole.
        m_whole = true;
        // Used by rollback only when there is no companion and so no journal.
        m_wholeBefore = classicSwDataBytes(before);
        if (!journal.files.isEmpty()) {
            // Journalled whole, so that the other file and this one go back together.
            JournalFile kept;
            if (!keepWhole(path, kept))
                return false;
            journal.files.prepend(kept);
            m_journal = journalBytes(journal);
            if (!writeClassicFile(journalPath(path), m_journal)) {
                m_journal.clear();
                m_whole = false;
                return false;
            }
        }
        // This write goes through a rename, so a failure leaves the old file and only the journal
        // has to go.
        if (writeClassicFile(path, classicSwDataBytes(next)))
            return true;
        // Not written: the file is as it was.
        if (!m_journal.isEmpty())
            QFile::remove(journalPath(path));
        m_journal.clear();
        m_whole = false;
        return false;
    }

    // What goes where: the header, the changed records, the new records after the old ones.
    QVector<JournalChunk> writes;
    writes.append({0, headerRecord(next)});
    QVector<int> records = changed;
    // A number given twice would otherwise be kept and written twice.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (int r : std::as_const(records)) {
        // Numbers outside either version are passed over: added swimmers are appended below, and
        // dropped ones go when the file is cut. Swimmer 3 stands at offset 2370.
        if (r >= 1 && r <= before.swimmers.size() && r <= next.swimmers.size())
            writes.append({qint64(r) * ClassicRecordLength, padded(next.swimmers.at(r - 1), ClassicRecordLength)});
    }
    QByteArray added;
    // Here r counts from 0. Going from 9 to 11 swimmers, indexes 9 and 10 are added as 1580 bytes
    // at offset 7900, and the new size is 9480.
    for (qsizetype r = before.swimmers.size(); r < next.swimmers.size(); ++r)
        added += padded(next.swimmers.at(r), ClassicRecordLength);
    if (!added.isEmpty())
        writes.append({held, added});
    const qint64 newSize = qint64(next.swimmers.size() + 1) * ClassicRecordLength;

    QFile f(path);
    // Opened before the journal is written, so that a file that cannot be opened leaves no journal
    // behind.
    if (!f.open(QIODevice::ReadWrite))
        return false;
    JournalFile own;
    own.name = info.fileName();
    own.size = f.size();
    // Keeps only bytes that exist: the range is clipped at the old end, and an append exactly at
    // the end keeps nothing, because restoring the size removes it. A short read fails the update
    // before anything has changed.
    auto keep = [&](qint64 offset, qint64 length) {
        const qint64 end = std::min(offset + length, own.size);
        if (end <= offset)
            return true;
        if (!f.seek(offset))
            return false;
        const QByteArray old = f.read(end - offset);
        if (old.size() != end - offset)
            return false;
        own.chunks.append({offset, old});
        return true;
    };
    for (const JournalChunk& w : std::as_const(writes)) {
        if (!keep(w.offset, w.bytes.size()))
            return false;
    }
    // Bytes cut off by a shrinking file are lost as surely as overwritten ones. From 11 swimmers
    // to 9, the 1580 bytes from offset 7900 are kept.
    if (own.size > newSize && !keep(newSize, own.size - newSize))
        return false;
    journal.files.prepend(own);
    m_journal = journalBytes(journal);
    // The journal is whole before the first byte of the file changes.
    if (!writeClassicFile(journalPath(path), m_journal)) {
        m_journal.clear();
        return false;
    }
    bool ok = !faulted(path);
    for (const JournalChunk& w : std::as_const(writes)) {
        if (!ok || !f.seek(w.offset) || f.write(w.bytes) != w.bytes.size()) {
            ok = false;
            break;
        }
    }
    ok = ok && f.resize(newSize) && f.flush();
    // Closed before rollback opens the same path, so that no buffered bytes of this handle land on
    // the restored file.
    f.close();
    if (!ok) {
        rollback();
        return false;
    }
    return true;
}

void ClassicSwDataUpdate::commit()
{
    // Removing the journal is what makes the change final; while it lies there,
    // recoverClassicSwData would bring the old state back.
    if (!m_journal.isEmpty() && !faulted(journalPath(m_path)))
        QFile::remove(journalPath(m_path));
    m_journal.clear();
    m_whole = false;
}

bool ClassicSwDataUpdate::rollback()
{
    // With no journal there was either nothing written, which counts as success, or a whole write,
    // which is undone by writing the earlier content.
    if (m_journal.isEmpty()) {
        if (!m_whole)
            return true;
        m_whole = false;
        return writeClassicFile(m_path, m_wholeBefore);
    }
    Journal j;
    // Reads the copy in memory. On failure both copies remain, so the attempt can be repeated here
    // or by recoverClassicSwData.
    if (!parseJournal(m_journal, QFileInfo(m_path).fileName(), j) ||
        !putBack(QFileInfo(m_path).absolutePath(), j))
        return false;
    QFile::remove(journalPath(m_path));
    m_journal.clear();
    m_whole = false;
    return true;
}

bool recoverClassicSwData(const QString& path)
{
    // Belongs before any reading of swdata.qv, which may hold a mix of old and new records while a
    // journal lies beside it.
    const QString journal = journalPath(path);
    if (!QFileInfo::exists(journal))
        return true;
    QByteArray bytes;
    if (!readClassicFile(journal, bytes))
        return false;
    Journal j;
    // A journal is renamed into place whole, so one that does not read is none of ours: passed over.
    if (parseJournal(bytes, QFileInfo(path).fileName(), j) && !putBack(QFileInfo(path).absolutePath(), j))
        return false;
    // Reached when the files are back or the journal did not parse. One that parses but cannot be
    // put back stays for another attempt.
    QFile::remove(journal);
    return true;
}
