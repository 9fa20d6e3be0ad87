#include "legacy/classicfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The swimmer file's update in place: what it leaves on disk after it stands, after a rollback and
// after an update cut short half way.

namespace
{
QByteArray rec(const char* name)
{
    return QByteArray(name).leftJustified(ClassicRecordLength, ' ');
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Files {
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("swdata.qv")); }
    QString journal() const { return path() + QStringLiteral(".journal"); }
};

// Three swimmers; the second one changed and two added.
struct Change {
    ClassicSwData before;
    ClassicSwData next;
    QVector<int> changed{2};
    Change()
    {
        before = parseClassicSwData({});
        before.swimmers = {rec("ONE"), rec("TWO"), rec("THREE")};
        next = before;
        next.swimmers[1] = rec("TWO CHANGED");
        next.swimmers.append(rec("FOUR"));
        next.swimmers.append(rec("FIVE"));
    }
};

TEST(ClassicSwDataUpdate, TheFileEndsAsAWholeWriteWouldLeaveIt)
{
    struct Case {
        const char* what;
        QByteArray extra; // bytes after the records the header counts
    };
    const Case cases[] = {{"the file as written", {}}, {"records past the count and a torn tail", rec("STRAY") + "xyz"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Files f;
        const Change ch;
        const QByteArray original = classicSwDataBytes(ch.before) + c.extra;
        write(f.path(), original);
        ClassicSwDataUpdate update;
        ASSERT_TRUE(update.apply(f.path(), parseClassicSwData(original), ch.next, ch.changed));
        EXPECT_EQ(bytesOf(f.path()), classicSwDataBytes(ch.next));
        EXPECT_TRUE(QFileInfo::exists(f.journal())) << "kept until the change stands";
        update.commit();
        EXPECT_FALSE(QFileInfo::exists(f.journal()));
        EXPECT_EQ(bytesOf(f.path()), classicSwDataBytes(ch.next));

        // Rolled back instead, the file is byte for byte what it was.
        write(f.path(), original);
        ClassicSwDataUpdate again;
        ASSERT_TRUE(again.apply(f.path(), parseClassicSwData(original), ch.next, ch.changed));
        EXPECT_TRUE(again.rollback());
        EXPECT_EQ(bytesOf(f.path()), original);
        EXPECT_FALSE(QFileInfo::exists(f.journal()));
    }
}

TEST(ClassicSwDataUpdate, AnUpdateCutShortIsPutBackFromItsJournal)
{
    Files f;
    const Change ch;
    const QByteArray original = classicSwDataBytes(ch.before);
    write(f.path(), original);
    {
        // The program stops after writing: nothing commits or rolls back.
        ClassicSwDataUpdate update;
        ASSERT_TRUE(update.apply(f.path(), ch.before, ch.next, ch.changed));
    }
    ASSERT_TRUE(QFileInfo::exists(f.journal()));
    // Half written: the new header and record 2 stand, the new records do not.
    const QByteArray half = bytesOf(f.path()).left(4 * ClassicRecordLength);
    ASSERT_NE(half, original);
    write(f.path(), half);
    EXPECT_TRUE(recoverClassicSwData(f.path()));
    EXPECT_EQ(bytesOf(f.path()), original);
    EXPECT_FALSE(QFileInfo::exists(f.journal()));
    // Nothing to put back: nothing changes.
    EXPECT_TRUE(recoverClassicSwData(f.path()));
    EXPECT_EQ(bytesOf(f.path()), original);
}

TEST(ClassicSwDataUpdate, AMissingOrShortFileIsWrittenWholeAndPutBackWhole)
{
    Files f;
    const Change ch;
    ClassicSwDataUpdate update;
    ASSERT_TRUE(update.apply(f.path(), ch.before, ch.next, ch.changed));
    EXPECT_EQ(bytesOf(f.path()), classicSwDataBytes(ch.next));
    EXPECT_FALSE(QFileInfo::exists(f.journal()));
    EXPECT_TRUE(update.rollback());
    EXPECT_EQ(bytesOf(f.path()), classicSwDataBytes(ch.before));
}
} // namespace
