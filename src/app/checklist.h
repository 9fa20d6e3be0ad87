#pragma once

#include <QStringList>

class Database;

// The four point-value lines of the pre-meet check list for the meet's `points` table: individual
// and relay values above 0, highest first (equal values in table order), then two fixed lines.
QStringList checkListPointLines(Database& db);
// The same for the current meet; empty when no meet is open or its points cannot be read.
QStringList checkListPointLines();
