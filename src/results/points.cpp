/*
 * Turns the placed entries of an event into points. Rows are picked as pointers into the caller's
 * entries and changed in place: their scoreplace is settled first, by the masters, team-limit,
 * class or division rules, and then looked up in a points table, where ties share the average of
 * the places they cover. The table must be filled before that step, and the A/B/C letters set
 * before class scoring reads them. Team counts and the last combined event belong to the caller
 * and carry over between passes. A separate path works out points from base times and writes them
 * to the same field.
 */
#include "results/points.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "results/basetimes.h"
#include "results/places.h"
#include "store/meetstate.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using F = EntryField;

namespace
{

template <typename Key> void sortBy(QVector<SaveEntry*>& rows, Key key)
{
    // Stability matters: rows with equal keys keep the order they came in, and in restricted()
    // that order decides which of two tied rows takes a team's last scoring slot.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const SaveEntry* a, const SaveEntry* b) { return key(a) < key(b); });
}

// Gives null for a club that is not in the list, which callers take as "leave this row alone". The
// pointer goes into the vector itself, so it holds only until the list is resized.
TeamCount* teamOf(QVector<TeamCount>& teams, qint64 club)
{
    for (TeamCount& t : teams) {
        if (t.id == club)
            return &t;
    }
    return nullptr;
}

// The entries of the pass's division, as restricted scoring and the equal-times rule choose them:
// its sub group (the sub event in a Finals round) and, in a mixed event placed sex by sex, its sex.
bool inDivision(const SaveEntry& e, const ScoringPass& pass)
{
    if (pass.bySex && e.sex != pass.sexPass)
        return false;
    if (!pass.multiAge)
        return true;
    return e.num(F::MULTI) == (pass.prelimRound ? pass.subGroup : pass.curSubEvent);
}

// The entries of the pass's group within a time-standard class: each group the save places apart
// (a sex of a mixed individual event, a sub group) is pointed apart; a mixed relay's teams are one order.
bool inPlacingGroup(const SaveEntry& e, const ScoringPass& pass)
{
    if (pass.bySex && pass.individual && e.sex != pass.sexPass)
        return false;
    if (!pass.multiAge)
        return true;
    return e.num(F::MULTI) == (pass.prelimRound ? pass.subGroup : pass.curSubEvent);
}

// Walks the division in scoreplace order and lets each team fill its limit; further rows get 9999.
// With a limit of 2, places 1, 2, 3 of one team and 4 of another, the third row gets 9999 and the
// fourth becomes 3, or stays 4 under RestrictNoChange because p still advances. The counts are not
// cleared here, so swims counted in an earlier call use up the limit too.
void restricted(QVector<SaveEntry>& entries, const ScoringPass& pass, ScoringOptions& o)
{
    QVector<SaveEntry*> rows = selectEntries(entries, [&](const SaveEntry& e) {
        return e.takesPart() && e.timed() && e.num(F::scoreplace) > 0 && inDivision(e, pass);
    });
    sortBy(rows, [](const SaveEntry* e) { return e->num(F::scoreplace); });
    const int limit = pass.individual ? o.IndivScorerLimit : o.RelayScorerLimit;
    int p = 0;
    for (SaveEntry* e : rows) {
        TeamCount* team = teamOf(o.TeamList, e->club);
        if (!team)
            continue;
        if (team->count < limit) {
            ++p;
            // A judges' place is written instead of p, but p has already advanced, so the rows
            // below are numbered as if it were not there. Tied rows come out of this numbering
            // with different places; equalTimes joins them again afterwards.
            const int judges = e->num(F::FINALJDPLACE);
            e->setNum(F::scoreplace, judges > 0 ? judges : p);
            ++team->count;
        } else {
            e->setNum(F::scoreplace, 9999);
            if (o.RestrictNoChange)
                ++p;
        }
    }
}

// Keeps one team from taking the first four places when more than four rows hold a place. Nothing
// changes unless the four best rows all belong to the same club.
void fourOfOneTeam(QVector<SaveEntry>& entries)
{
    QVector<SaveEntry*> rows = selectEntries(
        entries, [](const SaveEntry& e) { return e.takesPart() && e.timed() && e.num(F::scoreplace) > 0; });
    sortBy(rows, [](const SaveEntry* e) { return e->num(F::scoreplace); });
    if (rows.size() <= 4)
        return;
    const qint64 first = rows[0]->club;
    for (int i = 1; i < 4; ++i) {
        if (rows[i]->club != first)
            return;
    }
    // With clubs A, A, A, A, A, B in places 1 to 6, the fourth row gets 9999, the fifth keeps 5
    // and B moves from 6 to 4. Rows between the fourth and the first other club are not
    // renumbered.
    rows[3]->setNum(F::scoreplace, 9999);
    for (int i = 4; i < rows.size(); ++i) {
        if (rows[i]->club != first) {
            rows[i]->setNum(F::scoreplace, 4);
            break;
        }
    }
}

// When every timed, non-exhibition row belongs to one club, its first row scores and the others
// get 9999. Rows without a scoring place are selected as well, so a swim of a second club that
// scores nothing still switches the rule off.
void onlyFirstIfOneTeam(QVector<SaveEntry>& entries, const ScoringPass& pass, ScoringOptions& o)
{
    QVector<SaveEntry*> rows = selectEntries(
        entries, [](const SaveEntry& e) { return e.takesPart() && e.timed() && !e.exhibition(); });
    if (rows.isEmpty())
        return;
    // Each sex of a mixed timed final has a place 1: the event's first is the best result of them.
    const bool sexesApart = pass.bySex && !pass.multiAge;
    // Rows compare by place first. The result only separates the equal places of the two sexes,
    // and a diving score is negated there because the higher one is better. In other events the
    // second key is 0 and changes nothing.
    sortBy(rows, [&](const SaveEntry* e) {
        double result = 0;
        if (sexesApart)
            result = pass.diving ? -e->val(F::FINALTIME) : e->val(F::FINALTIME);
        return std::make_pair(e->num(F::scoreplace), result);
    });
    const qint64 first = rows[0]->club;
    for (const SaveEntry* e : rows) {
        if (e->club != first)
            return;
    }
    // restricted() has already counted in this same list during the scoring run. Without the reset
    // the best row's team would be at or over its limit of one, and even that row would get 9999.
    for (TeamCount& t : o.TeamList)
        t.count = 0;
    int p = 0;
    for (SaveEntry* e : rows) {
        if (e->num(F::scoreplace) <= 0)
            continue;
        TeamCount* team = teamOf(o.TeamList, e->club);
        if (!team)
            continue;
        if (team->count < 1) {
            ++p;
            e->setNum(F::scoreplace, p);
            ++team->count;
        } else {
            e->setNum(F::scoreplace, 9999);
        }
    }
}

// Gives rows with the same scoreflag the same scoring place after the restriction rules have
// numbered them straight on. It must run after those rules, since it lowers the places they wrote,
// and the rows it returns are the ones points are given to. They are chosen by FINALPLACE, so rows
// with a scoreplace of 0 or 9999 are among them.
QVector<SaveEntry*> equalTimes(QVector<SaveEntry>& entries, const ScoringPass& pass)
{
    QVector<SaveEntry*> rows = selectEntries(entries, [&](const SaveEntry& e) {
        return e.takesPart() && e.timed() && !e.exhibition() && e.num(F::FINALPLACE) > 0 &&
               inDivision(e, pass);
    });
    sortBy(rows, [](const SaveEntry* e) { return e->num(F::scoreplace); });
    // The final heats of a swimming Finals round each place on their own: no tie across heats.
    const bool heatBands = !pass.prelimRound && !pass.diving;
    int run = 0;
    QString previous;
    int previousHeat = 0;
    for (SaveEntry* e : rows) {
        const QString flag = e->text(F::scoreflag);
        const int heat = e->num(F::FINALHEAT);
        // A non-scorer keeps 9999 and a row that does not score keeps 0: lowering makes no place.
        const int place = e->num(F::scoreplace);
        // The decimal point keeps two equal result codes from tying, and also keeps the first row,
        // compared with an empty text, from joining anything.
        if (place > 0 && place != 9999 && flag == previous && previous.contains(QLatin1Char('.')) &&
            e->num(F::EXHIBITION) == 0 && e->text(F::FINALSCR) == QLatin1String("N") &&
            (!heatBands || heat == previousHeat)) {
            ++run;
            // run counts the tied rows above, so three equal rows numbered 3, 4, 5 become 3, 4 - 1
            // = 3 and 5 - 2 = 3. The next different row keeps its 6.
            e->setNum(F::scoreplace, e->num(F::scoreplace) - run);
        } else {
            run = 0;
        }
        previous = flag;
        previousHeat = heat;
    }
    return rows;
}

} // namespace

