#pragma once

#include "platform/db/statement.h"
#include "platform/val.h"
#include "results/points.h"
#include "scoring/scoringrun.h"
#include "store/currentevent.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>
#include <map>

// One entry of an event as the placing rules read it, with the values it had and those computed.
struct PlaceEntry {
    qint64 eid = 0;
    int multi = 0;
    bool scr = false;
    bool bonus = false;
    bool exhibition = false;
    QString finaltime;
    int finalplace = 0;
    int finaljdplace = 0;
    int finalheat = 0;
    QString abc;
    QString mastersplace;
    QString scoreflag;
    QString finalscr;
    QString sex;
    QString ir; // the athlete's kind: "I" swimmer, "R" relay team
    qint64 club = 0;
    int oldPlace = 0;
    QString oldPoints;
    int place = 0;
    QString points;
    bool cleared = false; // in the set step 2 cleared (or written later)

    bool hasResult() const { return !scr && !bonus && !exhibition && !finaltime.trimmed().isEmpty(); }
    bool placed() const { return hasResult() && finalplace > 0; }
    double timeValue = 0; // Val(finaltime), read once
    double time() const { return timeValue; }
    // A result code (NT, DQ, SCR, NS; in diving the marks .95-.97) never takes a scoring place.
    bool isCode(bool diving) const
    {
        const double t = time();
        if (diving)
            return t >= 0.945 && t < 0.975;
        return t >= 9999.55;
    }
};

// One ranked result of an event for scoring by division, as read once for every division.
struct DivisionResult {
    bool unat = false;
    QString teamName;
    QString initials;
    qint64 teamId = 0;
    QString finaltime;
    QString last;
    QString first;
    qint64 athleteId = 0;
};

// A row of the score report (hstable, NEXT 555) as a run keeps it until its end.
struct ScoreReportRow {
    int sequence = 0;
    int order = 0;
    QString ir, team, namee, age, lane, points, cut1, cut2, cut3, record1, record2, record3, group;
    QVariant place, division, sex; // set by the ranking; Null until then
    bool cut = false;              // left out by the ranking
};

// What a scoring run reads once and keeps until its end: tables the run itself never writes (the
// events' scoring flags, the point values, the A/B options of each event). A step called outside a
// run (no cache) reads the database each time.
struct ScoringRunCache {
    struct EventRow {
        QString sub;
        QString score;
        QString completeres;
        QString sublow;
        QString subhigh;
        QString desc; // the format code of the event or sub event
    };
    bool eventsLoaded = false;
    QHash<qint16, QVector<EventRow>> events; // rows of each event number in rowid order
    QHash<QString, QVector<PointsRow>> pointRows; // by kind ("I", "R") and division
    QHash<qint16, ABOptions> abOptions;           // by event, for scoring
    QHash<qint16, CurrentEvent> eventData;        // GetEventData of each event
    std::map<QString, Statement> statements;      // prepared once per run, by their text
    QHash<qint16, QVector<PlaceEntry>> placeEntries; // entries of each event as last written
    QHash<qint16, SequenceRound> sequenceRounds;     // what each position of the active sequence names
    // The kept swims of the last event scored by division with a per-team limit (TEAM, PLACE, TIME),
    // written into hstable1 once at the end of the run instead of once per event.
    // AssignPoints of each event, sub event and sex already done in this run: whether it was incomplete.
    QHash<QString, bool> assigned;
    // The ranked results of an event for scoring by division, by their statement and values: the same
    // for every division.
    QHash<QString, QVector<DivisionResult>> divisionResults;
    // The team lookups of the division whose teams TeamList holds (the same in every pass).
    qint16 divisionLookupsFor = 0;
    QHash<qint64, int> divisionTeamIndex; // team id -> TeamList index (0-based)
    int divisionUnatIndex = -1;
    // The kept swims of the last such event: its ranked results and the indexes kept, in order.
    QVector<DivisionResult> keptSource;
    QVector<int> keptOrder;
    bool keptSwimsPending = false;
    // The score report rows of the run: nothing reads them before its outputs, so they are written
    // once (flushScoreReportRows) rather than once per section and pass.
    QVector<ScoreReportRow> reportRows;
    // The places and points the run has settled, by entry id: written into `entries` in one
    // transaction when the run reaches its outputs (writeRunPoints), so that a run's places and points
    // are saved whole or not at all. Until then the run reads an entry's points from here.
    struct SettledPoints {
        qint16 event = 0;
        int place = 0;
        QString points;
    };
    std::map<qint64, SettledPoints> settledPoints;
    QSet<qint16> settledEvents; // the events with settled points
    // Every event the run placed, with its entries' values as the run read them (readPlaceEntries,
    // row after row): the final write compares them under its lock and leaves an event another
    // computer saved meanwhile as it was saved there. `fileVersion`: the meet file's change count
    // before the first of those reads (its data_version, and the rows changed through the program's
    // own connection).
    QHash<qint16, QVector<QVariant>> readEntries;
    QPair<qint64, qint64> fileVersion{-1, -1};
    QVector<qint16> savedElsewhere; // those events, after the final write, in ascending order
    // How far the run's writes got: the places and points, then the score report rows.
    bool pointsSaved = false;
    bool reportWritten = false;
    // The individuals listed so far (IndivAthleteIds) by athlete id, for the first `indivIndexCount`.
    QHash<qint64, int> indivIndex;
    int indivIndexCount = 0;

    // The rows of `events` for an event number (loaded on first use).
    const QVector<EventRow>& eventRows(qint16 event);
};

// The kept swims of the last event scored by division with a limit, as writeKeptSwims takes them.
QVector<QStringList> pendingKeptSwims(const ScoringRunCache& cache);

// hstable1 emptied and filled with the kept swims (team name, place text, time text), in one
// transaction of the report database.
void writeKeptSwims(const QVector<QStringList>& kept);

// The run's settled places and points written into `entries` in one transaction of the meet
// database, its write lock taken at the start (tried again while another computer holds the file);
// the list is emptied. An event whose entries changed since the run read them (another computer
// saved it) is not written; after the commit one message names every such event and asks for Score
// again. When the write cannot be made no entry has changed: the director is told and
// ScoringStopped is thrown.
void writeRunPoints(ScoringRunCache& cache);

// An entry's points as the run has them: settled in this run, else `stored` (read from the file).
QString runPoints(const ScoringRunCache* cache, qint64 eid, const QString& stored);

// The run's score report rows not cut by the ranking into hstable, in one transaction of the report
// database (tried again while another computer holds the file); the list is emptied.
void flushScoreReportRows(ScoringRunCache& cache);

// The rows of the event from the run's cache, or read now when there is no cache.
QVector<ScoringRunCache::EventRow> scoringEventRows(ScoringRunCache* cache, qint16 event);

// GetEventData of the event, kept for the rest of the run.
void scoringEventData(ScoringRunCache* cache, qint16 event);

// Runs a query of the meet database and hands each row to `row`; the statement is prepared once per
// run (each time without a cache) and reset after the last row.
void scoringQuery(ScoringRunCache* cache, const QString& sql, const QVariantList& params,
                  const std::function<void(const Statement&)>& row);
