#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;

// What the director has before him, for the messages that come from outside (a console's heat):
//
// typing() - the director's typing on the results screen and in the windows it opens (the splits and
// backup times windows, the timer panel's boxes), as notifier().directorTyping reports it: a grid
// cell's editor is open, a text box holds the focus with text typed in it since it took the focus,
// or a key reached them within the quiet time and no command ran since (a button or another control
// clicked or reached by its access key, a function key, an Alt or Ctrl chord; Shift, Ctrl or Alt
// pressed alone is neither a command nor a key). A key or click that puts the focus in a box where a
// number or a time is typed counts as a typed key, not a command: F9 and Alt+E (the event box), a
// click on a text box or a list box of choices (the timer panel's boxes, the insert panel's team
// box). A click on another cell of a grid is a move, not a command. Keys to a box of the program are
// not the screen's. Nothing is typing while the screen is closed.
//
// reading() - as notifier().directorReading reports it, on any screen: the active modal window is a
// box of the program (a message box, an input box, a file chooser) other than the console road's
// own, one of the windows the results screen opens for typing (the splits window, the backup times
// window) is open, or one of them closed within the quiet time.
class TypingWatch final : public QObject
{
public:
    explicit TypingWatch(QObject* parent);

    bool typing() const;
    bool reading() const;

    // The quiet time after the last key, or after a box closed, 2 s; tests shorten it. Returns the
    // previous value.
    static int setQuietMs(int milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer m_sinceKey;     // invalid when no key came since the last command
    QElapsedTimer m_sinceBox;     // since a box or typing window closed; invalid when none did
    QPointer<QWidget> m_typedBox; // the text box typed in since it took the focus
};

// Watches the whole application from now on and answers notifier().directorTyping and
// notifier().directorReading (once; later calls do nothing).
void installTypingWatch();
