#pragma once

#include "results/saveentries.h"

#include <QString>
#include <QVector>

#include <optional>

// Seeding the finals from the prelim places when a complete prelim round is saved: the best
// qualifiers fill the fastest final heat in the order of the lane pattern, the next the heat before,
// and so on; diving finals are an order of divers. Also the re-seed check that keeps a line-up the
// director made by hand.

// The finals lane count: the event's finals lanes when they lie in 3..12, else the meet's.
int finalsLaneCount(int eventFinalLanes, int meetLanes);

// The number of final heats for `qualifiers` of a format 4, 5 or 6 (1, 2 or 3 heats), fewer when
// the qualifiers fit into fewer heats of `lanes`.
int finalHeatCount(int format, int qualifiers, int lanes);

// Heat and lane of each qualifier in order (best first): the best `lanes` in heat `heats` in the
// pattern's order, the next in heat `heats` - 1, ...; those left over get heat and lane 0.
struct HeatLane {
    int heat = 0;
    int lane = 0;
    friend bool operator==(const HeatLane&, const HeatLane&) = default;
};
QVector<HeatLane> fillFinalHeats(int qualifiers, int heats, const QVector<int>& pattern);

// Fast to slow: the fastest heat (the highest number) becomes heat 1. `top` is the highest heat.
int fastToSlowHeat(int heat, int top);

// The pattern row of `lanes` lanes in `lanes` (num1..num<lanes>), or nothing when the table does not
// hold exactly one row for that count. Throws DbError.
std::optional<QVector<int>> readLanePattern(int lanes);

// The finals of one pass. Qualifiers: taking part, not exhibition, not scratched from the final,
// with a prelim time above 0 and below 9999 (of the pass's sub age group when `subGroup` is above 0),
// best prelim place first, equal places by prelim time and then entry id. Non-qualifiers of the pass
// lose their final heat, lane and place. With the fast-to-slow order the filled heats are renumbered.
// Returns whether any qualifier was seeded.
struct FinalsSeeding {
    int format = 4;
    int lanes = 8;
    QVector<int> pattern;
    int subGroup = 0;        // 0 for an event without sub age groups
    bool fastToSlow = false; // CurFinalLetter "F"
};
bool seedFinals(QVector<SaveEntry>& entries, const FinalsSeeding& how);

// SeedFinalDivers: the divers with a prelim score above 1, best prelim place first, get their
// position in the final as FinalHeat up to `finalDivers`; every other diver who takes part gets
// FinalHeat and FinalPlace 0.
void SeedFinalDivers(QVector<SaveEntry>& entries, int finalDivers);

// One finalist of the snapshot taken before a save, or of the line-up after it.
struct Finalist {
    qint64 athleteId = 0;
    int heat = 0;
    int lane = 0;
    qint64 rowid = 0; // the entry's row (line-ups read after a save)
};
// The event's finalists ordered by athlete: taking part, not exhibition, not scratched from the
// final, with a final heat and lane above 0. Throws DbError.
QVector<Finalist> readFinalists(qint16 event);

enum class ReseedCheck {
    Stands,    // other finalists (or none): the new seeding stands without a question
    Unchanged, // the same finalists in the same heats and lanes
    Ask,       // the same finalists, moved: ask whether to keep the seeding
};
ReseedCheck reseedCheck(const QVector<Finalist>& snapshot, const QVector<Finalist>& now);
// The line-up that No restores: each finalist's first snapshot element by athlete.
QVector<Finalist> restoredLineUp(const QVector<Finalist>& snapshot, const QVector<Finalist>& now);

// A final that already has results is seeded again only on the director's word, asked before the
// save writes anything. `before` and `after` are the same rows of the event before and after a
// prelims save's phases; rows the save wrote as final results themselves (a timed-final pass) are no
// part of that final.

// Whether the save changed an entry's final heat, lane or place (the seeding, the clearing of an
// incomplete round) while the event's final held a final time or code.
bool swumFinalChanged(const QVector<SaveEntry>& before, const QVector<SaveEntry>& after);
// The director's No: every entry's final - heat, lane, place, time, score place, points, judges'
// place and time place - as it was before the save.
void keepFinal(QVector<SaveEntry>& after, const QVector<SaveEntry>& before);
// The director's Yes: an entry the new line-up leaves out of the final (no final heat, or for a swim
// no final lane) that was in it, or that the save moved, keeps no final time, place, score place,
// judges' place, time place or points, as a swimmer who never reached the final.
void clearFinalLeavers(QVector<SaveEntry>& after, const QVector<SaveEntry>& before, bool diving);

namespace finalseedmsg
{
// The question before a prelims save seeds a final that already has results again.
QString seedAgainQuestion(int event);
inline constexpr const char* CorruptTitle = "Cannot Seed Finals";
inline constexpr const char* Corrupt = "Seed Table corrupt.";
// The re-seed question and its title for event `event`.
QString reseedTitle(int event);
QString reseedQuestion(int event);
} // namespace finalseedmsg
