/*
 * Reads, stores, deletes, restores and merges the teams of the meet database, telling the director
 * of refusals and failures by message box. TeamValues carries the screen's texts; TeamScreenState
 * keeps the edited team (current) and the last one inserted (addedThisVisit) between calls, and
 * savedata chooses between update and insert by the first. Deleting copies a team with its
 * athletes and entries into the deleted... tables under their old numbers. Restoring brings them
 * back under new numbers, so relay legs and splits left behind must be linked again. Combining
 * hands one team's athletes and relays to another and drops the emptied team.
 */
#include "entries/teams.h"

#include "platform/db/database.h"
#include "platform/gridarray.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/syncids.h"
#include "store/updsql.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace updsql;
namespace m = teammsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// Comparison form of a text: surrounding blanks trimmed and letters upper-cased, so " Unattached "
// and "UNATTACHED" count as equal. The duplicate checks compare through it on both sides.
QString key(const QString& s)
{
    return TrimBlanks(s).toUpper();
}

constexpr const char* kUnattached = "UNATTACHED";

// The field list that copies rows of `from` into `to` by name: the fields of `from` in table order
// that `to` has too, without `from`'s first field (its key) when asked.
QString copyFields(Database& db, const QString& from, const QString& to, bool withoutKey)
{
    // Fields are matched by name, not position, so the two tables may order their columns
    // differently. The callers use the returned list twice, for the INSERT and for the SELECT,
    // which keeps both sides aligned. A field the target lacks is dropped from the copy.
    const std::vector<Column> source = columns(db, from);
    const std::vector<Column> target = columns(db, to);
    QStringList names;
    // Leaving out the first field assumes that the key is the first column of the table; the
    // database then gives the copied row a new number. Restoring uses this, while deleting copies
    // the key too so that the old numbers survive.
    for (size_t i = withoutKey ? 1 : 0; i < source.size(); ++i) {
        for (const Column& t : target) {
            if (t.name.compare(source[i].name, Qt::CaseInsensitive) == 0) {
                names << QLatin1Char('"') + source[i].name + QLatin1Char('"');
                break;
            }
        }
    }
    return names.join(QLatin1Char(','));
}

struct TeamKey {
    qint32 id = 0;
    QString name, initials, lsc;
};

// The table name goes into the SQL text itself, since SQL cannot bind a name as a parameter; pass
// fixed names only. The rowid order decides which of several matching teams sameTeam reports.
std::vector<TeamKey> teamKeys(Database& db, const QString& table)
{
    std::vector<TeamKey> out;
    for (const QVariantList& r :
         rows(db, QStringLiteral("SELECT TeamID, namee, INITIALS, LSC FROM %1 ORDER BY rowid").arg(table)))
        out.push_back({r.at(0).toInt(), text(r.at(1)), text(r.at(2)), text(r.at(3))});
    return out;
}

// The first team of `table` (other than `except`) whose name, initials and LSC all equal the boxes'.
std::optional<TeamKey> sameTeam(Database& db, const QString& table, const TeamValues& v, qint32 except)
{
    for (const TeamKey& t : teamKeys(db, table)) {
        // Zero means that no team is left out. savedata passes the team being edited, which would
        // otherwise be found as its own duplicate whenever it is saved unchanged.
        if (t.id == except && except != 0)
            continue;
        if (key(t.initials) == key(v.initials) && key(t.name) == key(v.name) && key(t.lsc) == key(v.lsc))
            return t;
    }
    return std::nullopt;
}

// The values are bound by position, so their order must stay that of kTeamColumns and of the SET
// list in savedata. A field added here needs its column and its placeholder in both statements.
QVariantList teamFields(const TeamValues& v)
{
    // Pasted or imported texts carry no control characters into records and frames.
    const auto c = [](const QString& t) { return BlankControlCharacters(t); };
    return {c(v.name),   c(v.initials.toUpper()),
            c(v.lsc),    c(v.addr1),
            c(v.addr2),  c(v.city),
            c(v.state),  c(v.zip),
            c(v.dphone), c(v.ephone),
            c(v.fax),    c(v.email)};
}

// Twelve columns; insertTeam appends dbid as the thirteenth, hence the 13 placeholders there.
const QString kTeamColumns =
    QStringLiteral("namee, INITIALS, LSC, Addr1, Addr2, City, State, ZIP, dphone, ephone, fax, Email");

// Inserts the team under the dbid that WithNewDbid hands to the lambda and returns the new TeamID.
// A DbError is not caught here: addTeam and savedata tell it in their own words.
qint32 insertTeam(const TeamValues& v)
{
    qint32 id = 0;
    WithNewDbid(QStringLiteral("teams"), [&](qint32 dbid) {
        Database& db = meetDatabase();
        QVariantList p = teamFields(v);
        p << dbid;
        db.execute(QStringLiteral("INSERT INTO teams (%1, dbid) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)")
                       .arg(kTeamColumns),
                   p);
        // Read right after the insert, because a further insert on the same connection would
        // replace this number. The rowid is taken as the TeamID.
        id = static_cast<qint32>(db.lastInsertRowId());
    });
    return id;
}

// ClearDivisions of the scoring set-up, after a team is deleted or restored.
void clearScoringDivisions()
{
    notifier().clearDivisions();
}

// The main window's counts follow a change of teams, athletes or entries.
void countsChanged()
{
    notifier().announce(&Notifier::countsChanged);
}

// A number typed into a merge box as a team number: a whole number of the 32-bit range, else none.
std::optional<qint32> teamNumber(double value)
{
    // 12 passes, while 12.5 differs from its truncated value and gives none; so does a NaN, which
    // never equals itself. The range is tested before the cast because converting a double outside
    // the range of qint32 is undefined behaviour.
    if (value != std::trunc(value) || value < -2147483648.0 || value > 2147483647.0)
        return std::nullopt;
    return static_cast<qint32>(value);
}

