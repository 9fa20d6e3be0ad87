/*
 * Lets a test run code that shows message boxes without a user. The object swaps itself in as the
 * current prompts, keeps the arguments of msgBox calls in order, and puts the earlier prompts back
 * when it is destroyed.
 */
#pragma once

#include "platform/prompts.h"

#include <QList>
#include <QString>

// Records every message box and answers OK; installed for the life of the object.
class RecordingPrompts final : public Prompts
{
public:
    struct Message {
        QString prompt;
        int style = 0;
        QString title;
    };

    // installPrompts returns the prompts it replaces, so nested recorders must be destroyed in
    // reverse order of creation. A copy would restore the old prompts a second time, hence no
    // copying.
    RecordingPrompts() : m_previous(installPrompts(this)) {}
    ~RecordingPrompts() override { installPrompts(m_previous); }
    RecordingPrompts(const RecordingPrompts&) = delete;
    RecordingPrompts& operator=(const RecordingPrompts&) = delete;

    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        messages.append({prompt, style, title});
        return vb::OK;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString folderName(const QString&, const QString&) override { return QString(); }
    void setBusy(bool) override {}

    QList<Message> messages;

private:
    Prompts* m_previous;
};