// A place outside the table is worth zero, so a tie group that reaches past the end can be summed
// without a range check at the caller.
float PlacePointsTable::at(int place) const
{
    return place >= 0 && place < PlacePoints.size() ? PlacePoints[place] : 0.0F;
}

// Expects the rows in ascending place order, because the last one sets the size; for a repeated
// place the later row wins. With no rows the old values stay in the table, but the count of 0
// stops placePoints from using them.
void fillPlacePoints(PlacePointsTable& table, const QVector<PointsRow>& rows)
{
    table.PlacePointsCount = 0;
    if (rows.isEmpty())
        return;
    const int last = std::max(0, rows.last().place);
    // With 16 as the last paying place the table holds places 0 to 36 and the count is 26. Places
    // 17 to 26 are worth zero but still count as inside the table, so they can form tie groups.
    table.PlacePoints = QVector<float>(last + 21, 0.0F);
    table.PlacePointsCount = static_cast<qint16>(last + 10);
    for (const PointsRow& r : rows) {
        if (r.place >= 0 && r.place < table.PlacePoints.size())
            table.PlacePoints[r.place] = static_cast<float>(Val(r.value));
    }
}

QVector<PointsRow> pointValueRows(const QString& ir)
{
    QString column;
    if (ir == QLatin1String("I"))
        column = QStringLiteral("indiv");
    else if (ir == QLatin1String("R"))
        column = QStringLiteral("relay");
    else
        return {};
    // Where several division tables hold a place, the meet's own (division 0) is read last and wins.
    QVector<PointsRow> rows;
    // Sorting by the numeric place puts the highest place last, which fillPlacePoints relies on.
    // Places worth nothing are not read and stay zero in the table. The column name put into the
    // statement is one of the two fixed words above.
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT place, %1 FROM points WHERE val(%1) > 0 ORDER BY val(place), val(division) DESC")
            .arg(column));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.field(0).toInt(), rs.field(1).toString()});
    return rows;
}

