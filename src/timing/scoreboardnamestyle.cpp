/*
 * Turns the first five options of the shared setup values into flags, each set only by an exact
 * "1"; the read variant first has getsetup reload those values, so later readers of them see the
 * reload too.
 */
#include "timing/scoreboardnamestyle.h"

#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

ScoreboardNameStyle scoreboardNameStyle()
{
    auto chosen = [](OptionField f) { return option(f) == QLatin1String("1"); };
    ScoreboardNameStyle s;
    s.firstNameFirst = chosen(ScoreboardOption::FirstNameFirst);
    s.firstNameLast = chosen(ScoreboardOption::FirstNameLast);
    s.capitalise = chosen(ScoreboardOption::CapitaliseNames);
    s.asEntered = chosen(ScoreboardOption::NamesAsEntered);
    s.initialOnly = chosen(ScoreboardOption::FirstInitialOnly);
    return s;
}

ScoreboardNameStyle readScoreboardNameStyle()
{
    getsetup(meetState().SetupValues);
    return scoreboardNameStyle();
}
