/*
 * Keeps the relay entries of a meet: which relays a team has in an event and which athletes swim
 * their legs. Free functions work on grids held in memory and on the relaynames table, where a
 * relay's rows are found by its entry id in RELAYID. RelayEntriesScreen chains them: choosing an
 * event fills the entries, the entries settle the current relay, and that relay decides the
 * athletes list, its marks and the legs. The grids are reloaded from the database after nearly
 * every step, so the legs on screen have to be saved before the current relay, the list or the
 * sort changes. The current event, the meet settings and the screen memory are shared state that
 * the methods read without being passed them.
 */
#include "entries/relays.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "store/combinedevents.h"
#include "store/currentevent.h"
#include "store/enteredheatlane.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notifier.h"
#include "store/syncids.h"
#include "store/timetext.h"

#include <QHash>

#include <vector>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Null until a view is installed. It is a bare pointer that nothing here deletes, so the view has
// to be uninstalled before it is destroyed.
ResultsScreenView* g_resultsView = nullptr;

QString cellText(const GridArray& a, int row, int col)
{
    return a.value(row, col).toString();
}

// Ids are read through the cell's text, so one reader serves cells that hold numbers, text or
// blanks. Callers take a result of zero or less to mean that there is no id.
qint32 cellId(const GridArray& a, int row, int col)
{
    return RoundHalfEven(Val(cellText(a, row, col)));
}

// Mixed events and blank values are not definite codes, which keeps them out of the wrong gender
// question in SetEntriesGrid.
bool sexCode(const QString& s)
{
    return s == QLatin1String("M") || s == QLatin1String("F");
}
} // namespace

ResultsScreenView* resultsScreenView()
{
    return g_resultsView;
}

// Hands back the view that was installed before, so a caller can put it back when its own view
// goes away. Passing null uninstalls.
ResultsScreenView* installResultsScreenView(ResultsScreenView* view)
{
    ResultsScreenView* previous = g_resultsView;
    g_resultsView = view;
    return previous;
}

// ---- shared rules

bool currentEventHasPrelims()
{
    return isPrelimFinalFormat(currentEvent().CurEventFormat);
}

// A blank nickname falls back to the first name even when nicknames are wanted. The space before
// the middle initial is added whether or not there is one, so last "Doe", first "Jane" and no
// initial give "Doe, Jane " with a trailing space.
QString relayAthleteName(const QString& last, const QString& first, const QString& mi,
                         const QString& nickname, bool useNickname)
{
    const QString given = useNickname && !nickname.trimmed().isEmpty() ? nickname.trimmed() : first.trimmed();
    return last.trimmed() + QStringLiteral(", ") + given + QLatin1Char(' ') + mi.trimmed();
}

// A high age of 109 stands for no upper limit and a low of 0 for no lower one. So 11 and 12 give
// "11-12", 0 and 10 give "10&UN", 15 and 109 give "15&OV", and 0 and 109 give "OPEN". Other pairs,
// such as 0 and 0, give a single space and not an empty string.
QString relayAgeRangeText(const QString& low, const QString& high)
{
    const double l = Val(low);
    const double h = Val(high);
    const QString lt = QString::number(l);
    const QString ht = QString::number(h);
    if (l > 0 && h > 0 && h != 109)
        return lt + QLatin1Char('-') + ht;
    if (l == 0 && h > 0 && h != 109)
        return ht + QStringLiteral("&UN");
    if (l > 0 && h == 109)
        return lt + QStringLiteral("&OV");
    if (l == 0 && h == 109)
        return QStringLiteral("OPEN");
    return QStringLiteral(" ");
}

// Column 0, which holds the leg's position, counts as prelims along with columns 1 and 2.
LegSide legSideOfColumn(int column)
{
    return column >= 3 ? LegSide::Finals : LegSide::Prelims;
}

qint32 legAthleteId(const GridArray& legs, int row, LegSide side)
{
    return cellId(legs, row, LegIdColumn(side));
}

// Emptiness is judged by the trimmed name and not by the id, so a leg cleared with spaces and one
// cleared with empty strings both count as empty.
bool legEmpty(const GridArray& legs, int row, LegSide side)
{
    return cellText(legs, row, LegNameColumn(side)).trimmed().isEmpty();
}

void setLegCells(GridArray& legs, int row, LegSide side, const QVariant& name, const QVariant& letter,
                 const QVariant& id)
{
    legs.setValue(row, LegNameColumn(side), name);
    legs.setValue(row, LegLetterColumn(side), letter);
    legs.setValue(row, LegIdColumn(side), id);
}

void setLeg(GridArray& legs, int row, LegSide side, const QString& name, const QString& letter, qint32 id)
{
    setLegCells(legs, row, side, name, letter, id);
}

// Name, letter and id all get the same filler, so no old id stays behind to be saved or matched as
// a duplicate.
void clearLeg(GridArray& legs, int row, LegSide side, bool blanks)
{
    const QString fill = blanks ? QStringLiteral(" ") : QString();
    setLegCells(legs, row, side, fill, fill, fill);
}

// Takes the athlete off the other leg of the same side. The row just filled is skipped, or the new
// placement would wipe itself, and the search stops at the first match because a side is expected
// to hold an athlete once.
void clearOtherLeg(GridArray& legs, int legRow, LegSide side, qint32 id)
{
    for (int r = 1; r <= 8; ++r) {
        if (r != legRow && legAthleteId(legs, r, side) == id) {
            clearLeg(legs, r, side, true);
            break;
        }
    }
}

// Puts an athlete from the list on a leg and keeps the list's marks in step. The swimmer being
// replaced is looked up from the leg's id, so that has to happen before setLeg overwrites it.
void placeFromList(GridArray& legs, GridArray& athletes, int athRow, int legRow, LegSide side, const QString& name,
                   const QString& letter, qint32 id)
{
    athletes.setValue(athRow, AthMarkColumn, letter);
    if (!legEmpty(legs, legRow, side)) {
        const int displaced = athleteRowOfCode(athletes, legAthleteId(legs, legRow, side));
        if (displaced > 0)
            athletes.setValue(displaced, AthMarkColumn, QString());
    }
    setLeg(legs, legRow, side, name, letter, id);
    clearOtherLeg(legs, legRow, side, id);
}

// Uses the first finals row that is empty or already holds this athlete. If leg 2 is empty and the
// athlete stands on leg 3, leg 2 is filled and CheckDuplicates then blanks leg 3. When eight other
// athletes fill the side, nothing changes.
void placeOnFinals(GridArray& legs, GridArray& athletes, const QString& name, const QString& letter, qint32 code)
{
    for (int r = 1; r <= 8; ++r) {
        if (legAthleteId(legs, r, LegSide::Finals) == code || legEmpty(legs, r, LegSide::Finals)) {
            setLeg(legs, r, LegSide::Finals, name, letter, code);
            const int row = athleteRowOfCode(athletes, code);
            if (row > 0)
                athletes.setValue(row, AthMarkColumn, letter);
            CheckDuplicates(legs);
            break;
        }
    }
}

// Returns true for any row from 1 to 8, even if that leg was empty, and the caller takes this as
// the sign to save. The id is read before the leg is cleared, as it is needed to find the
// athlete's mark.
bool removeLeg(GridArray& legs, GridArray& athletes, int legRow, int column)
{
    if (legRow < 1 || legRow > 8)
        return false;
    const LegSide side = legSideOfColumn(column);
    const qint32 id = legAthleteId(legs, legRow, side);
    clearLeg(legs, legRow, side, false);
    if (id > 0) {
        const int row = athleteRowOfCode(athletes, id);
        if (row > 0)
            athletes.setValue(row, AthMarkColumn, QString());
    }
    return true;
}

// The lowest row keeps the athlete: ids 5, 7, 5 on legs 1 to 3 leave 5 and 7 and blank leg 3.
// Prelims and finals are checked apart, since the same athlete may swim both.
void CheckDuplicates(GridArray& legs)
{
    for (LegSide side : {LegSide::Prelims, LegSide::Finals}) {
        for (int i = 1; i <= 8; ++i) {
            // Empty legs share the id 0 and would otherwise count as duplicates of each other.
            const qint32 id = legAthleteId(legs, i, side);
            if (id <= 0)
                continue;
            for (int j = i + 1; j <= 8; ++j) {
                if (legAthleteId(legs, j, side) == id)
                    clearLeg(legs, j, side, true);
            }
        }
    }
}

// Grid rows start at 1, so 0 is free to mean that the athlete is not in the list.
int athleteRowOfCode(const GridArray& athletes, qint32 id)
{
    for (int r = 1; r <= athletes.upperBound(1); ++r) {
        if (cellId(athletes, r, AthCodeColumn) == id)
            return r;
    }
    return 0;
}