// For any other letter the count is left at 0, and placePoints then writes "0" for each scoring
// row it reaches.
void GetThePoints(const QString& ir, PlacePointsTable& table)
{
    table.PlacePointsCount = 0;
    if (ir != QLatin1String("I") && ir != QLatin1String("R"))
        return;
    fillPlacePoints(table, pointValueRows(ir));
}

// Lets the swims of one heat alone hold a scoring place, while the other heats are still given a
// FINALPLACE behind them. Earlier places and points of all entries taking part are cleared first,
// because the later selection recognises unplaced rows by FINALPLACE 0.
void singleScoringHeat(QVector<SaveEntry>& entries, int heat)
{
    for (SaveEntry& e : entries) {
        if (!e.takesPart())
            continue;
        e.setNum(F::FINALPLACE, 0);
        e.setNum(F::scoreplace, 0);
        e.setText(F::FINALPOINTS, QStringLiteral("0"));
    }
    QVector<SaveEntry*> swum = selectEntries(entries, [&](const SaveEntry& e) {
        const double t = e.val(F::FINALTIME);
        return e.takesPart() && e.num(F::FINALHEAT) == heat && !e.exhibition() && !e.finalsScratched() &&
               t > 0 && t < 9999;
    });
    sortBy(swum, [](const SaveEntry* e) { return e->val(F::FINALTIME); });
    int n = 0;
    int tie = 0;
    QString previous;
    // n runs on from the scoring heat into the others: after six swims there, the next swim is
    // placed 7 without a scoring place. Times are compared as text with two decimals; 25.10,
    // 25.10, 25.30 give n - tie = 1, 1, 3. A judges' place replaces the written number but leaves
    // n as it is.
    const auto place = [&](SaveEntry* e, bool scores) {
        ++n;
        const QString time = QString::number(e->val(F::FINALTIME), 'f', 2);
        tie = (!previous.isEmpty() && time == previous) ? tie + 1 : 0;
        previous = time;
        const int judges = e->num(F::FINALJDPLACE);
        const int p = judges > 0 ? judges : n - tie;
        e->setNum(F::FINALPLACE, p);
        if (scores)
            e->setNum(F::scoreplace, p);
    };
    for (SaveEntry* e : swum)
        place(e, true);

    // The other heats in time order; a swim without a result takes no place and moves no one, though
    // a judges' place stands.
    QVector<SaveEntry*> others = selectEntries(
        entries, [](const SaveEntry& e) { return e.takesPart() && e.timed() && e.num(F::FINALPLACE) == 0; });
    for (SaveEntry* e : swum)
        others.removeOne(e);
    for (SaveEntry& e : entries) {
        if (e.takesPart() && !e.timed() && e.num(F::FINALJDPLACE) > 0)
            e.setNum(F::FINALPLACE, e.num(F::FINALJDPLACE));
    }
    // Exhibition swims go behind all others, and scratched ones behind the rest of their kind, so
    // neither pushes a regular swim down.
    sortBy(others, [](const SaveEntry* e) {
        return std::make_tuple(e->exhibition() ? 1 : 0, e->finalsScratched() ? 1 : 0, e->val(F::FINALTIME));
    });
    // Starting the tie count afresh keeps the first swim of the other heats from sharing a place
    // with the last one of the scoring heat, even on equal times.
    tie = 0;
    previous.clear();
    for (SaveEntry* e : others)
        place(e, false);
}

