#pragma once

#include <QString>

// The store's part of the program's start-up, in the order the main window runs it. Core code, so
// that it runs (and is tested) without windows.

// The setup half: program and base folder, the root copy read (first-run defaults written when it is
// missing or damaged), getsetup, a meet folder element that names no data folder replaced by "data1"
// and saved, and the meet folder created. Sets MeetFolder.
void prepareStartupSetup();

// The store's steps of the start-up on this computer (network user level 1): prepareStartupSetup,
// initialize, savesetup and OpenDB, the meet folder's own setup copy, repair, the setup
// normalisation, SetMeetVars, the lanes check, FILLDQ and SETNetworkPaths. The schema update and
// the provisional sync ids are left to the program's start-up (runStartup), which runs them too.
// StartupBusy is set while it runs. A failing database step is skipped; the rest still runs.
void startupStore();

// The report zoom of start-up: element 30 when its value lies strictly between 10 and 120, else 87.
int printSizePercentOf(const QString& element30);
