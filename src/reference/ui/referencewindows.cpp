#include "reference/ui/referencewindows.h"

#include "platform/ui/basewindow.h"
#include "platform/ui/modalrunner.h"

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

template <class T> [[maybe_unused]] void registerWindow(const char* name)
{
    WindowRegistry::registerFactory(QString::fromLatin1(name), [] { return new T; });
    WindowRegistry::setCommand(QString::fromLatin1(name), [] { showModal<T>(); });
}
} // namespace

void registerReferenceWindows()
{
    // The event list editor's buttons open these by name.
}
