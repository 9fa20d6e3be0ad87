#pragma once

#include <QtGlobal>

#include <functional>

// The event list editor's windows: registers the main menu's "mnuEvents" handler.
void registerEventWindows();

// Opens the sub-age-group window (FrmMultiEvent) for an event modally and returns when it has
// closed; the window reads the event's age range itself. The sessions windows define it in their
// own file (or install an opener); the default here, used until then, says it is not available.
void openMultiEvent(qint16 eventNumber);
void setMultiEventOpener(std::function<void(qint16 eventNumber)> opener);

// Opens the sessions editor (FrmSetSequences) modally; the same arrangement as openMultiEvent.
void openSetSequences();
void setSetSequencesOpener(std::function<void()> opener);

// The editors of cut times, time standards, event messages and records (frmcut, frmtimestandard,
// sponsors, Records), each modal; installed by their own area under these names.
void openEventDataEditor(const char* windowName);
void setEventDataEditorOpener(const char* windowName, std::function<void()> opener);

// The leaving steps that other areas own: the backup notice, the session check and the masters
// windows. Each is optional; without one the step is passed over.
struct EventListExitHooks {
    std::function<void()> backupReminder;
    std::function<void()> checkSequences;
    std::function<void()> mastersPreference;
    std::function<void()> mastersAges;
};
EventListExitHooks& eventListExitHooks();

// Prints the event list through its report template (zarnevents1 or zarnevents2).
void printEventListReport(const QString& templateName);
