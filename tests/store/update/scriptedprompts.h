/*
 * Stands in for the program's prompts during a test: message boxes are recorded and answered
 * without a user, and the text and file dialogs return an empty string at once.
 */
#pragma once

#include "platform/prompts.h"

#include <QString>
#include <QStringList>

#include <vector>

// Records every message box and answers with a queued answer (the default button when the
// queue is empty). Installed for the life of the object.
class ScriptedPrompts : public Prompts
{
public:
    struct Shown {
        QString text;
        int style = 0;
        QString title;
    };

    // The constructor remembers the prompts it replaces and the destructor puts them back, so
    // nested objects must be destroyed in reverse order.
    ScriptedPrompts() { m_previous = installPrompts(this); }
    ~ScriptedPrompts() override { installPrompts(m_previous); }

    std::vector<Shown> shown;
    std::vector<int> answers;
    int busyDepth = 0;
    int busyCalls = 0;

    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        shown.push_back({prompt, style, title});
        // Answers are used up in order: with 6 and 7 queued, the third box gets vb::OK, whatever
        // buttons its style asks for.
        if (!answers.empty()) {
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        }
        return vb::OK;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    void setBusy(bool busy) override
    {
        busyDepth += busy ? 1 : -1;
        ++busyCalls;
    }

private:
    Prompts* m_previous = nullptr;
};
