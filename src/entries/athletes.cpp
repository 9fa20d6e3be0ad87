/*
 * Carries the entry of individual athletes: pick lists, the event grid, the rules for typed cells,
 * and the saving, finding and deleting of athletes and teams. SetGrid fills the working table
 * hstable from the meet's events and the athlete's entries, EntryGridSource lets its cells be
 * edited under the rules, and saveAthlete writes the athlete and then the entries read back from
 * that table. Lists pass ids inside fixed-width lines, so the code building a line and the code
 * reading it must agree on the columns. GetEventData fills the shared currentEvent(), which must
 * be read before another event is loaded.
 */
#include "entries/athletes.h"

#include "common/namesdates.h"
#include "common/reportheaders.h"
#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/querysource.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/combinedevents.h"
#include "store/currentevent.h"
#include "store/enteredheatlane.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notifier.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/syncids.h"
#include "store/timetext.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace
{
// Gives exactly `width` characters, cut or padded. The line readers find their fields by offset,
// so one name left too long would push the id behind it out of its place.
QString fit(const QString& s, int width)
{
    return s.left(width).leftJustified(width, QLatin1Char(' '));
}

// Null reads as an empty string, so the callers treat a Null field and an empty one alike.
QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The database that holds hstable: the report database when one is set, else the meet database.
// EntryGridSource chooses by the same test; if the two differed, the grid would show another table
// than the one SetGrid fills and the save reads.
Database& reportDatabase()
{
    MeetState& s = meetState();
    return s.ReportDatabase ? *s.ReportDatabase : meetDatabase();
}

// A failed write in the director's words; the statement the engine refused goes to the log only.
QString toldReason(const DbError& e)
{
    qWarning("athlete entries: %s", qUtf8Printable(e.message()));
    return notSavedReason(e);
}

int countOf(const QString& sql)
{
    return meetDatabase().scalar(sql).toInt();
}
} // namespace

EntrySettings loadEntrySettings()
{
    EntrySettings e;
    // Read afresh: a single user reads the program folder's copy.
    setupValue(SetupMeetFolder).clear();
    getsetup(meetState().SetupValues);
    Recordset rs =
        meetDatabase().openRecordset(QStringLiteral("SELECT EventLimits, COURSE, AgeUp FROM meet"));
    if (!rs.eof()) {
        // The limit stands in the fifth and sixth characters of EventLimits: a text with "06"
        // there gives 6. saveAthlete treats a limit of 0 as none.
        e.eventLimit = ValInt(textOf(rs.field(0)).mid(4, 2));
        e.courseLetter = textOf(rs.field(1));
        e.ageUpDate = rs.field(2).toDateTime().date();
    }
    // A reference to the stored setup value, not a copy: the padding to five characters below is
    // what later readers of that value get, so they can read it by position.
    QString& skip = setupValue(SetupEntrySkipFields);
    if (skip.size() < 5)
        skip = skip.leftJustified(5, QLatin1Char(' '));
    const QString conversion = setupValue(SetupTimeConversion);
    // The first character switches the conversion on and the rest is the factor: "11.11" means on,
    // with 1.11. In a meet entered by heat and lane the seed cell holds no time, so the conversion
    // stays off whatever the setup says.
    if (Val(conversion.left(1)) > 0 && meetState().HeatLaneEntry == 0) {
        e.convert = true;
        e.factorText = conversion.mid(1);
        e.factor = static_cast<float>(Val(e.factorText));
    }
    return e;
}

// Builds a line of 70 characters: name in 20, age or grade right-aligned in 4, a blank, team in 35
// and id in 10. The id therefore starts at offset 60 (20 + 4 + 1 + 35), where pickListId reads it;
// a change of one width has to be matched there.
QString pickListLine(const QString& last, const QString& first, const QString& ageOrGrade,
                     const QString& teamName, qint32 id)
{
    const QString name = last.trimmed().toUpper() + QStringLiteral(", ") + first.trimmed().toUpper();
    return fit(name, 20) + ageOrGrade.trimmed().right(4).rightJustified(4, QLatin1Char(' ')) +
           QLatin1Char(' ') + fit(teamName, 35) + fit(QString::number(id), 10);
}

qint32 pickListId(const QString& line)
{
    return ValInt(line.mid(60, 10));
}

QStringList pickList(const PickListChoice& choice)
{
    // In a meet of type 2 the school year takes the place of the age, both in the line and in the
    // order by age.
    const bool byGrade = meetState().MeetTypeCode == 2;
    // The inner join leaves out an athlete whose CLUB matches no team row, so he cannot be picked
    // from this list. IR = 'I' leaves out the rows kept for relays.
    QString sql = QStringLiteral("SELECT athletes.SCHOOLYR, athletes.AGE, athletes.FIRST, athletes.LAST, "
                                 "athletes.ID, teams.NAMEE FROM athletes INNER JOIN teams ON "
                                 "athletes.CLUB = teams.TEAMID WHERE athletes.IR = 'I'");
    QVariantList params;
    if (choice.sex == PickSex::Female)
        sql += QStringLiteral(" AND athletes.SEX = 'F'");
    else if (choice.sex == PickSex::Male)
        sql += QStringLiteral(" AND athletes.SEX = 'M'");
    // Team 0 stands for no team filter.
    if (choice.team != 0) {
        sql += QStringLiteral(" AND athletes.CLUB = ?");
        params << choice.team;
    }
    switch (choice.order) {
    case PickOrder::Team:
        sql += QStringLiteral(" ORDER BY teams.NAMEE, athletes.LAST, athletes.FIRST");
        break;
    case PickOrder::Name:
        sql += QStringLiteral(" ORDER BY athletes.LAST, athletes.FIRST");
        break;
    case PickOrder::Age:
        // Both columns hold text; val() orders them as numbers, so 9 comes before 10.
        sql += byGrade ? QStringLiteral(" ORDER BY val(athletes.SCHOOLYR), athletes.LAST, athletes.FIRST")
                       : QStringLiteral(" ORDER BY val(athletes.AGE), athletes.LAST, athletes.FIRST");
        break;
    case PickOrder::None:
        break;
    }
    QStringList lines;
    Recordset rs = meetDatabase().openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        const QString team = textOf(rs.field(5));
        lines << pickListLine(textOf(rs.field(3)), textOf(rs.field(2)), textOf(rs.field(byGrade ? 0 : 1)),
                              team, rs.field(4).toInt());
        // The line is kept even when the team has a blank name. The message comes up for each such
        // athlete while the list is being built, so the caller gets the list after the last one is
        // answered.
        if (team.trimmed().isEmpty())
            MsgBox(QString::fromLatin1(athletemsg::TeamNameProblem), vb::Exclamation,
                   QString::fromLatin1(athletemsg::Reminder));
    }
    return lines;
}

// The first line is the choice of all teams. The lines after it hold the name at offsets 0 to 59,
// the id at 60 to 69 and the initials at 70 to 74; the three readers below depend on these
// offsets. Teams with a Null name are not offered.
QStringList teamFilterLines()
{
    QStringList lines{QString::fromLatin1(athletemsg::AllTeams)};
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT NAMEE, TEAMID, INITIALS FROM teams WHERE NAMEE IS NOT NULL ORDER BY NAMEE"));
    for (; !rs.eof(); rs.moveNext())
        lines << fit(textOf(rs.field(0)), 60) + fit(QString::number(rs.field(1).toInt()), 10) +
                     fit(textOf(rs.field(2)), 5);
    return lines;
}

qint32 teamFilterId(const QString& line)
{
    return ValInt(line.mid(60, 10));
}

QString teamFilterName(const QString& line)
{
    return line.left(60).trimmed();
}

QString teamFilterInitials(const QString& line)
{
    return line.mid(70, 5).trimmed();
}

// Makes two lists that run in step: an index found in `short_` is the index of the same team in
// `full`, whose line holds the id. Adding to one list without the other would join a team to
// another one's id.
TeamBoxLines teamBoxLines()
{
    QStringList lines;
    qint16 count = 0;
    LoadTeamList(lines, count);
    TeamBoxLines boxes;
    // The lines are read from index 1 up to `count`; the test against the size stops the loop if
    // the list is shorter than the count says.
    for (int i = 1; i <= count && i < lines.size(); ++i) {
        boxes.full << lines.at(i);
        boxes.short_ << lines.at(i).mid(35, 8);
    }
    return boxes;
}

// Expects a line of `full`, where the id fills offsets 25 to 34. The short line, cut from offset
// 35 on, does not contain it.
qint32 teamBoxId(const QString& fullLine)
{
    return ValInt(fullLine.mid(25, 10));
}

// In a short line the initials fill offsets 0 to 4 and the `lsc` part offsets 6 and 7. Both must
// match, in the same letter case and without regard to outer blanks; the first match wins and -1
// means none.
int teamBoxIndex(const QStringList& shortLines, const QString& initials, const QString& lsc)
{
    for (int i = 0; i < shortLines.size(); ++i) {
        const QString& l = shortLines.at(i);
        if (l.left(5).trimmed() == initials.trimmed() && l.mid(6, 2).trimmed() == lsc.trimmed())
            return i;
    }
    return -1;
}

AthleteCounts countThem()
{
    AthleteCounts c;
    c.athletes = countOf(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE IR = 'I'"));
    c.entries = countOf(QStringLiteral("SELECT COUNT(*) FROM entries WHERE RI = 'I'"));
    c.relayEntries = countOf(QStringLiteral("SELECT COUNT(*) FROM entries WHERE RI = 'R'"));
    // In SQL a Null name compared with 'UNATTACHED' is not true, so a team without a name needs
    // the IS NULL test to be counted.
    c.teams = countOf(QStringLiteral("SELECT COUNT(*) FROM teams WHERE NAMEE IS NULL OR "
                                     "trim(NAMEE) <> 'UNATTACHED'"));
    return c;
}

// Starts from 40 rows and takes rows away until grid and lower frame end more than 1000 units
// above the form's bottom. With a grid top of 1000, rows of 300, a frame of 1500 and a form of
// 9000, 40 rows need 14500; the loop stops at 18, where 7900 is below 8000. A form of 7000 or less
// keeps 40 rows, and the loop does not go below one.
int gridRowsShown(int gridTop, int rowHeight, int frame2Height, int formHeight)
{
    int rows = 40;
    if (gridTop + rowHeight * rows + frame2Height > formHeight && formHeight > 7000) {
        do
            --rows;
        while (rows > 1 && formHeight - 1000 <= gridTop + rowHeight * rows + frame2Height);
    }
    return rows;
}

int athleteAgeOf(const QString& ageText)
{
    // Rounds to the nearest whole number, halves away from zero: "12.5" gives 13.
    return static_cast<int>(std::lround(Val(ageText)));
}

// Fills `r` from the athlete and his team. `r` is emptied first, so after a false result it holds
// no values of an athlete read before. False comes for id 0, for an unknown id, for a relay row
// and for an athlete whose CLUB matches no team.
bool readAthlete(qint32 id, AthleteRecord& r)
{
    r = AthleteRecord();
    if (id == 0)
        return false;
    Database& db = meetDatabase();
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT athletes.ID, athletes.UNAT, athletes.FIRST, athletes.LAST, athletes.MI, "
                       "athletes.NICKNAME, athletes.SCHOOLYR, athletes.AGE, athletes.SEX, athletes.REG, "
                       "athletes.BIRTHDATE, athletes.DOB, teams.INITIALS, teams.LSC, teams.TEAMID "
                       "FROM athletes INNER JOIN teams ON athletes.CLUB = teams.TEAMID "
                       "WHERE athletes.ID = ? AND athletes.IR = 'I'"),
        {id});
    if (rs.eof())
        return false;
    r.id = rs.field(0).toInt();
    r.unat = rs.field(1).toInt() != 0;
    r.first = textOf(rs.field(2)).trimmed();
    r.last = textOf(rs.field(3)).trimmed();
    r.mi = textOf(rs.field(4));
    r.nickname = textOf(rs.field(5));
    r.grade = textOf(rs.field(6)).trimmed();
    r.age = textOf(rs.field(7)).trimmed();
    r.sex = textOf(rs.field(8));
    r.reg = textOf(rs.field(9));
    const QString birth = textOf(rs.field(10));
    // The date text is used when it has ten characters, as "01/02/2010" has, and a DOB is stored
    // beside it. Otherwise birthDate keeps its empty start value.
    if (birth.size() == 10 && !rs.field(11).isNull())
        r.birthDate = birth;
    r.teamInitials = textOf(rs.field(12));
    r.teamLsc = textOf(rs.field(13));
    r.team = rs.field(14).toInt();
    r.entryLines = athleteEntryLines(id);
    return true;
}

