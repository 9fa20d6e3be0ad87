#include "results/ui/typingwatch.h"

#include "platform/ui/grid.h"
#include "results/resultsstate.h"
#include "store/notifier.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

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

// A key that starts a command rather than typing into a cell or a box. AltGr (Ctrl with Alt) types.
bool commandKey(const QKeyEvent& k)
{
    const Qt::KeyboardModifiers m = k.modifiers();
    const bool altGr = (m & Qt::AltModifier) && (m & Qt::ControlModifier);
    if (!altGr && (m & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
        return true;
    return (k.key() >= Qt::Key_F1 && k.key() <= Qt::Key_F35) || k.key() == Qt::Key_Escape;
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
    if (Grid* g = gridOf(QApplication::focusWidget()); g && g->editing())
        return true;
    return m_sinceKey.isValid() && m_sinceKey.elapsed() < g_quietMs;
}

bool TypingWatch::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !screenOpen() || qobject_cast<QMessageBox*>(w->window()))
        return false;
    if (type == QEvent::KeyPress) {
        if (commandKey(*static_cast<QKeyEvent*>(event)))
            m_sinceKey.invalidate();
        else
            m_sinceKey.start();
        return false;
    }
    // A click on a cell moves the typing on; one on a box is where it goes next; any other starts a
    // command.
    if (!gridOf(w) && !inTextBox(w))
        m_sinceKey.invalidate();
    return false;
}

void installTypingWatch()
{
    static QPointer<TypingWatch> watch;
    if (watch || !qApp)
        return;
    watch = new TypingWatch(qApp);
    qApp->installEventFilter(watch);
    notifier().directorTyping.answer([] { return watch && watch->typing(); });
}
