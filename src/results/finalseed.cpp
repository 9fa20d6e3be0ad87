/*
 * Turns prelim places into final heats and lanes, and compares or repairs a final's line-up around
 * a save. seedFinals works on entries in memory: it sizes the final with finalHeatCount, deals out
 * heats and lanes with fillFinalHeats, and renumbers with fastToSlowHeat last. The snapshot
 * functions match finalists by athlete, so a line-up read before a save can be compared with the
 * one after it. The functions taking before and after vectors pair entries by position instead, so
 * both must list the event's rows in the same order.
 */
#include "results/finalseed.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "store/meetstate.h"

#include <QSet>

#include <algorithm>
#include <tuple>

using F = EntryField;

// An event value outside 3..12, such as 0 for a count not set, falls back to the meet's lanes.
int finalsLaneCount(int eventFinalLanes, int meetLanes)
{
    return eventFinalLanes < 3 || eventFinalLanes > 12 ? meetLanes : eventFinalLanes;
}

int finalHeatCount(int format, int qualifiers, int lanes)
{
    // Format 6 starts at 3 heats. The two tests run in this order so that a small field can drop
    // twice: with 8 lanes, 16 qualifiers give 2 heats, and 8 go from 3 to 2 to 1.
    int heats = format - 3;
    if (qualifiers <= 2 * lanes && heats == 3)
        heats = 2;
    if (qualifiers <= lanes && heats == 2)
        heats = 1;
    return heats;
}

QVector<HeatLane> fillFinalHeats(int qualifiers, int heats, const QVector<int>& pattern)
{
    // Every element starts as heat 0 and lane 0, which is what a qualifier keeps when the heats
    // run out or the pattern is empty.
    QVector<HeatLane> out(qualifiers);
    const int lanes = static_cast<int>(pattern.size());
    int k = 1;
    int heat = heats;
    for (int i = 0; i < qualifiers && heat >= 1 && lanes > 0; ++i) {
        out[i] = {heat, pattern[k - 1]};
        // A full heat restarts the pattern and moves on to the next slower heat. With 8 lanes, 2
        // heats and 10 qualifiers, the first eight fill heat 2 and the last two take the pattern's
        // first two lanes in heat 1.
        if (++k > lanes) {
            k = 1;
            --heat;
        }
    }
    return out;
}

// Swaps heat 1 with the top heat and leaves the others alone: with three heats 1, 2, 3 become 3,
// 2, 1, and a single heat stays 1.
int fastToSlowHeat(int heat, int top)
{
    if (heat == 1 && (top == 2 || top == 3))
        return top;
    if ((heat == 2 && top == 2) || (heat == 3 && top == 3))
        return 1;
    return heat;
}

std::optional<QVector<int>> readLanePattern(int lanes)
{
    Recordset rs =
        meetDatabase().openRecordset(QStringLiteral("SELECT * FROM lanes WHERE num = ?"), {QVariant(lanes)});
    // The range check also bounds the column names built below, num1 to num12.
    if (rs.recordCount() != 1 || lanes < 1 || lanes > 12)
        return std::nullopt;
    QVector<int> pattern;
    for (int k = 1; k <= lanes; ++k)
        pattern.push_back(rs.field(QStringLiteral("num%1").arg(k)).toInt());
    return pattern;
}

bool seedFinals(QVector<SaveEntry>& entries, const FinalsSeeding& how)
{
    // A pass is either the whole event or one sub group. Entries outside it are never touched, so
    // one pass cannot disturb the line-up of another.
    const auto inPass = [&](const SaveEntry& e) {
        return e.takesPart() && (how.subGroup <= 0 || e.num(F::MULTI) == how.subGroup);
    };
    const auto qualifies = [](const SaveEntry& e) {
        const double t = e.val(F::PRELIMTIME);
        // An entry that never swam the prelims (no time) does not go to the final.
        return !e.exhibition() && !e.finalsScratched() && t > 0 && t < 9999;
    };
    // These are pointers into entries, so the vector must not be resized while they are in use.
    QVector<SaveEntry*> qualifiers =
        selectEntries(entries, [&](const SaveEntry& e) { return inPass(e) && qualifies(e); });
    // Without a qualifier nothing is written; even the non-qualifiers keep the final columns they
    // had.
    if (qualifiers.isEmpty())
        return false;
    std::stable_sort(qualifiers.begin(), qualifiers.end(), [](const SaveEntry* a, const SaveEntry* b) {
        return std::make_tuple(a->val(F::PRELIMPLACE), a->val(F::PRELIMTIME), a->eid()) <
               std::make_tuple(b->val(F::PRELIMPLACE), b->val(F::PRELIMTIME), b->eid());
    });

    const int heats = finalHeatCount(how.format, static_cast<int>(qualifiers.size()), how.lanes);
    const QVector<HeatLane> lineUp = fillFinalHeats(static_cast<int>(qualifiers.size()), heats, how.pattern);
    for (int i = 0; i < qualifiers.size(); ++i) {
        SaveEntry* e = qualifiers[i];
        e->setNum(F::FINALHEAT, lineUp[i].heat);
        e->setNum(F::FINALLANE, lineUp[i].lane);
        // A qualifier left without a heat also loses an old final place; one who is seeded keeps
        // the stored place here.
        if (lineUp[i].heat == 0)
            e->setNum(F::FINALPLACE, 0);
    }
    for (SaveEntry& e : entries) {
        if (inPass(e) && !qualifies(e)) {
            e.setNum(F::FINALPLACE, 0);
            e.setNum(F::FINALHEAT, 0);
            e.setNum(F::FINALLANE, 0);
        }
    }

    // This must follow the filling, which gives the best qualifiers the highest heat number. The
    // top heat is taken over the whole pass before any heat is changed, since renumbering while
    // searching would falsify it.
    if (how.fastToSlow) {
        QVector<SaveEntry*> finalists = selectEntries(entries, [&](const SaveEntry& e) {
            return inPass(e) && !e.exhibition() && !e.finalsScratched() && e.num(F::FINALHEAT) > 0 &&
                   e.num(F::FINALLANE) > 0;
        });
        int top = 0;
        for (const SaveEntry* e : finalists)
            top = std::max(top, e->num(F::FINALHEAT));
        for (SaveEntry* e : finalists)
            e->setNum(F::FINALHEAT, fastToSlowHeat(e->num(F::FINALHEAT), top));
    }
    return true;
}

