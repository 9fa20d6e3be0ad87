#pragma once

#include <QLoggingCategory>
#include <QString>

class Database;

// This computer's report database, where the editors keep their working rows (the meet database
// when the two are one file). Throws DbError (NotOpen) without one.
Database& scoringReportDb();
// The report database itself, where a scoring run writes its rows (no fall-back to the meet's).
// Throws DbError (NotOpen) without one.
Database& scoringRunReportDb();

// Where failures that the director is not shown are logged, with the step that failed.
Q_DECLARE_LOGGING_CATEGORY(lcScoring)
void logScoringFailure(const char* where, const std::exception& e);

// Text padded with blanks or cut to `width` characters.
QString fitText(const QString& text, int width);