// No number gives an empty name, which combineTeamsAsked refuses along with a blank stored name.
// That refusal is what allows it to dereference both numbers afterwards.
QString teamName(Database& db, std::optional<qint32> team)
{
    if (!team)
        return {};
    return text(scalar(db, QStringLiteral("SELECT namee FROM teams WHERE TeamID = ?"), {*team}));
}

// The number comes back through the second argument, hence the local variables. Restored rows
// whose old dbid was positive receive such a number in place of it.
qint32 provisionalId(const char* table)
{
    QString t = L(table);
    qint32 id = 0;
    NewDbid(t, id);
    return id;
}

// What the director is told of a database failure, in the words of every other refusal (a lock
// reads as a lock); the statement goes to the log.
QString reason(const DbError& e)
{
    qWarning("team register: %s", qUtf8Printable(e.message()));
    return failureReason(e);
}

// A deletion that could not be logged stops the whole step; AddDeletion has told the director.
struct NotLogged {
};

// Throws rather than returning a flag, so that one failed log entry leaves the deletion loops and
// the transaction of deleteTeamAsked before its commit is reached.
void logDeletion(const QVariant& dbid, const char* entity)
{
    qint32 id = dbid.toInt();
    // A NULL dbid converts to 0 and ends here as well. Only a positive dbid marks a row that the
    // web service knows, so other rows have nothing to be logged.
    if (id <= 0)
        return;
    QString name = L(entity);
    if (!AddDeletion(id, name))
        throw NotLogged{};
}

} // namespace

const QStringList& lscCodes()
{
    // Built at the first call and kept, so the returned reference stays valid for the rest of the
    // program.
    static const QStringList codes =
        QStringLiteral("AD AK AM AR AZ BD CA CC CO CT FG FL GA GU HI IA IE IL IN KY LA LE MA "
                       "MD ME MI MN MR MS MT MV MW NC ND NE NI NJ NM NT OH OK OR OZ PC PN PV "
                       "SC SD SE SI SN SR ST UT VA WI WT WV WY")
            .split(QLatin1Char(' '));
    return codes;
}

bool isUnattachedTeam(const QString& name)
{
    return key(name) == QLatin1String(kUnattached);
}

// A cleared box holds one blank, not an empty string, which is why the checks on name, initials
// and city trim before testing for emptiness. State and LSC keep their values.
void blankTeamBoxes(TeamValues& v)
{
    for (QString* box :
         {&v.name, &v.initials, &v.addr1, &v.addr2, &v.city, &v.zip, &v.dphone, &v.ephone, &v.fax, &v.email})
        *box = QStringLiteral(" ");
}

// Fills the grid array with the teams in name order, rows counted from 1, and makes the first team
// the current one. With no teams, or after a failed read, the array still gets one row of blanks
// and state.current keeps its old value; the result tells the two cases apart, being false only
// after a failure.
bool loadteams(GridArray& rows, TeamScreenState& state)
{
    std::vector<QVariantList> teams;
    bool ok = true;
    try {
        // Qualified because the parameter `rows` hides the function of the same name.
        teams = updsql::rows(meetDatabase(),
                             QStringLiteral("SELECT TeamID, namee, INITIALS, LSC FROM teams ORDER BY namee"));
    } catch (const DbError& e) {
        MsgBox(L(m::ReadFailed).arg(reason(e)), vb::Critical);
        ok = false;
    }
    if (teams.empty()) {
        rows.redim(1, 1, TeamListId, TeamListLsc);
        for (int c = TeamListId; c <= TeamListLsc; ++c)
            rows.setValue(1, c, QStringLiteral(" "));
        return ok;
    }
    rows.redim(1, static_cast<int>(teams.size()), TeamListId, TeamListLsc);
    state.current = teams.front().at(0).toInt();
    for (size_t i = 0; i < teams.size(); ++i) {
        const QVariantList& t = teams[i];
        // The column constants index the record as well as the grid, so they must match the order
        // of the SELECT list. The id is passed on as it was read, the other columns as text.
        for (int c = TeamListId; c <= TeamListLsc; ++c)
            rows.setValue(static_cast<int>(i) + 1, c, c == TeamListId ? t.at(c) : QVariant(text(t.at(c))));
    }
    return ok;
}

// Fills the boxes from the stored team. v is written only once a row has been found, so after
// false it still holds what it held before. A team that does not exist gives false without a
// message, a failed read gives false with one.
bool getTeamData(qint32 team, TeamValues& v)
{
    std::vector<QVariantList> r;
    try {
        r = rows(
            meetDatabase(),
            QStringLiteral("SELECT namee, INITIALS, Addr1, Addr2, City, ZIP, dphone, ephone, fax, Email, "
                           "State, LSC FROM teams WHERE TeamID = ?"),
            {team});
    } catch (const DbError& e) {
        MsgBox(L(m::ReadFailed).arg(reason(e)), vb::Critical);
        return false;
    }
    if (r.empty())
        return false;
    const QVariantList& t = r.front();
    v.name = TrimBlanks(text(t.at(0)));
    v.initials = TrimBlanks(text(t.at(1)));
    // The pointers follow the SELECT list from its third field on: i = 0 reads field 2 (Addr1) and
    // i = 7 reads field 9 (Email). State and LSC come last in the list, as fields 10 and 11,
    // because they are treated differently.
    QString* boxes[] = {&v.addr1, &v.addr2, &v.city, &v.zip, &v.dphone, &v.ephone, &v.fax, &v.email};
    for (int i = 0; i < 8; ++i)
        *boxes[i] = text(t.at(2 + i));
    v.state = text(t.at(10)).toUpper();
    v.lsc = TrimBlanks(text(t.at(11)));
    return true;
}