// Makes one line of 16 characters per stored entry: event in offsets 0 to 4, seed in 5 to 14,
// course letter at 15. The lines are the picture of the entries at load; combinedEventsTold and
// flagChangedSeeds cut them at the same offsets to tell new and changed entries from old ones.
QStringList athleteEntryLines(qint32 id)
{
    QStringList lines;
    Recordset en = meetDatabase().openRecordset(
        QStringLiteral("SELECT EVENT, SEEDTIME, SEEDCOURSE FROM entries WHERE ATHLETEID = ?"), {id});
    for (; !en.eof(); en.moveNext())
        lines << fit(textOf(en.field(0)).trimmed(), 5) + fit(textOf(en.field(1)).trimmed(), 10) +
                     fit(textOf(en.field(2)).trimmed().left(1), 1);
    return lines;
}

void newAthleteState(QString& lblLast, QString& code)
{
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT athletes.ID, athletes.FIRST, athletes.LAST, athletes.AGE, athletes.SEX, "
                       "teams.NAMEE FROM athletes INNER JOIN teams ON athletes.CLUB = teams.TEAMID "
                       "WHERE athletes.IR = 'I' ORDER BY athletes.ID DESC LIMIT 1"));
    // With no individual athlete to show, the label gets a single blank and the code starts at 1.
    if (rs.eof()) {
        lblLast = QStringLiteral(" ");
        code = QStringLiteral("1");
        return;
    }
    const QString who = textOf(rs.field(1)) + QLatin1Char(' ') + textOf(rs.field(2)) + QLatin1Char(' ') +
                        textOf(rs.field(3)) + QLatin1Char(' ') + textOf(rs.field(4)) + QLatin1Char(' ') +
                        textOf(rs.field(5));
    lblLast = QString::fromLatin1(athletemsg::PreviousEntry) + who.toUpper();
    // The highest id found plus one: after athlete 41 the code reads 42. The sum is made in 64
    // bits, so the largest qint32 id does not overflow.
    code = QString::number(static_cast<qint64>(rs.field(0).toInt()) + 1);
}

// The position in this list is the column number EntryGridSource works with: 0 event, 1 sub group,
// 2 event sex, 3 and 4 age range, 5 distance, 6 stroke, 7 ovc, 8 exhibition, 9 seed or heat and
// lane, 10 course, 11 event again, 12 and 13 heat and lane, 14 the entry's DBID. Moving a field
// here means changing those numbers too.
const QStringList& entryGridFields()
{
    static const QStringList fields{
        QStringLiteral("SEQUENCE"), QStringLiteral("RELAY6"),  QStringLiteral("RELAY1"),
        QStringLiteral("RELAY2"),   QStringLiteral("RELAY3"),  QStringLiteral("RELAY4"),
        QStringLiteral("RELAY5"),   QStringLiteral("ovc"),     QStringLiteral("NEXT"),
        QStringLiteral("TIME"),     QStringLiteral("splits4"), QStringLiteral("SEQUENCE"),
        QStringLiteral("splits1"),  QStringLiteral("splits2"), QStringLiteral("splits3")};
    return fields;
}

// The columns follow entryGridFields() one for one. splits5 comes last as column 15, which
// columnCount() leaves out, so the grid does not show it while setValue can still write it.
QString entryGridSql()
{
    // The second SEQUENCE is aliased so that both columns can be read by position; rows come in
    // the order SetGrid added them. splits5, after the shown columns, marks late heat and lane cells
    // the director typed.
    return QStringLiteral(
        "SELECT SEQUENCE, RELAY6, RELAY1, RELAY2, RELAY3, RELAY4, RELAY5, ovc, NEXT, "
        "TIME, splits4, SEQUENCE AS SEQUENCE2, splits1, splits2, splits3, splits5 FROM hstable "
        "ORDER BY rowid");
}

namespace
{
// Where the grid shows an entry: its event and trimmed sub group, as a grid row carries them.
QString gridKey(int event, const QVariant& sub)
{
    // Event 12 with sub group "B " gives "12/B", and with a Null or blank one "12/". Both sides of
    // a comparison have to go through this function, since the stored sub group may carry blanks.
    return QString::number(event) + QLatin1Char('/') + textOf(sub).trimmed();
}

// The events and sub groups the grid has rows for.
QSet<QString> gridKeys()
{
    QSet<QString> shown;
    Recordset grid = reportDatabase().openRecordset(QStringLiteral("SELECT SEQUENCE, RELAY6 FROM hstable"));
    for (; !grid.eof(); grid.moveNext())
        shown.insert(gridKey(grid.field(0).toInt(), grid.field(1)));
    return shown;
}

// The seed cell of an entry as the grid shows it. A stored seed that shows as nothing (Null, blank,
// under ten seconds) shows as no time, so that the entry is not taken for an emptied cell.
QString shownSeed(const QVariant& seed, bool diving)
{
    const QString shown = seed.isNull() ? QString() : SecondsToTime(seed.toString(), diving);
    if (shown.trimmed().isEmpty())
        return diving ? QStringLiteral("NS") : QStringLiteral("NT");
    return shown;
}
} // namespace

namespace
{
// The sex whose individual events (with the mixed ones) the grid offers an athlete of `sex`: his own,
// or the other when the meet has none of his.
QString gridSexOf(Database& meet, const QString& sex)
{
    const auto offered = [&meet](const QString& x) {
        return meet
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE IR = 'I' AND (SX = ? OR SX = 'X')"),
                           {x})
                   .toInt() > 0;
    };
    // The mixed events count as his own, so the sexes are swapped only in a meet that has neither.
    // A value other than F or M comes back unchanged.
    if (!offered(sex) && (sex == QLatin1String("F") || sex == QLatin1String("M")))
        return sex == QLatin1String("F") ? QStringLiteral("M") : QStringLiteral("F");
    return sex;
}
} // namespace

