/*
 * Adds the parts of a heat sheet that lie beyond the plain entry lines: rows for unoccupied lanes,
 * the swimmers of a relay, and up to two alternates for a finals event. All three work on one
 * SheetBuild, whose state carries the lane position, the lines used in the block and the running
 * sequence number from call to call. Relay names go into whatever row b.rows holds, without addNew
 * or update, so the caller must have opened it; the other two write whole rows of their own.
 */
#include "common/namesdates.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/val.h"
#include "sheets/sheetbuild.h"
#include "sheets/sheetsteps.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

namespace
{

// The true argument makes leftJustified cut as well as fill, so the result has exactly width
// characters: at width 15, a 12-letter last name and a comma leave two letters for the first name.
QString padded(const QString& s, int width)
{
    return s.leftJustified(width, QLatin1Char(' '), true);
}

// Writes one complete row for a lane without a swimmer. LanePos must still be this row's position,
// since the caller moves it on only afterwards.
void emptyLaneRow(SheetBuild& b, qint16 lane)
{
    HeatSheetBuilder& s = b.s;
    b.rows.addNew();
    // ExtrasWritten limits GetEvExtras to one call for as long as the flag stays set, however many
    // empty rows follow.
    if (!s.ExtrasWritten) {
        GetEvExtras(b);
        s.ExtrasWritten = true;
    }
    b.rows.set(QStringLiteral("ORDER"), s.RowOrder);
    b.rows.set(QStringLiteral("HEAT"), QString::number(s.FillHeat));
    b.rows.set(QStringLiteral("totalheats"), QString::number(s.TotalHeats));
    b.rows.set(QStringLiteral("LANE"), QString::number(lane));
    // Overwrites the heat and lane set just above; the heat code for PLACE below still uses the
    // real FillHeat.
    if (b.o.opt == sheetdoc::LaneCards && b.o.chkheatlane) {
        b.rows.set(QStringLiteral("HEAT"), QStringLiteral("0"));
        b.rows.set(QStringLiteral("LANE"), QStringLiteral("0"));
    }
    SetEvent(b);
    b.rows.set(QStringLiteral("EVENT"), s.EventTitle.left(35));
    b.rows.set(QStringLiteral("EVNUM"), s.EventNumText);
    b.rows.set(QStringLiteral("NEXT"), s.BlockLines);
    b.rows.set(QStringLiteral("SEQUENCE"), ++s.SequenceNo);
    if (b.o.opt == sheetdoc::FinishJudge)
        b.rows.set(QStringLiteral("MESSAGE1"), QString::fromLatin1(sheetmsg::FinishJudge));
    b.rows.set(QStringLiteral("PLACE"), heatCode(b, s.FillHeat, true));
    const qint64 row = b.rows.update();
    // The row number that update returns becomes BlockStart only for the first lane position, so
    // later empty lanes leave it alone.
    if (s.LanePos == 1) {
        s.BlockStart = row;
        s.MarkBlockStart = false;
    }
}

} // namespace

// Works on from the shared LanePos and leaves it at the first position not filled. With lanes 1 to
// 4 at positions 1 to 4, LanePos 2, UpToLane 4 and FillToEnd off, it writes lanes 2 and 3 and
// stops with LanePos at 4.
void fillEmptyLanes(SheetBuild& b)
{
    HeatSheetBuilder& s = b.s;
    if (!b.o.chkemptylanes || s.PsychMode || s.LanePos > s.RoundLanes)
        return;
    const QVector<qint16>& order = meetState().LaneOrder;
    // LaneOrder is indexed by position, so a list shorter than RoundLanes ends the loop instead of
    // being read past its end.
    while (s.LanePos <= s.RoundLanes && s.LanePos < order.size()) {
        const qint16 lane = order[s.LanePos];
        // In front of a swimmer: up to the swimmer's lane. Completing a heat: every position of the
        // round's lanes, whatever its physical number.
        if (!s.FillToEnd && lane >= s.UpToLane)
            break;
        emptyLaneRow(b, lane);
        ++s.BlockLines;
        ++s.LanePos;
    }
}

