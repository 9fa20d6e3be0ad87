#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the program's log lines while it lives (category: message), instead of printing them.
// One at a time; the previous handler comes back when it goes.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines of a category so far, each "category: message".
    QStringList lines(const char* category) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};
