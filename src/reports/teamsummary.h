#pragma once

#include <QString>

#include <optional>

// The team summaries' figures of one team and the texts of one entry, as plain values.

// Index 0 individual swims, 1 relay swims.
struct TeamSummaryTotals {
    qint32 swims[2] = {0, 0};
    qint32 scratches[2] = {0, 0};
    qint32 disqualifications[2] = {0, 0};
    qint32 improved[2] = {0, 0};
    float improvement[2] = {0.0F, 0.0F};
};

// The running figures of the athlete whose entries are being read.
struct TeamSummaryAthlete {
    float sum = 0.0F;
    qint32 count = 0;
};

// One entry's times as stored (seconds texts or codes; empty when missing).
struct TeamSummaryEntry {
    QString seed, prelim, final;
    bool individual = true;
};

// The texts of an entry row: cut1-cut3 the times shown; cut4 the improvement (empty when the entry
// has a time but no improvement, none when it has neither a prelims nor a finals time); cut5 the
// athlete's running average.
struct TeamSummaryEntryTexts {
    QString cut1, cut2, cut3;
    std::optional<QString> cut4;
    QString cut5;
};

// Counts one entry into the team's totals and the athlete's running figures, and gives its texts.
TeamSummaryEntryTexts teamSummaryEntry(const TeamSummaryEntry& entry, TeamSummaryTotals& totals,
                                       TeamSummaryAthlete& athlete);

// The team row's figures: RELAY1-RELAY8, splits1-splits6, text1, text2.
struct TeamSummaryTeamTexts {
    QString relay[8];
    QString splits[6];
    QString text1, text2;
};
TeamSummaryTeamTexts teamSummaryTeamRow(const TeamSummaryTotals& totals);
