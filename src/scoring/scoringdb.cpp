/*
 * Resolves which database scoring code works on and returns it by reference, throwing DbError
 * (NotOpen) rather than handing back a null. Small helpers for logging and fixed-width text sit
 * beside it.
 */
#include "scoring/scoringdb.h"

#include "platform/db/database.h"
#include "store/meetstate.h"

Q_LOGGING_CATEGORY(lcScoring, "corvalen.scoring")

namespace
{
Database& opened(const std::shared_ptr<Database>& db, const char* which)
{
    if (!db || !db->isOpen())
        throw DbError(DbErrc::NotOpen, QStringLiteral("No %1 database is open").arg(QLatin1String(which)));
    return *db;
}
} // namespace

Database& scoringReportDb()
{
    const MeetState& s = meetState();
    return opened(s.ReportDatabase ? s.ReportDatabase : s.MeetDatabase, "report");
}

Database& scoringRunReportDb()
{
    const auto& db = meetState().ReportDatabase;
    if (!db)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The report database is not open."));
    return *db;
}

void logScoringFailure(const char* where, const std::exception& e)
{
    qCWarning(lcScoring, "%s: %s", where, e.what());
}

QString fitText(const QString& text, int width)
{
    // The last argument makes leftJustified cut longer text, so the result has exactly `width`
    // characters and entries built from several pieces keep their columns.
    return text.leftJustified(width, QLatin1Char(' '), true);
}
