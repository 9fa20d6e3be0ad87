/*
 * Loads, checks and stores the personal data, team and seed time of one athlete as seen from one
 * event, and can mark the athlete's later entries as DQ or scratched. presetChangeData fills a
 * ChangeDataValues, the key, leave and click functions adjust it, and applyChangeData writes it
 * back. The athlete, the renewed ids and the seed time share one transaction; the marks follow it
 * and are saved one at a time. Event details come from the shared current event, so GetEventData
 * has to run before they are read, and again after marking has moved on to other events.
 */
#include "results/changedata.h"

#include "common/namesdates.h"
#include "entries/athletes.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/syncids.h"
#include "store/timetext.h"

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// An underscore is a position not yet typed: "03152010" is complete, "0315____" is not.
bool complete(const QString& dob)
{
    return dob.trimmed().size() == 8 && !dob.contains(QLatin1Char('_'));
}

// Cuts by position only, "03152010" to "03/15/2010", so the text should have passed complete()
// first.
QString joined(const QString& dob)
{
    return dob.left(2) + QLatin1Char('/') + dob.mid(2, 2) + QLatin1Char('/') + dob.mid(4, 4);
}

// The meet's date format decides the reading: "03042010" is 4 March when it starts with "mm",
// otherwise 3 April. An impossible date gives an invalid QDate.
QDate dateOf(const QString& dob)
{
    const bool monthFirst = meetState().DateFormat.startsWith(QLatin1String("mm"), Qt::CaseInsensitive);
    return QDate::fromString(joined(dob),
                             monthFirst ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy"));
}

// The stored birthdate text in the meet's date order, eight digits.
QString dobOfBirthdate(const QString& birthdate, const QVariant& dobValue)
{
    // Ten characters is the length of "03/15/2010", which becomes "03152010" without its slashes.
    // For an empty result presetChangeData keeps its eight underscores.
    if (birthdate.size() != 10 || dobValue.isNull() || dobValue.toString().contains(QLatin1Char('_')))
        return QString();
    return QString(birthdate).remove(QLatin1Char('/'));
}

// Thrown inside the transaction when a deletion could not be logged (already told).
struct DeletionNotLogged {
};

// The exception takes control out of the transaction block before its commit, so an id is not
// replaced without its old value being logged. A null id is logged as 0.
void logDeletion(const QVariant& dbid, const char* entity)
{
    qint32 id = dbid.toInt();
    QString name = S(entity);
    if (!AddDeletion(id, name))
        throw DeletionNotLogged{};
}

qint32 renewDbid(const char* table)
{
    QString name = S(table);
    qint32 id = 0;
    NewDbid(name, id);
    return id;
}

// The team change: the athlete and all its entries, or the relay's entry in the event, get new
// provisional ids; the old ones go to the deletions log.
void renewIdsForTeamChange(Database& db, qint32 athleteId, qint16 event, const QString& ir,
                           const QVariant& dbid)
{
    // Kind "I" renews the athlete's row and its entries in all events; any other kind renews one
    // entry and leaves the id of the athletes row alone.
    if (ir == QLatin1String("I")) {
        logDeletion(dbid, DeletedSwimmer);
        db.execute(QStringLiteral("UPDATE athletes SET DBID = ?, HASCHANGED = -1 WHERE ID = ?"),
                   {renewDbid("athletes"), athleteId});
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT EID, DBID FROM entries WHERE ATHLETEID = ? ORDER BY EID"), {athleteId});
        // The rows are collected before the loop starts, because the loop updates the same table
        // the recordset reads.
        QList<std::pair<QVariant, QVariant>> rows;
        for (; !rs.eof(); rs.moveNext())
            rows.append({rs.field(0), rs.field(1)});
        for (const auto& [eid, old] : rows) {
            logDeletion(old, DeletedIndividualEntry);
            db.execute(QStringLiteral("UPDATE entries SET DBID = ?, HASCHANGED = -1 WHERE EID = ?"),
                       {renewDbid("entries"), eid});
        }
        return;
    }
    Recordset rs = db.openRecordset(
        QStringLiteral(
            "SELECT EID, DBID FROM entries WHERE ATHLETEID = ? AND EVENT = ? ORDER BY EID LIMIT 1"),
        {athleteId, event});
    if (rs.eof())
        return;
    const QVariant eid = rs.field(0);
    logDeletion(rs.field(1), DeletedRelayEntry);
    db.execute(QStringLiteral("UPDATE entries SET DBID = ?, HASCHANGED = -1 WHERE EID = ?"),
               {renewDbid("entries"), eid});
}

struct MarkRow {
    qint32 eid = 0;
    qint16 event = 0;
};

// The query must select EID first and EVENT second. The rows are copied out, so no recordset stays
// open while the user answers questions and entries are updated.
QList<MarkRow> markRows(const QString& sql, const QVariantList& params)
{
    QList<MarkRow> out;
    Recordset rs = meetDatabase().openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext())
        out.append({rs.field(0).toInt(), qint16(rs.field(1).toInt())});
    return out;
}

