/*
 * Builds the relay sheets: for each relay of the chosen teams in the chosen events, a block of at
 * least four lines with swimmer, stroke and lane. RELAYSHEETS settles the event range, then writes
 * rows to a scratch table inside the callback given to buildRows, using sheetTeams for the teams
 * and relaySheetStroke for the stroke beside each line. The report header and the report itself
 * follow only after that callback has run through to its end.
 */
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "sheets/othersheets.h"
#include "sheets/sheetscratch.h"
#include "sheets/sheetsteps.h"
#include "store/currentevent.h"
#include "store/eventheader.h"
#include "store/eventlists.h"
#include "store/meetstate.h"

// Medley is tested before FREE, so a text holding both gets the medley strokes, and there the
// position picks one: 3 reads strokes[2], BUTTERFLY. A position outside 1 to 4 gives an empty
// string. For a freestyle relay the position plays no part.
QString relaySheetStroke(const QString& eventText, int position)
{
    const QString text = eventText.toUpper();
    if (text.contains(QLatin1String("MED.REL"))) {
        static const char* const strokes[] = {"BACKSTROKE", "BREASTSTROKE", "BUTTERFLY", "FREESTYLE"};
        return position >= 1 && position <= 4 ? QString::fromLatin1(strokes[position - 1]) : QString();
    }
    if (text.contains(QLatin1String("FREE")))
        return QStringLiteral("FREESTYLE");
    return QString();
}

namespace
{

const QStringList RelayFields = {
    QStringLiteral("EVENT"),  QStringLiteral("EVNUM"),    QStringLiteral("TEAM"),   QStringLiteral("IR"),
    QStringLiteral("RELAY1"), QStringLiteral("RELAY2"),   QStringLiteral("RELAY3"), QStringLiteral("ORDER"),
    QStringLiteral("HEAT"),   QStringLiteral("LANE"),     QStringLiteral("SEQUENCE"), QStringLiteral("NEWPAGE"),
};

struct Team {
    QString name20; // the first 20 characters of its list entry
    qint32 id = 0;
};

// The teams of the sheet: the one chosen, or every team in name order.
QList<Team> sheetTeams(const QString& chosen)
{
    QList<Team> out;
    if (!chosen.trimmed().isEmpty() && !chosen.startsWith(QLatin1String("ALL TEAMS"))) {
        out.append({chosen.leftJustified(20, QLatin1Char(' ')).left(20), teamIdOf(chosen)});
        return out;
    }
    Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT namee, teamid FROM teams ORDER BY namee"));
    for (; !rs.eof(); rs.moveNext())
        out.append({rs.field(0).toString().leftJustified(20, QLatin1Char(' '), true),
                    ValInt(rs.field(1).toString())});
    return out;
}

} // namespace

