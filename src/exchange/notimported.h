#pragma once

#include <QString>

#include <vector>

class Database;

// The list of entries an import did not take (the SD3 import, the merge and the comma-delimited
// entries import), printed through "zarncomma" under its own title; the entry file previews share
// that template under theirs. Every list carries the event number the same way, in EVNUM.
namespace notimportedmsg
{
inline constexpr const char* Title = "Entries Not Imported";
} // namespace notimportedmsg

struct NotImportedRow {
    QString namee;
    QString age;
    QString event;     // the event as the file or the meet names it
    qint64 number = 0; // the event number the line carries
    QString team;
    QString initials;
    QString sex;
    QString group;
    QString record4;
};

// EVNUM of a row: the number as text, a single blank for none.
QString notImportedEventNumber(qint64 number);

// Empties hstable of `report` and writes the rows in their order, each marked as a not-imported row
// (MESSAGE1 holds the list's title) so that the template prints that title.
void writeNotImportedRows(Database& report, const std::vector<NotImportedRow>& rows);
