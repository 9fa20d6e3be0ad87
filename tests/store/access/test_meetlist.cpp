/*
 * Checks GetMeetList, which goes through the numbered data folders under the meet's base path and
 * returns one line for each meet database it can open. The tests build such folders on disk,
 * including damaged and empty ones, and then call it with the current meet still open. The central
 * rule is that listing must not alter anything: files, current database handle, unsaved settings
 * and base path are captured beforehand and compared afterwards. Everything a test writes must
 * therefore be on disk before its snapshot is taken.
 */
#include "accessdb.h"
#include "qstringprint.h"

#include "support/testmeet.h"

#include "platform/db/database.h"
#include "store/meetlist.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace
{

// Every entry under `root` with its size, modification time and content checksum.
QStringList snapshot(const QString& root)
{
    QStringList out;
    // Hidden and system entries are included so that a leftover helper file, for example a
    // database journal, would also show up as a difference.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi(p);
        QString entry = QDir(root).relativeFilePath(p);
        if (fi.isFile()) {
            QFile f(p);
            // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            entry += QStringLiteral(" %1 %2 %3")
                         .arg(fi.size())
                         .arg(fi.lastModified().toMSecsSinceEpoch())
                         .arg(QString::fromLatin1(
                             QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()));
        }
        out << entry;
    }
    // The order in which a directory is read is not defined, so two snapshots can be compared only
    // after sorting.
    out.sort();
    return out;
}

