/*
 * Feeds the insert panel and carries out its drop. A list is built from the current event, the
 * round and the panel's filters; a drag then hands over a row's id as text, and dropIndividual
 * turns that id back into an athlete. Two databases are involved: entries and athletes live in the
 * meet database, while the rows on the screen live in a working table in the report database. A
 * drop commits the entry first, then tells the known round, then fills the working row, because
 * the row carries the entry's id.
 */
#include "results/insertlist.h"

#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "results/editcommands.h"
#include "results/knownround.h"
#include "store/busyretry.h"
#include "store/combinedevents.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/syncids.h"
#include "store/timetext.h"

#include <QSet>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Builds the ORDER BY text from fixed column names, so no user text reaches the SQL. A descending
// sort turns round the leading keys and leaves the closing name key ascending: key 1 descending
// gives "athletes.SEX DESC, athletes.LAST DESC, athletes.FIRST".
QString orderClause(const ResultsScreenState& s, bool relay)
{
    const bool asc = s.InsertSortToggle == 1;
    if (relay) {
        const QString key =
            s.InsertSortColumn == 2 ? QStringLiteral("teams.NAMEE") : QStringLiteral("teams.INITIALS");
        return key + (asc ? QString() : QStringLiteral(" DESC"));
    }
    const QString sex = QStringLiteral("athletes.SEX");
    const QString last = QStringLiteral("athletes.LAST");
    const QString first = QStringLiteral("athletes.FIRST");
    const QString d = QStringLiteral(" DESC");
    switch (s.InsertSortColumn) {
    case 1:
        return asc ? QStringList{sex, last, first}.join(QStringLiteral(", "))
                   : QStringList{sex + d, last + d, first}.join(QStringLiteral(", "));
    case 2:
        return asc ? QStringList{sex, first, last}.join(QStringLiteral(", "))
                   : QStringList{sex + d, first + d, last}.join(QStringLiteral(", "));
    case 4:
        return QStringList{sex + (asc ? QString() : d), last, first}.join(QStringLiteral(", "));
    // Sex stays ascending in both directions here, so the list keeps its blocks by sex and the age
    // order turns round inside them. The val call compares ages as numbers; as text, "10" would
    // come before "9".
    case 5:
        return QStringList{sex, QStringLiteral("val(athletes.AGE)") + (asc ? QString() : d), last, first}
            .join(QStringLiteral(", "));
    // The team key is also the fallback for a sort column outside 1 to 5. Sex separates the
    // swimmers of a team except when MeetTypeCode is 2, where a team's athletes run straight on by
    // last and first name.
    case 3:
    default: {
        QStringList keys{QStringLiteral("teams.NAMEE") + (asc ? QString() : d)};
        if (meetState().MeetTypeCode != 2)
            keys << sex;
        keys << last << first;
        return keys.join(QStringLiteral(", "));
    }
    }
}

// The working table is in the report database, so the athlete query on the meet database is not
// joined to it. The ids are collected here and compared row by row in buildInsertList instead.
// Empty lanes hold id 0 and are left out by the athid > 0 test.
QSet<qint32> workingTableIds(const ResultsScreenState& s)
{
    QSet<qint32> ids;
    resumeNext([&] {
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT athid FROM \"%1\" WHERE athid > 0").arg(s.WorkTableName));
        for (; !rs.eof(); rs.moveNext())
            ids.insert(rs.field(0).toInt());
    });
    return ids;
}
} // namespace

bool insertCommandAllowed(const ResultsScreenState& s)
{
    if (s.FinishOrder) {
        MsgBox(S(insertmsg::HeatLaneOrder));
        return false;
    }
    return true;
}

// The index 25 counts from 0, which makes it the 26th character. A line shorter than that gives an
// empty piece and so team 0, which buildInsertList takes as no team filter.
qint32 insertTeamIdOfLine(const QString& line)
{
    return RoundHalfEven(Val(line.mid(25, 10)));
}

