#pragma once

#include <QElapsedTimer>
#include <QObject>

// The director's typing on the results screen and in the windows it opens (the splits and backup
// times windows, the timer panel's boxes), as notifier().directorTyping reports it: a grid cell's
// editor is open, or a key reached them within the quiet time and no command ran since (a button or
// another control clicked, a function key, an Alt or Ctrl key). A click on another cell of a grid
// is a move, not a command. Keys to a message box are not the screen's. Nothing is typing while the
// screen is closed.
class TypingWatch final : public QObject
{
public:
    explicit TypingWatch(QObject* parent);

    bool typing() const;

    // The quiet time after the last key, 2 s; tests shorten it. Returns the previous value.
    static int setQuietMs(int milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer m_sinceKey; // invalid when no key came since the last command
};

// Watches the whole application from now on and answers notifier().directorTyping (once; later
// calls do nothing).
void installTypingWatch();
