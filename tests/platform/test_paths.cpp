/*
 * Checks the helpers that turn names into paths and refuse the bad ones. The first two tests work
 * on the real folder that the fixture supplies, because matching without regard to case needs
 * entries on disk. The last two need no fixture, as they only look at strings.
 */
#include <QDir>
#include <QFile>

#include "platform/paths.h"
#include "support/programfoldertest.h"

class Paths : public ProgramFolderTest
{
};

TEST_F(Paths, ProgramFolderIsCorvalenHome)
{
    EXPECT_EQ(programFolder(), QDir::cleanPath(home()));
}

TEST_F(Paths, ResolvesNamesWithoutRegardToCase)
{
    QDir(home()).mkpath(QStringLiteral("data1"));
    QFile f(path(QStringLiteral("data1/setup.qv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(resolveCaseBlind(home(), QStringLiteral("DATA1")), path(QStringLiteral("data1")));
    EXPECT_EQ(resolveCaseBlind(home(), QStringLiteral("DATA1\\SETUP.QV")),
              path(QStringLiteral("data1/setup.qv")));
    // Nothing named data2 was made here, so the name comes back joined to the folder as it was
    // given, not empty.
    EXPECT_EQ(resolveCaseBlind(home(), QStringLiteral("data2/x")), path(QStringLiteral("data2/x")));
}

TEST(SafeJoin, RefusesNamesThatLeaveTheFolder)
{
    const QString base = QStringLiteral("/m");
    EXPECT_EQ(safeJoin(base, QStringLiteral("a/b.txt")), QStringLiteral("/m/a/b.txt"));
    EXPECT_EQ(safeJoin(base, QStringLiteral("a\\b.txt")), QStringLiteral("/m/a/b.txt"));
    // An empty result is the refusal. In a/../../x the second step up is what leaves the base.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "C:\\x", "a//b", "./a", "\\\\srv\\x"})
        EXPECT_TRUE(safeJoin(base, QString::fromLatin1(bad)).isEmpty()) << bad;
}

TEST(MeetFolderName, AcceptsOnlyDataAndDigits)
{
    for (const char* good : {"data1", "DATA12", "Data999"})
        EXPECT_TRUE(isMeetFolderName(QString::fromLatin1(good))) << good;
    // The number runs from 1 to 999 with no leading zero.
    for (const char* bad : {"data", "data1/..", "xdata1", "data1a", "../data1", "data 1", "", "Data0",
                            "data00", "data07", "data1000", "data99999999999"})
        EXPECT_FALSE(isMeetFolderName(QString::fromLatin1(bad))) << bad;
}
