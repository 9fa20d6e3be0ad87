#pragma once

// Answers the notifier's requests of the web sync (CheckSyncAthletes). Called once by
// registerAreaWindows().
void registerSyncWindows();
