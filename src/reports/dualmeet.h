#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The dual-meet score sheet's two passes over one event's swims, as plain values: the first pass
// gives places and place points, the second lays the two teams' rows out. No database here.

// One swim of the event's swim list, in list order.
struct DualSwim {
    int team = 1;            // 1 or 2
    bool exhibition = false;
    bool unplaced = false;   // a timed swim stored at place 0 (an imported file's): no place, no points
    int multi = 0;           // its sub group
    QString sex;             // its athlete's sex
    QString
        mastersGroup; // a masters timed final's age group as the save placed it (MASTERSPLACE's sex and age)
    QString last;
    QString first;           // for a relay row: its letter
    QString finalTime;       // the stored final time text
    QString storedPlace;     // the stored final place as text
    QString storedPoints;    // the stored final points
    QStringList relayLegs;   // last names of the relay's swimmers (asked for with "Indiv. Relay Names")
    // Passed over by the places and points: an exhibition swim or an unplaced one.
    bool passedOver() const { return exhibition || unplaced; }
};

// The event's rules.
struct DualRules {
    QVector<float> points;  // points table, index 0..length (places without points hold 0)
    int pointsLength = 0;
    bool relay = false;      // CurEventIR "R"
    bool individual = false; // CurEventIR "I"
    bool diving = false;     // CurDiving: a code is stored at 1 or below
    bool firstOnly = false;  // the first-only rule applies to this event
    int indivLimit = 999;
    int relayLimit = 999;
    int howMany = 24;        // rows per team ("ALL" = 24)
    bool relayNames = false; // "Indiv. Relay Names"
    bool storedResults = false; // SetupFeatureFlagT or SetupFeatureFlagP "Y"
};

// First pass: place numbers and place points by place, index 0..n.
struct DualPlaces {
    QVector<int> number;
    QVector<float> points;
};
DualPlaces dualPlaces(const QVector<DualSwim>& swims, const DualRules& rules);

// Second pass: the rows of the two teams, 24 each (rows past a team's 24th are dropped).
struct DualRow {
    QString name, time, place, points;
};
struct DualRows {
    DualRow team1[24];
    DualRow team2[24];
};
DualRows dualRows(const QVector<DualSwim>& swims, const DualRules& rules, const DualPlaces& places);

// The points line of one kind: "INDIV: " or "RELAY: " and the points of places 1, 2, ... while
// above 0, comma-separated (the last character dropped).
QString dualPointsLine(const QString& head, const QVector<float>& points, int length);
