/*
 * Runs `layeringFaults` over the real source tree, which must give no fault, and over a temporary
 * tree built from a table of one-line samples. In the second test all the sample files are written
 * first, then scanned in one call, and the faults are sorted back to their case by file path. The
 * table thus states each rule by a breach and, for most, by a close neighbour that is allowed.
 */
#include "layering.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

TEST(Layering, TheSourceTreeKeepsItsLayers)
{
    // The first path segment decides the layer, so the root has to be the folder that directly
    // holds platform/, store/ and the others.
    const QList<LayeringFault> faults = layeringFaults(QStringLiteral(CORVALEN_SOURCE_DIR));
    // ADD_FAILURE does not end the test, so one run lists all the faults with their places.
    for (const LayeringFault& f : faults)
        ADD_FAILURE() << f.toString().toStdString();
    EXPECT_TRUE(faults.isEmpty());
}

// Each rule on a small tree of its own: the leak is caught with its file and line, and the lawful
// neighbour of each leak is not.
TEST(Layering, EachLeakIsCaughtWithItsFileAndLine)
{
    struct Case {
        // Has to be unique in the table, as the faults are matched to their case by this path. Its
        // folders also choose the layer and whether the file is a window.
        const char* file;
        const char* line;
        const char* rule; // nullptr: lawful
    } cases[] = {
        {"meet/ui/w1.cpp", "#include \"platform/db/database.h\"", layering::WindowUsesDatabase},
        {"meet/ui/w2.cpp", "auto q = QStringLiteral(\"SELECT namee FROM meet\");",
         layering::WindowUsesDatabase},
        {"meet/ui/w3.cpp", "db.execute(QStringLiteral(\"DELETE FROM dq\"));", layering::WindowUsesDatabase},
        {"meet/ui/w4.cpp", "Recordset rs = db->openRecordset(name);", layering::WindowUsesDatabase},
        {"meet/ui/w5.cpp", "setWindowTitle(QStringLiteral(\"Select An Existing Meet\"));", nullptr},
        {"meet/ui/w6.cpp", "// SELECT * FROM meet is read by the logic", nullptr},
        {"platform/report/r1.cpp", "#include \"store/meetstate.h\"", layering::PlatformReachesUp},
        {"platform/report/r2.cpp", "#include \"common/val.h\"", layering::PlatformReachesUp},
        {"platform/report/ui/r3.cpp", "#include \"common/printers.h\"", layering::PlatformReachesUp},
        {"platform/db/d1.cpp", "#include \"events/eventops.h\"", layering::PlatformReachesUp},
        {"platform/db/d2.cpp", "#include \"platform/val.h\"", nullptr},
        {"events/e1.cpp", "#include \"events/ui/eventlist.h\"", layering::LogicIncludesWindow},
        {"store/s1.cpp", "#include \"platform/ui/basewindow.h\"", layering::LogicIncludesWindow},
        {"events/ui/e2.cpp", "#include \"events/ui/eventlist.h\"", nullptr},
        {"store/s2.cpp", "sqlite3_open_v2(path, &handle, SQLITE_OPEN_READONLY, nullptr);",
         layering::SqliteOutsideDb},
        {"store/s3.cpp", "#include <sqlite3.h>", layering::SqliteOutsideDb},
        {"platform/db/d3.cpp", "sqlite3_step(raw);", nullptr},
        {"store/s4.cpp", "#include \"common/texthelpers.h\"", layering::StoreIncludesCommon},
        {"store/s5.cpp", "#include \"meet/catalogue.h\"", layering::StoreIncludesCommon},
        {"store/s6.cpp", "#include \"platform/db/database.h\"", nullptr},
        {"events/ui/e3.cpp", "#include \"app/ui/menucommands.h\"", layering::AreaIncludesApp},
        {"meet/m1.cpp", "#include \"app/maintenancechords.h\"", layering::AreaIncludesApp},
        {"app/a1.cpp", "#include \"meet/catalogue.h\"", nullptr},
        {"common/c1.cpp", "#include \"events/sequences.h\"", layering::CommonIncludesArea},
        {"common/c2.cpp", "#include \"store/meetstate.h\"", nullptr},
        {"results/r1.cpp", "#include \"timing/processtimes.h\"", layering::AreaIncludesHigherArea},
        {"results/r2.cpp", "#include \"scoring/agegroups.h\"", layering::AreaIncludesHigherArea},
        {"timing/t1.cpp", "#include \"results/resultsstate.h\"", nullptr},
        {"results/ui/r3.cpp", "#include \"timing/timerconsoles.h\"", nullptr},
        {"entries/n1.h", "#include \"reports/meetresults.h\"", layering::AreaIncludesHigherArea},
        {"reports/p1.cpp", "#include \"entries/athletes.h\"", nullptr},
        {"newarea/n2.cpp", "#include \"entries/athletes.h\"", layering::AreaIncludesHigherArea},
    };
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const Case& c : cases) {
        const QString path = root.filePath(QString::fromLatin1(c.file));
        // The nested folders, such as meet/ui, must exist before the file can be created.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Closed and flushed at the end of each pass, so the scan below finds complete files.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The line under test stands on line 3.
        f.write("#pragma once\n\n");
        f.write(c.line);
        f.write("\n");
    }
    // The headers named in the samples do not exist and need not, since only the text of the
    // directive is judged.
    const QList<LayeringFault> faults = layeringFaults(root.path());
    for (const Case& c : cases) {
        QStringList found;
        for (const LayeringFault& f : faults)
            if (f.file == QLatin1String(c.file))
                found << QStringLiteral("%1 @%2").arg(f.rule).arg(f.line);
        // A leak must give exactly one fault. A line reported twice, or under a second rule, fails
        // as surely as one missed: store/s3.cpp with <sqlite3.h> expects a single entry ending in
        // @3.
        const QStringList expected =
            c.rule ? QStringList{QStringLiteral("%1 @3").arg(QLatin1String(c.rule))} : QStringList();
        EXPECT_EQ(found, expected) << c.file;
    }
}

} // namespace