// Settles scoreplace for the pass and returns the rows in the order placePoints needs, with equal
// places next to each other. The first rule that applies wins: masters, team restrictions, class
// scoring, division, combined event, then the plain order. The returned pointers go into entries,
// which must not grow or be replaced while they are in use.
QVector<SaveEntry*> scoringRows(QVector<SaveEntry>& entries, const ScoringPass& pass, ScoringOptions& o)
{
    QVector<SaveEntry*> rows;
    const auto timed = [](const SaveEntry& e) { return e.takesPart() && e.timed(); };
    const ABOptions& ab = o.ab;
    const bool groupScoring = (ab.AMeetFlag && (ab.ScoringGroup == 1 || ab.ScoringGroup == 2)) ||
                              (ab.ABMeetFlag && ab.ScoringGroup >= 1 && ab.ScoringGroup <= 3);
    // An exhibition swim takes no scoring place anywhere: the swims behind it move up.
    for (SaveEntry& e : entries) {
        if (e.takesPart() && e.exhibition())
            e.setNum(F::scoreplace, 0);
    }
    if (pass.masters) {
        rows = selectEntries(entries, [&](const SaveEntry& e) {
            return timed(e) && !e.exhibition() && e.num(F::FINALPLACE) > 0;
        });
        // In the layout of mastersPlaceText, age and place are right-aligned with blanks, so text
        // order equals number order within a sex: place 2 sorts before 10 because a blank comes
        // before a digit.
        std::stable_sort(rows.begin(), rows.end(), [](const SaveEntry* a, const SaveEntry* b) {
            return a->text(F::MASTERSPLACE).compare(b->text(F::MASTERSPLACE), Qt::CaseInsensitive) < 0;
        });
    } else if (o.RestrictMoveUp || o.RestrictNoChange) {
        // The order counts: the two single-team rules work on the numbers restricted() has
        // written, and the ties are joined last, when no later step renumbers the rows one by one.
        restricted(entries, pass, o);
        if (o.FourOfOneTeam)
            fourOfOneTeam(entries);
        if (o.OnlyFirstIfOneTeam)
            onlyFirstIfOneTeam(entries, pass, o);
        rows = equalTimes(entries, pass);
    } else if (groupScoring) {
        // Groups 1, 2 and 3 stand for the letters A, B and C that abcGroups writes, so that step
        // has to come before this one for the comparison to find anything.
        const QString letter = QString(QChar(u'A' + ab.ScoringGroup - 1));
        rows = selectEntries(entries, [&](const SaveEntry& e) {
            return timed(e) && !e.exhibition() && inPlacingGroup(e, pass) &&
                   e.text(F::ABC).compare(letter, Qt::CaseInsensitive) == 0;
        });
        // The group's swims of the other classes hold no scoring place, as the scoring run leaves them.
        const QSet<const SaveEntry*> inClass(rows.cbegin(), rows.cend());
        for (SaveEntry& e : entries) {
            if (e.takesPart() && inPlacingGroup(e, pass) && !inClass.contains(&e))
                e.setNum(F::scoreplace, 0);
        }
        sortBy(rows, [](const SaveEntry* e) { return e->val(F::FINALTIME); });
    } else if (pass.bySex || pass.multiAge) {
        // The pass's division; each sex of a mixed event placed sex by sex holds its own places.
        rows = selectEntries(entries, [&](const SaveEntry& e) {
            const bool placed =
                pass.bySex ? !e.exhibition() && e.num(F::FINALPLACE) > 0 : e.num(F::scoreplace) > 0;
            return timed(e) && inDivision(e, pass) && placed;
        });
        sortBy(rows, [](const SaveEntry* e) { return e->num(F::scoreplace); });
    } else if (pass.combined) {
        rows =
            selectEntries(entries, [&](const SaveEntry& e) { return timed(e) && e.num(F::scoreplace) > 0; });
        sortBy(rows, [](const SaveEntry* e) {
            return std::make_pair(e->val(F::combineevent), e->num(F::scoreplace));
        });
    } else {
        rows =
            selectEntries(entries, [&](const SaveEntry& e) { return timed(e) && e.num(F::scoreplace) > 0; });
        sortBy(rows, [](const SaveEntry* e) { return e->num(F::scoreplace); });
    }

    if (ab.AMeetFlag || ab.ABMeetFlag) {
        // Places within the scoring group, by time.
        int n = 0;
        int tie = 0;
        double previous = 0;
        for (SaveEntry* e : rows) {
            // A result code of the group keeps no scoring place.
            if (!scoringResult(e->text(F::FINALTIME), pass.diving))
                continue;
            ++n;
            const double t = e->val(F::FINALTIME);
            // The test n > 1 keeps a first result of 0 from tying with the starting value of
            // previous. Skipped codes do not advance n, so they leave no gap in the places.
            tie = (n > 1 && t == previous) ? tie + 1 : 0;
            previous = t;
            e->setNum(F::scoreplace, n - tie);
        }
    }
    return rows;
}

