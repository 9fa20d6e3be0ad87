/*
 * Keeps a queue of scripted steps and plays it against the prompts and modal windows the program
 * opens. The expect, answer and onModal methods append steps. The prompt methods and runModal
 * first ask unscripted() whether lenient mode settles the call alone, and otherwise go through
 * takeNext(), which removes the front step or records a problem. A step has to be queued before
 * the prompt it answers appears.
 */
#include "support/scriptedprompts.h"

#include "platform/ui/qtprompts.h"

#include <QDialog>

namespace
{

// The answer of a chooser step that takes the program's proposal.
constexpr int AcceptProposal = 1;

QString kindName(int k)
{
    // Indexed by the numeric value of Kind, so the order here must follow that enum.
    static const char* const names[] = {
        "MsgBox", "InputBox", "open-file chooser", "save-file chooser", "folder chooser", "modal window"};
    return QString::fromLatin1(names[k]);
}

// The answers a message of this style offers.
QList<int> answersOf(int style)
{
    // The low three bits of the style select the button set; the default-button flags lie higher
    // and are masked off.
    switch (style & 7) {
    case vb::OKCancel:
        return {vb::OK, vb::Cancel};
    case vb::AbortRetryIgnore:
        return {vb::Abort, vb::Retry, vb::Ignore};
    case vb::YesNoCancel:
        return {vb::Yes, vb::No, vb::Cancel};
    case vb::YesNo:
        return {vb::Yes, vb::No};
    case vb::RetryCancel:
        return {vb::Retry, vb::Cancel};
    default:
        return {vb::OK};
    }
}

QString shownText(const QString& t)
{
    return promptText(t);
}

} // namespace

void ScriptedPrompts::install()
{
    // A second install would save this object as its own predecessor, and uninstall() could then
    // never restore the real one.
    if (m_installed)
        return;
    m_previousPrompts = installPrompts(this);
    m_previousRunner = installModalRunner(this);
    m_installed = true;
}

void ScriptedPrompts::uninstall()
{
    if (!m_installed)
        return;
    installPrompts(m_previousPrompts);
    installModalRunner(m_previousRunner);
    m_installed = false;
}

bool ScriptedPrompts::unscripted(Kind k) const
{
    // Only the kind is compared: a lenient message whose kind is next in the script but whose text
    // differs still goes to takeNext() and becomes a problem.
    return m_mode == Mode::Lenient && (m_steps.empty() || m_steps.front().kind != k);
}

void ScriptedPrompts::expectMsg(const QString& title, const QString& text, int answer)
{
    // Title and text get the same conversion as in msgBox(), so both sides of the comparison have
    // the same form.
    m_steps.push_back({Kind::Msg, promptTitle(title), shownText(text), answer, {}, {}});
}

void ScriptedPrompts::expectInput(const QString& title, const QString& prompt, const QString& answer)
{
    m_steps.push_back({Kind::Input, promptTitle(title), shownText(prompt), 0, answer, {}});
}

void ScriptedPrompts::answerOpenFile(const QString& path)
{
    m_steps.push_back({Kind::OpenFile, {}, {}, 0, path, {}});
}

void ScriptedPrompts::answerSaveFile(const QString& path)
{
    m_steps.push_back({Kind::SaveFile, {}, {}, 0, path, {}});
}

void ScriptedPrompts::acceptSaveFile()
{
    // The marker goes in the answer field, which the other chooser steps leave at 0.
    m_steps.push_back({Kind::SaveFile, {}, {}, AcceptProposal, {}, {}});
}

void ScriptedPrompts::answerFolder(const QString& path)
{
    m_steps.push_back({Kind::Folder, {}, {}, 0, path, {}});
}

void ScriptedPrompts::onModal(const QString& name, ModalScript script)
{
    // The object name travels in the title field, where runModal() looks for it.
    m_steps.push_back({Kind::Modal, name, {}, 0, {}, std::move(script)});
}

QStringList ScriptedPrompts::takeProblems()
{
    QStringList p = m_problems;
    m_problems.clear();
    return p;
}

QStringList ScriptedPrompts::unused() const
{
    QStringList out;
    for (const Step& s : m_steps)
        out.append(describe(s));
    return out;
}

QStringList ScriptedPrompts::titles() const
{
    QStringList out;
    for (const Message& m : m_messages)
        out.append(m.title);
    return out;
}

QWidget* ScriptedPrompts::currentModal() const
{
    // Searches from the innermost window outwards, skipping windows that were deleted while their
    // script ran.
    for (auto it = m_modals.rbegin(); it != m_modals.rend(); ++it)
        if (*it)
            return it->data();
    return nullptr;
}

void ScriptedPrompts::reset()
{
    m_steps.clear();
    m_problems.clear();
    m_shown.clear();
    m_messages.clear();
    m_titledAnswers.clear();
    m_busy = 0;
    m_busyCalls = 0;
    // The modal stack is left alone: it belongs to runModal calls still in progress (a script may
    // check its prompts half way), each of which pops its own window.
}

QString ScriptedPrompts::describe(const Step& s)
{
    QString d = kindName(int(s.kind));
    if (!s.title.isEmpty())
        d += QStringLiteral(" [%1]").arg(s.title);
    if (!s.text.isEmpty())
        d += QStringLiteral(" \"%1\"").arg(s.text);
    return d;
}

