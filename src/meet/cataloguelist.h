#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class Database;

// The meet list of "Select a Meet": one row per meet folder whose setup file counts more than 80
// elements and whose meet date reads as a date, kept in the report scratch table HSTABLE of the
// current meet database (Message1 the number, Date the date, Text2 the name, Text3 the course). The
// meet date (element 2) is read with a two- or four-digit year, in the day and month order of that
// meet's own setup (element 79).

// Sort columns 1 number, 2 date, 3 name, 4 course; order 1 descending, 0 ascending.
struct MeetListSort {
    int column = 1;
    int order = 1;
};
// Element 68: the column and the order, each left-justified in 5 characters.
QString meetListSortElement(const MeetListSort& sort);
// The sort that element 68 holds, or false when it holds none (not 10 characters, out of range).
bool readMeetListSort(const QString& element, MeetListSort& sort);

// Empties HSTABLE (adding its Date field or the table when missing) and writes one row per meet.
// Returns the number of rows. Throws DbError when the table cannot be written.
int fillMeetList(Database& db);
// Refills HSTABLE of the current meet database (opened first when none is open) and gives the
// handle to read the list through: ReportDatabase, or MeetDatabase when there is none; null when
// no database is open. A list that cannot be written is logged and keeps its previous rows.
std::shared_ptr<Database> refreshMeetList();

// The query of the list in its sort order, columns message1, the date as text in dateFormat
// ("mm/dd/yyyy" or "dd/mm/yyyy"), text2, text3.
QString meetListSql(const MeetListSort& sort, const QString& dateFormat);

// OK on meet n: the setup is read from DATA<n>, element 29 and MeetFolder name it, the sort goes into
// element 68, the setup is saved into both copies and the database opened.
void activateMeet(int n, const MeetListSort& sort);

// The "Select  An Existing Meet" command (mnuSelectMeet). selectmeet is the list's selectmeet(mode):
// it shows the list and sets mode to the chosen number, -1 after Cancel, 0 otherwise. Whatever it
// returns, the current meet is then brought up to date, its DQ list refilled and its setup opened.
void mnuSelectMeet_Click(const std::function<void(qint16& mode)>& selectmeet);
