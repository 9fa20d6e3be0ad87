/*
 * Builds the team summary report: it reads the entries of a range of events, counts them team by
 * team, fills the table hstable and prints a report template. TEAMSUMMARYII drives the work and
 * hands a team's entries one at a time to teamSummaryEntry, which adds to the team's totals and
 * the athlete's running figures and returns the texts of the entry row. After a team's last entry,
 * teamSummaryTeamRow turns the totals into the team row. The two calculating functions read no
 * database and share state only through the totals and athlete passed by reference, so the caller
 * must start both afresh at the right moments.
 */
#include "reports/teamsummary.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "reports/specialcommon.h"
#include "reports/specialreports.h"
#include "store/currentevent.h"
#include "store/eventheader.h"
#include "store/meetstate.h"
#include "store/timetext.h"

#include <QSet>

using specialtext::isCode;

namespace
{

// The display text of a stored time: empty for an empty time, else its swimming form.
QString shownTime(const QString& stored)
{
    return stored.trimmed().isEmpty() ? QString() : SecondsToTime(stored, false);
}

} // namespace

TeamSummaryEntryTexts teamSummaryEntry(const TeamSummaryEntry& entry, TeamSummaryTotals& totals,
                                       TeamSummaryAthlete& athlete)
{
    // The index into every pair of totals: 0 for an individual swim, 1 for a relay swim.
    const int kind = entry.individual ? 0 : 1;
    const double P = Val(entry.prelim);
    const double F = Val(entry.final);
    const double S = Val(entry.seed);
    TeamSummaryEntryTexts out;
    // An entry starts as one swim. The steps below take that swim back for a prelims scratch and
    // add a second one when both the prelims and the final hold real times.
    totals.swims[kind] += 1;
    out.cut1 = shownTime(entry.seed);
    out.cut2 = shownTime(entry.prelim);
    out.cut3 = shownTime(entry.final);

    // A scratch in either round counts once. Taking one from the athlete's count cancels the one
    // added near the end, so a scratched entry leaves the divisor of the average as it was: 2
    // becomes 1, then 2 again.
    if (isCode(P, timecode::SCR) || isCode(F, timecode::SCR)) {
        totals.scratches[kind] += 1;
        athlete.count -= 1;
        if (isCode(P, timecode::SCR))
            totals.swims[kind] -= 1;
    }
    if (isCode(P, timecode::DQ) || isCode(F, timecode::DQ))
        totals.disqualifications[kind] += 1;

    float improvement = 0.0F;
    bool found = false;
    bool finalOnly = false;
    // Values of 9999 and above are not real times and give no improvement. Assigning an empty
    // QString still gives cut4 a value, unlike leaving it unset: the caller writes the column in
    // the first case and skips it in the second. With both P and F at 0 no branch runs and cut4
    // stays unset.
    if (P == 0 && F > 0) {
        finalOnly = true;
        if (S < 9999 && F < 9999 && S > F) {
            improvement = static_cast<float>(S - F);
            found = true;
        } else
            out.cut4 = QString();
    } else if (P > 0 && F == 0) {
        if (S < 9999 && P < 9999 && S > P) {
            improvement = static_cast<float>(S - P);
            found = true;
        } else
            out.cut4 = QString();
    } else if (P > 0 && F > 0) {
        // With two swims the faster one is set against the seed. Seed 62, prelims 61 and final 60
        // give 62 - 60 = 2; seed 60, prelims 58 and final 59 give 60 - 58 = 2. Seed 60, prelims 62
        // and final 61 give none, as neither swim beats the seed.
        const bool real = S < 9999 && P < 9999 && F < 9999;
        if (real && P > F && S > F) {
            improvement = static_cast<float>(S - F);
            found = true;
        } else if (real && P <= F && S > P) {
            improvement = static_cast<float>(S - P);
            found = true;
        } else
            out.cut4 = QString();
    }
    if (found) {
        // Counts the improvement against the seed. When the prelims beat the seed and the final
        // beat the prelims, the step further down counts one more, but the seconds are added once,
        // because seed minus final already covers both gains.
        totals.improved[kind] += 1;
        QString text;
        if (improvement < 10)
            text = RightAlign(FormatHundredths(improvement), 8);
        else
            text = SecondsToTime(specialtext::general(improvement), false);
        // A text that begins with a colon, as a time without minutes may, gets a blank in its
        // place, so the length stays the same. This is done just for entries with a final and no
        // prelims time.
        if (finalOnly && text.trimmed().startsWith(QLatin1Char(':')))
            text[text.indexOf(QLatin1Char(':'))] = QLatin1Char(' ');
        out.cut4 = text;
    }
    // The prelims swim improved on the seed and the final on the prelims: a second improved swim.
    if (P > 0 && F > 0 && S < 9999 && P < 9999 && F < 9999 && P > F && S > P)
        totals.improved[kind] += 1;
    // Real times in both rounds make two swims of one entry, so the percentage in the team row
    // divides by swims and not by entries.
    if (P > 0 && P < 9999 && F > 0 && F < 9999)
        totals.swims[kind] += 1;

    // Without an improvement this adds 0, but the entry still raises the count. An athlete with
    // gains of 2.00 and 0 over two entries averages 1.00 second per event.
    athlete.sum += improvement;
    totals.improvement[kind] += improvement;
    athlete.count += 1;
    // The test keeps the division away from a count of 0 and leaves cut5 empty until the athlete
    // has gained some time.
    if (athlete.sum > 0 && athlete.count > 0)
        out.cut5 = FormatHundredths(athlete.sum / static_cast<float>(athlete.count)) + QStringLiteral(" Seconds per Event");
    return out;
}

