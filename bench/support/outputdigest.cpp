/*
 * Hashes a report table, and a file if one is named, into one printed SHA-1 value, so that two
 * runs can be compared by a single line.
 */
#include "support/outputdigest.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "store/meetstate.h"

#include <QCryptographicHash>
#include <QFile>

#include <cstdio>

namespace bench
{
void printOutputDigest(const char* what, const QString& table, const QString& file)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    Recordset rs =
        meetState().ReportDatabase->openRecordset(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    for (; !rs.eof(); rs.moveNext())
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.field(i);
            // The end mark keeps "ab", "c" apart from "a", "bc", and the separate mark for null
            // keeps it apart from an empty text.
            h.addData((v.isNull() ? QStringLiteral("\x01") : v.toString() + QStringLiteral("\x02")).toUtf8());
        }
    if (!file.isEmpty()) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    std::printf("Output digest, %s: %s\n", what, h.result().toHex().constData());
}
} // namespace bench
