#pragma once

#include <QString>

// The prompts the system shows the director: message boxes, input boxes, file and folder choosers
// and the busy pointer. Logic calls the free functions below; what stands behind them is installed
// once: real Qt dialogs in the program (corvalen_ui), a script in tests. Nothing else shows a prompt.

namespace vb {
// Buttons.
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
// Icons.
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
// Default button.
inline constexpr int DefaultButton1 = 0;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
// Answers.
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace vb

class Prompts
{
public:
    virtual ~Prompts() = default;

    // style = buttons + icon + default button, as in vb::; returns one of vb::OK .. vb::No.
    // An empty title shows the program's name. A lone CR in the prompt is a line break.
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;

    // Returns the typed text, or the empty text when the director cancels.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;

    // File choosers: filter in Qt's form ("Zip files (*.zip);;All files (*)"); empty result = cancelled.
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    // The save chooser with a default suffix (no dot): a name chosen without an extension gets "."
    // and the suffix, as the dialog adds it; a name with one keeps it. This default asks
    // saveFileName and adds the suffix by the same rule (withDefaultSuffix).
    virtual QString saveFileNameWithSuffix(const QString& title, const QString& folder, const QString& filter,
                                           const QString& defaultSuffix);
    virtual QString folderName(const QString& title, const QString& folder) = 0;

    // The hourglass pointer; calls nest.
    virtual void setBusy(bool busy) = 0;
};

// Where the extension of `path`'s file name starts (its last "."), or -1 when it has none: nothing
// after the last ".", or a blank after it ("St. Mary's"), is a name, not an extension.
qsizetype fileExtensionDot(const QString& path);

// `path` with "." and `suffix` added when its file name has no extension (fileExtensionDot); an empty
// path (cancelled) stays empty.
QString withDefaultSuffix(const QString& path, const QString& suffix);

// The answer of the default button of a message of `style` (buttons + default button, as in vb::).
int defaultAnswer(int style);

// The installed prompts. Without an installed one, a fallback answers every message with its
// default button and every chooser with nothing, and warns on stderr.
Prompts& prompts();

// Installs p (not owned; nullptr restores the fallback). Returns the one it replaced.
Prompts* installPrompts(Prompts* p);

// The system's spellings.
int MsgBox(const QString& prompt, int style = vb::OKOnly, const QString& title = QString());
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());

// The program's name, shown as the title of a message without one.
QString programTitle();

// A stand-in for the prompts for its lifetime, for work that must show nothing and ask nothing:
// each message takes its default button unseen, each input box its default text, each chooser is
// cancelled; whether any of them was asked is kept. The busy pointer goes to the prompts it replaced.
class UnseenPrompts final : public Prompts
{
public:
    UnseenPrompts() : m_previous(&prompts()) { m_installed = installPrompts(this); }
    ~UnseenPrompts() override { installPrompts(m_installed); }
    UnseenPrompts(const UnseenPrompts&) = delete;
    UnseenPrompts& operator=(const UnseenPrompts&) = delete;

    // Whether a prompt was left out.
    bool asked() const { return m_asked; }

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString folderName(const QString& title, const QString& folder) override;
    void setBusy(bool busy) override { m_previous->setBusy(busy); }

private:
    Prompts* m_previous;  // what prompts() gave before: the busy pointer's owner
    Prompts* m_installed; // what installPrompts held before (nullptr: the fallback)
    bool m_asked = false;
};

// Keeps the busy pointer for the life of the object.
class BusyPointer
{
public:
    BusyPointer() { prompts().setBusy(true); }
    ~BusyPointer() { prompts().setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};