// A shared award is written with three decimals, such as "5.500", whereas pointsText gives a
// single award its shortest form, "5.5".
QString tieAverageText(float average)
{
    return QString::number(static_cast<double>(average), 'f', 3);
}

QString pointsText(float points)
{
    return QString::number(static_cast<double>(points));
}

// One walk over sorted rows. A row with a new place gets its table value and starts a group, and
// rows that tie with it join. When the next place opens, a group of two or more is rewritten with
// the average of the places it covers: two rows in place 2, with 17 points for place 2 and 16 for
// place 3, get (17 + 16) / 2 = 16.500 each.
void placePoints(const QVector<SaveEntry*>& rows, const PlacePointsTable& table, const ScoringPass& pass,
                 int& rememberedCombineEvent)
{
    const int count = table.PlacePointsCount;
    int previousPlace = 0;
    QString previousMasters;
    int groupFirst = 0;
    QVector<SaveEntry*> group;
    const auto closeGroup = [&] {
        if (group.size() < 2)
            return;
        float sum = 0;
        for (int p = groupFirst; p < groupFirst + group.size(); ++p)
            sum += table.at(p);
        const QString text = tieAverageText(sum / static_cast<float>(group.size()));
        for (SaveEntry* member : group)
            member->setText(F::FINALPOINTS, text);
    };

    for (SaveEntry* e : rows) {
        const int place = e->num(F::scoreplace);
        const double time = e->val(F::FINALTIME);
        // In diving the codes are stored as fractions below 1, in swimming as 9999 and above,
        // hence the two opposite tests. A row that fails here is not written to and keeps the
        // points text it came with.
        const bool realResult = pass.diving ? time > 1 : time < 9999;
        const int ownEvent = ValInt(e->text(F::combineevent));
        if (place > 0 && realResult && e->num(F::EXHIBITION) != -1) {
            // Places start again with each own event. Without the reset, place 1 of the next event
            // would tie with an event before it that ended on place 1, and the two would share
            // points.
            if (pass.combined && ownEvent != rememberedCombineEvent && rememberedCombineEvent > 0)
                previousPlace = 0;
            const QString masters = e->text(F::MASTERSPLACE);
            // Masters rows tie by their place text. The decision is made for each row inside the
            // points table, so a row beyond it never joins a group by an earlier row's decision.
            const bool mastersRow = pass.masters && e->num(F::FINALPLACE) <= count;
            const bool tie = pass.masters ? mastersRow && masters == previousMasters
                                          : place == previousPlace && place <= count;
            const bool opens =
                (pass.masters ? mastersRow && masters != previousMasters : place != previousPlace) &&
                place <= count;
            if (tie && !group.isEmpty()) {
                if (group.size() == 1)
                    groupFirst = place;
                group.push_back(e);
            } else if (opens || (tie && place <= count)) {
                e->setText(F::FINALPOINTS, pointsText(table.at(place)));
                closeGroup();
                group = {e};
                groupFirst = place;
            } else if (place > count) {
                // This is where a place of 9999 from the team limits turns into no points.
                e->setText(F::FINALPOINTS, QStringLiteral("0"));
            }
            // 9999 is not remembered, so a row after a non-scorer is still compared with the last
            // real place.
            if (place != 9999)
                previousPlace = place;
            if (pass.masters)
                previousMasters = masters;
        }
        if (pass.combined)
            rememberedCombineEvent = ownEvent;
    }
    // The last group has no following row to close it, so without this call a tie at the end would
    // keep the unshared points of its first row.
    closeGroup();
}

