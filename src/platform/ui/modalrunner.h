#pragma once

class QWidget;

// Showing a window modally is a prompt like any other: the program runs it in a local event loop,
// a test runs a script against it. runModal() below is the only place a window is shown modally.
class ModalRunner
{
public:
    virtual ~ModalRunner() = default;

    // Shows w modally and returns once it is hidden, closed or destroyed. Returns the dialog's
    // result code for a QDialog (0 when it was closed), 0 for any other widget.
    virtual int runModal(QWidget* w) = 0;
};

// The installed runner; without one, the program's own (a real local event loop).
ModalRunner& modalRunner();

// Installs r (not owned; nullptr restores the program's own). Returns the one it replaced.
ModalRunner* installModalRunner(ModalRunner* r);

// Shows w modally through the installed runner.
int runModal(QWidget* w);

// The program's way of showing w modally (QDialog::exec, or a local event loop for other widgets);
// for runners that wrap it.
int runModalInLocalLoop(QWidget* w);
