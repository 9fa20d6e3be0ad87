/*
 * Saves the round and hands it to scoring or sync, and works out the mode for a scoring run. Both
 * click handlers stop while the screen is busy, save through the screen's hook or else saveevent,
 * call the service, and reload last with the outcome of the save. Score does no saving itself: it
 * reads the points table and the current event and leaves its mode in the shared meet state. The
 * PowerPointsOn flag it tests is refreshed by cmdscore_Click.
 */
#include "results/savescore.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "results/save.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

QString& CurrentTeamScoresMode()
{
    return meetState().CurrentTeamScoresMode;
}

void Score(ResultsScreenState& state)
{
    QString& mode = CurrentTeamScoresMode();
    // Cleared before any check, so each early return leaves the mode empty.
    mode.clear();
    const int choice = state.Options.OptTeamScores;
    if (choice == 0 || resultsSaveState().PowerPointsOn)
        return;
    // Both start as false, so a lookup that finds no row ends in the message below.
    bool individual = false;
    bool relay = false;
    resumeNext([&] {
        Database& db = meetDatabase();
        individual = !db.scalar(QStringLiteral("SELECT 1 FROM points WHERE val(indiv) > 0 LIMIT 1")).isNull();
        relay = !db.scalar(QStringLiteral("SELECT 1 FROM points WHERE val(relay) > 0 LIMIT 1")).isNull();
    });
    const CurrentEvent& ce = currentEvent();
    // Point values of the other kind do not count: an individual event with relay points alone
    // gets the message, as does an event that is neither "I" nor "R".
    if (!((ce.CurEventIR == QLatin1String("I") && individual) ||
          (ce.CurEventIR == QLatin1String("R") && relay))) {
        MsgBox(QString::fromLatin1(scoremsg::NoPointValues), vb::OKOnly, QString());
        return;
    }
    QString kind;
    if (choice == 1)
        kind = QStringLiteral("1B");
    else if (choice == 2)
        kind = ce.CurEventSex == QLatin1String("M")   ? QStringLiteral("1M")
               : ce.CurEventSex == QLatin1String("F") ? QStringLiteral("1F")
                                                      : QStringLiteral("1B");
    // The score type ticked on the scoring screen: 0 combined, 1 male, 2 female.
    int scoreType = 0;
    if (kind.endsWith(QLatin1Char('M')))
        scoreType = 1;
    else if (kind.endsWith(QLatin1Char('F')))
        scoreType = 2;
    // The mode is five characters wide: "1M" with event 7 gives "1M7" and two blanks. The cut
    // keeps the first three digits of a longer number.
    mode = kind.leftJustified(2, QLatin1Char(' '), true) +
           QString::number(state.EventNumber).trimmed().leftJustified(3, QLatin1Char(' '), true);
    saveServices().scoreRun(QStringLiteral("1"), QString::number(state.EventNumber), scoreType);
}

namespace
{
// A hook may be unset, and calling an empty std::function would throw.
void screenStep(const std::function<void()>& step)
{
    if (step)
        step();
}

// The save just ran: reload without a second save (a refused or failed one keeps the rows).
void reloadAfter(SaveOutcome outcome)
{
    if (resultsScreenHooks().reloadAfterSave)
        resultsScreenHooks().reloadAfterSave(outcome);
    else if (resultsScreenHooks().reload)
        resultsScreenHooks().reload();
}
} // namespace

void cmdscore_Click(ResultsScreenState& state)
{
    if (state.ScreenBusy)
        return;
    // As every command of the screen: no place labels, the grid out of finish order, no insert panel.
    screenStep(resultsScreenHooks().EraseWatches);
    state.FinishOrder = false;
    screenStep(resultsScreenHooks().CloseInsert);
    const SaveOutcome outcome = resultsScreenHooks().saveevent ? resultsScreenHooks().saveevent()
                                                               : saveevent(state, state.SaveRefused);
    // Set before the scoring screen is opened, which takes its range from the event.
    meetState().ScoreFromResultsEvent = state.EventNumber;
    state.SaveRefused = 0;
    saveServices().scoringScreen();
    // Read only after the scoring screen has returned, since the options may have changed there.
    // Without divisions the tick is taken off as well as disabled; with them it stays as it was.
    const bool byDivisions = option(ScoringOption::MultipleDivisions) == QLatin1String("2");
    state.Options.ChkByDivEnabled = byDivisions;
    if (!byDivisions)
        state.Options.ChkByDiv = false;
    resultsSaveState().PowerPointsOn = option(ScoringOption::PowerPoints) == QLatin1String("1");
    reloadAfter(outcome);
}

void CmdSync_Click(ResultsScreenState& state)
{
    if (state.ScreenBusy)
        return;
    screenStep(resultsScreenHooks().hideInserter);
    const SaveOutcome outcome = resultsScreenHooks().saveevent ? resultsScreenHooks().saveevent()
                                                               : saveevent(state, state.SaveRefused);
    state.SaveRefused = 0;
    screenStep(resultsScreenHooks().EraseWatches);
    // The outcome of the save is not tested here; it only decides how the reload below treats the
    // rows.
    saveServices().syncNow();
    reloadAfter(outcome);
}
