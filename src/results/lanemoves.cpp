/*
 * Moves swimmers, times and new placings between the lanes of the results grid. The grid is a
 * record set over a working table in the report database, while heats and lanes are also kept on
 * the entries in the meet database. An exchange of times touches the working table alone; an
 * exchange of swimmers writes the meet first and the working rows second. Commands that write
 * lanes of existing entries report them through knowWritten after the commit, so the save does not
 * take them for another computer's change.
 */
#include "results/lanemoves.h"

#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/querysource.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "results/knownround.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/syncids.h"
#include "store/timetext.h"

#include <array>

namespace
{
using namespace ResultsCols;

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Without a grid the answer is an empty text, so callers can test a cell before anything has been
// loaded.
QString cellText(const ResultsScreenState& s, int row, int col)
{
    return s.GridRecords ? s.GridRecords->value(row, col).toString() : QString();
}

bool validRow(const ResultsScreenState& s, int row)
{
    return s.GridRecords && row >= 0 && row < s.GridRecords->rowCount();
}

// Blank cells come out as 0, the value used for no heat or lane.
qint16 number(const QString& text)
{
    return qint16(RoundHalfEven(Val(text)));
}

// Writes cells of one working row through the grid's record set.
void writeRow(ResultsScreenState& s, int row, const std::vector<std::pair<int, QVariant>>& cells)
{
    Recordset& rs = s.GridRecords->recordsetAt(row);
    rs.edit();
    // A failed write must not leave the record set in edit mode, because the caller may try again
    // and would begin with edit on the same row. The mode is tested first since the edit may
    // already have ended by the time the error arrives. Rethrowing lets the surrounding
    // transaction and the retry see the failure.
    try {
        for (const auto& [col, v] : cells)
            rs.setField(col, v);
        rs.update();
    } catch (...) {
        if (rs.editMode() != Recordset::EditMode::None)
            rs.cancelUpdate();
        throw;
    }
}

// Warns without refusing anything. Call it after the new entry is stored, so that the entry is
// part of the count: with a limit of 3, a count of 3 is quiet and 4 warns.
void eventLimitWarning(const ResultsScreenState& s, qint32 athleteId)
{
    resumeNext([&] {
        const int count =
            meetDatabase()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM entries INNER JOIN athletes ON "
                                       "entries.ATHLETEID = athletes.ID WHERE entries.EVENT > 0 AND "
                                       "athletes.ID = ?"),
                        {athleteId})
                .toInt();
        if (s.MaxEventsPerAthlete > 0 && count > s.MaxEventsPerAthlete)
            EventLimitMessage(int(s.MaxEventsPerAthlete));
    });
}

// Both forms take the heat first and the lane second, and callers must bind their values in that
// order.
QString laneFieldsSet(bool final)
{
    return final ? QStringLiteral("FINALHEAT = ?, FINALLANE = ?")
                 : QStringLiteral("PRELIMHEAT = ?, PRELIMLANE = ?");
}
} // namespace

// Decides which pair of columns on an entry the shown lanes belong to. Finals use the FINAL pair
// whatever the format; outside finals, formats up to 3 and format 7 do so too. Format 5 shown in
// its first round gives false, and the PRELIM pair is used.
bool laneFieldsAreFinal(const ResultsScreenState& s)
{
    const int format = int(Val(currentEvent().CurEventFormat));
    return s.RoundOption == 2 || format <= 3 || format == 7;
}

ResultsRowCells resultsRowCells(const ResultsScreenState& s, int row)
{
    ResultsRowCells c;
    if (!validRow(s, row))
        return c;
    c.name = cellText(s, row, NameCol);
    c.age = cellText(s, row, AgeCol);
    c.sex = cellText(s, row, SexCol);
    c.team = cellText(s, row, TeamCol);
    c.heat = cellText(s, row, HeatCol);
    c.lane = cellText(s, row, LaneCol);
    c.entryId = cellText(s, row, EntryIdCol);
    c.athleteId = cellText(s, row, AthIdCol);
    return c;
}

// Chooses the kind of drag from the cell under the pointer. Finish order, the first two columns
// and rows outside the grid give None silently. Elsewhere an empty lane, a blank time or a column
// that cannot be dragged falls through to the message.
int gridDragStart(const ResultsScreenState& s, int row, int col)
{
    if (s.FinishOrder || col < 2 || !validRow(s, row))
        return dragkind::None;
    const bool swimmerCell =
        col == SexCol || col == AgeCol || col == NameCol || col == TeamCol || col == SeedCol;
    if (swimmerCell && !cellText(s, row, NameCol).trimmed().isEmpty())
        return dragkind::Swimmer;
    if (col == TimeCol && !cellText(s, row, TimeCol).trimmed().isEmpty())
        return dragkind::Time;
    MsgBox(S(lanemsg::ClickName));
    return dragkind::None;
}

