#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "sheets/othersheets.h"
#include "sheets/sheetscratch.h"
#include "sheets/sheetsteps.h"
#include "store/eventlists.h"
#include "store/meetstate.h"

#include <QHash>

void PRINTBYATHLETE(const SheetChoices& choices, SheetContext& context)
{
    HeatSheetBuilder& s = context.state;
    const QString teamEntry = choices.options.ComboWhichTeam;
    bool any = false;
    const bool built = sheetwork::buildRows(context, [&](Database& report) {
        ScratchWriter w(report, s.ReportTableName,
                        {QStringLiteral("ATHID"), QStringLiteral("NAMEE"), QStringLiteral("EVNUM"),
                         QStringLiteral("EVENT"), QStringLiteral("HEAT"), QStringLiteral("LANE"), QStringLiteral("SEX"),
                         QStringLiteral("ORDER"), QStringLiteral("RELAY1")});
        w.clear();
        Database& db = meetDatabase();
        // The title of each main event: its line of the distance-only list, by its place among them.
        QStringList lines;
        FillEventList(lines, true, 2);
        QHash<qint32, QString> titles;
        {
            Recordset rs = db.openRecordset(QStringLiteral(
                "SELECT eventnum FROM events WHERE trim(coalesce(sub, '')) IN ('', 'A') ORDER BY eventnum, sub"));
            for (int i = 1; !rs.eof(); rs.moveNext(), ++i) {
                const qint32 n = ValInt(rs.field(0).toString());
                if (!titles.contains(n))
                    titles.insert(n, lines.value(i));
            }
        }
        // The events of the active sequence at the positions of the range; every event without one.
        QVariantList events;
        if (s.ActiveSequenceId > 0) {
            Recordset rs = db.openRecordset(QStringLiteral("SELECT \"order\", evnum FROM allsequences WHERE sequ = ?"),
                                            {int(s.ActiveSequenceId)});
            QHash<qint32, qint32> byOrder;
            for (; !rs.eof(); rs.moveNext())
                if (!byOrder.contains(ValInt(rs.field(0).toString())))
                    byOrder.insert(ValInt(rs.field(0).toString()), ValInt(rs.field(1).toString()));
            for (qint32 p = s.StartEvent; p <= s.EndEvent; ++p)
                if (byOrder.contains(p))
                    events << byOrder.value(p);
            if (events.isEmpty())
                return;
        }
        const QString filter = events.isEmpty() ? QString()
                                                : QStringLiteral(" AND entries.event IN (%1)").arg(sheetwork::marks(events.size()));
        if (teamEntry.trimmed().isEmpty())
            return;
        const qint32 team = teamIdOf(teamEntry);
        const auto row = [&](const Recordset& r, const QVariant& position) {
            w.begin();
            w.set(QStringLiteral("ATHID"), r.field(0));
            w.set(QStringLiteral("NAMEE"),
                  (r.field(1).toString().trimmed() + QStringLiteral(", ") + r.field(2).toString().trimmed())
                      .left(30)
                      .toUpper());
            const qint32 event = ValInt(r.field(4).toString());
            w.set(QStringLiteral("EVNUM"), QString::number(event));
            w.set(QStringLiteral("EVENT"), titles.value(event).left(35));
            w.set(QStringLiteral("HEAT"), r.field(5).isNull() ? QVariant() : QVariant(r.field(5).toString()));
            w.set(QStringLiteral("LANE"), r.field(6).isNull() ? QVariant() : QVariant(r.field(6).toString()));
            w.set(QStringLiteral("SEX"), r.field(3).toString());
            w.set(QStringLiteral("ORDER"), event);
            if (!position.isNull())
                w.set(QStringLiteral("RELAY1"), position.toString());
            w.write();
            any = true;
        };
        Recordset swims = db.openRecordset(
            QStringLiteral("SELECT athletes.id, athletes.last, athletes.first, athletes.sex, entries.event, "
                           "entries.finalheat, entries.finallane FROM athletes INNER JOIN entries ON "
                           "entries.athleteid = athletes.id WHERE athletes.ir = 'I' AND athletes.club = ? AND "
                           "val(entries.scr) <> -1 AND val(entries.bonus) <> -1%1 ORDER BY athletes.sex, "
                           "athletes.last, athletes.first, entries.event")
                .arg(filter),
            QVariantList{team} + events);
        for (; !swims.eof(); swims.moveNext())
            row(swims, QVariant());
        // The legs of the final round (the heats and lanes shown), of relays not scratched.
        Recordset legs = db.openRecordset(
            QStringLiteral("SELECT athletes.id, athletes.last, athletes.first, athletes.sex, entries.event, "
                           "entries.finalheat, entries.finallane, relaynames.position FROM relaynames INNER JOIN "
                           "athletes ON relaynames.namee = athletes.id INNER JOIN entries ON entries.eid = "
                           "relaynames.relayid WHERE athletes.ir = 'I' AND athletes.club = ? AND "
                           "val(entries.scr) <> -1 AND "
                           "val(entries.bonus) <> -1 AND (CASE WHEN trim(coalesce(relaynames.round, '')) = '' THEN "
                           "'F' ELSE upper(trim(relaynames.round)) END) = 'F'%1 ORDER BY athletes.sex, "
                           "athletes.last, athletes.first, entries.event, relaynames.position")
                .arg(filter),
            QVariantList{team} + events);
        for (; !legs.eof(); legs.moveNext())
            row(legs, legs.field(7));
    });
    if (!built || !any)
        return;
    try {
        SetReportHeader();
    } catch (const DbError& e) {
        MsgBox(e.message(), vb::Critical, QString::fromLatin1(sheetmsg::BuildFailedTitle));
        return;
    }
    PrintReport(QStringLiteral("zarnhsbyathlete"), 0, 0);
}
