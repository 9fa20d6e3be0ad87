#pragma once

#include <QStringList>

#include "platform/prompts.h"

// Records every message and answers from a script; choosers return the next queued file name.
class ScriptedPrompts final : public Prompts
{
public:
    ScriptedPrompts() { m_previous = installPrompts(this); }
    ~ScriptedPrompts() override { installPrompts(m_previous); }

    QStringList messages; // "title|text"
    QList<int> answers;   // next answers of msgBox; the default button's answer when empty
    QStringList files;    // next answers of the file choosers

    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        messages << title + QLatin1Char('|') + prompt;
        if (!answers.isEmpty())
            return answers.takeFirst();
        return (style & 7) == vb::YesNo ? vb::Yes : vb::OK;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFileName(const QString&, const QString&, const QString&) override { return next(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return next(); }
    QString folderName(const QString&, const QString&) override { return next(); }
    void setBusy(bool) override {}

private:
    QString next() { return files.isEmpty() ? QString() : files.takeFirst(); }
    Prompts* m_previous = nullptr;
};
