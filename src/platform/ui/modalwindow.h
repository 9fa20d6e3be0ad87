#pragma once

#include "platform/ui/basewindow.h"
#include "platform/ui/modalrunner.h"

// A window with no arguments, opened by name: its factory, and a command of the same name that shows
// it modally as loaded and unloads it when it has closed.
template <class T> void registerModalWindow(const char* name)
{
    WindowRegistry::registerFactory(QString::fromLatin1(name), [] { return new T; });
    WindowRegistry::setCommand(QString::fromLatin1(name), [] {
        T* w = form<T>();
        runModal(w);
        if (w->isLoaded())
            w->unloadWindow();
    });
}
