#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Database;

// The meet catalogue: the meets of the base folder, one folder data<N> each (N = 1..MaxMeets, no
// leading zeros). Folder names are matched without regard to case everywhere; folders this program
// makes are spelt "data<N>".

inline constexpr const char* TooManyMeetsTitle = "Too many meets";
// "You already have 999 meets. Choose to delete a meet, then add a new one."
QString tooManyMeetsText();

// "data<n>" (lower case, as this program makes them) or "DATA<n>" (as the list and the deletion name
// them).
QString meetFolderName(int n, bool capitals = false);
// The number of a meet folder name "data<N>" (any case, 1..MaxMeets, no leading zero), else 0.
int meetFolderNumber(const QString& name);
// The real path of a meet folder under BasePath (found case-blind), or BasePath/<name> when missing.
QString meetFolderPath(const QString& name);
// The meet database of a folder: <folder>/<folder>.mdb found case-blind (the path as it would be
// when missing).
QString meetDatabaseFile(const QString& folderName);

// The number of the first folder data<N> that holds no database data<N>.mdb (new meet, clone),
// passing over a file or link of that name; 0 when all MaxMeets are taken.
int firstFreeMeetNumber();
// The number of the first N for which nothing named data<N> exists at all (restore); 0 when none.
int firstUnusedMeetNumber();
// Makes the folder data<n> under BasePath unless a folder of that name (any case) is there. True
// when the folder exists afterwards; `made` tells whether this call made it.
bool makeMeetFolder(int n, bool* made = nullptr);

// A setup file's count line and the next lines, as far as they can be read (nothing when the file
// cannot be opened). Reads only the head of the file.
QStringList readSetupHead(const QString& file, int lines);

// A meet of the base folder whose setup file counts more than 80 elements.
struct CataloguedMeet {
    int number = 0;
    QString folder;   // "DATA<n>"
    QStringList head; // count line, then elements 1.. as far as asked
};
// The meets of the base folder in folder-number order, each with the first `headLines` lines of its
// setup file (the count line included). A meet counts when its count line is above 80 and the file
// has at least `headLines` lines.
QList<CataloguedMeet> catalogueMeets(int headLines);

// Removes the files that lie directly in `folder` (not its subfolders) and then the folder, when
// `folder` is a meet folder data<N> lying directly in BasePath and is no link. Returns what could not
// be removed (file names, and the folder itself last), empty when everything went.
QStringList removeMeetFolder(const QString& folderName);

// Switches syncing off and announces it (syncSwitched).
void switchSyncOff();
// The current meet is another one: announced once (currentMeetChanged: the main window's title and
// counts follow); with `checkSetup` the meet setup then opens for the director to check the meet.
void meetSwitched(bool checkSetup);