// Inserts the boxes as a new team after checking for required fields and duplicates. Only a
// missing name or missing initials set the focus, the name first; a missing city or state is told
// by the same message with the focus left at None.
bool addTeam(const TeamValues& v, TeamScreenState& state, TeamFocus& focus)
{
    focus = TeamFocus::None;
    if (TrimBlanks(v.name).isEmpty() || TrimBlanks(v.initials).isEmpty() || TrimBlanks(v.city).isEmpty() ||
        v.state.isEmpty()) {
        MsgBox(L(m::Required), vb::Critical, L(m::StopTitle));
        if (TrimBlanks(v.name).isEmpty())
            focus = TeamFocus::Name;
        else if (TrimBlanks(v.initials).isEmpty())
            focus = TeamFocus::Initials;
        return false;
    }
    try {
        Database& db = meetDatabase();
        // Live teams are searched before deleted ones, so a team found in both is reported as a
        // live duplicate. A match among the deleted teams refuses the insert too, with its own
        // text.
        const std::pair<const char*, const char*> tables[] = {{"teams", m::DuplicateLive},
                                                              {"deletedteams", m::DuplicateDeleted}};
        // Inside this loop `reason` is the message text of the pair and hides the function
        // reason(), which the catch block below calls.
        for (const auto& [table, reason] : tables) {
            if (const auto t = sameTeam(db, L(table), v, 0)) {
                const QString text = L(reason) + QStringLiteral("\r\r") + key(v.initials) +
                                     QStringLiteral("  ") + key(v.name) + QLatin1Char('\r') +
                                     t->initials.toUpper() + QStringLiteral("  ") + t->name.toUpper() +
                                     QStringLiteral("\r\r") + L(m::DuplicateHint);
                MsgBox(text, vb::OKOnly, L(m::EditTitle));
                return false;
            }
        }
        // Only addedThisVisit is set, for newestTeam to find the team again; state.current is not
        // moved to the new team here.
        state.addedThisVisit = insertTeam(v);
    } catch (const DbError& e) {
        MsgBox(L(m::SaveFailed).arg(reason(e)), vb::Critical);
        return false;
    }
    countsChanged();
    return true;
}

// Stores the boxes into the current team, or as a new team when there is none. A blank name or
// blank initials give false without a message, unlike in addTeam, so a caller that wants the
// director told must do it itself, as combineTeamsAsked does.
bool savedata(const TeamValues& v, TeamScreenState& state)
{
    if (TrimBlanks(v.name).isEmpty() || TrimBlanks(v.initials).isEmpty())
        return false;
    try {
        Database& db = meetDatabase();
        // The other teams; with no current team (the boxes hold a new one) every team is another.
        if (const auto t = sameTeam(db, QStringLiteral("teams"), v, state.current)) {
            const QString text = L(m::SameTeams) + QStringLiteral("\r\r") + key(v.initials) +
                                 QStringLiteral("  ") + key(v.name) + QStringLiteral("  ") + v.lsc +
                                 QStringLiteral("\r\r") + t->initials.toUpper() + QStringLiteral("  ") +
                                 t->name.toUpper() + QStringLiteral("  ") + t->lsc + QStringLiteral("\r\r") +
                                 L(m::SameTeamsHint);
            MsgBox(text, vb::Critical, L(m::SameTeamsTitle));
            return false;
        }
        Transaction txn(db);
        // The current team is looked up again because its row may have gone since it was loaded.
        // An UPDATE would then match no row and lose the typed values without an error; the insert
        // branch keeps them as a new team.
        const bool exists =
            state.current != 0 &&
            !scalar(db, QStringLiteral("SELECT TeamID FROM teams WHERE TeamID = ?"), {state.current})
                 .isNull();
        // Held back until the commit, so that a failed save does not leave state pointing to a
        // team that was never stored.
        qint32 inserted = 0;
        if (exists) {
            QVariantList p = teamFields(v);
            p << state.current;
            db.execute(
                QStringLiteral("UPDATE teams SET namee = ?, INITIALS = ?, LSC = ?, Addr1 = ?, Addr2 = ?, "
                               "City = ?, State = ?, ZIP = ?, dphone = ?, ephone = ?, fax = ?, "
                               "Email = ?, haschanged = -1 WHERE TeamID = ?"),
                p);
        } else {
            inserted = insertTeam(v);
        }
        // Reaches beyond the current team: whichever teams have a NULL or blank LSC take the one
        // in the boxes. It runs in the same transaction, after the team's own row has been
        // written.
        db.execute(QStringLiteral("UPDATE teams SET LSC = ? WHERE TRIM(COALESCE(LSC, ''), ' ') = ''"),
                   {v.lsc});
        txn.commit();
        if (inserted != 0) {
            // The boxes now edit the team just inserted, so a second save updates it.
            state.current = inserted;
            state.addedThisVisit = inserted;
            countsChanged();
        }
    } catch (const DbError& e) {
        MsgBox(L(m::SaveFailed).arg(reason(e)), vb::Critical);
        return false;
    }
    return true;
}

// Gives the number and initials of the team added during this visit. If there was none, or its row
// is gone, the highest TeamID is taken instead. Both outputs keep their values when there are no
// teams or the read fails.
void newestTeam(const TeamScreenState& state, QString& initial, qint32& Teamnum)
{
    try {
        Database& db = meetDatabase();
        std::vector<QVariantList> r;
        if (state.addedThisVisit != 0)
            r = rows(db, QStringLiteral("SELECT TeamID, INITIALS FROM teams WHERE TeamID = ?"),
                     {state.addedThisVisit});
        if (r.empty())
            r = rows(db, QStringLiteral("SELECT TeamID, INITIALS FROM teams ORDER BY TeamID DESC LIMIT 1"));
        if (r.empty())
            return;
        Teamnum = r.front().at(0).toInt();
        initial = text(r.front().at(1));
    } catch (const DbError& e) {
        MsgBox(L(m::ReadFailed).arg(reason(e)), vb::Critical);
    }
}