// Rebuilds hstable: settles the sex, reads the individual events, reads the athlete's entries,
// then writes one row per event with the matching entry's cells. Typed cells that were not saved
// are lost by this; gridCells before the call and keepGridCells after it carry them over. Returns
// the sex whose events are shown, which can be the other one than the athlete's.
QString SetGrid(qint32 athleteId, bool maleTicked, int athleteAge)
{
    Database& meet = meetDatabase();
    Database& report = reportDatabase();
    MeetState& s = meetState();

    QString sex;
    const QVariant stored = meet.scalar(QStringLiteral("SELECT SEX FROM athletes WHERE ID = ?"), {athleteId});
    // The count tells a missing athlete from one whose SEX is Null, as the scalar above gives no
    // value for either. A missing one takes the sex of the ticked box, a stored one keeps what is
    // stored, even if empty.
    if (athleteId != 0 &&
        meet.scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE ID = ?"), {athleteId}).toInt() > 0)
        sex = textOf(stored);
    else
        sex = maleTicked ? QStringLiteral("M") : QStringLiteral("F");
    sex = gridSexOf(meet, sex);

    // The age limits and event numbers are text, so val() is needed to put an event for 9 before
    // one for 10.
    Recordset ev = meet.openRecordset(
        QStringLiteral("SELECT EVENTNUM, EVENTSEX, LOW, HIGH, EVENTDIST, STROKENAME, SUB, multiage FROM events "
                       "WHERE IR = 'I' AND (SX = ? OR SX = 'X') ORDER BY val(LOW), val(HIGH), val(EVENTNUM)"),
        {sex});

    // An event as the grid needs it. low and high keep the stored text, lowAge and highAge the
    // numbers used for the age test; for a multi-age event these numbers span its sub groups.
    struct Row {
        qint16 number = 0;
        QString eventSex, low, high, dist, stroke, sub;
        int lowAge = 0;
        int highAge = 0;
        bool multi = false;
    };
    std::vector<Row> rows;
    // Room for sub groups 1 to 30, since index 0 is not used. The two vectors are reused for the
    // events that follow, so they are read right after GetSubAgeGroups has filled them.
    QVector<qint16> lows(31), highs(31);
    qint16 subCount = 0;
    for (; !ev.eof(); ev.moveNext()) {
        Row r;
        r.number = static_cast<qint16>(ev.field(0).toInt());
        r.eventSex = textOf(ev.field(1));
        r.low = textOf(ev.field(2));
        r.high = textOf(ev.field(3));
        r.dist = textOf(ev.field(4));
        r.stroke = textOf(ev.field(5));
        r.sub = textOf(ev.field(6));
        r.multi = textOf(ev.field(7)) == QLatin1String("YES");
        if (r.multi) {
            qint16 number = r.number;
            // The event's range runs from the low of group 1 to the high of the last group: groups
            // of 11-12 and 13-14 give 11 to 14. With a count of 0, or one beyond the vector,
            // highAge becomes 0 and no athlete of a positive age is placed in the event by age.
            GetSubAgeGroups(lows, highs, number, subCount);
            r.lowAge = lows.size() > 1 ? lows.at(1) : 0;
            r.highAge = subCount > 0 && subCount < highs.size() ? highs.at(subCount) : 0;
        } else {
            r.lowAge = static_cast<int>(Val(r.low));
            r.highAge = static_cast<int>(Val(r.high));
        }
        rows.push_back(r);
    }

    // The athlete's stored entry, read once so that the rows need no query of their own. The
    // fields kept as QVariant let a Null be told from a stored 0 or an empty text later.
    struct Entry {
        qint16 event = 0;
        QString sub;
        QVariant exhibition, ovc, seed, course, dbid;
        QVariant finalHeat, finalLane, prelimHeat, prelimLane;
        bool prelimsSwum = false;
    };
    std::vector<Entry> entries;
    if (!rows.empty()) {
        Recordset en = meet.openRecordset(
            QStringLiteral("SELECT SEEDCOURSE, SUBB, EID, DBID, EVENT, ovc, EXHIBITION, SEEDTIME, FINALHEAT, "
                           "FINALLANE, PRELIMHEAT, PRELIMLANE, PRELIMTIME FROM entries WHERE ATHLETEID = ?"),
            {athleteId});
        for (; !en.eof(); en.moveNext()) {
            Entry e;
            e.course = en.field(0);
            e.sub = textOf(en.field(1)).trimmed();
            e.dbid = en.field(3);
            e.event = static_cast<qint16>(en.field(4).toInt());
            e.ovc = en.field(5);
            e.exhibition = en.field(6);
            e.seed = en.field(7);
            e.finalHeat = en.field(8);
            e.finalLane = en.field(9);
            e.prelimHeat = en.field(10);
            e.prelimLane = en.field(11);
            // A prelims time that is not blank is taken as the sign that the prelims were swum;
            // enteredHeatLane is given it beside the heats and lanes of both rounds.
            e.prelimsSwum = !textOf(en.field(12)).trimmed().isEmpty();
            entries.push_back(e);
        }
    }

    // The clearing and the refilling belong to one transaction with a single commit at the end.
    // With no events for the sex the table is still cleared, so rows of the athlete shown before
    // do not stay.
    Transaction t(report);
    report.execute(QStringLiteral("DELETE FROM hstable"));
    if (!rows.empty()) {
        // The events open to the athlete's age first, then all others, each in query order.
        std::vector<int> order;
        std::vector<bool> firstPass(rows.size(), false);
        // An age of 0 means unknown: no event is brought to the front and the query's order
        // stands. For an age of 12, an 11-12 event comes before an 8-10 one although the query
        // sorts it later.
        if (athleteAge != 0) {
            for (size_t i = 0; i < rows.size(); ++i) {
                const Row& r = rows[i];
                if (r.lowAge <= athleteAge && athleteAge <= r.highAge && Val(r.dist) > 0) {
                    order.push_back(static_cast<int>(i));
                    firstPass[i] = true;
                }
            }
        }
        for (size_t i = 0; i < rows.size(); ++i)
            if (!firstPass[i])
                order.push_back(static_cast<int>(i));

        const bool heatLane = s.HeatLaneEntry != 0;
        // The column names do not tell what the grid keeps in them: RELAY1 to RELAY5 hold event
        // sex, low age, high age, distance and stroke, RELAY6 the sub group and NEXT the
        // exhibition mark; splits1 to splits4 hold heat, lane, DBID and course. The values below
        // follow the order of this list, which differs from the order the grid reads.
        Statement ins = report.prepare(QStringLiteral(
            "INSERT INTO hstable (SEQUENCE, RELAY1, RELAY2, RELAY3, RELAY4, RELAY5, RELAY6, NEXT, ovc, TIME, "
            "splits1, splits2, splits3, splits4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i : order) {
            const Row& r = rows[static_cast<size_t>(i)];
            // Multi-age rows and rows that fit the athlete's age show their limits as whole
            // numbers, so a stored "08" becomes "8". The other rows keep the stored text.
            const bool asNumbers = r.multi || firstPass[static_cast<size_t>(i)];
            // Without a matching entry the time stays Null. That empty cell is what hasEntry,
            // storeSeed and the save read as no entry in this event.
            QVariant next = 0, ovc = 0, time, split1, split2, split3, split4;
            for (const Entry& e : entries) {
                // An entry belongs to the row when the event number and the trimmed sub group both
                // agree. If two entries match, the cells of the one read last remain.
                if (e.event != r.number || e.sub != r.sub.trimmed()) {
                    if (next.toInt() != -1)
                        next = 0;
                    continue;
                }
                next = e.exhibition.isNull() ? QVariant(0) : e.exhibition;
                ovc = e.ovc.isNull() ? QVariant(0) : e.ovc;
                if (heatLane) {
                    GetEventData(e.event);
                    const EnteredHeatLane entered = enteredHeatLane(
                        isPrelimFinalFormat(currentEvent().CurEventFormat), e.prelimHeat.toInt(),
                        e.prelimLane.toInt(), e.finalHeat.toInt(), e.finalLane.toInt(), e.prelimsSwum);
                    // Heat 3 and lane 5 show as "3.5". In such a meet this one cell carries both,
                    // so the separate heat, lane and course columns are left Null.
                    time = QString::number(entered.heat) + QLatin1Char('.') + QString::number(entered.lane);
                    split1 = split2 = split4 = QVariant();
                } else {
                    GetEventData(e.event);
                    const CurrentEvent& ce = currentEvent();
                    time = shownSeed(e.seed, ce.CurDiving != 0);
                    const int format = static_cast<int>(Val(ce.CurEventFormat));
                    // Formats up to 3 and format 7 show the final's heat and lane, the others the
                    // prelims'. lateHeatLaneRule and writeSeedRow make the same choice; if one of
                    // the three differs, a typed lane is checked or stored in another round than
                    // the one shown.
                    const bool finals = format <= 3 || format == 7;
                    split1 = textOf(finals ? e.finalHeat : e.prelimHeat).trimmed();
                    split2 = textOf(finals ? e.finalLane : e.prelimLane).trimmed();
                    split4 = textOf(e.course);
                }
                split3 = textOf(e.dbid);
            }
            ins.execute({r.number, r.eventSex, asNumbers ? QString::number(r.lowAge) : r.low,
                         asNumbers ? QString::number(r.highAge) : r.high, r.dist, r.stroke, r.sub, next, ovc,
                         time, split1, split2, split3, split4});
        }
    }
    t.commit();
    return sex;
}

// Takes a copy of the cells the director can change, with the event and sub group that identify
// each row. It has to be taken before SetGrid clears the table; keepGridCells writes it back into
// the new rows.
QList<GridCells> gridCells()
{
    QList<GridCells> cells;
    Recordset rs = reportDatabase().openRecordset(
        QStringLiteral("SELECT SEQUENCE, RELAY6, TIME, splits4, ovc, NEXT, splits1, splits2, splits5 FROM "
                       "hstable ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext())
        cells << GridCells{rs.field(0).toInt(), textOf(rs.field(1)).trimmed(),
                           rs.field(2),         rs.field(3),
                           rs.field(4),         rs.field(5),
                           rs.field(6),         rs.field(7),
                           rs.field(8)};
    return cells;
}

namespace
{
// The age test of a typed seed: in an age-group meet, an age outside the row's range.
bool outsideAgeRange(const QString& low, const QString& high, const QString& ageText)
{
    // Applies to meets of type 1 and a known age. For a row of 11-12 an age of 13 is outside and
    // 12 is inside; a blank or 0 age rejects nothing, so times can be typed before the age is
    // known.
    const double age = Val(ageText);
    return meetState().MeetTypeCode == 1 && age > 0 && (Val(low) > age || Val(high) < age);
}
} // namespace

// Puts cells saved by gridCells back into the rebuilt grid, judged by the age now in the form.
// Returns the events whose typed seed no longer fits that age, written as number and sub group,
// such as "12B", after telling the director about them.
QStringList keepGridCells(const QList<GridCells>& cells, const QString& ageText)
{
    Database& report = reportDatabase();
    QStringList dropped;
    {
        Transaction t(report);
        for (const GridCells& c : cells) {
            // Rows are found again by event and sub group and not by position, since the rebuild
            // may have put them in another order for the new age.
            Recordset row = report.openRecordset(
                QStringLiteral("SELECT rowid, RELAY2, RELAY3, TIME FROM hstable WHERE SEQUENCE = ? AND "
                               "trim(coalesce(RELAY6, '')) = ? ORDER BY rowid LIMIT 1"),
                {c.event, c.sub});
            // The new grid may lack the event, for instance after a change of sex; its cells are
            // then left out without being named in the message.
            if (row.eof())
                continue;
            const QString typed = textOf(c.seed);
            // A blank seed skips the age test and is written back, so a cell the director emptied
            // stays empty although SetGrid has just filled it from the stored entry.
            if (!typed.trimmed().isEmpty() &&
                outsideAgeRange(textOf(row.field(1)), textOf(row.field(2)), ageText)) {
                // The row keeps what the rebuild gave it (a stored entry, or nothing).
                if (textOf(row.field(3)).trimmed() != typed.trimmed())
                    dropped << QString::number(c.event) + c.sub;
                continue;
            }
            report.execute(
                QStringLiteral("UPDATE hstable SET TIME = ?, splits4 = ?, ovc = ?, NEXT = ?, "
                               "splits1 = ?, splits2 = ?, splits5 = ? WHERE rowid = ?"),
                {c.seed, c.course, c.ovc, c.exhibition, c.heat, c.lane, c.lateTyped, row.field(0)});
        }
        t.commit();
    }
    // Told after the transaction's block has ended, so the table is not held in an open write
    // while the message waits for an answer.
    if (!dropped.isEmpty())
        MsgBox(QString::fromLatin1(athletemsg::AgeDropped).arg(dropped.join(QStringLiteral("\rEvent "))));
    return dropped;
}

// Checks a typed seed and turns it into the form the grid keeps. A true result may have rewritten
// `text`: blank becomes empty, no time becomes NT (NS for diving), and digits get their colon and
// point. On a refusal the director has been told and `text` is as he typed it.
bool seedTimeRule(QString& text, const QString& low, const QString& high, const QString& stroke,
                  const EntryTyping& typing)
{
    if (text.trimmed().isEmpty()) {
        text = QString();
        return true;
    }
    // Tested after the blank case, so that an entry outside the age range can still be emptied.
    if (outsideAgeRange(low, high, typing.ageText)) {
        MsgBox(QString::fromLatin1(athletemsg::NotEligible));
        return false;
    }
    const bool diving = stroke.contains(QLatin1String("DIVING"));
    // A letter N anywhere, or a lone 0, means no time. This has to come before the length and
    // digit tests, which would refuse both.
    if (text.toUpper().contains(QLatin1Char('N')) ||
        (text.contains(QLatin1Char('0')) && text.trimmed().size() == 1)) {
        text = diving ? QStringLiteral("NS") : QStringLiteral("NT");
        return true;
    }
    const auto invalid = [] {
        MsgBox(QString::fromLatin1(athletemsg::InvalidTime), vb::Critical,
               QString::fromLatin1(athletemsg::InvalidTimeTitle));
        return false;
    };
    QString s = text.trimmed();
    // Three digits or fewer cannot make a seed of ten seconds, so they are refused before the text
    // is padded.
    if (s.size() <= 3)
        return invalid();
    // Only digits are accepted, as colon and point are put in below; a typed "1:23.45" is refused.
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return invalid();
    // Right-aligns the digits in six places, minutes, seconds and hundredths: "12345" becomes "
    // 12345" and below " 1:23.45". The cuts by position further down rely on exactly six
    // characters.
    s = (QStringLiteral("      ") + s).right(6);
    if (s[0] == QLatin1Char('0'))
        s[0] = QLatin1Char(' ');
    // Carries the blanking of leading zeros to the right, each blank making the zero behind it a
    // leading one. "000959" ends as three blanks and "959", and is then refused as under ten
    // seconds. A zero after another digit stays: "10005" gives " 1:00.05".
    for (int i = 1; i < 6; ++i)
        if (s[i] == QLatin1Char('0') && s[i - 1] == QLatin1Char(' '))
            s[i] = QLatin1Char(' ');
    if (stroke.toUpper().contains(QLatin1String("DIVING"))) {
        // A diving score has no minutes: the first four places are whole points and the last two
        // decimals, so "21450" gives " 214.50". It is returned before the time tests and the
        // conversion, which do not apply to it.
        text = s.left(4) + QLatin1Char('.') + s.mid(4, 2);
        return true;
    }
    s = s.left(2) + QLatin1Char(':') + s.mid(2, 2) + QLatin1Char('.') + s.mid(4, 2);
    // Refuses seconds of 60 or more by their first digit, and less than ten seconds when there are
    // no minutes. "10005" passes the second test because its minute counts.
    if (Val(s.mid(3, 1)) > 5 || (Val(s.mid(3, 2)) < 10 && Val(s.left(2)) == 0))
        return invalid();
    // The conversion comes last, so the limits above judge the time as typed and not the converted
    // one.
    if (typing.convert)
        s = FactorTime(s, typing.factor);
    text = s;
    return true;
}

namespace
{
// Whether no other athlete holds the heat and lane of the event (the final's, or the prelims'); the
// occupant is told.
bool laneFree(int eventNumber, long heat, long lane, qint32 athleteId, bool prelims)
{
    // The round decides which pair of columns is searched; the names are set into the statement,
    // while the numbers are bound. The athlete himself is left out of the search, so typing his
    // own heat and lane again is not refused.
    const QString sql =
        QStringLiteral("SELECT athletes.FIRST, athletes.LAST FROM entries INNER JOIN athletes ON "
                       "entries.ATHLETEID = athletes.ID WHERE entries.EVENT = ? AND entries.%1 = ? AND "
                       "entries.%2 = ? AND entries.ATHLETEID <> ?")
            .arg(prelims ? QStringLiteral("PRELIMHEAT") : QStringLiteral("FINALHEAT"),
                 prelims ? QStringLiteral("PRELIMLANE") : QStringLiteral("FINALLANE"));
    Recordset rs = meetDatabase().openRecordset(
        sql, {eventNumber, static_cast<qlonglong>(heat), static_cast<qlonglong>(lane), athleteId});
    if (rs.eof())
        return true;
    MsgBox(QString::fromLatin1(athletemsg::LaneTaken)
               .arg(textOf(rs.field(0)).trimmed(), textOf(rs.field(1)).trimmed())
               .arg(heat)
               .arg(lane));
    return false;
}
} // namespace

// Checks a cell typed as heat, point and lane, such as "3.5", and that no other athlete holds the
// place. Blank is accepted, as it removes the entry. The event is loaded first because its format
// decides which round the place is looked up in.
bool heatLaneRule(const QString& text, int eventNumber, qint32 athleteId)
{
    GetEventData(static_cast<qint16>(eventNumber));
    const bool prelims = isPrelimFinalFormat(currentEvent().CurEventFormat);
    if (text.trimmed().isEmpty())
        return true;
    const int p = static_cast<int>(text.indexOf(QLatin1Char('.')));
    // Refuses a text without a point, with nothing before it or with nothing after it.
    if (p <= 0 || p == text.size() - 1) {
        MsgBox(QString::fromLatin1(athletemsg::UseHeatLane));
        return false;
    }
    const double heat = Val(text.left(p));
    // The part after the point is read as a number of its own, not as a decimal fraction: "3.10"
    // is lane 10, and "3.1" is lane 1.
    const double lane = Val(text.mid(p + 1));
    const qint16 lanes = meetState().LaneCount;
    if (heat < 1 || lane < 1 || std::lround(lane) > lanes) {
        MsgBox(QString::fromLatin1(athletemsg::LaneCount).arg(lanes));
        return false;
    }
    return laneFree(eventNumber, std::lround(heat), std::lround(lane), athleteId, prelims);
}

// The same search for the separate late-entry cells. It chooses the round by the format numbers,
// as SetGrid does for these two columns. It does not test the range of heat and lane; lateCellRule
// does that for the cell being typed.
bool lateHeatLaneRule(int eventNumber, long heat, long lane, qint32 athleteId)
{
    GetEventData(static_cast<qint16>(eventNumber));
    const int format = ValInt(currentEvent().CurEventFormat);
    return laneFree(eventNumber, heat, lane, athleteId, format > 3 && format != 7);
}

bool lateCellsOpen(bool boxTicked)
{
    // In a meet entered by heat and lane the seed cell already carries both, so the late-entry
    // cells stay closed there even with the box ticked.
    return boxTicked && meetState().HeatLaneEntry == 0;
}

// Tests one cell by itself: digits or blank, and for a lane 1 up to the meet's lane count. A heat
// of 0 passes. Whether heat and lane are given together is not known yet while typing;
// halfTypedLateEntries tests that at the save.
bool lateCellRule(const QString& text, bool laneCell)
{
    const QString t = text.trimmed();
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            MsgBox(QString::fromLatin1(athletemsg::LateDigits));
            return false;
        }
    }
    const qint16 lanes = meetState().LaneCount;
    // A number too long for toLongLong converts to 0, so as a lane it is refused by the lower
    // limit.
    if (laneCell && !t.isEmpty() && (t.toLongLong() < 1 || t.toLongLong() > lanes)) {
        MsgBox(QString::fromLatin1(athletemsg::LaneCount).arg(lanes));
        return false;
    }
    return true;
}

// Accepts factors from 0 to 10, both included. Outside that range the director is told, the box is
// to be cleared through `shown`, and 1 is returned, which as a factor changes nothing. For an
// accepted value `shown` gets the number as read, without stray characters.
float conversionFactorRule(const QString& typed, QString& shown)
{
    const double value = Val(typed);
    if (value > 10 || value < 0) {
        MsgBox(QString::fromLatin1(athletemsg::FactorRange));
        shown.clear();
        return 1;
    }
    shown = QString::number(value);
    return static_cast<float>(value);
}

QString courseRule(const QString& text)
{
    const QString c = text.trimmed().toUpper();
    if (c == QLatin1String("Y") || c == QLatin1String("S") || c == QLatin1String("L"))
        return c;
    // Blank and unknown letters become Y, so a course cell typed through setValue holds Y, S or L.
    return QStringLiteral("Y");
}

// Reads the rows from the database that reportDatabase() would choose, here as the pointer
// QuerySource takes. The grid and the functions that rewrite hstable must share it.
EntryGridSource::EntryGridSource()
{
    MeetState& s = meetState();
    m_rows =
        std::make_unique<QuerySource>(s.ReportDatabase ? s.ReportDatabase : s.MeetDatabase, entryGridSql());
}

// Defined in this file because deleting through the unique_ptr needs the complete QuerySource
// type.
EntryGridSource::~EntryGridSource() = default;

int EntryGridSource::rowCount() const
{
    return m_rows->rowCount();
}

int EntryGridSource::columnCount() const
{
    return static_cast<int>(entryGridFields().size());
}

QVariant EntryGridSource::value(int row, int col) const
{
    return m_rows->value(row, col);
}

void EntryGridSource::refresh()
{
    m_rows->refresh();
}

// A row counts as an entry when its seed cell is not blank, so NT and NS are entries too.
bool EntryGridSource::hasEntry(int row) const
{
    return !value(row, 9).toString().trimmed().isEmpty();
}

// Sends an edit through the rule of its column: 10 is the course, 12 and 13 the late-entry heat
// and lane, 9 the seed or the heat and lane in one. Other columns, and the course in a meet
// entered by heat and lane, are stored as given. False means the cell keeps its old content.
bool EntryGridSource::setValue(int row, int col, const QVariant& v)
{
    QString text = v.toString();
    const bool heatLane = meetState().HeatLaneEntry != 0;
    if (col == 10 && !heatLane)
        return m_rows->setValue(row, col, courseRule(text));
    if (col == 12 || col == 13) {
        // With the late-entry cells closed the edit is refused without a message; lateCellRule
        // tells its own refusals.
        if (!m_typing.lateCells || !lateCellRule(text, col == 13))
            return false;
        // A late entry's heat and lane may not be another athlete's.
        const double heat = Val(col == 12 ? text : value(row, 12).toString());
        const double lane = Val(col == 13 ? text : value(row, 13).toString());
        // The cell not being typed supplies its present value. With a heat still blank or 0 there
        // is no place to look up, so a lane typed first is taken and the pair is checked when the
        // heat follows.
        if (Val(value(row, 11).toString()) > 0 && heat > 0 &&
            !lateHeatLaneRule(ValInt(value(row, 0).toString()), std::lround(heat), std::lround(lane),
                              m_typing.athleteId))
            return false;
        // Only typed cells are written by the save: the others keep the entry's heat and lane.
        return m_rows->setValue(row, col, text.trimmed()) && m_rows->setValue(row, 15, QStringLiteral("-1"));
    }
    if (col != 9)
        return m_rows->setValue(row, col, v);
    if (heatLane) {
        // The event number is read from column 0 of the row. The athlete's id goes along so that
        // his own stored place does not count as taken.
        if (!heatLaneRule(text, static_cast<int>(Val(value(row, 0).toString())), m_typing.athleteId))
            return false;
    } else if (!seedTimeRule(text, value(row, 3).toString(), value(row, 4).toString(),
                             value(row, 6).toString(), m_typing)) {
        return false;
    }
    return storeSeed(row, text);
}

// Stores a seed that has passed its rule. Blank is stored as Null and skips the test of eventHeld,
// so emptying a row is possible even while the event is entered elsewhere; the save then removes
// the entry of a row left empty.
bool EntryGridSource::storeSeed(int row, const QString& text)
{
    if (!text.trimmed().isEmpty() && eventHeld(row))
        return false;
    return m_rows->setValue(row, 9, text.trimmed().isEmpty() ? QVariant() : QVariant(text));
}

bool EntryGridSource::eventHeld(int row) const
{
    // One entry per event number: a second sub group of the event is refused.
    const double ev = Val(value(row, 0).toString());
    const QString reminder = QString::fromLatin1(athletemsg::Reminder);
    // Looks at the cells as they stand now, saved or not. Moving an entry to another sub group
    // therefore means emptying the old row before typing in the new one.
    for (int r = 0; r < rowCount(); ++r) {
        if (r != row && Val(value(r, 0).toString()) == ev && hasEntry(r)) {
            MsgBox(QString::fromLatin1(athletemsg::SameEvent), vb::OKOnly, reminder);
            return true;
        }
    }
    // So is an entry the save keeps without a row: in a sub group the event no longer offers, or
    // without one in an event split since. A seed retyped in a row that holds one adds no entry.
    if (m_typing.athleteId == 0 || hasEntry(row))
        return false;
    const int event = ValInt(value(row, 0).toString());
    const QSet<QString> shown = gridKeys();
    Recordset held = meetDatabase().openRecordset(
        QStringLiteral("SELECT SUBB FROM entries WHERE ATHLETEID = ? AND EVENT = ? ORDER BY rowid"),
        {m_typing.athleteId, event});
    for (; !held.eof(); held.moveNext()) {
        // An entry with a row in the grid was already judged by the loop above from its present
        // cell. Judging it here by the stored entry would refuse the event although the director
        // has just emptied that row.
        if (shown.contains(gridKey(event, held.field(0))))
            continue;
        const QString sub = textOf(held.field(0)).trimmed();
        const QString where = sub.isEmpty()
                                  ? QString::fromLatin1(athletemsg::HiddenNoSub).arg(event)
                                  : QString::fromLatin1(athletemsg::HiddenInSub).arg(event).arg(sub);
        MsgBox(QString::fromLatin1(athletemsg::SameEvent) + QStringLiteral("\r\r") + where, vb::OKOnly,
               reminder);
        return true;
    }
    return false;
}

// Finds the row for an event number typed by the director, or -1 when the grid does not have the
// event. With several sub groups the athlete's age chooses the row; without a known age the first
// row is taken.
int EntryGridSource::rowOfEvent(int eventNumber, int athleteAge) const
{
    QList<int> rows;
    for (int r = 0; r < rowCount(); ++r)
        if (value(r, 0).toInt() == eventNumber)
            rows << r;
    if (rows.isEmpty())
        return -1;
    // Every sub group row of a multi-age event carries the whole event's range: the athlete's own
    // is the one whose sub group holds his age. Sub group k is the row of letter k (A = 1).
    if (rows.size() > 1 && athleteAge > 0) {
        QVector<qint16> lows(31), highs(31);
        qint16 number = static_cast<qint16>(eventNumber);
        qint16 count = 0;
        GetSubAgeGroups(lows, highs, number, count);
        // Groups count from 1. The tests against both sizes keep the index inside the vectors if
        // the count is larger than they are.
        for (int k = 1; k <= count && k < lows.size() && k < highs.size(); ++k) {
            if (lows.at(k) > athleteAge || athleteAge > highs.at(k))
                continue;
            // Group 3 gives the letter C ('A' + 3 - 1), which is compared with the row's sub group
            // in either letter case.
            const QString letter(QChar(QLatin1Char('A').unicode() + k - 1));
            for (int r : rows)
                if (value(r, 1).toString().trimmed().compare(letter, Qt::CaseInsensitive) == 0)
                    return r;
            break;
        }
    }
    // Also reached when no group holds the age, or when the group that does has no row of its
    // letter.
    return rows.first();
}

// Enters an event by its number with a typed time, under the same rules as the cell itself.
// Returns whether the cell took it; `shown` gets what the cell holds afterwards, which after a
// refusal is its former content.
bool EntryGridSource::enterByNumber(int row, const QString& typed, QString& shown)
{
    const QString text = typed.trimmed();
    // A letter N or a value of 0 means no time.
    const bool noTime = text.toUpper().contains(QLatin1Char('N')) || Val(text) == 0;
    bool taken = false;
    if (noTime && meetState().HeatLaneEntry != 0) {
        // Goes to storeSeed directly, since heatLaneRule would refuse a text without a point. The
        // test for an event already held still applies there.
        taken = storeSeed(row, QStringLiteral("NT")); // no heat and lane: written as heat and lane 0
    } else {
        // Times entered by number are not converted.
        const EntryTyping typing = m_typing;
        // The conversion is switched off for this one call and the whole typing state put back
        // after it, so cells typed in the grid are converted as before.
        m_typing.convert = false;
        taken = setValue(row, 9, noTime ? QStringLiteral("N") : text);
        m_typing = typing;
    }
    shown = value(row, 9).toString();
    return taken;
}

// A DateFormat that begins with "mm", in either letter case, means the month stands first;
// readBirthDate gets the reverse of that as its flag.
QDate birthDateOf(const QString& birthDate)
{
    const bool monthFirst = meetState().DateFormat.startsWith(QLatin1String("mm"), Qt::CaseInsensitive);
    return readBirthDate(birthDate, !monthFirst);
}

namespace
{
// NewDbid takes the table name and the result by reference, so both need variables here.
qint32 nextDbid(const char* table)
{
    QString name = QString::fromLatin1(table);
    qint32 id = 0;
    NewDbid(name, id);
    return id;
}

// Null and an empty text count as equal, so saving an athlete with untouched Null fields does not
// mark him as changed. Other values are compared as text.
bool sameValue(const QVariant& stored, const QVariant& now)
{
    if (stored.isNull() || now.isNull())
        return stored.isNull() == now.isNull() || (stored.toString().isEmpty() && now.toString().isEmpty());
    return stored.toString() == now.toString();
}

// Looks for an athlete with the same name, sex and age, or in a meet of type 2 the same school
// year. Names are compared without regard to case and outer blanks. With that age or year blank,
// or in another type of meet, there is nothing to tell namesakes apart by, so no duplicate is
// reported.
bool isDuplicate(const AthleteForm& f, const QString& sex)
{
    const qint16 type = meetState().MeetTypeCode;
    QString field;
    QString value;
    if (type == 1 && !f.age.trimmed().isEmpty()) {
        field = QStringLiteral("AGE");
        value = f.age.trimmed();
    } else if (type == 2 && !f.grade.trimmed().isEmpty()) {
        field = QStringLiteral("SCHOOLYR");
        value = f.grade.trimmed();
    } else {
        return false;
    }
    return meetDatabase()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE upper(trim(FIRST)) = upper(?) AND "
                                      "upper(trim(LAST)) = upper(?) AND SEX = ? AND trim(%1) = ?")
                           .arg(field),
                       {f.first.trimmed(), f.last.trimmed(), sex, value})
               .toInt() > 0;
}
} // namespace

