/*
 * Lists the swims that equal or better a stored record and prints them as a report. The entries
 * are read once into a hash keyed by event. The loop then makes each event of the run current,
 * walks its records and writes one row for the record, followed by a row for each qualifying swim
 * whose athlete is found. Rows go through the scratch table `generic` inside one transaction. The
 * template is opened only after the commit, and only when rows were written.
 */
#include "common/namesdates.h"
#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "reports/specialcommon.h"
#include "reports/specialreports.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/timetext.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace
{

// First + " " + last, or last + ", " + first; cut to 30; in capitals when asked.
QString formattedName(QString first, QString last, const SpecialReportOptions& o)
{
    // Runs on the by-value copies before they are joined. The cut to 30 comes after the joining,
    // so a long name loses its end, which is the first name when the last name leads.
    ProperName(first, last);
    QString name = o.ChkLastFirst ? last + QStringLiteral(", ") + first : first + QLatin1Char(' ') + last;
    name = name.left(30);
    return o.chkcapitalize ? name.toUpper() : name;
}

} // namespace

void RECORDBREAKERS(const SpecialReportOptions& options, SpecialReportRun& run, const SpecialReportContext& context)
{
    // The hook may be unset. It is called on the refusal, after the commit and on a database
    // error, each time before the report or a message box can open.
    const auto hide = [&] {
        if (context.hideBar)
            context.hideBar();
    };
    // Only the main computer keeps the records report's rows (the meet's own `generic`).
    if (meetState().NetworkUserLevel != 1) {
        hide();
        NotAllowed();
        return;
    }
    try {
        Database& db = meetDatabase();
        // Held in an optional so it can be released before the report or a message opens. On a
        // DbError, unwinding destroys it before the handler shows its message.
        std::optional<BusyPointer> busy(std::in_place);
        Transaction tx(db);
        // Rows left by an earlier run would otherwise be printed with this one.
        db.execute(QStringLiteral("DELETE FROM generic"));
        // LINE11 to LINE14 take the four relay legs; their names are built from the leg number
        // further down.
        ScratchRows rows(db, QStringLiteral("generic"),
                         {"LINE1", "LINE2", "LINE3", "LINE4", "LINE5", "LINE6", "LINE7", "LINE11", "LINE12",
                          "LINE13", "LINE14"});
        // The inner join gives no row for an athlete whose team is missing, and such a swim is
        // left out of the list.
        Statement swimmer = db.prepare(QStringLiteral(
            "SELECT athletes.FIRST, athletes.LAST, athletes.CLUB, teams.NAMEE FROM athletes INNER JOIN teams ON "
            "athletes.CLUB = teams.TEAMID WHERE athletes.ID = ?"));
        Statement legs = db.prepare(QStringLiteral(
            "SELECT athletes.FIRST, athletes.LAST FROM relaynames INNER JOIN athletes ON athletes.ID = "
            "relaynames.NAMEE WHERE relaynames.EVENT = ? AND relaynames.TEAM = ? AND relaynames.LETTER = ? AND "
            "relaynames.ROUND = ? ORDER BY relaynames.POSITION"));

        // The swims that can break a record (not scratched, no bonus or exhibition swims), read once, by
        // event.
        struct Swim {
            QVariant athlete;
            QString final, prelim;
            QString sub; // the letter of its stored sub group, empty when none
        };
        QHash<int, QVector<Swim>> swimsOf;
        // Null flags count as not set. The rowid order is what the stable sort later keeps for
        // equal times.
        for (Recordset rs = db.openRecordset(QStringLiteral(
                 "SELECT EVENT, ATHLETEID, FINALTIME, PRELIMTIME, MULTI FROM entries WHERE ifnull(scr, 0) "
                 "<> -1 AND ifnull(Bonus, 0) <> -1 AND val(ifnull(exhibition, '')) <> -1 ORDER BY rowid"));
             !rs.eof(); rs.moveNext()) {
            const int multi = static_cast<int>(Val(rs.field(4).toString()));
            // MULTI 1 gives 64 + 1 = 65, "A", and 26 gives "Z"; 0 or 27 gives an empty letter,
            // which matches no record of a multi-age event.
            swimsOf[rs.field(0).toInt()].append({rs.field(1), rs.field(2).toString(), rs.field(3).toString(),
                                                 multi > 0 && multi <= 26 ? QString(QChar(64 + multi)) : QString()});
        }

        // A step of 0 would never leave the loop, so it counts as 1.
        qint16 first = run.FirstIndex, last = run.LastIndex, step = run.IndexStep == 0 ? 1 : run.IndexStep;
        if (options.optnumbers == 4) {
            first = 1;
            last = run.SequenceLength;
            step = 1;
        }
        // A negative step walks downwards. The counter is an int, so passing `last` cannot wrap
        // even when that is the largest qint16.
        for (int position = first; step > 0 ? position <= last : position >= last; position += step) {
            if (context.dobar)
                context.dobar(position, last);
            // The position is a place in the run, not an event number, so it is translated first.
            const qint16 event = specialReportEvent(options, run, qint16(position));
            QString title, line;
            bool found = false;
            GetEventName(event, true, title, found, line);
            // Must come before currentEvent(), which takes no event number and returns the data
            // loaded here.
            GetEventData(event);
            const CurrentEvent cur = currentEvent();
            const bool diving = cur.CurDiving != 0;
            const bool prelimFinal = isPrelimFinalFormat(cur.CurEventFormat);
            // The cut covers the prefix too: "EV# 12 " uses 7 characters and leaves 23 for the
            // title.
            const QString line1 = (QStringLiteral("EV# ") + QString::number(event) + QLatin1Char(' ') + title).left(30);

            // An event can have several records. Each is compared on its own, so one swim can be
            // listed under more than one.
            Recordset records = db.openRecordset(
                QStringLiteral("SELECT TIME, FIRST, LAST, TEAM, DATE, NAMEE, SUB FROM records WHERE EVENT = ? ORDER BY NAMEE"),
                {event});
            for (; !records.eof(); records.moveNext()) {
                const QString time = records.field(0).toString();
                if (!time.contains(QLatin1Char('.')))
                    continue;
                // Records are stored as clock times but entries as seconds, so only the record is
                // converted. With "1:02.50" read as 62.5, an entry of "62.31" qualifies.
                const QString seconds = TimeToSeconds(time, diving);
                if (seconds.trimmed().isEmpty())
                    continue; // a record time that reads as no number has nothing to compare with
                const double record = Val(seconds);
                const QString recordSub = records.field(6).toString();
                // Reads the record the outer loop stands on. It is called only once a stage has a
                // qualifying swim, so an unbroken record gets no row, and one broken in both
                // prelims and finals gets a row above each list.
                const auto recordRow = [&] {
                    rows.clear();
                    rows.set(QStringLiteral("LINE1"), line1, 75);
                    rows.set(QStringLiteral("LINE2"),
                             (records.field(1).toString().trimmed() + QLatin1Char(' ') +
                              records.field(2).toString().trimmed())
                                 .left(30),
                             75);
                    rows.set(QStringLiteral("LINE3"), records.field(3).toString().left(30), 75);
                    rows.set(QStringLiteral("LINE4"), time, 75);
                    rows.set(QStringLiteral("LINE5"), records.field(4).toString(), 75);
                    rows.set(QStringLiteral("LINE6"), records.field(5).toString(), 75);
                    rows.set(QStringLiteral("LINE7"), QString(), 75);
                    rows.write();
                };
                const auto group = [&](bool finals, const QString& stage) {
                    // The event's swims at or past the record, best first (ties in stored order).
                    QVector<QPair<double, const Swim*>> chosen;
                    // The pointers in `chosen` refer to this vector's elements, so it must live,
                    // unchanged, until the rows are written.
                    const QVector<Swim> eventSwims = swimsOf.value(event);
                    for (const Swim& sw : eventSwims) {
                        // A multi-age event's record is its own sub group's; one without a letter is
                        // nobody's. The letter compares without case, as the statements' columns do.
                        if (cur.CurMultiAge &&
                            (sw.sub.isEmpty() || sw.sub.compare(recordSub, Qt::CaseInsensitive) != 0))
                            continue;
                        // Hides the record's `time` of the outer scope; recordRow still writes the
                        // record's own.
                        const QString& time = finals ? sw.final : sw.prelim;
                        if (!time.contains(QLatin1Char('.')))
                            continue;
                        const double v = Val(time);
                        // Equalling the record is enough. Dives are scored, so there the higher
                        // value wins, and the sort below has to follow the same direction.
                        if (diving ? v >= record : v <= record)
                            chosen.append({v, &sw});
                    }
                    if (chosen.isEmpty())
                        return;
                    std::stable_sort(chosen.begin(), chosen.end(), [&](const auto& a, const auto& b) {
                        return diving ? a.first > b.first : a.first < b.first;
                    });
                    recordRow();
                    for (const auto& [value, sw] : chosen) {
                        swimmer.reset();
                        swimmer.bindAll({sw->athlete});
                        if (!swimmer.step())
                            continue;
                        rows.clear();
                        rows.set(QStringLiteral("LINE1"), line1, 75);
                        const QString sFirst = swimmer.value(0).toString();
                        const QString sLast = swimmer.value(1).toString();
                        const QVariant team = swimmer.value(2);
                        const QString teamName = swimmer.value(3).toString();
                        // The columns are copied out above because the statement is reset before
                        // they are used.
                        swimmer.reset();
                        // Only individual swims follow the name options. In a relay event the
                        // athlete's FIRST is the relay letter, as the legs query below binds it,
                        // so its order and case are left alone.
                        if (cur.CurEventIR == QLatin1String("I"))
                            rows.set(QStringLiteral("LINE2"), formattedName(sFirst, sLast, options), 75);
                        else
                            rows.set(QStringLiteral("LINE2"),
                                     (sFirst.trimmed() + QLatin1Char(' ') + sLast.trimmed()).left(30), 75);
                        rows.set(QStringLiteral("LINE3"), teamName.left(30), 75);
                        rows.set(QStringLiteral("LINE4"), SecondsToTime(finals ? sw->final : sw->prelim, diving), 75);
                        rows.set(QStringLiteral("LINE5"), QString(), 75);
                        rows.set(QStringLiteral("LINE6"), QString(), 75);
                        rows.set(QStringLiteral("LINE7"), stage, 75);
                        if (options.chkrelaynames && cur.CurEventIR == QLatin1String("R")) {
                            // Relay names are stored by round. An event without prelims has a
                            // blank stage, so its legs are looked up under "F".
                            legs.reset();
                            legs.bindAll({event, team, sFirst.trimmed(),
                                          stage.isEmpty() ? QStringLiteral("F") : stage});
                            // At most four legs fit the columns; with fewer, the remaining ones
                            // stay as rows.clear() left them.
                            for (int leg = 0; leg < 4 && legs.step(); ++leg)
                                rows.set(QStringLiteral("LINE1%1").arg(leg + 1),
                                         formattedName(legs.value(0).toString().trimmed(),
                                                       legs.value(1).toString().trimmed(), options),
                                         75);
                            legs.reset();
                        }
                        rows.write();
                    }
                };
                // Without prelims only the final times are compared, and the stage column stays
                // blank.
                group(true, prelimFinal ? QStringLiteral("F") : QString());
                if (prelimFinal)
                    group(false, QStringLiteral("P"));
            }
        }
        // The rows are committed before the report opens, and the pointer and the bar are gone
        // before any window appears.
        tx.commit();
        busy.reset();
        hide();
        if (rows.written() == 0) {
            MsgBox(QString::fromLatin1(specialmsg::NoRecords), vb::OKOnly, QString());
            return;
        }
        PrintReport(specialtext::templatePath("zarnbrokenrecords.rpt"), 0, 0);
    } catch (const DbError& e) {
        hide();
        MsgBox(QString::fromLatin1(specialmsg::Failed).arg(e.reason()), vb::Exclamation, QString());
    }
}
