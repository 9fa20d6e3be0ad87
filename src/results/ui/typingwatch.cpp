#include "results/ui/typingwatch.h"

#include "platform/ui/grid.h"
#include "platform/ui/keyrouter.h"
#include "results/resultsstate.h"
#include "store/notifier.h"
#include "timing/timerreceive.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace
{
int g_quietMs = 2000;

bool screenOpen()
{
    return resultsScreenHooks().state != nullptr;
}

// The grid that `w` belongs to (itself, its viewport or a cell's editor), or nullptr.
Grid* gridOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* g = qobject_cast<Grid*>(w))
            return g;
    return nullptr;
}

bool inTextBox(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

// A box where a number or a time is typed or a choice is made: a text box, or a list box of choices
// with its open list (whose window belongs to the box).
bool typingBox(QWidget* w)
{
    if (inTextBox(w))
        return true;
    for (; w; w = w->parentWidget())
        if (qobject_cast<QComboBox*>(w))
            return true;
    return false;
}

// A box of the program's prompts: a message box, an input box, a file chooser.
bool programBox(const QWidget* w)
{
    return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QInputDialog*>(w) ||
           qobject_cast<const QFileDialog*>(w);
}

// The windows the results screen opens for typing: the splits window and F12's backup times window.
bool typingWindow(const QWidget* w)
{
    return w->isWindow() &&
           (w->objectName() == QLatin1String("FRMSPLITT") || w->objectName() == QLatin1String("FormBackup"));
}

// F9 and Alt+E put the focus in the event box, where the event number is typed.
bool opensEventBox(const QKeyEvent& k)
{
    return k.key() == Qt::Key_F9 || (k.key() == Qt::Key_E && k.modifiers() == Qt::AltModifier);
}

// A key that starts a command rather than typing into a cell or a box. AltGr (Ctrl with Alt) types.
bool commandKey(const QKeyEvent& k)
{
    const Qt::KeyboardModifiers m = k.modifiers();
    const bool altGr = (m & Qt::AltModifier) && (m & Qt::ControlModifier);
    if (!altGr && (m & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
        return true;
    return (k.key() >= Qt::Key_F1 && k.key() <= Qt::Key_F35) || k.key() == Qt::Key_Escape;
}

// Shift, Ctrl, Alt or AltGr pressed alone: the first half of a chord, neither a command nor typing.
bool modifierAlone(const QKeyEvent& k)
{
    switch (k.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

// A key that changes the text of a box.
bool editsText(const QKeyEvent& k)
{
    if (k.key() == Qt::Key_Backspace || k.key() == Qt::Key_Delete)
        return true;
    const QString text = k.text();
    return !text.isEmpty() && text.at(0).isPrint();
}
} // namespace

TypingWatch::TypingWatch(QObject* parent) : QObject(parent) {}

int TypingWatch::setQuietMs(int milliseconds)
{
    const int previous = g_quietMs;
    g_quietMs = qMax(0, milliseconds);
    return previous;
}

bool TypingWatch::typing() const
{
    if (!screenOpen())
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (Grid* g = gridOf(focus); g && g->editing())
        return true;
    // A box typed in holds the typing as an open cell does, until the focus leaves it.
    if (focus && m_typedBox == focus)
        return true;
    return m_sinceKey.isValid() && m_sinceKey.elapsed() < g_quietMs;
}

bool TypingWatch::reading() const
{
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && programBox(modal))
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows)
        if (w->isVisible() && typingWindow(w))
            return true;
    return m_sinceBox.isValid() && m_sinceBox.elapsed() < g_quietMs;
}

bool TypingWatch::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::Shortcut && type != QEvent::Hide && type != QEvent::FocusOut)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    if (type == QEvent::Hide) {
        // The quiet time starts again when a box or typing window closes, on any screen; the console
        // road's own boxes do not count.
        if (w->isWindow() && (programBox(w) || typingWindow(w)) && !timerCollector().showing())
            m_sinceBox.start();
        return false;
    }
    if (type == QEvent::FocusOut) {
        // Another window or an open list taking the focus for a moment leaves the box typed in.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (w == m_typedBox && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            m_typedBox.clear();
        return false;
    }
    if (!screenOpen() || programBox(w->window()))
        return false;
    if (type == QEvent::Shortcut) {
        // An access key (Alt and a letter) reaches its control as a shortcut, not as a key: a
        // command, unless it takes the focus to a box (a label's buddy).
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->buddy() && typingBox(label->buddy()))
            m_sinceKey.start();
        else
            m_sinceKey.invalidate();
        return false;
    }
    if (type == QEvent::KeyPress) {
        const auto& k = *static_cast<QKeyEvent*>(event);
        if (modifierAlone(k))
            return false;
        if (opensEventBox(k)) {
            m_sinceKey.start();
        } else if (commandKey(k)) {
            m_sinceKey.invalidate();
        } else {
            m_sinceKey.start();
            if (inTextBox(w) && editsText(k))
                m_typedBox = w;
        }
        return false;
    }
    // A click on a cell moves the typing on; one on a box where a number, a time or a choice is
    // typed is where the typing goes next; any other starts a command.
    if (gridOf(w))
        return false;
    if (typingBox(w))
        m_sinceKey.start();
    else
        m_sinceKey.invalidate();
    return false;
}

void installTypingWatch()
{
    static QPointer<TypingWatch> watch;
    if (watch || !qApp)
        return;
    watch = new TypingWatch(qApp);
    // Installed after the windows' key router, so that it runs first (Qt runs the filter installed
    // last first) and sees the keys that a window takes as its own (F9, Alt+E, F12).
    KeyRouter::ensureInstalled();
    qApp->installEventFilter(watch);
    notifier().directorTyping.answer([] { return watch && watch->typing(); });
    notifier().directorReading.answer([] { return watch && watch->reading(); });
}
