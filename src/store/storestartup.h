#pragma once

// The store's part of the program's start-up, in the order the main window runs it. Core code, so
// that it runs (and is tested) without windows.

// The setup half: program and base folder, the root copy read (first-run defaults written when it is
// missing or damaged), getsetup, a meet folder element that names no data folder replaced by "data1"
// and saved, and the meet folder created. Sets MeetFolder.
void prepareStartupSetup();