// One round's future marks: the athlete's own later entries, then the relays with a leg of the
// round, each confirmed on its own.
void writeFutureMarks(qint32 athleteId, qint16 event, bool dq, bool finals)
{
    const QString word = dq ? QStringLiteral("DQ") : QStringLiteral("SCR");
    // A column name cannot be a bound parameter, so it is put into the UPDATE text below; it is
    // one of these two fixed words.
    const QString field = finals ? QStringLiteral("FINALTIME") : QStringLiteral("PRELIMTIME");
    const QString round = finals ? QStringLiteral("F") : QStringLiteral("P");
    QList<MarkRow> own;
    QList<MarkRow> legs;
    resumeNext([&] {
        // Only higher event numbers qualify; the event being edited is left out. Both lists are
        // read before the first question is asked.
        own = markRows(
            QStringLiteral("SELECT entries.EID, entries.EVENT FROM entries INNER JOIN athletes ON "
                           "entries.ATHLETEID = athletes.ID WHERE entries.EVENT > ? AND athletes.ID = ? "
                           "ORDER BY entries.EVENT, entries.EID"),
            {event, athleteId});
        legs =
            markRows(QStringLiteral("SELECT entries.EID, entries.EVENT FROM entries INNER JOIN relaynames ON "
                                    "entries.EID = relaynames.RELAYID WHERE entries.EVENT > ? AND "
                                    "relaynames.NAMEE = ? AND relaynames.ROUND = ? ORDER BY entries.EVENT, "
                                    "entries.EID"),
                     {event, athleteId, round});
    });
    // The question is put together from its parts, for example "DQ" + " in FINAL event " + "12" +
    // "?". Any answer but Yes skips that entry and goes on to the next.
    const auto pass = [&](const QList<MarkRow>& rows, const QString& phrase) {
        for (const MarkRow& r : rows) {
            const QString ask = word + phrase + QString::number(r.event) + QLatin1Char('?');
            if (MsgBox(ask, vb::YesNo + vb::Question, S(changedatamsg::ConfirmTitle)) != vb::Yes)
                continue;
            // The mark depends on the kind of the entry's own event, so each event is loaded in
            // turn. This replaces the shared current event, which applyChangeData loads again at
            // the end.
            bool diving = false;
            resumeNext([&] {
                GetEventData(r.event);
                diving = currentEvent().CurDiving != 0;
            });
            // A mark is stored in the time column as a special value: a DQ is .96 in diving and
            // 9999.66 elsewhere, a scratch .97 or 9999.77.
            const QString mark = diving ? (dq ? QStringLiteral(".96") : QStringLiteral(".97"))
                                        : (dq ? QStringLiteral("9999.66") : QStringLiteral("9999.77"));
            // Every mark is an UPDATE of its own, so one saved earlier does not depend on those
            // after it.
            savedOrReported(S(changedatamsg::MarkNotSaved).arg(r.event), [&] {
                retryWhenBusy([&] {
                    meetDatabase().execute(
                        QStringLiteral("UPDATE entries SET %1 = ? WHERE EID = ?").arg(field), {mark, r.eid});
                });
            });
        }
    };
    pass(own, finals ? QStringLiteral(" in FINAL event ") : QStringLiteral(" in PRELIM event "));
    pass(legs, finals ? QStringLiteral(" RELAY FINAL in event ") : QStringLiteral(" RELAY PRELIM in event "));
}
} // namespace