// Moves the team, its athletes and their entries into the recycle tables in one transaction. The
// rows of relaynames and splits are not touched and go on carrying the old numbers;
// restoreTeamAsked relies on that to link them again. A DbError goes up to the caller.
void DeleteStore(qint32& teamnumber, qint16& ctr)
{
    Database& db = meetDatabase();
    Transaction txn(db);
    const QVariantList team{teamnumber};
    // The copies keep their key fields (last argument false), because a restore finds athletes by
    // the old team number and entries by the old athlete number.
    exec(db,
         QStringLiteral("INSERT INTO deletedteams (%1) SELECT %1 FROM teams WHERE TeamID = ?")
             .arg(copyFields(db, QStringLiteral("teams"), QStringLiteral("deletedteams"), false)),
         team);
    const auto athletes =
        rows(db, QStringLiteral("SELECT ID FROM athletes WHERE Club = ? ORDER BY rowid"), team);
    if (!athletes.empty()) {
        // Set only when the team has athletes, so the caller must give ctr a value beforehand. The
        // count is held at 32767, the largest qint16: 40000 athletes would be reported as 32767.
        // Relay-team rows are counted too, as they are rows of athletes.
        ctr = static_cast<qint16>(qMin<size_t>(athletes.size(), 32767));
        const QString entryFields =
            copyFields(db, QStringLiteral("entries"), QStringLiteral("deletedentries"), false);
        for (const QVariantList& a : athletes)
            exec(db,
                 QStringLiteral("INSERT INTO deletedentries (%1) SELECT %1 FROM entries WHERE AthleteID = ? "
                                "ORDER BY rowid")
                     .arg(entryFields),
                 {a.at(0)});
    }
    exec(db,
         QStringLiteral(
             "INSERT INTO deletedathletes (%1) SELECT %1 FROM athletes WHERE Club = ? ORDER BY rowid")
             .arg(copyFields(db, QStringLiteral("athletes"), QStringLiteral("deletedathletes"), false)),
         team);
    // Entries go before athletes, since the subquery finds them through the athletes' Club. In the
    // reverse order it would select nothing and the entries would be left behind without an
    // athlete.
    exec(db,
         QStringLiteral("DELETE FROM entries WHERE AthleteID IN (SELECT ID FROM athletes WHERE Club = ?)"),
         team);
    // Relay-team rows go too: the recycle tables hold them, and a restore brings them back.
    exec(db, QStringLiteral("DELETE FROM athletes WHERE Club = ?"), team);
    exec(db, QStringLiteral("DELETE FROM teams WHERE TeamID = ?"), team);
    txn.commit();
}

// Asks twice, logs the rows for the sync, then lets DeleteStore move them. The boxes in v are only
// checked for a name and initials; what is deleted and named in the questions comes from the
// database by team number.
bool deleteTeamAsked(qint32 team, const TeamValues& v, TeamFocus& focus)
{
    focus = TeamFocus::None;
    // Deleting is reserved to the user at level 1; anyone else is refused before the boxes or the
    // database are looked at.
    if (meetState().NetworkUserLevel != 1) {
        MsgBox(L(m::OnlyUserOne), vb::OKOnly, L(m::ReminderTitle));
        return false;
    }
    if (TrimBlanks(v.name).isEmpty() || TrimBlanks(v.initials).isEmpty()) {
        MsgBox(L(m::NameAndInitials), vb::Critical, L(m::StopTitle));
        focus = TrimBlanks(v.name).isEmpty() ? TeamFocus::Name : TeamFocus::Initials;
        return false;
    }
    try {
        Database& db = meetDatabase();
        const QVariant stored =
            scalar(db, QStringLiteral("SELECT namee FROM teams WHERE TeamID = ?"), {team});
        // A team that is already gone counts as deleted: true comes back although nothing was
        // written and no change was announced.
        if (stored.isNull()) {
            MsgBox(L(m::TeamGone), vb::Exclamation);
            return true;
        }
        const QString name = text(stored);
        // The stored name decides, not the one in the boxes, so retyping the name does not get
        // round this rule.
        if (isUnattachedTeam(name)) {
            MsgBox(L(m::CannotDeleteUnattached), vb::Critical, L(m::ReminderTitle));
            return false;
        }
        const int count =
            scalar(db, QStringLiteral("SELECT COUNT(*) FROM athletes WHERE Club = ?"), {team}).toInt();
        // "No" is the default button in both questions, so pressing Enter by habit deletes
        // nothing.
        if (MsgBox(L(m::DeleteQuestion).arg(name, QString::number(count)),
                   vb::YesNo | vb::DefaultButton2 | vb::Critical, L(m::DeleteTitle)) != vb::Yes)
            return false;
        if (MsgBox(L(m::Sure), vb::YesNo | vb::DefaultButton2 | vb::Question, L(m::SureTitle)) != vb::Yes)
            return false;

        // Starting value for DeleteStore, which leaves it alone when the team has no athletes; the
        // closing message then says 0.
        qint16 ctr = static_cast<qint16>(qMin(count, 32767));
        {
            // The block ends the transaction before the closing message appears, so the database
            // is not held while the director reads it. Logging comes before DeleteStore because
            // the dbid values are read from the live rows, which it removes.
            Transaction txn(db);
            // Rows the web service knows are logged, so the next sync removes them there too.
            logDeletion(scalar(db, QStringLiteral("SELECT dbid FROM teams WHERE TeamID = ?"), {team}),
                        DeletedTeam);
            // Relay-team rows are left out here, their entries being logged as relay entries
            // below. COALESCE is needed because comparing a NULL IR with 'R' gives NULL, and that
            // swimmer would be skipped.
            for (const QVariantList& a :
                 rows(db,
                      QStringLiteral("SELECT dbid FROM athletes WHERE Club = ? AND COALESCE(IR, '') <> 'R' "
                                     "ORDER BY rowid"),
                      {team}))
                logDeletion(a.at(0), DeletedSwimmer);
            for (const QVariantList& e :
                 rows(db,
                      QStringLiteral("SELECT entries.dbid, athletes.IR FROM entries JOIN athletes ON "
                                     "athletes.ID = entries.AthleteID WHERE athletes.Club = ? "
                                     "ORDER BY entries.rowid"),
                      {team}))
                logDeletion(e.at(0), text(e.at(1)).toUpper() == QLatin1String("R") ? DeletedRelayEntry
                                                                                   : DeletedIndividualEntry);
            qint32 number = team;
            DeleteStore(number, ctr);
            txn.commit();
        }
        MsgBox(L(m::Deleted).arg(QString::number(ctr), name), vb::Information, L(m::DeletedTitle));
    } catch (const NotLogged&) {
        return false;
    } catch (const DbError& e) {
        MsgBox(L(m::DeleteFailed).arg(reason(e)), vb::Critical);
        return false;
    }
    countsChanged();
    clearScoringDivisions();
    return true;
}