namespace
{
// The events of grid rows with a seed that are combined with another and were not among the
// athlete's entries at load: told once each before anything is written, then skipped.
QList<int> combinedEventsTold(const SaveContext& c)
{
    // Taken from the lines made at load, so an entry the athlete already had is neither told nor
    // skipped when he is saved again.
    QList<int> loadedEvents;
    for (const QString& line : c.entryLines)
        loadedEvents << ValInt(line.left(5));
    QList<int> skipped;
    Recordset rows = reportDatabase().openRecordset(
        QStringLiteral("SELECT SEQUENCE FROM hstable WHERE trim(TIME) <> '' ORDER BY rowid"));
    for (; !rows.eof(); rows.moveNext()) {
        qint16 event = static_cast<qint16>(rows.field(0).toInt());
        if (loadedEvents.contains(event))
            continue;
        qint16 combined = 0;
        IsCombined(event, combined);
        if (combined != 0) {
            MsgBox(QString::fromLatin1(athletemsg::Combined), vb::OKOnly,
                   QString::fromLatin1(athletemsg::Reminder));
            skipped << event;
        }
    }
    return skipped;
}

// A deletion of a row the web sync knows, logged for the next sync; one that cannot be logged
// (AddDeletion has told the director) stops the write it belongs to.
struct NotLogged {
};
void logDeletion(const QVariant& dbid, const char* entity)
{
    qint32 id = dbid.toInt();
    // An id of 0 or below, or Null, is not one the sync knows, so there is nothing to log for it.
    if (id <= 0)
        return;
    QString name = QString::fromLatin1(entity);
    // Thrown so that the transaction around the deletion is left without its commit; a row deleted
    // without a log entry would be unknown to the next sync.
    if (!AddDeletion(id, name))
        throw NotLogged{};
}
} // namespace