// Each line has fixed columns: the name padded or cut to 30 characters, then the team id in 10.
// teamIdOfChangeLine relies on these widths, so both must change together.
QStringList changeDataTeamLines()
{
    QStringList lines;
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT DISTINCT NAMEE, TEAMID FROM teams ORDER BY NAMEE, TEAMID"));
        for (; !rs.eof(); rs.moveNext())
            lines << rs.field(0).toString().leftJustified(30, QLatin1Char(' '), true) +
                         rs.field(1).toString().leftJustified(10, QLatin1Char(' '), true);
    });
    return lines;
}

// Reads the id back from columns 30 to 39: a name padded to 30 followed by "17" and blanks gives
// 17.
qint32 teamIdOfChangeLine(const QString& line)
{
    return RoundHalfEven(Val(line.mid(30, 10)));
}

// Judges by the shared current event, so the event in question must already be loaded.
bool changeDataAllowed()
{
    if (currentEvent().CurEventIR == QLatin1String("R") && meetState().MastersMeet == 0) {
        MsgBox(S(changedatamsg::RelayRefused), vb::Information, S(changedatamsg::ReminderTitle));
        return false;
    }
    return true;
}

ChangeDataValues presetChangeData(qint32 athleteId, qint16 event, const QString& seedText, bool finals)
{
    ChangeDataValues v;
    const MeetState& m = meetState();
    // Comes first because the format, kind, sex and diving flag used below are those of the
    // current event.
    resumeNext([&] { GetEventData(event); });
    const CurrentEvent& ev = currentEvent();
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT AGEUP, START FROM meet"));
        if (!rs.eof()) {
            v.ageUp = rs.field(0).toDateTime().date();
            v.meetStart = rs.field(1).toDateTime().date();
        }
    });
    const QString format = ev.CurEventFormat;
    v.prelimBoxesEnabled = isPrelimFinalFormat(format);
    v.ageCaption = m.MeetTypeCode == 2 ? QStringLiteral("Grade") : QStringLiteral("Age");
    v.relayEvent = ev.CurEventIR == QLatin1String("R");
    // In a relay event the sex can be edited only when the event's own sex is "X".
    v.sexReadOnly = v.relayEvent && ev.CurEventSex != QLatin1String("X");
    // Eight underscores stand for an empty date; both complete() and changeDataDobLeft treat them
    // as not filled in.
    v.dob = QStringLiteral("________");
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral(
                "SELECT FIRST, LAST, NICKNAME, SCHOOLYR, AGE, BIRTHDATE, DOB, SEX, REG, CLUB, IR FROM "
                "athletes WHERE ID = ?"),
            {athleteId});
        // Without a row `found` stays false and the seed part is skipped, but the team list is
        // still built.
        if (rs.eof())
            return;
        v.found = true;
        v.first = rs.field(0).toString().trimmed();
        v.last = rs.field(1).toString().trimmed();
        v.nickname = rs.field(2).toString().trimmed();
        v.grade = rs.field(3).toString().trimmed();
        v.age = rs.field(4).toString().trimmed();
        const QString dob = dobOfBirthdate(rs.field(5).toString(), rs.field(6));
        if (!dob.isEmpty())
            v.dob = dob;
        v.sex = rs.field(7).toString();
        v.reg = rs.field(8).toString().trimmed();
        // applyChangeData compares this id with the chosen team to detect a team change.
        v.loadedTeamId = rs.field(9).toInt();
        // A blank kind counts as "I", as it does in applyChangeData.
        v.ir = rs.field(10).toString().trimmed().isEmpty() ? QStringLiteral("I")
                                                           : rs.field(10).toString().trimmed();
        v.code = QString::number(athleteId);
    });
    if (v.found) {
        v.seedEnabled = m.HeatLaneEntry == 0;
        if (v.seedEnabled) {
            QString seed = seedText.trimmed();
            if (finals) {
                // The seed column shows the prelim result in finals: show the stored seed time.
                resumeNext([&] {
                    const QVariant stored = meetDatabase().scalar(
                        QStringLiteral(
                            "SELECT SEEDTIME FROM entries WHERE ATHLETEID = ? AND EVENT = ? ORDER BY EID"),
                        {athleteId, event});
                    seed = SecondsToTime(stored.toString(), ev.CurDiving != 0).trimmed();
                });
            }
            // A blank seed is shown as "NT". Having two characters, it passes the length test in
            // applyChangeData and is converted and stored like a typed time.
            v.seed = seed.isEmpty() ? QStringLiteral("NT") : seed;
        }
    }
    v.teamLines = changeDataTeamLines();
    if (!v.teamLines.isEmpty()) {
        // The first line stays selected when no line carries the loaded team id.
        v.teamIndex = 0;
        for (int i = 0; i < v.teamLines.size(); ++i)
            if (teamIdOfChangeLine(v.teamLines.at(i)) == v.loadedTeamId) {
                v.teamIndex = i;
                break;
            }
    }
    return v;
}

