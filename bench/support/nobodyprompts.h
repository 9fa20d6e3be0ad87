#pragma once

#include "platform/prompts.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>

namespace bench
{

// A director who is not there. Each input box takes its proposed text and every file dialog is
// cancelled; a message box is answered by the rule the benchmark runs under.
class NobodyPrompts : public Prompts
{
public:
    enum class Answer {
        DefaultButton,  // the box's default button (Yes/OK unless the second button is the default)
        YesToQuestions, // Yes to every Yes/No question, OK otherwise
        AlwaysOk,       // OK, which no Yes/No question takes for Yes
    };
    explicit NobodyPrompts(Answer answer = Answer::DefaultButton) : m_answer(answer) {}

    int msgBox(const QString&, int style, const QString&) override
    {
        const int buttons = style & 7;
        const bool yesNo = buttons == vb::YesNo || buttons == vb::YesNoCancel;
        switch (m_answer) {
        case Answer::AlwaysOk:
            return vb::OK;
        case Answer::YesToQuestions:
            return buttons == vb::YesNo ? vb::Yes : vb::OK;
        case Answer::DefaultButton:
            break;
        }
        const bool second = (style & vb::DefaultButton2) != 0;
        if (yesNo)
            return second ? vb::No : vb::Yes;
        if (buttons == vb::OKCancel)
            return second ? vb::Cancel : vb::OK;
        return vb::OK;
    }
    QString inputBox(const QString&, const QString&, const QString& defaultText) override
    {
        return defaultText;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    void setBusy(bool) override {}

private:
    Answer m_answer;
};

// A director who is not there and whose messages are kept: each message box is answered OK and noted
// as "title|prompt", in order; a save dialog answers saveAs (none unless set).
class RecordingPrompts : public NobodyPrompts
{
public:
    QStringList messages;
    QString saveAs;
    int msgBox(const QString& prompt, int, const QString& title) override
    {
        messages << title + QLatin1Char('|') + prompt;
        return vb::OK;
    }
    QString saveFileName(const QString&, const QString&, const QString&) override { return saveAs; }
};

// The program's one recording director, for benchmarks that read what was said to the director.
inline RecordingPrompts& recordingPrompts()
{
    static RecordingPrompts p;
    return p;
}

// Benchmarks print their tables; of Qt's own messages only the critical ones are shown.
inline void showCriticalMessagesOnly()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

// What a benchmark program sets up first: the application object, Qt's critical messages only, and
// a director who is not there, answering by `answer` (or the one given); all of it lasts as long as
// the object.
class BenchProgram
{
public:
    BenchProgram(int& argc, char** argv, NobodyPrompts::Answer answer = NobodyPrompts::Answer::DefaultButton)
        : m_app(argc, argv), m_nobody(answer)
    {
        showCriticalMessagesOnly();
        installPrompts(&m_nobody);
    }
    // The same with the benchmark's own director, who answers instead.
    BenchProgram(int& argc, char** argv, Prompts& prompts) : m_app(argc, argv)
    {
        showCriticalMessagesOnly();
        installPrompts(&prompts);
    }

private:
    QCoreApplication m_app;
    NobodyPrompts m_nobody;
};

} // namespace bench
