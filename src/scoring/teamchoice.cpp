/*
 * Returns elements 1 to count of the list LoadTeamList fills, or an empty list after logging a
 * failure.
 */
#include "scoring/teamchoice.h"

#include "scoring/scoringdb.h"
#include "store/eventlists.h"

QStringList meetTeamLines()
{
    try {
        QStringList lines;
        qint16 count = 0;
        LoadTeamList(lines, count);
        return lines.mid(1, count);
    } catch (const std::exception& e) {
        logScoringFailure("WhichTeams", e);
        return {};
    }
}