bool changeDataSexKey(QChar typed)
{
    return QStringLiteral("MmFf").contains(typed);
}

// A bad date is told and the box goes back to underscores, while age and registration keep their
// former values. A good one recalculates both: the age on the meet's age-up date, the registration
// from the date and the names.
bool changeDataDobLeft(ChangeDataValues& v)
{
    QString checked = v.dob;
    qint16 ok = -1;
    // Unfinished text is refused here and does not reach CheckDate, which reports through `ok`; 0
    // means refused.
    if (checked.contains(QLatin1Char('_')) || checked.trimmed().isEmpty())
        ok = 0;
    else
        CheckDate(checked, ok, v.meetStart);
    if (ok == 0) {
        MsgBox(S(changedatamsg::BadDate), vb::Critical, S(changedatamsg::ReminderTitle));
        v.dob = QStringLiteral("________");
        return false;
    }
    v.age = GetAge(dateOf(v.dob), v.ageUp);
    v.reg = registrationId(v.dob, v.first, v.initial, v.last);
    return true;
}

// Only text of more than three characters with a positive value is converted: "5834" goes through
// DigitsToTime, while "NT", "58" and an empty box come back as typed.
QString changeDataSeedLeft(const QString& text, bool diving)
{
    if (text.trimmed().size() > 3 && Val(text) > 0)
        return DigitsToTime(text, diving).trimmed();
    return text;
}

// DQ and scratch exclude each other within a round: boxes 0 and 1 are the prelims, 2 and 3 the
// finals. `v` must already hold the new state of the clicked box; ticking clears the partner,
// unticking changes nothing.
void changeDataBoxClicked(ChangeDataValues& v, int box)
{
    switch (box) {
    case 0:
        if (v.dq1)
            v.scr1 = false;
        break;
    case 1:
        if (v.scr1)
            v.dq1 = false;
        break;
    case 2:
        if (v.dq2)
            v.scr2 = false;
        break;
    case 3:
        if (v.scr2)
            v.dq2 = false;
        break;
    default:
        break;
    }
}

// Names of blanks only count as missing. applyChangeData stores the names as they are, so this
// check belongs before it.
bool changeDataMayClose(const ChangeDataValues& v)
{
    if (v.first.trimmed().isEmpty() || v.last.trimmed().isEmpty()) {
        MsgBox(S(changedatamsg::NeedNames), vb::Critical, S(changedatamsg::ReminderTitle));
        return false;
    }
    return true;
}

