#pragma once

// The scoreboard link's texts, built from rows already read: the request fields, the names and
// record times, and the replies of the Display Link 3 and Display Link PLUS programs. Nothing here
// touches a port or the database; every builder gives the bytes to send, or nothing when the
// answer sends nothing.

#include <QByteArray>
#include <QString>
#include <QVector>

inline constexpr char ScoreboardSTX = '\x02';
inline constexpr char ScoreboardEOT = '\x04';
inline constexpr char ScoreboardCR = '\r';
inline constexpr int ScoreboardRequestLength = 8;
inline constexpr int ScoreboardReplyLength = 502; // line-ups and Display Link 3 results

// A request's number field: leading blanks skipped, the digits up to the first other character;
// 0 when there are none.
int scoreboardNumber(const QByteArray& field);

// Which answer a request gets.
enum class ScoreboardAnswer {
    None,
    Link3LineUp,
    Link3Results,
    PlusLineUp,
    ResultsPage,
    RoundResults,
    TeamScores,
};

// The answer of a collected request under link type `linkType` (1 Display Link 3, 2 Display Link
// PLUS): exactly 8 characters with an STX (first for the PLUS line-up, anywhere for the rest) and
// a known kind in position 7; None for anything else.
ScoreboardAnswer scoreboardAnswerFor(int linkType, const QByteArray& request);

// The fields of an accepted request.
struct ScoreboardRequest {
    int eventNumber = 0; // positions 2-4
    int heatNumber = 0;  // positions 5-6 as a number (the results page's page number)
    QString roundText;   // positions 5-6 without blanks (the round results' round letter)
    char kind = 0;       // position 7
};
ScoreboardRequest scoreboardRequest(const QByteArray& request);

// The name options of setup element 34.
struct ScoreboardNameOptions {
    bool firstNameFirst = false; // position 1
    bool capitals = false;       // position 3
    bool initialOnly = false;    // position 5
};
ScoreboardNameOptions scoreboardNameOptions(const QString& element34);

enum class ScoreboardNameMode { Combined, Separate };

struct ScoreboardNameText {
    QString first;    // 20 characters
    QString last;     // 20 characters
    QString combined; // combined mode only, at most 20 characters
};

// One entrant's name as a scoreboard line has room for. `eventKind` "I" is an individual event;
// anything else takes the relay form (team name in 18, a blank, the relay letter).
ScoreboardNameText ScoreboardName(const QString& first, const QString& last, const QString& eventKind,
                                  ScoreboardNameMode mode, const ScoreboardNameOptions& options);

// The record set names of element 34 (positions 11-30 and 31-50), without surrounding blanks.
struct ScoreboardRecordSets {
    QString first;
    QString second;
};
ScoreboardRecordSets scoreboardRecordSets(const QString& element34);

struct ScoreboardRecordTimes {
    QString first; // records.time as stored, or empty
    QString second;
};

// One entrant row as the answers read it. `time` is the stored seconds text of the round.
struct ScoreboardEntrant {
    QString first;
    QString last;
    QString initials;
    int lane = 0;
    int heat = 0;
    QString time;
    int place = 0;
    QString age;
    QString schoolYear;
};

// A stored time as a scoreboard shows it: SecondsToTime's text, except that a real swimming time
// under 10 seconds keeps its seconds ("    9.87") instead of vanishing.
QString scoreboardTime(const QString& seconds, bool diving);

// Whether a stored time is a real time: above 0 and below 9999.
bool isRealScoreboardTime(const QString& seconds);

// Display Link 3 line-up of a heat, entrants in lane order.
QByteArray link3LineUp(int eventNumber, int heatNumber, const QString& title,
                       const QVector<ScoreboardEntrant>& entrants);

// Display Link 3 results of a heat: entrants with a real time first, fastest first, numbered
// 1, 2, 3 ...; result codes and empty times after them without a place. Entrants in any order.
QByteArray link3Results(int eventNumber, int heatNumber, const QString& title,
                        const QVector<ScoreboardEntrant>& entrants, bool diving);

// The round of a Display Link PLUS line-up.
enum class PlusRound { Finals, Prelims, None };

// Prelims-and-finals events (`formatCode` above 3 and not 7): the finals heat when it has entrants,
// else the prelims heat while some prelims lack a time, else none. Any other event: the finals heat.
PlusRound plusLineUpRound(const QString& formatCode, bool finalsHeatHasEntrants, bool prelimsIncomplete);

// Display Link PLUS line-up ("001") of a heat, entrants in lane order; `roundLetter` "F" or "P".
QByteArray plusLineUp(int eventNumber, int heatNumber, const QString& roundLetter, const QString& title,
                      const QString& eventKind, const ScoreboardRecordTimes& records,
                      const QVector<ScoreboardEntrant>& entrants, const ScoreboardNameOptions& options);

// Display Link PLUS results page: the rows of the page's places in place order.
QByteArray resultsPage(int eventNumber, int page, const QString& title, const ScoreboardRecordTimes& records,
                       const QVector<ScoreboardEntrant>& rows, const ScoreboardNameOptions& options,
                       bool diving);

// The places of a results page with `laneCount` lanes: (page - 1) x lanes + 1 to page x lanes.
int resultsPageFirstPlace(int page, int laneCount);
int resultsPageLastPlace(int page, int laneCount);

// Display Link PLUS round results ("006"): rows with a real time, fastest first (equal times keep
// their order), numbered from 1. `ageGroupMeet`: the age column shows the age before the school year.
QByteArray roundResults(const QString& roundText, const QString& title, const QString& eventKind,
                        const QVector<ScoreboardEntrant>& rows, const ScoreboardNameOptions& options,
                        bool ageGroupMeet, bool diving);

// One row of teamscores.
struct ScoreboardTeamScore {
    QString rank;
    QString teamName;
    QString teamInitials;
    QString teamScore;
    QString through;
};

// The rows a team-score request takes: "COMBINED", "FEMALE", or "MALE" without "FEMALE".
bool teamScoreRowMatches(char kind, const QString& gender);

// Display Link PLUS team scores ("007"-"009") of kind '7', '8' or '9', rows in their order; with no
// rows the request's own characters. EOT ends both.
QByteArray teamScores(char kind, const QByteArray& request, const QVector<ScoreboardTeamScore>& rows);