// Builds the list in one pass of choosing conditions and one query. The conditions and their
// values grow side by side, and the placeholders are positional, so a new condition must append
// its value to params at the same point where it appends its text to where. The panel state is not
// just read: an age-group meet refreshes its age range here.
InsertList buildInsertList(const ResultsScreenState& s, InsertPanelState& p)
{
    InsertList list;
    const CurrentEvent& ev = currentEvent();
    const MeetState& m = meetState();
    Database& db = meetDatabase();
    list.relay = ev.CurEventIR != QLatin1String("I");
    const QString order = orderClause(s, list.relay);
    // A relay event lists teams and returns before the athlete filters, so the chosen team and the
    // who option have no effect on it. The COALESCE keeps teams whose initials are Null, for which
    // a bare comparison with 'UNAT' would give Null and drop the row.
    if (list.relay) {
        resumeNext([&] {
            Recordset rs = db.openRecordset(
                QStringLiteral("SELECT teams.NAMEE, teams.INITIALS, teams.TEAMID FROM teams WHERE "
                               "UPPER(TRIM(COALESCE(teams.INITIALS, ''))) <> 'UNAT' ORDER BY %1")
                    .arg(order));
            for (; !rs.eof(); rs.moveNext())
                list.rows.append({rs.field(0).toString(),
                                  rs.field(1).toString(),
                                  rs.field(2).toString(),
                                  {},
                                  {},
                                  rs.field(2).toInt()});
        });
        return list;
    }
    QString where;
    QVariantList params;
    const bool finals = s.RoundOption == 2;
    // Finals candidates are athletes of the event's sex with some individual entry in the meet,
    // less those with an unscratched entry in this event. A scratched swimmer therefore stays
    // listed and can be brought back by dropIndividual. The IS NOT NULL test matters: one Null
    // inside a NOT IN list would make the condition Null for the other athletes and empty the
    // list.
    if (finals) {
        where = QStringLiteral(
            "entries.RI = 'I' AND athletes.SEX = ? AND athletes.ID NOT IN (SELECT ATHLETEID FROM "
            "entries WHERE EVENT = ? AND ATHLETEID IS NOT NULL AND COALESCE(val(SCR), 0) <> -1)");
        params << ev.CurEventSex << s.EventNumber;
    } else {
        where = QStringLiteral("athletes.IR = 'I'");
        // The sex filter falls away in a masters meet, in an event of sex "X" and under the
        // MaleFemale option. The All option still keeps to the event's sex; what it lifts is the
        // age range below.
        if (m.MastersMeet == 0 && ev.CurEventSex != QLatin1String("X") && p.who != InsertWho::MaleFemale) {
            where += QStringLiteral(" AND athletes.SEX = ?");
            params << ev.CurEventSex;
        }
    }
    if (s.SelectedTeamId != 0) {
        where += QStringLiteral(" AND teams.TEAMID = ?");
        params << s.SelectedTeamId;
    }
    if (m.MeetTypeCode == 1) {
        resumeNext([&] {
            Recordset rs = db.openRecordset(
                QStringLiteral("SELECT HIGH, LOW FROM events WHERE EVENTNUM = ? ORDER BY rowid LIMIT 1"),
                {s.EventNumber});
            if (!rs.eof()) {
                p.ageHigh = qint16(RoundHalfEven(Val(rs.field(0).toString())));
                p.ageLow = qint16(RoundHalfEven(Val(rs.field(1).toString())));
                // A stored upper age of 0 stands for no upper limit. An event with LOW 15 and HIGH
                // 0 lists ages 15 to 999, while LOW 0 and HIGH 8 lists 0 to 8.
                if (p.ageHigh == 0)
                    p.ageHigh = 999;
            }
        });
        // The range is read whichever option is chosen, but it narrows the list under Eligible
        // alone.
        if (p.who == InsertWho::Eligible) {
            where += QStringLiteral(" AND val(athletes.AGE) >= ? AND val(athletes.AGE) <= ?");
            params << p.ageLow << p.ageHigh;
        }
    }
    const QString from =
        finals ? QStringLiteral("teams INNER JOIN athletes ON athletes.CLUB = teams.TEAMID INNER "
                                "JOIN entries ON entries.ATHLETEID = athletes.ID")
               : QStringLiteral("teams INNER JOIN athletes ON athletes.CLUB = teams.TEAMID");
    // In finals the set stays empty, because the query has already dealt with athletes entered in
    // this event. In the other rounds it removes the swimmers who stand in a lane on the screen.
    const QSet<qint32> placed = finals ? QSet<qint32>() : workingTableIds(s);
    // The join to entries yields one row per entry, so GROUP BY athletes.ID is what shows an
    // athlete with four entries once.
    resumeNext([&] {
        Recordset rs = db.openRecordset(
            QStringLiteral(
                "SELECT UPPER(athletes.LAST), UPPER(athletes.FIRST), teams.INITIALS, athletes.SEX, "
                "TRIM(athletes.AGE), athletes.ID FROM %1 WHERE %2 GROUP BY athletes.ID ORDER BY %3")
                .arg(from, where, order),
            params);
        for (; !rs.eof(); rs.moveNext()) {
            const qint32 id = rs.field(5).toInt();
            if (placed.contains(id))
                continue;
            list.rows.append({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                              rs.field(3).toString(), rs.field(4).toString(), id});
        }
    });
    return list;
}

// The direction flips even when the key changes. From key 1 ascending, a click on column 4 gives
// key 5 descending, and a second click there gives key 5 ascending. A column outside 0 to 4 keeps
// the key and still flips.
void insertHeadingClicked(ResultsScreenState& s, int column)
{
    if (column >= 0 && column <= 4)
        s.InsertSortColumn = qint16(column + 1);
    s.InsertSortToggle = qint16(1 - s.InsertSortToggle);
}

