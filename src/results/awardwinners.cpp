/*
 * Finds the winners of one label pass and turns them into label rows. candidateQuery builds the
 * SELECT for the label choice, readCandidates runs it and fills the list, and selectWinners walks
 * that list in query order, leaving the finished row to buildLabelRow. Part of the limit on places
 * sits in the query and part in the walk, so the sort order and the walk must be changed together.
 * WinnerPassState carries the division and the counters from one call to the next, so the caller
 * sets the division to 0 before a new series of division passes.
 */
#include "results/awardwinners.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "results/places.h"

#include <QSet>

namespace
{

// An empty set matches nothing, and the null character matches no set because the walk ends there.
bool oneOf(QChar c, const char* set)
{
    for (const char* p = set; *p; ++p)
        if (c == QLatin1Char(*p))
            return true;
    return false;
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Begins with AND, so it can only follow a condition already in place. Without coalesce a NULL in
// either column would make the comparison NULL and drop the entry.
const QString Live = QStringLiteral(" AND coalesce(entries.scr, 0) <> -1 AND coalesce(entries.bonus, 0) <> -1");

// A diving personal best the query found: the final a score, the seed a score or the no-time seed
// (which the query takes only with "Count seed NT for Best Times").
bool divingBestCounts(const QString& final, const QString& seed)
{
    return scoringResult(final, true) && (Val(seed) == 9999.55 || scoringResult(seed, true));
}

} // namespace

// Each question mark gets its parameter at the moment its condition is added, and the two must
// stay in step. For choice 1 in a multi-age event without classes, sub age group 2 and 8 places,
// the parameters are the event, 2 and 8.
CandidateQuery candidateQuery(const WinnerPassInput& in, qint16 highestHeat)
{
    CandidateQuery q;
    const QString roundHeat = in.prelimsRound ? QStringLiteral("entries.prelimheat") : QStringLiteral("entries.finalheat");
    const QString roundPlace =
        in.prelimsRound ? QStringLiteral("entries.prelimplace") : QStringLiteral("entries.finalplace");
    QString where = QStringLiteral(" WHERE entries.event = ?");
    q.params << int(in.event);
    QString order;
    const QChar opt = in.option;
    // Choice 8 is tested ahead of blank labels, so a personal-best run keeps its conditions even
    // when blank labels were accepted.
    if (opt == QLatin1Char('8')) {
        where += Live;
        if (in.multiAge) {
            where += QStringLiteral(" AND entries.multi = ?");
            q.params << int(in.subGroup);
        }
        if (in.diving) {
            // A diver's best is a score above her seed score; the diving codes are left out as the
            // candidates are read (divingBestCounts).
            where += QStringLiteral(" AND val(entries.finaltime) > 0 AND val(entries.finaltime) < 9999 AND ((val("
                                    "entries.seedtime) > 0 AND val(entries.seedtime) < 9999 AND "
                                    "val(entries.finaltime) > val(entries.seedtime))");
            // Must stand inside the bracket opened above and closed below. Outside it, the OR
            // would let in entries of other events.
            if (in.ntCounts)
                where += QStringLiteral(" OR val(entries.seedtime) = 9999.55");
            where += QLatin1Char(')');
        } else if (in.ntCounts)
            where += QStringLiteral(
                " AND ((val(entries.finaltime) > 0 AND val(entries.finaltime) < 9999 AND "
                "val(entries.finaltime) < val(entries.seedtime)) OR (val(entries.seedtime) = 9999.55 AND "
                "val(entries.finaltime) > 0 AND val(entries.finaltime) < 9999))");
        else
            where += QStringLiteral(" AND val(entries.finaltime) > 0 AND val(entries.finaltime) < 9999 AND "
                                    "val(entries.seedtime) < 9999 AND val(entries.finaltime) < val(entries.seedtime)");
        order = QStringLiteral("entries.finalplace");
    } else if (in.blankLabels) {
        // Each age group of a multi-age event labels its own entries, so none gets two labels.
        if (in.multiAge) {
            where += QStringLiteral(" AND entries.multi = ?");
            q.params << int(in.subGroup);
        }
        // Blank labels take entries that have no result, so heat and lane give the order. Neither
        // the scratch condition nor a time condition applies.
        order = QStringLiteral("entries.finalheat, entries.finallane");
    } else {
        where += Live;
        const QString timeLimit = in.diving ? QStringLiteral(" AND val(entries.finaltime) > 10")
                                            : QStringLiteral(" AND val(entries.finaltime) < 9999");
        if (!in.twoRound) {
            order = in.masters ? QStringLiteral("entries.mastersplace") : QStringLiteral("entries.finalplace");
            // A class takes its placed swims only, as an event without classes: the class
            // condition comes on top of the time condition.
            where += in.DQQ && !in.diving
                         ? QStringLiteral(" AND (val(entries.finaltime) < 9999 OR val(entries.finaltime) = 9999.66)")
                         : timeLimit;
            if (in.classSplit > 0) {
                where += QStringLiteral(" AND entries.abc = ? AND (entries.finalplace > 0 OR "
                                        "coalesce(entries.exhibition, 0) = -1)");
                // The pass number picks the letter: pass 2 takes index 1, which is B. The bounds
                // keep the index within the three letters.
                q.params << QString(QLatin1Char("ABC"[qBound(1, in.classPass, 3) - 1]));
            } else {
                if (in.multiAge) {
                    where += QStringLiteral(" AND entries.multi = ?");
                    q.params << int(in.subGroup);
                    order = QStringLiteral("entries.multi, entries.finalplace");
                }
            }
        } else {
            where += QStringLiteral(" AND entries.finalplace > 0") + timeLimit;
            order = QStringLiteral("entries.finalplace");
            if (in.multiAge) {
                where += QStringLiteral(" AND entries.multi = ?");
                q.params << int(in.subGroup);
                order = QStringLiteral("entries.multi, entries.finalplace");
            }
        }
        // Exhibition swims drop out unless EXX asks for them; a NULL in the column counts as not
        // exhibition.
        if (!in.EXX)
            where += QStringLiteral(" AND coalesce(entries.exhibition, 0) <> -1");
        // Places can be cut off in the query only without classes, because a later class may start
        // at place 9 and not at 1; selectWinners does that cut from the class's first place.
        // Swimmers tied at the last place share its number and so all stay in.
        if (oneOf(opt, "19") && in.classSplit == 0) {
            // A swim the imported file left at place 0 is unplaced, not ahead of the winner.
            if (!in.twoRound)
                where +=
                    QStringLiteral(" AND (entries.finalplace > 0 OR coalesce(entries.exhibition, 0) = -1)");
            where += QStringLiteral(" AND entries.finalplace <= ?");
            q.params << in.places;
        }
        if (opt == QLatin1Char('9'))
            order = QStringLiteral("athletes.last, athletes.first");
        // Exhibition is stored as -1, so DESC puts those swims behind the others. Within each part
        // the rows run by heat and then place, which selectWinners needs in order to count the
        // places heat by heat.
        if (oneOf(opt, "234"))
            order = QStringLiteral("coalesce(entries.exhibition, 0) DESC, ") + roundHeat + QStringLiteral(", ") + roundPlace;
        if (opt == QLatin1Char('4'))
            where += QStringLiteral(" AND ") + roundHeat + QStringLiteral(" = 1");
        // The heat number comes from the caller, so it has to be looked up before the query is
        // built.
        if (opt == QLatin1Char('6')) {
            where += QStringLiteral(" AND ") + roundHeat + QStringLiteral(" = ?");
            q.params << int(highestHeat);
        }
    }
    // readCandidates reads these columns by number, so their order is fixed. The left join keeps
    // athletes whose club has no team row, and the closing entries.eid gives equal rows a steady
    // order.
    q.sql = QStringLiteral(
                "SELECT athletes.first, athletes.last, athletes.age, athletes.schoolyr, athletes.club, "
                "teams.namee AS teamname, teams.teamid, entries.eid, entries.finalheat, entries.prelimheat, "
                "entries.seedtime, entries.exhibition, entries.finalplace, entries.finaltime, entries.prelimplace, "
                "entries.prelimtime FROM (entries INNER JOIN athletes ON entries.athleteid = athletes.id) "
                "LEFT JOIN teams ON teams.teamid = athletes.club") +
            where + QStringLiteral(" ORDER BY ") + order + QStringLiteral(", entries.eid");
    return q;
}

// Both forms add up to 20 characters, the length RELAY1 is cut to when stored. Meet type 2 has 15
// for the name, a space, the sex, a space and 2 for the school year; the others have 13 for the
// name and 4 for the age. Longer names are cut so that the columns behind them stay in place.
QString relaySwimmerText(const QString& first, const QString& last, const QString& sex, const QString& age,
                         const QString& schoolYear, qint16 meetType)
{
    const QString name = (last.trimmed() + QLatin1Char(',') + first.trimmed()).toUpper();
    const QString s = sex.trimmed().left(1);
    if (meetType == 2)
        return (name.leftJustified(15, QLatin1Char(' '), true) + QLatin1Char(' ') + s + QLatin1Char(' ') +
                schoolYear.trimmed().left(2))
            .left(20);
    return (name.leftJustified(13, QLatin1Char(' '), true) + QLatin1Char(' ') + s + QLatin1Char(' ') +
            age.trimmed().left(4))
        .left(20);
}

WinnerCandidates readCandidates(Database& db, const WinnerPassInput& in, qint16& highestHeat)
{
    WinnerCandidates out;
    // Choice 6 needs the highest heat of the round before its query can be built. Blank labels
    // don't ask for a heat, so the lookup is left out for them.
    if (in.option == QLatin1Char('6') && !in.blankLabels) {
        const QString heat = in.prelimsRound ? QStringLiteral("prelimheat") : QStringLiteral("finalheat");
        const QVariant v = db.scalar(QStringLiteral("SELECT ") + heat +
                                         QStringLiteral(" FROM entries WHERE event = ? ORDER BY ") + heat +
                                         QStringLiteral(" DESC LIMIT 1"),
                                     {int(in.event)});
        // With no heat found the caller's value stays as it was.
        if (!v.isNull())
            highestHeat = qint16(v.toInt());
    }
    out.highestHeat = highestHeat;
    const CandidateQuery q = candidateQuery(in, highestHeat);
    Recordset rs = db.openRecordset(q.sql, q.params);
    const bool divingBests = in.option == QLatin1Char('8') && in.diving;
    for (; !rs.eof(); rs.moveNext()) {
        // The query compares numbers only, so results that are codes and not scores are sorted out
        // here, before they can become candidates.
        if (divingBests && !divingBestCounts(text(rs.field(13)), text(rs.field(10))))
            continue;
        WinnerCandidate c;
        c.label.FIRST = rs.field(0);
        c.label.LAST = rs.field(1);
        c.label.AGE = rs.field(2);
        c.label.SCHOOLYR = rs.field(3);
        c.label.CLUB = rs.field(4).toInt();
        c.label.teamName = text(rs.field(5));
        // Division passes match on this number; an athlete without a team row is matched by the
        // club number instead.
        c.TEAMID = rs.field(6).isNull() ? c.label.CLUB : rs.field(6).toInt();
        c.EID = rs.field(7).toLongLong();
        // A NULL heat, place or exhibition mark becomes 0, which the steps below treat as none.
        c.label.FINALHEAT = qint16(rs.field(8).toInt());
        c.label.PRELIMHEAT = qint16(rs.field(9).toInt());
        c.label.SEEDTIME = text(rs.field(10));
        c.label.EXHIBITION = qint16(rs.field(11).toInt());
        c.label.FINALPLACE = qint16(rs.field(12).toInt());
        c.label.FINALTIME = text(rs.field(13));
        c.label.PRELIMPLACE = qint16(rs.field(14).toInt());
        c.PRELIMTIME = text(rs.field(15));
        out.rows << c;
    }
    return out;
}

namespace
{

// Gives each winning relay up to four labels, one per swimmer, in the order of their positions.
// Swimmers beyond the fourth are not read.
void relayLabels(Database& db, const WinnerPassInput& in, const WinnerCandidate& w, const LabelPassState& pass,
                 LabelRunState& run, QList<LabelRow>& rows)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT athletes.first, athletes.last, athletes.sex, athletes.age, athletes.schoolyr FROM "
                       "relaynames INNER JOIN athletes ON athletes.id = relaynames.namee WHERE relaynames.relayid = ? "
                       "AND relaynames.round = ? ORDER BY relaynames.position"),
        {w.EID, QStringLiteral("F")});
    int made = 0;
    for (; !rs.eof() && made < 4; rs.moveNext()) {
        // Counts swimmers read and not rows made, so a label that buildLabelRow declines is not
        // replaced by a nameless one.
        ++made;
        LabelRow row;
        if (buildLabelRow(w.label, pass, run, row) != LabelRowResult::Made)
            continue;
        row.RELAY1 = relaySwimmerText(text(rs.field(0)), text(rs.field(1)), text(rs.field(2)), text(rs.field(3)),
                                      text(rs.field(4)), in.meetType);
        rows << row;
    }
    // Fills up to four labels without a swimmer's text: three names leave one such label, and a
    // relay with no names gets four.
    for (int k = made + 1; k <= 4; ++k) {
        LabelRow row;
        if (buildLabelRow(w.label, pass, run, row) == LabelRowResult::Made)
            rows << row;
    }
}

} // namespace

