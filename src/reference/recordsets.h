#pragma once

#include "platform/gridarray.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The record sets of the meet (table records, one row per event row of a set, NAMEE the set's name)
// and the state of the "Records" window that edits them. No widgets: the window shows `rows` in its
// grid and the set names in its list, and calls one function per command.

namespace recordsmsg
{
inline constexpr const char* Caption = "Records";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* CreateFirstNovice = "Click CREATE NEW RECORD to begin creating records.";
inline constexpr const char* CreateFirst = "Click CREATE RECORD to begin creating records.";
inline constexpr const char* MaxSets = "Maximum of 6 records allowed.";
inline constexpr const char* ConflictTitle = "Conflict";
inline constexpr const char* Conflict = "You must choose a name different from an existing record.";
inline constexpr const char* DeleteTitle = "DELETE?";
inline constexpr const char* Delete1 = "PERMANENTLY DELETE Records called: ";
inline constexpr const char* Delete2 = "Are you sure you want to PERMANENTLY DELETE Records called: ";
inline constexpr const char* RenameTitle = "Rename";
inline constexpr const char* RenamePrompt = "Enter the new name for:  %1.\r\rLimit is 20 characters.";
inline constexpr const char* RenameConfirm = " Rename \r\r   %1\r\r as \r\r   %2?";
inline constexpr const char* RemindersTitle = "Reminders";
inline constexpr const char* Exported = "Records successfully exported to %1.";
inline constexpr const char* CorrectTitle = "CORRECT?";
inline constexpr const char* CancelledTitle = "Camcelled";
inline constexpr const char* NameInUse = "There is already a set of records under the name: %1.\rImport has been stopped.";
inline constexpr const char* Imported = " %1  Records have been imported. Check them carefully and edit as needed.";
inline constexpr const char* LinesTooShort = "%1 line(s) of the file were not imported: too few fields.";
inline constexpr const char* NothingToImport = "The file %1 holds no record: there is nothing to import.";
inline constexpr const char* NoRecordName =
    "The first line of the file holds no Record Name. Nothing has been imported.";
inline constexpr const char* NoRecords = "No Records entered yet";
inline constexpr const char* BadMonth = "Please enter correct Month.";
inline constexpr const char* BadDay = "Please enter correct Day.";
inline constexpr const char* BadYear = "Please enter correct Year.";
inline constexpr const char* NotRelay = "Not a RELAY event";
inline constexpr const char* NotSaved = "The record set";
inline constexpr const char* FileNotWritten = "The file %1 could not be written: the disk may be full, or the folder read-only.";
inline constexpr const char* FileNotRead = "The file %1 could not be read.";
inline constexpr const char* Template = "zarnrecords";
} // namespace recordsmsg

// Grid columns (values 0-15 of a row).
enum RecordColumn : int {
    RecEvent = 0,
    RecSub = 1,
    RecDesc = 2,
    RecFirst = 3,
    RecLast = 4,
    RecTeam = 5,
    RecTime = 6,
    RecMonth = 7,
    RecDay = 8,
    RecYear = 9,
    RecRelay1 = 10,
    RecRelay4 = 13,
    RecLow = 14,
    RecHigh = 15,
    RecordColumnCount = 16,
};

inline constexpr int MaxRecordSets = 6;

// The window's state, shared by the grid procedures and the commands.
struct RecordsScreen {
    QStringList EventLines; // FillEventList lines, element 0 empty, 1..EventRowCount
    int EventRowCount = 0;
    QString ShownSetName;
    bool ListBusy = false;
    GridArray rows; // rows 1..EventRowCount, columns 0..15
    // Rows of the shown set for event rows the meet does not have (an import can hold them): kept
    // as read, and written back by SaveGrid.
    QList<QVariantList> otherRows;
    QString lastPath; // the last file chosen for export or import
};

// Opening: counts the event rows, reads the event lines, deletes the rows of no set.
void openRecordsScreen(RecordsScreen& s);
// The distinct set names in name order (the set list).
QStringList recordSetNames();

// Shows the set ShownSetName: one grid row per event row, each filled from the set's row of the
// same event number and sub. listEmpty: the set list holds no name (the reminder is shown).
void SetGrid(RecordsScreen& s, bool listEmpty);
// Rewrites the shown set from the grid in one transaction; false (reported) when it failed.
bool SaveGrid(RecordsScreen& s);

// The check of a cell the director leaves: returns the value to store (empty when refused, with its
// message). A relay name refused on an individual event empties the row's four relay cells too.
QString checkRecordCell(RecordsScreen& s, int gridRow, int col, const QString& typed);

// Commands. Each returns false when it was refused or failed (told to the director).
// Creation, after the name box was shown: name as typed. Returns the name to add to the list.
enum class CreateOutcome { Created, Conflict, Empty, Failed };
CreateOutcome createRecordSet(RecordsScreen& s, const QString& typed);
bool deleteRecordSetAsked(const QString& name, bool& deleted);
// Asks the new name and renames; newName the stored name when done.
bool renameRecordSetAsked(const QString& oldName, QString& newName);
bool exportRecordSet(RecordsScreen& s, const QString& name);
bool importRecordSet(RecordsScreen& s, int setCount);
bool printRecordSet(const QString& name);

// The file's time field (digits, last two hundredths) as the stored time text, or for a diving
// event as the score with two decimals; empty for no time.
QString importedRecordTime(const QString& field, bool diving = false);
// The stored time text as the file's digits.
QString exportedRecordTime(const QString& time);
