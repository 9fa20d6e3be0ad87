/*
 * Filters key presses for the whole application and gives the handlers around the receiving widget
 * the first say over each. A key that passes is sent on from inside the filter, so the same filter
 * meets it again; m_delivering holds the events in that state and lets them through.
 * ensureInstalled does nothing until a QApplication exists, so it has to be called after that.
 */
#include "platform/ui/keyrouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

void KeyRouter::ensureInstalled()
{
    // The application owns the router as its parent. The QPointer clears when the router is
    // deleted, so a later application gets a new one.
    static QPointer<KeyRouter> router;
    if (!router && qApp) {
        router = new KeyRouter(qApp);
        qApp->installEventFilter(router);
    }
}

int keyForAscii(int keyAscii)
{
    switch (keyAscii) {
    case 8:
        return Qt::Key_Backspace;
    case 9:
        return Qt::Key_Tab;
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    default:
        break;
    }
    if (keyAscii >= 'a' && keyAscii <= 'z')
        return Qt::Key_A + (keyAscii - 'a');
    // Qt's key codes for the rest of Latin-1 are the (upper case) characters themselves.
    return QChar(char16_t(keyAscii)).toUpper().unicode();
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A key we deliver ourselves, or one being passed on to a parent: leave it alone.
    if (std::find(m_delivering.begin(), m_delivering.end(), event) != m_delivering.end())
        return false;

    auto* receiver = static_cast<QWidget*>(watched);
    std::vector<KeyHandler*> handlers;
    // Inserting at the front turns the walk from the receiver up to its window into
    // outermost-first order.
    for (QWidget* w = receiver; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto* h = dynamic_cast<KeyHandler*>(w);
        if (h && h->wantsKeysOf(receiver))
            handlers.insert(handlers.begin(), h);
    }
    if (handlers.empty())
        return false;

    auto* key = static_cast<QKeyEvent*>(event);
    int keyCode = key->key();
    QString text = key->text();
    bool changed = false;
    QPointer<QWidget> guard(receiver);
    for (KeyHandler* h : handlers) {
        int k = keyCode;
        h->routeKeyDown(k, key->modifiers());
        if (k == 0)
            return true;
        if (k != keyCode) {
            keyCode = k;
            changed = true;
        }
        if (!guard)
            return true;
    }
    if (!text.isEmpty()) {
        for (KeyHandler* h : handlers) {
            const int original = text.at(0).unicode();
            int a = original;
            h->routeKeyPress(a);
            if (a == 0)
                return true;
            if (a != original) {
                text = QString(QChar(char16_t(a)));
                keyCode = keyForAscii(a);
                changed = true;
            }
            if (!guard)
                return true;
        }
    }

    if (!changed) {
        // A stack, because handling this key can run a nested event loop whose keys come through
        // here too.
        m_delivering.push_back(event);
        QApplication::sendEvent(receiver, event);
        m_delivering.pop_back();
    } else {
        QKeyEvent replacement(QEvent::KeyPress, keyCode, key->modifiers(), text, key->isAutoRepeat());
        m_delivering.push_back(&replacement);
        QApplication::sendEvent(receiver, &replacement);
        m_delivering.pop_back();
    }
    // The inner delivery has already gone up the parents; an ignored original would make Qt offer
    // the key to them again.
    event->accept();
    return true;
}
