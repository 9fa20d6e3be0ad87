#pragma once

#include <QApplication>

// The program's application object. Its event delivery is the last line of defence: an exception
// that a command let through (a database error, memory exhausted) is reported to the director, and
// the program goes on with its windows as they were, rather than ending with everything unsaved.
// Commands that write catch and report their own failures first (platform/savefailure.h); this
// catches what they missed.
class CorvalenApplication : public QApplication
{
    Q_OBJECT
public:
    CorvalenApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

inline constexpr const char* UnexpectedErrorTitle = "Unexpected Error";
inline constexpr const char* UnexpectedErrorText =
    "The last command stopped before it was done:\r%1\r\rCorvalen goes on; what that command had not "
    "saved yet must be entered again.";
inline constexpr const char* OutOfMemoryReason = "There was not enough memory to finish it.";
inline constexpr const char* UnknownErrorReason = "An error of unknown kind.";
