#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/val.h"
#include "sheets/sheetbuild.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

namespace
{

// The heats of two paired events merged into one run of sheet heats.
class Pair
{
public:
    explicit Pair(SheetBuild& build) : b(build), s(build.s) {}

    void run()
    {
        const qint16 kept = s.EventNum;
        s.ExtrasWritten = false;
        UpdateNewPageCount(b);

        const qint16 partnerOfBuilt = currentEvent().CurAlternating;
        Recordset pair = meetDatabase().openRecordset(
            QStringLiteral("SELECT alternatingevents, eventnum, finals, prelims, desc FROM events "
                           "WHERE val(alternatingevents) = ?"),
            {int(partnerOfBuilt)});
        if (pair.eof())
            return;
        const double desc = Val(pair.field(4).toString());
        const QString order = (desc <= 3 || desc == 7 || s.RoundCode == QLatin1String("F"))
                                  ? pair.field(2).toString()
                                  : pair.field(3).toString();
        slowFirst = order.left(1) == QLatin1String("S");
        const qint16 found = static_cast<qint16>(ValInt(pair.field(1).toString()));
        if (found < partnerOfBuilt) {
            low = found;
            high = partnerOfBuilt;
        } else {
            high = found;
            low = partnerOfBuilt;
        }
        if (low == 0 || high == 0)
            return;

        // Both events of the pair are done, whichever of them a sequence lists first.
        for (qint16 e : {high, low})
            if (!s.DoneAlternating.contains(e))
                s.DoneAlternating.append(e);
        s.DoneAlternatingCount = static_cast<qint16>(s.DoneAlternating.size());
        UpdateLineCount1(b);
        blockPending = true;
        firstRowPending = true;
        s.BlockLines = 0;

        s.EventNum = high;
        SetEvent(b);
        highTitle = s.EventTitle;
        s.EventNum = low;
        SetEvent(b);
        lowTitle = s.EventTitle;

        titleRow();

        lowHeats = heatCount(low);
        highHeats = heatCount(high);
        const qint16 difference = static_cast<qint16>(std::abs(lowHeats - highHeats));
        larger = lowHeats < highHeats ? high : low;
        smaller = larger == high ? low : high;
        const qint16 largerHeats = larger == high ? highHeats : lowHeats;
        const qint16 smallerHeats = larger == high ? lowHeats : highHeats;
        partner = smaller;
        s.ExtrasWritten = false;
        ++s.RowOrder;
        sheetHeat = 0;
        lowTaken = highTaken = 0;
        s.EventNum = larger;
        SetEvent(b);
        firstRowPending = true;

        if (difference > 0 && slowFirst && !extraHeats(difference, 0))
            return;
        for (int w = 1; w <= 2 * smallerHeats; ++w) {
            ++sheetHeat;
            qint16 chosen;
            if (difference == 0)
                chosen = w % 2 ? low : high;
            else if (slowFirst)
                chosen = w % 2 ? smaller : larger;
            else
                chosen = w % 2 ? larger : smaller;
            qint16& taken = chosen == low ? lowTaken : highTaken;
            ++taken;
            wanted = taken;
            partner = chosen == low ? high : low;
            s.EventNum = chosen;
            SetEvent(b);
            GetEntrants(b.o, s);
            if (s.QueryFailed)
                return;
            writeHeat(false, chosen);
        }
        if (difference > 0 && !slowFirst &&
            !extraHeats(difference, static_cast<qint16>(largerHeats - difference)))
            return;
        s.AnyRows = true;
        s.EventNum = kept;
    }

private:
    SheetBuild& b;
    HeatSheetBuilder& s;
    qint16 low = 0, high = 0, larger = 0, smaller = 0, partner = 0;
    qint16 lowHeats = 0, highHeats = 0, lowTaken = 0, highTaken = 0;
    qint16 sheetHeat = 0, wanted = 0;
    bool slowFirst = false;
    bool blockPending = false;
    bool firstRowPending = false;
    QString lowTitle, highTitle;

    void titleRow()
    {
        ++s.RowOrder;
        b.rows.addNew();
        GetEvExtras(b);
        b.rows.set(QStringLiteral("HEAT"), QStringLiteral("-1001"));
        b.rows.set(QStringLiteral("splits66"), QString::number(high));
        b.rows.set(QStringLiteral("LANE"), QStringLiteral(" "));
        b.rows.set(QStringLiteral("NAMEE"), QStringLiteral(" "));
        b.rows.set(QStringLiteral("ORDER"), s.RowOrder);
        b.rows.set(QStringLiteral("EVENT"), lowTitle.left(35));
        b.rows.set(QStringLiteral("totalheats"), QStringLiteral("0"));
        b.rows.set(QStringLiteral("EVNUM"), QString::number(low));
        b.rows.set(QStringLiteral("SEQUENCE"), ++s.SequenceNo);
        b.rows.set(QStringLiteral("PLACE"), QStringLiteral("0"));
        const qint64 row = b.rows.update();
        s.LastHeatText = QStringLiteral("0");
        s.MarkBlockStart = true;
        s.EventStartRow = true;
        s.BlockLines += 3;
        s.BlockStart = row;
        blockPending = false;
        UpdateLineCount3(b);
    }