TeamSummaryTeamTexts teamSummaryTeamRow(const TeamSummaryTotals& t)
{
    TeamSummaryTeamTexts out;
    // Individual and relay figures sit side by side in relay: swims in 0 and 1, scratches in 2 and
    // 3, disqualifications in 4 and 5, improved swims in 6 and 7. In splits, 0 and 1 hold the
    // percentages, 2 and 3 the individual seconds, 4 and 5 the relay seconds.
    for (int kind = 0; kind < 2; ++kind) {
        out.relay[0 + kind] = QString::number(t.swims[kind]);
        out.relay[2 + kind] = QString::number(t.scratches[kind]);
        out.relay[4 + kind] = QString::number(t.disqualifications[kind]);
        out.relay[6 + kind] = QString::number(t.improved[kind]);
        out.splits[kind] = t.swims[kind] < 1 || t.improved[kind] < 1
                               ? QStringLiteral("0%")
                               : FormatHundredths(double(t.improved[kind]) / double(t.swims[kind]) * 100.0) +
                                     QStringLiteral("%");
        // The total gain is followed by the gain per swim. With 8 swims, 2 of them improved, and 6
        // seconds gained, the percentage is 25, the total 6, the gain per swim 0.75 and the gain
        // per improved swim 3. Texts whose divisor or gain is 0 stay empty.
        if (t.improvement[kind] > 0 && t.swims[kind] > 0) {
            out.splits[2 + 2 * kind] = FormatHundredths(t.improvement[kind]);
            out.splits[3 + 2 * kind] = FormatHundredths(t.improvement[kind] / static_cast<float>(t.swims[kind]));
        }
        QString& perImproved = kind == 0 ? out.text1 : out.text2;
        if (t.improvement[kind] > 0 && t.improved[kind] > 0)
            perImproved = FormatHundredths(t.improvement[kind] / static_cast<float>(t.improved[kind]));
    }
    return out;
}