// Finds the row to jump to when a letter is typed. The first name starting with that letter or a
// later one wins; if there is none, earlier letters are tried in turn. With Adams, Clark and
// Nolan, M finds row 3 because N follows M; with only Adams and Clark, M counts down to C and
// finds row 2.
int letterJumpRow(const GridArray& athletes, QChar letter)
{
    const QChar typed = letter.toUpper();
    if (typed < QLatin1Char('A') || typed > QLatin1Char('Z'))
        return 0;
    // The countdown stops at B unless A itself was typed, so a list holding only names in A gives
    // 0 for any other letter.
    const QChar lowest = typed == QLatin1Char('A') ? QLatin1Char('A') : QLatin1Char('B');
    for (ushort l = typed.unicode(); l >= lowest.unicode(); --l) {
        for (int r = 1; r <= athletes.upperBound(1); ++r) {
            const QString name = cellText(athletes, r, AthNameColumn).toUpper();
            if (!name.isEmpty() && name.at(0).unicode() >= l)
                return r;
        }
    }
    return 0;
}

// ---- legs: read and save by the relay's entry

bool saveRelayLegs(const RelayIdentity& relay, const GridArray& legs, LegSaver saver)
{
    // Without an entry there is nothing to store. That is reported as success, so callers do not
    // treat an empty screen as a failed save.
    if (relay.entryId <= 0)
        return true;
    const MeetState& s = meetState();
    const bool schoolYears = s.MeetTypeCode == 2;
    const bool masters = s.MastersMeet != 0;
    try {
        Database& db = meetDatabase();
        // The delete and the inserts share one transaction, so the old legs are given up only once
        // the whole new set is stored.
        Transaction t(db);
        // The grid is taken as the full truth about the relay. All its rows go, in both rounds,
        // and the filled legs are written anew, so a leg cleared on screen needs no delete of its
        // own.
        db.execute(QStringLiteral("DELETE FROM relaynames WHERE RELAYID = ?"), {relay.entryId});
        Statement insert = db.prepare(QStringLiteral("INSERT INTO relaynames (EVENT, TEAM, LETTER, SUB, SEX, "
                                                     "AGE, NAMEE, RELAYID, POSITION, ROUND, AGEE, "
                                                     "GENDER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        Statement athlete =
            db.prepare(QStringLiteral("SELECT SEX, AGE, SCHOOLYR FROM athletes WHERE ID = ?"));
        // The relay's age group and sex are copied to its legs in masters meets; in other meets
        // both columns stay null.
        const QVariant agee = masters ? QVariant(relay.mastersAge.trimmed().left(5)) : QVariant();
        const QVariant gender = masters ? QVariant(relay.mastersSex) : QVariant();
        // An athlete on both sides gets two rows, told apart by ROUND, which is F for finals and P
        // for prelims.
        for (LegSide side : {LegSide::Finals, LegSide::Prelims}) {
            const bool finals = side == LegSide::Finals;
            for (int row = 1; row <= 8; ++row) {
                // A leg counts as filled here by its id and not by its name, so a name without an
                // id is not stored.
                const qint32 id = legAthleteId(legs, row, side);
                if (id <= 0)
                    continue;
                QVariant sex;
                QVariant age;
                // The prepared query is reused for each leg, and SQLite does not accept new
                // bindings on a statement that has been stepped and not reset.
                athlete.reset();
                athlete.bindAll({id});
                // An id with no athlete behind it is still stored, with null sex and age.
                // fillRelayLegs joins to athletes, so such a row will not come back into the grid.
                const bool found = athlete.step();
                if (found) {
                    sex = athlete.value(0);
                    const QVariant year = athlete.value(2);
                    // In a meet of type 2, a finals leg saved from the screen stores the school
                    // year in AGE. Prelims legs, other savers and other meet types store the
                    // athlete's age.
                    age = saver == LegSaver::Screen && finals && schoolYears ? year : athlete.value(1);
                    // Null stays null here; converting it would turn it into an empty string.
                    if (!age.isNull())
                        age = age.toString();
                }
                // Ends the read before this connection goes on to write and commit.
                athlete.reset();
                // The sync learns that a prelims swimmer changed.
                if (found && saver == LegSaver::Screen && !finals)
                    db.execute(QStringLiteral("UPDATE athletes SET HASCHANGED = -1 WHERE ID = ?"), {id});
                // The position comes from column 0, which fillRelayLegs numbers from 1 to 8. If
                // that cell holds no positive number, the row number is used.
                const qint32 position = cellId(legs, row, 0) > 0 ? cellId(legs, row, 0) : row;
                insert.execute({relay.event, relay.teamId, relay.letter.trimmed(), relay.sub, sex, age, id,
                                relay.entryId, position, finals ? S("F") : S("P"), agee, gender});
            }
        }
        t.commit();
        return true;
    } catch (const DbError&) {
        // Nothing has been committed at this point and the grid is unchanged, so the same legs can
        // be saved again later.
        MsgBox(S(relaymsg::ReTry), vb::Information, S(relaymsg::ReTryTitle));
        return false;
    }
}

// Removes one round of a relay and leaves the other. The round has to be given as it is stored,
// "F" or "P", because the comparison in SQL is case sensitive.
bool clearRelayRound(qint32 entryId, const QString& round)
{
    if (entryId <= 0)
        return true;
    try {
        meetDatabase().execute(QStringLiteral("DELETE FROM relaynames WHERE RELAYID = ? AND ROUND = ?"),
                               {entryId, round});
        return true;
    } catch (const DbError&) {
        MsgBox(S(relaymsg::ReTry), vb::Information, S(relaymsg::ReTryTitle));
        return false;
    }
}

// Reads a relay's legs into an 8-row grid and returns the sub event found on its first finals row,
// or an empty string. The query sets no order, so each leg goes to the row named by its POSITION
// and not to the next free one.
QString fillRelayLegs(qint32 entryId, bool prelims, bool nicknames, GridArray& legs)
{
    legs.clear();
    // The grid is sized and numbered before the entry is checked, so callers get eight empty legs
    // even when there is no relay.
    legs.redim(1, 8, 0, 6);
    for (int r = 1; r <= 8; ++r)
        legs.setValue(r, 0, r);
    if (entryId <= 0)
        return QString();
    QString sub;
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT relaynames.SUB, athletes.ID, athletes.FIRST, athletes.LAST, athletes.MI, "
                           "athletes.NICKNAME, relaynames.LETTER, relaynames.POSITION, relaynames.ROUND "
                           "FROM relaynames INNER JOIN athletes ON relaynames.NAMEE = athletes.ID "
                           "WHERE relaynames.RELAYID = ?"),
            {entryId});
        int finalsRead = 0;
        int prelimsRead = 0;
        for (; !rs.eof(); rs.moveNext()) {
            // Whatever is not F, including a null round, is treated as prelims.
            const bool finals =
                rs.field(8).toString().trimmed().compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
            if (!finals && !prelims)
                continue;
            int& read = finals ? finalsRead : prelimsRead;
            // At most eight rows are taken for each round. A row with a position out of range
            // still uses up one of the eight, because it is counted before its position is tested.
            if (read >= 8)
                continue;
            if (finals && read == 0)
                sub = rs.field(0).toString();
            ++read;
            const int position = ValInt(rs.field(7).toString());
            if (position < 1 || position > 8)
                continue;
            const LegSide side = finals ? LegSide::Finals : LegSide::Prelims;
            // Nicknames are used for finals legs; prelims legs show the first name whatever the
            // setting.
            const QString name =
                relayAthleteName(rs.field(3).toString(), rs.field(2).toString(), rs.field(4).toString(),
                                 rs.field(5).toString(), finals && nicknames);
            setLeg(legs, position, side, name, rs.field(6).toString(), rs.field(1).toInt());
        }
    });
    return sub;
}

// ---- the athletes lists

AthleteListChoice relayAthleteChoice(qint16 event, qint32 teamId, bool showAll, qint16 sortKey, qint16 ageDesc,
                                     qint16 sexDesc)
{
    // The sex comes from the shared current event and not from the event number passed in, so
    // GetEventData has to have loaded that event first.
    AthleteListChoice c;
    c.event = event;
    c.teamId = teamId;
    c.eventSex = currentEvent().CurEventSex;
    c.showAll = showAll;
    c.sortKey = sortKey;
    c.ageDescending = ageDesc == 1;
    c.sexDescending = sexDesc == 1;
    return c;
}

