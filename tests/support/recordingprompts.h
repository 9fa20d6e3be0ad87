#pragma once

#include <QStringList>

#include <QWidget>

#include <functional>

#include "platform/prompts.h"
#include "platform/ui/modalrunner.h"

// A lenient stand-in for the prompts: records every message and answers from a queue (the
// default button when it is empty); choosers return the next queued file name.
class RecordingPrompts final : public Prompts
{
public:
    RecordingPrompts() { m_previous = installPrompts(this); }
    ~RecordingPrompts() override { installPrompts(m_previous); }

    QStringList messages; // "title|text"
    QList<int> answers;   // next answers of msgBox; the default button's answer when empty
    QStringList files;    // next answers of the file choosers
    QStringList proposed; // the file or folder each chooser proposed, in order

    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        messages << title + QLatin1Char('|') + prompt;
        if (!answers.isEmpty())
            return answers.takeFirst();
        return (style & 7) == vb::YesNo ? vb::Yes : vb::OK;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFileName(const QString&, const QString& folder, const QString&) override
    {
        proposed << folder;
        return next();
    }
    QString saveFileName(const QString&, const QString& folder, const QString&) override
    {
        proposed << folder;
        return next();
    }
    QString folderName(const QString&, const QString& folder) override
    {
        proposed << folder;
        return next();
    }
    void setBusy(bool) override {}

private:
    QString next() { return files.isEmpty() ? QString() : files.takeFirst(); }
    Prompts* m_previous = nullptr;
};

// Runs each modal window by showing it and handing it to `script` (which presses its buttons),
// instead of waiting for a person. Installed for its lifetime.
class ScriptRunner final : public ModalRunner
{
public:
    explicit ScriptRunner(std::function<void(QWidget*)> script) : m_script(std::move(script))
    {
        m_previous = installModalRunner(this);
    }
    ~ScriptRunner() override { installModalRunner(m_previous); }

    int shown = 0;
    int runModal(QWidget* w) override
    {
        ++shown;
        w->show();
        if (m_script)
            m_script(w);
        w->hide();
        return 0;
    }

private:
    std::function<void(QWidget*)> m_script;
    ModalRunner* m_previous = nullptr;
};
