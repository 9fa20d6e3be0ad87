/*
 * Builds and prints lane sheets, which show for one lane or a run of lanes who swims there, heat
 * by heat, in the events of a range. PRINTLANESHEETS has a LaneSheets object fill the scratch
 * table and prints only when that run succeeds. The object goes lane by lane, then event by event:
 * it loads the event, counts its heats, queries the lane's entrants into the shared state and
 * turns them into rows. Event data and heat counts are kept for later lanes, while page and row
 * counters carry over from one event to the next.
 */
#include "common/namesdates.h"
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "sheets/othersheets.h"
#include "sheets/sheetscratch.h"
#include "sheets/sheetsteps.h"
#include "store/currentevent.h"
#include "store/eventheader.h"
#include "store/meetstate.h"
#include "store/timetext.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <unordered_map>
#include <utility>

// A full name of more than 17 characters falls back to the initial: an 8-letter first and a
// 9-letter last name make 18 with the space, so the result is the initial, a full stop, a space
// and the last name, 12 in all. A nickname of blanks counts as none.
QString laneSheetName(const QString& first, const QString& last, const QString& nickname, bool preferred,
                      bool capital)
{
    QString f = first;
    if (preferred && !nickname.trimmed().isEmpty())
        f = nickname;
    QString l = last;
    ProperName(f, l);
    f = f.trimmed();
    l = l.trimmed();
    QString name = (f + QLatin1Char(' ') + l).left(30);
    if (name.size() > 17)
        name = (f.left(1) + QStringLiteral(". ") + l).left(30);
    return capital ? name.toUpper() : name;
}

// Gives exactly eight characters, aligned right. A leading colon becomes a space, so ":45.32" ends
// up as 45.32 behind three spaces; a null time gives eight spaces, and a longer text keeps its
// last eight characters.
QString laneSheetTime(const QVariant& seconds)
{
    if (seconds.isNull())
        return QString(8, QLatin1Char(' '));
    QString t = SecondsToTime(seconds.toString(), false).trimmed();
    if (t.startsWith(QLatin1Char(':')))
        t[0] = QLatin1Char(' ');
    return t.rightJustified(8, QLatin1Char(' ')).right(8);
}

// Unlike in relayLines, name and sex are put in capitals whatever the options say. Fifteen
// characters of name, one of sex and two of age, with two spaces, make 20.
QString laneSheetRelay(const QString& first, const QString& last, const QString& nickname, const QString& sex,
                       const QString& age, bool preferred)
{
    QString f = first.trimmed();
    if (preferred && !nickname.trimmed().isEmpty())
        f = nickname.trimmed();
    const QString name = (last.trimmed() + QLatin1Char(',') + f).leftJustified(15, QLatin1Char(' '), true);
    return (name + QLatin1Char(' ') + sex.trimmed()).toUpper() + QLatin1Char(' ') + age.trimmed();
}

namespace
{

const QStringList LaneFields = {
    QStringLiteral("NAMEE"),  QStringLiteral("AGE"),    QStringLiteral("TEAM"),    QStringLiteral("TIME"),
    QStringLiteral("EVENT"),  QStringLiteral("EVNUM"),  QStringLiteral("HEAT"),    QStringLiteral("SEQUENCE"),
    QStringLiteral("LANE"),   QStringLiteral("NEWPAGE"), QStringLiteral("ORDER"),  QStringLiteral("RELAY1"),
    QStringLiteral("RELAY2"), QStringLiteral("RELAY3"), QStringLiteral("RELAY4"),  QStringLiteral("RELAY5"),
    QStringLiteral("RELAY6"), QStringLiteral("RELAY7"), QStringLiteral("RELAY8"),
};

// The lane of a list entry ("Lane 5 " -> 5; "ALL Lanes" -> 0).
qint16 laneOf(const QString& item)
{
    return static_cast<qint16>(ValInt(item.mid(5, 2)));
}

// Holds the state of one run. Choices, context and writer are kept as references and must outlive
// the object; s is the context's own state, so changes to it reach the caller.
class LaneSheets
{
public:
    LaneSheets(const SheetChoices& c, SheetContext& x, ScratchWriter& rows)
        : c(c), x(x), s(x.state), w(rows)
    {
        o = c.options;
        o.opt = sheetdoc::LaneSheets;
        perPage = std::max(0, ValInt(c.TxtNumPerPage));
        blockRows = c.OptSpacing == 1 ? 20 : 12;
        twoPerPage = c.ChkTwoPerPage;
        relayNames = o.chkrelaynames && !twoPerPage;
    }