// Column 1 sorts by age and turns its direction round at each click: the flag goes from 0 to 1 and
// back to 0. Column 2 turns the sex direction and also selects the age sort. Column 0 returns to
// names and leaves both directions alone.
void athletesHeadingSort(int column, qint16& sortKey, qint16& ageDesc, qint16& sexDesc)
{
    if (column == 0) {
        sortKey = 1;
    } else if (column == 1) {
        sortKey = 2;
        ageDesc = qint16(1 - ageDesc);
    } else if (column == 2) {
        sortKey = 2;
        sexDesc = qint16(1 - sexDesc);
    }
}

// Lists a team's athletes who may swim the event. The WHERE text and the parameter list grow
// together, so each added condition has to append its values in the order of its question marks.
// Without a team the list is left empty.
int fillRelayAthletes(const AthleteListChoice& c, GridArray& athletes)
{
    athletes.clear();
    athletes.redim(1, 0, 0, 4);
    if (c.teamId <= 0)
        return 0;
    const MeetState& s = meetState();
    QString where = QStringLiteral("IR = 'I' AND CLUB = ?");
    QVariantList params{c.teamId};
    // An event of sex X takes both sexes, and so does the show-all choice.
    if (c.eventSex != QLatin1String("X") && !c.showAll) {
        where += QStringLiteral(" AND SEX = ?");
        params << c.eventSex;
    }
    if (s.MeetTypeCode == 1) {
        // These bounds stand if the event cannot be read, so a failed lookup widens the list and
        // does not empty it.
        double high = c.dialogRules ? 999 : 9999;
        double low = 0;
        // Under the screen's rules, show-all replaces the bounds further down, so reading them
        // would be wasted.
        if (!c.showAll || c.dialogRules) {
            resumeNext([&] {
                Recordset rs = meetDatabase().openRecordset(
                    QStringLiteral("SELECT HIGH, LOW FROM events WHERE EVENTNUM = ?"), {c.event});
                if (!rs.eof()) {
                    high = RoundHalfEven(Val(rs.field(0).toString()));
                    low = RoundHalfEven(Val(rs.field(1).toString()));
                    // A high age of 0 means no upper limit. Left as it is, the condition below
                    // would ask for ages up to 0.
                    if (c.dialogRules && high == 0)
                        high = 999;
                }
            });
        }
        // The dialog applies both bounds or, with show-all, neither. The screen adds each bound
        // only when it is above 0: LOW 0 and HIGH 10 give one test, ages up to 10.
        if (c.dialogRules) {
            if (!c.showAll) {
                where += QStringLiteral(" AND val(AGE) >= ? AND val(AGE) <= ?");
                params << low << high;
            }
        } else {
            if (c.showAll) {
                high = 9999;
                low = 0;
            }
            if (high > 0) {
                where += QStringLiteral(" AND val(AGE) <= ?");
                params << high;
            }
            if (low > 0) {
                where += QStringLiteral(" AND val(AGE) >= ?");
                params << low;
            }
        }
    }
    // Sex leads the order in each case, so the sort key only arranges athletes within a sex. Last
    // and first name then settle ties.
    QString order = c.sexDescending ? QStringLiteral("SEX DESC") : QStringLiteral("SEX");
    if (c.sortKey == 2) {
        const bool years = c.dialogRules && s.MeetTypeCode == 2;
        // Years are sorted through val, so that 9 comes before 10; as text it would come after.
        order += years ? QStringLiteral(", val(SCHOOLYR)") : QStringLiteral(", val(AGE)");
        if (c.ageDescending)
            order += QStringLiteral(" DESC");
    }
    order += QStringLiteral(", LAST, FIRST");
    struct Row {
        QString name, age, sex;
        qint32 id;
    };
    // The rows are collected first so that the grid can be sized by what was really read, even if
    // reading stops early.
    std::vector<Row> rows;
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT SEX, NICKNAME, AGE, ID, FIRST, LAST, MI, SCHOOLYR FROM athletes WHERE ") +
                where + QStringLiteral(" ORDER BY ") + order,
            params);
        rows.reserve(size_t(rs.recordCount()));
        const bool nicknames = s.PreferredEntry != 0;
        for (; !rs.eof(); rs.moveNext()) {
            // In a meet of type 2 the age column carries the school year. codeEntered tests this
            // same column, so there it is the year that has to be filled in.
            rows.push_back({relayAthleteName(rs.field(5).toString(), rs.field(4).toString(),
                                             rs.field(6).toString(), rs.field(1).toString(), nicknames),
                            (s.MeetTypeCode == 2 ? rs.field(7) : rs.field(2)).toString().trimmed(),
                            rs.field(0).toString().trimmed(), rs.field(3).toInt()});
        }
    });
    athletes.redim(1, int(rows.size()), 0, 4);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        athletes.setValue(r, AthNameColumn, rows[i].name);
        athletes.setValue(r, AthAgeColumn, rows[i].age);
        athletes.setValue(r, AthSexColumn, rows[i].sex);
        // Marks start empty. They belong to the event's relays and are filled in by
        // markRelayAthletes afterwards.
        athletes.setValue(r, AthMarkColumn, QString());
        athletes.setValue(r, AthCodeColumn, rows[i].id);
    }
    return int(rows.size());
}

// Writes the relay letter beside each athlete who already swims for this team in the event, and
// can also collect those on a relay other than entryId. An athlete on two relays shows the letter
// of the last row read.
void markRelayAthletes(qint16 event, qint32 teamId, qint32 entryId, GridArray& athletes,
                       QSet<qint32>* onOtherRelays)
{
    if (onOtherRelays)
        onOtherRelays->clear();
    // An index by athlete id spares a search of the grid for each leg read. It is filled from the
    // last row up because insert replaces an earlier value, so the first row wins if an id occurs
    // twice, as in athleteRowOfCode.
    QHash<qint32, int> rowOf;
    for (int r = athletes.upperBound(1); r >= 1; --r)
        rowOf.insert(cellId(athletes, r, AthCodeColumn), r);
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT relaynames.LETTER, athletes.ID, relaynames.RELAYID FROM relaynames "
                           "INNER JOIN athletes ON relaynames.NAMEE = athletes.ID "
                           "WHERE relaynames.EVENT = ? AND relaynames.TEAM = ?"),
            {event, teamId});
        for (; !rs.eof(); rs.moveNext()) {
            const qint32 id = rs.field(1).toInt();
            const auto row = rowOf.constFind(id);
            if (row != rowOf.constEnd())
                athletes.setValue(*row, AthMarkColumn, rs.field(0).toString());
            // A leg without a relay id cannot be shown to belong to this relay, so it counts as
            // another one.
            if (onOtherRelays && (rs.field(2).isNull() || rs.field(2).toInt() != entryId))
                onOtherRelays->insert(id);
        }
    });
}

// Looks through all teams in the event, unlike the marks, which cover one team. The test for null
// is needed because in SQL a null RELAYID is not "different" from a number. If the lookup fails,
// the answer is false.
bool onAnotherRelay(qint16 event, qint32 athleteId, qint32 entryId)
{
    bool on = false;
    resumeNext([&] {
        on = meetDatabase()
                 .scalar(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE EVENT = ? AND NAMEE = ? AND "
                                        "(RELAYID IS NULL OR RELAYID <> ?)"),
                         {event, athleteId, entryId})
                 .toInt() > 0;
    });
    return on;
}

// A relay team is stored as an athletes row whose FIRST is the relay letter and whose CLUB is the
// team, hence the joins. COALESCE lets entries with null SCR or BONUS through, since comparing
// null with -1 would drop them. When nothing is found, the result structure is left as it was.
bool findRelayEntry(qint16 event, const QString& letter, qint32 eid, RelayEntryFound& found)
{
    bool ok = false;
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral(
                "SELECT teams.TEAMID, entries.EID, teams.NAMEE FROM teams INNER JOIN athletes ON "
                "athletes.CLUB = teams.TEAMID INNER JOIN entries ON athletes.ID = entries.ATHLETEID "
                "WHERE entries.EVENT = ? AND COALESCE(entries.SCR, 0) <> -1 AND "
                "COALESCE(entries.BONUS, 0) <> -1 AND TRIM(athletes.FIRST) = ? COLLATE NOCASE AND "
                "entries.EID = ?"),
            {event, letter.trimmed(), eid});
        if (!rs.eof()) {
            found.teamId = rs.field(0).toInt();
            found.eid = rs.field(1).toInt();
            found.teamName = rs.field(2).toString();
            ok = true;
        }
    });
    return ok;
}

// Steps forward for 2 and back for 1, passing over blank names. From row 0 of "A", "", "B", a step
// forward gives 2. It returns -1 at either end of the list and for other direction values.
int nextNamedRow(const QStringList& names, int row, qint16 prevNext)
{
    if (prevNext != 1 && prevNext != 2)
        return -1;
    const int step = prevNext == 2 ? 1 : -1;
    for (int r = row + step; r >= 0 && r < names.size(); r += step) {
        if (!names.at(r).trimmed().isEmpty())
            return r;
    }
    return -1;
}

