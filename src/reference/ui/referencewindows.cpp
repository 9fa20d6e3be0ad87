#include "reference/ui/referencewindows.h"

#include "platform/ui/basewindow.h"
#include "platform/ui/modalrunner.h"
#include "reference/ui/frmcut.h"
#include "reference/ui/frmtimestandard.h"
#include "reference/ui/records.h"
#include "reference/ui/sponsors.h"

namespace
{
// A modal editor with no arguments: shown as loaded, unloaded when it has closed.
template <class T> void showModal()
{
    T* w = form<T>();
    runModal(w);
    if (w->isLoaded())
        w->unloadWindow();
}

template <class T> void registerWindow(const char* name)
{
    WindowRegistry::registerFactory(QString::fromLatin1(name), [] { return new T; });
    WindowRegistry::setCommand(QString::fromLatin1(name), [] { showModal<T>(); });
}
} // namespace

void registerReferenceWindows()
{
    // The event list editor's buttons open these by name.
    registerWindow<frmcut>("frmcut");
    registerWindow<frmtimestandard>("frmtimestandard");
    registerWindow<Records>("Records");
    registerWindow<sponsors>("sponsors");
    // The time standards screen opens its dialogs; registered so that they open by name too.
    WindowRegistry::registerFactory(QStringLiteral("FrmAddACut"), [] { return new FrmAddACut; });
    WindowRegistry::registerFactory(QStringLiteral("FrmEditCut"), [] { return new FrmEditCut; });
}