// Swaps the shown time together with its decimal form; moving one without the other would leave a
// row whose two times disagree. The entries in the meet database are not touched, and GridChanged
// records that the grid now holds something new.
bool exchangeTimes(ResultsScreenState& s, int fromRow, int toRow)
{
    if (!validRow(s, fromRow) || !validRow(s, toRow) || fromRow == toRow)
        return false;
    // All four values are read before the first write, which would otherwise overwrite the
    // target's time before it could be copied back.
    const QVariant fromTime = s.GridRecords->value(fromRow, TimeCol);
    const QVariant fromDec = s.GridRecords->value(fromRow, DecTimeCol);
    const QVariant toTime = s.GridRecords->value(toRow, TimeCol);
    const QVariant toDec = s.GridRecords->value(toRow, DecTimeCol);
    Database& report = *meetState().ReportDatabase;
    const bool ok = savedOrReported(S(lanemsg::MoveNotSaved), [&] {
        retryWhenBusy([&] {
            // One transaction covers both rows, so a failure between them cannot leave the same
            // time in two lanes.
            Transaction t(report);
            writeRow(s, toRow, {{TimeCol, fromTime}, {DecTimeCol, fromDec}});
            writeRow(s, fromRow, {{TimeCol, toTime}, {DecTimeCol, toDec}});
            t.commit();
        });
    });
    if (ok)
        s.GridChanged = true;
    // The refresh runs after a failure as well, so the grid returns to what the working table
    // really holds.
    s.GridRecords->refresh();
    return ok;
}

// Swaps two lanes, or moves a swimmer if the target lane is empty. Dragging entry 41 from heat 1
// lane 3 onto entry 57 in heat 2 lane 5 stores 2/5 for entry 41 and 1/3 for entry 57. Unlike
// exchangeTimes it accepts the same row twice, which stores the lane shown for that entry and then
// stops before the working rows.
bool exchangeSwimmers(ResultsScreenState& s, int fromRow, int toRow)
{
    if (!validRow(s, fromRow) || !validRow(s, toRow))
        return false;
    std::array<QVariant, ColumnCount> dragged;
    std::array<QVariant, ColumnCount> target;
    // Both rows are copied whole up front, because the later writes overwrite the cells they are
    // taken from.
    for (int c = 0; c < ColumnCount; ++c) {
        dragged[size_t(c)] = s.GridRecords->value(fromRow, c);
        target[size_t(c)] = s.GridRecords->value(toRow, c);
    }
    const qint32 draggedEid = RoundHalfEven(Val(dragged[EntryIdCol].toString()));
    const qint32 targetEid = RoundHalfEven(Val(target[EntryIdCol].toString()));
    const qint16 fromHeat = number(dragged[HeatCol].toString());
    const qint16 fromLane = number(dragged[LaneCol].toString());
    const qint16 toHeat = number(target[HeatCol].toString());
    const qint16 toLane = number(target[LaneCol].toString());
    const QString set = laneFieldsSet(laneFieldsAreFinal(s));
    Database& meet = meetDatabase();
    Database& report = *meetState().ReportDatabase;
    if (!savedOrReported(S(lanemsg::MoveNotSaved), [&] {
            retryWhenBusy([&] {
                Transaction t(meet);
                // An empty lane has entry id 0 and nothing to update in the meet, so a move into
                // one writes a single entry.
                if (draggedEid > 0)
                    meet.execute(QStringLiteral("UPDATE entries SET %1 WHERE EID = ?").arg(set),
                                 {toHeat, toLane, draggedEid});
                // If both rows carry the same entry, a second update would put it back where it
                // came from; the comparison of ids prevents that.
                if (targetEid > 0 && targetEid != draggedEid)
                    meet.execute(QStringLiteral("UPDATE entries SET %1 WHERE EID = ?").arg(set),
                                 {fromHeat, fromLane, targetEid});
                t.commit();
            });
        }))
        return false;
    // This computer's own write of the round's heats and lanes is known from here on.
    const bool finalFields = laneFieldsAreFinal(s);
    const QString heatField = finalFields ? QStringLiteral("FINALHEAT") : QStringLiteral("PRELIMHEAT");
    const QString laneField = finalFields ? QStringLiteral("FINALLANE") : QStringLiteral("PRELIMLANE");
    // Reached only when the meet's transaction has committed. Telling the known round earlier
    // would record lanes that a failed write had not stored.
    if (draggedEid > 0)
        knowWritten(s, s.EventNumber, draggedEid, {{heatField, toHeat}, {laneField, toLane}});
    if (targetEid > 0 && targetEid != draggedEid)
        knowWritten(s, s.EventNumber, targetEid, {{heatField, fromHeat}, {laneField, fromLane}});
    if (fromRow == toRow)
        return true;
    std::vector<std::pair<int, QVariant>> toCells;
    std::vector<std::pair<int, QVariant>> fromCells;
    for (int c = 0; c < ColumnCount; ++c) {
        // Heat and lane describe the slot and stay where they are. The other columns travel with
        // the swimmer, times and places included.
        if (c == HeatCol || c == LaneCol)
            continue;
        QVariant d = dragged[size_t(c)];
        QVariant t = target[size_t(c)];
        // An empty slot's ids are 0, never empty.
        if (c == EntryIdCol || c == AthIdCol) {
            d = RoundHalfEven(Val(d.toString()));
            t = RoundHalfEven(Val(t.toString()));
        }
        toCells.emplace_back(c, d);
        fromCells.emplace_back(c, t);
    }
    // The working rows are in another database and need a transaction of their own. They follow
    // the meet's, so a failed lane update returns before the grid is altered.
    const bool ok = savedOrReported(S(lanemsg::MoveNotSaved), [&] {
        retryWhenBusy([&] {
            Transaction t(report);
            writeRow(s, toRow, toCells);
            writeRow(s, fromRow, fromCells);
            t.commit();
        });
    });
    if (ok)
        s.GridChanged = true;
    s.GridRecords->refresh();
    return ok;
}

