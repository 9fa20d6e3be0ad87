#pragma once

#include <QString>
#include <QVariant>

// One award winner made into one label row: the content of a printed award label. The winner
// selection calls it once per winner (four times for a winning relay) and stores the row unless it
// was declined. No database here: the caller reads the candidate and writes the row.

// The winner as the candidate query gives it (athlete, team and entry fields). A relay's candidate
// is the relay team's own athlete row (FIRST the letter, LAST the team name, AGE the relay's age).
struct LabelCandidate {
    QVariant FIRST;
    QVariant LAST;
    QVariant AGE;
    QVariant SCHOOLYR;
    qint32 CLUB = 0;
    QString teamName; // TEAMS.NAMEE
    qint16 FINALHEAT = 0;
    qint16 PRELIMHEAT = 0;
    qint16 FINALPLACE = 0;
    qint16 PRELIMPLACE = 0;
    QString FINALTIME;
    QString SEEDTIME;
    qint16 EXHIBITION = 0; // -1 an exhibition swim
};

// The state of the selection pass the winner comes from.
struct LabelPassState {
    int count = 0;           // winners counted in the pass
    int tieCount = 0;        // of them, tied with the one before
    QString keyTime = {};    // the time compared for ties
    qint16 highestHeat = 0;  // option "6"
    int sectionOffset = 0;   // option "5"
    int classPlaceOffset = 0;
    int classSplit = 0;      // 0 none, 2 classes A/B, 3 classes A/B/C
    int classPass = 1;       // 1, 2, 3
    int division = 0;        // option "7"
    int divisionCount = 0;
    int divisionTieCount = 0;
};

// The state of the run the row reads.
struct LabelRunState {
    qint16 event = 0;
    QString description;     // the event's readable description, with the whole stroke name
    QString options;         // the options record (element 17)
    qint32 team1 = 0;        // one team only, 0 all
    bool EXX = false;        // exhibition labels
    bool pb = false;         // mark personal bests
    bool blankLabels = false;
    bool prelimsRound = false; // the prelims round of a two-round event
    bool relay = false;      // CurEventIR "R"
    bool diving = false;     // CurDiving
    bool multiAge = false;   // CurMultiAge
    qint16 subLow = 0;
    qint16 subHigh = 0;
    qint16 meetType = 1;     // MeetTypeCode: 1 age group, 2 a high-school or college meet, 3 masters
    qint32 counter = 0;      // the saved-label counter, advanced for every row begun
};

struct LabelRow {
    qint32 ORDER = 0;
    QString EVENT, MESSAGE1, NAMEE, AGE, TEAM, TIME, RELAY1, EVNUM, PLACE; // HEAT is never written
};

enum class LabelRowResult {
    Made,            // the row is filled; the caller stores it
    Declined,        // no row was begun (specific places, one team)
    DeclinedBegun,   // the heat test of options "4" and "6": the row was begun (the counter advanced)
};

// True for a real result: above 0 and below 9999 (not NT, DQ, SCR or NS).
bool realResult(const QString& seconds);

// Builds the label row of one winner; texts are cut to their fields.
LabelRowResult buildLabelRow(const LabelCandidate& c, const LabelPassState& pass, LabelRunState& run, LabelRow& row);
