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

#include "platform/prompts.h"

#include <QList>

// Prompts that record every message and answer from a script (the default button when it runs out).
class RecordingPrompts : public Prompts
{
public:
    RecordingPrompts() { m_previous = installPrompts(this); }
    ~RecordingPrompts() override { installPrompts(m_previous); }

    struct Message {
        QString prompt;
        int style;
        QString title;
    };
    QList<Message> messages;
    QList<int> answers;
    int busyDepth = 0;

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }

private:
    Prompts* m_previous = nullptr;
};
