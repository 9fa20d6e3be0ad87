#pragma once

#include "results/resultsload.h"
#include "results/save.h"
#include "support/scriptedprompts.h"

#include <gtest/gtest.h>

// The results screen's load and save of one round of an event (RoundOption 1 the prelims or a timed
// final, 2 the final), its questions answered with their default buttons.
inline void saveRoundAsTheScreenDoes(int event, int roundOption)
{
    ResultsScreenState st;
    st.EventNumber = static_cast<qint16>(event);
    st.RoundOption = roundOption;
    ASSERT_EQ(getevent(st), LoadOutcome::Loaded) << event;
    qint16 nosaver = 0;
    ScriptedPrompts lenient{ScriptedPrompts::Mode::Lenient};
    lenient.install();
    EXPECT_EQ(saveevent(st, nosaver), SaveOutcome::Saved) << event;
    lenient.uninstall();
}
