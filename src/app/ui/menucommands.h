#pragma once

#include <QString>

#include <functional>

// The screens that the main window's menu opens, by the menu item's name ("mnusetup", "mnuevents"…).
// The main window runs a command's own checks (start-up busy, permission, data present) and then
// calls the handler that the screen's area registered here; an item without a handler shows a
// plain "not available yet" notice.
using MenuHandler = std::function<void()>;

void setMenuHandler(const QString& menuName, MenuHandler handler);
MenuHandler menuHandler(const QString& menuName);

// Registers the handlers of every area. Each area adds one call here (see areawindows.cpp);
// the main window calls it once before its menu is used.
void registerAreaWindows();
