/*
 * Changes the meet's entries and the working table behind the results grid for the commands the
 * user gives on a row or a round. The two tables live in separate databases, so a command that
 * touches both commits the meet's side first and the working table second. Removing an athlete and
 * adding a heat pass through the screen's hooks, the save before the reload, and the save's
 * outcome is handed to the reload. Clearing the times calls no hook and raises GridChanged
 * instead. The relay walk and the choice of the original event work on the meet's tables and leave
 * the working table alone.
 */
#include "results/editcommands.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "results/knownround.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/syncids.h"

#include <optional>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Precondition: ReportDatabase is set before a command runs, since it is dereferenced as it
// stands.
Database& reportDatabase()
{
    return *meetState().ReportDatabase;
}

// Thrown inside a transaction when the deletion could not be logged (already told).
struct DeletionNotLogged {
};

// A table name cannot be a bound value, so it goes into the SQL text as a quoted identifier.
QString quoted(const QString& table)
{
    return QLatin1Char('"') + table + QLatin1Char('"');
}

// An empty result means that no save hook is set; reload() then falls back to the plain reload.
std::optional<SaveOutcome> save(ResultsScreenState& s, const ResultsScreenHooks& hooks)
{
    std::optional<SaveOutcome> saved;
    if (hooks.saveevent)
        saved = hooks.saveevent();
    // Set back once the hook has run, so that whatever the save left here does not carry over into
    // the reload that follows.
    s.SaveRefused = 0;
    return saved;
}

// After the command's own save the reload saves nothing again; rows that save did not take stay.
void reload(const ResultsScreenHooks& hooks, std::optional<SaveOutcome> saved)
{
    if (saved && hooks.reloadAfterSave)
        hooks.reloadAfterSave(*saved);
    else if (hooks.reload)
        hooks.reload();
}
} // namespace

