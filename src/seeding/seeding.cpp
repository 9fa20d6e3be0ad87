#include "seeding/seeding.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "seeding/seedingwork.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace m = seedmsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// A range box as the run reads it: its number, when it is a whole 16-bit one.
std::optional<qint16> rangeNumber(const QString& text)
{
    const double v = Val(text);
    if (!std::isfinite(v) || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(RoundHalfEven(v));
}

// The course keys of every entry of the event (scratched and bonus entries too): the position of
// its course in the meet's course order, 5 for a bonus entry that swims when bonus swimmers go
// after the others, 7 for an exhibition swim when exhibition goes after the others, 10 without a
// usable time. A course letter other than S, Y and L becomes the meet's first course.
void courseKeys(SeedRun& run)
{
    const QString order = meetState().MeetCourseOrder;
    for (SeedEntry& e : run.Entries) {
        QString course = e.SeedCourse;
        if (course != QLatin1String("S") && course != QLatin1String("Y") && course != QLatin1String("L")) {
            course = order.left(1);
            e.newSeedCourse = course;
        }
        int key = course.isEmpty() ? 0 : int(order.indexOf(course)) + 1;
        if (run.ChkBonus && e.bonus == -2)
            key = 5;
        else if (e.exhibition == -1 && run.ChkExh)
            key = 7;
        if (e.seed > 9999)
            key = 10;
        e.courseorder.give(key);
        e.written = true;
    }
}

// Ties: last name, then first name, without regard to case.
bool byName(const SeedEntry& a, const SeedEntry& b)
{
    if (const int c = compareNames(a.last, b.last))
        return c < 0;
    return compareNames(a.first, b.first) < 0;
}

// The entries that swim (athlete found, not scratched, no bonus entry that may not swim).
std::vector<int> swimmers(const SeedRun& run)
{
    return entriesWhere(run, [](const SeedEntry& e) { return e.athleteFound && e.takesPart(); });
}

// Seed-time order: course key, seed time, last name, first name.
void selectBySeedTime(SeedRun& run)
{
    std::vector<int> chosen = swimmers(run);
    std::stable_sort(chosen.begin(), chosen.end(), [&](int x, int y) {
        const SeedEntry& a = run.Entries[x];
        const SeedEntry& b = run.Entries[y];
        if (a.courseorder.value() != b.courseorder.value())
            return a.courseorder.value() < b.courseorder.value();
        const double ta = a.seed;
        const double tb = b.seed;
        if (ta != tb)
            return ta < tb;
        return byName(a, b);
    });
    run.EventEntries = chosen;
}

// Diving order: seed score, highest first, then last name, first name.
void selectByScore(SeedRun& run)
{
    std::vector<int> chosen = swimmers(run);
    std::stable_sort(chosen.begin(), chosen.end(), [&](int x, int y) {
        const SeedEntry& a = run.Entries[x];
        const SeedEntry& b = run.Entries[y];
        const double ta = a.seed;
        const double tb = b.seed;
        if (ta != tb)
            return ta > tb;
        return byName(a, b);
    });
    run.EventEntries = chosen;
}

// Entered order: final heat, then final lane.
void selectByHeatAndLane(SeedRun& run)
{
    std::vector<int> chosen = swimmers(run);
    sortByFinalHeatAndLane(run, chosen);
    run.EventEntries = chosen;
}

// The event an entry was entered in: the one it was combined from, else the one it stands in.
double originalEvent(const SeedRun& run, const SeedEntry& e)
{
    return e.combineevent > 0 ? e.combineevent : double(run.SeedEvent);
}

// Relay letters used twice within one sub event by one team: one warning per pair.
// Two relays of one team under one letter that were entered in one event (in a masters meet also
// one age group and gender; in a multi-age event one sub event): the relays of two events joined
// into one are told apart by the event they came from. `sameRelayToo`: a relay entered twice counts
// as well (where the athlete check does not run to tell it).
QStringList relayDuplicates(const SeedRun& run, bool sameRelayToo)
{
    const bool masters = meetState().MastersMeet != 0;
    QHash<qint64, std::pair<QString, QString>> ageAndSex; // of the relay rows, in a masters meet
    if (masters) {
        Recordset rs =
            meetDatabase().openRecordset(QStringLiteral("SELECT ID, AGE, SEX FROM athletes WHERE ID IN "
                                                        "(SELECT ATHLETEID FROM entries WHERE EVENT = ?)"),
                                         {run.SeedEvent});
        for (; !rs.eof(); rs.moveNext())
            ageAndSex.insert(rs.field(0).toLongLong(),
                             {rs.field(1).toString().trimmed(), rs.field(2).toString().trimmed()});
    }
    const auto compare = [&](const SeedEntry& a, const SeedEntry& b) {
        if (const int c = compareNames(a.first, b.first))
            return c;
        if (const int c = compareNames(a.subb, b.subb))
            return c;
        if (a.club != b.club)
            return a.club < b.club ? -1 : 1;
        const double ea = originalEvent(run, a);
        const double eb = originalEvent(run, b);
        if (ea != eb)
            return ea < eb ? -1 : 1;
        if (!masters)
            return 0;
        const auto x = ageAndSex.value(a.athleteid);
        const auto y = ageAndSex.value(b.athleteid);
        if (const int c = compareNames(x.first, y.first))
            return c;
        return compareNames(x.second, y.second);
    };
    std::vector<int> rows =
        entriesWhere(run, [](const SeedEntry& e) { return e.athleteFound && e.teamFound; });
    // Ordered by the clash's key, so that two relays of one team always stand together.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int x, int y) { return compare(run.Entries[x], run.Entries[y]) < 0; });
    QStringList warnings;
    for (size_t i = 1; i < rows.size(); ++i) {
        const SeedEntry& a = run.Entries[rows[i - 1]];
        const SeedEntry& b = run.Entries[rows[i]];
        if (compare(a, b) == 0 && (sameRelayToo || a.athleteid != b.athleteid))
            warnings << L(m::RelayTwice).arg(run.SeedEvent);
    }
    return warnings;
}

int lane(const SeedRun& run, int position)
{
    return position >= 1 && position <= 12 ? run.LanePatternRow[position] : 0;
}

void heatCount(SeedRun& run, int n)
{
    const int l = run.SeedLanes;
    run.SeedHeats = static_cast<qint16>(n % l == 0 ? n / l : n / l + 1);
    const int last = n - (run.SeedHeats - 1) * l;
    run.ShortLastHeat = (n % l != 0 && (last == 1 || last == 2)) ? 1 : 0;
    run.SeedHeat = 1;
    run.SeedPosition = 1;
}

void place(SeedEntry& e, bool prelims, int heat, int laneNumber)
{
    (prelims ? e.PrelimHeat : e.FinalHeat).give(heat);
    (prelims ? e.PrelimLane : e.FinalLane).give(laneNumber);
    (prelims ? e.FinalHeat : e.PrelimHeat).give(0);
    (prelims ? e.FinalLane : e.PrelimLane).give(0);
    e.written = true;
}

// Every entry of the event, whatever its marks, loses its heats and lanes.
void clearEvent(SeedRun& run)
{
    for (SeedEntry& e : run.Entries) {
        e.PrelimHeat.give(0);
        e.PrelimLane.give(0);
        e.FinalHeat.give(0);
        e.FinalLane.give(0);
        e.written = true;
    }
}

// Timed finals: heat 1 takes the L fastest in pattern order, and so on; a last heat of one or two
// takes the slowest of the heat before it so that it swims three (two on four lanes or fewer).
void seedStraight(SeedRun& run)
{
    const int l = run.SeedLanes;
    const int n = int(run.EventEntries.size());
    for (int i : run.EventEntries) {
        SeedEntry& e = run.Entries[i];
        e.FinalLane.give(lane(run, run.SeedPosition));
        e.FinalHeat.give(run.SeedHeat);
        e.PrelimHeat.give(0);
        e.PrelimLane.give(0);
        e.written = true;
        if (++run.SeedPosition > l) {
            run.SeedPosition = 1;
            ++run.SeedHeat;
        }
    }
    if (n > 3 && run.ShortLastHeat) {
        const int from = n - 2 - (l > 4 ? 1 : 0);
        int position = 1;
        for (int r = from; r < n; ++r) {
            SeedEntry& e = run.Entries[run.EventEntries[r]];
            e.FinalHeat.give(run.SeedHeats);
            e.FinalLane.give(lane(run, position++));
        }
    }
}

// Prelims: the fastest k heats circle-seeded (the fastest entry in heat 1, the next in heat 2 ...),
// the rest straight; a last heat of one or two takes three entries.
void seedCircle(SeedRun& run)
{
    const int l = run.SeedLanes;
    const int n = int(run.EventEntries.size());
    const int k = n <= l ? 1 : n <= 2 * l ? 2 : 3;
    run.CircleHeats = static_cast<qint16>(k);
    if (n <= k * l)
        run.ShortLastHeat = 0;
    int placed = 0;
    const int group = 1;
    for (int i : run.EventEntries) {
        SeedEntry& e = run.Entries[i];
        place(e, true, run.SeedHeat, lane(run, run.SeedPosition));
        if (placed < k * l) {
            ++placed;
            ++run.SeedHeat;
            if (run.SeedHeat - group == k) {
                ++run.SeedPosition;
                run.SeedHeat = group;
            }
            if (placed == k * l) {
                run.SeedPosition = 1;
                run.SeedHeat = static_cast<qint16>(group + k);
            }
        } else if (++run.SeedPosition > l) {
            run.SeedPosition = 1;
            ++run.SeedHeat;
        }
    }
    if (run.ShortLastHeat) {
        int position = 1;
        for (int r = n - 3; r < n; ++r)
            place(run.Entries[run.EventEntries[r]], true, run.SeedHeats, lane(run, position++));
    }
}

// Dive order: the n-th of the selection dives n-th, in both rounds, without lanes.
void diveOrder(SeedRun& run)
{
    int n = 0;
    for (int i : run.EventEntries) {
        SeedEntry& e = run.Entries[i];
        ++n;
        e.FinalHeat.give(n);
        e.PrelimHeat.give(n);
        e.FinalLane.give(0);
        e.PrelimLane.give(0);
        e.written = true;
    }
}

QString athleteText(const SeedEntry& e)
{
    return QStringLiteral("%1 %2 (%3)").arg(e.first.trimmed(), e.last.trimmed()).arg(e.athleteid);
}

// Two entries on one heat and lane (both above 0): the warning, empty when there is none.
QString heatLaneClash(const SeedRun& run)
{
    int previousHeat = 0;
    int previousLane = 0;
    QString previous;
    for (int i : run.EventEntries) {
        const SeedEntry& e = run.Entries[i];
        const int heat = e.FinalHeat.value();
        const int laneNumber = e.FinalLane.value();
        if (heat == previousHeat && laneNumber == previousLane && previousHeat > 0 && previousLane > 0)
            return L(m::Clash).arg(athleteText(e), previous).arg(run.SeedEvent);
        previousHeat = heat;
        previousLane = laneNumber;
        previous = athleteText(e);
    }
    return QString();
}

enum class EventOutcome { Next, Abort, Clash };

// The steps that keep, check and collapse the entered heats work on the final's fields; a
// prelims/finals event entered by heat and lane shows them its prelims' for their length.
void swapRounds(SeedRun& run)
{
    for (SeedEntry& e : run.Entries) {
        std::swap(e.PrelimHeat, e.FinalHeat);
        std::swap(e.PrelimLane, e.FinalLane);
    }
}

// A meet file written before a prelims/finals event's entered heats and lanes went to its prelims
// holds them in the final's fields: while no prelims are swum, they move to the prelims.
void moveEnteredHeatsToPrelims(SeedRun& run)
{
    const QVariant swum = meetDatabase().scalar(
        QStringLiteral(
            "SELECT COUNT(*) FROM entries WHERE EVENT = ? AND trim(coalesce(PRELIMTIME, '')) <> ''"),
        {int(run.SeedEvent)});
    if (swum.toInt() > 0)
        return;
    for (SeedEntry& e : run.Entries) {
        if (e.PrelimHeat.value() != 0 || e.PrelimLane.value() != 0 ||
            (e.FinalHeat.value() <= 0 && e.FinalLane.value() <= 0))
            continue;
        e.PrelimHeat.give(e.FinalHeat.value());
        e.PrelimLane.give(e.FinalLane.value());
        e.FinalHeat.give(0);
        e.FinalLane.give(0);
        e.written = true;
    }
}

// A meet entered by heat and lane: the heats and lanes entered for the round the event swims first
// are kept, checked for two entries in one lane, and collapsed when asked; the final of a
// prelims/finals event is seeded from its prelims as in a meet entered by time.
EventOutcome keepEnteredHeats(SeedRun& run, bool prelims)
{
    if (prelims) {
        moveEnteredHeatsToPrelims(run);
        swapRounds(run);
    }
    selectByHeatAndLane(run);
    QString clash;
    if (!run.EventEntries.empty()) {
        heatCount(run, int(run.EventEntries.size()));
        clash = heatLaneClash(run);
        if (clash.isEmpty() && run.CollapseHeats == 1)
            COLLAPSETHEM(run);
    }
    if (prelims)
        swapRounds(run);
    storeSeedEvent(run);
    if (clash.isEmpty())
        return EventOutcome::Next;
    tell(run, clash, vb::Critical, L(m::ClashTitle));
    return EventOutcome::Clash;
}

EventOutcome seedEvent(SeedRun& run, qint16 number, std::mt19937& random)
{
    MeetState& s = meetState();
    loadSeedEvent(run, number);
    courseKeys(run);
    GetEventData(number);
    const CurrentEvent cur = currentEvent();
    if (cur.CurEventFormat.isEmpty()) {
        storeSeedEvent(run);
        tell(run, L(m::NoSuchEvent).arg(number), vb::OKOnly, L(m::NoSuchEventTitle));
        return EventOutcome::Next;
    }
    // Every relay event is checked by letter (a combine or an import can give one team two relays of
    // one letter); the athlete check tells an entry made twice.
    const bool byAthlete = cur.CurEventIR == QLatin1String("I") || !cur.CurMultiAge;
    const QStringList letters =
        cur.CurEventIR == QLatin1String("R") ? relayDuplicates(run, !byAthlete) : QStringList();
    const QStringList twice = byAthlete ? athleteTwiceWarnings(run) : QStringList();
    if (!letters.isEmpty() || !twice.isEmpty()) {
        storeSeedEvent(run); // the course keys stay, as the checks come after them
        for (const QString& warning : letters)
            tell(run, warning, vb::OKOnly, L(m::WarningTitle));
        for (const QString& warning : twice)
            tell(run, warning, vb::Critical, L(m::WarningTitle));
        return EventOutcome::Abort;
    }

    run.CircleHeats = 3;
    drawProgress(run, number - run.SeedFirstEvent + 1, run.SeedLastEvent - run.SeedFirstEvent + 1);
    const bool prelims = isPrelimFinalFormat(cur.CurEventFormat);
    run.SeedSlowToFast = (prelims ? cur.CurPrelimLetter : cur.CurFinalLetter) == QLatin1String("S");
    run.SeedLanes = prelims ? cur.CurPrelimLanes : cur.CurFinalLanes;
    if (s.LaneCount < 3 || s.LaneCount > 12)
        flushSeedEvents(run); // CheckLanes tells the director: nothing is held meanwhile
    if (run.SeedLanes < 3 || run.SeedLanes > 12)
        run.SeedLanes = s.LaneCount;
    CheckLanes();
    if (run.SeedLanes < 3 || run.SeedLanes > 12)
        run.SeedLanes = s.LaneCount;
    readLanePattern(run, run.SeedLanes);
    qint16 lanes = run.SeedLanes;
    GetLaneNumbers(lanes);

    const bool heatLane = s.HeatLaneEntry != 0;
    if (heatLane && !cur.CurDiving)
        return keepEnteredHeats(run, prelims);
    if (heatLane)
        selectByHeatAndLane(run);
    else if (cur.CurDiving)
        selectByScore(run);
    else
        selectBySeedTime(run);
    if (run.SeedMethod == 2 && !heatLane)
        std::shuffle(run.EventEntries.begin(), run.EventEntries.end(), random);

    if (cur.CurDiving) {
        diveOrder(run);
        storeSeedEvent(run);
        return EventOutcome::Next;
    }
    const int n = int(run.EventEntries.size());
    if (n == 0) {
        storeSeedEvent(run);
        return EventOutcome::Next;
    }
    heatCount(run, n);
    clearEvent(run);
    if (prelims)
        seedCircle(run);
    else
        seedStraight(run);
    if (run.SeedSlowToFast)
        reverseHeats(run, prelims);
    storeSeedEvent(run);
    return EventOutcome::Next;
}

// The events of the range holding a result (a time, score or code) of an entry that takes part.
QList<qint16> eventsWithResults(qint16 first, qint16 last)
{
    QList<qint16> events;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT DISTINCT EVENT FROM entries WHERE EVENT BETWEEN ? AND ? AND "
                       "val(coalesce(scr, 0)) <> -1 AND val(coalesce(Bonus, 0)) <> -1 AND "
                       "(val(coalesce(PRELIMTIME, '')) > 0 OR val(coalesce(FINALTIME, '')) > 0) "
                       "ORDER BY EVENT"),
        {int(first), int(last)});
    for (; !rs.eof(); rs.moveNext())
        events << static_cast<qint16>(rs.field(0).toInt());
    return events;
}

