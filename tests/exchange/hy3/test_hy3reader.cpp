#include "exchange/hy3reader.h"
#include "support/hy3writer.h"
#include "support/testpaths.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

// HY3 lines read as plain records: columns, leading numbers, short and odd lines.

namespace
{

QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(CORVALEN_FIXTURES "/exchange/hy3/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

TEST(Hy3Reader, EventNumbersAreReadWholeFromColumns39To42)
{
    struct Case {
        const char* columns; // columns 39-42
        int event;
    };
    const Case cases[] = {{"  12", 12}, {" 12 ", 12}, {"12  ", 12}, {"1001", 1001}, {"101 ", 101},
                          {"   1", 1},  {"    ", 0},  {"AB12", 0}};
    for (const Case& c : cases) {
        const QString line = hy3write::Record(QStringLiteral("E1")).put(39, QLatin1String(c.columns)).text();
        EXPECT_EQ(hy3::eventNumber(line), c.event) << c.columns;
        EXPECT_EQ(hy3::eventNumber(QString(line).replace(0, 2, QStringLiteral("F1"))), c.event) << c.columns;
    }
}

TEST(Hy3Reader, ShortLinesGiveShortOrEmptyFields)
{
    // A D1 line cut after the age: no grade; cut inside the names: short texts, no number past the end.
    const QString full = hy3write::d1({QStringLiteral("F"), 7, QStringLiteral("SMITH"), QStringLiteral("ANNE"),
                                       QString(), QString(), QStringLiteral("REG1"), QStringLiteral("04152012"),
                                       QStringLiteral("12"), QStringLiteral("7")});
    const hy3::Swimmer cut = hy3::swimmer(full.left(99));
    EXPECT_EQ(cut.age, QStringLiteral(" 12"));
    EXPECT_EQ(cut.grade, QString());
    EXPECT_EQ(hy3::swimmer(full.left(100)).grade, QStringLiteral(" "));
    const hy3::Swimmer tiny = hy3::swimmer(full.left(12));
    EXPECT_EQ(tiny.number, 7);
    EXPECT_EQ(tiny.last, QStringLiteral("SMIT"));
    EXPECT_EQ(tiny.first, QString());
    EXPECT_EQ(tiny.age, QString());
    const hy3::Result r = hy3::result(QStringLiteral("E2F   32.10"));
    EXPECT_EQ(r.time, QStringLiteral("   32.10"));
    EXPECT_EQ(r.heat, 0);
    EXPECT_EQ(r.backups[2], QString());
    EXPECT_EQ(hy3::seed(QStringLiteral("E1")), QString());
}

TEST(Hy3Reader, RecordTypesAndProblemsOfAFile)
{
    const hy3::File f = hy3::read(fixture("tsta.hy3"));
    QList<hy3::Kind> kinds;
    for (const hy3::Line& l : f.lines)
        kinds << l.kind;
    using K = hy3::Kind;
    EXPECT_EQ(kinds, (QList<K>{K::A1, K::Other, K::C1, K::Other, K::D1, K::E1, K::E2F, K::G, K::E1, K::D1, K::E1,
                               K::E2P, K::D1, K::F1, K::F2F, K::F3}));
    // B1 and C2 are passed over and listed; the check characters of the 130-character lines are not read.
    EXPECT_EQ(f.problems, (QStringList{QStringLiteral("Line 2: record \"B1\" passed over"),
                                       QStringLiteral("Line 4: record \"C2\" passed over")}));
    EXPECT_EQ(f.lines[6].text.size(), 130);
    EXPECT_EQ(hy3::kindOf(QStringLiteral("E2X")), K::E2);
    EXPECT_EQ(hy3::kindOf(QStringLiteral("H1DQ")), K::Other);
}

TEST(Hy3Reader, LineEndsAndLongLines)
{
    const QByteArray crlf = fixture("tsta.hy3");
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    const hy3::File a = hy3::read(crlf);
    const hy3::File b = hy3::read(lf);
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (qsizetype i = 0; i < a.lines.size(); ++i)
        EXPECT_EQ(a.lines[i].text, b.lines[i].text);
    const hy3::File empty = hy3::read(QByteArray());
    EXPECT_TRUE(empty.lines.isEmpty());
    const hy3::File longLine = hy3::read("A1\r\nC1" + QByteArray(5000, 'x') + "\r\n");
    ASSERT_EQ(longLine.lines.size(), 2);
    EXPECT_EQ(longLine.lines[1].text.size(), hy3::MaxLineLength);
    EXPECT_EQ(longLine.lines[1].kind, hy3::Kind::C1);
    EXPECT_EQ(longLine.problems, QStringList{QStringLiteral("Line 2: longer than 1000 characters, cut")});
}

TEST(Hy3Reader, AFileIsTestedByItsFirstLineAndBoundedByItsLines)
{
    // Not an HY3 file: nothing past the first piece is read.
    QByteArray other = "B1 SOMETHING\r\n" + QByteArray(4 << 20, 'x');
    QBuffer otherDevice(&other);
    ASSERT_TRUE(otherDevice.open(QIODevice::ReadOnly));
    const hy3::FileBytes refused = hy3::readFileBytes(otherDevice);
    EXPECT_FALSE(refused.hy3);
    EXPECT_TRUE(refused.bytes.isEmpty());
    EXPECT_LE(otherDevice.pos(), 1 << 16);

    // An HY3 file of more lines than the bound: reading stops soon after the bound, whatever the line
    // ends; as many lines as the bound are read whole.
    struct Case {
        const char* end;
        int lines;
        bool tooMany;
    };
    const Case cases[] = {{"\r\n", 10, false}, {"\r\n", 11, true}, {"\n", 11, true}, {"\r", 11, true},
                          {"\n", 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.end == QByteArray("\r") ? "CR" : c.end == QByteArray("\n") ? "LF" : "CR LF") +
                     " " + std::to_string(c.lines));
        QByteArray file;
        for (int k = 0; k < c.lines; ++k)
            file += (k == 0 ? QByteArray("A1 HEADER") : QByteArray("B2 LINE")) + c.end;
        if (c.tooMany)
            file += QByteArray(c.end).repeated(1 << 20); // far more blank lines after the bound
        QBuffer device(&file);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const hy3::FileBytes read = hy3::readFileBytes(device, 10);
        EXPECT_TRUE(read.hy3);
        EXPECT_EQ(read.tooManyLines, c.tooMany);
        EXPECT_LE(read.bytes.size(), c.tooMany ? qsizetype(1 << 16) : file.size());
        if (!c.tooMany) {
            EXPECT_EQ(hy3::read(read.bytes, 10).lines.size(), 10);
        }
    }
    const hy3::File cut = hy3::read("A1\r\nB2\r\nB2\r\n", 2);
    EXPECT_TRUE(cut.tooManyLines);
    EXPECT_EQ(cut.lines.size(), 2);
}

// A device that gives `first` and then `fill` repeated up to `size` bytes without holding them: a
// file (its size known) or, sequential, a pipe (its size not known before it ends).
class Source : public QIODevice
{
public:
    Source(QByteArray first, QByteArray fill, qint64 size, bool sequential)
        : m_first(std::move(first)), m_fill(std::move(fill)), m_size(size), m_sequential(sequential)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return m_sequential; }
    qint64 size() const override { return m_sequential ? 0 : m_size; }
    qint64 given() const { return m_at; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = std::min(max, m_size - m_at);
        for (qint64 k = 0; k < n;) {
            const qint64 at = m_at + k;
            const bool head = at < m_first.size();
            const QByteArray& from = head ? m_first : m_fill;
            const qint64 offset = head ? at : (at - m_first.size()) % m_fill.size();
            const qint64 span = std::min(n - k, qint64(from.size()) - offset);
            memcpy(data + k, from.constData() + offset, size_t(span));
            k += span;
        }
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_first, m_fill;
    qint64 m_size;
    bool m_sequential;
    qint64 m_at = 0;
};

TEST(Hy3Reader, AFileIsBoundedByItsBytesWhateverItsLineEnds)
{
    // A file over the byte bound without a line end is refused: from its size before more is read
    // when the size is known, else as soon as the bound is passed.
    const QByteArray a1 = hy3write::a1().toLatin1();
    constexpr qint64 Bound = 1 << 20;
    constexpr qint64 Chunk = 1 << 16;
    struct Case {
        const char* what;
        qint64 size;
        bool sequential;
        bool tooLarge;
    };
    const Case cases[] = {{"a file of the bound", Bound, false, false},
                          {"a file past the bound", Bound + 1, false, true},
                          {"a stream of the bound", Bound, true, false},
                          {"a stream past the bound", Bound + 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Source in(a1, "x", c.size, c.sequential);
        const hy3::FileBytes read = hy3::readFileBytes(in, hy3::MaxLines, Bound);
        EXPECT_TRUE(read.hy3);
        EXPECT_EQ(read.tooLarge, c.tooLarge);
        EXPECT_FALSE(read.tooManyLines);
        if (c.tooLarge)
            EXPECT_LE(in.given(), c.sequential ? Bound + Chunk : Chunk);
        else
            EXPECT_EQ(read.bytes.size(), c.size);
    }

    // With the program's bounds, a file of as many real lines as the line bound (130 characters and
    // CR LF each) is read whole.
    const QByteArray line = hy3write::Record(QStringLiteral("G1")).text().toLatin1() + "\r\n";
    Source real(a1 + "\r\n", line, qint64(a1.size() + 2) + qint64(hy3::MaxLines - 1) * line.size(), false);
    const hy3::FileBytes read = hy3::readFileBytes(real);
    EXPECT_TRUE(read.hy3);
    EXPECT_FALSE(read.tooLarge);
    EXPECT_FALSE(read.tooManyLines);
    EXPECT_EQ(read.bytes.size(), real.given());
    EXPECT_EQ(read.bytes.count('\n'), hy3::MaxLines);
}

TEST(Hy3Reader, RelayLegsWithTheirLegCodes)
{
    const hy3::File f = hy3::read(fixture("tsta.hy3"));
    const auto legs = hy3::legs(f.lines.back().text);
    EXPECT_EQ(legs[0].number, 101);
    EXPECT_EQ(legs[0].sex, QStringLiteral("F"));
    EXPECT_EQ(legs[0].round, QLatin1Char('F'));
    EXPECT_EQ(legs[0].leg, 1);
    EXPECT_EQ(legs[2].number, 999);
    EXPECT_EQ(legs[3].number, 0);
    // Legs coded 1, 3, 4 (one left empty) and a prelim leg keep their own positions and rounds.
    const QString coded = hy3write::f3({{QStringLiteral("M"), 5, QStringLiteral("F"), 1},
                                        {QStringLiteral("M"), 6, QStringLiteral("F"), 3},
                                        {QStringLiteral("M"), 7, QStringLiteral("P"), 4},
                                        {QStringLiteral("M"), 8, QStringLiteral("F"), 0}});
    const auto c = hy3::legs(coded);
    EXPECT_EQ(c[1].position(2), 3);
    EXPECT_EQ(c[2].position(3), 4);
    EXPECT_EQ(c[2].roundOr(QLatin1Char('F')), QLatin1Char('P'));
    EXPECT_EQ(c[3].position(4), 4); // no code: its place in the line
    EXPECT_EQ(c[3].roundOr(QLatin1Char('F')), QLatin1Char('F'));
}

} // namespace