void relayLines(SheetBuild& b)
{
    HeatSheetBuilder& s = b.s;
    const MeetState& m = meetState();
    if (!b.relaysRead) {
        // One read of all relay swimmers instead of one query per relay entry.
        Recordset all = meetDatabase().openRecordset(
            QStringLiteral("SELECT relaynames.relayid, athletes.nickname, athletes.first, athletes.last, "
                           "athletes.age, athletes.sex, "
                           "relaynames.gender, relaynames.agee, relaynames.round FROM relaynames INNER JOIN "
                           "athletes ON athletes.id = relaynames.namee "
                           "ORDER BY relaynames.relayid, relaynames.position"));
        for (; !all.eof(); all.moveNext()) {
            // Swimmers are grouped by relay id and keep the position order of the query. Only a
            // round of P, in either case, marks a prelims leg; a blank or other round counts as
            // finals.
            b.relays[all.field(0).toLongLong()].append(
                {all.field(1).toString(), all.field(2).toString(), all.field(3).toString(),
                 all.field(4).toString(), all.field(5).toString(), all.field(6).toString(),
                 all.field(7).toString(),
                 all.field(8).toString().trimmed().compare(QLatin1String("P"), Qt::CaseInsensitive) == 0});
        }
        b.relaysRead = true;
    }
    // The legs of the document's round: the prelims' on a prelims document of a prelims-and-finals
    // event, the finals' otherwise; a relay whose legs are all of one round shows those on both.
    const QVector<SheetBuild::RelaySwimmer>& legs = b.relays.value(b.entrant.eid);
    const bool pf = isPrelimFinalFormat(currentEvent().CurEventFormat);
    const bool prelimsDocument =
        pf && (s.InSequence ? s.RoundCode == QLatin1String("P") : !finalsChosen(b.o));
    // A first pass is needed because the fallback depends on all the legs: four legs marked P and
    // none for finals appear on both documents, while four of each kind give each document its own
    // four.
    bool roundHasLegs = false;
    for (const SheetBuild::RelaySwimmer& r : legs)
        roundHasLegs = roundHasLegs || r.prelims == prelimsDocument;
    int n = 0;
    for (const SheetBuild::RelaySwimmer& r : legs) {
        if (roundHasLegs && r.prelims != prelimsDocument)
            continue;
        // In a masters meet the relay's gender and age group pick its swimmers.
        if (m.MastersMeet && (r.gender.compare(b.entrant.SEX, Qt::CaseInsensitive) != 0 ||
                              r.agee.compare(b.entrant.Age.toString(), Qt::CaseInsensitive) != 0))
            continue;
        // n counts only legs that passed both filters, so the fields fill from RELAY1 without gaps
        // and end at RELAY8.
        if (n == 8)
            break;
        ++n;
        QString first = r.first.trimmed();
        const QString nick = r.nickname.trimmed();
        if (m.PreferredEntry && !nick.isEmpty())
            first = nick;
        QString last = r.last;
        ProperName(first, last);
        QString sex = r.sex.trimmed();
        if (b.o.chkcapital) {
            first = first.toUpper();
            last = last.toUpper();
            sex = sex.toUpper();
        }
        last = last.trimmed();
        first = first.trimmed();
        QString line;
        if (b.o.optcolumn == 3)
            line = padded(last + QStringLiteral(", ") + first.left(1), 15);
        else if (m.MastersMeet)
            line = padded(last + QLatin1Char(',') + first, 15) + QLatin1Char(' ') + sex + QLatin1Char(' ') +
                   r.age.trimmed();
        else if (b.o.opt == sheetdoc::LaneCards)
            line = QString::number(n) + QLatin1Char(' ') + padded(last + QLatin1Char(',') + first, 15);
        else
            line = padded(last + QLatin1Char(',') + first, 15);
        // A line longer than its field (a masters line with a three-digit age) is cut to the field.
        b.rows.set(QStringLiteral("RELAY%1").arg(n), line.left(20));
    }
    s.LoopCounter = n;
    if (n > 0) {
        // Names count as two to a line, rounded up: 3 or 4 swimmers add 2 lines, 5 add 3.
        s.BlockLines += (n + 1) / 2;
        s.HeadLines += (n + 1) / 2;
    }
}