void SeedFinalDivers(QVector<SaveEntry>& entries, int finalDivers)
{
    QVector<SaveEntry*> divers = selectEntries(entries, [](const SaveEntry& e) {
        return e.takesPart() && !e.exhibition() && !e.finalsScratched() && e.val(F::PRELIMTIME) > 1;
    });
    // Only the place decides here; the stable sort leaves divers with equal places in the order of
    // the entries.
    std::stable_sort(divers.begin(), divers.end(), [](const SaveEntry* a, const SaveEntry* b) {
        return a->val(F::PRELIMPLACE) < b->val(F::PRELIMPLACE);
    });
    QSet<const SaveEntry*> finalists;
    int position = 0;
    for (SaveEntry* e : divers) {
        // With 9 divers and 6 to choose, positions 1 to 6 are given and the other three fall to
        // the clearing loop below.
        if (++position > finalDivers)
            break;
        e->setNum(F::FINALHEAT, position);
        finalists.insert(e);
    }
    // Every other diver who takes part leaves the final (no score, a code, an exhibition or
    // finals-scratched diver, one past the number chosen): the final holds only its finalists and
    // can be completed.
    for (SaveEntry& e : entries) {
        if (e.takesPart() && !finalists.contains(&e)) {
            e.setNum(F::FINALHEAT, 0);
            e.setNum(F::FINALPLACE, 0);
        }
    }
}

QVector<Finalist> readFinalists(qint16 event)
{
    QVector<Finalist> out;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT ATHLETEID, FINALHEAT, FINALLANE, rowid FROM entries WHERE EVENT = ? "
                       "AND val(scr) <> -1 AND val(Bonus) <> -1 AND ifnull(EXHIBITION, 0) <> -1 "
                       "AND ifnull(FINALSCR, '') <> 'Y' AND FINALHEAT > 0 AND FINALLANE > 0 "
                       "ORDER BY ATHLETEID"),
        {QVariant(int(event))});
    for (; !rs.eof(); rs.moveNext())
        out.push_back(
            {rs.field(0).toLongLong(), rs.field(1).toInt(), rs.field(2).toInt(), rs.field(3).toLongLong()});
    return out;
}

namespace
{
// Returns a pointer into the snapshot, valid only while that vector is unchanged, or null when the
// athlete is not in it.
const Finalist* firstOf(const QVector<Finalist>& snapshot, qint64 athlete)
{
    for (const Finalist& f : snapshot) {
        if (f.athleteId == athlete)
            return &f;
    }
    return nullptr;
}
} // namespace

ReseedCheck reseedCheck(const QVector<Finalist>& snapshot, const QVector<Finalist>& now)
{
    if (now.isEmpty() || now.size() != snapshot.size())
        return ReseedCheck::Stands;
    bool moved = false;
    for (const Finalist& f : now) {
        // A missing athlete ends the check even if others have moved, which is why a move is only
        // noted and Ask is decided after the loop.
        const Finalist* before = firstOf(snapshot, f.athleteId);
        if (!before)
            return ReseedCheck::Stands;
        // Every finalist must have an element with the same athlete, heat and lane.
        bool same = false;
        // All elements are searched, not just the athlete's first, so an athlete listed twice
        // still matches on either one.
        for (const Finalist& s : snapshot)
            same = same || (s.athleteId == f.athleteId && s.heat == f.heat && s.lane == f.lane);
        moved = moved || !same;
    }
    return moved ? ReseedCheck::Ask : ReseedCheck::Unchanged;
}

