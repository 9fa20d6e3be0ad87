// The older scoring path of the Scoring screen: its public procedures, which nothing in the program
// calls (a starter and the tests do). The logic is in scoring/legacyscoring.h, scoring/teamprint.h
// and scoring/hpprint.h; the screen hands in its run state, its options, its view and its printer.

#include "scoring/ui/frmscoring.h"

#include "scoring/teamprint.h"
#include "scoring/ui/scoreprintjob.h"

#include <QRadioButton>

LegacyScoringState& frmscoring::legacy()
{
    return m_legacy;
}

ScoringState& frmscoring::runState()
{
    return m_logic.members().run;
}

LegacyPrintSurface& frmscoring::printJob()
{
    if (!m_printJob)
        m_printJob = std::make_unique<ScorePrintJob>();
    return *m_printJob;
}

void frmscoring::SCOREByAgeGroup(QString& gender)
{
    const ScoringScreenOptions options = ScoringScreen::runOptions(fromControls());
    legacy::SCOREByAgeGroup(runState(), options, *this, m_legacy.print, gender);
}

void frmscoring::ScoreLoadHS()
{
    const ScoringScreenOptions options = ScoringScreen::runOptions(fromControls());
    legacy::ScoreLoadHS(runState(), options, m_legacy.print);
}

void frmscoring::getthedivscores()
{
    legacy::getthedivscores(m_legacy);
}

void frmscoring::savethedivscores()
{
    legacy::savethedivscores(m_legacy);
}

void frmscoring::sortscores()
{
    legacy::sortscores(m_legacy);
}

void frmscoring::GETAGEGROUPS()
{
    legacy::GETAGEGROUPS(runState());
}

void frmscoring::defineagegroups()
{
    legacy::defineagegroups(runState());
}

void frmscoring::printteamscores()
{
    const ScoringState& run = runState();
    TeamPrintInputs in;
    in.lines = m_legacy.teams.lines;
    in.eventNumber = run.CurScoreEvent;
    in.eventLine = m_logic.members().EventLines.value(run.CurScoreEvent);
    in.divisionNumber = run.CurScoreDivision;
    in.multipleDivisions = optmultdiv[2]->isChecked();
    ::printteamscores(m_legacy.print, in, &printJob());
}

void frmscoring::printhpscores()
{
    const ScoringState& run = runState();
    const int g = m_legacy.HpGroupIndex;
    const QString group = g >= 1 && g <= run.AgeGroupList.size() ? run.AgeGroupList.at(g - 1) : QString();
    printhpscoresOn(m_legacy.print, m_legacy.HpLines, group, run.CurScoreEvent,
                    m_logic.members().EventLines.value(run.CurScoreEvent), &printJob());
}

void frmscoring::sorthpscores() {}

void frmscoring::sortgrouphp()
{
    ::sortgrouphp(m_legacy.GroupScoreLines);
}

void frmscoring::printgrouphp()
{
    const ScoringState& run = runState();
    printgrouphpOn(m_legacy.print, m_legacy.GroupScoreLines, run.CurScoreEvent,
                   m_logic.members().EventLines.value(run.CurScoreEvent), &printJob());
}

void frmscoring::htmlornot()
{
    ::htmlornot(m_legacy.print);
}

void frmscoring::endHTML()
{
    ::endHTML(m_legacy.print);
}

void frmscoring::getrecs()
{
    legacy::getrecs(m_legacy, runState().CurScoreEvent);
}

frmscoring::~frmscoring() = default; // ends a printer document the older printouts left open