// The places must be final before points are looked up, as placePoints reads the scoreplace
// written by scoringRows. Both the team counts in options and rememberedCombineEvent change here
// and are carried into the next call.
void pointsPhase(QVector<SaveEntry>& entries, const PlacePointsTable& table, const ScoringPass& pass,
                 ScoringOptions& options, int& rememberedCombineEvent)
{
    const QVector<SaveEntry*> rows = scoringRows(entries, pass, options);
    placePoints(rows, table, pass, rememberedCombineEvent);
}

// Sorts entries into classes by cut time, and a time equal to the cut still makes the class. With
// cuts of 30 and 35, a 30 is A, a 33 is B and a 36 is C, or B when there are two classes. In
// diving, without an A cut, or with three classes and no B cut, the letters stay as they are.
void abcGroups(QVector<SaveEntry>& entries, const ABOptions& ab, bool diving)
{
    const double a = Val(ab.ACutTime);
    const double b = Val(ab.BCutTime);
    if (diving || a <= 0)
        return;
    const bool two = ab.AMeetFlag;
    const bool three = !two && ab.ABMeetFlag && b > 0;
    if (!two && !three)
        return;
    const QString basis = ab.CutBasis.trimmed().toUpper();
    for (SaveEntry& e : entries) {
        if (!e.takesPart())
            continue;
        // CutBasis picks the time: S the seed, M the result. An entry without a time of that kind
        // is skipped and keeps its old letter; the other time is not used in its place.
        double t = 0;
        if (e.val(F::SEEDTIME) > 0 && basis == QLatin1String("S"))
            t = e.val(F::SEEDTIME);
        else if (e.val(F::FINALTIME) > 0 && basis == QLatin1String("M"))
            t = e.val(F::FINALTIME);
        else
            continue;
        QString group;
        if (t <= a)
            group = QStringLiteral("A");
        else if (two || t <= b)
            group = QStringLiteral("B");
        else
            group = QStringLiteral("C");
        e.setText(F::ABC, group);
    }
}

