#include "legacy/classicfiles.h"

#include "platform/val.h"
#include "store/meetstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace
{
QByteArray record(const QByteArray& bytes, int index, int length)
{
    return bytes.mid(index * length, length);
}

QByteArray padded(QByteArray b, int length)
{
    if (b.size() < length)
        b.append(QByteArray(length - b.size(), ' '));
    return b.left(length);
}
} // namespace

ClassicSwData parseClassicSwData(const QByteArray& bytes)
{
    ClassicSwData d;
    d.header = padded(record(bytes, 0, ClassicRecordLength), ClassicRecordLength);
    if (bytes.isEmpty()) {
        d.header = padded(QByteArray("790  0"), ClassicRecordLength);
        return d;
    }
    const int stated = int(Val(QString::fromLatin1(d.header.mid(5, 5))));
    const int held = int(bytes.size() / ClassicRecordLength) - 1;
    const int count = std::max(0, std::min(stated, held));
    d.swimmers.reserve(count);
    for (int r = 1; r <= count; ++r)
        d.swimmers.append(record(bytes, r, ClassicRecordLength));
    return d;
}

QByteArray classicSwDataBytes(const ClassicSwData& data)
{
    QByteArray header = padded(data.header, ClassicRecordLength);
    header.replace(5, 5, QByteArray::number(qsizetype(data.swimmers.size())).rightJustified(5, ' '));
    QByteArray out = header;
    out.reserve(ClassicRecordLength * (data.swimmers.size() + 1));
    for (const QByteArray& r : data.swimmers) {
        if (r.size() == ClassicRecordLength)
            out.append(r);
        else
            out.append(padded(r, ClassicRecordLength));
    }
    return out;
}

ClassicEventLists parseClassicEventFile(const QByteArray& bytes)
{
    ClassicEventLists e;
    const int records = int(bytes.size() / ClassicEventRecord);
    auto value = [&](int rec) { return int(Val(QString::fromLatin1(record(bytes, rec - 1, ClassicEventRecord)))); };
    for (int m = 1; m <= 3; ++m) {
        if (m > records)
            break;
        const int count = value(m);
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
    const QString name = folderName.trimmed();
    const QString base = meetState().BasePath;
    if (base.isEmpty() || !meetFolder.match(name).hasMatch())
        return QString();
    return QDir(base).filePath(name);
}

QString classicFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QStringList found = dir.entryList(QDir::Files);
    for (const QString& f : found)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return dir.filePath(name);
}

bool readClassicFile(const QString& path, QByteArray& bytes)
{
    QFile f(path);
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
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable())
        return false; // a file marked read-only stays as it is
    // A temporary file beside it, then renamed over it: the file is never half written.
    const QString temporary = path + QStringLiteral(".new");
    QFile f(temporary);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.close();
        QFile::remove(temporary);
        return false;
    }
    f.close();
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// ---- The journalled in-place update of swdata.qv

namespace
{
constexpr const char* JournalMagic = "CLASSIC-JOURNAL 1 ";

QString journalPath(const QString& path)
{
    return path + QStringLiteral(".journal");
}

struct JournalChunk {
    qint64 offset = 0;
    QByteArray bytes;
};

struct Journal {
    qint64 size = 0; // the file's size before the update
    QVector<JournalChunk> chunks;
};

QByteArray journalBytes(const Journal& j)
{
    QByteArray out = QByteArray(JournalMagic) + QByteArray::number(j.size) + '\n';
    for (const JournalChunk& c : j.chunks)
        out += QByteArray::number(c.offset) + ' ' + QByteArray::number(qsizetype(c.bytes.size())) + '\n' + c.bytes;
    return out + "END\n";
}

bool parseJournal(const QByteArray& bytes, Journal& j)
{
    qsizetype pos = 0;
    auto line = [&](QByteArray& out) {
        const qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            return false;
        out = bytes.mid(pos, end - pos);
        pos = end + 1;
        return true;
    };
    QByteArray head;
    if (!line(head) || !head.startsWith(JournalMagic))
        return false;
    bool ok = false;
    j.size = head.mid(qsizetype(qstrlen(JournalMagic))).toLongLong(&ok);
    if (!ok || j.size < 0)
        return false;
    for (;;) {
        QByteArray l;
        if (!line(l))
            return false;
        if (l == "END")
            return pos == bytes.size();
        const QList<QByteArray> parts = l.split(' ');
        if (parts.size() != 2)
            return false;
        bool okOffset = false;
        bool okLength = false;
        const qint64 offset = parts.at(0).toLongLong(&okOffset);
        const qint64 length = parts.at(1).toLongLong(&okLength);
        if (!okOffset || !okLength || offset < 0 || length < 0 || pos + length > bytes.size())
            return false;
        j.chunks.append({offset, bytes.mid(pos, length)});
        pos += length;
    }
}

// Puts the journal's bytes back where they stood and the file back to its size.
bool putBack(const QString& path, const Journal& j)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    for (const JournalChunk& c : j.chunks) {
        if (!f.seek(c.offset) || f.write(c.bytes) != c.bytes.size())
            return false;
    }
    return f.resize(j.size) && f.flush();
}