// Scans from the top and stops at the first row that fits, ignoring case. With Adams, Lopez, Nolan
// and the letter m, no name begins with M, so the answer is row 2, Nolan.
int insertLetterJump(const InsertList& list, QChar typed)
{
    const QChar k = typed.toUpper();
    for (int i = 0; i < list.rows.size(); ++i) {
        const QString text = list.rows.at(i).col0;
        // A row without a first column has no letter to compare and is passed over.
        if (!text.isEmpty() && text.at(0).toUpper() >= k)
            return i;
    }
    return -1;
}

QString insertDragStart(const InsertList& list, int row, int column)
{
    if (column != 0 && column != 1) {
        MsgBox(S(insertmsg::ClickName));
        return QString();
    }
    if (row < 0 || row >= list.rows.size())
        return QString();
    return QString::number(list.rows.at(row).id);
}

// Refuses a target that already shows a name, then looks up the athlete, settles the entry and
// writes. Each way out before the write returns placed as false, and the grid is marked as changed
// only after both the entry and the working row have been written.
InsertPlaced dropIndividual(ResultsScreenState& s, const ResultsRowCells& target, const QString& dragId)
{
    InsertPlaced out;
    const qint32 athleteId = RoundHalfEven(Val(dragId));
    if (athleteId <= 0 || !target.name.trimmed().isEmpty())
        return out;
    const MeetState& m = meetState();
    const CurrentEvent& ev = currentEvent();
    const bool diving = ev.CurDiving != 0;
    const bool finals = s.RoundOption == 2;
    // The slot's heat and lane arrive as grid text and are stored as numbers.
    const qint16 heat = qint16(RoundHalfEven(Val(target.heat)));
    const qint16 lane = qint16(RoundHalfEven(Val(target.lane)));
    const int format = int(Val(ev.CurEventFormat));
    // The same choice as laneFieldsAreFinal makes. With format 2 the slot goes to FINALHEAT and
    // FINALLANE in whatever round is shown; with format 5 it goes to the PRELIM columns until the
    // finals round is on the screen.
    const bool finalFields = finals || format <= 3 || format == 7;
    Database& db = meetDatabase();
    QString name;
    QString age;
    QString sex;
    QString team;
    bool scratched = false;
    try {
        Recordset rs = db.openRecordset(
            QStringLiteral(
                "SELECT athletes.FIRST, athletes.LAST, athletes.SCHOOLYR, athletes.AGE, athletes.SEX, "
                "teams.NAMEE FROM athletes INNER JOIN teams ON athletes.CLUB = teams.TEAMID WHERE "
                "athletes.ID = ?"),
            {athleteId});
        // The join needs a team as well, so an athlete whose CLUB matches no team also ends here,
        // without a message.
        if (rs.eof())
            return out;
        name = (rs.field(0).toString().trimmed() + QLatin1Char(' ') + rs.field(1).toString().trimmed())
                   .toUpper()
                   .left(30);
        // With MeetTypeCode 2 the age cell shows the school year. Null becomes a single blank, and
        // longer text is cut to five characters.
        const QVariant a = m.MeetTypeCode == 2 ? rs.field(2) : rs.field(3);
        age = a.isNull() ? QStringLiteral(" ") : a.toString().left(5);
        sex = rs.field(4).toString();
        team = rs.field(5).toString();
        if (finals) {
            // An entry that swims comes before a scratched one.
            Recordset entry = db.openRecordset(
                QStringLiteral("SELECT EID, COALESCE(val(SCR), 0) = -1 FROM entries WHERE EVENT = ? AND "
                               "ATHLETEID = ? ORDER BY COALESCE(val(SCR), 0) = -1, EID"),
                {s.EventNumber, athleteId});
            if (entry.eof()) {
                MsgBox(S(insertmsg::NoEntryForFinals));
                return out;
            }
            // The sort puts unscratched entries first, so the first row is a scratched one only if
            // the athlete has no other entry in the event. The question about the scratch is then
            // really needed.
            out.entryId = entry.field(0).toInt();
            scratched = entry.field(1).toInt() != 0;
            entry = Recordset();
            // The save leaves a scratched entry's time out: it is placed only with its scratch taken
            // back.
            if (scratched && MsgBox(S(insertmsg::ScratchedAsk).arg(name).arg(s.EventNumber),
                                    vb::YesNo + vb::Question + vb::DefaultButton2,
                                    S(insertmsg::ScratchedTitle)) != vb::Yes)
                return InsertPlaced();
        }
        const QString heatField = finalFields ? QStringLiteral("FINALHEAT") : QStringLiteral("PRELIMHEAT");
        const QString laneField = finalFields ? QStringLiteral("FINALLANE") : QStringLiteral("PRELIMLANE");
        // The block may run more than once when the database is busy. Its working id is therefore
        // a local that starts afresh on each run, and out.entryId changes only after the commit.
        // Keeping the insert, the lane and the lifted scratch in one transaction means no entry is
        // stored without its slot.
        retryWhenBusy([&] {
            Transaction t(db);
            qint32 eid = out.entryId;
            if (!finals) {
                QString table = QStringLiteral("entries");
                qint32 dbid = 0;
                NewDbid(table, dbid);
                db.execute(
                    QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, RI, HASCHANGED, DBID) "
                                   "VALUES (?, ?, ?, 'I', -1, ?)"),
                    {athleteId, s.EventNumber,
                     TimeToSeconds(diving ? QStringLiteral("NS") : QStringLiteral("NT"), diving), dbid});
                // The row id has to be read before another insert on this connection replaces it.
                eid = qint32(db.lastInsertRowId());
            }
            db.execute(
                QStringLiteral("UPDATE entries SET %1 = ?, %2 = ? WHERE EID = ?").arg(heatField, laneField),
                {heat, lane, eid});
            if (scratched)
                db.execute(QStringLiteral("UPDATE entries SET SCR = 0, HASCHANGED = -1 WHERE EID = ?"),
                           {eid});
            t.commit();
            out.entryId = eid;
        });
        // This computer's own write of the round is known from here on.
        QVariantMap written{{heatField, heat}, {laneField, lane}};
        // The scratch is passed on too, since it is one of the fields the known round compares.
        // Left out, the save would see a stored scratch of 0 against a known -1 and take it for
        // another computer's change.
        if (scratched)
            written.insert(QStringLiteral("scr"), 0);
        knowWritten(s, s.EventNumber, out.entryId, written);
        fillEmptyWorkingRow(s, heat, lane,
                            {name, age, sex, team, diving ? QStringLiteral("NS") : QStringLiteral("NT"),
                             athleteId, out.entryId});
    } catch (const DbError& e) {
        reportNotSaved(S(insertmsg::NotPlaced), e);
        return InsertPlaced();
    }
    out.placed = true;
    s.GridChanged = true;
    // The count comes after the commit and so includes the new entry. With a limit of 4, the
    // fourth entry passes quietly and the fifth warns. A limit of 0 turns the check off, and the
    // warning does not take the placing back.
    resumeNext([&] {
        const int count =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM entries INNER JOIN athletes ON "
                                     "entries.ATHLETEID = athletes.ID WHERE entries.EVENT > 0 AND "
                                     "athletes.ID = ?"),
                      {athleteId})
                .toInt();
        if (s.MaxEventsPerAthlete > 0 && count > s.MaxEventsPerAthlete)
            EventLimitMessage(int(s.MaxEventsPerAthlete));
    });
    askOriginalEventWhenCombined(s, out.entryId);
    return out;
}

