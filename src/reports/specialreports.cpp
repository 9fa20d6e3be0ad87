/*
 * Finds a special report by name and gives the reports two shared helpers: the team list of the
 * screen and the event number behind a position of the run. runSpecialReport passes options, run
 * and context through unchanged and tells only whether the name was known, not how the report
 * went.
 */
#include "reports/specialreports.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/meetstate.h"

bool runSpecialReport(const QString& name, const SpecialReportOptions& options, SpecialReportRun& run,
                      const SpecialReportContext& context)
{
    using Proc = void (*)(const SpecialReportOptions&, SpecialReportRun&, const SpecialReportContext&);
    static const struct {
        const char* name;
        Proc proc;
    } reports[] = {{specialreport::DUALMEETRES, &DUALMEETRES},
                   {specialreport::TEAMSUMMARYII, &TEAMSUMMARYII},
                   {specialreport::RECORDBREAKERS, &RECORDBREAKERS},
                   {specialreport::DQSUMMARY, &DQSUMMARY}};
    for (const auto& r : reports) {
        if (name == QLatin1String(r.name)) {
            r.proc(options, run, context);
            return true;
        }
    }
    return false;
}

QStringList specialReportTeamItems()
{
    QStringList items{QStringLiteral("ALL TEAMS")};
    // Longer names are cut to 30, so the id starts in column 31 for every team.
    for (Recordset rs = meetDatabase().openRecordset(
             QStringLiteral("SELECT DISTINCT teams.NAMEE, teams.TEAMID FROM teams ORDER BY teams.NAMEE"));
         !rs.eof(); rs.moveNext())
        items << rs.field(0).toString().leftJustified(30, QLatin1Char(' '), true) +
                     rs.field(1).toString().leftJustified(10, QLatin1Char(' '), true);
    return items;
}

qint16 specialReportEvent(const SpecialReportOptions& options, const SpecialReportRun& run, qint16 position)
{
    const bool ordered = options.optnumbers == 4 || options.optnumbers == 5 || options.chkUSMS;
    if (!ordered)
        return position;
    // Element 0 is unused, so valid positions run from 1 to size() - 1; others stand for
    // themselves.
    const qint16 v = position >= 1 && position < run.EventOrder.size() ? run.EventOrder[position] : position;
    // Only a defined sequence maps its positions; publication and USMS orders hold event numbers.
    if (options.optnumbers != 4 || options.chkUSMS)
        return v;
    // With EventOrder[1] = 3, position 1 looks up the event at ORDER 3 of the active sequence;
    // without such a row it returns 3.
    const QVariant evnum = meetDatabase().scalar(
        QStringLiteral("SELECT evnum FROM allsequences WHERE \"ORDER\" = ? AND Sequ = ? ORDER BY rowid"),
        {v, run.ActiveSequenceId});
    return evnum.isNull() ? v : qint16(evnum.toInt());
}
