/*
 * Checks reading and writing of text in code page 1252, first as pure conversions and line
 * splitting, then through real files in the fixture's folder. The conversion tests establish that
 * bytes survive the way to text and back, which the file tests then rely on when they compare raw
 * bytes. The last two tests interrupt a write, by dropping the writer or by a simulated disk
 * fault, and look at what is left in the folder.
 */
#include "platform/textfile.h"
#include "support/programfoldertest.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace Qt::StringLiterals;

namespace
{

// A file that cannot be opened reads as empty, so comparisons against nonempty bytes also fail
// when the file is missing.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Cp1252, EveryByteRoundTripsAndTheHighRangeUsesTheWindowsTable)
{
    QByteArray all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
    EXPECT_TRUE(isCp1252(text));

    struct Case {
        unsigned char byte;
        // 0x81 and 0x9D have no character in the Windows table. They map to the code point of the
        // same number, which is what lets all 256 bytes round trip.
        char16_t ch;
    } cases[] = {{0x80, u'€'},   {0x8A, u'Š'},   {0x92, u'’'},   {0x93, u'“'}, {0x96, u'–'}, {0x9F, u'Ÿ'},
                 {0x81, 0x0081}, {0x9D, 0x009D}, {0xA0, 0x00A0}, {0xE9, u'é'}, {0x41, u'A'}};
    for (const Case& c : cases) {
        EXPECT_EQ(text[c.byte].unicode(), c.ch) << int(c.byte);
        EXPECT_EQ(toCp1252(QString(QChar(c.ch))), QByteArray(1, char(c.byte))) << int(c.byte);
    }
    // Each character outside the page becomes one question mark, so the length is kept but the
    // character is lost. isCp1252 tells beforehand whether that would happen.
    EXPECT_EQ(toCp1252(u"a\u0100\u4E2Db"_s), QByteArray("a??b"));
    EXPECT_FALSE(isCp1252(u"\u0100"_s));
}

TEST(Cp1252, LinesEndAtCrLfALoneLfOrALoneCr)
{
    struct Case {
        QString text;
        QStringList lines;
    } cases[] = {
        {u"a\r\nb\r\n"_s, {u"a"_s, u"b"_s}},
        {u"a\r\nb"_s, {u"a"_s, u"b"_s}},
        {u"a\nb\r\n\r\nc"_s, {u"a"_s, u"b"_s, u""_s, u"c"_s}},
        // "CSV (Macintosh)": a lone CR ends each line.
        {u"a\rb\r\n"_s, {u"a"_s, u"b"_s}},
        {u"Sharks,1:05.00\rSharks,1:06.00\rSharks,1:07.00\r"_s,
         {u"Sharks,1:05.00"_s, u"Sharks,1:06.00"_s, u"Sharks,1:07.00"_s}},
        {u"a\r\rb"_s, {u"a"_s, u""_s, u"b"_s}},
        {u"\r"_s, {u""_s}},
        {u""_s, {}},
        {u"\r\n"_s, {u""_s}},
    };
    // A line end closes a line and does not open another: "\r\n" alone is one empty line, while
    // empty text has no lines.
    for (const Case& c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(Cp1252, AFileIsUtf8WhenItsBytesAreUtf8AndCodePage1252Otherwise)
{
    // Each of these characters exists in code page 1252, so the same names can be stored in both
    // encodings without loss.
    const QString names = u"Zo\u00EB M\u00FCller,R\u00EDo Blanco Nataci\u00F3n \u20AC5"_s;
    const QByteArray utf8 = names.toUtf8();
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + utf8, names},
        {"UTF-8 without a mark", utf8, names},
        {"code page 1252", toCp1252(names), names},
        {"plain ASCII", QByteArray("Ann,Lee\r\n"), u"Ann,Lee\r\n"_s},
        // A 1252 letter pair that happens to be valid UTF-8 is taken as UTF-8 ("Ã©" is "é").
        {"1252 that is valid UTF-8", QByteArray("\xC3\xA9"), u"\u00E9"_s},
        {"UTF-8 cut inside a letter", QByteArray("Zo\xC3"), u"Zo\u00C3"_s},
        {"empty", QByteArray(), QString()},
    };
    // In the cut case 0xC3 announces a second byte that is not there, so the whole text falls back
    // to 1252, where that byte is a letter of its own.
    for (const Case& c : cases)
        EXPECT_EQ(fromUtf8Or1252(c.bytes), c.text) << c.what;
}

class TextFileTest : public ProgramFolderTest
{
};

TEST_F(TextFileTest, WritesAndReadsBytesExactly)
{
    const QString file = path(u"E1.txt"_s);
    ASSERT_TRUE(writeLines1252(file, {u"D0 €5 “Zoë”"_s, u""_s, u"end"_s}));
    // The literal is split after \x80 because a hex escape takes in as many hex digits as follow,
    // and the 5 would become part of it.
    EXPECT_EQ(bytesOf(file), QByteArray("D0 \x80"
                                        "5 \x93Zo\xEB\x94\r\n\r\nend\r\n"));
    EXPECT_EQ(*readLines1252(file), (QStringList{u"D0 €5 “Zoë”"_s, u""_s, u"end"_s}));

    ASSERT_TRUE(appendLines1252(file, {u"more"_s}));
    EXPECT_TRUE(bytesOf(file).endsWith("end\r\nmore\r\n"));

    // Any bytes read as text and written back are unchanged.
    QByteArray raw("x\r\ny\nz\r\x81\x8D\xFF");
    QFile f(path(u"raw.bin"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(raw);
    f.close();
    // This uses the whole-text pair. The line pair would write CR LF after each line and lose the
    // mix of endings.
    ASSERT_TRUE(writeText1252(path(u"copy.bin"_s), *readText1252(f.fileName())));
    EXPECT_EQ(bytesOf(path(u"copy.bin"_s)), raw);

    EXPECT_FALSE(readLines1252(path(u"missing.txt"_s)).has_value());
}

TEST_F(TextFileTest, AnUnfinishedWriteLeavesTheEarlierFile)
{
    const QString file = path(u"setup.qv"_s);
    ASSERT_TRUE(writeLines1252(file, {u"old"_s}));
    {
        // The inner block makes the writer's destructor run before the file is compared.
        TextFileWriter w(file);
        ASSERT_TRUE(w.isOpen());
        w.writeLine(u"half"_s);
    } // dropped without commit
    EXPECT_EQ(bytesOf(file), QByteArray("old\r\n"));
    EXPECT_FALSE(writeLines1252(path(u"nosuch/x.txt"_s), {u"x"_s}));
}

TEST_F(TextFileTest, AWriteThatDoesNotReachTheDiskLeavesTheEarlierFileAndFails)
{
    const QString file = path(u"setup.qv"_s);
    struct Case {
        const char* writer;
        std::function<bool()> write;
    } cases[] = {
        {"writeLines1252",
         [&] {
             return writeLines1252(file, {u"new"_s, u"lines"_s});
         }},
        {"writeText1252", [&] { return writeText1252(file, u"new text"_s); }},
        {"TextFileWriter",
         [&] {
             TextFileWriter w(file);
             w.writeLine(u"new"_s);
             return w.commit();
         }},
    };
    for (const Case& c : cases) {
        // Written before the fault is set, so that each writer starts from the same intact file.
        ASSERT_TRUE(writeLines1252(file, {u"old"_s}));
        // The disk fills: the bytes seem taken, but they never reach the disk.
        const TextWriteFault previous = setTextWriteFault([&](const QString& p) { return p == file; });
        EXPECT_FALSE(c.write()) << c.writer;
        // The fault is lifted before the next round, whose first write must succeed.
        setTextWriteFault(previous);
        EXPECT_EQ(bytesOf(file), QByteArray("old\r\n")) << c.writer;
        // Hidden files are listed too, so a temporary file left behind would show.
        EXPECT_EQ(QDir(home()).entryList(QDir::Files | QDir::Hidden), QStringList{u"setup.qv"_s}) << c.writer;
    }
    // Appending in place cannot keep the earlier file whole, but it says that it failed.
    setTextWriteFault([&](const QString& p) { return p == file; });
    EXPECT_FALSE(appendLines1252(file, {u"more"_s}));
    // An empty function clears the fault, which would otherwise stay set after this test with a
    // reference to its local path.
    setTextWriteFault({});
}
