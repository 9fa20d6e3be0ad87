#pragma once

#include <QString>

// The store's steps of the program's start-up (runStartup in app/startup.h runs them in order).

// The setup half: program and base folder, the root copy read (first-run defaults written when it is
// missing or damaged), getsetup, a meet folder element that names no data folder replaced by "data1"
// and saved, and the meet folder created. Sets MeetFolder.
void prepareStartupSetup();

// The report zoom of start-up: element 30 when its value lies strictly between 10 and 120, else 87.
int printSizePercentOf(const QString& element30);
