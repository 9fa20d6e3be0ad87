/*
 * Makes this group's windows reachable by name: each gets a factory in the registry, and three of
 * them also a command that runs the window modally and then unloads it.
 */
#include "reference/ui/standardswindows.h"

#include "platform/ui/modalrunner.h"
#include "reference/ui/frmtimestandard.h"
#include "reference/ui/records.h"
#include "reference/ui/sponsors.h"

namespace
{
// A window with no arguments: shown modally as loaded, unloaded when it has closed.
template <class T> void showModal()
{
    T* w = form<T>();
    runModal(w);
    // The window may have unloaded itself while it ran.
    if (w->isLoaded())
        w->unloadWindow();
}

template <class T> void registerWindow(const char* name)
{
    WindowRegistry::registerFactory(QString::fromLatin1(name), [] { return new T; });
    WindowRegistry::setCommand(QString::fromLatin1(name), [] { showModal<T>(); });
}
} // namespace

void registerStandardsWindows()
{
    registerWindow<frmtimestandard>("frmtimestandard");
    registerWindow<Records>("Records");
    registerWindow<sponsors>("sponsors");
    // These two get a factory alone, without a modal command.
    WindowRegistry::registerFactory(QStringLiteral("FrmAddACut"), [] { return new FrmAddACut; });
    WindowRegistry::registerFactory(QStringLiteral("FrmEditCut"), [] { return new FrmEditCut; });
}