// ---- the relay entries screen

RelayScreenMemory& relayScreenMemory()
{
    // One instance serves the whole program, so the last team and the sex sort direction outlive
    // the screen that set them.
    static RelayScreenMemory memory;
    return memory;
}

bool RelayEntriesScreen::load()
{
    AthSortKey = 1;
    AgeSortDesc = 0;
    MeetState& s = meetState();
    OpenDB();
    if (!s.MeetDatabase || !s.MeetDatabase->isOpen()) {
        MsgBox(S(relaymsg::NotOpened), vb::Critical, S(relaymsg::ScreenCaption));
        return false;
    }
    EntryOrderBy = S(EntryOrderByName);
    // The meet's course is used for new relays and whenever a typed course is not one of the
    // accepted letters. If it cannot be read, loading still succeeds.
    resumeNext([&] {
        DefaultCourse = meetDatabase().scalar(QStringLiteral("SELECT COURSE FROM meet LIMIT 1")).toString();
    });
    return true;
}

qint16 RelayEntriesScreen::eventOfRow(int eventRow) const
{
    return qint16(cellId(EventArray, eventRow, 0));
}

void RelayEntriesScreen::SetEventGrid()
{
    struct Row {
        int number;
        QString text;
    };
    std::vector<Row> rows;
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT EVENTNUM, EVENTSEX, LOW, HIGH, EVENTDIST, STROKENAME FROM events "
                           "WHERE IR = 'R' ORDER BY EVENTNUM"));
        int previous = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const int number = rs.field(0).toInt();
            // The rows come ordered by number, so repeats stand next to each other and the first
            // is kept. As the comparison starts from 0, an event numbered 0 is left out too.
            if (number == previous)
                continue;
            previous = number;
            // Padding and cutting to fixed widths makes the parts line up in a fixed-pitch font: 6
            // characters for the sex and 5 for the ages. "11-12" fills its field exactly, while
            // "8-10" gets one space.
            const QString text = rs.field(1).toString().leftJustified(6, QLatin1Char(' '), true) +
                                 QLatin1Char(' ') +
                                 relayAgeRangeText(rs.field(2).toString(), rs.field(3).toString())
                                     .leftJustified(5, QLatin1Char(' '), true) +
                                 QLatin1Char(' ') + rs.field(4).toString() + QLatin1Char(' ') +
                                 rs.field(5).toString().trimmed();
            rows.push_back({number, text});
        }
    });
    EventArray.clear();
    EventArray.redim(1, int(rows.size()), 0, 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        EventArray.setValue(int(i) + 1, 0, rows[i].number);
        EventArray.setValue(int(i) + 1, 1, rows[i].text);
    }
    // The first event becomes the current one, or 0 when the meet has no relay events. Its data is
    // loaded at once because the other grids read the shared current event.
    RelayEvent = rows.empty() ? 0 : qint16(rows.front().number);
    resumeNext([&] { GetEventData(RelayEvent); });
}

// Offers the teams that can enter a relay, leaving out the one named UNAT in any letter case.
// COALESCE keeps teams with a null name, which the comparison would otherwise drop. The name goes
// into column 0 and the id into column 1, where addEntry reads them.
void RelayEntriesScreen::SetTeamGrid()
{
    TeamArray.clear();
    TeamArray.redim(1, 0, 0, 1);
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT TEAMID, NAMEE FROM teams WHERE COALESCE(TRIM(NAMEE), '') <> 'UNAT' "
                           "COLLATE NOCASE ORDER BY NAMEE"));
        TeamArray.redim(1, rs.recordCount(), 0, 1);
        for (int r = 1; !rs.eof(); rs.moveNext(), ++r) {
            TeamArray.setValue(r, 0, rs.field(1).toString());
            TeamArray.setValue(r, 1, rs.field(0).toInt());
        }
    });
}

// Removes a relay together with its legs. True means that it is no longer in the database, so the
// caller can leave it out of the grid; false means that the row still has to be shown.
bool RelayEntriesScreen::eraseWrongGender(qint32 eid)
{
    try {
        Database& db = meetDatabase();
        Transaction t(db);
        // COALESCE turns a null DBID into 0, so a null result can only mean that the entry itself
        // does not exist.
        const QVariant dbid =
            db.scalar(QStringLiteral("SELECT COALESCE(DBID, 0) FROM entries WHERE EID = ?"), {eid});
        if (dbid.isNull())
            return true; // gone already: nothing to erase, nothing to show
        db.execute(QStringLiteral("DELETE FROM relaynames WHERE RELAYID = ?"), {eid});
        // The web service knows a synced entry: the next sync removes it there too.
        qint32 id = dbid.toInt();
        QString entity = S(DeletedRelayEntry);
        // Leaving here skips the commit, so the legs deleted above are not given up while the
        // entry stays.
        if (id > 0 && !AddDeletion(id, entity))
            return false;
        db.execute(QStringLiteral("DELETE FROM entries WHERE EID = ?"), {eid});
        t.commit();
        // Sent after the commit, so that listeners who count again see the stored state.
        notifier().announce(&Notifier::countsChanged);
        return true;
    } catch (const DbError& e) {
        reportNotSaved(S(relaymsg::ScreenCaption), e);
        return false;
    }
}

// Reloads the event's relays and then chooses the current one. The legs and the athletes list are
// not touched, so callers follow this with SetAthletesGrid and SetRelayGrid.
void RelayEntriesScreen::SetEntriesGrid()
{
    const CurrentEvent& ev = currentEvent();
    struct Row {
        // The twelve cells become columns 0 to 11 of EntryArray, so their order has to agree with
        // the Entry column constants.
        QVariant cells[12];
    };
    std::vector<Row> rows;
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral(
                "SELECT entries.EID, entries.ATHLETEID, entries.SEEDTIME, entries.SEEDCOURSE, entries.RI, "
                "entries.EXHIBITION, entries.SUBB, athletes.FIRST, teams.NAMEE, entries.FINALHEAT, "
                "entries.FINALLANE, teams.NAMEE AS TEAMNAME, teams.TEAMID, athletes.SEX, athletes.AGE, "
                "entries.PRELIMHEAT, entries.PRELIMLANE, entries.PRELIMTIME FROM entries INNER JOIN athletes "
                "ON entries.ATHLETEID = athletes.ID "
                "INNER JOIN teams ON athletes.CLUB = teams.TEAMID "
                "WHERE entries.EVENT = ? AND athletes.IR = 'R'") +
                EntryOrderBy,
            {RelayEvent});
        rows.reserve(size_t(rs.recordCount()));
        for (; !rs.eof(); rs.moveNext()) {
            const QString team = rs.field(8).toString();
            const QString letter = rs.field(7).toString();
            const QString relaySex = rs.field(13).toString().trimmed();
            const qint32 eid = rs.field(0).toInt();
            // The question is asked only when the event and the relay both have a definite sex and
            // they differ. If the answer is No, or the erase fails, the relay is listed as usual.
            if (sexCode(ev.CurEventSex) && sexCode(relaySex) && relaySex != ev.CurEventSex) {
                const int answer =
                    MsgBox(S(relaymsg::WrongGender).arg(team.trimmed(), letter.trimmed()),
                           vb::YesNo + vb::Critical + vb::DefaultButton1, S(relaymsg::WrongGenderTitle));
                if (answer == vb::Yes && eraseWrongGender(eid))
                    continue;
            }
            Row row;
            row.cells[0] = team;
            row.cells[1] = letter;
            row.cells[2] = SecondsToTime(rs.field(2).toString(), ev.CurDiving != 0);
            row.cells[3] = rs.field(6).toString();
            row.cells[4] = rs.field(5);
            row.cells[5] = rs.field(9);
            row.cells[6] = rs.field(10);
            if (meetState().HeatLaneEntry != 0 && isPrelimFinalFormat(ev.CurEventFormat)) {
                // Entered by heat and lane, a prelims/finals relay's HT and LN are its prelims'.
                const EnteredHeatLane entered =
                    enteredHeatLane(true, rs.field(15).toInt(), rs.field(16).toInt(), rs.field(9).toInt(),
                                    rs.field(10).toInt(), !rs.field(17).toString().trimmed().isEmpty());
                row.cells[5] = entered.heat;
                row.cells[6] = entered.lane;
            }
            row.cells[7] = rs.field(12);
            row.cells[8] = eid;
            row.cells[9] = rs.field(14).toString();
            row.cells[10] = rs.field(13).toString();
            row.cells[11] = rs.field(3).toString();
            rows.push_back(row);
        }
    });
    // Exactly the rows shown: an erased relay leaves no empty row behind.
    EntryArray.clear();
    EntryArray.redim(1, int(rows.size()), 0, 11);
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 12; ++c)
            EntryArray.setValue(int(i) + 1, c, rows[i].cells[c]);
    settleCurrentRelay();
}

