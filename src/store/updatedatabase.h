#pragma once

#include <QDate>
#include <QString>

// Brings the current meet's database (the meet folder named by the setup file) up to the tables,
// fields and data conventions the rest of the system expects, then compacts it. Main computer
// (NetworkUserLevel 1) only; elsewhere it returns at once. Asks and reports nothing: a change the
// database refuses is skipped. Every step that is still needed runs on every pass, decided by
// looking at the schema, so a second pass changes nothing. FullSchemaUpdate is accepted from the
// callers but no longer changes what runs.
void UpdateDatabase();

// The meet's date in a stored text, read in the pattern of dateFormat ("mm/dd/yyyy" or
// "dd/mm/yyyy"; month first when empty) or as an ISO date. Invalid QDate when it reads as none.
QDate ReadDateText(const QString& text, const QString& dateFormat);
