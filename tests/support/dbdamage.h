#pragma once

#include <QString>

// Damage of the kind a crash, a failing disk or a network copy leaves in a meet database, made on a
// closed file through a connection of the test's own.

// Spoils the first page of `table` (its b-tree page header), so that the file still opens but the
// checks and any read of that table fail. False when the table was not found.
bool damageTablePage(const QString& databasePath, const QString& table);