// Returns how many rows to scroll, 6 down or -6 up, while a swimmer is dragged near the edge of
// the grid. A latch holds the row that caused the last scroll, so repeated calls over that row do
// not run the grid away. A view of fewer than 10 rows does not scroll.
int dragOverScroll(int kind, int visibleRows, int overRow, bool belowSecondLast, bool aboveFirst, int& latch)
{
    if (kind != dragkind::Swimmer || visibleRows < 10)
        return 0;
    int scroll = 0;
    if (belowSecondLast && latch == 0 && overRow >= 0) {
        scroll = 6;
        latch = overRow;
    } else if (aboveFirst && latch == 0) {
        scroll = -6;
        latch = overRow;
    }
    // Moving to another row frees the latch, but the scroll waits for the next call. After a
    // scroll at row 14, the first call over row 15 returns 0 and clears the latch, and the second
    // returns 6 if the pointer is still near the bottom.
    if (latch != overRow)
        latch = 0;
    return scroll;
}

// Creates a relay team and its entry for an empty lane. The letter is agreed with the user in a
// loop before anything is written, so giving up at any question leaves both databases unchanged.
// The team becomes an athletes row with the letter as FIRST and the team name as LAST.
InsertPlaced dropRelay(ResultsScreenState& s, const ResultsRowCells& target, const QString& dragId)
{
    InsertPlaced out;
    const qint32 teamId = RoundHalfEven(Val(dragId));
    if (teamId <= 0 || !target.name.trimmed().isEmpty())
        return out;
    MeetState& m = meetState();
    CurrentEvent& ev = currentEvent();
    const bool diving = ev.CurDiving != 0;
    const bool multi = ev.CurMultiAge != 0;
    Database& db = meetDatabase();
    const qint16 heat = number(target.heat);
    const qint16 lane = number(target.lane);
    QString letter;
    QString age;
    QString gender;
    QString sub;
    try {
        // Shared by the query that proposes a letter and the one that checks it, so both look at
        // the same set: this team's relays in this event.
        const QString teamRelays = QStringLiteral(
            "FROM athletes INNER JOIN entries ON entries.ATHLETEID = athletes.ID WHERE entries.EVENT = ? AND "
            "athletes.CLUB = ?");
        // Descending order puts the highest letter in the first row. A team that has A and B is
        // offered C, and a team with no relay here is offered A.
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT TRIM(athletes.FIRST) %1 ORDER BY athletes.FIRST DESC").arg(teamRelays),
            {s.EventNumber, teamId});
        letter = QStringLiteral("A");
        if (!rs.eof()) {
            const QString highest = rs.field(0).toString();
            // A relay team without a letter proposes "A" again.
            if (!highest.isEmpty())
                letter = QChar(highest.at(0).unicode() + 1);
        }
        rs = Recordset();
        bool again = true;
        while (again) {
            // Sex and multi-age are set again from the event on every turn, so a rejected answer
            // does not carry over. The letter and age keep their last values.
            gender = ev.CurEventSex;
            qint16 multiAge = ev.CurMultiAge;
            qint16 event = s.EventNumber;
            notifier().getLetter(letter, age, gender, multiAge, event, sub);
            // A blank letter is the way out of the loop; nothing has been stored yet.
            if (letter.trimmed().isEmpty())
                return out;
            QString check = QStringLiteral("SELECT COUNT(*) %1 AND athletes.FIRST = ?").arg(teamRelays);
            QVariantList params{s.EventNumber, teamId, letter};
            // In a masters meet the letter has to be free only within one age and sex, so a team
            // may have an A relay in several of them.
            if (m.MastersMeet != 0) {
                check += QStringLiteral(" AND TRIM(athletes.AGE) = ? AND TRIM(athletes.SEX) = ?");
                params << age.trimmed() << gender.trimmed();
            }
            again = db.scalar(check, params).toInt() > 0;
            if (again) {
                if (!multi)
                    MsgBox(S(lanemsg::DifferentLetters), vb::Information, S(lanemsg::ReminderTitle));
            } else {
                if (!gender.trimmed().isEmpty() && !ev.CurEventSex.trimmed().isEmpty() &&
                    gender.trimmed() != ev.CurEventSex.trimmed()) {
                    if (MsgBox(S(lanemsg::MismatchAsk).arg(ev.CurEventSex, gender),
                               vb::YesNo + vb::Critical + vb::DefaultButton2,
                               S(lanemsg::MismatchTitle)) != vb::Yes)
                        return out;
                    // A Yes changes the current event's sex itself, not just this relay's. The
                    // insert below reads it from there when the meet is not a masters meet.
                    ev.CurEventSex = gender;
                }
            }
            // In a multi-age relay this check replaces the result of the letter check above. A
            // letter already used in one sub-event can thus be used again in another, which is
            // also why the message about different letters is not shown for such events.
            if (ev.CurEventIR == QLatin1String("R") && multi) {
                again =
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM entries INNER JOIN (athletes INNER JOIN "
                                             "teams ON athletes.CLUB = teams.TEAMID) ON entries.ATHLETEID = "
                                             "athletes.ID WHERE entries.EVENT = ? AND athletes.FIRST = ? AND "
                                             "entries.SUBB = ?"),
                              {s.EventNumber, letter, sub})
                        .toInt() > 0;
                if (again)
                    MsgBox(S(lanemsg::SubEventWarning).arg(s.EventNumber), vb::OKOnly,
                           S(lanemsg::WarningTitle));
            }
        }
        const QString teamName =
            db.scalar(QStringLiteral("SELECT NAMEE FROM teams WHERE TEAMID = ?"), {teamId}).toString();
        const QString relaySex = m.MastersMeet != 0 ? gender : ev.CurEventSex;
        // The age matters only where relays are split by age; elsewhere "0" is stored.
        const QString relayAge = (multi || m.MastersMeet != 0) ? age.trimmed() : QStringLiteral("0");
        qint32 athleteId = 0;
        // The athletes row and its entry are committed together, so a failure cannot leave a relay
        // team without an entry. A retry runs both inserts again and overwrites the ids kept from
        // the earlier attempt.
        retryWhenBusy([&] {
            Transaction t(db);
            QString table = QStringLiteral("athletes");
            qint32 dbid = 0;
            NewDbid(table, dbid);
            db.execute(
                QStringLiteral("INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, IR, HASCHANGED, DBID) "
                               "VALUES (?, ?, ?, ?, ?, 'R', -1, ?)"),
                {letter, teamName, relaySex, relayAge, teamId, dbid});
            athleteId = qint32(db.lastInsertRowId());
            table = QStringLiteral("entries");
            NewDbid(table, dbid);
            db.execute(
                QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, HASCHANGED, DBID, SUBB) "
                               "VALUES (?, ?, 'R', ?, -1, ?, ?)"),
                {athleteId, s.EventNumber, TimeToSeconds(QStringLiteral("NT"), false), dbid,
                 multi ? QVariant(sub) : QVariant()});
            out.entryId = qint32(db.lastInsertRowId());
            t.commit();
        });
        // The row is read back so that the lane shows the values as they were stored.
        Recordset a = db.openRecordset(
            QStringLiteral("SELECT FIRST, LAST, SCHOOLYR, AGE, SEX FROM athletes WHERE ID = ?"), {athleteId});
        const QString name =
            (a.field(0).toString().trimmed() + QLatin1Char(' ') + a.field(1).toString().trimmed()).toUpper();
        const QVariant shownAge = m.MeetTypeCode == 2 ? a.field(2) : a.field(3);
        const QString sex = a.field(4).toString();
        const QString team = a.field(1).toString();
        a = Recordset();
        fillEmptyWorkingRow(s, heat, lane,
                            {name, shownAge.isNull() ? QString() : shownAge.toString(), sex, team,
                             diving ? QStringLiteral("NS") : QStringLiteral("NT"), athleteId, out.entryId});
    } catch (const DbError& e) {
        reportNotSaved(S(lanemsg::RelayNotPlaced), e);
        return InsertPlaced();
    }
    out.placed = true;
    s.GridChanged = true;
    askOriginalEventWhenCombined(s, out.entryId);
    return out;
}

