/*
 * Logs the full message and returns it without a trailing bracketed statement: "disk full [DELETE
 * FROM dual]" becomes "disk full".
 */
#include "seeding/enginewords.h"

#include "platform/db/dberror.h"

QString engineWords(const DbError& e, const char* where)
{
    qWarning("%s: %s", where, qUtf8Printable(e.message()));
    const QString text = e.message();
    const qsizetype statement = text.indexOf(QStringLiteral(" ["));
    return statement > 0 && text.endsWith(QLatin1Char(']')) ? text.left(statement) : text;
}
