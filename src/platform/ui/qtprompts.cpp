/*
 * Puts the program's questions to the user through Qt dialogs and runs its modal windows. Each
 * prompt holds an ActiveAgainAfter guard, and those built from Qt's own dialogs also an
 * ArrowWhileBusy guard, which covers the wait cursor pushed by setBusy. Message boxes are built
 * apart from being shown: buildMessageBox stores on each button the answer it stands for, and
 * answerOf reads it back. installQtPrompts registers one shared object for both roles.
 */
#include "platform/ui/qtprompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace
{

// Dynamic property holding a button's answer; it travels with the button, so answerOf needs
// neither the style nor the button list.
const char* const kAnswerProperty = "vbAnswer";

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

// The buttons of each style, in the order the system shows them.
QList<ButtonSpec> buttonsOf(int buttons)
{
    // The caller passes the low three bits of the style. A value with no case of its own gets a
    // single OK, so the list is never empty and made.first() in buildMessageBox is valid.
    switch (buttons) {
    case vb::OKCancel:
        return {{QMessageBox::Ok, vb::OK}, {QMessageBox::Cancel, vb::Cancel}};
    case vb::AbortRetryIgnore:
        return {{QMessageBox::Abort, vb::Abort},
                {QMessageBox::Retry, vb::Retry},
                {QMessageBox::Ignore, vb::Ignore}};
    case vb::YesNoCancel:
        return {{QMessageBox::Yes, vb::Yes}, {QMessageBox::No, vb::No}, {QMessageBox::Cancel, vb::Cancel}};
    case vb::YesNo:
        return {{QMessageBox::Yes, vb::Yes}, {QMessageBox::No, vb::No}};
    case vb::RetryCancel:
        return {{QMessageBox::Retry, vb::Retry}, {QMessageBox::Cancel, vb::Cancel}};
    default:
        return {{QMessageBox::Ok, vb::OK}};
    }
}

QMessageBox::Icon iconOf(int style)
{
    // 0x70 keeps bits 4 to 6 and so drops the button set (bits 0 to 2) and the default button
    // (bits 8 and 9).
    switch (style & 0x70) {
    case vb::Critical:
        return QMessageBox::Critical;
    case vb::Question:
        return QMessageBox::Question;
    case vb::Exclamation:
        return QMessageBox::Warning;
    case vb::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// While the busy pointer is on, a prompt still shows the arrow: the director has to answer it.
class ArrowWhileBusy
{
public:
    explicit ArrowWhileBusy(bool busy) : m_busy(busy)
    {
        if (m_busy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileBusy()
    {
        if (m_busy)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileBusy(const ArrowWhileBusy&) = delete;
    ArrowWhileBusy& operator=(const ArrowWhileBusy&) = delete;

private:
    // Kept from construction, so that the destructor pops a cursor only if the constructor pushed
    // one, even if the busy depth has changed in between.
    bool m_busy;
};

// A box or modal window, once closed, gives the activation back to the window that had it: with no
// window manager to do so, that window would stay inactive, its boxes getting no focus events. The
// activation arrives later, from the window system: a box shown before it does gives it back to the
// same window.
class ActiveAgainAfter
{
public:
    ActiveAgainAfter() : m_window(QApplication::activeWindow())
    {
        // No active window can mean that the last prompt's activateWindow() has not taken effect
        // yet: with two prompts in a row over W, the second finds none active and takes W from
        // givenBack().
        if (!m_window && givenBack() && givenBack()->isVisible())
            m_window = givenBack();
    }
    ~ActiveAgainAfter()
    {
        // The window may have been destroyed (the QPointer is then null) or hidden while the
        // prompt ran.
        if (!m_window || !m_window->isVisible())
            return;
        givenBack() = m_window;
        m_window->activateWindow();
    }
    ActiveAgainAfter(const ActiveAgainAfter&) = delete;
    ActiveAgainAfter& operator=(const ActiveAgainAfter&) = delete;

private:
    static QPointer<QWidget>& givenBack()
    {
        static QPointer<QWidget> window;
        return window;
    }
    QPointer<QWidget> m_window;
};

} // namespace

QString promptText(const QString& text)
{
    QString t = text;
    // Pairs go first: "a\r\nb" gives "a\nb", where replacing single CRs first would give two line
    // breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString promptTitle(const QString& title)
{
    return title.isEmpty() ? programTitle() : title;
}

std::unique_ptr<QMessageBox> QtPrompts::buildMessageBox(const QString& prompt, int style,
                                                        const QString& title)
{
    auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
    box->setWindowTitle(promptTitle(title));
    box->setTextFormat(Qt::PlainText);
    box->setText(promptText(prompt));
    box->setIcon(iconOf(style));
    const QList<ButtonSpec> specs = buttonsOf(style & 7);
    QList<QPushButton*> made;
    for (const ButtonSpec& s : specs) {
        QPushButton* b = box->addButton(s.button);
        b->setProperty(kAnswerProperty, s.answer);
        made.append(b);
        // A lone button also answers Escape and the close box, so a box with only OK gives OK
        // however it ends.
        if (s.answer == vb::Cancel || specs.size() == 1)
            box->setEscapeButton(b);
    }
    // Bits 8 and 9 hold the default button's index: 256 gives 1, the second button. An index past
    // the end, such as 2 (from 512) with only Yes and No, falls back to the first.
    const int defaultIndex = (style & 768) / 256;
    box->setDefaultButton(made.value(defaultIndex, made.first()));
    return box;
}

int QtPrompts::answerOf(const QMessageBox& box, const QAbstractButton* clicked)
{
    if (clicked)
        return clicked->property(kAnswerProperty).toInt();
    // Closed without a button: the escape button's answer, as Escape would give.
    const QAbstractButton* esc = box.escapeButton();
    return esc ? esc->property(kAnswerProperty).toInt() : vb::Cancel;
}

int QtPrompts::msgBox(const QString& prompt, int style, const QString& title)
{
    // Declared first so that it is destroyed last: the window is noted before the box exists and
    // activated after the box is gone.
    const ActiveAgainAfter activeAgain;
    std::unique_ptr<QMessageBox> box = buildMessageBox(prompt, style, title);
    ArrowWhileBusy arrow(m_busyDepth > 0);
    box->exec();
    return answerOf(*box, box->clickedButton());
}

QString QtPrompts::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const ActiveAgainAfter activeAgain;
    bool ok = false;
    ArrowWhileBusy arrow(m_busyDepth > 0);
    const QString text = QInputDialog::getText(QApplication::activeWindow(), promptTitle(title),
                                               promptText(prompt), QLineEdit::Normal, defaultText, &ok);
    // Cancel gives a null string; isEmpty() does not tell it from an accepted empty text.
    return ok ? text : QString();
}

QString QtPrompts::openFileName(const QString& title, const QString& folder, const QString& filter)
{
    const ActiveAgainAfter activeAgain;
    ArrowWhileBusy arrow(m_busyDepth > 0);
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), promptTitle(title), folder, filter);
}

QString QtPrompts::saveFileName(const QString& title, const QString& folder, const QString& filter)
{
    const ActiveAgainAfter activeAgain;
    ArrowWhileBusy arrow(m_busyDepth > 0);
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), promptTitle(title), folder, filter);
}

QString QtPrompts::saveFileNameWithSuffix(const QString& title, const QString& folder, const QString& filter,
                                         const QString& defaultSuffix)
{
    const ActiveAgainAfter activeAgain;
    ArrowWhileBusy arrow(m_busyDepth > 0);
    // The static chooser takes no default suffix; the dialog adds it to a name without a ".".
    QFileDialog dialog(QApplication::activeWindow(), promptTitle(title), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : withDefaultSuffix(chosen.first(), defaultSuffix);
}

QString QtPrompts::folderName(const QString& title, const QString& folder)
{
    const ActiveAgainAfter activeAgain;
    ArrowWhileBusy arrow(m_busyDepth > 0);
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), promptTitle(title), folder);
}

void QtPrompts::setBusy(bool busy)
{
    // Qt stacks override cursors, so each "on" is matched by one "off"; an extra "off" is ignored.
    if (busy) {
        ++m_busyDepth;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0) {
        --m_busyDepth;
        QApplication::restoreOverrideCursor();
    }
}

int QtPrompts::runModal(QWidget* w)
{
    const ActiveAgainAfter activeAgain;
    // Not the free runModal(): that goes to the installed runner, which is this object once
    // installed, and would recurse without end.
    return runModalInLocalLoop(w);
}

void installQtPrompts()
{
    // Static because the modal runner is kept as a bare pointer; a second call installs the same
    // object with its busy depth intact.
    static QtPrompts p;
    installPrompts(&p);
    installModalRunner(&p);
}