    // Writes every lane's blocks; false when the range or the entrants stopped the run.
    bool run()
    {
        // The last list entry sets the highest lane, or the meet's lane count when the list is
        // empty. A choice such as "Lane 5" narrows both ends to 5, while "ALL Lanes" does not
        // begin with "Lane " and keeps the full range.
        qint16 lastLane = c.laneItems.isEmpty() ? meetState().LaneCount : laneOf(c.laneItems.last());
        qint16 firstLane = 1;
        if (c.combowhichlanes.startsWith(QLatin1String("Lane "))) {
            firstLane = lastLane = laneOf(c.combowhichlanes);
        }
        this->firstLane = firstLane;
        this->lastLane = lastLane;
        Recordset ev = meetDatabase().openRecordset(QStringLiteral("SELECT DISTINCT eventnum FROM events"));
        for (; !ev.eof(); ev.moveNext())
            events.insert(ValInt(ev.field(0).toString()));

        for (qint16 lane = firstLane; lane <= lastLane; ++lane) {
            s.LanePos = lane;
            pageSlot = 1;
            dobar(x.progress, lane, lastLane);
            if (!sheetwork::rangeReady(o, s))
                return false;
            pairSlot = 0;
            eventRows = 0;
            // A step of zero or less skips the loop, which could otherwise not reach its end; p is
            // 32 bits wide, so adding the step does not wrap at the 16-bit limit.
            for (qint32 p = s.StartEvent; s.EventStep > 0 && p <= s.EndEvent; p += s.EventStep) {
                if (!position(static_cast<qint16>(p)))
                    return false;
                // position may have replaced EventNum by the event a sequence points to, so the
                // loop's own value is put back.
                s.EventNum = static_cast<qint16>(p);
                // Positions without an event take a slot too. With perPage 3 the slot goes 1, 2,
                // 3, 1; with perPage 0 it falls back to 1 each time.
                ++pageSlot;
                if (perPage < pageSlot)
                    pageSlot = 1;
            }
        }
        return true;
    }

private:
    QString pageBreak() const
    {
        if (perPage > 0 && pageSlot == perPage)
            return QStringLiteral("Y");
        return o.ChkNewPage ? QStringLiteral("Y") : QStringLiteral("N");
    }

    // A blank (newPage set) or gap row of heat h.
    void emptyRow(qint32 heat, qint16 lane, bool blank)
    {
        w.begin();
        for (const char* f : {"NAMEE", "AGE", "TEAM", "TIME"})
            w.set(QString::fromLatin1(f), QStringLiteral(" "));
        w.set(QStringLiteral("EVENT"), title);
        w.set(QStringLiteral("EVNUM"), evnum);
        w.set(QStringLiteral("HEAT"), QString::number(heat));
        w.set(QStringLiteral("SEQUENCE"), heat);
        w.set(QStringLiteral("LANE"), QString::number(lane));
        if (blank)
            w.set(QStringLiteral("NEWPAGE"), pageBreak());
        w.set(QStringLiteral("ORDER"), ordinal);
        w.write();
        ++eventRows;
    }

    void fillerRow()
    {
        w.begin();
        w.set(QStringLiteral("HEAT"), QStringLiteral("999"));
        w.set(QStringLiteral("SEQUENCE"), 999);
        w.set(QStringLiteral("ORDER"), ordinal);
        w.write();
    }

    // Entrant rows and empty rows both go through this test, so a heat left out of an even or odd
    // selection does not show up as a blank either.
    bool passes(qint32 heat) const
    {
        switch (c.OptHeats) {
        case 2:
            return heat % 2 == 0;
        case 3:
            return heat % 2 != 0;
        default:
            return true;
        }
    }

