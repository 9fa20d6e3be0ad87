#pragma once

#include "store/completeres.h"

#include <QString>
#include <QVector>

// Places of a saved round, as the save walks the working rows of one placing pass in save order.
// A row's place is its running position in its placing division minus the number of rows directly
// above it that share its time text; a judges' place stands in for the computed one without moving
// the rows below. Pure: nothing here reads or writes the database.

// One written working row as the placing reads it.
struct PlacingRow {
    QString time;        // the result as shown; null when the cell was Null
    qint16 exhib = 0;    // -1 exhibition swim
    qint16 scrfinal = 0; // -1 scratched from the final
    int nominalAge = 0;
    QString sex;
    int combineEvent = 0; // numeric own event of a row of a combined event
    int jdplace = 0;      // judges' place, 0 none
    int heat = 0;         // Finals: the final heat of the row
};

// Which columns the pass writes, and so which placing and tie rule holds.
enum class PlacingRound {
    TimedFinal,  // the Prelims/Timed Final round of a timed-final format: final columns, divisions
    Finals,      // the Finals round of a swimming event: final columns, each heat in its own band
    DivingFinal, // the Finals round of a diving event: final columns, one order of divers
    Prelims,     // the prelim round of a prelims-and-finals format: prelim columns
};

// How a timed final is divided into placing divisions (the first case that applies).
enum class PlacingDivision {
    Plain,    // one division
    Masters,  // by age and sex, age or sex (separateBy 1, 2, 3)
    Combined, // by own event of a combined event; no ties
    MixedSex, // a mixed event without sub age groups: by sex
};

struct PlacingRule {
    PlacingRound round = PlacingRound::TimedFinal;
    PlacingDivision division = PlacingDivision::Plain;
    qint16 separateBy = 1; // masters: 1 age and sex, 2 age, 3 sex
    qint16 finalLanes = 8; // Finals: the lanes the finals were seeded with, the width of a heat's band
};

// A row's place: the computed one and the one written (the judges' place when there is one).
struct RowPlace {
    int position = 0; // running position in the division
    int tieCount = 0; // rows directly above sharing the place
    int computed = 0; // position - tieCount
    int written = 0;  // judges' place when above 0, else computed
};

// The placing counters of one pass. Rows come in save order; only written rows are fed.
class PassPlacer
{
public:
    explicit PassPlacer(const PlacingRule& rule) : m_rule(rule) {}
    RowPlace next(const PlacingRow& row);

private:
    bool divisionBreak(const PlacingRow& row) const;
    bool ties(const PlacingRow& row) const;

    PlacingRule m_rule;
    int m_position = 0;
    int m_tieCount = 0;
    QString m_prevTime;
    bool m_prevTimeNull = true;
    bool m_first = true;
    int m_prevAge = 0;
    QString m_prevSex;
    int m_prevCombineEvent = 0;
    int m_prevHeat = 0;
    int m_heatsPlaced = 0; // Finals: heats begun so far, in placing order
};

// The places of a whole pass (tests and callers that place a list).
QVector<RowPlace> placePass(const QVector<PlacingRow>& rows, const PlacingRule& rule);

// A row has a result when its time is not Null and not blank.
bool hasResult(const QString& time);

// A stored result (seconds text, a score in diving) that takes a scoring place: neither blank nor
// a result code (NT, DQ, SCR, NS; in diving NS, DQ, SCR). Such rows keep their listed place only.
bool scoringResult(const QString& seconds, bool diving);

// The 13-character masters place text: the sex letter (a blank when none), the age right-aligned in
// 6 and the place right-aligned in 6; separated by sex only, the age is blanks.
QString mastersPlaceText(const QString& sex, int nominalAge, int place, qint16 separateBy);

// Tie alerts of a prelim pass. Each written row in order with its place, tie count and whether its
// stored prelim time is a real time. A tie group that straddles a boundary (the last place of a
// final heat) alerts once, with the group's place; the alerts come in the order found.
struct PrelimTieRow {
    int position = 0;
    int place = 0;
    int tieCount = 0;
    bool realTime = true;
};
QVector<int> tieAlertPlaces(const QVector<PrelimTieRow>& rows, const QVector<int>& boundaries, bool diving);

// The last places of the final heats of a prelims-and-finals format (4, 5, 6: one to three heats of
// `lanes`), or for diving the number of divers who go to the final.
QVector<int> finalHeatBoundaries(int format, int lanes, bool diving, int finalDivers);

namespace placesmsg
{
inline constexpr const char* TieAlertTitle = "Alert";
// "There is a tie for " + place + " place!" CR CR "PREVIEW ..."
QString tieAlert(int place);
} // namespace placesmsg

// The blank check over the working rows (name, time); the missing-result check (checkentries) is
// the completeness rule of store/completeres.h.
// True (ALL = -1) when no named row holds a result of four characters or more; never blank when no
// entries were loaded for the round.
bool allblank(const QVector<NamedResult>& rows, int athleteCount);