QByteArray headerRecord(const ClassicSwData& data)
{
    QByteArray header = padded(data.header, ClassicRecordLength);
    header.replace(5, 5, QByteArray::number(qsizetype(data.swimmers.size())).rightJustified(5, ' '));
    return header;
}
} // namespace

bool ClassicSwDataUpdate::apply(const QString& path, const ClassicSwData& before, const ClassicSwData& next,
                                const QVector<int>& changed)
{
    m_path = path;
    m_journal.clear();
    m_whole = false;
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return false; // a file marked read-only stays as it is
    const qint64 held = qint64(before.swimmers.size() + 1) * ClassicRecordLength;
    if (!info.exists() || info.size() < held) {
        // Nothing in place to update (no file, or not the records read): written whole.
        m_whole = true;
        m_wholeBefore = classicSwDataBytes(before);
        return writeClassicFile(path, classicSwDataBytes(next));
    }

    // What goes where: the header, the changed records, the new records after the old ones.
    QVector<JournalChunk> writes;
    writes.append({0, headerRecord(next)});
    QVector<int> records = changed;
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (int r : std::as_const(records)) {
        if (r >= 1 && r <= before.swimmers.size() && r <= next.swimmers.size())
            writes.append({qint64(r) * ClassicRecordLength, padded(next.swimmers.at(r - 1), ClassicRecordLength)});
    }
    QByteArray added;
    for (qsizetype r = before.swimmers.size(); r < next.swimmers.size(); ++r)
        added += padded(next.swimmers.at(r), ClassicRecordLength);
    if (!added.isEmpty())
        writes.append({held, added});
    const qint64 newSize = qint64(next.swimmers.size() + 1) * ClassicRecordLength;

    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    Journal journal;
    journal.size = f.size();
    auto keep = [&](qint64 offset, qint64 length) {
        const qint64 end = std::min(offset + length, journal.size);
        if (end <= offset)
            return true;
        if (!f.seek(offset))
            return false;
        const QByteArray old = f.read(end - offset);
        if (old.size() != end - offset)
            return false;
        journal.chunks.append({offset, old});
        return true;
    };
    for (const JournalChunk& w : std::as_const(writes)) {
        if (!keep(w.offset, w.bytes.size()))
            return false;
    }
    if (journal.size > newSize && !keep(newSize, journal.size - newSize))
        return false;
    m_journal = journalBytes(journal);
    // The journal is whole before the first byte of the file changes.
    if (!writeClassicFile(journalPath(path), m_journal)) {
        m_journal.clear();
        return false;
    }
    bool ok = true;
    for (const JournalChunk& w : std::as_const(writes)) {
        if (!f.seek(w.offset) || f.write(w.bytes) != w.bytes.size()) {
            ok = false;
            break;
        }
    }
    ok = ok && f.resize(newSize) && f.flush();
    f.close();
    if (!ok) {
        rollback();
        return false;
    }
    return true;
}

void ClassicSwDataUpdate::commit()
{
    if (!m_journal.isEmpty())
        QFile::remove(journalPath(m_path));
    m_journal.clear();
    m_whole = false;
}

bool ClassicSwDataUpdate::rollback()
{
    if (m_whole) {
        m_whole = false;
        return writeClassicFile(m_path, m_wholeBefore);
    }
    if (m_journal.isEmpty())
        return true;
    Journal j;
    if (!parseJournal(m_journal, j) || !putBack(m_path, j))
        return false;
    QFile::remove(journalPath(m_path));
    m_journal.clear();
    return true;
}

bool recoverClassicSwData(const QString& path)
{
    const QString journal = journalPath(path);
    if (!QFileInfo::exists(journal))
        return true;
    QByteArray bytes;
    if (!readClassicFile(journal, bytes))
        return false;
    Journal j;
    // A journal is renamed into place whole, so one that does not read is none of ours: passed over.
    if (parseJournal(bytes, j) && !putBack(path, j))
        return false;
    QFile::remove(journal);
    return true;
}