    // The highest count of entries in one lane of the range, for the round; 1 when none.
    qint32 heatCount(bool prelims)
    {
        // A key looks like 12P. The lane range needs no place in it, as it stays fixed for the
        // run.
        const QString key = QString::number(s.EventNum) + (prelims ? QStringLiteral("P") : QStringLiteral("F"));
        if (const auto it = counts.constFind(key); it != counts.cend())
            return it.value();
        const QString lane = prelims ? QStringLiteral("entries.prelimlane") : QStringLiteral("entries.finallane");
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT val(%1), COUNT(*) FROM entries WHERE entries.event = ? AND val(entries.scr) <> -1 "
                           "AND val(entries.bonus) <> -1 GROUP BY val(%1)")
                .arg(lane),
            {int(s.EventNum)});
        // With lanes 1 to 3 chosen and counts of 4, 5 and 3, the answer is 5; a lane outside the
        // range is passed over, however full.
        qint32 most = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const qint32 l = ValInt(rs.field(0).toString());
            if (l >= firstLane && l <= lastLane)
                most = std::max(most, ValInt(rs.field(1).toString()));
        }
        if (most == 0)
            most = 1;
        counts.insert(key, most);
        return most;
    }

    // The relay swimmers of one relay entry in one round, in position order.
    QStringList relaySwimmers(qint64 eid, const QString& age, const QString& sex, bool prelims)
    {
        // Only legs of the asked round are returned, a blank round counting as finals; the
        // fallback to the other round's legs in relayLines has no counterpart here.
        const MeetState& m = meetState();
        QString sql = QStringLiteral(
            "SELECT athletes.nickname, athletes.first, athletes.last, athletes.age, athletes.sex FROM relaynames "
            "INNER JOIN athletes ON athletes.id = relaynames.namee WHERE relaynames.relayid = ? AND "
            "(CASE WHEN trim(coalesce(relaynames.round, '')) = '' THEN 'F' ELSE upper(trim(relaynames.round)) END) = ?");
        QVariantList values = {eid, prelims ? QStringLiteral("P") : QStringLiteral("F")};
        if (m.MastersMeet) {
            sql += QStringLiteral(" AND relaynames.agee = ? AND relaynames.gender = ?");
            values << age << sex;
        }
        // Ties in stored order.
        sql += QStringLiteral(" ORDER BY relaynames.position, relaynames.rowid, athletes.rowid");
        // Prepared once for all the relays of the run.
        if (!relayQuery.isValid())
            relayQuery = meetDatabase().prepare(sql);
        relayQuery.reset();
        relayQuery.bindAll(values);
        QStringList out;
        while (out.size() < 8 && relayQuery.step())
            out << laneSheetRelay(relayQuery.value(1).toString(), relayQuery.value(2).toString(),
                                  relayQuery.value(0).toString(), relayQuery.value(4).toString(),
                                  relayQuery.value(3).toString(), m.PreferredEntry != 0);
        relayQuery.reset();
        return out;
    }

    // Handles one step of the range for the current lane. False means the entrants query failed
    // and ends the run; a number with no event, or a diving event, returns true without rows so
    // that the run goes on.
    bool position(qint16 p)
    {
        // Raised for skipped positions too and not reset between lanes, so ORDER keeps rising
        // through the whole run.
        ++ordinal;
        s.InSequence = false;
        s.SeqRound = QStringLiteral(" ");
        s.SeqFormat = QStringLiteral(" ");
        s.EventNum = p;
        // With optnumbers 4, p is only a place in the sequence: SequenceOrders gives the order
        // number, and the matching allsequences row gives the event, its round and its format.
        if (o.optnumbers == 4) {
            s.EventNum = s.SequenceOrders.value(p);
            Recordset row = meetDatabase().openRecordset(
                QStringLiteral("SELECT evnum, pf, fmt FROM allsequences WHERE \"order\" = ? AND sequ = ? ORDER BY rowid"),
                {int(s.EventNum), int(s.ActiveSequenceId)});
            if (!row.eof()) {
                s.EventNum = static_cast<qint16>(ValInt(row.field(0).toString()));
                s.SeqRound = row.field(1).toString().trimmed().toUpper();
                s.SeqFormat = row.field(2).toString();
                s.InSequence = true;
            }
        }
        if (!events.contains(s.EventNum))
            return true;
        loadEvent();
        const CurrentEvent& e = currentEvent();
        const bool pf = isPrelimFinalFormat(e.CurEventFormat);
        // Within a sequence the row's own round decides, otherwise the options do. Either way the
        // event needs the prelims-and-finals format; the rest use their final heats and lanes.
        const bool prelims = s.InSequence ? (s.SeqRound == QLatin1String("P") && pf) : (o.Opttimedfinal == 1 && pf);
        s.RoundCode = (o.Opttimedfinal == 1 && pf) ? QStringLiteral("P") : QStringLiteral("F");
        if (s.SeqRound == QLatin1String("P") || s.SeqRound == QLatin1String("F"))
            s.RoundCode = s.SeqRound;
        const qint32 heats = heatCount(prelims);
        evnum = QString::number(s.EventNum);
        if (e.CurDiving)
            return true;

        // These fields sit in the shared state and steer other sheet code, such as PsychMode in
        // fillEmptyLanes, so they are set to neutral values before the entrants are queried.
        s.SubGroup = 0;
        s.DivingSplit = false;
        s.EarlyResultsPass = false;
        s.PsychMode = false;
        GetEntrants(o, s);
        if (s.QueryFailed)
            return false;
        writeBlock(prelims, pf, heats, e.CurEventIR == QLatin1String("R"));
        if (twoPerPage)
            pad(p);
        return true;
    }

    // The event and its title, read once for all the lanes.
    void loadEvent()
    {
        const auto known = loaded.find(s.EventNum);
        if (known != loaded.end()) {
            currentEvent() = known->second.first;
            title = known->second.second;
            return;
        }
        GetEventData(s.EventNum);
        title.clear();
        qint16 n = s.EventNum;
        EventHeader(n, title);
        // A number leading the title is dropped, since EVNUM carries it: "12 Girls 50 Free"
        // becomes "Girls 50 Free".
        if (ValInt(title.left(3)) > 0)
            title = title.mid(3).trimmed();
        title = title.left(35);
        loaded.emplace(s.EventNum, std::make_pair(currentEvent(), title));
    }

    // Expects the entrants in heat order, as next and lastHeat track the heats passed so far to
    // find the gaps. heats matters only when empty lanes are shown, as the last heat to fill.
    void writeBlock(bool prelims, bool pf, qint32 heats, bool relay)
    {
        const MeetState& m = meetState();
        Recordset& r = s.Entrants;
        const bool empty = o.chkemptylanes;
        const qint16 lane = s.LanePos;
        if (r.eof()) {
            if (empty)
                for (qint32 h = 1; h <= heats; ++h)
                    if (passes(h))
                        emptyRow(h, lane, true);
            // With no entrant row to carry the break, it goes on the last row written, which may
            // belong to an earlier event; the lastRow test covers a table without rows.
            if (perPage > 0 && pageSlot == perPage && w.lastRow() > 0)
                w.markNewPage(w.lastRow());
            return;
        }
        const bool finalsTime = pf && !prelims;
        const int heatCol = r.fieldIndex(prelims ? QStringLiteral("prelimheat") : QStringLiteral("finalheat"));
        const int laneCol = r.fieldIndex(prelims ? QStringLiteral("prelimlane") : QStringLiteral("finallane"));
        const int timeCol = r.fieldIndex(finalsTime ? QStringLiteral("prelimtime") : QStringLiteral("seedtime"));
        // Every entrant's fields by their place, looked up once for the block.
        const auto column = [&](const char* name) { return r.fieldIndex(QString::fromLatin1(name)); };
        const int firstCol = column("first"), lastCol = column("last"), nicknameCol = column("nickname");
        const int schoolYearCol = column("schoolyr"), ageCol = column("age"), sexCol = column("sex");
        const int unatCol = column("unat"), initialsCol = column("initials"), eidCol = column("eid");
        qint32 next = 0;
        qint32 lastHeat = 0;
        for (; !r.eof(); r.moveNext()) {
            ++next;
            const qint32 h = ValInt(r.field(heatCol).toString());
            const qint16 entryLane = static_cast<qint16>(ValInt(r.field(laneCol).toString()));
            // With heats 1, 2 and 5, next is 3 when heat 5 arrives, so 3 and 4 get gap rows. A
            // second entry in the same heat puts next one above h, and the loop then runs zero
            // times.
            if (empty && h != next)
                for (qint32 g = next; g <= h - 1; ++g)
                    if (passes(g))
                        emptyRow(g, entryLane, false);
            // Set before the filter below, or gap rows would repeat: with odd heats only and
            // entries in 1, 4 and 5, heat 3 would be written at 4 and again at 5.
            next = h;
            lastHeat = h;
            if (!passes(h))
                continue;
            w.begin();
            w.set(QStringLiteral("NAMEE"),
                  laneSheetName(r.field(firstCol).toString(), r.field(lastCol).toString(),
                                r.field(nicknameCol).toString(), m.PreferredEntry != 0, o.chkcapital));
            const QString age = m.MeetTypeCode == 2 ? r.field(schoolYearCol).toString().trimmed()
                                                    : r.field(ageCol).toString().trimmed();
            const QString sex = r.field(sexCol).toString();
            QString ageText = QStringLiteral(" ");
            if (o.chkages && o.chkgender)
                ageText = age + sex;
            else if (o.chkages)
                ageText = age;
            else if (o.chkgender)
                ageText = sex;
            w.set(QStringLiteral("AGE"), ageText);
            w.set(QStringLiteral("TEAM"), ValInt(r.field(unatCol).toString()) != 0
                                              ? QStringLiteral("UNAT")
                                              : r.field(initialsCol).toString().left(30));
            w.set(QStringLiteral("TIME"), o.chkseedtimes ? laneSheetTime(timeCol >= 0 ? r.field(timeCol) : QVariant())
                                                         : QStringLiteral(" "));
            w.set(QStringLiteral("EVENT"), title);
            w.set(QStringLiteral("EVNUM"), evnum);
            if (relayNames && relay) {
                // The age column itself is passed, not the variable age, which holds the school
                // year when MeetTypeCode is 2.
                const QStringList legs = relaySwimmers(r.field(eidCol).toLongLong(),
                                                       r.field(ageCol).toString(), sex, prelims);
                for (int k = 0; k < legs.size(); ++k)
                    w.set(QStringLiteral("RELAY%1").arg(k + 1), legs[k]);
            }
            w.set(QStringLiteral("HEAT"), QString::number(h));
            w.set(QStringLiteral("SEQUENCE"), h);
            w.set(QStringLiteral("LANE"), QString::number(entryLane));
            w.set(QStringLiteral("NEWPAGE"), pageBreak());
            w.set(QStringLiteral("ORDER"), ordinal);
            w.write();
            ++eventRows;
        }
        // Covers the heats after the lane's last entrant: with lastHeat 3 and heats 5, rows for 4
        // and 5 are added.
        if (empty && lastHeat < heats)
            for (qint32 h = lastHeat + 1; h <= heats; ++h)
                if (passes(h))
                    emptyRow(h, lane, true);
    }

    // Two events per page: fillers make each event half a page.
    void pad(qint16 p)
    {
        // An event with 5 rows and blockRows 12 gets 7 fillers; one with 12 or more gets none.
        const auto fill = [&] {
            for (qint32 i = eventRows + 1; i <= blockRows; ++i)
                fillerRow();
        };
        if (pairSlot == 0) {
            fill();
            eventRows = 0;
            pairSlot = 1;
            // A last event that stands alone on its page gets a whole filler block as the second
            // half, so the page mark falls where it would after a pair.
            if (p == s.EndEvent) {
                for (qint32 i = 1; i <= blockRows; ++i)
                    fillerRow();
                w.markNewPage(w.lastRow());
                pairSlot = 0;
            }
            return;
        }
        fill();
        if (w.lastRow() > 0)
            w.markNewPage(w.lastRow());
        pairSlot = 0;
        eventRows = 0;
    }

    const SheetChoices& c;
    SheetContext& x;
    HeatSheetBuilder& s;
    ScratchWriter& w;
    HeatSheetOptions o;
    qint32 perPage = 0;
    qint32 blockRows = 12;
    bool twoPerPage = false;
    bool relayNames = false;
    qint16 firstLane = 1;
    qint16 lastLane = 1;
    QSet<qint32> events;
    QHash<QString, qint32> counts;
    std::unordered_map<qint16, std::pair<CurrentEvent, QString>> loaded;
    Statement relayQuery;
    qint32 ordinal = 0;
    qint32 pageSlot = 1;
    qint32 pairSlot = 0;
    qint32 eventRows = 0;
    QString title;
    QString evnum;
};

} // namespace

void PRINTLANESHEETS(const SheetChoices& choices, SheetContext& context)
{
    bool finished = false;
    {
        // The busy pointer lives only inside this block, so it is gone before a header error
        // message or the report appears.
        BusyPointer busy;
        const bool built = sheetwork::buildRows(context, [&](Database& report) {
            ScratchWriter rows(report, context.state.ReportTableName, LaneFields);
            rows.clear();
            LaneSheets sheets(choices, context, rows);
            finished = sheets.run();
            context.state.Entrants.close();
        });
        if (!built || !finished)
            return;
    }
    // The two-per-page layouts go with the filler rows written by pad, so this test and the one in
    // the constructor must read the same setting.
    const char* name = choices.OptSpacing == 2 ? (choices.ChkTwoPerPage ? "zarnlanesheets2PER" : "zarnlanesheets")
                                               : (choices.ChkTwoPerPage ? "zarnlanesheets2PERss" : "zarnlanesheetsSS");
    try {
        SetReportHeader();
    } catch (const DbError& e) {
        MsgBox(e.message(), vb::Critical, QString::fromLatin1(sheetmsg::BuildFailedTitle));
        return;
    }
    PrintReport(QString::fromLatin1(name), 0, 0);
}