// Finds the slot and fills it in one transaction, so a retry looks for the empty row again instead
// of using a row id from an earlier attempt. Time, record and exhibition marks are reset, so
// nothing of an earlier occupant stays in the lane.
void fillEmptyWorkingRow(const ResultsScreenState& s, qint16 heat, qint16 lane, const PlacedRow& placed)
{
    Database& report = *meetState().ReportDatabase;
    const QString work = QLatin1Char('"') + s.WorkTableName + QLatin1Char('"');
    retryWhenBusy([&] {
        Transaction t(report);
        const QVariant row = report.scalar(
            QStringLiteral("SELECT MIN(rowid) FROM %1 WHERE val(heat) = ? AND val(lane) = ? AND "
                           "TRIM(COALESCE(namee, '')) = ''")
                .arg(work),
            {heat, lane});
        // MIN over no rows still returns one row holding Null, which is how a missing empty slot
        // shows. If several empty rows share the heat and lane, the lowest rowid alone is filled.
        if (!row.isNull())
            report.execute(QStringLiteral("UPDATE %1 SET namee = ?, age = ?, sex = ?, team = ?, seed = ?, "
                                          "exhib = 0, rec = '', time = ' ', dectime = '', athid = ?, id = ? "
                                          "WHERE rowid = ?")
                               .arg(work),
                           {placed.name, placed.age, placed.sex, placed.team, placed.seed, placed.athleteId,
                            placed.entryId, row});
        t.commit();
    });
}

// The combined number starts at 0, so a lookup that sets nothing leads to no question. The entry
// must already be stored, since its id is what the question is about.
void askOriginalEventWhenCombined(const ResultsScreenState& s, qint32 entryId)
{
    qint16 event = s.EventNumber;
    qint16 combined = 0;
    resumeNext([&] { IsCombined(event, combined); });
    if (combined != 0) {
        qint16 original = s.EventNumber;
        GetOriginalEvent(original, entryId);
    }
}
