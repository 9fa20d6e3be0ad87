#include "legacy/classicfiles.h"

#include "platform/val.h"
#include "store/meetstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
