#pragma once

#include <QLoggingCategory>
#include <QString>

class Database;

// The databases the scoring set-up works on: the meet tables on the meet database, the editors'
// working rows on this computer's report database. Each throws DbError (NotOpen) without one.
Database& scoringMeetDb();
Database& scoringReportDb();

// Where failures that the director is not shown are logged, with the step that failed.
Q_DECLARE_LOGGING_CATEGORY(lcScoring)
void logScoringFailure(const char* where, const std::exception& e);

// Text padded with blanks or cut to `width` characters.
QString fitText(const QString& text, int width);