// Selects the first relay of the team remembered from the previous event, which keeps the user on
// one team while moving through events. Otherwise row 1 is taken, or 0 if the grid is empty.
void RelayEntriesScreen::settleCurrentRelay()
{
    const int count = EntryArray.upperBound(1);
    EntryRow = count > 0 ? 1 : 0;
    const qint32 previousTeam = relayScreenMemory().PrevTeamId;
    if (previousTeam > 0) {
        for (int r = 1; r <= count; ++r) {
            if (cellId(EntryArray, r, EntryTeamIdColumn) == previousTeam) {
                EntryRow = r;
                break;
            }
        }
    }
    takeRelayOfRow(EntryRow);
}

// Copies a row's identity into the current relay fields, and clears them when the row is out of
// range or has no team. LegArray still holds the previous relay's legs until SetRelayGrid runs.
void RelayEntriesScreen::takeRelayOfRow(int entryRow)
{
    if (entryRow < 1 || entryRow > EntryArray.upperBound(1) ||
        cellId(EntryArray, entryRow, EntryTeamIdColumn) <= 0) {
        RelayLetter.clear();
        RelaySub.clear();
        RelayTeamId = 0;
        RelayEntryEid = 0;
        return;
    }
    RelayLetter = cellText(EntryArray, entryRow, EntryLetterColumn);
    RelaySub = cellText(EntryArray, entryRow, EntrySubColumn);
    RelayTeamId = cellId(EntryArray, entryRow, EntryTeamIdColumn);
    RelayEntryEid = qMax(0, cellId(EntryArray, entryRow, EntryEidColumn));
    if (meetState().MastersMeet != 0) {
        RelayMastersAge = cellText(EntryArray, entryRow, EntryAgeColumn);
        RelayMastersSex = cellText(EntryArray, entryRow, EntrySexColumn);
    }
}

// Uses the entry that the legs were loaded for, and not the row now selected, so that legs and
// identity stay together.
RelayIdentity RelayEntriesScreen::identity() const
{
    return {RelayEvent, RelayTeamId, RelayLetter, RelaySub, m_legsOf, RelayMastersAge, RelayMastersSex};
}

// The refilled list has no marks, so SetRelayGrid has to follow to put them back.
void RelayEntriesScreen::SetAthletesGrid()
{
    AthCount = fillRelayAthletes(relayAthleteChoice(RelayEvent, RelayTeamId, ShowAll, AthSortKey, AgeSortDesc,
                                                    relayScreenMemory().SexSortDesc),
                                 AthArray);
}

// Marks the athletes list and loads the legs of the current relay. What was in LegArray is thrown
// away, so changes have to be saved before this is called.
void RelayEntriesScreen::SetRelayGrid()
{
    if (meetState().MastersMeet != 0 && EntryRow > 0) {
        RelayMastersAge = cellText(EntryArray, EntryRow, EntryAgeColumn);
        RelayMastersSex = cellText(EntryArray, EntryRow, EntrySexColumn);
    }
    markRelayAthletes(RelayEvent, RelayTeamId, RelayEntryEid, AthArray, &m_onOtherRelays);
    const bool prelims = currentEventHasPrelims();
    LegRound = prelims ? QStringLiteral("P") : QStringLiteral("F");
    fillRelayLegs(RelayEntryEid, prelims, meetState().PreferredEntry != 0, LegArray);
    // From here on the legs belong to this entry and saverelaynames will store them.
    m_legsOf = RelayEntryEid;
}

// Returns true when there is nothing to store. Between a change of the current relay and the next
// SetRelayGrid the two ids differ and the save does nothing, so callers save first and switch
// afterwards.
bool RelayEntriesScreen::saverelaynames()
{
    // The legs array holds the legs of the relay it was filled for; they are never stored under
    // another relay.
    if (m_legsOf <= 0 || m_legsOf != RelayEntryEid)
        return true;
    return saveRelayLegs(identity(), LegArray, LegSaver::Screen);
}

// Has to run before eventRowChanged, which loads the new event without saving. The team is
// remembered here so that settleCurrentRelay can find it again in the next event.
void RelayEntriesScreen::eventCellLeaving()
{
    relayScreenMemory().PrevTeamId = RelayTeamId;
    saverelaynames();
}

// The order of the calls matters. GetEventData supplies the event that the entries are read with,
// the entries settle the team that the athletes list needs, and the list has to exist before
// SetRelayGrid marks it.
void RelayEntriesScreen::eventRowChanged(int eventRow)
{
    RelayEvent = eventOfRow(eventRow);
    resumeNext([&] { GetEventData(RelayEvent); });
    // Puts the event's own sex first in the athletes list: ascending gives F before M, descending
    // M before F. A mixed event keeps the direction used last.
    const QString sex = currentEvent().CurEventSex;
    if (sex == QLatin1String("F"))
        relayScreenMemory().SexSortDesc = 0;
    else if (sex == QLatin1String("M"))
        relayScreenMemory().SexSortDesc = 1;
    SetEntriesGrid();
    SetTeamGrid();
    SetAthletesGrid();
    SetRelayGrid();
}

// The legs are saved while the old relay is still current; once takeRelayOfRow has run they no
// longer match and would be dropped.
void RelayEntriesScreen::entryRowChanged(int entryRow)
{
    saverelaynames();
    EntryRow = entryRow;
    takeRelayOfRow(entryRow);
    SetAthletesGrid();
    SetRelayGrid();
    // A row without a team is no relay: its exhibition mark reads 0.
    if (entryRow >= 1 && entryRow <= EntryArray.upperBound(1) &&
        cellText(EntryArray, entryRow, EntryTeamColumn).trimmed().isEmpty())
        EntryArray.setValue(entryRow, EntryExhColumn, 0);
}

// Reloading the entries may select another relay, since the current row is settled anew under the
// new order. The legs are therefore stored first.
void RelayEntriesScreen::sortEntries(bool byName)
{
    EntryOrderBy = S(byName ? EntryOrderByName : EntryOrderByTime);
    saverelaynames();
    SetEntriesGrid();
    SetAthletesGrid();
    SetRelayGrid();
}

// A new order means a new list without marks, and restoring them through SetRelayGrid reloads the
// legs too. Without the save, unsaved legs would be lost to a mere sort.
void RelayEntriesScreen::athletesHeadingClicked(int column)
{
    athletesHeadingSort(column, AthSortKey, AgeSortDesc, relayScreenMemory().SexSortDesc);
    saverelaynames();
    SetAthletesGrid();
    SetRelayGrid();
}

void RelayEntriesScreen::showAllChanged(bool on)
{
    ShowAll = on;
    saverelaynames();
    SetAthletesGrid();
    SetRelayGrid();
}

