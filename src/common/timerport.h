#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CommPort;

// The timing-console port set-up, shared by start-up and every timer window.

// Gives the timer port (serialPorts().timerPort) the line settings of the timer type in setup
// element 14 (position 2 the type code, positions 3-4 the port number) and opens it; closes it for
// a type without a port. reportErrors 0 = silent (a failing step is skipped), otherwise the first
// failing step ends the set-up with the "Error opening port" message. Sets serialPorts().TimerPort.
void OpenTimerPort(const qint16& reportErrors);

// The same on a given port.
void OpenTimerPort(CommPort& port, qint16 reportErrors);

// The fixed wait between the steps of a port set-up: 0.2 seconds, during which no event runs.
void Pause();

// Tests shorten the wait (never the program). Returns the previous length.
int setPauseMilliseconds(int milliseconds);

// When OpenTimerPort mends an out-of-range port number it saves the setup through this (the main
// window installs the store's savesetup). Without one nothing is saved.
void setTimerPortSetupSaver(std::function<void()> saver);

// Finds, in the timer-file folder (setup element 46), the race file that the wireless watches left
// for session `session` and race `race`: the name (without folder) of the first match by name, or
// the empty text after a message. `heat` must be above 0 but takes no part in the name. The boxes
// are read as numbers (race in four digits, session 1 to 999 in three): a box without one gives the
// message and no lookup, so no text of a box reaches the name.
void FindTimerFile(QString& fileName, const QString& race, const QString& heat, const QString& session);

// The one lookup of the timer-file folder that the race-file readers share: the name (without
// folder) of the first file, in name order, whose name matches `pattern` without regard to case;
// "?" stands for one character and "*" for any run. Empty when the folder is unset, unreadable or
// holds no such file. Patterns are built from numbers by the readers, never taken from a box.
QString FindTimerFolderFile(const QString& pattern);

// The timer-file folder as a path (relative names from the program folder, the case of an existing
// folder found); empty when unset.
QString TimerFileFolderPath();

// The files of the timer-file folder in name order, listed once.
QStringList TimerFolderFiles();

// Whether a file name matches a pattern of FindTimerFolderFile.
bool TimerFileNameMatches(const QString& name, const QString& pattern);