// Tells the combined events and then rewrites. The messages would come again if this form ran
// inside a retried transaction; writeAthleteAndEntries therefore gets the list beforehand and
// calls the form with three arguments.
int RewriteEntries(const SaveContext& c, qint32 chosenTeam)
{
    return RewriteEntries(c, chosenTeam, combinedEventsTold(c));
}

namespace
{
// One grid row with a seed, as the rewrite reads it.
struct SeedRow {
    qint16 event = 0;
    QString sub; // trimmed
    QString time;
    QString course;
    int exhibition = 0;
    int ovc = 0;
    int heat = 0; // the late-entry cells
    int lane = 0;
    bool lateTyped = false;
};

// Rows with a Null or blank TIME are left out by the condition, as Null <> '' is not true in SQL.
// An entry whose row is missing from this list keeps its mark and is removed.
QList<SeedRow> seedRows()
{
    QList<SeedRow> rows;
    Recordset rs = reportDatabase().openRecordset(
        QStringLiteral("SELECT SEQUENCE, RELAY6, TIME, splits4, NEXT, ovc, splits1, splits2, splits5 FROM "
                       "hstable WHERE trim(TIME) <> '' ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext())
        rows << SeedRow{static_cast<qint16>(rs.field(0).toInt()),
                        textOf(rs.field(1)).trimmed(),
                        textOf(rs.field(2)),
                        textOf(rs.field(3)).trimmed().toUpper(),
                        rs.field(4).toInt(),
                        rs.field(5).toInt(),
                        ValInt(textOf(rs.field(6))),
                        ValInt(textOf(rs.field(7))),
                        ValInt(textOf(rs.field(8))) != 0};
    return rows;
}

// The change of sex: the grid's rows replace every stored entry; synced ones are logged.
void dropAllEntries(Database& db, qint32 athlete)
{
    Recordset synced = db.openRecordset(
        QStringLiteral("SELECT DBID FROM entries WHERE ATHLETEID = ? AND DBID > 0"), {athlete});
    // The DBIDs are logged before the rows that hold them are deleted.
    for (; !synced.eof(); synced.moveNext())
        logDeletion(synced.field(0), DeletedIndividualEntry);
    db.execute(QStringLiteral("DELETE FROM entries WHERE ATHLETEID = ?"), {athlete});
}

// Marks the entries the grid shows a row of (event and sub group): a row left without a seed deletes
// its entry. An entry without a row (an event of the other sex, a sub group no longer offered) is
// no part of the rewrite and stays as it is. A synced athlete moved to another team gives every
// synced entry a new id. Returns the marked entries' seeds as stored, by EID.
QHash<qint32, QVariant> markShownEntries(Database& db, const SaveContext& c, qint32 chosenTeam)
{
    const QSet<QString> shown = gridKeys();
    const bool teamMoved = c.loadedTeamId >= 1 && chosenTeam != c.loadedTeamId;
    QHash<qint32, QVariant> storedSeeds;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT EID, DBID, SEEDTIME, EVENT, SUBB FROM entries WHERE ATHLETEID = ?"),
        {c.currentId});
    for (; !rs.eof(); rs.moveNext()) {
        const qint32 eid = rs.field(0).toInt();
        if (teamMoved && rs.field(1).toInt() > 0)
            db.execute(QStringLiteral("UPDATE entries SET DBID = ? WHERE EID = ?"),
                       {nextDbid("entries"), eid});
        if (!shown.contains(gridKey(rs.field(3).toInt(), rs.field(4))))
            continue;
        // The seed must be kept before the next statement overwrites it: seedOf later returns it
        // for a row the director did not change.
        storedSeeds.insert(eid, rs.field(2));
        // The seed serves as the mark: writeSeedRow overwrites it for the rows that still have a
        // seed, and removeMarked deletes the entries that still carry this value. The text must be
        // the same in both places.
        db.execute(QStringLiteral("UPDATE entries SET SEEDTIME = '9999.11' WHERE EID = ?"), {eid});
    }
    return storedSeeds;
}

// The seed of a row in a meet entered by time: the stored one while the cell shows it as loaded.
QVariant seedOf(const SeedRow& row, const QVariant& found, const QHash<qint32, QVariant>& storedSeeds,
                bool diving)
{
    const auto stored = found.isNull() ? storedSeeds.constEnd() : storedSeeds.constFind(found.toInt());
    // Compares what the grid would show with what it holds. If they agree, the stored value goes
    // back exactly, so anything lost in showing it, such as a blank seed displayed as NT, is not
    // written as a change.
    if (stored != storedSeeds.constEnd() && shownSeed(*stored, diving).trimmed() == row.time.trimmed())
        return *stored;
    QString typed = TimeToSeconds(row.time.toUpper(), diving);
    if (diving && typed == QLatin1String("9999.55"))
        typed = TimeToSeconds(QStringLiteral("NS"), diving);
    return typed;
}

// The late-entry heat and lane of a meet entered by time: the typed cells go to the round the grid
// shows (the finals of a timed final, the prelims of a prelims-and-finals event); an existing
// prelims-and-finals entry keeps its final. Cells not typed leave an existing entry's heats and lanes
// alone; a new entry starts at 0.
void lateHeatAndLane(const SeedRow& row, bool newEntry, bool finals, QStringList& fields,
                     QVariantList& values)
{
    const int heat = row.lateTyped ? row.heat : 0;
    const int lane = row.lateTyped ? row.lane : 0;
    if (newEntry) {
        fields << QStringLiteral("FINALHEAT") << QStringLiteral("FINALLANE") << QStringLiteral("PRELIMHEAT")
               << QStringLiteral("PRELIMLANE");
        // The order is final heat, final lane, prelims heat, prelims lane. Heat 2 and lane 4 typed
        // for a new prelims-and-finals entry give 0, 0, 2, 4; for a timed final they give 2, 4, 0,
        // 0.
        values << (finals ? heat : 0) << (finals ? lane : 0) << (finals ? 0 : heat) << (finals ? 0 : lane);
    } else if (!row.lateTyped) {
        return;
    } else if (finals) {
        fields << QStringLiteral("FINALHEAT") << QStringLiteral("FINALLANE") << QStringLiteral("PRELIMHEAT")
               << QStringLiteral("PRELIMLANE");
        values << heat << lane << 0 << 0;
    } else {
        fields << QStringLiteral("PRELIMHEAT") << QStringLiteral("PRELIMLANE");
        // The final's fields are not named here, so an existing entry keeps them.
        values << heat << lane;
    }
}

// The seed cell's "h.l" of a meet entered by heat and lane: the heat and lane of the round the event
// swims first (a row without them, an "NT" typed by number, gets heat and lane 0). A prelims/finals
// entry's final stays 0 until the final is seeded: a new entry's is 0, and one that held its heat
// and lane in the final's fields (a meet file written before) has them moved; a seeded final stays.
void enteredHeatLaneOf(Database& db, const SeedRow& row, const QVariant& found, bool prelimsEvent,
                       QStringList& fields, QVariantList& values)
{
    // Splits as heatLaneRule does: "3.10" gives heat 3 and lane 10.
    const int p = static_cast<int>(row.time.indexOf(QLatin1Char('.')));
    const int heat = p > 0 ? ValInt(row.time.left(p)) : 0;
    const int lane = p > 0 ? ValInt(row.time.mid(p + 1)) : 0;
    if (!prelimsEvent) {
        fields << QStringLiteral("FINALHEAT") << QStringLiteral("FINALLANE");
        values << heat << lane;
        return;
    }
    fields << QStringLiteral("PRELIMHEAT") << QStringLiteral("PRELIMLANE");
    values << heat << lane;
    // A new entry has no final yet. For an existing one the stored heats, lanes and prelims time
    // are given to enteredHeatLane, whose `inFinal` tells whether the entered place still stands
    // in the final's fields.
    bool finalToZero = found.isNull();
    if (!finalToZero) {
        Recordset rs = db.openRecordset(
            QStringLiteral(
                "SELECT PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, PRELIMTIME FROM entries WHERE EID = ?"),
            {found});
        finalToZero =
            !rs.eof() && enteredHeatLane(true, rs.field(0).toInt(), rs.field(1).toInt(), rs.field(2).toInt(),
                                         rs.field(3).toInt(), !textOf(rs.field(4)).trimmed().isEmpty())
                             .inFinal;
    }
    if (finalToZero) {
        fields << QStringLiteral("FINALHEAT") << QStringLiteral("FINALLANE");
        values << 0 << 0;
    }
}

// Writes one grid row's entry: the athlete's entry of the event and sub group edited, or a new one.
void writeSeedRow(Database& db, const SaveContext& c, const SeedRow& row,
                  const QHash<qint32, QVariant>& storedSeeds)
{
    const qint32 athlete = c.currentId;
    // A blank or Null SUBB matches a row without a sub group. If several entries match, the one
    // with the lowest rowid is rewritten; the others keep the mark of markShownEntries and are
    // removed with the rest.
    const QVariant found =
        db.scalar(QStringLiteral("SELECT EID FROM entries WHERE ATHLETEID = ? AND EVENT = ? AND "
                                 "trim(coalesce(SUBB, '')) = ? ORDER BY rowid LIMIT 1"),
                  {athlete, row.event, row.sub});
    qint16 event = row.event;
    // Fills the shared currentEvent() that `ce` refers to. Loading another event before the last
    // use of `ce` would change the sub group, diving and round decisions below.
    GetEventData(event);
    const CurrentEvent& ce = currentEvent();
    // `fields` and `values` grow side by side and are joined by position at the end. SUBB is
    // already named here, so its value must be the first one added below.
    QStringList fields{QStringLiteral("EVENT"), QStringLiteral("ATHLETEID"), QStringLiteral("SUBB")};
    QVariantList values{row.event, athlete};
    if (ce.CurMultiAge != 0) {
        values << row.sub;
        fields << QStringLiteral("MULTI");
        // The sub group's letter as a number: A is 65 - 64 = 1, C is 3, and 0 stands for none.
        values << (row.sub.isEmpty() ? 0 : row.sub.at(0).toUpper().unicode() - 64);
    } else {
        // An event without sub groups stores one blank; the comparisons elsewhere trim it away, so
        // it equals an empty sub group.
        values << QStringLiteral(" ");
    }
    const bool diving = ce.CurDiving != 0;
    if (meetState().HeatLaneEntry != 0) {
        enteredHeatLaneOf(db, row, found, isPrelimFinalFormat(ce.CurEventFormat), fields, values);
        fields << QStringLiteral("SEEDTIME");
        // The cell gave heat and lane, so the entry gets the seed of no time. Writing it also
        // removes the mark set by markShownEntries.
        values << TimeToSeconds(QStringLiteral("NT"), diving);
    } else {
        const QString& course = row.course;
        fields << QStringLiteral("SEEDTIME") << QStringLiteral("SEEDCOURSE");
        // A course other than Y, S or L, such as the blank one of a new row, becomes the course of
        // the meet.
        values << seedOf(row, found, storedSeeds, diving)
               << (course == QLatin1String("Y") || course == QLatin1String("S") ||
                           course == QLatin1String("L")
                       ? course
                       : c.meetCourse);
    }
    fields << QStringLiteral("EXHIBITION") << QStringLiteral("ovc") << QStringLiteral("RI");
    values << row.exhibition << row.ovc << QStringLiteral("I");
    if (lateCellsOpen(c.lateHeatLane)) {
        const int format = ValInt(ce.CurEventFormat);
        // Here `found` decides between a new entry, which needs start values, and an existing one,
        // whose heats and lanes change only where cells were typed.
        lateHeatAndLane(row, found.isNull(), format <= 3 || format == 7, fields, values);
    }
    if (found.isNull()) {
        fields << QStringLiteral("DBID");
        // Only a new entry gets an id here; the update below leaves DBID alone.
        values << nextDbid("entries");
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        db.execute(QStringLiteral("INSERT INTO entries (%1) VALUES (%2)")
                       .arg(fields.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   values);
    } else {
        QStringList sets;
        for (const QString& f : fields)
            sets << f + QStringLiteral(" = ?");
        // The EID goes in last, as its placeholder stands behind those of the SET list.
        values << found;
        db.execute(QStringLiteral("UPDATE entries SET %1 WHERE EID = ?").arg(sets.join(QLatin1Char(','))),
                   values);
    }
}

// What is still marked goes, with its relay legs; a synced entry is logged for the next sync.
void removeMarked(Database& db, qint32 athlete)
{
    Recordset marked = db.openRecordset(
        QStringLiteral("SELECT EID, EVENT, DBID FROM entries WHERE ATHLETEID = ? AND SEEDTIME = '9999.11'"),
        {athlete});
    for (; !marked.eof(); marked.moveNext()) {
        const qint32 eid = marked.field(0).toInt();
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE RELAYID = ?"), {eid}).toInt() ==
            1)
            db.execute(QStringLiteral("DELETE FROM relaynames WHERE RELAYID = ?"), {eid});
        // relaynames.NAMEE holds the athlete's id, so this takes away his own legs in the event
        // and leaves those of the other swimmers.
        db.execute(QStringLiteral("DELETE FROM relaynames WHERE NAMEE = ? AND EVENT = ?"),
                   {athlete, marked.field(1)});
        db.execute(QStringLiteral("DELETE FROM entries WHERE EID = ?"), {eid});
        logDeletion(marked.field(2), DeletedIndividualEntry);
    }
}

// A changed seed or course of an entry that existed at load is flagged for the next sync.
void flagChangedSeeds(Database& db, qint32 athlete, const QStringList& entryLines)
{
    // Compares the entries as now written with the lines made at load. It has to run after the
    // rows are written and the marked ones removed, or the mark would count as a changed seed.
    for (const QString& line : entryLines) {
        const int event = ValInt(line.left(5));
        if (event <= 0)
            continue;
        Recordset rs = db.openRecordset(QStringLiteral("SELECT EID, SEEDTIME, SEEDCOURSE FROM entries WHERE "
                                                       "ATHLETEID = ? AND EVENT = ? ORDER BY rowid LIMIT 1"),
                                        {athlete, event});
        // The entry is gone: the director emptied its row, and there is nothing left to flag.
        if (rs.eof())
            continue;
        // Compared in the form the lines hold them (trimmed; the course by its first letter).
        if (textOf(rs.field(1)).trimmed() != line.mid(5, 10).trimmed() ||
            textOf(rs.field(2)).trimmed().left(1) != line.mid(15, 1).trimmed())
            db.execute(QStringLiteral("UPDATE entries SET HASCHANGED = -1 WHERE EID = ?"), {rs.field(0)});
    }
}
} // namespace

// Works in four steps whose order matters: mark the entries shown, write the rows that have a
// seed, delete what is still marked, flag what changed. In between, stored seeds are overwritten
// by the mark, so the caller has to hold a transaction around the whole. Returns the number of
// rows written, which saveAthlete compares with the event limit.
int RewriteEntries(const SaveContext& c, qint32 chosenTeam, const QList<int>& skippedEvents)
{
    Database& db = meetDatabase();
    if (c.sexChange)
        dropAllEntries(db, c.currentId);
    // After a change of sex there is nothing left to mark, so the map stays empty and the rows
    // below are added as new entries.
    const QHash<qint32, QVariant> storedSeeds = markShownEntries(db, c, chosenTeam);
    // A change of sex keeps only the rows the new sex's grid shows: the old sex's events are lost, as
    // its warning says.
    QSet<int> offered;
    if (c.sexChange) {
        // Reads the sex from the athletes row, which writeAthleteRow has already changed in the
        // same transaction. It must therefore run before this function.
        const QString sex = gridSexOf(
            db, textOf(db.scalar(QStringLiteral("SELECT SEX FROM athletes WHERE ID = ?"), {c.currentId})));
        Recordset ev = db.openRecordset(
            QStringLiteral("SELECT DISTINCT EVENTNUM FROM events WHERE IR = 'I' AND (SX = ? OR SX = 'X')"), {sex});
        for (; !ev.eof(); ev.moveNext())
            offered.insert(ev.field(0).toInt());
    }
    int written = 0;
    for (const SeedRow& row : seedRows()) {
        if (skippedEvents.contains(row.event) || (c.sexChange && !offered.contains(row.event)))
            continue;
        writeSeedRow(db, c, row, storedSeeds);
        ++written;
    }
    removeMarked(db, c.currentId);
    // After a change of sex the entries are new, so there is no former seed to compare with.
    if (!c.sexChange)
        flagChangedSeeds(db, c.currentId, c.entryLines);
    return written;
}

namespace
{
// The events of grid rows with a seed whose typed late-entry heat and lane hold one without the
// other: a heat of 1 or more and a lane of 1 to the meet's lane count are written together, and
// blank or 0 in both leaves them without.
QList<int> halfTypedLateEntries(const SaveContext& c)
{
    QList<int> events;
    if (!lateCellsOpen(c.lateHeatLane))
        return events;
    const int lanes = meetState().LaneCount;
    for (const SeedRow& row : seedRows()) {
        // With 8 lanes, heat 2 and lane 5 are a pair. Heat 2 with lane 0 is neither a pair nor
        // blank, and so is heat 2 with lane 9; both are reported when the cells were typed.
        const bool both = row.heat >= 1 && row.lane >= 1 && row.lane <= lanes;
        const bool neither = row.heat == 0 && row.lane == 0;
        if (row.lateTyped && !both && !neither && !events.contains(row.event))
            events << row.event;
    }
    // Sorted because the grid lists the events by age group, while the message names them by
    // number.
    std::sort(events.begin(), events.end());
    return events;
}

// The sex written: the ticked box's; with neither ticked, a stored athlete's as stored (looking at
// an athlete of neither sex changes nothing) and "X" for a new one.
QVariant sexWritten(const AthleteForm& f, bool exists, qint32 id)
{
    if (f.male)
        return QStringLiteral("M");
    if (f.female)
        return QStringLiteral("F");
    if (exists)
        return meetDatabase().scalar(QStringLiteral("SELECT SEX FROM athletes WHERE ID = ?"), {id});
    return QStringLiteral("X");
}

// The checks of a save that only tell, in order, before anything is written; each refusal is told.
// Saved when the save may go on.
SaveResult checkAthleteTelling(const AthleteForm& f, const SaveContext& c, bool named, const QString& sex)
{
    const MeetState& s = meetState();
    const auto refuse = [](const QString& text, const char* title) {
        MsgBox(text, vb::Critical, QString::fromLatin1(title));
        return SaveResult::Refused;
    };
    // Meets of type 1 and masters meets need the date of birth. The blank date is asked for first,
    // so the director gets that reminder and not the one for a wrong date.
    const bool dobMeet = s.MeetTypeCode == 1 || s.MastersMeet != 0;
    if (dobMeet && named && f.dob.trimmed().isEmpty())
        return refuse(QString::fromLatin1(athletemsg::NeedDob), athletemsg::Reminder);
    if (dobMeet && named) {
        // CheckDate takes its text by reference, so it works on a copy and the form stays as
        // typed. A flag still 0 afterwards means the date was not accepted.
        QString text = f.dob;
        qint16 flag = 0;
        const QDate start = meetDatabase().scalar(QStringLiteral("SELECT START FROM meet")).toDate();
        CheckDate(text, flag, start);
        if (flag == 0)
            return SaveResult::Refused;
    }
    // A form without a first or last name is no error: the caller learns that there is nothing to
    // save, without a message.
    if (!named)
        return SaveResult::NothingToSave;
    if (f.team <= 0)
        return refuse(QString::fromLatin1(athletemsg::NeedTeam), athletemsg::ErrorTitle);
    // Eight characters are needed because writeAthleteRow cuts the date at fixed places. An
    // underscore in the text counts as a place not filled in. Unlike the two tests above, this one
    // is made in the other meet types too.
    if (f.dob.trimmed().size() != 8 || f.dob.contains(QLatin1Char('_')))
        return refuse(QString::fromLatin1(athletemsg::DobIncomplete), athletemsg::ErrorTitle);
    const QList<int> half = halfTypedLateEntries(c);
    if (!half.isEmpty()) {
        QStringList numbers;
        for (int event : half)
            numbers << QString::number(event);
        const char* text = half.size() == 1 ? athletemsg::LateHalfOne : athletemsg::LateHalfMany;
        return refuse(QString::fromLatin1(text).arg(numbers.join(QStringLiteral(", "))),
                      athletemsg::Reminder);
    }
    // Tested for a new athlete only; a loaded one would be found as his own duplicate.
    if (c.currentId == 0 && isDuplicate(f, sex)) {
        // Refused, so that what was typed is not dropped by the command that follows.
        MsgBox(QString::fromLatin1(athletemsg::Duplicate), vb::OKOnly,
               QString::fromLatin1(athletemsg::Reminder));
        return SaveResult::Refused;
    }
    return SaveResult::Saved;
}

// The checks of a save, in order, before anything is written; each refusal is told. Saved when the
// save may go on.
SaveResult checkAthlete(const AthleteForm& f, const SaveContext& c, bool named, bool exists,
                        const QString& sex)
{
    // The checks that only tell come first, so the question about the team is put only when
    // nothing else stands against the save. They are a function of their own because
    // saveRefusedUnasked needs them without the question.
    const SaveResult told = checkAthleteTelling(f, c, named, sex);
    if (told != SaveResult::Saved)
        return told;
    if (exists) {
        const qint32 stored =
            meetDatabase()
                .scalar(QStringLiteral("SELECT CLUB FROM athletes WHERE ID = ?"), {c.currentId})
                .toInt();
        // A team other than the stored one has to be confirmed, and No is the default button, so a
        // stray Enter does not move the athlete.
        if (stored != f.team &&
            MsgBox(QString::fromLatin1(athletemsg::ChangeTeam).arg(f.teamName.left(25).trimmed()),
                   vb::YesNo + vb::DefaultButton2,
                   QString::fromLatin1(athletemsg::ChangeTeamTitle)) != vb::Yes) {
            MsgBox(QString::fromLatin1(athletemsg::ChooseTeam));
            return SaveResult::Refused;
        }
    }
    return SaveResult::Saved;
}

// The athletes row of the save: the loaded athlete's updated, marked changed when a value differs
// (and given a new provisional id when a synced athlete moves team), or a new one added, whose id
// c.currentId then holds.
void writeAthleteRow(Database& db, const AthleteForm& f, SaveContext& c, bool exists, const QVariant& sex,
                     bool& added)
{
    // "01022010" becomes "01/02/2010"; the places hold because checkAthleteTelling has made sure
    // of eight characters.
    const QString birth =
        f.dob.left(2) + QLatin1Char('/') + f.dob.mid(2, 2) + QLatin1Char('/') + f.dob.mid(4, 4);
    const QDate dob = birthDateOf(birth);
    // A date that cannot be read is stored as Null in DOB, while BIRTHDATE still gets the text.
    const QVariant dobValue = dob.isValid() ? QVariant(dob.startOfDay()) : QVariant();
    // `names`, `values` and the two statements below share one order. The SELECT puts UNAT in
    // front, so its column i + 1 belongs to names[i]; a field added in one place has to be added
    // at the same position in the others.
    const QStringList names{QStringLiteral("FIRST"),    QStringLiteral("LAST"),     QStringLiteral("MI"),
                            QStringLiteral("NICKNAME"), QStringLiteral("SCHOOLYR"), QStringLiteral("AGE"),
                            QStringLiteral("SEX"),      QStringLiteral("CLUB"),     QStringLiteral("REG"),
                            QStringLiteral("IR"),       QStringLiteral("BIRTHDATE")};
    // Pasted or imported texts carry no control characters into records and frames.
    const auto clean = [](const QString& t) { return BlankControlCharacters(t); };
    const QVariantList values{clean(f.first), clean(f.last),       clean(f.mi), clean(f.preferred),
                              clean(f.grade), clean(f.age),        sex,         f.team,
                              clean(f.reg),   QStringLiteral("I"), birth};
    if (!exists) {
        QVariantList params = values;
        params << dobValue << nextDbid("athletes");
        db.execute(QStringLiteral(
                       "INSERT INTO athletes (FIRST, LAST, MI, NICKNAME, SCHOOLYR, AGE, SEX, CLUB, "
                       "REG, IR, BIRTHDATE, DOB, DBID, HASCHANGED) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,-1)"),
                   params);
        // Read straight after the INSERT, because the entries added later in this transaction
        // would replace the last row id. RewriteEntries needs it to tie the entries to the new
        // athlete.
        c.currentId = static_cast<qint32>(db.lastInsertRowId());
        added = true;
        return;
    }
    Recordset rs =
        db.openRecordset(QStringLiteral("SELECT UNAT, FIRST, LAST, MI, NICKNAME, SCHOOLYR, AGE, SEX, "
                                        "CLUB, REG, IR, BIRTHDATE, DOB, DBID FROM athletes WHERE ID = ?"),
                         {c.currentId});
    // A set UNAT is written as -1, so it is compared as yes or no and not by its number.
    bool changed = (rs.field(0).toInt() != 0) != f.unat;
    for (int i = 0; i < names.size(); ++i)
        changed = changed || !sameValue(rs.field(i + 1), values.at(i));
    changed = changed || rs.field(12).toDate() != dob;
    QVariant dbid = rs.field(13);
    // Needs a known former team and a DBID above 0; an athlete the sync does not know keeps his id
    // when he moves.
    if (c.loadedTeamId > 0 && f.team != c.loadedTeamId && dbid.toInt() > 0) {
        changed = true;
        dbid = nextDbid("athletes");
    }
    QStringList sets{QStringLiteral("UNAT = ?")};
    QVariantList params{f.unat ? -1 : 0};
    for (int i = 0; i < names.size(); ++i) {
        sets << names.at(i) + QStringLiteral(" = ?");
        params << values.at(i);
    }
    sets << QStringLiteral("DOB = ?") << QStringLiteral("DBID = ?");
    params << dobValue << dbid;
    // The flag is set on a change but not cleared without one, so a change from an earlier save
    // stays marked.
    if (changed)
        sets << QStringLiteral("HASCHANGED = -1");
    params << c.currentId;
    db.execute(QStringLiteral("UPDATE athletes SET %1 WHERE ID = ?").arg(sets.join(QLatin1Char(','))),
               params);
}

// The athletes row and the entries of one save in one transaction, the whole of it tried again while
// another computer holds the meet database. A failure is told and leaves everything as it was.
bool writeAthleteAndEntries(const AthleteForm& f, SaveContext& c, bool exists, const QVariant& sex,
                            bool& added, int& written)
{
    Database& db = meetDatabase();
    // Asked before the transaction begins, so the database is not held while the messages wait,
    // and a retry does not bring them up again.
    const QList<int> skipped = combinedEventsTold(c);
    const qint32 loadedId = c.currentId;
    try {
        retryWhenBusy([&] {
            // Each try starts from the state before the save. A failed one may have put the id of
            // a row that was not kept into currentId, and the next would then update that row
            // instead of adding the athlete.
            c.currentId = loadedId;
            added = false;
            Transaction t(db);
            writeAthleteRow(db, f, c, exists, sex, added);
            // The athlete goes first, since the entries need his id and his new sex.
            written = RewriteEntries(c, f.team, skipped);
            t.commit();
        });
        return true;
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(athletemsg::SaveFailed).arg(toldReason(e)), vb::Critical);
    } catch (const NotLogged&) {
    }
    // After a failure the caller sees the id it came with and no added athlete, so a later save
    // starts again from the same point.
    added = false;
    c.currentId = loadedId;
    return false;
}
} // namespace