void RELAYSHEETS(const SheetChoices& choices, SheetContext& context)
{
    HeatSheetBuilder& s = context.state;
    HeatSheetOptions o = choices.options;
    o.opt = 9;
    const bool finals = o.Opttimedfinal == 2;
    const MeetState& m = meetState();
    // Turns true only on the callback's last line, so each early return in it (range refused,
    // Cancel chosen) ends without a report.
    bool print = false;
    {
        BusyPointer busy;
        const bool built = sheetwork::buildRows(context, [&](Database& report) {
            QStringList titles;
            FillEventList(titles, false, 0);
            ScratchWriter w(report, s.ReportTableName, RelayFields);
            w.clear();
            // Counts relays over the whole sheet, not per team; the lines of one relay share its
            // ORDER and differ in SEQUENCE.
            qint32 order = 0;
            const QList<Team> teams = sheetTeams(choices.ComboTeam);
            if (!sheetwork::rangeReady(o, s))
                return;
            Database& db = meetDatabase();
            // The events of the range, loaded once for every team.
            struct RangeEvent {
                qint16 number = 0;
                bool relay = false;
                bool timedFinal = false;
                QString heading;
            };
            QVector<RangeEvent> range;
            // EventStep is tested as well as the end, since a step of 0 would never leave the
            // loop. From 1 to 7 with step 2 the positions are 1, 3, 5 and 7.
            for (qint32 p = s.StartEvent; s.EventStep > 0 && p <= s.EndEvent; p += s.EventStep) {
                RangeEvent r;
                r.number = static_cast<qint16>(p);
                // With this choice p is a place in the active sequence, so the event number is
                // looked up in allsequences; otherwise p is the event number itself.
                if (o.optnumbers == 4)
                    r.number = static_cast<qint16>(ValInt(
                        db.scalar(QStringLiteral("SELECT evnum FROM allsequences WHERE \"order\" = ? AND sequ = ? "
                                                 "ORDER BY rowid"),
                                  {int(s.SequenceOrders.value(p)), int(s.ActiveSequenceId)})
                            .toString()));
                // Loads the shared current event, which the next pass overwrites; what the team
                // loop needs is therefore copied into r now.
                GetEventData(r.number);
                const CurrentEvent& e = currentEvent();
                r.relay = !e.CurEventFormat.isEmpty() && e.CurEventIR == QLatin1String("R");
                r.timedFinal = !isPrelimFinalFormat(e.CurEventFormat);
                if (r.relay) {
                    qint16 n = r.number;
                    EventHeader(n, r.heading);
                    // EVNUM carries the number in a column of its own, so a leading one is cut
                    // from the heading: "101 Girls 200 Free" becomes "Girls 200 Free".
                    if (ValInt(r.heading.left(3)) > 0)
                        r.heading = r.heading.mid(3).trimmed();
                }
                range << r;
            }
            // Teams outside and events inside keep a team's rows together, which the page mark at
            // the foot of this loop relies on.
            for (int t = 0; t < teams.size(); ++t) {
                dobar(context.progress, t + 1, teams.size());
                const Team& team = teams[t];
                for (const RangeEvent& re : range) {
                    const qint16 event = re.number;
                    if (!re.relay)
                        continue;
                    const bool timedFinal = re.timedFinal;
                    // A timed final has no separate finals heats. OK passes over the event for
                    // this team and goes on; Cancel leaves the callback and nothing is printed.
                    if (finals && timedFinal) {
                        QString line;
                        for (const QString& l : titles)
                            if (!l.isEmpty() && ValInt(l.left(3)) == event) {
                                line = l;
                                break;
                            }
                        const QString text = QString::fromLatin1(othersheetmsg::TimedFinal).arg(event).arg(line) +
                                             QStringLiteral("\r\r") + QLatin1String(othersheetmsg::NoFinals);
                        if (MsgBox(text, vb::Critical + vb::OKCancel, QString::fromLatin1(sheetmsg::Reminder)) ==
                            vb::Cancel)
                            return;
                        continue;
                    }
                    QString heatTest, heatCol, laneCol, round;
                    // Three cases pick the columns and the leg round. A timed final on the prelims
                    // sheet reads the final heat and lane with round F; an event with prelims
                    // reads the prelim ones with round P; the finals sheet takes only relays
                    // already placed in a final heat.
                    if (!finals && timedFinal) {
                        heatTest = QStringLiteral("val(entries.prelimheat) = 0");
                        heatCol = QStringLiteral("finalheat");
                        laneCol = QStringLiteral("finallane");
                        round = QStringLiteral("F");
                    } else if (!finals) {
                        heatTest = QStringLiteral("val(entries.prelimheat) > 0");
                        heatCol = QStringLiteral("prelimheat");
                        laneCol = QStringLiteral("prelimlane");
                        round = QStringLiteral("P");
                    } else {
                        heatTest = QStringLiteral("val(entries.finalheat) > 0");
                        heatCol = QStringLiteral("finalheat");
                        laneCol = QStringLiteral("finallane");
                        round = QStringLiteral("F");
                    }
                    // Entries whose scr or bonus is -1 are left out. For a relay entry, the
                    // athlete's first (field 0) serves as the relay letter, and the eid (field 4)
                    // keys the query for its legs.
                    Recordset relays = db.openRecordset(
                        QStringLiteral("SELECT athletes.first, entries.%1, entries.%2, teams.namee, entries.eid FROM "
                                       "entries INNER JOIN athletes ON entries.athleteid = athletes.id INNER JOIN "
                                       "teams ON teams.teamid = athletes.club WHERE entries.event = ? AND "
                                       "val(entries.scr) <> -1 AND val(entries.bonus) <> -1 AND teams.teamid = ? "
                                       "AND %3 ORDER BY athletes.first, entries.eid")
                            .arg(heatCol, laneCol, heatTest),
                        {int(event), team.id});
                    if (relays.eof())
                        continue;
                    const QString& heading = re.heading;
                    for (; !relays.eof(); relays.moveNext()) {
                        const QString letter = relays.field(0).toString().trimmed();
                        const QString heat = QString::number(ValInt(relays.field(1).toString()));
                        const QString lane = QString::number(ValInt(relays.field(2).toString()));
                        ++order;
                        int line = 0;
                        // Opens a row and fills what named and blank lines share; the caller then
                        // adds its own columns and must call write.
                        const auto common = [&] {
                            w.begin();
                            w.set(QStringLiteral("EVENT"), heading);
                            w.set(QStringLiteral("EVNUM"), QString::number(event));
                            w.set(QStringLiteral("IR"), letter);
                            w.set(QStringLiteral("ORDER"), order);
                            w.set(QStringLiteral("HEAT"), heat);
                            w.set(QStringLiteral("LANE"), lane);
                        };
                        // A blank round counts as F, so swimmers stored without one appear on
                        // timed finals and finals but not when round is P. The namee column here
                        // holds an athlete's id.
                        Recordset legs = db.openRecordset(
                            QStringLiteral("SELECT relaynames.position, athletes.nickname, athletes.first, "
                                           "athletes.last, athletes.id FROM relaynames INNER JOIN athletes ON "
                                           "athletes.id = relaynames.namee WHERE relaynames.relayid = ? AND "
                                           "(CASE WHEN trim(coalesce(relaynames.round, '')) = '' THEN 'F' ELSE "
                                           "upper(trim(relaynames.round)) END) = ? ORDER BY relaynames.position"),
                            {relays.field(4), round});
                        for (; !legs.eof(); legs.moveNext()) {
                            QString first = legs.field(2).toString().trimmed();
                            const QString nick = legs.field(1).toString().trimmed();
                            if (m.PreferredEntry && !nick.isEmpty())
                                first = nick;
                            common();
                            w.set(QStringLiteral("TEAM"), relays.field(3).toString());
                            w.set(QStringLiteral("RELAY1"),
                                  (first + QLatin1Char(' ') + legs.field(3).toString().trimmed()).toUpper().left(20));
                            // Uses the stored leg position, not the line count, so a medley relay
                            // with only legs 1 and 3 still shows BACKSTROKE and BUTTERFLY.
                            w.set(QStringLiteral("RELAY2"), relaySheetStroke(heading, ValInt(legs.field(0).toString())));
                            w.set(QStringLiteral("RELAY3"), choices.ChkIncludeCodes
                                                                ? legs.field(4).toString().trimmed()
                                                                : QStringLiteral(" "));
                            w.set(QStringLiteral("SEQUENCE"), ++line);
                            w.write();
                        }
                        while (line < 4) {
                            common();
                            w.set(QStringLiteral("TEAM"), team.name20);
                            w.set(QStringLiteral("RELAY1"), QString::fromLatin1(othersheetmsg::Underline));
                            w.set(QStringLiteral("RELAY2"), relaySheetStroke(heading, line + 1));
                            w.set(QStringLiteral("SEQUENCE"), ++line);
                            w.write();
                        }
                    }
                }
                // Marks the team's last row so that the next team begins a new page; with no row
                // written yet there is nothing to mark.
                if (w.lastRow() > 0)
                    w.markNewPage(w.lastRow());
            }
            print = true;
        });
        if (!built || !print)
            return;
    }
    try {
        SetReportHeader();
    } catch (const DbError& e) {
        MsgBox(e.message(), vb::Critical, QString::fromLatin1(sheetmsg::BuildFailedTitle));
        return;
    }
    PrintReport(QStringLiteral("zarnrelaysheet"), 0, 0);
}
