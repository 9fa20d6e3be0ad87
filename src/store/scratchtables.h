#pragma once

#include <QString>

class Database;

// Report scratch tables rebuilt by every run that writes them (every initialize drops and creates
// them anew, so nothing reads them after a restart) need not share the meet file's durable commits.
// This gives the connection of `db` a temporary table of that name, with the main table's own
// definition, which shadows the main one for every statement of the connection (a temporary table is
// found before one of the main file). The meet's own tables keep their journal and synchronous
// settings; only the scratch rows stop costing a sync of the meet file at each commit. Nothing happens
// when the connection has the temporary table already or the main file has no such table.
void useTemporaryScratchTable(Database& db, const QString& table);
