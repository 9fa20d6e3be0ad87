#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The meet list of the base folder: one fixed-column line per meet slot DATA<n> (n = 1..MaxMeets)
// whose folder holds a meet database.
//
// Listing changes nothing: each slot's database is opened read-only on its own handle and closed
// again; no folder, database or setup file is created or written, and the current meet's handle,
// SetupValues (saved or not) and element 29 stay exactly as they were.

// The meet list line: folder name 1-7, slot number 8-12, meet name 13-62 ("??????????????" when it
// has fewer than 4 characters), start date 63-72 written with dateFormat ("mm/dd/yyyy" or
// "dd/mm/yyyy"); a date that cannot be read (invalid start) shows "01/01/2001".
QString meetListLine(int slot, const QString& name, const QDate& start, const QString& dateFormat);

// The meet's start date from a `start` value as the file holds it: a Date field, or, in an older
// layout, a text ("2024-03-15", "3/15/2024", "03/15/2024 00:00:00"). An invalid date when it cannot
// be read (missing, no "/" or "-", shorter than 8 characters, not a real day).
QDate meetStartDate(const QVariant& start);

// "Getting Meets   " + the whole percent of slot/maxMeets written as "###" (no digit for 0) + "%".
int meetListPercent(int slot, int maxMeets);
QString meetListCaption(int slot, int maxMeets);

// Told before each slot is visited, with the slot's percent and caption. May be empty.
using MeetListProgress = std::function<void(int percent, const QString& caption)>;

// The main window's progress box `pb`: the list draws each slot's percent and caption on it before
// visiting the slot (which shows it) and hides it when done.
class MeetListProgressBox
{
public:
    virtual ~MeetListProgressBox() = default;
    virtual void draw(int percent, const QString& caption) = 0;
    virtual void hide() = 0;
};
// Installs the box (not owned; nullptr: none) and returns the one it replaced.
MeetListProgressBox* installMeetListProgressBox(MeetListProgressBox* box);
MeetListProgressBox* meetListProgressBox();

// Fills list (indexes 0..MaxMeets, all empty but 1..count) and count, drawing its progress on the
// installed box and telling `progress`. When NetworkUserLevel is 1, BasePath becomes the program
// folder first; an operator lists the main computer's meets. Slots whose database is missing or does
// not open are left out; no error reaches the caller.
void GetMeetList(qint16& count, QStringList& list, const MeetListProgress& progress = {});