bool applyChangeData(const ChangeDataValues& v, qint32 athleteId, qint16 event)
{
    const MeetState& m = meetState();
    Database& db = meetDatabase();
    bool found = false;
    QString ir = QStringLiteral("I");
    QVariant dbid;
    bool diving = false;
    try {
        resumeNext([&] { GetEventData(event); });
        // Kept in a local for converting the seed time in the transaction below.
        diving = currentEvent().CurDiving != 0;
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT IR, DBID FROM athletes WHERE ID = ?"), {athleteId});
        if (!rs.eof()) {
            found = true;
            if (!rs.field(0).toString().trimmed().isEmpty())
                ir = rs.field(0).toString().trimmed();
            dbid = rs.field(1);
        }
    } catch (const DbError& e) {
        reportNotSaved(S(changedatamsg::NotSaved), e);
        return false;
    }
    // Any kind other than "I" is handled as a relay row.
    const bool isRelayRow = ir != QLatin1String("I");
    // Checks first: a relay team's row has no date of birth to require.
    if (found && !isRelayRow && !complete(v.dob)) {
        MsgBox(S(changedatamsg::CorrectDob));
        return false;
    }
    // An index outside the list gives team 0, which is also what an athlete with a null CLUB was
    // loaded with, so the two compare as no change.
    const qint32 team = v.teamIndex >= 0 && v.teamIndex < v.teamLines.size()
                            ? teamIdOfChangeLine(v.teamLines.at(v.teamIndex))
                            : 0;
    const QString seed = v.seed.trimmed();
    try {
        // The retry encloses the whole transaction, so each attempt starts from the beginning with
        // a new Transaction and fetches its new ids again.
        retryWhenBusy([&] {
            Transaction t(db);
            if (found && team != v.loadedTeamId)
                renewIdsForTeamChange(db, athleteId, event, ir, dbid);
            if (found) {
                QVariant birthText;
                QVariant birthDate;
                if (complete(v.dob)) {
                    birthText = joined(v.dob);
                    const QDate d = dateOf(v.dob);
                    // Eight digits that form no real date still store their text but leave DOB
                    // null: "02302010" gives "02/30/2010" without a date. dobOfBirthdate later
                    // returns an empty text for such a row.
                    if (d.isValid())
                        birthDate = QDateTime(d, QTime(0, 0));
                }
                // An incomplete date gets this far only for a relay row; both date columns are
                // then left out of the UPDATE and keep their stored values.
                const bool keepDate = !complete(v.dob);
                // The statement and its parameters are chosen by the same flag and must stay in
                // step: the two date values come after the team and before the id of the WHERE
                // clause.
                db.execute(
                    QStringLiteral("UPDATE athletes SET FIRST = ?, LAST = ?, NICKNAME = ?, AGE = ?, "
                                   "SCHOOLYR = ?, SEX = ?, REG = ?, CLUB = ?, HASCHANGED = -1%1 WHERE ID = ?")
                        .arg(keepDate ? QString() : QStringLiteral(", BIRTHDATE = ?, DOB = ?")),
                    keepDate ? QVariantList{v.first, v.last, v.nickname, v.age, v.grade, v.sex, v.reg, team,
                                            athleteId}
                             : QVariantList{v.first, v.last, v.nickname, v.age, v.grade, v.sex, v.reg, team,
                                            birthText, birthDate, athleteId});
            }
            // An empty or one-character seed leaves the stored time alone. presetChangeData
            // enables the seed only for an athlete it found, in a meet where HeatLaneEntry is 0.
            if (seed.size() > 1 && m.HeatLaneEntry == 0 && v.seedEnabled) {
                const QVariant eid = db.scalar(
                    QStringLiteral("SELECT EID FROM entries WHERE ATHLETEID = ? AND EVENT = ? ORDER BY EID"),
                    {athleteId, event});
                // An athlete without an entry in this event has no seed time to update; this is
                // not treated as a failure.
                if (!eid.isNull())
                    db.execute(
                        QStringLiteral("UPDATE entries SET SEEDTIME = ?, HASCHANGED = -1 WHERE EID = ?"),
                        {TimeToSeconds(seed, diving), eid});
            }
            t.commit();
        });
    } catch (const DeletionNotLogged&) {
        return false;
    } catch (const DbError& e) {
        reportNotSaved(S(changedatamsg::NotSaved), e);
        return false;
    }
    // Marking starts only after the commit, so no transaction is open while the questions wait for
    // answers. If both boxes of a round were set, the DQ would win.
    if (v.dq1 || v.scr1)
        writeFutureMarks(athleteId, event, v.dq1, false);
    if (v.dq2 || v.scr2)
        writeFutureMarks(athleteId, event, v.dq2, true);
    // Brings the shared current event back to the edited one after the marks have loaded others.
    resumeNext([&] { GetEventData(event); });
    return true;
}
