#pragma once

#include "scoring/ui/scoringwindows.h"
#include "store/meetstate.h"
#include "support/testmeet.h"

// A copy of the test meet for the Scoring screen: an experienced director's age-group meet, no
// output or results-entry run pending, the scoring windows registered.
class ScoringScreenMeetTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        MeetState& s = meetState();
        s.NoviceUser = 0;
        s.MastersMeet = 0;
        s.MeetTypeCode = 1;
        s.ScoreOutputMode = 0;
        s.ScoreFromResultsEvent = 0;
        s.CurrentTeamScoresMode.clear();
        registerScoringWindows();
    }
};
