#pragma once

// Registers the web sync's windows and menu commands and answers the notifier's requests it owns. Called once by
// registerAreaWindows().
void registerSyncWindows();
