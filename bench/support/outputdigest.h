#pragma once

#include <QString>

namespace bench
{
// Prints a digest of what a run left: every row of `table` in the report database in stored order,
// then the bytes of `file` when one is named. A change made for speed shows by it that the output
// stayed as it was.
void printOutputDigest(const char* what, const QString& table, const QString& file = QString());
} // namespace bench