// Builds lines of 30 + 6 + 10 + 10 = 56 characters: name, initials, LSC and team number.
// restoreTeamAsked cuts the chosen line at these positions, so the widths must be changed in both
// places together. A failed read returns an empty list without the message for no deleted teams.
QStringList offerDeletedTeams()
{
    QStringList lines;
    try {
        for (const QVariantList& r :
             rows(meetDatabase(),
                  QStringLiteral("SELECT namee, INITIALS, LSC, TeamID FROM deletedteams ORDER BY rowid")))
            lines << fixWidth(text(r.at(0)), 30) + fixWidth(text(r.at(1)), 6) + fixWidth(text(r.at(2)), 10) +
                         fixWidth(text(r.at(3)), 10);
    } catch (const DbError& e) {
        MsgBox(L(m::ReadFailed).arg(reason(e)), vb::Critical);
        return {};
    }
    if (lines.isEmpty())
        MsgBox(L(m::NoDeletedTeams));
    return lines;
}

// Brings back the team of a line from offerDeletedTeams with new numbers, as the old ones may have
// been given to other rows since. The order is: insert the team, collect the links under the old
// numbers, insert athletes and entries while moving their links, then empty the recycle tables,
// all before one commit.
bool restoreTeamAsked(const QString& line)
{
    const QString padded = fixWidth(line, 56);
    // The number starts after 30 + 6 + 10 characters, at position 46. Padding the line to 56
    // beforehand allows for one whose trailing blanks were lost.
    const qint32 old = ValInt(padded.mid(46, 10));
    const QString name = TrimBlanks(padded.mid(0, 30));
    const QString initials = TrimBlanks(padded.mid(30, 6));
    if (MsgBox(L(m::RestoreQuestion).arg(name), vb::YesNo, L(m::RestoreTitle)) == vb::No)
        return false;
    try {
        Database& db = meetDatabase();
        // Name and initials alone decide here; unlike in sameTeam, a different LSC does not make
        // it another team.
        for (const TeamKey& t : teamKeys(db, QStringLiteral("teams"))) {
            if (key(t.name) == key(name) && key(t.initials) == key(initials)) {
                MsgBox(L(m::AlreadyThere).arg(name, initials), vb::Critical, L(m::ReminderTitle));
                return false;
            }
        }

        BusyPointer busy;
        Transaction txn(db);
        // The same old number can be in deletedteams more than once; MIN(rowid) takes the first
        // such row, so that a single team is inserted. No row means that the line shown to the
        // director is out of date.
        const int inserted = db.execute(
            QStringLiteral("INSERT INTO teams (%1) SELECT %1 FROM deletedteams WHERE rowid = "
                           "(SELECT MIN(rowid) FROM deletedteams WHERE TeamID = ?)")
                .arg(copyFields(db, QStringLiteral("teams"), QStringLiteral("deletedteams"), true)),
            {old});
        if (inserted == 0) {
            MsgBox(L(m::RestoreLost), vb::Critical, L(m::RestoreLostTitle));
            return false;
        }
        const qint32 newTeam = static_cast<qint32>(db.lastInsertRowId());
        // A row the web service knew comes back as a new one for the next sync.
        if (scalar(db, QStringLiteral("SELECT dbid FROM teams WHERE TeamID = ?"), {newTeam}).toInt() > 0)
            exec(db, QStringLiteral("UPDATE teams SET dbid = ?, haschanged = -1 WHERE TeamID = ?"),
                 {provisionalId("teams"), newTeam});

        // Links are collected before any is changed, so an old number never meets a new one.
        const auto athletes =
            rows(db,
                 QStringLiteral("SELECT rowid, ID, IR, dbid FROM deletedathletes WHERE Club = ? "
                                "ORDER BY ID, rowid"),
                 {old});
        const auto entries = rows(
            db,
            QStringLiteral("SELECT rowid, EID, AthleteID, dbid, EVENT FROM deletedentries WHERE AthleteID IN "
                           "(SELECT ID FROM deletedathletes WHERE Club = ?) ORDER BY rowid"),
            {old});
        QHash<qint32, QVariantList> legsOfSwimmer; // old athlete ID -> relaynames rowids
        QHash<qint32, QVariantList> legsOfRelay;   // old entry EID -> relaynames rowids
        // Returns the rowids of the legs whose given field holds this number. Rowids are kept
        // because they stay the same while namee and RelayID are rewritten below. The field name
        // goes into the SQL text, so it must be a fixed one.
        auto legs = [&](const char* field, qint32 id) {
            QVariantList out;
            for (const QVariantList& r :
                 rows(db, QStringLiteral("SELECT rowid FROM relaynames WHERE %1 = ?").arg(L(field)), {id}))
                out << r.at(0);
            return out;
        };
        QHash<qint32, bool> isRelay;
        for (const QVariantList& a : athletes) {
            const qint32 id = a.at(1).toInt();
            legsOfSwimmer.insert(id, legs("namee", id));
            isRelay.insert(id, text(a.at(2)).toUpper() == QLatin1String("R"));
        }
        // RelayID holds the EID of a relay's entry, not the number of its athletes row, so these
        // legs are collected per entry and only for relay-team rows.
        for (const QVariantList& e : entries) {
            if (isRelay.value(e.at(2).toInt()))
                legsOfRelay.insert(e.at(1).toInt(), legs("RelayID", e.at(1).toInt()));
        }
        // The splits of the deleted swims, which the delete left under the old athlete numbers; a
        // number taken since by a swimmer entered in the same event keeps that swimmer's splits.
        QHash<qint32, QVariantList> splitsOfAthlete; // old athlete ID -> splits rowids
        for (const QVariantList& e : entries) {
            const qint32 athlete = e.at(2).toInt();
            for (const QVariantList& r : rows(
                     db,
                     QStringLiteral("SELECT rowid FROM splits WHERE ATHLETE = ? AND EVENT = ? AND NOT EXISTS "
                                    "(SELECT 1 FROM entries WHERE entries.AthleteID = splits.ATHLETE AND "
                                    "entries.EVENT = splits.EVENT) ORDER BY rowid"),
                     {athlete, e.at(4)}))
                splitsOfAthlete[athlete] << r.at(0);
        }
        // A result the web service knew comes back under a provisional id below both result pools,
        // as the results save gives them.
        qint32 nextResultId = -1;
        // One below the lowest id in use, and never above -1. With lowest ids of -4 and -2 it
        // gives min(0, -4, -2) - 1 = -5; with none stored, or only positive ones, it gives -1.
        // IFNULL is needed because SQLite's min() of several values is NULL as soon as one of them
        // is.
        for (const QVariantList& r :
             rows(db, QStringLiteral("SELECT min(0, ifnull((SELECT min(PrelimResultDBID) FROM entries), 0), "
                                     "ifnull((SELECT min(FinalResultDBID) FROM entries), 0)) - 1")))
            nextResultId = r.at(0).toInt();

        const QString athleteFields =
            copyFields(db, QStringLiteral("athletes"), QStringLiteral("deletedathletes"), true);
        // Old athlete number to new one, filled while the athletes are inserted and read when the
        // entries follow. The athletes must therefore come first.
        QHash<qint32, qint32> newAthlete;
        for (const QVariantList& a : athletes) {
            const qint32 oldId = a.at(1).toInt();
            // A relay-team row an earlier deletion left behind goes, so the team is not there twice.
            if (isRelay.value(oldId))
                exec(db,
                     QStringLiteral("DELETE FROM athletes WHERE ID = ? AND Club = ? AND IR = 'R' AND NOT "
                                    "EXISTS (SELECT 1 FROM entries WHERE entries.AthleteID = athletes.ID)"),
                     {oldId, old});
            exec(db,
                 QStringLiteral("INSERT INTO athletes (%1) SELECT %1 FROM deletedathletes WHERE rowid = ?")
                     .arg(athleteFields),
                 {a.at(0)});
            const qint32 id = static_cast<qint32>(db.lastInsertRowId());
            newAthlete.insert(oldId, id);
            // The copied row still carries the old team number, which may by now belong to another
            // team, so it is moved to the restored team at once.
            exec(db, QStringLiteral("UPDATE athletes SET Club = ? WHERE ID = ?"), {newTeam, id});
            if (a.at(3).toInt() > 0)
                exec(db, QStringLiteral("UPDATE athletes SET dbid = ?, haschanged = -1 WHERE ID = ?"),
                     {provisionalId("athletes"), id});
            for (const QVariant& leg : legsOfSwimmer.value(oldId))
                exec(db, QStringLiteral("UPDATE relaynames SET namee = ? WHERE rowid = ?"), {id, leg});
            for (const QVariant& split : splitsOfAthlete.value(oldId))
                exec(db, QStringLiteral("UPDATE splits SET ATHLETE = ? WHERE rowid = ?"), {id, split});
        }

        const QString entryFields =
            copyFields(db, QStringLiteral("entries"), QStringLiteral("deletedentries"), true);
        for (const QVariantList& e : entries) {
            exec(db,
                 QStringLiteral("INSERT INTO entries (%1) SELECT %1 FROM deletedentries WHERE rowid = ?")
                     .arg(entryFields),
                 {e.at(0)});
            // The entry's new number is needed for the updates below, and must be read before
            // provisionalId or another insert can run.
            const qint32 eid = static_cast<qint32>(db.lastInsertRowId());
            exec(db, QStringLiteral("UPDATE entries SET AthleteID = ? WHERE EID = ?"),
                 {newAthlete.value(e.at(2).toInt()), eid});
            if (e.at(3).toInt() > 0)
                exec(db, QStringLiteral("UPDATE entries SET dbid = ?, haschanged = -1 WHERE EID = ?"),
                     {provisionalId("entries"), eid});
            for (const QVariant& leg : legsOfRelay.value(e.at(1).toInt()))
                exec(db, QStringLiteral("UPDATE relaynames SET RelayID = ? WHERE rowid = ?"), {eid, leg});
            // Both pools share one counter, so two results never get the same provisional id:
            // starting at -5, an entry with both results known takes -5 for the prelim and -6 for
            // the final. A result id of 0 or below is kept as copied.
            for (const char* pool : {"PrelimResult", "FinalResult"}) {
                const QString column = L(pool);
                if (scalar(db, QStringLiteral("SELECT %1DBID FROM entries WHERE EID = ?").arg(column), {eid})
                        .toInt() > 0)
                    exec(db,
                         QStringLiteral("UPDATE entries SET %1DBID = ?, %1HasChanged = -1 WHERE EID = ?")
                             .arg(column),
                         {nextResultId--, eid});
            }
        }

        // The restored legs name the team by its number, which is now the new one.
        QVariantList restoredLegs;
        for (const QVariantList& l : std::as_const(legsOfSwimmer))
            restoredLegs << l;
        for (const QVariantList& l : std::as_const(legsOfRelay))
            restoredLegs << l;
        // The condition on the old team number leaves alone a leg that has meanwhile been given to
        // another team.
        for (const QVariant& leg : restoredLegs)
            exec(db, QStringLiteral("UPDATE relaynames SET Team = ? WHERE rowid = ? AND Team = ?"),
                 {newTeam, leg, old});
        // Must run before deletedathletes is emptied, as the subquery finds the entries through
        // it. Otherwise they would stay behind and could be picked up by a later restore of an
        // athlete with the same number.
        exec(db,
             QStringLiteral("DELETE FROM deletedentries WHERE AthleteID IN "
                            "(SELECT ID FROM deletedathletes WHERE Club = ?)"),
             {old});
        exec(db, QStringLiteral("DELETE FROM deletedteams WHERE TeamID = ?"), {old});
        exec(db, QStringLiteral("DELETE FROM deletedathletes WHERE Club = ?"), {old});
        txn.commit();
    } catch (const DbError& e) {
        MsgBox(L(m::RestoreFailed).arg(reason(e)), vb::Critical);
        return false;
    }
    MsgBox(L(m::Restored));
    countsChanged();
    clearScoringDivisions();
    return true;
}

