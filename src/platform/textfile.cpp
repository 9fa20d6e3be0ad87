/*
 * Converts between Windows-1252 bytes and QString, and reads and writes whole text files in that
 * encoding. Reading reports failure as nullopt, so an empty file stays distinct from an unreadable
 * one. Writing goes through TextFileWriter: its first failure stays in m_ok and turns later writes
 * into no-ops, so callers need to test only commit(). In Replace mode the target file changes only
 * when commit() succeeds.
 */
#include "platform/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace
{

// Windows-1252 for bytes 0x80-0x9F; the undefined five map to the C1 control of the same number.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Gives the byte for one UTF-16 unit, or -1 when there is none. 0x20AC stands at index 0 of the
// table and gives 0x80, while 0x0080 itself is not in the table and gives -1.
int byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (High[i] == u)
            return 0x80 + i;
    return -1;
}

TextWriteFault& writeFault()
{
    static TextWriteFault fault;
    return fault;
}

// Pushes what is buffered to the disk; false when that failed (or a test made it fail).
bool flushed(QFileDevice& file, const QString& path)
{
    // The path is handed over so that a test can fail one chosen file; an empty function is
    // skipped.
    if (writeFault() && writeFault()(path))
        return false;
    return file.flush() && file.error() == QFileDevice::NoError;
}

} // namespace

TextWriteFault setTextWriteFault(TextWriteFault fault)
{
    TextWriteFault previous = std::move(writeFault());
    writeFault() = std::move(fault);
    return previous;
}

QString fromCp1252(const QByteArray& bytes)
{
    // One byte becomes exactly one UTF-16 unit, so the loop fills the whole uninitialized buffer.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *p++ = QChar(b >= 0x80 && b < 0xA0 ? High[b - 0x80] : char16_t(b));
    }
    return out;
}

// Works by UTF-16 unit, so a character outside the basic plane becomes two question marks.
// isCp1252() tells beforehand whether anything would be lost.
QByteArray toCp1252(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* p = out.data();
    for (const QChar c : text) {
        const int b = byteOf(c.unicode());
        *p++ = static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

bool isCp1252(const QString& text)
{
    for (const QChar c : text)
        if (byteOf(c.unicode()) < 0)
            return false;
    return true;
}

QString fromUtf8Or1252(const QByteArray& bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    // A byte order mark settles the matter: such text is read as UTF-8 with no fallback.
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(bom.size()));
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call. One bad sequence sends the whole text to Windows-1252: a lone byte 0xE9 comes out
    // as U+00E9.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromCp1252(bytes) : text;
}

// Takes CR LF, lone CR and lone LF as line ends. "a\r\n\nb" gives "a", "" and "b"; a final line
// end adds no empty line, and empty text gives an empty list.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

std::optional<QString> readText1252(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    // readAll() returns what it got before an error, so this test keeps a partial text from
    // passing as the whole file.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return fromCp1252(bytes);
}

std::optional<QStringList> readLines1252(const QString& path)
{
    const std::optional<QString> text = readText1252(path);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

bool writeText1252(const QString& path, const QString& text)
{
    TextFileWriter w(path);
    w.write(text);
    return w.commit();
}

bool writeLines1252(const QString& path, const QStringList& lines)
{
    TextFileWriter w(path);
    for (const QString& l : lines)
        w.writeLine(l);
    return w.commit();
}

bool appendLines1252(const QString& path, const QStringList& lines)
{
    TextFileWriter w(path, TextFileWriter::Mode::Append);
    for (const QString& l : lines)
        w.writeLine(l);
    return w.commit();
}

TextFileWriter::TextFileWriter(const QString& path, Mode mode) : m_path(path)
{
    // QSaveFile writes to a temporary file and puts it in place at commit; Append writes straight
    // to the target.
    if (mode == Mode::Replace) {
        m_file = std::make_unique<QSaveFile>(path);
        m_ok = m_file->open(QIODevice::WriteOnly);
    } else {
        m_file = std::make_unique<QFile>(path);
        m_ok = m_file->open(QIODevice::WriteOnly | QIODevice::Append);
    }
}

TextFileWriter::~TextFileWriter()
{
    // A replacement that was never committed is dropped here, and the old file stays.
    if (auto* save = dynamic_cast<QSaveFile*>(m_file.get()); save && save->isOpen())
        save->cancelWriting();
}

bool TextFileWriter::isOpen() const
{
    return m_ok;
}

void TextFileWriter::write(const QString& text)
{
    if (!m_ok)
        return;
    const QByteArray bytes = toCp1252(text);
    if (m_file->write(bytes) != bytes.size())
        m_ok = false;
}

void TextFileWriter::writeLine(const QString& line)
{
    write(line);
    if (m_ok && m_file->write("\r\n", 2) != 2)
        m_ok = false;
}

bool TextFileWriter::commit()
{
    // Also false for a second call after a successful commit, which closed the file.
    if (!m_file || !m_file->isOpen())
        return false;
    // QSaveFile::commit() does not fail when its own final flush fails (Qt 6.4): the flush is
    // checked first, so a write that did not reach the disk never replaces the old file.
    m_ok = m_ok && flushed(*m_file, m_path);
    if (auto* save = dynamic_cast<QSaveFile*>(m_file.get())) {
        if (!m_ok) {
            save->cancelWriting();
            return false;
        }
        m_ok = save->commit();
        return m_ok;
    }
    // Appended bytes may already be in the target, so a false result here does not mean that the
    // file is unchanged.
    m_file->close();
    return m_ok;
}