// Heat and lane come from the snapshot but the rowid from the present line-up, so the result
// addresses the rows as they are now. An athlete missing from the snapshot is left out.
QVector<Finalist> restoredLineUp(const QVector<Finalist>& snapshot, const QVector<Finalist>& now)
{
    QVector<Finalist> out;
    for (const Finalist& f : now) {
        if (const Finalist* before = firstOf(snapshot, f.athleteId))
            out.push_back({f.athleteId, before->heat, before->lane, f.rowid});
    }
    return out;
}

namespace
{
// A row of the event that this save did not write as a final result of its own (a new final result
// id marks one).
bool sameFinalRow(const SaveEntry& was, const SaveEntry& now)
{
    return was.rowid == now.rowid && was.value(F::FinalResultDBID) == now.value(F::FinalResultDBID);
}

bool lineUpMoved(const SaveEntry& was, const SaveEntry& now)
{
    return was.num(F::FINALHEAT) != now.num(F::FINALHEAT) || was.num(F::FINALLANE) != now.num(F::FINALLANE) ||
           was.num(F::FINALPLACE) != now.num(F::FINALPLACE);
}

// A diver needs only a heat, since SeedFinalDivers stores the diving order there and sets no lane.
bool inFinal(const SaveEntry& e, bool diving)
{
    return e.num(F::FINALHEAT) > 0 && (diving || e.num(F::FINALLANE) > 0);
}

// What a final holds of an entry beyond its line-up.
constexpr F kFinalResult[] = {F::FINALTIME,    F::FINALPLACE,     F::scoreplace,
                              F::FINALJDPLACE, F::timeplacefinal, F::FINALPOINTS};
} // namespace

bool swumFinalChanged(const QVector<SaveEntry>& before, const QVector<SaveEntry>& after)
{
    bool finalSwum = false;
    bool moved = false;
    const qsizetype count = std::min(before.size(), after.size());
    for (qsizetype i = 0; i < count; ++i) {
        const SaveEntry& was = before.at(i);
        const SaveEntry& now = after.at(i);
        if (!sameFinalRow(was, now))
            continue;
        // The two findings may come from different entries: a time on one and a changed lane on
        // another are enough to make the final count as changed.
        finalSwum = finalSwum || was.val(F::FINALTIME) > 0;
        moved = moved || lineUpMoved(was, now);
    }
    return finalSwum && moved;
}

void keepFinal(QVector<SaveEntry>& after, const QVector<SaveEntry>& before)
{
    const qsizetype count = std::min(before.size(), after.size());
    for (qsizetype i = 0; i < count; ++i) {
        const SaveEntry& was = before.at(i);
        SaveEntry& now = after[i];
        // A result this save wrote itself must survive, so its row is not overwritten with the old
        // values.
        if (!sameFinalRow(was, now))
            continue;
        for (F f : {F::FINALHEAT, F::FINALLANE})
            now.set(f, was.value(f));
        for (F f : kFinalResult)
            now.set(f, was.value(f));
    }
}

void clearFinalLeavers(QVector<SaveEntry>& after, const QVector<SaveEntry>& before, bool diving)
{
    const qsizetype count = std::min(before.size(), after.size());
    for (qsizetype i = 0; i < count; ++i) {
        const SaveEntry& was = before.at(i);
        SaveEntry& now = after[i];
        // Skips entries still in the final and those that were neither in it nor moved. An entry
        // going from heat 1, lane 3 to heat 0 is cleared; one at heat 0 before and after, with
        // lane and place unchanged, keeps its columns.
        if (!sameFinalRow(was, now) || inFinal(now, diving) ||
            !(inFinal(was, diving) || lineUpMoved(was, now)))
            continue;
        now.setText(F::FINALTIME, QStringLiteral(" "));
        now.setNum(F::FINALPLACE, 0);
        now.setNum(F::scoreplace, 0);
        now.setNum(F::FINALJDPLACE, 0);
        now.setNum(F::timeplacefinal, 0);
        now.setText(F::FINALPOINTS, QStringLiteral("0"));
    }
}

namespace finalseedmsg
{
QString reseedTitle(int event)
{
    return QStringLiteral("RE SEED EVENT# %1?").arg(event);
}

QString seedAgainQuestion(int event)
{
    return QStringLiteral(
               "The final of event %1 already has results. Seed the final again from these prelims?")
        .arg(event);
}

// Belongs to ReseedCheck::Ask, where the finalists are the same but at least one heat or lane
// differs.
QString reseedQuestion(int event)
{
    return QStringLiteral(
               "Corvalen automatically seeds the FINALS as pelims are completed.\r\r"
               "However, if you have made manual changes in the lane assignments for the finals\r"
               "you may want to preserve these changes rather than reverting to the automatic "
               "seeding arrangement.\r\r"
               "Apparently, you have already had event# %1 seeded for the FINALS.\r\r"
               "If you have manually rearranged the athletes you will NOT want to have it re-seeded "
               "now\r"
               "so as to preserve any changes you might have made in the athlete heat/lane placement\r\r"
               "Do you want to have the next round re-seeded automatically now?\r\r"
               "IF YOU HAVE MANUALLY RE-ARRANGED ANY SWIMMERS IN FINALS, ANSWER 'NO' or TOUCH ENTER.")
        .arg(event);
}
} // namespace finalseedmsg