    // Every entry counts, scratched and bonus entries too.
    qint16 heatCount(qint16 event) const
    {
        const QString heat =
            s.RoundCode == QLatin1String("P") ? QStringLiteral("prelimheat") : QStringLiteral("finalheat");
        return static_cast<qint16>(
            ValInt(meetDatabase()
                       .scalar(QStringLiteral("SELECT MAX(val(%1)) FROM entries WHERE event = ?").arg(heat),
                               {int(event)})
                       .toString()));
    }

    bool extraHeats(qint16 difference, qint16 firstWanted)
    {
        wanted = firstWanted;
        for (s.LoopCounter = 1; s.LoopCounter <= difference; ++s.LoopCounter) {
            s.EventNum = larger;
            GetEntrants(b.o, s);
            if (s.QueryFailed)
                return false;
            ++sheetHeat;
            ++wanted;
            writeHeat(true, larger);
        }
        (larger == low ? lowTaken : highTaken) = difference;
        return true;
    }

    qint32 heatOf(const EntrantRow& e) const
    {
        return ValInt((s.RoundCode == QLatin1String("P") ? e.prelimheat : e.finalheat).toString());
    }
    qint32 laneOf(const EntrantRow& e) const
    {
        return ValInt((s.RoundCode == QLatin1String("P") ? e.prelimlane : e.finallane).toString());
    }

    void writeHeat(bool extraPass, qint16 heatEvent)
    {
        Recordset& entrants = s.Entrants;
        if (entrants.recordCount() == 0)
            return;
        // A heat step with no entrant in the wanted heat writes nothing and closes no block.
        const EntrantColumns columns(entrants);
        bool any = false;
        for (entrants.moveFirst(); !entrants.eof() && !any; entrants.moveNext())
            any = heatOf(readEntrant(entrants, columns)) == wanted;
        if (!any)
            return;
        ++s.RowOrder;
        blockPending = true;
        const CurrentEvent& cur = currentEvent();
        const MeetState& m = meetState();
        const bool relay = cur.CurEventIR == QLatin1String("R");
        const QString ownTitle = heatEvent == high ? highTitle : lowTitle;
        QString eventTitle;
        qint16 evnum;
        if (extraPass) {
            eventTitle = heatEvent == high ? highTitle : lowTitle;
            evnum = heatEvent == high ? high : partner;
        } else {
            eventTitle = (slowFirst && heatEvent == high) ? lowTitle : highTitle;
            evnum = high;
        }
        for (entrants.moveFirst(); !entrants.eof(); entrants.moveNext()) {
            b.entrant = readEntrant(entrants, columns);
            const qint32 heat = heatOf(b.entrant);
            if (heat > sheetHeat)
                break;
            if (heat != wanted)
                continue;
            b.rows.addNew();
            if (!s.ExtrasWritten) {
                if (!extraPass) {
                    const qint16 saved = s.EventNum;
                    s.EventNum = partner;
                    GetEvExtras(b);
                    s.EventNum = saved;
                } else {
                    GetEvExtras(b);
                }
                s.ExtrasWritten = true;
            }
            b.rows.set(QStringLiteral("HEAT"), QString::number(3000 + sheetHeat));
            b.rows.set(QStringLiteral("LANE"), QString::number(laneOf(b.entrant)));
            s.NameText = FormatName1(b.o, b.entrant, relay, m.PreferredEntry != 0);
            b.rows.set(QStringLiteral("NAMEE"), s.NameText);
            b.rows.set(QStringLiteral("AGE"),
                       SetAgeGender(b.o, b.entrant, relay, m.MeetTypeCode, s.GradeText));
            b.rows.set(QStringLiteral("TEAM"), FormatTeam(b.o, b.entrant));
            const TimeTexts t = SetTime(b.o, b.entrant, timeChoice(b));
            s.RawTime = t.raw;
            s.TimeText = t.text;
            b.rows.set(QStringLiteral("TIME"), t.field);
            b.rows.set(QStringLiteral("ORDER"), s.RowOrder);
            b.rows.set(QStringLiteral("totalheats"), QString::number(lowHeats + highHeats));
            b.rows.set(QStringLiteral("SEQUENCE"), ++s.SequenceNo);
            b.rows.set(QStringLiteral("PLACE"),
                       extraPass && sheetHeat == 1 ? QStringLiteral("1111") : QStringLiteral("0"));
            b.rows.set(QStringLiteral("TEXT1"), ownTitle.left(40));
            b.rows.set(QStringLiteral("EVENT"), eventTitle.left(35));
            b.rows.set(QStringLiteral("EVNUM"), QString::number(evnum));
            const qint64 row = b.rows.update();
            s.BlockLines += 1;
            if (firstRowPending) {
                s.BlockLines += 2;
                firstRowPending = false;
            }
            if (blockPending) {
                s.BlockLines += 1;
                s.BlockStart = row;
                blockPending = false;
            }
        }
        UpdateLineCount3(b);
    }
};

} // namespace

void alternating(SheetBuild& b)
{
    Pair(b).run();
}
