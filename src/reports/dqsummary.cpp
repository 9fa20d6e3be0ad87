/*
 * Fills the scratch table hstable and prints one of two reports from the chosen teams: a row of
 * counts and shares per team, or a row per disqualified swim with its infractions and relay legs.
 * DQSUMMARY drives both: it picks the teams, empties the table, writes the rows and commits them
 * before the print starts. Swims are read from the meet database, while the rows go to the report
 * database, which is the meet database itself when no other is set. The Times choice reaches the
 * queries as SQL conditions built by two small helpers.
 */
#include "reports/dqsummary.h"

#include "common/namesdates.h"
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "reports/specialcommon.h"
#include "reports/specialreports.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/timetext.h"

#include <optional>

namespace
{

// Compared as text with the stored time, so the spelling must match exactly. The swim condition
// uses the same number as its upper limit, so a time holding the marker still counts as a swim.
const char* const kDqMarker = "9999.66";

struct DqTeam {
    QString item;
    qint32 id = 0;
    // Position among the chosen teams, from 1. It drives the progress bar and fills ORDER in the
    // totals.
    int k = 0;
};

// The choice of teams: every item of the list for "ALL TEAMS", else the chosen item alone.
QVector<DqTeam> chosenTeams(const SpecialReportOptions& o)
{
    QVector<DqTeam> teams;
    const QStringList& items = o.comboteams;
    // Item 0 stands for all teams, so the loop starts at 1 and an index below 0 (nothing chosen)
    // also means all. A list of the all-teams line, A and B gives A with k 1 and B with k 2.
    if (o.comboteamsIndex <= 0) {
        for (int i = 1; i < items.size(); ++i)
            teams.append({items[i], specialtext::itemTeamId(items[i]), i});
    } else if (o.comboteamsIndex < items.size()) {
        // An index past the end falls through to an empty list, and then no team is reported.
        const QString& item = items[o.comboteamsIndex];
        teams.append({item, specialtext::itemTeamId(item), 1});
    }
    return teams;
}

// The DQ condition of the Times choice, for the prelims and finals time fields.
QString dqCondition(qint16 optinclude)
{
    switch (optinclude) {
    case 2:
        return QStringLiteral("entries.PRELIMTIME = ?1");
    case 3:
        return QStringLiteral("entries.FINALTIME = ?1");
    default:
        // The parentheses are needed because callers append further AND terms, which bind tighter
        // than OR. The numbered ?1 lets one bound value serve both fields.
        return QStringLiteral("(entries.PRELIMTIME = ?1 OR entries.FINALTIME = ?1)");
    }
}

// Tells which entries count as swims, the base of the percentages. It holds its limits as literals
// and takes no bound value.
QString swimCondition(qint16 optinclude)
{
    switch (optinclude) {
    case 2:
        return QStringLiteral("val(entries.PRELIMTIME) > 0 AND val(entries.PRELIMTIME) <= 9999.66");
    case 3:
        return QStringLiteral("val(entries.FINALTIME) > 0 AND val(entries.FINALTIME) <= 9999.66");
    default:
        // An entry counts once even when both rounds were swum: prelim 62.10 with final 61.50
        // matches the first half only. The final is looked at only when the prelim reads 0.
        return QStringLiteral("((val(entries.PRELIMTIME) > 0 AND val(entries.PRELIMTIME) <= 9999.66) OR "
                              "(val(entries.PRELIMTIME) = 0 AND val(entries.FINALTIME) > 0))");
    }
}

} // namespace

QString dqCountText(qint32 count, qint32 swims, bool total)
{
    QString text = QString::number(count).leftJustified(5, QLatin1Char(' '));
    // Avoids a division by zero. The count is still shown.
    if (swims <= 0)
        return text + QStringLiteral("   (0.0%)");
    // For example, 3 of 40 swims gives 7.5, shown as 3 padded to five columns, three blanks and
    // (7.5%).
    const double share = double(count) * 100.0 / double(swims);
    return text + QStringLiteral("   (") + specialtext::oneDecimal(share, total ? 0 : 1) + QStringLiteral("%)");
}