// Returns void so that ASSERT_TRUE can be used. The file is opened without text mode, so "\r\n" is
// stored as given, and it is closed when f goes out of scope.
void writeFile(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class MeetListTest : public AccessDbTest
{
protected:
    // A meet database in `folder` (created as named) with one meet row, or none when name is null.
    void addMeet(const QString& folder, const QVariant& name, const QVariant& start) const
    {
        const QString file = path(folder + QLatin1Char('/') + folder + QStringLiteral(".mdb"));
        copyTestMeetDatabase(file);
        auto db = Database::open(file);
        if (!name.isNull() || !start.isNull())
            db->execute(QStringLiteral("INSERT INTO meet (namee, start) VALUES (?, ?)"), {name, start});
        // Closed here so that the later snapshot sees the finished file and GetMeetList opens it
        // afresh.
        db->close();
    }
};

TEST_F(MeetListTest, ListsMeetsAndChangesNothing)
{
    // Each folder stands for one case: data3 is complete, data4 has no database, data5 has no
    // start date, and DATA9 has an upper-case name, a meet name that is too short and a date that
    // cannot be read.
    addMeet(QStringLiteral("data3"), QStringLiteral("Spring Invitational"),
            QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    ASSERT_TRUE(QDir(home()).mkpath(QStringLiteral("data4")));
    addMeet(QStringLiteral("data5"), QStringLiteral("Summer Champs"), QVariant());
    addMeet(QStringLiteral("DATA9"), QStringLiteral("Ab"), QStringLiteral("15.03.2024"));
    ASSERT_TRUE(QDir(home()).mkpath(QStringLiteral("data7")));
    // A file with the right name but foreign content: data7 must be left out of the list without
    // stopping it.
    writeFile(path(QStringLiteral("data7/data7.mdb")), QByteArray("this is not a database file at all"));
    ASSERT_TRUE(QDir(home()).mkpath(QStringLiteral("data8")));
    {
        // A real database without a meet table is still listed, with question marks for the name.
        // The upper-case file name also shows that case does not matter.
        auto db = Database::create(path(QStringLiteral("data8/DATA8.MDB")));
        db->execute(QStringLiteral("CREATE TABLE other (x INTEGER)"));
    }
    writeFile(path(QStringLiteral("setup.qv")), QByteArray("85\r\ndata1\r\n"));
    writeFile(path(QStringLiteral("data3/setup.qv")), QByteArray("85\r\ndata3\r\n"));

    // The current meet, with settings that are not saved yet.
    MeetState& meet = meetState();
    // The format differs from month-first so that the line for data3 shows whether the current
    // meet's setting is used: 15/03/2024.
    meet.DateFormat = QStringLiteral("dd/mm/yyyy");
    // Held in memory only. If listing loaded another meet's setup file, this value would be lost.
    setupValue(SetupLegacy5) = QStringLiteral("unsaved");
    const QStringList setupBefore = meet.SetupValues;
    const auto current = meet.MeetDatabase;
    // Gives the open database content that can be asked for again after the call, to show that it
    // is still the same meet and still usable.
    db().execute(QStringLiteral("INSERT INTO teams (namee) VALUES ('Sharks')"));

    const QStringList before = snapshot(home());
    QStringList captions;
    qint16 count = -1;
    // Old content and a wrong size, so the call has to replace the list completely.
    QStringList list(3, QStringLiteral("stale"));
    GetMeetList(count, list, [&](int, const QString& caption) { captions << caption; });

    EXPECT_EQ(snapshot(home()), before);
    EXPECT_EQ(meet.SetupValues, setupBefore);
    EXPECT_EQ(meet.MeetDatabase, current);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM teams")).toInt(), 1);
    EXPECT_EQ(meet.BasePath, home());

    // Index 0 is unused, and 1 to 999 leave room for every possible folder number; the size does
    // not depend on count.
    ASSERT_EQ(list.size(), 1000);
    // data1, data3, data5, data8 and data9 count. They are packed from index 1 in order of folder
    // number, with no gaps for data4 and data7.
    ASSERT_EQ(count, 5);
    const QString noDate = QStringLiteral("01/01/2001"); // no usable start date
    EXPECT_EQ(list.at(0), QString());
    EXPECT_EQ(list.at(1),
              QStringLiteral("DATA1  1    ") + QStringLiteral("??????????????").leftJustified(50) + noDate);
    EXPECT_EQ(list.at(2), QStringLiteral("DATA3  3    ") +
                              QStringLiteral("Spring Invitational").leftJustified(50) +
                              QStringLiteral("15/03/2024"));
    EXPECT_EQ(list.at(3),
              QStringLiteral("DATA5  5    ") + QStringLiteral("Summer Champs").leftJustified(50) + noDate);
    EXPECT_EQ(list.at(4),
              QStringLiteral("DATA8  8    ") + QStringLiteral("??????????????").leftJustified(50) + noDate);
    EXPECT_EQ(list.at(5),
              QStringLiteral("DATA9  9    ") + QStringLiteral("??????????????").leftJustified(50) + noDate);
    EXPECT_EQ(list.at(6), QString());
    // The callback runs once for each folder number from 1 to 999, whether or not the folder
    // exists. Index 9 is therefore folder 10, where 10 of 999 first gives a full percent.
    ASSERT_EQ(captions.size(), 999);
    EXPECT_EQ(captions.at(9), QStringLiteral("Getting Meets   1%"));
}

TEST_F(MeetListTest, OperatorListsTheMainComputersMeets)
{
    QTemporaryDir main;
    ASSERT_TRUE(main.isValid());
    meetState().NetworkUserLevel = 3;
    // The base path points to another folder while the fixture's own data1 still exists, so a
    // count of 1 proves that only the main folder was searched.
    meetState().BasePath = main.path();
    copyTestMeetDatabase(main.path() + QStringLiteral("/data2/data2.mdb"));
    Database::open(main.path() + QStringLiteral("/data2/data2.mdb"))
        ->execute(
            QStringLiteral("INSERT INTO meet (namee, start) VALUES ('Remote Meet', '2023-07-04 00:00:00')"));
    qint16 count = 0;
    QStringList list;
    GetMeetList(count, list);
    EXPECT_EQ(meetState().BasePath, main.path());
    ASSERT_EQ(count, 1);
    EXPECT_EQ(list.at(1).left(12), QStringLiteral("DATA2  2    "));
    EXPECT_EQ(list.at(1).right(10), QStringLiteral("07/04/2023"));
}

TEST_F(MeetListTest, NoMeetFolderGivesAnEmptyList)
{
    // The handle is released first because an open file cannot be deleted on every platform.
    meetState().MeetDatabase.reset();
    QFile::remove(path(QStringLiteral("data1/data1.mdb")));
    qint16 count = -1;
    QStringList list;
    GetMeetList(count, list);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list, QStringList(1000));
    // Looking for a database must not create one; opening a missing file could otherwise leave an
    // empty data1.mdb behind.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data1/data1.mdb"))));
}

} // namespace