// The points are 1000 times the cube of base over time, rounded down: a base of 25.00 and a swim
// of 27.50 give 751. A swim faster than the base earns more than 1000. Without a real time or a
// base the result is "0".
QString powerPointsText(double base, double finalTime)
{
    if (!(finalTime > 0 && finalTime < 9999) || base <= 0)
        return QStringLiteral("0");
    const double ratio = base / finalTime;
    // A whole result (25.00 on a 25.00 base) must not fall to 999 by rounding of the division.
    const double points = std::floor(1000.0 * ratio * ratio * ratio + 1e-9);
    return QString::number(static_cast<qint64>(points));
}

PowerPointsBases powerPointsBases(qint16 event)
{
    PowerPointsBases bases;
    QString course;
    QString gender;
    QString distance;
    QString stroke;
    QString ir;
    GetPointsKey(event, course, gender, distance, stroke, ir);
    if (course.isEmpty() || gender.isEmpty() || distance.isEmpty() || stroke.isEmpty())
        return bases;
    // A mixed event gets a base for each sex, so that every swimmer is measured against their own.
    const QStringList genders = gender == QLatin1String("X")
                                    ? QStringList{QStringLiteral("F"), QStringLiteral("M")}
                                    : QStringList{gender};
    for (const QString& g : genders)
        bases.bySex.push_back({g, Val(GetBaseTime(course, g, distance, stroke, ir))});
    return bases;
}

// The two empty outcomes differ: no value means there is no base entry for this sex and the caller
// leaves the points alone, while "0" means the base entry exists but the swim has no time.
std::optional<QString> swimPowerPoints(const PowerPointsBases& bases, const QString& sex,
                                       const QString& finalTime)
{
    for (const auto& [gender, base] : bases.bySex) {
        if (sex.trimmed().compare(gender, Qt::CaseInsensitive) != 0)
            continue;
        const QString time = finalTime.trimmed();
        return time.isEmpty() ? QStringLiteral("0") : powerPointsText(base, Val(time));
    }
    return std::nullopt;
}

// Writes the same field as placePoints, so where both reach a row the later call stands. An event
// whose key is incomplete has no bases, and its points are not touched.
void powerPointsPhase(QVector<SaveEntry>& entries, qint16 event)
{
    const PowerPointsBases bases = powerPointsBases(event);
    if (bases.isEmpty())
        return;
    for (SaveEntry& e : entries) {
        if (!e.takesPart())
            continue;
        if (const std::optional<QString> points = swimPowerPoints(bases, e.sex, e.text(F::FINALTIME)))
            e.setText(F::FINALPOINTS, *points);
    }
}

// Works out a scorer limit from the first two teams: swims of 5 and 3 give 3, while 4 and 0 give 1
// and set UnOpposed. UnOpposed is never cleared here, and with fewer than two teams or no matching
// swims both results keep the caller's values. The counts are added to, so they must be 0 on
// entry.
void Brindlevue(qint16 event, QVector<TeamCount>& teams, qint16& NumRestricted, bool& UnOpposed)
{
    if (teams.size() < 2)
        return;
    // The swims are counted from the database, not from entries held in memory, so changes not yet
    // stored do not affect the limit.
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT a.CLUB FROM entries e INNER JOIN athletes a ON e.ATHLETEID = a.ID "
                       "WHERE e.EVENT = ? AND val(e.scr) <> -1 AND val(e.Bonus) <> -1 "
                       "AND length(trim(ifnull(e.FINALTIME, ''))) > 0 AND val(trim(e.FINALTIME)) <> 9999.77 "
                       "ORDER BY e.scoreplace"),
        {QVariant(int(event))});
    if (rs.eof())
        return;
    for (; !rs.eof(); rs.moveNext()) {
        if (TeamCount* t = teamOf(teams, rs.field(0).toLongLong()))
            ++t->count;
    }
    const int c1 = teams[0].count;
    const int c2 = teams[1].count;
    NumRestricted = static_cast<qint16>(std::min(c1, c2));
    if (c1 == 0 || c2 == 0) {
        NumRestricted = 1;
        UnOpposed = true;
    }
    // The list is used as a plain tally here; counts left in it would be taken by restricted() as
    // scoring slots already filled.
    for (TeamCount& t : teams)
        t.count = 0;
}
