#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small file helpers of the store tests.
QByteArray readBytes(const QString& file);
void writeBytes(const QString& file, const QByteArray& bytes);
// A setup file with the given count line and element lines, CR LF ended.
void writeSetupLines(const QString& file, const QString& countLine, const QStringList& elements);
// The lines of a CR LF file (the last empty piece after the final CR LF dropped).
QStringList crlfLines(const QString& file);

#include <ostream>
// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