// Adds a relay for the chosen team and returns its row in the entries grid, or 0 if none was
// added. The flag refreshed tells the caller apart whether the grids were reloaded: a letter that
// is not accepted gives 0 with refreshed true, while a duplicate or an error gives 0 with
// refreshed false.
int RelayEntriesScreen::addEntry(int teamRow, bool& refreshed)
{
    refreshed = false;
    saverelaynames();
    const CurrentEvent& ev = currentEvent();
    qint16 event = RelayEvent;
    qint16 combined = 0;
    // A failed check is treated like a combined event, so no relay is added when the answer is not
    // known.
    if (!resumeNext([&] { IsCombined(event, combined); }) || combined != 0) {
        MsgBox(S(relaymsg::Combined), vb::OKOnly, S(relaymsg::Reminder));
        return 0;
    }
    if (teamRow < 1 || teamRow > TeamArray.upperBound(1) ||
        cellText(TeamArray, teamRow, 1).trimmed().isEmpty())
        return 0;
    const qint32 teamId = cellId(TeamArray, teamRow, 1);
    const QString teamName = cellText(TeamArray, teamRow, 0).trimmed();
    const bool masters = meetState().MastersMeet != 0;
    const bool multiAge = ev.CurMultiAge != 0;
    qint32 newEid = 0;
    try {
        Database& db = meetDatabase();
        // Letters freed by deletions are not reused: the proposal follows the team's highest letter.
        QString proposal = QStringLiteral("A");
        Recordset high = db.openRecordset(
            QStringLiteral(
                "SELECT athletes.FIRST FROM athletes INNER JOIN entries ON entries.ATHLETEID = "
                "athletes.ID WHERE entries.EVENT = ? AND athletes.CLUB = ? ORDER BY athletes.FIRST DESC"),
            {RelayEvent, teamId});
        // If the team's highest relay is B, C is proposed. After Z the proposal is the character
        // "[", which the letter test below does not accept.
        if (!high.eof()) {
            const QString first = high.field(0).toString().trimmed();
            if (!first.isEmpty())
                proposal = QString(QChar(first.at(0).unicode() + 1));
        }
        QString letter = proposal;
        QString age = RelayMastersAge;
        QString sex = RelayMastersSex;
        qint16 multi = ev.CurMultiAge;
        qint16 evNumber = RelayEvent;
        QString sub;
        // The values go in as proposals and are read back afterwards as the answer. An empty
        // letter means that nothing is inserted.
        notifier().getLetter(letter, age, sex, multi, evNumber, sub);
        letter = letter.toUpper();
        if (masters) {
            RelayMastersAge = age;
            RelayMastersSex = sex;
        }
        const QString wanted = letter.trimmed();
        // The stored form of a masters age group: its lower age, as AGE holds it.
        const QString storedAge = age.trimmed().left(5).trimmed();
        // What counts as the same relay depends on the meet. Masters compare letter, age group and
        // sex; a multi-age event compares letter and sub event; otherwise the letter alone has to
        // be new for the team in this event.
        if (!wanted.isEmpty()) {
            QString sql =
                QStringLiteral("SELECT COUNT(*) FROM athletes INNER JOIN entries ON entries.ATHLETEID = "
                               "athletes.ID WHERE athletes.IR = 'R' AND entries.EVENT = ? AND "
                               "athletes.CLUB = ? AND TRIM(athletes.FIRST) = ? COLLATE NOCASE");
            QVariantList params{RelayEvent, teamId, wanted};
            if (masters) {
                sql += QStringLiteral(" AND TRIM(athletes.AGE) = ? COLLATE NOCASE AND TRIM(athletes.SEX) = ? "
                                      "COLLATE NOCASE");
                params << storedAge << sex.trimmed();
            } else if (multiAge) {
                sql += QStringLiteral(" AND entries.SUBB = ?");
                params << sub;
            }
            if (db.scalar(sql, params).toInt() > 0) {
                if (masters)
                    MsgBox(S(relaymsg::MastersDuplicate).arg(letter, sex, age), vb::Critical,
                           S(relaymsg::MastersDuplicateTitle));
                else
                    MsgBox(S(multiAge ? relaymsg::MultiAgeDuplicate : relaymsg::Duplicate).arg(letter));
                return 0;
            }
        }
        if (!masters)
            RelaySub = multiAge ? sub : QString();
        const bool accepted =
            !wanted.isEmpty() && wanted.at(0) >= QLatin1Char('A') && wanted.at(0) <= QLatin1Char('Z');
        if (accepted) {
            const QString subLetter = sub.trimmed().left(1).toUpper();
            const bool subIsLetter = !subLetter.isEmpty() && subLetter.at(0) >= QLatin1Char('A') &&
                                     subLetter.at(0) <= QLatin1Char('Z');
            // One of three cases fills these: masters store the age group, a multi-age event
            // stores the sub event, and other relays take the event's lower age, or "0" if it has
            // none.
            QVariant relayAge;
            QVariant relaySub;
            if (masters) {
                relayAge = storedAge;
            } else if (multiAge) {
                relaySub = sub;
            } else {
                const QVariant low =
                    db.scalar(QStringLiteral("SELECT LOW FROM events WHERE EVENTNUM = ?"), {RelayEvent});
                relayAge = low.isNull() ? QStringLiteral("0") : low.toString();
            }
            // A relay needs both rows, the athletes row that stands for the team and the entry
            // that points to it. SetEntriesGrid joins the two, so one without the other would not
            // be listed.
            Transaction t(db);
            QString table = QStringLiteral("athletes");
            qint32 dbid = 0;
            NewDbid(table, dbid);
            db.execute(QStringLiteral(
                           "INSERT INTO athletes (FIRST, LAST, SEX, CLUB, IR, HASCHANGED, DBID, AGE, SUB) "
                           "VALUES (?, ?, ?, ?, 'R', -1, ?, ?, ?)"),
                       {wanted.left(1), BlankControlCharacters(teamName), masters ? sex : ev.CurEventSex,
                        teamId, dbid, relayAge, relaySub});
            // Read straight after the insert, because the next insert on this connection replaces
            // the value.
            MoveAthId = qint32(db.lastInsertRowId());
            table = QStringLiteral("entries");
            NewDbid(table, dbid);
            // The sub event is stored both as a letter and as its number in the alphabet: C is 67,
            // less 64 gives 3. The heat and lane fields are not set here; leave() turns any that
            // are null into 0.
            db.execute(QStringLiteral(
                           "INSERT INTO entries (ATHLETEID, SEEDTIME, RI, EXHIBITION, EVENT, SUBB, MULTI, "
                           "HASCHANGED, OVC, SEEDCOURSE, SCR, DBID) "
                           "VALUES (?, ?, 'R', 0, ?, ?, ?, -1, 0, ?, 0, ?)"),
                       {MoveAthId, TimeToSeconds(QStringLiteral("NT"), false), RelayEvent,
                        multiAge && subIsLetter ? QVariant(subLetter) : QVariant(),
                        multiAge && subIsLetter ? QVariant(subLetter.at(0).unicode() - 64) : QVariant(),
                        DefaultCourse, dbid});
            newEid = qint32(db.lastInsertRowId());
            t.commit();
            notifier().announce(&Notifier::countsChanged);
        }
    } catch (const DbError& e) {
        reportNotSaved(S(relaymsg::ScreenCaption), e);
        return 0;
    }
    SetEntriesGrid();
    SetAthletesGrid();
    SetRelayGrid();
    refreshed = true;
    // The sort order decides where the new relay lands, so it is searched for by its entry id.
    int row = EntryArray.upperBound(1) > 0 ? 1 : 0;
    if (newEid > 0) {
        for (int r = 1; r <= EntryArray.upperBound(1); ++r) {
            if (cellId(EntryArray, r, EntryEidColumn) == newEid) {
                row = r;
                break;
            }
        }
    }
    // The reload may have selected another relay of the remembered team. Moving to the new one
    // means that its athletes, marks and legs have to be loaded as well.
    if (row != EntryRow) {
        EntryRow = row;
        takeRelayOfRow(row);
        SetAthletesGrid();
        SetRelayGrid();
    }
    return newEid > 0 ? row : 0;
}

// Asks first, with No as the default button, then removes the current relay and its legs. It
// returns false if there is no relay, the user declines or the delete fails.
bool RelayEntriesScreen::deleteEntry()
{
    if (EntryRow < 1 || cellText(EntryArray, EntryRow, EntryTeamColumn).isEmpty())
        return false;
    const QString ask =
        S(relaymsg::DeleteAsk)
            .arg(cellText(EntryArray, EntryRow, EntryTeamColumn).trimmed(),
                 cellText(EntryArray, EntryRow, EntryLetterColumn).trimmed(), QString::number(RelayEvent));
    if (MsgBox(ask, vb::YesNo + vb::Question + vb::DefaultButton2, S(relaymsg::DeleteTitle)) != vb::Yes)
        return false;
    const qint32 teamId = cellId(EntryArray, EntryRow, EntryTeamIdColumn);
    const qint32 eid = cellId(EntryArray, EntryRow, EntryEidColumn);
    // A row lacking a team or entry id has nothing stored under it; reloading the grids is enough.
    if (teamId > 0 && eid > 0) {
        try {
            Database& db = meetDatabase();
            Transaction t(db);
            db.execute(QStringLiteral("DELETE FROM relaynames WHERE RELAYID = ?"), {eid});
            // A null result means that the entry is already gone, as a null DBID reads as 0. The
            // legs deleted above are still committed in that case.
            const QVariant dbid =
                db.scalar(QStringLiteral("SELECT COALESCE(DBID, 0) FROM entries WHERE EID = ? AND EVENT = ?"),
                          {eid, RelayEvent});
            if (!dbid.isNull()) {
                qint32 id = dbid.toInt();
                QString entity = S(DeletedRelayEntry);
                if (id > 0 && !AddDeletion(id, entity))
                    return false;
                db.execute(QStringLiteral("DELETE FROM entries WHERE EID = ? AND EVENT = ?"),
                           {eid, RelayEvent});
            }
            t.commit();
            notifier().announce(&Notifier::countsChanged);
        } catch (const DbError& e) {
            reportNotSaved(S(relaymsg::ScreenCaption), e);
            return false;
        }
        // RelayEntryEid keeps the deleted id until the entries are reloaded. If m_legsOf still
        // matched it, a save in between would write the deleted relay's legs back.
        m_legsOf = 0; // its legs went with it
    }
    SetEntriesGrid();
    SetAthletesGrid();
    SetRelayGrid();
    return true;
}

