#pragma once

#include "scoringtest.h"

#include "scoring/scoringrun.h"

#include "common/printreport.h"

// One small scored age-group meet: teams Lakeview LAKE, Riverside RIVS and Unattached UNAT;
// individual points 7, 5, 4, 3, 2, 1 and relay points 14, 10, 8; timed finals E1 girls 8 & Under,
// E2 boys 8 & Under, E3 girls 9-10, E4 boys 9-10, E5 a girls' 9-10 relay, all complete, with their
// saved places (ties, a disqualification with a listed place, an exhibition swim).
class ScoredMeetTest : public ScoringTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    enum Team { LAKE = 1, RIVS = 2, UNAT = 3 };
    enum class Swim { Plain, DQ, Exhibition };
    // A swimmer (or a relay of IR "R") of the team with one result in the event.
    void swim(int event, Team team, int place, const char* time, Swim kind = Swim::Plain, const char* ir = "I");
    // The run as the screen starts it: teams (0), individuals (1) or both (2); score type 1 + 2 + 4.
    void run(int teamIndiv, int scoreType, int start = 1, int end = 5);
    // A column of the score rows, by section and then place.
    QStringList report(const char* field);
    QStringList pointsOf(int event);
    QStringList placesOf(int event);

    ScoringState state;
    ScoringScreenOptions options;
    HeadlessScoringView view;
    QStringList shown;
    ReportPreviewHandler previous;
    int nextAthlete = 1;
};