// `removed` becomes true only after both transactions have gone through, or at once for a finals
// row without an entry id. Saving and landing depend on it; the reload at the end does not.
GridLanding RemoveAthlete(ResultsScreenState& s, const ResultsRowCells& row, const ResultsScreenHooks& hooks)
{
    GridLanding landing;
    // A row without a name or sex is an empty lane. This return comes before any question, save or
    // reload, and the landing stays at heat 0.
    if (row.name.trimmed().isEmpty() || row.sex.trimmed().isEmpty()) {
        MsgBox(S(editmsg::ClickCorrectRow));
        return landing;
    }
    const bool finals = s.RoundOption == 2;
    // The call with two texts fills %1 and %2 in one pass, so a "%2" inside a name is not replaced
    // by the team. The event number then takes the marker that is left, %3.
    const QString ask =
        S(finals ? editmsg::RemoveFinalsAsk : editmsg::RemoveAsk).arg(row.name, row.team).arg(s.EventNumber);
    // The second button, No, is the default, so pressing Enter by habit removes nothing.
    const bool yes =
        MsgBox(ask, vb::YesNo + vb::Critical + vb::DefaultButton2, S(editmsg::RemoveTitle)) == vb::Yes;
    const qint32 eid = RoundHalfEven(Val(row.entryId));
    const qint32 athid = RoundHalfEven(Val(row.athleteId));
    Database& meet = meetDatabase();
    Database& report = reportDatabase();
    const QString work = quoted(s.WorkTableName);
    bool removed = false;
    if (yes && !row.entryId.trimmed().isEmpty()) {
        try {
            retryWhenBusy([&] {
                Transaction t(meet);
                if (finals) {
                    // In finals only the final columns are emptied: the entry row also carries the
                    // swimmer's prelim result, which has to stay.
                    meet.execute(
                        QStringLiteral("UPDATE entries SET FINALLANE = 0, FINALHEAT = 0, FINALTIME = '' "
                                       "WHERE EID = ?"),
                        {eid});
                } else {
                    // The relay's legs go before the entry they point to, in the same transaction,
                    // so neither can remain without the other.
                    meet.execute(QStringLiteral("DELETE FROM relaynames WHERE RELAYID = ?"), {eid});
                    Recordset rs = meet.openRecordset(
                        QStringLiteral("SELECT DBID, RI FROM entries WHERE EID = ?"), {eid});
                    // When the entry is already gone there is no deletion to log. The transaction
                    // still commits and the working row is still emptied below.
                    if (!rs.eof()) {
                        qint32 dbid = rs.field(0).toInt();
                        QString entity = S(rs.field(1).toString().trimmed() == QLatin1String("R")
                                               ? DeletedRelayEntry
                                               : DeletedIndividualEntry);
                        // Lets go of the open query before its table is written to. Both fields
                        // were copied out above, because they cannot be read after this.
                        rs = Recordset();
                        // The deletion is logged before the entry goes. If that fails, the
                        // exception leaves the block ahead of the commit, so the relay legs
                        // deleted above are not lost either.
                        if (!AddDeletion(dbid, entity))
                            throw DeletionNotLogged{};
                        meet.execute(QStringLiteral("DELETE FROM entries WHERE EID = ?"), {eid});
                    }
                }
                t.commit();
            });
            // This computer's own write: what it knows of the round follows it, so that the save
            // after it never takes the removal for another computer's.
            if (finals)
                knowWritten(s, s.EventNumber, eid,
                            {{QStringLiteral("FINALLANE"), 0},
                             {QStringLiteral("FINALHEAT"), 0},
                             {QStringLiteral("FINALTIME"), QString()}});
            else
                knowDeleted(s, s.EventNumber, eid);
            retryWhenBusy([&] {
                Transaction t(report);
                // Only the athlete's first working row is touched. MIN over no rows gives NULL, so
                // an athlete who is not in the working table changes nothing here.
                const QVariant first = report.scalar(
                    QStringLiteral("SELECT MIN(rowid) FROM %1 WHERE athid = ?").arg(work), {athid});
                if (!first.isNull()) {
                    if (finals)
                        report.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(work), {first});
                    else
                        report.execute(
                            QStringLiteral(
                                "UPDATE %1 SET jdplace = '', place = '', namee = '', age = '', sex = '', "
                                "team = '', seed = '', time = '', rec = '', dectime = '', text3 = '', "
                                "dq = '', exhib = 0, scrfinal = 0, id = 0, athid = 0 WHERE rowid = ?")
                                .arg(work),
                            {first});
                }
                t.commit();
            });
            removed = true;
        } catch (const DeletionNotLogged&) {
        } catch (const DbError& e) {
            reportNotSaved(S(editmsg::RemoveNotSaved), e);
        }
    } else if (yes && finals) {
        // No entry id: the working row goes all the same.
        removed = true;
    }
    std::optional<SaveOutcome> saved;
    if (removed) {
        saved = save(s, hooks);
        if (!finals) {
            landing.heat = qint16(RoundHalfEven(Val(row.heat)));
            landing.lane = qint16(RoundHalfEven(Val(row.lane)));
        }
    }
    // Reached after a failed removal too, where `saved` is empty and the plain reload runs.
    reload(hooks, saved);
    return landing;
}

// The save comes first because the reload builds the grid again, and entries not yet stored would
// be lost with the old one.
GridLanding AddNewHeat(ResultsScreenState& s, const ResultsScreenHooks& hooks)
{
    GridLanding landing;
    const std::optional<SaveOutcome> saved = save(s, hooks);
    // Raised around this one reload only; if it stayed up, the next reload would append another
    // heat.
    s.AddHeatPending = true;
    reload(hooks, saved);
    s.AddHeatPending = false;
    // With FinishOrder set or in diving no row is looked up: the landing stays at 0 and
    // TimerHeatNum keeps its value unless that is 0.
    if (!s.FinishOrder && currentEvent().CurDiving == 0) {
        try {
            // The casts make heats and lanes sort as numbers; as text, heat "10" would come before
            // heat "2".
            Recordset rs = reportDatabase().openRecordset(
                QStringLiteral(
                    "SELECT heat, lane FROM %1 WHERE TRIM(COALESCE(namee, '')) <> '' AND "
                    "TRIM(COALESCE(time, '')) = '' ORDER BY CAST(heat AS INTEGER), CAST(lane AS INTEGER)")
                    .arg(quoted(s.WorkTableName)));
            if (!rs.eof()) {
                s.TimerHeatNum = qint16(RoundHalfEven(Val(rs.field(0).toString())));
                landing.heat = s.TimerHeatNum;
                landing.lane = qint16(RoundHalfEven(Val(rs.field(1).toString())));
            }
        } catch (const DbError&) {
            // The reload told what went wrong; the timer heat stays.
        }
    }
    if (s.TimerHeatNum == 0)
        s.TimerHeatNum = 1;
    return landing;
}