// Returns false to hold the user on the screen while a relay lacks its heat or lane. That check
// applies to all relays of the meet and only when entry by heat and lane is on.
bool RelayEntriesScreen::leave()
{
    saverelaynames();
    try {
        Database& db = meetDatabase();
        Transaction t(db);
        // The field names come from this fixed list, and arg replaces both places where %1 stands.
        for (const char* field : {"FINALHEAT", "FINALLANE", "PRELIMHEAT", "PRELIMLANE"})
            db.execute(
                QStringLiteral("UPDATE entries SET %1 = 0 WHERE RI = 'R' AND %1 IS NULL").arg(S(field)));
        t.commit();
    } catch (const DbError& e) {
        // A failure here is reported but does not keep the user on the screen.
        reportNotSaved(S(relaymsg::ScreenCaption), e);
    }
    if (meetState().HeatLaneEntry == 0)
        return true;
    // Counts relays whose final heat or lane is 0, except where the event's DESC starts with a
    // digit above 3 other than 7 and both prelims fields are set. With DESC starting with 4,
    // prelims 2 and 5 and final 0 and 0, the relay is not missing. If the count fails, it stays 0
    // and leaving is allowed. DESC is quoted because it is an SQL keyword.
    int missing = 0;
    resumeNext([&] {
        // A prelims/finals relay is entered in its prelims (or, in a meet file written before, in the
        // final's fields).
        missing = meetDatabase()
                      .scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM entries WHERE RI = 'R' AND "
                          "(val(COALESCE(FINALHEAT, 0)) = 0 OR val(COALESCE(FINALLANE, 0)) = 0) AND NOT ("
                          "EVENT IN (SELECT EVENTNUM FROM events WHERE val(substr(\"DESC\", 1, 1)) > 3 AND "
                          "val(substr(\"DESC\", 1, 1)) <> 7) AND val(COALESCE(PRELIMHEAT, 0)) > 0 AND "
                          "val(COALESCE(PRELIMLANE, 0)) > 0)"))
                      .toInt();
    });
    if (missing == 0)
        return true;
    MsgBox(S(relaymsg::HeatLaneNeeded), vb::OKOnly + vb::Critical, S(relaymsg::Reminder));
    return false;
}

// Takes a typed value into the grid, brings the row into its standard form and stores it. The
// value is written first, because the checks read the whole row back from the grid. False means a
// row out of range or a failed store.
bool RelayEntriesScreen::typedCell(int entryRow, int column, const QVariant& value)
{
    m_lastError.clear();
    if (entryRow < 1 || entryRow > EntryArray.upperBound(1))
        return false;
    GridArray& a = EntryArray;
    a.setValue(entryRow, column, value);
    const MeetState& s = meetState();
    const CurrentEvent& ev = currentEvent();
    if (column == EntryTimeColumn || column == EntryCourseColumn || s.HeatLaneEntry != 0) {
        // A row without a team is no relay: its cells are emptied, with 0 as the sub event, and
        // nothing goes to the database.
        if (cellText(a, entryRow, EntryTeamColumn).trimmed().isEmpty()) {
            for (int c = 1; c <= 9; ++c)
                a.setValue(entryRow, c, c == EntrySubColumn ? QVariant(0) : QVariant(QString()));
            return true;
        }
        const QString heat = cellText(a, entryRow, EntryHeatColumn);
        const QString lane = cellText(a, entryRow, EntryLaneColumn);
        // The lane is checked only once both numbers are there, so typing the heat first raises no
        // message.
        if (s.HeatLaneEntry != 0 && Val(heat) > 0 && Val(lane) > 0) {
            int taken = 0;
            const bool prelims = isPrelimFinalFormat(ev.CurEventFormat);
            resumeNext([&] {
                // The row's own entry is excluded, or retyping its present lane would count as
                // taken. The fields searched are the ones storeEntryRow writes: prelims for a
                // prelims and finals event, the final's otherwise.
                taken =
                    meetDatabase()
                        .scalar(
                            QStringLiteral("SELECT COUNT(*) FROM entries WHERE EVENT = ? AND EID <> ? AND "
                                           "%1 = ? AND %2 = ?")
                                .arg(prelims ? S("PRELIMHEAT") : S("FINALHEAT"),
                                     prelims ? S("PRELIMLANE") : S("FINALLANE")),
                            {RelayEvent, cellId(a, entryRow, EntryEidColumn), ValInt(heat), ValInt(lane)})
                        .toInt();
            });
            if (taken > 0) {
                MsgBox(S(relaymsg::HeatLaneTaken).arg(heat, lane), vb::Critical,
                       S(relaymsg::HeatLaneTakenTitle));
                // Both cells are emptied but the method goes on, so the rest of the row is still
                // stored.
                a.setValue(entryRow, EntryHeatColumn, QString());
                a.setValue(entryRow, EntryLaneColumn, QString());
            }
        }
        QString time = DigitsToTime(cellText(a, entryRow, EntryTimeColumn), ev.CurDiving != 0);
        if (time.trimmed().isEmpty())
            time = QStringLiteral("NT");
        a.setValue(entryRow, EntryTimeColumn, time);
        saverelaynames();
        // Only Y, L and S are accepted, in either case; anything else is replaced by the meet's
        // course.
        const QString course = cellText(a, entryRow, EntryCourseColumn).toUpper();
        const bool known =
            course == QLatin1String("Y") || course == QLatin1String("L") || course == QLatin1String("S");
        a.setValue(entryRow, EntryCourseColumn, known ? course : DefaultCourse);
    }
    return storeEntryRow(entryRow);
}

// Writes one grid row to its entry. A failure shows no message here: the reason is kept in
// m_lastError and false is returned.
bool RelayEntriesScreen::storeEntryRow(int entryRow)
{
    GridArray& a = EntryArray;
    const qint32 eid = cellId(a, entryRow, EntryEidColumn);
    if (eid <= 0)
        return true;
    const CurrentEvent& ev = currentEvent();
    const QString course = cellText(a, entryRow, EntryCourseColumn).toUpper();
    const QString seed = TimeToSeconds(cellText(a, entryRow, EntryTimeColumn).trimmed(), ev.CurDiving != 0);
    try {
        Database& db = meetDatabase();
        Transaction t(db);
        const QVariant athlete =
            db.scalar(QStringLiteral("SELECT ATHLETEID FROM entries WHERE EID = ?"), {eid});
        // The entry has been deleted in the meantime, so there is nothing to update and this is
        // not an error.
        if (athlete.isNull())
            return true;
        const int heat = ValInt(cellText(a, entryRow, EntryHeatColumn));
        const int lane = ValInt(cellText(a, entryRow, EntryLaneColumn));
        if (meetState().HeatLaneEntry != 0 && isPrelimFinalFormat(ev.CurEventFormat)) {
            // Entered by heat and lane, a prelims/finals relay is typed into its prelims; its final stays
            // 0 until seeded, and one held in the final's fields (a meet file written before) moves.
            Recordset rs = db.openRecordset(
                QStringLiteral("SELECT PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, PRELIMTIME FROM entries "
                               "WHERE EID = ?"),
                {eid});
            const bool moved = !rs.eof() && enteredHeatLane(true, rs.field(0).toInt(), rs.field(1).toInt(),
                                                            rs.field(2).toInt(), rs.field(3).toInt(),
                                                            !rs.field(4).toString().trimmed().isEmpty())
                                                .inFinal;
            // The two CASE flags set the final's heat and lane to 0 only if the typed place had
            // been held there. Otherwise the final's fields keep what they have.
            db.execute(QStringLiteral("UPDATE entries SET SEEDTIME = ?, PRELIMHEAT = ?, PRELIMLANE = ?, "
                                      "FINALHEAT = CASE WHEN ? THEN 0 ELSE FINALHEAT END, "
                                      "FINALLANE = CASE WHEN ? THEN 0 ELSE FINALLANE END, EXHIBITION = ?, "
                                      "OVC = 0, HASCHANGED = -1, SEEDCOURSE = ? WHERE EID = ?"),
                       {seed, heat, lane, moved ? 1 : 0, moved ? 1 : 0,
                        ValInt(cellText(a, entryRow, EntryExhColumn)),
                        course.isEmpty() ? QStringLiteral(" ") : course.left(1), eid});
        } else {
            // Here the typed heat and lane belong to the final's fields, and the prelims fields
            // are left alone.
            db.execute(QStringLiteral(
                           "UPDATE entries SET SEEDTIME = ?, FINALHEAT = ?, FINALLANE = ?, EXHIBITION = ?, "
                           "OVC = 0, HASCHANGED = -1, SEEDCOURSE = ? WHERE EID = ?"),
                       {seed, heat, lane, ValInt(cellText(a, entryRow, EntryExhColumn)),
                        course.isEmpty() ? QStringLiteral(" ") : course.left(1), eid});
        }
        if (ev.CurMultiAge != 0) {
            // The sub event belongs to the entry (and its relay team), never to the team's age.
            const QString sub = cellText(a, entryRow, EntrySubColumn).trimmed().toUpper().left(1);
            const bool letter =
                !sub.isEmpty() && sub.at(0) >= QLatin1Char('A') && sub.at(0) <= QLatin1Char('Z');
            // MULTI is the letter's place in the alphabet, so B gives 66 less 64, which is 2.
            // Anything but a letter gives 0.
            db.execute(QStringLiteral("UPDATE entries SET SUBB = ?, MULTI = ? WHERE EID = ?"),
                       {sub, letter ? sub.at(0).unicode() - 64 : 0, eid});
            db.execute(QStringLiteral("UPDATE athletes SET SUB = ? WHERE ID = ?"), {sub, athlete});
            a.setValue(entryRow, EntrySubColumn, sub);
            // The current relay's sub event goes into each leg saved by saverelaynames, so it has
            // to follow the change.
            if (entryRow == EntryRow)
                RelaySub = sub;
        }
        t.commit();
        return true;
    } catch (const DbError& e) {
        m_lastError = notSavedReason(e);
        return false;
    }
}

