/*
 * Stores the backup button times of one timed heat in the meet's entries and, when the timer setup
 * asks for it, compares them with the pad times lane by lane. The heat's rows come from the
 * screen's working table, the button texts are cut from the lane lines, and the stored values are
 * then read back for the check. A lane that disagrees is marked in the working table, and its time
 * may be replaced by the buttons' official time. All writes of a heat run through one transaction
 * wrapper, and the screen state learns of marked lanes only after the save succeeded. A separate
 * entry point blanks the stored buttons of a heat.
 */
#include "results/processbackups.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "results/resultsstate.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/timetext.h"

#include <QHash>

#include <cmath>

namespace
{
constexpr double CodeFloor = 9999;

// Any flag other than "F" counts as the prelims, both for column names and for the rules of the
// check.
bool finals(const ResultsScreenState& s)
{
    return s.RoundFlag == QLatin1String("F");
}

// Builds a column name of entries for the round shown: "button1" gives finalbutton1 or
// prelimbutton1. Column names cannot be bound as SQL parameters, so callers place the result into
// the statement text.
QString field(const ResultsScreenState& s, const char* name)
{
    return (finals(s) ? QStringLiteral("final") : QStringLiteral("prelim")) + QLatin1String(name);
}

// A stored button: its value, a code (9999 or more) counting as no button.
double buttonValue(const QString& stored)
{
    const double v = Val(stored);
    return v >= CodeFloor ? 0 : v;
}

bool isCode(double pad, double code)
{
    return std::fabs(pad - code) < 0.001;
}

// Links a lane to two tables: rowid addresses the working table, entry is the EID in entries. An
// entry of 0 has no record to write to, and the writers skip it.
struct HeatRow {
    qint64 rowid = 0;
    int lane = 0;
    qint64 entry = 0;
};

// Lets DbError pass to the caller, which reports it. The order by lane and then rowid decides
// which row stands for a lane that occurs twice.
QList<HeatRow> heatRows(const ResultsScreenState& s, qint16 heat)
{
    QList<HeatRow> rows;
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT rowid, LANE, ID FROM \"%1\" WHERE val(HEAT) = ? ORDER BY val(LANE), rowid")
            .arg(s.WorkTableName),
        {heat});
    for (; !rs.eof(); rs.moveNext())
        rows.append({rs.field(0).toLongLong(), ValInt(rs.field(1).toString()), rs.field(2).toLongLong()});
    return rows;
}

// What the check of one lane decides: marked, given the buttons' official time, and whether that
// time stands in for a pad that gave none (exactly 0 or a code).
struct LaneCheck {
    // mark sets text3 to 'Y', put also overwrites TIME and DECTIME, and padMissed allows a closing
    // split to be added. put is never set without mark.
    bool mark = false;
    bool put = false;
    bool padMissed = false;
    QString official;
};

// The two rounds differ. With buttons and a real pad time, the finals may replace the pad when
// NoPrimaryTimes is set, while the prelims only mark the lane. In both, a pad of 0 or a known code
// gives way to the buttons.
LaneCheck checkLane(const ResultsScreenState& s, const QString& b1, const QString& b2, const QString& b3,
                    const QString& padText)
{
    const double v1 = buttonValue(b1), v2 = buttonValue(b2), v3 = buttonValue(b3);
    const bool buttons = v1 > 0 || v2 > 0 || v3 > 0;
    const bool noButtons = v1 == 0 && v2 == 0 && v3 == 0;
    const double pad = Val(padText);
    // Codes are no times: only real button times reach the official time.
    const auto official = [&] {
        const auto real = [](const QString& t) { return Val(t) >= CodeFloor ? QStringLiteral("0") : t; };
        return OfficialTime(real(b1), real(b2), real(b3));
    };
    const bool codePad = isCode(pad, timecode::SCR) || isCode(pad, timecode::NS) || isCode(pad, timecode::NT);
    LaneCheck c;
    if (finals(s)) {
        if (buttons && pad > 0 && pad < CodeFloor) {
            c.official = official();
            // A gap of exactly 0.3 is still accepted; the 1e-9 absorbs floating-point error, so
            // 25.10 against 25.40 stays unmarked and 25.10 against 25.41 is marked. A pad text
            // without a decimal point is marked whatever the gap.
            c.mark = !padText.contains(QLatin1Char('.')) || std::fabs(Val(c.official) - pad) > 0.3 + 1e-9;
            c.put = c.mark && Val(c.official) > 0 && s.NoPrimaryTimes;
        } else if (buttons && (pad == 0 || codePad)) {
            c.official = official();
            c.mark = c.put = c.padMissed = true;
        } else if (noButtons && pad > 0 && pad < CodeFloor) {
            // No button confirms the pad time, so the lane is marked but its time stays.
            c.mark = true;
        }
    } else {
        // A pad of 0 also comes through here: with an official time of 25.10 the gap is 25.10, so
        // the lane is marked and the time put in. A pad of 25.60 is marked only.
        if (buttons && pad < CodeFloor) {
            c.official = official();
            c.mark = std::fabs(Val(c.official) - pad) > 0.3 + 1e-9;
            c.put = c.padMissed = c.mark && pad == 0 && Val(c.official) > 0;
        } else if (buttons && codePad) {
            // As the finals treat it: the buttons stand in for a pad that holds a code.
            c.official = official();
            c.mark = c.put = c.padMissed = true;
        } else if (noButtons && pad > 0) {
            // There is no upper limit here, so a code without buttons is marked too, which the
            // finals branch does not do.
            c.mark = true;
        }
    }
    // The director kept the heat's times: the lane is only marked.
    if (s.TimesKept)
        c.put = c.padMissed = false;
    return c;
}

