/*
 * Logs each passed-over error as one warning line made of file, line, function and error text,
 * with the narrow strings read as UTF-8 and quoting switched off.
 */
#include "platform/resumenext.h"

#include <QLoggingCategory>
#include <QString>

Q_LOGGING_CATEGORY(lcResume, "corvalen.resume")

void logResumedError(const std::source_location& where, const char* what)
{
    qCWarning(lcResume).noquote() << QStringLiteral("%1:%2 (%3): passed over: %4")
                                         .arg(QString::fromUtf8(where.file_name()))
                                         .arg(where.line())
                                         .arg(QString::fromUtf8(where.function_name()),
                                              QString::fromUtf8(what));
}