// Saves the form in three steps: the checks, the writing in one transaction, then the new basis
// for comparison. `c` is changed by a successful save: it holds the id of a new athlete, the
// entries as stored and no pending change of sex. `added` tells whether a row was added.
SaveResult saveAthlete(const AthleteForm& f, SaveContext& c, bool& added)
{
    added = false;
    const MeetState& s = meetState();
    const bool named = !f.first.trimmed().isEmpty() && !f.last.trimmed().isEmpty();
    const auto closing = [&](SaveResult r, int written) {
        // A refused save is told once; nothing follows it.
        if (r == SaveResult::Saved && s.MeetTypeCode == 1 && f.reg.trimmed().isEmpty() && named)
            MsgBox(QString::fromLatin1(athletemsg::NoReg), vb::Exclamation,
                   QString::fromLatin1(athletemsg::Reminder));
        // The limit warns and does not prevent: with a limit of 4 and 5 entries written, the
        // message comes after they are stored. Refused saves pass 0 and bring no such message.
        if (c.eventLimit > 0 && written > c.eventLimit)
            EventLimitMessage(c.eventLimit);
        return r;
    };
    // An id whose row has meanwhile been deleted counts as not existing, so the save adds the
    // athlete again.
    const bool exists = c.currentId != 0 && athleteExists(c.currentId);
    const QVariant sex = sexWritten(f, exists, c.currentId);
    const SaveResult checked = checkAthlete(f, c, named, exists, sex.toString());
    if (checked != SaveResult::Saved)
        return closing(checked, 0);
    int written = 0;
    if (!writeAthleteAndEntries(f, c, exists, sex, added, written))
        return closing(SaveResult::Refused, 0);
    // What the next save compares with: the entries as now stored.
    c.entryLines = athleteEntryLines(c.currentId);
    c.sexChange = false;
    notifier().announce(&Notifier::countsChanged);
    return closing(SaveResult::Saved, written);
}