QString dqRelayCell(QString first, QString last, const QString& age, bool capitals)
{
    // Changes both names in place. They are parameters taken by value, so the caller's strings
    // stay as they were.
    ProperName(first, last);
    QString name = last.trimmed() + QLatin1Char(',') + first.trimmed();
    if (capitals)
        name = name.toUpper();
    const QString ageText = age.trimmed();
    // Leaves one column for the blank and the rest for the age: age 12 gives the name 17 columns,
    // and 17 + 1 + 2 makes 20. An age of 19 or more characters leaves the name no room.
    const int room = std::max(0, 19 - int(ageText.size()));
    // The true argument makes leftJustified cut a longer name as well as pad a shorter one. The
    // final cut matters only for an age text longer than 19.
    return (name.leftJustified(room, QLatin1Char(' '), true) + QLatin1Char(' ') + ageText).left(20);
}

namespace
{

// The totals of Part "DQ totals": one row per team with a swim.
void dqTotals(const SpecialReportOptions& o, const QVector<DqTeam>& teams, Database& db, ScratchRows& rows,
              const SpecialReportContext& context)
{
    const QString dq = dqCondition(o.optinclude);
    const QString swim = swimCondition(o.optinclude);
    // The swim condition has no ?1, but the numbered ?2 and ?3 keep their places, so one value
    // list fits both conditions.
    const auto count = [&](const QString& condition, const char* ri, qint32 team) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM athletes INNER JOIN entries ON athletes.ID = "
                                        "entries.ATHLETEID WHERE entries.RI = ?2 AND ") +
                             condition + QStringLiteral(" AND athletes.CLUB = ?3"),
                         {QString::fromLatin1(kDqMarker), QString::fromLatin1(ri), team})
            .toInt();
    };
    // The list less its all-teams line, and at least 1 so that the bar never gets a total of 0.
    const int total = std::max(1, int(o.comboteams.size()) - 1);
    const QString timesText = o.optinclude == 2   ? QStringLiteral("ONLY  PRELIM TIMES")
                              : o.optinclude == 3 ? QStringLiteral("ONLY  FINALS TIMES")
                                                  : QStringLiteral("ALL MEET TIMES");
    for (const DqTeam& team : teams) {
        if (context.dobar)
            context.dobar(team.k, total);
        const qint32 indivDq = count(dq, "I", team.id);
        const qint32 relayDq = count(dq, "R", team.id);
        const qint32 indivSwims = count(swim, "I", team.id);
        const qint32 relaySwims = count(swim, "R", team.id);
        if (indivSwims + relaySwims <= 0)
            continue;
        rows.clear();
        rows.set(QStringLiteral("TEAM"), specialtext::itemName(team.item), 30);
        rows.set(QStringLiteral("MESSAGE1"), dqCountText(indivDq, indivSwims, false), 35);
        rows.set(QStringLiteral("MESSAGE2"), dqCountText(relayDq, relaySwims, false), 35);
        // The share is worked out from the sums, not averaged from the two shares: 1 of 10 and 1
        // of 30 give 2 of 40, which is 5%.
        rows.set(QStringLiteral("MESSAGE3"), dqCountText(indivDq + relayDq, indivSwims + relaySwims, true), 35);
        // RELAY1 to RELAY3 carry the Times wording and the swim counts here. In the detail report
        // the same columns hold relay swimmers.
        rows.set(QStringLiteral("RELAY1"), timesText, 20);
        rows.set(QStringLiteral("RELAY2"), QString::number(indivSwims), 20);
        rows.set(QStringLiteral("RELAY3"), QString::number(relaySwims), 20);
        // Keeps the order of the team list. Teams skipped above leave gaps in the numbers.
        rows.set(QStringLiteral("ORDER"), team.k);
        rows.write();
    }
}

} // namespace

