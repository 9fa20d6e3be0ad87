#pragma once

class Recordset;

// Whether an athlete row (a recordset of athletes positioned on it) has what the web sync needs: a
// trimmed birth date of exactly 10 characters with at least two "/" and no "_", a first and a last
// name, and a registration number of at least 3 characters. Empty and missing fields fail. The one
// rule of the main window's count, the sync's own test and its reminders.
bool athleteHasSyncData(const Recordset& athlete);