// A pad that gave no time gave no closing split either: a swim whose splits this import just wrote
// takes the official time as its next split, so the last split before it keeps its own time through
// the save.
void addClosingSplit(Database& meet, const ResultsScreenState& s, qint64 athlete, const QString& time,
                     const QString& seconds)
{
    if (athlete <= 0)
        return;
    const QString round = finals(s) ? QStringLiteral("F") : QStringLiteral("P");
    Recordset last = meet.openRecordset(
        QStringLiteral("SELECT SPLITNUM, TIME FROM splits WHERE EVENT = ? AND ATHLETE = ? AND ROUND = ? "
                       "ORDER BY SPLITNUM DESC LIMIT 1"),
        {s.EventNumber, athlete, round});
    // Without any split there is nothing to close, and a last split equal to the time is already
    // the closing one, so a repeated import adds no second copy.
    if (last.eof() || last.field(1).toString().trimmed() == time.trimmed())
        return;
    meet.execute(QStringLiteral("INSERT INTO splits (EVENT, ATHLETE, ROUND, SPLITNUM, TIME, dectime) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {s.EventNumber, athlete, round, last.field(0).toInt() + 1, time, seconds});
}

// Runs the writes of both databases in one transaction when they share a connection (a single
// user), else the meet's first, then the workstation's.
template <typename F> bool writeHeat(qint16 heat, F write)
{
    // The write callback must bear being run again from the start, because a busy database repeats
    // the whole block. Returns false when the save failed.
    MeetState& m = meetState();
    Database& meet = *m.MeetDatabase;
    Database& work = *m.ReportDatabase;
    return savedOrReported(QStringLiteral("The backup times of heat %1").arg(heat), [&] {
        retryWhenBusy([&] {
            Transaction t(meet);
            std::unique_ptr<Transaction> local;
            // A second transaction is opened only for a separate connection; on a shared one the
            // meet's transaction already covers the working table.
            if (!work.sharesConnectionWith(meet))
                local = std::make_unique<Transaction>(work);
            write(meet, work);
            t.commit();
            if (local)
                local->commit();
        });
    });
}
} // namespace

// The line is read in fields of eight characters, the first of which is skipped: the buttons start
// at 8, 16 and 24. A field counts only when the line reaches its end, so a line of 24 characters
// yields two buttons and an empty third.
std::array<QString, 3> backupButtons(const QString& laneText)
{
    std::array<QString, 3> b;
    for (int i = 0; i < 3; ++i) {
        if (laneText.size() >= 16 + 8 * i)
            b[i] = laneText.mid(8 + 8 * i, 8);
        if (b[i].contains(QLatin1String("SC")) || b[i].contains(QLatin1String("DQ")) || Val(b[i]) > CodeFloor)
            b[i].clear();
    }
    if (b[2].contains(QLatin1String("NT")))
        b[2].clear();
    return b;
}

// LaneTimes is indexed by lane number, so item 3 belongs to lane 3. A list of ten items or fewer
// changes nothing except ShowBackupsNow.
void ProcessBackups(ResultsScreenState& s, const QStringList& LaneTimes, qint16 TimerHeat)
{
    s.ShowBackupsNow = false;
    if (LaneTimes.size() <= 10)
        return;
    QList<HeatRow> rows;
    try {
        rows = heatRows(s, TimerHeat);
    } catch (const DbError& e) {
        reportNotSaved(QStringLiteral("The backup times of heat %1").arg(TimerHeat), e);
        return;
    }
    if (rows.isEmpty()) {
        MsgBox(QStringLiteral("No such heat."));
        return;
    }
    s.HeatInView = TimerHeat;
    const bool diving = currentEvent().CurDiving != 0;
    // The second character of the setup value selects the check; for other values the buttons are
    // stored and the lanes are not compared.
    const QString type = meetState().SetupValues.value(SetupTimerOptions).mid(1, 1);
    const bool check = type == QLatin1String("1") || type == QLatin1String("6") ||
                       type == QLatin1String("9") || type == QLatin1String("A");
    bool flagged = false;
    const bool ok = writeHeat(TimerHeat, [&](Database& meet, Database& work) {
        // Reset on each run, so that a rolled-back attempt leaves no mark behind in the result.
        flagged = false;
        const QString store = QStringLiteral("UPDATE entries SET %1 = ?, %2 = ?, %3 = ? WHERE EID = ?")
                                  .arg(field(s, "button1"), field(s, "button2"), field(s, "button3"));
        for (const HeatRow& r : rows) {
            // A lane outside the list brings no buttons.
            if (r.lane < 0 || r.lane >= LaneTimes.size() || r.entry == 0)
                continue;
            const std::array<QString, 3> b = backupButtons(LaneTimes.at(r.lane));
            meet.execute(store, {TimeToSeconds(b[0], diving), TimeToSeconds(b[1], diving),
                                 TimeToSeconds(b[2], diving), r.entry});
        }
        if (!check)
            return;
        // The first row of a lane wins, which is the one with the lowest rowid.
        QHash<int, qint64> rowOfLane;
        for (const HeatRow& r : rows)
            if (!rowOfLane.contains(r.lane))
                rowOfLane.insert(r.lane, r.rowid);
        // Reads the buttons just stored above, so this query has to follow the updates within the
        // same transaction. Scratched and bonus entries had their buttons stored but are not
        // checked.
        Recordset rs = meet.openRecordset(
            QStringLiteral("SELECT %1 AS L, %2 AS B1, %3 AS B2, %4 AS B3, %5 AS PAD, ATHLETEID FROM entries "
                           "WHERE EVENT = ? "
                           "AND "
                           "ifnull(%6, 0) = ? AND ifnull(scr, 0) <> -1 AND ifnull(Bonus, 0) <> -1 ORDER BY "
                           "ifnull(%1, 0)")
                .arg(field(s, "lane"), field(s, "button1"), field(s, "button2"), field(s, "button3"),
                     field(s, "padtime"), field(s, "heat")),
            {s.EventNumber, TimerHeat});
        const QString flag =
            QStringLiteral("UPDATE \"%1\" SET text3 = 'Y' WHERE rowid = ?").arg(s.WorkTableName);
        const QString replace =
            QStringLiteral("UPDATE \"%1\" SET text3 = 'Y', TIME = ?, DECTIME = ? WHERE rowid = ?")
                .arg(s.WorkTableName);
        for (; !rs.eof(); rs.moveNext()) {
            const LaneCheck c = checkLane(s, rs.field(1).toString(), rs.field(2).toString(),
                                          rs.field(3).toString(), rs.field(4).toString());
            const int lane = ValInt(rs.field(0).toString());
            // A lane without a working row of the heat is passed over.
            if (!c.mark || !rowOfLane.contains(lane))
                continue;
            if (c.put) {
                // The official time is in seconds: DECTIME takes it as it is, TIME its display
                // form.
                const QString shown = SecondsToTime(c.official, diving);
                work.execute(replace, {shown, c.official, rowOfLane.value(lane)});
                // Splits kept from before this import (another import, the splits editor) keep
                // their closing split: the save sets it to the time.
                const qint64 athlete = rs.field(5).toLongLong();
                if (c.padMissed && !diving && s.SplitsRewritten.contains(static_cast<qint32>(athlete)))
                    addClosingSplit(meet, s, athlete, shown, c.official);
            } else {
                work.execute(flag, {rowOfLane.value(lane)});
            }
            flagged = true;
        }
    });
    // The screen state changes only once the writes are committed.
    if (ok && flagged) {
        s.GridChanged = true;
        if (s.Options.ChkShowBackups)
            s.ShowBackupsNow = true;
    }
}

// Blanks the three button columns of the round shown; marks and times in the working table stay. A
// heat without rows is passed over silently, where the import shows a message.
void ClearBackups(ResultsScreenState& s, qint16 TimerHeat)
{
    QList<HeatRow> rows;
    try {
        rows = heatRows(s, TimerHeat);
    } catch (const DbError& e) {
        reportNotSaved(QStringLiteral("The backup times of heat %1").arg(TimerHeat), e);
        return;
    }
    if (rows.isEmpty())
        return;
    writeHeat(TimerHeat, [&](Database& meet, Database&) {
        const QString sql = QStringLiteral("UPDATE entries SET %1 = ' ', %2 = ' ', %3 = ' ' WHERE EID = ?")
                                .arg(field(s, "button1"), field(s, "button2"), field(s, "button3"));
        for (const HeatRow& r : rows)
            if (r.entry != 0)
                meet.execute(sql, {r.entry});
    });
}
