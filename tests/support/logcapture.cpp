/*
 * Routes Qt's log messages into the living object's list. Qt accepts only a plain function as
 * handler, so a file-level pointer leads it to that list.
 */
#include "logcapture.h"

namespace
{
LogCapture* g_current = nullptr;
QStringList* g_lines = nullptr;
} // namespace

LogCapture::LogCapture()
{
    g_current = this;
    g_lines = &m_lines;
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_current = nullptr;
    g_lines = nullptr;
}

void LogCapture::handler(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (g_lines)
        g_lines->append(QString::fromLatin1(context.category ? context.category : "default") +
                        QStringLiteral(": ") + message);
}

QStringList LogCapture::lines(const char* category) const
{
    // The separator belongs to the prefix, so asking for "net" does not also return lines of
    // "net.http".
    const QString prefix = QString::fromLatin1(category) + QStringLiteral(": ");
    QStringList out;
    for (const QString& l : m_lines)
        if (l.startsWith(prefix))
            out << l;
    return out;
}
