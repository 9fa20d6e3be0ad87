#include "app/ui/corvalenapplication.h"

#include "platform/prompts.h"
#include "platform/savefailure.h"

#include <QDebug>

#include <exception>
#include <new>

namespace
{
void report(const QString& why)
{
    // A report that itself fails (or an error inside its own message box) must not recurse.
    static bool reporting = false;
    qCritical().noquote() << "Unexpected error:" << why;
    if (reporting)
        return;
    reporting = true;
    try {
        MsgBox(QString::fromLatin1(UnexpectedErrorText).arg(why), vb::Critical,
               QString::fromLatin1(UnexpectedErrorTitle));
    } catch (...) {
    }
    reporting = false;
}
} // namespace

CorvalenApplication::CorvalenApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CorvalenApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        report(QString::fromLatin1(OutOfMemoryReason));
    } catch (const std::exception& e) {
        report(failureReason(e)); // a database error in the director's words
    } catch (...) {
        report(QString::fromLatin1(UnknownErrorReason));
    }
    return false;
}
