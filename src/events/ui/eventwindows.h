#pragma once

#include <QString>

// The event list editor's windows: registers them with the window registry, and the main menu's
// "mnuEvents" command (also reachable as "eventlist") that shows the list.
void registerEventWindows();

// Prints the event list through its report template (zarnevents1 or zarnevents2).
void printEventListReport(const QString& templateName);
