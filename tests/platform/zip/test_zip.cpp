/*
 * Exercises ZipArchive's create, list and extract on real files, checking both the result object
 * and what is then on disk. Ordinary archives are made with ZipArchive::create; ones it would
 * refuse to make, or whose entries need odd modes, come from writeRawZip. Each test works in the
 * fixture's temporary folder, and the refusal cases add a folder of their own. After a refusal the
 * tests mostly compare a folder listing or file contents, because a failed call must also leave no
 * partial output.
 */
#include "platform/zip.h"
#include "support/rawzip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

// Gives a marker text when the file cannot be opened, so a comparison tells an absent file from an
// empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Makes the parent folders first, so callers can name nested paths directly. The ASSERT returns
// only from this helper: the calling test is marked failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every entry under `folder`, hidden ones included, relative to it.
QStringList everything(const QString& folder)
{
    QStringList found;
    // QDir::System also lists broken links and special files on Unix, so a stray link or device
    // left by an extraction shows up. Links to folders are not followed. A folder that does not
    // exist gives an empty list.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(folder).relativeFilePath(it.next()));
    // The iterator promises no order; sorting lets callers compare with a fixed list.
    found.sort();
    return found;
}

// GoogleTest builds a new fixture for each test, so each gets its own empty folder, removed with
// the fixture.
class Zip : public ::testing::Test
{
protected:
    QString path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(Zip, RoundTripKeepsContentsNamesAndTheExecuteBit)
{
    writeFile(path(QStringLiteral("in/a.txt")), "alpha\r\n");
    // The literal is split because E is a hex digit and would be read into the \x7f escape. The
    // length 6 (1 + 3 + 2 bytes) is given because the zero byte would otherwise end the array
    // after four.
    writeFile(path(QStringLiteral("in/tool")), QByteArray("\x7f"
                                                          "ELF\0\1",
                                                          6));
    QFile(path(QStringLiteral("in/tool")))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Each pair is the source path on disk, then the name inside the archive; the two need not
    // match, as in/tool becomes bin/tool.
    const ZipArchive::Result made = ZipArchive::create(
        path(QStringLiteral("out.zip")), {{path(QStringLiteral("in/a.txt")), QStringLiteral("a.txt")},
                                          {path(QStringLiteral("in/tool")), QStringLiteral("bin/tool")}});
    ASSERT_TRUE(made.ok) << made.error.toStdString();

    QList<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::list(path(QStringLiteral("out.zip")), &entries).ok);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).name, QStringLiteral("a.txt"));
    // Five letters plus CR and LF: a line-ending conversion would change this size.
    EXPECT_EQ(entries.at(0).size, 7);
    EXPECT_EQ(entries.at(1).name, QStringLiteral("bin/tool"));
    EXPECT_EQ(entries.at(1).kind, ZipArchive::Kind::File);

    // An existing file of the same name is replaced.
    writeFile(path(QStringLiteral("dest/a.txt")), "old");
    const ZipArchive::Result r =
        ZipArchive::extract(path(QStringLiteral("out.zip")), path(QStringLiteral("dest")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.files, (QStringList{QStringLiteral("a.txt"), QStringLiteral("bin/tool")}));
    EXPECT_EQ(readAll(path(QStringLiteral("dest/a.txt"))), QByteArray("alpha\r\n"));
    EXPECT_EQ(readAll(path(QStringLiteral("dest/bin/tool"))), QByteArray("\x7f"
                                                                         "ELF\0\1",
                                                                         6));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("dest/bin/tool"))).isExecutable());
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("dest/a.txt"))).isExecutable());
    // The archive holds just two entries, so the folder bin comes from the name bin/tool alone.
    // The exact list also rules out leftover temporary files.
    EXPECT_EQ(everything(path(QStringLiteral("dest"))),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("bin"), QStringLiteral("bin/tool")}));
}

