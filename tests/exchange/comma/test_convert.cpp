/*
 * Checks the conversion of older SDIF files, in which the swim time sits in the seed columns,
 * first by calling convertOldSdifFile and then through its window. The records are built by
 * column, written to a file, converted in place and read back line by line. Columns given to rec
 * count from 1 and positions given to mid from 0, so the time put at column 89 is looked for at
 * mid(88), and its new place, column 116, at mid(115).
 */
#include "exchange/sdifconvert.h"
#include "exchange/sdifwriter.h"
#include "exchange/ui/frmconvold.h"
#include "platform/textfile.h"
#include "support/windowtest.h"

#include <QFile>
#include <QListWidget>

namespace
{
// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds one record from its two-letter code and pairs of a column, counted from 1, and the text
// that starts there.
QString rec(const char* code, std::initializer_list<std::pair<int, const char*>> fields)
{
    sdif::Record r(QString::fromLatin1(code));
    for (const auto& f : fields)
        r.put(f.first, QString::fromLatin1(f.second));
    return r.text();
}
} // namespace

using ConvertTest = WindowTest;

TEST_F(ConvertTest, SeedColumnsMoveToTheFinalsAndASecondRunIsRefused)
{
    // An older CL2 file as its program wrote it: the swim time in the seed columns.
    const QString a0 = rec("A0", {{3, "1"}, {12, "02"}, {44, "Old Program"}});
    const QString b1 = rec("B1", {{12, "Winter Meet"}});
    const QString d0 = rec("D0", {{12, "Lee, Amy B"}, {89, "   32.45Y"}});
    // A relay record has its time at column 46 and is expected to come through the conversion
    // unchanged.
    const QString e0 = rec("E0", {{12, "A"}, {46, "2:28.20Y"}});
    const QString z0 = rec("Z0", {{3, "1"}});
    const QString file = path(QStringLiteral("CFILE01.CL2"));
    ASSERT_TRUE(writeLines1252(file, {a0, b1, d0, e0, z0}));

    // The messages are collected here and looked at afterwards through messages(), instead of
    // being queued in advance.
    ScriptedPrompts said(ScriptedPrompts::Mode::Lenient);
    said.install();
    EXPECT_TRUE(convertOldSdifFile(file));
    const QStringList out = readLines1252(file).value_or(QStringList());
    ASSERT_EQ(out.size(), 5);
    EXPECT_TRUE(bytesOf(file).endsWith("\r\n"));
    EXPECT_EQ(out[0], convertedA0());
    EXPECT_EQ(out[0].size(), 160);
    EXPECT_EQ(out[0].mid(11, 2), QStringLiteral("02"));
    EXPECT_EQ(out[0].mid(105, 8), QStringLiteral("02221998"));
    EXPECT_EQ(out[0].mid(43, 20).trimmed(), QString()); // no other program named
    EXPECT_EQ(out[1], b1);
    EXPECT_EQ(out[2].mid(88, 9), QString(9, QLatin1Char(' ')));
    EXPECT_EQ(out[2].mid(115, 9), QStringLiteral("   32.45Y"));
    // The columns before the seed time, the swimmer's name among them, are not touched.
    EXPECT_EQ(out[2].left(88), d0.left(88));
    EXPECT_EQ(out[3], e0);
    EXPECT_EQ(out[4], z0);
    EXPECT_EQ(said.messages().back().title, QStringLiteral("Finished..."));
    EXPECT_EQ(said.messages().back().text,
              QStringLiteral("File: ") + file + QStringLiteral(" successfully converted to standard SD3 (SDIF) format."));

    // Again: refused, the file byte-identical (a second run would blank every final time).
    const QByteArray once = bytesOf(file);
    EXPECT_FALSE(convertOldSdifFile(file));
    EXPECT_EQ(bytesOf(file), once);
    EXPECT_EQ(said.messages().back().title, QStringLiteral("Not Converted"));
    // A standard export is refused as well; a missing file reports that it could not be read.
    const QString standard = path(QStringLiteral("cfile02.cl2"));
    // The swimmer record is the same d0 that was converted above, so it is the A0 that gets this
    // file refused.
    ASSERT_TRUE(writeLines1252(standard, {rec("A0", {{4, "Ver. 3.0"}}), d0}));
    EXPECT_FALSE(convertOldSdifFile(standard));
    EXPECT_FALSE(convertOldSdifFile(path(QStringLiteral("cfile99.cl2"))));
    EXPECT_TRUE(said.messages().back().text.endsWith(QLatin1String("could not be read; it was left as it was.")));
    said.uninstall();
}

TEST_F(ConvertTest, TheWindowListsOlderFilesWithoutRegardToCaseAndConvertsTheHighlightedOne)
{
    const QString d0 = rec("D0", {{89, "   32.45Y"}});
    ASSERT_TRUE(writeLines1252(path(QStringLiteral("CFILE07.CL2")), {rec("A0", {}), d0}));
    // This file has the same contents as CFILE07.CL2, so its name alone keeps it out of the list.
    ASSERT_TRUE(writeLines1252(path(QStringLiteral("other.cl2")), {rec("A0", {}), d0}));
    auto* w = open<frmconvold>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Convert Old SDIF File"));
    w->showFolder(home());
    auto* files = find<QListWidget>(QStringLiteral("File1"));
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("CFILE07.CL2"));
    files->setCurrentRow(0);
    expectMsg(QStringLiteral("Finished..."),
              QStringLiteral("File: ") + path(QStringLiteral("CFILE07.CL2")) +
                  QStringLiteral(" successfully converted to standard SD3 (SDIF) format."),
              vb::OK);
    click(QStringLiteral("cmdconvert"));
    // If the file could not be read, value_or and value(1) yield an empty string, and the
    // comparison fails without an index out of range.
    EXPECT_EQ(readLines1252(path(QStringLiteral("CFILE07.CL2"))).value_or(QStringList()).value(1).mid(115, 9),
              QStringLiteral("   32.45Y"));
}