// Runs the whole report. ChkNumDQ selects the totals, which return early; otherwise the detail
// rows are built team by team, and within a team in the order of the run's positions.
void DQSUMMARY(const SpecialReportOptions& options, SpecialReportRun& run, const SpecialReportContext& context)
{
    // Called on each way out, before a message or the print. The callback is optional.
    const auto hide = [&] {
        if (context.hideBar)
            context.hideBar();
    };
    try {
        Database& db = meetDatabase();
        Database& report = meetState().ReportDatabase ? *meetState().ReportDatabase : db;
        const MeetState& meet = meetState();
        // Held in an optional so that reset can end it before a message or the print. On an error
        // it is destroyed while leaving the try block, before the handler shows its message.
        std::optional<BusyPointer> busy(std::in_place);
        const QVector<DqTeam> teams = chosenTeams(options);

        // Puts the delete and the new rows in one commit.
        Transaction tx(report);
        report.execute(QStringLiteral("DELETE FROM hstable"));
        // The totals are printed even when no team had a swim and the table stayed empty, while
        // the detail report stops with a message instead.
        if (options.ChkNumDQ) {
            ScratchRows rows(report, QStringLiteral("hstable"),
                             {"TEAM", "MESSAGE1", "MESSAGE2", "MESSAGE3", "RELAY1", "RELAY2", "RELAY3", "ORDER"});
            dqTotals(options, teams, db, rows, context);
            tx.commit();
            busy.reset();
            hide();
            SetReportHeader();
            PrintReport(specialtext::templatePath("zarnDQtotals.rpt"), 98, 0);
            return;
        }

        ScratchRows rows(report, QStringLiteral("hstable"),
                         {"TEAM", "NAMEE", "AGE", "SEX", "EVNUM", "EVENT", "RECORD1", "RECORD2", "RECORD3", "cut1",
                          "RECORD4", "cut2", "RECORD5", "NEWPAGE", "RELAY1", "RELAY2", "RELAY3", "RELAY4"});
        // The infraction of a code: code set 0 compares trimmed USA codes, sets 1 and 2 exact codes.
        Statement infraction = db.prepare(
            meet.DqCodeSet == 1   ? QStringLiteral("SELECT INFRACTION FROM dq WHERE CODE1 = ? COLLATE BINARY")
            : meet.DqCodeSet == 2 ? QStringLiteral("SELECT INFRACTION FROM dq WHERE CODE = ? COLLATE BINARY")
                                  : QStringLiteral("SELECT INFRACTION FROM dq WHERE trim(USACODE) = trim(?)"));
        // Returns whether the code is known and leaves text untouched when it is not, so callers
        // may use text only after true. The first reset readies the statement for new values, and
        // the last ends the read once the one row is taken.
        const auto lookUp = [&](const QString& code, QString& text) {
            infraction.reset();
            infraction.bindAll({meet.DqCodeSet == 0 ? code.trimmed() : code});
            const bool found = infraction.step();
            if (found)
                text = infraction.value(0).toString().left(80);
            infraction.reset();
            return found;
        };
        // For a masters meet the statement takes six values instead of four. The parameter list
        // built for each relay must follow the same test and the same order.
        Statement swimmers = db.prepare(
            QStringLiteral("SELECT athletes.FIRST, athletes.LAST, athletes.NICKNAME, athletes.AGE, athletes.SEX FROM "
                           "relaynames INNER JOIN athletes ON athletes.ID = relaynames.NAMEE WHERE relaynames.EVENT = ? "
                           "AND relaynames.TEAM = ? AND relaynames.LETTER = ? AND relaynames.ROUND = ?") +
            (meet.MastersMeet ? QStringLiteral(" AND relaynames.GENDER = ? AND relaynames.AGEE = ?") : QString()) +
            QStringLiteral(" ORDER BY relaynames.POSITION"));
        // The columns are read by position further down, 0 for IR up to 12 for EVENT, so a new or
        // moved column means changing those indexes and the copy loop's 13. Within an event, the
        // sort order is the order of the printed rows.
        const QString select = QStringLiteral(
            "SELECT athletes.IR, athletes.LAST, athletes.FIRST, athletes.NICKNAME, athletes.AGE, athletes.SEX, "
            "athletes.SCHOOLYR, entries.SEEDTIME, entries.PRELIMTIME, entries.FINALTIME, entries.DQ, "
            "entries.DQPrelims, entries.EVENT FROM athletes INNER JOIN entries ON athletes.ID = entries.ATHLETEID WHERE ") +
            dqCondition(options.optinclude) +
            QStringLiteral(" AND athletes.CLUB = ?2 ORDER BY entries.EVENT, entries.RI, athletes.LAST, "
                           "athletes.FIRST");
        const auto eventLine = [&](qint16 event) {
            for (int i = 1; i < run.EventListLines.size(); ++i) {
                const QString& l = run.EventListLines[i];
                // The blank test keeps a line without a number from being taken for event 0.
                if (ValInt(l.left(3)) == event && !l.left(3).trimmed().isEmpty())
                    return l.trimmed().left(35);
            }
            return QString();
        };
        const int teamTotal = std::max(1, int(options.comboteams.size()) - 1);
        // A step of 0 would never advance the loop below, so it becomes 1. A negative step walks
        // down: first 5, last 1, step -2 visits 5, 3 and 1.
        const qint16 step = run.IndexStep == 0 ? 1 : run.IndexStep;
        // The events of the run's positions, resolved once.
        struct Position {
            qint16 event;
            bool prelimFinal;
        };
        QVector<Position> positions;
        for (int p = run.FirstIndex; step > 0 ? p <= run.LastIndex : p >= run.LastIndex; p += step) {
            const qint16 event = specialReportEvent(options, run, qint16(p));
            // Loads the shared current event that the next line reads, so the order matters.
            // Keeping the format here spares a reload for each team.
            GetEventData(event);
            positions.append({event, isPrelimFinalFormat(currentEvent().CurEventFormat)});
        }
        int teamsSoFar = 0;
        for (const DqTeam& team : teams) {
            ++teamsSoFar;
            // With all teams the bar advances by team. With a single team it advances by swim
            // instead, starting again at each event.
            if (options.comboteamsIndex <= 0 && context.dobar)
                context.dobar(teamsSoFar, teamTotal);
            QString teamName = specialtext::itemName(team.item);
            if (options.ChkCapTeams)
                teamName = teamName.toUpper();
            // The team's disqualified swims, read once and taken event by event.
            QHash<int, QVector<QVariantList>> byEvent;
            for (Recordset all = db.openRecordset(select, {QString::fromLatin1(kDqMarker), team.id}); !all.eof();
                 all.moveNext()) {
                QVariantList values;
                for (int i = 0; i < 13; ++i)
                    values << all.field(i);
                // Appending keeps the query's sort order inside each event. Swims of events
                // outside the run's positions are collected but never written.
                byEvent[values[12].toInt()].append(values);
            }
            for (const Position& position : positions) {
                const qint16 event = position.event;
                const bool prelimFinal = position.prelimFinal;
                const QVector<QVariantList> selectedRows = byEvent.value(event);
                const int selected = int(selectedRows.size());
                int done = 0;
                for (const QVariantList& rs : selectedRows) {
                    if (options.comboteamsIndex > 0 && context.dobar)
                        context.dobar(++done, selected);
                    const bool relay = rs[0].toString() == QLatin1String("R");
                    // The round whose relay swimmers are looked up: finals, unless the prelim time
                    // shows a disqualification. When both rounds do, the prelims win.
                    QString round = QStringLiteral("F");
                    rows.clear();
                    rows.set(QStringLiteral("TEAM"), teamName, 30);
                    const QString nickname = rs[3].toString().trimmed();
                    QString firstName = rs[2].toString().trimmed();
                    if (meet.PreferredEntry && !nickname.isEmpty())
                        firstName = nickname;
                    QString name = rs[1].toString().trimmed() + QStringLiteral(", ") + firstName;
                    if (options.chkcapitalize)
                        name = name.toUpper();
                    rows.set(QStringLiteral("NAMEE"), name, 30);
                    // Meet type 2 prints the school year in the age column.
                    rows.set(QStringLiteral("AGE"),
                             meet.MeetTypeCode == 2 ? rs[6].toString() : rs[4].toString(), 5);
                    rows.set(QStringLiteral("SEX"), rs[5].toString(), 1);
                    rows.set(QStringLiteral("EVNUM"), QString::number(event), 6);
                    rows.set(QStringLiteral("EVENT"), eventLine(event), 35);
                    rows.set(QStringLiteral("RECORD1"), SecondsToTime(rs[7].toString(), false), 80);
                    const QString prelim = rs[8].toString();
                    const QString final = rs[9].toString();
                    const QString prelimShown = prelim.trimmed().isEmpty() ? QStringLiteral(" ") : SecondsToTime(prelim, false);
                    if (prelimShown.contains(QLatin1String("DQ")))
                        round = QStringLiteral("P");
                    rows.set(QStringLiteral("RECORD2"), prelimShown, 80);
                    rows.set(QStringLiteral("RECORD3"),
                             final.trimmed().isEmpty() ? QStringLiteral(" ") : SecondsToTime(final, false), 80);
                    QString text;
                    const QString prelimCode = rs[11].toString();
                    // A blank or unknown code sets neither the label nor the text of its round.
                    if (!prelimCode.trimmed().isEmpty() && lookUp(prelimCode, text)) {
                        rows.set(QStringLiteral("cut1"), QStringLiteral("Prelims:"), 100);
                        rows.set(QStringLiteral("RECORD4"), text, 80);
                    }
                    const QString finalCode = rs[10].toString();
                    if (!finalCode.trimmed().isEmpty() && lookUp(finalCode, text)) {
                        rows.set(QStringLiteral("cut2"), QStringLiteral("Finals:"), 100);
                        rows.set(QStringLiteral("RECORD5"), text, 80);
                    }
                    // Without a prelim and a final round the labels are blanked, but the
                    // infraction texts stay. This must come after both look-ups, which set the
                    // labels.
                    if (!prelimFinal) {
                        rows.set(QStringLiteral("cut1"), QStringLiteral(" "), 100);
                        rows.set(QStringLiteral("cut2"), QStringLiteral(" "), 100);
                    }
                    rows.set(QStringLiteral("NEWPAGE"), options.ChkNewPageDQ ? QStringLiteral("Y") : QStringLiteral("N"), 5);
                    if (relay) {
                        // For a relay the first character of FIRST is matched with the relay
                        // letter.
                        QVariantList params{event, team.id, rs[2].toString().left(1), round};
                        if (meet.MastersMeet)
                            params << rs[5].toString() << rs[4].toString();
                        swimmers.reset();
                        swimmers.bindAll(params);
                        // Takes at most four swimmers in POSITION order, one for each RELAY
                        // column. With fewer, the remaining columns are not set.
                        for (int leg = 0; leg < 4 && swimmers.step(); ++leg) {
                            QString legFirst = swimmers.value(0).toString().trimmed();
                            const QString legNick = swimmers.value(2).toString().trimmed();
                            if (meet.PreferredEntry && !legNick.isEmpty())
                                legFirst = legNick;
                            rows.set(QStringLiteral("RELAY%1").arg(leg + 1),
                                     dqRelayCell(legFirst, swimmers.value(1).toString(), swimmers.value(3).toString(),
                                                 options.chkcapitalize),
                                     20);
                        }
                        // Ends the read, which may have stopped at the fourth swimmer with rows
                        // left.
                        swimmers.reset();
                    }
                    rows.write();
                }
            }
        }
        tx.commit();
        busy.reset();
        hide();
        // The commit has already happened, so a run without disqualifications leaves the table
        // empty instead of keeping the previous run's rows.
        if (rows.written() == 0) {
            MsgBox(QString::fromLatin1(specialmsg::NoDqs), vb::OKOnly, QString());
            return;
        }
        SetReportHeader();
        PrintReport(specialtext::templatePath("zarnDQSUMMARY.rpt"), 0, 0);
    } catch (const DbError& e) {
        // Only database errors are handled here; other exceptions pass to the caller.
        hide();
        MsgBox(QString::fromLatin1(specialmsg::Failed).arg(e.reason()), vb::Exclamation, QString());
    }
}