// Tells whether a save would be refused, making the same telling checks as saveAthlete but writing
// nothing and not asking about a change of team. A form without a name gives false, as it is
// nothing to save and not a refusal.
bool saveRefusedUnasked(const AthleteForm& f, const SaveContext& c)
{
    const bool named = !f.first.trimmed().isEmpty() && !f.last.trimmed().isEmpty();
    const bool exists = c.currentId != 0 && athleteExists(c.currentId);
    const QVariant sex = sexWritten(f, exists, c.currentId);
    return checkAthleteTelling(f, c, named, sex.toString()) == SaveResult::Refused;
}

// Asks, then deletes the athlete with his entries and relay legs. True also comes back when the
// first question is answered with No, so it does not mean the athlete is gone; false comes from a
// No to the relay question or from a deletion that failed.
bool deleteAthleteAsked(qint32 id, const QString& first, const QString& last, const QString& team)
{
    const int ask = vb::YesNo + vb::Question + vb::DefaultButton2;
    if (MsgBox(QString::fromLatin1(athletemsg::DeleteAsk).arg(first, last, team), ask,
               QString::fromLatin1(athletemsg::DeleteTitle)) != vb::Yes)
        return true;
    Database& db = meetDatabase();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE NAMEE = ?"), {id}).toInt() > 0 &&
        MsgBox(QString::fromLatin1(athletemsg::OnRelay), ask,
               QString::fromLatin1(athletemsg::OnRelayTitle)) != vb::Yes)
        return false;
    try {
        retryWhenBusy([&] {
            Transaction t(db);
            db.execute(QStringLiteral("DELETE FROM relaynames WHERE NAMEE = ?"), {id});
            // The ids known to the sync are read and logged before the rows are deleted, as they
            // stand in those rows. If one cannot be logged, the transaction is left without its
            // commit.
            Recordset synced = db.openRecordset(
                QStringLiteral("SELECT DBID FROM entries WHERE ATHLETEID = ? AND DBID > 0"), {id});
            for (; !synced.eof(); synced.moveNext())
                logDeletion(synced.field(0), DeletedIndividualEntry);
            logDeletion(db.scalar(QStringLiteral("SELECT DBID FROM athletes WHERE ID = ?"), {id}),
                        DeletedSwimmer);
            db.execute(QStringLiteral("DELETE FROM entries WHERE ATHLETEID = ?"), {id});
            db.execute(QStringLiteral("DELETE FROM athletes WHERE ID = ?"), {id});
            t.commit();
        });
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(athletemsg::DeleteFailed).arg(toldReason(e)), vb::Critical);
        return false;
    } catch (const NotLogged&) {
        return false;
    }
    notifier().announce(&Notifier::countsChanged);
    return true;
}

// Each call goes on behind the athlete found last, by id, and starts over at the end. If athletes
// 3, 8 and 12 match, repeated calls give 3, 8, 12 and again 3. The caller keeps `lastFoundId`
// between the calls and sets it to 0 for a fresh start.
qint32 nameSearch(const QString& typed, qint32& lastFoundId)
{
    const QString name = typed.toUpper();
    const QString sql =
        QStringLiteral("SELECT ID FROM athletes WHERE IR = 'I' AND (instr(upper(LAST), ?) > 0 OR "
                       "instr(upper(FIRST), ?) > 0) AND ID > ? ORDER BY ID LIMIT 1");
    Database& db = meetDatabase();
    QVariant found = db.scalar(sql, {name, name, lastFoundId});
    // Nothing behind the last find: the search is made once more from the beginning. If that finds
    // nothing either, `lastFoundId` stays 0 and the result is 0.
    if (found.isNull()) {
        lastFoundId = 0;
        found = db.scalar(sql, {name, name, 0});
    }
    if (found.isNull()) {
        MsgBox(QString::fromLatin1(athletemsg::NoSuchName).arg(name));
        return 0;
    }
    lastFoundId = found.toInt();
    return lastFoundId;
}

bool athleteExists(qint32 id)
{
    return meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE ID = ?"), {id}).toInt() >
           0;
}

// Joins month and day, two digits of the year, three letters of the first name, the middle initial
// and four letters of the last name, with stars for what is missing. "01022010", "Al", no initial
// and "O'Dell" give "010210AL**ODEL". Apostrophes are removed before the letters are counted.
QString registrationId(const QString& dob, const QString& first, const QString& mi, const QString& last)
{
    const auto part = [](QString text, const QString& fill, int width) {
        text = text.toUpper().remove(QLatin1Char('\'')).trimmed();
        return (text + fill).left(width);
    };
    return dob.left(4) + dob.mid(6, 2).leftJustified(2, QLatin1Char(' ')) +
           part(first, QStringLiteral("***"), 3) + (mi.toUpper().trimmed() + QLatin1Char('*')).left(1) +
           part(last, QStringLiteral("****"), 4);
}

// Puts the slashes into the eight digits so that birthDateOf reads them by the meet's date format,
// as writeAthleteRow does.
QString ageOnAgeUpDate(const QString& dob, const QDate& ageUpDate)
{
    return GetAge(
        birthDateOf(dob.left(2) + QLatin1Char('/') + dob.mid(2, 2) + QLatin1Char('/') + dob.mid(4, 4)),
        ageUpDate);
}

void zeroBlankHeatsAndLanes()
{
    Database& db = meetDatabase();
    try {
        retryWhenBusy([&] {
            Transaction t(db);
            // The four columns are set in one transaction. Their names come from this fixed list
            // because a column name cannot be bound as a parameter.
            for (const char* field : {"FINALHEAT", "FINALLANE", "PRELIMHEAT", "PRELIMLANE"})
                db.execute(
                    QStringLiteral("UPDATE entries SET %1 = 0 WHERE RI = 'I' AND (%1 IS NULL OR %1 = '')")
                        .arg(QString::fromLatin1(field)));
            t.commit();
        });
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(athletemsg::ExitFailed).arg(toldReason(e)), vb::Critical);
    }
}

void completeEntriesOnExit(const QString& skipDigits)
{
    Database& db = meetDatabase();
    if (meetState().HeatLaneEntry == 0)
        MsgBox(QString::fromLatin1(athletemsg::Reseed), vb::Information,
               QString::fromLatin1(athletemsg::Reminder));
    QStringList& values = meetState().SetupValues;
    // The setup is read again before one value is replaced and the whole list written, so the
    // other values go back as they are stored now and not as they were when the window opened.
    getsetup(values);
    setupValue(SetupEntrySkipFields) = skipDigits;
    savesetup(values);

    try {
        retryWhenBusy([&] {
            Transaction t(db);
            for (const char* table : {"athletes", "entries", "teams"}) {
                const QString name = QString::fromLatin1(table);
                const QString key = name == QLatin1String("athletes")  ? QStringLiteral("ID")
                                    : name == QLatin1String("entries") ? QStringLiteral("EID")
                                                                       : QStringLiteral("TEAMID");
                // One new id is fetched per table and counted down before each use: from -20 the
                // rows get -21, -22 and so on. Rows that already have an id are left alone.
                qint32 next = nextDbid(table);
                Recordset rs = db.openRecordset(
                    QStringLiteral("SELECT %1 FROM %2 WHERE DBID IS NULL OR val(DBID) = 0 ORDER BY rowid")
                        .arg(key, name));
                for (; !rs.eof(); rs.moveNext())
                    db.execute(QStringLiteral("UPDATE %1 SET DBID = ? WHERE %2 = ?").arg(name, key),
                               {--next, rs.field(0)});
            }
            t.commit();
        });
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(athletemsg::ExitFailed).arg(toldReason(e)), vb::Critical);
    }
    // Reached after a failed write too, which has been told by then.
    notifier().checkSyncAthletes();
}