bool ClearEventTimes(ResultsScreenState& s)
{
    const bool yes = MsgBox(S(editmsg::ClearAsk), vb::YesNo + vb::Critical + vb::DefaultButton2,
                            S(editmsg::ClearTitle)) == vb::Yes;
    bool cleared = false;
    if (yes) {
        const QString work = quoted(s.WorkTableName);
        try {
            QVariantList athletes;
            // Empty lanes carry athid 0 and are left out. DISTINCT gives one deletion for an
            // athlete who has several rows.
            Recordset rs = reportDatabase().openRecordset(
                QStringLiteral("SELECT DISTINCT athid FROM %1 WHERE athid > 0").arg(work));
            for (; !rs.eof(); rs.moveNext())
                athletes << rs.field(0);
            // The query on the working table is closed before that table is updated below.
            rs = Recordset();
            retryWhenBusy([&] {
                Transaction t(meetDatabase());
                // Event, athlete and round together pick the splits, so those the same swimmer has
                // in another round or event stay.
                for (const QVariant& a : athletes)
                    meetDatabase().execute(
                        QStringLiteral("DELETE FROM splits WHERE EVENT = ? AND ATHLETE = ? AND ROUND = ?"),
                        {s.EventNumber, a, s.RoundFlag});
                t.commit();
            });
            retryWhenBusy([&] {
                Transaction t(reportDatabase());
                reportDatabase().execute(QStringLiteral("UPDATE %1 SET time = ' ', dectime = ' ', rec = ' ', "
                                                        "dq = ' ', jdplace = 0, text3 = 'N'")
                                             .arg(work));
                t.commit();
            });
            // Raised only when both commits have succeeded; after a failure the flag keeps its
            // earlier value.
            s.GridChanged = true;
            cleared = true;
        } catch (const DbError& e) {
            reportNotSaved(S(editmsg::ClearNotSaved), e);
        }
    }
    s.TimerHeatNum = 1;
    return cleared;
}