// Whether the range holds an event other than `left`.
bool otherEventsIn(qint16 first, qint16 last, const QList<qint16>& left)
{
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT DISTINCT EVENTNUM FROM events WHERE EVENTNUM BETWEEN ? AND ?"),
        {int(first), int(last)});
    for (; !rs.eof(); rs.moveNext())
        if (!left.contains(static_cast<qint16>(rs.field(0).toInt())))
            return true;
    return false;
}

// Swum events are seeded again only when the director says so; false when nothing is left to seed.
bool askAboutSwumEvents(SeedRun& run)
{
    run.leftAsTheyWere.clear();
    const QList<qint16> swum = eventsWithResults(run.SeedFirstEvent, run.SeedLastEvent);
    if (swum.isEmpty())
        return true;
    QStringList numbers;
    for (const qint16 n : swum)
        numbers << QString::number(n);
    if (tell(run, L(m::AlreadySwum).arg(numbers.join(QStringLiteral(", "))),
             vb::YesNo + vb::Question + vb::DefaultButton2) == vb::Yes)
        return true;
    run.leftAsTheyWere = swum;
    return otherEventsIn(run.SeedFirstEvent, run.SeedLastEvent, swum);
}

void seedNow(SeedRun& run)
{
    MeetState& s = meetState();
    qint16 highest = 0;
    GetLastEvent(highest);
    QStringList lines;
    LoadEventLines(lines, run.EventCount, 0);

    const std::optional<qint16> first = rangeNumber(run.Text1);
    const std::optional<qint16> last = rangeNumber(run.Text2);
    if (!first || !last || *first < 1 || *last < 1 || *first > *last || *first > highest || *last > highest) {
        MsgBox(L(m::EventNumbers), vb::Critical, L(m::ReminderTitle));
        run.Text1 = QStringLiteral("1");
        run.Text2 = QString::number(run.EventCount);
        return;
    }
    run.SeedFirstEvent = *first;
    run.SeedLastEvent = *last;
    if (!askAboutSwumEvents(run))
        return;
    if (run.OptDual) {
        SeedDUAL(run);
        return;
    }
    showProgress(run);

    run.CollapseHeats = 0;
    if (s.HeatLaneEntry &&
        askedYes(run, m::Collapse, vb::YesNo + vb::Question + vb::DefaultButton2, m::CollapseTitle))
        run.CollapseHeats = 1;
    run.PreserveFirstHeat = false;
    run.PreserveLastHeat = false;
    run.MovedLogWritten = 0;
    run.MovedLogPath.clear();
    if (run.CollapseHeats == 1) {
        run.PreserveFirstHeat = askedYes(run, m::PreserveFirst, vb::YesNo + vb::Question, m::PreserveTitle);
        if (!run.PreserveFirstHeat)
            run.PreserveLastHeat = askedYes(run, m::PreserveLast, vb::YesNo + vb::Question, m::PreserveTitle);
        MsgBox(L(m::LogReminder), vb::Information, L(m::ReminderTitle));
        openMovedLog(run);
    }

    std::mt19937 random(run.randomSeed);
    const bool seeded = seedEveryEvent(run, [&](qint16 number) {
        switch (seedEvent(run, number, random)) {
        case EventOutcome::Next:
            break;
        case EventOutcome::Abort:
            tell(run, L(m::Aborted), vb::Critical, L(m::AbortTitle));
            hideProgress(run);
            closeMovedLog(run);
            return false;
        case EventOutcome::Clash:
            hideProgress(run);
            endWithSummary(run);
            return false;
        }
        return true;
    });
    if (!seeded)
        return;
    MsgBox(withEventsLeft(run, L(m::Complete).arg(run.Text1, run.Text2)));
    endWithSummary(run);
}

} // namespace