bool ScriptedPrompts::takeNext(Kind k, const QString& what, const std::function<bool(const Step&)>& matches,
                               Step& out)
{
    m_shown.append(what);
    // A step that does not match stays at the front, so one unexpected prompt does not use up the
    // answer meant for a later one.
    if (!m_steps.empty() && m_steps.front().kind == k && matches(m_steps.front())) {
        out = std::move(m_steps.front());
        m_steps.pop_front();
        return true;
    }
    m_problems.append(
        QStringLiteral("unexpected %1; the script expected %2")
            .arg(what, m_steps.empty() ? QStringLiteral("nothing more") : describe(m_steps.front())));
    return false;
}

int ScriptedPrompts::msgBox(const QString& prompt, int style, const QString& title)
{
    const QString t = promptTitle(title);
    const QString text = shownText(prompt);
    const QList<int> offered = answersOf(style);
    // The two default-button bits give an index from 0 to 3: a flag of 256 on a Yes/No message
    // gives 1, which is No. An index beyond the offered buttons falls back to the first.
    const int defaultAnswer = offered.value((style & 768) / 256, offered.first());
    Step step;
    const QString what = QStringLiteral("MsgBox [%1] \"%2\"").arg(t, text);
    if (unscripted(Kind::Msg)) {
        m_shown.append(what);
        m_messages.push_back({prompt, style, title});
        // Looked up by the title as passed, not by the converted one, and not checked against the
        // offered buttons.
        return m_titledAnswers.value(title, defaultAnswer);
    }
    if (!takeNext(
            Kind::Msg, what, [&](const Step& s) { return s.title == t && s.text == text; }, step))
        return defaultAnswer;
    // The step is already used up here, so the script moves on even though its answer is rejected.
    if (!offered.contains(step.answer)) {
        m_problems.append(
            QStringLiteral("%1 does not offer the scripted answer %2").arg(what).arg(step.answer));
        return offered.first();
    }
    return step.answer;
}

QString ScriptedPrompts::inputBox(const QString& prompt, const QString& title, const QString&)
{
    const QString t = promptTitle(title);
    const QString text = shownText(prompt);
    Step step;
    const QString what = QStringLiteral("InputBox [%1] \"%2\"").arg(t, text);
    if (unscripted(Kind::Input)) {
        m_shown.append(what);
        return QString();
    }
    if (!takeNext(
            Kind::Input, what, [&](const Step& s) { return s.title == t && s.text == text; }, step))
        return QString();
    return step.answerText;
}

QString ScriptedPrompts::chooser(Kind k, const QString& what, const QString& proposed)
{
    if (unscripted(k)) {
        m_shown.append(what);
        return QString();
    }
    Step step;
    if (!takeNext(
            k, what, [](const Step&) { return true; }, step))
        return QString();
    // Only saveFileName() passes a proposal, and only acceptSaveFile() queues the marker.
    return step.answer == AcceptProposal ? proposed : step.answerText;
}

QString ScriptedPrompts::openFileName(const QString& title, const QString&, const QString&)
{
    return chooser(Kind::OpenFile, QStringLiteral("open-file chooser [%1]").arg(promptTitle(title)));
}

QString ScriptedPrompts::saveFileName(const QString& title, const QString& folder, const QString&)
{
    return chooser(Kind::SaveFile, QStringLiteral("save-file chooser [%1]").arg(promptTitle(title)), folder);
}

QString ScriptedPrompts::folderName(const QString& title, const QString&)
{
    return chooser(Kind::Folder, QStringLiteral("folder chooser [%1]").arg(promptTitle(title)));
}

void ScriptedPrompts::setBusy(bool busy)
{
    // Counts calls in both directions, while m_busy tracks nesting depth and is kept from going
    // below zero.
    ++m_busyCalls;
    if (busy)
        ++m_busy;
    else if (m_busy > 0)
        --m_busy;
    else
        m_problems.append(QStringLiteral("busy pointer turned off more often than on"));
}

int ScriptedPrompts::runModal(QWidget* w)
{
    if (!w)
        return 0;
    const QString name = w->objectName();
    if (unscripted(Kind::Modal)) {
        m_shown.append(QStringLiteral("modal window %1").arg(name));
        return 0;
    }
    // The step is moved out of the queue into this local, so a script that calls reset() does not
    // destroy itself while running.
    Step step;
    if (!takeNext(
            Kind::Modal, QStringLiteral("modal window %1").arg(name),
            [&](const Step& s) { return s.title == name; }, step))
        return 0;
    // The script may delete the window. The guard then turns null, and the steps after the script
    // check it instead of using w.
    QPointer<QWidget> guard(w);
    m_modals.push_back(guard);
    // With the program's modality: exec() makes a dialog application-modal, and the program's local
    // loop any other window.
    const bool wasModal = w->testAttribute(Qt::WA_ShowModal);
    w->setAttribute(Qt::WA_ShowModal, true);
    w->show();
    w->activateWindow();
    if (step.script)
        step.script(w);
    // Nested runModal calls push and pop in pairs, so the last entry is this call's window again.
    m_modals.pop_back();
    if (guard && guard->isVisible()) {
        m_problems.append(QStringLiteral("modal window %1 still shown after its script").arg(name));
        guard->hide();
    }
    if (guard)
        guard->setAttribute(Qt::WA_ShowModal, wasModal);
    // A deleted window or one that is not a QDialog yields 0.
    auto* d = qobject_cast<QDialog*>(guard.data());
    return d ? d->result() : 0;
}