int EditRelayNames(ResultsScreenState& s, const QVector<ResultsRowCells>& rows, int current,
                   const RelayNamesDialog& dialog)
{
    // The 1 only lets the loop start; from then on this holds the dialog's answer. A `current`
    // outside the rows, such as -1, opens nothing and is returned unchanged.
    qint16 choice = 1;
    while (choice >= 1 && current >= 0 && current < rows.size()) {
        const ResultsRowCells& row = rows.at(current);
        // A relay's name cell begins with its team letter. The query compares it with
        // athletes.FIRST, where a relay's row keeps that letter, so an individual swimmer's row is
        // not found.
        const QString letter = row.name.left(1);
        const qint32 entryId = RoundHalfEven(Val(row.entryId));
        RelayNamesCall call;
        bool found = false;
        try {
            Recordset rs = meetDatabase().openRecordset(
                QStringLiteral(
                    "SELECT teams.TEAMID, entries.EID, athletes.FIRST, teams.NAMEE FROM (teams INNER JOIN "
                    "athletes ON athletes.CLUB = teams.TEAMID) INNER JOIN entries ON athletes.ID = "
                    "entries.ATHLETEID WHERE entries.EVENT = ? AND COALESCE(entries.SCR, 0) <> -1 AND "
                    "COALESCE(entries.BONUS, 0) <> -1 AND TRIM(athletes.FIRST) = ? AND entries.EID = ?"),
                {s.EventNumber, letter, entryId});
            if (!rs.eof()) {
                found = true;
                call.teamId = rs.field(0).toInt();
                call.foundEntryId = rs.field(1).toInt();
                call.teamName = rs.field(3).toString();
            }
        } catch (const DbError&) {
            // A failed read counts as "not found" and ends in the same message.
            found = false;
        }
        if (!found) {
            MsgBox(S(editmsg::ChooseRelay));
            return current;
        }
        call.letter = letter;
        call.sex = row.sex;
        call.entryId = entryId;
        call.round = s.RoundFlag;
        call.mastersAge = meetState().MastersMeet != 0 ? row.age.trimmed() : row.age;
        call.mastersSex = meetState().MastersMeet != 0 ? row.sex.trimmed() : row.sex;
        call.heat = qint16(RoundHalfEven(Val(row.heat)));
        call.lane = qint16(RoundHalfEven(Val(row.lane)));
        choice = dialog(call);
        // Every answer but 1 and 2 ends the walk and leaves the grid on the relay just shown.
        if (choice != 1 && choice != 2)
            break;
        const int step = choice == 2 ? 1 : -1;
        int next = current + step;
        // With names in rows 0, 1 and 3 and an empty lane in row 2, answer 2 from row 1 tries row
        // 2, passes over it and stops at row 3.
        while (next >= 0 && next < rows.size() && rows.at(next).name.trimmed().isEmpty())
            next += step;
        // Running off either end keeps `current` on the last relay shown, not on the empty lanes
        // after it.
        if (next < 0 || next >= rows.size())
            break;
        current = next;
    }
    return current;
}

// The pair is stored on one of the two event rows only. With 6 entered as the partner on event 5's
// row, the first query finds the pair when called with 5 and the second when called with 6; both
// give a = 5 and b = 6.
void GetOriginalEvent(qint16& event, qint32 entryId)
{
    qint16 a = 0;
    qint16 b = 0;
    Database& db = meetDatabase();
    try {
        Recordset rs = db.openRecordset(
            QStringLiteral(
                "SELECT EVENTNUM, COMBINEDWITH FROM events WHERE val(EVENTNUM) = ? AND val(COMBINEDWITH) > 0 "
                "ORDER BY rowid LIMIT 1"),
            {event});
        if (!rs.eof()) {
            a = qint16(RoundHalfEven(Val(rs.field(0).toString())));
            b = qint16(RoundHalfEven(Val(rs.field(1).toString())));
        }
        if (a == 0 || b == 0) {
            a = b = 0;
            rs = db.openRecordset(
                QStringLiteral("SELECT EVENTNUM, COMBINEDWITH FROM events WHERE val(COMBINEDWITH) = "
                               "? ORDER BY rowid LIMIT 1"),
                {event});
            if (!rs.eof()) {
                a = qint16(RoundHalfEven(Val(rs.field(0).toString())));
                b = qint16(RoundHalfEven(Val(rs.field(1).toString())));
            }
        }
    } catch (const DbError&) {
        // After a failed read the event counts as one without a partner: nothing is asked and
        // `event` stays as it came in.
        a = b = 0;
    }
    if (a > 0 && b > 0)
        event = MsgBox(S(editmsg::WhichEvent).arg(a).arg(b), vb::YesNo + vb::DefaultButton2,
                       S(editmsg::WhichEventTitle)) == vb::Yes
                    ? a
                    : b;
    else if (a > 0)
        event = a;
    else if (b > 0)
        event = b;
    // With entry id 0 there is no row to write to; the caller still gets the chosen event through
    // `event`.
    if (entryId == 0)
        return;
    savedOrReported(S(editmsg::OriginalNotSaved), [&] {
        retryWhenBusy([&] {
            db.execute(QStringLiteral("UPDATE entries SET COMBINEEVENT = ? WHERE EID = ?"),
                       {QString::number(event), entryId});
        });
    });
}
