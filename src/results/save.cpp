#include "results/save.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "reference/eventcuts.h"
#include "results/agebounds.h"
#include "results/places.h"
#include "results/resultsload.h"
#include "store/busyretry.h"
#include "store/combinedevents.h"
#include "store/completeres.h"
#include "store/currentevent.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/setupelements.h"
#include "store/timetext.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

using F = EntryField;

namespace
{

// One row of the working table as the save reads it.
struct WorkRow {
    qint64 rowid = 0;
    qint64 id = 0;
    QString name;
    QString time; // null when the cell is Null
    QString heat;
    QString lane;
    QString text3;
    qint16 exhib = 0;
    qint16 scrfinal = 0;
    QString dq; // null when Null
    int nominalAge = 0;
    QString sex;
    QString combineEvent;
    QString jdplace;
    QString dectime;
    QString age;
    bool dqMarked = false; // the save shows "DQ" for a disqualification code
};

QString workTable(const ResultsScreenState& st)
{
    for (const QString& name : {QStringLiteral("hstable6"), QStringLiteral("hstable")}) {
        if (st.WorkTableName.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QStringLiteral("hstable6");
}

Database& reportDatabase()
{
    const std::shared_ptr<Database>& report = meetState().ReportDatabase;
    return report ? *report : meetDatabase();
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QVector<WorkRow> readWorkRows(const QString& table)
{
    QVector<WorkRow> rows;
    Statement st = reportDatabase().prepare(
        QStringLiteral(
            "SELECT rowid, ID, NAMEE, TIME, HEAT, LANE, text3, EXHIB, SCRFINAL, dq, NOMINALAGE, SEX, "
            "combineevent, JDPLACE, DECTIME, AGE FROM %1 ORDER BY rowid")
            .arg(table));
    while (st.step()) {
        WorkRow r;
        r.rowid = st.value(0).toLongLong();
        r.id = st.value(1).toLongLong();
        r.name = textOf(st.value(2));
        r.time = st.value(3).isNull() ? QString() : st.value(3).toString();
        r.heat = textOf(st.value(4));
        r.lane = textOf(st.value(5));
        r.text3 = textOf(st.value(6));
        r.exhib = static_cast<qint16>(st.value(7).toInt());
        r.scrfinal = static_cast<qint16>(st.value(8).toInt());
        r.dq = st.value(9).isNull() ? QString() : st.value(9).toString();
        r.nominalAge = st.value(10).toInt();
        r.sex = textOf(st.value(11));
        r.combineEvent = textOf(st.value(12));
        r.jdplace = textOf(st.value(13));
        r.dectime = textOf(st.value(14));
        r.age = textOf(st.value(15));
        rows.push_back(std::move(r));
    }
    return rows;
}

bool timedFinalFormat(int format)
{
    return format <= 3 || format == 7;
}

QString setupChar(const QString& element, int position)
{
    return element.mid(position - 1, 1);
}

// The comparisons of the save order, applied in turn; rows equal in all keep stored order.
using RowCompare = std::function<int(const WorkRow&, const WorkRow&)>;

int cmp(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

RowCompare byNumber(std::function<double(const WorkRow&)> key, bool descending = false)
{
    return [key = std::move(key), descending](const WorkRow& a, const WorkRow& b) {
        const int c = cmp(key(a), key(b));
        return descending ? -c : c;
    };
}

void sortRows(QVector<const WorkRow*>& rows, const QVector<RowCompare>& keys)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const WorkRow* a, const WorkRow* b) {
        for (const RowCompare& k : keys) {
            const int c = k(*a, *b);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

const RowCompare kPartner = byNumber([](const WorkRow& r) { return Val(r.combineEvent); });
const RowCompare kSex = [](const WorkRow& a, const WorkRow& b) {
    return a.sex.compare(b.sex, Qt::CaseInsensitive);
};
const RowCompare kAge = byNumber([](const WorkRow& r) { return r.nominalAge; });
// Marks are -1 on marked rows and sort descending: marked rows come last.
const RowCompare kExhib = byNumber([](const WorkRow& r) { return r.exhib; }, true);
const RowCompare kScrFinal = byNumber([](const WorkRow& r) { return r.scrfinal; }, true);
const RowCompare kLane = byNumber([](const WorkRow& r) { return Val(r.lane); });
RowCompare byHeat(bool descending)
{
    return byNumber([](const WorkRow& r) { return Val(r.heat); }, descending);
}
RowCompare byTime(bool descending)
{
    return byNumber([](const WorkRow& r) { return Val(r.dectime); }, descending);
}
// A row without a time (its dectime blank, which reads 0) comes after every row with a time or a
// result code of its division, so that it never takes a place ahead of a swimmer with a time.
const RowCompare kNoTime =
    byNumber([](const WorkRow& r) { return !r.dqMarked && !hasResult(r.time) ? 1 : 0; });
// The Finals round of a swimming event: heat by heat, then within each heat the blank rows after
// the times and codes, the marks, the time.
QVector<RowCompare> finalsRoundKeys(bool fastToSlow)
{
    return {byHeat(!fastToSlow), kNoTime, kExhib, kScrFinal, byTime(false)};
}

// What a prelims save does with a final that already has results and that its seeding changes.
enum class FinalChoice {
    Ask,  // nothing is written: the director is asked first
    Seed, // the director's Yes: seeded again
    Keep, // the director's No: the final stands as it was
};

// Everything the save decided before its transaction.
struct SavePlan {
    qint16 event = 0;
    int format = 0; // the event's format code
    bool prelimRound = true;
    bool scoringRound = false;
    bool diving = false;
    bool masters = false;
    qint16 separateBy = 1;
    bool multiAge = false;
    QString eventSex;
    QString ir;
    bool missingTime = false;
    bool powerPoints = false;
    int scoringHeat = 0; // single scoring heat, 0 none
    bool fastToSlow = false;
    int finalLanes = 8; // the finals lane count the seeding uses: the width of a final heat's band
    qint16 finalDivers = 0;
    qint16 subGroupCount = 0;
    QVector<qint16> subLow;
    QVector<qint16> subHigh;
    QString listSubLetter; // the sub event of the event list line (Finals round)
    int curSubEvent = 0;
    QString roundLetter;
    ScoringOptions scoring;
    FinalChoice finalChoice = FinalChoice::Ask;
};

// What the transaction wrote and found, applied to the screen after the commit.
struct SaveRun {
    QVector<int> tieAlerts;
    bool patternMissing = false;
    QString partner;
    qint16 subGroupIndex = 0;
    QString lastFormat;
    int lastPassFormat = 0;
    bool seeded = false;
    int roundLanes = 0;
    QVector<QPair<qint64, QString>> dqRows; // working rows to show "DQ": rowid, dectime
    ScoringOptions scoring;
    PlacePointsTable points;
    bool seedAgainAsked = false; // the seeding changes a final that has results: nothing written
    bool finalKept = false;      // the director's No left that final as it was
};

class SaveTransaction
{
public:
    SaveTransaction(const SavePlan& plan, const QVector<WorkRow>& work, const ResultsSaveState& saved)
        : m_plan(plan), m_work(work), m_saved(saved)
    {
    }

    SaveRun run();
    // The rows in save order with the places the row phase gives them, without writing: one pass of
    // the round's own format (storedRoundPlaces).
    QVector<QPair<qint64, int>> orderedPlaces(const QString& partner);
    // The scoring round's points as this save's passes give them to the places as stored, written to
    // `db` (pointStoredRounds). No place, time or completeness mark changes.
    void pointStoredRound(Database& db);
    // The final seeded again, placed as its own save places it.
    void placeFinalAgain();

private:
    // A masters timed final's rows take the masters place text of their stored places, as the save
    // writes it: the points passes rank and tie by it.
    void storedMastersPlaces(Database& db);
    void clearScoringRound();
    void findPartner();
    QVector<const WorkRow*> saveOrder() const;
    QVector<const WorkRow*> subGroupRows(int index, const QString& sexPass) const;
    // How a timed final's rows divide into places: a masters meet by age and sex, an event with
    // combined entries by its own events, a mixed event without sub groups by sex.
    PlacingDivision placingDivision(int format) const;
    // The sexes a scoring pass gives points to one after the other, each over its own places: the
    // pass's sex in a mixed multi-age event, every sex of a mixed timed final placed sex by sex, the
    // mixed relay teams after the women. Empty: the pass is scored as one order.
    QStringList scoredSexes(int passFormat, const QString& sexPass, bool mixedRelays) const;
    // The placing and tie rule of a pass of the given format.
    PlacingRule placingRule(int format) const;
    void rowPhase(const QVector<const WorkRow*>& rows, int format, int subIndex);
    void closingSplit(const QString& time, qint64 athlete);
    void readIdsAndSplits();
    QVector<const WorkRow*> subEventFinalRows() const;
    bool seedingStep(int passFormat, int subIndex);
    void pointsStep(int passFormat, int subIndex, const QString& sexPass, bool mixedRelays,
                    int& rememberedCombineEvent);
    qint32 nextResultId() { return m_nextId--; }

    const SavePlan& m_plan;
    const QVector<WorkRow>& m_work;
    const ResultsSaveState& m_saved;
    Database* m_db = nullptr;
    EventEntries m_entries;
    SaveRun m_run;
    qint32 m_nextId = -1;
    int m_diveOrder = 0;
    bool m_seedDivers = false;
    std::map<qint64, std::pair<qint64, std::pair<int, QString>>>
        m_closingSplits; // athlete -> rowid, num, time
};

void SaveTransaction::clearScoringRound()
{
    const bool subEventOnly = m_plan.multiAge && !m_plan.prelimRound;
    for (SaveEntry& e : m_entries.rows()) {
        if (!e.takesPart() || (subEventOnly && e.num(F::MULTI) != m_plan.curSubEvent))
            continue;
        e.setNum(F::FINALPLACE, 0);
        e.setNum(F::scoreplace, 0);
        e.setText(F::FINALPOINTS, QStringLiteral("0"));
        e.setNum(F::FINALJDPLACE, 0);
        e.setText(F::FINALTIME, QStringLiteral(" "));
        if (e.text(F::SEEDCOURSE).trimmed().isEmpty())
            e.setText(F::SEEDCOURSE, QStringLiteral("Y"));
    }
}

void SaveTransaction::findPartner()
{
    for (const SaveEntry& e : m_entries.rows()) {
        const double own = e.val(F::combineevent);
        if (own > 0 && own != m_plan.event) {
            m_run.partner = e.text(F::combineevent).trimmed();
            return;
        }
    }
}

QVector<const WorkRow*> SaveTransaction::saveOrder() const
{
    QVector<const WorkRow*> rows;
    for (const WorkRow& r : m_work)
        rows.push_back(&r);
    QVector<RowCompare> keys;
    const bool partner = !m_run.partner.isEmpty();
    if (partner)
        keys << kPartner;
    if (m_plan.prelimRound) {
        // A masters meet divides a timed final by sex and age; the prelims of a two-round event
        // rank every swimmer together, as the final they are seeded into does.
        if (m_plan.masters && timedFinalFormat(m_plan.format)) {
            keys.clear();
            if (m_plan.separateBy != 2)
                keys << kSex;
            if (m_plan.separateBy != 3)
                keys << kAge;
            // A diving score is better the higher it is.
            keys << kNoTime << kExhib << byTime(m_plan.diving);
        } else if (m_plan.eventSex == QLatin1String("X") && m_plan.missingTime) {
            keys << kSex << kLane;
        } else if (m_plan.eventSex == QLatin1String("X")) {
            // A diving score is better the higher it is, in a mixed event too.
            keys << kSex << kNoTime << kExhib << kScrFinal << byTime(m_plan.diving);
        } else if (!m_plan.diving) {
            keys << kNoTime << kExhib << kScrFinal << byTime(false);
        } else if (m_plan.missingTime) {
            keys = {kLane};
        } else {
            keys << kNoTime << kExhib << kScrFinal << byTime(true);
        }
    } else if (!m_plan.diving) {
        keys << finalsRoundKeys(m_plan.fastToSlow);
    } else {
        keys << kNoTime << kExhib << kScrFinal << byTime(true);
    }
    sortRows(rows, keys);
    return rows;
}

QVector<const WorkRow*> SaveTransaction::subGroupRows(int index, const QString& sexPass) const
{
    const QString letter = QString(QChar(64 + index));
    const bool mixed = m_plan.eventSex == QLatin1String("X");
    const bool last = index == m_plan.subGroupCount;
    const int low = m_plan.subLow.value(index);
    const int high = m_plan.subHigh.value(index);
    const int firstLow = m_plan.subLow.value(1);
    QVector<const WorkRow*> rows;
    for (const WorkRow& r : m_work) {
        // Each sex of a mixed event is placed on its own, in the last group too.
        if (mixed && r.sex.compare(sexPass, Qt::CaseInsensitive) != 0)
            continue;
        bool in = false;
        if (m_plan.ir == QLatin1String("I")) {
            const double age = Val(r.age);
            in = (age >= low && age <= high) || (last && age < firstLow);
        } else {
            in = r.age.trimmed().compare(letter, Qt::CaseInsensitive) == 0;
        }
        if (in)
            rows.push_back(&r);
    }
    // A diving score is better the higher it is.
    sortRows(rows, {kNoTime, kExhib, kScrFinal, byTime(m_plan.diving)});
    return rows;
}

void SaveTransaction::closingSplit(const QString& time, qint64 athlete)
{
    if (m_plan.diving || time.trimmed().size() <= 4)
        return;
    const auto it = m_closingSplits.find(athlete);
    if (it == m_closingSplits.end())
        return;
    const auto& [rowid, split] = it->second;
    const auto& [number, stored] = split;
    if (stored.trimmed() == time.trimmed() || number % 2 != 0)
        return;
    m_db->execute(QStringLiteral("UPDATE splits SET TIME = ?, dectime = ? WHERE rowid = ?"),
                  {QVariant(time), QVariant(TimeToSeconds(time, false)), QVariant(rowid)});
}

PlacingDivision SaveTransaction::placingDivision(int format) const
{
    if (m_plan.masters && timedFinalFormat(format))
        return PlacingDivision::Masters;
    if (!m_run.partner.isEmpty())
        return PlacingDivision::Combined;
    if (m_plan.eventSex == QLatin1String("X") && !m_plan.multiAge)
        return PlacingDivision::MixedSex;
    return PlacingDivision::Plain;
}

QStringList SaveTransaction::scoredSexes(int passFormat, const QString& sexPass, bool mixedRelays) const
{
    if (m_plan.eventSex != QLatin1String("X") || !m_plan.prelimRound)
        return {};
    if (m_plan.multiAge)
        return mixedRelays ? QStringList{sexPass, QStringLiteral("X")} : QStringList{sexPass};
    if (!timedFinalFormat(passFormat) || placingDivision(passFormat) != PlacingDivision::MixedSex)
        return {};
    if (m_plan.ir == QLatin1String("R"))
        return {QStringLiteral("F"), QStringLiteral("X"), QStringLiteral("M")};
    return {QStringLiteral("F"), QStringLiteral("M")};
}

PlacingRule SaveTransaction::placingRule(int format) const
{
    PlacingRule rule;
    if (!timedFinalFormat(format) && m_plan.prelimRound)
        rule.round = PlacingRound::Prelims;
    else if (!m_plan.prelimRound)
        rule.round = m_plan.diving ? PlacingRound::DivingFinal : PlacingRound::Finals;
    rule.finalLanes = static_cast<qint16>(m_plan.finalLanes);
    rule.separateBy = m_plan.separateBy;
    rule.division = placingDivision(format);
    return rule;
}

PlacingRow placingRowOf(const WorkRow& w, const QString& time)
{
    PlacingRow p;
    p.time = time;
    p.exhib = w.exhib;
    p.scrfinal = w.scrfinal;
    p.nominalAge = w.nominalAge;
    p.sex = w.sex;
    p.combineEvent = ValInt(w.combineEvent);
    p.jdplace = ValInt(w.jdplace);
    p.heat = ValInt(w.heat);
    return p;
}

// The place a row takes: a swim without a result (no time, no code) still counts its position but
// takes no place; a judges' place stands.
int placeTaken(const RowPlace& place, const PlacingRow& row)
{
    return hasResult(row.time) || row.jdplace > 0 ? place.written : 0;
}

QVector<QPair<qint64, int>> SaveTransaction::orderedPlaces(const QString& partner)
{
    m_run.partner = partner;
    PassPlacer placer(placingRule(m_plan.format));
    QVector<QPair<qint64, int>> out;
    for (const WorkRow* w : saveOrder()) {
        const PlacingRow p = placingRowOf(*w, w->dqMarked ? QStringLiteral("DQ") : w->time);
        out.push_back({w->id, placeTaken(placer.next(p), p)});
    }
    return out;
}

void SaveTransaction::rowPhase(const QVector<const WorkRow*>& rows, int format, int subIndex)
{
    const bool finalBranch = timedFinalFormat(format) || !m_plan.prelimRound;
    PassPlacer placer(placingRule(format));
    QVector<PrelimTieRow> ties;

    const auto& dobar = resultsScreenHooks().dobar;
    const int total = static_cast<int>(rows.size());
    for (int i = 0; i < total; ++i) {
        if (dobar)
            dobar(i + 1, total);
        const WorkRow& w = *rows[i];
        if (w.id <= 0 || w.name.trimmed().isEmpty())
            continue;
        SaveEntry* e = m_entries.takingPart(static_cast<int>(w.id));
        if (!e)
            continue;

        const QString time = w.dqMarked ? QStringLiteral("DQ") : w.time;
        const bool timed = hasResult(time);
        const PlacingRow p = placingRowOf(w, time);
        const RowPlace place = placer.next(p);
        const int written = placeTaken(place, p);
        const QString seconds = timed ? TimeToSeconds(time, m_plan.diving) : QString();
        const QString dq = w.dq.isNull() ? QStringLiteral(" ") : w.dq;

        if (finalBranch) {
            if (timed) {
                e->setNum(F::HASCHANGED, -1);
                e->setText(F::FINALTIME, seconds);
                e->setText(F::scoreflag, seconds);
            }
            if (m_plan.diving) {
                e->setNum(F::FINALHEAT, ++m_diveOrder);
                e->setNum(F::FINALLANE, 0);
            } else {
                e->setNum(F::FINALHEAT, ValInt(w.heat));
                e->setNum(F::FINALLANE, ValInt(w.lane));
            }
            e->setNum(F::FinalsTimeFlag, w.text3 == QLatin1String("Y") ? 1 : 0);
            e->setNum(F::EXHIBITION, w.exhib);
            e->setText(F::FINALSCR, w.scrfinal == -1 ? QStringLiteral("Y") : QStringLiteral("N"));
            if (m_plan.prelimRound) {
                e->setText(F::DQ, dq);
                e->setNum(F::MULTI, subIndex);
            } else {
                e->setText(F::DQ, w.dq.isNull() ? dq : w.dq.left(3));
            }
            e->setNum(F::FINALPLACE, written);
            // A result code, a missing time or an exhibition swim is listed but never scores.
            e->setNum(F::scoreplace, scoringResult(seconds, m_plan.diving) && w.exhib == 0 ? written : 0);
            e->setNum(F::timeplacefinal, written);
            if (m_plan.prelimRound && m_plan.masters)
                e->setText(F::MASTERSPLACE,
                           written > 0 ? mastersPlaceText(w.sex, w.nominalAge, written, m_plan.separateBy)
                                       : QStringLiteral(""));
            e->setNum(F::FINALJDPLACE, p.jdplace > 0 ? p.jdplace : 0);
            e->setNum(F::FinalResultHasChanged, -1);
            e->setNum(F::FinalResultDBID, nextResultId());
        } else {
            e->setText(F::DQPrelims, w.dq.isNull() ? dq : w.dq.left(3));
            if (timed) {
                e->setNum(F::HASCHANGED, -1);
                e->setText(F::PRELIMTIME, seconds);
                e->setText(F::scoreflag, seconds);
            }
            e->setNum(F::PRELIMHEAT, ValInt(w.heat));
            e->setNum(F::PRELIMLANE, m_plan.diving ? 0 : ValInt(w.lane));
            e->setNum(F::EXHIBITION, w.exhib);
            e->setText(F::FINALSCR, w.scrfinal == -1 ? QStringLiteral("Y") : QStringLiteral("N"));
            e->setNum(F::MULTI, subIndex);
            e->setNum(F::PRELIMPLACE, written);
            e->setNum(F::timeplaceprelim, written);
            e->setNum(F::PRELIMJDPLACE, p.jdplace > 0 ? p.jdplace : 0);
            if (p.jdplace > 0)
                e->setNum(F::scoreplace, p.jdplace);
            if (m_plan.missingTime) {
                e->setNum(F::FINALHEAT, 0);
                e->setNum(F::FINALLANE, 0);
                e->setNum(F::FINALPLACE, 0);
            }
            e->setNum(F::PrelimResultHasChanged, -1);
            e->setNum(F::PrelimResultDBID, nextResultId());
            ties.push_back({place.position, place.computed, place.tieCount, e->val(F::PRELIMTIME) < 9999});
        }
        closingSplit(timed ? time : QStringLiteral(" "), e->num(F::ATHLETEID));
    }
    if (!finalBranch) {
        const QVector<int> bounds =
            finalHeatBoundaries(format, m_plan.finalLanes, m_plan.diving, m_plan.finalDivers);
        m_run.tieAlerts += tieAlertPlaces(ties, bounds, m_plan.diving);
    }
}

// The lowest provisional result id and the closing split of every swim of this round.
void SaveTransaction::readIdsAndSplits()
{
    Database& db = *m_db;
    // Provisional result ids: below every id of both result pools, counted down in this save.
    // One lookup per pool, so each reads its index's first key rather than the table.
    Statement lowest = db.prepare(QStringLiteral("SELECT (SELECT min(PrelimResultDBID) FROM entries), "
                                                 "(SELECT min(FinalResultDBID) FROM entries)"));
    qint64 smallest = 0;
    if (lowest.step()) {
        for (int c = 0; c < 2; ++c) {
            if (!lowest.value(c).isNull())
                smallest = std::min(smallest, lowest.value(c).toLongLong());
        }
    }
    m_nextId = static_cast<qint32>(smallest - 1);

    // The closing split of every swim of this round.
    Statement splits =
        db.prepare(QStringLiteral("SELECT rowid, ATHLETE, SPLITNUM, TIME FROM splits WHERE EVENT = ? "
                                  "AND ROUND = ? ORDER BY ATHLETE, SPLITNUM DESC, rowid"));
    splits.bindAll({QVariant(int(m_plan.event)), QVariant(m_plan.roundLetter)});
    while (splits.step()) {
        const qint64 athlete = splits.value(1).toLongLong();
        if (!m_closingSplits.count(athlete)) {
            m_closingSplits[athlete] = {splits.value(0).toLongLong(),
                                        {splits.value(2).toInt(), textOf(splits.value(3))}};
        }
    }
}

// The Finals round of a multi-age event: the sub event's finalists, in the order of a final.
QVector<const WorkRow*> SaveTransaction::subEventFinalRows() const
{
    QVector<const WorkRow*> all;
    for (const WorkRow& r : m_work)
        all.push_back(&r);
    sortRows(all, m_plan.diving ? QVector<RowCompare>{kNoTime, kExhib, kScrFinal, byTime(true)}
                                : finalsRoundKeys(m_plan.fastToSlow));
    return all;
}

// Seeding of the finals from a complete prelim pass; false when the lanes' pattern is missing.
bool SaveTransaction::seedingStep(int passFormat, int subIndex)
{
    if (!m_plan.prelimRound || timedFinalFormat(passFormat) || m_plan.missingTime)
        return true;
    if (m_plan.diving) {
        // One order over every sub group: seeded once the last pass has placed them all.
        m_seedDivers = true;
        return true;
    }
    const std::optional<QVector<int>> pattern = readLanePattern(m_plan.finalLanes);
    if (!pattern)
        return false;
    FinalsSeeding how;
    how.format = passFormat;
    how.lanes = m_plan.finalLanes;
    how.pattern = *pattern;
    how.subGroup = m_plan.multiAge && subIndex > 0 ? subIndex : 0;
    how.fastToSlow = m_plan.fastToSlow;
    m_run.seeded = seedFinals(m_entries.rows(), how) || m_run.seeded;
    m_run.roundLanes = m_plan.finalLanes;
    return true;
}

// The points of a pass: a single scoring heat, the scoring places and place points, power points.
void SaveTransaction::pointsStep(int passFormat, int subIndex, const QString& sexPass, bool mixedRelays,
                                 int& rememberedCombineEvent)
{
    GetThePoints(m_plan.ir, m_run.points);
    if (m_plan.scoringHeat > 0 && !m_plan.diving)
        singleScoringHeat(m_entries.rows(), m_plan.scoringHeat);
    const bool passScoringRound = m_plan.prelimRound == timedFinalFormat(passFormat);
    if (passScoringRound && m_run.points.PlacePointsCount >= 1 && !m_plan.powerPoints &&
        !m_plan.missingTime) {
        ScoringPass pass;
        pass.prelimRound = m_plan.prelimRound;
        pass.individual = m_plan.ir != QLatin1String("R");
        pass.multiAge = m_plan.multiAge;
        pass.diving = m_plan.diving;
        // The Finals round of a masters meet scores by its places, as in any other meet.
        pass.masters = m_plan.masters && timedFinalFormat(passFormat);
        pass.combined = !m_run.partner.isEmpty();
        pass.subGroup = subIndex;
        pass.curSubEvent = m_plan.curSubEvent;
        const QStringList sexes = scoredSexes(passFormat, sexPass, mixedRelays);
        pass.bySex = !sexes.isEmpty();
        for (const QString& sex : pass.bySex ? sexes : QStringList{QString()}) {
            // Each sex counts its team's scorers afresh, as the scoring run does.
            for (TeamCount& t : m_run.scoring.TeamList)
                t.count = 0;
            pass.sexPass = sex;
            pointsPhase(m_entries.rows(), m_run.points, pass, m_run.scoring, rememberedCombineEvent);
        }
    }
    if (m_plan.powerPoints)
        powerPointsPhase(m_entries.rows(), m_plan.event);
}

void SaveTransaction::pointStoredRound(Database& db)
{
    m_db = &db;
    m_run.scoring = m_plan.scoring;
    m_run.points = m_saved.points;
    m_entries.load(db, m_plan.event);
    if (m_plan.masters && m_plan.prelimRound && timedFinalFormat(m_plan.format))
        storedMastersPlaces(db);
    // The round's points cleared as the save clears them, and the scoring place the row phase gives
    // each place: a result code or a swim without a result never scores.
    const bool subEventOnly = m_plan.multiAge && !m_plan.prelimRound;
    QVector<QPair<SaveEntry*, int>> stored;
    for (SaveEntry& e : m_entries.rows()) {
        if (!e.takesPart() || (subEventOnly && e.num(F::MULTI) != m_plan.curSubEvent))
            continue;
        const QString seconds = e.text(F::FINALTIME).trimmed();
        const int place = e.num(F::FINALPLACE);
        stored.push_back({&e, place});
        e.setText(F::FINALPOINTS, QStringLiteral("0"));
        e.setNum(F::scoreplace, scoringResult(seconds, m_plan.diving) && !e.exhibition() ? place : 0);
        if (!seconds.isEmpty())
            e.setText(F::scoreflag, seconds);
    }
    if (!m_plan.missingTime)
        findPartner();
    const bool subGroupPasses = m_plan.prelimRound && m_plan.multiAge && m_plan.subGroupCount > 0;
    int subIndex = subGroupPasses || !subEventOnly ? 0 : m_plan.curSubEvent;
    QString sexPass = QStringLiteral("F");
    int rememberedCombineEvent = 0;
    for (;;) {
        if (subGroupPasses)
            ++subIndex;
        QString format = QString::number(m_plan.format);
        if (m_plan.multiAge && subIndex > 0) {
            const QVariant desc = db.scalar(
                QStringLiteral("SELECT DESC FROM events WHERE eventnum = ? AND SUB = ? ORDER BY rowid"),
                {QVariant(int(m_plan.event)), QVariant(QString(QChar(64 + subIndex)))});
            if (!desc.isNull())
                format = desc.toString();
        }
        for (TeamCount& t : m_run.scoring.TeamList)
            t.count = 0;
        const bool mixedRelays = subGroupPasses && m_plan.eventSex == QLatin1String("X") &&
                                 m_plan.ir == QLatin1String("R") && sexPass == QLatin1String("F");
        abcGroups(m_entries.rows(), m_run.scoring.ab, m_plan.diving);
        pointsStep(ValInt(format.left(1)), subIndex, sexPass, mixedRelays, rememberedCombineEvent);
        if (subGroupPasses && subIndex < m_plan.subGroupCount)
            continue;
        if (subGroupPasses && sexPass == QLatin1String("F") && m_plan.eventSex == QLatin1String("X")) {
            sexPass = QStringLiteral("M");
            subIndex = 0;
            continue;
        }
        break;
    }
    // A single scoring heat places that heat for its points; the places stand as they came.
    for (const auto& [entry, place] : std::as_const(stored))
        entry->setNum(F::FINALPLACE, place);
    m_entries.write(db);
}

void SaveTransaction::storedMastersPlaces(Database& db)
{
    // The save's masters place text of each place, by the masters age group of the row's age as the
    // results screen gives it (a relay's group on its sub event or relay team row).
    QVector<qint16> indivLow, indivHigh, relayLow, relayHigh;
    qint16 indivCount = 0, relayCount = 0;
    LoadAgeGroups(1, indivLow, indivHigh, relayLow, relayHigh, indivCount, relayCount);
    const bool individual = m_plan.ir != QLatin1String("R");
    const QVector<qint16>& lows = individual ? indivLow : relayLow;
    const int count = individual ? indivCount : relayCount;
    QHash<qint64, QString> ages;
    Recordset rs =
        db.openRecordset(QStringLiteral("SELECT e.EID, a.AGE, e.SUBB FROM entries e LEFT JOIN athletes a "
                                        "ON a.ID = e.ATHLETEID WHERE e.EVENT = ?"),
                         {m_plan.event});
    for (; !rs.eof(); rs.moveNext()) {
        const QString sub = rs.field(2).toString();
        ages.insert(rs.field(0).toLongLong(),
                    individual || sub.trimmed().isEmpty() ? rs.field(1).toString() : sub);
    }
    for (SaveEntry& e : m_entries.rows()) {
        if (!e.takesPart())
            continue;
        const int place = e.num(F::FINALPLACE);
        const int age = RoundHalfEven(Val(ages.value(e.eid())));
        int nominal = 0;
        for (int k = std::min<int>(count, static_cast<int>(lows.size()) - 1); k >= 1; --k) {
            if (lows.at(k) <= age) {
                nominal = lows.at(k);
                break;
            }
        }
        e.setText(F::MASTERSPLACE,
                  place > 0 ? mastersPlaceText(e.sex, nominal, place, m_plan.separateBy) : QString());
    }
}

void SaveTransaction::placeFinalAgain()
{
    // A sub event's final is placed on its own; a judges' place stands.
    QMap<int, QVector<StoredSwim>> passes;
    QMap<int, bool> missing;
    QHash<qint64, SaveEntry*> byEid;
    for (SaveEntry& e : m_entries.rows()) {
        if (!e.takesPart() || e.num(F::FINALHEAT) <= 0 || (!m_plan.diving && e.num(F::FINALLANE) <= 0))
            continue;
        StoredSwim swim;
        swim.id = e.eid();
        swim.dectime = e.text(F::FINALTIME).trimmed();
        swim.time = SecondsToTime(swim.dectime, m_plan.diving);
        swim.heat = e.num(F::FINALHEAT);
        swim.lane = e.num(F::FINALLANE);
        swim.exhib = static_cast<qint16>(e.num(F::EXHIBITION));
        swim.scrfinal = e.finalsScratched() ? qint16(-1) : qint16(0);
        swim.sex = e.sex;
        swim.combineEvent = e.text(F::combineevent);
        const int pass = m_plan.multiAge ? e.num(F::MULTI) : 0;
        missing[pass] = missing.value(pass) || !hasResult(swim.time);
        passes[pass].push_back(swim);
        byEid.insert(swim.id, &e);
    }
    StoredRound round;
    round.event = m_plan.event;
    round.format = m_plan.format;
    round.prelimRound = false;
    round.diving = m_plan.diving;
    round.eventSex = m_plan.eventSex;
    round.ir = m_plan.ir;
    round.fastToSlow = m_plan.fastToSlow;
    round.finalLanes = m_plan.finalLanes;
    round.partner = m_run.partner;
    for (auto it = passes.cbegin(); it != passes.cend(); ++it) {
        round.missingTime = missing.value(it.key());
        for (const auto& [eid, place] : storedRoundPlaces(round, it.value())) {
            SaveEntry* e = byEid.value(eid);
            if (!e || e->num(F::FINALJDPLACE) > 0)
                continue;
            e->setNum(F::FINALPLACE, place);
            e->setNum(F::timeplacefinal, place);
        }
    }
}

SaveRun SaveTransaction::run()
{
    m_db = &meetDatabase();
    Database& db = *m_db;
    const QVariant event(int(m_plan.event));
    m_run.scoring = m_plan.scoring;
    m_run.points = m_saved.points;
    m_entries.load(db, m_plan.event);
    const QVector<SaveEntry> loaded = m_plan.prelimRound ? m_entries.rows() : QVector<SaveEntry>();

    readIdsAndSplits();

    if (m_plan.scoringRound) {
        writeCompleteRes(db, m_plan.event, m_plan.missingTime);
        clearScoringRound();
    }
    if (!m_plan.missingTime)
        findPartner();

    QVector<const WorkRow*> ordered = saveOrder();
    const bool subGroupPasses = m_plan.prelimRound && m_plan.multiAge && m_plan.subGroupCount > 0;
    int subIndex = 0;
    QString sexPass = QStringLiteral("F");
    int rememberedCombineEvent = 0;
    QString format = QString::number(m_plan.format);
    for (;;) {
        // Pass start: the sub age group and its own format.
        if (subGroupPasses) {
            ++subIndex;
            ordered = subGroupRows(subIndex, sexPass);
        } else if (m_plan.multiAge && !m_plan.prelimRound && !m_plan.listSubLetter.trimmed().isEmpty()) {
            subIndex = m_plan.listSubLetter.at(0).unicode() - 64;
            ordered = subEventFinalRows();
        }
        if (m_plan.multiAge && (subGroupPasses || subIndex > 0)) {
            const QVariant desc = db.scalar(
                QStringLiteral("SELECT DESC FROM events WHERE eventnum = ? AND SUB = ? ORDER BY rowid"),
                {event, QVariant(QString(QChar(64 + subIndex)))});
            if (!desc.isNull())
                format = desc.toString();
        }
        const int passFormat = ValInt(format.left(1));
        for (TeamCount& t : m_run.scoring.TeamList)
            t.count = 0;

        if (!ordered.isEmpty()) {
            GetThePoints(m_plan.ir, m_run.points);
            rowPhase(ordered, passFormat, subIndex);
        }
        // The relay teams of a mixed event (sex "X") are of neither sex: placed on their own in the
        // girls' pass of their group.
        const bool mixedRelays = subGroupPasses && m_plan.eventSex == QLatin1String("X") &&
                                 m_plan.ir == QLatin1String("R") && sexPass == QLatin1String("F");
        if (mixedRelays) {
            const QVector<const WorkRow*> relays = subGroupRows(subIndex, QStringLiteral("X"));
            if (!relays.isEmpty()) {
                GetThePoints(m_plan.ir, m_run.points);
                rowPhase(relays, passFormat, subIndex);
            }
        }
        abcGroups(m_entries.rows(), m_run.scoring.ab, m_plan.diving);

        if (!seedingStep(passFormat, subIndex)) {
            // What the rows, places and groups wrote stays; nothing after it runs.
            m_run.patternMissing = true;
            m_run.subGroupIndex = static_cast<qint16>(subIndex);
            m_run.lastFormat = format;
            m_entries.write(db);
            return m_run;
        }

        pointsStep(passFormat, subIndex, sexPass, mixedRelays, rememberedCombineEvent);

        m_run.lastPassFormat = passFormat;
        if (subGroupPasses && subIndex < m_plan.subGroupCount)
            continue;
        if (subGroupPasses && subIndex == m_plan.subGroupCount && sexPass == QLatin1String("F") &&
            m_plan.eventSex == QLatin1String("X")) {
            sexPass = QStringLiteral("M");
            subIndex = 0;
            continue;
        }
        break;
    }
    m_run.subGroupIndex = static_cast<qint16>(subIndex);
    m_run.lastFormat = format;
    if (m_seedDivers)
        SeedFinalDivers(m_entries.rows(), m_plan.finalDivers);
    bool seededAgain = false;
    if (m_plan.prelimRound && swumFinalChanged(loaded, m_entries.rows())) {
        switch (m_plan.finalChoice) {
        case FinalChoice::Ask:
            // The caller lets the transaction go unwritten and asks.
            m_run.seedAgainAsked = true;
            return m_run;
        case FinalChoice::Keep:
            keepFinal(m_entries.rows(), loaded);
            m_run.finalKept = true;
            break;
        case FinalChoice::Seed:
            clearFinalLeavers(m_entries.rows(), loaded, m_plan.diving);
            placeFinalAgain();
            seededAgain = true;
            break;
        }
    }
    m_entries.write(db);
    if (seededAgain) {
        // The final seeded again is marked and pointed as its own save marks and points it: not
        // complete while a finalist has no result, points only for a complete round.
        const QSet<int> event{int(m_plan.event)};
        markCompleteResults(db, event);
        pointStoredRounds(db, event);
    }
    return m_run;
}

void showDqInWorkingRows(const QString& table, const QVector<QPair<qint64, QString>>& rows)
{
    if (rows.isEmpty())
        return;
    resumeNext([&] {
        retryWhenBusy([&] {
            Database& report = reportDatabase();
            Transaction t(report);
            Statement st = report.prepare(
                QStringLiteral("UPDATE %1 SET TIME = 'DQ', DECTIME = ? WHERE rowid = ?").arg(table));
            for (const auto& [rowid, seconds] : rows)
                st.execute({QVariant(seconds), QVariant(rowid)});
            t.commit();
        });
    });
}

void awardLabelsStep(ResultsScreenState& st, const SavePlan& plan, int lastPassFormat, qint16 subIndex)
{
    const qint16 level = meetState().NetworkUserLevel;
    if (!st.Options.ChkSaveLabels || (level != 1 && level != 6 && level != 7))
        return;
    const bool prelimAwards = setupChar(setupValue(SetupAwardLabelOptions), 30) == QLatin1String("1");
    const bool round = (plan.prelimRound && timedFinalFormat(lastPassFormat)) || !plan.prelimRound ||
                       (plan.prelimRound && prelimAwards);
    if (!round || (plan.multiAge && plan.prelimRound && subIndex != plan.subGroupCount))
        return;
    bool printed = true;
    resumeNext([&] {
        printed = !meetDatabase()
                       .scalar(QStringLiteral("SELECT 1 FROM printed WHERE ev = ? LIMIT 1"),
                               {QVariant(int(plan.event))})
                       .isNull();
    });
    if (printed)
        return;
    st.AutoLabelMode = true;
    saveServices().awardLabels(st);
    st.AutoLabelMode = false;
}

void closingSteps(ResultsScreenState& st)
{
    st.SavedEvent = st.EventNumber;
}

SaveOutcome refused(ResultsScreenState& st, qint16& NOSAVER)
{
    NOSAVER = -1;
    st.LastSave = SaveOutcome::Refused;
    return SaveOutcome::Refused;
}

} // namespace

ResultsSaveState& resultsSaveState()
{
    static ResultsSaveState state;
    return state;
}

SaveServices& saveServices()
{
    static SaveServices services;
    return services;
}

void registerResultsSave()
{
    saveEventBody() = [](ResultsScreenState& state, qint16& NOSAVER) { return saveevent(state, NOSAVER); };
}

void AorAB(qint16 event, qint16 purpose, ABOptions& options)
{
    options = ABOptions{};
    qint16 aMeet = 0;
    qint16 abMeet = 0;
    qint16 flags[6] = {0, 0, 0, 0, 0, 0};
    GetABCutOptions(aMeet, abMeet, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], event,
                    options.ACutTime, options.BCutTime, options.CutBasis, options.ScoringGroup, purpose);
    options.AMeetFlag = aMeet != 0;
    options.ABMeetFlag = abMeet != 0;
    for (int i = 0; i < 6; ++i)
        options.options[i] = flags[i] != 0;
}

namespace savemsg
{
QString separated(int event, const QString& partner)
{
    return QStringLiteral("The two events, #") + QString::number(event) + QStringLiteral(" and #") + partner +
           QStringLiteral(" have now been separated and are now ") +
           QStringLiteral(
               "two distinct events again. Note that when looking at them here their combined heat and "
               "lane ") +
           QStringLiteral("assignments will show which is of no consequence.");
}
} // namespace savemsg

void SetSexBack(qint16 Ev, const QString& SSS)
{
    Database& db = meetDatabase();
    const QVariant rowid =
        db.scalar(QStringLiteral("SELECT rowid FROM allsequences WHERE evnum = ? ORDER BY rowid LIMIT 1"),
                  {QVariant(int(Ev))});
    if (rowid.isNull())
        return;
    const QString old =
        textOf(db.scalar(QStringLiteral("SELECT EV FROM allsequences WHERE rowid = ?"), {rowid}));
    const QString restored = SessionLineWithSex(old, SSS);
    if (restored != old)
        db.execute(QStringLiteral("UPDATE allsequences SET EV = ? WHERE rowid = ?"),
                   {QVariant(restored), rowid});
}

void SeparateCobinedEv(qint16& Ev, const QString& CombineEvent, bool MissingTime, QString& SSS)
{
    qint16 partner = static_cast<qint16>(ValInt(CombineEvent));
    if (partner <= 0 || MissingTime)
        return;
    retryWhenBusy([&] {
        Database& db = meetDatabase();
        Transaction t(db);
        SSS = textOf(db.scalar(QStringLiteral("SELECT CEvent FROM events WHERE eventnum = ? AND "
                                              "length(trim(ifnull(CEvent, ''))) > 2 ORDER BY rowid LIMIT 1"),
                               {QVariant(int(Ev))}));
        qint16 separatedCount = 0;
        qint16 own = Ev;
        SeparateEvents(own, partner, separatedCount);
        for (qint16 n : {Ev, partner}) {
            db.execute(QStringLiteral("UPDATE events SET HASCHANGED = -1, combinedwith = '0' WHERE rowid = "
                                      "(SELECT rowid FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1)"),
                       {QVariant(int(n))});
        }
        if (!SSS.trimmed().isEmpty())
            SetSexBack(Ev, SSS);
        t.commit();
    });
    MsgBox(savemsg::separated(Ev, CombineEvent.trimmed()), vb::OKOnly,
           QString::fromLatin1(savemsg::ReminderTitle));
}

namespace
{

// A save asked while the screen loads or steps writes no row; the closing steps still run.
SaveOutcome closeWithoutWriting(ResultsScreenState& st)
{
    const CurrentEvent& ce = currentEvent();
    closingSteps(st);
    SavePlan plan;
    plan.event = st.EventNumber;
    plan.prelimRound = st.RoundOption != 2;
    plan.multiAge = ce.CurMultiAge != 0;
    plan.subGroupCount = st.SubGroupCount;
    awardLabelsStep(st, plan, ValInt(ce.CurEventFormat.left(1)), resultsSaveState().SubGroupIndex);
    st.LastSave = SaveOutcome::Saved;
    return SaveOutcome::Saved;
}

SaveOutcome failed(ResultsScreenState& st, qint16& NOSAVER)
{
    NOSAVER = -1;
    st.LastSave = SaveOutcome::Failed;
    return SaveOutcome::Failed;
}

// The round's plan as the screen and the current event give it.
SavePlan planOfRound(const ResultsScreenState& st)
{
    const MeetState& meet = meetState();
    const CurrentEvent& ce = currentEvent();
    SavePlan plan;
    plan.event = st.EventNumber;
    plan.format = ValInt(ce.CurEventFormat.left(1));
    plan.prelimRound = st.RoundOption != 2;
    plan.scoringRound = plan.prelimRound == timedFinalFormat(plan.format);
    plan.diving = ce.CurDiving != 0;
    plan.masters = meet.MastersMeet != 0;
    plan.separateBy = ce.CurSeparateBy >= 1 && ce.CurSeparateBy <= 3 ? ce.CurSeparateBy : 1;
    plan.multiAge = ce.CurMultiAge != 0;
    plan.eventSex = ce.CurEventSex;
    plan.ir = ce.CurEventIR;
    plan.fastToSlow = ce.CurFinalLetter.left(1).compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
    plan.finalLanes = finalsLaneCount(ce.CurFinalLanes, meet.LaneCount);
    plan.subGroupCount = st.SubGroupCount;
    plan.subLow = st.SubGroupLow;
    plan.subHigh = st.SubGroupHigh;
    plan.curSubEvent = meet.CurSubEvent;
    plan.roundLetter = st.RoundFlag;
    if (st.EventIndex >= 0 && st.EventIndex < st.EventLines.size())
        plan.listSubLetter = st.EventLines.at(st.EventIndex).mid(50, 1);
    return plan;
}

// The single scoring heat, the A/B options and restricted scoring of the save.
void loadScoringOptions(ResultsSaveState& saved, SavePlan& plan, const QVector<WorkRow>& work)
{
    // Single scoring heat.
    const QString restriction = option(ScoringOption::ScorerRestriction);
    const bool restricted = restriction == QLatin1String("2") || restriction == QLatin1String("3");
    if (plan.prelimRound && !restricted && plan.eventSex != QLatin1String("X") && !plan.multiAge &&
        timedFinalFormat(plan.format) && !plan.diving) {
        if (option(ScoringOption::FirstHeatOnly) == QLatin1String("1"))
            plan.scoringHeat = 1;
        if (option(ScoringOption::LastHeatOnly) == QLatin1String("1")) {
            int highest = 0;
            for (const WorkRow& r : work)
                highest = std::max(highest, ValInt(r.heat));
            if (highest > 0)
                plan.scoringHeat = highest;
        }
    }

    // The A/B options, then restricted scoring.
    ScoringOptions& o = saved.scoring;
    saved.ABPurpose = ABPurposeScoring;
    AorAB(plan.event, saved.ABPurpose, o.ab);
    o.OnlyFirstIfOneTeam = false;
    o.RestrictMoveUp = false;
    o.RestrictNoChange = false;
    o.FourOfOneTeam = false;
    if (restricted) {
        o.RestrictMoveUp = restriction == QLatin1String("2");
        o.RestrictNoChange = restriction == QLatin1String("3");
        o.IndivScorerLimit = ValInt(option(ScoringOption::IndividualScorers));
        o.RelayScorerLimit = ValInt(option(ScoringOption::RelayScorers));
        o.OnlyFirstIfOneTeam = option(ScoringOption::OnlyFirstWhenOneTeam) == QLatin1String("1");
        o.FourOfOneTeam = setupValue(SetupFeatureFlagT).trimmed() == QLatin1String("Y");
        o.TeamList.clear();
        Recordset teams =
            meetDatabase().openRecordset(QStringLiteral("SELECT TEAMID FROM teams ORDER BY rowid"));
        for (; !teams.eof(); teams.moveNext())
            o.TeamList.push_back({teams.field(0).toLongLong(), 0});
    }
}

// How the steps before the write ended.
enum class Prepared { Go, Refused, Failed };

// The round's fields of each entry of the event that the save writes back, by entry id.
using StoredResults = KnownRows;

// The prelims round of an event with finals (its fields are the prelim ones).
bool prelimsFields(const SavePlan& plan)
{
    return !plan.scoringRound;
}

// The round's fields as they are stored now, over the entries the load reads.
StoredResults storedResults(const SavePlan& plan)
{
    const bool prelims = prelimsFields(plan);
    QString columns;
    for (int f = 0; f < KnownFieldCount; ++f)
        columns += QStringLiteral(", entries.\"%1\"").arg(knownColumn(static_cast<KnownField>(f), prelims));
    StoredResults out;
    Statement st = meetDatabase().prepare(
        QStringLiteral(
            "SELECT entries.EID%1 FROM (teams INNER JOIN athletes ON teams.teamid = "
            "athletes.club) INNER JOIN entries ON entries.athleteid = athletes.id WHERE entries.event = ?")
            .arg(columns));
    st.bindAll({QVariant(int(plan.event))});
    while (st.step()) {
        KnownRow row;
        for (int f = 0; f < KnownFieldCount; ++f)
            row.set(static_cast<KnownField>(f), st.value(f + 1));
        out.insert(st.value(0).toLongLong(), row);
    }
    return out;
}

// What the stored round is compared with before a round changed here is written.
struct Reference {
    StoredResults rows;
    // Nothing is known of the round: every stored result is another computer's.
    bool resultsOnly = false;
};

// Whether the stored round differs from the reference: another computer's save, merge or import
// changed it since.
bool changedSince(const StoredResults& stored, const Reference& reference)
{
    if (!reference.resultsOnly)
        return knownRowsDiffer(stored, reference.rows);
    for (const KnownRow& row : stored) {
        if (!row.at(KnownField::Time).isEmpty())
            return true;
    }
    return false;
}

// Whether the screen knows the stored rows of the round it saves: its working rows came from its
// load of the round.
bool knowsRound(const ResultsScreenState& st, const SavePlan& plan)
{
    return st.Known.loaded && st.Known.event == plan.event && st.Known.prelims == prelimsFields(plan);
}

// What this computer knows of the round. Of working rows the screen did not load nothing is known:
// to a network user every stored result is another computer's; a single computer asks nothing.
std::optional<Reference> referenceOf(const ResultsScreenState& st, const SavePlan& plan)
{
    if (knowsRound(st, plan))
        return Reference{st.Known.values};
    if (meetState().NetworkUserLevel > 1)
        return Reference{{}, true};
    return std::nullopt;
}

// Entries that left the event are no longer known; what is known of the others stays.
void forgetEntriesGone(ResultsScreenState& st, qint16 event)
{
    QSet<qint64> staying;
    Statement rows = meetDatabase().prepare(QStringLiteral("SELECT EID FROM entries WHERE EVENT = ?"));
    rows.bindAll({QVariant(int(event))});
    while (rows.step())
        staying.insert(rows.value(0).toLongLong());
    for (auto it = st.Known.values.begin(); it != st.Known.values.end();)
        it = staying.contains(it.key()) ? std::next(it) : st.Known.values.erase(it);
}

// "Change Previous Results?": true when the director answers Yes.
bool changeAnswered(ResultsScreenState& st)
{
    if (MsgBox(QString::fromLatin1(savemsg::Change), vb::YesNo + vb::DefaultButton2,
               QString::fromLatin1(savemsg::ChangeTitle)) == vb::Yes)
        return true;
    st.SavedEvent = st.EventNumber;
    return false;
}

// The steps before the write: the snapshot, the scoring options, the missing-time check, the
// divers in finals, the warning, the masters ages, the network question and the lanes.
Prepared prepareSave(ResultsScreenState& st, SavePlan& plan, QVector<WorkRow>& work, const QString& table,
                     const QVector<NamedResult>& named, const QString& what,
                     std::optional<Reference>& reference)
{
    ResultsSaveState& saved = resultsSaveState();
    const MeetState& meet = meetState();
    const CurrentEvent& ce = currentEvent();
    try {
        // Finals snapshot ("Warning 2").
        saved.FinalsSnapshot.clear();
        if (plan.prelimRound && !timedFinalFormat(plan.format) && !plan.diving && st.Options.ChkWarning2)
            saved.FinalsSnapshot = readFinalists(plan.event);

        saved.PowerPointsOn = option(ScoringOption::PowerPoints) == QLatin1String("1");
        plan.powerPoints = saved.PowerPointsOn;

        loadScoringOptions(saved, plan, work);
        ScoringOptions& o = saved.scoring;

        saved.MissingTime = checkentries(named, st.AthleteCount);
        plan.missingTime = saved.MissingTime;
        if (saved.MissingTime) {
            o.ab.AMeetFlag = false;
            o.ab.ABMeetFlag = false;
        }

        // Divers in finals.
        if (plan.prelimRound && !timedFinalFormat(plan.format) && plan.diving && !saved.MissingTime) {
            if (st.FinalDivers == 0)
                st.FinalDivers = 12;
            if (st.RequestSave)
                st.RequestLeftOut = true;
            else
                saveServices().diverFinals(st.FinalDivers);
        }
        plan.finalDivers = st.FinalDivers;

        if (saved.MissingTime && st.Options.ChkWarning && timedFinalFormat(plan.format)) {
            MsgBox(QString::fromLatin1(savemsg::Incomplete), vb::OKOnly + vb::Critical,
                   QString::fromLatin1(savemsg::WarningTitle));
        }

        // Masters: the nominal ages of the working rows, which the places are divided by.
        if (plan.masters) {
            if (!saveServices().ASSIGNAGE())
                return Prepared::Refused;
            work = readWorkRows(table);
        }

        // Another computer may have saved this round since this one read it: asked now, and
        // checked again once the save holds the file.
        if (reference) {
            const StoredResults stored = storedResults(plan);
            if (changedSince(stored, *reference)) {
                if (!changeAnswered(st))
                    return Prepared::Refused;
                *reference = Reference{stored};
            }
        }

        // The seeding needs a valid lane count and patterns; checked before the writes, as it may ask.
        if (plan.prelimRound && !plan.diving && !saved.MissingTime &&
            (!timedFinalFormat(plan.format) || plan.multiAge))
            CheckLanes();
        plan.finalLanes = finalsLaneCount(ce.CurFinalLanes, meet.LaneCount);
        plan.scoring = saved.scoring;
    } catch (const DbError& e) {
        reportNotSaved(what, e);
        return Prepared::Failed;
    }
    return Prepared::Go;
}

// A disqualification code shows "DQ" and sorts with the other codes.
void markDisqualified(QVector<WorkRow>& work, bool diving)
{
    for (WorkRow& r : work) {
        if (!r.dq.trimmed().isEmpty()) {
            r.dqMarked = true;
            r.dectime = TimeToSeconds(QStringLiteral("DQ"), diving);
        }
    }
}

// A round nobody changed here, read again from the meet file inside the save's write transaction:
// the working rows become what is stored now, and what the rows decide of the plan follows them.
// False when the stored round cannot be shown: nothing is written.
bool rereadRows(ResultsScreenState& st, SavePlan& plan, QVector<WorkRow>& work, const QString& table)
{
    if (!rereadRound(st))
        return false;
    st.WorkRowsReread = true;
    if (plan.masters && !saveServices().ASSIGNAGE())
        return false;
    work = readWorkRows(table);
    QVector<NamedResult> named;
    for (const WorkRow& r : work)
        named.push_back({r.name, r.time});
    ResultsSaveState& saved = resultsSaveState();
    plan.scoringHeat = 0;
    loadScoringOptions(saved, plan, work);
    saved.MissingTime = checkentries(named, st.AthleteCount);
    plan.missingTime = saved.MissingTime;
    if (saved.MissingTime) {
        saved.scoring.ab.AMeetFlag = false;
        saved.scoring.ab.ABMeetFlag = false;
    }
    plan.scoring = saved.scoring;
    markDisqualified(work, plan.diving);
    return true;
}

// The commit is made: the screen follows it, the alerts and questions of the seeding come, then the
// closing steps, award labels and the separation of a combined event.
SaveOutcome followCommit(ResultsScreenState& st, const SavePlan& plan, const SaveRun& run,
                         const QVector<WorkRow>& work, const QString& table, const QString& what,
                         qint16& NOSAVER)
{
    ResultsSaveState& saved = resultsSaveState();
    const CurrentEvent& ce = currentEvent();
    saved.SubGroupIndex = run.subGroupIndex;
    saved.scoring = run.scoring;
    saved.points = run.points;
    saved.partnerEvent = run.partner;
    if (plan.multiAge && run.lastFormat != ce.CurEventFormat)
        currentEvent().CurEventFormat = run.lastFormat;
    if (run.roundLanes > 0)
        st.RoundLanes = static_cast<qint16>(run.roundLanes);
    QVector<QPair<qint64, QString>> dqRows;
    for (const WorkRow& r : work) {
        if (r.dqMarked)
            dqRows.push_back({r.rowid, r.dectime});
    }
    showDqInWorkingRows(table, dqRows);
    st.GridChanged = false;

    for (int place : run.tieAlerts) {
        MsgBox(placesmsg::tieAlert(place), vb::OKOnly + vb::Exclamation,
               QString::fromLatin1(placesmsg::TieAlertTitle));
    }
    if (run.patternMissing) {
        MsgBox(QString::fromLatin1(finalseedmsg::Corrupt), vb::OKOnly + vb::Critical,
               QString::fromLatin1(finalseedmsg::CorruptTitle));
        return refused(st, NOSAVER);
    }

    // The re-seed question: the same finalists as before the save, moved by the seeding.
    if (!run.finalKept && run.seeded && !saved.FinalsSnapshot.isEmpty()) {
        QVector<Finalist> now;
        resumeNext([&] { now = readFinalists(plan.event); });
        if (reseedCheck(saved.FinalsSnapshot, now) == ReseedCheck::Ask &&
            MsgBox(finalseedmsg::reseedQuestion(plan.event), vb::YesNo + vb::Question + vb::DefaultButton2,
                   finalseedmsg::reseedTitle(plan.event)) != vb::Yes) {
            const QVector<Finalist> back = restoredLineUp(saved.FinalsSnapshot, now);
            savedOrReported(what, [&] {
                retryWhenBusy(
                    [&] {
                        Database& db = meetDatabase();
                        Transaction t(db);
                        Statement up = db.prepare(QStringLiteral(
                            "UPDATE entries SET FINALHEAT = ?, FINALLANE = ? WHERE rowid = ?"));
                        for (const Finalist& f : back)
                            up.execute({QVariant(f.heat), QVariant(f.lane), QVariant(f.rowid)});
                        t.commit();
                    },
                    st.RequestSave ? 1 : SharedWriteAttempts);
            });
        }
    }

    closingSteps(st);
    awardLabelsStep(st, plan, run.lastPassFormat, run.subGroupIndex);

    if (!run.partner.isEmpty() && !saved.MissingTime) {
        QString sss;
        qint16 ev = plan.event;
        savedOrReported(what, [&] { SeparateCobinedEv(ev, run.partner, saved.MissingTime, sss); });
        // The partner's entries went home and leave what this computer knows of the round; of the
        // entries that stay it knows what it wrote (only which entries stay is read).
        if (knowsRound(st, plan))
            resumeNext([&] { forgetEntriesGone(st, plan.event); });
    }
    st.SavedEvent = st.EventNumber;
    st.LastSave = SaveOutcome::Saved;
    return SaveOutcome::Saved;
}

} // namespace

namespace
{
bool& saving()
{
    static bool running = false;
    return running;
}
} // namespace

bool saveeventRunning()
{
    return saving();
}

SaveOutcome saveevent(ResultsScreenState& st, qint16& NOSAVER)
{
    NOSAVER = 0;
    // The progress bar lets queued events run; one that asks for a save (the scoreboard link) while
    // a save is writing gets the committed results instead of a second save inside the first.
    if (saving())
        return refused(st, NOSAVER);
    const QScopedValueRollback<bool> running(saving(), true);
    if (st.ListStepping)
        return closeWithoutWriting(st);
    if (st.EventNumber == 0)
        return refused(st, NOSAVER);
    if (meetState().NetworkUserLevel > 3) {
        NotAllowed();
        return refused(st, NOSAVER);
    }

    const QString table = workTable(st);
    const QString what = QString::fromLatin1(savemsg::NotSavedWhat).arg(st.EventNumber);
    QVector<WorkRow> work;
    if (!savedOrReported(what, [&] { work = readWorkRows(table); }))
        return failed(st, NOSAVER);
    // A working table without rows has nothing to write (a loaded round always has rows).
    if (work.isEmpty())
        return refused(st, NOSAVER);
    QVector<NamedResult> named;
    for (const WorkRow& r : work)
        named.push_back({r.name, r.time});
    if (meetState().NetworkUserLevel > 1 && allblank(named, st.AthleteCount))
        return refused(st, NOSAVER);

    SavePlan plan = planOfRound(st);
    // A round nobody changed here is written as it is stored when the save holds the file, asking
    // nothing; a round changed here is compared with what this computer knows of it.
    const bool reread = !st.GridChanged && knowsRound(st, plan);
    std::optional<Reference> reference = reread ? std::nullopt : referenceOf(st, plan);
    switch (prepareSave(st, plan, work, table, named, what, reference)) {
    case Prepared::Refused:
        return refused(st, NOSAVER);
    case Prepared::Failed:
        return failed(st, NOSAVER);
    case Prepared::Go:
        break;
    }
    markDisqualified(work, plan.diving);

    SaveRun run;
    std::optional<BusyPointer> busy;
    StoredResults written;
    bool committed = false;
    bool unreadable = false;
    // A request's save makes a single try: the director's screen never waits for the file.
    const int attempts = st.RequestSave ? 1 : SharedWriteAttempts;
    for (bool again = true; again;) {
        again = false;
        bool savedMeanwhile = false;
        bool seedAgainAsked = false;
        StoredResults storedNow;
        busy.emplace();
        try {
            run = retryWhenBusy(
                [&] {
                    Transaction t(meetDatabase());
                    // Another computer's save may have landed since the check (or since the last
                    // question): asked with the file let go (rolled back), and begun again after a Yes.
                    if (reference) {
                        storedNow = storedResults(plan);
                        if (changedSince(storedNow, *reference)) {
                            savedMeanwhile = true;
                            return SaveRun();
                        }
                    }
                    if (reread && !rereadRows(st, plan, work, table)) {
                        unreadable = true;
                        return SaveRun();
                    }
                    SaveRun r = SaveTransaction(plan, work, resultsSaveState()).run();
                    // A final that already has results is asked about with nothing written (rolled
                    // back), so that no other computer reads it seeded again without a Yes.
                    if (r.seedAgainAsked) {
                        seedAgainAsked = true;
                        return r;
                    }
                    // A request's save that the director's save would refuse writes nothing.
                    if (!(r.patternMissing && st.RequestSave)) {
                        written = storedResults(plan);
                        t.commit();
                        committed = true;
                    }
                    return r;
                },
                attempts);
        } catch (const DbError& e) {
            busy.reset();
            reportNotSaved(what, e);
            return failed(st, NOSAVER);
        }
        busy.reset();
        if (savedMeanwhile) {
            if (!changeAnswered(st))
                return refused(st, NOSAVER);
            reference = Reference{storedNow};
            again = true;
        } else if (seedAgainAsked) {
            // The prelims and the final are then written together, or the prelims alone.
            plan.finalChoice = MsgBox(finalseedmsg::seedAgainQuestion(plan.event),
                                      vb::YesNo + vb::Question + vb::DefaultButton2, QString()) == vb::Yes
                                   ? FinalChoice::Seed
                                   : FinalChoice::Keep;
            again = true;
        }
    }
    if (unreadable)
        return refused(st, NOSAVER);
    if (committed && knowsRound(st, plan))
        st.Known.values = written;
    return followCommit(st, plan, run, work, table, what, NOSAVER);
}

QVector<QPair<qint64, int>> storedRoundPlaces(const StoredRound& round, const QVector<StoredSwim>& swims)
{
    SavePlan plan;
    plan.event = static_cast<qint16>(round.event);
    plan.format = round.format;
    plan.prelimRound = round.prelimRound;
    plan.diving = round.diving;
    plan.eventSex = round.eventSex;
    plan.ir = round.ir;
    plan.fastToSlow = round.fastToSlow;
    plan.finalLanes = round.finalLanes;
    plan.missingTime = round.missingTime;
    QVector<WorkRow> work;
    for (const StoredSwim& s : swims) {
        WorkRow r;
        r.id = s.id;
        r.name = QStringLiteral("*");
        r.time = s.time;
        r.heat = QString::number(s.heat);
        r.lane = QString::number(s.lane);
        r.exhib = s.exhib;
        r.scrfinal = s.scrfinal;
        r.sex = s.sex;
        r.combineEvent = s.combineEvent;
        r.dectime = s.dectime;
        work.push_back(std::move(r));
    }
    const ResultsSaveState saved;
    return SaveTransaction(plan, work, saved).orderedPlaces(round.partner);
}

void pointStoredRounds(Database& db, const QSet<int>& events)
{
    QList<int> ordered(events.begin(), events.end());
    std::sort(ordered.begin(), ordered.end());
    // The current event and sub event are the director's again afterwards, a failure included.
    struct Kept {
        CurrentEvent event = currentEvent();
        qint16 subEvent = meetState().CurSubEvent;
        ~Kept()
        {
            currentEvent() = event;
            meetState().CurSubEvent = subEvent;
        }
    } kept;
    for (const int event : std::as_const(ordered)) {
        GetEventData(static_cast<qint16>(event));
        const CurrentEvent ce = currentEvent();
        if (ce.CurEventFormat.trimmed().isEmpty())
            continue;
        ResultsScreenState st;
        st.EventNumber = static_cast<qint16>(event);
        const int format = ValInt(ce.CurEventFormat.left(1));
        st.RoundOption = timedFinalFormat(format) ? 1 : 2; // the scoring round
        if (ce.CurMultiAge != 0) {
            qint16 ev = st.EventNumber;
            GetSubAgeGroups(st.SubGroupLow, st.SubGroupHigh, ev, st.SubGroupCount);
        }
        // A final of a multi-age event is saved sub event by sub event.
        QList<int> subEvents{0};
        if (ce.CurMultiAge != 0 && !timedFinalFormat(format)) {
            subEvents.clear();
            Recordset subs = db.openRecordset(
                QStringLiteral("SELECT DISTINCT trim(SUB) FROM events WHERE EVENTNUM = ? AND trim(ifnull(SUB, '')) "
                               "<> '' ORDER BY 1"),
                {event});
            for (; !subs.eof(); subs.moveNext())
                subEvents << subs.field(0).toString().at(0).unicode() - 64;
        }
        const bool incomplete =
            db.scalar(QStringLiteral("SELECT CompleteRes FROM events WHERE EVENTNUM = ? ORDER BY rowid LIMIT 1"),
                      {event})
                .toString()
                .trimmed()
                .compare(QLatin1String("Y"), Qt::CaseInsensitive) != 0;
        for (const int sub : std::as_const(subEvents)) {
            currentEvent() = ce;
            meetState().CurSubEvent = static_cast<qint16>(sub);
            SavePlan plan = planOfRound(st);
            plan.missingTime = incomplete;
            plan.powerPoints = option(ScoringOption::PowerPoints) == QLatin1String("1");
            QVector<WorkRow> work;
            Recordset heats = db.openRecordset(
                QStringLiteral("SELECT DISTINCT FINALHEAT FROM entries WHERE EVENT = ?"), {event});
            for (; !heats.eof(); heats.moveNext()) {
                WorkRow r;
                r.heat = heats.field(0).toString();
                work.push_back(r);
            }
            ResultsSaveState saved;
            loadScoringOptions(saved, plan, work);
            if (plan.missingTime)
                saved.scoring.ab.AMeetFlag = saved.scoring.ab.ABMeetFlag = false;
            plan.scoring = saved.scoring;
            SaveTransaction(plan, work, saved).pointStoredRound(db);
        }
    }
}
