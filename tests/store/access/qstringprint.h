#pragma once

#include <QString>

#include <ostream>

// Readable QString values in failure messages of this test executable.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