TEST_F(Zip, CreateReplacesAnOldArchiveOnlyWhenTheNewOneIsWhole)
{
    writeFile(path(QStringLiteral("a.txt")), "a");
    writeFile(path(QStringLiteral("backup.zip")), "an older file");
    // Two failures come first, a source that does not exist and an empty entry list. Neither may
    // touch the file already at the target path, which is why its old bytes are compared before
    // the successful call.
    EXPECT_FALSE(ZipArchive::create(path(QStringLiteral("backup.zip")),
                                    {{path(QStringLiteral("missing.txt")), QStringLiteral("m.txt")}})
                     .ok);
    EXPECT_FALSE(ZipArchive::create(path(QStringLiteral("backup.zip")), {}).ok);
    EXPECT_EQ(readAll(path(QStringLiteral("backup.zip"))), QByteArray("an older file"));
    ASSERT_TRUE(ZipArchive::create(path(QStringLiteral("backup.zip")),
                                   {{path(QStringLiteral("a.txt")), QStringLiteral("a.txt")}})
                    .ok);
    QList<ZipArchive::Entry> entries;
    ASSERT_TRUE(ZipArchive::list(path(QStringLiteral("backup.zip")), &entries).ok);
    EXPECT_EQ(entries.size(), 1);
}

// The drive-letter name is refused on every platform, though Unix would take C: as an ordinary
// folder name. The source file exists, so the name is the only thing wrong.
TEST_F(Zip, CreateRefusesNamesThatLeaveTheArchiveFolder)
{
    writeFile(path(QStringLiteral("a.txt")), "a");
    for (const QString& name :
         {QStringLiteral("../a.txt"), QStringLiteral("/a.txt"), QStringLiteral("C:/a.txt")}) {
        const ZipArchive::Result r =
            ZipArchive::create(path(QStringLiteral("bad.zip")), {{path(QStringLiteral("a.txt")), name}});
        EXPECT_FALSE(r.ok) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("bad.zip"))));
    }
}

// One refusal case: what labels its failures, entries go into the archive as they are, and
// rootOnly is copied to the extract options.
struct Hostile {
    const char* what;
    QList<RawZipEntry> entries;
    bool rootOnly;
    const char* reason; // a piece of the refusal text
};