void fixSyncAsked(qint32 athleteId)
{
    if (MsgBox(QString::fromLatin1(athletemsg::FixSyncAsk), vb::YesNo,
               QString::fromLatin1(athletemsg::FixSyncTitle)) != vb::Yes)
        return;
    if (athleteId != 0) {
        Database& db = meetDatabase();
        try {
            retryWhenBusy([&] {
                Transaction t(db);
                // As on leaving the entries, ids are counted down from a fresh one, here for one
                // athlete and his entries and whether or not they had an id. They are also marked
                // as changed, all in one transaction.
                qint32 next = nextDbid("athletes");
                db.execute(QStringLiteral("UPDATE athletes SET DBID = ?, HASCHANGED = -1 WHERE ID = ?"),
                           {--next, athleteId});
                next = nextDbid("entries");
                Recordset rs = db.openRecordset(
                    QStringLiteral("SELECT EID FROM entries WHERE ATHLETEID = ? ORDER BY rowid"),
                    {athleteId});
                for (; !rs.eof(); rs.moveNext())
                    db.execute(QStringLiteral("UPDATE entries SET DBID = ?, HASCHANGED = -1 WHERE EID = ?"),
                               {--next, rs.field(0)});
                t.commit();
            });
        } catch (const DbError& e) {
            MsgBox(QString::fromLatin1(athletemsg::FixSyncFailed).arg(toldReason(e)), vb::Critical);
            return;
        }
    }
    MsgBox(QString::fromLatin1(athletemsg::FixSyncDone), vb::OKOnly,
           QString::fromLatin1(athletemsg::FixSyncDoneTitle));
}

bool teamExists(qint32 id)
{
    return meetDatabase()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM teams WHERE TEAMID = ?"), {id})
               .toInt() > 0;
}

// Gives 0 when there is no later athlete. Unlike athleteBefore, it does not go round to the other
// end.
qint32 athleteAfter(qint32 id)
{
    return meetDatabase()
        .scalar(QStringLiteral("SELECT ID FROM athletes WHERE IR = 'I' AND ID > ? ORDER BY ID LIMIT 1"), {id})
        .toInt();
}

// Gives the athlete with the next lower id. Before the first one, and for an id below 1, it goes
// round to the last; with no individual athletes the result is 0.
qint32 athleteBefore(qint32 id)
{
    Database& db = meetDatabase();
    const QString last = QStringLiteral("SELECT ID FROM athletes WHERE IR = 'I' ORDER BY ID DESC LIMIT 1");
    if (id < 1)
        return db.scalar(last).toInt();
    const QVariant below = db.scalar(
        QStringLiteral("SELECT ID FROM athletes WHERE IR = 'I' AND ID < ? ORDER BY ID DESC LIMIT 1"), {id});
    return below.isNull() ? db.scalar(last).toInt() : below.toInt();
}

void printTeamListAndReopen()
{
    PrintTeamList();
    OpenDB();
    SETNetworkPaths();
}

bool hasRelayEvents()
{
    return meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE IR = 'R'")).toInt() > 0;
}

LastAthletes lastAthletes()
{
    LastAthletes l;
    Recordset rs =
        meetDatabase().openRecordset(QStringLiteral("SELECT ID, FIRST, LAST FROM athletes ORDER BY ID DESC"));
    for (; !rs.eof(); rs.moveNext()) {
        // The rows come with the highest id first, so the first one read is the newest. Relay rows
        // are counted too, as the query does not ask for IR.
        if (l.count == 0)
            l.id = rs.field(0).toInt();
        ++l.count;
        l.namesNewestFirst << textOf(rs.field(1)) + QLatin1Char(' ') + textOf(rs.field(2));
    }
    // A list to step through needs two names or more. With one or none it is emptied, while count
    // and id still tell what was found.
    if (l.count > 1)
        l.position = 1;
    else
        l.namesNewestFirst.clear();
    return l;
}

QStringList relayPickList()
{
    QStringList lines;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT athletes.LAST, athletes.FIRST, teams.NAMEE, athletes.ID FROM athletes "
                       "INNER JOIN teams ON athletes.CLUB = teams.TEAMID WHERE athletes.IR = 'R' "
                       "ORDER BY athletes.ID DESC"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = textOf(rs.field(0)).trimmed().toUpper() + QStringLiteral(", ") +
                             textOf(rs.field(1)).trimmed().toUpper();
        // Name in 25 and team in 35 put the id at offset 60, the same place as in pickListLine, so
        // pickListId reads these lines as well.
        lines << fit(name, 25) + fit(textOf(rs.field(2)), 35) + fit(QString::number(rs.field(3).toInt()), 10);
    }
    return lines;
}

namespace
{
// Columns `column`.. of a fixed line (1-based) replaced by `text`, the line kept at its length.
void putAt(QString& line, int column, const QString& text)
{
    // A text longer than the room left makes the line grow, so it is cut back to 30 characters.
    // Column 27 leaves room for four characters.
    line.replace(column - 1, text.size(), text);
    line.truncate(30);
}
} // namespace

// Reads swdata.qv, keeps the records that pass the age, event and team filters and makes a line of
// 30 characters for each. False means that the stored count is 0, which is told; a file that
// cannot be opened gives true with an empty list.
bool GetAll(const SwDataFilters& f, SwDataList& list)
{
    list = SwDataList();
    int length = 0;
    int count = 0;
    ReadSwDataCounts(length, count, meetState().SetupValues);
    if (count == 0) {
        MsgBox(QString::fromLatin1(athletemsg::NoSwData), vb::Critical,
               QString::fromLatin1(athletemsg::WarningTitle));
        return false;
    }
    QFile file(meetFolderFile(QStringLiteral("swdata.qv")));
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = file.readAll();
    const auto field = [](const QString& record, int column, int length) {
        return record.mid(column - 1, length);
    };
    for (int k = 1; k <= count; ++k) {
        // Record 0 is the head that subone edits, so the first record of data starts one record
        // length into the file.
        const qint64 start = static_cast<qint64>(k) * SwDataRecordLength;
        // Padding to the full length makes the reads at fixed places below valid even for a record
        // cut short at the end of the file.
        const QString record =
            fromCp1252(bytes.mid(start, SwDataRecordLength)).leftJustified(SwDataRecordLength);
        const double age = Val(field(record, 53, 4));
        // A lowest age of 0 switches the age filter off, and a negative one lets no record
        // through.
        if (f.lowAge != 0 && (age < f.lowAge || age > f.highAge || f.lowAge < 0))
            continue;
        // The event filter applies with the switch at 1 and a range that makes sense; otherwise
        // the record passes without its slots being read.
        bool inEvents = f.eventSwitch != 1 || f.lowEvent < 1 || f.highEvent < f.lowEvent;
        // A record has 14 event slots, 50 characters apart from column 91: the second starts at
        // 141 and the last at 741. One event inside the range is enough.
        for (int slot = 0; slot < 14 && !inEvents; ++slot) {
            const double event = Val(field(record, 91 + 50 * slot, 3));
            inEvents = event >= f.lowEvent && event <= f.highEvent;
        }
        if (!inEvents)
            continue;
        // Switch 1 takes the records of all teams. Switch 2 compares the 20 characters of the team
        // field exactly, so the name looked for is padded or cut to 20 first.
        const bool team = f.teamSwitch == 1 ||
                          (f.teamSwitch == 2 &&
                           field(record, 33, 20) == f.teamName.leftJustified(20, QLatin1Char(' '), true));
        if (!team || field(record, 3, 20).contains(QLatin1String("UNUSED")) || record.at(2) == QChar(1))
            continue;
        const bool relay = record.at(89) == QLatin1Char('1');
        QString line(30, QLatin1Char(' '));
        // The kind decides what the line begins with, and `sortLength` how many leading characters
        // belong to its sort key. Kind 1, which has no case here, gets only the record number
        // below.
        switch (f.listKind) {
        case 2:
            putAt(line, 1, field(record, 13, 20) + field(record, 3, 5));
            if (relay)
                putAt(line, 26, QStringLiteral("~"));
            list.sortLength = 25;
            break;
        case 3:
            putAt(line, 1,
                  (field(record, 33, 20).trimmed() + QLatin1Char(' ') + field(record, 13, 3) +
                   field(record, 3, 2))
                      .left(20));
            putAt(line, 21, relay ? QStringLiteral("R") : QStringLiteral("I"));
            list.sortLength = 26;
            break;
        case 4:
            putAt(line, 1, field(record, 53, 4) + field(record, 57, 1) + field(record, 13, 3));
            putAt(line, 9, relay ? QStringLiteral("R") : QStringLiteral("I"));
            list.sortLength = 9;
            break;
        default:
            break;
        }
        // The record number stands in columns 27 to 30, so a chosen line leads back to its record
        // in the file.
        if (f.listKind >= 1 && f.listKind <= 4)
            putAt(line, 27, QString::number(k).left(4));
        list.lines << line;
    }
    return true;
}

// Lowers the number in the file's head by one, if it still equals `code`; otherwise the file is
// left as it is and the result is false. A head holding 8 and a call with 8 leave 7.
bool subone(qint16 code)
{
    QFile file(meetFolderFile(QStringLiteral("swdata.qv")));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadWrite))
        return false;
    QByteArray head = file.read(SwDataRecordLength);
    if (head.size() < 10 || ValInt(fromCp1252(head.mid(5, 5))) != code)
        return false;
    // The new number is padded to the same five characters, so the head keeps its length and the
    // records behind it stay in their places.
    head.replace(5, 5, QByteArray::number(code - 1).rightJustified(5, ' '));
    return file.seek(0) && file.write(head) == head.size();
}

// Deletes a team with its athletes, entries and relay legs after two questions, and a third when
// it has athletes. No is the default each time. `teamLine` has to be a full line from
// teamBoxLines, because the id is read from offset 25 on.
bool deleteWholeTeamAsked(const QString& teamLine)
{
    const QString team = teamLine.left(20);
    if (MsgBox(QString::fromLatin1(athletemsg::DeleteTeamAsk).arg(team),
               vb::YesNo + vb::DefaultButton2 + vb::Critical,
               QString::fromLatin1(athletemsg::DeleteTeamTitle)) != vb::Yes)
        return false;
    if (MsgBox(QString::fromLatin1(athletemsg::Sure), vb::YesNo + vb::DefaultButton2 + vb::Question,
               QString::fromLatin1(athletemsg::SureTitle)) != vb::Yes)
        return false;
    const qint32 id = teamBoxId(teamLine);
    Database& db = meetDatabase();
    const int count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE CLUB = ?"), {id}).toInt();
    if (count > 0 && MsgBox(QString::fromLatin1(athletemsg::DeleteTeamCount).arg(count).arg(team),
                            vb::YesNo + vb::DefaultButton2 + vb::Critical,
                            QString::fromLatin1(athletemsg::WarningTitle)) != vb::Yes)
        return false;
    int deleted = 0;
    try {
        retryWhenBusy([&] {
            Transaction t(db);
            // What the sync knows is logged while the rows are still there: the team, then its
            // athletes, then their entries.
            logDeletion(db.scalar(QStringLiteral("SELECT DBID FROM teams WHERE TEAMID = ?"), {id}),
                        DeletedTeam);
            Recordset rows = db.openRecordset(
                QStringLiteral("SELECT DBID, IR FROM athletes WHERE CLUB = ? AND DBID > 0 ORDER BY rowid"),
                {id});
            // Rows with IR = 'R' stand for relays and not for swimmers, so they are not logged as
            // deleted swimmers. The entries of relays are logged below under their own kind.
            for (; !rows.eof(); rows.moveNext())
                if (textOf(rows.field(1)).trimmed().toUpper() != QLatin1String("R"))
                    logDeletion(rows.field(0), DeletedSwimmer);
            Recordset entries = db.openRecordset(
                QStringLiteral("SELECT entries.DBID, entries.RI FROM entries INNER JOIN athletes ON "
                               "entries.ATHLETEID = athletes.ID WHERE athletes.CLUB = ? AND entries.DBID > 0 "
                               "ORDER BY entries.rowid"),
                {id});
            for (; !entries.eof(); entries.moveNext())
                logDeletion(entries.field(0),
                            textOf(entries.field(1)).trimmed().toUpper() == QLatin1String("R")
                                ? DeletedRelayEntry
                                : DeletedIndividualEntry);
            db.execute(QStringLiteral("DELETE FROM relaynames WHERE TEAM = ?"), {id});
            // The entries are found through the athletes of the team, so they must be deleted
            // before the athletes are.
            db.execute(QStringLiteral(
                           "DELETE FROM entries WHERE ATHLETEID IN (SELECT ID FROM athletes WHERE CLUB = ?)"),
                       {id});
            // Counted again inside the transaction, as the first count was taken before the
            // questions; the closing message then gives the number this deletion removed.
            deleted = db.scalar(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE CLUB = ?"), {id}).toInt();
            db.execute(QStringLiteral("DELETE FROM athletes WHERE CLUB = ?"), {id});
            db.execute(QStringLiteral("DELETE FROM teams WHERE TEAMID = ?"), {id});
            t.commit();
        });
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(athletemsg::TeamDeleteFailed).arg(toldReason(e)), vb::Critical);
        return false;
    } catch (const NotLogged&) {
        return false;
    }
    notifier().announce(&Notifier::countsChanged);
    MsgBox(QString::fromLatin1(athletemsg::TeamDeleted).arg(deleted).arg(teamLine.left(25).trimmed()),
           vb::Information, QString::fromLatin1(athletemsg::TeamDeletedTitle));
    return true;
}