namespace
{
// One relay team row of the first team of a combine, with its relay entries.
struct MovedRelay {
    qint32 id = 0;
    QString letter, age, sex; // trimmed; the letter upper-cased
    struct Entry {
        qint32 eid = 0;
        int event = 0;
        QString sub;
        bool multiAge = false;
    };
    QList<Entry> entries;
};

// Reads the relays and their entries completely into memory, so the caller can change
// athletes.Club without altering a query it is still stepping through. multiAge is true when the
// entry's event has at least one events row marked 'YES'.
QList<MovedRelay> relaysOf(Database& db, qint32 team)
{
    QList<MovedRelay> relays;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT ID, First, AGE, SEX FROM athletes WHERE Club = ? AND IR = 'R' ORDER BY ID"),
        {team});
    for (; !rs.eof(); rs.moveNext()) {
        MovedRelay r{rs.field(0).toInt(),
                     key(text(rs.field(1))),
                     TrimBlanks(text(rs.field(2))),
                     TrimBlanks(text(rs.field(3))),
                     {}};
        Recordset en = db.openRecordset(
            QStringLiteral(
                "SELECT EID, EVENT, SUBB, (SELECT COUNT(*) FROM events WHERE EVENTNUM = entries.EVENT "
                "AND upper(trim(multiage)) = 'YES') FROM entries WHERE ATHLETEID = ? ORDER BY EID"),
            {r.id});
        for (; !en.eof(); en.moveNext())
            r.entries << MovedRelay::Entry{en.field(0).toInt(), en.field(1).toInt(),
                                           TrimBlanks(text(en.field(2))), en.field(3).toInt() > 0};
        relays << r;
    }
    return relays;
}

