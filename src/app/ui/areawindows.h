#pragma once

// Registers the windows, commands and answers of every area (each area's own registration function),
// so that any screen reaches them by name and the notifier's requests are answered. The main window
// calls it once before its menu is used; calling it again registers the same anew.
void registerAreaWindows();
