#pragma once

#include <QObject>

#include <vector>

class QWidget;
class QKeyEvent;

// Something that sees a key before the widget it is meant for: a window with key preview, a grid
// (for its editors too). Setting keyCode or keyAscii to 0 swallows the key; changing it delivers the
// changed key instead. keyCode is Qt's key code; keyAscii is the character (13 Enter, 8 Backspace, 27
// Escape), as the system's handlers expect.
class KeyHandler
{
public:
    virtual ~KeyHandler() = default;
    // Whether this handler sees a key sent to receiver (a widget inside it, or itself).
    virtual bool wantsKeysOf(const QWidget* receiver) const = 0;
    virtual void routeKeyDown(int& keyCode, Qt::KeyboardModifiers shift) = 0;
    virtual void routeKeyPress(int& keyAscii) = 0;
};

// One application-wide filter: for each key press it asks the key handlers around the receiving
// widget, outermost first (all key-downs, then all key-presses), then delivers the key, unchanged,
// changed or not at all. Installed on first use; lives as long as the application.
class KeyRouter final : public QObject
{
public:
    static void ensureInstalled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    std::vector<QEvent*> m_delivering;
};

// The key code Qt gives for a typed character (Key_A for 'a', Key_Return for 13 ...).
int keyForAscii(int keyAscii);