// Whether the kept team has a relay of this letter in the entry's event, told apart as the relay
// screen tells its relays apart: in a masters meet also by age group and gender, in a multi-age
// event by sub event.
bool letterTaken(Database& db, qint32 team, const MovedRelay& r, const MovedRelay::Entry& e,
                 const QString& letter)
{
    // The letter is compared with the stored one trimmed and upper-cased, so pass it in that form.
    // Conditions and parameters are appended in step because they are bound by position. In a
    // masters meet the multi-age rule is not looked at.
    QString sql =
        QStringLiteral("SELECT COUNT(*) FROM athletes INNER JOIN entries ON entries.ATHLETEID = "
                       "athletes.ID WHERE athletes.Club = ? AND athletes.IR = 'R' AND athletes.ID <> ? "
                       "AND entries.EVENT = ? AND upper(trim(athletes.First)) = ?");
    Params params{team, r.id, e.event, letter};
    if (meetState().MastersMeet != 0) {
        sql += QStringLiteral(
            " AND trim(coalesce(athletes.AGE, '')) = ? AND trim(coalesce(athletes.SEX, '')) = ?");
        params << r.age << r.sex;
    } else if (e.multiAge) {
        sql += QStringLiteral(" AND trim(coalesce(entries.SUBB, '')) = ?");
        params << e.sub;
    }
    return scalar(db, sql, params).toInt() > 0;
}

// One event in which the letter is taken is enough, since a relay carries a single letter for all
// its entries. A relay without entries clashes with nothing and keeps its letter.
bool clashes(Database& db, qint32 team, const MovedRelay& r, const QString& letter)
{
    for (const MovedRelay::Entry& e : r.entries)
        if (letterTaken(db, team, r, e, letter))
            return true;
    return false;
}

// The letter the relay screen proposes for the team in the relay's events: the one after the
// highest letter the team has there; past Z, the first letter of A to Z free in all of them.
QString nextLetter(Database& db, qint32 team, const MovedRelay& r)
{
    // The highest first letter over all the relay's events counts: with A and B in one event and
    // only A in another, C is proposed for both. Without any relay there, highest stays 0 and A is
    // proposed.
    char16_t highest = 0;
    for (const MovedRelay::Entry& e : r.entries) {
        const QString top = text(scalar(
            db,
            QStringLiteral(
                "SELECT max(upper(substr(trim(athletes.First), 1, 1))) FROM athletes INNER JOIN entries "
                "ON entries.ATHLETEID = athletes.ID WHERE athletes.Club = ? AND athletes.IR = 'R' AND "
                "entries.EVENT = ?"),
            {team, e.event}));
        if (!top.isEmpty())
            highest = std::max(highest, top.at(0).unicode());
    }
    const QChar proposed(highest == 0 ? u'A' : char16_t(highest + 1));
    // After Z the next character is '[', which lies above 'Z' and leads to the search for a gap.
    // If A and Z are taken in the relay's events, that search gives B.
    if (proposed.unicode() <= 'Z')
        return QString(proposed);
    for (char c = 'A'; c <= 'Z'; ++c)
        if (!clashes(db, team, r, QString(QLatin1Char(c))))
            return QString(QLatin1Char(c));
    return r.letter; // every letter taken: the seeding check tells the clash
}