TEST_F(Zip, HostileArchivesAreRefusedWithNothingLeftBehind)
{
    const QByteArray x("payload");
    // In the first case a good entry precedes the bad one, so an extraction that wrote entries as
    // it met them and just stopped would leave good.txt behind. The path a/../../x goes down one
    // folder and up two, ending at ../x, so looking only at the start of a name would miss it.
    // Setup.qv and SETUP.QV would be one file on a file system that ignores case.
    const QList<Hostile> cases = {
        {"parent entry",
         {{QStringLiteral("good.txt"), x}, {QStringLiteral("../x"), x}},
         false,
         "leaves its folder"},
        {"nested parent", {{QStringLiteral("a/../../x"), x}}, false, "leaves its folder"},
        {"backslash parent", {{QStringLiteral("..\\x"), x}}, false, "leaves its folder"},
        {"absolute path", {{QStringLiteral("/tmp/corvalen-zip-test-x"), x}}, false, "absolute path"},
        {"drive letter", {{QStringLiteral("C:/x"), x}}, false, "absolute path"},
        {"symlink entry",
         {{QStringLiteral("link"), QByteArray("/etc/passwd"), S_IFLNK | 0777}},
         false,
         "is a link"},
        {"device entry", {{QStringLiteral("dev"), x, S_IFCHR | 0644}}, false, "not a plain file"},
        {"nested under root-only", {{QStringLiteral("sub/x"), x}}, true, "not at the root"},
        {"folder under root-only",
         {{QStringLiteral("sub/"), QByteArray(), S_IFDIR | 0755}},
         true,
         "is a folder"},
        {"names differing in case",
         {{QStringLiteral("Setup.qv"), x}, {QStringLiteral("SETUP.QV"), x}},
         false,
         "appears twice"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir work;
        const QString archive = work.path() + QStringLiteral("/hostile.zip");
        ASSERT_TRUE(writeRawZip(archive, c.entries));
        // The destination lies two levels down, so an entry escaping by one .. lands in dest,
        // still inside the listed folders.
        const QString dest = work.path() + QStringLiteral("/dest/inner");
        writeFile(dest + QStringLiteral("/keep.txt"), "kept");

        ZipArchive::ExtractOptions options;
        options.rootOnly = c.rootOnly;
        const ZipArchive::Result r = ZipArchive::extract(archive, dest, options);
        EXPECT_FALSE(r.ok);
        // Matching the reason shows that the intended check refused the archive, not some
        // unrelated error such as an unreadable file.
        EXPECT_TRUE(r.error.contains(QLatin1String(c.reason))) << r.error.toStdString();
        EXPECT_TRUE(r.files.isEmpty());
        EXPECT_EQ(everything(work.path() + QStringLiteral("/dest")),
                  (QStringList{QStringLiteral("inner"), QStringLiteral("inner/keep.txt")}));
        // The wider listing also catches anything left beside dest, such as a staging folder.
        EXPECT_EQ(everything(work.path()),
                  (QStringList{QStringLiteral("dest"), QStringLiteral("dest/inner"),
                               QStringLiteral("dest/inner/keep.txt"), QStringLiteral("hostile.zip")}));
    }
    // The absolute-path entry points outside the work folders, where the listings above cannot see
    // it.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/corvalen-zip-test-x")));
}

// Each options object tightens one limit and leaves the others at their defaults. With entries of
// 1000 and 10 bytes, 999 is one too small for the first; 1005 admits either entry alone but not
// their sum of 1010; and a count of 1 is passed by the second entry.
TEST_F(Zip, SizeAndCountBoundsAreKept)
{
    ASSERT_TRUE(writeRawZip(path(QStringLiteral("big.zip")), {{QStringLiteral("a"), QByteArray(1000, 'a')},
                                                              {QStringLiteral("b"), QByteArray(10, 'b')}}));
    ZipArchive::ExtractOptions entry;
    entry.maxEntrySize = 999;
    EXPECT_FALSE(ZipArchive::extract(path(QStringLiteral("big.zip")), path(QStringLiteral("d1")), entry).ok);
    ZipArchive::ExtractOptions total;
    total.maxTotalSize = 1005;
    EXPECT_FALSE(ZipArchive::extract(path(QStringLiteral("big.zip")), path(QStringLiteral("d2")), total).ok);
    ZipArchive::ExtractOptions count;
    count.maxEntries = 1;
    EXPECT_FALSE(ZipArchive::extract(path(QStringLiteral("big.zip")), path(QStringLiteral("d3")), count).ok);
    EXPECT_TRUE(everything(path(QStringLiteral("d1"))).isEmpty());
    // The same archive extracts under the default limits, so the refusals above come from the
    // tightened ones.
    EXPECT_TRUE(ZipArchive::extract(path(QStringLiteral("big.zip")), path(QStringLiteral("d4"))).ok);
}

// The entry name sub/x is harmless by itself; the danger is on disk, where dest/sub is a link to
// another folder. Checking names alone would let x be written there.
TEST_F(Zip, NoWritingThroughALinkInTheDestination)
{
    QTemporaryDir outside;
    QDir().mkpath(path(QStringLiteral("dest")));
    ASSERT_TRUE(QFile::link(outside.path(), path(QStringLiteral("dest/sub"))));
    ASSERT_TRUE(writeRawZip(path(QStringLiteral("a.zip")), {{QStringLiteral("sub/x"), "x"}}));
    const ZipArchive::Result r =
        ZipArchive::extract(path(QStringLiteral("a.zip")), path(QStringLiteral("dest")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(everything(outside.path()).isEmpty());
}

// One collision refuses the whole archive: b.txt collides with nothing, yet it must not appear
// either. By default an existing file is replaced, as the round-trip test relies on.
TEST_F(Zip, ReplaceExistingCanBeRefused)
{
    ASSERT_TRUE(writeRawZip(path(QStringLiteral("a.zip")),
                            {{QStringLiteral("a.txt"), "new"}, {QStringLiteral("b.txt"), "b"}}));
    writeFile(path(QStringLiteral("dest/a.txt")), "old");
    ZipArchive::ExtractOptions options;
    options.replaceExisting = false;
    EXPECT_FALSE(
        ZipArchive::extract(path(QStringLiteral("a.zip")), path(QStringLiteral("dest")), options).ok);
    EXPECT_EQ(readAll(path(QStringLiteral("dest/a.txt"))), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("dest/b.txt"))));
}

TEST_F(Zip, AFileThatIsNoArchiveIsReported)
{
    writeFile(path(QStringLiteral("not.zip")), "<html>Not Found</html>");
    const ZipArchive::Result r =
        ZipArchive::extract(path(QStringLiteral("not.zip")), path(QStringLiteral("dest")));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    // An archive that does not exist must be reported as a failure even when the caller passes no
    // list to fill.
    EXPECT_FALSE(ZipArchive::list(path(QStringLiteral("missing.zip")), nullptr).ok);
}