void TEAMSUMMARYII(const SpecialReportOptions& options, SpecialReportRun& run, const SpecialReportContext& context)
{
    // The progress bar callbacks are optional, so they are tested before the call. Both the normal
    // end and the error path use this.
    const auto hide = [&] {
        if (context.hideBar)
            context.hideBar();
    };
    const bool detailed = options.opttype == 5;
    try {
        Database& db = meetDatabase();
        // Entries are read from the meet database; the rows go to the separate report database if
        // one is set, else to the same one.
        Database& report = meetState().ReportDatabase ? *meetState().ReportDatabase : db;
        // 1. Teams: the chosen one for the detailed report, else every team of the list.
        struct Team {
            qint32 id;
            QString name;
            int order;
        };
        QVector<Team> teams;
        const QStringList& items = options.comboteam;
        // Item 0 of the list stands for no single team, so a detailed report with index 0, or one
        // out of range, falls through to the loop over all items from 1.
        if (detailed && options.comboteamIndex > 0 && options.comboteamIndex < items.size()) {
            const QString& item = items[options.comboteamIndex];
            teams.append({specialtext::itemTeamId(item), specialtext::itemName(item).trimmed(), 1});
        } else {
            for (int i = 1; i < items.size(); ++i)
                teams.append({specialtext::itemTeamId(items[i]), specialtext::itemName(items[i]).trimmed(), i});
        }
        // 2. Diving events of the range are left out.
        const qint16 first = run.FirstIndex;
        const qint16 last = run.LastIndex;
        QSet<int> diving;
        // GetEventData loads the event that currentEvent() then returns, so the flag must be read
        // before the next call. The counter is an int so that it can pass the highest qint16 value
        // and end the loop.
        for (int n = first; n <= last; ++n) {
            GetEventData(qint16(n));
            if (currentEvent().CurDiving)
                diving.insert(n);
        }

        // Emptying the table and writing the new rows belong to one transaction, committed after
        // the last team.
        Transaction tx(report);
        report.execute(QStringLiteral("DELETE FROM hstable"));
        ScratchRows rows(report, QStringLiteral("hstable"),
                         {"ORDER", "TEAM", "NAMEE", "EVNUM", "EVENT", "cut1", "cut2", "cut3", "cut4", "cut5",
                          "RELAY1", "RELAY2", "RELAY3", "RELAY4", "RELAY5", "RELAY6", "RELAY7", "RELAY8",
                          "splits1", "splits2", "splits3", "splits4", "splits5", "splits6", "text1", "text2"});
        // Headings already built, by event number, so that EventHeader runs once per event however
        // many athletes swim it.
        QHash<int, QString> headings;
        // One read of every entry of the range, in each team's order; the teams take theirs from it.
        struct Read {
            int event;
            QString seed, prelim, final, first, last;
            bool individual;
            qint32 athlete;
        };
        QHash<qint32, QVector<Read>> byTeam;
        // The ifnull calls matter: in SQL a comparison with NULL is not true, so without them an
        // entry with an unset scr or Bonus would drop out. The field numbers below follow the
        // order of the SELECT list, so a change to one needs a change to the other.
        for (Recordset rs = db.openRecordset(
                 QStringLiteral("SELECT entries.EVENT, entries.SEEDTIME, entries.PRELIMTIME, entries.FINALTIME, "
                                "athletes.FIRST, athletes.LAST, athletes.IR, athletes.ID, athletes.CLUB FROM entries "
                                "INNER JOIN athletes ON athletes.ID = entries.ATHLETEID WHERE entries.EVENT BETWEEN ? "
                                "AND ? AND ifnull(entries.scr, 0) <> -1 AND ifnull(entries.Bonus, 0) <> -1 ORDER BY "
                                "athletes.CLUB, athletes.SEX, athletes.IR, athletes.LAST, athletes.FIRST, entries.EVENT"),
                 {first, last});
             !rs.eof(); rs.moveNext()) {
            const int event = rs.field(0).toInt();
            if (diving.contains(event))
                continue;
            byTeam[rs.field(8).toInt()].append({event, rs.field(1).toString(), rs.field(2).toString(),
                                                rs.field(3).toString(), rs.field(4).toString(), rs.field(5).toString(),
                                                rs.field(6).toString() == QLatin1String("I"), rs.field(7).toInt()});
        }
        for (int position = 0; position < teams.size(); ++position) {
            const Team& team = teams[position];
            if (context.dobar)
                context.dobar(position + 1, int(teams.size()));
            const QString teamText = options.ChkCapTeams ? team.name.toUpper() : team.name;
            TeamSummaryTotals totals;
            TeamSummaryAthlete athlete;
            qint32 previousAthlete = 0;
            bool firstEntry = true;
            // A team without entries yields an empty list here, and its team row is still written,
            // with zeros.
            for (const Read& read : byTeam.value(team.id)) {
                const int event = read.event;
                const qint32 athleteId = read.athlete;
                // A change of athlete restarts the running average; firstEntry covers the first
                // row, whose id could equal the starting 0.
                if (firstEntry || athleteId != previousAthlete)
                    athlete = TeamSummaryAthlete();
                firstEntry = false;
                previousAthlete = athleteId;
                TeamSummaryEntry entry;
                entry.seed = read.seed;
                entry.prelim = read.prelim;
                entry.final = read.final;
                entry.individual = read.individual;
                // Called for the short report as well, since this call is what fills the team
                // totals; the entry row below is then skipped.
                const TeamSummaryEntryTexts texts = teamSummaryEntry(entry, totals, athlete);
                if (!detailed)
                    continue;
                rows.clear();
                rows.set(QStringLiteral("ORDER"), team.order);
                rows.set(QStringLiteral("TEAM"), teamText, 30);
                QString name = read.last.trimmed() + QStringLiteral(", ") + read.first.trimmed();
                if (options.chkcapitalize)
                    name = name.toUpper();
                rows.set(QStringLiteral("NAMEE"), name, 30);
                rows.set(QStringLiteral("EVNUM"), QString::number(event), 6);
                if (!headings.contains(event)) {
                    qint16 n = qint16(event);
                    QString heading;
                    EventHeader(n, heading);
                    headings.insert(event, heading);
                }
                rows.set(QStringLiteral("EVENT"), headings.value(event), 35);
                rows.set(QStringLiteral("cut1"), texts.cut1, 100);
                rows.set(QStringLiteral("cut2"), texts.cut2, 100);
                rows.set(QStringLiteral("cut3"), texts.cut3, 100);
                // An unset cut4 is not the same as an empty one, so the column is left alone here.
                if (texts.cut4)
                    rows.set(QStringLiteral("cut4"), *texts.cut4, 100);
                rows.set(QStringLiteral("cut5"), texts.cut5, 100);
                rows.write();
            }
            // 5. The team row.
            const TeamSummaryTeamTexts t = teamSummaryTeamRow(totals);
            rows.clear();
            rows.set(QStringLiteral("ORDER"), team.order);
            rows.set(QStringLiteral("TEAM"), teamText, 30);
            // The columns are numbered from 1 and the arrays from 0.
            for (int i = 0; i < 8; ++i)
                rows.set(QStringLiteral("RELAY%1").arg(i + 1), t.relay[i], 20);
            for (int i = 0; i < 6; ++i)
                rows.set(QStringLiteral("splits%1").arg(i + 1), t.splits[i], 80);
            rows.set(QStringLiteral("text1"), t.text1, 40);
            rows.set(QStringLiteral("text2"), t.text2, 40);
            rows.write();
        }
        // The rows are committed before the report is printed from them.
        tx.commit();
        hide();
        SetReportHeader();
        PrintReport(specialtext::templatePath(detailed ? "zarnsummary1.rpt" : "zarnsummary2.rpt"), 0, 0);
    } catch (const DbError& e) {
        hide();
        MsgBox(QString::fromLatin1(specialmsg::Failed).arg(e.reason()), vb::Exclamation, QString());
    }
}