// Picks the lowest prelim times among entries with neither a final heat nor a final lane, for heat
// sheets of a finals round only. It reuses s.Entrants and b.entrant, so whatever they held is
// replaced.
void finalsAlternates(SheetBuild& b)
{
    HeatSheetBuilder& s = b.s;
    const CurrentEvent& cur = currentEvent();
    if (b.o.opt != sheetdoc::HeatSheets || s.DivingSplit)
        return;
    const bool finalsRound = b.o.optnumbers != 4 ? finalsChosen(b.o) : s.RoundCode == QLatin1String("F");
    if (!finalsRound || !isPrelimFinalFormat(cur.CurEventFormat))
        return;
    s.Entrants = meetDatabase().openRecordset(
        QStringLiteral(
            "SELECT entries.eid, entries.seedcourse, athletes.unat, athletes.nickname, entries.event, "
            "teams.teamid, "
            "athletes.sex, athletes.first, athletes.last, athletes.age, athletes.schoolyr, entries.seedtime, "
            "entries.finalheat, entries.finallane, teams.namee, teams.initials, entries.prelimtime, "
            "entries.finalscr FROM entries INNER JOIN athletes ON entries.athleteid = athletes.id "
            "INNER JOIN teams ON athletes.club = teams.teamid WHERE entries.event = ? "
            "AND val(entries.scr) <> -1 AND val(entries.bonus) <> -1 AND val(entries.finalheat) = 0 "
            "AND val(entries.finallane) = 0 AND val(entries.prelimtime) > 0 AND val(entries.prelimtime) < "
            "9999 "
            "AND trim(coalesce(entries.finalscr, '')) <> 'Y' ORDER BY val(entries.prelimtime)"),
        {int(s.EventNum)});
    if (s.Entrants.eof())
        return;
    // Raised only once a candidate is known, and before the loop, so both alternates share one
    // ORDER value.
    ++s.RowOrder;
    const bool relay = cur.CurEventIR == QLatin1String("R");
    const MeetState& m = meetState();
    const EntrantColumns columns(s.Entrants);
    for (int i = 0; i < 2 && !s.Entrants.eof(); ++i, s.Entrants.moveNext()) {
        b.entrant = readEntrant(s.Entrants, columns);
        b.rows.addNew();
        b.rows.set(QStringLiteral("NEXT"), 3);
        b.rows.set(QStringLiteral("ORDER"), s.RowOrder);
        s.NameText = FormatName1(b.o, b.entrant, relay, m.PreferredEntry != 0);
        b.rows.set(QStringLiteral("NAMEE"), s.NameText);
        b.rows.set(QStringLiteral("AGE"), SetAgeGender(b.o, b.entrant, relay, m.MeetTypeCode, s.GradeText));
        b.rows.set(QStringLiteral("TEAM"), FormatTeam(b.o, b.entrant));
        s.TimeText = lineTime(b.entrant.prelimtime, cur.CurDiving != 0);
        b.rows.set(QStringLiteral("TIME"), b.o.chkseedtimes ? s.TimeText : QStringLiteral(" "));
        b.rows.set(QStringLiteral("EVNUM"), s.EventNumText);
        b.rows.set(QStringLiteral("PLACE"), QStringLiteral("666"));
        ++s.BlockLines;
        b.rows.set(QStringLiteral("SEQUENCE"), ++s.SequenceNo);
        b.rows.set(QStringLiteral("EVENT"), s.EventTitle.left(35));
        // Outside psych mode the alternates get the heat after the last one: a LastHeatText of 3
        // gives 4.
        b.rows.set(QStringLiteral("HEAT"), s.PsychMode ? QString::number(s.PsychHeat - 1)
                                                       : QString::number(ValInt(s.LastHeatText) + 1));
        b.rows.set(QStringLiteral("totalheats"), QString::number(s.TotalHeats));
        b.rows.set(QStringLiteral("LANE"), QStringLiteral("ALT"));
        b.rows.update();
    }
}