// Puts an athlete into the lane at a given row, working row first and entry second. Heat and lane
// are read from that row, which therefore has to be the slot itself.
bool placeNewAthlete(ResultsScreenState& s, int row, const NewAthleteInLane& a)
{
    if (!validRow(s, row) || a.athleteId <= 0)
        return false;
    const bool final = laneFieldsAreFinal(s);
    const qint16 heat = number(cellText(s, row, HeatCol));
    const qint16 lane = number(cellText(s, row, LaneCol));
    Database& report = *meetState().ReportDatabase;
    const bool ok = savedOrReported(S(lanemsg::NewNotPlaced), [&] {
        retryWhenBusy([&] {
            Transaction t(report);
            // Places, times and the record mark are cleared along with the new name, so a result
            // left in the lane is not credited to the newcomer. Heat and lane are missing from the
            // list because they belong to the slot.
            writeRow(s, row,
                     {{JdPlaceCol, QString()},
                      {PlaceCol, QString()},
                      {NameCol, a.name},
                      {AgeCol, a.age},
                      {SexCol, a.sex},
                      {TeamCol, a.team},
                      {SeedCol, a.seed},
                      {TimeCol, QString()},
                      {RecCol, QString()},
                      {ExhibCol, 0},
                      {EntryIdCol, a.entryId},
                      {DecTimeCol, QString()},
                      {AthIdCol, a.athleteId}});
            t.commit();
        });
        // Without an entry id there is nothing in the meet to update, and the working row alone is
        // filled.
        if (a.entryId > 0) {
            Database& meet = meetDatabase();
            retryWhenBusy([&] {
                // The other round's heat and lane are set to 0, so the entry stands in one round's
                // lanes only. dropIndividual, by contrast, leaves the other pair alone. A single
                // statement is complete or absent by itself and needs no explicit transaction.
                meet.execute(
                    QStringLiteral("UPDATE entries SET %1, %2 WHERE EID = ?")
                        .arg(laneFieldsSet(final), final ? QStringLiteral("PRELIMHEAT = 0, PRELIMLANE = 0")
                                                         : QStringLiteral("FINALHEAT = 0, FINALLANE = 0")),
                    {heat, lane, a.entryId});
            });
            // All four columns are handed over; knowWritten picks the two that belong to the known
            // round.
            knowWritten(s, s.EventNumber, a.entryId,
                        {{final ? QStringLiteral("FINALHEAT") : QStringLiteral("PRELIMHEAT"), heat},
                         {final ? QStringLiteral("FINALLANE") : QStringLiteral("PRELIMLANE"), lane},
                         {final ? QStringLiteral("PRELIMHEAT") : QStringLiteral("FINALHEAT"), 0},
                         {final ? QStringLiteral("PRELIMLANE") : QStringLiteral("FINALLANE"), 0}});
        }
    });
    s.GridRecords->refresh();
    if (!ok)
        return false;
    s.GridChanged = true;
    eventLimitWarning(s, a.athleteId);
    return true;
}

// Searches downwards from the row after the given one and does not wrap round. Passing -1 starts
// at the top, and -1 comes back when no lane below is empty.
int nextEmptyRow(const ResultsScreenState& s, int row)
{
    if (!s.GridRecords)
        return -1;
    for (int r = row + 1; r < s.GridRecords->rowCount(); ++r) {
        if (cellText(s, r, NameCol).trimmed().isEmpty())
            return r;
    }
    return -1;
}
