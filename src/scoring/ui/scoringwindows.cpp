#include "scoring/ui/scoringwindows.h"

#include "platform/ui/modalwindow.h"
#include "scoring/agegroups.h"
#include "scoring/divisions.h"
#include "scoring/powerpoints.h"
#include "scoring/scoringrun.h"
#include "scoring/scoringscreen.h"
#include "scoring/ui/formpointvalues.h"
#include "scoring/ui/frmages.h"
#include "scoring/ui/frmdivisions.h"
#include "scoring/ui/frmgetletter.h"
#include "scoring/ui/frmmastersages.h"
#include "scoring/ui/frmmasterspreference.h"
#include "scoring/ui/frmmultdiv.h"
#include "scoring/ui/frmpoints.h"
#include "scoring/ui/frmqualityscores.h"
#include "scoring/ui/frmscoring.h"
#include "scoring/ui/frmsinglecomp.h"
#include "scoring/ui/frmeditscores.h"
#include "scoring/ui/frmedithpscores.h"
#include "scoring/ui/frmwhichteams.h"
#include "store/notifier.h"

void registerScoringWindows()
{
    // Opened by name (WindowRegistry::open): the scoring screen's editors, the event list's masters
    // screens, and the two older dialogs that nothing opens.
    registerModalWindow<frmpoints>("frmpoints");
    registerModalWindow<frmdivisions>("frmdivisions");
    registerModalWindow<FrmAges>("FrmAges");
    registerModalWindow<frmmastersages>("frmmastersages");
    registerModalWindow<FrmMastersPreference>("FrmMastersPreference");
    registerModalWindow<FormPointValues>("FormPointValues");
    // The Scoring screen: the main menu's "S&core" and the windows that open it by name.
    registerScoringScreen();
    // "Improvement Team Scores" of the Scoring screen runs the engine's listing.
    installImprovementScores(&ImprovementScores);
    WindowRegistry::registerFactory(QStringLiteral("frmmultdiv"), [] { return new frmmultdiv; });
    WindowRegistry::registerFactory(QStringLiteral("FrmQualityScores"), [] { return new FrmQualityScores; });
    WindowRegistry::registerFactory(QStringLiteral("frmWhichTeams"), [] { return new frmWhichTeams; });
    WindowRegistry::registerFactory(QStringLiteral("frmGetLetter"), [] { return new frmGetLetter; });
    // The single competitor dialog: nothing opens it; the code that shows it reads its pick.
    WindowRegistry::registerFactory(QStringLiteral("frmsinglecomp"), [] { return new frmsinglecomp; });
    WindowRegistry::registerFactory(QStringLiteral("frmeditscores"), [] { return new frmeditscores; });
    WindowRegistry::registerFactory(QStringLiteral("frmedithpscores"), [] { return new frmedithpscores; });

    Notifier& n = notifier();
    n.loadFinaPoints.answer([] { LoadFinaPoints(); });
    n.clearDivisions.answer([] { ClearDivisions(); });
    n.getLetter.answer(&GetLetter);
    n.qualityScores.answer(&qualityScoresLoading);
    n.whichTeams.answer(&whichTeams);
    n.splitMeetReminder.answer([] { SplitMeetReminder(); });
}

void qualityScoresLoading(qint16& method, qint16& size)
{
    form<FrmQualityScores>()->Loading(method, size);
}

void whichTeams(QString& first, QString& second)
{
    form<frmWhichTeams>()->WhichTeams(first, second);
}

void GetLetter(QString& letter, QString& age, QString& sex, qint16& multiAge, qint16& ev,
               QString& multiLetter)
{
    form<frmGetLetter>()->GetLetter(letter, age, sex, multiAge, ev, multiLetter);
}