void SEEDNOW(SeedRun& run)
{
    const RunStore store(run);
    try {
        seedNow(run);
    } catch (const DbError& e) {
        tellRunFailure(run, e, 0);
    }
    // The choice holds for this run only.
    run.leftAsTheyWere.clear();
}

std::optional<SeedBar> seedBar(int done, int total)
{
    if (total < 1)
        return std::nullopt;
    SeedBar bar;
    bar.percent = static_cast<int>(std::floor(100.0 * done / total));
    bar.text = (bar.percent == 0 ? QString() : QString::number(bar.percent)) + QLatin1Char('%');
    return bar;
}

QString movedLogLine(const QString& first, const QString& last, const QString& team, int event, int fromHeat,
                     int fromLane, int toHeat, int toLane)
{
    const auto pad = [](const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); };
    return pad(first, 9) + QLatin1Char(' ') + pad(last, 12) + QLatin1Char(' ') + pad(team, 20) +
           QLatin1Char(' ') + pad(QStringLiteral("Ev %1").arg(event), 8) + QStringLiteral("From  ") +
           pad(QStringLiteral("H %1").arg(fromHeat), 5) + pad(QStringLiteral("L %1").arg(fromLane), 5) +
           QStringLiteral(" To    ") + pad(QStringLiteral("H %1").arg(toHeat), 5) +
           pad(QStringLiteral("L %1").arg(toLane), 5);
}