// Walks the candidates once and appends a row for each winner. The walk is for one class, sub age
// group and division; rows are added behind what the caller's list already holds.
void selectWinners(Database& db, const WinnerPassInput& in, const WinnerCandidates& candidates,
                   WinnerPassState& state, LabelRunState& run, QList<LabelRow>& rows)
{
    LabelPassState& p = state.pass;
    const QList<WinnerCandidate>& c = candidates.rows;
    const qsizetype n = c.size();
    const QChar opt = in.option;

    // The start of the pass.
    if (opt == QLatin1Char('5'))
        state.sectionHalf = in.places >= n ? 0 : int(n / 2);
    qint16 currentHeat = 0;
    QString previousTime;
    bool previousWon = false;
    p.count = 0;
    p.tieCount = 0;
    p.sectionOffset = 0;
    p.classSplit = in.classSplit;
    p.classPass = in.classPass;
    p.highestHeat = candidates.highestHeat;
    // The first candidate sets where the class begins: at place 9 the offset is 8, so place 9
    // counts as the first of its class.
    if (in.classSplit > 0 && n > 0)
        p.classPlaceOffset = c[0].label.FINALPLACE - 1;
    QSet<qint32> divisionTeams;
    if (in.byDivision) {
        // Raised on entry, so the caller starts from 0. A division that has no teams matches no
        // candidate, and the pass adds no rows.
        ++p.division;
        p.divisionCount = 0;
        p.divisionTieCount = 0;
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT team FROM divisions WHERE num = ?"), {int(p.division)});
        for (; !rs.eof(); rs.moveNext())
            divisionTeams.insert(rs.field(0).toInt());
    }

    qsizetype i = 0;
    while (i < n) {
        if (in.byDivision) {
            while (i < n && !divisionTeams.contains(c[i].TEAMID))
                ++i;
            if (i >= n)
                break;
        }
        const WinnerCandidate& w = c[i];
        const qint16 roundHeat = in.prelimsRound ? w.label.PRELIMHEAT : w.label.FINALHEAT;
        qint16 heat = roundHeat;
        QString tieText = w.label.FINALTIME;
        if (in.relay) {
            if (opt == QLatin1Char('2'))
                tieText = in.prelimsRound ? w.PRELIMTIME : w.label.FINALTIME;
            else if (oneOf(opt, "346"))
                heat = w.label.FINALHEAT;
        }
        // Ties are decided on the stored text, so two results tie only when they are written the
        // same way.
        bool tie = tieText == previousTime;
        // Choices 1, 5, 8 and 9 keep this value: their limits lie in the query or in the checks at
        // the end of the loop.
        bool winner = true;
        if (oneOf(opt, "2346")) {
            const bool newHeat = heat != currentHeat;
            // Places start again in each heat, which works because rows of one heat stand together
            // in the query's order.
            if (newHeat)
                p.count = 0;
            ++p.count;
            // Option "2": the first candidate of a heat is never a tie, and a tie wins past the
            // places only beside a winner of its own heat.
            if (opt == QLatin1Char('2'))
                tie = tie && !newHeat;
            // Counts the ties in a row: three equal times give 0, 1 and 2. The first different
            // time puts it back to 0.
            if (opt != QLatin1Char('3'))
                p.tieCount = tie ? p.tieCount + 1 : 0;
            // With 3 places, a fourth swimmer who has the third's time also wins, and so does a
            // fifth with that time. The first slower swimmer ends the chain, because later ties
            // then stand beside a loser.
            if (opt == QLatin1Char('2'))
                winner = p.count <= in.places || (tie && previousWon);
            else if (opt == QLatin1Char('3'))
                winner = p.count == 1;
            else
                winner = p.count <= in.places && heat == (opt == QLatin1Char('4') ? 1 : candidates.highestHeat);
        } else if (opt == QLatin1Char('7')) {
            ++p.divisionCount;
            p.divisionTieCount = tie ? p.divisionTieCount + 1 : 0;
            // Choice 7 goes by the number of candidates counted, so in a division pass with 3
            // places a fourth with the third's time does not win.
            winner = p.divisionCount <= in.places;
        }
        // Set before any row is built, because buildLabelRow receives the pass state and not the
        // tie text itself.
        p.keyTime = tieText;
        if (winner) {
            if (in.relay) {
                relayLabels(db, in, w, p, run, rows);
            } else {
                LabelRow row;
                if (buildLabelRow(w.label, p, run, row) == LabelRowResult::Made)
                    rows << row;
            }
        }
        if (oneOf(opt, "2346"))
            currentHeat = heat;
        previousTime = tieText;
        // A win the label step then declines (one team, specific places) still counts for a tie.
        previousWon = winner;
        ++i;
        if (i >= n)
            break;
        const int place = c[i].label.FINALPLACE;
        if (opt == QLatin1Char('5') && !in.blankLabels) {
            // With half 10 and 3 places, place 4 is past the limit, so the walk jumps to place 11
            // and the offset becomes 10. Places 11, 12 and 13 win, and place 14 ends the pass
            // since 14 - 10 is more than 3. If no candidate holds place 11, the pass ends at the
            // jump.
            if (p.sectionOffset == 0 && state.sectionHalf > 0 && (place > in.places || place > state.sectionHalf)) {
                while (i < n && c[i].label.FINALPLACE != state.sectionHalf + 1)
                    ++i;
                if (i >= n)
                    break;
                p.sectionOffset = state.sectionHalf;
            }
            if (p.sectionOffset > 0 && c[i].label.FINALPLACE - p.sectionOffset > in.places)
                break;
        } else if (in.classSplit > 0 && !in.blankLabels && opt != QLatin1Char('8') &&
                   place - p.classPlaceOffset > in.places) {
            break;
        }
    }
}
