#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QFileDevice;

// Text files of the formats (setup file, SDIF, HY3, CL2, comma files, race and scoreboard files):
// bytes in code page 1252 with CR LF line ends, read and written byte for byte.
//
// Decoding maps every byte to one character: 0x80-0x9F through the Windows-1252 table (0x80 is the
// euro sign), the five bytes that table leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) to the
// control characters of the same number, everything else as Latin-1. Encoding is the exact
// reverse, so any file read and written back is unchanged; a character outside code page 1252
// is written as "?".
QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);
bool isCp1252(const QString& text); // every character has a byte

// The text of a file that a spreadsheet or another program may have written in either encoding:
// UTF-8 when it begins with the byte-order mark (dropped) or when its bytes are valid UTF-8, code
// page 1252 otherwise. A code page 1252 file with accented letters is almost never valid UTF-8;
// plain ASCII reads the same either way.
QString fromUtf8Or1252(const QByteArray& bytes);

// Lines of a text: CR LF ends a line, and so do a lone LF and a lone CR (the line end of older Mac
// programs). A last line without an end counts; an end at the very end does not start another line.
QStringList splitLines(const QString& text);

// Whole-file reads; nothing when the file cannot be read.
std::optional<QString> readText1252(const QString& path);
std::optional<QStringList> readLines1252(const QString& path);

// Whole-file writes, through a temporary file that replaces the old one only when complete, so a
// failed write leaves the earlier file as it was. Every write and the final flush are checked before
// the new file takes the old one's place (a full disk may show only at the flush). writeText1252
// writes the text as it is; writeLines1252 ends every line with CR LF. False on failure.
bool writeText1252(const QString& path, const QString& text);
bool writeLines1252(const QString& path, const QStringList& lines);
// Appends lines, each ended with CR LF, creating the file when missing.
bool appendLines1252(const QString& path, const QStringList& lines);

// For tests: while set, a write of this layer to a path for which `fault` returns true fails where
// a full disk makes it fail, when the bytes reach the disk. Returns the fault it replaced.
using TextWriteFault = std::function<bool(const QString& path)>;
TextWriteFault setTextWriteFault(TextWriteFault fault);

// A file written line by line (the formats' writers). Every line ends with CR LF. With
// Mode::Replace the file replaces an earlier one only at a successful commit(); a writer that is
// dropped without commit() leaves the earlier file untouched. Mode::Append writes in place.
class TextFileWriter
{
public:
    enum class Mode { Replace, Append };
    explicit TextFileWriter(const QString& path, Mode mode = Mode::Replace);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    bool isOpen() const;
    void writeLine(const QString& line = QString());
    void write(const QString& text); // no line end added
    // Completes the file; false when anything failed since it was opened.
    bool commit();

private:
    std::unique_ptr<QFileDevice> m_file;
    QString m_path;
    bool m_ok = false;
};
