#pragma once

#include "results/awardlabelrows.h"

#include <QList>
#include <QString>
#include <QVariantList>

class Database;

// The winners of one pass of the award-label run: the candidate query of the pass (by kind of
// event and label option), the walk with the rules of the label options, the division filter and
// the relay labels. Each winner becomes a label row (buildLabelRow); the rows come back in memory
// so that the caller writes them in one transaction, after any question of the pass.

// What the run hands to a pass.
struct WinnerPassInput {
    qint16 event = 0;
    int places = 0;
    QChar option = QLatin1Char('1'); // the label option "1" .. "9"
    bool twoRound = false;           // formats 4, 5 and 6
    bool prelimsRound = false;       // the screen shows the prelims round of a two-round event
    bool DQQ = false;
    bool EXX = false;
    bool blankLabels = false;
    bool ntCounts = false; // "Count seed NT for Best Times"
    bool relay = false;
    bool diving = false;
    bool multiAge = false;
    qint16 subGroup = 0;
    bool masters = false;
    qint16 meetType = 1;
    int classSplit = 0; // 0 none, 2 classes A/B, 3 classes A/B/C
    int classPass = 1;
    bool byDivision = false; // "By Div." checked
};

// One candidate of the query.
struct WinnerCandidate {
    LabelCandidate label;
    qint64 EID = 0;
    qint32 TEAMID = 0;
    QString PRELIMTIME;
};

// The candidates of a pass, kept for the division passes that reuse them.
struct WinnerCandidates {
    QList<WinnerCandidate> rows;
    qint16 highestHeat = 0; // option "6": the event's highest round heat
};

struct CandidateQuery {
    QString sql;
    QVariantList params;
};

// The candidate query of a pass, built from fixed fragments with every value bound.
CandidateQuery candidateQuery(const WinnerPassInput& in, qint16 highestHeat);

// The relay swimmer text of RELAY1 (last name, first name, sex, then age or school year).
QString relaySwimmerText(const QString& first, const QString& last, const QString& sex, const QString& age,
                         const QString& schoolYear, qint16 meetType);

// Reads the candidates of a pass (and for option "6" the highest heat; `highestHeat` holds the value
// of the previous event and keeps it when the event has no entries).
WinnerCandidates readCandidates(Database& db, const WinnerPassInput& in, qint16& highestHeat);

// The pass state kept between the passes of an event.
struct WinnerPassState {
    LabelPassState pass;
    int sectionHalf = 0; // option "5"
};

// Walks the candidates of one selection pass and appends the rows of its winners. Starts the pass
// (counters, class place offset, the next division while "By Div." is checked); `run` carries the
// run's values and advances the saved-label counter. Reads the division's teams and the relays'
// swimmers from `db`.
void selectWinners(Database& db, const WinnerPassInput& in, const WinnerCandidates& candidates,
                   WinnerPassState& state, LabelRunState& run, QList<LabelRow>& rows);
