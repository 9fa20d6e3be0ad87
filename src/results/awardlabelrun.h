#pragma once

#include <QString>

struct ResultsScreenState;

// The award-label run of the results screen: one event or a range, its passes (sub age groups,
// award classes, divisions), the winners of each pass made into label rows, then the rows printed
// (a print or automatic run) or kept in the saved-label queue (a saving run, while AutoLabelMode is
// set). The run's values live in the screen's state (LabelRun); no widget here.

namespace awardrunmsg
{
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* PlacesMissing =
    "Please enter correct number of places for awards in INDIVIDUAL and RELAY events.";
inline constexpr const char* IncompleteTitle = "Incomplete results";
inline constexpr const char* NotMade = "The award labels could not be made: %1\r\rThe saved results stand.";
// The reminder when "Save Award Labels" is checked.
QString saveLabelsReminder();
// The questions about missing results of event `event`.
QString blankLabelsQuestion(int event);
QString nextEventQuestion(int event);
QString twoRoundQuestion(int event);
} // namespace awardrunmsg

// The Click of cmdAwardLabels: the run. A saving run when st.AutoLabelMode is set; an automatic run
// when st.AutoPrintRunning is set and the automatic parameters are confirmed; a print run with the
// options dialog otherwise.
void cmdAwardLabels_Click(ResultsScreenState& st);

// The button's focus or mouse press: a click is never taken for an automatic run.
void cmdAwardLabels_Pressed(ResultsScreenState& st);

// The mouse release on ChkSaveLabels, after its change reached st.Options.ChkSaveLabels.
void ChkSaveLabels_MouseUp(ResultsScreenState& st);