// Moves the first team's relays to the second; a relay whose letter the second team already has in
// its event gets the next letter, on its row and its legs, both marked changed for the sync. Relays
// that clash with nothing move first, so they keep their letters. Returns the lines that tell the
// new letters.
QStringList moveRelaysLettered(Database& db, qint32 first, qint32 second)
{
    QList<MovedRelay> clashing;
    for (const MovedRelay& r : relaysOf(db, first)) {
        // Tested against the second team as it stands at this moment, including relays moved
        // earlier in this loop. Two relays of the first team with the same letter in the same
        // event therefore do not both slip through.
        if (clashes(db, second, r, r.letter))
            clashing << r;
        else
            exec(db, QStringLiteral("UPDATE athletes SET Club = ? WHERE ID = ?"), {second, r.id});
    }
    QStringList told;
    for (const MovedRelay& r : std::as_const(clashing)) {
        // Worked out one relay at a time, after the previous one has been stored. If the second
        // team has A and B in an event and the first team brings A and B too, the first becomes C;
        // the next call then sees C and gives D.
        const QString letter = nextLetter(db, second, r);
        exec(db, QStringLiteral("UPDATE athletes SET Club = ?, First = ?, HASCHANGED = -1 WHERE ID = ?"),
             {second, letter, r.id});
        for (const MovedRelay::Entry& e : r.entries) {
            exec(db, QStringLiteral("UPDATE entries SET HASCHANGED = -1 WHERE EID = ?"), {e.eid});
            exec(db, QStringLiteral("UPDATE relaynames SET LETTER = ? WHERE RELAYID = ?"), {letter, e.eid});
            // Adds a line per entry, so a relay in two events is told twice, with the same old and
            // new letters.
            told << L(m::CombineReletteredLine).arg(e.event).arg(r.letter, letter);
        }
    }
    return told;
}
} // namespace

// Merges the first team into the second and deletes the first. The boxes are saved before anything
// is asked, so a No further on stops the merge but leaves that save in place.
bool combineTeamsAsked(const QString& firstId, const QString& secondId, const TeamValues& v,
                       TeamScreenState& state, TeamFocus& focus)
{
    focus = TeamFocus::None;
    savedata(v, state);
    if (TrimBlanks(v.name).isEmpty() || TrimBlanks(v.initials).isEmpty()) {
        MsgBox(L(m::NameAndInitials), vb::Critical, L(m::StopTitle));
        focus = TrimBlanks(v.name).isEmpty() ? TeamFocus::Name : TeamFocus::Initials;
        return false;
    }
    MsgBox(L(m::CombineExplained), vb::Information, L(m::ReminderTitle));
    const double a = Val(firstId);
    const double b = Val(secondId);
    // Two equal numbers name one team: combining it into itself would only delete it.
    if (a == 0 || b == 0 || a == b) {
        MsgBox(L(m::CombineIds), vb::Critical, L(m::ReminderTitle));
        return false;
    }
    const std::optional<qint32> first = teamNumber(a);
    const std::optional<qint32> second = teamNumber(b);
    QStringList relettered;
    QString secondName;
    try {
        Database& db = meetDatabase();
        const QString firstName = teamName(db, first);
        secondName = teamName(db, second);
        // Also catches numbers that cannot be a team, such as 12.5: teamNumber gives none and its
        // name is empty. Past this point both numbers hold a value, which the dereferences in the
        // transaction depend on.
        if (TrimBlanks(firstName).isEmpty() || TrimBlanks(secondName).isEmpty()) {
            MsgBox(L(m::CombineNames), vb::Critical, L(m::CombineNamesTitle));
            return false;
        }
        // The same question is put twice with a different first line, and both must be answered
        // Yes; No is the default button.
        for (const char* line : {m::CombineFirstLine, m::CombineSecondLine}) {
            if (MsgBox(L(m::CombineQuestion).arg(L(line), firstName, secondName),
                       vb::YesNo | vb::DefaultButton2 | vb::Critical, L(m::CombineTitle)) != vb::Yes)
                return false;
        }
        Transaction txn(db);
        // Has to come before the general move of the athletes. Once the relays carried the second
        // team's number they could no longer be told from its own, and clashing letters would go
        // unnoticed.
        relettered = moveRelaysLettered(db, *first, *second);
        // Moves whoever is left, which after the relays means the swimmers. The team row is
        // deleted only after this, so no athlete is left pointing to a missing team.
        exec(db, QStringLiteral("UPDATE athletes SET Club = ? WHERE Club = ?"), {*second, *first});
        // The legs go with their relays, which now belong to the second team.
        exec(db, QStringLiteral("UPDATE relaynames SET Team = ? WHERE Team = ?"), {*second, *first});
        exec(db, QStringLiteral("DELETE FROM teams WHERE TeamID = ?"), {*first});
        txn.commit();
        secondName = TrimBlanks(teamName(db, second));
    } catch (const DbError& e) {
        MsgBox(L(m::CombineFailed).arg(reason(e)), vb::Critical);
        return false;
    }
    countsChanged();
    // Shown after the commit, and only when at least one relay had to change its letter.
    if (!relettered.isEmpty())
        MsgBox(L(m::CombineRelettered).arg(secondName, relettered.join(QLatin1Char('\r'))), vb::Information,
               L(m::CombinedTitle));
    return true;
}
