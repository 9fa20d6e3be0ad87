#pragma once

#include "results/saveentries.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <optional>

// The scoring of a saved round: the points table, the A/B options, the scoring places (single
// scoring heat, restricted scoring, one team, equal times, places within the A/B/C group), the place
// points with tie averages, the A/B/C time-standard groups and FINA power points. The rules work on
// the event's entries in memory (EventEntries); only the loaders read the database.

// The points of each place for the current event's kind.
struct PlacePointsTable {
    QVector<float> PlacePoints;  // 0 .. last place with points + 20
    qint16 PlacePointsCount = 0; // last place with points + 10; 0 when none were loaded
    float at(int place) const;   // 0 outside the table
};

// One row of `points` as read: its place and its value text.
struct PointsRow {
    int place = 0;
    QString value;
};
// Fills the table from the rows read (ordered by place; a later row of the same place wins). No rows:
// the count becomes 0 and the values stay as they were.
void fillPlacePoints(PlacePointsTable& table, const QVector<PointsRow>& rows);
// The rows of `points` with a positive value for the kind ("I" or "R"), by place and then division
// descending (the meet's own table last); the save and the scoring run read them alike.
QVector<PointsRow> pointValueRows(const QString& ir);
// GetThePoints: the rows of `points` with a positive value for the kind (`ir` "I" individual, "R"
// relay); another kind leaves the count 0. Throws DbError.
void GetThePoints(const QString& ir, PlacePointsTable& table);

// The A/B options of the event (AorAB through GetABCutOptions). ACutTime and BCutTime are seconds
// texts; CutBasis "S" seed time or "M" meet time.
struct ABOptions {
    bool AMeetFlag = false;
    bool ABMeetFlag = false;
    bool options[6] = {false, false, false, false, false, false};
    QString ACutTime;
    QString BCutTime;
    QString CutBasis;
    qint16 ScoringGroup = 0;
};
inline constexpr qint16 ABPurposeLabels = 1;
inline constexpr qint16 ABPurposeScoring = 2;

// A team of TeamList with its running count of scorers.
struct TeamCount {
    qint64 id = 0;
    int count = 0;
};

struct ScoringOptions {
    bool RestrictMoveUp = false;
    bool RestrictNoChange = false;
    bool OnlyFirstIfOneTeam = false;
    bool FourOfOneTeam = false; // setup element 52 "Y"
    int IndivScorerLimit = 0;
    int RelayScorerLimit = 0;
    QVector<TeamCount> TeamList;
    ABOptions ab;
};

// The pass a scoring step works for.
struct ScoringPass {
    bool prelimRound = true; // the Prelims/Timed Final round is shown
    bool individual = true;  // CurEventIR "I"
    bool multiAge = false;
    bool bySex = false; // a mixed event placed sex by sex: the pass scores the entries of sexPass only
    bool diving = false;
    bool masters = false;
    bool combined = false; // the event holds entries of a partner event
    int subGroup = 0;      // SubGroupIndex of the pass
    int curSubEvent = 0;   // the sub event shown in the Finals round
    QString sexPass;       // with bySex: "F", "M" or "X" (the mixed relay teams)
};

// Single scoring heat: only heat `heat` is placed for scoring; the other results get final places
// after it. A swim without a result keeps no place (its judges' place when it has one).
void singleScoringHeat(QVector<SaveEntry>& entries, int heat);

// The rows that score, in scoring order, with the scoring places that restricted scoring, the one
// team rules and the A/B/C group leave them. `table` decides the rows inside the points table.
QVector<SaveEntry*> scoringRows(QVector<SaveEntry>& entries, const ScoringPass& pass,
                                ScoringOptions& options);

// Place points over the scoring rows: a scorer gets the points of its place, a tie group the average
// of the places it covers ("###0.000"), a place beyond the table "0". `rememberedCombineEvent` runs on
// over the passes of one save.
void placePoints(const QVector<SaveEntry*>& rows, const PlacePointsTable& table, const ScoringPass& pass,
                 int& rememberedCombineEvent);

// The whole points step of a pass: scoringRows, then placePoints.
void pointsPhase(QVector<SaveEntry>& entries, const PlacePointsTable& table, const ScoringPass& pass,
                 ScoringOptions& options, int& rememberedCombineEvent);

// "###0.000" of a tie's average.
QString tieAverageText(float average);
// The plain decimal text of a single scorer's points (20, 7.5).
QString pointsText(float points);

// A/B/C time-standard groups of every taking-part entry of the event.
void abcGroups(QVector<SaveEntry>& entries, const ABOptions& ab, bool diving);

// FINA power points: 1000 x (base / time)^3, whole, as text; "0" without a real time or base.
QString powerPointsText(double base, double finalTime);
// The base times an event's swims take power points by: the event's own sex, or "F" and "M" for a
// mixed event, each with the base of the event's kind (a row of the other kind only when the kind
// has none). Empty when the event's keys are incomplete.
struct PowerPointsBases {
    QVector<QPair<QString, double>> bySex;
    bool isEmpty() const { return bySex.isEmpty(); }
};
PowerPointsBases powerPointsBases(qint16 event);
// The one power-points rule of the results save and the scoring run: the points of a swim by an
// athlete of `sex` ("0" without a time); nothing when the swim is of no sex the event is scored by
// (a mixed relay team), which then keeps the "0" its round was cleared to.
std::optional<QString> swimPowerPoints(const PowerPointsBases& bases, const QString& sex,
                                       const QString& finalTime);
// The save's power-points step over the event's entries that take part.
void powerPointsPhase(QVector<SaveEntry>& entries, qint16 event);

// Brindlevue: counts the timed entrants of each of the first two teams of `teams` in event `event`;
// NumRestricted the smaller count, 1 with UnOpposed set when one of them has none. Counts stay blank
// afterwards. Needs at least two teams. Throws DbError.
void Brindlevue(qint16 event, QVector<TeamCount>& teams, qint16& NumRestricted, bool& UnOpposed);
