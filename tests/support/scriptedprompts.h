#pragma once

#include "platform/prompts.h"
#include "platform/ui/modalrunner.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

// The prompts and the modal runner of a test: a script of what the program is expected to show, in
// order, with the answers to give.
//
// Strict (window tests): anything shown that the script does not expect next, an answer the prompt
// does not offer, a scripted answer left unused or a busy pointer left on is a problem; WindowTest
// fails the test on each one. Lenient (logic tests that read what was said afterwards): a message
// the script does not expect is recorded in messages() and answered with its default button; any
// other prompt nobody scripted is cancelled and a modal window nobody scripted is not shown.
class ScriptedPrompts final : public Prompts, public ModalRunner
{
public:
    using ModalScript = std::function<void(QWidget*)>;
    enum class Mode { Strict, Lenient };

    explicit ScriptedPrompts(Mode mode = Mode::Strict) : m_mode(mode) {}
    ~ScriptedPrompts() override { uninstall(); }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // Becomes the program's prompts and modal runner until uninstall() or its end.
    void install();
    void uninstall();

    // A message as the program passed it (text and title unchanged, style with its flags).
    struct Message {
        QString text;
        int style = 0;
        QString title;
    };
    // Lenient: the messages nobody scripted, in order (the test may clear them), and their titles.
    std::vector<Message>& messages() { return m_messages; }
    QStringList titles() const;
    // Lenient: a message nobody scripted whose title (as the program passed it) is `title` gets
    // `answer` instead of its default button.
    void answerTitled(const QString& title, int answer) { m_titledAnswers.insert(title, answer); }

    // The next message: its title (empty = the program's name, as shown), its text (CR and CR LF
    // read as line breaks) and the button to press (vb::OK .. vb::No).
    void expectMsg(const QString& title, const QString& text, int answer);
    // The next input box; an empty answer is Cancel.
    void expectInput(const QString& title, const QString& prompt, const QString& answer);
    // The next file or folder chooser of that kind; an empty path is Cancel.
    void answerOpenFile(const QString& path);
    void answerSaveFile(const QString& path);
    // The next save chooser is accepted as it opens: its answer is the name the program proposed
    // (then, as the real dialog does, with the default suffix of saveFileNameWithSuffix added).
    void acceptSaveFile();
    void answerFolder(const QString& path);
    // The next modal window, by objectName: it is shown application-modal, as the program shows it,
    // and script runs against it; the script must end the run by hiding or unloading it, as the
    // window's own buttons do.
    void onModal(const QString& name, ModalScript script);

    // Problems so far (taken: the list is emptied).
    QStringList takeProblems();
    // Scripted answers not used yet.
    QStringList unused() const;
    // Everything shown, in order ("MsgBox [title] text", "Modal name" ...).
    QStringList shown() const { return m_shown; }
    int busyDepth() const { return m_busy; }
    // How often the busy pointer was turned on or off.
    int busyCalls() const { return m_busyCalls; }
    // The modal window whose script is running, or nullptr.
    QWidget* currentModal() const;
    // Forgets the script, the problems, the messages and the busy pointer.
    void reset();

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString folderName(const QString& title, const QString& folder) override;
    void setBusy(bool busy) override;
    int runModal(QWidget* w) override;

private:
    enum class Kind { Msg, Input, OpenFile, SaveFile, Folder, Modal };
    struct Step {
        Kind kind;
        QString title;
        QString text;
        int answer = 0;
        QString answerText;
        ModalScript script;
    };
    static QString describe(const Step& s);
    // Takes the next step into out when it is of kind k and matches; else records the problem.
    bool takeNext(Kind k, const QString& what, const std::function<bool(const Step&)>& matches, Step& out);
    // The step's answer; `proposed` is what an accepted proposal answers.
    QString chooser(Kind k, const QString& what, const QString& proposed = QString());

    // Lenient: true (and the step's answer untouched) when nothing scripted is next of kind k.
    bool unscripted(Kind k) const;

    Mode m_mode;
    bool m_installed = false;
    Prompts* m_previousPrompts = nullptr;
    ModalRunner* m_previousRunner = nullptr;
    std::deque<Step> m_steps;
    QStringList m_problems;
    QStringList m_shown;
    std::vector<Message> m_messages;
    QHash<QString, int> m_titledAnswers;
    int m_busy = 0;
    int m_busyCalls = 0;
    std::vector<QPointer<QWidget>> m_modals;
};