// ---- placing

void RelayEntriesScreen::dragFromList(int athRow)
{
    // With the flag at 1, DragBookmark is a row of the athletes list; with 0 it is a leg row.
    // drop() relies on that to read it. The letter is that of the relay on screen, as an athlete
    // from the list has none yet.
    DragFromList = 1;
    DragBookmark = athRow;
    MoveAthId = cellId(AthArray, athRow, AthCodeColumn);
    MoveName = cellText(AthArray, athRow, AthNameColumn);
    MoveAge = cellText(AthArray, athRow, AthAgeColumn);
    MoveLetter = RelayLetter;
}

// Remembers the leg being dragged and returns false when there is none to take. A finals cell that
// is empty falls back to the prelims leg of the same row; a prelims cell does not fall back to
// finals.
bool RelayEntriesScreen::dragFromLegs(int legRow, int column)
{
    if (legRow < 1 || legRow > 8)
        return false;
    DragFromList = 0;
    DragBookmark = legRow;
    LegSide side;
    if (column > 2 && !legEmpty(LegArray, legRow, LegSide::Finals))
        side = LegSide::Finals;
    else if (!legEmpty(LegArray, legRow, LegSide::Prelims))
        side = LegSide::Prelims;
    else
        return false;
    // Records the side that was really taken, which after the fallback is not the column clicked.
    DragLegCol = LegNameColumn(side);
    MoveAthId = legAthleteId(LegArray, legRow, side);
    MoveName = cellText(LegArray, legRow, LegNameColumn(side));
    MoveLetter = cellText(LegArray, legRow, LegLetterColumn(side));
    return true;
}

// Completes a drag that dragFromList or dragFromLegs has begun. False means that nothing was
// changed.
bool RelayEntriesScreen::drop(int legRow, int column)
{
    if (legRow < 1 || legRow > 8)
        return false;
    const LegSide side = legSideOfColumn(column);
    if (side == LegSide::Prelims && !currentEventHasPrelims()) {
        MsgBox(S(relaymsg::TimedFinal), vb::Critical, S(relaymsg::Reminder));
        return false;
    }
    GridArray& legs = LegArray;
    if (DragFromList == 1) {
        // A mark of any kind, this relay's own letter included, means that the athlete already
        // swims for the team in this event.
        if (!cellText(AthArray, DragBookmark, AthMarkColumn).isEmpty()) {
            MsgBox(S(relaymsg::TwoRelays));
            return false;
        }
        placeFromList(legs, AthArray, DragBookmark, legRow, side, MoveName, MoveLetter, MoveAthId);
    } else {
        // Column 1 is the name column of the prelims side.
        const LegSide from = DragLegCol == 1 ? LegSide::Prelims : LegSide::Finals;
        const int source = DragBookmark;
        // Onto an empty leg, a drag within one side is a move and clears the source. Between
        // prelims and finals it is a copy, so a prelims swimmer can be carried to the finals and
        // stay in both.
        if (legEmpty(legs, legRow, side)) {
            setLeg(legs, legRow, side, MoveName, MoveLetter, MoveAthId);
            if (from == side && source != legRow)
                clearLeg(legs, source, from, true);
        } else {
            // Onto a filled leg the two swimmers change places: dragging leg 2 onto leg 4 puts the
            // swimmer of leg 4 on leg 2. The target is read before it is overwritten.
            DropName = cellText(legs, legRow, LegNameColumn(side));
            DropLetter = cellText(legs, legRow, LegLetterColumn(side));
            DropAthId = legAthleteId(legs, legRow, side);
            const QVariant dropId = legs.value(legRow, LegIdColumn(side));
            setLeg(legs, legRow, side, MoveName, MoveLetter, MoveAthId);
            setLegCells(legs, source, from, DropName, DropLetter, dropId);
        }
    }
    // A copy or swap between the sides can put an athlete twice on one side, so duplicates are
    // cleared before the legs are stored.
    CheckDuplicates(legs);
    saverelaynames();
    return true;
}

// Places an athlete without a mark on the first leg that is empty or already theirs, in the
// prelims if the event has them. Only the grids change here; the next call of saverelaynames
// stores the leg. With all eight legs taken nothing happens.
void RelayEntriesScreen::athleteDoubleClicked(int athRow)
{
    if (athRow < 1 || athRow > AthArray.upperBound(1))
        return;
    if (!cellText(AthArray, athRow, AthMarkColumn).trimmed().isEmpty())
        return;
    MoveName = cellText(AthArray, athRow, AthNameColumn);
    MoveAthId = cellId(AthArray, athRow, AthCodeColumn);
    const LegSide side = currentEventHasPrelims() ? LegSide::Prelims : LegSide::Finals;
    for (int r = 1; r <= 8; ++r) {
        if (legAthleteId(LegArray, r, side) == MoveAthId || legEmpty(LegArray, r, side)) {
            setLeg(LegArray, r, side, MoveName, RelayLetter, MoveAthId);
            AthArray.setValue(athRow, AthMarkColumn, RelayLetter);
            return;
        }
    }
}

void RelayEntriesScreen::legDoubleClicked(int legRow, int column)
{
    if (removeLeg(LegArray, AthArray, legRow, column))
        saverelaynames();
}

// Places an athlete on the finals by typed code and tells the input field what to do next. No
// usable number gives Emptied, an athlete with a blank age column gives Kept, and an unknown code,
// a refused athlete or a placed one gives EmptiedRefocus.
RelayEntriesScreen::CodeOutcome RelayEntriesScreen::codeEntered(const QString& text)
{
    const qint32 code = RoundHalfEven(Val(text));
    if (code <= 0)
        return CodeOutcome::Emptied;
    MoveAthId = code;
    const int row = athleteRowOfCode(AthArray, code);
    if (row == 0)
        return CodeOutcome::EmptiedRefocus;
    // The athlete found is the one tested, not the list's current row.
    if (cellText(AthArray, row, AthAgeColumn).trimmed().isEmpty())
        return CodeOutcome::Kept;
    // The set was built from this team's relays when the grid was filled. The query also covers
    // other teams and legs stored since then.
    if (m_onOtherRelays.contains(code) || onAnotherRelay(RelayEvent, code, RelayEntryEid)) {
        MsgBox(S(relaymsg::TwoRelays));
        return CodeOutcome::EmptiedRefocus;
    }
    MoveName = cellText(AthArray, row, AthNameColumn);
    placeOnFinals(LegArray, AthArray, MoveName, RelayLetter, code);
    return CodeOutcome::EmptiedRefocus;
}

// A relay is entered either by time or by heat and lane, so opening one closes the other. Columns
// not named here, such as the team and the letter, cannot be typed into.
bool RelayEntriesSource::editable(int col) const
{
    const bool heatLane = meetState().HeatLaneEntry != 0;
    switch (col) {
    case EntryTimeColumn:
        return !heatLane;
    case EntryHeatColumn:
    case EntryLaneColumn:
        return heatLane;
    case EntrySubColumn:
    case EntryExhColumn:
    case EntryCourseColumn:
        return true;
    default:
        return false;
    }
}
